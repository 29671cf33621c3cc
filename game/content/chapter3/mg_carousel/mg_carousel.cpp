/*
 * Runs a two-stage swap puzzle on ten slots round a ring: horses are dragged until each stands in
 * the slot of its own number, then tiles are exchanged by clicks. The stored board, a mark (1
 * horses, 2 tiles, 3 won) with the slot of each item, is what drawing, moves and the win test
 * read. A swap holds the input, updates board and picture, and ends in CheckWin, which releases
 * the input or starts the next stage. Stage changes are stored before their animations play, so a
 * game left midway can be taken up again by OpenGame.
 */
#include "game/content/chapter3/mg_carousel/mg_carousel.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/animation.hpp"
#include "engine/engine.hpp"
#include "engine/input.hpp"
#include "engine/services.hpp"
#include "game/kit/chapter_sounds.hpp"
#include "game/services/geometry.hpp"
#include "game/core/common.hpp"
#include "game/widgets/int_button_info.hpp"

namespace game {

namespace {
constexpr double kPi = std::numbers::pi;
constexpr double kTurn = 0.15;      // a horse's turn, landing, the shadows' fades, a selection
constexpr double kDisplaced = 0.1;  // the displaced horse's drop after the landing
constexpr double kFade = 0.3;       // Reset's and Skip's fades
// kStageWait has to outlast HorsesHome, whose last key is at 0.6 seconds; a shorter wait would
// change the stage under moving horses.
constexpr double kStageWait = 1, kStageChange = 0.5, kLift = 0.4;
// The record's key for the stage, kept beside the board. It holds 1 or 2 only, while the board's
// own mark goes up to 3.
constexpr const char* kMark = "stage";

// One slot's resting places: the horse during stage 1, the horse after stage 1 (inner) and the
// tile. Angles are radians between -pi and pi and fall as the slot number grows, so they jump by a
// full turn once round the ring: between slots 5 and 6 for horses, between 10 and 1 for tiles.
struct Slot {
  engine::Point horse;
  double horse_angle;
  engine::Point inner;
  engine::Point tile;
  double tile_angle;
};
constexpr Slot kSlots[MgCarousel::kCount] = {
    {{569, 154}, -0.32, {563, 183}, {616, 41}, 2.81},  {{654, 221}, -1.07, {639, 239}, {754, 146}, 2.18},
    {{677, 303}, -1.57, {647, 308}, {804, 312}, 1.54}, {{653, 400}, -2.1, {622, 378}, {744, 473}, 0.9},
    {{570, 461}, -2.75, {558, 430}, {603, 571}, 0.32}, {{470, 447}, 2.68, {476, 420}, {432, 569}, -0.31},
    {{390, 395}, 2.26, {415, 375}, {292, 466}, -0.95}, {{369, 295}, 1.45, {397, 292}, {243, 300}, -1.58},
    {{391, 205}, 0.86, {418, 220}, {300, 135}, -2.2},  {{475, 151}, 0.12, {487, 174}, {441, 36}, -2.85}};

const std::vector<std::vector<engine::Point>>& Areas() {
  static const std::vector<std::vector<engine::Point>> areas = {
      {{538, 63}, {532, 228}, {556, 239}, {639, 113}},  {{676, 137}, {574, 252}, {582, 275}, {744, 229}},
      {{761, 254}, {586, 297}, {587, 319}, {750, 363}}, {{735, 407}, {577, 338}, {567, 351}, {669, 487}},
      {{641, 511}, {551, 363}, {527, 367}, {539, 535}}, {{493, 534}, {512, 372}, {489, 362}, {391, 497}},
      {{367, 486}, {473, 354}, {460, 334}, {305, 393}}, {{292, 360}, {455, 320}, {456, 292}, {281, 236}},
      {{292, 211}, {454, 279}, {473, 250}, {363, 123}}, {{399, 100}, {483, 241}, {514, 236}, {512, 58}}};
  return areas;
}

// Slots and items both count from 1 while the arrays count from 0; 0 means no slot.
bool IsSlot(int n) { return n >= 1 && n <= MgCarousel::kCount; }
// A number off the ring yields an all-zero slot instead of a read past the table. SlotOf returns 0
// when the board cannot be read, and that 0 may arrive here.
const Slot& At(int slot) {
  static constexpr Slot kNone{};
  return IsSlot(slot) ? kSlots[slot - 1] : kNone;
}
// Twice the triangle's area, unsigned.
double Area2(engine::Point a, engine::Point b, engine::Point c) {
  return std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
}

// The positions as a swap board (slot -> item) and back.
const SwapBoard& Rules() {
  // With PieceToSlot the saved list is indexed by item: a list beginning 5, 9, 1 puts item 1 in
  // slot 5, item 2 in slot 9 and item 3 in slot 1.
  static const SwapBoard rules({.start = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
                                .solved = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
                                .saved = SwapOrder::PieceToSlot});
  return rules;
}
Slots ToSlots(const std::vector<int>& positions) { return Rules().Read(engine::Json(positions)).value_or(Slots{}); }
std::vector<int> ToPositions(const Slots& slots) { return Rules().Write(slots).get<std::vector<int>>(); }
}  // namespace

// --- tables ---------------------------------------------------------------------------------------------

engine::Point MgCarousel::HorsePos(int slot) { return At(slot).horse; }
double MgCarousel::HorseAngle(int slot) { return At(slot).horse_angle; }
engine::Point MgCarousel::InnerPos(int slot) { return At(slot).inner; }
engine::Point MgCarousel::TilePos(int slot) { return At(slot).tile; }
double MgCarousel::TileAngle(int slot) { return At(slot).tile_angle; }

const std::vector<engine::Point>& MgCarousel::DropArea(int slot) {
  static const std::vector<engine::Point> kNone;
  return IsSlot(slot) ? Areas()[static_cast<std::size_t>(slot - 1)] : kNone;
}

// From every corner in turn the point must lie in one of the fan's triangles; whole numbers keep
// the area sums exact, so a point on an edge or corner is inside.
bool MgCarousel::IsInside(const std::vector<engine::Point>& corners, double x, double y) {
  const std::size_t n = corners.size();
  // The empty area DropArea gives for a bad slot number ends here, so such a slot is never hit.
  if (n < 3) return false;
  const engine::Point p{std::floor(x), std::floor(y)};
  for (std::size_t k = 0; k < n; ++k) {
    bool held = false;
    for (std::size_t j = 1; j + 1 < n && !held; ++j) {
      const engine::Point a = corners[k], b = corners[(k + j) % n], c = corners[(k + j + 1) % n];
      held = Area2(a, b, c) == Area2(p, a, b) + Area2(p, b, c) + Area2(p, c, a);
    }
    if (!held) return false;
  }
  return true;
}

// The lowest-numbered slot whose area holds the point, or 0 when the point is off all the areas.
int MgCarousel::SlotAt(engine::Point p) {
  for (int s = 1; s <= kCount; ++s)
    if (IsInside(DropArea(s), p.x, p.y)) return s;
  return 0;
}

// Returns the target angle, shifted by one full turn when the direct way is longer than half a
// turn. From 2.68 to -2.75 the direct way is 5.43, so the result is about 3.53 and the turn only
// 0.85. At most one turn is corrected, so both arguments should stay near the table's range.
double MgCarousel::ShortWay(double from, double to) {
  if (std::abs(from - to) > kPi) return to > 0 ? to - 2 * kPi : to + 2 * kPi;
  return to;
}

// Flight time grows with distance between two limits: 200 pixels take 0.21 seconds, anything under
// about 143 takes 0.15 and anything over about 286 takes 0.3. The lower limit must not fall below
// kTurn, because DropBack starts the shadow's fade at t - kTurn.
double MgCarousel::BackTime(double d) { return std::clamp(0.15 * d * 0.007, 0.15, 0.3); }

// The sign of the turn that brings a tile from slot a to slot b. The double remainder keeps the
// step count positive: from 9 to 2 it is -7, then 3, so the result is -1, matching tile angles
// that fall with the slot number. Slots five apart are equally far both ways and get 1.
int MgCarousel::Direction(int a, int b) {
  const int after = ((b - a) % kCount + kCount) % kCount;
  return after >= 1 && after <= 4 ? -1 : 1;
}

double MgCarousel::RingAngle(int a, int b) {
  const engine::Point p{TilePos(a).x - kRing.x, TilePos(a).y - kRing.y};
  const engine::Point q{TilePos(b).x - kRing.x, TilePos(b).y - kRing.y};
  const double len = std::hypot(p.x, p.y) * std::hypot(q.x, q.y);
  if (len == 0) return 0;
  // Rounding can push the cosine slightly beyond 1 or -1, where acos gives no number; the clamp
  // prevents that.
  return std::acos(std::clamp((p.x * q.x + p.y * q.y) / len, -1.0, 1.0));
}

// Item n starts in the slot at entry n - 1. Neither this list nor TileStart has an item at home,
// so a fresh stage cannot pass the win test, and Reset from a finished arrangement would change
// all ten items.
const std::vector<int>& MgCarousel::HorseStart() {
  static const std::vector<int> start{5, 9, 1, 7, 6, 8, 4, 10, 2, 3};
  return start;
}
const std::vector<int>& MgCarousel::TileStart() {
  static const std::vector<int> start{3, 7, 10, 8, 9, 5, 2, 6, 1, 4};
  return start;
}
std::vector<int> MgCarousel::Solved() { return {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}; }
engine::Json MgCarousel::StartBoard() { return engine::Json::array({1, HorseStart()}); }

MgCarousel::MgCarousel(Runtime& rt)
    : MiniGameRoom(kName, rt,
                   {.game = "carousel",
                    .host_room = kHostRoom,
                    .host_gate = kHostGate,
                    .exit_gate = kExitGate,
                    .exit_sender = "carousel_insidehouse",
                    .ambience = level3::kSounds.Env("aud_mg_carousel_env"),
                    .music = "assets/levels/common/audio/aud_ho_mg_mus",
                    .back_to_host = false}) {
  // The handlers index by item number without further tests in places, so the range is declared
  // here for each call that takes a horse or a tile. Coordinates are optional for OnDrag and
  // StopDrag, which fall back on the cursor.
  const engine::ArgRange item{1, kCount};
  ExposeChecked("StartDrag", &MgCarousel::StartDrag, {.names = {"the horse"}, .required = 1, .ranges = {{item}}});
  ExposeChecked("OnDrag", &MgCarousel::OnDrag, {.names = {"the horse", "x", "y"}, .required = 1, .ranges = {{item}}});
  ExposeChecked("StopDrag", &MgCarousel::StopDrag, {.names = {"the horse", "x", "y"}, .required = 1, .ranges = {{item}}});
  ExposeChecked("ClickTile", &MgCarousel::ClickTile, {.names = {"the tile"}, .required = 1, .ranges = {{item}}});
  ExposeChecked("checkAngle", &MgCarousel::checkAngle,
                {.names = {"the horse", "x", "y", "the slot"}, .required = 4, .ranges = {{item}, {}, {}, {item}}});
  ExposeChecked("FocusItem", &MgCarousel::FocusItem, {.names = {"the item", "the switch"}, .required = 2});
  ExposeChecked("Reset", &MgCarousel::Reset);
  ExposeChecked("Skip", &MgCarousel::Skip);
}

// --- the board ------------------------------------------------------------------------------------------

engine::Json MgCarousel::StartRecord() { return {{"state", StartBoard()}, {kMark, 1}}; }

// A mark of 1 to 3 and a permutation of the ten slots; the won mark only with every tile home.
bool MgCarousel::ValidBoard(const engine::Json& board) {
  if (!board.is_array() || board.size() != 2) return false;
  // The mark must be a JSON number equal to its integer reading, so 2.5 or a quoted 2 is refused
  // whatever to_int makes of it.
  const auto mark = engine::to_int(board[0], 1, 3);
  if (!mark || !board[0].is_number() || board[0].get<double>() != *mark || !Rules().Valid(board[1])) return false;
  return *mark != 3 || Rules().Solved(*Rules().Read(board[1]));
}

// 0 stands for a missing or unreadable board. It matches no stage, so drags and tile clicks do
// nothing then.
int MgCarousel::Mark() {
  const engine::Json* b = Board();
  return b ? engine::to_int((*b)[0], 1, 3).value_or(0) : 0;
}

std::vector<int> MgCarousel::Positions() {
  const engine::Json* b = Board();
  if (!b) return {};
  const auto slots = Rules().Read((*b)[1]);
  return slots ? ToPositions(*slots) : std::vector<int>{};
}

int MgCarousel::SlotOf(int n) {
  const std::vector<int> p = Positions();
  return IsSlot(n) && p.size() == kCount ? p[static_cast<std::size_t>(n - 1)] : 0;
}

void MgCarousel::Store(int mark, const std::vector<int>& positions) {
  // The stage is written only if the board was accepted, which keeps the two in step. Marks 2 and
  // 3 both give stage 2.
  if (!SetBoard(engine::Json::array({mark, positions}))) return;
  if (engine::Json* rec = Record()) (*rec)[kMark] = mark == 1 ? 1 : 2;
}

// --- the frame's parts ---------------------------------------------------------------------------------

void MgCarousel::Register() {
  // Selection and drag state live only in memory and start empty; nothing of them is in the
  // record.
  pick_.Clear();
  swap_fl_ = false;
  current_tile_ = 0;
  old_pos_drag_ = {};
  dragged_ = 0;
  MiniGameRoom::Register();
}

void MgCarousel::RegisterGame() {
  struct Prize {
    const char* event;
    const char* item;
    const char* object;
    const char* table;
    const char* other;
  };
  for (const Prize& p : {Prize{"get_baseballglove", "inv_baseballglove", kGlove, kTableGlove, "get_baseballball"},
                         Prize{"get_baseballball", "inv_baseballball", kBall, kTableBall, "get_baseballglove"}}) {
    Hint(p.event, {.type = "get", .room = kHostRoom, .zz = kName, .zz_gate = kHostGate, .get_obj = p.object});
    const bool glove = std::string(p.event) == "get_baseballglove";
    // Only the glove's take has a follow-up: TakeThenRoom completes the ball's event too and
    // leaves for the room. The ball's take alone keeps the player here.
    PickUps({{.event = p.event, .item = p.item, .object = p.object, .hint = false,
              .on_taken = glove ? std::function<void()>([this] { TakeThenRoom(); }) : std::function<void()>()}});
    // The second of the two takes clears the room's way into the game.
    Handlers(p.event, {{"_loc",
                        [this, table = std::string(p.table), other = std::string(p.other)] {
                          DeleteIfPresent(table);
                          if (Done(other) && Exists(kHostGate)) Delete(kHostGate);
                        },
                        Under::Event, kHostRoom, kHostRoom}});
  }
}

std::vector<WinHandler> MgCarousel::WinHandlers() {
  // These are the values FinalWin's animation ends on, set at once for a scene built after the
  // win. A change to kGameWonY, kBackWonY or the last frame has to hold for both.
  return {{name(), [this] {
             Show(kSecret);
             SetFrame(kSecret, kFinalFrame);
             SetInput(kStage1, false);
             Show(kStage2, 1, false);
             Set(kGame, {{"y", kGameWonY}});
             Set(kBack, {{"y", kBackWonY}});
           }},
          {kHostRoom, [this] {
             // The glove and the ball may already have been taken and their table objects deleted,
             // hence the test.
             for (const char* o : {kShelf, kTableGlove, kTableBall})
               if (Exists(o)) SetAlpha(o, 1);
           }}};
}

// Puts a horse to rest in a slot. Running animations are stopped first, since they would go on
// overwriting the values set here, and the horse goes back under kDrawoff in case a drag left it
// under kFly.
void MgCarousel::PlaceHorse(int n, int slot) {
  const std::string h = Horse(n);
  if (Exists(h)) eng().anim().stop_object(h);
  Attach(h, kDrawoff);
  Set(h, {{"x", HorsePos(slot).x}, {"y", HorsePos(slot).y}, {"angle", HorseAngle(slot)}, {"alpha", 1}});
  if (Exists(HorseShadow(n))) eng().anim().stop_object(HorseShadow(n));
  SetAlpha(HorseShadow(n), 1);
}

// Also takes a tile off its pivot after an exchange: the parent becomes kStage2 again, and the
// position is absolute there instead of relative to the ring's centre.
void MgCarousel::PlaceTile(int n, int slot) {
  const std::string t = Tile(n);
  if (Exists(t)) eng().anim().stop_object(t);
  Attach(t, kStage2);
  Set(t, {{"x", TilePos(slot).x}, {"y", TilePos(slot).y}, {"angle", TileAngle(slot)}, {"alpha", 1}});
}

// The scales match the end of StageChange's animation, so a stage 2 drawn from the record looks
// like one just reached by play.
void MgCarousel::StageTwoLook() {
  SetInput(kStage1, false);
  Set(kStage1, {{"scale_x", kHorsesScale}, {"scale_y", kHorsesScale}});
  // Once won the tiles take no clicks (the final look, given on the entry, keeps them so).
  Show(kStage2, 1, !Done(win_event()));
  Set(kBack, {{"scale_x", 1}, {"scale_y", 1}});
}

void MgCarousel::DrawScene() {
  // A replay starts from a scene in an unknown state, so the whole first-stage look is restored
  // before the board is applied below.
  if (Replay()) {
    if (const int s = pick_.selected()) SetAlpha(TileSelect(s), 0);
    pick_.Clear();
    swap_fl_ = false;
    current_tile_ = 0;
    for (int n = 1; n <= kCount; ++n) {
      PlaceHorse(n, n);
      PlaceTile(n, TileStart()[static_cast<std::size_t>(n - 1)]);
    }
    Show(kStage2, 0, false);
    Set(kBack, {{"y", kBackY}, {"scale_x", kBackScale}, {"scale_y", kBackScale}});
    Set(kStage1, {{"scale_x", 1}, {"scale_y", 1}});
    SetInput(kStage1, true);
    Show(kSecret, 0, false);
    SetFrame(kSecret, 0);
    Set(kGame, {{"y", 0}});
  }
  const int mark = Mark();
  const std::vector<int> pos = Positions();
  // Without a readable board the scene stays as it is; the loop below needs all ten positions.
  if (!mark || pos.size() != kCount) return;
  // The rules text follows `stage`: one that disagrees with the board's mark is put right.
  if (engine::Json* rec = Record(); rec && (*rec)[kMark] != (mark == 1 ? 1 : 2)) {
    eng().log().debug(name() + ": the stage " + (*rec)[kMark].dump() + " does not match the board; it follows the board");
    (*rec)[kMark] = mark == 1 ? 1 : 2;
  }
  if (mark >= 2) StageTwoLook();
  for (int n = 1; n <= kCount; ++n) {
    const int slot = pos[static_cast<std::size_t>(n - 1)];
    if (mark == 1) {
      PlaceHorse(n, slot);
      continue;
    }
    PlaceTile(n, slot);
    // The horses stand on the inner ring, as the end of stage 1 left them, also after a load.
    if (!Replay()) {
      PlaceHorse(n, n);
      Set(Horse(n), {{"x", InnerPos(n).x}, {"y", InnerPos(n).y}});
    }
  }
}

void MgCarousel::Entered() {
  SetBusy(false);
  dragged_ = 0;
}

// The win test frees the input on an unfinished board, finishes a stage left complete, and runs
// the win of a board stored won while the win is undone.
void MgCarousel::OpenGame() {
  Hold();
  CheckWin();
}

// --- the horses -----------------------------------------------------------------------------------------

void MgCarousel::StartDrag(int n) {
  if (Refused("StartDrag")) return;
  auto& in = eng().input();
  if (Mark() != 1 || in.dragging())
    return eng().log().debug(name() + ".StartDrag: horse " + std::to_string(n) + " cannot be taken now");
  const std::string h = Horse(n);
  if (!Exists(h)) return eng().log().debug(name() + ".StartDrag: no horse " + std::to_string(n));
  if (!swap_fl_) {
    FadeAlpha(HorseShadow(n), 1, 0, kTurn);
    current_tile_ = SlotOf(n);
  } else {
    swap_fl_ = false;
  }
  // Drop later starts the displaced horse from here, so the place is read before the drag moves
  // the horse.
  old_pos_drag_ = {Number(h, "x"), Number(h, "y")};
  Sound("aud_mmg_mg_carousel_1_stage_click");
  Attach(h, kFly);
  dragged_ = n;
  // The callback clears dragged_ before dropping, so further OnDrag calls for this horse are
  // ignored while it flies. If the drag does not start, dragged_ is cleared as well.
  if (!in.drag_start(h, [this, n](const std::string&) {
        dragged_ = 0;
        Drop(n, eng().input().cursor());
      }))
    dragged_ = 0;
}

// Turns the dragged horse to the angle of the slot it passes over. Only entering a different slot
// starts a turn; staying in the same area, or leaving all of them, changes nothing.
void MgCarousel::OnDrag(int n, std::optional<double> x, std::optional<double> y) {
  if (dragged_ != n) return;
  const engine::Point c = eng().input().cursor();
  const engine::Point p{x.value_or(c.x), y.value_or(c.y)};
  const std::string h = Horse(n);
  const double now = Number(h, "angle");
  for (int s = 1; s <= kCount; ++s) {
    if (s == current_tile_ || HorseAngle(s) == now || !IsInside(DropArea(s), p.x, p.y)) continue;
    // The turn starts from the last slot's table angle, not from the horse's own value. Passing
    // from slot 5 to 6 leaves the horse at about -3.60 instead of 2.68, and over several slots
    // such values would drift beyond the single turn ShortWay can correct.
    const double from = current_tile_ ? HorseAngle(current_tile_) : now;
    Animate(h, engine::Prop::Angle, from, ShortWay(from, HorseAngle(s)), kTurn);
    current_tile_ = s;
    return;
  }
}

void MgCarousel::StopDrag(int n, std::optional<double> x, std::optional<double> y) {
  if (Refused("StopDrag")) return;
  if (Mark() != 1) return eng().log().debug(name() + ".StopDrag: no horses on the board");
  const engine::Point c = eng().input().cursor();
  const engine::Point p{x.value_or(c.x), y.value_or(c.y)};
  // The player's own drag of this horse ends with this drop.
  if (dragged_ == n) {
    dragged_ = 0;
    eng().input().drag_stop();
    return;
  }
  Drop(n, p);
}

void MgCarousel::Drop(int n, engine::Point p) {
  if (Mark() != 1) return eng().log().debug(name() + ": horse " + std::to_string(n) + " dropped off the horses' stage");
  const int own = SlotOf(n);
  const int s = SlotAt(p);
  if (s == 0 || s == own) return DropBack(n, p);
  Hold();
  std::vector<int> pos = Positions();
  // Positions are a permutation of 1 to 10, so some horse m holds slot s. From the start list,
  // horse 1 (slot 5) dropped on slot 1 finds horse 3 there; after the swap horse 1 has slot 1 and
  // horse 3 slot 5.
  const auto it = std::find(pos.begin(), pos.end(), s);
  const int m = static_cast<int>(it - pos.begin()) + 1;
  std::swap(pos[static_cast<std::size_t>(n - 1)], pos[static_cast<std::size_t>(m - 1)]);
  // Stored before any flight starts: DropBack asks SlotOf for the displaced horse's target and
  // must get the new slot.
  Store(1, pos);
  checkAngle(n, p.x, p.y, s);
  Sound("aud_mmg_mg_carousel_1_stage_change");
  FadeAlpha(HorseShadow(n), 0, 1, kTurn);
  FadeAlpha(HorseShadow(m), 1, 0, kTurn);
  Fly(Horse(n), p, HorsePos(s), kTurn, [this, n, m, s] {
    Attach(Horse(n), kDrawoff);
    current_tile_ = s;
    swap_fl_ = true;
    // The displaced horse starts where the dragged one stood, which is normally its new slot, so
    // the distance is about zero and its drop takes the minimum 0.15 seconds.
    After(kTimer, kDisplaced, [this, m] { DropBack(m, old_pos_drag_); });
  });
}

// Ends the turn still running from the drag and sets the angle directly. When the area hit belongs
// to the given slot, ShortWay compares equal angles and the result is the slot's table angle.
void MgCarousel::checkAngle(int n, double x, double y, int slot) {
  const std::string h = Horse(n);
  for (int s = 1; s <= kCount; ++s) {
    if (!IsInside(DropArea(s), x, y)) continue;
    if (Exists(h)) eng().anim().stop_prop(h, engine::Prop::Angle);
    Set(h, {{"angle", ShortWay(HorseAngle(slot), HorseAngle(s))}});
  }
}

// A horse flies back to its own slot and turns the short way to the slot's angle; the win test
// follows once its shadow is back.
void MgCarousel::DropBack(int n, engine::Point p) {
  Hold();
  Sound("aud_mmg_mg_carousel_1_stage_change");
  const int slot = SlotOf(n);
  const std::string h = Horse(n);
  const engine::Point to = HorsePos(slot);
  const double t = BackTime(Geometry::FindSegmentLength(p, to));
  const double from = Number(h, "angle");
  Attach(h, kDrawoff);
  Fly(h, p, to, t, {});
  // ShortWay's result may lie a full turn away from the table, for example 3.53 for slot 5. The
  // callback writes the table's -2.75, which looks the same and keeps OnDrag's equality test
  // working.
  Animate(h, engine::Prop::Angle, from, ShortWay(from, HorseAngle(slot)), t, engine::kEaseLinear,
          [this, h, slot] { Set(h, {{"angle", HorseAngle(slot)}}); });
  // The fade fills the last 0.15 seconds of the flight: with t = 0.3 it begins at 0.15, with t =
  // 0.15 at once. It ends with the flight, so the win test sees the horse landed.
  Animate(HorseShadow(n), engine::Prop::Alpha, {{0, 0}, {t - kTurn, 0}, {t, 1}}, [this] { CheckWin(); });
}

// --- the tiles ------------------------------------------------------------------------------------------

void MgCarousel::ClickTile(int n) {
  if (Refused("ClickTile")) return;
  if (Mark() != 2) return eng().log().debug(name() + ".ClickTile: the tiles are not in play");
  Hold();
  // The click works on a local copy. The stored board keeps the old slots until the ride ends, and
  // ExchangeTiles relies on that when it asks SlotOf for both.
  Slots board = ToSlots(Positions());
  const SwapPick::Result r = pick_.Click(Rules(), board, n);
  switch (r.kind) {
    case SwapPick::Kind::Selected:
      FadeAlpha(TileSelect(n), 0, 1, kTurn);
      return Release();
    case SwapPick::Kind::Deselected:
      FadeAlpha(TileSelect(n), 1, 0, kTurn);
      return Release();
    case SwapPick::Kind::Swapped:
      return ExchangeTiles(r.first, r.second);
    case SwapPick::Kind::Refused:
      eng().log().debug(name() + ".ClickTile: tile " + std::to_string(n) + " cannot move");
      return Release();
  }
}

// The two tiles ride on the pivots at the ring centre, each the short way to the other's slot.
void MgCarousel::ExchangeTiles(int first, int second) {
  // Both tiles travel the same arc in opposite senses, by the angle between their slots. The first
  // 0.15 seconds wait for the selection to fade; the ride takes the next 0.3.
  const int a = SlotOf(first), b = SlotOf(second);
  const double theta = RingAngle(a, b);
  const int d = Direction(a, b);
  Sound("aud_mmg_mg_carousel_2_stage_change");
  const struct {
    const char* pivot;
    int tile, slot, dir;
  } riders[2] = {{kPivot1, first, a, d}, {kPivot2, second, b, -d}};
  for (const auto& r : riders) {
    Set(r.pivot, {{"x", kRing.x}, {"y", kRing.y}, {"angle", 0}});
    Attach(Tile(r.tile), r.pivot);
    // Under a pivot standing at the ring's centre the tile's place is relative, so the centre is
    // subtracted; turning the pivot then carries the tile along the ring.
    Set(Tile(r.tile), {{"x", TilePos(r.slot).x - kRing.x}, {"y", TilePos(r.slot).y - kRing.y}});
  }
  FadeAlpha(TileSelect(first), 1, 0, kTurn);
  Animate(kPivot1, engine::Prop::Angle, {{0, 0}, {kTurn, 0}, {0.45, d * theta}});
  Animate(kPivot2, engine::Prop::Angle, {{0, 0}, {kTurn, 0}, {0.45, -d * theta}}, [this, first, second, a, b] {
    // The tiles leave the pivots before these go back to angle 0, otherwise they would be swung
    // back with them. PlaceTile also replaces the turned angle with the table's exact one.
    PlaceTile(first, b);
    PlaceTile(second, a);
    for (const char* pivot : {kPivot1, kPivot2}) Set(pivot, {{"angle", 0}});
    std::vector<int> pos = Positions();
    // The swap is written only if both tiles are still stored in the slots the ride began from, so
    // a board changed meanwhile is not overwritten.
    if (pos.size() == kCount && pos[static_cast<std::size_t>(first - 1)] == a && pos[static_cast<std::size_t>(second - 1)] == b) {
      std::swap(pos[static_cast<std::size_t>(first - 1)], pos[static_cast<std::size_t>(second - 1)]);
      Store(2, pos);
    } else {
      eng().log().debug(name() + ": the board changed under the exchange of tiles " + std::to_string(first) + " and " +
                        std::to_string(second));
    }
    pick_.Clear();
    CheckWin();
  });
}

void MgCarousel::FocusItem(int, bool) {}

// --- the win --------------------------------------------------------------------------------------------

void MgCarousel::CheckWin() {
  // An unfinished board, an unreadable one (empty list) or a game already won only frees the
  // input. Callers therefore hold the input first and leave the release to this method.
  const std::vector<int> pos = Positions();
  if (pos != Solved() || Done(win_event())) return Release();
  Hold();
  switch (Mark()) {
    case 1:
      // The second stage is stored before the horses move in, so leaving during the animation
      // resumes with the tiles. Their start list is not solved, so this branch cannot lead
      // straight to the win.
      Store(2, TileStart());
      HorsesHome();
      After(kTimer, kStageWait, [this] { StageChange(false); });
      return;
    case 2:
      Store(3, Solved());
      return FinalWin();
    default:
      // Stored won while the win is undone (the game was left in the final animation): it ends now.
      return FinalWin();
  }
}

// Called with the horses solved, so horse n stands in slot n. The repeated first value holds each
// one still for 0.3 seconds before it moves to the inner ring in another 0.3.
void MgCarousel::HorsesHome() {
  for (int n = 1; n <= kCount; ++n) {
    const engine::Point c = HorsePos(n), i = InnerPos(n);
    Animate(Horse(n), engine::Prop::X, {{0, c.x}, {0.3, c.x}, {0.6, i.x}});
    Animate(Horse(n), engine::Prop::Y, {{0, c.y}, {0.3, c.y}, {0.6, i.y}});
  }
  Sound("aud_mmg_mg_carousel_1_stage_win");
}

void MgCarousel::StageChange(bool skipped) {
  // The same arrangement the callers have just stored, placed while the tiles' stage is still
  // transparent; picture and board would differ if only one of them changed.
  for (int n = 1; n <= kCount; ++n) PlaceTile(n, TileStart()[static_cast<std::size_t>(n - 1)]);
  SetInput(kStage1, false);
  Animate(kBack, engine::Prop::ScaleX, kBackScale, 1, kStageChange);
  Animate(kBack, engine::Prop::ScaleY, kBackScale, 1, kStageChange);
  Animate(kStage1, engine::Prop::ScaleX, 1, kHorsesScale, kStageChange);
  Animate(kStage1, engine::Prop::ScaleY, 1, kHorsesScale, kStageChange);
  // The tiles stay invisible for 0.2 seconds and are full at 0.5, together with the scaling. A
  // skipped stage keeps the input held and goes on to the tiles' own skip.
  Animate(kStage2, engine::Prop::Alpha, {{0, 0}, {0.2, 0}, {kStageChange, 1}}, [this, skipped] {
    swap_fl_ = false;
    if (skipped) return SkipTiles();
    SetInput(kStage2, true);
    if (auto* info = module<IntButtonInfoImpl>(IntButtonInfoImpl::kObject)) info->AnimChangeInfo();
    Release();
  });
}

void MgCarousel::FinalWin() {
  Win();
  Sound("aud_mmg_mg_carousel_2_stage_win");
  Animate(kBack, engine::Prop::Y, kBackY, kBackWonY, kLift);
  Animate(kGame, engine::Prop::Y, 0, kGameWonY, kLift, engine::kEaseLinear, [this] {
    SetAlpha(kSecret, 1);
    SetInput(kStage2, false);
    Seq().Frames(kSecret).Then([this] {
      SetBusy(false);
      WinEnd();
    }).Run();
  });
}

void MgCarousel::TakeThenRoom() {
  // The glove's take completes the ball's event unless the player took the ball before. It is
  // marked done before it fires, so its handlers already see it as done.
  if (!Done("get_baseballball")) {
    MarkDone("get_baseballball");
    Fire("get_baseballball");
  }
  // The room lock holds until the switch is asked for.
  cmn().Lock(1);
  cmn().GotoRoom(kHostRoom);
  cmn().Lock(0);
}

// --- Reset and Skip -----------------------------------------------------------------------------------

std::string MgCarousel::Item(int n) { return Mark() == 1 ? Horse(n) : Tile(n); }

// The items not yet in their target slot. An unreadable board gives an empty list, since the size
// is part of the loop's condition.
std::vector<int> MgCarousel::Changed(const std::vector<int>& to) {
  const std::vector<int> pos = Positions();
  std::vector<int> changed;
  for (int n = 1; n <= kCount && pos.size() == kCount; ++n)
    if (pos[static_cast<std::size_t>(n - 1)] != to[static_cast<std::size_t>(n - 1)]) changed.push_back(n);
  return changed;
}

// Fades the changed items out, stores and redraws them, then fades them in; the rest keep
// standing. An empty list still runs both waits, so the continuation comes after 0.6 seconds
// either way.
void MgCarousel::Refill(const std::vector<int>& to, const std::vector<int>& changed, std::function<void()> then) {
  for (int n : changed) FadeAlpha(Item(n), 1, 0, kFade);
  After(kTimer, kFade, [this, to, changed, then = std::move(then)] {
    const int mark = Mark();
    // The store must precede DrawScene, which places everything from the board. The mark stays the
    // same, so Item names the same kind of object in both fades.
    Store(mark, to);
    DrawScene();
    for (int n : changed) FadeAlpha(Item(n), 0, 1, kFade);
    After(kTimer, kFade, then);
  });
}

void MgCarousel::Reset() {
  if (Refused("Reset")) return;
  Hold();
  const int mark = Mark();
  const std::vector<int> start = mark == 1 ? HorseStart() : TileStart();
  const std::vector<int> changed = Changed(start);
  auto refill = [this, start, changed] {
    if (changed.empty()) return Release();
    Refill(start, changed, [this] { Release(); });
  };
  // A selected tile loses its mark first, and the refill waits for that fade. The pick is cleared
  // because the tile is about to change its slot.
  if (const int s = pick_.selected(); mark == 2 && s) {
    pick_.Clear();
    FadeAlpha(TileSelect(s), 1, 0, kFade, engine::kEaseLinear, refill);
    return;
  }
  refill();
}

void MgCarousel::Skip() {
  if (Refused("Skip")) return;
  MarkSkipped();
  SetBusy(true);
  if (Mark() != 1) return SkipTiles();
  // The continuation does not go through CheckWin: that would run the ordinary stage change and
  // stop at playable tiles. StageChange(true) leads on to SkipTiles instead.
  Refill(Solved(), Changed(Solved()), [this] {
    HorsesHome();
    After(kTimer, kStageWait, [this] {
      Store(2, TileStart());
      StageChange(true);
    });
  });
}

void MgCarousel::SkipTiles() {
  if (const int s = pick_.selected()) {
    FadeAlpha(TileSelect(s), 1, 0, kFade);
    pick_.Clear();
  }
  // The board becomes solved with mark 2, so CheckWin takes its second-stage branch, stores mark 3
  // and plays the usual final win.
  Refill(Solved(), Changed(Solved()), [this] { CheckWin(); });
}

// --- helpers ----------------------------------------------------------------------------------------------

void MgCarousel::Sound(const std::string& name) { cmn().PlayAudio("snd", level3::kSounds.Sfx(name)); }

}  // namespace game
