/*
 * Runs a two-stage hidden-object scene in which twelve of the eighteen words are tied to two glass
 * doors and two locks. Finding the three words of a row opens its door and frees an item; dropping
 * that item on its lock lets the three words of a column be found. The record keeps a flag for
 * each row word and each used item, and RestoreDoors redraws stage one from it, while door_open_
 * keeps a door from opening twice. Stage two swaps the word list for the key. Timed steps live in
 * three sequences, which ReplayReset cancels.
 */
#include "game/kit/chapter_sounds.hpp"
#include "game/content/chapter4/ho_insidefountain/ho_insidefountain.hpp"

#include <algorithm>

#include "engine/clock.hpp"
#include "engine/engine.hpp"
#include "engine/input.hpp"
#include "game/services/interface_impl.hpp"
#include "game/services/common_impl.hpp"
#include "game/services/hidden_objects.hpp"
#include "game/services/sound.hpp"
#include "game/content/chapter4/level4.hpp"
#include "game/core/common.hpp"
#include "game/widgets/interface_hopanels.hpp"
#include "game/core/module_names.hpp"

namespace game {

namespace {

constexpr const char* kTakeSound = "assets/levels/common/audio/aud_game_take_inventory";

// The replay's task order: the door rows, the locked columns, the waiting words, the key.
constexpr std::array<const char*, 19> kReplayOrder = {"tassel", "globe", "tin",  "seal",     "maraca",  "shell",     "arrow",
                                                      "hat",    "mirror", "ball", "flower",   "shackles", "airplane",
                                                      "shoe",   "scrap",  "sun",  "heart",    "pipe",     "unusualkey"};

// Derives the replay's tasks, shadows and objects from the same tables the story uses. The
// shackles, for example, become one task with their sprite and two further objects, plus a shadow.
HoSceneDesc InsidefountainDesc() {
  HoSceneDesc d;
  d.scene = HoInsidefountain::kScene;
  d.story_type = Level4::kPrgType;
  d.exit_room = HoInsidefountain::kParent;
  d.exit_gate = HoInsidefountain::kGate;
  d.ambience = "assets/levels/level4/audio/env/aud_ho_insidefountain_env";
  d.win_hint = {.type = "win", .room = HoInsidefountain::kParent, .zz = HoInsidefountain::kName, .zz_gate = HoInsidefountain::kHostGate};
  d.reward = "inv_unusualkey";
  d.deleted_with_reward = {HoInsidefountain::kHostGate};
  d.last_stage = HoInsidefountain::kKeyStage;
  d.shadows = true;
  for (const char* t : kReplayOrder) {
    const std::string task = t;
    HoReplayTask r{.task = task, .objects = {HoInsidefountain::Sprite(task)}};
    for (const std::string& o : HoInsidefountain::FurtherObjects(task)) r.objects.push_back(o);
    d.replay_tasks.push_back(std::move(r));
    if (HoInsidefountain::HasShadow(task)) d.replay_shadows.push_back(HoInsidefountain::Shadow(task));
  }
  // The doors, the items behind them and the locks with their places.
  for (const auto& row : HoInsidefountain::kRows) {
    // The row names its item by lock number, so door_1 brings the box ring (0) and door_4 the ink
    // bottle (1).
    const int lock = row.item;
    d.replay_objects.insert(d.replay_objects.end(),
                            {row.door, row.anim, HoInsidefountain::ItemSprite(lock), HoInsidefountain::ItemShadow(lock)});
  }
  for (int lock = 0; lock < 2; ++lock)
    d.replay_objects.insert(d.replay_objects.end(), {HoInsidefountain::kLocks[lock].anim, HoInsidefountain::UsePlace(lock)});
  return d;
}

}  // namespace

// The order of the words within a row is the order of the saved flags in "complete", so reordering
// them would give old records another meaning. The rows hold places 1, 5, 9 and 4, 8, 12; the
// columns below hold the other six, so no place has two owners.
const std::array<HoInsidefountain::DoorRow, 2> HoInsidefountain::kRows = {{
    {{"tassel", "globe", "tin"}, {1, 5, 9}, "obj_insidefountain_door_1", "anm_insidefountain_door_1", 0},
    {{"seal", "maraca", "shell"}, {4, 8, 12}, "obj_insidefountain_door_4", "anm_insidefountain_door_4", 1},
}};

// The index here is the lock number used throughout: in the saved "state", in the items' sprites
// and in the row's item field.
const std::array<HoInsidefountain::LockedColumn, 2> HoInsidefountain::kLocks = {{
    {"boxring", {"arrow", "mirror", "flower"}, {2, 6, 10}, "obj_insidefountain_door_2", "anm_insidefountain_door_2",
     "aud_ho_insidefountain_insert_1"},
    {"inkbottle", {"ball", "hat", "shackles"}, {3, 7, 11}, "obj_insidefountain_door_3", "anm_insidefountain_door_3",
     "aud_ho_insidefountain_insert_2"},
}};

// Six row words, six column words and six that are free from the start, in the order of the stage
// list. The key is left out on purpose of its own stage, so ItemFound refuses it.
const std::array<const char*, 18> HoInsidefountain::kTasks = {
    "tassel", "arrow",   "hat",  "seal",  "globe", "mirror", "ball", "maraca", "tin",
    "flower", "shackles", "shell", "airplane", "shoe", "scrap", "sun", "heart", "pipe"};

// Names the exceptions only, so any other text, even an unknown word, counts as having a shadow.
bool HoInsidefountain::HasShadow(const std::string& task) {
  for (const char* t : {"tassel", "seal", "sun", "heart", "unusualkey"})
    if (task == t) return false;
  return true;
}

// Gives the objects a word has besides its sprite: the sun has obj_insidefountain_sun_2, the globe
// has none and yields an empty list.
std::vector<std::string> HoInsidefountain::FurtherObjects(const std::string& task) {
  if (task == "shackles") return {"obj_insidefountain_shackles_2", "obj_insidefountain_shackles_3"};
  for (const char* t : {"tin", "arrow", "mirror", "scrap", "sun", "unusualkey"})
    if (task == t) return {"obj_insidefountain_" + task + "_2"};
  return {};
}

HoInsidefountain::HoInsidefountain(Runtime& rt) : HoSceneFrame(rt, InsidefountainDesc()) {
  // The box ring and the ink bottle are dragged from their open doors onto their own locks. The
  // locks lie on the task panel, outside the scene, so the drop is tested by overlap alone, where
  // the item was let go; a miss puts it back to rest in its holder.
  PieceDragDesc drag{.fly = kFly, .take_sound = kTakeSound, .back_to_rest = true};
  // The pieces carry the item names from kLocks; StartDrag and UseItem pass the same names to Take
  // and Drop, so they must stay equal.
  for (int lock = 0; lock < 2; ++lock)
    drag.pieces.push_back({.name = kLocks[lock].item, .object = ItemSprite(lock), .place = UsePlace(lock),
                           .shadows = {ItemShadow(lock)}, .holder = ItemHolder(lock)});
  drag.test = [this](const DragPiece& p) { return Exists(p.place) && eng().input().drop_hits(p.object, p.place); };
  // Only two pieces exist, so whatever is not the box ring is the ink bottle, lock 1.
  drag.hit = [this](const DragPiece& p, engine::Point) { ItemUsed(p.name == kLocks[0].item ? 0 : 1); };
  items_.emplace(rt, std::move(drag));
  ExposeChecked("ItemFound", &HoInsidefountain::ItemFound, {.names = {"the word"}});
  ExposeChecked("KeyFound", &HoInsidefountain::KeyFound);
  ExposeChecked("StartDrag", &HoInsidefountain::StartDrag, {.names = {"the item"}});
  ExposeChecked("use_boxring", &HoInsidefountain::use_boxring);
  ExposeChecked("use_inkbottle", &HoInsidefountain::use_inkbottle);
  // Lets a script start the key's stage directly; whether StageTurn handled it is not passed on.
  expose("stage_2", [this](const engine::Args&) {
    StageTurn(kKeyStage);
    return engine::Json();
  });
}

// Gives the row and the position in it, which are also the indexes into "complete": "maraca" gives
// {1, 1}. Column words and free words give nothing.
std::optional<std::pair<int, int>> HoInsidefountain::RowOf(const std::string& task) {
  for (int r = 0; r < 2; ++r)
    for (int i = 0; i < 3; ++i)
      if (task == kRows[r].tasks[i]) return std::pair{r, i};
  return std::nullopt;
}

// Gives the lock a word waits for, such as 1 for "hat"; an empty result means that no lock holds
// the word back.
std::optional<int> HoInsidefountain::LockOf(const std::string& task) {
  for (int l = 0; l < 2; ++l)
    for (const char* t : kLocks[l].tasks)
      if (task == t) return l;
  return std::nullopt;
}

// --- the record -----------------------------------------------------------------------------------

void HoInsidefountain::RecordDefaults(engine::Json& rec) {
  // One flag per lock for its used item, then three flags per door row. State and Complete accept
  // exactly these shapes and rebuild anything else.
  rec["state"] = engine::Json::array({0, 0});
  rec["complete"] = engine::Json::array({engine::Json::array({0, 0, 0}), engine::Json::array({0, 0, 0})});
}

// A missing record or a damaged list of finds reads as not found, and entries that are no objects
// are passed over.
bool HoInsidefountain::TaskFound(const std::string& task) {
  const engine::Json* rec = SceneRecord();
  if (!rec || !rec->is_object() || !rec->contains("found") || !(*rec)["found"].is_array()) return false;
  return std::any_of((*rec)["found"].begin(), (*rec)["found"].end(), [&](const engine::Json& f) {
    return f.is_object() && f.value("task", std::string()) == task;
  });
}

// Returns a pointer into the record itself, so a write through it changes the saved state; null
// means there is no record to write to.
engine::Json* HoInsidefountain::State() {
  engine::Json* rec = SceneRecord();
  if (!rec || !rec->is_object()) return nullptr;
  // A missing entry is created as null here, fails the check below and is rebuilt like a damaged
  // one.
  engine::Json& state = (*rec)["state"];
  if (state.is_array() && state.size() == 2 && std::all_of(state.begin(), state.end(), IsFlag)) return &state;
  // An item whose column has a find was used.
  eng().log().debug("win_insidefountain: the saved state " + state.dump() + " is damaged; it is rebuilt from the finds");
  // With only "hat" found, the rebuilt state is [0, 1]. An item whose column has no find yet comes
  // back as unused.
  state = engine::Json::array({0, 0});
  for (int l = 0; l < 2; ++l)
    for (const char* t : kLocks[l].tasks)
      if (TaskFound(t)) state[l] = 1;
  return &state;
}

// Works like State, for the door rows: the pointer leads into the record, and null means there is
// none.
engine::Json* HoInsidefountain::Complete() {
  engine::Json* rec = SceneRecord();
  if (!rec || !rec->is_object()) return nullptr;
  engine::Json& complete = (*rec)["complete"];
  const auto row_ok = [](const engine::Json& r) { return r.is_array() && r.size() == 3 && std::all_of(r.begin(), r.end(), IsFlag); };
  if (complete.is_array() && complete.size() == 2 && row_ok(complete[0]) && row_ok(complete[1])) return &complete;
  eng().log().debug("win_insidefountain: the saved doors " + complete.dump() + " are damaged; they are rebuilt from the finds");
  complete = engine::Json::array({engine::Json::array({0, 0, 0}), engine::Json::array({0, 0, 0})});
  // Each flag follows its own word, so finds of "tassel" and "tin" alone give [1, 0, 1] for the
  // first row and its door stays shut.
  for (int r = 0; r < 2; ++r)
    for (int i = 0; i < 3; ++i) complete[r][i] = TaskFound(kRows[r].tasks[i]) ? 1 : 0;
  return &complete;
}

// Without a record the item counts as unused, so its column stays closed.
bool HoInsidefountain::Used(int lock) {
  const engine::Json* s = State();
  return s && (*s)[lock] == 1;
}

// Complete has already made sure of three flags per row, so an empty row cannot pass as complete
// here.
bool HoInsidefountain::RowComplete(int row) {
  const engine::Json* c = Complete();
  return c && std::all_of((*c)[row].begin(), (*c)[row].end(), [](const engine::Json& f) { return f == 1; });
}

// --- the frame's hooks ----------------------------------------------------------------------------

void HoInsidefountain::RegisterScene() {
  // A press and a first move lift the box ring or the ink bottle.
  auto& sc = eng().scene();
  // A missing sprite gives no object and is skipped.
  for (int lock = 0; lock < 2; ++lock)
    if (engine::Object* item = sc.get(sc.find(ItemSprite(lock)))) item->data[engine::Input::kDraggable] = true;
}

void HoInsidefountain::StoryEntry() {
  // A find of an earlier visit is gone with its shadow.
  cmn().ho().ProcessHoStart(kScene, true);
}

void HoInsidefountain::ReplayReset() {
  // The drag and the three sequences are stopped first, so that no late step of the earlier run
  // opens a door or fades a place in the replayed scene.
  items_->Reset();
  door_seq_.Cancel();
  lock_seq_.Cancel();
  key_seq_.Cancel();
  // Both doors count as shut again; otherwise ItemFound would never call OpenDoor for a completed
  // row.
  door_open_ = {};
  if (Exists(kWater)) SetFrame(kWater, 0);
}

engine::Json HoInsidefountain::StageList(int n) {
  StageRows rows(*this);
  if (n >= kKeyStage) {
    // Asking for the key's list also turns on the water's input, so StageTurn gets this along with
    // the list.
    if (Exists(kWater)) SetInput(kWater, true);
    return rows.Task(kKeyTask, {Sprite(kKeyTask)}).list();
  }
  for (const char* t : kTasks) rows.Task(t, {Sprite(t)});
  return rows.list();
}

// Stage one is rebuilt from the record. Stage two is set straight to its end look, with the doors
// back in the scene and the water up, as nothing is played here.
void HoInsidefountain::DrawScene() {
  if (CurrentStage() < kKeyStage) {
    RestoreDoors();
    if (Exists(kTaskGroup)) Set(kTaskGroup, {{"y", kStageOneTasksY}});
    return;
  }
  AttachDoors(false);
  if (Exists(kTaskGroup)) Set(kTaskGroup, {{"y", kStageTwoTasksY}});
  if (Exists(kWater)) SetFrame(kWater, kWaterUpFrame);
}

void HoInsidefountain::SceneClose() {
  // The next task-list scene finds the panel as it was.
  AttachDoors(false);
  if (Exists(kTaskGroup)) Set(kTaskGroup, {{"y", kPanelTasksY}});
  // All twelve places are shown again, because rows hide theirs when a door opens and columns hide
  // theirs until the lock is used.
  for (int n = 1; n <= 12; ++n)
    if (Exists(Place(n))) SetAlpha(Place(n), 1);
}

void HoInsidefountain::AttachDoors(bool on) {
  if (!Exists(kDoors)) return;
  // Without the panel the doors belong to the scene even when attaching is asked for. The parent
  // is compared first, so repeated calls change nothing.
  const std::string parent = on && Exists(kPanelLook) ? std::string(kPanelLook) : std::string(kName);
  if (eng().scene().parent_of(kDoors) != parent) eng().scene().attach(kDoors, parent);
}

// --- doors and locks ------------------------------------------------------------------------------

void HoInsidefountain::AddPair(int lock) {
  // The list is read, extended and set again as a whole, so the pair of the other item is kept.
  std::vector<HintPair> pairs = HintPairs();
  pairs.push_back({ItemSprite(lock), UsePlace(lock)});
  SetHintPairs(std::move(pairs));
}

void HoInsidefountain::SetPlaces(const std::array<int, 3>& places, double alpha) {
  for (int p : places)
    if (Exists(Place(p))) SetAlpha(Place(p), alpha);
}

// Words already found have no sprite left and are passed over, so this can run on a half-finished
// column.
void HoInsidefountain::SetColumnInput(int lock, bool on) {
  for (const char* t : kLocks[lock].tasks)
    if (Exists(Sprite(t))) SetInput(Sprite(t), on);
}

// Jumps to the end look without playing it. A glass door takes input only when open, the state
// OpenDoor reaches at the end of its sequence.
void HoInsidefountain::ShowDoor(int row, bool open) {
  if (Exists(kRows[row].anim)) SetFrame(kRows[row].anim, open ? kDoorOpenFrame : 0);
  if (Exists(kRows[row].door)) SetInput(kRows[row].door, open);
}

// The reverse of a glass door: a lock takes input while it is closed and none once it is open.
void HoInsidefountain::ShowLock(int lock, bool open) {
  if (Exists(kLocks[lock].anim)) {
    SetFrame(kLocks[lock].anim, open ? kLockOpenFrame : 0);
    SetInput(kLocks[lock].anim, !open);
  }
  if (Exists(kLocks[lock].lock)) SetInput(kLocks[lock].lock, !open);
}

void HoInsidefountain::RestoreDoors() {
  for (int r = 0; r < 2; ++r) {
    const bool complete = RowComplete(r);
    // Taking the flag from the record keeps the next find from playing the opening of a door that
    // is already open.
    door_open_[r] = complete;
    // The hint pair is needed only between the opening of the door and the use of its item.
    if (complete && !Used(kRows[r].item)) AddPair(kRows[r].item);
    ShowDoor(r, complete);
    // Row places and column places work in opposite ways. With the first door open and the box
    // ring unused, places 1, 5 and 9 are hidden here, and 2, 6 and 10 stay hidden below until lock
    // 0 is used.
    SetPlaces(kRows[r].places, complete ? 0 : 1);
  }
  for (int l = 0; l < 2; ++l) {
    const bool used = Used(l);
    SetColumnInput(l, used);
    // A used item stays in the scene, invisible and without input, rather than being deleted.
    if (Exists(ItemSprite(l))) Set(ItemSprite(l), {{"alpha", used ? 0 : 1}, {"input", !used}});
    if (Exists(ItemShadow(l))) SetAlpha(ItemShadow(l), used ? 0 : 1);
    ShowLock(l, used);
    SetPlaces(kLocks[l].places, used ? 1 : 0);
  }
  AttachDoors(true);
}

void HoInsidefountain::OpenDoor(int row) {
  const DoorRow& r = kRows[row];
  // The room stays locked until the sequence below has played the glass frames and unlocks it.
  cmn().Lock(1, {.room = true});
  // Set at once and not after the animation, because ItemFound relies on it to open each door a
  // single time.
  door_open_[row] = true;
  AddPair(r.item);
  // The row's places stay for two seconds, then fade out as the glass door opens.
  for (int p : r.places)
    if (Exists(Place(p))) eng().anim().animate(Place(p), engine::Prop::Alpha, {{0, 2}, {kPlacesShown, 1}, {kPlacesGone, 0}});
  // The glass starts when the places are gone, and the door takes input only after the unlock. The
  // sequence is kept in a member so that ReplayReset can cancel it.
  door_seq_ = Seq()
                  .Wait(kPlacesGone)
                  .Sound(level4::kSounds.Sfx("aud_ho_insidefountain_glass"))
                  .Frames(r.anim)
                  .Unlock()
                  .Then([this, row] {
                    if (Exists(kRows[row].door)) SetInput(kRows[row].door, true);
                  })
                  .Run();
}

// --- finds ----------------------------------------------------------------------------------------

void HoInsidefountain::ItemFound(const std::string& task) {
  if (std::find_if(kTasks.begin(), kTasks.end(), [&](const char* t) { return task == t; }) == kTasks.end())
    return eng().log().debug("ho_insidefountain.ItemFound: '" + task + "' is no word of the scene");
  // A column word is refused until its lock's item has been used, even if its sprite is called
  // directly; words without a lock skip that test.
  const auto lock = LockOf(task);
  if (CurrentStage() != 1 || TaskFound(task) || (lock && !Used(*lock)) || !Exists(Sprite(task)) ||
      !cmn().ho().IsUnfinished(kScene))
    return eng().log().debug("ho_insidefountain.ItemFound: '" + task + "' cannot be found now");
  DeleteIfPresent(Shadow(task));
  // The flag is set before the rows are checked, so the third word opens its door within the same
  // call: with [1, 0, 1] saved, "maraca" makes it [1, 1, 1] and the second door opens.
  if (const auto at = RowOf(task))
    if (engine::Json* c = Complete()) (*c)[at->first][at->second] = 1;
  // At most one glass door opens per find.
  if (RowComplete(0) && !door_open_[0]) OpenDoor(0);
  else if (RowComplete(1) && !door_open_[1]) OpenDoor(1);
  cmn().ho().HoTaskFind(Sprite(task), task, true);
}

// Accepted only in stage two and only while the key is still there and not yet found, so a
// repeated call ends in a log line.
void HoInsidefountain::KeyFound() {
  if (CurrentStage() != kKeyStage || !Exists(kKey) || TaskFound(kKeyTask) || !cmn().ho().IsUnfinished(kScene))
    return eng().log().debug("ho_insidefountain.KeyFound: the key cannot be found now");
  // The key flies from beside the water at the angle it lies at; its caption stands where it lay.
  const double angle = eng().scene().field_angle(kKey);
  Set(kKey, {{"angle", angle}});
  FindFromBeside(kKey, kKeyTask);
}

// --- the items ------------------------------------------------------------------------------------

void HoInsidefountain::StartDrag(const std::string& item) {
  // Stays at -1 for an unknown name, which must be caught before it is used as an index.
  int lock = -1;
  for (int l = 0; l < 2; ++l)
    if (item == kLocks[l].item) lock = l;
  if (lock < 0) return eng().log().debug("ho_insidefountain.StartDrag: '" + item + "' is no item of the scene");
  // door_open_ is indexed by row but read here with the lock number. This works because row 0
  // holds item 0 and row 1 holds item 1; a change to the item numbers in kRows would have to be
  // followed here.
  if (CurrentStage() != 1 || Used(lock) || !door_open_[lock])
    return eng().log().debug("ho_insidefountain.StartDrag: the " + item + " cannot be taken now");
  items_->Take(item);
}

// Decides nothing about the hit itself: Drop runs the overlap test given in the constructor, and a
// hit comes back through ItemUsed.
void HoInsidefountain::UseItem(int lock) {
  if (CurrentStage() != 1 || Used(lock))
    return eng().log().debug(std::string("ho_insidefountain.use_") + kLocks[lock].item + ": nothing to drop now");
  items_->Drop(kLocks[lock].item);
}

void HoInsidefountain::ItemUsed(int lock) {
  const LockedColumn& l = kLocks[lock];
  if (Exists(ItemSprite(lock))) {
    // The item goes back to its holder first, so that the zeros below mean the holder's origin and
    // not the place where it was dropped.
    if (Exists(ItemHolder(lock))) eng().scene().attach(ItemSprite(lock), ItemHolder(lock));
    Set(ItemSprite(lock), {{"x", 0}, {"y", 0}, {"alpha", 0}, {"input", false}});
  }
  // Written before the animation runs, so an entry after an early exit finds the lock open through
  // RestoreDoors.
  if (engine::Json* s = State()) (*s)[lock] = 1;
  // With both doors open and neither item used before, the other item's pair stays; the used
  // item takes no input any more, so the hint passes over its own.
  if (HintPairs().size() == 1 || Used(1 - lock)) SetHintPairs({});
  // The lock stops taking input right away, before its opening has played.
  if (Exists(l.anim)) SetInput(l.anim, false);
  if (Exists(l.lock)) SetInput(l.lock, false);
  // The sequence is built in parts, because the frames step belongs in it only if the animation
  // exists.
  Sequence s = Seq();
  s.Lock({.room = true}).Sound(level4::kSounds.Sfx(l.sound));
  if (Exists(l.anim)) s.Frames(l.anim);
  // For lock 0, places 6 and 10 start fading in this step and place 2 in the next, each over
  // kColumnFade. The column's words take input last, after the unlock. The lambdas copy the lock
  // number because they run after this method has returned.
  lock_seq_ = s.Then([this, lock] {
                 for (int p : {kLocks[lock].places[1], kLocks[lock].places[2]})
                   if (Exists(Place(p))) FadeAlpha(Place(p), 0, 1, kColumnFade);
               })
                  .Animate(Place(l.places[0]), engine::Prop::Alpha, {{0, 0}, {kColumnFade, 1}})
                  .Unlock()
                  .Then([this, lock] { SetColumnInput(lock, true); })
                  .Run();
}

// --- stage 2: the key -----------------------------------------------------------------------------

bool HoInsidefountain::StageTurn(int n) {
  // Any other stage is answered with false and changes nothing.
  if (n != kKeyStage) return false;
  cmn().Lock(1, {.room = true});
  const engine::Json list = StageList(kKeyStage);
  // Only the branch without a panel releases the room lock in this method.
  if (auto* impl = module<InterfaceImpl>(module_name::kInterfaceImpl)) impl->panels().TaskPanelSetNewTask(list);
  else {
    eng().log().debug(name() + ": no task panel takes the key; the room input is released");
    cmn().Lock(0);
  }
  cmn().sound().PlayAudio("snd", level4::kSounds.Sfx("aud_ho_insidefountain_key"));
  if (Exists(kWater)) Seq().Frames(kWater).Run();
  // The panel lays the key's row out at the end of its slide, in the clock step of this wait but
  // after its timers: the scene's places are set one step later so that they hold.
  key_seq_ = Seq()
                 .Wait(kKeyPanelDelay + engine::Clock::kDefaultStep)
                 .Then([this] {
                   // Reaches the same layout that DrawScene sets directly when the scene is
                   // entered in stage two, so the two must be changed together.
                   AttachDoors(false);
                   if (Exists(kTaskGroup)) Set(kTaskGroup, {{"y", kStageTwoTasksY}});
                   // The key's row takes the first place, hidden since the first glass door opened.
                   if (Exists(Place(1))) SetAlpha(Place(1), 1);
                 })
                 .Run();
  return true;
}

}  // namespace game
