#pragma once
// The composite-item window `int_complex_inv` and its look `int_complex_inv_impl`. The window
// adopts a close-up "inv_complex_<x>" of the chapter's scene data while it is open and passes
// through hidden, showing, shown and hiding; the look's 0.5 s fades hold the input lock. Its
// close button, exit zone and backdrop hide it. Placeholder: no further behaviour until the
// panels are built.
#include <string>

#include "game/shared/runtime.hpp"

namespace game {

class IntComplexInvImpl;

class IntComplexInv : public GameModule {
 public:
  static constexpr const char* kPath = "assets/shared/interface/int_complex_inv";
  static constexpr const char* kObject = "int_complex_inv";
  enum class State { Hidden, Showing, Shown, Hiding };

  explicit IntComplexInv(Runtime& rt);
  // Loads the look; the window starts hidden.
  void Init() override;

  // From hidden: adopts the close-up at (0, 0) and fades in, taking input once shown. In any
  // other state, or for a close-up that does not exist, nothing happens (logged).
  void Show(const std::string& object);
  // From shown: input off, the chapter inventory's inv_complex_<x>_close when it has one
  // (called while the window still counts as shown), then the fade-out; at its end the
  // close-up is detached. In any other state nothing happens.
  void Hide();
  bool IsOnScreen() const { return state_ == State::Shown; }
  State state() const { return state_; }
  // The adopted close-up ("" while hidden).
  const std::string& item() const { return item_; }
  // The look's end of a step ("show" or "hide").
  void EventAnimEnd(const std::string& id);

 private:
  IntComplexInvImpl* look();
  void CallCloseHook();

  State state_ = State::Hidden;
  std::string item_;
};

class IntComplexInvImpl : public GameModule {
 public:
  static constexpr const char* kPath = "assets/interface/int_complex_inv_impl";
  static constexpr const char* kObject = "int_complex_inv_impl";
  static constexpr const char* kCloseButton = "btn_int_complex_inv_impl_close";
  static constexpr double kFadeTime = 0.5;
  static constexpr double kItemZ = 5;
  static constexpr engine::Point kDefaultButtonPos{340, -195};

  explicit IntComplexInvImpl(Runtime& rt) : GameModule(kObject, rt) {}

  // Where the opening places the close button; an opener may set another position first.
  engine::Point button_pos = kDefaultButtonPos;

  // Fades the window in / out under the input lock, then EventAnimEnd(id) of the window.
  void ShowAnim(const std::string& id);
  void HideAnim(const std::string& id);
  // Puts the close-up into the window at (0, 0) above the backdrop.
  void Adopt(const std::string& object);

 private:
  void Fade(double to, const std::string& id);
};

}  // namespace game
