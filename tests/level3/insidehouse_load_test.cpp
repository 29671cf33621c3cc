// The house's lifecycle: the first entry with Oliver's greeting, the garland's loop, a chapter
// load that gives the look live play left, and re-entry that keeps it.
#include <gtest/gtest.h>

#include <set>

#include "engine/timers.hpp"
#include "level3/insidehouse_fixture.hpp"

namespace insidehouse_load_test {
namespace {

using namespace insidehousetest;

// Shared check of the load tests: whatever the test has just played must look the same once it
// comes back from its own save.
struct HouseLoad : House {
  // The live look is taken first because the restart replaces the running game. The records come
  // from what that play saved for the house, so a use that shows on screen but was never saved
  // makes the two looks differ.
  void expect_load_shows_the_same() {
    const RoomLook live = house_look();
    restart_with_saved(saved_in(RmInsidehouse::kName));
    enter_chapter();
    advance(0.5);
    ASSERT_EQ(room_on_screen(), RmInsidehouse::kName);
    ExpectSameLook(live, house_look());
  }
};

TEST_F(HouseLoad, TheFirstEntryGreetsUnderTheLockAndOpensTheRoomOnTheMap) {
  // The save stands in the neighbouring room with the greeting still undone, so entering the house
  // is a live first entry and not a load into it.
  continue_in(DoneBefore("opn_insidehouse"), "rm_atsheriffhouse");
  enter(RmInsidehouse::kName);
  EXPECT_TRUE(done("opn_insidehouse"));
  EXPECT_TRUE(locked());
  EXPECT_TRUE(E().video().playing(RmInsidehouse::kHeadVideo));
  EXPECT_TRUE(h->log_has("bbt_insidehouse_voc"));
  // Three seconds outlast the greeting: the head video is then gone, the drawn head stands in its
  // place and the lock is off.
  advance(3);
  EXPECT_FALSE(locked());
  EXPECT_FALSE(exists(RmInsidehouse::kHeadVideo));
  EXPECT_EQ(alpha("anm_insidehouse_oliver_head"), 1);
  EXPECT_TRUE(h->log_has("bbt_insidehouse_open"));
  EXPECT_EQ(tables().map_rooms.at(RmInsidehouse::kName).open, 1);
  // Once greeted, an entry is a plain one.
  enter("rm_atsheriffhouse");
  enter(RmInsidehouse::kName);
  EXPECT_FALSE(locked());
}

TEST_F(HouseLoad, TheGarlandSwingsAfterWholeSecondPausesFromFourToElevenAndRunsOnOnce) {
  start_before("get_chopsticks");
  EXPECT_TRUE(room().garland_started());
  std::set<double> pauses;
  for (int swing = 0; swing < 12; ++swing) {
    const double d = E().timers().duration(RmInsidehouse::kGarlandTimer);
    EXPECT_EQ(d, static_cast<int>(d));
    EXPECT_GE(d, RmInsidehouse::kGarlandMin);
    EXPECT_LE(d, RmInsidehouse::kGarlandMax);
    pauses.insert(d);
    // Leaving and coming back in mid-pause must not start the pause afresh. With 6 seconds left,
    // the timer must read under 6.01 on return; a new pause of 9 would fail.
    if (swing == 3) {
      const double left = E().timers().time(RmInsidehouse::kGarlandTimer);
      enter("rm_atsheriffhouse");
      enter(RmInsidehouse::kName);
      EXPECT_LT(E().timers().time(RmInsidehouse::kGarlandTimer), left + 0.01);
    }
    // Runs out the rest of the pause and the swing after it, so the next pass reads a newly chosen
    // duration.
    advance(E().timers().time(RmInsidehouse::kGarlandTimer) + 2.2);
  }
  // The set keeps distinct values, so more than one entry shows that the pause varies.
  EXPECT_GT(pauses.size(), 1u);
}

TEST_F(HouseLoad, AChapterLoadAfterTheZoomsUsesShowsWhatLivePlayLeft) {
  start_before("use_hearthtile", done_records({"get_glasses", "get_pruners", "use_poker"}));
  open(RmInsidehouse::kHearthGate, RmInsidehouse::kHearth);
  use("inv_hearthtile", "obj_hearth_use_hearthtile", 3);
  ASSERT_TRUE(click("spr_hearth_paperhint"));
  advance(1.5);
  close_zoom();
  open(RmInsidehouse::kCoffeetableGate, RmInsidehouse::kCoffeetable);
  use("inv_horse", "obj_coffeetable_use_horse", 3);
  close_zoom();
  // Without this check, a drop that did nothing would still pass, as both looks would show the
  // same unused table.
  ASSERT_TRUE(done("use_horse"));
  expect_load_shows_the_same();
}

TEST_F(HouseLoad, AChapterLoadAtEachStepOfTheWhiskeySceneShowsWhatLivePlayLeft) {
  // Whiskey offered, then the hand-over pending, then the pliers taken, then all done.
  for (int step = 0; step < 4; ++step) {
    SCOPED_TRACE(step);
    // Each pass plays from the start in a new game, since the pass before ended in a restart. The
    // blocks below add up: step 2 runs the first two and leaves out the photo and the note.
    h = std::make_unique<harness::Harness>();
    start_before("use_glasses");
    pour();
    if (step >= 1) {
      ASSERT_TRUE(click("obj_insidehouse_clk_drinkwhiskey"));
      advance(3);
      E().modules().call(RmInsidehouse::kName, "skip_dlg_oliver2");
      advance(3);
    }
    if (step >= 2) {
      ASSERT_TRUE(click(RmInsidehouse::kPliers));
      advance(1);
    }
    if (step >= 3) {
      ASSERT_TRUE(click(RmInsidehouse::kPhoto));
      advance(0.6);
      ASSERT_TRUE(click(RmInsidehouse::kNoteFront));
      advance(0.6);
      ASSERT_TRUE(click(RmInsidehouse::kNoteBack));
      advance(1);
      ASSERT_FALSE(exists(RmInsidehouse::kDialog));
    }
    dismiss_text();
    expect_load_shows_the_same();
  }
}

TEST_F(HouseLoad, AChapterLoadAfterTheChainShowsWhatLivePlayLeft) {
  start_before("use_chain", done_records({"use_poker", "get_glasses", "get_pruners", "get_paint"}));
  open(RmInsidehouse::kDrawerchestGate, RmInsidehouse::kDrawerchest);
  use("inv_chain", "obj_drawerchest_use_chain", 3);
  // No close_zoom here: using the chain must itself lead back to the room.
  ASSERT_EQ(zoom(), "");
  expect_load_shows_the_same();
  // Read after the restart, so these counts come from the loaded records and not from live play.
  EXPECT_EQ(open_tasks(), 0);
  EXPECT_EQ(tables().map_rooms.at(RmInsidehouse::kName).tasks_done, 1);
}

// A load with the greeting done opens the room on the map again and does not greet a second time.
TEST_F(HouseLoad, ALoadAfterTheGreetingOpensTheRoomOnTheMapWithoutGreetingAgain) {
  // Starting before a later event is already a load with the greeting done, so no restart is
  // needed.
  start_before("get_chopsticks");
  EXPECT_EQ(tables().map_rooms.at(RmInsidehouse::kName).open, 1);
  EXPECT_FALSE(locked());
  EXPECT_FALSE(exists(RmInsidehouse::kHeadVideo));
  EXPECT_EQ(alpha("anm_insidehouse_oliver_head"), 1);
  EXPECT_FALSE(h->log_has("bbt_insidehouse_voc"));
}

}  // namespace
}  // namespace insidehouse_load_test
