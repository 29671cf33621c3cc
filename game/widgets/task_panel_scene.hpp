#pragma once
// What the task panel reads of the hidden-object scene on screen. A scene module ("ho_<h>")
// that has panel fields derives from TaskPanelScene beside its module base; a scene that does
// not reads with the defaults (twelve rows, every row refillable, text rows, standard grid).
#include <optional>
#include <string>
#include <vector>

namespace game {

class TaskPanelScene {
 public:
  virtual ~TaskPanelScene() = default;
  // Rows the panel shows before it queues the rest.
  virtual int last_task_in_ho() const { return 12; }
  // Rows whose finished task is never replaced by a queued one.
  virtual std::vector<int> forbidden_task_change() const { return {}; }
  // Task names shown as pictures.
  virtual std::vector<std::string> panel_tasks_img() const { return {}; }
  // Own line table: up to three lines of row numbers, 0 for an empty slot.
  virtual std::vector<std::vector<int>> tasks_line_pos() const { return {}; }
  // "doors2", "voice", "voice2" or empty.
  virtual std::string hop_type() const { return ""; }
  // "alp": a stage change fades the rows; anything else slides the bar out and in.
  virtual std::string change_stage_anim_type() const { return ""; }
  // Total number of tasks for the counter panel; none: the full panel.
  virtual std::optional<int> panel_task_count_show() const { return std::nullopt; }
  // "voice2": per stage, the part names of its phrase in order (part k is entry k - 1).
  virtual std::vector<std::vector<std::string>> voice_tasks() const { return {}; }
  // The pair objects selected now: {first, second}, "" for none.
  virtual std::vector<std::string> changed_name() const { return {}; }
};

}  // namespace game
