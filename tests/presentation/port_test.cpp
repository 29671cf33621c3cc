// The porting record: platform tests, the tap blocker, one-shot call timers, the video resize
// and the tap popups.
#include <gtest/gtest.h>

#include "engine/input.hpp"
#include "engine/services.hpp"
#include "game/services/port.hpp"
#include "harness/harness.hpp"

namespace port_test {
namespace {

using engine::Json;

// Checks the port module's timed behaviour and platform answers against a running engine. The
// fixture puts a counting button under the tap blocker, and a test learns whether taps are blocked
// by pressing it and watching the counter. The port's timers are objects in the level layer, so
// counting children by name prefix shows whether a timer has removed itself. Tests start a call,
// advance the harness clock to just before and just after the expected end, and look at both
// sides. The platform tests don't use the fixture, since each needs a harness booted with its own
// options.
struct PortTest : ::testing::Test {
  explicit PortTest(harness::HarnessOptions o = {}) : h(std::move(o)) {
    // A button in the scene below the blocker, as a room's click area would be.
    auto& scene = E().scene();
    scene.create(kButton, engine::Kind::Plain, engine::Scene::kLevelLayer);
    // The rectangle is relative to the position, so the button covers 380 to 420 by 280 to 320 and
    // a tap at (400, 300) hits its centre.
    scene.set_many({{kButton, {{"x", 400}, {"y", 300}, {"input_rect", {-20, -20, 40, 40}}}}});
    scene.set_handler(kButton, engine::on::Down, {"", [this](const engine::InputEvent&) { ++taps; }});
  }
  static constexpr const char* kButton = "obj_test_button";
  engine::Engine& E() { return h.engine(); }
  game::Port& port() { return *E().modules().get<game::Port>("port"); }
  // Taps the button; answers whether the tap reached it.
  bool tap() {
    // Compares with the count before the tap, so the answer does not depend on earlier taps. The
    // release is sent even when the press was blocked, which leaves no press held for the next
    // call.
    const int before = taps;
    E().input().press({400, 300});
    E().input().release({400, 300});
    return taps > before;
  }
  // Matches by prefix, so "port_tap_down_" also counts timers named "port_tap_down_timer_". Each
  // comparison adds 0 or 1.
  int timers_named(const std::string& prefix) {
    int n = 0;
    for (const auto& c : E().scene().children(engine::Scene::kLevelLayer)) n += c.rfind(prefix, 0) == 0;
    return n;
  }

  harness::Harness h;
  int taps = 0;
};

TEST_F(PortTest, TapDownBlocksTapsForItsTimeThenReleases) {
  // Without a time the block lasts 0.7 s. Each length is probed 0.05 s before and after its end:
  // for 0.7 that is at 0.65 s and 0.75 s.
  for (const auto& [seconds, expect] : std::vector<std::pair<std::optional<double>, double>>{{std::nullopt, 0.7}, {1.3, 1.3}}) {
    // Also shows that the round before left nothing blocked.
    ASSERT_TRUE(tap());
    port().TapDown(seconds);
    EXPECT_TRUE(port().tap_blocked());
    EXPECT_FALSE(tap());
    h.advance(expect - 0.05);
    EXPECT_FALSE(tap()) << expect;
    h.advance(0.1);
    EXPECT_TRUE(tap()) << expect;
    EXPECT_EQ(timers_named("port_tap_down_"), 0);  // each block's timer deletes itself
  }
}

TEST_F(PortTest, TheShorterOfTwoOverlappingBlocksLiftsTheBlocker) {
  port().TapDown(1.3);
  h.advance(0.1);
  port().TapDown(0.5);
  // Each block brings its own timer, but they share one blocker. Nothing counts the blocks, so the
  // first timer to end lifts it.
  EXPECT_EQ(timers_named("port_tap_down_"), 2);
  // The second block runs from 0.1 s to 0.6 s. This reaches 0.55 s, still inside it.
  h.advance(0.45);
  EXPECT_FALSE(tap());
  h.advance(0.1);  // 0.65 s: the later, shorter block has ended
  EXPECT_TRUE(tap());
  // Passes 1.3 s, when the longer block's timer ends: it finds the blocker already lifted, changes
  // nothing for taps and deletes itself.
  h.advance(1);
  EXPECT_TRUE(tap());
  EXPECT_EQ(timers_named("port_tap_down_"), 0);
}

TEST_F(PortTest, TapDownTimerRunsItsFunctionOnceTheBlockIsLifted) {
  // Holds one entry per call with the blocker's state at that moment, so it proves both the number
  // of calls and the order.
  std::vector<bool> blocked_when_called;
  port().TapDownTimer(0.5, [&] { blocked_when_called.push_back(port().tap_blocked()); });
  EXPECT_FALSE(tap());
  h.advance(0.45);
  EXPECT_TRUE(blocked_when_called.empty());
  h.advance(0.1);
  // Exactly one entry, and false: the block is lifted before the function runs, so the function
  // may itself start a new block without losing it.
  EXPECT_EQ(blocked_when_called, std::vector<bool>{false});
  EXPECT_TRUE(tap());
  EXPECT_EQ(timers_named("port_tap_down_timer_"), 0);

  port().TapDownTimer();  // without a function it only blocks
  // 0.75 s is enough for the default block to end.
  h.advance(0.75);
  EXPECT_TRUE(tap());
}

TEST_F(PortTest, CallFuncTimerCallsWithoutBlocking) {
  int calls = 0;
  port().callFuncTimer(0.1, [&] { ++calls; });
  EXPECT_FALSE(port().tap_blocked());
  EXPECT_TRUE(tap());
  h.advance(0.15);
  EXPECT_EQ(calls, 1);
  // A further second shows that the timer does not repeat.
  h.advance(1);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(timers_named("port_call_func_timer_"), 0);

  // An empty function is an error here, since calling is all this timer does; TapDownTimer accepts
  // none because it still blocks.
  EXPECT_THROW(port().callFuncTimer(0.1, {}), std::invalid_argument);
  EXPECT_THROW(port().TapDown(-1), std::invalid_argument);
  // The negative time is refused before the blocker goes up. Otherwise taps would stay blocked
  // with no timer to lift them.
  EXPECT_FALSE(port().tap_blocked());
}

TEST_F(PortTest, AFailingCallStillDeletesItsTimer) {
  // The exception must not leave the clock step. It ends up in the log, and the timer's clean-up
  // and the release of the block still happen.
  port().TapDownTimer(0.2, [] { throw std::runtime_error("menu action failed"); });
  h.advance(0.3);
  EXPECT_TRUE(h.log_has("menu action failed"));
  EXPECT_FALSE(port().tap_blocked());
  EXPECT_EQ(timers_named("port_tap_down_timer_"), 0);
}

TEST_F(PortTest, TheTextCallsReachTheBlocker) {
  E().run_text_call("port.TapDownLocker(1)");
  EXPECT_FALSE(tap());
  // No time passes between the two calls, so the release is the work of TapDownEnd and not of a
  // timer.
  E().run_text_call("port.TapDownEnd()");
  EXPECT_TRUE(tap());
  E().run_text_call("port.TapDown(0.5)");
  EXPECT_FALSE(tap());
  h.advance(0.55);
  EXPECT_TRUE(tap());
}

TEST_F(PortTest, TheMenuHouseVideoIsDoubledOncePerLevelLoad) {
  auto& scene = E().scene();
  struct Case {
    double scale;
    double after;
  };
  // Just the scales 1.01 and 1.05 are doubled, to 2.02 and 2.1. A scale of 1, 1.1 or 0.5 is left
  // alone, so the rule matches given values and not a range.
  for (const Case c : {Case{1.01, 2.02}, Case{1.05, 2.1}, Case{1, 1}, Case{1.1, 1.1}, Case{0.5, 0.5}}) {
    // A fresh object for each case, as a level load would make it; the name must be free before it
    // is created again.
    if (scene.exists("vid_menu_house")) scene.remove("vid_menu_house");
    scene.create("vid_menu_house", engine::Kind::Video, engine::Scene::kLevelLayer);
    scene.set_many({{"vid_menu_house", {{"scale_x", c.scale}, {"scale_y", c.scale}}}});
    port().VideoResizeInRoom("rm_menu");
    // The doubled value is no longer one of the scales that get doubled, which is what makes a
    // repeated call harmless.
    port().VideoResizeInRoom("rm_menu");  // already doubled: left alone
    EXPECT_DOUBLE_EQ(scene.get_prop("vid_menu_house", "scale_x").get<double>(), c.after) << c.scale;
    EXPECT_DOUBLE_EQ(scene.get_prop("vid_menu_house", "scale_y").get<double>(), c.after) << c.scale;
  }
  // Back to a scale that would be doubled, so an unchanged value below shows that the other two
  // names were passed over.
  scene.set_many({{"vid_menu_house", {{"scale_x", 1.01}}}});
  port().VideoResizeInRoom("inventory1");
  port().VideoResizeInRoom("rm");
  EXPECT_DOUBLE_EQ(scene.get_prop("vid_menu_house", "scale_x").get<double>(), 1.01);
  scene.remove("vid_menu_house");
  port().VideoResizeInRoom("rm_menu");  // a listed video that is not there is skipped
}

TEST_F(PortTest, InventoryPopupsShowOnATapInsteadOfAHover) {
  auto& scene = E().scene();
  std::vector<std::string> ran;
  scene.create("inventory1_hub", engine::Kind::Plain, engine::Scene::kLevelLayer);
  // One item has a popup on hover, the other has none, to show that a tap handler is made only
  // where there was something to move.
  for (const char* item : {"inv_coin", "inv_bare"}) {
    scene.create(item, engine::Kind::Plain, "inventory1_hub");
    scene.set_many({{item, {{"x", 700}, {"y", 600}, {"input_rect", {-10, -10, 20, 20}}}}});
  }
  scene.set_handler("inv_coin", engine::on::Enter, {"", [&](const engine::InputEvent&) { ran.push_back("popup"); }});
  scene.set_handler("inv_coin", engine::on::Leave, {"", [&](const engine::InputEvent&) { ran.push_back("leave"); }});
  scene.set_handler("inv_coin", engine::on::Down, {"", [&](const engine::InputEvent&) { ran.push_back("take"); }});
  scene.set_handler("inv_bare", engine::on::Leave, {"", [&](const engine::InputEvent&) { ran.push_back("bare"); }});
  // Moves the bare item aside, so the pointer at x 700 meets just the coin.
  scene.set_prop("inv_bare", "x", 800);

  // Moves the Enter handler to the press and drops Leave. The item's own Down handler stays and
  // runs after the popup.
  port().InventoryPopupInit("inventory1_hub");
  EXPECT_EQ(scene.handler(scene.find("inv_coin"), engine::on::Enter), nullptr);
  EXPECT_EQ(scene.handler(scene.find("inv_coin"), engine::on::Leave), nullptr);
  EXPECT_EQ(scene.handler(scene.find("inv_bare"), engine::on::Leave), nullptr);
  // With no Enter handler to move, the item gets no Down handler either.
  EXPECT_EQ(scene.handler(scene.find("inv_bare"), engine::on::Down), nullptr);

  E().input().move({700, 600});
  E().input().move({10, 10});
  EXPECT_TRUE(ran.empty());  // hovering shows nothing
  E().input().press({700, 600});
  // The popup comes first, then the item's own action, and the dropped Leave handler adds nothing.
  EXPECT_EQ(ran, (std::vector<std::string>{"popup", "take"}));

  const int warnings = E().log().missing_object_warnings();
  port().InventoryPopupInit("inventory_missing");
  // A missing hub costs one warning and no exception; the total is then declared to the harness as
  // expected.
  EXPECT_EQ(E().log().missing_object_warnings(), warnings + 1);
  h.expect_missing_objects(warnings + 1);
}

TEST_F(PortTest, ATapPopupLivesTwoSecondsFromItsLastShow) {
  std::vector<std::string> calls;
  // Taken as a pointer so the factory can copy it and still hand the same runtime to the module it
  // makes.
  game::Runtime* rt = &port().runtime();
  // Answers to the name "int_popup" and writes each Hide and Show to the list, which has to
  // outlive the module because the handlers keep a pointer to it.
  struct Popup : game::GameModule {
    Popup(game::Runtime& r, std::vector<std::string>* calls) : GameModule("int_popup", r) {
      expose("Hide", [calls](const engine::Args&) {
        calls->push_back("hide");
        return Json();
      });
      expose("Show", [calls](const engine::Args& a) {
        calls->push_back("show " + a[0].get<std::string>());
        return Json();
      });
    }
  };
  // The factory must be registered before the load that uses it.
  E().modules().add_factory("test/int_popup", [rt, &calls] { return std::make_unique<Popup>(*rt, &calls); });
  E().modules().load("test/int_popup");

  port().ShowPopUp();
  EXPECT_TRUE(port().active_popup);
  h.advance(1.5);
  // Shown again at 1.5 s, the popup now ends at 3.5 s. It is still active at 3.4 s and gone at 3.6
  // s; without the restart it would have ended at 2 s.
  port().ShowPopUp();  // restarts the 2 s
  h.advance(1.9);
  EXPECT_TRUE(port().active_popup);
  // Also shows that ShowPopUp only starts the countdown and does not call Show itself.
  EXPECT_TRUE(calls.empty());
  h.advance(0.2);
  EXPECT_FALSE(port().active_popup);
  EXPECT_EQ(calls, std::vector<std::string>{"hide"});

  // This variant does call Show with the given name, then runs the same two-second countdown to
  // Hide.
  port().ShowPopUpHO("pop_street");
  EXPECT_EQ(calls.back(), "show pop_street");
  EXPECT_TRUE(port().active_popup);
  h.advance(2.05);
  EXPECT_EQ(calls.back(), "hide");
}

// --- platform tests -------------------------------------------------------------------------------

struct PlatformCase {
  const char* platform;
  const char* language;
  // The expected inDevices answer: 1 on a phone platform, 0 on a desktop.
  int in_devices;
  const char* lang;
};

class PortPlatform : public ::testing::TestWithParam<PlatformCase> {};

TEST_P(PortPlatform, PortableEverywhereDevicesOnlyOnPhonesAndTheLanguageTheGameHas) {
  const PlatformCase& c = GetParam();
  harness::HarnessOptions o;
  o.platform = c.platform;
  // The language is set before boot, so it is already in place when the game starts.
  o.before_boot = [&](engine::Engine& e) { e.phone().set_language(c.language); };
  harness::Harness h(o);
  auto* port = h.engine().modules().get<game::Port>("port");
  ASSERT_NE(port, nullptr);
  EXPECT_EQ(port->isPortable(), 1);
  EXPECT_EQ(port->inDevices(), c.in_devices);
  EXPECT_EQ(port->ios_lang(), c.lang);
  // The text call has to give layouts the same answer as the direct call.
  EXPECT_EQ(h.engine().run_text_call("port.ios_lang()"), c.lang);
}

// On a desktop the answer is "en" whatever the phone service says. On a phone "de" and "fr" pass
// through, while "ja" falls back to "en".
INSTANTIATE_TEST_SUITE_P(Platforms, PortPlatform,
                         ::testing::Values(PlatformCase{"pc", "de", 0, "en"}, PlatformCase{"mac", "fr", 0, "en"},
                                           PlatformCase{"ios", "de", 1, "de"}, PlatformCase{"ios", "ja", 1, "en"},
                                           PlatformCase{"android", "fr", 1, "fr"},
                                           PlatformCase{"android", "en", 1, "en"}),
                         [](const auto& info) { return std::string(info.param.platform) + "_" + info.param.language; });

TEST(PortLogEvent, UsageEventsGoOutOnPhonesOnly) {
  for (const char* platform : {"pc", "android"}) {
    harness::HarnessOptions o;
    o.platform = platform;
    harness::Harness h(o);
    // Only the difference counts, so events sent during boot don't disturb the result.
    const auto before = h.engine().phone().usage_events().size();
    h.engine().modules().get<game::Port>("port")->LogEvent(14, Json::array({"story"}));
    EXPECT_EQ(h.engine().phone().usage_events().size() - before, std::string(platform) == "android" ? 1u : 0u);
  }
}

}  // namespace
}  // namespace port_test
