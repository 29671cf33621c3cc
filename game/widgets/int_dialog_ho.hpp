#pragma once
// The hidden-object win dialog `int_dialog_ho` and its look `int_dialog_ho_impl`: the reward
// picture of a won scene grows out of the field's centre; a click on the button, the picture
// or the exit area shrinks it away and reports the close with Event_DialogHo_Hide.
#include <string>

#include "game/widgets/widget_look.hpp"
#include "game/widgets/widget_protocol.hpp"

namespace game {

class IntDialogHo : public Widget {
 public:
  static constexpr const char* kPath = "assets/shared/interface/int_dialog_ho";
  static constexpr const char* kObject = "int_dialog_ho";
  static constexpr const char* kHolder = "obj_int_dialog_ho";
  static constexpr const char* kExit = "obj_int_dialog_ho_exit";
  enum class State { Hidden, Showing, Shown, Hiding };

  explicit IntDialogHo(Runtime& rt);
  void InitWidget(double z) override;

  // Puts the picture into the holder and grows the dialog in; the controls take clicks once
  // it has grown. Runs in every state. A picture shown before is taken out of the holder
  // when another one comes in. A missing picture is logged and the dialog still shows, so the
  // player can close it and the scene can end.
  void Show(const std::string& picture);
  // The click: starts the shrink and at once sends Event_DialogHo_Hide with an empty record.
  // Ignored (logged) unless the dialog has fully grown, so one show sends one message.
  void MouseDown();

  State state() const { return state_; }
  // The picture of the last Show; it stays set (and in the holder) after the dialog hides.
  const std::string& picture() const { return picture_; }

 protected:
  void OnStepEnd(const std::string& id, const engine::Json& params) override;

 private:
  State state_ = State::Hidden;
  std::string picture_;
};

class IntDialogHoImpl : public WidgetLook {
 public:
  static constexpr const char* kPath = "assets/interface/int_dialog_ho_impl";
  static constexpr const char* kObject = "int_dialog_ho_impl";
  static constexpr const char* kRoot = "obj_int_dialog_ho_root";
  static constexpr const char* kButton = "obj_int_dialog_ho_button";
  static constexpr const char* kButtonFocus = "spr_int_dialog_ho_button_focus";
  static constexpr const char* kTakeSound = "assets/levels/common/audio/aud_game_take_stuff";
  static constexpr const char* kClickSound = "assets/levels/common/audio/aud_menu_clk";
  static constexpr double kShowTime = 0.6;

  explicit IntDialogHoImpl(Runtime& rt);

  // Puts the dialog on the open-overlay list and grows the root while the look fades in over
  // the second half; the end of the growth ends the step.
  void ShowAnim(const std::string& id);
  // Takes the dialog's entry off the list and shrinks the root while the look fades out over
  // the first half; the end of the shrink ends the step.
  void HideAnim(const std::string& id);

  // Handlers of the controls (bound in the look's layout).
  void ButtonDown();   // the take sound, the click, then the menu click sound
  void ButtonEnter();  // the interface's hover fade of the focus picture
  void ButtonLeave();
  void PictureDown();  // the take sound and the click
  void ExitDown();     // the same; replaced by the silent click once the dialog has grown
  void ExitEnter();
  void ExitLeave();

 private:
  void SoundingClick();
  void Hover(const char* op);
  void Scale(double to, int easing, const std::string& id);
  bool listed_ = false;  // the dialog's entry is on the open-overlay list
};

}  // namespace game
