// Elijah on the bridge: the first click on the way to Luther's house runs the ghost and his
// dialog once, skipped or heard to its end with the same result; the pocket watch's dialog shows
// the last cobblestone's place; the last cobblestone's steps; the first entry's video.
#include <gtest/gtest.h>

#include "lvl4bridge_fixture.hpp"

namespace lvl4bridge_ghost_test {
namespace {

using namespace bridgetest;

constexpr const char* kLastPlace = "obj_lvl4bridge_use_cobblestone3";

TEST_F(Bridge, TheFirstEntryPlaysItsVideoInTheDarkAndLightsTheBridgeAfter) {
  start_before("opn_lvl4bridge");
  EXPECT_TRUE(video());
  EXPECT_TRUE(done("opn_lvl4bridge"));
  play_video();
  EXPECT_EQ(prop(RmLvl4bridge::kName, "r"), 1);
  EXPECT_TRUE(h->log_has("bbt_lvl4bridge_open"));
  EXPECT_TRUE(sound_plays(RmLvl4bridge::kAmbience));
  EXPECT_FALSE(locked());
}

TEST_F(Bridge, TheGhostRunsOnceAndTheGateThenLeadsToLuthersHouse) {
  for (bool skip : {false, true}) {
    SCOPED_TRACE(skip ? "skipped" : "heard");
    h = std::make_unique<harness::Harness>();
    start_before("clk_lvl4bridgemove");
    ASSERT_EQ(hint_target(), RmLvl4bridge::kToLuther);
    ASSERT_TRUE(click(RmLvl4bridge::kToLuther));
    EXPECT_TRUE(done("clk_lvl4bridgemove")) << "marked at once";
    advance(3);
    ASSERT_TRUE(room().ghost2()->running());
    EXPECT_EQ(current_dialog(), "obj_lvl4bridge_dialog_ghost2");
    if (skip) {
      ASSERT_TRUE(click(kSkip));
      advance(1.5);
    } else {
      advance(kGhostSeconds);
    }
    EXPECT_FALSE(room().ghost2()->running());
    EXPECT_FALSE(exists("obj_lvl4bridge_dialog_ghost2"));
    EXPECT_TRUE(h->log_has("bbt_lvl4bridge_after_dialog_2"));
    EXPECT_EQ(current_dialog(), "");
    EXPECT_FALSE(locked());
    // The next click is an ordinary way out.
    ASSERT_TRUE(click(RmLvl4bridge::kToLuther));
    advance(1.5);
    EXPECT_EQ(room_on_screen(), "rm_outsideluthershouse");
  }
}

TEST_F(Bridge, AfterALoadTheDoneGhostClickGoesStraightToLuthersHouse) {
  start(DoneBefore("use_pocketwatch"));
  ASSERT_TRUE(done("clk_lvl4bridgemove"));
  ASSERT_TRUE(click(RmLvl4bridge::kToLuther));
  advance(1.5);
  EXPECT_EQ(room_on_screen(), "rm_outsideluthershouse");
}

// The watch's place stands shown as the study's first entry leaves it.
TEST_F(Bridge, ThePocketWatchCallsTheGhostWhoseWordsShowTheLastCobblestonesPlace) {
  start_before("use_pocketwatch");
  for (const char* prop : {"alpha", "input"}) E().scene().set_prop("obj_lvl4bridge_use_pocketwatch", prop, prop[0] == 'a' ? engine::Json(1) : engine::Json(true));
  use("inv_pocketwatch", "obj_lvl4bridge_use_pocketwatch", 2);
  EXPECT_TRUE(done("use_pocketwatch"));
  EXPECT_FALSE(has("inv_pocketwatch"));
  EXPECT_FALSE(takes_input(kLastPlace)) << "not before the ghost has spoken";
  advance(1);
  ASSERT_TRUE(room().ghost3()->running());
  advance(kGhostSeconds);
  EXPECT_FALSE(exists("obj_lvl4bridge_dialog_ghost3"));
  EXPECT_TRUE(takes_input(kLastPlace));
  EXPECT_EQ(alpha("anm_lvl4bridge_hand"), 1);
  EXPECT_TRUE(h->log_has("bbt_lvl4bridge_after_dialog_3"));
  EXPECT_EQ(hint_event(), "use_cobblestone3");
  // A load shows the place again and no dialog.
  restart_with_saved(saved_in(RmLvl4bridge::kName));
  enter_chapter();
  advance(0.5);
  EXPECT_TRUE(takes_input(kLastPlace));
  EXPECT_FALSE(exists("obj_lvl4bridge_dialog_ghost3"));
}

// The mansion's cobblestone handler fires these steps; here they take the stone and the place.
TEST_F(Bridge, TheLastCobblestonesStepsTakeTheStoneAndThePlace) {
  start_before("use_cobblestone3");
  give("inv_cobblestone");
  ASSERT_TRUE(takes_input(kLastPlace));
  for (const char* step : {"use_cobblestone3_inv", "use_cobblestone3_beg"})
    common().CallEventHandler(step, std::string(RmLvl4bridge::kName));
  advance(0.5);
  EXPECT_FALSE(has("inv_cobblestone"));
  EXPECT_FALSE(exists(kLastPlace));
}

// A save that holds the done last use enters a black, locked bridge that plays the outro again.
TEST_F(Bridge, TheBridgeEnteredAfterTheEndPlaysTheOutroAgainAndEndsInTheCredits) {
  Events ev = DoneBefore("use_cobblestone3");
  ev["use_cobblestone3"] = kDone;
  start(ev);
  EXPECT_FALSE(has("inv_cobblestone"));
  EXPECT_FALSE(exists(kLastPlace));
  EXPECT_EQ(prop(RmLvl4bridge::kName, "r"), 0);
  ASSERT_TRUE(video());
  advance(10);
  EXPECT_EQ(room_on_screen(), "rm_credits");
  EXPECT_EQ(h->get("/progress/ext/common/gamewin"), true);
}

}  // namespace
}  // namespace lvl4bridge_ghost_test
