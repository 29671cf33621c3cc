/*
 * Turns presses, drags, Reset and Skip into changes of the stored sliding-block board and plays
 * the animations that follow. A press works out the block's free range, dragging moves only its
 * sprite, and the release picks a cell, stores the new board and slides the block in; CheckWin
 * then starts the stage's win or unlocks. Handlers read the board anew through Board(), so the
 * record is the one source of truth, while selected_, area_ and centre_ serve a single drag. busy_
 * spans the animated changes and makes OnClick, Reset and Skip refuse.
 */
#include "game/content/chapter4/rm_diningroom/shelves.hpp"

#include <cmath>
#include <memory>

#include "engine/animation.hpp"
#include "engine/engine.hpp"
#include "engine/input.hpp"
#include "game/services/progress_flags.hpp"
#include "game/content/chapter4/rm_diningroom/rm_diningroom.hpp"
#include "game/core/common.hpp"
#include "game/core/sequence.hpp"
#include "game/core/subroom.hpp"

namespace game {

namespace {
// The zoom's centre on the field: the puzzle's coordinates are offsets from it.
constexpr engine::Point kZoomCentre{512, 350};
constexpr const char* kMotorcycles[] = {"anm_shelves_motorcycles", "anm_shelves_redmotorcycle",
                                        "anm_shelves_bluemotorcycle"};
}  // namespace

Shelves::Shelves(RmDiningroom& room)
    : CloseupPuzzle(room, {.game = "shelves",
                           .table = kZoom,
                           .place = RmDiningroom::kName,
                           .hint = {.room = RmDiningroom::kName, .zz = kZoom, .zz_gate = RmDiningroom::kShelvesGate},
                           .start = [] { return ShelvesBoard::Write(1, ShelvesBoard::StartGrid(1)); },
                           .valid = [](const engine::Json& v) { return ShelvesBoard::Read(v).has_value(); }}),
      room_(room) {}

// --- registration and the zoom's hooks ----------------------------------------------------------

void Shelves::Register() {
  Init();
  // RegisterShelvesPuzzle keeps the same object if registration runs again, so a drag or animation
  // left from before must not leave the puzzle refusing input.
  selected_ = 0;
  busy_ = false;
  SubroomTable& zoom = room_.Zoom(kZoom);
  // After the win the blocks are gone with their panel: nothing is left to lay out.
  zoom.PreOpen = [this] {
    if (!Playable()) return;
    const ShelvesBoard::State b = Board();
    DrawScene(b.stage, b.grid);
  };
  zoom.Open = [this] {
    if (!Playable()) return;
    ShowFrame();
    // A solved board can already be stored here, since StopDrag and Skip store before they
    // animate; without this check a zoom closed in between would reopen on a finished stage that
    // never plays its win.
    CheckWin();
  };
  zoom.PreClose = [this] {
    if (!Won()) HideFrame();
  };
}

bool Shelves::Ready() {
  auto& flags = cmn().flags();
  return flags.IsEventDone("use_bluemotorcycle") && flags.IsEventDone("use_redmotorcycle");
}

bool Shelves::Playable() { return Ready() && !Won(); }

// Falls back to stage 1's start board when the record is absent or Read rejects it, so callers get
// a complete board of a known stage.
ShelvesBoard::State Shelves::Board() {
  const auto saved = state().Get();
  if (saved)
    if (auto b = ShelvesBoard::Read(*saved)) return *b;
  return {1, ShelvesBoard::StartGrid(1)};
}

void Shelves::Store(int stage, const ShelvesBoard::Grid& grid) { state().Set(ShelvesBoard::Write(stage, grid)); }

std::vector<int> Shelves::AllBlocks(int stage) {
  std::vector<int> all;
  for (int n = 1; n <= static_cast<int>(ShelvesBoard::Blocks(stage).size()); ++n) all.push_back(n);
  return all;
}

// --- drawing ------------------------------------------------------------------------------------------

void Shelves::DrawScene(int stage, const ShelvesBoard::Grid& grid) {
  for (int n : AllBlocks(stage)) {
    const engine::Point at = ShelvesBoard::Centre(stage, n, ShelvesBoard::Head(grid, n));
    // A fade or slide still running on the sprite could overwrite the position set next, so it is
    // stopped first.
    if (Exists(BlockSprite(stage, n))) eng().anim().stop_object(BlockSprite(stage, n));
    Set(BlockSprite(stage, n), {{"x", at.x}, {"y", at.y}});
  }
  if (stage == 1) {
    SetInput(StagePanel(1), true);
    SetInput(StagePanel(2), false);
  } else {
    // Stage 2 hides panel 1 and puts panel 2 at rest. To show the panels sliding, ChangePanels has
    // to come after this, as it makes panel 1 visible again.
    Show(StagePanel(1), 0, false);
    SetInput(StagePanel(2), true);
    Set(StagePanel(2), {{"y", 0}});
  }
}

void Shelves::WonLook() {
  for (const char* o : kMotorcycles)
    DeleteIfPresent(o);
  DeleteIfPresent(kPanel);
  for (const char* o : {kCell, kInside, kOutside}) Show(o);
  SetAlpha(kCoverOpen, 1);
}

// --- hover, press and drag ----------------------------------------------------------------------------

bool Shelves::Refused(const char* op) {
  std::string why;
  if (!Playable()) why = Won() ? "the cell is open already" : "the motorcycles are not both in";
  else if (busy_) why = "a move is under way";
  else return false;
  eng().log().debug(std::string(RmDiningroom::kName) + "." + op + ": " + why);
  return true;
}

void Shelves::FocusItem(int num, int inout) {
  // The layout may pass 1 to 9, but stage 1 has eight blocks, so 9 is dropped there.
  if (num > static_cast<int>(ShelvesBoard::Blocks(Board().stage).size())) return;
  room_.HoverFocus(Focus(Board().stage, num), inout == 1,
                   {.seconds = kFocus, .cursor = CURSOR_GET, .timed_in = kFocusLevel});
}

void Shelves::OnClick(int num) {
  if (Refused("OnClick")) return;
  const ShelvesBoard::State b = Board();
  if (num > static_cast<int>(ShelvesBoard::Blocks(b.stage).size())) {
    eng().log().debug("rm_diningroom.OnClick: stage " + std::to_string(b.stage) + " has no block " + std::to_string(num));
    return;
  }
  Sound("aud_mmg_zz_shelves_click");
  selected_ = num;
  // Computed once for the whole drag: the stored board stays as it is from press to release, so
  // the neighbours do not move.
  area_ = ShelvesBoard::MovingArea(b.grid, b.stage, num);
  // With no drag started, the cleared selection turns StartDrag and OnDrag into no-ops and keeps
  // StopDrag from storing a move.
  if (!eng().input().drag_start(DragHandle(b.stage))) selected_ = 0;
}

void Shelves::StartDrag() {
  if (!selected_) return;
  const ShelvesBoard::State b = Board();
  room_.HoverFocus(Focus(b.stage, selected_), false, {.seconds = kFocus, .cursor = CURSOR_GET, .timed_in = kFocusLevel});
  // Starting from the rest centre fixes the coordinate across the block's line; OnDrag rewrites
  // only the one along it.
  centre_ = ShelvesBoard::Centre(b.stage, selected_, ShelvesBoard::Head(b.grid, selected_));
}

void Shelves::OnDrag() {
  if (!selected_) return;
  const int stage = Board().stage;
  const engine::Point cursor = eng().input().cursor();
  // The block's centre goes to the cursor itself, as a whole-number offset from the zoom's centre:
  // a cursor x of 600.7 gives 600 - 512 = 88.
  const double x = std::floor(cursor.x) - kZoomCentre.x, y = std::floor(cursor.y) - kZoomCentre.y;
  const bool horizontal = ShelvesBoard::Blocks(stage)[static_cast<std::size_t>(selected_ - 1)].horizontal;
  const double along = horizontal ? x : y;
  // Past a bound the block stays where it last was; it is not pushed to the bound.
  if (!(along > area_.lower && along < area_.upper)) return;
  if (horizontal) centre_.x = x;
  else centre_.y = y;
  Set(BlockSprite(stage, selected_), {{"x", centre_.x}, {"y", centre_.y}});
}

void Shelves::StopDrag() {
  const int n = selected_;
  selected_ = 0;
  ShelvesBoard::State b = Board();
  // The handle goes back to its rest place under its panel.
  Set(DragHandle(b.stage), {{"x", 0}, {"y", 0}});
  if (!n || !Playable()) return;
  const ShelvesBoard::Cell to = ShelvesBoard::Slot(b.grid, b.stage, n, centre_);
  ShelvesBoard::Move(b.grid, n, to);
  // Stored before the slide, so the record already holds the move if the animation is cut short.
  Store(b.stage, b.grid);
  busy_ = true;
  cmn().Lock(1);
  Sound("aud_mmg_zz_shelves_drop");
  Fly(BlockSprite(b.stage, n), centre_, ShelvesBoard::Centre(b.stage, n, to), kSlide, [this] {
    busy_ = false;
    CheckWin();
  });
}

// --- the win ------------------------------------------------------------------------------------------

void Shelves::CheckWin() {
  const ShelvesBoard::State b = Board();
  if (!Won() && ShelvesBoard::Won(b.grid, b.stage)) return StageWon(b.stage);
  // Reached only without a win; on a win StageWon takes over the lock for its own animation.
  cmn().Lock(0);
}

void Shelves::StageWon(int stage) {
  busy_ = true;
  cmn().Lock(1);
  Sound("aud_mmg_zz_shelves_win");
  const std::string target = BlockSprite(stage, ShelvesBoard::Target(stage));
  Animate(target, engine::Prop::X, kExitFrom, kExitTo, kSlide, engine::kEaseLinear, [this, stage] {
    if (stage == 2) return OpenCell();
    // Stage 2 replaces the won board only after the target has left. Until then the record shows
    // stage 1 solved, and reopening the zoom plays this win again.
    Store(2, ShelvesBoard::StartGrid(2));
    DrawScene(2, ShelvesBoard::StartGrid(2));
    ChangePanels([this] {
      busy_ = false;
      cmn().Lock(0);
    });
  });
}

// Stage panel 1 slides down and out while stage panel 2 slides in from above.
void Shelves::ChangePanels(std::function<void()> then) {
  SetInput(StagePanel(2), false);
  Show(StagePanel(1), 1, false);
  Animate(StagePanel(1), engine::Prop::Y, 0, kPanelAway, kPanels);
  Animate(StagePanel(2), engine::Prop::Y, -kPanelAway, 0, kPanels, engine::kEaseLinear, [this, then] {
    SetInput(StagePanel(1), false);
    SetInput(StagePanel(2), true);
    if (then) then();
  });
}

void Shelves::OpenCell() {
  Sound("aud_zz_shelves_open_cell_moto");
  WinStart();
  Show(kCell);
  for (const char* o : kMotorcycles) SetAlpha(o, 0);
  SetAlpha(kOutside, 1);
  // Pairs of time and alpha: both pictures stay transparent for one second, then fade in over 0.3
  // s. One callback is enough, since they share the keys and end together.
  const std::vector<engine::Key> keys{{0, 0}, {1, 0}, {1.3, 1}};
  Animate(kInside, engine::Prop::Alpha, keys);
  Animate(kOutside, engine::Prop::Alpha, keys, [this] {
    busy_ = false;
    WinEnd();
  });
}

// --- Reset and Skip -----------------------------------------------------------------------------------

void Shelves::FadeTo(int stage, const std::vector<int>& blocks, const ShelvesBoard::Grid& grid, bool store,
                     std::function<void()> then) {
  for (int n : blocks) FadeAlpha(BlockSprite(stage, n), 1, 0, kSlide);
  Sequence(runtime())
      .Wait(kSlide)
      .Then([this, stage, blocks, grid, store] {
        // Runs once the blocks are faded out, so their jump to the new cells is not seen. Skip
        // passes `store` as false because its record is already written and must not be replaced
        // by an animation grid.
        if (store) Store(stage, grid);
        DrawScene(stage, grid);
        for (int n : blocks) FadeAlpha(BlockSprite(stage, n), 0, 1, kSlide);
      })
      .Wait(kSlide)
      .Then(std::move(then))
      .Run();
}

void Shelves::Reset() {
  if (Refused("Reset")) return;
  cmn().Lock(1);
  const ShelvesBoard::State b = Board();
  const std::vector<int> moved = ShelvesBoard::Moved(b.grid, b.stage);
  if (moved.empty()) return cmn().Lock(0);
  busy_ = true;
  // `skip` stays as it is; a reset in stage 2 leaves stage 1 won.
  FadeTo(b.stage, moved, ShelvesBoard::StartGrid(b.stage), true, [this] {
    busy_ = false;
    cmn().Lock(0);
  });
}

void Shelves::Skip() {
  if (Refused("Skip")) return;
  busy_ = true;
  // Read before the record is overwritten below; afterwards Board() reports stage 2 whichever
  // stage the player was on.
  const int stage = Board().stage;
  MarkSkipped();
  // The record holds the solved board from the start; the animation runs on its own grids.
  Store(2, ShelvesBoard::SolvedGrid());
  auto second = [this] {
    FadeTo(2, AllBlocks(2), ShelvesBoard::SolvedGrid(), false, [this] {
      Sequence(runtime()).Wait(kSlide).Then([this] {
        busy_ = false;
        // CheckWin finds the solved board stored above and so starts stage 2's win. From stage 1
        // that comes about 2.2 s after the skip (0.6 fades, 0.7 panels, 0.6 fades, 0.3 wait), from
        // stage 2 after 0.9 s.
        CheckWin();
      }).Run();
    });
  };
  if (stage == 2) return second();
  FadeTo(1, AllBlocks(1), ShelvesBoard::SkipPicture(), false, [this, second] {
    DrawScene(2, ShelvesBoard::StartGrid(2));
    Set(StagePanel(2), {{"y", -kPanelAway}});
    ChangePanels(second);
  });
}

void Shelves::Sound(const std::string& name) { cmn().PlayAudio("snd", RmDiningroom::kSounds.Sfx(name)); }

}  // namespace game

namespace game {

void RmDiningroom::RegisterShelvesPuzzle() {
  if (!shelves_) shelves_ = std::make_shared<Shelves>(*this);
  shelves_->Register();
  ExposeChecked("FocusItem", shelves_, &Shelves::FocusItem, {.names = {"the block", "inout"}, .required = 2, .ranges = {{{1, 9}}}});
  ExposeChecked("OnClick", shelves_, &Shelves::OnClick, {.names = {"the block"}, .required = 1, .ranges = {{{1, 9}}}});
  ExposeChecked("StartDrag", shelves_, &Shelves::StartDrag);
  ExposeChecked("OnDrag", shelves_, &Shelves::OnDrag);
  ExposeChecked("StopDrag", shelves_, &Shelves::StopDrag);
}

}  // namespace game
