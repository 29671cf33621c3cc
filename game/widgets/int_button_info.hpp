#pragma once
// The info and reset buttons of the puzzle frame (`int_button_info`, `int_button_reset`) and
// their looks. Both slide in from the right edge for a puzzle on screen and report their click
// (taken on the release) as a message; the core and the game services do the work. The info
// look also blinks its focus twice when a puzzle passes to a stage with other rules.
#include <string>

#include "game/widgets/widget_look.hpp"
#include "game/widgets/widget_protocol.hpp"

namespace game {

// The behaviour shared by both buttons. Hidden after Init until the first Show or Hide, as its
// layout says.
class IntButtonSlide : public Widget {
 public:
  // Hidden: inactive and invisible; Showing: sliding in; Shown: input on; Hiding: sliding out.
  enum class State { Hidden, Showing, Shown, Hiding };

  void InitWidget(double z) override;
  // Active and visible at once, input when the slide-in ends.
  void Show();
  // Input off at once, inactive and invisible when the slide-out ends.
  void Hide();
  // Sends the button's click message.
  void MouseDown();
  State state() const { return state_; }

 protected:
  IntButtonSlide(Runtime& rt, std::string name, std::string short_name, std::string message);
  void OnStepEnd(const std::string& id, const engine::Json& params) override;

 private:
  std::string short_name_;  // "button_info", "button_reset"
  std::string message_;
  State state_ = State::Hidden;
};

class IntButtonInfo : public IntButtonSlide {
 public:
  static constexpr const char* kPath = "assets/shared/interface/int_button_info";
  static constexpr const char* kObject = "int_button_info";
  explicit IntButtonInfo(Runtime& rt);
};

class IntButtonReset : public IntButtonSlide {
 public:
  static constexpr const char* kPath = "assets/shared/interface/int_button_reset";
  static constexpr const char* kObject = "int_button_reset";
  explicit IntButtonReset(Runtime& rt);
};

// The look shared by both: the slides, the hover fade and the click with its sound.
class IntButtonSlideImpl : public WidgetLook {
 public:
  static constexpr double kRestX = 956;
  static constexpr double kOutX = 1120;
  static constexpr double kSlideTime = 0.6;
  static constexpr double kHoverTime = 0.3;

  void Init() override;
  // The slides between x 1120 and 956, both shifted by half the extra screen width taken now.
  void ShowAnim(const std::string& id);
  void HideAnim(const std::string& id);
  void MouseEnterAnim();
  void MouseLeaveAnim();
  // The click: the sound, then the behaviour's MouseDown.
  void LdMouseDown();

  const std::string& button() const { return button_; }
  const std::string& focus() const { return focus_; }

 protected:
  IntButtonSlideImpl(Runtime& rt, std::string name, std::string button, std::string focus, std::string sound);
  // While true the hover leaves the focus sprite to the blink.
  bool blinking_ = false;

 private:
  void Slide(double from, double to, const std::string& id);
  std::string button_, focus_, sound_;
};

class IntButtonInfoImpl : public IntButtonSlideImpl {
 public:
  static constexpr const char* kPath = "assets/interface/int_button_info_impl";
  static constexpr const char* kObject = "int_button_info_impl";
  static constexpr const char* kButton = "obj_int_button_info";
  static constexpr const char* kFocus = "spr_int_button_info_focus";
  static constexpr const char* kClickSound = "assets/levels/common/audio/aud_game_info_click";
  static constexpr double kBlinkTime = 1.2;
  explicit IntButtonInfoImpl(Runtime& rt);
  // Two blinks of the focus sprite in 1.2 s; the click area takes no input meanwhile.
  void AnimChangeInfo();
  bool blinking() const { return blinking_; }
};

class IntButtonResetImpl : public IntButtonSlideImpl {
 public:
  static constexpr const char* kPath = "assets/interface/int_button_reset_impl";
  static constexpr const char* kObject = "int_button_reset_impl";
  static constexpr const char* kButton = "obj_int_button_reset";
  static constexpr const char* kFocus = "spr_int_button_reset_focus";
  static constexpr const char* kClickSound = "assets/levels/common/audio/aud_game_reset_click";
  explicit IntButtonResetImpl(Runtime& rt);
};

}  // namespace game
