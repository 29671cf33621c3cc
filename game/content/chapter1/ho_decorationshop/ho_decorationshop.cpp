/*
 * Drives a hidden-object scene in three stages: single items first, then pieces dragged onto their
 * lights, then a cat. What has been found is kept as 0/1 lists in the scene's record, and
 * DrawScene rebuilds the picture from those lists and the current stage. ItemFound, SetPair and
 * FoundCat check or animate a find and then report it through cmn().ho(). The turns into the later
 * stages lock the room, fade layers and lead on to the next task list. Item and pair numbers start
 * at 1 throughout, so table and list accesses subtract one.
 */
#include "game/content/chapter1/ho_decorationshop/ho_decorationshop.hpp"

#include <algorithm>

#include "engine/animation.hpp"
#include "engine/engine.hpp"
#include "engine/input.hpp"
#include "engine/timers.hpp"
#include "game/services/interface_impl.hpp"
#include "game/services/common_impl.hpp"
#include "game/services/geometry.hpp"
#include "game/services/hidden_objects.hpp"
#include "game/services/sound.hpp"
#include "game/services/texts.hpp"
#include "game/core/common.hpp"
#include "game/widgets/interface_hopanels.hpp"
#include "game/core/module_names.hpp"
#include "game/core/saved_state.hpp"

namespace game {

namespace {

// One 0/1 per item, in kItemNames order. The record holds positions and not names, so reordering
// kItemNames would hand existing flags to other items.
constexpr const char* kState = "state";
// One 0/1 per pair, set when the pair has arrived at its place and not when it is dropped.
constexpr const char* kComplete = "complete";

std::string Shadow(const std::string& item) { return HoDecorationshop::Item(item) + "_shadow"; }
std::string ItemPicture(const std::string& item) { return std::string("itm_decorationshop_") + item; }

HoSceneDesc DecorationshopDesc() {
  HoSceneDesc d;
  d.scene = HoDecorationshop::kScene;
  d.exit_room = HoDecorationshop::kExitRoom;
  d.exit_gate = HoDecorationshop::kGate;
  d.ambience = "assets/levels/level1/audio/env/aud_ho_decorationshop_env";
  d.win_hint = {.type = "win", .room = "rm_courtyard", .zz = HoDecorationshop::kName, .zz_gate = HoDecorationshop::kHostGate};
  d.reward = HoDecorationshop::kReward;
  d.deleted_with_reward = {HoDecorationshop::kHostGate};
  d.last_stage = HoDecorationshop::kCatStage;
  d.shadows = true;
  d.item_panel_stages = 1;
  // The pairs entry has to stay last: its object list starts empty and is filled through back()
  // below.
  d.replay_tasks = {{"mirror", 1, false, {"spr_decorationshop_mirror", "obj_decorationshop_mirror_2"}},
                    {"toy", 1, false, {"spr_decorationshop_toy"}},
                    {"broom", 1, false, {"spr_decorationshop_broom", "obj_decorationshop_broom_2"}},
                    {"bell", 1, false, {"spr_decorationshop_bell"}},
                    {"kettle", 1, false, {"spr_decorationshop_kettle"}},
                    {"bow", 1, false, {"spr_decorationshop_bow", "obj_decorationshop_bow_2"}},
                    {"scissors", 1, false,
                     {"spr_decorationshop_scissors", "obj_decorationshop_scissors_2", "obj_decorationshop_scissors_3"}},
                    {"rabbit", 1, false, {"spr_decorationshop_rabbit", "obj_decorationshop_rabbit_2"}},
                    {"bracelet", 1, false, {"spr_decorationshop_bracelet", "obj_decorationshop_bracelet_2"}},
                    {"candlestick", 1, false, {"spr_decorationshop_candlestick", "obj_decorationshop_candlestick_2"}},
                    {"vase", 1, false, {"spr_decorationshop_vase"}},
                    {"hat", 1, false, {"spr_decorationshop_hat"}},
                    {"cat", 1, false, {HoDecorationshop::kCat}},
                    {"pairs", 1, false, {}}};
  for (int n = 1; n <= HoDecorationshop::kPairs; ++n) d.replay_tasks.back().objects.push_back(HoDecorationshop::PairTask(n));
  return d;
}

}  // namespace

// This order defines the item numbers. It must match kPiecePos and the record's state list, which
// are read with the same index.
const std::array<const char*, HoDecorationshop::kItems> HoDecorationshop::kItemNames = {
    "mirror", "toy", "broom", "bell", "kettle", "bow", "scissors", "rabbit", "bracelet", "candlestick", "vase", "hat"};

// The order of the task list only; it never serves as an index. The bell is third here but remains
// item 4 by kItemNames.
const std::array<const char*, HoDecorationshop::kItems> HoDecorationshop::kListOrder = {
    "mirror", "toy", "bell", "bow", "scissors", "rabbit", "bracelet", "broom", "kettle", "candlestick", "vase", "hat"};

// Start point, end point and starting angle of the picture piece for the item with the same index
// in kItemNames. Only the eighth, the rabbit, starts turned (1.95), and it is straightened on its
// flight.
const std::array<HoDecorationshop::Piece, HoDecorationshop::kItems> HoDecorationshop::kPiecePos = {{
    {{382, 443}, {662, 68}, 0},
    {{69, 491}, {679, 81}, 0},
    {{769, 494}, {678, 124}, 0},
    {{633, 32}, {709, 133}, 0},
    {{150, 208}, {709, 162}, 0},
    {{493, 369}, {667, 160}, 0},
    {{944, 493}, {680, 200}, 0},
    {{438, 564}, {721, 200}, 1.95},
    {{47, 210}, {707, 224}, 0},
    {{260, 525}, {665, 222}, 0},
    {{832, 223}, {667, 260}, 0},
    {{980, 326}, {708, 259}, 0},
}};

// Where unset pairs lie, used by DrawScene with the pair hanging under kStage2.
const std::array<engine::Point, HoDecorationshop::kPairs> HoDecorationshop::kPairStart = {
    {{724, 141}, {600, 288}, {309, 421}, {449, 133}, {611, 446}, {448, 307}, {404, 577}, {378, 121}}};

// Where set pairs end up, used with the pair under kDoors1. Pair 1, for example, goes from (724,
// 141) to (356, 178).
const std::array<engine::Point, HoDecorationshop::kPairs> HoDecorationshop::kPairSet = {
    {{356, 178}, {317, 393}, {674, 283}, {657, 95}, {277, 591}, {719, 318}, {444, 68}, {574, 563}}};

HoDecorationshop::HoDecorationshop(Runtime& rt) : HoSceneFrame(rt, DecorationshopDesc()) {
  // Each pair is dragged onto its own light, in any order; it waits under the first doors picture.
  PieceDragDesc drag{.fly = kFly, .holder = kDoors1, .take_sound = kTakeSound, .holder_before_test = true};
  // A piece is named by its number, "3" for pair 3, so that the callbacks can get the number back
  // with std::stoi. The light is both the target and the object that is lit.
  for (int n = 1; n <= kPairs; ++n)
    drag.pieces.push_back({.name = std::to_string(n), .object = Pair(n), .place = Light(n), .light = Light(n)});
  // Whether a pair is placed is read from the record and not remembered by the drag helper, so
  // both agree after the scene is entered again.
  drag.placed = [this](const DragPiece& p) { return Flag(kComplete, std::stoi(p.name)); };
  drag.hit = [this](const DragPiece& p, engine::Point from) { SetPair(p, from); };
  pairs_.emplace(rt, std::move(drag));
  ExposeChecked("ItemFound", &HoDecorationshop::ItemFound, {.names = {"the item"}, .required = 1});
  ExposeChecked("FoundCat", &HoDecorationshop::FoundCat);
  ExposeChecked("StartDragItem", &HoDecorationshop::StartDragItem, {.names = {"the pair"}, .required = 1});
  ExposeChecked("DropDragItem", &HoDecorationshop::DropDragItem, {.names = {"the pair"}, .required = 1});
  ExposeChecked("LightAnim", &HoDecorationshop::LightAnim, {.names = {"the pair", "the switch"}, .required = 2});
  // StageTurn knows no turn into stage 1, so only the later stages get a call. The lambda copies
  // n, because the loop variable is gone when the call comes.
  for (int n = kPairsStage; n <= kCatStage; ++n)
    expose("stage_" + std::to_string(n), [this, n](const engine::Args&) {
      StageTurn(n);
      return engine::Json();
    });
}

// Returns the 1-based number, and 0 for an unknown name; callers must test for 0 before using it
// as an index.
int HoDecorationshop::FindItemIndex(const std::string& item) {
  for (int n = 1; n <= kItems; ++n)
    if (item == kItemNames[n - 1]) return n;
  return 0;
}

// Time grows by 0.003 s per unit of distance, held between 0.1 and 0.4 s. The bell's piece travels
// about 126 units and takes about 0.38 s; the mirror's travels 468, which would be 1.4 s, and is
// cut to 0.4.
double HoDecorationshop::FlightSeconds(engine::Point from, engine::Point to) {
  return std::clamp(0.003 * Geometry::FindSegmentLength(from, to), 0.1, 0.4);
}

// --- the record -------------------------------------------------------------------------------------

void HoDecorationshop::RecordDefaults(engine::Json& rec) {
  rec[kState] = engine::Json::array();
  for (int n = 0; n < kItems; ++n) rec[kState].push_back(0);
  rec[kComplete] = engine::Json::array();
  for (int n = 0; n < kPairs; ++n) rec[kComplete].push_back(0);
}

// Anything that cannot be read (no record, no such field, a short list, n below 1) counts as not
// found, so the scene then draws its starting layout instead of failing.
bool HoDecorationshop::Flag(const char* field, int n) {
  const engine::Json* rec = SceneRecord();
  if (!rec || !rec->is_object() || !rec->contains(field)) return false;
  const engine::Json& list = (*rec)[field];
  return list.is_array() && n >= 1 && static_cast<std::size_t>(n) <= list.size() && list[n - 1] == 1;
}

// Writes 1 only; nothing here clears a single flag. Without a record the step is logged and
// dropped.
void HoDecorationshop::SetFlag(const char* field, int n) {
  engine::Json* rec = SceneRecord();
  if (!rec) return eng().log().debug(name() + ": no record " + win_event() + " to set " + field);
  // Any field other than state is taken to be a list of pairs.
  const std::size_t size = std::string(field) == kState ? kItems : kPairs;
  // Indexing creates a missing field as null, which then fails the array test below and gets a
  // fresh list of zeros.
  engine::Json& list = (*rec)[field];
  // A damaged list starts over from the defaults rather than losing the step.
  if (!list.is_array() || list.size() != size) {
    eng().log().debug(name() + ": the record's " + field + " is damaged; it starts over");
    list = engine::Json::array();
    for (std::size_t i = 0; i < size; ++i) list.push_back(0);
  }
  // n is not checked here. ItemFound rejects 0 beforehand, and SetPair takes its number from the
  // names built in the constructor.
  list[static_cast<std::size_t>(n - 1)] = 1;
}

// --- the frame's hooks ----------------------------------------------------------------------------

void HoDecorationshop::RegisterScene() {
  // The pair pictures lift with a press and a move.
  auto& sc = eng().scene();
  for (int n = 1; n <= kPairs; ++n)
    if (engine::Object* pair = sc.get(sc.find(Pair(n)))) pair->data[engine::Input::kDraggable] = true;
  TakeFurtherSnapshots();
}

// Keeps copies of what finds will delete, for ReplayEntry to bring back. Both snapshots are
// emptied first, so a repeated call does not mix old copies with new ones.
void HoDecorationshop::TakeFurtherSnapshots() {
  shadow_snapshot_.Clear();
  picture_snapshot_.Clear();
  auto keep = [&](SceneSnapshot& into, const std::string& o) { into.Keep(eng(), name(), o); };
  for (const char* item : kItemNames) {
    // The rabbit is left out of the shadow copies, so a replay restores no shadow for it.
    if (std::string(item) != "rabbit") keep(shadow_snapshot_, Shadow(item));
    keep(picture_snapshot_, ItemPicture(item));
  }
  keep(shadow_snapshot_, kCatShadow);
}

void HoDecorationshop::ReplayReset() {
  pairs_->Reset();
}

void HoDecorationshop::ReplayEntry() {
  // A shadow is made again only when it is gone; the panel's pictures go back into their holder.
  shadow_snapshot_.RestoreMissing(eng().scene());
  picture_snapshot_.RestoreInto(eng().scene(), kItemPictures);
}

// Couples each pair with its light for the hint. Pairs already set are handed over too; the flags
// are not consulted here.
void HoDecorationshop::SetDoubleHint() {
  std::vector<HintPair> pairs;
  for (int n = 1; n <= kPairs; ++n) pairs.push_back({Pair(n), Light(n)});
  SetHintPairs(std::move(pairs));
}

// Besides returning the task rows, this switches on what the stage needs: the hint pairs and the
// input of the pairs, or the input of the cat. A caller that has no use for the rows still has to
// call it for that effect, as StageThree does without a task panel.
engine::Json HoDecorationshop::StageList(int n) {
  StageRows rows(*this);
  if (n == 1) {
    for (const char* item : kListOrder) rows.ItemIfPresent(item, Item(item));
  } else if (n == kPairsStage) {
    SetDoubleHint();
    std::vector<std::string> pairs;
    for (int p = 1; p <= kPairs; ++p) pairs.push_back(PairTask(p));
    rows.Task("pairs", pairs, kPairs);
    SetInput(kStage2, true);
    // The unset pairs and their lights take input from here on (DrawScene keeps them without
    // it before this stage).
    for (int p = 1; p <= kPairs; ++p) {
      if (Flag(kComplete, p)) continue;
      if (Exists(Pair(p))) SetInput(Pair(p), true);
      if (Exists(Light(p))) SetInput(Light(p), true);
    }
  } else if (n == kCatStage) {
    rows.Task("cat", {kCat});
    SetInput(kCat, true);
  }
  return rows.list();
}

// Puts the scene straight into the state the record describes, without animation. Objects are
// tested before they are moved, since some may be gone.
void HoDecorationshop::DrawScene() {
  const int stage = CurrentStage();
  auto& sc = eng().scene();
  for (int n = 1; n <= kItems; ++n) {
    const std::string piece = PieceName(n);
    if (!Exists(piece)) continue;
    const Piece& at = kPiecePos[n - 1];
    if (Flag(kState, n)) {
      // A found piece belongs to kPieces at its end point, the same state FlyPiece reaches, so a
      // flight cut short by leaving the scene is completed by the next draw.
      if (Exists(kPieces)) sc.attach(piece, kPieces);
      Set(piece, {{"x", at.end.x}, {"y", at.end.y}, {"angle", 0}});
    } else {
      // An unfound piece lies where the scene had it (a replay may find it in the picture).
      if (sc.parent_of(piece) != name()) sc.attach(piece, name());
      Set(piece, {{"x", at.start.x}, {"y", at.start.y}, {"angle", at.angle}});
    }
  }
  // Unset pairs take drags only while the pairs are the task: before stage 2 the layer is
  // hidden, after it every pair is set.
  for (int n = 1; n <= kPairs; ++n) {
    const bool set = Flag(kComplete, n);
    // At the pairs stage, an unset pair 3 is put at (309, 421) under kStage2 with input on. Once
    // set it is put at (674, 283) under kDoors1 with input off.
    const engine::Point at = set ? kPairSet[n - 1] : kPairStart[n - 1];
    if (Exists(Pair(n))) {
      if (set && Exists(kDoors1) && sc.parent_of(Pair(n)) != kDoors1) sc.attach(Pair(n), kDoors1);
      if (!set && Exists(kStage2) && sc.parent_of(Pair(n)) != kStage2) sc.attach(Pair(n), kStage2);
      Set(Pair(n), {{"x", at.x}, {"y", at.y}, {"input", !set && stage == kPairsStage}});
    }
    if (Exists(Light(n))) SetInput(Light(n), !set && stage == kPairsStage);
  }
  Show(kStage2, stage > 1 ? 1 : 0, stage > 1);
  // These two values are the end states of the cross-fade in StageThree and must change together
  // with it.
  SetAlpha(kDoors1, stage > kPairsStage ? 0 : 1);
  SetAlpha(kDoors2, stage > kPairsStage ? 1 : 0);
  // Matches StageThree, which also leaves the small note without input during a replay.
  SetInput(kNoteSmall, !Replaying() && stage > kPairsStage);
}

bool HoDecorationshop::BackgroundMusicOnLeave() { return !Done(win_event()); }

// The note opened by StageThree may still be on screen when the player leaves, so it is hidden
// here.
void HoDecorationshop::SceneClose() {
  if (!cmn().texts().GetCurrentNote().empty()) cmn().texts().HideNote(0);
}

// --- finds ------------------------------------------------------------------------------------------

void HoDecorationshop::ItemFound(const std::string& item) {
  const int n = FindItemIndex(item);
  if (!n) return eng().log().debug("ho_decorationshop.ItemFound: '" + item + "' is no item of the scene");
  // Three guards: the stage, the flag and the object itself. The flag refuses a second press while
  // the first find is still being played out.
  if (CurrentStage() != 1 || Flag(kState, n) || !Exists(Item(item)))
    return eng().log().debug("ho_decorationshop.ItemFound: '" + item + "' cannot be found now");
  // The flag is set before the flight starts, so the find counts even if the animation never ends.
  SetFlag(kState, n);
  DeleteIfPresent(Shadow(item));
  FlyPiece(n);
  cmn().ho().HoItemFind(Item(item), true);
}

// Moves the piece on the kFly layer from start to end and hands it to kPieces on arrival. The
// position is set at once as well, so the piece stands at its start before the first animation
// step.
void HoDecorationshop::FlyPiece(int n) {
  const std::string piece = PieceName(n);
  if (!Exists(piece)) return eng().log().debug(name() + ": no picture piece " + piece + " to fly");
  auto& sc = eng().scene();
  if (Exists(kFly)) sc.attach(piece, kFly);
  const Piece& at = kPiecePos[n - 1];
  const double t = FlightSeconds(at.start, at.end);
  Set(piece, {{"x", at.start.x}, {"y", at.start.y}, {"angle", at.angle}});
  auto& anim = eng().anim();
  // X and Y share the duration t, so one callback, on X, is enough to mark the arrival. It tests
  // the objects again because they may have gone during the flight.
  anim.animate(piece, engine::Prop::X, {{0, at.start.x}, {t, at.end.x}}, false, [this, piece] {
    if (Exists(piece) && Exists(kPieces)) eng().scene().attach(piece, kPieces);
  });
  anim.animate(piece, engine::Prop::Y, {{0, at.start.y}, {t, at.end.y}});
  if (at.angle != 0) anim.animate(piece, engine::Prop::Angle, {{0, at.angle}, {t, 0}});
}

// The record's lists have no flag for the cat; the stage and the presence of the object decide
// whether it can still be found.
void HoDecorationshop::FoundCat() {
  if (CurrentStage() != kCatStage || !Exists(kCat))
    return eng().log().debug("ho_decorationshop.FoundCat: the cat cannot be found now");
  DeleteIfPresent(kCatShadow);
  cmn().ho().HoTaskFind(kCat, "cat", true);
}

// --- the pairs ----------------------------------------------------------------------------------------

int HoDecorationshop::drag_item() const {
  const DragPiece* p = pairs_->taken();
  return p ? std::stoi(p->name) : 0;
}

void HoDecorationshop::StartDragItem(int num) {
  if (num < 1 || num > kPairs || !Exists(Pair(num)))
    return eng().log().debug("ho_decorationshop.StartDragItem: no pair " + std::to_string(num) + " to take");
  pairs_->Take(std::to_string(num));
}

// Any inout other than 0 lights the pair's light. A number out of range is ignored without a log
// entry, unlike in the take and drop calls.
void HoDecorationshop::LightAnim(int num, int inout) {
  if (num < 1 || num > kPairs) return;
  pairs_->Light(std::to_string(num), inout != 0);
}

void HoDecorationshop::DropDragItem(int num) {
  if (num < 1 || num > kPairs || !Exists(Pair(num)))
    return eng().log().debug("ho_decorationshop.DropDragItem: no pair " + std::to_string(num) + " was dropped");
  pairs_->Drop(std::to_string(num));
}

// A hit: the pair glides from the cursor to its place and counts as found when it arrives.
void HoDecorationshop::SetPair(const DragPiece& pair, engine::Point from) {
  const int num = std::stoi(pair.name);
  cmn().sound().PlayAudio("snd", kInsertSound);
  // The pair's flag stays 0 until the glide ends, so input is switched off now to keep the pair
  // from being picked up again on the way.
  SetInput(pair.object, false);
  SetInput(pair.place, false);
  const engine::Point to = kPairSet[num - 1];
  auto& anim = eng().anim();
  anim.animate(pair.object, engine::Prop::Y, {{0, from.y}, {kGlide, to.y}});
  // The find is reported from the end of the X glide. If the glide never ends, the pair is not
  // recorded, and the next DrawScene puts it back at its start.
  anim.animate(pair.object, engine::Prop::X, {{0, from.x}, {kGlide, to.x}}, false, [this, num] {
    cmn().ho().HoTaskFind(PairTask(num), "pairs");
    SetFlag(kComplete, num);
  });
}

// --- stage turns --------------------------------------------------------------------------------------

bool HoDecorationshop::StageTurn(int n) {
  if (n == kPairsStage) StageTwo();
  else if (n == kCatStage) StageThree();
  else return false;
  return true;
}

// Locks the room, fades the stage's layer in, then changes the panel and unlocks after
// kUnlockAfter. Both ways through next end in Lock(0), which must hold for any new branch too, or
// the room stays locked.
void HoDecorationshop::StageTwo() {
  cmn().Lock(1, {.room = true});
  cmn().sound().PlayAudio("snd", kMoveSound);
  auto next = [this] {
    ItemPanelToTaskPanel(kPairsStage);
    auto& timers = eng().timers();
    // Without a timer nothing would unlock the room later, so it is unlocked at once.
    if (!timers.create(kTimer, name())) return cmn().Lock(0);
    timers.stop(kTimer);
    timers.set_duration(kTimer, kUnlockAfter);
    timers.set_on_end(kTimer, [this] { cmn().Lock(0); });
    timers.start(kTimer);
  };
  // With no layer there is no animation end to wait for, so the continuation is run directly.
  if (!Exists(kStage2)) {
    eng().log().debug(name() + ": no stage-2 layer to fade in");
    return next();
  }
  eng().anim().animate(kStage2, engine::Prop::Alpha, {{0, 0}, {kStageFade, 1}}, false, next);
}

// Fades the first doors picture out while the second fades in over the same time. The continuation
// hangs on the second picture's fade, and runs at once if that picture is absent.
void HoDecorationshop::StageThree() {
  cmn().Lock(1, {.room = true});
  cmn().sound().PlayAudio("snd", kWinSound);
  auto next = [this] {
    if (!Replaying()) {
      cmn().texts().ShowNote(kNote);
      SetInput(kNoteSmall, true);
    }
    // With a task panel, Lock(0) is not called here. Without one, StageList is called just to give
    // the cat its input, and the lock is released on the spot so that the cat can be clicked.
    if (auto* impl = module<InterfaceImpl>(module_name::kInterfaceImpl)) impl->panels().TaskPanelSetNewTask(StageList(kCatStage));
    else {
      eng().log().debug(name() + ": no task panel takes the cat; the room input is released");
      StageList(kCatStage);
      cmn().Lock(0);
    }
  };
  auto& anim = eng().anim();
  if (Exists(kDoors1)) anim.animate(kDoors1, engine::Prop::Alpha, {{0, 1}, {kStageFade, 0}});
  if (!Exists(kDoors2)) {
    eng().log().debug(name() + ": no second doors picture to fade in");
    return next();
  }
  anim.animate(kDoors2, engine::Prop::Alpha, {{0, 0}, {kStageFade, 1}}, false, next);
}

}  // namespace game
