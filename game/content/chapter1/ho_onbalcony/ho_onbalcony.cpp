/*
 * Runs a hidden-object scene with four views, three notes and the balcony behind them. The found
 * flags sit in the scene record's state, one list per view shaped like kItemNames, and are read
 * through State(), which first rebuilds a damaged shape. A click reaches ItemFound, which sets the
 * flag before it hands the find on; a tool that hits its container reaches ToolHit, which unmarks
 * the task kept behind it. When a view opens or closes, CheckHint moves the click areas, tints the
 * panel rows and sets the input from current_screen_ and those flags.
 */
#include "game/content/chapter1/ho_onbalcony/ho_onbalcony.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/input.hpp"
#include "engine/services.hpp"
#include "game/services/interface_impl.hpp"
#include "game/services/common_impl.hpp"
#include "game/services/hidden_objects.hpp"
#include "game/services/progress_flags.hpp"
#include "game/services/sound.hpp"
#include "game/services/texts.hpp"
#include "game/core/common.hpp"
#include "game/widgets/interface_hopanels.hpp"
#include "game/core/saved_state.hpp"

namespace game {

namespace {

// The one item made of several pieces. Code that meets this name works with a list of five flags
// and numbered objects instead of a single flag and object.
constexpr const char* kBattery = "battery";

// Pieces count from 1: Battery(3) is "battery3", which Sprite turns into "spr_onbalcony_battery3"
// and Area into "obj_onbalcony_battery3".
std::string Battery(int k) { return "battery" + std::to_string(k); }

HoSceneDesc OnbalconyDesc() {
  HoSceneDesc d;
  d.scene = HoOnbalcony::kScene;
  d.exit_room = "rm_street";
  d.exit_gate = HoOnbalcony::kGate;
  d.ambience = "assets/levels/level1/audio/env/aud_ho_onbalcony_env";
  d.win_hint = {.type = "win", .room = "rm_street", .zz = HoOnbalcony::kName, .zz_gate = HoOnbalcony::kHostGate};
  d.reward = "inv_silvereye";
  d.deleted_with_reward = {HoOnbalcony::kHostGate};
  d.last_stage = 1;
  d.shadows = true;
  // Keep these in step with the rows of kTasks whose marked is true: Locked and ItemFound go by
  // the table, not by this list.
  d.marked_tasks = {"gloves", "silvereye"};
  // The battery entry names the shadows of 2 to 5. The shadow of battery 1, like those of the
  // single items, is kept in shadows_ by RegisterScene and returns in ReplayEntry.
  d.replay_tasks = {{"trebleclef", 1, false, {"spr_onbalcony_trebleclef"}},
                    {"shoe", 1, false, {"spr_onbalcony_shoe"}},
                    {"watch", 1, false, {"spr_onbalcony_watch"}},
                    {"battery", 5, false,
                     {"spr_onbalcony_battery1", "spr_onbalcony_battery2", "spr_onbalcony_battery3", "spr_onbalcony_battery4",
                      "spr_onbalcony_battery5", "spr_onbalcony_battery2_shadow", "spr_onbalcony_battery3_shadow",
                      "spr_onbalcony_battery4_shadow", "spr_onbalcony_battery5_shadow"}},
                    {"lock", 1, false, {"spr_onbalcony_lock"}},
                    {"ladder", 1, false, {"spr_onbalcony_ladder", "obj_onbalcony_ladder_2"}},
                    {"feather", 1, false, {"spr_onbalcony_feather"}},
                    {"gloves", 1, true, {"spr_onbalcony_gloves"}},
                    {"collar", 1, false, {"spr_onbalcony_collar", "obj_onbalcony_collar_2"}},
                    {"corkscrew", 1, false, {"spr_onbalcony_corkscrew", "obj_onbalcony_corkscrew_2"}},
                    {"silvereye", 1, true, {"spr_onbalcony_silvereye"}},
                    {"bird", 1, false, {"spr_onbalcony_bird"}}};
  return d;
}

// A whole number at position i; a fraction or a non-number is none (the checked exposes would
// truncate a fraction).
std::optional<int> IntArg(const engine::Args& a, std::size_t i) {
  if (a.size() <= i || !a[i].is_number()) return std::nullopt;
  const double v = a[i].get<double>();
  // The cast drops the fraction, so the comparison below holds for whole numbers only: 3.0 gives
  // 3, while 2.5 becomes 2, differs and gives none.
  const int n = static_cast<int>(v);
  return n == v ? std::optional<int>(n) : std::nullopt;
}


}  // namespace

// The row order matters: RowOf turns a position here into the panel row that CheckHint tints. The
// view numbers agree with kItemNames, where view 1 is index 0.
const std::array<HoOnbalcony::TaskRow, 12> HoOnbalcony::kTasks = {{
    {"trebleclef", 1, false, 1, false},
    {"shoe", 1, false, 4, true},
    {"watch", 1, false, 4, true},
    {"battery", kBatteries, false, 4, true},
    {"lock", 1, false, 4, true},
    {"ladder", 1, false, 3, false},
    {"feather", 1, false, 4, true},
    {"gloves", 1, true, 4, true},
    {"collar", 1, false, 4, true},
    {"corkscrew", 1, false, 4, true},
    {"silvereye", 1, true, 4, true},
    {"bird", 1, false, 2, false},
}};

// An item's position is also its index in the saved state, so reordering a list would make
// existing saves mark other items. The batteries are at view 4, position 5, so battery 3 is
// state[3][5][2].
const std::array<std::vector<const char*>, HoOnbalcony::kBalcony> HoOnbalcony::kItemNames = {{
    {"trebleclef"},
    {"bird"},
    {"ladder"},
    {"shoe", "watch", "lock", "feather", "collar", "battery", "gloves", "corkscrew", "silvereye"},
}};

// The order is fixed by the callers: use_knife takes entry 0 and use_amulet entry 1. The last name
// in an entry is the task that the tool sets free.
const std::array<HoOnbalcony::Tool, 2> HoOnbalcony::kTools = {{
    {"knife", "use_holvl1knife", "anm_onbalcony_suitcase", "assets/levels/level1/audio/sfx/aud_ho_onbalcony_cut", "gloves"},
    {"amulet", "use_holvl1amulet", "anm_onbalcony_casket", "assets/levels/level1/audio/sfx/aud_ho_onbalcony_uinsert",
     "silvereye"},
}};

// The drag pieces are built from kTools, so each piece name that comes back in ToolHit has an
// entry there.
HoOnbalcony::HoOnbalcony(Runtime& rt) : HoSceneFrame(rt, OnbalconyDesc()) {
  // Each tool is dragged onto its container; a miss puts it back where it lay.
  PieceDragDesc drag{.fly = kFly, .holder = kName, .take_sound = kTakeToolSound, .back_to_rest = true};
  for (const Tool& t : kTools)
    drag.pieces.push_back(
        {.name = t.name, .object = Sprite(t.name), .place = UsePlace(t), .shadows = {Sprite(t.name) + "_sh"}});
  drag.hit = [this](const DragPiece& tool, engine::Point) { ToolHit(tool); };
  tools_.emplace(rt, std::move(drag));
  expose("ItemFound", [this](const engine::Args& a) {
    if (a.empty() || !a[0].is_string()) {
      eng().log().debug("ho_onbalcony.ItemFound: expects an item of the scene; nothing is found");
      return engine::Json();
    }
    // A missing or fractional number arrives as none. ItemFound refuses that for a battery and
    // ignores the number for other items.
    ItemFound(a[0].get<std::string>(), IntArg(a, 1));
    return engine::Json();
  });
  expose("OpenNote", [this](const engine::Args& a) {
    // Without a usable number 0 is passed, which lies outside 1 to 3, so OpenNote logs it and
    // changes nothing.
    OpenNote(IntArg(a, 0).value_or(0));
    return engine::Json();
  });
  expose("CloseNote", [this](const engine::Args& a) {
    CloseNote(IntArg(a, 0).value_or(0));
    return engine::Json();
  });
  ExposeChecked("StartDrag", &HoOnbalcony::StartDrag, {.names = {"the tool"}});
  ExposeChecked("use_knife", &HoOnbalcony::use_knife);
  ExposeChecked("use_amulet", &HoOnbalcony::use_amulet);
}

std::vector<std::string> HoOnbalcony::ho_hint_progress_names() const {
  return {kTools[0].event, kTools[1].event};
}

// Rows count from 1 so that 0 can mean "no such task": "shoe" gives 2. Callers subtract 1 before
// they index kTasks.
int HoOnbalcony::RowOf(const std::string& task) {
  for (std::size_t i = 0; i < kTasks.size(); ++i)
    if (task == kTasks[i].task) return static_cast<int>(i) + 1;
  return 0;
}

// The areas come in battery order, so callers get the battery number as index + 1. Other items
// have exactly one area.
std::vector<std::string> HoOnbalcony::AreasOf(const std::string& item) const {
  if (item != kBattery) return {Area(item)};
  std::vector<std::string> out;
  for (int k = 1; k <= kBatteries; ++k) out.push_back(Area(Battery(k)));
  return out;
}

// k is read for batteries only; callers pass 0 for the rest.
std::string HoOnbalcony::SpriteOfArea(const std::string& item, int k) const {
  return item == kBattery ? Sprite(Battery(k)) : Sprite(item);
}

// --- the record -----------------------------------------------------------------------------------

void HoOnbalcony::RecordDefaults(engine::Json& rec) {
  engine::Json state = engine::Json::array();
  for (const auto& view : kItemNames) {
    engine::Json flags = engine::Json::array();
    // The name is wrapped in a string so that the text is compared and not two pointers. A battery
    // entry becomes five zeros, another item a single 0.
    for (const char* item : view) flags.push_back(std::string(item) == kBattery ? engine::Json({0, 0, 0, 0, 0}) : engine::Json(0));
    state.push_back(std::move(flags));
  }
  rec["state"] = std::move(state);
}

// Returns null only when there is no usable record. Otherwise the caller gets a list whose shape
// matches kItemNames, so it can index by view, position and battery without further checks.
engine::Json* HoOnbalcony::State() {
  engine::Json* rec = SceneRecord();
  if (!rec || !rec->is_object()) return nullptr;
  // A missing key is added here as null, which fails the array test and leads to the rebuild.
  engine::Json& state = (*rec)["state"];
  // Once one part fails, sound stops both loops, so no deeper element of a malformed list is
  // indexed.
  bool sound = state.is_array() && state.size() == kItemNames.size();
  for (std::size_t v = 0; sound && v < kItemNames.size(); ++v) {
    sound = state[v].is_array() && state[v].size() == kItemNames[v].size();
    for (std::size_t p = 0; sound && p < kItemNames[v].size(); ++p) {
      const engine::Json& f = state[v][p];
      if (std::string(kItemNames[v][p]) != kBattery) sound = IsFlag(f);
      else sound = f.is_array() && f.size() == kBatteries && std::all_of(f.begin(), f.end(), IsFlag);
    }
  }
  if (sound) return &state;
  // A damaged state is rebuilt from the finds the record lists.
  eng().log().debug("win_onbalcony: the saved state " + state.dump() + " is damaged; it is rebuilt from the finds");
  // All flags go back to 0 first; the loop then sets those whose sprite name appears among the
  // finds.
  RecordDefaults(*rec);
  const engine::Json found = rec->value("found", engine::Json::array());
  // A found entry that is no array counts as empty, and an element without an object name matches
  // no sprite.
  for (const engine::Json& f : found.is_array() ? found : engine::Json::array()) {
    const std::string object = f.is_object() ? f.value("object", std::string()) : std::string();
    for (std::size_t v = 0; v < kItemNames.size(); ++v)
      for (std::size_t p = 0; p < kItemNames[v].size(); ++p) {
        const std::string item = kItemNames[v][p];
        if (item != kBattery && object == Sprite(item)) (*rec)["state"][v][p] = 1;
        // The loop is entered for the batteries only. A listed "spr_onbalcony_battery4" sets index
        // 3 of the five flags.
        for (int k = 1; item == kBattery && k <= kBatteries; ++k)
          if (object == Sprite(Battery(k))) (*rec)["state"][v][p][k - 1] = 1;
      }
  }
  return &(*rec)["state"];
}

// The three numbers have different bases: view counts from 1, pos from 0, and k from 1 with 0 for
// an item that is no battery. Without a record nothing counts as found.
bool HoOnbalcony::Found(int view, int pos, int k) {
  engine::Json* s = State();
  if (!s) return false;
  const engine::Json& f = (*s)[view - 1][pos];
  return k > 0 ? f.is_array() && f[k - 1] == 1 : f == 1;
}

bool HoOnbalcony::BatteriesFound(int view, int pos) {
  for (int k = 1; k <= kBatteries; ++k)
    if (!Found(view, pos, k)) return false;
  return true;
}

// Both conditions are needed: the table says the task starts locked, and the hidden-object service
// says whether ToolHit has unmarked it since. A name outside kTasks is never locked.
bool HoOnbalcony::Locked(const std::string& task) {
  const int row = RowOf(task);
  return row > 0 && kTasks[row - 1].marked && !cmn().ho().IsUnmarkedTask(kScene, task);
}

bool HoOnbalcony::OpenItem(int view, int pos) {
  const std::string item = kItemNames[view - 1][pos];
  // The battery row stays open until the fifth is found, so four found batteries still give true.
  if (item == kBattery) return !BatteriesFound(view, pos);
  return !Found(view, pos) && !Locked(item);
}

// True only when each item of the view is found, where the batteries count as found once all five
// are.
bool HoOnbalcony::NoteComplete(int view) {
  for (std::size_t p = 0; p < kItemNames[view - 1].size(); ++p) {
    const bool battery = std::string(kItemNames[view - 1][p]) == kBattery;
    if (battery ? !BatteriesFound(view, static_cast<int>(p)) : !Found(view, static_cast<int>(p))) return false;
  }
  return true;
}

// --- the frame's hooks ----------------------------------------------------------------------------

void HoOnbalcony::RegisterScene() {
  for (const Tool& t : kTools) {
    // The hint names the container as the place of use and the tool's sprite as the object to use
    // there.
    Hint(t.event, {.type = "use", .room = "rm_street", .zz = kName, .zz_gate = kHostGate, .use_place = UsePlace(t),
                   .inv_obj = Sprite(t.name)});
    const std::string frees = t.frees, anim = t.anim, tool = t.name;
    // The end handler sets the container to its opened frame and lets the freed item's sprite take
    // input. The strings are captured by value because the handlers outlive this loop.
    Handlers(t.event, {{"_beg", [this, tool] { tools_->Remove(tool); }},
                       {"_end", [this, anim, frees] {
                          SetFrame(anim, kOpenedFrame);
                          SetInput(Sprite(frees), true);
                        }}});
  }
  // The tools' start look, for the replay.
  actions_.Clear();
  // Both snapshots are emptied first, so registering again doesn't add to what an earlier run
  // kept.
  shadows_.Clear();
  for (const Tool& t : kTools)
    for (const std::string& o : {UsePlace(t), std::string(t.anim), Sprite(t.name), Sprite(t.name) + "_sh"})
      actions_.Keep(eng(), name(), o);
  // The battery row has no sprite of its own name, so battery 1 stands for it here.
  for (const TaskRow& r : kTasks)
    if (r.shadow) shadows_.Keep(eng(), name(), Sprite(r.task == std::string(kBattery) ? Battery(1) : r.task) + "_shadow");
}

void HoOnbalcony::StoryEntry() {
  // The batteries found since the chapter was loaded.
  for (const std::string& s : selected_multi_tasks_)
    DeleteIfPresent(s);
  // Every other find of an earlier visit too: a found item's flight leaves it on its panel row.
  cmn().ho().ProcessHoStart(kScene, true);
}

void HoOnbalcony::ReplayReset() {
  // The view and both sequences are reset before the objects are restored; a fade or tool action
  // still running could otherwise change them afterwards.
  current_screen_ = kBalcony;
  note_seq_.Cancel();
  tool_seq_.Cancel();
  tools_->Reset();
  // The tools first: their events undone, their objects back as the scene had them.
  for (const Tool& t : kTools) saved().set_event(prg().current, t.event, {{"done", 0}, {"start", 0}});
  actions_.Restore(eng().scene());
}

void HoOnbalcony::ReplayEntry() {
  // The shadows last: only a missing one comes back.
  shadows_.RestoreMissing(eng().scene());
}

// The stage number is ignored, as the scene has one stage and one list. The batteries form a
// single row with five areas and a count of 5.
engine::Json HoOnbalcony::StageList(int /*n*/) {
  StageRows rows(*this);
  for (const TaskRow& r : kTasks) rows.Task(r.task, AreasOf(r.task), r.count, r.marked);
  return rows.list();
}

void HoOnbalcony::DrawScene() { CheckHint(); }

// --- the views ------------------------------------------------------------------------------------

void HoOnbalcony::CheckHint() {
  auto& sc = eng().scene();
  for (int v = 1; v <= kBalcony; ++v) {
    const bool on = v == current_screen_;
    if (v <= kNotes && Exists(Note(v))) Show(Note(v), on ? 1 : 0, on);
    // Where an area waits while its view is off screen: a note's areas on that note's small
    // picture, the balcony's on the common hints object.
    const std::string parking = v <= kNotes ? SmallNote(v) : std::string(kHints);
    for (std::size_t p = 0; p < kItemNames[v - 1].size(); ++p) {
      const std::string item = kItemNames[v - 1][p];
      const auto areas = AreasOf(item);
      for (std::size_t i = 0; i < areas.size(); ++i) {
        if (!Exists(areas[i])) continue;
        const int k = item == kBattery ? static_cast<int>(i) + 1 : 0;
        const bool found = Found(v, static_cast<int>(p), k);
        const std::string sprite = SpriteOfArea(item, k);
        // On its own view an unfound item's area is attached to the item's sprite. The area of a
        // found item is left alone there, since the sprite may be gone.
        if (on && !found && Exists(sprite)) sc.attach(areas[i], sprite);
        else if (!on && Exists(parking)) sc.attach(areas[i], parking);
      }
      // Only items that can still be found change their row's tint, which is set while their view
      // is off screen. Found and locked items keep the look they have.
      if (OpenItem(v, static_cast<int>(p))) TintTaskRow(RowOf(item), !on);
    }
  }
  // Input is worked out after the areas have moved. A small note whose items are all found stops
  // taking clicks, in line with the refusal in OpenNote.
  CheckHintInput();
  for (int n = 1; n <= kNotes; ++n)
    if (Exists(SmallNote(n))) SetInput(SmallNote(n), !NoteComplete(n));
}

// With a note open, only that note's unfound items take input; the balcony's areas and those of
// the other notes are switched off.
void HoOnbalcony::CheckHintInput() {
  auto& sc = eng().scene();
  for (int v = 1; v <= kBalcony; ++v) {
    const bool on = v == current_screen_;
    for (std::size_t p = 0; p < kItemNames[v - 1].size(); ++p) {
      const std::string item = kItemNames[v - 1][p];
      const auto areas = AreasOf(item);
      for (std::size_t i = 0; i < areas.size(); ++i) {
        if (!sc.exists(areas[i])) continue;
        const int k = item == kBattery ? static_cast<int>(i) + 1 : 0;
        const bool open = !Found(v, static_cast<int>(p), k) && !Locked(item);
        // A note's items hang on their small note while the balcony shows.
        const bool input = on ? open : (current_screen_ == kBalcony && v <= kNotes && open);
        sc.set_prop(areas[i], "input", input);
      }
    }
  }
}

void HoOnbalcony::OpenNote(int n) {
  if (n < 1 || n > kNotes) return eng().log().debug("ho_onbalcony.OpenNote: there is no note " + std::to_string(n));
  if (n == current_screen_ || NoteComplete(n) || !Exists(Note(n)))
    return eng().log().debug("ho_onbalcony.OpenNote: note " + std::to_string(n) + " cannot be opened now");
  // The view changes before the fade starts, so a second call for the same note is refused at
  // once. The areas follow when CheckHint runs at the end.
  current_screen_ = n;
  const std::string note = Note(n);
  note_seq_.Cancel();
  note_seq_ = Seq()
                  .Lock({.room = true})
                  .Sound(kClickSound)
                  .Then([this, note] { SetInput(note, true); })
                  .Animate(note, engine::Prop::Alpha, {{0, 0}, {kNoteFade, 1}})
                  .Then([this, n, note] {
                    // Notes 1 and 2 show a text once they have faded in; note 3 has none.
                    if (n != 3) cmn().texts().ShowBbt(note);
                  })
                  .Unlock()
                  .Then([this] { CheckHint(); })
                  .Run();
}

void HoOnbalcony::CloseNote(int n) {
  if (n < 1 || n > kNotes) return eng().log().debug("ho_onbalcony.CloseNote: there is no note " + std::to_string(n));
  if (n != current_screen_ || !Exists(Note(n)))
    return eng().log().debug("ho_onbalcony.CloseNote: note " + std::to_string(n) + " is not open");
  // From here on ItemFound refuses this note's items, although the note is still fading out.
  current_screen_ = kBalcony;
  const std::string note = Note(n);
  note_seq_.Cancel();
  note_seq_ = Seq()
                  .Lock({.room = true})
                  .Sound(kUnclickSound)
                  .Then([this, note] { SetInput(note, false); })
                  .Animate(note, engine::Prop::Alpha, {{0, 1}, {kNoteFade, 0}})
                  .Unlock()
                  .Then([this] { CheckHint(); })
                  .Run();
}

// --- finds ----------------------------------------------------------------------------------------

void HoOnbalcony::ItemFound(const std::string& item, std::optional<int> k) {
  // view doubles as the search result: 0 means not found, and it ends the outer loop once set.
  // "collar" gives view 4, position 4.
  int view = 0, pos = -1;
  for (int v = 1; v <= kBalcony && !view; ++v)
    for (std::size_t p = 0; p < kItemNames[v - 1].size(); ++p)
      if (item == kItemNames[v - 1][p]) {
        view = v;
        pos = static_cast<int>(p);
        break;
      }
  const bool battery = item == kBattery;
  if (!view || (battery && (!k || *k < 1 || *k > kBatteries)))
    return eng().log().debug("ho_onbalcony.ItemFound: '" + item + (k ? " " + std::to_string(*k) : std::string()) +
                             "' is no item of the scene");
  const int n = battery ? *k : 0;
  // A release that ends a tool's drag over an item is no click on it.
  if (eng().input().dragging() || view != current_screen_ || Found(view, pos, n) || Locked(item) || !State() || !cmn().ho().IsUnfinished(kScene))
    return eng().log().debug("ho_onbalcony.ItemFound: '" + item + "' cannot be found now");
  auto& sc = eng().scene();
  const std::string name = battery ? Battery(n) : item;
  const std::string sprite = Sprite(name), area = Area(name), shadow = Sprite(name) + "_shadow";
  // The earlier test for a null State() makes this dereference valid. The flag is written before
  // the find is reported and before NoteComplete reads it below.
  engine::Json& state = *State();
  if (battery) state[view - 1][pos][n - 1] = 1;
  else state[view - 1][pos] = 1;
  if (Exists(area)) {
    // The area leaves the sprite for the hints object and loses its input, so it no longer depends
    // on a sprite that is about to go.
    if (Exists(kHints)) sc.attach(area, kHints);
    SetInput(area, false);
  }
  DeleteIfPresent(shadow);
  if (battery) {
    cmn().ho().HoTaskFind(sprite, kBattery, true);
    // Remembered so that StoryEntry can delete this battery if its sprite is present again on a
    // later entry.
    selected_multi_tasks_.push_back(sprite);
  } else if (RowOf(item) > 0 && kTasks[RowOf(item) - 1].marked && Exists(sprite)) {
    FindFromBeside(sprite, item);
  } else {
    cmn().ho().HoTaskFind(sprite, item, true);
  }
  // Each note holds a single item, so finding it completes the note and closes it at once.
  if (view <= kNotes && view == current_screen_ && NoteComplete(view)) {
    SetInput(SmallNote(view), false);
    CloseNote(view);
  }
}

// --- the tools ------------------------------------------------------------------------------------

void HoOnbalcony::StartDrag(const std::string& tool) {
  // The name comes from the scene's script, so an unknown one is refused before Take is called.
  if (!tools_->Find(tool)) return eng().log().debug("ho_onbalcony.StartDrag: '" + tool + "' is no tool of the scene");
  tools_->Take(tool, true);
}

void HoOnbalcony::UseTool(int i) {
  const Tool& t = kTools[static_cast<std::size_t>(i)];
  // A missing sprite is taken to mean that the tool has been used: the event's "_beg" handler
  // removes it.
  if (!Exists(Sprite(t.name))) return eng().log().debug(std::string("ho_onbalcony.use_") + t.name + ": the " + t.name + " is used already");
  tools_->Drop(t.name);
}

void HoOnbalcony::ToolHit(const DragPiece& tool) {
  const auto t = std::find_if(kTools.begin(), kTools.end(), [&](const Tool& x) { return tool.name == x.name; });
  // Copied so that the callback owns the name. Once the tool has done its work the task is
  // unmarked, which makes Locked false, and the area gets input: the knife frees the gloves, the
  // amulet the silver eye.
  const std::string frees = t->frees;
  tool_seq_ = tools_->UseTool({.event = t->event, .place = kName, .sound = t->sound, .anim = t->anim, .then = [this, frees] {
                                 cmn().ho().UnmarkTask(kScene, frees);
                                 SetInput(Area(frees), true);
                               }});
}

}  // namespace game
