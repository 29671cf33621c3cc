#pragma once
// What the hidden-object bookkeeping asks of a scene's module. A scene module ("ho_<h>")
// derives from HoScene beside GameModule; the bookkeeping finds it by the scene's name and
// reads its description and calls its operations. A scene module that is not an HoScene reads
// as a scene without stages, picture tasks, counter or own ending.
#include <optional>
#include <string>
#include <vector>

#include "game/widgets/item_panel_scene.hpp"

namespace game {

class HoScene : public ItemPanelScene {
 public:
  virtual ~HoScene() = default;

  // Use-item scene: a found item first waits in `found_items_for_use` and counts once used.
  bool use_ho_items() const override { return false; }
  // no_item_input (ItemPanelScene): the glue never switches item objects on.
  // Task names shown as pictures; their images "spr_<n>_task_img" go once found.
  virtual std::vector<std::string> tasks_img() const { return {}; }
  // The number of tasks the panel's counter counts down from; none: no counter.
  virtual std::optional<int> task_count_show() const { return std::nullopt; }
  // How many stages the scene plays (0: none); the start state of its `stage` record.
  virtual int stage_count() const { return 0; }
  // Events of the scene's own actions, marked done by the developer skip.
  virtual std::vector<std::string> ho_hint_progress_names() const { return {}; }

  // The panels: the scene is finished.
  virtual void HoComplete() {}
  // Builds stage n (n >= 2) and changes the panels; false when the scene has no such stage.
  virtual bool Stage(int /*n*/) { return false; }
  // The scene's own ending, which leaves by itself; false when the scene has none (the win
  // dialog shows instead).
  virtual bool has_win() const { return false; }
  virtual void Win() {}
};

}  // namespace game
