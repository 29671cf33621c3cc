// The hall's uses and takes: the hole's three items in every order, the crest with the bronze
// finger still there, the altar's two symbols, the bed sheets bringing the thread, the altar's
// last two takes, the spear that has no gate, and an item on its zoom's gate.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "level4/insidemansion_fixture.hpp"

namespace insidemansion_uses_test {
namespace {

using namespace insidemansiontest;

struct HallUses : Room {
  static constexpr std::array<const char*, 3> kItems = {"inv_cobblestone", "inv_peg", "inv_bedsheetrope"};
  // Cuts the four letters of "inv_", so "inv_peg" gives "obj_holeinfloor_use_peg". The stone is
  // handled apart because its place ends in a 1 that its item name lacks.
  static std::string PlaceOf(const std::string& item) {
    return item == "inv_cobblestone" ? "obj_holeinfloor_use_cobblestone1" : "obj_holeinfloor_use_" + item.substr(4);
  }
};

// The order starts sorted as 0, 1, 2, so next_permutation goes through all six orders and ends the
// loop when it returns false.
TEST_F(HallUses, TheHolesThreeItemsInEveryOrderOpenTheBasementWithTheSameLook) {
  std::array<int, 3> order = {0, 1, 2};
  do {
    SCOPED_TRACE(std::string(kItems[order[0]]) + " " + kItems[order[1]] + " " + kItems[order[2]]);
    // Each order needs a new game, since the one before ended in the basement with the peg and the
    // rope used up.
    h = std::make_unique<harness::Harness>();
    // The peg is given as already picked up, while the ingot is left in the hole so that the uses
    // themselves have to bring it.
    start_before("use_cobblestone1", {{"get_peg", kDone}, {"get_metallicingot", kUndone}});
    open(RmInsidemansion::kHoleGate, RmInsidemansion::kHole);
    for (int k = 0; k < 3; ++k) {
      use(kItems[order[k]], PlaceOf(kItems[order[k]]), 4);
      // Only after the first two uses must the zoom stay open with input free; the third leaves
      // the hall for the basement, which is checked after the loop.
      if (k < 2) {
        EXPECT_EQ(zoom(), RmInsidemansion::kHole);
        EXPECT_FALSE(locked());
      }
    }
    EXPECT_TRUE(done("use_cobblestone1") && done("use_peg") && done("use_bedsheetrope"));
    EXPECT_EQ(room_on_screen(), RmInsidemansion::kBasement);
    EXPECT_TRUE(has("inv_cobblestone")) << "the stone stays for its other uses";
    EXPECT_FALSE(has("inv_peg"));
    EXPECT_FALSE(has("inv_bedsheetrope"));
    EXPECT_TRUE(done("get_metallicingot")) << "the ingot comes along before the hole's gate goes";
    EXPECT_FALSE(exists(RmInsidemansion::kHoleGate));
    EXPECT_EQ(prop(RmInsidemansion::kBasementGate, "input"), true);
    // Whatever the order, one joint picture of peg and rope remains, and the sprites of the
    // separate steps are gone, so no order may leave its own intermediate look behind.
    EXPECT_EQ(alpha("spr_insidemansion_holeinfloor_pegwithrope"), 1);
    for (const char* gone : {"spr_insidemansion_holeinfloor_cobblestone", "spr_insidemansion_holeinfloor_peg_1",
                             "spr_insidemansion_holeinfloor_peg_2", "spr_insidemansion_holeinfloor_bedsheetsrope"})
      EXPECT_FALSE(exists(gone)) << gone;
  } while (std::next_permutation(order.begin(), order.end()));
}

// The stone before the peg takes the ingot along; after the peg it leaves it to be clicked.
TEST_F(HallUses, TheStoneTakesTheIngotOnlyBeforeThePeg) {
  for (const bool peg_first : {false, true}) {
    SCOPED_TRACE(peg_first ? "peg first" : "stone first");
    h = std::make_unique<harness::Harness>();
    start_before("use_cobblestone1", {{"get_peg", kDone}, {"get_metallicingot", kUndone}});
    open(RmInsidemansion::kHoleGate, RmInsidemansion::kHole);
    if (peg_first) use("inv_peg", "obj_holeinfloor_use_peg", 4);
    use("inv_cobblestone", "obj_holeinfloor_use_cobblestone1", 4);
    // Both the event and the inventory item are checked, so an ingot marked as taken but never
    // handed over would fail, and so would the reverse.
    EXPECT_EQ(done("get_metallicingot"), !peg_first);
    EXPECT_EQ(has("inv_metallicingot"), !peg_first);
    // The peg has two pictures: with the stone added, the first is removed and the second shown.
    // The stone used alone shows its own sprite instead.
    if (peg_first) {
      EXPECT_FALSE(exists("spr_insidemansion_holeinfloor_peg_1"));
      EXPECT_EQ(alpha("spr_insidemansion_holeinfloor_peg_2"), 1);
    } else {
      EXPECT_EQ(alpha("spr_insidemansion_holeinfloor_cobblestone"), 1);
    }
  }
}

// A drop on the gate acts like a click on it: the zoom opens and the stone stays in the inventory
// with its event undone. Dropped on the hall's background after the zoom is closed, the same stone
// gets the wrong-use text.
TEST_F(HallUses, AStoneOnTheHolesGateOpensItAndIsNotUsed) {
  start_before("use_cobblestone1");
  use("inv_cobblestone", RmInsidemansion::kHoleGate, 1);
  EXPECT_EQ(zoom(), RmInsidemansion::kHole);
  EXPECT_FALSE(done("use_cobblestone1"));
  EXPECT_TRUE(has("inv_cobblestone"));
  close_zoom();
  use("inv_cobblestone", "spr_insidemansion_back", 1);
  EXPECT_TRUE(h->log_has("bbt_wrongapply"));
}

TEST_F(HallUses, TheCrestTakesTheBronzeFingerOpensTheDoorAndClosesTheZoom) {
  // The finger is left untaken on purpose. Using the crest removes the gate to this zoom, so the
  // finger has to be handed over in the same step or it would be out of reach.
  start_before("use_familycrest", {{"get_bronzefinger", kUndone}});
  open(RmInsidemansion::kStudyDoorGate, RmInsidemansion::kStudyDoor);
  use("inv_familycrest", "obj_studydoor_use_familycrest", 4);
  EXPECT_TRUE(done("use_familycrest"));
  EXPECT_TRUE(done("get_bronzefinger"));
  EXPECT_TRUE(has("inv_bronzefinger"));
  EXPECT_FALSE(has("inv_familycrest"));
  EXPECT_EQ(zoom(), "");
  EXPECT_FALSE(exists(RmInsidemansion::kStudyDoorGate));
  // The exit behind the door must take input once the gate is gone, or the player could not go on
  // into the study.
  EXPECT_TRUE(takes_input(RmInsidemansion::kStudyExit));
  EXPECT_EQ(alpha("spr_insidemansion_studydoor_open"), 1);
}

TEST_F(HallUses, TheSymbolsInEitherOrderOpenTheDoubleDoorAtTheSecond) {
  for (const bool fire_first : {true, false}) {
    SCOPED_TRACE(fire_first ? "fire first" : "water first");
    h = std::make_unique<harness::Harness>();
    start_before("use_firesymbol", done_records({"get_watersymbol"}));
    // Adding 4 to these pointers skips "use_", so "use_firesymbol" gives "inv_firesymbol" for the
    // item and "spr_lvl4altar_firesymbol" for its sprite, while the whole name is kept for the
    // place, "obj_lvl4altar_use_firesymbol".
    const char* first = fire_first ? "use_firesymbol" : "use_watersymbol";
    const char* second = fire_first ? "use_watersymbol" : "use_firesymbol";
    // The altar's item on its gate opens the zoom and stays in hand.
    use(std::string("inv_") + (first + 4), RmInsidemansion::kAltarGate, 1);
    ASSERT_EQ(zoom(), RmInsidemansion::kAltar);
    EXPECT_TRUE(has(std::string("inv_") + (first + 4)));
    use(std::string("inv_") + (first + 4), std::string("obj_lvl4altar_") + first, 3);
    EXPECT_EQ(alpha(std::string("spr_lvl4altar_") + (first + 4)), 1);
    // One symbol alone shows only its own sprite; the hall's picture of the opened altar must stay
    // hidden until the second is in.
    EXPECT_EQ(alpha("spr_insidemansion_lvl4altar_opened"), 0);
    use(std::string("inv_") + (second + 4), std::string("obj_lvl4altar_") + second, 4);
    EXPECT_TRUE(done("use_firesymbol") && done("use_watersymbol"));
    // The second symbol clears the symbol sprite and the joint animation, leaving the door at
    // frame 400. Unlike the hole and the crest, the altar keeps its zoom open afterwards.
    EXPECT_FALSE(exists("spr_lvl4altar_firesymbol"));
    EXPECT_FALSE(exists("anm_lvl4altar_use_symbols"));
    EXPECT_EQ(frame("anm_lvl4altar_firewaterdoor"), 400);
    EXPECT_EQ(alpha("spr_insidemansion_lvl4altar_opened"), 1);
    EXPECT_EQ(zoom(), RmInsidemansion::kAltar);
  }
}

TEST_F(HallUses, TheBedSheetsBringTheThreadAndCloseTheStand) {
  // The thread is set back to not taken, so the single click on the bed sheets has to complete
  // both pick-ups.
  start_before("get_bedsheets", {{"get_lvl4thread", kUndone}});
  open(RmInsidemansion::kStandGate, RmInsidemansion::kStand);
  ASSERT_TRUE(click("spr_lvl4stand_bedsheets"));
  advance(2);
  EXPECT_TRUE(done("get_bedsheets"));
  EXPECT_TRUE(done("get_lvl4thread"));
  EXPECT_TRUE(has("inv_lvl4thread"));
  // The two pick-ups light different icons: the star on the broken eyepiece and the star on the
  // bed sheets must both be showing.
  EXPECT_EQ(alpha("inv_brokeneyepiece_star_light"), 1);
  EXPECT_EQ(alpha("inv_bedsheets_star_light"), 1);
  EXPECT_EQ(zoom(), "");
  EXPECT_TRUE(exists(RmInsidemansion::kStandGate)) << "the boxes still hold their uses";
}

TEST_F(HallUses, TheSeaStarAndTheGoldenFingerCloseTheAltarAtTheSecond) {
  // Either item may be taken first. The zoom has to stay open after that one, as the other is
  // still to be clicked, and close by itself once both are in the inventory.
  for (const bool star_first : {true, false}) {
    SCOPED_TRACE(star_first ? "star first" : "finger first");
    h = std::make_unique<harness::Harness>();
    start_before("get_goldenfinger");
    open(RmInsidemansion::kAltarGate, RmInsidemansion::kAltar);
    ASSERT_TRUE(click(star_first ? "spr_lvl4altar_seastar" : "spr_lvl4altar_goldenfinger"));
    advance(2);
    EXPECT_EQ(zoom(), RmInsidemansion::kAltar);
    ASSERT_TRUE(click(star_first ? "spr_lvl4altar_goldenfinger" : "spr_lvl4altar_seastar"));
    advance(2);
    EXPECT_TRUE(has("inv_seastar") && has("inv_goldenfinger"));
    EXPECT_EQ(zoom(), "");
  }
}

TEST_F(HallUses, TheSpearHasNoGateAndOnItsPlaceBeamsThePicture) {
  start_before("use_spear", done_records({"get_spear"}));
  // Where the altar's own symbols open the zoom when dropped on this gate, the spear gets the
  // wrong-use text and the zoom stays closed.
  use("inv_spear", RmInsidemansion::kAltarGate, 1);
  EXPECT_TRUE(h->log_has("bbt_wrongapply"));
  EXPECT_EQ(zoom(), "");
  // This place is in the hall itself, so no zoom is opened first; the wait lets the picture's
  // animation reach frame 400.
  use("inv_spear", "obj_insidemansion_use_spear", 3);
  EXPECT_TRUE(done("use_spear"));
  EXPECT_FALSE(has("inv_spear"));
  EXPECT_EQ(frame("anm_insidemansion_picture"), 400);
}

}  // namespace
}  // namespace insidemansion_uses_test
