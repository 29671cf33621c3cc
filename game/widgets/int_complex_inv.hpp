#pragma once
// The composite-item window `int_complex_inv` and its look `int_complex_inv_impl`. The window
// adopts a close-up "inv_complex_<x>" of the chapter's scene data while it is open and passes
// through hidden, showing, shown and hiding; the root's 0.5 s fades hold the input lock, and
// the chapter inventory's inv_complex_<x>_close runs as the fade-out starts. The close button,
// the exit area and the backdrop close it.
#include <string>

#include "game/core/common.hpp"
#include "game/widgets/widget_look.hpp"
#include "game/widgets/widget_protocol.hpp"

namespace game {

class IntComplexInv : public Widget {
 public:
  static constexpr const char* kPath = "assets/shared/interface/int_complex_inv";
  static constexpr const char* kObject = "int_complex_inv";
  enum class State { Hidden, Showing, Shown, Hiding };

  explicit IntComplexInv(Runtime& rt);
  // Loads the look and hangs the root in the widget layer; the window starts hidden.
  void InitWidget(double z) override;

  // From hidden: adopts the close-up at (0, 0) and fades in, taking input once shown. In any
  // other state, or for a close-up that does not exist, nothing happens (logged).
  void Show(const std::string& object);
  // From shown: input off, then the fade-out, whose start runs the close step while the window
  // still counts as shown; at its end the close-up is detached. Otherwise nothing happens.
  void Hide();
  bool IsOnScreen() const { return state_ == State::Shown; }
  State state() const { return state_; }
  // The adopted close-up; it keeps the last name after the window has closed.
  const std::string& GetCurrentName() const { return current_object_; }
  // The chapter inventory's "<close-up>_close", when it has one. A failure is reported.
  void CloseStep();

 protected:
  void OnStepEnd(const std::string& id, const engine::Json& params) override;

 private:
  State state_ = State::Hidden;
  std::string current_object_;
};

class IntComplexInvImpl : public WidgetLook {
 public:
  static constexpr const char* kPath = "assets/interface/int_complex_inv_impl";
  static constexpr const char* kObject = "int_complex_inv_impl";
  static constexpr const char* kCloseButton = "btn_int_complex_inv_impl_close";
  static constexpr const char* kCloseFocus = "spr_int_complex_inv_impl_close_focus";
  static constexpr const char* kExit = "obj_int_complex_inv_impl_exit";
  static constexpr const char* kExitFocus = "spr_int_complex_inv_impl_exit_focus";
  static constexpr const char* kBack = "spr_int_complex_inv_impl_back";
  static constexpr const char* kCloseSound = "assets/levels/common/audio/aud_menu_clk";
  static constexpr double kFadeTime = 0.5;
  static constexpr double kHoverTime = 0.5;
  static constexpr double kItemZ = 5;
  static constexpr engine::Point kDefaultButtonPos{340, -195};

  explicit IntComplexInvImpl(Runtime& rt);
  // The close button's default place and the click and hover handlers.
  void Init() override;

  // Where the opening places the close button; an opener may set another position first.
  engine::Point button_pos = kDefaultButtonPos;

  // Fades the window's root in / out under the input lock, then ends the step `id`. The
  // fade-out runs the window's close step once it has started.
  void ShowAnim(const std::string& id);
  void HideAnim(const std::string& id);
  // Puts the close-up into the window at (0, 0) above the backdrop.
  void Adopt(const std::string& object);

 private:
  void Fade(double to, const std::string& id);
  void Hover(const char* focus, CursorId cursor, bool enter);
  void HideWindow();
};

}  // namespace game
