// Hidden-object scenes: the scene's record, finds, marked tasks, captions and the clean-up of
// found objects on re-entry.
#include "game/services/hidden_objects.hpp"

#include <cmath>
#include <stdexcept>

#include "engine/animation.hpp"
#include "engine/services.hpp"
#include "engine/text_metrics.hpp"
#include "game/services/ho_panel_glue.hpp"
#include "game/services/interface_impl.hpp"
#include "game/services/achievements.hpp"
#include "game/services/common_impl.hpp"
#include "game/services/sound.hpp"
#include "game/core/common.hpp"
#include "game/core/exposed_args.hpp"
#include "game/widgets/interface.hpp"
#include "game/widgets/widget_ids.hpp"
#include "game/core/module_names.hpp"
#include "game/core/room.hpp"

namespace game {

namespace {

// The inventory look is addressed as a scene object, the task panel look as a module to call.
constexpr const char* kInventoryLook = "int_inventory_impl";
constexpr const char* kTaskPanelLook = "int_taskpanel_impl";

// A caption switch shows the caption only when it is the number 1.
bool CaptionOn(const engine::Args& a, std::size_t i) {
  // Neither true nor the text "1" switches the caption on, and such values raise no error.
  return !args::Absent(a, i) && a[i].is_number() && a[i].get<double>() == 1;
}

// The text of an entry's field, "" when it is not a text.
std::string TextField(const engine::Json& entry, const char* field) {
  if (!entry.is_object()) return "";
  auto it = entry.find(field);
  return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A name without a prefix part is used whole, so the names built from it below are never left
// without a stem.
std::string AfterPrefix(const std::string& name) { return Common::GetObjectName(name).value_or(name); }

}  // namespace

HiddenObjects::HiddenObjects(CommonImpl& owner) : ServiceComponent(owner) {
  const auto two = [](const char* first, const char* second) {
    return engine::ArgSignature{.names = {first, second}, .required = 2};
  };
  expose("InitHo", &HiddenObjects::InitHo, {.names = {"the scene"}, .required = 1});
  expose("SetMarkedTask", &HiddenObjects::SetMarkedTask, two("the scene", "the name"));
  expose("UnmarkTask", &HiddenObjects::UnmarkTask, two("the scene", "the task"));
  expose("UnmarkItem", &HiddenObjects::UnmarkItem, two("the scene", "the item"));
  expose("IsUnmarkedTask", &HiddenObjects::IsUnmarkedTask, two("the scene", "the name"));
  // The two finds unpack their own arguments because the caption switch goes through CaptionOn,
  // which takes a value of another type as off.
  expose("HoTaskFind", [this](const engine::Args& a) {
    HoTaskFind(args::Text(a, 0, "HoTaskFind: the object"), args::Text(a, 1, "HoTaskFind: the task"), CaptionOn(a, 2),
               args::OptPoint(a, 3, "HoTaskFind: the caption position"));
    return engine::Json();
  });
  expose("HoItemFind", [this](const engine::Args& a) {
    HoItemFind(args::Text(a, 0, "HoItemFind: the object"), CaptionOn(a, 1),
               args::Flag(a, 2, false, "HoItemFind: the don't-record switch"), args::Flag(a, 3, false, "HoItemFind: the part"),
               args::OptPoint(a, 4, "HoItemFind: the caption position"));
    return engine::Json();
  });
  expose("SetHoItemFind", &HiddenObjects::SetHoItemFind, two("the scene", "the object"));
  expose("HoItemUse", &HiddenObjects::HoItemUse, {.names = {"the item"}, .required = 1});
  expose("ProcessHoStart", &HiddenObjects::ProcessHoStart, {.names = {"the scene", "the shadows switch"}, .required = 1});
  expose("DialogHo_Show", &HiddenObjects::DialogHo_Show, {.names = {"the developer skip"}});
  expose("DialogHo_Hide", &HiddenObjects::DialogHo_Hide);
}

// --- the record ------------------------------------------------------------------------------------

engine::Json* HiddenObjects::Record(const std::string& scene, const char* op) {
  // The pointer leads into the saved state, so changes made through it are changes to the save.
  // Methods that write use this and pass their name as op for the warning; the plain queries ask
  // saved().event themselves and stay silent when there is no record.
  engine::Json* rec = scene.empty() ? nullptr : saved().event(prg().current, "win_" + scene);
  if (!rec)
    eng().log().warning(std::string(op) + ": the scene '" + scene + "' has no record 'win_" + scene +
                        "' under the progress '" + prg().current + "'; nothing is changed");
  return rec;
}

// Gives a list that is ready for push_back. A missing field is created empty, and a value of
// another type is replaced by an empty list, which drops what was saved there. This happens even
// when the caller only wants to read.
engine::Json& HiddenObjects::ListField(engine::Json& rec, const std::string& scene, const char* field) {
  engine::Json& f = rec[field];
  if (f.is_array()) return f;
  if (!f.is_null())
    eng().log().debug("win_" + scene + ": the saved '" + field + "' is not a list (" + f.dump() + "); it starts empty");
  f = engine::Json::array();
  return f;
}

// The same repair as ListField, for fields that hold a record.
engine::Json& HiddenObjects::MapField(engine::Json& rec, const std::string& scene, const char* field) {
  engine::Json& f = rec[field];
  if (f.is_object()) return f;
  if (!f.is_null())
    eng().log().debug("win_" + scene + ": the saved '" + field + "' is not a record (" + f.dump() + "); it starts empty");
  f = engine::Json::object();
  return f;
}

// Empties the marks and finds of an earlier play. The fields "done" and "stage" are left as they
// are; the stages are set by EnsureStages.
void HiddenObjects::InitHo(const std::string& scene) {
  engine::Json* rec = Record(scene, "InitHo");
  if (!rec) return;
  (*rec)["start"] = 1;
  (*rec)["unmark"] = engine::Json::object();
  (*rec)["found"] = engine::Json::array();
  HoScene* s = SceneOf(scene);
  // The list exists from the start only in scenes whose items are used after the find; elsewhere
  // ListField would create it on demand.
  if (s && s->use_ho_items()) (*rec)["found_items_for_use"] = engine::Json::array();
}

void HiddenObjects::SetMarkedTask(const std::string& scene, const std::string& name) {
  engine::Json* rec = Record(scene, "SetMarkedTask");
  if (!rec) return;
  // Marking a name again after it was unmarked sets it back to 0, so it counts as marked once
  // more.
  MapField(*rec, scene, "unmark")[name] = {{"done", 0}};
}

// Tasks and items share the one "unmark" map, so within a scene a task and an item of the same
// name would be the same entry.
void HiddenObjects::MarkUnmarked(const std::string& scene, const std::string& name, const char* op) {
  engine::Json* rec = Record(scene, op);
  if (!rec) return;
  engine::Json& unmark = MapField(*rec, scene, "unmark");
  // A name never declared marked is recorded all the same: it reads as unmarked from now on.
  if (!unmark.contains(name))
    eng().log().debug(std::string(op) + ": '" + name + "' was never marked in the scene '" + scene + "'");
  unmark[name] = {{"done", 1}};
  (*rec)["start"] = 1;
}

// The save is changed first and the panel told afterwards. Without a record the panel is still
// told, since MarkUnmarked reports no failure.
void HiddenObjects::UnmarkTask(const std::string& scene, const std::string& task) {
  MarkUnmarked(scene, task, "UnmarkTask");
  if (Interface* ui = interface()) ui->hopanels().TaskPanelTaskUnmark(scene, task);
  else eng().log().debug("UnmarkTask: no interface takes the unmark of tsk_" + scene + "_" + task);
}

void HiddenObjects::UnmarkItem(const std::string& scene, const std::string& item) {
  MarkUnmarked(scene, item, "UnmarkItem");
}

// A missing record, map or entry answers false, so a name that was never declared counts as not
// unmarked until MarkUnmarked records it.
bool HiddenObjects::IsUnmarkedTask(const std::string& scene, const std::string& name) {
  const engine::Json* rec = scene.empty() ? nullptr : saved().event(prg().current, "win_" + scene);
  if (!rec || !rec->is_object()) return false;
  auto unmark = rec->find("unmark");
  if (unmark == rec->end() || !unmark->is_object()) return false;
  auto entry = unmark->find(name);
  return entry != unmark->end() && args::FieldIsOne(*entry, "done");
}

// --- finds -------------------------------------------------------------------------------------------

void HiddenObjects::PlayTakeSound() {
  sound().PlayAudio("snd", random().Variant(kTakeSound, 3));
}

// Finds under the progress "secret" are not timed. Elsewhere the stopwatch is started first if the
// scene's timer object, such as "tmr_attic_object_achiev", does not exist, so the end step below
// does not run without a start.
void HiddenObjects::FindStopwatch(const std::string& scene) {
  if (prg().current == "secret") return;
  if (!eng().scene().exists("tmr_" + scene + "_object_achiev")) achievements().StopwatchHoStart();
  achievements().StopwatchHoEnd();
}

void HiddenObjects::HoTaskFind(const std::string& object, const std::string& task, bool caption,
                               std::optional<engine::Point> at) {
  // The sound belongs to the click and plays even when the scene has no record and the find is not
  // stored.
  PlayTakeSound();
  const std::string scene = SceneOnScreen();
  engine::Json* rec = Record(scene, "HoTaskFind");
  if (!rec) return;
  (*rec)["start"] = 1;
  // The caption comes before the panel call: without a given position it is placed by the object,
  // which must still exist.
  if (caption) HoShowObjectName(object, task, scene, true, at);
  // Stored before the panel is told, so that whatever completing the task sets off already finds
  // this object in the save. The record pointer is not used after that call.
  ListField(*rec, scene, "found").push_back({{"task", task}, {"object", object}});
  // The panel counts the find down and may complete the stage or the scene.
  if (!eng().modules().call(module_name::kInterfaceImpl, "TaskPanelTaskComplete", {scene, task, object}))
    eng().log().debug("HoTaskFind: no task panel counts the find of " + task + " in " + scene);
  FindStopwatch(scene);
  HoScene* s = SceneOf(scene);
  if (s && s->task_count_show()) eng().modules().call(kTaskPanelLook, "ShowedTaskCountNumSet", {scene});
}

// The don't-record switch skips only the save and the countdown that goes with it; the sound,
// caption, panel and stopwatch still run. SetHoItemFind can then store the find separately.
void HiddenObjects::HoItemFind(const std::string& object, bool caption, bool dont_record, bool /*part*/,
                               std::optional<engine::Point> at) {
  PlayTakeSound();
  const std::string scene = SceneOnScreen();
  engine::Json* rec = Record(scene, "HoItemFind");
  if (!rec) return;
  (*rec)["start"] = 1;
  if (caption) HoShowObjectName(object, "", scene, true, at);
  const std::string item = "itm_" + AfterPrefix(object);
  if (!dont_record) SetHoItemFind(scene, object, item);
  if (auto* impl = module<InterfaceImpl>(module_name::kInterfaceImpl)) impl->panels().ItemPanelItemComplete(scene, object, item);
  else eng().log().debug("HoItemFind: no item panel takes the find of " + object + " in " + scene);
  FindStopwatch(scene);
}

// Stops at 0 and returns what is left. Without an interface there is no count to lower, and the
// answer is 0.
int HiddenObjects::LowerItemCountdown() {
  Interface* ui = interface();
  if (!ui) return 0;
  if (ui->itempanel.countdown > 0) --ui->itempanel.countdown;
  return ui->itempanel.countdown;
}

// Decides where a find is stored. In a scene with use_ho_items it waits in "found_items_for_use"
// and the countdown stays, because the item counts only once HoItemUse spends it. In other scenes
// it goes straight to "found" and lowers the countdown. Without a given item the panel item is
// named after the object, with "itm_" in place of its prefix.
void HiddenObjects::SetHoItemFind(const std::string& scene, const std::string& object, std::optional<std::string> item) {
  engine::Json* rec = Record(scene, "SetHoItemFind");
  if (!rec) return;
  const std::string panel_item = item.value_or("itm_" + AfterPrefix(object));
  HoScene* s = SceneOf(scene);
  if (s && s->use_ho_items()) {
    ListField(*rec, scene, "found_items_for_use").push_back({{"item", panel_item}, {"object", object}});
    return;
  }
  ListField(*rec, scene, "found").push_back({{"item", panel_item}, {"object", object}});
  LowerItemCountdown();
}

// Moves an item from the waiting list to "found". For "key" in the scene "attic" it looks for
// "itm_attic_key", so the object's name after its prefix must have been "attic_key" when it was
// found.
void HiddenObjects::HoItemUse(const std::string& item) {
  const std::string scene = SceneOnScreen();
  engine::Json* rec = Record(scene, "HoItemUse");
  if (!rec) return;
  const std::string panel_item = "itm_" + scene + "_" + item;
  (*rec)["start"] = 1;
  engine::Json& waiting = ListField(*rec, scene, "found_items_for_use");
  for (auto it = waiting.begin(); it != waiting.end(); ++it) {
    if (TextField(*it, "item") != panel_item) continue;
    // The entry is copied before the erase, which makes the iterator invalid. The method returns
    // right after, so one use spends one entry even if the same item waits twice.
    ListField(*rec, scene, "found").push_back(*it);
    waiting.erase(it);
    // This is the countdown step that SetHoItemFind left out for the item, and the panel gets the
    // new count with the removal.
    const int left = LowerItemCountdown();
    if (auto* impl = module<InterfaceImpl>(module_name::kInterfaceImpl)) impl->panels().ItemPanelItemRemove(panel_item, left, false);
    else eng().log().debug("HoItemUse: no item panel removes " + panel_item);
    return;
  }
  eng().log().debug("HoItemUse: " + panel_item + " was not found before its use in " + scene + "; nothing is used");
}

// Brings a scene that was built anew in line with the save: recorded finds disappear together with
// their panel items, task pictures and, if asked, shadows. Items found but not yet used need a
// second pass, because their objects are gone while the panel item must stay usable.
void HiddenObjects::ProcessHoStart(const std::string& scene, bool shadows) {
  engine::Json* rec = Record(scene, "ProcessHoStart");
  if (!rec) return;
  auto& sc = eng().scene();
  // Objects the scene has deleted at the find are gone already: only what exists is removed.
  const auto drop = [&sc](const std::string& name) {
    if (!name.empty() && sc.exists(name)) sc.remove(name);
  };
  HoScene* s = SceneOf(scene);
  std::vector<std::string> picture_tasks = s ? s->tasks_img() : std::vector<std::string>{};
  const auto is_picture_task = [&picture_tasks](const std::string& task) {
    for (const auto& t : picture_tasks)
      if (t == task) return true;
    return false;
  };
  // The loop runs over a copy, so nothing set off by the removals can change the list under it.
  const engine::Json found = ListField(*rec, scene, "found");
  for (const engine::Json& entry : found) {
    const std::string object = TextField(entry, "object"), task = TextField(entry, "task"),
                      item = TextField(entry, "item");
    // An entry needs its object and at least one of task and item. A damaged one is passed over,
    // and the rest are still handled.
    if (object.empty() || (task.empty() && item.empty())) {
      eng().log().debug("ProcessHoStart: win_" + scene + " holds a damaged find " + entry.dump() + "; it is skipped");
      continue;
    }
    drop(object);
    if (!item.empty()) drop(item);
    // The extra picture exists for the tasks named in tasks_img: "spr_attic_key" as the object
    // leads to "spr_attic_key_task_img".
    if (!task.empty() && is_picture_task(task)) drop("spr_" + AfterPrefix(object) + "_task_img");
    if (shadows) drop(object + "_shadow");
  }
  if (!s || !s->use_ho_items()) return;
  const engine::Json waiting = ListField(*rec, scene, "found_items_for_use");
  for (const engine::Json& entry : waiting) {
    const std::string object = TextField(entry, "object"), item = TextField(entry, "item");
    if (object.empty() || item.empty()) {
      eng().log().debug("ProcessHoStart: win_" + scene + " holds a damaged item for use " + entry.dump() +
                        "; it is skipped");
      continue;
    }
    const std::string n = AfterPrefix(object);
    drop(object);
    // The "_1" picture gives way to the "_2" picture, which is made visible below, and the panel
    // item takes input so that it can be picked up for use.
    drop("spr_" + n + "_1");
    if (sc.exists(item)) sc.set_prop(item, "input", true);
    if (sc.exists("spr_" + n + "_2")) sc.set_prop("spr_" + n + "_2", "alpha", 1);
    if (shadows) drop(object + "_shadow");
  }
}

// --- the caption -------------------------------------------------------------------------------------

std::string HiddenObjects::HoShowObjectName(const std::string& object, const std::string& /*task*/,
                                            const std::string& /*scene*/, bool suffix,
                                            std::optional<engine::Point> at) {
  auto& E = eng();
  auto& sc = E.scene();
  const std::string n = AfterPrefix(object);
  std::string tail;
  if (sc.exists("txt_" + n + "_name")) {
    if (!suffix) return "";
    // Takes the lowest free number from 2 up to kCaptionCopies, so captions of the same name can
    // overlap in time without sharing objects. A number becomes free again when its caption is
    // removed.
    for (int copy = 2; copy <= kCaptionCopies && tail.empty(); ++copy)
      if (!sc.exists("txt_" + n + "_name_" + std::to_string(copy))) tail = "_" + std::to_string(copy);
    if (tail.empty()) {
      E.log().debug("HoShowObjectName: " + std::to_string(kCaptionCopies) + " captions of " + n +
                    " are showing; no further one");
      return "";
    }
  }
  if (!at) {
    if (!sc.exists(object)) {
      E.log().debug("HoShowObjectName: " + object + " is gone and no position is given; no caption");
      return "";
    }
    at = sc.field_position(object);
  }
  const std::string box = "obj_" + n + "_name" + tail, text = "txt_" + n + "_name" + tail;
  const std::string layer = sc.exists(Interface::kTopHub) ? Interface::kTopHub : engine::Scene::kInterfaceLayer;
  // If the box cannot be created, nothing is left behind and the caller gets the same "" as for a
  // refused caption.
  if (sc.create(box, engine::Kind::Plain, layer) == engine::kNoObject) return "";
  sc.create(text, engine::Kind::Text, box);
  const std::string caption = E.strings().get("tsk_" + n);
  engine::Object* t = sc.at(text, "HoShowObjectName");
  if (t) t->data["font_size"] = kCaptionFontSize;
  sc.set_many({{text,
                {{"text", caption},
                 {"z", 2},
                 {"input", false},
                 {"text_params",
                  {{"font", kCaptionFont},
                   {"size", kCaptionFontSize},
                   {"outline", true},
                   {"outline_size", 2},
                   {"outline_color", {0.980392, 0.4, 0.0862745}}}}}}});

  // Kept inside the field (wide screens: the whole drawn width), and under the top edge.
  const double w = engine::measure_text(caption, {kCaptionFontSize, 0}).x;
  const bool wide = E.display().app_size().x > 1024;
  const double left = wide ? -171 : 0, right = wide ? 1195 : 1024;
  double x = at->x, y = at->y;
  if (x - w / 2 < left) x = left + std::ceil(w / 2) + 10;
  else if (x + w / 2 > right) x = right - std::ceil(w / 2) - 10;
  if (y - 40 < 0) y = 40;
  sc.set_many({{box, {{"x", x}, {"y", y}, {"z", kCaptionZ}, {"alpha", 0}}}});

  auto& anim = E.anim();
  // The callback holds the engine and the box's name instead of this or an object pointer. It
  // tests for the box because a scene change may have removed it before the animation ends.
  engine::Engine* engine = &E;
  anim.animate(box, engine::Prop::Alpha, {{0, 0, engine::kEaseLinear}, {0.3, 1, engine::kEaseOut}, {kCaptionLife, 0, engine::kEaseOut}},
               false, [engine, box] {
                 if (engine->scene().exists(box)) engine->scene().remove(box);
               });
  anim.animate(box, engine::Prop::Y, {{0, y, engine::kEaseIn}, {kCaptionLife, y - kCaptionRise, engine::kEaseOut}});
  for (engine::Prop p : {engine::Prop::ScaleX, engine::Prop::ScaleY})
    anim.animate(box, p, {{0, 0.5, engine::kEaseIn}, {kCaptionLife, 1.5, engine::kEaseOut}});
  return box;
}

// --- the scene's description and state ---------------------------------------------------------------

HoScene* HiddenObjects::SceneOf(const std::string& scene) {
  // Null for an empty name or when no such scene module is found, so callers test it and then fall
  // back to a scene without special features.
  return scene.empty() ? nullptr : scene_.get(eng().modules(), "ho_" + scene);
}

// "ho_attic" gives "attic". The prefix is not checked, so other rooms give their name part too,
// and without a Room module the answer is "", which Record refuses.
std::string HiddenObjects::SceneOnScreen() {
  auto* rooms = module<Room>(module_name::kRoom);
  const std::string room = rooms ? rooms->GetCurrent() : std::string();
  return Common::GetObjectName(room).value_or("");
}

std::string HiddenObjects::ExitRoom(const std::string& scene) {
  if (!ctx().game) return "";
  const engine::Json& rel = ctx().game->relations;
  const std::string key = "ho_" + scene;
  if (!rel.is_object() || !rel.contains(key)) return "";
  return TextField(rel[key], "exitroom");
}

// Changes the relations held in the running game's context, not the saved record. A missing or
// mistyped level is replaced on the way, whereas ExitRoom just answers "" for it.
void HiddenObjects::SetExitRoom(const std::string& scene, const std::string& room) {
  if (!ctx().game) return;
  engine::Json& rel = ctx().game->relations;
  if (!rel.is_object()) rel = engine::Json::object();
  engine::Json& entry = rel["ho_" + scene];
  if (!entry.is_object()) entry = engine::Json::object();
  entry["exitroom"] = room;
}

// Reads the saved stage and also repairs it, so even a query may change the save. The numbers must
// be whole and from 1 to 1000, and current may be one above last: 4 of 3 means all stages are
// passed, while 5 of 3 is out of range and is set back to stage 1.
std::optional<HiddenObjects::StageState> HiddenObjects::Stages(const std::string& scene) {
  engine::Json* rec = scene.empty() ? nullptr : saved().event(prg().current, "win_" + scene);
  if (!rec || !rec->is_object() || !rec->contains("stage")) return std::nullopt;
  engine::Json& stage = (*rec)["stage"];
  const auto whole = [&stage](const char* key) -> std::optional<int> {
    if (!stage.is_object() || !stage.contains(key) || !stage[key].is_number()) return std::nullopt;
    const double v = stage[key].get<double>();
    const auto n = engine::to_int(v, 1, 1000);
    // The comparison with the original value turns down fractions such as 2.5.
    return n && *n == v ? n : std::nullopt;
  };
  const auto current = whole("current"), last = whole("last");
  if (current && last && *current <= *last + 1) return StageState{*current, *last};
  // Out of range: the record's start state, from the scene's own stage count when it has one.
  HoScene* s = SceneOf(scene);
  // The scene's own count wins over the saved one. With neither, the field is erased and the scene
  // is treated as having no stages.
  const int count = s && s->stage_count() > 0 ? s->stage_count() : last.value_or(0);
  if (count <= 0) {
    eng().log().debug("win_" + scene + ": the saved stage " + stage.dump() + " is damaged and the scene names no " +
                      "stage count; the stages are dropped");
    rec->erase("stage");
    return std::nullopt;
  }
  eng().log().debug("win_" + scene + ": the saved stage " + stage.dump() + " is out of range; stage 1 of " +
                    std::to_string(count));
  stage = {{"current", 1}, {"last", count}};
  return StageState{1, count};
}

void HiddenObjects::EnsureStages(const std::string& scene, int last, bool afresh) {
  engine::Json* rec = Record(scene, "EnsureStages");
  if (!rec) return;
  if (last < 1) {
    eng().log().warning("EnsureStages: the scene '" + scene + "' asks for " + std::to_string(last) + " stages; none are made");
    return;
  }
  // Progress in an existing record is kept unless a fresh start is asked for, and the given count
  // is then not applied to it.
  if (afresh || !rec->contains("stage")) (*rec)["stage"] = {{"current", 1}, {"last", last}};
  else Stages(scene);  // a damaged record is set back here
}

// No record or a set "done" means finished. Otherwise a scene without stages is unfinished until
// its win, and one with stages until the last is passed.
bool HiddenObjects::IsUnfinished(const std::string& scene) {
  const engine::Json* rec = scene.empty() ? nullptr : saved().event(prg().current, "win_" + scene);
  if (!rec || args::FieldIsOne(*rec, "done")) return false;
  // Past its last stage the scene only waits for its win (a save taken in between).
  const auto stage = Stages(scene);
  return !stage || !stage->passed();
}

// Items can still be outstanding after the stages are passed, so a countdown above 0 also counts.
bool HiddenObjects::FindsRemain(const std::string& scene) {
  if (IsUnfinished(scene)) return true;
  Interface* ui = interface();
  return ui && ui->itempanel.countdown > 0;
}

// Stricter than IsUnfinished: a scene past its last stage but without its win still holds the
// inventory, and so does a won scene with a stage left to play. The gates call this before the
// room change.
void HiddenObjects::HoldInventoryFor(const std::string& scene) {
  const engine::Json* rec = scene.empty() ? nullptr : saved().event(prg().current, "win_" + scene);
  if (!rec || !eng().scene().exists(kInventoryLook)) return;
  // Held while the win is not marked or a stage is still to play.
  const auto stage = Stages(scene);
  if (args::FieldIsOne(*rec, "done") && !(stage && !stage->passed())) return;
  // Both the scene object and the interface widget are switched; InventoryInputOn must undo both.
  eng().scene().set_prop(kInventoryLook, "input", false);
  if (Interface* ui = interface()) ui->WidgetSetInput(widget::InterfaceWidget_Inventory, false);
}

// Looks at no record, so the caller decides when the hold ends. Each half is switched on by
// itself, even if the other is absent.
void HiddenObjects::InventoryInputOn() {
  if (eng().scene().exists(kInventoryLook)) eng().scene().set_prop(kInventoryLook, "input", true);
  if (Interface* ui = interface()) ui->WidgetSetInput(widget::InterfaceWidget_Inventory, true);
}

}  // namespace game
