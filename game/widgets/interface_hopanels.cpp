/*
 * Runs the task panel of a hidden-object scene and switches the pinch zoom with it. TaskPanelShow
 * takes the scene from the room on screen, lets PrepareTaskList apply the saved finds, keeps the
 * sum of what is left in task_countdown_ and then shows the panel. TaskPanelTaskComplete lowers
 * that countdown, and when it reaches zero marks the scene's record done, stores the exit room and
 * calls the scene's HoComplete. The countdown therefore has a meaning only after TaskPanelShow has
 * set it. The constructor publishes the item panel's functions as well.
 */
#include "game/widgets/interface_hopanels.hpp"

#include <stdexcept>

#include "engine/bus.hpp"
#include "engine/services.hpp"
#include "engine/zoom.hpp"
#include "game/core/common.hpp"
#include "game/core/hubs.hpp"
#include "game/widgets/int_inventory.hpp"
#include "game/widgets/int_taskheader.hpp"
#include "game/widgets/int_taskpanel.hpp"
#include "game/widgets/interface.hpp"
#include "game/widgets/widget_ids.hpp"
#include "game/core/module_names.hpp"
#include "game/core/room.hpp"
#include "game/core/saved_state.hpp"

namespace game {

HoPanelFacade::HoPanelFacade(Interface& ui) : InterfaceFacade(ui) {
  // The published form works on a copy and returns it, so the caller must keep the returned list.
  // Anything but a list as the first argument starts a new one. An omitted count is 1, an omitted
  // mark 0 and an omitted hint an empty list.
  expose("TaskPanelTaskAdd", [](const engine::Args& a) {
    if (a.size() < 2 || !a[1].is_string()) throw std::invalid_argument("TaskPanelTaskAdd needs a list and a task name");
    engine::Json list = a[0].is_array() ? a[0] : engine::Json::array();
    const int count = a.size() > 2 && a[2].is_number() ? a[2].get<int>() : 1;
    const int marked = a.size() > 3 && a[3].is_number() ? a[3].get<int>() : 0;
    TaskPanelTaskAdd(list, a[1].get<std::string>(), count, marked, a.size() > 4 ? a[4] : engine::Json::array());
    return list;
  });
  expose("TaskPanelGetTaskId", &HoPanelFacade::TaskPanelGetTaskId, {.names = {"scene", "task"}, .required = 2});
  expose("TaskPanelHide", &HoPanelFacade::TaskPanelHide);
  expose("TaskPanelHoHintShow", &HoPanelFacade::TaskPanelHoHintShow);
  expose("TaskPanelTaskUnmark", &HoPanelFacade::TaskPanelTaskUnmark, {.names = {"scene", "task"}, .required = 2});
  expose("TaskPanelShow", &HoPanelFacade::TaskPanelShow, {.names = {"list"}, .required = 1});
  expose("TaskPanelTaskComplete", &HoPanelFacade::TaskPanelTaskComplete, {.names = {"scene", "task", "object"}, .required = 3});
  expose("TaskPanelTaskMark", &HoPanelFacade::TaskPanelTaskMark, {.names = {"scene", "task"}, .required = 2});
  expose("EnableZoom", &HoPanelFacade::EnableZoom, {.names = {"on"}, .required = 1});
  expose("EnableHoZoom", &HoPanelFacade::EnableHoZoom, {.names = {"object", "on", "object_only"}, .required = 2, .defaults = {nullptr, nullptr, false}});
  expose("ItemPanelShow", &HoPanelFacade::ItemPanelShow, {.names = {"items"}, .required = 1});
  expose("ItemPanelHide", &HoPanelFacade::ItemPanelHide);
  expose("ItemPanelHoHintShow", &HoPanelFacade::ItemPanelHoHintShow);
  expose("ItemPanelTryToComplete", &HoPanelFacade::ItemPanelTryToComplete);
  // As with TaskPanelTaskAdd, the extended copy is the return value and the caller's own list
  // stays unchanged. An item already found comes back as an unchanged list.
  expose("ItemPanelItemAdd", [this](const engine::Args& a) {
    if (a.size() < 2 || !a[1].is_string()) throw std::invalid_argument("ItemPanelItemAdd needs a list and an item name");
    engine::Json list = a[0].is_array() ? a[0] : engine::Json::array();
    ItemPanelItemAdd(list, a[1].get<std::string>());
    return list;
  });
  expose("ItemPanelItemRemove", &HoPanelFacade::ItemPanelItemRemove, {.names = {"item"}, .required = 1});
}

void HoPanelFacade::TaskPanelTaskAdd(engine::Json& list, const std::string& task, int count, int marked,
                                     const engine::Json& hint) {
  if (!list.is_array()) list = engine::Json::array();
  list.push_back({{"name", task}, {"count", count}, {"marked", marked}, {"hint", hint}});
}

// Scene "kitchen" and task "cup" give "tsk_kitchen_cup". PrepareTaskList names the rows with this
// same function, which is how marking and completing a task reach the right row.
std::string HoPanelFacade::TaskPanelGetTaskId(const std::string& scene, const std::string& task) {
  return "tsk_" + scene + "_" + task;
}

namespace {

// A missing or non-numeric count is 0, unlike the default of 1 that the published TaskPanelTaskAdd
// fills in.
int Count(const engine::Json& task) {
  auto it = task.find("count");
  return it != task.end() && it->is_number() ? it->get<int>() : 0;
}

std::string TaskName(const engine::Json& task) {
  auto it = task.find("name");
  return it != task.end() && it->is_string() ? it->get<std::string>() : "";
}

// The comparison is made as a double, so 1 and 1.0 both pass; a boolean true is not a number and
// fails, as does a record that is not an object.
bool IsOne(const engine::Json& rec, const char* key) {
  if (!rec.is_object()) return false;
  auto it = rec.find(key);
  return it != rec.end() && it->is_number() && it->get<double>() == 1;
}

}  // namespace

// Rewrites the list in place for the panel. Each valid task loses its saved finds from its count,
// drops a mark that was taken off earlier, and gets its row id as name. With a started record, a
// task "cup" of count 3 and two saved finds of "cup" ends as "tsk_kitchen_cup" with count 1 and
// adds 1 to the result. Call it once per list: a second pass would prefix the names again.
int HoPanelFacade::PrepareTaskList(engine::Json& list, const std::string& scene, bool apply_saved) {
  if (!list.is_array()) {
    eng().log().warning("task list of the scene '" + scene + "' is not a list (" + list.dump() + "); it shows empty");
    list = engine::Json::array();
  }
  SavedState saved(eng());
  engine::Json* rec = apply_saved && !scene.empty() ? saved.event(saved.currentprogress(), "win_" + scene) : nullptr;
  if (apply_saved && !rec)
    eng().log().debug("the scene '" + scene + "' has no record win_" + scene + "; no saved finds are applied");
  // Whether the saved finds apply is decided once, before the list marks the record started.
  const bool started = rec && rec->is_object() && IsOne(*rec, "start");
  int countdown = 0;
  engine::Json kept = engine::Json::array();
  for (engine::Json& task : list) {
    if (!task.is_object() || TaskName(task).empty()) {
      eng().log().warning("task list of the scene '" + scene + "' holds a task without a name (" + task.dump() +
                          "); it is left out");
      continue;
    }
    // The bare name is kept for the lookups below, because the record is searched by task name and
    // not by row id.
    const std::string name = TaskName(task);
    int count = Count(task);
    if (started) {
      const engine::Json unmark = rec->value("unmark", engine::Json::object());
      // The mark is cleared only if the record's unmark entry for this task has done equal to 1;
      // otherwise the mark from the list stays.
      if (IsOne(task, "marked") && unmark.is_object() && unmark.contains(name) && IsOne(unmark[name], "done"))
        task["marked"] = 0;
      const engine::Json found = rec->value("found", engine::Json::array());
      if (found.is_array())
        for (const engine::Json& entry : found)
          if (entry.is_object() && entry.value("task", engine::Json()) == name) --count;
      // A negative count would also lower the sum: counts of -1 and 2 would add up to 1 and end
      // the list one find early.
      if (count < 0) {
        eng().log().debug("win_" + scene + " holds more finds of '" + name + "' than the task counts; it shows done");
        count = 0;
      }
    }
    task["count"] = count;
    task["name"] = TaskPanelGetTaskId(scene, name);
    // A task with nothing left adds 0 but stays in the list, so its row is still handed to the
    // panel.
    countdown += count;
    if (rec && rec->is_object()) (*rec)["start"] = 1;
    kept.push_back(std::move(task));
  }
  // The tasks were moved out of the old list one by one, so it has to be replaced before anyone
  // reads it.
  list = std::move(kept);
  return countdown;
}

void HoPanelFacade::InventoryInputBack() {
  if (SavedState(eng()).currentprogress() != "secret") ui().WidgetSetInput(widget::InterfaceWidget_Inventory, true);
}

// Undoes TaskPanelShow along the same two paths. Without a task header the bar is made visible
// again and the panel hides by itself; with one, header, bar and panel each get their header
// variant of hiding.
void HoPanelFacade::TaskPanelHide() {
  InventoryInputBack();
  EnableZoom(false);
  auto* panel = module<IntTaskPanel>(IntTaskPanel::kObject);
  auto* header = module<IntTaskHeader>(IntTaskHeader::kObject);
  if (!header) {
    ui().WidgetSetVisible(widget::InterfaceWidget_Inventory, true, true);
    if (panel) panel->Hide(false);
    return;
  }
  header->Hide();
  if (auto* bar = module<IntInventory>(IntInventory::kObject)) bar->HideForTaskHeader();
  if (panel) panel->HideForTaskHeader();
}

void HoPanelFacade::TaskPanelHoHintShow() {
  if (auto* panel = module<IntTaskPanel>(IntTaskPanel::kObject)) panel->ShowHoHint();
  else eng().log().debug("TaskPanelHoHintShow: no task panel is registered");
}

void HoPanelFacade::TaskPanelTaskUnmark(const std::string& scene, const std::string& task) {
  if (auto* panel = module<IntTaskPanel>(IntTaskPanel::kObject)) panel->SetTaskMark(TaskPanelGetTaskId(scene, task), 0);
}

void HoPanelFacade::TaskPanelTaskMark(const std::string& scene, const std::string& task) {
  if (auto* panel = module<IntTaskPanel>(IntTaskPanel::kObject)) panel->SetTaskMark(TaskPanelGetTaskId(scene, task), 1);
}

// The list is taken by value because PrepareTaskList rewrites it. If the room gives no scene name,
// the scene is empty, no record is looked up and the counts stay as passed in.
void HoPanelFacade::TaskPanelShow(engine::Json list) {
  auto* rooms = module<Room>(module_name::kRoom);
  const std::string scene = Common::GetObjectName(rooms ? rooms->GetCurrent() : std::string()).value_or("");
  task_countdown_ = PrepareTaskList(list, scene, true);
  ui().WidgetSetInput(widget::InterfaceWidget_Inventory, false);
  EnableZoom(true);
  auto* panel = module<IntTaskPanel>(IntTaskPanel::kObject);
  // Whether a task header is loaded decides the layout: without one the bar is hidden to make way
  // for the panel, with one the bar is told to show in its header form.
  if (!module<IntTaskHeader>(IntTaskHeader::kObject)) {
    ui().WidgetSetVisible(widget::InterfaceWidget_Inventory, false, true);
    if (panel) panel->Show(list, false, false);
    return;
  }
  if (auto* header = module<IntTaskHeader>(IntTaskHeader::kObject)) header->Show();
  if (auto* bar = module<IntInventory>(IntInventory::kObject)) bar->ShowForTaskHeader();
  if (panel) panel->ShowForTaskHeader(list);
}

// Counts one find and completes it on the panel. With a countdown of 2 the first call leaves 1 and
// the second reaches 0 and ends the scene; a further call goes to -1, so the ending runs once per
// list. The panel is told in each case, after any ending.
void HoPanelFacade::TaskPanelTaskComplete(const std::string& scene, const std::string& task, const std::string& object) {
  if (--task_countdown_ == 0) {
    SavedState saved(eng());
    const std::string type = saved.currentprogress();
    if (engine::Json* rec = saved.event(type, "win_" + scene)) (*rec)["done"] = 1;
    else eng().log().debug("TaskPanelTaskComplete: the scene '" + scene + "' has no record win_" + scene);
    const auto& game = ui().runtime().ctx->game;
    const engine::Json rel = game ? game->relations : engine::Json::object();
    const std::string key = "ho_" + scene;
    const engine::Json exit =
        rel.is_object() && rel.contains(key) && rel[key].is_object() ? rel[key].value("exitroom", engine::Json()) : engine::Json();
    // The exit room is stored before HoComplete is called, so the scene's own ending already finds
    // it in the saved progress. Without an exit room in the relations the saved room is left
    // alone.
    if (exit.is_string() && saved.progress(type)) saved.set_currentroom(type, exit.get<std::string>());
    // This layer reaches the scene only through its published operations.
    if (eng().modules().has_op(key, "HoComplete")) eng().modules().call(key, "HoComplete");
    else eng().log().debug("TaskPanelTaskComplete: the scene '" + key + "' publishes no HoComplete");
  }
  if (auto* panel = module<IntTaskPanel>(IntTaskPanel::kObject))
    panel->CompleteTask(TaskPanelGetTaskId(scene, task), object, engine::Json());
}

void HoPanelFacade::EnableZoom(bool on) {
  const engine::Phone& phone = eng().phone();
  // On phones and tablets only an iPad zooms the scene.
  if (phone.in_devices() && !phone.is_tablet()) return;
  // Away from phones and tablets the test above does not apply, so the message is sent there too.
  eng().bus().send(engine::msg::PinchZoom, {{"on", on}});
}

void HoPanelFacade::EnableHoZoom(const std::string& object, bool on, bool object_only) {
  auto& E = eng();
  const engine::Phone& phone = E.phone();
  // Off devices the object's permissions are not touched. The scene's pinch zoom is switched off
  // for object_only, whatever the value of on, and nothing is sent otherwise.
  if (!phone.in_devices()) {
    if (object_only) E.bus().send(engine::msg::PinchZoom, {{"on", false}});
    return;
  }
  // The device name is tested by its beginning, so "iPhone12,1" counts as an iPhone.
  const bool iphone = E.options().platform == "ios" && phone.device().rfind("iPhone", 0) == 0;
  // On an iPhone the scene gets the opposite of the object: on = true turns the scene's zoom off,
  // on = false turns it back on. Other devices get it switched off both times.
  E.bus().send(engine::msg::PinchZoom, {{"on", iphone ? !on : false}});
  if (E.scene().exists(object)) E.zoom().set_permissions(object, {.drag = on, .zoom = on});
}

}  // namespace game
