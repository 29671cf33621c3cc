#pragma once
// The video dialog `int_dialog_video` and its look `int_dialog_video_impl`. It holds a video or
// animation object that its owner plays, above the scene, can swallow the clicks below, offers a
// skip button that shows after a delay and runs the owner's skip callback, and shows subtitles.
// It never starts or stops the video: the owner hides it when the video ends or is skipped.
//
// idle -> Show -> fading in (0.6 s) -> playing -> Hide -> fading out (0.6 s, the object still
// held, so a Show is ignored) -> idle. The skip button shows at once (delay 0) and takes clicks
// from the end of the fade-in, or shows after its delay, fades in for 0.3 s and then takes them.
#include <functional>
#include <optional>
#include <string>

#include "engine/value.hpp"
#include "game/widgets/borrowed_object.hpp"
#include "game/widgets/widget_look.hpp"
#include "game/widgets/widget_protocol.hpp"

namespace game {

class IntDialogVideo : public Widget {
 public:
  static constexpr const char* kPath = "assets/shared/interface/int_dialog_video";
  static constexpr const char* kObject = "int_dialog_video";
  static constexpr const char* kSkip = "obj_int_dialog_video_skip";
  static constexpr const char* kSkipText = "txt_int_dialog_video_skip";
  static constexpr const char* kSkipTimer = "tmr_int_dialog_video_skip";
  static constexpr const char* kInputCatcher = "obj_int_dialog_video_input";
  static constexpr const char* kSubtitle = "obj_int_dialog_video_subtitle";
  static constexpr const char* kSubtitleText = "txt_int_dialog_video_subtitle";
  // The held object lies below the dialog's own objects.
  static constexpr double kHeldZ = -1000;
  // Usage events of the phone bridge: a video shown, a video closed.
  static constexpr int kUsageShown = 11;
  static constexpr int kUsageClosed = 12;

  explicit IntDialogVideo(Runtime& rt);
  void InitWidget(double z) override;

  // Holds the object (it must exist), swallows the clicks below when input_block is 1, and
  // shows the skip button skip_delay seconds after the fade-in (0: at once). Ignored while an
  // object is held, also during the fade-out.
  void Show(const std::string& object, int input_block, std::function<void()> skip, double skip_delay);
  // Fades out; at the end the object goes back where it was before Show. Nothing when none is held.
  void Hide();
  // The held object; none while idle.
  std::optional<std::string> GetDialogVideoActive() const;
  // The skip press: marks the video as skipped and runs the callback while an object is held.
  void SkipClick();
  // Record {show, text_id}: show 1 fades the subtitle in with that text, anything else hides it.
  void ShowSubtitle(const std::string& message, const engine::Json& record);
  void HideSubtitle();

  // The skip button takes a press now: visible, active and taking input along its chain.
  bool SkipClickable();
  // The subtitle text while the subtitle is shown or fading in; empty otherwise.
  std::string subtitle();
  // Whether the skip button was pressed since the last close.
  // The skip flag shared with the speaker dialogs (`skip_click` of `port`).
  bool skip_clicked();

 protected:
  void OnStepEnd(const std::string& id, const engine::Json& params) override;

 private:
  void SetFlags(const std::string& object, bool on);
  void StartSkipDelay(double delay);

  // The held object, given back to its owner's place at the end of the fade-out.
  BorrowedObject held_;
  std::function<void()> skip_;
  bool hiding_ = false;
  bool subtitle_on_ = false;
};

class IntDialogVideoImpl : public WidgetLook {
 public:
  static constexpr const char* kPath = "assets/interface/int_dialog_video_impl";
  static constexpr const char* kObject = "int_dialog_video_impl";
  static constexpr const char* kSkipFocus = "txt_int_dialog_video_skip_focus";
  static constexpr const char* kSkipTextFocus = "txt_int_dialog_video_skip_text_focus";
  static constexpr const char* kClickSound = "assets/levels/common/audio/aud_menu_clk";
  static constexpr double kSkipX = 465;        // on a 4:3 screen
  static constexpr double kShowTime = 0.6;     // the dialog's fades
  static constexpr double kSubtitleTime = 0.3; // a full subtitle fade
  static constexpr double kHoverTime = 0.3;    // a full highlight fade
  static constexpr double kSkipAppearTime = 0.3;

  explicit IntDialogVideoImpl(Runtime& rt);
  // Binds the skip button's press and hover.
  void Init() override;

  void ShowAnim(const std::string& id);
  void HideAnim(const std::string& id);
  void SkipShowAnim(const std::string& id);
  void SubtitleShowAnim(const std::string& id);
  void SubtitleHideAnim(const std::string& id);
  void SkipMouseEnterAnim();
  void SkipMouseLeaveAnim();
  // The skip button's x follows the right edge of a wide screen.
  void WideScreenUpdate();
  // The press on the skip button: the behaviour's SkipClick, then the click sound.
  void SkipPress();

 private:
  // The hover of the skip button: cursor and both highlights.
  void SkipHover(bool in);
  // Alpha from its present value to `to` in the share of `full` that is left; ends the step
  // `id` (when given) at the end.
  void FadeShare(const std::string& object, double to, double full, int easing, const std::string& id);
};

}  // namespace game
