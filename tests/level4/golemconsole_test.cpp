// The golem's console in the town ruins: buttons 1, 2, 2 win, a wrong press starts over, the two
// click sounds crossed, the step saved in win_golem and checked where it is read, the win's look
// and a chapter load after it.
#include <gtest/gtest.h>

#include <algorithm>

#include "level4/townruins_fixture.hpp"

namespace golemconsole_test {
namespace {

using namespace townruinstest;

struct GolemConsole : Townruins {
  // A save with the golem control installed, `state` as win_golem's saved step (null: none).
  void start_installed(const engine::Json& state = engine::Json()) {
    Events more = {{"use_golemcontrol", kDone}, {"get_ammo", kDone}};
    if (!state.is_null()) more["win_golem"] = {{"done", 0}, {"start", 0}, {"state", state}};
    start_before("win_golem", std::move(more));
  }
  void open_golem() { open(RmTownruins::kGolemGate, RmTownruins::kGolem); }
  void press(int n) {
    ASSERT_TRUE(click(RmTownruins::Button(n))) << "button " << n;
    advance(2);
  }
  std::vector<double> focus() {
    std::vector<double> out;
    for (int k = 1; k <= 3; ++k) out.push_back(alpha(RmTownruins::Focus(k)));
    return out;
  }
  game::RmTownruins& room() { return *E().modules().get<game::RmTownruins>(RmTownruins::kName); }
};

// The presses after the installed console's first opening: the step they leave, its focus
// picture, and the button the hint points at.
TEST_F(GolemConsole, PressesMoveTheStepOnOrStartItOver) {
  struct Case {
    std::vector<int> presses;
    int step;
  };
  const Case cases[] = {{{1}, 2},       {{1, 2}, 3},    {{2}, 1},    {{3}, 1},
                        {{1, 3}, 1},    {{1, 2, 1}, 1}, {{1, 2, 3}, 1}, {{1, 1}, 1},
                        {{2, 1, 2}, 3}, {{1, 2, 1, 1}, 2}};
  for (const Case& c : cases) {
    std::string trace;
    for (int p : c.presses) trace += std::to_string(p) + " ";
    SCOPED_TRACE(trace);
    h = std::make_unique<harness::Harness>();
    start_installed();
    open_golem();
    for (int p : c.presses) press(p);
    EXPECT_EQ(room().ConsoleStep(), c.step);
    EXPECT_EQ(record("win_golem")["state"], engine::Json::array({c.step}));
    std::vector<double> want(3, 0.0);
    want[c.step - 1] = 1;
    EXPECT_EQ(focus(), want);
    const int due = RmTownruins::kCode[c.step - 1];
    EXPECT_EQ(hint_target(), RmTownruins::Button(due));
    EXPECT_FALSE(done("win_golem"));
    EXPECT_FALSE(locked());
  }
}

TEST_F(GolemConsole, OneTwoTwoWinsAndMovesTheGolemAside) {
  start_installed();
  open_golem();
  press(1);
  press(2);
  ASSERT_TRUE(click(RmTownruins::Button(2)));
  advance(1.5);
  EXPECT_TRUE(done("win_golem")) << "the win starts as the third move ends";
  EXPECT_TRUE(locked()) << "the win plays under the lock";
  advance(8);
  EXPECT_FALSE(locked());
  EXPECT_EQ(zoom(), "") << "the win closes the zoom";
  EXPECT_EQ(task(), RmTownruins::kConsoleTask);
  EXPECT_EQ(record("win_golem")["state"], engine::Json::array({4}));
  EXPECT_FALSE(exists("anm_townruins_golem_1"));
  EXPECT_EQ(alpha("anm_townruins_golem_2"), 1);
  EXPECT_TRUE(takes_input(RmTownruins::kBridgeExit));
  EXPECT_EQ(alpha(RmTownruins::kBridgeExit), 1);
  // The way to the bridge's highlight blinks from the win on.
  double brightest = 0;
  for (int i = 0; i < 20; ++i) {
    advance(0.1);
    brightest = std::max(brightest, alpha("grm_townruins_lvl4bridge_focus"));
  }
  EXPECT_GT(brightest, 0);
  // With the ammo taken nothing is left inside: the gate goes with the win.
  EXPECT_FALSE(exists(RmTownruins::kGolemGate));
}

TEST_F(GolemConsole, TheGateStaysWhileTheAmmoStillLiesThere) {
  start_before("win_golem", {{"use_golemcontrol", kDone}, {"get_ammo", {{"done", 0}, {"start", 0}}}});
  open_golem();
  for (int n : {1, 2, 2}) press(n);
  advance(8);
  ASSERT_TRUE(done("win_golem"));
  ASSERT_TRUE(exists(RmTownruins::kGolemGate));
  open_golem();
  ASSERT_TRUE(click("spr_golem_ammo"));
  advance(1.5);
  EXPECT_TRUE(has("inv_ammo"));
  EXPECT_FALSE(exists(RmTownruins::kGolemGate));
  EXPECT_EQ(zoom(), "");
}

// The sounds are crossed on purpose: a right press plays the "wrong" click, a wrong one the "right".
TEST_F(GolemConsole, ARightPressPlaysTheWrongClickAndAWrongPressTheRightOne) {
  struct Case {
    int button;
    const char* sound;
  };
  const Case cases[] = {{1, "aud_mmg_golem2_click_wrong"}, {2, "aud_mmg_golem2_click_right"},
                        {3, "aud_mmg_golem2_click_right"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    h = std::make_unique<harness::Harness>();
    start_installed();
    open_golem();
    ASSERT_TRUE(click(RmTownruins::Button(c.button)));
    advance(0.1);
    EXPECT_TRUE(locked());
    EXPECT_TRUE(sound_plays(RmTownruins::kSounds.Sfx(c.sound)));
    advance(2);
    EXPECT_FALSE(locked());
  }
}

TEST_F(GolemConsole, AWrongPressBlinksTheScreenAndBringsTheFirstMoveBack) {
  start_installed(engine::Json::array({3}));
  open_golem();
  ASSERT_TRUE(click(RmTownruins::Button(1)));
  advance(0.2);
  EXPECT_LT(alpha(RmTownruins::kScreen), 1) << "the screen blinks";
  advance(2);
  EXPECT_EQ(alpha(RmTownruins::kScreen), 1);
  EXPECT_EQ(prop(RmTownruins::kFigure, "frame_func"), "func_console_golem_forwrd");
  EXPECT_EQ(frame(RmTownruins::kFigure), 0);
  EXPECT_EQ(hint_target(), RmTownruins::Button(1));
}

// A reload at step 2: the zoom shows focus 2, the small golem at the start of its second move, and
// the hint points at button 2.
TEST_F(GolemConsole, AReloadKeepsTheStepReached) {
  start_installed();
  open_golem();
  press(1);
  close_zoom();
  reload();
  ASSERT_EQ(room_on_screen(), RmTownruins::kName);
  open_golem();
  EXPECT_EQ(focus(), (std::vector<double>{0, 1, 0}));
  EXPECT_EQ(prop(RmTownruins::kFigure, "frame_func"), "func_console_golem_right");
  EXPECT_EQ(frame(RmTownruins::kFigure), 0);
  EXPECT_EQ(hint_target(), RmTownruins::Button(2));
  press(2);
  EXPECT_EQ(room().ConsoleStep(), 3);
}

// A saved step this console never writes is the start step, with one log line; a step of 4 with
// the win not done plays the win as the zoom opens.
TEST_F(GolemConsole, TheSavedStepIsCheckedWhereItIsRead) {
  const engine::Json bad[] = {engine::Json::array({0}), engine::Json::array({5}), engine::Json::array({1, 2}),
                              engine::Json("2"), engine::Json::array({"x"}), engine::Json::object()};
  for (const engine::Json& state : bad) {
    SCOPED_TRACE(state.dump());
    h = std::make_unique<harness::Harness>();
    start_installed(state);
    EXPECT_EQ(record("win_golem")["state"], engine::Json::array({1}));
    EXPECT_TRUE(h->log_has("rm_townruins: the golem's console starts at its first press"));
    open_golem();
    EXPECT_EQ(focus(), (std::vector<double>{1, 0, 0}));
    EXPECT_FALSE(locked());
  }
  h = std::make_unique<harness::Harness>();
  start_installed(engine::Json::array({4}));
  open_golem();
  advance(0.2);
  EXPECT_TRUE(done("win_golem"));
  EXPECT_EQ(focus(), (std::vector<double>{0, 0, 0}));
  advance(8);
  EXPECT_EQ(zoom(), "");
  EXPECT_FALSE(locked());
}

TEST_F(GolemConsole, TheButtonsWaitForTheGolemControl) {
  start_before("use_golemcontrol", {{"get_ammo", kDone}});
  open_golem();
  EXPECT_FALSE(takes_input(RmTownruins::Button(1)));
  E().modules().call(RmTownruins::kName, "ClickButton", {1});
  advance(0.5);
  EXPECT_EQ(room().ConsoleStep(), 1);
  EXPECT_FALSE(locked());
  const std::size_t written = E().log().written();
  const auto answer = E().modules().call(RmTownruins::kName, "ClickButton", {4});
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(E().log().written(), written + 1) << "a button out of range is one log line";
}

TEST_F(GolemConsole, TheGolemControlInstallsThePlayableConsole) {
  start_before("use_golemcontrol", {{"get_ammo", kDone}});
  EXPECT_EQ(hint_target(), RmTownruins::kGolemGate);
  use("inv_golemcontrol", RmTownruins::kGolemGate);
  ASSERT_EQ(zoom(), RmTownruins::kGolem);
  use("inv_golemcontrol", "obj_golem_use_golemcontrol");
  EXPECT_TRUE(done("use_golemcontrol"));
  EXPECT_FALSE(has("inv_golemcontrol"));
  EXPECT_EQ(alpha(RmTownruins::kPanel), 1);
  EXPECT_FALSE(locked());
  EXPECT_EQ(hint_target(), RmTownruins::Button(1));
  press(1);
  EXPECT_EQ(room().ConsoleStep(), 2);
}

TEST_F(GolemConsole, AChapterLoadAfterTheWinShowsWhatLivePlayLeft) {
  start_installed();
  open_golem();
  for (int n : {1, 2, 2}) press(n);
  advance(8);
  ASSERT_TRUE(done("win_golem"));
  expect_load_equals_live();
  EXPECT_EQ(task(), RmTownruins::kConsoleTask);
}

TEST_F(GolemConsole, AChapterLoadMidSequenceShowsWhatLivePlayLeft) {
  start_installed();
  open_golem();
  press(1);
  close_zoom();
  expect_load_equals_live();
}

}  // namespace
}  // namespace golemconsole_test
