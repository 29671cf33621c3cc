#pragma once
// The shelves' sliding blocks, played inside the dining room's zoom zz_shelves on the mini-game
// frame once both motorcycles stand in the shelves: a block pressed follows the cursor along its
// own row or column between its neighbours and snaps into a cell on the release. A stage is won
// when its target block reaches the exit at the right end of row 3; stage 1 leads to stage 2,
// stage 2 opens the shelves' cell.
//
// The board is the record's `state` of win_shelves: {stage, grid} (ShelvesBoard).
#include <string>

#include "engine/scene.hpp"
#include "game/kit/closeup_puzzle.hpp"
#include "game/content/chapter4/rm_diningroom/shelves_board.hpp"

namespace game {

class RmDiningroom;

class Shelves : public CloseupPuzzle {
 public:
  static constexpr const char* kZoom = "zz_shelves";
  static constexpr const char* kPanel = "obj_shelves_minigame";
  static constexpr const char* kCell = "obj_shelves_minigamewin";
  static constexpr const char* kInside = "obj_shelves_inside";
  static constexpr const char* kOutside = "obj_shelves_outside";
  static constexpr const char* kCoverOpen = "spr_diningroom_shelves_cover_open";
  static constexpr double kSlide = 0.3;       // a drop's snap, the target's way out, every fade
  static constexpr double kPanels = 0.7;      // the stage panels' change
  static constexpr double kPanelAway = 512;   // a stage panel out of the way
  static constexpr double kExitFrom = 125, kExitTo = 250;  // the target's x on its way out
  static constexpr double kFocus = 0.3, kFocusLevel = 0.8;

  static std::string StagePanel(int s) { return "obj_shelves_minigame_stage_" + std::to_string(s); }
  static std::string BlockSprite(int s, int n) {
    return "spr_shelves_minigame_stage_" + std::to_string(s) + "_barrier_" + std::to_string(n);
  }
  static std::string Focus(int s, int n) { return BlockSprite(s, n) + "_focus"; }
  static std::string DragHandle(int s) { return StagePanel(s) + "_drag"; }

  explicit Shelves(RmDiningroom& room);

  // From the room's registration: the frame's part and the zoom's hooks.
  void Register();
  // Both motorcycles stand in the shelves.
  bool Ready();
  // Ready and the cell not open yet.
  bool Playable();
  // The board as stored; the start board without a record.
  ShelvesBoard::State Board();
  int selected() const { return selected_; }

  // The layout's calls.
  void FocusItem(int num, int inout);
  void OnClick(int num);
  void StartDrag();
  void OnDrag();
  void StopDrag();
  void Reset() override;
  void Skip() override;

 protected:
  void WonLook() override;

 private:
  RmDiningroom& room_;
  int selected_ = 0;
  ShelvesBoard::Area area_;
  engine::Point centre_;
  bool busy_ = false;  // a drop, a stage change, Reset or Skip is under way

  bool Refused(const char* op);
  void Store(int stage, const ShelvesBoard::Grid& grid);
  void DrawScene(int stage, const ShelvesBoard::Grid& grid);
  void CheckWin();
  void StageWon(int stage);
  void ChangePanels(std::function<void()> then);
  void OpenCell();
  // Fades `blocks` of `stage` out, draws `grid` (storing it when `store`), fades them in; then `then`.
  void FadeTo(int stage, const std::vector<int>& blocks, const ShelvesBoard::Grid& grid, bool store,
              std::function<void()> then);
  std::vector<int> AllBlocks(int stage);
  void Sound(const std::string& name);
};

}  // namespace game
