/*
 * Publishes the task-panel and item-panel calls under the owning InterfaceImpl and answers the
 * task-panel half. Text calls arrive through the owner's table of operations and are turned into
 * typed arguments before they reach the methods. Apart from ListEnded, which passes the scene on
 * to the hidden-object module, the methods here only log.
 */
#include "game/interface/ho_panel_glue.hpp"

#include <stdexcept>

#include "engine/services.hpp"
#include "game/interface/interface_impl.hpp"
#include "game/levels/common/hidden_objects.hpp"
#include "game/shared/hubs.hpp"

namespace game {

// Each expose below goes through the lambda to owner.Publish, so the operations belong to the
// owner's module and not to one of their own. The lambda and owner_ hold a reference to the owner;
// the glue is a member of it, and the owner's base is already constructed when this runs.
HoPanelGlue::HoPanelGlue(InterfaceImpl& owner)
    : RuntimeAccess(owner.runtime()),
      ModulePart(owner.eng(), [&owner](const std::string& op, engine::Module::Fn fn) { owner.Publish(op, std::move(fn)); }),
      owner_(owner) {
  expose("TaskPanelShow", &HoPanelGlue::TaskPanelShow, {.names = {"list", "panel_change"}, .required = 1});
  expose("TaskPanelSetNewTask", &HoPanelGlue::TaskPanelSetNewTask, {.names = {"list"}, .required = 1});
  expose("TaskPanelTaskComplete", &HoPanelGlue::TaskPanelTaskComplete,
         {.names = {"scene", "task", "object", "end_action"}, .required = 3});
  expose("TaskPanelHide", &HoPanelGlue::TaskPanelHide);
  expose("ChangeItemPanelToTaskPanel", &HoPanelGlue::ChangeItemPanelToTaskPanel, {.names = {"list"}, .required = 1});
  expose("ChangeTaskPanelToItemPanel", &HoPanelGlue::ChangeTaskPanelToItemPanel, {.names = {"items"}, .required = 1});
  // Text calls cannot hand a list back by reference: the grown list is the answer.
  expose("ItemPanelItemAdd", [this](const engine::Args& a) {
    // Only the list and the item name are demanded. A mark that is not a number becomes 0, and an
    // object that is not a string becomes empty, without an error.
    if (a.size() < 2 || !a[1].is_string()) throw std::invalid_argument("ItemPanelItemAdd needs a list and an item name");
    // A working copy: the caller's argument stays as it was, and anything but an array starts a
    // new list.
    engine::Json list = a[0].is_array() ? a[0] : engine::Json::array();
    const int marked = a.size() > 2 && a[2].is_number() ? a[2].get<int>() : 0;
    const std::string object = a.size() > 3 && a[3].is_string() ? a[3].get<std::string>() : "";
    ItemPanelItemAdd(list, a[1].get<std::string>(), marked, object);
    return list;
  });
  expose("ItemPanelShow", &HoPanelGlue::ItemPanelShow, {.names = {"items"}, .required = 1});
  expose("ItemPanelHide", &HoPanelGlue::ItemPanelHide);
  expose("ItemPanelItemComplete", &HoPanelGlue::ItemPanelItemComplete, {.names = {"scene", "object", "item"}, .required = 3});
  expose("ItemPanelItemEnableToUse", &HoPanelGlue::ItemPanelItemEnableToUse, {.names = {"item"}, .required = 1});
  // The defaults line up with the names by position, so two nulls fill the places of the required
  // arguments and only try_complete, the third, falls back to true.
  expose("ItemPanelItemRemove", &HoPanelGlue::ItemPanelItemRemove,
         {.names = {"item", "countdown", "try_complete"}, .required = 2, .defaults = {nullptr, nullptr, true}});
  expose("ItemPanelSetNewItem", &HoPanelGlue::ItemPanelSetNewItem, {.names = {"items"}, .required = 1});
  expose("ItemPanelHoHintShow", &HoPanelGlue::ItemPanelHoHintShow);
}

// Placeholders until the glue is built.
void HoPanelGlue::TaskPanelShow(engine::Json, bool) { eng().log().debug("TaskPanelShow: the glue is not built yet"); }
void HoPanelGlue::TaskPanelSetNewTask(engine::Json) { eng().log().debug("TaskPanelSetNewTask: the glue is not built yet"); }
void HoPanelGlue::TaskPanelTaskComplete(const std::string&, const std::string&, const std::string&, const engine::Json&) {
  eng().log().debug("TaskPanelTaskComplete: the glue is not built yet");
}
// Until the glue owns the rule, the core's stand-in applies it.
void HoPanelGlue::ListEnded(const std::string& scene, bool) { cmn().ho().PanelEmptied(scene); }
void HoPanelGlue::TaskPanelHide() { eng().log().debug("TaskPanelHide: the glue is not built yet"); }
void HoPanelGlue::ChangeItemPanelToTaskPanel(engine::Json) { eng().log().debug("ChangeItemPanelToTaskPanel: the glue is not built yet"); }
void HoPanelGlue::ChangeTaskPanelToItemPanel(const engine::Json&) { eng().log().debug("ChangeTaskPanelToItemPanel: the glue is not built yet"); }

}  // namespace game
