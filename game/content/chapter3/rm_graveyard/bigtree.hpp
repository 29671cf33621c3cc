#pragma once
// The big tree's doll swap, played inside the zoom zz_bigtree on the mini-game frame once both
// straw dolls hang with the other four: a click chooses a doll, a click on another makes the two
// change places. With every doll in its place the tree opens.
//
// The board is the record's `state` of win_bigtree: entry i is the place (1 to 6) of doll i.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene.hpp"
#include "game/kit/closeup_puzzle.hpp"
#include "game/kit/swap_board.hpp"

namespace game {

class RmGraveyard;

class Bigtree : public CloseupPuzzle {
 public:
  static constexpr int kCount = 6;
  static constexpr const char* kZoom = "zz_bigtree";
  static constexpr const char* kShadows = "obj_bigtree_minigame_shadows";
  static constexpr const char* kFly = "obj_bigtree_minigame_fly";
  static constexpr const char* kHole = "anm_bigtree_hole";
  static constexpr const char* kDolls = "anm_bigtree_dolls";
  static constexpr const char* kRoomPicture = "spr_graveyard_bigtree_mmg";
  static constexpr const char* kRoomUnsolved = "anm_graveyard_bigtree_dolls_1";
  static constexpr const char* kRoomSolved = "anm_graveyard_bigtree_dolls_2";
  static constexpr double kSelect = 0.15;  // a selection's fade
  static constexpr double kMove = 0.3;     // a swap's flight, the fades of Reset, Skip and the win
  static constexpr double kFocus = 0.3;    // a hover highlight's whole fade
  static constexpr double kFocusLevel = 0.8;

  // Doll i's place as saved (doll -> place): the start and the answer.
  static std::vector<int> StartState();
  static std::vector<int> SolvedState();
  static const SwapBoard& Rules();
  // The offset of a doll in its place object and the shadow's position for a place (1 to 6).
  static engine::Point DollOffset(int place);
  static engine::Point ShadowAt(int place);
  static std::string Doll(int d) { return "spr_bigtree_minigame_doll_" + std::to_string(d); }
  static std::string Selection(int d) { return Doll(d) + "_select"; }
  static std::string Focus(int d) { return Doll(d) + "_focus"; }
  static std::string Shadow(int d) { return "spr_bigtree_minigame_shadow_" + std::to_string(d); }
  static std::string Place(int p) { return "obj_bigtree_doll_" + std::to_string(p); }

  explicit Bigtree(RmGraveyard& room);

  // From the room's registration: the frame's part, the zoom's hooks, the straw dolls' start.
  void Register();
  // Both straw dolls hang and the tree is not open yet.
  bool Playable();
  // The board as stored (place -> doll); empty without the record.
  Slots BoardNow();
  int PlaceOf(int d);
  int selected() const { return pick_.selected(); }

  // The layout's calls.
  void FocusDoll(int num, int inout);
  void ClickDoll(int num);
  void Reset() override;
  void Skip() override;

 protected:
  void WonLook() override;

 private:
  RmGraveyard& room_;
  SwapPick pick_;
  bool busy_ = false;  // a click, Reset or Skip is under way

  bool Refused(const char* op);
  void Store(const Slots& board);
  void DrawScene();
  void HangDoll(int d, int place);
  void SwapDolls(int d, int num);
  void CheckWin();
  void WinSequence();
  // Fades the chosen doll's highlight out and forgets it; false when none was chosen.
  bool ClearSelection();
  // The dolls standing elsewhere than `to` puts them fade out with their shadows, the board
  // becomes `to` (after `at_change`), they fade back in where it puts them, and then `then` runs.
  void FadeTo(const Slots& to, std::function<void()> then, std::function<void()> at_change = {});
  void Sound(const std::string& name);
};

}  // namespace game
