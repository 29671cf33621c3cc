// The safe's lock: the buttons in the order of their numbers, a wrong press only flashes, the
// expected button saved in win_safe's state and checked where it is read.
#include <gtest/gtest.h>

#include "study_fixture.hpp"

namespace study_safe_test {
namespace {

using namespace studytest;

// The saved state is a one-element array with the next button expected: [2] after button 1, still
// [2] after the wrong 3, and [6], one past the last button, once the lock is solved.
TEST_F(Study, OneThreeTwoThreeFourFiveOpensTheSafeAndTheThreeAfterOneOnlyFlashes) {
  start_before("win_safe");
  EXPECT_EQ(tables().hint.at("win_safe").use_place, "spr_safe_button_1");
  safe();
  ASSERT_FALSE(locked());
  press(1);
  EXPECT_EQ(safe_state(), engine::Json::array({2}));
  EXPECT_FALSE(takes_input("spr_safe_button_1")) << "a button pressed rightly takes no further clicks";
  EXPECT_EQ(alpha("spr_safe_button_1"), 0);
  // A plain click instead of press(), whose 0.5 s wait would outlast the flash: it is seen at 0.15
  // s and over by 0.5 s.
  ASSERT_TRUE(click("spr_safe_button_3"));
  advance(0.15);
  EXPECT_LT(alpha("spr_safe_button_3"), 0.5) << "the wrong button flashes";
  advance(0.35);
  EXPECT_EQ(alpha("spr_safe_button_3"), 1);
  EXPECT_TRUE(takes_input("spr_safe_button_3"));
  EXPECT_EQ(safe_state(), engine::Json::array({2})) << "a wrong press keeps the order";
  EXPECT_EQ(tables().hint.at("win_safe").use_place, "spr_safe_button_2");
  for (int n : {2, 3, 4}) press(n);
  EXPECT_FALSE(done("win_safe"));
  // Again without press(), to look 0.35 s after the click, when the win is already recorded but
  // the peg is not yet in the bar.
  ASSERT_TRUE(click("spr_safe_button_5"));
  advance(0.35);
  EXPECT_TRUE(done("win_safe")) << "marked as the win starts";
  EXPECT_TRUE(locked());
  EXPECT_FALSE(has("inv_peg"));
  advance(0.5);
  EXPECT_TRUE(done("get_peg")) << "the peg is taken 0.5 s after the fade";
  advance(3);
  EXPECT_EQ(safe_state(), engine::Json::array({6}));
  EXPECT_FALSE(locked());
  EXPECT_TRUE(has("inv_peg"));
  EXPECT_FALSE(exists("anm_safe_code"));
  EXPECT_FALSE(exists("spr_study_safe_door_closed"));
  EXPECT_EQ(alpha("spr_study_safe_door_open"), 1);
  EXPECT_EQ(frame("anm_safe_door"), 400);
  EXPECT_TRUE(takes_input("spr_safe_picture2")) << "the safe's inside is open to clicks";
  EXPECT_EQ(zoom(), RmStudy::kSafe) << "items are left inside";
}

TEST_F(Study, AWrongPressFirstLeavesButtonOneAndAReopenedSafeShowsOnlyTheButtonsLeft) {
  start_before("win_safe");
  safe();
  // Button 4 is wrong while 1 is expected, so the state stays at [1] and the presses that follow
  // still count from the first button.
  press(4);
  EXPECT_EQ(safe_state(), engine::Json::array({1}));
  for (int n : {1, 2, 3}) press(n);
  close_zoom();
  safe();
  for (int n = 1; n <= 5; ++n) {
    // With 1 to 3 pressed the expected button is 4: lower numbers are invisible and take no
    // clicks, while 4 and 5 remain as they were.
    EXPECT_EQ(alpha("spr_safe_button_" + std::to_string(n)), n < 4 ? 0 : 1) << n;
    EXPECT_EQ(takes_input("spr_safe_button_" + std::to_string(n)), n >= 4) << n;
  }
  EXPECT_EQ(tables().hint.at("win_safe").use_place, "spr_safe_button_4");
  EXPECT_EQ(hint_target(), "spr_safe_button_4");
}

// Both the item and its event are set beforehand. The log is the witness, because the event would
// read as done and the peg could be in the bar after a second take too.
TEST_F(Study, APegTakenBeforeTheWinIsNotTakenAgain) {
  start_before("win_safe");
  give("inv_peg");
  store_events({{"get_peg", kDone}});
  safe();
  for (int n = 1; n <= 5; ++n) press(n);
  advance(4);
  EXPECT_TRUE(done("win_safe"));
  EXPECT_FALSE(h->log_has("get_peg: ")) << "no second take";
}

TEST_F(Study, ASavedLockStateOutOfRangeOrOfTheWrongKindStartsAtButtonOne) {
  // One number above the buttons, one below, a string in place of the array, and an array holding
  // a string. A 6 is not among them, since a solved lock stores it.
  const engine::Json bad[] = {engine::Json::array({9}), engine::Json::array({0}), engine::Json("three"),
                              engine::Json::array({"x"})};
  for (const engine::Json& state : bad) {
    SCOPED_TRACE(state.dump());
    h = std::make_unique<harness::Harness>();
    auto events = DoneBefore("win_safe");
    engine::Json rec = {{"done", 0}, {"start", 0}, {"state", state}};
    events["win_safe"] = rec;
    start(events);
    EXPECT_EQ(room().safe_expected(), 1);
    safe();
    for (int n = 1; n <= 5; ++n) EXPECT_TRUE(takes_input("spr_safe_button_" + std::to_string(n))) << n;
    // The first right press replaces the damaged value with a proper [2].
    press(1);
    EXPECT_EQ(safe_state(), engine::Json::array({2}));
  }
}

// A saved [3] means that 1 and 2 were pressed, so button 2 is hidden and the hint points at 3.
TEST_F(Study, ASavedLockStateMidWayComesBackAsSaved) {
  auto events = DoneBefore("win_safe");
  events["win_safe"] = {{"done", 0}, {"start", 0}, {"state", engine::Json::array({3})}};
  start(events);
  safe();
  EXPECT_EQ(alpha("spr_safe_button_2"), 0);
  EXPECT_EQ(alpha("spr_safe_button_3"), 1);
  EXPECT_EQ(hint_target(), "spr_safe_button_3");
}

TEST_F(Study, ButtonsDoNothingBeforeTheCodeFragmentAndAfterTheWin) {
  start_before("use_codefragment");
  safe();
  // Button 1 is the one expected first, so a wrong order cannot be why the click has no effect.
  ASSERT_TRUE(click("spr_safe_button_1"));
  advance(0.5);
  EXPECT_EQ(room().safe_expected(), 1);
  EXPECT_FALSE(locked());
}

TEST_F(Study, AChapterLoadAfterTheWinShowsTheSafeOpenWithItsInsideClickable) {
  start_before("win_safe");
  safe();
  for (int n = 1; n <= 5; ++n) press(n);
  advance(4);
  close_zoom();
  dismiss_text();
  const RoomLook live = study_look();
  restart_with_saved(saved_in(RmStudy::kName));
  enter_chapter();
  advance(0.5);
  ExpectSameLook(live, study_look());
  // The safe is reopened only after the looks are compared, because the live look was taken with
  // the zoom closed.
  safe();
  EXPECT_TRUE(takes_input("spr_safe_picture2"));
  EXPECT_FALSE(exists("anm_safe_code"));
}

}  // namespace
}  // namespace study_safe_test
