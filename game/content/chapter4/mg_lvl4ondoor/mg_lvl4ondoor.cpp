/*
 * Runs a door puzzle in two stages over one stored board. In stage 1 a click on a keyhole and then
 * on its key links the two; once three links stand, CheckWin writes the stage 2 board. There the
 * player sets the depths of four key parts, puts the key into a keyhole of the same profile and
 * turns it through a signed code until the column opens. A step takes the input lock with Hold,
 * animates, writes the board and gives the lock back with Release, often through CheckWin. The
 * floating key's loop and several steps share the timer kTimer.
 */
#include "game/content/chapter4/mg_lvl4ondoor/mg_lvl4ondoor.hpp"

#include <cmath>

#include "engine/animation.hpp"
#include "engine/engine.hpp"
#include "engine/input.hpp"
#include "engine/timers.hpp"
#include "game/kit/chapter_sounds.hpp"
#include "game/core/common.hpp"
#include "game/core/fade_time.hpp"
#include "game/services/port.hpp"
#include "game/core/module_names.hpp"

namespace game {

namespace {
// kStep is both the length of most fades and moves and the wait on kTimer that closes a step, so
// the two end together. Splitting them would let a closing function run before its animation is
// done.
constexpr double kStep = 0.3, kBlinkStep = 0.15, kTick = 0.01, kHandAway = 1, kWinHold = 1.5;
const Hover kHover{.seconds = 0.3, .timed_in = 0.8};

// Indexed by keyhole: keyhole 2 is linked by key 3. A key number that is not in this table, such
// as 2, links nothing.
constexpr int kKeyOf[MgLvl4ondoor::kKeyholes] = {1, 3, 5};
// The depth, 0 to 3, each key part must have for the keyhole. Keyhole 1 wants {2, 1, 0, 1}, so
// from the starting depths {2, 2, 2, 2} three of the four parts have to be changed.
constexpr std::array<int, MgLvl4ondoor::kParts> kProfiles[MgLvl4ondoor::kKeyholes] = {
    {2, 1, 0, 1}, {1, 0, 2, 0}, {2, 1, 1, 3}};
// The size of a number is how many turns a code part takes, its sign is the direction. Keyhole 1
// opens after one turn of -1, three of -1 and two of +1.
constexpr std::array<int, MgLvl4ondoor::kCodeParts> kCodes[MgLvl4ondoor::kKeyholes] = {
    {-1, -3, 2}, {2, -3, -1}, {-2, -1, 1}};
constexpr engine::Point kInsertedPos[MgLvl4ondoor::kKeyholes] = {{233, 293}, {211, 329}, {192, 295}};
constexpr double kInsertedAngle[MgLvl4ondoor::kKeyholes] = {-0.75, -3.15, 0.97};
// Indexed by depth. Depth 2 has angle 0, which is why the starting look and the reset both bring
// the valves to 0.
constexpr double kValveAngles[4] = {3.14, 1.57, 0, -1.57};
// Entry j is where segment j rests when drawn out, and also where the tip stands at depth j; entry
// 0 is the blade's root.
constexpr double kSegmentY[4] = {0, 14, 25, 36};

bool Hole(int i) { return i >= 1 && i <= MgLvl4ondoor::kKeyholes; }
bool Part(int k) { return k >= 1 && k <= MgLvl4ondoor::kParts; }
// Turns the numbers counted from 1 into an index from 0. Zero would wrap to a huge index, so
// callers test with Hole or Part first, or rely on the argument ranges given in the constructor.
std::size_t At(int n) { return static_cast<std::size_t>(n - 1); }
int Int(const engine::Json& v) { return engine::to_int(v).value_or(0); }
int Sign(int v) { return (v > 0) - (v < 0); }
// Blinks: alpha 1, 0, 1, 0 (and a closing 1) every 0.15 s.
std::vector<engine::Key> Blink(bool end_shown) {
  std::vector<engine::Key> keys{{0, 1}, {0.15, 0}, {0.3, 1}, {0.45, 0}};
  if (end_shown) keys.push_back({0.6, 1});
  return keys;
}
// True for a list of exactly `size` integers, each from lo to hi. The test in the loop asks
// whether to_int gave a value at all, so a valid 0 passes.
bool IntsIn(const engine::Json& list, std::size_t size, int lo, int hi) {
  if (!list.is_array() || list.size() != size) return false;
  for (const engine::Json& v : list)
    if (!engine::to_int(v, lo, hi)) return false;
  return true;
}
}  // namespace

// --- tables -----------------------------------------------------------------------------------------------

int MgLvl4ondoor::KeyOf(int keyhole) { return Hole(keyhole) ? kKeyOf[At(keyhole)] : 0; }
// A reference has to name some row, so a number that is no keyhole gets the row of keyhole 1
// instead of an empty one. Code does the same.
const std::array<int, MgLvl4ondoor::kParts>& MgLvl4ondoor::Profile(int keyhole) {
  return kProfiles[Hole(keyhole) ? At(keyhole) : 0];
}
const std::array<int, MgLvl4ondoor::kCodeParts>& MgLvl4ondoor::Code(int keyhole) {
  return kCodes[Hole(keyhole) ? At(keyhole) : 0];
}
engine::Point MgLvl4ondoor::InsertedPos(int keyhole) { return Hole(keyhole) ? kInsertedPos[At(keyhole)] : engine::Point{}; }
double MgLvl4ondoor::InsertedAngle(int keyhole) { return Hole(keyhole) ? kInsertedAngle[At(keyhole)] : 0; }
double MgLvl4ondoor::ValveAngle(int depth) { return depth >= 0 && depth <= 3 ? kValveAngles[depth] : 0; }
double MgLvl4ondoor::SegmentY(int depth) { return depth >= 0 && depth <= 3 ? kSegmentY[depth] : 0; }

// The cursor is rounded down before the edges are compared, so the key moves in whole pixels.
// Outside the rectangle the key goes to kRest and does not stick to the nearest edge.
engine::Point MgLvl4ondoor::FollowPoint(engine::Point c) {
  const engine::Point p{std::floor(c.x), std::floor(c.y)};
  if (p.x < kFollowLeft || p.x > kFollowRight || p.y < kFollowTop || p.y > kFollowBottom) return kRest;
  return p;
}

// The stage 1 board is {1, links}, with one 0 or 1 per keyhole.
engine::Json MgLvl4ondoor::StartBoard() { return engine::Json::array({1, engine::Json::array({0, 0, 0})}); }

// The stage 2 board is {2, turns, depths, inserted keyhole}. `turns` has a row of signed turns per
// keyhole and then a fourth row, the counters: the code part in work for each keyhole, from 1, or
// kOpen when it is done. Inserted 0 means the key is in the hand.
engine::Json MgLvl4ondoor::Stage2Start() {
  const engine::Json none = engine::Json::array({0, 0, 0});
  return engine::Json::array({2, engine::Json::array({none, none, none, engine::Json::array({1, 1, 1})}),
                              engine::Json::array({2, 2, 2, 2}), 0});
}

engine::Json MgLvl4ondoor::SolvedBoard() {
  engine::Json turns = engine::Json::array();
  for (int i = 1; i <= kKeyholes; ++i) turns.push_back(Code(i));
  turns.push_back(engine::Json::array({kOpen, kOpen, kOpen}));
  return engine::Json::array({2, turns, engine::Json::array({2, 2, 2, 2}), 0});
}

MgLvl4ondoor::MgLvl4ondoor(Runtime& rt)
    : MiniGameRoom(kName, rt,
                   {.game = "lvl4ondoor",
                    .host_room = kHostRoom,
                    .host_gate = kHostGate,
                    .exit_gate = kExitGate,
                    .exit_sender = "lvl4ondoor_outsidemansion",
                    .ambience = level4::kSounds.Env("aud_mg_lvl4ondoor_env"),
                    .music = "assets/levels/common/audio/aud_ho_mg_mus",
                    // Its gate shows with the unusual key in the door.
                    .opened_by = "use_unusualkey"}) {
  // The number is left wide because its limit depends on the kind: kKeyholes for 1, kKeys for 2.
  // FocusKeyhole and ClickPath therefore test it themselves.
  const engine::ArgRange kind{1, 2}, inout{0, 1}, any{-1e9, 1e9};
  ExposeChecked("FocusKeyhole", &MgLvl4ondoor::FocusKeyhole,
                {.names = {"the kind", "the number", "in or out"}, .required = 3, .ranges = {{kind}, {any}, {inout}}});
  ExposeChecked("ClickPath", &MgLvl4ondoor::ClickPath,
                {.names = {"the kind", "the number"}, .required = 2, .ranges = {{kind}, {any}}});
  ExposeChecked("ClickKeyPart", &MgLvl4ondoor::ClickKeyPart, {.names = {"the part"}, .required = 1, .ranges = {{{1, kParts}}}});
  ExposeChecked("InsertKey", &MgLvl4ondoor::InsertKey, {.names = {"the keyhole"}, .required = 1, .ranges = {{{1, kKeyholes}}}});
  ExposeChecked("FocusKeyButton", &MgLvl4ondoor::FocusKeyButton,
                {.names = {"the button", "in or out"}, .required = 2, .ranges = {{{1, 2}}, {inout}}});
  ExposeChecked("TurnKey", &MgLvl4ondoor::TurnKey, {.names = {"the direction"}, .required = 1, .ranges = {{{-1, 1}}}});
  ExposeChecked("Reset", &MgLvl4ondoor::Reset);
  ExposeChecked("Skip", &MgLvl4ondoor::Skip);
}

// --- the board ---------------------------------------------------------------------------------------------

engine::Json MgLvl4ondoor::StartRecord() { return {{"state", StartBoard()}}; }

// Checks the shape before any entry is read, so that Int and the indexing in the other methods
// meet only boards of the form StartBoard or Stage2Start builds.
bool MgLvl4ondoor::ValidBoard(const engine::Json& b) {
  if (!b.is_array() || b.empty()) return false;
  const std::optional<int> stage = engine::to_int(b[0], 1, 2);
  if (!stage) return false;
  if (*stage == 1) return b.size() == 2 && IntsIn(b[1], kKeyholes, 0, 1);
  if (b.size() != 4) return false;
  const engine::Json& turns = b[1];
  if (!turns.is_array() || turns.size() != kKeyholes + 1 || !IntsIn(turns[kKeyholes], kKeyholes, 1, kOpen)) return false;
  for (int i = 1; i <= kKeyholes; ++i) {
    const engine::Json& t = turns[At(i)];
    if (!IntsIn(t, kCodeParts, -3, 3)) return false;
    // A part's turns never pass its code, and run the code's way.
    for (int j = 1; j <= kCodeParts; ++j) {
      // For a code of -3 the turns 0, -1, -2 and -3 pass; 1 fails by its sign. For a code of 2, a
      // 3 fails by its size.
      const int s = Int(t[At(j)]), code = Code(i)[At(j)];
      if (s != 0 && (Sign(s) != Sign(code) || std::abs(s) > std::abs(code))) return false;
    }
  }
  if (!IntsIn(b[2], kParts, 0, 3)) return false;
  const std::optional<int> inserted = engine::to_int(b[3], 0, kKeyholes);
  if (!inserted) return false;
  // The key is only in a keyhole whose column is closed and whose profile it has.
  if (*inserted == 0) return true;
  if (Int(turns[kKeyholes][At(*inserted)]) == kOpen) return false;
  for (int k = 1; k <= kParts; ++k)
    if (Int(b[2][At(k)]) != Profile(*inserted)[At(k)]) return false;
  return true;
}

int MgLvl4ondoor::StageNow() {
  const engine::Json* b = Board();
  return b ? Int((*b)[0]) : 0;
}
// In stage 2 every keyhole counts as linked: the links are no longer stored, and the same place on
// the board then holds the rows of turns.
bool MgLvl4ondoor::Linked(int i) {
  const engine::Json* b = Board();
  if (!b || !Hole(i)) return false;
  if (Int((*b)[0]) == 2) return true;
  return Int((*b)[1][At(i)]) == 1;
}
// Gives 0 outside stage 2, which is neither a code part nor kOpen; callers check the stage before
// they index with it.
int MgLvl4ondoor::Counter(int i) {
  const engine::Json* b = Board();
  return b && Hole(i) && Int((*b)[0]) == 2 ? Int((*b)[1][kKeyholes][At(i)]) : 0;
}
int MgLvl4ondoor::Turns(int i, int j) {
  const engine::Json* b = Board();
  return b && Hole(i) && j >= 1 && j <= kCodeParts && Int((*b)[0]) == 2 ? Int((*b)[1][At(i)][At(j)]) : 0;
}
int MgLvl4ondoor::Depth(int k) {
  const engine::Json* b = Board();
  return b && Part(k) && Int((*b)[0]) == 2 ? Int((*b)[2][At(k)]) : 0;
}
int MgLvl4ondoor::Inserted() {
  const engine::Json* b = Board();
  return b && Int((*b)[0]) == 2 ? Int((*b)[3]) : 0;
}

// Sums the turns up to the part in work and turns the picture against their sign. Keyhole 1 with
// counter 2 and turns {-1, -2, 0} has the sum -3, so the angle is +3 quarters.
double MgLvl4ondoor::AngleOf(const engine::Json& b, int i) {
  if (!Hole(i) || Int(b[0]) != 2) return 0;
  // An open keyhole's counter lies past the last code part; the cap keeps the loop inside the row.
  const int c = std::min(Int(b[1][kKeyholes][At(i)]), kCodeParts);
  int sum = 0;
  for (int j = 1; j <= c; ++j) sum += Int(b[1][At(i)][At(j)]);
  return -kQuarter * sum;
}

double MgLvl4ondoor::KeyAngle(int i) {
  const engine::Json* b = Board();
  return b ? AngleOf(*b, i) : 0;
}

// --- the frame's parts --------------------------------------------------------------------------------------

void MgLvl4ondoor::Register() {
  selected_ = 0;
  dir_ = {1, 1, 1, 1};
  // Both flags up is the request to appear: the first ShowKey then fades the key in and starts
  // following the cursor.
  stop_drag_ = anim_key_ = true;
  MiniGameRoom::Register();
}

std::vector<WinHandler> MgLvl4ondoor::WinHandlers() {
  return {{name(), [] {}},
          {kHostRoom, [this] {
             // The host room may not hold these yet: each is changed only where it is.
             DeleteIfPresent(kHostGate);
             DeleteIfPresent(kDoorClosed);
             if (Exists(kDoorOpen)) Show(kDoorOpen, 1, false);
             if (Exists(kHallGate)) Show(kHallGate);
             if (auto* port = module<Port>(module_name::kPort)) port->GrmEventLightOn(std::string(kHallGate) + "_focus");
           }}};
}

void MgLvl4ondoor::Entered() { SetBusy(false); }

// The floating key's loop stays with the game: it ends when the game is left and the win test of
// the next entry starts it again.
void MgLvl4ondoor::PreClose() {
  // The timer also carries the ends of steps, so leaving drops those too. A key part that was
  // being drawn back keeps its old depth on the board, because that change is written only when
  // the step ends.
  if (Exists(kTimer)) eng().timers().stop(kTimer);
  MiniGameRoom::PreClose();
}

// CheckWin gives the lock back. It also picks up a board left between its last write and what
// should follow: three links on a stage 1 board lead on to stage 2, and three open keyholes lead
// to the win.
void MgLvl4ondoor::OpenGame() {
  Hold();
  CheckWin();
}

// A replay needs the full starting look, since drawing a stage 1 board only adds the lines of
// linked keyholes and takes nothing away.
void MgLvl4ondoor::StartLook() {
  stop_drag_ = anim_key_ = false;
  selected_ = 0;
  dir_ = {1, 1, 1, 1};
  SetInput(Stage(1), true);
  SetInput(Stage(2), false);
  SetAlpha(kKeyFly, 0);
  Show(kHand);
  Set(kHand, {{"x", 0}, {"y", 0}});
  Show(kKey, 0, false);
  SetAlpha(kGlow, 0);
  for (int i = 1; i <= kKeyholes; ++i) {
    SetAlpha(Line(i), 0);
    SetInput(Keyhole1(i), true);
    SetAlpha(KeyholeMark(i), 0);
    SetInput(Keyhole2(i), true);
    Set(Column(i), {{"x", 0}});
    for (int j = 1; j <= kCodeParts; ++j) SetAlpha(Light(i, j), 0);
  }
  KeysInput(false);
  // These are the values of depth 2, as in Stage2Start: valve at 0, segments 1 and 2 at 14 and 25,
  // segment 3 drawn in.
  for (int k = 1; k <= kParts; ++k) {
    Set(Valve(k), {{"angle", 0}});
    Set(Segment(k, 3), {{"y", 0}});
    Set(Segment(k, 1), {{"y", SegmentY(1)}});
    Set(Segment(k, 2), {{"y", SegmentY(2)}});
  }
}

void MgLvl4ondoor::DrawScene() {
  if (Replay()) StartLook();
  const engine::Json* b = Board();
  if (!b) return;
  if (Int((*b)[0]) == 2) return DrawStage2(*b);
  for (int i = 1; i <= kKeyholes; ++i) {
    if (!Linked(i)) continue;
    SetInput(Keyhole1(i), false);
    SetAlpha(Line(i), 1);
  }
}

void MgLvl4ondoor::DrawStage2(const engine::Json& b) {
  for (int i = 1; i <= kKeyholes; ++i) {
    SetAlpha(Line(i), 1);
    SetInput(Keyhole1(i), false);
  }
  KeysInput(false);
  SetInput(Stage(1), false);
  SetInput(Stage(2), true);
  SetAlpha(kGlow, kGlowOn);
  for (int k = 1; k <= kParts; ++k) {
    const int d = Int(b[2][At(k)]);
    Set(Valve(k), {{"angle", ValveAngle(d)}});
    // Depth 3 gives 14, 25 and 36; depth 1 gives 14, 0 and 0.
    for (int j = 1; j <= 3; ++j) Set(Segment(k, j), {{"y", j <= d ? SegmentY(j) : 0.0}});
  }
  for (int i = 1; i <= kKeyholes; ++i) {
    const bool open = Int(b[1][kKeyholes][At(i)]) == kOpen;
    SetInput(Keyhole2(i), !open);
    Set(Column(i), {{"x", open ? kColumnOpen : 0.0}});
    for (int j = 1; j <= kCodeParts; ++j) SetAlpha(Light(i, j), open ? 1 : 0);
  }
  const int k = Int(b[3]);
  if (!Hole(k)) {
    Show(kHand);
    Show(kKey, 0, false);
    SetInput(kKeyDrag, true);
    return ShowKey();
  }
  // The loop above darkens the lights of every closed keyhole, so the finished parts of the
  // keyhole that holds the key are lit here. With counter 3, lights 1 and 2 are on.
  const int c = Int(b[1][kKeyholes][At(k)]);
  for (int j = 1; j < c; ++j) SetAlpha(Light(k, j), 1);
  Show(kKey);
  Set(kKey, {{"x", InsertedPos(k).x}, {"y", InsertedPos(k).y}, {"angle", InsertedAngle(k)}});
  Set(kKeyPicture, {{"angle", AngleOf(b, k)}});
  for (int i = 1; i <= kKeyholes; ++i) SetInput(Keyhole2(i), false);
  Show(kHand, 0, false);
  SetInput(kKeyDrag, false);
  SetAlpha(kKeyFly, 0);
}

// --- stage 1 ---------------------------------------------------------------------------------------------

void MgLvl4ondoor::FocusKeyhole(int kind, int num, int inout) {
  if ((kind == 1 && !Hole(num)) || (kind == 2 && (num < 1 || num > kKeys)))
    return eng().log().debug(name() + ".FocusKeyhole: no " + (kind == 1 ? "keyhole " : "key ") + std::to_string(num));
  HoverFocus(kind == 1 ? KeyholeFocus(num) : KeyFocus(num), inout == 1, kHover);
}

void MgLvl4ondoor::KeysInput(bool on) {
  for (int n = 1; n <= kKeys; ++n) SetInput(Key1(n), on);
}

// A keyhole selected: the keys take clicks, but no linked keyhole or its key.
void MgLvl4ondoor::SelectInputs() {
  KeysInput(true);
  for (int i = 1; i <= kKeyholes; ++i) {
    if (!Linked(i)) continue;
    SetInput(Keyhole1(i), false);
    SetInput(Key1(KeyOf(i)), false);
  }
}

// Kind 1 is a keyhole, kind 2 a key. A second click on the selected keyhole drops the selection,
// and a click on another one moves it. The lock is held until the animation ends, so selected_
// cannot change halfway.
void MgLvl4ondoor::ClickPath(int kind, int num) {
  if (Refused("ClickPath")) return;
  if (StageNow() != 1) return eng().log().debug(name() + ".ClickPath: stage 1 is over");
  if (kind == 1) {
    if (!Hole(num) || Linked(num)) return eng().log().debug(name() + ".ClickPath: keyhole " + std::to_string(num) + " takes no click");
    Hold();
    Sound("aud_mg_lvl4ondoor_click_select");
    if (selected_ == num) {
      selected_ = 0;
      KeysInput(false);
      FadeAlpha(KeyholeMark(num), 1, 0, kStep, engine::kEaseLinear, [this] { Release(); });
      return;
    }
    const int old = selected_;
    SelectInputs();
    selected_ = num;
    if (old) FadeAlpha(KeyholeMark(old), 1, 0, kStep);
    FadeAlpha(KeyholeMark(num), 0, 1, kStep, engine::kEaseLinear, [this] { Release(); });
    return;
  }
  if (num < 1 || num > kKeys || !selected_)
    return eng().log().debug(name() + ".ClickPath: key " + std::to_string(num) + " takes no click without a keyhole");
  Hold();
  const int hole = selected_;
  // Link takes over the lock held here and passes it to CheckWin. A wrong key costs only the
  // selection: the mark blinks and ends hidden, and existing links stay.
  if (KeyOf(hole) == num) return Link(hole);
  KeysInput(false);
  selected_ = 0;
  Animate(KeyholeMark(hole), engine::Prop::Alpha, Blink(false), [this] { Release(); });
}

void MgLvl4ondoor::Link(int hole) {
  Sound("aud_mg_lvl4ondoor_divide");
  FadeAlpha(KeyholeMark(hole), 1, 0, kStep);
  FadeAlpha(Line(hole), 0, 1, kStep, engine::kEaseLinear, [this, hole] {
    KeysInput(false);
    SetInput(Keyhole1(hole), false);
    // The board is fetched when the fade ends, not captured before it, and changed on a copy that
    // goes back through SetBoard. The link must be stored before CheckWin, which counts the links
    // on the board.
    const engine::Json* b = Board();
    if (b) {
      engine::Json next = *b;
      next[1][At(hole)] = 1;
      SetBoard(std::move(next));
    }
    selected_ = 0;
    CheckWin();
  });
}

// The win test of the stage in play; the input lock is up and is given back (or kept by the win).
void MgLvl4ondoor::CheckWin() {
  const int stage = StageNow();
  if (stage == 1) {
    for (int i = 1; i <= kKeyholes; ++i)
      if (!Linked(i)) return Release();
    FadeAlpha(kGlow, 0, kGlowOn, kStep, engine::kEaseLinear, [this] {
      SetInput(Stage(1), false);
      SetInput(Stage(2), true);
      // The new board goes in before ShowKey and Release, so the next click already meets stage 2.
      SetBoard(Stage2Start());
      stop_drag_ = anim_key_ = true;
      Sound("aud_mg_lvl4ondoor_key_appear_first_time");
      ShowKey();
      Release();
    });
    return;
  }
  if (stage != 2) return Release();
  // The first closed keyhole ends the test. With the key in the hand the floating key is started
  // again; with the key in a keyhole it stays hidden.
  for (int i = 1; i <= kKeyholes; ++i)
    if (Counter(i) != kOpen) {
      if (Inserted() == 0) {
        stop_drag_ = anim_key_ = true;
        ShowKey();
      }
      return Release();
    }
  SetBusy(true);
  Win();
  // Anim down with stop down asks ShowKey for a single fade-out, after which no further tick is
  // set.
  stop_drag_ = anim_key_ = false;
  ShowKey();
  Sound("aud_mg_lvl4ondoor_win");
  Fly(kHand, {0, 0}, kHandGone, kHandAway, {});
  // The hand needs 1 s to leave and the hold lasts 1.5 s, so the scene stands for half a second
  // before WinEnd.
  After(kTimer, kWinHold, [this] {
    SetBusy(false);
    WinEnd();
  });
}

// --- stage 2 ---------------------------------------------------------------------------------------------

void MgLvl4ondoor::ShowKey() {
  const engine::Point at = FollowPoint(eng().input().cursor());
  const double a = Alpha(kKeyFly);
  if (!anim_key_) {
    if (!stop_drag_) {
      stop_drag_ = true;
      if (Inserted() == 0) Sound("aud_mg_lvl4ondoor_key_diss");
      FadeAlpha(kKeyFly, a, 0, FadeSeconds(a, 0, kStep), engine::kEaseOut);
    }
    return;
  }
  if (stop_drag_) {
    stop_drag_ = false;
    Sound("aud_mg_lvl4ondoor_key_appear");
    FadeAlpha(kKeyFly, a, 1, FadeSeconds(a, 0.8, kStep), engine::kEaseOut);
  }
  Set(kKeyFly, {{"x", at.x}, {"y", at.y}});
  // A missing timer would run the next tick at once: the loop then ends here.
  if (!Exists(kTimer)) return eng().log().warning(name() + ": no timer " + kTimer + " for the floating key");
  After(kTimer, kTick, [this] { ShowKey(); });
}

// A part sweeps back and forth between depths 0 and 3, turning round at the ends. From depth 2
// with direction 1 the clicks give 3, 2, 1, 0, 1. So part 3 needs four clicks from the start to
// reach the 0 that keyhole 1 wants.
void MgLvl4ondoor::ClickKeyPart(int num) {
  if (Refused("ClickKeyPart")) return;
  if (StageNow() != 2 || Inserted() != 0)
    return eng().log().debug(name() + ".ClickKeyPart: the key parts move only while the key is in the hand");
  Hold();
  const int d = Depth(num);
  int& r = dir_[At(num)];
  if (d == 0 && r == -1) r = 1;
  if (d == 3 && r == 1) r = -1;
  const int to = d + r;
  Sound("aud_mg_lvl4ondoor_click_turn");
  Animate(Valve(num), engine::Prop::Angle, ValveAngle(d), ValveAngle(to), kStep);
  // Shared by both directions and run when the movement is over: it stores the depth, brings the
  // floating key back and releases the lock.
  auto end = [this, num, to] {
    // The segments drawn in lie at the blade's root, as the drawing of the board puts them.
    for (int j = to + 1; j <= 3; ++j) Set(Segment(num, j), {{"y", 0}});
    const engine::Json* b = Board();
    if (b) {
      engine::Json next = *b;
      next[2][At(num)] = to;
      SetBoard(std::move(next));
    }
    stop_drag_ = anim_key_ = true;
    ShowKey();
    Release();
  };
  // Going out, only the new segment moves: from 2 to 3, segment 3 slides from 25 to 36.
  if (r == 1) {
    Animate(Segment(num, to), engine::Prop::Y, SegmentY(d), SegmentY(to), kStep, engine::kEaseLinear, end);
    return;
  }
  // Going in, the tip segment and those beyond it slide together: from 2 to 1, segments 2 and 3 go
  // from 25 to 14, and `end` then puts both at 0. Several animations run here, so the timer, not
  // one of them, calls `end`.
  for (int j = d; j <= 3; ++j) Animate(Segment(num, j), engine::Prop::Y, SegmentY(d), SegmentY(to), kStep);
  After(kTimer, kStep, end);
}

void MgLvl4ondoor::InsertKey(int num) {
  if (Refused("InsertKey")) return;
  if (StageNow() != 2 || Inserted() != 0 || Counter(num) == kOpen)
    return eng().log().debug(name() + ".InsertKey: keyhole " + std::to_string(num) + " takes no key now");
  // A key of another profile returns before Hold and before any write, so the player can go on
  // with it at once.
  for (int k = 1; k <= kParts; ++k)
    if (Depth(k) != Profile(num)[At(k)]) return;
  Hold();
  // Stage 2 was confirmed above, and StageNow gives 0 without a board, so there is one to copy.
  engine::Json next = *Board();
  next[3] = num;
  SetBoard(std::move(next));
  // The running loop sees this at its next tick and fades the floating key out. The board already
  // names the keyhole by then, so ShowKey leaves out the sound of the key vanishing.
  stop_drag_ = anim_key_ = false;
  // The key can arrive here while it is still being dragged, and its drag object is about to lose
  // its input.
  if (eng().input().dragging()) eng().input().drag_stop();
  SetInput(kKey, true);
  Set(kKey, {{"x", InsertedPos(num).x}, {"y", InsertedPos(num).y}, {"angle", InsertedAngle(num)}});
  for (int i = 1; i <= kKeyholes; ++i) SetInput(Keyhole2(i), false);
  SetInput(kHand, false);
  SetInput(kKeyDrag, false);
  Set(kKeyPicture, {{"angle", 0}});
  Sound("aud_mg_lvl4ondoor_insert_key");
  FadeAlpha(kHand, 1, 0, kStep);
  FadeAlpha(kKey, 0, 1, kStep, engine::kEaseLinear, [this] { Release(); });
}

void MgLvl4ondoor::FocusKeyButton(int num, int inout) { HoverFocus(ButtonFocus(num), inout == 1, kHover); }

// A turn in the code's direction counts towards the part in work, and a full count moves on to the
// next part. In keyhole 1, after the first part and two turns of -1, a +1 puts the second part
// back to 0; the first part stays done.
void MgLvl4ondoor::TurnKey(int dir) {
  if (Refused("TurnKey")) return;
  const int k = Inserted();
  // The turn buttons are the layout's; a turn with no key in a keyhole has nothing to turn.
  if (StageNow() != 2 || k == 0) return eng().log().debug(name() + ".TurnKey: no key is inserted, the turn is ignored");
  // The argument range -1 to 1 lets 0 through, so it is refused here.
  if (dir != 1 && dir != -1) return eng().log().debug(name() + ".TurnKey: no direction " + std::to_string(dir));
  Hold();
  const int c = Counter(k);
  const double from = KeyAngle(k), to = from - kQuarter * dir;
  Sound("aud_mg_lvl4ondoor_click_turn_2");
  Animate(kKeyPicture, engine::Prop::Angle, from, to, kStep, engine::kEaseLinear, [this, k, c, dir, to] {
    const engine::Json* b = Board();
    if (!b) return Release();
    engine::Json next = *b;
    // The key is never in an open keyhole, so the counter is still the number of a code part and a
    // valid index.
    const int code = Code(k)[At(c)];
    if (Sign(dir) == Sign(code)) {
      const int s = Int(next[1][At(k)][At(c)]) + dir;
      next[1][At(k)][At(c)] = s;
      if (s != code) {
        SetBoard(std::move(next));
        return Release();
      }
      next[1][kKeyholes][At(k)] = c + 1;
      // An open keyhole holds no key: the board says so from the moment its column starts to open.
      if (c + 1 == kOpen) next[3] = 0;
      SetBoard(std::move(next));
      Sound("aud_mg_lvl4ondoor_click_turn_2_right");
      // AnimColumn is called after every finished part and itself decides whether the column opens
      // or the lock is just released.
      FadeAlpha(Light(k, c), 0, 1, kBlinkStep, engine::kEaseLinear, [this, k] { AnimColumn(k); });
      return;
    }
    // A wrong way costs the part in work only.
    next[1][At(k)][At(c)] = 0;
    SetBoard(std::move(next));
    Sound("aud_mg_lvl4ondoor_click_turn_2_wrong");
    Animate(kKeyPicture, engine::Prop::Alpha, Blink(true), [this, k, to] {
      // The part's turns are already 0 on the board, so KeyAngle gives the angle after the last
      // finished part, and the key swings back to it.
      Animate(kKeyPicture, engine::Prop::Angle, to, KeyAngle(k), kStep, engine::kEaseLinear, [this] { Release(); });
    });
  });
}

void MgLvl4ondoor::AnimColumn(int k) {
  if (Counter(k) != kOpen) return Release();
  Sound("aud_mg_lvl4ondoor_open_part");
  // The key goes back to the hand once the column has moved. CheckWin waits for the hand to be
  // visible again, because it either starts the floating key or sends the hand away for the win.
  Animate(Column(k), engine::Prop::X, 0, kColumnOpen, kStep, engine::kEaseLinear, [this] {
    FadeAlpha(kKey, 1, 0, kStep);
    FadeAlpha(kHand, 0, 1, kStep, engine::kEaseLinear, [this] { CheckWin(); });
    SetInput(kKey, false);
    SetInput(kHand, true);
    SetInput(kKeyDrag, true);
    for (int i = 1; i <= kKeyholes; ++i)
      if (Counter(i) != kOpen) SetInput(Keyhole2(i), true);
  });
}

// --- Reset and Skip ------------------------------------------------------------------------------------

void MgLvl4ondoor::Reset() {
  if (Refused("Reset")) return;
  const int stage = StageNow();
  if (!stage) return;
  Hold();
  if (stage == 1) return ResetStage1();
  ResetStage2();
}

// Waits on the timer only if a line or a mark has to fade; with no link and no selection the lock
// is released at once. The timer is free here, as the floating key runs only in stage 2.
void MgLvl4ondoor::ResetStage1() {
  const int hole = selected_;
  if (hole) {
    for (int i = 1; i <= kKeyholes; ++i) SetInput(Keyhole1(i), true);
    KeysInput(false);
    FadeAlpha(KeyholeMark(hole), 1, 0, kStep);
  }
  bool linked = false;
  for (int i = 1; i <= kKeyholes; ++i)
    if (Linked(i)) {
      linked = true;
      FadeAlpha(Line(i), 1, 0, kStep);
    }
  if (linked) {
    After(kTimer, kStep, [this] {
      selected_ = 0;
      StartConditions();
      for (int i = 1; i <= kKeyholes; ++i) SetInput(Keyhole1(i), true);
      KeysInput(false);
      Release();
    });
    return;
  }
  if (!hole) return Release();
  After(kTimer, kStep, [this] {
    selected_ = 0;
    Release();
  });
}

void MgLvl4ondoor::ResetStage2() {
  const engine::Json board = *Board();
  bool moved = false;
  for (int k = 1; k <= kParts; ++k) {
    const int d = Int(board[2][At(k)]);
    if (d == 2) continue;
    moved = true;
    Animate(Valve(k), engine::Prop::Angle, ValveAngle(d), 0, kStep);
    // Towards depth 2 a part at 3 draws its last segment from 36 to 25. A part at 0 pushes segment
    // 1 out to 14 and segment 2 to 25, through the loop below.
    if (d == 3) {
      Animate(Segment(k, 3), engine::Prop::Y, SegmentY(3), SegmentY(2), kStep);
      continue;
    }
    for (int j = d + 1; j <= 2; ++j) Animate(Segment(k, j), engine::Prop::Y, SegmentY(d), SegmentY(j), kStep);
  }
  const int inserted = Int(board[3]);
  if (Hole(inserted)) {
    moved = true;
    for (int j = 1; j < Int(board[1][kKeyholes][At(inserted)]); ++j) FadeAlpha(Light(inserted, j), 1, 0, kStep);
    FadeAlpha(kKey, 1, 0, kStep);
  }
  for (int i = 1; i <= kKeyholes; ++i) {
    if (Int(board[1][kKeyholes][At(i)]) != kOpen) continue;
    moved = true;
    for (int j = 1; j <= kCodeParts; ++j) FadeAlpha(Light(i, j), 1, 0, kStep);
    Animate(Column(i), engine::Prop::X, kColumnOpen, 0, kStep);
  }
  // Turns need no test of their own: in play only an open keyhole or the one holding the key has
  // any, and both have set `moved`.
  if (!moved) return Release();
  After(kTimer, kStep, [this, inserted] {
    auto rest = [this] {
      // The board is put back only after the animation, and DrawStage2 then sets the exact resting
      // values. With both flags up and no key inserted, its call of ShowKey starts the floating
      // key again.
      SetBoard(Stage2Start());
      stop_drag_ = anim_key_ = true;
      DrawStage2(*Board());
      SetInput(kHand, true);
      SetInput(kKey, false);
      SetInput(kKeyDrag, true);
      for (int i = 1; i <= kKeyholes; ++i) SetInput(Keyhole2(i), true);
      Release();
    };
    if (Hole(inserted)) return FadeAlpha(kHand, 0, 1, kStep, engine::kEaseLinear, rest);
    rest();
  });
}

void MgLvl4ondoor::Skip() {
  if (Refused("Skip")) return;
  const engine::Json* b = Board();
  if (!b) return;
  // A copy, because the solved board replaces the record next while the animation still needs to
  // know what was on screen.
  const engine::Json play = *b;
  MarkSkipped();
  SetBusy(true);
  // Written before the animation: if the player leaves during it, the next entry finds every
  // keyhole open and CheckWin plays the win.
  SetBoard(SolvedBoard());
  if (Int(play[0]) == 2) return SkipStage2(play);
  if (selected_) FadeAlpha(KeyholeMark(selected_), 1, 0, kStep);
  Sound("aud_mg_lvl4ondoor_divide");
  for (int i = 1; i <= kKeyholes; ++i)
    if (Int(play[1][At(i)]) != 1) FadeAlpha(Line(i), 0, 1, kStep);
  After(kTimer, kStep, [this] {
    selected_ = 0;
    SetInput(Stage(1), false);
    SetInput(Stage(2), true);
    // From stage 1 there is no stage 2 progress to show, so the second half runs from the starting
    // board and opens all three columns.
    FadeAlpha(kGlow, 0, kGlowOn, kStep, engine::kEaseLinear, [this] { SkipStage2(Stage2Start()); });
  });
}

// `play` is the board before the skip; the record holds the solved board already.
void MgLvl4ondoor::SkipStage2(engine::Json play) {
  if (Hole(Int(play[3]))) {
    FadeAlpha(kKey, 1, 0, kStep);
    FadeAlpha(kHand, 0, 1, kStep);
  }
  Sound("aud_mg_lvl4ondoor_open_part");
  for (int i = 1; i <= kKeyholes; ++i) {
    const int c = Int(play[1][kKeyholes][At(i)]);
    if (c == kOpen) continue;
    // The lights before the part in work are on already: with counter 2 only lights 2 and 3 fade
    // in.
    for (int j = c; j <= kCodeParts; ++j) FadeAlpha(Light(i, j), 0, 1, kStep);
    Animate(Column(i), engine::Prop::X, 0, kColumnOpen, kStep);
  }
  After(kTimer, kStep, [this, play] {
    engine::Json solved = SolvedBoard();
    // The skip does not move the key parts, so the board takes over the depths that are on screen
    // in place of the solved board's 2s.
    solved[2] = play[2];
    SetBoard(std::move(solved));
    CheckWin();
  });
}

void MgLvl4ondoor::Sound(const std::string& name) { cmn().PlayAudio("snd", level4::kSounds.Sfx(name)); }

}  // namespace game
