// The hint and skip buttons in a chapter with their looks: the recharge in whole seconds with
// the start video and the charge video's frames, the remaining time kept across a restart and
// per mini-game, the ready state and its shared 5 s sound spacing, the hardcore look, the
// press, show and hide, hover, the options window and the developer keys.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/animation.hpp"
#include "engine/media.hpp"
#include "engine/profiles.hpp"
#include "engine/services.hpp"
#include "engine/timers.hpp"
#include "game/services/port.hpp"
#include "game/cheater/cheater.hpp"
#include "game/core/common.hpp"
#include "game/core/hubs.hpp"
#include "game/widgets/charge_button_look.hpp"
#include "game/widgets/int_button_hint.hpp"
#include "game/widgets/int_button_skip.hpp"
#include "game/widgets/interface.hpp"
#include "game/widgets/interface_buttons.hpp"
#include "game/core/messages.hpp"
#include "harness/chapter_harness.hpp"
#include "harness/fixture_chapter.hpp"
#include "harness/fixture_minigame.hpp"
#include "harness/harness.hpp"

namespace charge_buttons_test {
namespace {

using engine::Json;
using game::ChargeButtonLook;

// One frame at 60 frames per second and a little more for rounding. It is the tolerance where a
// timer can only be stopped on a frame.
constexpr double kStep = 1.0 / 60 + 1e-9;
// Each button has the same set of object names built from its own prefix, so helpers such as
// ready_look() and frame() serve both buttons.
const ChargeButtonLook::Names kHint("hint");
const ChargeButtonLook::Names kSkip("skip");

struct Boot {
  std::string platform = "pc";
  bool cheater = false;
  bool widgets = true;
};

// The harness is made by boot() inside the test and not in SetUp(), so that a test can choose its
// settings and start again with others.
struct ChargeButtons : ::testing::Test {
  void boot(Boot b = Boot{}) {
    fixture::ChapterPlan plan;
    plan.widgets = b.widgets;
    // The mini-game's room and its win event are needed for the skip button, whose remaining share
    // is kept in the progress under that event.
    plan.rooms.push_back(fixture::FixtureMiniGame::kRoom);
    plan.events.push_back(fixture::FixtureMiniGame::kWin);
    harness::HarnessOptions opts;
    opts.platform = b.platform;
    opts.cheater = b.cheater;
    // 60 s for both buttons keeps the numbers easy: a share of 0.5 is 30 s, and one second is one
    // sixtieth of the charge video.
    opts.config = {"hint_time.adv=60", "skip_time.adv=60"};
    h = std::make_unique<harness::Harness>(fixture::chapter_options(plan, opts));
    auto& p = E().profiles();
    // The profile has to exist and be current before ProfileInit(). The mode is set after that and
    // saved before the chapter starts, so the level loads with the "adv" times.
    ASSERT_TRUE(p.add("Tester"));
    ASSERT_TRUE(p.set_current("Tester"));
    common().ProfileInit();
    vy()["gamemode"] = 1;  // advanced
    ASSERT_TRUE(p.save());
    start_chapter();
  }
  // Apart from boot() so that a test can load the chapter a second time with the same engine and
  // profile. An ASSERT that fails in here leaves only this method, not the test.
  void start_chapter() {
    common().LevelSwitch("level1");
    h->advance(1.2);
    ASSERT_EQ(common().CurrentPlace(), "rm_fxa");
    // The chapter starts are not built yet: the last step of one lets the ready sound play.
    ctx().game->play_hint_aud = true;
    // Silences what the chapter start has played, so that plays() counts from zero.
    E().sound().stop_all();
    // Long enough to count every start of them.
    for (const char* sound : {ChargeButtonLook::kReadySound, ChargeButtonLook::kStartSound}) E().sound().set_length(sound, 100);
  }
  // Lets one second pass, and a recharge may run on during it; tests that check times around a
  // change of room must allow for that.
  void go(const std::string& room) {
    common().GotoRoom(room);
    h->advance(1.0);
    ASSERT_EQ(common().CurrentPlace(), room);
  }

  engine::Engine& E() { return h->engine(); }
  game::Common& common() { return *E().modules().get<game::Common>("common"); }
  game::Context& ctx() { return *common().runtime().ctx; }
  game::ButtonsFacade& buttons() { return E().modules().get<game::Interface>("interface")->buttons(); }
  game::IntButtonHint& hint() { return *E().modules().get<game::IntButtonHint>("int_button_hint"); }
  game::IntButtonSkip& skip() { return *E().modules().get<game::IntButtonSkip>("int_button_skip"); }
  Json& vy() { return h->vy_global(); }
  bool flag(const std::string& object, const char* prop) { return E().scene().get_prop(object, prop) == Json(true); }
  double alpha(const std::string& object) { return E().scene().get_prop(object, "alpha").get<double>(); }
  int frame(const ChargeButtonLook::Names& n) { return E().video().frame(n.charge_video); }
  int plays(const char* path) {
    int n = 0;
    for (const auto& s : E().sound().playing()) n += s.path == path;
    return n;
  }
  // The two groups are meant to replace each other, so both are checked: a ready group shown on
  // top of the recharge group does not count as ready.
  bool ready_look(const ChargeButtonLook::Names& n) {
    return flag(n.static_group, "visible") && !flag(n.reload_group, "visible");
  }

  std::unique_ptr<harness::Harness> h;
};

TEST_F(ChargeButtons, AFullRechargeStartsWithItsVideoAndFillsTheChargeVideoOverItsTime) {
  boot();
  ASSERT_TRUE(E().scene().exists(kHint.look));
  EXPECT_EQ(E().scene().parent_of(kHint.look), kHint.root);
  EXPECT_EQ(E().video().frame_count(kHint.charge_video), ChargeButtonLook::kChargeFrames);
  EXPECT_TRUE(ready_look(kHint));

  // The argument is the share of the full time still to wait: 1 means the whole 60 s, 0 means
  // ready.
  buttons().ButtonHintReload(1);
  EXPECT_NEAR(E().timers().time(game::IntButtonHint::kReloadTimer), 60, 1e-9);
  EXPECT_EQ(plays(ChargeButtonLook::kStartSound), 1);
  EXPECT_TRUE(E().video().playing(kHint.begin_video));
  EXPECT_TRUE(flag(kHint.begin_video, "visible"));
  EXPECT_FALSE(flag(kHint.charge_video, "visible"));
  EXPECT_FALSE(ready_look(kHint));

  // The start video lasts 1 s; then the charge video shows the fill of the time elapsed.
  h->advance(1.05);
  EXPECT_FALSE(flag(kHint.begin_video, "visible"));
  EXPECT_TRUE(flag(kHint.charge_video, "visible"));
  // The charge video has 3600 frames, which is 60 for each second of a 60 s recharge. 1.05 s gives
  // frame 63, and 29 s later 30.05 s gives 1803.
  EXPECT_NEAR(frame(kHint), 63, 2);
  h->advance(29);
  EXPECT_NEAR(frame(kHint), 1803, 2);
  EXPECT_FALSE(E().video().playing(kHint.charge_video)) << "the charge video is only ever set to a frame";

  // At the end: ready, the charge-end animation and the ready sound.
  h->advance(30);
  EXPECT_FALSE(hint().charging());
  EXPECT_TRUE(ready_look(kHint));
  EXPECT_EQ(frame(kHint), ChargeButtonLook::kChargeFrames - 1);
  EXPECT_EQ(alpha(kHint.reload_end), 1);
  EXPECT_EQ(alpha(kHint.idle), 0);
  EXPECT_EQ(plays(ChargeButtonLook::kReadySound), 1);
  EXPECT_EQ(buttons().ButtonHintGetTime(), 0);
  h->advance(0.6);  // the charge-end animation has played: the idle one takes over
  EXPECT_EQ(alpha(kHint.reload_end), 0);
  EXPECT_EQ(alpha(kHint.idle), 1);
  EXPECT_EQ(E().scene().parent_of(kHint.fog), kHint.fog_holder);
}

TEST_F(ChargeButtons, AShareResumesInWholeSecondsWithoutStartVideoAndTooLittleIsReadyAtOnce) {
  boot();
  buttons().ButtonHintReload(0.5);
  EXPECT_TRUE(hint().charging());
  // A share below 1 counts as a recharge already under way: 30 of 60 s are left, so the video
  // stands at 1800 at once, and neither the start video nor its sound is played.
  EXPECT_DOUBLE_EQ(E().timers().time(game::IntButtonHint::kReloadTimer), 30);
  EXPECT_EQ(frame(kHint), 1800);
  EXPECT_FALSE(E().video().playing(kHint.begin_video));
  EXPECT_EQ(plays(ChargeButtonLook::kStartSound), 0);
  EXPECT_DOUBLE_EQ(buttons().ButtonHintGetTime(), 0.5);

  // 0.01 * 60 = 0.6 s is cut to 0 whole seconds. No timer is started, and the button goes straight
  // to the ready state.
  buttons().ButtonHintReload(0.01);  // 0.6 s: no whole second left
  EXPECT_FALSE(hint().charging());
  EXPECT_TRUE(ready_look(kHint));
  EXPECT_EQ(buttons().ButtonHintGetTime(), 0);
  EXPECT_EQ(E().timers().time(game::IntButtonHint::kReloadTimer), 0);

  // A full time that is not whole seconds is resumed, never started from the beginning.
  E().config().set_from_text("hint_time.adv=62.5");
  // 62.5 s is cut to 62, which is less than the full time, so even a share of 1 is taken as
  // resumed. The 0.5 s already elapsed give 0.5 * 3600 / 62.5 = 28.8, shown as frame 28.
  buttons().ButtonHintReload(1);
  EXPECT_DOUBLE_EQ(E().timers().time(game::IntButtonHint::kReloadTimer), 62);
  EXPECT_EQ(frame(kHint), 28);
  EXPECT_FALSE(E().video().playing(kHint.begin_video));
}

// Each pass of the re-framing shows the frame of the recharge time elapsed then and comes back
// after the behaviour's period: also after the period changes, and with a step timer made anew
// (as a chapter's layout makes it, without a duration) when the recharge is resumed.
TEST_F(ChargeButtons, TheChargeVideoIsReframedOncePerPeriodWithTheFrameOfTheTimeElapsedThen) {
  struct Case {
    const char* what;
    void (*change)(ChargeButtons&);
    // Counted in steps of 1/60 s. A period of 0.1 s is 6 steps.
    int steps_per_pass;
  };
  const Case cases[] = {
      {"as configured", [](ChargeButtons&) {}, 2},
      {"a longer period", [](ChargeButtons& t) { t.hint().RELOAD_TIME_MIN = 0.1; }, 6},
      {"a step timer made anew",
       [](ChargeButtons& t) {
         // The new timer has the same name but no duration. The button must find it by name and
         // set its period again when the recharge is resumed.
         auto& scene = t.E().scene();
         scene.remove(kHint.step_timer);
         scene.create(kHint.step_timer, engine::Kind::Timer, kHint.look);
         t.buttons().ButtonHintReload(0.5);
       },
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    boot();
    buttons().ButtonHintReload(1);
    h->advance(1.5);  // past the start video
    // Applied while a recharge is running, so the new period has to take effect without a fresh
    // start; only the last case resumes the recharge itself.
    c.change(*this);
    std::vector<int> changes;  // the steps at which the frame changed
    int last = frame(kHint);
    // Advances one step at a time and notes the steps at which the frame changed. 90 steps are 1.5
    // s, enough for about 15 passes even with the longest period.
    for (int i = 0; i < 90; ++i) {
      h->advance(1.0 / 60);
      const int now = frame(kHint);
      if (now == last) continue;
      last = now;
      changes.push_back(i);
      const double full = *hint().GetTimeFull();
      const double elapsed = full - E().timers().time(game::IntButtonHint::kReloadTimer);
      // The frame is the elapsed share of the full time, rounded down. At 60 s one step is exactly
      // one frame, so elapsed * 3600 / full lands on whole numbers, and the 1e-6 keeps a tiny
      // rounding error from giving the frame before.
      EXPECT_EQ(now, static_cast<int>(std::floor(elapsed * ChargeButtonLook::kChargeFrames / full + 1e-6))) << "step " << i;
    }
    ASSERT_GE(changes.size(), 4u);
    // The first pass after the change may still run on the period before.
    for (std::size_t k = 2; k < changes.size(); ++k) EXPECT_EQ(changes[k] - changes[k - 1], c.steps_per_pass) << "pass " << k;
    // Ends the old harness before the next boot(). The assignment there would otherwise build the
    // new one while the old one still exists.
    h.reset();
  }
}

TEST_F(ChargeButtons, CasualModeTakesTheCasualTimeAsItStands) {
  boot();
  vy()["gamemode"] = 0;
  // Two different values, so that a button reading the other one's setting would be noticed. The
  // advanced times stay at 60 and must not be used.
  E().config().set_from_text("hint_time.casual=40");
  E().config().set_from_text("skip_time.casual=50");
  buttons().ButtonHintReload(1);
  buttons().ButtonSkipReload(1);
  EXPECT_DOUBLE_EQ(E().timers().time(game::IntButtonHint::kReloadTimer), 40);
  EXPECT_DOUBLE_EQ(E().timers().time(game::IntButtonSkip::kReloadTimer), 50);
}

TEST_F(ChargeButtons, TheHintRechargeLeftAtClosingIsResumedByTheNextChapterLoad) {
  boot();
  buttons().ButtonHintReload(1);
  // 40 of 60 s have run, so 20 s are left and the share written at the close is 20 / 60 = 1/3.
  h->advance(40);
  common().ApplicationClose();
  EXPECT_NEAR(vy()["progress"]["std"]["common"]["hinttimer"].get<double>(), 1.0 / 3, 1e-6);
  ASSERT_TRUE(E().profiles().save());

  start_chapter();
  EXPECT_TRUE(hint().charging());
  // The duration is checked and not the time left, because start_chapter() has already let 1.2 s
  // pass since the recharge was resumed. The wide tolerance of 80 frames below allows for the same
  // 1.2 s, which is up to 72 frames.
  EXPECT_DOUBLE_EQ(E().timers().duration(game::IntButtonHint::kReloadTimer), 20);
  EXPECT_FALSE(E().video().playing(kHint.begin_video));
  EXPECT_NEAR(frame(kHint), 2400, 80);  // resumed at 2400, then the level start's second
}

TEST_F(ChargeButtons, EachMiniGameKeepsItsShareOfTheSkipRechargeBetweenVisits) {
  boot();
  // The room change starts the skip recharge by itself; the test makes no reload call of its own.
  go(fixture::FixtureMiniGame::kRoom);
  EXPECT_TRUE(E().video().playing(kSkip.begin_video)) << "the first entry starts a full recharge";
  EXPECT_DOUBLE_EQ(E().timers().duration(game::IntButtonSkip::kReloadTimer), 60);

  // The press while charging reports not ready and sets the porting layer's skip flag.
  std::vector<Json> clicks;
  E().bus().subscribe(game::msg::Event_ButtonSkip_Click, [&](const Json& p) {
    clicks.push_back(p);
    return Json();
  });
  // A press during the recharge is still announced. It is up to the receiver to read skip_ready
  // and decide what follows.
  skip().MouseDown();
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0], (Json{{"skip_ready", false}}));
  EXPECT_TRUE(E().modules().get<game::Port>("port")->skip_mg);

  // Leave with 10.4 s of 60 left.
  h->advance(E().timers().time(game::IntButtonSkip::kReloadTimer) - 10.4);
  ASSERT_NEAR(E().timers().time(game::IntButtonSkip::kReloadTimer), 10.4, kStep);
  go("rm_fxa");
  // go() lets a second pass, yet the share still matches 10.4 s to within one step: it is taken as
  // the room is left and does not run down afterwards.
  EXPECT_NEAR(vy()["progress"]["std"]["win_fxlock"]["skiptimer"].get<double>(), 10.4 / 60, kStep / 60);

  E().sound().stop_all();
  go(fixture::FixtureMiniGame::kRoom);
  EXPECT_FALSE(E().video().playing(kSkip.begin_video));
  EXPECT_EQ(plays(ChargeButtonLook::kStartSound), 0);
  // 10.4 s is cut to 10, which means 50 s have elapsed, and 50 * 3600 / 60 = 3000 is the frame to
  // resume at.
  EXPECT_DOUBLE_EQ(E().timers().duration(game::IntButtonSkip::kReloadTimer), 10);
  EXPECT_NEAR(frame(kSkip), 3000, 3);
}

TEST_F(ChargeButtons, TheReadySoundPlaysOnceInFiveSecondsForBothButtonsAndOnlyWhenItMay) {
  boot();
  buttons().ButtonHintReload(0.1);  // 6 s
  buttons().ButtonSkipReload(0.15);  // 9 s
  // The hint is ready at 6 s and plays the sound, which also starts the 5 s spacing. The skip
  // button is ready at 9 s, inside the spacing, and stays silent. The spacing ends at about 11 s,
  // before the last check at 11.2 s.
  h->advance(6.1);
  EXPECT_EQ(plays(ChargeButtonLook::kReadySound), 1);
  EXPECT_EQ(E().scene().parent_of(ChargeButtonLook::kSoundTimer), ChargeButtonLook::kTimerContainer);
  h->advance(3);
  EXPECT_TRUE(ready_look(kSkip));
  EXPECT_EQ(plays(ChargeButtonLook::kReadySound), 1) << "the skip button became ready within 5 s";
  h->advance(2.1);
  EXPECT_EQ(E().scene().parent_of(ChargeButtonLook::kSoundTimer), "") << "detached at its end";

  struct Case {
    const char* what;
    bool play_hint_aud;
    int mode;
    Json custom;
  };
  const Case quiet[] = {
      {"during a chapter start", false, 1, Json()},
      {"hardcore", true, 2, Json()},
      {"custom without hints", true, 3, Json{{"use_hint", 0}}},
  };
  for (const Case& c : quiet) {
    SCOPED_TRACE(c.what);
    // Lets a spacing left by an earlier sound run out first, so that the silence can only come
    // from the case itself.
    h->advance(5.1);
    E().sound().stop_all();
    ctx().game->play_hint_aud = c.play_hint_aud;
    vy()["gamemode"] = c.mode;
    // A case without custom settings writes an empty object, so that nothing of another case's
    // settings is left in the profile.
    vy()["custom_gamemode"] = c.custom.is_null() ? Json::object() : c.custom;
    // 1 / 60 of 60 s is one whole second, the shortest recharge that really runs and then ends.
    buttons().ButtonHintReload(1.0 / 60);
    h->advance(1.1);
    EXPECT_TRUE(ready_look(kHint));
    EXPECT_EQ(plays(ChargeButtonLook::kReadySound), 0);
  }
}

TEST_F(ChargeButtons, TheHardcoreLookFollowsTheSavedModeAndAModeTwoMessageLeavesTheRecharge) {
  boot();
  buttons().ButtonHintReload(0.5);
  h->advance(0.3);  // 29.7 s left
  // The saved mode is changed before the message, because the look reads it from there when the
  // message arrives.
  vy()["gamemode"] = 2;
  common().UpdateGameMode(2);
  EXPECT_TRUE(flag(kHint.hardcore_group, "visible"));
  EXPECT_FALSE(flag(kHint.active_group, "visible"));
  EXPECT_NEAR(E().timers().time(game::IntButtonHint::kReloadTimer), 29.7, kStep);

  // Any other mode recomputes the running recharge in whole seconds.
  vy()["gamemode"] = 1;
  common().UpdateGameMode(1);
  EXPECT_FALSE(flag(kHint.hardcore_group, "visible"));
  EXPECT_TRUE(flag(kHint.active_group, "visible"));
  // Going back to mode 1 cuts the 29.7 s to 29, so 31 s count as elapsed and the frame is 31 * 60
  // = 1860.
  EXPECT_DOUBLE_EQ(E().timers().time(game::IntButtonHint::kReloadTimer), 29);
  EXPECT_EQ(frame(kHint), 1860);
}

// usage_event is the expected result and not a setting: it is true for the two phone platforms.
struct PressCase {
  const char* platform;
  bool bot;
  bool usage_event;
};

// Takes over boot() and the helpers and adds the parameter; GetParam() is valid only inside the
// TEST_P cases of this class.
class HintPress : public ChargeButtons, public ::testing::WithParamInterface<PressCase> {};

TEST_P(HintPress, APressReportsTheChargeAfterTheUsageEventZoomResetAndBotFlag) {
  const PressCase& c = GetParam();
  boot({.platform = c.platform, .cheater = c.bot});
  if (c.bot) {
    auto* bot = E().modules().get<game::Cheater>("cheater");
    ASSERT_NE(bot, nullptr);
    // Must be on before the press, since the press sets autobot_hint_mdown for a running bot.
    bot->autobot_is_start = true;
  }
  std::vector<std::string> order;
  // Both messages write to the same list, so their order is kept. m is captured by value because
  // the handlers outlive the loop; hint_state is added only where the message carries it.
  for (const char* m : {engine::msg::HoZoomReset, game::msg::Event_ButtonHint_Click})
    E().bus().subscribe(m, [&order, m](const Json& p) {
      order.push_back(std::string(m) + (p.contains("hint_state") ? " " + p["hint_state"].dump() : ""));
      return Json();
    });
  // The first press comes during a recharge and reports false. Reload(0) makes the button ready,
  // so the second reports true. One press goes through a click in the scene and the other straight
  // to the button.
  buttons().ButtonHintReload(1);
  h->click(kHint.button);
  buttons().ButtonHintReload(0);
  hint().MouseDown();
  EXPECT_EQ(order, (std::vector<std::string>{engine::msg::HoZoomReset, "Event_ButtonHint_Click false",
                                             engine::msg::HoZoomReset, "Event_ButtonHint_Click true"}));
  int usage = 0;
  for (const auto& [n, args] : E().phone().usage_events()) usage += n == game::IntButtonHint::kUsageEvent;
  EXPECT_EQ(usage, c.usage_event ? 2 : 0);
  if (c.bot) {
    EXPECT_TRUE(E().modules().get<game::Cheater>("cheater")->autobot_hint_mdown);
  }
}

// The names must differ within the suite. "pc" is used twice, so the case with the bot gets the
// suffix "_bot".
INSTANTIATE_TEST_SUITE_P(Platforms, HintPress,
                         ::testing::Values(PressCase{"pc", false, false}, PressCase{"ios", false, true},
                                           PressCase{"android", false, true}, PressCase{"pc", true, false}),
                         [](const auto& info) { return std::string(info.param.platform) + (info.param.bot ? "_bot" : ""); });

// The look keeps its objects between state switches but follows their names: when a group of
// the look is made again after others took the slots it had, the states switch the new group
// and leave the objects in the old slots as they are.
TEST_F(ChargeButtons, TheStatesSwitchTheLooksObjectsMadeAgainAndNotTheirOldSlots) {
  struct Case {
    const char* what;
    std::string group;
  };
  const Case cases[] = {
      {"the ready group", kHint.static_group},
      {"the recharge group", kHint.reload_group},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    boot();
    auto& scene = E().scene();
    // Runs the look through the recharge and the ready state once, so that it has already used the
    // group's objects before they are replaced.
    buttons().ButtonHintReload(1);
    h->advance(1.5);  // past the start video
    buttons().ButtonHintReload(0);
    const auto snap = scene.snapshot(c.group);
    ASSERT_TRUE(snap);
    std::set<engine::ObjectId> freed;
    // A std::function, because the lambda calls itself for the children. It gathers the ids of the
    // whole group, which must happen before the remove, while the names can still be found.
    std::function<void(const engine::ObjectSnapshot&)> collect = [&](const engine::ObjectSnapshot& s) {
      freed.insert(scene.find(s.object.name));
      for (const auto& child : s.children) collect(child);
    };
    collect(*snap);
    scene.remove(c.group);
    // Objects made meanwhile, switched off and faded, until they hold every freed slot.
    std::vector<std::string> others;
    // Creates objects until every id of the removed group has been given out again. The upper
    // limit only ends the loop if an id never comes back, and the ASSERT after it then fails.
    for (int i = 0; !freed.empty() && i < 100000; ++i) {
      others.push_back("obj_other_" + std::to_string(i));
      const engine::ObjectId id = scene.create(others.back(), engine::Kind::Plain, "");
      engine::Object* o = scene.get(id);
      // Off and half transparent is a state that no switch of the look leaves behind, so a write
      // that goes to an old id shows up in the last loop.
      o->visible = o->active = false;
      o->num[static_cast<std::size_t>(engine::Prop::Alpha)] = 0.5;
      freed.erase(id);
    }
    ASSERT_TRUE(freed.empty());
    // The group returns under its old names, but its former slots are taken, so its objects have
    // new ids.
    scene.restore(*snap);

    buttons().ButtonHintReload(1);
    EXPECT_TRUE(flag(kHint.begin_video, "visible"));
    h->advance(1.5);
    EXPECT_TRUE(flag(kHint.reload_group, "active"));
    EXPECT_TRUE(flag(kHint.charge_video, "visible"));
    EXPECT_FALSE(flag(kHint.begin_video, "visible"));
    EXPECT_FALSE(ready_look(kHint));
    buttons().ButtonHintReload(0);
    EXPECT_TRUE(ready_look(kHint));
    EXPECT_TRUE(flag(kHint.static_group, "active"));
    EXPECT_EQ(alpha(kHint.reload_end), 1);
    h->advance(0.6);
    EXPECT_EQ(alpha(kHint.reload_end), 0);
    EXPECT_EQ(alpha(kHint.idle), 1);
    // ASSERT and not EXPECT, because there can be a great many of these objects and the first
    // wrong one is enough.
    for (const std::string& o : others) {
      ASSERT_FALSE(flag(o, "visible")) << o;
      ASSERT_FALSE(flag(o, "active")) << o;
      ASSERT_EQ(alpha(o), 0.5) << o;
    }
    h.reset();
  }
}

TEST_F(ChargeButtons, ShowAndHideFadeAndSwitchTheInputAtTheirEnds) {
  boot();
  // The button can be seen from the first moment, but input comes only at the end of the fade. The
  // hide works the other way round: input goes at once, and the object is switched off at the end.
  buttons().ButtonSkipShow();
  EXPECT_TRUE(flag(kSkip.root, "visible"));
  EXPECT_TRUE(flag(kSkip.root, "active"));
  EXPECT_FALSE(flag(kSkip.root, "input"));
  h->advance(0.35);
  EXPECT_TRUE(flag(kSkip.root, "input"));
  EXPECT_DOUBLE_EQ(alpha(kSkip.root), 1);

  buttons().ButtonSkipHide();
  EXPECT_FALSE(flag(kSkip.root, "input"));
  EXPECT_TRUE(flag(kSkip.root, "visible"));
  h->advance(0.35);
  EXPECT_FALSE(flag(kSkip.root, "visible"));
  EXPECT_FALSE(flag(kSkip.root, "active"));
}

TEST_F(ChargeButtons, TheOptionsWindowDeactivatesOnlyAShownButtonAndGivesBackOnlyWhatItTook) {
  boot();
  // Leaves one button shown and one hidden before the window opens, so the same two calls must
  // treat them differently.
  buttons().ButtonSkipHide();
  h->advance(0.35);
  auto call = [&](const char* op) {
    for (const char* look : {"int_button_hint_impl", "int_button_skip_impl"}) E().modules().call(look, op);
  };
  // The root is made inactive and the hint button below it stops taking input, although nothing
  // was changed on the button itself.
  call("DisableActivityWhenOpenGameOptions");
  EXPECT_FALSE(flag(kHint.root, "active"));
  EXPECT_FALSE(E().scene().takes_input(E().scene().find(kHint.button)));
  call("EnableActivityWhenCloseGameOptions");
  EXPECT_TRUE(flag(kHint.root, "active"));
  EXPECT_FALSE(flag(kSkip.root, "active")) << "a hidden button stays hidden";
  EXPECT_FALSE(flag(kSkip.root, "visible"));
}

TEST_F(ChargeButtons, HoverFadesTheFocusOnDesktopsForTheHintAndEverywhereForTheSkip) {
  for (const char* platform : {"pc", "ios"}) {
    SCOPED_TRACE(platform);
    boot({.platform = platform});
    const bool pc = std::string(platform) == "pc";
    E().modules().call("int_button_hint_impl", "MouseEnterAnim");
    E().modules().call("int_button_skip_impl", "MouseEnterAnim");
    h->advance(0.35);
    // The hint's focus stays at 0 on the phone platform, while the skip button's focus fades in on
    // both.
    EXPECT_DOUBLE_EQ(alpha(kHint.focus), pc ? 1 : 0);
    EXPECT_DOUBLE_EQ(alpha(kSkip.focus), 1);
    E().modules().call("int_button_skip_impl", "MouseLeaveAnim");
    h->advance(0.35);
    EXPECT_DOUBLE_EQ(alpha(kSkip.focus), 0);
    h.reset();
  }
}

TEST_F(ChargeButtons, TheDeveloperKeysMakeTheButtonsReadyOnlyInCheaterMode) {
  for (bool cheater : {false, true}) {
    SCOPED_TRACE(cheater ? "cheater" : "player");
    boot({.cheater = cheater});
    buttons().ButtonHintReload(1);
    buttons().ButtonSkipReload(1);
    // The key of the hint must leave the skip button alone, which is why skip() is still charging
    // after it in both modes.
    E().dev().synthetic_key(game::IntButtonHint::kCheatKey);
    EXPECT_EQ(hint().charging(), !cheater);
    EXPECT_TRUE(skip().charging());
    E().dev().synthetic_key(game::IntButtonSkip::kCheatKey);
    EXPECT_EQ(skip().charging(), !cheater);
    if (cheater) {
      EXPECT_EQ(buttons().ButtonHintGetTime(), 0);
    }
    h.reset();
  }
}

TEST_F(ChargeButtons, WithoutTheSkipButtonItsShareIsZero) {
  // The chapter is built without the button widgets, so no skip module exists. The facade must
  // answer 0, the same value as for a ready button, instead of failing.
  boot({.widgets = false});
  ASSERT_EQ(E().modules().find("int_button_skip"), nullptr);
  EXPECT_EQ(buttons().ButtonSkipGetTime(), 0);
  EXPECT_EQ(buttons().ButtonHintGetTime(), 0);
}

TEST(MenuHintButton, TheMenuLevelRegistersItHiddenAndWithoutInput) {
  // A plain harness without a chapter plan stays on the menu level, so this test needs neither the
  // fixture nor a profile.
  harness::Harness h;
  h.advance(0.1);
  auto& scene = h.engine().scene();
  ASSERT_TRUE(scene.exists("int_button_hint"));
  EXPECT_EQ(scene.get_prop("int_button_hint", "visible"), engine::Json(false));
  EXPECT_EQ(scene.get_prop("int_button_hint", "input"), engine::Json(false));
}

}  // namespace
}  // namespace charge_buttons_test
