#pragma once
// Chapter 4's inventory module: its composite items. The bottle (handkerchief and flint in either
// order, then the fire: the bottle bomb), the broken figurine (glue and the figurine part in
// either order, then the gluing: the gnome figurine), the child gun (opened, the ammo in; the
// ammo on the closed gun opens it first: the loaded gun), the family album (the whole seal opens
// it, three pages turned in order: the disk with a picture), the bed sheets (tied: the rope) and
// the wooden planks (cobblestone and fireproof liquid in either order: the improvised bridge).
// The flint's and the cobblestone's drops belong to the rooms where they have their other uses,
// which run the steps here through RunPart.
#include <string>
#include <vector>

#include "game/kit/complex_item.hpp"
#include "game/core/sequence.hpp"
#include "game/content/chapter4/inventory4/golem_game.hpp"
#include "game/content/chapter4/inventory4/lens_puzzle.hpp"

namespace game {

class Inventory4 : public ChapterInventory {
 public:
  // The close-ups' fades, and a frame past every frame function's end.
  static constexpr double kFade = 0.3;
  static constexpr double kLast = 400;

  static constexpr const char* kPath = "assets/levels/level4/mod_inventory4";
  static constexpr const char* kName = "inventory4";
  static constexpr const char* kHub = "inventory4_hub";
  // The flint's place on the bottle and the cobblestone's on the planks: the owning rooms' drops
  // test them and run the steps through RunPart.
  static constexpr const char* kFlintPlace = "obj_complex_lvl4bottle_use_flint2";
  static constexpr const char* kFlintStep = "use_flint2";
  static constexpr const char* kCobblestonePlace = "obj_complex_woodenplanks_use_cobblestone2";
  static constexpr const char* kCobblestoneStep = "use_cobblestone2";

  explicit Inventory4(Runtime& rt);

  GolemGame& golem() { return golem_; }
  LensPuzzle& lens() { return lens_; }

 protected:
  void Register() override;

  // The frame every composite of the chapter shares.
  //
  // The star light's rule of a step: the icon's mark goes out when one of these pick-ups is not
  // done (a part still to be found).
  void StarOffWithout(const std::string& x, const std::vector<std::string>& pickups);
  // A completed look that an earlier step may have drawn already: an object it deleted is left
  // alone (no step depends on a deleted object).
  void DeleteIfLeft(const std::string& object);
  // A place made clickable unless its own step has deleted it already (a drop that ran the
  // opening click first).
  void EnableIfLeft(const std::string& object);
  // A result's sparkle on.
  void SparkleOn(const std::string& object);

 private:
  ComplexItem Bottle();
  // The handkerchief and its shadow shown in the bottle's neck, the cap off.
  void HandkerchiefIn();
  void BottleLit();
  // The fire burns from frame 0, with no end action.
  void StartFire();
  ComplexItem BrokenFigurine();
  void FigurineGlued();
  ComplexItem ChildGun();
  ComplexItem FamilyAlbum();
  // Turns page n (1 to 3) of the open album.
  void TurnPage(int n);
  ComplexItem BedSheets();
  ComplexItem WoodenPlanks();
  void PlanksFinished();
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
