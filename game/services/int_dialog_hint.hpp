#pragma once
// The hint teleport dialog `int_dialog_hint`: when the next hint lies in another room, the hint
// system shows it with that room's miniature; a press on the picture or the teleport area takes
// the player there (no charge of the hint button is spent). Its hide clears the hint system's
// guard `dialog` of `show_hint` when the 1 s fade ends. A single module without a look.
#include <string>

#include "game/widgets/widget_protocol.hpp"

namespace game {

class IntDialogHint : public Widget {
 public:
  static constexpr const char* kPath = "assets/interface/int_dialog_hint";
  static constexpr const char* kObject = "int_dialog_hint";
  static constexpr const char* kPicture = "spr_int_dialog_hint";
  static constexpr const char* kTeleport = "obj_int_dialog_hint_teleport";
  static constexpr const char* kShowSound = "assets/levels/common/audio/aud_game_hint_go_other_zone";
  static constexpr const char* kGoSound = "assets/levels/common/audio/aud_game_hint_go_other_zone_go";
  static constexpr double kFadeIn = 0.3;
  static constexpr double kFadeOut = 1.0;
  static constexpr double kHoverTime = 0.3;

  enum class State { Hidden, Shown, Hiding };

  explicit IntDialogHint(Runtime& rt);
  // Keeps the layout's depth whatever z it is given; subscribes to the show and hide commands.
  void InitWidget(double z) override;

  // "assets/levels/<chapter in play>/<room>/miniback<suffix from rooms_minibacks>".
  std::string PictureOf(const std::string& room);
  // Shows the room's miniature; the dialog takes presses at once and fades in over 0.3 s.
  void Show(const std::string& room);
  // Input off, fading out over 1 s; then hidden with the guard cleared. Nothing while hidden or
  // already hiding.
  void Hide();
  // The teleport: an open subroom closed, the room entered, the dialog hidden, the sound. Under
  // a progress type in play that is not the story's ("std", "ext") it only hides the dialog.
  void MouseDown(const std::string& room);
  // Hover of a button of the layout: its focus "spr_<sender after the first '_'>_focus".
  void ButtonCloseMouseEnterAnim(const std::string& sender);
  void ButtonCloseMouseLeaveAnim(const std::string& sender);

  State state() const { return state_; }
  const std::string& room() const { return room_; }

 protected:
  void OnStepEnd(const std::string&, const engine::Json&) override {}

 private:
  void HideEnd();
  void Hover(const std::string& sender, bool enter);
  State state_ = State::Hidden;
  std::string room_;
};

}  // namespace game
