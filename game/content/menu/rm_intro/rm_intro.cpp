/*
 * Runs the intro as a chain of callbacks: a step starts an animation, a timer or a playback and
 * hands over the step that follows, so nothing here blocks. Init has to run before Open, because
 * it prepares the first still, the layout width and the gate timer. Between steps the state sits
 * in members: still_ counts the stills prepared, holding_ and consent_pending_ let a press or an
 * answer count once, and video_run_ with video_done_ decide which video callback may act. A step
 * that arrives out of turn is logged or dropped, so the chain does not fork.
 */
#include "game/content/menu/rm_intro/rm_intro.hpp"

#include <utility>

#include "engine/animation.hpp"
#include "engine/bus.hpp"
#include "engine/media.hpp"
#include "engine/services.hpp"
#include "engine/timers.hpp"
#include "game/services/sound.hpp"
#include "game/services/videos.hpp"
#include "game/core/common.hpp"
#include "game/widgets/interface.hpp"
#include "game/core/module_names.hpp"
#include "game/core/room.hpp"

namespace game {

namespace {
constexpr double kLogoMusicFade = 1;
constexpr double kPreintroMusicFade = 1;
constexpr double kVoiceFade = 0.5;
constexpr double kStripeSlide = 1;

struct Stripe {
  const char* name;
  double from_y;
  double to_y;
};
// Both stripes slide 64 units towards the middle: the top one from -416 to -352, the bottom one
// from 417 to 353.
constexpr Stripe kStripes[] = {{Videos::kStripeTop, -416, -352}, {Videos::kStripeBot, 417, 353}};

// std::to_string gives six decimals, so 0.75 arrives as "0.750000" and leaves as "0.75". For 1920
// the erase stops at the point, which keeps the number's own zero; the point is then dropped.
std::string TrimmedNumber(double v) {
  std::string s = std::to_string(v);
  s.erase(s.find_last_not_of('0') + 1);
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}
}  // namespace

RmIntro::RmIntro(Runtime& rt) : GameModule(module_name::kRmIntro, rt) {
  expose("Open", &RmIntro::Open);
  expose("Close", &RmIntro::Close);
  expose("gdprShow", &RmIntro::gdprShow);
  expose("gdprAcceptNextStep", &RmIntro::gdprAcceptNextStep);
  expose("IntroLogoHide", &RmIntro::IntroLogoHide);
  expose("LogoVideoSkip", &RmIntro::LogoVideoSkip);
}

void RmIntro::Init() {
  auto& E = eng();
  auto& scene = E.scene();
  still_ = 0;
  holding_ = false;
  consent_pending_ = false;
  // No video run is open yet, so LogoVideoSkip does nothing. video_run_ is not reset here: a
  // callback left from an earlier pass keeps an old number and cannot match a new run.
  video_done_ = true;
  logo_video_ = false;

  if (!scene.exists(kEmptyObj)) scene.create(kEmptyObj, engine::Kind::Picture, engine::Scene::kInterfaceLayer);
  else scene.attach(kEmptyObj, engine::Scene::kInterfaceLayer);
  scene.set_many({{kEmptyObj, {{"picture", kEmptyPicture}, {"y", -50}}}});

  // The input rectangle is centred on the still's origin: a width of 1140 spans -570 to 570, a
  // width of 1024 spans -512 to 512. UpdateLogoToNextRes divides by this width, so it is set
  // before that call.
  layout_w_ = E.phone().is_iphone_x() ? 1140 : 1024;
  if (scene.exists(kLogo)) scene.set_prop(kLogo, "input_rect", engine::Json::array({-layout_w_ / 2, -384, layout_w_, 768}));
  else E.log().missing_object("rm_intro: the still's input rectangle", kLogo);

  screen_ = E.display().platform() == "ios" ? E.display().app_size() : E.display().screen_size();
  if (E.display().platform() == "android") E.display().set_performance_mode(true);

  if (auto* room = module<Room>(module_name::kRoom)) room->Define(module_name::kRmIntro);
  UpdateLogoToNextRes();
  E.bus().send(engine::msg::LevelLoaded);
  E.timers().create(kGateTimer, module_name::kRmIntro);
}

void RmIntro::Open() {
  auto& E = eng();
  if (!E.video().set_frame(kVideo, 0, kLogoVideo)) E.log().debug("rm_intro: the logo video cannot be set up");
  // The check returns at once even when the gate is closed, so the opened event goes out once per
  // Open and not once per poll.
  if (E.phone().in_devices()) {
    GameCanStartCheck();
    E.phone().usage_event(kUsageOpened);
  } else {
    IntroLogoShow();
  }
}

// UpdateLogoToNextRes raises still_ back to 1, the same state Init leaves behind.
void RmIntro::Close() {
  still_ = 0;
  UpdateLogoToNextRes();
}

// --- phones: the start gate and the consent -----------------------------------------------------

void RmIntro::GameCanStartCheck() {
  auto& E = eng();
  if (E.phone().may_start()) return ConsentCheck();
  E.log().debug("rm_intro: the phone does not let the game start yet; asking again in 1 s");
  // The timer calls this method again, which re-arms it, until may_start answers true.
  RunTimer(kGateTimer, kGatePoll, [this] { GameCanStartCheck(); });
}

void RmIntro::ConsentCheck() {
  if (eng().phone().consent_given()) return IntroLogoShow();
  gdprShow();
}

void RmIntro::gdprShow() {
  auto& scene = eng().scene();
  // Set before the dialog is requested, because gdprAcceptNextStep refuses an answer while this is
  // false.
  consent_pending_ = true;
  if (scene.exists(kConsentBack)) scene.set_many({{kConsentBack, {{"visible", true}, {"y", 50}, {"alpha", 1}}}});
  else eng().log().debug("gdprShow: the consent backdrop " + std::string(kConsentBack) + " is not loaded");
  auto* ui = module<Interface>(module_name::kInterface);
  if (!ui) return eng().log().debug("gdprShow: no interface; the consent dialog cannot open");
  Runtime* rt = &rt_;
  ui->windows().WindowShow(
      "assets/levels/common/mod_common_impl", module_name::kCommonImpl, kConsentWindow,
      [rt] {
        auto& dialogs = Common::Of(*rt).dialog;
        if (auto it = dialogs.find("gdpr"); it != dialogs.end() && it->second.Open) it->second.Open("", {512, 334});
      },
      engine::Point{512, 334}, engine::Point{512, 334});
}

void RmIntro::gdprAcceptNextStep() {
  // A repeated answer stops here; otherwise it would start the still chain a second time.
  if (!consent_pending_) return eng().log().debug("gdprAcceptNextStep: the intro is not waiting for the consent");
  consent_pending_ = false;
  if (eng().display().platform() == "android") eng().bus().send(engine::msg::PauseOverlayHide, {});
  IntroLogoShow();
}

// --- the still chain ------------------------------------------------------------------------------

void RmIntro::UpdateLogoToNextRes() {
  // still_ is the index of the still to prepare and is raised in the same step, so afterwards it
  // equals the number of stills prepared so far.
  auto& E = eng();
  auto& scene = E.scene();
  if (still_ >= kStillCount) {
    E.log().debug("rm_intro: no still after the " + std::to_string(still_) + "th");
    return;
  }
  const Still& s = kStills[still_++];
  engine::Point screen = screen_;
  // The scale assumes landscape, so a size reported as 1080 x 1920 is turned into 1920 x 1080.
  if (screen.y > screen.x) std::swap(screen.x, screen.y);
  // Undoes the uneven stretch of the layout on the screen, so the logo keeps its proportions. For
  // 1920 x 1080 and a width of 1024: (1080 / 768) / (1920 / 1024) = 1.40625 / 1.875 = 0.75. The
  // backdrop is stretched to fill the layout instead.
  const double logo_scale_x = (screen.y / 768) / (screen.x / layout_w_);
  scene.set_many({{kLogoBack,
                   {{"picture", std::string(kDir) + "back_" + s.id}, {"scale_x", layout_w_ / s.back.x},
                    {"scale_y", 768 / s.back.y}}},
                  {kLogoPicture, {{"picture", std::string(kDir) + "logo_" + s.id}, {"scale_x", logo_scale_x}}},
                  {kLogo, {{"active", true}, {"visible", true}, {"alpha", 0}, {"input", false}}}});
  E.log().debug("rm_intro: still " + std::string(s.id) + ", screen " + TrimmedNumber(screen.x) + " x " + TrimmedNumber(screen.y) +
                ", logo scale x " + TrimmedNumber(logo_scale_x));
  holding_ = false;
}

void RmIntro::IntroLogoShow() {
  eng().anim().animate(kLogo, engine::Prop::Alpha, {{0, 0}, {kFade, 1}}, false, [this] { IntroLogoActivate(); });
}

void RmIntro::IntroLogoActivate() {
  holding_ = true;
  eng().scene().set_prop(kLogo, "input", true);
  // Alpha goes from 1 to 1, so this animation only measures the hold time; its end hides the still
  // unless a press did so first.
  eng().anim().animate(kLogo, engine::Prop::Alpha, {{0, 1}, {kHold, 1}}, false, [this] { IntroLogoHide(); });
}

void RmIntro::IntroLogoHide() {
  // Presses during a fade end here, since holding_ is true only between IntroLogoActivate and the
  // first hide.
  if (!holding_) return eng().log().debug("IntroLogoHide: the still is not held now");
  holding_ = false;
  eng().scene().set_prop(kLogo, "input", false);
  // The fade replaces the hold, whose end then never comes.
  eng().anim().animate(kLogo, engine::Prop::Alpha, {{0, 1}, {kFade, 0}}, false, [this] {
    // With two stills, still_ is 1 after the first one is prepared, so the video starts right
    // after its fade-out.
    if (still_ == kStillCount - 1) return LogoVideoPlay();
    UpdateLogoToNextRes();
    IntroLogoShow();
  });
}

// --- the two videos on one object -----------------------------------------------------------------

std::uint64_t RmIntro::BeginVideo() {
  // The new number makes callbacks of the previous video stale, even if its playback ends while
  // this one is running.
  video_done_ = false;
  return ++video_run_;
}

bool RmIntro::EndVideo(std::uint64_t run, const char* step) {
  if (run != video_run_ || video_done_) {
    eng().log().debug(std::string("rm_intro: ") + step + " has run for this video already; ignored");
    return false;
  }
  video_done_ = true;
  return true;
}

// The timer carries one end callback, so arming it again replaces the step that was waiting on it.
void RmIntro::RunTimer(const char* timer, double seconds, std::function<void()> fn) {
  auto& t = eng().timers();
  t.set_duration(timer, seconds);
  t.set_on_end(timer, std::move(fn));
  t.start(timer);
}

bool RmIntro::Unattended() {
  auto& E = eng();
  const std::string chapter = E.config().text("autobot.auto_start_lvl");
  return E.dev().cheater() && !chapter.empty() && chapter != "0";
}

void RmIntro::LogoVideoPlay() {
  auto& E = eng();
  const std::uint64_t run = BeginVideo();
  logo_video_ = true;
  cmn().sound().PlayAudio("vid_mus", kLogoMusic);
  RunTimer(kSkipTimer, kSkipGate, [this, run] {
    // The video may have ended within the first second; the skip area must then stay closed.
    if (run != video_run_ || video_done_) return;
    eng().scene().set_prop(kVideoSkip, "input", true);
    if (Unattended()) {
      eng().log().debug("rm_intro: an unattended test-bot run skips the logo video");
      LogoVideoSkip();
    }
  });
  if (auto* ui = module<Interface>(module_name::kInterface))
    ui->video().DialogVideoShow(kVideoGroup, 0, [this, run] { LogoVideoEnd(run); }, kLogoSkipDelay);
  E.video().play(kVideo, false, [this, run] { LogoVideoEnd(run); });
}

void RmIntro::LogoVideoSkip() {
  if (!logo_video_ || video_done_) return eng().log().debug("LogoVideoSkip: the logo video is not on screen");
  LogoVideoEnd(video_run_);
}

void RmIntro::LogoVideoEnd(std::uint64_t run) {
  if (!EndVideo(run, "the logo video's end step")) return;
  auto& E = eng();
  logo_video_ = false;
  E.timers().stop(kSkipTimer);
  E.scene().set_prop(kVideoSkip, "input", false);
  if (auto* ui = module<Interface>(module_name::kInterface)) ui->video().DialogVideoHide();
  E.scene().attach(kEndTimer, Common::kTimerContainer);
  E.sound().stop_path(kLogoMusic, kLogoMusicFade);
  // Two waits on one timer: 0.6 s before the video object gets its new first frame, then 0.2 s
  // before playback starts.
  RunTimer(kEndTimer, kGapBeforeFrame, [this] {
    if (!eng().video().set_frame(kVideo, 0, kPreintroVideo)) eng().log().debug("rm_intro: the pre-intro video cannot be set up");
    RunTimer(kEndTimer, kGapBeforePlay, [this] { IntroVideoPlay(); });
  });
}

void RmIntro::IntroVideoPlay() {
  auto& E = eng();
  const std::uint64_t run = BeginVideo();
  if (auto* ui = module<Interface>(module_name::kInterface))
    ui->video().DialogVideoShow(kVideoGroup, 1, [this, run] { IntroVideoEnd(run, true); }, 0);
  E.video().play(kVideo, false, [this, run] { IntroVideoEnd(run, false); });
  for (const Stripe& s : kStripes) {
    if (!E.scene().exists(s.name)) continue;
    E.anim().animate(s.name, engine::Prop::Y, {{0, s.from_y}, {kStripeSlide, s.to_y, engine::kEaseOut}});
  }
  Sound& sound = cmn().sound();
  sound.PlayAudio("vid_mus", kPreintroMusic);
  sound.PlayAudio("voc", kPreintroVoice);
  if (Unattended()) {
    E.log().debug("rm_intro: an unattended test-bot run skips the pre-intro video");
    // Waits out the dialog's show animation before ending the video. If a real skip comes first,
    // IntroVideoEnd re-arms this same timer for the menu.
    RunTimer(kEndTimer, kShowTime, [this, run] { IntroVideoEnd(run, true); });
  }
}

void RmIntro::IntroVideoEnd(std::uint64_t run, bool skipped) {
  if (!EndVideo(run, "the end of the intro")) return;
  auto& E = eng();
  if (auto* ui = module<Interface>(module_name::kInterface)) ui->video().DialogVideoHide();
  E.scene().attach(kEndTimer, Common::kTimerContainer);
  E.sound().stop_path(kPreintroMusic, kPreintroMusicFade);
  E.sound().stop_path(kPreintroVoice, kVoiceFade);
  const bool phone = E.phone().in_devices();
  // The value comes from whichever callback closed the run: "yes" from the dialog's skip or the
  // unattended timer, "no" from the playback's own end.
  if (phone) E.phone().usage_event(kUsageEnded, engine::Json::array({skipped ? "yes" : "no"}));
  RunTimer(kEndTimer, kGapBeforeMenu, [this] { common().GotoRoom(module_name::kRmMenu); });
  if (phone) E.bus().send(engine::msg::LoadingScreen);
}

}  // namespace game
