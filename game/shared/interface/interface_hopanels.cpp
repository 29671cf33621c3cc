/*
 * Publishes the task panel, zoom and item panel functions on the table of the module `interface`,
 * and builds task lists and task ids. Lists are plain JSON arrays that the caller keeps: nothing
 * is stored in the facade, and the add functions change the list they are handed. A call through
 * the table cannot change its arguments, so the add wrappers work on a copy and return it. The
 * remaining functions in this file just write a debug line.
 */
#include "game/shared/interface/interface_hopanels.hpp"

#include <stdexcept>

#include "engine/services.hpp"
#include "game/shared/interface/interface.hpp"

namespace game {

HoPanelFacade::HoPanelFacade(Interface& ui) : InterfaceFacade(ui) {
  // The lambda captures nothing, so TaskPanelTaskAdd has to stay a static member for this to
  // compile. The hand-written wrapper is there to return the changed list, which the function
  // itself does not.
  expose("TaskPanelTaskAdd", [](const engine::Args& a) {
    if (a.size() < 2 || !a[1].is_string()) throw std::invalid_argument("TaskPanelTaskAdd needs a list and a task name");
    // Anything but an array starts a new list, so a first call may pass null. The arguments are
    // const, hence the copy; the caller must keep the returned list or the new task is lost.
    engine::Json list = a[0].is_array() ? a[0] : engine::Json::array();
    // A count that is left out or is not a number becomes 1, and marked becomes 0 in the same way;
    // neither throws, unlike a bad task name.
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
  // The defaults line up with the names by position. The first two arguments are required, so
  // their entries are just fillers; object_only may be left out and is then false.
  expose("EnableHoZoom", &HoPanelFacade::EnableHoZoom, {.names = {"object", "on", "object_only"}, .required = 2, .defaults = {nullptr, nullptr, false}});
  expose("ItemPanelShow", &HoPanelFacade::ItemPanelShow, {.names = {"items"}, .required = 1});
  expose("ItemPanelHide", &HoPanelFacade::ItemPanelHide);
  expose("ItemPanelHoHintShow", &HoPanelFacade::ItemPanelHoHintShow);
  expose("ItemPanelTryToComplete", &HoPanelFacade::ItemPanelTryToComplete);
  // Same copy-and-return shape as TaskPanelTaskAdd, but this one captures the facade because
  // ItemPanelItemAdd logs through its engine.
  expose("ItemPanelItemAdd", [this](const engine::Args& a) {
    if (a.size() < 2 || !a[1].is_string()) throw std::invalid_argument("ItemPanelItemAdd needs a list and an item name");
    engine::Json list = a[0].is_array() ? a[0] : engine::Json::array();
    ItemPanelItemAdd(list, a[1].get<std::string>());
    return list;
  });
  expose("ItemPanelItemRemove", &HoPanelFacade::ItemPanelItemRemove, {.names = {"item"}, .required = 1});
}

// Repeats the array check for C++ callers, who hand in their own list without the wrapper: a value
// of another type is replaced by a new list. Tasks are appended in call order, and a name that is
// already in the list is added again.
void HoPanelFacade::TaskPanelTaskAdd(engine::Json& list, const std::string& task, int count, int marked,
                                     const engine::Json& hint) {
  if (!list.is_array()) list = engine::Json::array();
  list.push_back({{"name", task}, {"count", count}, {"marked", marked}, {"hint", hint}});
}

// Scene "street" and task "lamp" give "tsk_street_lamp". The parts are joined as they come, with
// no check that such a task exists.
std::string HoPanelFacade::TaskPanelGetTaskId(const std::string& scene, const std::string& task) {
  return "tsk_" + scene + "_" + task;
}

// Placeholders until the facades are built.
void HoPanelFacade::TaskPanelHide() { eng().log().debug("TaskPanelHide: the facade is not built yet"); }
void HoPanelFacade::TaskPanelHoHintShow() { eng().log().debug("TaskPanelHoHintShow: the facade is not built yet"); }
void HoPanelFacade::TaskPanelTaskUnmark(const std::string&, const std::string&) {
  eng().log().debug("TaskPanelTaskUnmark: the facade is not built yet");
}
void HoPanelFacade::TaskPanelShow(engine::Json) { eng().log().debug("TaskPanelShow: the facade is not built yet"); }
void HoPanelFacade::TaskPanelTaskComplete(const std::string&, const std::string&, const std::string&) {
  eng().log().debug("TaskPanelTaskComplete: the facade is not built yet");
}
void HoPanelFacade::TaskPanelTaskMark(const std::string&, const std::string&) {
  eng().log().debug("TaskPanelTaskMark: the facade is not built yet");
}
void HoPanelFacade::EnableZoom(bool) { eng().log().debug("EnableZoom: the facade is not built yet"); }
void HoPanelFacade::EnableHoZoom(const std::string&, bool, bool) { eng().log().debug("EnableHoZoom: the facade is not built yet"); }

}  // namespace game
