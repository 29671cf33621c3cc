#pragma once
// The intro room `rm_intro`, the first room of a cold start. On phones it waits for the phone's
// start gate and asks for the personal-data consent; then the logo stills fade in and out, the
// maker's logo video and the pre-intro video play on one video object in turn, and the main menu
// follows.
//
// start gate (phones, polled every 1 s) -> consent (phones, while not given) -> each still of the
// list but the last (fade-in 0.8 s, hold 1.5 s, fade-out 0.8 s) -> logo video (skippable after
// 1 s) -> 0.6 s + 0.2 s -> pre-intro video (skippable) -> 0.6 s -> rm_menu.
//
// Each video's end step is both its skip and the end of its playback, and hiding the video dialog
// does not stop the video: whichever comes first runs the step, the other is ignored.
#include <cstdint>
#include <functional>
#include <iterator>
#include <string>

#include "engine/value.hpp"
#include "game/core/runtime.hpp"

namespace game {

class RmIntro : public GameModule {
 public:
  static constexpr const char* kPath = "assets/levels/menu/rm_intro/mod_intro";
  static constexpr const char* kDir = "assets/levels/menu/rm_intro/";
  static constexpr const char* kConsentBack = "spr_dialog_gdpr_back";
  static constexpr const char* kConsentWindow = "wnd_dialog_gdpr";
  static constexpr const char* kLogo = "obj_intro_logo";
  static constexpr const char* kLogoBack = "spr_intro_logo_back";
  static constexpr const char* kLogoPicture = "spr_intro_logo";
  static constexpr const char* kVideo = "vid_intro_video";
  static constexpr const char* kVideoGroup = "obj_intro_video";
  static constexpr const char* kVideoSkip = "obj_intro_video_skip";
  static constexpr const char* kGateTimer = "tmr_intro_gamecanstart";
  static constexpr const char* kSkipTimer = "tmr_intro_videoskip";
  static constexpr const char* kEndTimer = "tmr_intro_videoend";
  static constexpr const char* kEmptyObj = "empty_obj";
  static constexpr const char* kEmptyPicture = "assets/levels/menu/rm_intro/qe";
  static constexpr const char* kLogoVideo = "assets/levels/menu/rm_intro/vid_logo_tolvanes";
  static constexpr const char* kLogoMusic = "assets/levels/menu/rm_intro/audio/aud_vid_logo_tolvanes_mus";
  static constexpr const char* kPreintroVideo = "assets/levels/menu/rm_intro/vid_preintro_qe";
  static constexpr const char* kPreintroMusic = "assets/levels/menu/rm_intro/audio/aud_vid_preintro_mus";
  static constexpr const char* kPreintroVoice = "assets/levels/menu/rm_intro/audio/aud_vid_preintro_voc";
  // Usage events of the phone bridge: the intro opened, the intro ended (skipped "yes" / "no").
  static constexpr int kUsageOpened = 2;
  static constexpr int kUsageEnded = 3;

  // One still of the list: its pictures' pixel sizes, which the scaling uses.
  struct Still {
    const char* id;
    engine::Point back;
    engine::Point logo;
  };
  // The chain shows every still but the last: the logo video plays in the last one's place.
  static constexpr Still kStills[] = {{"kestro", {1366, 768}, {470, 350}}, {"velde", {2, 2}, {624, 241}}};
  static constexpr int kStillCount = static_cast<int>(std::size(kStills));

  static constexpr double kFade = 0.8;         // a still's fade-in and fade-out
  static constexpr double kHold = 1.5;         // a still's hold
  static constexpr double kGatePoll = 1;       // the phone's start gate is asked again
  static constexpr double kSkipGate = 1;       // the logo video cannot be skipped before
  static constexpr double kLogoSkipDelay = 30; // the video dialog's own skip button
  static constexpr double kGapBeforeFrame = 0.6;
  static constexpr double kGapBeforePlay = 0.2;
  static constexpr double kGapBeforeMenu = 0.6;
  static constexpr double kShowTime = 0.6;     // the video dialog's show animation

  explicit RmIntro(Runtime& rt);
  void Init() override;
  // Frame 0 of the logo video; on phones the start gate and the consent, elsewhere the stills.
  void Open();
  // The first still is prepared again, so a later entry starts from it.
  void Close();
  // Shows the consent dialog's backdrop and its window.
  void gdprShow();
  // After the consent: on Android the pause overlay goes, then the still chain starts.
  void gdprAcceptNextStep();

  // Still chain.
  void UpdateLogoToNextRes();
  void IntroLogoShow();
  void IntroLogoActivate();
  // The end of the hold, or a press on the still during it.
  void IntroLogoHide();

  // Logo video: its music, the skip gate, the video dialog and the playback.
  void LogoVideoPlay();
  // The press on the skip area: the logo video's end step.
  void LogoVideoSkip();
  // Pre-intro video: the video dialog with its skip, the playback, the stripes, music and voice.
  void IntroVideoPlay();

  int still() const { return still_; }
  double layout_width() const { return layout_w_; }

 private:
  // The end steps, bound to the run of the video they belong to.
  void LogoVideoEnd(std::uint64_t run);
  void IntroVideoEnd(std::uint64_t run, bool skipped);
  // Opens the run of a new video; answers its number.
  std::uint64_t BeginVideo();
  // Whether the step of that run may still run; a late one is logged and ignored.
  bool EndVideo(std::uint64_t run, const char* step);
  void GameCanStartCheck();
  void ConsentCheck();
  // The named timer runs once for that long, then calls fn.
  void RunTimer(const char* timer, double seconds, std::function<void()> fn);
  // In cheater mode with a test-bot chapter set nobody watches: the videos are skipped as soon
  // as they can be, as the bot answers videos.
  bool Unattended();

  int still_ = 0;
  double layout_w_ = 1024;
  engine::Point screen_{1024, 768};
  bool holding_ = false;
  bool consent_pending_ = false;
  std::uint64_t video_run_ = 0;
  bool video_done_ = true;
  bool logo_video_ = false;  // the run on screen is the logo video's
};

}  // namespace game
