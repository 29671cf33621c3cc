#pragma once
// The hidden-object task panel `int_taskpanel` and its look `int_taskpanel_impl`. The behaviour
// holds the scene's task list, puts up to twelve tasks on rows and queues the rest with their
// objects locked, counts finds, refills finished rows from the queue, marks rows, picks the hint
// target and reports the end of the list. The look draws the rows in a grid of three lines of
// four and moves the panel in step with the task header.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/widgets/widget_look.hpp"
#include "game/widgets/widget_protocol.hpp"

namespace game {

class TaskPanelScene;

// Fields of a task record {name, count, marked, ...}: a missing field, or one of the wrong
// kind, reads 0 or "".
namespace task_record {
int Num(const engine::Json& rec, const char* key);
std::string Name(const engine::Json& rec);
// The row's record {name, count, marked} of a task.
engine::Json RowRecord(const engine::Json& task);
}  // namespace task_record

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
  LastModuleRef<TaskPanelScene> scene_fields_;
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
  double MOVE_ANIM_TIME = 0.6;
  double MOVE_ANIM_POS_Y_TOP = 500;
  double MOVE_ANIM_POS_Y_BOT = 1000;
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
  // Slides without a task header: up to MOVE_ANIM_POS_Y_TOP, down to MOVE_ANIM_POS_Y_BOT.
  void ShowAnim(const std::string& id);
  void HideAnim(const std::string& id);
  void CompleteTaskAnim(const std::string& task, const std::string& object, int row, int left, const std::string& id,
                        const engine::Json& end_action);
  // The next stage's list, set just before SetNewTaskAnim and emptied at its end.
  void SetNewTasks(const engine::Json& list) { HO_TASK_NEW = list; }
  // Swaps the rows for HO_TASK_NEW by a fade or a slide, then releases the input lock.
  void SetNewTaskAnim();
  // Ends a swap that has not finished (the panel hides under it, as when the player leaves the
  // scene through the map): its fade stops with the rows shown, HO_TASK_NEW is emptied and the
  // lock it holds is released, as its own end would. Nothing when no swap runs.
  void EndNewTaskAnim();
  bool swapping() const { return swapping_; }
  engine::Json HO_TASK_NEW = engine::Json::array();
  double CHANGE_TASK_ALP_TIME = 0.3;

  // The counter panel's number: the scene's total minus its saved finds.
  void ShowedTaskCountNumSet(const std::string& scene);

  void UnmarkTaskAnim(const std::string& id, int row);
  void MarkTaskAnim(const std::string& id, int row);

  // Pair icons of the scene's `changed_name`: the first slides in from the left, the second
  // (with both named) from the right; hiding fades the named ones out.
  void IconShowAnim();
  void IconHideAnim();
  double ICONS_POS_Y = 70;
  double MOVE_ICON_ANIM_POS_X_START = 360;
  double MOVE_ICON_ANIM_POS_X_END = 200;

  // Panel doors, one over each column of rows (door d covers rows d, d + 4, d + 8).
  // True when the scene on screen has no panel doors or all four are at state 3.
  bool IsAllPanelDoorsItmUsed();
  // The same for scene h (its name without "ho_"); empty: the scene on screen.
  bool PanelDoorsAllUsed(const std::string& scene);
  // The door's animation for the state it has just reached (1 opened, 2 its tasks done,
  // 3 reward used); f is a text call run at the end of the opening.
  void OpenPanelDoorAnim(int door, int state, const std::string& scene, const engine::Json& f);
  // A reward's drag: lifted onto the top layer while dragged, hung back on its drop.
  void PanelDoorsObjDragStart(const std::string& object);
  void PanelDoorsObjDragDrop();
  std::string PANEL_DOORS_DRAG_OBJ;
  std::string PANEL_DOORS_DRAG_OBJ_PARENT;
  double PANEL_DOORS_1_MOVE_ANIM_POS_Y_TOP = 83;
  double PANEL_DOORS_1_MOVE_ANIM_POS_Y_BOT = 200;
  double PANEL_DOORS_2_MOVE_ANIM_POS_Y_TOP = 82;
  double PANEL_DOORS_2_MOVE_ANIM_POS_Y_BOT = 250;
  static constexpr const char* kDoorSound = "assets/levels/level2/audio/sfx/aud_ho_olddocuments_panel_move";
  static std::string Door(int leaf, int door) {
    return "spr_int_taskpanel_panel_doors_" + std::to_string(leaf) + std::to_string(door);
  }

  // Voice tasks: the widest row 1 of text and portrait together, and the gap between them.
  double VOICE_HO_TASK_MAXWIDTH = 640;
  double VOICE_HO_TASK_OFFSET = 5;
  static constexpr const char* kDoneTag = "<color r='0.552941' g='0.454902' b='0.443137'>";
  static constexpr const char* kFxFind = "assets/interface/resources/fx/ho_get_obj";
  static constexpr const char* kFxRow = "assets/interface/resources/fx/ho_item_list";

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
  // The swap running: its number (a callback of an ended swap finds a newer one or none) and
  // whether it still holds the lock.
  int swap_ = 0;
  bool swapping_ = false;
  // The scene on screen (its name without "ho_") and its mode; empty when no scene is shown.
  std::string SceneName();
  std::string HopType();
  // Row 1's phrase of a "voice2" stage; done: the stage just finished.
  void SetMultyVoiceTask(bool done = false);
  void CompleteMultyVoiceTask(bool done);
  // Row 1's placement: beside the task's portrait in voice scenes, else full width.
  void PlaceFirstRow(const std::string& task, bool with_portrait);
  void SetPanelDoors(const std::string& scene);
  // Every door state of scene h ("" the scene on screen), or none without a valid list.
  std::optional<std::vector<int>> DoorStates(const std::string& scene);
  // A particle effect of `resource` hung on `parent`; its name, or "" when it cannot be made.
  std::string MakeEffect(const std::string& name, const std::string& resource, const std::string& parent);
  bool arranged_ = false;
  LastModuleRef<TaskPanelScene> scene_fields_;
};

// The plain look, loaded only when no task header is registered: rows in fixed colours, a
// slide up and down, and a found object that swells and vanishes in place.
class IntTaskPanelPlainImpl : public WidgetLook {
 public:
  static constexpr const char* kPath = "assets/interface/int_taskpanel_impl";
  static constexpr const char* kObject = "int_taskpanel_impl";
  double TASK_COLOR[3] = {0, 1, 0};
  double TASK_MARKED_COLOR[3] = {1, 0, 0};
  double TASK_COMPLETED_COLOR[3] = {0, 0.1, 0};
  double MOVE_ANIM_TIME = 0.6;
  double MOVE_ANIM_POS_Y_TOP = 688;
  double MOVE_ANIM_POS_Y_BOT = 888;

  explicit IntTaskPanelPlainImpl(Runtime& rt);
  void Init() override;
  void SetTask(int row, const engine::Json& record);
  void ShowAnim(const std::string& id);
  void HideAnim(const std::string& id);
  void CompleteTaskAnim(const std::string& object, int row, const std::string& id);
  void UnmarkTaskAnim(const std::string& id, int row);
  void MarkTaskAnim(const std::string& id, int row) {}
};

}  // namespace game
