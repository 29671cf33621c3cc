#pragma once
// The hidden-object panel glue of `interface_impl`: turns a scene's finds into task-panel and
// item-panel updates, counts each list down, advances the scene's stage or completes it, and
// reveals the next item of a long item list. Task side in ho_panel_glue.cpp, item side in
// ho_item_glue.cpp. Scenes and the game services reach it through the owner
// (`impl->panels().TaskPanelShow(...)`) or the names it publishes on `interface_impl`.
#include <string>

#include "engine/value.hpp"
#include "game/core/module_part.hpp"
#include "game/core/runtime.hpp"

namespace game {

class InterfaceImpl;

class HoPanelGlue : protected RuntimeAccess, public ModulePart {
 public:
  explicit HoPanelGlue(InterfaceImpl& owner);

  // The visible places of an item list when no item panel is loaded.
  static constexpr int kVisibleItems = 7;
  // The item panel's configured number of visible places, kVisibleItems without a panel.
  int VisibleItems();

  // --- task lists (ho_panel_glue.cpp) ---
  // Finds still needed to end the task list on screen.
  int taskpanel_countdown = 0;
  // Starts a task list of records {name, count, marked, hint}: the saved finds and unmarks are
  // applied, the names become row ids, then the header, the bar and the panel show it.
  // With panel_change (coming from the item panel) the bar's input and the zoom stay as they are.
  void TaskPanelShow(engine::Json list, bool panel_change = false);
  // The next stage's list on the panel on screen (no saved finds applied).
  void TaskPanelSetNewTask(engine::Json list);
  // One task find: counts down, at 0 advances the stage or completes the scene, then the panel
  // animates the find.
  void TaskPanelTaskComplete(const std::string& scene, const std::string& task, const std::string& object,
                             const engine::Json& end_action = engine::Json());
  void TaskPanelHide();
  void ChangeItemPanelToTaskPanel(engine::Json list);
  void ChangeTaskPanelToItemPanel(const engine::Json& items);
  // The end of a list (its countdown at 0): the next stage, HoComplete past the last one, or
  // for a scene without stages done 1, the exit room saved and HoComplete. With doors_rule a
  // scene whose panel doors are not all used keeps its stage (the doors advance it).
  void ListEnded(const std::string& scene, bool doors_rule);

  // --- item lists (ho_item_glue.cpp) ---
  // Appends {name = "itm_<scene>_<item>", marked, hint = object} unless already found, and sets
  // the scene object's input.
  void ItemPanelItemAdd(engine::Json& list, const std::string& item, int marked, const std::string& object);
  void ItemPanelShow(const engine::Json& items);
  void ItemPanelHide();
  // One item find (the game services recorded it and lowered the countdown already).
  void ItemPanelItemComplete(const std::string& scene, const std::string& object, const std::string& item);
  void ItemPanelItemEnableToUse(const std::string& item);
  // Removes a found item and reveals the item that moved into the last visible place.
  void ItemPanelItemRemove(const std::string& item, int countdown, bool try_complete = true);
  void ItemPanelSetNewItem(const engine::Json& items);
  void ItemPanelHoHintShow();

 private:
  void RevealWindowAfterLeftOut();
  InterfaceImpl& owner_;
};

}  // namespace game
