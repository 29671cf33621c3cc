// The yard's pick-ups: what each hands over and clears, the star lights, the map's two tasks,
// the multi-part items, and a zoom's gate and closing once nothing is left to do in it.
#include <gtest/gtest.h>

#include "level3/atsheriffhouse_fixture.hpp"

namespace atsheriffhouse_pickups_test {
namespace {

using namespace atsheriffhousetest;

struct YardPickups : Yard {};

TEST_F(YardPickups, ClickingAnItemInItsZoomHandsItOverAndClearsItsPictures) {
  // Something is still to do in each of these zooms: it stays open, its gate stays.
  level3test::ExpectZoomPickUps(*this, {
      {"get_letters", RmAtsheriffhouse::kTreehouseGate, RmAtsheriffhouse::kTreehouse, "spr_treehouse_letters",
       "inv_letters", {"gfx_treehouse_letters", "spr_treehouse_letters_sh"}},
      {"get_lettere", RmAtsheriffhouse::kHouseDoorGate, RmAtsheriffhouse::kHouseDoor, "spr_lvl3housedoor_lettere",
       "inv_lettere", {"gfx_lvl3housedoor_lettere", "spr_lvl3housedoor_lettere_sh", "spr_atsheriffhouse_lvl3housedoor_lettere"}},
      {"get_hearthtile1", RmAtsheriffhouse::kBarnGate, RmAtsheriffhouse::kBarn, "spr_barn_hearthtile1", "inv_hearthtile",
       {"gfx_barn_hearthtile1", "spr_barn_hearthtile1_sh", "spr_barn_hearthtile1_over"}},
      {"get_woodenpart3", RmAtsheriffhouse::kSwingGate, RmAtsheriffhouse::kSwing, "spr_swing_woodenpart3",
       "inv_woodenpart", {"gfx_swing_woodenpart3", "spr_swing_woodenpart3_sh"}},
  });
}

TEST_F(YardPickups, TheFlareThePinAndTheBrokenPumpLightTheirCompositeItems) {
  start_before("get_brokenpump", done_records({"use_amuletmotorcycle"}));
  take("get_brokenpump");
  EXPECT_TRUE(has("inv_brokenpump"));
  take("get_flare");
  EXPECT_EQ(alpha("inv_emptyflaregun_star_light"), 1);
  take("get_lvl3pin");
  EXPECT_TRUE(has("inv_lvl3pin"));
  EXPECT_EQ(alpha("inv_snowball_star_light"), 1);
  EXPECT_FALSE(exists("gfx_swing_lvl3pin"));
}

TEST_F(YardPickups, TheScarecrowHeartAndTheHoseAreTheYardsTwoMapTasks) {
  start_before("get_scarecrowheart");
  ASSERT_EQ(open_tasks(), 2);
  take("get_scarecrowheart");
  EXPECT_EQ(open_tasks(), 1);
  take("get_hose");
  EXPECT_EQ(open_tasks(), 0);
  EXPECT_EQ(tables().map_rooms.at(RmAtsheriffhouse::kName).tasks_done, 1);
}

TEST_F(YardPickups, TheWoodenPartsAndHearthTilesCountInOneSlot) {
  start_before("get_hearthtile1");
  take("get_hearthtile1");
  take("get_woodenpart3");
  EXPECT_EQ(alpha("inv_woodenpart_num3"), 1);
  EXPECT_EQ(alpha("inv_woodenpart3"), 1);
  EXPECT_EQ(alpha("inv_hearthtile1"), 1);
}

// The two items behind the small door and the two in the casket: the first taken leaves the
// zoom and its gate, the second closes the zoom and removes the gate, in either order.
TEST_F(YardPickups, ThePairsOfAZoomCloseItWithTheSecondInEitherOrder) {
  struct Case {
    const char* before;  // the quest order's event the save stops before
    const char* gate;
    const char* zoom;
    const char* first;
    const char* second;
    const char* more = "";  // done on top of the save
  };
  const Case cases[] = {
      {"get_woodenpart4", RmAtsheriffhouse::kHouseDoorGate, RmAtsheriffhouse::kHouseDoor, "get_woodenpart4", "get_barnkey"},
      {"get_woodenpart4", RmAtsheriffhouse::kHouseDoorGate, RmAtsheriffhouse::kHouseDoor, "get_barnkey", "get_woodenpart4"},
      {"get_scarecrowheart", RmAtsheriffhouse::kTreehouseGate, RmAtsheriffhouse::kTreehouse, "get_scarecrowheart",
       "get_hose"},
      {"get_scarecrowheart", RmAtsheriffhouse::kTreehouseGate, RmAtsheriffhouse::kTreehouse, "get_hose",
       "get_scarecrowheart"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " then " + c.second);
    h = std::make_unique<harness::Harness>();
    start_before(c.before);
    open(c.gate, c.zoom);
    take(c.first);
    EXPECT_EQ(zoom(), c.zoom);
    EXPECT_TRUE(exists(c.gate));
    take(c.second);
    EXPECT_EQ(zoom(), "");
    EXPECT_FALSE(exists(c.gate));
  }
}

// The letter on the door still lies there: the two behind the door leave the gate in place, and
// the letter, taken last, closes the zoom for good.
TEST_F(YardPickups, TheHouseDoorKeepsItsGateWhileTheLetterLiesThere) {
  start_before("get_woodenpart4", {{"get_lettere", engine::Json::object()}});
  open(RmAtsheriffhouse::kHouseDoorGate, RmAtsheriffhouse::kHouseDoor);
  take("get_woodenpart4");
  take("get_barnkey");
  EXPECT_EQ(zoom(), RmAtsheriffhouse::kHouseDoor);
  EXPECT_TRUE(exists(RmAtsheriffhouse::kHouseDoorGate));
  ASSERT_TRUE(click("spr_lvl3housedoor_lettere"));
  advance(1.5);
  EXPECT_EQ(zoom(), "");
  EXPECT_FALSE(exists(RmAtsheriffhouse::kHouseDoorGate));
}

}  // namespace
}  // namespace atsheriffhouse_pickups_test
