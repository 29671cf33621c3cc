#pragma once
// The common part of the two speaker dialogs (character and story), which borrow their speaker's
// picture while they are open.
#include <functional>
#include <optional>
#include <string>

#include "game/widgets/borrowed_object.hpp"
#include "game/widgets/widget_look.hpp"
#include "game/widgets/widget_protocol.hpp"

namespace game {

// The behaviour part both speaker dialogs share: the speaker borrowed into the root from the
// show of a new dialog to the end of its fade-out, the caller's Continue and Skip callbacks, the
// fade-out and the phone's usage events. What the callbacks do is the caller's.
class SpeakerDialog : public Widget {
 public:
  using Callback = std::function<void()>;
  // The speaker lies behind the look.
  static constexpr double kSpeakerZ = -1000;
  // Usage events of the phone bridge: a dialog opened, a dialog closed.
  static constexpr int kUsageShown = 11;
  static constexpr int kUsageClosed = 12;

  // The look, the root at z and switched off, the buttons off, and the look placed again at
  // every screen change.
  void InitWidget(double z) override;
  // Buttons off and the fade-out; at its end the speaker goes back and the dialog is cleared.
  // Ignored (logged) with no speaker or while the dialog fades out already.
  void Hide();
  // Marks the dialog as skipped and runs the Skip callback when there is one.
  void SkipClick();
  // Runs the Continue callback when there is one.
  void ContinueClick();

  // The speaker of the dialog on screen (also while it fades out); none when closed.
  std::optional<std::string> speaker() const;
  bool hiding() const { return hiding_; }
  // Skip was pressed since the last close.
  // The skip flag shared with the other dialogs (`skip_click` of `port`).
  bool skip_clicked();

 protected:
  // The steps of a change of text: fading out the old one, then in the new one.
  static constexpr const char* kChangeBeginStep = "change_begin";
  static constexpr const char* kChangeProcStep = "change_proc";

  // The buttons and their labels, fitted by FitButtons.
  struct Buttons {
    const char* skip;
    const char* skip_label;
    const char* next;
    const char* next_label;
  };

  SpeakerDialog(std::string name, Runtime& rt, Buttons buttons);
  // A show needs a text id, and a new dialog a speaker object; else a warning and false.
  bool Acceptable(const std::string& text, const std::string& speaker);
  // The speaker opens a new dialog: none is open, or another speaker's.
  bool IsNewDialog(const std::string& speaker) const { return speaker_.empty() || speaker_.name() != speaker; }
  // A new dialog: the usage event, the former speaker given back, the new one borrowed, the
  // callbacks kept and the root switched on.
  void Open(const std::string& speaker, Callback on_continue, Callback on_skip);
  // The end of the fade-out: the root off, the speaker given back, the usage event, cleared.
  void Close();
  // Each button's input rectangle from its label.
  void FitButtons();
  // No button takes clicks.
  virtual void ButtonsOff() = 0;
  // Forgets the dialog (the speaker where it hangs); the skip mark stays.
  virtual void Clear();
  // A dialog is open and not fading out.
  bool Live() const { return !speaker_.empty() && !hiding_; }

 private:
  void SetRoot(bool on);
  Buttons buttons_;
  BorrowedObject speaker_;
  Callback on_continue_, on_skip_;
  bool hiding_ = false;
};

// The look part both speaker dialogs share: fades that end a step, the text or frame that
// fades out and in again when the phrase changes, and the interface's hover on Skip.
class SpeakerDialogLook : public WidgetLook {
 public:
  // The changing object fades out in the share of the change time its alpha stands for, then in.
  void ChangeBeginAnim(const std::string& id);
  void ChangeProcAnim(const std::string& id);
  void SkipMouseEnterAnim();
  void SkipMouseLeaveAnim();

 protected:
  struct Parts {
    const char* changing;  // what fades when the phrase changes
    double change_time;    // a full fade of it
    const char* skip;
    const char* skip_focus;
  };
  SpeakerDialogLook(std::string name, Runtime& rt, Parts parts);
  // Alpha from `from` to `to` in `time`, then the step `id` ends; at once without a time or
  // when the animation is refused, so the step never hangs.
  void Fade(const std::string& object, double from, double to, double time, int easing, const std::string& id);
  // The dialog from its present alpha to 0 (a hide during the fade-in does not flash it).
  void FadeOutRoot(double time, const std::string& id);

 private:
  void Hover(const char* op);
  Parts parts_;
};

}  // namespace game
