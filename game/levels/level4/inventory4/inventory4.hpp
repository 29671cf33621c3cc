#pragma once
// The bonus chapter's inventory module: its composite items, each opened from its icon and
// finished in its close-up.
#include "game/levels/chapter/complex_item.hpp"
#include "game/levels/level4/inventory4/golem_game.hpp"
#include "game/levels/level4/inventory4/lens_puzzle.hpp"

namespace game {

class Inventory4 : public ChapterInventory {
 public:
  static constexpr const char* kPath = "assets/levels/level4/mod_inventory4";
  static constexpr const char* kName = "inventory4";
  static constexpr const char* kHub = "inventory4_hub";

  explicit Inventory4(Runtime& rt);

  GolemGame& golem() { return golem_; }
  LensPuzzle& lens() { return lens_; }

 protected:
  void Register() override;

 private:
  // The game console and its golem game (gameconsole.cpp).
  GolemGame golem_;
  ComplexItem GameConsole();
  bool ConsolePlayable();
  void ConsoleScreen();
  void ConsoleComplete();
  void PrepareConsole(bool opens);
  // The broken eyepiece and its lens puzzle (brokeneyepiece.cpp).
  LensPuzzle lens_;
  ComplexItem BrokenEyepiece();
  bool GlassTaken();
  bool EyepieceParts();
  void EyepieceLight(const std::string& event);
  void EyepieceDone();
};

}  // namespace game
