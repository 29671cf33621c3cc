#pragma once
// The task header `int_taskheader` and its look `int_taskheader_impl`: the strip with the tasks
// tab and the inventory tab that rises from below the field in a hidden-object scene with a word
// list while the inventory bar slides away, and sinks again when the scene is left. The tab in
// front decides which panel lies above the other (the z messages) and whether the bar takes
// input. The look's constants time the slides of the bar and the panels that move with it.
#include <string>

#include "game/widgets/widget_look.hpp"
#include "game/widgets/widget_protocol.hpp"

namespace game {

class IntTaskHeader : public Widget {
 public:
  static constexpr const char* kPath = "assets/shared/interface/int_taskheader";
  static constexpr const char* kObject = "int_taskheader";
  static constexpr const char* kTabInventory = "inventory";
  static constexpr const char* kTabTasks = "taskpanel";

  enum class State { Hide, Show, Hiding };

  explicit IntTaskHeader(Runtime& rt);
  void InitWidget(double z) override;

  // Rises with the tasks tab in front; ignored while shown.
  void Show();
  // Sinks; ignored only while already sinking. The bar's input comes back at the end.
  void Hide();
  // A tab click ("inventory" or "taskpanel"); only while shown.
  void MouseDown(const std::string& tab);

  State state() const { return state_; }
  bool tasks_in_front() const { return is_task_; }

 protected:
  void OnStepEnd(const std::string& id, const engine::Json& params) override;

 private:
  void SwitchToTasks();
  void SwitchToInventory();
  void SetInventoryInput(bool on);

  State state_ = State::Hide;
  bool is_task_ = true;
};

class IntTaskHeaderImpl : public WidgetLook {
 public:
  static constexpr const char* kPath = "assets/interface/int_taskheader_impl";
  static constexpr const char* kObject = "int_taskheader_impl";
  static constexpr const char* kTabObject[] = {"obj_int_taskheader_inventory", "obj_int_taskheader_taskpanel"};
  static constexpr const char* kTabFocus[] = {"spr_int_taskheader_inventory_focus", "spr_int_taskheader_taskpanel_focus"};
  static constexpr double kHoverTime = 0.3;

  // Public constants; the looks of the bar and the panels move in step with them.
  double MOVE_ANIM_TIME_BEG = 0.6;
  double MOVE_ANIM_TIME_END = 1.2;
  double MOVE_ANIM_POS_Y_TOP = 639;
  double MOVE_ANIM_POS_Y_BOT = 830;

  explicit IntTaskHeaderImpl(Runtime& rt);
  // Constants and the tabs' handlers.
  void Init() override;
  // Activates the tasks tab, then waits 0.6 s at the bottom and rises to the top by 1.2 s.
  void ShowAnim(const std::string& id);
  // Sinks to the bottom in 0.6 s and holds there until 1.2 s.
  void HideAnim(const std::string& id);
  void InventoryActivateAnim();
  void TaskPanelActivateAnim();
  // The tab that holds the focus; "" before the first show.
  const std::string& active() const { return active_; }

 private:
  void Activate(const std::string& tab);
  // Focus fade of a tab that is not the active one.
  void Hover(const std::string& tab, bool enter);

  std::string active_;
};

}  // namespace game
