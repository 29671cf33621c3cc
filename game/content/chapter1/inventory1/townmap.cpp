/*
 * Runs the town map's two stages on one saved record, which holds the stage number, the house
 * marks and the piece grid. A click changes that record, plays its animation and, where it may
 * finish a stage, ends in CheckWin, which starts the stage change, starts the win or gives the
 * input back. Drawing, sliding and regrouping all turn grid cells into screen positions through
 * the base offsets read in Init, so Init has to run before a piece is placed. Delays are chained
 * callbacks, and the input lock taken at a click is released only at the end of its chain.
 */
#include "game/content/chapter1/inventory1/townmap.hpp"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/animation.hpp"
#include "engine/engine.hpp"
#include "engine/services.hpp"
#include "game/services/texts.hpp"
#include "game/content/chapter1/level1_sounds.hpp"
#include "game/core/common.hpp"
#include "game/core/fade_time.hpp"
#include "game/core/hubs.hpp"
#include "game/widgets/int_blackbartext.hpp"
#include "game/widgets/int_button_info.hpp"

namespace game {

namespace {
// Two fade times in seconds, then the full opacity of the hover glows for pieces and arrows and
// for houses.
constexpr double kFade = 0.3, kArrowFade = 0.15, kPieceGlow = 0.8, kHouseGlow = 1;
// The red, green and blue level of a house already picked; 1 is its normal colour.
constexpr double kPicked = 0.6;

std::string Label(int n) { return Townmap::House(n) + "_name"; }
// Gives "spr_complex_townmap_icon_1_win", the mark that fades in over the right house.
const std::string kRightMark = Townmap::House(Townmap::kRightHouse) + "_win";

// Five house marks of 0 or 1, and a grid of four rows of five cells holding each piece once.
bool Usable(const engine::Json& state) {
  if (!state.is_array() || state.size() != 2) return false;
  const engine::Json& marks = state[0];
  if (!marks.is_array() || marks.size() != Townmap::kHouses) return false;
  for (const auto& m : marks)
    if (m != 0 && m != 1) return false;
  const engine::Json& grid = state[1];
  if (!grid.is_array() || grid.size() != Townmap::kRows) return false;
  // Index 0 counts the empty cells and is not tested: with twenty cells and each of the nine
  // pieces present once, eleven empty cells must remain.
  std::vector<int> seen(Townmap::kPieces + 1, 0);
  for (const auto& row : grid) {
    if (!row.is_array() || row.size() != Townmap::kColumns) return false;
    for (const auto& cell : row) {
      if (!cell.is_number_integer()) return false;
      const int p = cell.get<int>();
      // The range test has to come before the count, since the cell's value is used as an index
      // into `seen`.
      if (p < 0 || p > Townmap::kPieces) return false;
      ++seen[static_cast<std::size_t>(p)];
    }
  }
  for (int p = 1; p <= Townmap::kPieces; ++p)
    if (seen[static_cast<std::size_t>(p)] != 1) return false;
  return true;
}

engine::Json StartState() { return engine::Json::array({engine::Json::array({0, 0, 0, 0, 0}), Townmap::StartGrid()}); }
}  // namespace

// Piece 9 already stands on its solved cell here, row 2 and column 5; the other eight have to
// move.
const engine::Json& Townmap::StartGrid() {
  static const engine::Json g = {{5, 1, 0, 0, 0}, {0, 0, 0, 4, 9}, {3, 8, 0, 0, 0}, {0, 7, 2, 0, 6}};
  return g;
}

const engine::Json& Townmap::SolvedGrid() {
  static const engine::Json g = {{0, 0, 0, 0, 0}, {1, 2, 0, 8, 9}, {0, 3, 0, 7, 0}, {0, 4, 5, 6, 0}};
  return g;
}

Townmap::Townmap(RoomModule& inventory)
    : CloseupPuzzle(inventory, {.game = kFrame,
                                .table = kTable,
                                .place = kCloseup,
                                .hint = {.room = "int_complex_inv", .zz = kCloseup, .zz_gate = kIcon},
                                .progress = kProgress,
                                .start = StartState,
                                .valid = Usable,
                                .start_fields = {{"stage", 1}},
                                // The pieces are clicked, not dragged.
                                .drag_mode_off = false}) {}

// --- set-up, saved record and drawing ------------------------------------------------------------

void Townmap::Init() {
  CloseupPuzzle::Init();
  current = 0;
  // The layout holds every piece on its solved cell; its base offset follows from there.
  for (int p = 1; p <= kPieces; ++p) {
    // Takes the solved cell's distance back out of the layout position. Piece 9, solved at row 2
    // and column 5, gets its layout x less 540 and its layout y less 135. Number gives where the
    // piece stands now, so running this after a piece has moved would shift all its later
    // positions.
    const Cell solved = Find(SolvedGrid(), p);
    base_[p] = {0, 0};
    if (!Exists(Piece(p))) continue;
    base_[p] = {Number(Piece(p), "x") - kCell * (solved.column - 1), Number(Piece(p), "y") - kCell * (solved.row - 1)};
  }
}

// Removes the objects of both stages and leaves the address ready to be clicked, with the map on
// the same burn frame that DrawScene uses for stage 2.
void Townmap::WonLook() {
  Delete({kGame1, kGame2, kAddressNote});
  SetInput(kAddress, true);
  Set(kAddressSparkle, {{"active", true}, {"visible", true}});
  Set(kMap, {{"input", false}});
  SetFrame(kMap, 400, kBurn);
}

int Townmap::Stage() {
  const engine::Json* rec = Record();
  // Anything but stage 2 is the house choice.
  return rec && rec->contains("stage") && (*rec)["stage"] == 2 ? 2 : 1;
}

void Townmap::SetStage(int stage) {
  // Without a record the write is dropped, and Stage then goes on answering 1.
  if (engine::Json* rec = Record()) (*rec)["stage"] = stage;
}

void Townmap::SetSkip(int skip) {
  if (engine::Json* rec = Record()) (*rec)["skip"] = skip;
}

// Falls back to the start values when no state is stored, so callers can index the marks without a
// test of their own.
engine::Json Townmap::Marks() {
  const std::optional<engine::Json> s = state().Get();
  return s ? (*s)[0] : StartState()[0];
}

engine::Json Townmap::GridNow() {
  const std::optional<engine::Json> s = state().Get();
  return s ? (*s)[1] : StartGrid();
}

// Marks and grid are stored as one pair, so each setter reads the other half back and writes it
// unchanged.
void Townmap::StoreMarks(const engine::Json& marks) { state().Set(engine::Json::array({marks, GridNow()})); }

void Townmap::StoreGrid(const engine::Json& grid) { state().Set(engine::Json::array({Marks(), grid})); }

// Rows and columns count from 1 while the arrays count from 0, hence the subtractions. A piece
// that is not found gives row 0, column 0; Usable rules that out for a saved grid.
Townmap::Cell Townmap::Find(const engine::Json& grid, int p) {
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kColumns; ++c)
      if (grid[r - 1][c - 1] == p) return {r, c};
  return {};
}

// The reverse of the sum in Init: row 1, column 4 lies 405 right of the piece's base and level
// with it.
engine::Point Townmap::PositionOf(int p, Cell cell) const {
  return {base_[p].x + kCell * (cell.column - 1), base_[p].y + kCell * (cell.row - 1)};
}

void Townmap::Place(int p, Cell cell) {
  const engine::Point at = PositionOf(p, cell);
  Set(Piece(p), {{"x", at.x}, {"y", at.y}});
}

void Townmap::DrawScene() {
  // With the address in, the map's flavour click has nothing left to ask for.
  Set(kMap, {{"input", false}});
  // Sets at once what StageChange reaches by animation, so a puzzle reopened in stage 2 shows the
  // burnt map and the pieces on their stored cells.
  if (Stage() == 2) {
    Set(kGame1, {{"alpha", 0}, {"input", false}});
    Set(kAddressNote, {{"alpha", 0}});
    Set(kMap, {{"alpha", 0}, {"frame_func", kBurn}});
    if (Exists(kMap)) eng().anim().set_frame(kMap, 400);
    Set(kGame2, {{"alpha", 1}, {"input", true}});
    Set(kOverlay, {{"alpha", 1}});
    const engine::Json grid = GridNow();
    for (int p = 1; p <= kPieces; ++p) Place(p, Find(grid, p));
    return;
  }
  Set(kGame1, {{"alpha", 1}, {"input", true}});
  Set(kGame2, {{"alpha", 0}, {"input", false}});
  const engine::Json marks = Marks();
  for (int n = 1; n <= kHouses; ++n) {
    const bool picked = marks[n - 1] == 1;
    const double c = picked ? kPicked : 1;
    Set(House(n), {{"input", !picked}, {"r", c}, {"g", c}, {"b", c}});
  }
  // The right house can be marked while the stage is still 1, because the mark is stored before
  // its animation ends. The houses then take no input, and CheckWin carries on with the stage
  // change.
  if (marks[kRightHouse - 1] == 1) {
    Set(Label(kRightHouse), {{"alpha", 1}});
    Set(kRightMark, {{"alpha", 1}});
    Set(kGame1, {{"input", false}});
  }
}

// --- the win test, the stage change and the win ------------------------------------------------------

void Townmap::CheckWin() {
  // Only the grid counts in stage 2; the house marks are no longer looked at.
  if (Stage() == 2) {
    if (GridNow() == SolvedGrid()) return WinSequence();
  } else if (Marks()[kRightHouse - 1] == 1) {
    return StageChange();
  }
  // Reached only when nothing was completed. The other two paths return earlier and keep the lock
  // for their own sequences.
  cmn().Lock(0);
}

void Townmap::StageChange() {
  cmn().Lock(1);
  // Stored before the burning starts, so leaving in the middle of it resumes in stage 2.
  SetStage(2);
  After(kTimer, 0.5, [this] {
    Animate(kAddressNote, engine::Prop::Alpha, 1, 0, kFade);
    Animate(kGame1, engine::Prop::Alpha, 1, 0, kFade);
    Sound("aud_mmg_inv_map_fire");
    Set(kGame1, {{"input", false}});
    // Runs when the map has burnt away, and brings in the second stage under the lock that is
    // still held.
    auto burnt = [this] {
      Text("complex_townmap_stage_1_comlete");
      // The rules text has changed with the stage.
      if (auto* info = module<IntButtonInfoImpl>(IntButtonInfoImpl::kObject)) info->AnimChangeInfo();
      Set(kGame2, {{"alpha", 1}, {"input", true}});
      Set(kMap, {{"alpha", 0}});
      // From where the layout holds them to the cells of the stored grid (the start grid).
      const engine::Json grid = GridNow();
      for (int p = 1; p <= kPieces; ++p) {
        if (!Exists(Piece(p))) continue;
        const engine::Point to = PositionOf(p, Find(grid, p));
        Animate(Piece(p), engine::Prop::X, Number(Piece(p), "x"), to.x, kFade);
        Animate(Piece(p), engine::Prop::Y, Number(Piece(p), "y"), to.y, kFade);
      }
      // The overlay's fade lasts as long as the pieces' slides begun just above, so the input
      // comes back when the pieces have arrived.
      Animate(kOverlay, engine::Prop::Alpha, 0, 1, kFade, engine::kEaseLinear, [this] { cmn().Lock(0); });
    };
    Set(kMap, {{"frame_func", kBurn}});
    // With no map object, or when its animation cannot start, nothing would call `burnt` later and
    // the lock would stay on; it is called directly instead.
    if (!Exists(kMap) || eng().anim().play_frames(kMap, kBurn, false, burnt, 0) == engine::kNoAnim) burnt();
  });
}

void Townmap::WinSequence() {
  WinStart();
  Animate(kGrid, engine::Prop::Alpha, 1, 0, 0.5);
  Animate(kOverlay, engine::Prop::Alpha, 1, 0, 0.5, engine::kEaseLinear, [this] {
    Sound("aud_mmg_inv_map_win");
    // These changes wait for the overlay to be gone, and WinEnd comes last, once the address can
    // be clicked.
    Set(kGame2, {{"input", false}});
    Set(kAddress, {{"input", true}});
    Set(kAddressSparkle, {{"active", true}, {"visible", true}});
    Set(kMap, {{"alpha", 1}});
    WinEnd();
  });
}

// --- the house choice ----------------------------------------------------------------------------------

void Townmap::ChooseHouse(int n) {
  if (n < 1 || n > kHouses) {
    eng().log().debug("town map: there is no house " + std::to_string(n));
    return;
  }
  engine::Json marks = Marks();
  // Refused picks return before the lock is taken, so there is nothing to release on this path.
  if (Stage() != 1 || marks[n - 1] == 1) {
    eng().log().debug("town map: house " + std::to_string(n) + " takes no pick now");
    return;
  }
  cmn().Lock(1);
  marks[n - 1] = 1;
  StoreMarks(marks);
  Sound("aud_mmg_inv_map_click");
  Animate(Label(n), engine::Prop::Alpha, 0, 1, kFade, engine::kEaseLinear, [this, n] {
    // A wrong house keeps its mark in the record and ends darkened and without input, so it cannot
    // be picked again until a reset. The lock is released after the name's fade, one second of
    // text and the colour fade, about 1.6 seconds in all.
    if (n != kRightHouse) {
      Text("complex_townmap_stage_1_wrong");
      After(kTimer, 1, [this, n] {
        HideText();
        Set(House(n), {{"input", false}});
        FadeColour(House(n), 1, kPicked, kFade, [this] { cmn().Lock(0); });
        Animate(Label(n), engine::Prop::Alpha, 1, 0, kFade);
      });
      return;
    }
    Text("complex_townmap_stage_1_right");
    After(kTimer, 1, [this] {
      HideText();
      Sound("aud_mmg_inv_map_right");
      // The right mark is already stored, so CheckWin goes on to StageChange instead of releasing
      // the lock.
      Animate(kRightMark, engine::Prop::Alpha, 0, 1, kFade, engine::kEaseLinear, [this] { CheckWin(); });
    });
  });
}

// --- the sliding pieces --------------------------------------------------------------------------------

bool Townmap::HideArrows() {
  bool any = false;
  for (int d = kLeft; d <= kDown; ++d) {
    if (!Exists(Arrow(d))) continue;
    const double a = Number(Arrow(d), "alpha");
    if (a > 0) {
      any = true;
      Animate(Arrow(d), engine::Prop::Alpha, a, 0, kArrowFade);
    }
    // Input goes off at once, even while the arrow is still fading, so a second click cannot start
    // another slide.
    Set(Arrow(d), {{"input", false}});
  }
  return any;
}

void Townmap::ClickMapPart(int p) {
  if (p < 1 || p > kPieces) {
    eng().log().debug("town map: there is no piece " + std::to_string(p));
    return;
  }
  cmn().Lock(1);
  HideArrows();
  // Clicking the selected piece again deselects it: its arrows fade and no new ones appear.
  if (p == current) {
    current = 0;
    After(kTimer, kArrowFade, [this] { cmn().Lock(0); });
    return;
  }
  // All pieces share one set of arrows, so the old ones must have faded out before the set is
  // attached to the new piece.
  After(kTimer, kArrowFade, [this, p] {
    if (Exists(kArrows) && Exists(Piece(p))) eng().scene().attach(kArrows, Piece(p));
    current = p;
    const engine::Json grid = GridNow();
    const Cell at = Find(grid, p);
    auto empty = [&grid](int r, int c) { return grid[r - 1][c - 1] == 0; };
    // Entry 0 is a filler so that the index matches Direction. Each edge test stands before its
    // cell lookup and keeps the lookup inside the grid. On the start grid piece 9 at row 2, column
    // 5 gets up and down: piece 4 blocks the left and the edge blocks the right.
    const bool open[] = {false, at.column > 1 && empty(at.row, at.column - 1), at.row > 1 && empty(at.row - 1, at.column),
                         at.column < kColumns && empty(at.row, at.column + 1), at.row < kRows && empty(at.row + 1, at.column)};
    for (int d = kLeft; d <= kDown; ++d) {
      if (!open[d]) continue;
      Animate(Arrow(d), engine::Prop::Alpha, 0, 1, kArrowFade);
      Set(Arrow(d), {{"input", true}});
    }
    After(kTimer, kArrowFade, [this] { cmn().Lock(0); });
  });
}

void Townmap::MoveMapPart(int d) {
  const int p = current;
  if (p < 1 || p > kPieces) {
    eng().log().debug("town map: no piece is selected to slide");
    return;
  }
  cmn().Lock(1);
  HideArrows();
  Sound("aud_mmg_inv_map_move");
  After(kTimer, kArrowFade, [this, p, d] {
    engine::Json grid = GridNow();
    const Cell from = Find(grid, p);
    const int dr = d == kUp ? -1 : d == kLeft || d == kRight ? 0 : 1;
    const int dc = d == kLeft ? -1 : d == kRight ? 1 : 0;
    int k = 0;
    // Counts the empty cells ahead up to the first piece or the edge. On the start grid piece 1 at
    // row 1, column 2 going right passes columns 3, 4 and 5, so k is 3 and it travels 405; going
    // down, piece 8 in row 3 stops it after one cell.
    for (int r = from.row + dr, c = from.column + dc; r >= 1 && r <= kRows && c >= 1 && c <= kColumns && grid[r - 1][c - 1] == 0;
         r += dr, c += dc)
      ++k;
    // No animation follows here to reach CheckWin, so this path clears the selection and releases
    // the lock itself.
    if (k == 0) {
      // The arrow shows only towards an empty cell; nothing moves.
      eng().log().debug("town map: piece " + std::to_string(p) + " cannot slide that way");
      current = 0;
      cmn().Lock(0);
      return;
    }
    const Cell to{from.row + dr * k, from.column + dc * k};
    grid[from.row - 1][from.column - 1] = 0;
    grid[to.row - 1][to.column - 1] = p;
    StoreGrid(grid);
    // Puts out the hover glow and resets the cursor, as the piece is about to slide away from
    // under it.
    FocusMapPart(p, 0);
    const bool across = dc != 0;
    const engine::Point target = PositionOf(p, to);
    // A slide changes only one coordinate, so one animation is enough and its end alone leads to
    // CheckWin.
    Animate(Piece(p), across ? engine::Prop::X : engine::Prop::Y, Number(Piece(p), across ? "x" : "y"),
            across ? target.x : target.y, kFade, engine::kEaseLinear, [this, p, to] {
              const Cell solved = Find(SolvedGrid(), p);
              // The sound marks this one piece reaching its solved cell, whatever the others do.
              if (solved.row == to.row && solved.column == to.column) Sound("aud_mmg_inv_map_right_2");
              current = 0;
              CheckWin();
            });
  });
}

// --- hover ---------------------------------------------------------------------------------------------

void Townmap::Glow(const std::string& object, double a, double full) {
  const std::string glow = Focus(object);
  // Set before the test for a focus picture, so an object without one still changes the cursor.
  eng().cursors().set(a == 0 ? CURSOR_DEFAULT : CURSOR_HAND);
  if (!Exists(glow)) return;
  // Starts from the present opacity, so entering or leaving in the middle of a fade does not make
  // the glow jump.
  const double g = Number(glow, "alpha");
  const double seconds = FadeSeconds(g, a == 0 ? 0 : full, kFade);
  Animate(glow, engine::Prop::Alpha, g, a, seconds, engine::kEaseOut);
}

void Townmap::FocusHouse(int n, double a) { Glow(House(n), a, kHouseGlow); }
void Townmap::FocusMapPart(int p, double a) { Glow(Piece(p), a, kPieceGlow); }
void Townmap::FocusArrow(int d, double a) { Glow(Arrow(d), a, kPieceGlow); }

// --- reset and skip ------------------------------------------------------------------------------------

void Townmap::Regroup(const engine::Json& target, std::function<void()> then) {
  const engine::Json grid = GridNow();
  std::vector<int> off;
  for (int p = 1; p <= kPieces; ++p) {
    // Pieces already on their target cell are left out and stay visible throughout; from the start
    // grid to the solved one that is piece 9 alone.
    const Cell now = Find(grid, p), want = Find(target, p);
    if (now.row != want.row || now.column != want.column) off.push_back(p);
  }
  for (int p : off) Animate(Piece(p), engine::Prop::Alpha, 1, 0, kFade);
  // The list, the target and the continuation are captured by value, because this runs after
  // Regroup has returned.
  After(kTimer, kFade, [this, off, target, then = std::move(then)] {
    for (int p : off) {
      Place(p, Find(target, p));
      Animate(Piece(p), engine::Prop::Alpha, 0, 1, kFade);
    }
    // The grid is stored before `then` runs, since a continuation such as CheckWin reads it back.
    // The whole takes 0.6 seconds, even when no piece has to move.
    After(kTimer, kFade, [this, target, then] {
      StoreGrid(target);
      then();
    });
  });
}

void Townmap::Reset() {
  if (Stage() == 1) {
    const engine::Json marks = Marks();
    // With no house picked there is nothing to undo, and the lock is not taken.
    if (std::none_of(marks.begin(), marks.end(), [](const engine::Json& m) { return m == 1; })) {
      eng().log().debug("town map: no house is picked; the reset leaves the house choice as it is");
      return;
    }
    cmn().Lock(1);
    for (int n = 1; n <= kHouses; ++n)
      if (marks[n - 1] == 1) FadeColour(House(n), kPicked, 1, kFade);
    state().Reset();
    SetSkip(0);
    SetStage(1);
    After(kTimer, kFade, [this] {
      cmn().Lock(0);
      // The redraw gives the houses their input back, which the colour fade alone does not do.
      DrawScene();
    });
    return;
  }
  cmn().Lock(1);
  current = 0;
  // Remembered because the arrows may be showing while every piece is on its start cell; the lock
  // then only has to wait for their fade.
  const bool arrows = HideArrows();
  const engine::Json grid = GridNow();
  if (grid != StartGrid()) {
    // Only the grid is replaced, so the puzzle stays in stage 2 with the right house marked. The
    // regrouping outlasts the arrows' fade, so no separate wait is needed.
    Regroup(StartGrid(), [this] { cmn().Lock(0); });
  } else if (arrows) {
    After(kTimer, kArrowFade, [this] { cmn().Lock(0); });
  } else {
    eng().log().debug("town map: every piece stands on its start cell; the reset changes nothing");
    cmn().Lock(0);
  }
}

void Townmap::Skip() {
  MarkSkipped();
  if (Stage() == 2) return SkipStage2();
  engine::Json marks = Marks();
  marks[kRightHouse - 1] = 1;
  SetStage(2);
  // The finished result is stored before the animations that lead to it, so an interruption leaves
  // a solved grid in stage 2.
  state().Set(engine::Json::array({marks, SolvedGrid()}));
  Animate(Label(kRightHouse), engine::Prop::Alpha, 0, 1, kFade, engine::kEaseLinear, [this] {
    Sound("aud_mmg_inv_map_right");
    Animate(kRightMark, engine::Prop::Alpha, 0, 1, kFade, engine::kEaseLinear, [this] {
      Animate(kAddressNote, engine::Prop::Alpha, 1, 0, kFade);
      Animate(kGame1, engine::Prop::Alpha, 1, 0, kFade);
      Set(kGame1, {{"input", false}});
      Sound("aud_mmg_inv_map_fire");
      auto burnt = [this] {
        Set(kGame2, {{"alpha", 1}, {"input", true}});
        Set(kMap, {{"alpha", 0}});
        // The pieces have not left their layout positions in stage 1, and those are the solved
        // cells. SkipStage2 therefore finds none to move, and after its two waits CheckWin starts
        // the win.
        Animate(kOverlay, engine::Prop::Alpha, 0, 1, kFade, engine::kEaseLinear, [this] { SkipStage2(); });
      };
      Set(kMap, {{"frame_func", kBurn}});
      if (!Exists(kMap) || eng().anim().play_frames(kMap, kBurn, false, burnt, 0) == engine::kNoAnim) burnt();
    });
  });
}

void Townmap::SkipStage2() {
  current = 0;
  HideArrows();
  // From stage 2 the misplaced pieces fade over to their solved cells; the solved grid is then
  // stored, and CheckWin sees it and starts the win.
  Regroup(SolvedGrid(), [this] { CheckWin(); });
}

void Townmap::Sound(const std::string& name) { cmn().PlayAudio("snd", level1::Sfx(name)); }

void Townmap::Text(const std::string& id) { cmn().texts().ShowBbt(id); }

void Townmap::HideText() {
  if (auto* bar = module<IntBlackBarText>(IntBlackBarText::kObject)) bar->Hide();
}

}  // namespace game
