// The pause overlay: the engine's requests on desktops, the application notices on phones,
// the hold of the level, sounds, dialog video and dialogs, and a hide that gives back only
// what its own show took.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/animation.hpp"
#include "engine/media.hpp"
#include "engine/services.hpp"
#include "engine/timers.hpp"
#include "game/core/common.hpp"
#include "game/widgets/int_pause.hpp"
#include "game/widgets/interface.hpp"
#include "harness/harness.hpp"

namespace pause_test {
namespace {

using game::IntPause;
using game::IntPauseImpl;
constexpr double kTol = 0.03;
constexpr const char* kPicture = IntPauseImpl::kPicture;
constexpr const char* kTop = game::Interface::kTopHub;
constexpr const char* kVideo = "vid_pause_test";

// Holds no engine until boot() has run, because platform and editor mode are fixed when the
// harness is built. Desktop tests call boot() themselves; the phone fixture does it in SetUp.
struct Pause : ::testing::Test {
  void boot(const std::string& platform = "pc", bool editor = false) {
    harness::HarnessOptions o;
    o.platform = platform;
    o.editor = editor;
    h = std::make_unique<harness::Harness>(o);
  }
  engine::Engine& E() { return h->engine(); }
  engine::Scene& scene() { return E().scene(); }
  // Returns the pointer unchecked so that a test can assert that the overlay was registered at
  // all.
  IntPause* pause() { return E().modules().get<IntPause>(IntPause::kObject); }
  double alpha(const std::string& o) { return scene().num(scene().find(o), engine::Prop::Alpha); }
  bool flag(const std::string& o, const char* p) { return scene().get_prop(o, p).get<bool>(); }
  // Alpha must be exactly 1, which also proves that a show is immediate and that no fade is still
  // at work on the picture.
  bool picture_up() { return flag(kPicture, "visible") && flag(kPicture, "active") && alpha(kPicture) == 1; }
  // Leaves alpha out: what counts after a fade is that the picture is neither drawn, nor active,
  // nor open to input.
  bool picture_away() { return !flag(kPicture, "visible") && !flag(kPicture, "active") && !flag(kPicture, "input"); }
  bool takes_input(const std::string& o) { return scene().takes_input(scene().find(o)); }
  void send(const char* message) { E().guard([&] { E().bus().send(message); }); }
  bool level_paused() { return E().display().level_paused(); }
  // A looping video that the menu's video dialog holds.
  void play_dialog_video() {
    // The order matters: the video must exist before the dialog can take it, and the dialog must
    // name it as its active video for the overlay's hold to be seen on it.
    scene().create(kVideo, engine::Kind::Video, engine::Scene::kLevelLayer);
    auto* ui = E().modules().get<game::Interface>("interface");
    ui->video().DialogVideoShow(kVideo, 0, [] {}, 0);
    ASSERT_EQ(ui->video().GetDialogVideoActive(), kVideo);
    ASSERT_TRUE(E().video().play(kVideo, true));
  }
  bool sound_paused(engine::SoundId id) { return E().sound().find(id)->paused; }

  std::unique_ptr<harness::Harness> h;
};

// The notice that ends a hold differs by platform: Resume on Android, Unpause elsewhere. Sending
// the wrong one must change nothing, which is what other_notice() is for.
const char* back_notice(const std::string& platform) {
  return platform == "android" ? engine::msg::Resume : engine::msg::Unpause;
}
const char* other_notice(const std::string& platform) {
  return platform == "android" ? engine::msg::Unpause : engine::msg::Resume;
}

TEST_F(Pause, TheMenuRegistrationLiesAt1800AndTheRequestsShowAndFadeThePicture) {
  boot();
  ASSERT_NE(pause(), nullptr);
  EXPECT_EQ(scene().parent_of(IntPause::kObject), game::Interface::kOriginHub);
  // The number given at registration does not decide the depth; the overlay ends up at 1800
  // regardless.
  EXPECT_EQ(scene().num(scene().find(IntPause::kObject), engine::Prop::Z), 1800);  // registered with 666
  EXPECT_TRUE(picture_away());

  send(engine::msg::PauseOverlayShow);
  EXPECT_TRUE(picture_up());
  // The top layer turns transparent the moment the picture appears, and the hide fades the two in
  // opposite directions.
  EXPECT_EQ(alpha(kTop), 0);
  // On a desktop the picture catches every press; the engine holds the game itself.
  EXPECT_EQ(scene().hit({300, 500}), scene().find(kPicture));
  EXPECT_FALSE(level_paused());

  send(engine::msg::PauseOverlayHide);
  // Half way through a fade of 0.3 s: the picture falls from 1 to 0 while the top layer rises from
  // 0 to 1, so both stand near 0.5.
  h->advance(0.15);
  EXPECT_NEAR(alpha(kPicture), 0.5, kTol);
  EXPECT_NEAR(alpha(kTop), 0.5, kTol);
  EXPECT_TRUE(flag(kPicture, "visible"));
  // 0.32 s in all, just past the end of the fade, when the picture's flags are switched off too.
  h->advance(0.17);
  EXPECT_TRUE(picture_away());
  EXPECT_EQ(alpha(kTop), 1);
  EXPECT_EQ(pause()->steps().size(), 0u);
}

TEST_F(Pause, TheTerminalsMessagesReachTheOverlay) {
  boot();
  app::Outcome o = h->run("message engine.pause_overlay_show");
  ASSERT_TRUE(o.ok()) << o.message;
  EXPECT_EQ(o.output, "");  // somebody receives it
  EXPECT_TRUE(picture_up());
  o = h->run("message engine.pause_overlay_hide");
  ASSERT_TRUE(o.ok()) << o.message;
  h->advance(0.35);
  EXPECT_TRUE(picture_away());
}

TEST_F(Pause, InsideTheEditorNeitherRequestsNorNoticesShowAnything) {
  // Takes a phone platform on purpose: there the Pause notice would otherwise show the picture and
  // hold the level, so both ways in are tested.
  boot("android", true);
  for (const char* m : {engine::msg::PauseOverlayShow, engine::msg::Pause}) {
    send(m);
    EXPECT_TRUE(picture_away()) << m;
    EXPECT_FALSE(level_paused()) << m;
  }
}

TEST_F(Pause, ShownItStillTakesPressesWhileTheInterfaceTakesNone) {
  boot();
  send(engine::msg::PauseOverlayShow);
  auto* ui = E().modules().get<game::Interface>("interface");
  // The overlay belongs to the interface, yet it must go on catching presses while the rest of the
  // interface is shut off. Once input is back, it has to hang under the origin hub again.
  ui->InterfaceSetInput(false);
  EXPECT_TRUE(takes_input(kPicture));
  EXPECT_EQ(scene().hit({512, 384}), scene().find(kPicture));
  ui->InterfaceSetInput(true);
  EXPECT_EQ(scene().parent_of(IntPause::kObject), game::Interface::kOriginHub);
}

TEST_F(Pause, ADesktopHideWithoutAShowStillRunsTheFade) {
  boot();
  // Nothing is shown here, so nothing is given back, but the visual part still runs: the call is
  // logged, the fade plays, and after 0.3 s the picture's flags are off and the top layer is
  // opaque.
  send(engine::msg::PauseOverlayHide);
  EXPECT_EQ(alpha(kTop), 0) << "the top layer jumps to transparent and fades back in";
  EXPECT_TRUE(E().anim().busy(kPicture));
  EXPECT_TRUE(h->log_has("int_pause: Hide without a shown overlay"));
  h->advance(0.35);
  EXPECT_EQ(alpha(kTop), 1);
  EXPECT_FALSE(flag(kPicture, "active") || flag(kPicture, "visible") || flag(kPicture, "input"));
  EXPECT_FALSE(E().display().level_paused());
}

TEST_F(Pause, DestroyDropsTheSubscriptionsAndEveryStartSubscribesOnce) {
  boot("ios");
  for (const char* m : {engine::msg::PauseOverlayShow, engine::msg::PauseOverlayHide, engine::msg::Pause})
    EXPECT_EQ(E().bus().subscribers(m), 1u) << m;
  // Without the drop, the next start would add a second subscription and each message would be
  // handled twice. The count must go from 1 to 0 and back to 1, not to 2.
  pause()->Destroy();
  EXPECT_EQ(E().bus().subscribers(engine::msg::PauseOverlayShow), 0u);
  ASSERT_TRUE(h->start_level("menu", "game"));
  EXPECT_EQ(E().bus().subscribers(engine::msg::PauseOverlayShow), 1u);
  EXPECT_EQ(E().bus().subscribers(engine::msg::Pause), 1u);
}

// --- phones -------------------------------------------------------------------------------------

struct PhonePause : Pause, ::testing::WithParamInterface<std::string> {
  // Runs before each phone test, so those bodies find a booted engine and do not call boot().
  void SetUp() override { boot(GetParam()); }
};

// Each phone test runs twice, once per platform; GetParam() also picks the matching back notice.
INSTANTIATE_TEST_SUITE_P(Platforms, PhonePause, ::testing::Values("android", "ios"));

TEST_P(PhonePause, TheApplicationNoticesHoldAndReleaseLevelSoundsVideoAndDialogs) {
  const engine::SoundId music = E().sound().play(engine::Channel::Soundtrack, "assets/test/theme", true);
  const engine::SoundId rain = E().sound().play(engine::Channel::Ambience, "assets/test/rain", true);
  play_dialog_video();
  // Only the character dialog is created. The story dialog stays absent, so the same show meets
  // one dialog to hold and one to pass over.
  scene().create(IntPause::kDialogCharacter, engine::Kind::Plain, game::Interface::kOriginHub);

  send(engine::msg::Pause);
  EXPECT_TRUE(picture_up());
  EXPECT_EQ(alpha(kTop), 0);
  EXPECT_TRUE(level_paused());
  EXPECT_TRUE(sound_paused(music) && sound_paused(rain));
  EXPECT_TRUE(E().video().paused(kVideo));
  EXPECT_FALSE(flag(IntPause::kDialogCharacter, "active"));
  EXPECT_FALSE(scene().exists(IntPause::kDialogStory));  // an absent dialog is passed over
  // The player cannot dismiss it; the other platform's back notice does not either.
  EXPECT_FALSE(takes_input(kPicture));
  send(other_notice(GetParam()));
  EXPECT_TRUE(pause()->shown());

  send(back_notice(GetParam()));
  // Given back at once, before the fade ends.
  EXPECT_FALSE(level_paused());
  EXPECT_FALSE(sound_paused(music) || sound_paused(rain));
  EXPECT_FALSE(E().video().paused(kVideo));
  EXPECT_TRUE(flag(IntPause::kDialogCharacter, "active"));
  EXPECT_TRUE(flag(kPicture, "visible"));
  h->advance(0.32);
  EXPECT_TRUE(picture_away());
  EXPECT_EQ(alpha(kTop), 1);
}

TEST_P(PhonePause, TheHideGivesBackOnlyWhatItsShowTook) {
  // The options dialog paused the level; a sound, the dialog video and the story dialog were
  // already held before the application left.
  E().display().set_level_paused(true);
  const engine::SoundId held = E().sound().play(engine::Channel::Voice, "assets/test/voice", true);
  const engine::SoundId music = E().sound().play(engine::Channel::Soundtrack, "assets/test/theme", true);
  E().sound().pause(held, true);
  play_dialog_video();
  E().video().pause(kVideo, true);
  scene().create(IntPause::kDialogStory, engine::Kind::Plain, game::Interface::kOriginHub);
  scene().set_prop(IntPause::kDialogStory, "active", false);
  scene().create(IntPause::kDialogCharacter, engine::Kind::Plain, game::Interface::kOriginHub);

  send(engine::msg::Pause);
  // Were the record taken anew here, it would find the music and the character dialog already
  // held, and the hide would leave them that way.
  send(engine::msg::Pause);  // a second notice takes nothing more
  EXPECT_TRUE(sound_paused(music));
  EXPECT_FALSE(flag(IntPause::kDialogCharacter, "active"));
  send(back_notice(GetParam()));

  EXPECT_TRUE(level_paused());
  EXPECT_TRUE(sound_paused(held));
  EXPECT_FALSE(sound_paused(music));
  EXPECT_TRUE(E().video().paused(kVideo));
  EXPECT_FALSE(flag(IntPause::kDialogStory, "active"));
  EXPECT_TRUE(flag(IntPause::kDialogCharacter, "active"));
}

// The picture and the hold are separate: the fade runs even with no show before it, but the level
// and the voice stay paused, both at once and after the fade has ended.
TEST_P(PhonePause, ABackNoticeWithoutAShowResumesNothing) {
  E().display().set_level_paused(true);
  const engine::SoundId held = E().sound().play(engine::Channel::Voice, "assets/test/voice", true);
  E().sound().pause(held, true);
  send(back_notice(GetParam()));
  EXPECT_TRUE(level_paused()) << "paused by someone else: not the overlay's to resume";
  EXPECT_TRUE(sound_paused(held));
  EXPECT_EQ(alpha(kTop), 0) << "the fade still runs";
  h->advance(0.35);
  EXPECT_EQ(alpha(kTop), 1);
  EXPECT_TRUE(level_paused());
}

TEST_P(PhonePause, ANewShowDuringTheFadeTakesThePictureBackAndHoldsAgain) {
  send(engine::msg::Pause);
  send(back_notice(GetParam()));
  h->advance(0.15);
  // The first back notice already released the level, so this show has to take the hold anew as
  // well as stop the fade half way.
  send(engine::msg::Pause);
  EXPECT_TRUE(level_paused());
  // The old fade would have ended 0.15 s from here; waiting 0.3 s passes that moment, so a
  // leftover ending would be caught.
  h->advance(0.3);  // the old fade does not put the picture away
  EXPECT_TRUE(picture_up());
  EXPECT_EQ(alpha(kTop), 0);
  send(back_notice(GetParam()));
  EXPECT_FALSE(level_paused());
}

TEST_P(PhonePause, TheLevelHoldsWhileTheInterfaceGoesOn) {
  auto& tm = E().timers();
  // Twins in two layers: the same animation from 0 to 100 in 1 s runs in the level and under the
  // top hub, so what differs after the pause is due to the layer alone.
  scene().create("obj_pause_level", engine::Kind::Plain, engine::Scene::kLevelLayer);
  scene().create("obj_pause_ui", engine::Kind::Plain, kTop);
  ASSERT_TRUE(tm.create("tmr_pause_level", engine::Scene::kLevelLayer));
  tm.set_duration("tmr_pause_level", 1);
  int rings = 0;
  tm.set_on_end("tmr_pause_level", [&rings] { ++rings; });
  tm.start("tmr_pause_level");
  E().anim().animate("obj_pause_level", engine::Prop::X, {{0, 0}, {1, 100}});
  E().anim().animate("obj_pause_ui", engine::Prop::X, {{0, 0}, {1, 100}});
  h->advance(0.5);

  send(engine::msg::Pause);
  // Twice the length of the animation. The interface's twin reaches 100, while the level's stays
  // at 50 and its timer at 0.5 s.
  h->advance(2);
  EXPECT_NEAR(scene().num(scene().find("obj_pause_level"), engine::Prop::X), 50, 1);
  EXPECT_NEAR(tm.time("tmr_pause_level"), 0.5, 0.02);
  EXPECT_EQ(rings, 0);
  EXPECT_EQ(scene().num(scene().find("obj_pause_ui"), engine::Prop::X), 100);

  send(back_notice(GetParam()));
  // The level had 0.5 s left of its 1 s; the extra 0.02 s makes sure that the last step is
  // reached. The timer goes on from where it stood and rings once.
  h->advance(0.52);
  EXPECT_EQ(scene().num(scene().find("obj_pause_level"), engine::Prop::X), 100);
  EXPECT_EQ(rings, 1);
}

TEST_P(PhonePause, ARestartBeginsWithTheLevelRunning) {
  // The level is restarted with the hold still on and no back notice sent, so the new start itself
  // has to begin unpaused and without the picture.
  send(engine::msg::Pause);
  ASSERT_TRUE(h->start_level("menu", "game"));
  EXPECT_FALSE(level_paused());
  EXPECT_TRUE(picture_away());
}

}  // namespace
}  // namespace pause_test
