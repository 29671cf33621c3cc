// Greg's two dialogs in the big barn: the first click, the phrases by their timers, Continue and
// Skip, the hand-overs of the child gun and the local map with the dialog's mark, the lock on
// leaving and coming back, and the zooms opening only after the first dialog.
#include <gtest/gtest.h>

#include "bigbarn_fixture.hpp"

namespace bigbarn_greg_test {
namespace {

using namespace bigbarntest;

constexpr const char* kGun = "spr_bigbarn_childgun";
constexpr const char* kMap = "spr_bigbarn_localmap";

TEST_F(Barn, TheFirstEntryShowsItsTextAndOpensTheBarnOnTheMap) {
  start(DoneBefore("opn_bigbarn"));
  EXPECT_TRUE(done("opn_bigbarn"));
  EXPECT_TRUE(h->log_has("bbt_bigbarn_open"));
  EXPECT_TRUE(sound_plays("assets/levels/common/audio/aud_mus_env_5_mus"));
  EXPECT_EQ(tables().map_rooms.at(RmBigbarn::kName).open, 1);
}

TEST_F(Barn, TheFirstDialogRunsByItsTimerAndGregHoldsTheGunOutUntilItIsTaken) {
  start(DoneBefore("clk_bigbarnfirst"));
  ASSERT_TRUE(click("obj_bigbarn_clk_bigbarnfirst_2"));
  EXPECT_TRUE(done("clk_bigbarnfirst"));
  EXPECT_EQ(h->get("/global_task_first"), RmBigbarn::kFirstTask);
  EXPECT_FALSE(exists("obj_bigbarn_clk_bigbarnfirst"));
  EXPECT_TRUE(locked()) << "the fade-in runs under the lock";
  advance(0.6);
  EXPECT_FALSE(locked());
  EXPECT_EQ(current_dialog(), RmBigbarn::kDialog1);
  EXPECT_EQ(room().dlg_lipsync(), "vid_bigbarn_dialog_greg1_lipsync1");
  EXPECT_TRUE(sound_plays(RmBigbarn::kSounds.Voc("aud_4lvl_greg_2_voc")));
  advance(10.5);
  EXPECT_TRUE(room().greg1()->running());
  advance(0.5 + 2);
  EXPECT_FALSE(room().greg1()->running());
  EXPECT_EQ(current_dialog(), RmBigbarn::kDialog1) << "the gun is held out";
  EXPECT_FALSE(exists("vid_bigbarn_dialog_greg1_lipsync1"));
  EXPECT_EQ(alpha("anm_bigbarn_dialog_greg1_body_2"), 1);
  EXPECT_TRUE(takes_input("obj_bigbarn_greg_bbt"));
  EXPECT_TRUE(h->log_has("bbt_bigbarn_after_dialog_1"));

  // Every drop is refused while the gun is held out, the gates' too.
  give("inv_lever");
  ASSERT_TRUE(drag("inv_lever", RmBigbarn::kSecondFloorGate));
  advance(1);
  EXPECT_EQ(zoom(), "");
  EXPECT_TRUE(has("inv_lever"));

  ASSERT_TRUE(click(kGun));
  EXPECT_TRUE(done("get_childgun"));
  EXPECT_TRUE(has("inv_childgun"));
  EXPECT_EQ(current_dialog(), "");
  EXPECT_TRUE(locked()) << "the dialog fades out under the lock";
  advance(1);
  EXPECT_FALSE(locked());
  EXPECT_FALSE(exists(RmBigbarn::kDialog1));
  EXPECT_EQ(alpha("inv_childgun_star_light"), 1);
  // Now the gates open their zooms, the second floor's with its own frame.
  open(RmBigbarn::kStableGate, RmBigbarn::kStable);
  close_zoom();
  give("inv_lever");
  ASSERT_TRUE(drag("inv_lever", RmBigbarn::kSecondFloorGate));
  advance(1);
  EXPECT_EQ(zoom(), RmBigbarn::kSecondFloor);
}

TEST_F(Barn, ContinueMovesOnAtOnceAndSkipDeletesOnlyTheVideoThatPlays) {
  const struct {
    bool skip;
    double at;            // seconds into greg2's phrases
    const char* video;    // playing then; empty: none
    std::size_t phrase;
  } cases[] = {{true, 1, "vid_bigbarn_dialog_greg2_lipsync1", 1},
               {true, 12, "", 2},
               {true, 20, "vid_bigbarn_dialog_greg2_lipsync2", 3},
               {false, 1, "vid_bigbarn_dialog_greg2_lipsync1", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.skip ? "skip at " : "continue at ") << c.at);
    h = std::make_unique<harness::Harness>();
    start(Upto("use_firecracker", done_records({"use_firecracker"})));
    advance(4.6 + 0.6);  // the escape, and the dialog's fade-in
    ASSERT_TRUE(done(RmBigbarn::kReleaseEvent));
    advance(c.at);
    ASSERT_EQ(room().greg2()->phrase(), c.phrase);
    EXPECT_EQ(room().dlg_lipsync(), c.video);
    if (c.skip) {
      ASSERT_TRUE(click(kSkip));
      advance(0.1);
      EXPECT_TRUE(locked()) << "the skip's hand-over runs under the lock";
      if (*c.video) {
        EXPECT_FALSE(exists(c.video));
      }
      advance(2.5);
    } else {
      ASSERT_TRUE(click(kContinue));
      advance(0.1);
      EXPECT_EQ(room().greg2()->phrase(), 2u) << "Continue moves on at once";
      EXPECT_EQ(room().dlg_lipsync(), "");
      // The first phrase's timer end never comes: phrase 2 runs its own 7.7 s.
      advance(10.2);
      EXPECT_EQ(room().greg2()->phrase(), 3u);
      advance(10.3 + 2.5);
    }
    EXPECT_FALSE(locked());
    EXPECT_EQ(current_dialog(), RmBigbarn::kDialog2);
    EXPECT_EQ(alpha("anm_bigbarn_greg_2"), 1);
    EXPECT_TRUE(takes_input(kMap));
    ASSERT_TRUE(click(kMap));
    advance(1);
    EXPECT_TRUE(done("get_localmap"));
    EXPECT_TRUE(has("inv_localmap"));
    EXPECT_EQ(h->get("/global_task_first"), RmBigbarn::kMapTask);
    EXPECT_FALSE(exists(RmBigbarn::kDialog2));
  }
}

TEST_F(Barn, LeavingBeforeTheGunIsTakenLiftsTheDialogsMarkAndComingBackSetsIt) {
  start(DoneBefore("clk_bigbarnfirst"));
  ASSERT_TRUE(click("obj_bigbarn_clk_bigbarnfirst_2"));
  advance(kGreg1Seconds);
  ASSERT_EQ(current_dialog(), RmBigbarn::kDialog1);
  enter("rm_onfarm");
  EXPECT_EQ(current_dialog(), "");
  enter(RmBigbarn::kName);
  EXPECT_EQ(current_dialog(), RmBigbarn::kDialog1);
  ASSERT_TRUE(click(kGun));
  advance(1);
  EXPECT_TRUE(has("inv_childgun"));
}

TEST_F(Barn, SkippingTheFirstDialogHandsTheGunOverUnderTheLock) {
  start(DoneBefore("clk_bigbarnfirst"));
  ASSERT_TRUE(click("obj_bigbarn_clk_bigbarnfirst_2"));
  advance(0.6 + 3);
  ASSERT_TRUE(click(kSkip));
  advance(0.1);
  EXPECT_TRUE(locked());
  EXPECT_FALSE(exists("vid_bigbarn_dialog_greg1_lipsync1"));
  EXPECT_EQ(room().dlg_lipsync(), "");
  advance(2);
  EXPECT_FALSE(locked());
  EXPECT_EQ(current_dialog(), RmBigbarn::kDialog1);
  EXPECT_TRUE(h->log_has("bbt_bigbarn_after_dialog_1"));
  // No phrase timer fires after the skip.
  advance(12);
  EXPECT_TRUE(takes_input(kGun));
  ASSERT_TRUE(click(kGun));
  advance(1);
  EXPECT_TRUE(has("inv_childgun"));
}

// A load during either dialog: no dialog plays again, Greg holds the item out under the dialog's
// mark, and after the first one the gates open their zooms.
TEST_F(Barn, ALoadDuringADialogShowsGregHoldingTheItemOut) {
  const struct {
    const char* name;
    Events events;
    double into;
    const char* dialog;
    const char* item;
  } cases[] = {{"greg1", DoneBefore("clk_bigbarnfirst"), 0.6 + 3, RmBigbarn::kDialog1, kGun},
               {"greg2", Upto("use_firecracker", done_records({"use_firecracker"})), 5.2 + 12, RmBigbarn::kDialog2, kMap}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    h = std::make_unique<harness::Harness>();
    start(c.events);
    if (c.item == kGun) {
      ASSERT_TRUE(click("obj_bigbarn_clk_bigbarnfirst_2"));
    }
    advance(c.into);
    ASSERT_EQ(current_dialog(), c.dialog) << "the dialog runs";
    restart_with_saved(saved_in(RmBigbarn::kName));
    enter_chapter();
    advance(0.5);
    EXPECT_EQ(current_dialog(), c.dialog);
    EXPECT_FALSE(locked());
    EXPECT_FALSE(room().greg1()->running());
    EXPECT_FALSE(room().greg2()->running());
    EXPECT_TRUE(takes_input(c.item));
    ASSERT_TRUE(click(c.item));
    advance(1);
    EXPECT_EQ(current_dialog(), "");
    if (c.item == kGun) {
      open(RmBigbarn::kBarrelGate, RmBigbarn::kBarrel);
    }
  }
}

}  // namespace
}  // namespace bigbarn_greg_test
