/*
 * Drives the task panel of hidden-object scenes, publishes the task and item panel operations
 * under the interface module, and settles what happens when a list is finished. Showing or
 * swapping a task list sets taskpanel_countdown, each completed task lowers it, and the step to 0
 * calls ListEnded. Item lists keep their count in the interface instead, but end through the same
 * ListEnded. That method either advances the scene's stage or records the win and the exit room,
 * and then lets the scene complete. The header, bar and panels are looked up at each use and may
 * be absent.
 */
#include "game/services/ho_panel_glue.hpp"

#include <stdexcept>

#include "engine/services.hpp"
#include "game/services/interface_impl.hpp"
#include "game/widgets/int_itempanel.hpp"
#include "game/services/hidden_objects.hpp"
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

// The publishing function keeps a reference to the owner, so the owner must outlive this part.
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
    // Only the item name is strictly required to have the right type: a first argument that is no
    // list starts an empty one, and a bad mark or object falls back to 0 or no object.
    if (a.size() < 2 || !a[1].is_string()) throw std::invalid_argument("ItemPanelItemAdd needs a list and an item name");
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
  // The defaults go by position: the two nulls hold the places of the required arguments, and only
  // try_complete is really optional.
  expose("ItemPanelItemRemove", &HoPanelGlue::ItemPanelItemRemove,
         {.names = {"item", "countdown", "try_complete"}, .required = 2, .defaults = {nullptr, nullptr, true}});
  expose("ItemPanelSetNewItem", &HoPanelGlue::ItemPanelSetNewItem, {.names = {"items"}, .required = 1});
  expose("ItemPanelHoHintShow", &HoPanelGlue::ItemPanelHoHintShow);
}

namespace {

Interface* Ui(engine::Engine& E) { return E.modules().get<Interface>(module_name::kInterface); }

}  // namespace

// With a task header registered, the header, the bar and the panel are shown together; without
// one, the panel stands alone and the bar is hidden. A change from the item panel skips the steps
// that switch off the bar's input and enable zoom.
void HoPanelGlue::TaskPanelShow(engine::Json list, bool panel_change) {
  auto& E = eng();
  // Without an interface the count stays 0, so no later find can end the list.
  taskpanel_countdown = 0;
  Interface* ui = Ui(E);
  const bool header = E.modules().find(IntTaskHeader::kObject) != nullptr;
  if (!panel_change && ui) {
    ui->WidgetSetInput(widget::InterfaceWidget_Inventory, false);
    ui->hopanels().EnableZoom(true);
    if (!header) ui->WidgetSetVisible(widget::InterfaceWidget_Inventory, false, true);
  }
  const std::string scene = Room::SceneOnScreen(E);
  // The list is prepared before any panel receives it, and the number of tasks to wait for comes
  // from the same call.
  if (ui) taskpanel_countdown = ui->hopanels().PrepareTaskList(list, scene, true);
  auto* panel = E.modules().get<IntTaskPanel>(IntTaskPanel::kObject);
  if (!header) {
    if (panel) panel->Show(list, false, false);
    return;
  }
  if (auto* h = E.modules().get<IntTaskHeader>(IntTaskHeader::kObject)) h->Show();
  if (auto* bar = E.modules().get<IntInventory>(IntInventory::kObject)) bar->ShowForTaskHeader();
  if (panel) panel->ShowForTaskHeader(list);
}

void HoPanelGlue::TaskPanelSetNewTask(engine::Json list) {
  auto& E = eng();
  // The panel's look releases the lock at the end of the swap.
  cmn().Lock(1, {.room = true});
  Interface* ui = Ui(E);
  // Replaces the count of the former list, so finds are counted against the new tasks from here
  // on.
  taskpanel_countdown = ui ? ui->hopanels().PrepareTaskList(list, Room::SceneOnScreen(E), false) : 0;
  if (auto* panel = E.modules().get<IntTaskPanel>(IntTaskPanel::kObject)) {
    panel->Show(list, E.modules().find(IntTaskHeader::kObject) != nullptr, true);
  } else {
    E.log().debug("TaskPanelSetNewTask: no task panel is registered; the room input is released");
    cmn().Lock(0);
  }
}

void HoPanelGlue::TaskPanelTaskComplete(const std::string& scene, const std::string& task, const std::string& object,
                                        const engine::Json& end_action) {
  // The count is lowered only while above 0. From 2 it drops to 1 and neither branch runs; from 1
  // it reaches 0 and the list ends; at 0 it stays there and the find is only logged.
  auto& E = eng();
  // A find after the list ended (a stray report) does not end it twice.
  if (taskpanel_countdown > 0 && --taskpanel_countdown == 0) ListEnded(scene, true);
  else if (taskpanel_countdown <= 0)
    E.log().debug("TaskPanelTaskComplete: the find of " + task + " in " + scene + " comes after the end of its list");
  // Runs for late finds too, and after ListEnded, so the scene's end is already recorded when the
  // panel starts to complete the task.
  if (auto* panel = E.modules().get<IntTaskPanel>(IntTaskPanel::kObject))
    panel->CompleteTask(HoPanelFacade::TaskPanelGetTaskId(scene, task), object, end_action);
}

// Has two outcomes: a scene with stages left moves on by one and completes only when that was the
// last; any other scene is marked done, gets its exit room saved and completes.
void HoPanelGlue::ListEnded(const std::string& scene, bool doors_rule) {
  auto& E = eng();
  HiddenObjects& ho = cmn().ho();
  HoScene* s = ho.SceneOf(scene);
  const auto complete = [&] {
    if (s) s->HoComplete();
    else E.log().warning("the scene 'ho_" + scene + "' is not a hidden-object scene; it has no HoComplete to call");
  };
  if (auto stage = ho.Stages(scene); stage && !stage->passed()) {
    // May be null, in which case the stage still advances in memory but is not written to the
    // saved state.
    engine::Json* rec = saved().event(prg().current, "win_" + scene);
    if (doors_rule && rec && rec->contains("panel_doors")) {
      auto* look = E.modules().get<IntTaskPanelImpl>(IntTaskPanelImpl::kObject);
      // The doors advance the stage once all their rewards are used.
      if (look && !look->IsAllPanelDoorsItmUsed()) return;
    }
    ++stage->current;
    // Saves the stage after the step, so the record holds the stage to play next and not the one
    // just finished.
    if (rec) (*rec)["stage"] = {{"current", stage->current}, {"last", stage->last}};
    if (stage->passed()) complete();
    return;
  }
  SavedState st = saved();
  const std::string type = st.currentprogress();
  engine::Json* rec = st.event(type, "win_" + scene);
  if (!rec) {
    E.log().warning("the scene '" + scene + "' has no record win_" + scene + " under the progress '" + type +
                    "'; its end is not recorded");
  } else {
    (*rec)["done"] = 1;
  }
  // The exit room becomes the saved current room only if the progress has a record to hold it.
  const std::string exit = ho.ExitRoom(scene);
  if (!exit.empty() && st.progress(type)) st.set_currentroom(type, exit);
  else E.log().debug("the scene '" + scene + "' names no exit room to save");
  // Comes last, so that HoComplete finds the win and the exit room already recorded.
  complete();
}

void HoPanelGlue::TaskPanelHide() {
  if (Interface* ui = Ui(eng())) ui->hopanels().TaskPanelHide();
}

void HoPanelGlue::ChangeItemPanelToTaskPanel(engine::Json list) {
  // Hides the panel alone and not through ItemPanelHide, which would also take down the bar's
  // header strip that the task panel uses next.
  if (auto* panel = eng().modules().get<IntItemPanel>(IntItemPanel::kObject)) panel->Hide();
  TaskPanelShow(std::move(list), true);
}

void HoPanelGlue::ChangeTaskPanelToItemPanel(const engine::Json& items) {
  auto& E = eng();
  if (auto* h = E.modules().get<IntTaskHeader>(IntTaskHeader::kObject)) h->Hide();
  if (auto* panel = E.modules().get<IntTaskPanel>(IntTaskPanel::kObject)) panel->HideForTaskHeader();
  // Goes through the full item show, so the bar's strip is shown again and items moved up by
  // left-out entries become findable.
  ItemPanelShow(items);
}

}  // namespace game
