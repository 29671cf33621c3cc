#pragma once
// The story dialog `int_dialog_story` and its look `int_dialog_story_impl`: a line of narration
// over the speaker's picture, a click area that continues and a Skip button that may appear only
// after a delay. What Continue and Skip do is the caller's: the dialog never advances or closes
// by itself. Unlike the character dialog it has no frame to lay out and stays off the
// open-overlay list.
//
// closed -> Show (new speaker) -> fading in (0.6 s) -> open (Skip waiting for its delay, then
// fading in for 0.3 s, or ready) -> Show (same speaker) -> line cross-fade (0.15 s out, 0.15 s
// in) -> open -> Hide -> fading out (0.6 s) -> closed. Every Show cross-fades the line.
#include <functional>
#include <optional>
#include <string>

#include "engine/value.hpp"
#include "game/widgets/speaker_dialog.hpp"

namespace game {

class IntDialogStory : public SpeakerDialog {
 public:
  static constexpr const char* kPath = "assets/shared/interface/int_dialog_story";
  static constexpr const char* kObject = "int_dialog_story";
  static constexpr const char* kText = "txt_int_dialog_story";
  static constexpr const char* kSkip = "obj_int_dialog_story_skip";
  static constexpr const char* kSkipText = "txt_int_dialog_story_skip";
  static constexpr const char* kContinue = "obj_int_dialog_story_continue";
  static constexpr const char* kContinueText = "txt_int_dialog_story_continue";
  static constexpr const char* kContinueArea = "obj_int_dialog_story_input";
  static constexpr const char* kSkipTimer = "tmr_int_dialog_story_skip";

  explicit IntDialogStory(Runtime& rt);

  // Every call cross-fades the line to the text id. A speaker other than the current one (or
  // none) also opens a new dialog with both callbacks: Continue takes clicks at the end of the
  // fade-in, Skip then too (delay 0) or skip_delay seconds later after its own fade. The current
  // speaker keeps its callbacks, Skip and its delay. The show-character flag has no effect.
  // Answers false, with a warning and nothing changed, for an empty text id or a new speaker that
  // names no object; a delay that is not a time counts as 0 (logged). A running skip delay runs
  // on through a Hide; the next new dialog resets it.
  bool Show(const std::string& text, const std::string& speaker, Callback on_continue, Callback on_skip,
            double skip_delay = 0, bool show_character = false);

 protected:
  void OnStepEnd(const std::string& id, const engine::Json& params) override;
  void ButtonsOff() override;

 private:
  void SetInput(const char* object, bool on);
  void StartSkipDelay(double delay);
};

class IntDialogStoryImpl : public SpeakerDialogLook {
 public:
  static constexpr const char* kPath = "assets/interface/int_dialog_story_impl";
  static constexpr const char* kObject = "int_dialog_story_impl";
  static constexpr const char* kSkipFocus = "txt_int_dialog_story_skip_focus";
  static constexpr double kButtonX = 465;       // Skip and Continue on a 4:3 screen
  static constexpr double kShowTime = 0.6;      // the dialog's fades
  static constexpr double kChangeTime = 0.15;   // each half of a line change
  static constexpr double kSkipAppearTime = 0.3;
  static constexpr double kHoverTime = 0.3;     // a full highlight fade (the interface's hover)

  explicit IntDialogStoryImpl(Runtime& rt);
  void Init() override;
  // Skip and Continue shift right by half the width beyond 1024 on a wide screen.
  void WideScreenUpdate();

  void ShowAnim(const std::string& id);
  // Fades the dialog out from its present alpha.
  void HideAnim(const std::string& id);
  // A line change fades the line (ChangeBeginAnim, ChangeProcAnim).
  void SkipShowAnim(const std::string& id);
};

}  // namespace game
