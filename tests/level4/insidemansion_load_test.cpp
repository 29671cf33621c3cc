// A chapter load of the hall equals live play: after the hole's three items, after the altar's
// door and candles, and the first entry's ghost only once.
#include <gtest/gtest.h>

#include "level4/insidemansion_fixture.hpp"

namespace insidemansion_load_test {
namespace {

using namespace insidemansiontest;

struct HallLoad : Room {};

TEST_F(HallLoad, TheFirstEntryShowsTheGhostOnceAndNeverAfterALoad) {
  start_before("opn_insidemansion");
  EXPECT_TRUE(done("opn_insidemansion"));
  advance(4);
  EXPECT_FALSE(locked());
  EXPECT_TRUE(h->log_has("bbt_insidemansion_open"));
  EXPECT_FALSE(exists(RmInsidemansion::kGhost));
  reload();
  EXPECT_FALSE(exists(RmInsidemansion::kGhost));
  EXPECT_FALSE(locked());
}

TEST_F(HallLoad, ALoadAfterTheHoleAndTheAltarGivesTheLiveLook) {
  start_before("use_cobblestone1", {{"get_peg", kDone}, {"get_watersymbol", kDone}, {"use_firesymbol", kUndone}});
  open(RmInsidemansion::kHoleGate, RmInsidemansion::kHole);
  use("inv_peg", "obj_holeinfloor_use_peg", 4);
  use("inv_bedsheetrope", "obj_holeinfloor_use_bedsheetrope", 4);
  close_zoom();
  open(RmInsidemansion::kAltarGate, RmInsidemansion::kAltar);
  use("inv_watersymbol", "obj_lvl4altar_use_watersymbol", 4);
  use("inv_firesymbol", "obj_lvl4altar_use_firesymbol", 4);
  close_zoom();
  const RoomLook live = hall_look();
  restart_with_saved(saved_in(RmInsidemansion::kName));
  enter_chapter();
  advance(0.5);
  ASSERT_EQ(room_on_screen(), RmInsidemansion::kName);
  ExpectSameLook(live, hall_look());
}

}  // namespace
}  // namespace insidemansion_load_test
