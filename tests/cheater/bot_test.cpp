// The test bot's own rules: speed, stall counting, the order of its answers in the idle step,
// the drag replay and the watch over a hint press that shows nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input.hpp"
#include "engine/layout.hpp"
#include "engine/profiles.hpp"
#include "engine/services.hpp"
#include "engine/timers.hpp"
#include "game/cheater/cheater.hpp"
#include "game/core/common.hpp"
#include "harness/harness.hpp"

namespace bot_test {
namespace {

harness::HarnessOptions CheaterMode() {
  harness::HarnessOptions o;
  o.cheater = true;
  return o;
}

using game::Cheater;
using game::CheaterBot;

class BotTest : public ::testing::Test {
 protected:
  BotTest() : h_(CheaterMode()) {
    h_.advance(0.1);
    panel_ = h_.engine().modules().get<Cheater>("cheater");
  }

  engine::Engine& E() { return h_.engine(); }
  CheaterBot& bot() { return panel_->bot(); }

  // A clickable object at (x, y) that records its presses.
  void Clickable(const std::string& name, double x, double y, const std::string& parent = engine::Scene::kRoot) {
    auto& scene = E().scene();
    // The widgets' own objects of these names (the hint button's click area) make way.
    if (scene.exists(name)) scene.remove(name);
    scene.create(name, engine::Kind::Picture, parent);
    scene.set_many({{name, {{"x", x}, {"y", y}, {"input_rect", {-10, -10, 20, 20}}, {"z", 900}}}});
    scene.set_handler(name, engine::on::Down, engine::Handler{"", [this, name](const engine::InputEvent&) { clicks_.push_back(name); }});
  }

  std::vector<int> KeysSent() {
    std::vector<int> keys;
    for (const auto& [id, payload] : E().bus().sent())
      if (id == engine::msg::CheatKey) keys.push_back(payload.value("code", -1));
    return keys;
  }

  harness::Harness h_;
  Cheater* panel_ = nullptr;
  std::vector<std::string> clicks_;
};

TEST_F(BotTest, PanelStartsWithTheBotStopped) {
  ASSERT_NE(panel_, nullptr);
  EXPECT_FALSE(panel_->autobot_is_start);
  EXPECT_EQ(bot().speed(), 0);
  EXPECT_FALSE(bot().screenshots());
}

TEST_F(BotTest, SpeedRulesAndWarning) {
  struct Case {
    std::vector<engine::Json> steps;
    bool screenshots;
    double speed;
    bool warning;
  };
  const std::vector<Case> cases = {
      {{0.15}, false, 0, false},
      {{0.2}, false, 0.2, false},
      {{"3"}, false, 3, false},          // a text that reads as a number
      {{20.1}, false, 20.1, false},
      {{20.2}, false, 20.2, true},
      {{5.1}, true, 5.1, false},
      {{5.2}, true, 5.2, true},
      {{1, -0.85}, false, 0, false},     // 0.15 left: below 0.2
  };
  for (const Case& c : cases) {
    harness::Harness h(CheaterMode());
    h.advance(0.1);
    auto& b = h.engine().modules().get<Cheater>("cheater")->bot();
    if (c.screenshots) b.AutoBotScr();
    for (const auto& s : c.steps) b.AutoBotSetSpeed(s);
    EXPECT_DOUBLE_EQ(b.speed(), c.speed) << c.steps.front().dump();
    auto& scene = h.engine().scene();
    EXPECT_EQ(scene.num(scene.find(CheaterBot::kSpeedLabel), engine::Prop::R), c.warning ? 1 : 0) << c.steps.front().dump();
  }
}

TEST_F(BotTest, SpeedThatIsNotANumberIsRefused) {
  bot().AutoBotSetSpeed(2);
  for (const engine::Json& bad : {engine::Json("fast"), engine::Json(""), engine::Json::array(), engine::Json("2x")}) {
    bot().AutoBotSetSpeed(bad);
    EXPECT_EQ(bot().speed(), 2) << bad.dump();
  }
}

TEST_F(BotTest, StartRunsTestModeAtTheSpeedAndStopEndsIt) {
  bot().AutoBotSetSpeed(4);
  bot().AutoBotStart();
  EXPECT_TRUE(panel_->autobot_is_start);
  EXPECT_TRUE(E().dev().test_mode());
  EXPECT_EQ(E().dev().test_speed(), 4);
  auto& scene = E().scene();
  EXPECT_FALSE(scene.get(scene.find(CheaterBot::kSpeedButtons))->input);
  bot().AutoBotStart();
  EXPECT_FALSE(panel_->autobot_is_start);
  EXPECT_FALSE(E().dev().test_mode());
  EXPECT_FALSE(E().timers().playing(CheaterBot::kStepTimer));
  EXPECT_TRUE(scene.get(scene.find(CheaterBot::kSpeedButtons))->input);
}

TEST_F(BotTest, RepeatedClicksOnOneObjectEndTheRun) {
  Clickable("spr_fx_a", 300, 300);
  Clickable("spr_fx_b", 400, 300);
  bot().AutoBotStart();
  // Alternating between two objects never stalls.
  for (int i = 0; i < 150; ++i) bot().AutoBotMClick(i % 2 ? "spr_fx_b" : "spr_fx_a");
  EXPECT_TRUE(panel_->autobot_is_start);
  EXPECT_EQ(bot().same_clicks(), 0);
  clicks_.clear();
  // The first click sets the counter to 0, each further one adds 1: the 101st is not sent.
  for (int i = 0; i < 101; ++i) bot().AutoBotMClick("spr_fx_a");
  EXPECT_EQ(clicks_.size(), 100u);
  EXPECT_FALSE(panel_->autobot_is_start);
  EXPECT_TRUE(E().display().quit_requested());
  EXPECT_TRUE(h_.log_has(CheaterBot::kStallNotice));
}

TEST_F(BotTest, HintButtonClicksKeepTheCounterButAreTested) {
  Clickable(CheaterBot::kHintButton, 500, 700);
  bot().AutoBotStart();
  for (int i = 0; i < 99; ++i) bot().AutoBotWait(std::nullopt);  // nothing on screen: a stall each
  const int stalls = bot().same_clicks();
  ASSERT_GE(stalls, 100);
  bot().AutoBotMClick(CheaterBot::kHintButton);
  EXPECT_FALSE(panel_->autobot_is_start) << "the stall test runs at a hint press too";
}

TEST_F(BotTest, IdleStepAnswersTheFirstThingOnScreen) {
  struct Case {
    std::vector<std::string> shown;  // objects that take input / are active
    std::string clicked;             // expected click ("" none)
    std::vector<int> keys;           // expected keys before the next hint press
    bool stall;
  };
  const std::vector<Case> cases = {
      {{"obj_int_top_lock", "wnd_dialog_common", "dialog_common_button_left"}, "", {}, true},
      {{"wnd_dialog_common", "dialog_common_button_left", "dialog_common_button_center"}, "dialog_common_button_left", {}, false},
      {{"wnd_dialog_common", "dialog_common_button_center"}, "dialog_common_button_center", {}, false},
      {{"dialog_common_button_left"}, "", {}, true},  // a button without its window takes nothing
      {{"int_dialog_video", "int_tutorial"}, "", {CheaterBot::kKeySkip}, false},
      {{"int_tutorial", "obj_int_tutorial_buttons_left", "int_button_skip"}, "obj_int_tutorial_buttons_left", {}, false},
      {{"int_button_skip", CheaterBot::kSkipButton}, CheaterBot::kSkipButton, {CheaterBot::kKeySkip}, false},
      {{}, "", {}, true},
  };
  for (const Case& c : cases) {
    harness::Harness h(CheaterMode());
    h.advance(0.1);
    auto& scene = h.engine().scene();
    std::vector<std::string> clicked;
    double x = 100;
    // Only the listed objects are on screen: the widgets' own objects of these names go.
    for (const char* name : {"obj_int_top_lock", "wnd_dialog_common", "dialog_common_button_left", "dialog_common_button_center",
                             "int_dialog_video", "int_tutorial", "obj_int_tutorial_buttons_left", "int_button_skip",
                             CheaterBot::kSkipButton})
      if (scene.exists(name)) scene.remove(name);
    for (const std::string& name : c.shown) {
      scene.create(name, engine::Kind::Picture, engine::Scene::kRoot);
      scene.set_many({{name, {{"x", x}, {"y", 200}, {"z", 900}, {"input_rect", {-10, -10, 20, 20}}}}});
      scene.set_handler(name, engine::on::Down, engine::Handler{"", [&clicked, name](const engine::InputEvent&) { clicked.push_back(name); }});
      x += 100;
    }
    auto& b = h.engine().modules().get<Cheater>("cheater")->bot();
    h.engine().modules().get<Cheater>("cheater")->autobot_is_start = true;
    h.engine().bus().clear_sent();
    const int before = b.same_clicks();
    b.AutoBotWait(std::nullopt);
    std::vector<int> keys;
    for (const auto& [id, payload] : h.engine().bus().sent())
      if (id == engine::msg::CheatKey) keys.push_back(payload.value("code", -1));
    const std::string what = c.shown.empty() ? "nothing" : c.shown.front();
    EXPECT_EQ(clicked, c.clicked.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.clicked}) << what;
    EXPECT_EQ(keys, c.keys) << what;
    EXPECT_EQ(b.same_clicks() > before, c.stall) << what;
    EXPECT_TRUE(h.engine().timers().playing(CheaterBot::kStepTimer)) << what;
  }
}

TEST_F(BotTest, WaitEndsInAHintPressAndAnIdleStep) {
  Clickable(CheaterBot::kHintButton, 500, 700);
  panel_->autobot_is_start = true;
  bot().AutoBotWait(std::nullopt);
  E().bus().clear_sent();
  h_.advance(2.0);
  EXPECT_EQ(clicks_, std::vector<std::string>{CheaterBot::kHintButton});
  EXPECT_EQ(KeysSent(), std::vector<int>{CheaterBot::kKeyHint});
  EXPECT_NEAR(E().timers().time(CheaterBot::kStepTimer), 0.1, 0.02);
}

TEST_F(BotTest, TeleportIsTakenAfterTheHintPress) {
  Clickable("spr_int_dialog_hint", 512, 384);
  E().scene().create("int_dialog_hint", engine::Kind::Plain, engine::Scene::kRoot);
  panel_->autobot_is_start = true;
  panel_->autobot_hint_mdown = true;
  bot().AutoBotWait(std::nullopt);
  EXPECT_FALSE(panel_->autobot_hint_mdown);
  EXPECT_EQ(clicks_, std::vector<std::string>{"spr_int_dialog_hint"});
  EXPECT_NEAR(E().timers().time(CheaterBot::kStepTimer), 2, 0.02);
}

TEST_F(BotTest, HintPressThatShowsNothingStillComesBack) {
  Clickable(CheaterBot::kHintButton, 500, 700);
  panel_->autobot_is_start = true;
  panel_->autobot_hint_mdown = true;
  bot().AutoBotWait(std::nullopt);  // no teleport: waits for the hint effect's end
  const int before = bot().same_clicks();
  h_.advance(CheaterBot::kHintWatch + 0.1);
  EXPECT_GT(bot().same_clicks(), before) << "the silent press counts as a stall";
  EXPECT_TRUE(E().timers().playing(CheaterBot::kStepTimer)) << "and the idle step ran again";
}

// The reach check at a hint's ring: a press that reaches the place says nothing; one that misses
// logs a notice naming the place, the point and why.
TEST_F(BotTest, ReachCheckNamesThePointAndWhyAPressMisses) {
  Clickable("obj_fx_place", 300, 300);
  Clickable("obj_fx_cover", 500, 300);
  struct Case {
    engine::Point target;
    const char* notice;  // empty: the press reaches
  };
  const std::string head = std::string(CheaterBot::kUnreachableNotice) + ": obj_fx_place at ";
  const Case cases[] = {
      {{300, 300}, ""},
      {{1100.4, 300}, "(1100, 300) lies off the field"},
      {{500, 300}, "(500, 300) is covered by obj_fx_cover"},
      {{900, 40}, "(900, 40) takes no press there"},
  };
  int checks = bot().reach_checks();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.notice);
    E().log().clear();
    bot().CheckReach("obj_fx_place", "clk_fx", c.target);
    EXPECT_EQ(bot().reach_checks(), ++checks);
    if (*c.notice) EXPECT_TRUE(E().log().contains(head + c.notice)) << E().log().lines().back();
    else EXPECT_FALSE(E().log().contains(CheaterBot::kUnreachableNotice));
  }
  // A point a hit test already reached makes no second one, but is counted and still told off the field.
  E().log().clear();
  bot().CheckReach("obj_fx_place", "clk_fx", {500, 300}, true);
  EXPECT_EQ(bot().reach_checks(), ++checks);
  EXPECT_FALSE(E().log().contains(CheaterBot::kUnreachableNotice));
  bot().CheckReach("obj_fx_place", "clk_fx", {1100.4, 300}, true);
  EXPECT_EQ(bot().reach_checks(), ++checks);
  EXPECT_TRUE(E().log().contains(head + "(1100, 300) lies off the field"));
  // A place gone by the click is not checked.
  bot().CheckReach("obj_fx_gone", "clk_fx", {300, 300});
  EXPECT_EQ(bot().reach_checks(), checks);
}

TEST_F(BotTest, DragReplayLaysTheItemOnTheTargetAndPutsItBack) {
  auto& scene = E().scene();
  scene.create("hub_fx_bar", engine::Kind::Plain, engine::Scene::kRoot);
  scene.set_many({{"hub_fx_bar", {{"x", 100}, {"y", 600}}}});
  Clickable("inv_fxcoin", 20, 10, "hub_fx_bar");
  scene.get(scene.find("inv_fxcoin"))->data["draggable"] = true;
  Clickable("obj_fx_place", 700, 200);
  engine::Point seen{-1, -1};
  scene.set_handler("inv_fxcoin", engine::on::Drop, engine::Handler{"", [&](const engine::InputEvent&) {
    seen = scene.field_position("inv_fxcoin");
  }});
  panel_->autobot_is_start = true;
  panel_->autobot_drag_obj = "inv_fxcoin";
  bot().AutoBotMClick("obj_fx_place");
  EXPECT_EQ(panel_->autobot_drag_obj, "");
  EXPECT_NEAR(seen.x, 700, 1e-6);
  EXPECT_NEAR(seen.y, 200, 1e-6);
  EXPECT_NEAR(scene.num(scene.find("inv_fxcoin"), engine::Prop::X), 20, 1e-6) << "back where it was";
  EXPECT_EQ(clicks_, std::vector<std::string>{"inv_fxcoin"}) << "the drag ends with a release: no press on the place";
  EXPECT_FALSE(E().input().dragging());
  ASSERT_NE(scene.handler(scene.find("inv_fxcoin"), engine::on::Drop), nullptr);
  // Its own drop action is back: a second drop runs it without the bot's.
  seen = {-1, -1};
  scene.set_many({{"inv_fxcoin", {{"x", 50}}}});
  scene.handler(scene.find("inv_fxcoin"), engine::on::Drop)->fn(engine::InputEvent{});
  EXPECT_NEAR(seen.x, 150, 1e-6);
}

// A piece whose press does not lift it (a puzzle that swaps by clicks) is clicked, and the place
// is clicked a moment later, once the piece's own answer to its click has run.
TEST_F(BotTest, DragOfAnItemThePressDoesNotLiftIsAClickOnItThenOnTheTarget) {
  auto& scene = E().scene();
  Clickable("inv_fxstuck", 100, 600);  // no dragging flag, no drag started by its press
  Clickable("obj_fx_place", 700, 200);
  int drops = 0;
  engine::Point seen{-1, -1};
  scene.set_handler("inv_fxstuck", engine::on::Drop, engine::Handler{"", [&](const engine::InputEvent&) {
    ++drops;
    seen = scene.field_position("inv_fxstuck");
  }});
  panel_->autobot_is_start = true;
  panel_->autobot_drag_obj = "inv_fxstuck";
  bot().AutoBotMClick("obj_fx_place");
  EXPECT_EQ(clicks_, (std::vector<std::string>{"inv_fxstuck"}));
  E().advance(0.6);
  EXPECT_EQ(scene.get_prop("inv_fxstuck", "x"), 100) << "nothing carried it";
  EXPECT_EQ(clicks_, (std::vector<std::string>{"inv_fxstuck", "obj_fx_place"}));
  EXPECT_EQ(drops, 0);
  // Its own drop action is untouched: a later drop of it runs where the item lies.
  const engine::Handler drop = *scene.handler(scene.find("inv_fxstuck"), engine::on::Drop);
  drop.fn(engine::InputEvent{});
  EXPECT_EQ(drops, 1);
  EXPECT_NEAR(seen.x, 100, 1e-6) << "not laid onto the old target";
}

TEST_F(BotTest, DragOfAMissingItemIsSkippedAndCountsAStall) {
  Clickable("obj_fx_place", 700, 200);
  Clickable("obj_fx_other", 600, 200);
  panel_->autobot_is_start = true;
  bot().AutoBotMClick("obj_fx_place");
  panel_->autobot_drag_obj = "inv_fxgone";
  clicks_.clear();
  bot().AutoBotMClick("obj_fx_other");  // another object: the counter starts at 0
  EXPECT_EQ(panel_->autobot_drag_obj, "");
  EXPECT_EQ(bot().same_clicks(), 1) << "the skipped drag counts a stall";
  EXPECT_EQ(clicks_, std::vector<std::string>{"obj_fx_other"}) << "the click itself still goes out";
}

TEST_F(BotTest, ScreenshotBeforeAClickButNotBeforeTheHelpButtons) {
  Clickable("obj_fx_place", 700, 200);
  Clickable(CheaterBot::kHintButton, 500, 700);
  panel_->autobot_is_start = true;
  bot().AutoBotScr();
  E().bus().clear_sent();
  bot().AutoBotMClick(CheaterBot::kHintButton);
  EXPECT_EQ(clicks_, std::vector<std::string>{CheaterBot::kHintButton});
  EXPECT_TRUE(KeysSent().empty());
  clicks_.clear();
  bot().AutoBotMClick("obj_fx_place");
  EXPECT_TRUE(clicks_.empty()) << "the click waits for the screenshot";
  h_.advance(0.1);
  EXPECT_EQ(KeysSent(), (std::vector<int>{CheaterBot::kKeyReview, CheaterBot::kKeyReview}));
  EXPECT_EQ(clicks_, std::vector<std::string>{"obj_fx_place"});
}

// The main menu's part of an unattended run: which chapter it starts, and when it ends the run.
TEST(BotRunStart, MainMenuStartsTheChapterThenTheBonusChapterThenEnds) {
  struct Case {
    std::string value;
    std::string profile;  // "" none
    bool story_started, bonus_started;
    std::string log;      // "" none expected
    double after;         // when the key comes
    int key;              // 0 none
    bool quits;
    bool bonus_built = true;
    bool won = true;  // a started progress is also won (played through in this run)
  };
  const std::vector<Case> cases = {
      {"1", "cheater", false, false, "1 autobot go lvl1", 0, 112, false},
      {"2", "CHEATER", false, false, "1 autobot go lvl2", 0, 113, false},
      {"1", "Cheater", false, false, "1 autobot go lvl1", 0, 112, false},  // as the new-profile dialog writes it
      {"1", "Alice", false, false, "1 autobot go lvl1", 0, 0, false},
      {"1", "", false, false, "1 autobot go lvl1", 3.01, 112, false},
      {"1", "cheater", true, false, "2 autobot go lvl4", 1.01, 115, false},
      // Without a bonus chapter of the test's own the game's bonus chapter takes the run.
      {"1", "cheater", true, false, "2 autobot go lvl4", 1.01, 115, false, false},
      {"1", "cheater", true, true, "АВТОБОТ: игра пройдена", 0, 0, true},
      // A run continued in a new process on a saved game goes on with it, as Continue does.
      {"1", "cheater", true, false, "autobot: continues the progress std", 1.01, 0, false, true, false},
      {"0", "cheater", false, false, "", 0, 0, false},
      {"7", "cheater", false, false, "", 0, 0, false},
      {"x", "cheater", false, false, "", 0, 0, false},
  };
  for (const Case& c : cases) {
    harness::HarnessOptions o = CheaterMode();
    o.before_boot = [bonus = c.bonus_built](engine::Engine& e) {
      // Only the menu's part is looked at: the story's start is a module that does nothing.
      e.modules().add_factory(game::Common::LevelStartPath("level1"),
                              [] { return std::make_unique<engine::Module>("level1"); });
      if (bonus)
        e.modules().add_factory(game::Common::LevelStartPath("level4"),
                                [] { return std::make_unique<engine::Module>("level4"); });
    };
    harness::Harness h(o);
    h.advance(0.1);
    if (!c.profile.empty()) h.add_fresh_profile(c.profile);
    h.engine().config().set("autobot.auto_start_lvl", c.value);
    auto& vy = h.vy_global();
    for (const auto& [type, on] : {std::pair{"std", c.story_started}, std::pair{"ext", c.bonus_started}}) {
      vy["progress"][type]["common"]["gamestart"] = on;
      vy["progress"][type]["common"]["gamewin"] = on && c.won;
    }
    // The main menu's first opening loads the stored profile again.
    if (!c.profile.empty()) {
      ASSERT_TRUE(h.engine().profiles().save());
    }
    auto& E = h.engine();
    E.bus().clear_sent();
    E.modules().call("rm_menu", "Open");
    std::vector<int> keys;
    std::string typed;
    auto collect = [&] {
      for (const auto& [id, payload] : E.bus().sent()) {
        if (id == engine::msg::CheatKey) keys.push_back(payload.value("code", -1));
        if (id == engine::msg::TextInput) typed += payload.value("text", "");
      }
      E.bus().clear_sent();
    };
    collect();
    const std::string what = c.value + " " + c.profile;
    if (c.after > 0) {
      EXPECT_TRUE(keys.empty()) << what;
      E.advance(c.after);
      collect();
    }
    // A new profile opens the main menu again, which may press the key once more.
    if (c.profile.empty() && keys.size() > 1) keys.erase(keys.begin() + 1, keys.end());
    EXPECT_EQ(keys, c.key ? std::vector<int>{c.key} : std::vector<int>{}) << what;
    if (c.profile.empty()) {
      EXPECT_EQ(typed, "cheater\n") << what;
    }
    if (c.log.empty()) {
      EXPECT_FALSE(h.log_has("autobot go")) << what;
    } else {
      EXPECT_TRUE(h.log_has(c.log)) << what;
    }
    EXPECT_EQ(E.display().quit_requested(), c.quits) << what;
  }
}

}  // namespace
}  // namespace bot_test
