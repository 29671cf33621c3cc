#pragma once
// The nesting dolls in the kitchen's cupboard: six dolls on six places in a row. A click selects a
// doll, a click on another makes the two fly along an arc into each other's place. With the dolls
// in the right order the row sinks a little, the box opens, and the ladle and the music-box
// cylinder can be taken out of it; taking the second of them returns the player to the kitchen.
//
// The board is the record's `state`: entry i is the place (1 to 6, left to right) of doll i.
#include <functional>
#include <string>
#include <vector>

#include "engine/value.hpp"
#include "game/kit/arc_path.hpp"
#include "game/kit/minigame_room.hpp"
#include "game/kit/swap_board.hpp"

namespace game {

class MgDolls : public MiniGameRoom {
 public:
  static constexpr const char* kPath = "assets/levels/level2/mg_dolls/mod_dolls";
  static constexpr const char* kName = "mg_dolls";
  static constexpr const char* kHostRoom = "rm_kitchen";
  static constexpr const char* kHostGate = "gmg_kitchen_dolls";
  static constexpr const char* kExitGate = "grm_dolls_kitchen";
  static constexpr const char* kDolls = "obj_dolls_dolls";
  static constexpr const char* kOver = "obj_dolls_over";
  static constexpr const char* kBox = "anm_dolls_box";
  static constexpr const char* kDollsAnim = "anm_dolls_dolls";
  static constexpr const char* kLadle = "spr_dolls_ladle";
  static constexpr const char* kCylinder = "spr_dolls_musicboxcylinder";
  // What the game changes in the kitchen's cupboard.
  static constexpr const char* kCupboardDolls1 = "spr_kitchen_kitchencupboard_dolls_1";
  static constexpr const char* kCupboardDolls2 = "spr_kitchen_kitchencupboard_dolls_2";
  static constexpr const char* kCupboardDolls3 = "spr_kitchen_kitchencupboard_dolls_3";
  static constexpr const char* kPlateClosed = "spr_kitchen_kitchencupboard_plate_closed";
  static constexpr const char* kPlateOpen = "spr_kitchen_kitchencupboard_plate_open";
  static constexpr const char* kCupboardLadle = "spr_kitchen_kitchencupboard_ladle";
  static constexpr const char* kCupboardCylinder = "spr_kitchen_kitchencupboard_musicboxcylinder";

  static constexpr int kCount = 6;
  static constexpr double kRow = 280;       // the places' y
  static constexpr double kSelect = 0.3;    // a selection's fade in or out
  static constexpr double kHandOver = 0.15; // the selection's fade before a swap, the shadows' fades
  static constexpr double kFade = 0.3;      // Reset's selection fade
  static constexpr double kSink = 16;       // the row's y after the win
  static constexpr double kSinkTime = 0.3;
  static constexpr double kFocusFade = 0.3; // a hover glow's whole fade

  // The x of a place's centre (places 1 to 6).
  static double PlaceX(int place);
  // The arc between two places: a step of 0.1 s under a control height of 150, or for places
  // more than 300 px apart 0.18 s under 75.
  static ArcPath Arc(int from_place, int to_place);
  // The start board (doll i on place i) and the solved one, as saved: doll -> place.
  static std::vector<int> StartState();
  static std::vector<int> SolvedState();
  static const SwapBoard& Rules();
  static std::string Doll(int d) { return "obj_dolls_doll_" + std::to_string(d); }
  static std::string Selection(int d) { return "spr_dolls_doll_" + std::to_string(d) + "_select"; }
  static std::string Focus(int d) { return "spr_dolls_doll_" + std::to_string(d) + "_focus"; }
  static std::string Shadow(int d) { return "spr_dolls_doll_" + std::to_string(d) + "_sh"; }

  explicit MgDolls(Runtime& rt);

  // The layout's calls.
  void FocusDoll(int d, bool in);
  void ClickDoll(int d);
  void Reset() override;
  void Skip() override;

  // The board as stored, place -> doll (empty without the record).
  Slots BoardNow();
  // The place a doll stands on (0 without the record).
  int PlaceOf(int d);
  int selected() const { return pick_.selected(); }

 protected:
  void RegisterGame() override;
  std::vector<WinHandler> WinHandlers() override;
  engine::Json StartRecord() override;
  bool ValidBoard(const engine::Json& board) override;
  void DrawScene() override;
  void Entered() override;
  void OpenGame() override;

 private:
  SwapPick pick_;
  void Store(const Slots& board);
  void PlaceDoll(int d, int place);
  void SwapDolls(int a, int d);
  // Every doll that stands elsewhere than on `to` flies there along its arc; at the last landing
  // the board is `to`, and `then` runs once the shadows are back.
  void FlyHome(const Slots& to, std::function<void()> then);
  // Fades the selection out (in `seconds`) and clears it; false when nothing was selected.
  bool ClearSelection(double seconds);
  void CheckWin();
  void WinSequence();
  void TakeThenKitchen(const std::string& other);
  void Sound(const std::string& name);
};

}  // namespace game
