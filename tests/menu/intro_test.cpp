// The intro of a cold start: the phone's start gate and the consent, the logo still, the logo
// video and the pre-intro video on one video object, the end in the main menu; each video's end
// step running once whichever of its skip and its end comes first; the unattended test-bot run.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/media.hpp"
#include "engine/services.hpp"
#include "engine/timers.hpp"
#include "game/content/menu/rm_intro/rm_intro.hpp"
#include "game/widgets/int_dialog_video.hpp"
#include "game/widgets/int_window.hpp"
#include "harness/harness.hpp"

namespace intro_test {
namespace {

using engine::Json;
using game::RmIntro;

// The switch into the intro opens it after its first black fade; the still then fades in.
constexpr double kOpened = 0.5;
constexpr double kLogoVideoLength = 5;  // the layout's headless videos
constexpr double kPreintroLength = 60;

struct Intro : ::testing::Test {
  void Boot(harness::HarnessOptions opts = {}) { h = std::make_unique<harness::Harness>(std::move(opts)); }
  void BootPhone(const std::string& platform, bool may_start, bool consent) {
    harness::HarnessOptions opts;
    opts.platform = platform;
    opts.before_boot = [may_start, consent](engine::Engine& e) {
      e.phone().set_may_start(may_start);
      e.phone().set_consent(consent);
    };
    Boot(opts);
  }
  engine::Engine& E() { return h->engine(); }
  engine::Scene& scene() { return E().scene(); }
  RmIntro& intro() { return *E().modules().get<RmIntro>("rm_intro"); }
  std::string room() {
    auto r = E().modules().call("room", "GetCurrentRoom");
    return r && r->is_string() ? r->get<std::string>() : "";
  }
  bool takes_input(const char* object) { return scene().takes_input(scene().find(object)); }
  double alpha(const char* object) { return scene().get_prop(object, "alpha").get<double>(); }
  std::string source() { return scene().get_prop(RmIntro::kVideo, "picture").get<std::string>(); }
  bool playing(engine::Channel channel, const std::string& path) {
    for (const auto& s : E().sound().playing(channel))
      if (s.path == path && !s.stopping) return true;
    return false;
  }
  // Voices of the pre-intro on the voice channel (a second start of the video would add one).
  int voices() {
    int n = 0;
    for (const auto& s : E().sound().playing(engine::Channel::Voice)) n += s.path == RmIntro::kPreintroVoice ? 1 : 0;
    return n;
  }
  bool consent_open() {
    const auto& stack = E().modules().get<game::IntWindow>(game::IntWindow::kObject)->stack();
    return std::find(stack.begin(), stack.end(), RmIntro::kConsentWindow) != stack.end();
  }
  game::IntDialogVideo& dialog() { return *E().modules().get<game::IntDialogVideo>(game::IntDialogVideo::kObject); }
  void call(const std::string& op) {
    E().guard([&] { E().modules().call("rm_intro", op); });
  }
  std::vector<Json> usage(int number) {
    std::vector<Json> out;
    for (const auto& [n, args] : E().phone().usage_events())
      if (n == number) out.push_back(args);
    return out;
  }
  int log_count(const std::string& text) {
    int n = 0;
    for (const auto& line : E().log().lines()) n += line.find(text) != std::string::npos ? 1 : 0;
    return n;
  }
  // From the boot to the hold of the first still, then the hold's own end.
  void ToHold() {
    h->advance(kOpened + RmIntro::kFade + 0.1);
    ASSERT_TRUE(takes_input(RmIntro::kLogo));
  }
  void ToLogoVideo() {
    ToHold();
    h->advance(RmIntro::kHold + RmIntro::kFade);
    ASSERT_TRUE(E().video().playing(RmIntro::kVideo));
    ASSERT_EQ(source(), RmIntro::kLogoVideo);
  }
  // From the logo video's skip to the pre-intro video on screen with its skip taking presses.
  void ToPreintro() {
    h->advance(RmIntro::kSkipGate);
    ASSERT_TRUE(h->click(RmIntro::kVideoSkip));
    h->advance(RmIntro::kGapBeforeFrame + RmIntro::kGapBeforePlay + RmIntro::kShowTime + 0.1);
    ASSERT_EQ(source(), RmIntro::kPreintroVideo);
    ASSERT_TRUE(E().video().playing(RmIntro::kVideo));
  }

  std::unique_ptr<harness::Harness> h;
};

TEST_F(Intro, OnADesktopTheStillTheTwoVideosAndTheMainMenuFollowWithoutConsentOrUsageEvents) {
  Boot();
  ASSERT_EQ(room(), "rm_intro");
  h->advance(kOpened + 0.1);
  EXPECT_GT(alpha(RmIntro::kLogo), 0) << "the still fades in right after the room opened";
  EXPECT_FALSE(takes_input(RmIntro::kLogo)) << "no press during the fade-in";
  EXPECT_EQ(scene().get_prop(RmIntro::kLogoPicture, "picture"), "assets/levels/menu/rm_intro/logo_kestro");
  EXPECT_EQ(scene().get_prop(RmIntro::kLogoBack, "picture"), "assets/levels/menu/rm_intro/back_kestro");
  EXPECT_EQ(source(), RmIntro::kLogoVideo);
  EXPECT_EQ(E().video().frame(RmIntro::kVideo), 0);

  // The hold ends by itself; the fade-out is followed by the logo video, not by the second still.
  h->advance(RmIntro::kFade + RmIntro::kHold);
  EXPECT_FALSE(E().video().playing(RmIntro::kVideo));
  h->advance(RmIntro::kFade);
  EXPECT_TRUE(E().video().playing(RmIntro::kVideo));
  EXPECT_EQ(intro().still(), 1) << "the last entry of the list is never prepared";
  EXPECT_EQ(scene().get_prop(RmIntro::kLogoPicture, "picture"), "assets/levels/menu/rm_intro/logo_kestro");
  EXPECT_TRUE(playing(engine::Channel::Stream, RmIntro::kLogoMusic));
  EXPECT_FALSE(takes_input(RmIntro::kVideoSkip)) << "the logo video cannot be skipped in its first second";
  h->advance(RmIntro::kSkipGate);
  EXPECT_TRUE(takes_input(RmIntro::kVideoSkip));

  // The logo video runs to its end: 0.6 s later the pre-intro video is set up, 0.2 s later it plays.
  h->advance(kLogoVideoLength - RmIntro::kSkipGate);
  EXPECT_FALSE(takes_input(RmIntro::kVideoSkip));
  EXPECT_FALSE(playing(engine::Channel::Stream, RmIntro::kLogoMusic)) << "its music fades out";
  h->advance(RmIntro::kGapBeforeFrame);
  EXPECT_EQ(source(), RmIntro::kPreintroVideo);
  EXPECT_FALSE(E().video().playing(RmIntro::kVideo));
  h->advance(RmIntro::kGapBeforePlay);
  EXPECT_TRUE(E().video().playing(RmIntro::kVideo));
  EXPECT_TRUE(playing(engine::Channel::Stream, RmIntro::kPreintroMusic));
  EXPECT_TRUE(playing(engine::Channel::Voice, RmIntro::kPreintroVoice));
  h->advance(1.1);
  EXPECT_DOUBLE_EQ(scene().get_prop("spr_int_dialog_video_top", "y").get<double>(), -352);
  EXPECT_DOUBLE_EQ(scene().get_prop("spr_int_dialog_video_bot", "y").get<double>(), 353);
  EXPECT_TRUE(takes_input(game::IntDialogVideo::kSkip)) << "the pre-intro's skip shows at once";

  // It runs to its end too: 0.6 s later the main menu's switch begins.
  h->advance(kPreintroLength - 1.1);
  EXPECT_FALSE(playing(engine::Channel::Voice, RmIntro::kPreintroVoice));
  EXPECT_EQ(room(), "rm_intro");
  h->advance(RmIntro::kGapBeforeMenu + 0.6);
  EXPECT_EQ(room(), "rm_menu");
  EXPECT_TRUE(E().phone().usage_events().empty());
  EXPECT_FALSE(consent_open());
}

TEST_F(Intro, APressOnTheStillCountsOnlyDuringItsHold) {
  Boot();
  h->advance(kOpened + 0.4);
  h->clear_log();
  call("IntroLogoHide");
  EXPECT_TRUE(E().log().contains("IntroLogoHide: the still is not held now"));
  h->advance(0.5);
  ASSERT_TRUE(takes_input(RmIntro::kLogo));
  EXPECT_DOUBLE_EQ(alpha(RmIntro::kLogo), 1);
  ASSERT_TRUE(h->click(RmIntro::kLogo));
  EXPECT_FALSE(takes_input(RmIntro::kLogo));
  h->advance(RmIntro::kFade + 0.05);
  EXPECT_TRUE(E().video().playing(RmIntro::kVideo)) << "the fade-out began at the press, not at the hold's end";
  EXPECT_DOUBLE_EQ(alpha(RmIntro::kLogo), 0);
}

// Each video's end step is its skip and the end of its playback; after one, a late other must
// not start the pre-intro again, switch to the main menu again or report the end again.
TEST_F(Intro, AVideosSkipAndItsLateEndRunItsEndStepOnce) {
  struct Case {
    const char* name;
    std::function<void(Intro&)> play;
    std::function<void(Intro&)> check;
  };
  const std::vector<Case> cases = {
      {"the logo video skipped just before its own end",
       [](Intro& t) {
         t.h->advance(kLogoVideoLength - 0.3);
         ASSERT_TRUE(t.h->click(RmIntro::kVideoSkip));
         t.h->advance(RmIntro::kGapBeforeFrame + RmIntro::kGapBeforePlay + 0.5);
       },
       [](Intro& t) {
         EXPECT_EQ(t.voices(), 1) << "the pre-intro started once";
         EXPECT_NEAR(t.E().video().position(RmIntro::kVideo), 0.5, 0.05) << "and was not started again";
       }},
      {"the pre-intro skipped, then its own end",
       [](Intro& t) {
         t.ToPreintro();
         ASSERT_TRUE(t.h->click(game::IntDialogVideo::kSkip));
         t.h->advance(kPreintroLength);
       },
       [](Intro& t) {
         EXPECT_EQ(t.usage(RmIntro::kUsageEnded), (std::vector<Json>{Json::array({"yes"})}));
       }},
      {"the pre-intro at its end, then a skip while the dialog fades out",
       [](Intro& t) {
         t.ToPreintro();
         // Its end comes 0.7 s before the full length from here; the dialog fades out for 0.6 s.
         t.h->advance(kPreintroLength - 0.7 + 0.2);
         t.dialog().SkipClick();
         t.h->advance(2);
       },
       [](Intro& t) {
         EXPECT_EQ(t.usage(RmIntro::kUsageEnded), (std::vector<Json>{Json::array({"no"})}));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BootPhone("android", true, true);
    ToLogoVideo();
    c.play(*this);
    c.check(*this);
    EXPECT_EQ(log_count("has run for this video already; ignored"), 1);
    h->advance(2);
    if (room() != "rm_intro") {
      EXPECT_EQ(room(), "rm_menu");
      EXPECT_EQ(usage(RmIntro::kUsageEnded).size(), 1u);
    }
  }
}

TEST_F(Intro, OnPhonesTheStartGateAndTheConsentComeFirstAndUsageEventsTellTheIntro) {
  struct Case {
    const char* platform;
    bool gate_open;
    bool consent;
  };
  for (const Case& c : {Case{"ios", false, false}, Case{"android", true, false}, Case{"ios", true, true},
                        Case{"android", false, true}}) {
    SCOPED_TRACE(std::string(c.platform) + (c.gate_open ? " gate open" : " gate closed") +
                 (c.consent ? ", consent given" : ", no consent"));
    BootPhone(c.platform, c.gate_open, c.consent);
    h->advance(kOpened + 0.1);
    EXPECT_EQ(usage(RmIntro::kUsageOpened).size(), 1u) << "sent whichever way the intro goes";
    if (!c.gate_open) {
      h->advance(3);
      EXPECT_FALSE(consent_open());
      EXPECT_DOUBLE_EQ(alpha(RmIntro::kLogo), 0) << "nothing shows while the phone holds the start";
      E().phone().set_may_start(true);
      h->advance(RmIntro::kGatePoll);
    }
    EXPECT_EQ(consent_open(), !c.consent);
    if (!c.consent) {
      h->advance(1);
      EXPECT_DOUBLE_EQ(alpha(RmIntro::kLogo), 0) << "no still before the consent";
      E().bus().clear_sent();
      ASSERT_TRUE(h->click("dialog_gdpr_button_accept"));
      bool overlay_hidden = false;
      for (const auto& [id, payload] : E().bus().sent()) overlay_hidden = overlay_hidden || id == engine::msg::PauseOverlayHide;
      EXPECT_EQ(overlay_hidden, std::string(c.platform) == "android");
    }
    h->advance(0.1);
    EXPECT_GT(alpha(RmIntro::kLogo), 0) << "the still chain has begun";

    // To the end: the usage event of the end and the loading screen's request.
    h->advance(RmIntro::kFade + RmIntro::kHold + RmIntro::kFade);
    ToPreintro();
    E().bus().clear_sent();
    ASSERT_TRUE(h->click(game::IntDialogVideo::kSkip));
    bool loading_request = false;
    for (const auto& [id, payload] : E().bus().sent()) loading_request = loading_request || id == engine::msg::LoadingScreen;
    EXPECT_TRUE(loading_request);
    EXPECT_EQ(usage(RmIntro::kUsageEnded), (std::vector<Json>{Json::array({"yes"})}));
    h->advance(RmIntro::kGapBeforeMenu + 0.6);
    EXPECT_EQ(room(), "rm_menu");
  }
}

TEST_F(Intro, ASecondRunStartsAgainFromTheFirstStillAndTheLogoVideo) {
  Boot();
  h->add_fresh_profile();  // the main menu's first opening then asks for no new profile
  ToLogoVideo();
  ToPreintro();
  ASSERT_TRUE(h->click(game::IntDialogVideo::kSkip));
  h->advance(RmIntro::kGapBeforeMenu + 1.1);
  ASSERT_EQ(room(), "rm_menu");
  EXPECT_EQ(intro().still(), 1) << "leaving prepared the first still again";

  // The personal-data deletion of the main menu switches back to the intro.
  E().guard([&] { E().modules().call("common", "GotoRoom", {"rm_intro"}); });
  h->advance(1 + 0.1);
  ASSERT_EQ(room(), "rm_intro");
  EXPECT_EQ(source(), RmIntro::kLogoVideo);
  EXPECT_EQ(E().video().frame(RmIntro::kVideo), 0);
  EXPECT_EQ(scene().get_prop(RmIntro::kLogoPicture, "picture"), "assets/levels/menu/rm_intro/logo_kestro");
  EXPECT_GT(alpha(RmIntro::kLogo), 0);
  h->advance(RmIntro::kFade + RmIntro::kHold + RmIntro::kFade);
  ASSERT_TRUE(E().video().playing(RmIntro::kVideo));
  ToPreintro();
  ASSERT_TRUE(h->click(game::IntDialogVideo::kSkip));
  h->advance(RmIntro::kGapBeforeMenu + 1.1);
  EXPECT_EQ(room(), "rm_menu") << "the end steps run again in a second run";
}

TEST_F(Intro, TheStillIsScaledForTheScreenAndTheLayoutWidth) {
  struct Case {
    const char* platform;
    const char* device;
    int w, h;
    double layout_w;
  };
  for (const Case& c : {Case{"pc", "", 1024, 768, 1024}, Case{"pc", "", 1366, 768, 1024},
                        Case{"android", "", 768, 1024, 1024}, Case{"ios", "iPhone X", 2436, 1125, 1140},
                        Case{"ios", "", 2048, 1536, 1024}}) {
    SCOPED_TRACE(std::string(c.platform) + " " + std::to_string(c.w) + "x" + std::to_string(c.h));
    harness::HarnessOptions opts;
    opts.platform = c.platform;
    opts.screen_w = c.w;
    opts.screen_h = c.h;
    const std::string device = c.device;
    opts.before_boot = [device](engine::Engine& e) {
      if (!device.empty()) e.phone().set_device(device);
      e.phone().set_consent(true);
    };
    Boot(opts);
    EXPECT_DOUBLE_EQ(intro().layout_width(), c.layout_w);
    EXPECT_DOUBLE_EQ(scene().get_prop(RmIntro::kLogo, "input_rect")["w"].get<double>(), c.layout_w);
    EXPECT_DOUBLE_EQ(scene().get_prop(RmIntro::kLogoBack, "scale_x").get<double>(), c.layout_w / 1366);
    EXPECT_DOUBLE_EQ(scene().get_prop(RmIntro::kLogoBack, "scale_y").get<double>(), 1);
    // The screen the logo keeps its proportions on: the application size on iOS, the screen
    // elsewhere, its longer side taken as the width.
    engine::Point screen = std::string(c.platform) == "ios" ? E().display().app_size() : E().display().screen_size();
    if (screen.y > screen.x) std::swap(screen.x, screen.y);
    EXPECT_NEAR(scene().get_prop(RmIntro::kLogoPicture, "scale_x").get<double>(),
                (screen.y / 768) / (screen.x / c.layout_w), 1e-9);
    EXPECT_EQ(E().display().performance_mode(), std::string(c.platform) == "android");
  }
}

TEST_F(Intro, AnUnattendedTestBotRunReachesTheMainMenuByItself) {
  struct Case {
    const char* chapter;
    bool unattended;
  };
  for (const Case& c : {Case{"1", true}, Case{"0", false}}) {
    SCOPED_TRACE(c.chapter);
    harness::HarnessOptions opts;
    opts.cheater = true;
    opts.config = {std::string("autobot.auto_start_lvl=") + c.chapter};
    Boot(opts);
    // Nobody presses anything: the still's hold ends by itself and the videos are skipped.
    h->advance(10);
    EXPECT_EQ(h->log_has("1 autobot go lvl1"), c.unattended);
    EXPECT_EQ(h->log_has("an unattended test-bot run skips the pre-intro video"), c.unattended);
    if (!c.unattended) {
      EXPECT_EQ(room(), "rm_intro") << "an attended run lets the videos play";
    }
  }
}

// The back key of an Android phone must not take the consent away without an answer: the dialog
// stays and its accept button goes on with the intro.
TEST_F(Intro, TheBackKeyLeavesTheConsentOpenWithItsWayOn) {
  BootPhone("android", true, false);
  h->advance(1.2);
  ASSERT_TRUE(consent_open());
  for (int i = 0; i < 2; ++i) {
    E().guard([&] { E().bus().send(engine::msg::AndroidBack); });
    h->advance(1);
  }
  EXPECT_TRUE(consent_open());
  EXPECT_DOUBLE_EQ(alpha(RmIntro::kLogo), 0);
  ASSERT_TRUE(h->click("dialog_gdpr_button_accept"));
  h->advance(0.1);
  EXPECT_GT(alpha(RmIntro::kLogo), 0);
}

}  // namespace
}  // namespace intro_test
