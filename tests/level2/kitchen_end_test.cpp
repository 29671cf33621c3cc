// The end of chapter 2 in the kitchen: the padlock, the medium's last dialog by its timers,
// Continue or Skip, the seal, the outro and the hand-over to chapter 3 that the saved profile
// holds.
#include "game/services/dialog_buttons.hpp"
#include "game/core/saved_state.hpp"
#include "level2/kitchen_fixture.hpp"

namespace kitchentest {
namespace kitchen_end_test {
namespace {

struct End : Kitchen {
  // After the medium's voice, the padlock in the bar.
  void before_padlock() {
    start(Upto("use_padlock"), {"inv_padlock"});
    advance(0.5);
  }
  void padlock() {
    ASSERT_TRUE(drag("inv_padlock", "obj_kitchen_use_padlock"));
    advance(1.2);
  }
  // The seal taken and the outro played to its end.
  void seal_and_outro() {
    ASSERT_TRUE(click("spr_kitchen_sealofpast"));
    advance(kVideo + 1.5);
  }
  void expect_hand_over() {
    game::SavedState saved(E());
    EXPECT_EQ(saved.chapter("std"), RmKitchen::kNextLevel);
    EXPECT_EQ(saved.currentroom("std"), RmKitchen::kNextRoom);
    // The chapter-3 stand-in takes the switch.
    advance(2);
    EXPECT_EQ(room_on_screen(), RmKitchen::kNextRoom);
  }
};

TEST_F(End, ThePadlockWaitsForTheMediumsVoice) {
  start(Upto("opn_kitchenvoc", {{"opn_livingroomdlg", kUndone}}), {"inv_padlock"});
  ASSERT_TRUE(drag("inv_padlock", "obj_kitchen_use_padlock"));
  advance(1);
  EXPECT_FALSE(done("use_padlock"));
  EXPECT_TRUE(has("inv_padlock"));
}

// By the timers: two phrases, the seal held out, drops refused until it is taken; the take plays
// the outro and hands over to chapter 3.
TEST_F(End, DialogByTimersThenTheSealHandsOver) {
  before_padlock();
  padlock();
  EXPECT_TRUE(done("use_padlock"));
  EXPECT_FALSE(has("inv_padlock"));
  EXPECT_FALSE(locked());
  EXPECT_EQ(current_dialog(), RmKitchen::kDialog);
  EXPECT_EQ(kitchen().hand_over().desc().level, "level3");
  advance(12.6);
  EXPECT_TRUE(sound_plays(RmKitchen::kSounds.Voc("aud_2lvl_olivia_8_voc")));
  advance(6.2 + 2);
  EXPECT_TRUE(takes_input("spr_kitchen_sealofpast"));
  EXPECT_EQ(current_dialog(), RmKitchen::kDialog);
  EXPECT_FALSE(exists("anm_kitchen_dialog_medium3_door_1"));
  seal_and_outro();
  EXPECT_TRUE(done("get_sealofpast"));
  expect_hand_over();
}

TEST_F(End, ContinueAndSkipEndTheDialog) {
  for (const bool skip : {false, true}) {
    SCOPED_TRACE(skip ? "skip" : "continue");
    h = std::make_unique<harness::Harness>();
    before_padlock();
    padlock();
    advance(1);
    if (skip) {
      ASSERT_TRUE(click("spr_character_dialog_skip"));
      advance(0.1);
      EXPECT_TRUE(locked());
    } else {
      ASSERT_TRUE(click("obj_character_dialog_continue"));
      advance(0.3);
      ASSERT_TRUE(click("obj_character_dialog_continue"));
    }
    advance(2.5);
    EXPECT_FALSE(locked());
    EXPECT_TRUE(takes_input("spr_kitchen_sealofpast"));
    // No phrase follows an end.
    advance(13);
    EXPECT_FALSE(sound_plays(RmKitchen::kSounds.Voc("aud_2lvl_olivia_8_voc")));
    seal_and_outro();
    expect_hand_over();
  }
}

// A load between the dialog and the seal: the seal held out, drops refused; a load after the
// seal plays the outro again and hands over.
TEST_F(End, LoadsAroundTheSeal) {
  before_padlock();
  padlock();
  advance(20);
  const Look live = look();
  reload();
  ExpectSameObjects(live.objects, look().objects);
  EXPECT_EQ(current_dialog(), RmKitchen::kDialog);
  seal_and_outro();
  expect_hand_over();

  h = std::make_unique<harness::Harness>();
  start(Upto("tutor_21"));
  EXPECT_TRUE(E().video().playing("vid_fullscreen_video"));
  advance(kVideo + 1.5);
  expect_hand_over();
}

}  // namespace
}  // namespace kitchen_end_test
}  // namespace kitchentest
