#pragma once
// The tooltip popup `int_popup` and its look `int_popup_impl`: 0.35 s after a Show it flies out
// of the pointer to a place beside it that stays on screen, growing and fading in, framed to its
// text. Texts naming places or items ("pop_" or "inv_" in the id) come out of a fixed point at the
// bottom of the field instead and hide themselves after 2 s (the port's tap-popup timer).
#include <array>
#include <string>

#include "engine/value.hpp"
#include "game/widgets/widget_look.hpp"
#include "game/widgets/widget_protocol.hpp"

namespace game {

class IntPopup : public Widget {
 public:
  static constexpr const char* kPath = "assets/shared/interface/int_popup";
  static constexpr const char* kObject = "int_popup";
  static constexpr const char* kText = "txt_int_popup";
  static constexpr const char* kDelayTimer = "tmr_int_popup_show";
  static constexpr double kDelay = 0.35;
  static constexpr engine::Point kFixedPoint{512, 645};
  static constexpr std::size_t kParams = 5;
  using Params = std::array<std::string, kParams>;

  explicit IntPopup(Runtime& rt);
  void InitWidget(double z) override;

  // Arms the delay; when it runs out the popup shows this text. A call while one waits
  // replaces it and restarts the delay.
  void Show(const std::string& text, const Params& params);
  // Cancels a waiting show; a popup on screen shrinks away.
  void Hide();
  bool hidden() const { return hidden_; }
  bool waiting();

  // Where a popup of size w x h whose flight starts at `start` comes to rest, on an application
  // app_w wide (the visible field runs from -(app_w - 1024) / 2 to 1024 + (app_w - 1024) / 2).
  static engine::Point Place(engine::Point start, double w, double h, double app_w);

 protected:
  void OnStepEnd(const std::string& id, const engine::Json& params) override;

 private:
  // The delay ran out: show the waiting text.
  void Appear();

  bool hidden_ = true;
  double delay_ = kDelay;
  std::string text_;
  Params params_;
};

class IntPopupImpl : public WidgetLook {
 public:
  static constexpr const char* kPath = "assets/interface/int_popup_impl";
  static constexpr const char* kObject = "int_popup_impl";
  static constexpr double kCornerW = 59, kCornerH = 23, kMidW = 4, kMidH = 4;
  static constexpr double kOffsetX = 20;  // kept from the pointer and from the screen's edges
  static constexpr double kOffsetY = 30;  // kept from the pointer
  static constexpr double kCursorW = 32;  // room left for the cursor beside the pointer
  static constexpr double kAnimTime = 0.2;
  // Public; nothing reads it.
  double show_time_delay = 0.1;

  explicit IntPopupImpl(Runtime& rt);
  // Sets the frame constants: text + 30 by text + 15.
  void Init() override;
  // Alpha 0 -> 1, position start -> end and scale 0 -> 1 together in 0.2 s; the alpha ends the step.
  void ShowAnim(const std::string& id, engine::Point start, engine::Point end);
  // Alpha 1 -> 0 and scale 1 -> 0 in 0.2 s where the popup stands; the alpha ends the step.
  void HideAnim(const std::string& id);
};

}  // namespace game
