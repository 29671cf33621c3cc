#pragma once
// Facade of the two hidden-object panels: the task panel (rows of task names) and the item
// panel (silhouettes). Besides forwarding, it switches the inventory bar's input off while a
// panel is up and back on when it goes (never back on under the "secret" progress), turns the
// pinch zoom on and off with the panels, and keeps the shared item countdown. A panel, header
// or bar the running level did not register is skipped. Task side and zoom in
// interface_hopanels.cpp, item side in interface_hopanels_items.cpp.
#include <string>

#include "engine/value.hpp"
#include "game/widgets/interface_facade.hpp"

namespace game {

class HoPanelFacade : public InterfaceFacade {
 public:
  explicit HoPanelFacade(Interface& ui);

  // --- task panel (interface_hopanels.cpp) ---
  // Appends {name, count, marked, hint} to the list; no check of duplicates.
  static void TaskPanelTaskAdd(engine::Json& list, const std::string& task, int count, int marked,
                               const engine::Json& hint);
  // "tsk_<scene>_<task>"; the scene is named without its "ho_" prefix.
  static std::string TaskPanelGetTaskId(const std::string& scene, const std::string& task);
  // Applies the saved finds and unmarks of the scene's record (only once the record has
  // `start` 1, and only with apply_saved) and turns each name into its row id; answers the
  // sum of the counts. The record's `start` becomes 1.
  int PrepareTaskList(engine::Json& list, const std::string& scene, bool apply_saved);
  void TaskPanelHide();
  void TaskPanelHoHintShow();
  void TaskPanelTaskUnmark(const std::string& scene, const std::string& task);
  // Kept with no caller in the game (the glue does this work its own way).
  void TaskPanelShow(engine::Json list);
  void TaskPanelTaskComplete(const std::string& scene, const std::string& task, const std::string& object);
  void TaskPanelTaskMark(const std::string& scene, const std::string& task);
  // Pinch zoom for the scene (on phones only an iPad gets it).
  void EnableZoom(bool on);
  // Pinch zoom for one object; no caller in the game.
  void EnableHoZoom(const std::string& object, bool on, bool object_only);

  // --- item panel (interface_hopanels_items.cpp) ---
  void ItemPanelShow(const engine::Json& items);
  void ItemPanelHide();
  void ItemPanelHoHintShow();
  void ItemPanelTryToComplete();
  // Kept with no caller in the game.
  void ItemPanelItemAdd(engine::Json& list, const std::string& item);
  void ItemPanelItemRemove(const std::string& item);

 private:
  // The bar's input back on, except under the "secret" progress.
  void InventoryInputBack();
  // The countdown of the facade's own (unused) task list.
  int task_countdown_ = 0;
};

}  // namespace game
