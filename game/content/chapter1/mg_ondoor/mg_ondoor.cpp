/*
 * Keeps a ring of stones as a stored list and turns drags, Play, Reset and Skip into changes of
 * that list and matching flights. A drag notes the stone and the slot it left, the drop swaps and
 * stores the board before the flight, and CheckStone tidies up on landing. Play reads the stored
 * board and starts either a plain turn or the winning run, which Skip also ends in. Stones and
 * lights move by steps whose end callbacks start the next, while timers count the same time
 * alongside. The fields in_play_, current_stone_ and vacant_place_ say what is under way, and
 * several operations refuse to start because of them.
 */
#include "game/content/chapter1/mg_ondoor/mg_ondoor.hpp"

#include <algorithm>
#include <cmath>

#include "engine/animation.hpp"
#include "engine/engine.hpp"
#include "engine/input.hpp"
#include "engine/services.hpp"
#include "game/kit/swap_board.hpp"
#include "game/services/port.hpp"
#include "game/services/progress_flags.hpp"
#include "game/services/texts.hpp"
#include "game/content/chapter1/level1_sounds.hpp"
#include "game/core/common.hpp"
#include "game/core/module_names.hpp"

namespace game {

namespace {
constexpr double kFlightPerPixel = 0.002, kFlightCap = 0.4;  // a dropped stone's flight
constexpr double kHomePerPixel = 0.001;                        // Reset's and Skip's flights
constexpr double kFocusFade = 0.3;
constexpr double kGhostWait = 0.6;
constexpr const char* kTilePicture = "assets/levels/level1/mg_ondoor/tile_";

double Distance(engine::Point a, engine::Point b) { return std::hypot(a.x - b.x, a.y - b.y); }
engine::Json Arrow(double x, double y, double ang) { return {{"pos_x", x}, {"pos_y", y}, {"ang", ang}}; }
// The two steps undo each other and wrap between 1 and 14: Next(1) is 14 and Ahead(14) is 1, so
// the unused slot 0 is never reached.
int Next(int slot) { return slot == 1 ? MgOndoor::kSlots : slot - 1; }   // a stone's step, clockwise
int Ahead(int slot) { return slot == MgOndoor::kSlots ? 1 : slot + 1; }  // a light's step, counter-clockwise

// The ring as a swap board: stones 1 and 8 fixed on their own slots.
const SwapBoard& Rules() {
  // Built once, on the first call. Both orders must keep the fixed stones at home, and the start
  // order does: its first entry is 1 and its eighth is 8.
  static const SwapBoard rules({.start = MgOndoor::StartOrder(), .solved = MgOndoor::SolvedOrder(), .fixed = {1, 8}});
  return rules;
}

// The whole-number arguments of the layout's calls.
std::optional<int> IntArg(const engine::Args& a, std::size_t i, int lo, int hi) {
  // The length is tested first, so a short call gives no value instead of reading past its
  // arguments.
  return i < a.size() ? engine::to_int(a[i], lo, hi) : std::nullopt;
}
}  // namespace

const std::array<engine::Point, MgOndoor::kSlots + 1>& MgOndoor::SlotPoints() {
  // Entry 0 is a filler that lets a slot number be the index. Slot 1 is at the top and slot 8 at
  // the bottom, and the numbers rise counter-clockwise, with slot 2 to the left of slot 1.
  static const std::array<engine::Point, kSlots + 1> points{{{0, 0},
                                                             {489, 54},
                                                             {315, 73},
                                                             {198, 148},
                                                             {126, 266},
                                                             {126, 399},
                                                             {198, 517},
                                                             {316, 593},
                                                             {489, 608},
                                                             {663, 592},
                                                             {780, 517},
                                                             {853, 399},
                                                             {853, 267},
                                                             {781, 148},
                                                             {663, 72}}};
  return points;
}

const std::vector<int>& MgOndoor::StartOrder() {
  // The position gives the slot and the value the stone: the second entry is 3, so stone 3 starts
  // on slot 2.
  static const std::vector<int> order{1, 3, 14, 12, 7, 2, 10, 8, 4, 9, 6, 11, 5, 13};
  return order;
}

// The range test stands first, so a number outside the ring is refused before the rules are asked
// about it.
bool MgOndoor::Movable(int slot) { return slot >= 1 && slot <= kSlots && !Rules().Fixed(slot); }

std::vector<int> MgOndoor::SolvedOrder() {
  std::vector<int> order(kSlots);
  for (int i = 0; i < kSlots; ++i) order[static_cast<std::size_t>(i)] = i + 1;
  return order;
}

MgOndoor::MgOndoor(Runtime& rt)
    : MiniGameRoom(kName, rt,
                   {.game = "ondoor",
                    .host_room = "rm_street",
                    .host_gate = "gmg_street_ondoor",
                    .exit_gate = "grm_ondoor_street",
                    .exit_sender = "ondoor_street",
                    .ambience = "assets/levels/level1/audio/env/aud_mg_ondoor_env",
                    .music = "assets/levels/common/audio/aud_ho_mg_mus"}) {
  ExposeChecked("FocusPlay", &MgOndoor::FocusPlay, {.names = {"the switch"}, .required = 1});
  ExposeChecked("PlayAnim", &MgOndoor::PlayAnim);
  ExposeChecked("FocusStone", &MgOndoor::FocusStone,
                {.names = {"the stone", "the switch"}, .required = 2, .ranges = {{{1, kSlots}}}});
  ExposeChecked("DragStone", &MgOndoor::DragStone, {.names = {"the stone"}, .required = 1, .ranges = {{{1, kSlots}}}});
  // The drop point is the cursor unless the call gives x and y.
  expose("DropStone", [this](const engine::Args& a) {
    const auto n = IntArg(a, 0, 1, kSlots);
    // The comma runs the log call and then yields the empty Json the binding has to return.
    if (!n) return eng().log().debug("mg_ondoor.DropStone: the stone must be 1 to 14; the call is ignored"), engine::Json();
    engine::Point at = eng().input().cursor();
    // Both numbers are needed; with just one, or with a value of another type, the cursor stays
    // the drop point.
    if (a.size() >= 3 && a[1].is_number() && a[2].is_number()) at = {a[1].get<double>(), a[2].get<double>()};
    DropStone(*n, at);
    return engine::Json();
  });
  ExposeChecked("Reset", &MgOndoor::Reset);
  ExposeChecked("Skip", &MgOndoor::Skip);
}

// --- the frame's parts ---------------------------------------------------------------------------------

std::vector<WinHandler> MgOndoor::WinHandlers() {
  return {{name(),
           [this] {
             SetInput(kPlay, false);
             SetInput(kGame, false);
           }},
          {"rm_street", [this] {
             Delete("gmg_street_ondoor");
             Delete("spr_street_wroughtdoor_mg_open");
             Delete("anm_street_karen_leave");
             Show("grm_street_courtyard");
             SetAlpha("spr_street_wroughtdoor_door_opened", 1);
             // The port module may be absent, and then the light is skipped while the door still
             // changes.
             if (auto* port = module<Port>(module_name::kPort)) port->GrmEventLightOn("grm_street_courtyard_focus");
           }}};
}

engine::Json MgOndoor::StartRecord() { return {{"state", StartOrder()}}; }

bool MgOndoor::ValidBoard(const engine::Json& board) { return Rules().Valid(board); }

std::vector<int> MgOndoor::BoardNow() {
  const engine::Json* board = Board();
  // A missing record and a board the rules cannot read both give an empty list. The result is a
  // copy, so a change to it counts only after StoreBoard.
  return board ? Rules().Read(*board).value_or(Slots{}) : Slots{};
}

void MgOndoor::StoreBoard(const std::vector<int>& board) { SetBoard(engine::Json(board)); }

int MgOndoor::SlotOf(int stone) { return SwapBoard::SlotOf(BoardNow(), stone); }

bool MgOndoor::CheckWin() { return Rules().Solved(BoardNow()); }

void MgOndoor::PlaceStone(int n, int slot) {
  // The slot is used as an index without a check, so it must be 1 to 14.
  const engine::Point p = SlotPoints()[static_cast<std::size_t>(slot)];
  Set(Stone(n), {{"x", p.x}, {"y", p.y}});
}

void MgOndoor::DrawScene() {
  const std::vector<int> board = BoardNow();
  // Every stone goes onto its slot, the fixed ones too: a winning run leaves each stone one slot
  // past its own, and a later entry must not find the fixed stones there.
  for (std::size_t i = 0; i < board.size(); ++i) {
    // A flight still running would go on moving the stone after it is placed, so it is stopped
    // first. The stone is also taken back from the drag layer, where an unfinished move may have
    // left it.
    eng().anim().stop_object(Stone(board[i]));
    if (Exists(Stone(board[i]))) eng().scene().attach(Stone(board[i]), kGame);
    PlaceStone(board[i], static_cast<int>(i) + 1);
  }
  vacant_place_ = current_stone_ = 0;
  in_play_ = false;
  if (Replay()) {
    for (int i = 1; i <= kSlots; ++i) {
      if (i != 1) SetAlpha(Light(1, i), 0);
      if (i != 8) SetAlpha(Light(8, i), 0);
    }
    // Of the two sets of lights, a replay starts with just the ones on the home slots of stones 1
    // and 8 lit.
    SetAlpha(Light(1, 1), 1);
    SetAlpha(Light(8, 8), 1);
    SetFrame(kStoneOpen, 0);
    SetInput(kGame, true);
  }
  if (!Done(win_event()) && !CheckWin()) AnmPlayButton();
}

void MgOndoor::Entered() {
  if (Replay()) {
    // An earlier winning run leaves the slower step time and, in a replay, both inputs off, so
    // they are put back here.
    anim_time_ = kRunStep;
    SetInput(kPlay, true);
    SetInput(kGame, true);
    SetFrame(kGhosts, 0, "func_ghosts_appears");
    SetFrame(kGate, 0);
    SetFrame(kStoneOpen, 0);
    for (const char* a : {kGhosts, kGate, kStoneOpen}) eng().anim().stop_object(a);
    return;
  }
  // A board left solved before Play: the opening plays the winning run by itself.
  if (!Done(win_event()) && CheckWin()) cmn().Lock(1);
}

void MgOndoor::OpenGame() {
  // A board that is already solved goes through PlayAnim, so the refusals there still apply, and
  // no tutorial is shown.
  if (CheckWin()) return PlayAnim();
  if (!Done("tutor_13")) Tutorial();
}

void MgOndoor::Tutorial() {
  // The same test sets the two tutorial objects, the text and the arrows, so they shift together
  // with the screen width.
  const bool wide = eng().display().wide_screen();
  auto& scene = eng().scene();
  if (scene.exists("obj_tutorial_tutor_13")) scene.set_prop("obj_tutorial_tutor_13", "x", wide ? -600 : -512);
  if (scene.exists("obj_tutorial_tutor_13_1")) scene.set_prop("obj_tutorial_tutor_13_1", "x", wide ? 1110 : 940);
  const engine::Json arrows = wide ? engine::Json::array({Arrow(400, 0, -1.57), Arrow(300, 120, -2.6)})
                                   : engine::Json::array({Arrow(320, 0, -1.57), Arrow(400, 120, -2.6)});
  cmn().texts().TutorialShow("tutor_13", true, wide ? 600 : 512, 511, arrows);
}

// --- hovers ---------------------------------------------------------------------------------------------

void MgOndoor::FocusStone(int n, bool in) {
  HoverFocus(Stone(n) + "_on", in, {.seconds = kFocusFade, .cursor = CURSOR_GET});
}

void MgOndoor::FocusPlay(bool in) {
  if (in) return HoverFocus(kGlow, true, {.seconds = kFocusFade});
  HoverFocus(kGlow, false, {.seconds = kFocusFade}, [this] {
    // Asked when the fade ends, not when the pointer leaves: a run may have begun in between, and
    // the button must not blink then.
    if (!in_play_ && !Done(win_event())) AnmPlayButton();
  });
}

void MgOndoor::AnmPlayButton() {
  if (!Exists(kGlow)) return;
  // The old animation is stopped and the glow darkened, so a repeated call restarts the blink
  // cleanly. One loop lasts 2 seconds: up to 0.8, held from 0.8 to 1.2 seconds, then out.
  eng().anim().stop_prop(kGlow, engine::Prop::Alpha);
  SetAlpha(kGlow, 0);
  eng().anim().animate(kGlow, engine::Prop::Alpha, {{0, 0}, {0.8, 0.8}, {1.2, 0.8}, {2, 0}}, true);
}

// --- drags and drops ------------------------------------------------------------------------------------

void MgOndoor::DragStone(int n) {
  if (!Movable(SlotOf(n))) return eng().log().debug("mg_ondoor.DragStone: stone " + std::to_string(n) + " is fixed");
  Sound("take");
  // Noted only when no stone is in hand, so a second call during the same drag keeps the slot that
  // was left first.
  if (current_stone_ == 0) vacant_place_ = SlotOf(n);
  current_stone_ = n;
  const std::string stone = Stone(n);
  if (!Exists(stone)) return;
  eng().scene().attach(stone, kDragLayer);
  // Taken from the slot, not from where the picture is. CheckStone later puts the displaced stone
  // here.
  drag_start_ = SlotPoints()[static_cast<std::size_t>(SlotOf(n))];
  auto& in = eng().input();
  // The release handler is attached only when the input has no drag yet. It sends the stone to
  // DropStone at the cursor.
  if (!in.dragging()) in.drag_start(stone, [this, n](const std::string&) { DropStone(n, eng().input().cursor()); });
}

void MgOndoor::DropStone(int n, engine::Point at) {
  if (vacant_place_ == 0) {
    // A drop without its drag (a call from outside): the stone's own slot is the one it left.
    vacant_place_ = SlotOf(n);
    current_stone_ = n;
    drag_start_ = SlotPoints()[static_cast<std::size_t>(vacant_place_)];
    if (!Movable(vacant_place_)) {
      // Both fields go back to 0, or the refused drop would look like a drag under way and block
      // PlayAnim.
      vacant_place_ = current_stone_ = 0;
      return eng().log().debug("mg_ondoor.DropStone: stone " + std::to_string(n) + " is fixed");
    }
  }
  // Held for the whole flight; CheckStone lifts it on landing in both outcomes.
  cmn().Lock(1);
  // Zero means no slot was hit. The catch area is a square: for slot 2 at (315, 73) a drop at
  // (364, 122) counts, 49 off on both axes, and one at (365, 73) does not. Neighbouring movable
  // slots are at least 117 apart on one axis, so two squares never overlap.
  int target = 0;
  for (int slot = 2; slot <= kSlots && target == 0; ++slot) {
    if (!Movable(slot)) continue;
    const engine::Point p = SlotPoints()[static_cast<std::size_t>(slot)];
    if (std::abs(p.x - at.x) < kCatch && std::abs(p.y - at.y) < kCatch) target = slot;
  }
  // A drop 150 pixels off flies for 0.3 seconds; from 200 pixels on the cap of 0.4 holds.
  auto time_to = [at](engine::Point p) { return std::min(kFlightCap, Distance(at, p) * kFlightPerPixel); };
  // A drop outside the slots or back on its own slot leaves the board alone. The home point is
  // read before vacant_place_ is cleared, and the 0 handed to CheckStone says that no stone was
  // displaced.
  if (target == 0 || target == vacant_place_) {
    const engine::Point home = SlotPoints()[static_cast<std::size_t>(vacant_place_)];
    current_stone_ = vacant_place_ = 0;
    Fly(Stone(n), at, home, time_to(home), [this, n] {
      Sound("drop");
      CheckStone(n, 0);
    });
    return;
  }
  std::vector<int> board = BoardNow();
  // Read before the swap, while the target still holds the other stone. On the start board, stone
  // 3 dropped on slot 5 finds stone 7; afterwards slot 5 holds 3 and slot 2 holds 7.
  const int m = SwapBoard::PieceAt(board, target);
  current_stone_ = m;
  Rules().Swap(board, target, vacant_place_);
  // Stored before the flight, so the board already has the new order while the stones are still
  // moving.
  StoreBoard(board);
  const engine::Point p = SlotPoints()[static_cast<std::size_t>(target)];
  Fly(Stone(n), at, p, time_to(p), [this, n, m] {
    Sound("change");
    CheckStone(n, m);
  });
}

void MgOndoor::CheckStone(int n, int displaced) {
  cmn().Lock(0);
  if (Exists(Stone(n))) eng().scene().attach(Stone(n), kGame);
  if (displaced == 0) return;
  // The displaced stone goes to the vacated slot: a drop there lands at once.
  Set(Stone(displaced), {{"x", drag_start_.x}, {"y", drag_start_.y}});
  if (Exists(Stone(displaced))) eng().scene().attach(Stone(displaced), kDragLayer);
  cmn().Lock(1);
  Sound("drop");
  if (Exists(Stone(displaced))) eng().scene().attach(Stone(displaced), kGame);
  // Cleared only once the displaced stone is in place. Until then current_stone_ holds that stone
  // and PlayAnim refuses to start.
  current_stone_ = vacant_place_ = 0;
  cmn().Lock(0);
}

// --- runs -----------------------------------------------------------------------------------------------

void MgOndoor::PlayAnim() {
  if (in_play_) return eng().log().debug("mg_ondoor.PlayAnim: a run is under way");
  // A stone released over the button is a drop, not a press.
  if (current_stone_ != 0) return eng().log().debug("mg_ondoor.PlayAnim: a stone is being moved");
  if (Done(win_event())) return eng().log().debug("mg_ondoor.PlayAnim: the ring is won");
  if (CheckWin()) return WinningRun();
  in_play_ = true;
  cmn().Lock(1);
  // Set before RunRing, because the flights and the lights take their step time from this field.
  anim_time_ = kRunStep;
  RunRing(false);
  // Fourteen steps of 0.3 seconds make 4.2, the time of a full turn, and then the lock is lifted
  // and the button blinks again.
  After(kTimer, kSlots * anim_time_, [this] {
    in_play_ = false;
    cmn().Lock(0);
    AnmPlayButton();
  });
}

void MgOndoor::RunRing(bool winning) {
  if (Exists(kPlay))
    eng().anim().animate(kPlay, engine::Prop::Alpha, {{0, 1}, {0.15, 0}, {0.3, 1}});
  const std::vector<int> board = BoardNow();
  for (int i = 1; i <= kSlots; ++i) {
    const int n = board[static_cast<std::size_t>(i - 1)];
    MoveStone(n, i, i, winning);
    // The picture numbers run against the stone numbers: stone 1 takes tile 14 and stone 14 takes
    // tile 1.
    const std::string tile = kTilePicture + std::to_string(kSlots + 1 - n);
    Set(Light(1, i), {{"picture", tile}});
    Set(Light(8, i), {{"picture", tile}});
  }
  PlayMainAnim(1, 1);
  PlayMainAnim(8, 8);
}

void MgOndoor::MoveStone(int stone, int slot, int start, bool winning) {
  // One stone speaks for the ring, so a step sounds once and not fourteen times.
  if (stone == 1) {
    Sound(random().Variant("move_", 5));
  }
  const int next = Next(slot);
  const auto& pts = SlotPoints();
  Fly(Stone(stone), pts[static_cast<std::size_t>(slot)], pts[static_cast<std::size_t>(next)], anim_time_,
      [this, stone, next, start, winning] {
        // The landing callback starts the next step until the stone is back where it began. A
        // winning run stops one step sooner: from slot 5 the stone goes 4, 3, 2, 1, 14 and on down
        // to 6, which is Ahead(5), after thirteen steps.
        if (next == start) return;
        if (winning && next == Ahead(start)) return;
        MoveStone(stone, next, start, winning);
      });
}

void MgOndoor::PlayMainAnim(int slot, int start) {
  const int from = start;
  const int next = Ahead(slot);
  const double t = anim_time_;
  auto& anim = eng().anim();
  // The light stays full until the last 0.1 second of the step and then goes out, while the next
  // one brightens over the whole step.
  if (Exists(Light(from, slot)))
    anim.animate(Light(from, slot), engine::Prop::Alpha, {{0, 1}, {std::max(0.0, t - 0.1), 1}, {t, 0}});
  const std::string lit = Light(from, next);
  if (!Exists(lit)) return;
  // The chain calls itself from the end of each fade until the next light is the starting one,
  // fourteen steps in all, as long as the plain run's timer.
  if (next != start) {
    anim.animate(lit, engine::Prop::Alpha, {{0, 0}, {t, 1}}, false, [this, next, start] { PlayMainAnim(next, start); });
    return;
  }
  // The closing light is the one that began the chain. It is raised for its fade and put back to 0
  // afterwards.
  Set(lit, {{"z", 15}});
  anim.animate(lit, engine::Prop::Alpha, {{0, 0}, {t, 1}}, false, [this, lit] { Set(lit, {{"z", 0}}); });
}

void MgOndoor::WinningRun() {
  in_play_ = true;
  cmn().Lock(1);
  anim_time_ = kWinStep;
  StoreBoard(SolvedOrder());
  // Uses a timer of its own, so the ghosts come in 0.6 seconds after the start while the ring is
  // still turning and kTimer counts the run.
  After(kTimer2, kGhostWait, [this] { PlayGhostsAnim(); });
  RunRing(true);
  // The run's own timer ends without an action: the win sequence keeps the lock.
  After(kTimer, kSlots * anim_time_, [] {});
}

void MgOndoor::PlayGhostsAnim() {
  Sound("win");
  // The steps are nested so that they follow one another: the ghosts appear, wait 0.6 seconds and
  // vanish, Win is called, the stone and then the gate open, and WinEnd comes last.
  Seq().Frames(kGhosts, "func_ghosts_appears").Then([this] {
    After(kTimer3, kGhostWait, [this] {
      Seq().Frames(kGhosts, "func_ghosts_dis").Then([this] {
        Win();
        in_play_ = false;
        if (Replay()) {
          SetInput(kPlay, false);
          SetInput(kGame, false);
        }
        Seq().Frames(kStoneOpen).Frames(kGate).Then([this] { WinEnd(); }).Run();
      }).Run();
    });
  }).Run();
}

// --- Reset and Skip -----------------------------------------------------------------------------------

double MgOndoor::FlyStones(const std::vector<int>& to, std::vector<int>& moved) {
  const auto& pts = SlotPoints();
  double longest = 0;
  // The moves come from comparing the stored board with the wanted one, so this must run before
  // the new board is stored.
  for (const SwapMove& m : SwapBoard::Moves(BoardNow(), to)) {
    const engine::Point from = pts[static_cast<std::size_t>(m.from)], there = pts[static_cast<std::size_t>(m.to)];
    // There is no cap here: from slot 5 to slot 11 is 727 pixels and takes 0.727 seconds. The
    // caller waits for the longest flight before it lowers the stones.
    const double t = Distance(from, there) * kHomePerPixel;
    if (Exists(Stone(m.piece))) eng().scene().attach(Stone(m.piece), kDragLayer);
    Fly(Stone(m.piece), from, there, t, {});
    longest = std::max(longest, t);
    moved.push_back(m.piece);
  }
  return longest;
}

void MgOndoor::StonesLanded(const std::vector<int>& moved) {
  for (int n : moved)
    if (Exists(Stone(n))) eng().scene().attach(Stone(n), kGame);
}

void MgOndoor::Reset() {
  if (in_play_ || Done(win_event())) return eng().log().debug("mg_ondoor.Reset: the ring is running or won");
  if (BoardNow().empty()) return;
  std::vector<int> moved;
  const double longest = FlyStones(StartOrder(), moved);
  // No moves means the board already has its start order, so neither the lock nor the timer is
  // needed.
  if (moved.empty()) return eng().log().debug("mg_ondoor.Reset: the stones are in their start order");
  cmn().Lock(1);
  StartConditions();
  After(kTimer, longest, [this, moved] {
    StonesLanded(moved);
    cmn().Lock(0);
  });
}

void MgOndoor::Skip() {
  if (in_play_ || Done(win_event())) return eng().log().debug("mg_ondoor.Skip: the ring is running or won");
  if (BoardNow().empty()) return;
  MarkSkipped();
  std::vector<int> moved;
  // Unlike in Reset, an empty list is no reason to stop: a solved board gives a longest flight of
  // 0 and still goes on to the winning run.
  const double longest = FlyStones(SolvedOrder(), moved);
  StoreBoard(SolvedOrder());
  FadeAlpha(kGlow, 0, kFocusFade);
  After(kTimer, longest, [this, moved] {
    StonesLanded(moved);
    // The winning run restarts this timer: it begins once the timer's end call is over.
    eng().clock().after(0, [this] { WinningRun(); });
  });
}

// --- helpers ----------------------------------------------------------------------------------------------

void MgOndoor::Sound(const std::string& name) { cmn().PlayAudio("snd", level1::Sfx("aud_mg_ondoor_" + name)); }

}  // namespace game
