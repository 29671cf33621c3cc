#pragma once
// The global task panel `int_global_task`: the chapter's current objective in one sentence
// ("str_global_task_<n>" for the saved `global_task_first`), sliding in from the right edge,
// in view until 5 s after the show began, then sliding out. A show asked for from its start to
// the end of its slide-out is dropped, not queued.
#include <functional>
#include <string>

#include "game/widgets/widget_protocol.hpp"

namespace game {

class IntGlobalTask : public Widget {
 public:
  static constexpr const char* kPath = "assets/interface/int_global_task";
  static constexpr const char* kObject = "int_global_task";
  static constexpr const char* kPanel = "spr_int_global_task";
  static constexpr const char* kText = "txt_int_global_task_text";
  static constexpr const char* kTimer = "tmr_global_task";
  static constexpr const char* kInventoryButton = "obj_int_inventory_btn_global_task";
  static constexpr const char* kAppearSound = "assets/levels/common/audio/aud_game_help_appears";
  static constexpr const char* kDisappearSound = "assets/levels/common/audio/aud_game_help_dissappears";
  static constexpr double kSlideTime = 0.6;
  static constexpr double kShowTime = 5;
  static constexpr double kInViewX = -344;
  static constexpr double kRootX = 1200, kWideRootX = 1370;
  static constexpr int kUsageShown = 18;

  explicit IntGlobalTask(Runtime& rt);
  // Keeps the layout's depth whatever z it is given; out of view, then placed.
  void InitWidget(double z) override;
  void CheckScreen();
  // Slides in with the current task's text; `then` runs when the slide-in ends.
  void ShowAnim(std::function<void()> then = {});
  // An early end of a show.
  void HideAnim();
  bool gt_shown = false;

 protected:
  void OnStepEnd(const std::string&, const engine::Json&) override {}
};

}  // namespace game
