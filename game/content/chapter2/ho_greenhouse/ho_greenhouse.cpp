/*
 * Runs a hidden-object scene in two stages: seven tools are found and used across five close-ups,
 * then the herbs are taken. Two tables drive it, one telling where each tool lies, where it is
 * used and what must come first, the other grouping the tools by close-up. A find sets a flag in
 * the saved record; a use plays its sequence, marks its event done, fires it for the lasting look
 * and then tests for the end of the stage. After most steps CheckHint rewrites the hints from that
 * saved progress. Snapshots taken at registration let a replay put the objects back.
 */
#include "game/content/chapter2/ho_greenhouse/ho_greenhouse.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/input.hpp"
#include "game/services/int_map_impl.hpp"
#include "game/services/interface_impl.hpp"
#include "game/kit/chapter_sounds.hpp"
#include "game/services/common_impl.hpp"
#include "game/services/hidden_objects.hpp"
#include "game/core/common.hpp"
#include "game/widgets/interface_hopanels.hpp"
#include "game/core/module_names.hpp"
#include "game/core/saved_state.hpp"
#include "game/core/subroom.hpp"

namespace game {

namespace {

// These numbers index kZoomNames, kLies and kUsed and fill the tools' lies and used fields, so the
// tables must keep this order.
constexpr int kBox = 0, kCasket = 1, kDrawer = 2, kFlower = 3, kTree = 4;
// Times in seconds for Pulse: the beats end at 0.8 and the fade at 1.2. UseHit waits for the
// second one.
constexpr double kPulseEnd = 0.8, kFadeEnd = 1.2;
// The tools' order in the replay's task rows.
constexpr const char* kReplayOrder[] = {"bottle", "pruners", "seed", "puzzle", "handle", "scoop", "key"};


// The objects each use's handler changes: what a replay puts back as the scene had it.
std::vector<std::string> ActionObjects(const std::string& tool) {
  // Keep these lists in step with UseLook. Some objects a handler changes stand in another list:
  // the bottle deletes spr_greenhouse_flower_seed, which the seed's list holds, and the herb
  // pictures come back through ReplayPictures.
  if (tool == "bottle")
    return {"obj_holvl2flower_apply_bottle", "anm_holvl2flower_ground", "spr_holvl2flower_flower",
            "spr_holvl2flower_flower_sh", "spr_greenhouse_flower_sprig"};
  if (tool == "seed") return {"obj_holvl2flower_apply_seed", "anm_holvl2flower_ground", "spr_greenhouse_flower_seed"};
  if (tool == "scoop")
    return {"obj_holvl2flower_apply_scoop", "anm_holvl2flower_ground_2", "spr_greenhouse_flower_soil_1",
            "spr_greenhouse_flower_soil_2"};
  if (tool == "pruners")
    return {"obj_holvl2tree_apply_pruners", "anm_holvl2tree_flowers_a", "spr_holvl2tree_flower1",
            "spr_holvl2tree_flower1_sh", "spr_holvl2tree_flower2", "spr_holvl2tree_flower2_sh",
            "spr_greenhouse_tree_cut_flowers", "spr_greenhouse_tree_flowers"};
  if (tool == "key")
    return {"obj_holvl2casket_apply_key", "anm_holvl2casket_lock", "spr_holvl2casket_herbs2", "spr_holvl2casket_herbs2_sh",
            "spr_greenhouse_casket_open", "spr_greenhouse_casket_closed"};
  if (tool == "handle")
    return {"obj_holvl2drawer_apply_handle", "anm_holvl2drawer_drawer", "spr_greenhouse_drawer_open",
            "spr_greenhouse_pruners_lock"};
  // Whatever is not named above is taken as the puzzle.
  return {"obj_holvl2box_apply_puzzle", "anm_holvl2box_box", "spr_greenhouse_box_open", "spr_greenhouse_seed_lock"};
}

// A tool's replay task: its picture and its hint objects (the hint objects after the picture
// that holds them).
std::vector<std::string> ReplayObjects(const std::string& tool) {
  std::vector<std::string> out = {HoGreenhouse::Sprite(tool)};
  // These four tools have a second hint object. For "handle" the result is the picture, the object
  // ending in "_2", then the hint object; for "bottle" it is just the picture and the hint object.
  if (tool == "handle" || tool == "scoop" || tool == "key" || tool == "pruners")
    out.push_back(HoGreenhouse::HintObject(tool) + "_2");
  out.push_back(HoGreenhouse::HintObject(tool));
  return out;
}

// The pictures a replay brings back besides the tasks' objects: the tools' pictures in the room
// and the herbs' pictures and shadow (none of them is found itself).
std::vector<std::string> ReplayPictures() {
  // The pruners and the seed give no room picture, so five tool pictures and the four herb objects
  // make nine names. The tools are looked up without a null test, so each name in kReplayOrder
  // must be in kToolList.
  std::vector<std::string> out;
  for (const char* tool : kReplayOrder)
    if (const std::string p = HoGreenhouse::RoomPicture(*HoGreenhouse::FindTool(tool)); !p.empty()) out.push_back(p);
  for (const char* p : {HoGreenhouse::kHerbsShadow, "spr_greenhouse_herb_get_1", "spr_greenhouse_herb_get_2",
                        "spr_greenhouse_herb_get_3"})
    out.push_back(p);
  return out;
}

// Describes the scene to the shared hidden-object frame, which the constructor hands it to. The
// frame's hooks further down rely on what is set here, such as the stage that shows the item panel
// and the last stage.
HoSceneDesc GreenhouseDesc() {
  HoSceneDesc d;
  d.scene = HoGreenhouse::kScene;
  d.exit_room = HoGreenhouse::kExitRoom;
  d.exit_gate = HoGreenhouse::kGate;
  d.ambience = level2::kSounds.Env("aud_ho_greenhouse_env");
  d.win_hint = {.type = "win", .room = HoGreenhouse::kExitRoom, .zz = HoGreenhouse::kName, .zz_gate = HoGreenhouse::kHostGate};
  d.reward = HoGreenhouse::kReward;
  d.deleted_with_reward = {HoGreenhouse::kHostGate};
  d.last_stage = HoGreenhouse::kHerbsStage;
  d.shadows = true;
  d.item_panel_stages = HoGreenhouse::kToolsStage;
  // The marked tasks are the two tools that have a block in kToolList. UseHit unmarks them when
  // the blocking tool is used, so a new blocked tool has to be added here and there.
  d.marked_tasks = {"pruners", "seed"};
  for (const char* tool : kReplayOrder) d.replay_tasks.push_back({tool, 1, false, ReplayObjects(tool)});
  d.replay_tasks.push_back(
      {HoGreenhouse::kHerbsTask, 1, false, {HoGreenhouse::kHerbs, HoGreenhouse::kHerbsAnim, "obj_greenhouse_herbs_sh"}});
  return d;
}

}  // namespace

const std::array<const char*, HoGreenhouse::kZooms> HoGreenhouse::kZoomNames = {"box", "casket", "drawer", "flower", "tree"};

// Each row gives the name, where the tool lies and is used, then three conditions: the event its
// use needs, the event that frees it to be found, and the tool behind that event. The animation,
// its function, the pictures that pulse and the frame flag follow. The seed shows all three: it
// can be found after the puzzle is used and used after the scoop.
const std::array<HoGreenhouse::Tool, HoGreenhouse::kTools> HoGreenhouse::kToolList = {{
    {"bottle", kBox, kFlower, "use_lvl2hoseed", nullptr, nullptr, "anm_holvl2flower_ground", "func_flower_get",
     {"spr_holvl2flower_flower"}, true},
    {"puzzle", kFlower, kBox, nullptr, nullptr, nullptr, "anm_holvl2box_box", "func_box_opn", {}, true},
    {"handle", kCasket, kDrawer, nullptr, nullptr, nullptr, "anm_holvl2drawer_drawer", "func_drawer_opn", {}, true},
    {"scoop", kTree, kFlower, nullptr, nullptr, nullptr, "anm_holvl2flower_ground_2", "func_scoop_use", {}, true},
    {"key", kDrawer, kCasket, nullptr, nullptr, nullptr, "anm_holvl2casket_lock", "func_casket_opn",
     {"spr_holvl2casket_herbs2"}, false},
    {"pruners", kDrawer, kTree, nullptr, "use_lvl2hohandle", "handle", "anm_holvl2tree_flowers_a", "func_flower_get",
     {"spr_holvl2tree_flower1", "spr_holvl2tree_flower2"}, true},
    {"seed", kBox, kFlower, "use_lvl2hoscoop", "use_lvl2hopuzzle", "puzzle", "anm_holvl2flower_ground", nullptr, {}, true},
}};

// The lies field seen from the close-ups; both must agree. The order counts as well, since
// CheckHint points at the first tool of a list that can be found now: in the box, the bottle
// before the seed.
const std::array<std::vector<const char*>, HoGreenhouse::kZooms> HoGreenhouse::kLies = {{
    {"bottle", "seed"}, {"handle"}, {"key", "pruners"}, {"puzzle"}, {"scoop"},
}};
// The used field seen from the close-ups. ZoomComplete and CheckHint walk this table, so a tool
// missing here would get no hint and would not keep its close-up open.
const std::array<std::vector<const char*>, HoGreenhouse::kZooms> HoGreenhouse::kUsed = {{
    {"puzzle"}, {"key"}, {"handle"}, {"scoop", "seed", "bottle"}, {"pruners"},
}};

// Returns null for an unknown name. The pointer leads into the constant list, so the handlers may
// hold a reference to the tool for as long as they live.
const HoGreenhouse::Tool* HoGreenhouse::FindTool(const std::string& name) {
  const auto it = std::find_if(kToolList.begin(), kToolList.end(), [&](const Tool& t) { return name == t.name; });
  return it == kToolList.end() ? nullptr : &*it;
}

// Only a tool that is free from the start has a picture in the room view: the bottle gives
// "spr_greenhouse_holvl2box_bottle", the blocked seed an empty string. Callers must test for the
// empty name before they use it.
std::string HoGreenhouse::RoomPicture(const Tool& t) {
  if (t.block) return "";
  return "spr_greenhouse_holvl2" + std::string(kZoomNames[static_cast<std::size_t>(t.lies)]) + "_" + t.name;
}

HoGreenhouse::HoGreenhouse(Runtime& rt) : HoSceneFrame(rt, GreenhouseDesc()) {
  ExposeChecked("ItemFound", &HoGreenhouse::ItemFound, {.names = {"the tool", "the find kind"}, .required = 1});
  ExposeChecked("HerbsFound", &HoGreenhouse::HerbsFound);
  // The first stage needs no turn, yet its function must exist to be called, so it does nothing.
  expose("stage_1", [](const engine::Args&) { return engine::Json(); });
  expose("stage_2", [this](const engine::Args&) {
    StageTurn(kHerbsStage);
    return engine::Json();
  });
}

// CheckWin compares the number of these events done with kTools, so the list needs exactly one
// entry per tool.
std::vector<std::string> HoGreenhouse::ho_hint_progress_names() const {
  return {"use_lvl2hopuzzle", "use_lvl2hoscoop", "use_lvl2hoseed", "use_lvl2hobottle",
          "use_lvl2hokey",    "use_lvl2hopruners", "use_lvl2hohandle"};
}

// --- the record -----------------------------------------------------------------------------------

void HoGreenhouse::RecordDefaults(engine::Json& rec) { rec["items_found"] = engine::Json::array({0, 0, 0, 0, 0, 0, 0}); }

// Reads which tools are found, and repairs the saved list on the way, so this getter can write to
// the record. Without a usable record no tool counts as found.
std::array<bool, HoGreenhouse::kTools> HoGreenhouse::FoundFlags() {
  std::array<bool, kTools> out{};
  engine::Json* rec = SceneRecord();
  if (!rec || !rec->is_object()) return out;
  engine::Json& flags = (*rec)["items_found"];
  // The list must have exactly kTools entries, each a flag. One wrong entry is enough to have the
  // whole list rebuilt.
  if (!(flags.is_array() && flags.size() == kTools && std::all_of(flags.begin(), flags.end(), IsFlag))) {
    // A damaged list is rebuilt from the tools the record holds as found or used.
    eng().log().debug("win_greenhouse: the saved items_found " + flags.dump() + " is damaged; it is rebuilt from the finds");
    flags = engine::Json::array({0, 0, 0, 0, 0, 0, 0});
    // A used tool may have left one list for the other, so both are read. An entry counts when its
    // object is a tool's picture; a list that is no array is taken as empty.
    for (const char* list : {"found", "found_items_for_use"}) {
      const engine::Json entries = rec->value(list, engine::Json::array());
      for (const engine::Json& e : entries.is_array() ? entries : engine::Json::array()) {
        const std::string object = e.is_object() ? e.value("object", std::string()) : std::string();
        for (const Tool& t : kToolList)
          if (object == Sprite(t.name)) flags[static_cast<std::size_t>(Index(t))] = 1;
      }
    }
  }
  for (int i = 0; i < kTools; ++i) out[static_cast<std::size_t>(i)] = flags[static_cast<std::size_t>(i)] == 1;
  return out;
}

bool HoGreenhouse::Found(const Tool& t) { return FoundFlags()[static_cast<std::size_t>(Index(t))]; }

// Tells whether the tool can be found yet, not whether it can be used. The use has its own
// condition, needs, tested when the tool is dropped.
bool HoGreenhouse::Available(const Tool& t) { return !t.block || Done(t.block); }

// A close-up is finished when nothing is left to find or to use in it. The box needs the bottle
// and the seed found and the puzzle used, although the puzzle itself lies in the flower close-up.
bool HoGreenhouse::ZoomComplete(int zoom) {
  for (const char* tool : kLies[static_cast<std::size_t>(zoom)])
    if (!Found(*FindTool(tool))) return false;
  for (const char* tool : kUsed[static_cast<std::size_t>(zoom)])
    if (!Done(Event(tool))) return false;
  return true;
}

// Gives the index of the open close-up, or nothing when none is open or the open one is not among
// the five.
std::optional<int> HoGreenhouse::OpenZoom() {
  const auto zz = common().GetCurrentSubRoom();
  for (int c = 0; zz && c < kZooms; ++c)
    if (*zz == ZoomOf(c)) return c;
  return std::nullopt;
}

// --- the frame's hooks ----------------------------------------------------------------------------

void HoGreenhouse::RegisterScene() {
  for (int c = 0; c < kZooms; ++c) {
    SubroomTable& zoom = RoomModule::Zoom(ZoomOf(c));
    // Where the hints point depends on which close-up is open, so they are worked out again at
    // each opening and closing.
    zoom.PreOpen = [this] { CheckHint(); };
    zoom.PreClose = [this] { CheckHint(); };
  }
  // The scene's close-ups: their gates are bound once per chapter load and stay for the search.
  std::vector<Closeup> closeups;
  for (int c = 0; c < kZooms; ++c)
    closeups.push_back({.zoom = ZoomOf(c), .free_frame = true, .bind = GateBinding::Room, .closes = false});
  Closeups(std::move(closeups));
  for (int c = 0; c < kZooms; ++c) BindCloseup(ZoomOf(c));

  // The uses: each record points at the tool's own place until the hints rewrite it; each
  // handler sets the look after the use, live and when a chapter load replays the event.
  std::vector<Drop> drops;
  // Each tool gets its hint, its handler and its drop under the same event name. The reference t
  // stays valid in the lambdas because it points into kToolList.
  for (const char* name : {"bottle", "seed", "scoop", "pruners", "key", "handle", "puzzle"}) {
    const Tool& t = *FindTool(name);
    Hint(Event(t.name), {.type = "use", .room = kExitRoom, .zz = kName, .zz_gate = kHostGate,
                         .use_place = UsePlace(t.used, t.name), .inv_obj = PanelItem(t.name)});
    Handlers(Event(t.name), {{"", [this, &t] { UseLook(t); }, Under::Event}});
    // The first place is the gate, which leads into the close-up and sets no condition. The second
    // is the spot inside, where needs is tested: the bottle is refused there until the seed's use
    // is done.
    drops.push_back({.function = std::string("use_") + t.name,
                     .item = PanelItem(t.name),
                     .places = {{.target = GateOf(t.used), .zoom = ZoomOf(t.used), .free_frame = t.fitted_frame},
                                {.target = UsePlace(t.used, t.name),
                                 .accepts = [this, &t] { return !t.needs || Done(t.needs); },
                                 .action = [this, &t] { UseHit(t); }}}});
  }
  Drops(std::move(drops));
  Touches({{.function = "touch_box", .sound = level2::kSounds.Sfx("aud_xx_ho_greenhouse_metal_box"), .bbt = "obj_holvl2box_apply_puzzle",
            .anim = "anm_holvl2box_box", .from_current_frame = true, .room_lock = true},
           {.function = "touch_lock", .sound = level2::kSounds.Sfx("aud_xx_ho_greenhouse_locked_box"),
            .bbt = "obj_holvl2casket_apply_key", .anim = "anm_holvl2casket_lock", .from_current_frame = true, .room_lock = true},
           {.function = "touch_drawer", .sound = level2::kSounds.Sfx("aud_xx_ho_greenhouse_drawer"),
            .bbt = "obj_holvl2drawer_apply_handle", .anim = "anm_holvl2drawer_drawer", .from_current_frame = true,
            .room_lock = true},
           {.function = "touch_soil", .sound = level2::kSounds.Sfx("aud_xx_ho_greenhouse_soil"), .bbt = "obj_holvl2flower_apply_scoop",
            .anim = "anm_holvl2flower_ground_2", .from_current_frame = true, .room_lock = true},
           {.function = "touch_flowers", .sound = level2::kSounds.Sfx("aud_xx_ho_greenhouse_flowers"),
            .bbt = "obj_holvl2tree_apply_pruners", .anim = "anm_holvl2tree_flowers_a", .from_current_frame = true,
            .room_lock = true}});
  TakeReplaySnapshots();
}

// Keeps the objects while they are still as the scene has them. There are five groups because they
// return in different ways and moments: the actions in ReplayReset, the others in ReplayEntry.
// Clearing first keeps a second registration from adding to old entries.
void HoGreenhouse::TakeReplaySnapshots() {
  for (SceneSnapshot* s : {&shadows_, &pictures_, &panel_items_, &panel_pictures_, &actions_}) s->Clear();
  auto keep = [this](SceneSnapshot& into, const std::vector<std::string>& objects) {
    for (const std::string& o : objects) into.Keep(eng(), name(), o);
  };
  keep(pictures_, ReplayPictures());
  for (const Tool& t : kToolList) {
    keep(shadows_, {Shadow(t.name)});
    keep(panel_items_, {PanelItem(t.name)});
    keep(panel_pictures_, {Sprite(t.name) + "_1", Sprite(t.name) + "_2"});
  }
  for (const char* tool : {"bottle", "seed", "scoop", "pruners", "key", "handle", "puzzle"})
    keep(actions_, ActionObjects(tool));
}

// A sequence left over from an earlier visit must not go on into this one, or its last steps would
// fire events and count finds in the new visit.
void HoGreenhouse::StoryEntry() {
  use_seq_.Cancel();
  herbs_seq_.Cancel();
  // The tools of an earlier visit: used ones gone, found ones ready on their panel entries.
  cmn().ho().ProcessHoStart(kScene, true);
}

void HoGreenhouse::ReplayReset() {
  use_seq_.Cancel();
  herbs_seq_.Cancel();
  // The uses of an earlier run undone, their objects back as the scene had them.
  for (const Tool& t : kToolList) saved().set_event(prg().current, Event(t.name), {{"done", 0}, {"start", 0}});
  actions_.Restore(eng().scene());
}

void HoGreenhouse::ReplayEntry() {
  // A shadow comes back only when it is gone; the panel's entries go back under their hub.
  auto& sc = eng().scene();
  pictures_.Restore(sc);
  shadows_.RestoreMissing(sc);
  panel_items_.RestoreInto(sc, kItems);
  panel_pictures_.Restore(sc);
}

// Gives the panel's rows for a stage; a stage other than the two yields an empty list. For the
// tools it also notes which are still marked, so CheckHint depends on this having run.
engine::Json HoGreenhouse::StageList(int n) {
  StageRows rows(*this);
  if (n == kToolsStage) {
    if (!rows.ItemPanel()) return rows.list();
    for (const char* name : {"bottle", "puzzle", "handle", "scoop", "key", "pruners", "seed"}) {
      const Tool& t = *FindTool(name);
      // A blocked tool always gets a marked row, but it is noted as marked at entry just when no
      // use has unmarked it. After the puzzle's use and a new entry, the seed's note is false and
      // its hint object may take clicks.
      const bool marked = t.block != nullptr;
      marked_at_entry_[static_cast<std::size_t>(Index(t))] = marked && !cmn().ho().IsUnmarkedTask(kScene, t.name);
      rows.Item(t.name, HintObject(t.name), marked);
    }
  } else if (n == kHerbsStage) {
    rows.Task(kHerbsTask, {kHerbs});
  }
  return rows.list();
}

// Brings the room view in line with the saved progress: pictures of found tools go, gates of
// finished close-ups are shut and the others opened. CheckHint comes last because it parks hint
// objects on those gates.
void HoGreenhouse::DrawScene() {
  const auto found = FoundFlags();
  for (const Tool& t : kToolList) {
    const std::string picture = RoomPicture(t);
    if (found[static_cast<std::size_t>(Index(t))] && !picture.empty() && Exists(picture)) Delete(picture);
  }
  for (int c = 0; c < kZooms; ++c) {
    if (ZoomComplete(c)) HideZoom(c);
    else if (Exists(GateOf(c))) Set(GateOf(c), {{"active", true}, {"input", true}, {"alpha", 1}});
  }
  CheckHint();
}

// The gate is switched off and hidden, not deleted, so DrawScene can turn it on again when the
// close-up has work in it once more.
void HoGreenhouse::HideZoom(int zoom) {
  if (Exists(GateOf(zoom))) Set(GateOf(zoom), {{"active", false}, {"input", false}, {"alpha", 0}});
}

void HoGreenhouse::Rewarded() {
  if (auto* map = module<IntMapImpl>(IntMapImpl::kObject)) map->DecreaseRoomTasks(kExitRoom);
}

// --- finds ----------------------------------------------------------------------------------------

void HoGreenhouse::ItemFound(const std::string& tool, std::optional<int> kind) {
  // The name comes from a script call, so an unknown one is logged and ignored here, before the
  // pointer is used.
  const Tool* t = FindTool(tool);
  if (!t) return eng().log().debug("ho_greenhouse.ItemFound: '" + tool + "' is no tool of the scene");
  // A release that ends a drag over a tool is no click on it; a tool is found once, in its own
  // close-up, once it is free.
  if (eng().input().dragging() || CurrentStage() != kToolsStage || Found(*t) || !Available(*t) || OpenZoom() != t->lies ||
      !Exists(Sprite(tool)) || !cmn().ho().IsUnfinished(kScene))
    return eng().log().debug("ho_greenhouse.ItemFound: '" + tool + "' cannot be found now");
  // Without a kind the find is an ordinary click, kind 0, which shows its caption at the tool's
  // place.
  Find(*t, kind.value_or(0));
}

// Records a find and tidies up after it. ItemFound calls it for a click, UseHit for the puzzle the
// scoop turns up; both test beforehand that the tool is not yet found, because no such test is
// made here.
void HoGreenhouse::Find(const Tool& t, int kind) {
  const std::string sprite = Sprite(t.name);
  // The blocked tools have an empty room picture, hence the test for an empty name. The tool's own
  // picture stays, as HoItemFind still needs it.
  for (const std::string& o : {Shadow(t.name), HintObject(t.name), RoomPicture(t)})
    if (!o.empty() && Exists(o)) Delete(o);
  engine::Json* rec = SceneRecord();
  FoundFlags();  // a damaged list is repaired before the flag is set
  if (rec && rec->is_object()) (*rec)["items_found"][static_cast<std::size_t>(Index(t))] = 1;
  if (kind == 1) {
    cmn().ho().HoItemFind(sprite, true);
  } else {
    // The caption shows where the tool lay.
    const engine::Point at = eng().scene().field_position(sprite);
    cmn().ho().HoItemFind(sprite, true, false, false, at);
  }
  // The flag has been set by now, so this find counts. If the puzzle is already used and the seed
  // found, taking the bottle finishes the box: it closes and its gate goes.
  if (ZoomComplete(t.lies)) {
    if (OpenZoom() == t.lies) common().CloseSubRoom();
    HideZoom(t.lies);
  } else {
    // A close-up that stays open needs its hints moved off the tool just taken.
    CheckHint();
  }
}

void HoGreenhouse::HerbsFound() {
  // Only the stage-2 list counts the herbs.
  if (CurrentStage() != kHerbsStage || herbs_seq_.Running() || !Exists(kHerbs) || !cmn().ho().IsUnfinished(kScene))
    return eng().log().debug("ho_greenhouse.HerbsFound: the herbs cannot be taken now");
  // The sequence is stored so that a second click during the animation is refused by the test
  // above, and so that the next entry can cancel it. The animation goes on from the frame it
  // shows, or from 0 when it is missing.
  herbs_seq_ = Seq()
                   .Lock({.room = true})
                   .Sound(level2::kSounds.Sfx("aud_ho_greenhouse_anim_loc"))
                   .Frames(kHerbsAnim, "", Exists(kHerbsAnim) ? eng().anim().shown_frame(kHerbsAnim) : 0)
                   .Unlock()
                   .Then([this] {
                     // The herbs are counted after the animation, so they stay in place while it
                     // plays. The room lock is off again by then.
                     DeleteIfPresent(kHerbsShadow);
                     cmn().ho().HoTaskFind(kHerbs, kHerbsTask, true);
                   })
                   .Run();
}

// --- uses -----------------------------------------------------------------------------------------

void HoGreenhouse::UseHit(const Tool& t) {
  // Uses don't overlap: storing a second sequence would lose hold of the first, and both would end
  // in CheckWin.
  if (use_seq_.Running()) return eng().log().debug(std::string("ho_greenhouse.use_") + t.name + ": a use runs already");
  // The scoop digs the puzzle piece out when it still lies in the soil.
  const Tool& puzzle = *FindTool("puzzle");
  // The find must come before the scoop's own steps, as the soil is cleared and the stage test at
  // the end counts uses, not finds. Kind 1 leaves out the caption's place. The names are compared
  // as std::string because t.name is a plain pointer.
  if (t.name == std::string("scoop") && !Found(puzzle)) Find(puzzle, 1);
  const std::string event = Event(t.name), anim = t.anim;
  const std::string func = t.func ? t.func : "";
  // A tool without a frame function plays on from the frame shown now. That is the seed, whose
  // ground animation the bottle later continues with a function of its own; the others begin at 0.
  const double from = !t.func && Exists(anim) ? eng().anim().shown_frame(anim) : 0;
  Sequence s = Seq();
  s.Lock({.room = true})
      .Sound(level2::kSounds.Sfx(std::string("aud_ho_greenhouse_use_") + t.name))
      .Then([this, &t, event] {
        cmn().ho().HoItemUse(t.name);
        // The use is marked done before its animation, and the event fires after it. What depends
        // on Done, such as Available, holds from here on, while the lasting look waits for the
        // end.
        MarkDone(event);
        // These pairs match the block entries of kToolList: the handle's use frees the pruners,
        // the puzzle's use the seed.
        if (t.name == std::string("handle")) cmn().ho().UnmarkItem(kScene, "pruners");
        if (t.name == std::string("puzzle")) cmn().ho().UnmarkItem(kScene, "seed");
      })
      .Frames(anim, func, from);
  // Pulse just starts its animations, so the sequence has to wait the full 1.2 seconds. Otherwise
  // the handler would delete the pictures in the middle of their fade.
  if (!t.pulses.empty()) s.Then([this, &t] { Pulse(t); }).Wait(kFadeEnd);
  // The event sets the look first, then CheckWin decides what comes next. The sequence has no
  // Unlock step because every way through CheckWin ends in lifting the lock.
  use_seq_ = s.Then([this, event] {
                Fire(event);
                CheckWin();
              })
                 .Run();
}

void HoGreenhouse::Pulse(const Tool& t) {
  auto& anim = eng().anim();
  for (const char* picture : t.pulses) {
    const std::string p = picture, shadow = p + "_sh";
    if (!Exists(p)) continue;
    for (engine::Prop prop : {engine::Prop::ScaleX, engine::Prop::ScaleY})
      anim.animate(p, prop, {{0, 1}, {0.2, 1.1}, {0.4, 1}, {0.6, 1.1}, {kPulseEnd, 1}});
    // The shadow fades along with its picture but doesn't beat. The first two keys hold the
    // opacity at 1 until the beats are over.
    for (const std::string& o : {p, shadow})
      if (Exists(o)) anim.animate(o, engine::Prop::Alpha, {{0, 1}, {kPulseEnd, 1}, {kFadeEnd, 0}});
  }
}

// Sets the lasting look of a use, without sound or animation. It also runs on a chapter load, when
// later uses may have removed some objects already, so each helper passes over what is missing.
void HoGreenhouse::UseLook(const Tool& t) {
  const std::string n = t.name;
  const auto del = [this](std::initializer_list<const char*> objects) {
    for (const char* o : objects)
      DeleteIfPresent(o);
  };
  const auto alpha = [this](const char* o) {
    if (Exists(o)) SetAlpha(o, 1);
  };
  const auto input = [this](const char* o) {
    if (Exists(o)) SetInput(o, true);
  };
  // A null function becomes an empty name; the seed is the one that passes it.
  const auto frame = [this](const char* o, const char* func) {
    if (Exists(o)) SetFrame(o, kUsedFrame, func ? func : "");
  };
  if (n == "bottle") {
    del({"obj_holvl2flower_apply_bottle", "spr_holvl2flower_flower", "spr_holvl2flower_flower_sh", "spr_greenhouse_flower_seed"});
    frame("anm_holvl2flower_ground", "func_flower_get");
    alpha("spr_greenhouse_flower_sprig");
    // The bottle, the key and the pruners each bring out one of the three herb pictures, so all
    // three show once every use is done.
    alpha("spr_greenhouse_herb_get_1");
  } else if (n == "seed") {
    del({"obj_holvl2flower_apply_seed"});
    frame("anm_holvl2flower_ground", nullptr);
    alpha("spr_greenhouse_flower_seed");
    // The flower close-up opens its drop spots one after another: the scoop's look turns on the
    // seed's spot, the seed's look the bottle's. This is the same order as the needs fields.
    input("obj_holvl2flower_apply_bottle");
  } else if (n == "scoop") {
    del({"obj_holvl2flower_apply_scoop", "spr_greenhouse_flower_soil_1"});
    if (Exists("anm_holvl2flower_ground_2")) Set("anm_holvl2flower_ground_2", {{"z", 5}});
    frame("anm_holvl2flower_ground_2", "func_scoop_use");
    alpha("spr_greenhouse_flower_soil_2");
    input("obj_holvl2flower_apply_seed");
  } else if (n == "pruners") {
    del({"obj_holvl2tree_apply_pruners", "spr_holvl2tree_flower1", "spr_holvl2tree_flower1_sh", "spr_holvl2tree_flower2",
         "spr_holvl2tree_flower2_sh", "spr_greenhouse_tree_flowers"});
    frame("anm_holvl2tree_flowers_a", "func_flower_get");
    alpha("spr_greenhouse_tree_cut_flowers");
    alpha("spr_greenhouse_herb_get_3");
  } else if (n == "key") {
    del({"obj_holvl2casket_apply_key", "spr_holvl2casket_herbs2", "spr_holvl2casket_herbs2_sh", "spr_greenhouse_casket_closed"});
    frame("anm_holvl2casket_lock", "func_casket_opn");
    alpha("spr_greenhouse_casket_open");
    alpha("spr_greenhouse_herb_get_2");
  } else if (n == "handle") {
    del({"obj_holvl2drawer_apply_handle", "spr_greenhouse_pruners_lock"});
    frame("anm_holvl2drawer_drawer", "func_drawer_opn");
    alpha("spr_greenhouse_drawer_open");
    // The pruners can be clicked from now on. The input goes with their block: ItemFound would
    // still refuse them without the handle's use done.
    input("spr_greenhouse_pruners");
  } else if (n == "puzzle") {
    del({"obj_holvl2box_apply_puzzle", "spr_greenhouse_seed_lock"});
    frame("anm_holvl2box_box", "func_box_opn");
    alpha("spr_greenhouse_box_open");
    input("spr_greenhouse_seed");
  }
}

// Ends each use. Either the stage turns, or a finished close-up is closed, or the hints move on;
// the lock is lifted in all cases.
void HoGreenhouse::CheckWin() {
  int done = 0;
  for (const std::string& e : ho_hint_progress_names()) done += Done(e) ? 1 : 0;
  if (done == kTools) {
    // The new stage goes into the record before the panels change, so the current stage already
    // reads as the herbs when Stage2 runs.
    if (engine::Json* rec = SceneRecord(); rec && rec->is_object()) (*rec)["stage"]["current"] = kHerbsStage;
    Stage2();
    return;
  }
  if (const auto open = OpenZoom()) {
    // With the puzzle just used, the box is finished only if the bottle and the seed are found
    // too. The seed was blocked until this use, so the box stays open for it.
    if (ZoomComplete(*open)) {
      common().CloseSubRoom();
      HideZoom(*open);
    } else {
      CheckHint();
    }
  }
  cmn().Lock(0);
}

// The same turn as at the end of CheckWin, tested when the scene opens. Once the record stands on
// the herbs the first test returns, so the turn is not made again here.
void HoGreenhouse::OpenWinTest() {
  // A scene stored with every use done but still on the tools turns to the herbs now.
  if (CurrentStage() != kToolsStage) return;
  for (const std::string& e : ho_hint_progress_names())
    if (!Done(e)) return;
  if (engine::Json* rec = SceneRecord(); rec && rec->is_object()) (*rec)["stage"]["current"] = kHerbsStage;
  Stage2();
}

// Returns whether the turn was made. The record must already stand on the herbs, so the scripted
// stage_2 can repeat the panel change but can't skip the tools.
bool HoGreenhouse::StageTurn(int n) {
  if (n != kHerbsStage || CurrentStage() != kHerbsStage) return false;
  Stage2();
  return true;
}

void HoGreenhouse::Stage2() {
  // The index is read before closing, since afterwards no close-up is open to ask for. CheckWin
  // leaves both the closing and the unlocking to this method when the stage ends.
  if (const auto open = OpenZoom()) {
    common().CloseSubRoom();
    HideZoom(*open);
  }
  cmn().Lock(0);
  ItemPanelToTaskPanel(kHerbsStage);
}

// --- the hints ------------------------------------------------------------------------------------

void HoGreenhouse::SetHint(const Tool& t, const std::string& type, const std::string& place, const std::string& inv_obj) {
  const std::string event = Event(t.name);
  auto it = ctx().game->hint.find(event);
  if (it == ctx().game->hint.end()) return eng().log().debug(name() + ": no hint record " + event + " to rewrite");
  it->second.type = type;
  it->second.use_place = place;
  if (type == "use") it->second.inv_obj = inv_obj;
}

// Moves a hint object under another object, so that it goes where that one is. If either is gone,
// it stays where it was.
void HoGreenhouse::Park(const std::string& hint, const std::string& at) {
  if (Exists(hint) && Exists(at)) eng().scene().attach(hint, at);
}

// Works out all hints anew from the finds, the uses and the open close-up, keeping nothing from
// the last call. The hint objects are placed first, then each unfinished use is pointed at the
// next step towards it, and last the hint objects' input is set.
void HoGreenhouse::CheckHint() {
  const auto found = FoundFlags();
  const auto is_found = [&](const char* tool) { return found[static_cast<std::size_t>(Index(*FindTool(tool)))]; };
  const auto open = OpenZoom();
  if (open) {
    // The hint objects: on their pictures in the open close-up, else on its close button.
    std::string target;
    for (int c = 0; c < kZooms; ++c)
      for (const char* tool : kLies[static_cast<std::size_t>(c)]) {
        if (is_found(tool)) continue;
        if (c == *open) {
          Park(HintObject(tool), Sprite(tool));
          // The target is the first tool here that can be taken now. In the box with the puzzle
          // not yet used, the bottle is chosen and the seed passed over; with the bottle taken,
          // the target stays empty.
          if (target.empty() && Available(*FindTool(tool))) target = HintObject(tool);
        } else {
          Park(HintObject(tool), kCloseButton);
        }
      }
    // A hint whose goal lies in another close-up first sends the player to what can still be taken
    // here, and to the close button when nothing is left.
    const std::string elsewhere = target.empty() ? std::string(kCloseButton) : target;
    for (int c = 0; c < kZooms; ++c)
      for (const char* tool : kUsed[static_cast<std::size_t>(c)]) {
        const Tool& t = *FindTool(tool);
        if (is_found(tool) && Done(Event(tool))) continue;
        if (is_found(tool)) {
          // A found tool used in this very close-up is the one case here that points at a drop
          // with its panel item. Used elsewhere, it becomes a click on the way there.
          if (c == *open) SetHint(t, "use", UsePlace(c, tool), PanelItem(tool));
          else SetHint(t, "click", elsewhere);
        } else if (Available(t)) {
          SetHint(t, "click", t.lies == *open ? HintObject(tool) : elsewhere);
        } else if (!target.empty()) {
          SetHint(t, "click", target);
        } else {
          const Tool& b = *FindTool(t.block_tool);
          if (is_found(t.block_tool)) SetHint(t, "use", UsePlace(b.used, b.name), PanelItem(b.name));
          else SetHint(t, "click", kCloseButton);
        }
      }
  } else {
    // With no close-up open the hint objects wait on the gates of the close-ups their tools lie
    // in, and every hint below is a click on some gate.
    for (int c = 0; c < kZooms; ++c)
      for (const char* tool : kLies[static_cast<std::size_t>(c)])
        if (!is_found(tool)) Park(HintObject(tool), GateOf(c));
    for (int c = 0; c < kZooms; ++c)
      for (const char* tool : kUsed[static_cast<std::size_t>(c)]) {
        const Tool& t = *FindTool(tool);
        if (is_found(tool) && Done(Event(tool))) continue;
        if (is_found(tool)) {
          SetHint(t, "click", GateOf(c));
        } else if (Available(t)) {
          SetHint(t, "click", GateOf(t.lies));
        } else {
          const Tool& b = *FindTool(t.block_tool);
          // A blocked tool is led through the tool that frees it. For the pruners that is the
          // casket's gate while the handle still lies there, and the drawer's gate once it is
          // found.
          SetHint(t, "click", GateOf(is_found(t.block_tool) ? b.used : b.lies));
        }
      }
  }
  // A hint object takes clicks only on its own picture: parked on a gate or the close button it
  // leaves their clicks to them. A tool marked when the list was built waits for the next entry.
  auto& sc = eng().scene();
  for (const Tool& t : kToolList) {
    const std::string hint = HintObject(t.name);
    if (!Exists(hint)) continue;
    const engine::Object* o = sc.get(sc.find(hint));
    const engine::Object* parent = o ? sc.get(o->parent) : nullptr;
    // The place is read from the actual parent and not from the branches above, because Park moves
    // nothing when an object is missing. An object without a parent counts as not at home.
    const bool home = parent && parent->name == Sprite(t.name);
    SetInput(hint, home && !found[static_cast<std::size_t>(Index(t))] && !marked_at_entry_[static_cast<std::size_t>(Index(t))]);
  }
}

}  // namespace game
