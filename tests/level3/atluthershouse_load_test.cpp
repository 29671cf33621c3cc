// The yard's lifecycle: a chapter load gives the look live play left, and the clouds are armed
// once per chapter load.
#include <gtest/gtest.h>

#include "level3/atluthershouse_fixture.hpp"

namespace atluthershouse_load_test {
namespace {

using namespace atluthershousetest;

struct LutherYardLoad : LutherYard {
  // The live look is taken before the restart, because afterwards the yard on screen is the one
  // rebuilt from the save. The room is asserted before the looks are compared, so a load that
  // lands elsewhere fails on the room name and not on a list of differing objects.
  void expect_load_shows_the_same() {
    const RoomLook live = yard_look();
    restart_with_saved(saved_in(RmAtluthershouse::kName));
    enter_chapter();
    advance(0.5);
    ASSERT_EQ(room_on_screen(), RmAtluthershouse::kName);
    ExpectSameLook(live, yard_look());
  }
};

TEST_F(LutherYardLoad, AChapterLoadAfterTheShotTheBurningAndTheBagShowsWhatLivePlayLeft) {
  start_before("use_loadedflaregun", {{"get_familyphoto", kDone}});
  // By 7.5 seconds the shot's video is over and the scarecrow's gate takes input, which
  // open_scarecrow needs.
  use("inv_loadedflaregun", "obj_atluthershouse_use_loadedflaregun", 7.5);
  open_scarecrow();
  take("get_feathers");
  close_zoom();
  open_motorcycle();
  use("inv_familyphoto", "obj_motorcycle_use_familyphoto_2", 1);
  // The buttons take presses because the photo was used just above; before it they refuse them.
  for (int n = 1; n <= 4; ++n) press(n);
  advance(2);
  ASSERT_TRUE(done("win_motorcycle"));
  take("get_oldtotem");
  close_zoom();
  expect_load_shows_the_same();
}

TEST_F(LutherYardLoad, AChapterLoadAfterTheLaterUsesShowsWhatLivePlayLeft) {
  start_before("use_poison", {{"get_emptygascan", kDone}});
  open_scarecrow();
  use("inv_poison", "obj_scarecrow_use_poison", 2.5);
  take("get_chain");
  close_zoom();
  open_motorcycle();
  use("inv_emptygascan", "obj_motorcycle_use_emptygascan", 2.5);
  close_zoom();
  ASSERT_TRUE(done("use_emptygascan"));
  expect_load_shows_the_same();
}

TEST_F(LutherYardLoad, TheCloudsStartThirtySecondsAfterTheFirstEntryOfAChapterLoad) {
  start_before("use_loadedflaregun");
  advance(20);
  EXPECT_FALSE(animates(RmAtluthershouse::kClouds));
  // animates() itself advances 0.1 seconds, so the two checks fall about 20 and 31.1 seconds after
  // the start, on either side of the thirty.
  advance(11);
  EXPECT_TRUE(animates(RmAtluthershouse::kClouds));
  // Not armed again on a later entry of the same load.
  enter("rm_graveyard");
  enter(RmAtluthershouse::kName);
  EXPECT_TRUE(animates(RmAtluthershouse::kClouds));
}

}  // namespace
}  // namespace atluthershouse_load_test
