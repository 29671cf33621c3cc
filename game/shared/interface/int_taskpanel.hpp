#pragma once
// The hidden-object task panel `int_taskpanel` and its look `int_taskpanel_impl`. The behaviour
// holds the scene's task list, puts up to twelve tasks on rows and queues the rest with their
// objects locked, counts finds, refills finished rows from the queue, marks rows, picks the hint
// target and reports the end of the list. The look draws the rows in a grid of three lines of
// four and moves the panel in step with the task header.
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "game/shared/interface/widget_look.hpp"
#include "game/shared/interface/widget_protocol.hpp"

namespace game {

class TaskPanelScene;

class IntTaskPanel : public Widget {
 public:
  static constexpr const char* kPath = "assets/interface/int_taskpanel";
  static constexpr const char* kObject = "int_taskpanel";
  static constexpr const char* kTaskHeaderLook = "int_taskheader_taskpanel_impl";
  static constexpr const char* kPlainLook = "int_taskpanel_impl";
  static constexpr int kDefaultRows = 12;

  explicit IntTaskPanel(Runtime& rt);
  void InitWidget(double z) override;

  // list: records {name, count, marked, hint}; hint is a list of groups of scene objects.
  void Show(const engine::Json& list, bool taskheader, bool stage_swap);
  void ShowForTaskHeader(const engine::Json& list) { Show(list, true, false); }
  void Hide(bool taskheader);
  void HideForTaskHeader() { Hide(true); }
  void CompleteTask(const std::string& id, std::string object, const engine::Json& end_action);
  void SetTaskMark(const std::string& id, int state);
  void ShowHoHint();
  void Switch();
  void StdFlyAnimation(const std::string& object, const std::string& target, const engine::Json& end_action,
                       double reduced_time);
  // The first queued task still to find that no row holds, as a copy; null when none.
  engine::Json GetAdditionalTask() const;

  // Row tables the look reads and writes: task id -> row, row -> {name, count, marked}.
  std::map<std::string, int, std::less<>> task_id;
  std::map<int, engine::Json> task_params;
  bool already_hide = false;

  // The counting list of the last Show; null while hidden.
  const engine::Json& tasks_data() const { return m_tasks_data; }
  // Positions in the counting list of the queued tasks, in list order.
  const std::vector<std::size_t>& queue() const { return add_tasks_data; }
  // The scene on screen when it has panel fields; null otherwise.
  TaskPanelScene* scene_fields();
  bool IsTaskImg(const std::string& id);
  bool CheckTaskChange(int row);
  // The scene's progress record "win_<h>" of the scene on screen; null when none.
  engine::Json* scene_record();
  // Door bookkeeping of a find: the door whose three tasks are now done (state 1 -> 2), or 0.
  int CompletePanelDoorTask();
  // Advances door d (1..4); at 1 its unmarked tasks take input, at 3 for all four the stage
  // counter goes up.
  void OpenPanelDoor(int door, const engine::Json& end_action);
  // Seconds of a scene-to-panel flight.
  static constexpr double kFlyTime = 0.8;

 protected:
  void OnStepEnd(const std::string& id, const engine::Json& params) override;

 private:
  void SetObjectsInput(const engine::Json& task, bool on);
  void DrawRow(int row, bool picture);
  void FinishFind(const std::string& id);

  engine::Json m_tasks_data;
  std::vector<std::size_t> add_tasks_data;
  double z_ = 0;
  std::mt19937 hint_rng_{std::random_device{}()};
};

class IntTaskPanelImpl : public WidgetLook {
 public:
  static constexpr const char* kPath = "assets/interface/int_taskheader_taskpanel_impl";
  static constexpr const char* kObject = "int_taskpanel_impl";
  static constexpr const char* kCollect = "obj_int_taskpanel_collect";
  static constexpr const char* kTasks = "obj_int_taskpanel_tasks";

  double TASK_COLOR[3] = {1, 1, 1};
  double TASK_MARKED_COLOR[3] = {0.517647, 0.835294, 0.960784};
  double TASK_COMPLETED_COLOR[3] = {0.552941, 0.454902, 0.443137};
  double TASKHEADER_MOVE_ANIM_TIME_BEG = 0.6;
  double TASKHEADER_MOVE_ANIM_TIME_END = 1.2;
  double TASKHEADER_MOVE_ANIM_POS_Y_TOP = 639;
  double TASKHEADER_MOVE_ANIM_POS_Y_BOT = 830;
  double task_line_pos_x_offset = 81;
  double task_line_pos_y_offset = 11;

  explicit IntTaskPanelImpl(Runtime& rt);
  void Init() override;
  void SetTask(int row, const engine::Json& record);
  void SetTaskImg(int row, const engine::Json& record);
  bool IsTaskImg(const std::string& id);
  bool CheckTaskChange(int row);
  void SetTaskPos(int rows);
  // Steps: the event id comes first, and the look ends the step with it.
  void TaskHeaderShowAnim(const std::string& id);
  void TaskHeaderHideAnim(const std::string& id);
  void CompleteTaskAnim(const std::string& task, const std::string& object, int row, int left, const std::string& id,
                        const engine::Json& end_action);
  // The next stage's list, set just before SetNewTaskAnim and emptied at its end.
  void SetNewTasks(const engine::Json& list) { HO_TASK_NEW = list; }
  // Swaps the rows for HO_TASK_NEW by a fade or a slide, then releases the input lock.
  void SetNewTaskAnim();
  engine::Json HO_TASK_NEW = engine::Json::array();
  double CHANGE_TASK_ALP_TIME = 0.3;

  // The counter panel's number: the scene's total minus its saved finds.
  void ShowedTaskCountNumSet(const std::string& scene);

  void UnmarkTaskAnim(const std::string& id, int row);
  void MarkTaskAnim(const std::string& id, int row);
  // True when the scene on screen has no panel doors or all four are at state 3.
  bool IsAllPanelDoorsItmUsed();

  static std::string Holder(int row) { return "obj_int_taskpanel_task_" + std::to_string(row); }
  static std::string Text(int row) { return "txt_int_taskpanel_task_" + std::to_string(row); }
  static std::string Strike(int row) { return Holder(row) + "_line"; }
  static std::string Line(int i) { return "obj_int_taskpanel_tasks_line_" + std::to_string(i); }

 private:
  IntTaskPanel* panel();
  void CompleteRow(int row, const std::string& id);
  void Refill(int row, const std::string& id);
  void RebuildRows();
  void FinishStageChange();
  bool arranged_ = false;
};

}  // namespace game
