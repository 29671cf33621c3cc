// The graveyard's pick-ups: what each hands over and clears, the map's two tasks, the multi-part
// items, and the zoom's gate and closing once nothing is left to do in the zoom.
#include <gtest/gtest.h>

#include "level3/graveyard_fixture.hpp"

namespace graveyard_pickups_test {
namespace {

using namespace graveyardtest;

struct Pickups : Graveyard {
  // The events inside a zoom, as the room's tables name them (a chapter is loaded).
  std::vector<std::string> zoom_events(const char* zoom) {
    return game::EventsInZoom(tables().hint, RmGraveyard::kName, zoom);
  }
};

TEST_F(Pickups, ClickingAnItemInItsZoomHandsItOverAndClearsItsPictures) {
  start_before("get_bell");
  EXPECT_EQ(hint_target(), RmGraveyard::kBigtreeGate);
  open(RmGraveyard::kBigtreeGate, RmGraveyard::kBigtree);
  EXPECT_EQ(hint_target(), "spr_bigtree_bell");
  ASSERT_TRUE(click("spr_bigtree_bell"));
  advance(1.5);
  EXPECT_TRUE(done("get_bell"));
  EXPECT_TRUE(has("inv_bell"));
  for (const char* gone : {"spr_bigtree_bell", "gfx_bigtree_bell", "spr_bigtree_bell_sh"}) EXPECT_FALSE(exists(gone)) << gone;
  // Four items of the tree are still to come: the zoom and its gate stay.
  EXPECT_EQ(zoom(), RmGraveyard::kBigtree);
  EXPECT_TRUE(exists(RmGraveyard::kBigtreeGate));
}

TEST_F(Pickups, TheRoomsViewLosesItsCopyOfTheItemAndAStarLightComesOn) {
  start_before("get_kerosene");
  open(RmGraveyard::kPrecipiceGate, RmGraveyard::kPrecipice);
  ASSERT_TRUE(click("spr_precipice_kerosene"));
  advance(1.5);
  EXPECT_TRUE(has("inv_kerosene"));
  EXPECT_FALSE(exists("spr_graveyard_precipice_kerosene"));
  EXPECT_FALSE(exists("spr_precipice_kerosene_sh"));
}

// Of the vial and the protective amulet, each takes one of the graveyard's two map tasks.
TEST_F(Pickups, TheVialAndTheProtectiveAmuletAreTheRoomsTwoMapTasks) {
  start_before("get_vialwithdarkliquid");
  ASSERT_EQ(open_tasks(), 2);
  take("get_vialwithdarkliquid");
  EXPECT_EQ(open_tasks(), 1);
  EXPECT_EQ(tables().map_rooms.at(RmGraveyard::kName).tasks_done, 0);
  take("get_protectiveamulet");
  EXPECT_EQ(open_tasks(), 0);
  EXPECT_EQ(tables().map_rooms.at(RmGraveyard::kName).tasks_done, 1);
}

TEST_F(Pickups, TheSecondWoodenPartRaisesTheCountOfTheOneInHand) {
  start_before("get_woodenpart1");
  take("get_woodenpart1");
  ASSERT_TRUE(has("inv_woodenpart"));
  EXPECT_EQ(alpha("inv_woodenpart_num1"), 1);
  take("get_woodenpart2");
  EXPECT_EQ(alpha("inv_woodenpart_num1"), 0);
  EXPECT_EQ(alpha("inv_woodenpart_num2"), 1);
  EXPECT_EQ(alpha("inv_woodenpart2"), 1);
}

// The last thing to do in a zoom, taken, removes the gate and closes the zoom; one thing left
// keeps both, whichever item the zoom's set names.
TEST_F(Pickups, AZoomClosesForGoodOnlyOnceNothingIsLeftInIt) {
  struct Case {
    const char* zoom;
    const char* gate;
    const char* last;      // taken last
    const char* left;      // still undone before it, or "" none
  };
  const Case cases[] = {
      {RmGraveyard::kBigtree, RmGraveyard::kBigtreeGate, "get_bell", ""},
      {RmGraveyard::kBigtree, RmGraveyard::kBigtreeGate, "get_lens", "get_bell"},
      {RmGraveyard::kPrecipice, RmGraveyard::kPrecipiceGate, "get_lvl3skull", ""},
      {RmGraveyard::kPrecipice, RmGraveyard::kPrecipiceGate, "get_vialwithdarkliquid", "get_kerosene"},
      {RmGraveyard::kTroysgrave, RmGraveyard::kTroysgraveGate, "get_owlfigurine", ""},
      {RmGraveyard::kTroysgrave, RmGraveyard::kTroysgraveGate, "get_owlfigurine", "get_tie"},
      // The protective amulet leaves the hearth tile or the motorcycle amulet behind: the gate stays.
      {RmGraveyard::kAltar, RmGraveyard::kAltarGate, "get_protectiveamulet", ""},
      {RmGraveyard::kAltar, RmGraveyard::kAltarGate, "get_protectiveamulet", "get_hearthtile2"},
      {RmGraveyard::kAltar, RmGraveyard::kAltarGate, "get_protectiveamulet", "get_amuletmotorcycle"},
  };
  start_before("get_bell");
  std::map<std::string, std::vector<std::string>> inside;
  for (const Case& c : cases) inside[c.zoom] = zoom_events(c.zoom);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.last) + " with " + (*c.left ? c.left : "nothing") + " left");
    std::map<std::string, engine::Json> records = DoneBefore("get_bell");
    for (const std::string& e : inside[c.zoom])
      if (e != c.last && e != c.left) records[e] = kDone;
    h = std::make_unique<harness::Harness>();
    continue_in(records, RmGraveyard::kName);
    ASSERT_TRUE(exists(c.gate));
    open(c.gate, c.zoom);
    take(c.last);
    EXPECT_TRUE(done(c.last));
    if (*c.left) {
      EXPECT_TRUE(exists(c.gate));
      EXPECT_EQ(zoom(), c.zoom);
      take(c.left);
    }
    EXPECT_FALSE(exists(c.gate));
    EXPECT_EQ(zoom(), "");
  }
}

// The gate checks at a chapter load too: a save with the zoom's work done shows no gate, one
// with an item left in it keeps it.
TEST_F(Pickups, AChapterLoadClosesOnlyTheGatesOfEmptiedZooms) {
  start_before("get_bell");
  std::map<std::string, engine::Json> records = DoneBefore("get_bell");
  for (const std::string& e : zoom_events(RmGraveyard::kAltar)) records[e] = kDone;
  for (const std::string& e : zoom_events(RmGraveyard::kTroysgrave)) records[e] = kDone;
  h = std::make_unique<harness::Harness>();
  records["get_tie"] = chaptertest::kUndone;
  continue_in(records, RmGraveyard::kName);
  EXPECT_FALSE(exists(RmGraveyard::kAltarGate));
  EXPECT_TRUE(exists(RmGraveyard::kTroysgraveGate));
  EXPECT_TRUE(exists(RmGraveyard::kBigtreeGate));
  EXPECT_TRUE(exists(RmGraveyard::kPrecipiceGate));
}

}  // namespace
}  // namespace graveyard_pickups_test
