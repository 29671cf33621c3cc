#pragma once
// The character dialog `int_dialog_character` and its look `int_dialog_character_impl`: one
// phrase of a conversation at a time in a 500 x 300 frame, the speaker's picture behind it, a
// Skip button and a click area that continues. What Skip and Continue do is the caller's: the
// dialog never advances or closes by itself.
//
// closed -> Show (new speaker) -> fading in (0.6 s) -> open -> Show (same speaker) -> phrase
// change (0.4 s out, 0.4 s in) -> open -> Hide -> fading out (0.6 s) -> closed. A Show with
// another speaker starts a new dialog whatever the state; the buttons take clicks only while the
// dialog is open and no phrase is changing.
#include <functional>
#include <optional>
#include <string>

#include "engine/value.hpp"
#include "game/widgets/speaker_dialog.hpp"

namespace game {

class IntDialogCharacter : public SpeakerDialog {
 public:
  static constexpr const char* kPath = "assets/shared/interface/int_dialog_character";
  static constexpr const char* kObject = "int_dialog_character";
  static constexpr const char* kText = "txt_int_dialog_character";
  static constexpr const char* kFrame = "int_dialog_character";  // the frame object is grd_<kFrame>
  static constexpr const char* kFrameObject = "grd_int_dialog_character";
  static constexpr const char* kSkip = "obj_int_dialog_character_skip";
  static constexpr const char* kSkipText = "txt_int_dialog_character_skip";
  static constexpr const char* kContinue = "obj_int_dialog_character_continue";
  static constexpr const char* kContinueText = "txt_int_dialog_character_continue";
  static constexpr const char* kContinueArea = "obj_int_dialog_character_input";

  explicit IntDialogCharacter(Runtime& rt);

  // A speaker other than the current one (or none) opens a new dialog with the phrase and both
  // callbacks at the position (each coordinate optional: the layout's place); the speaker
  // object hangs behind the frame until the close. The current speaker changes only the phrase,
  // and a given x or y moves the frame; the callbacks stay. Answers false, with a warning and
  // nothing changed, for an empty text id or a speaker that names no object.
  bool Show(const std::string& text, const std::string& speaker, Callback on_continue, Callback on_skip,
            std::optional<double> x = std::nullopt, std::optional<double> y = std::nullopt);

  std::optional<double> pos_x() const { return pos_x_; }
  std::optional<double> pos_y() const { return pos_y_; }

 protected:
  void OnStepEnd(const std::string& id, const engine::Json& params) override;
  // The look takes no clicks: Skip, Continue and the click area hang in it.
  void ButtonsOff() override { SetLookInput(false); }
  void Clear() override;

 private:
  // The phrase in the text object, the stored position on the frame and the frame laid out for
  // the look's fixed size.
  void GridSet(const std::string& text);
  void SetLookInput(bool on);

  std::optional<double> pos_x_, pos_y_;
};

class IntDialogCharacterImpl : public SpeakerDialogLook {
 public:
  static constexpr const char* kPath = "assets/interface/int_dialog_character_impl";
  static constexpr const char* kObject = "int_dialog_character_impl";
  static constexpr const char* kSkipFocus = "txt_int_dialog_character_skip_focus";
  // Frame: corner and middle pieces, and the one size it takes whatever the text.
  static constexpr double kCornerW = 87, kCornerH = 63;
  static constexpr double kMidW = 4, kMidH = 2;
  static constexpr double kFixedW = 500, kFixedH = 300;
  static constexpr double kSkipX = 977;       // on a 4:3 screen
  static constexpr double kShowTime = 0.6;    // the dialog's fades
  static constexpr double kChangeTime = 0.4;  // each half of a phrase change
  static constexpr double kHoverTime = 0.3;   // a full highlight fade (the interface's hover)

  explicit IntDialogCharacterImpl(Runtime& rt);
  // Sets the frame constants.
  void Init() override;
  // Skip follows the right edge of a wide screen.
  void WideScreenUpdate();

  // Puts the dialog on the open-overlay list (once while it is up) and fades it in from 0.
  void ShowAnim(const std::string& id);
  // Takes its entry off the list and fades it out from its present alpha.
  void HideAnim(const std::string& id);
  // A phrase change fades the frame with the phrase (ChangeBeginAnim, ChangeProcAnim).

  bool listed() const { return listed_; }

 private:
  bool listed_ = false;
};

}  // namespace game
