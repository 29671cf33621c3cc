// The dining room's pick-ups, uses and gates: what each take hands over and clears, the uses'
// prerequisites, the two lockets with the console still in the bag, the lamp's tape and bulb in
// either order, the motorcycles, and the zooms that close once nothing is left in them.
#include <gtest/gtest.h>

#include "level4/diningroom_fixture.hpp"

namespace diningroom_uses_test {
namespace {

using namespace diningroomtest;

// Runs the dining room's zooms through the room fixture: start_before puts the quest just short of
// a named event, with a few events changed by hand, then a test opens a zoom, drops or clicks,
// advances the clock and reads back progress, bag, lock and scene. The tests that loop over cases
// build a new harness per pass, since each pass needs its own progress. Where the lock matters
// mid-action, the first wait is only 0.1 and a second advance lets the action end.
struct Uses : Room {
  // Used as a difference before and after a take, so the test does not depend on how many tasks
  // the room has in all.
  int open_tasks() { return tables().map_rooms.at(RmDiningroom::kName).open_tasks; }
};

TEST_F(Uses, EachPickUpIsHintedHandedOverAndClearsItsPictures) {
  // A row holds the event, the gate and zoom, the picture to click, the item handed over and the
  // pictures that must go with it. Event and item need not share a name: get_badge2 hands over
  // inv_badge.
  ExpectZoomPickUps(*this, std::vector<level4test::ZoomPickUp>{
      {"get_brokenfigurine", RmDiningroom::kArmchairGate, RmDiningroom::kArmchair, "spr_armchair_brokenfigurine",
       "inv_brokenfigurine", {"spr_armchair_brokenfigurine_sh", "gfx_armchair_brokenfigurine", "spr_diningroom_armchair_gnome"}},
      {"get_gameconsole", RmDiningroom::kArmchairGate, RmDiningroom::kArmchair, "spr_armchair_gameconsole",
       "inv_gameconsole", {"gfx_armchair_gameconsole", "spr_diningroom_armchair_console"}},
      {"get_banana", RmDiningroom::kArmchairGate, RmDiningroom::kArmchair, "spr_armchair_banana", "inv_banana",
       {"gfx_armchair_banana", "spr_diningroom_armchair_banana"}},
      {"get_toggleswitch", RmDiningroom::kArmchairGate, RmDiningroom::kArmchair, "spr_armchair_toggleswitch",
       "inv_toggleswitch", {"spr_armchair_toggleswitch_sh", "gfx_armchair_toggleswitch"}},
      {"get_badge2", RmDiningroom::kFloorlampGate, RmDiningroom::kFloorlamp, "spr_floorlamp_badge2", "inv_badge",
       {"spr_floorlamp_badge2_sh"}},
      {"get_lvl4glue", RmDiningroom::kFloorlampGate, RmDiningroom::kFloorlamp, "spr_floorlamp_lvl4glue", "inv_lvl4glue",
       {"spr_floorlamp_lvl4glue_sh"}},
      {"get_amulethorse2", RmDiningroom::kShelvesGate, RmDiningroom::kShelves, "spr_shelves_amulethorse2",
       "inv_amulethorse2", {"spr_shelves_amulethorse2_sh", "spr_diningroom_shelves_amulethorse2"}},
  });
}

// Each drop on its place before its prerequisite: the wrong-use reaction, nothing used.
TEST_F(Uses, ADropBeforeItsPrerequisiteIsRefused) {
  // before puts the quest where the use would be next, and more then takes its prerequisite back:
  // the use_bulb row has the bulb ready but use_banana undone, so the drop on the right place is
  // still refused.
  const struct {
    const char* before;
    Events more;
    const char* gate;
    const char* zoom;
    const char* item;
    const char* place;
  } cases[] = {
      {"use_badge", {{"get_badge2", chaptertest::kUndone}}, RmDiningroom::kArmchairGate, RmDiningroom::kArmchair,
       "inv_badge", "obj_armchair_use_badge"},
      {"use_banana", {{"clk_removedomelight", chaptertest::kUndone}}, RmDiningroom::kFloorlampGate,
       RmDiningroom::kFloorlamp, "inv_banana", "obj_floorlamp_use_banana"},
      {"use_bulb", {{"use_banana", chaptertest::kUndone}}, RmDiningroom::kFloorlampGate, RmDiningroom::kFloorlamp,
       "inv_bulb", "obj_floorlamp_use_bulb"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    h = std::make_unique<harness::Harness>();
    start_before(c.before, c.more);
    open(c.gate, c.zoom);
    use(c.item, c.place);
    // A refusal has three marks: the wrong-use text is logged, the item is still in the bag and no
    // lock is left on.
    EXPECT_TRUE(h->log_has("bbt_wrongapply"));
    EXPECT_TRUE(has(c.item));
    EXPECT_FALSE(locked());
  }
}

TEST_F(Uses, AnItemOnItsZoomsGateOpensTheZoomAndStaysInHand) {
  start_before("use_shipfigurine");
  // The drop on the gate only opens the zoom and must not spend the item; the second drop, on the
  // place inside, does the use.
  use("inv_shipfigurine", RmDiningroom::kShelvesGate, 1);
  EXPECT_EQ(zoom(), RmDiningroom::kShelves);
  EXPECT_TRUE(has("inv_shipfigurine"));
  use("inv_shipfigurine", "obj_shelves_use_shipfigurine");
  EXPECT_TRUE(done("use_shipfigurine"));
  EXPECT_FALSE(has("inv_shipfigurine"));
  EXPECT_TRUE(takes_input("spr_shelves_lvl4bottle"));
  EXPECT_EQ(num("spr_diningroom_shelves_ship", "alpha"), 1);
}

// A locket dropped while the console still lies in the bag takes the console first; the lock
// ends once, at the end of the locket's action.
TEST_F(Uses, ALocketWithTheConsoleStillInTheBagTakesItFirst) {
  for (const bool banana : {true, false}) {
    SCOPED_TRACE(banana ? "the banana taken" : "the banana still in the bag");
    // Greg's locket goes in first in the quest order.
    h = std::make_unique<harness::Harness>();
    // The first pass has the banana taken, the second has it undone; the console is undone in
    // both, so the locket's action must take it.
    Events more = {{"get_gameconsole", chaptertest::kUndone}, {"get_banana", banana ? kDone : chaptertest::kUndone}};
    start_before("use_gregslocket", more);
    open(RmDiningroom::kArmchairGate, RmDiningroom::kArmchair);
    // Only 0.1 passes before the first checks: the console's event is already recorded while the
    // lock still holds. The item and the locket's own event are checked after the longer wait.
    use("inv_gregslocket", "obj_armchair_use_gregslocket", 0.1);
    EXPECT_TRUE(done("get_gameconsole"));
    EXPECT_TRUE(locked());
    advance(4);
    EXPECT_TRUE(has("inv_gameconsole"));
    EXPECT_TRUE(done("use_gregslocket"));
    EXPECT_FALSE(has("inv_gregslocket"));
    EXPECT_FALSE(locked());
    EXPECT_EQ(num("spr_armchair_gregslocket", "alpha"), 1);
    EXPECT_EQ(num("spr_diningroom_armchair_amulet", "alpha"), 1);
    // The bag gets func_box_clk only when the banana is gone as well; with the console taken and
    // the banana left, its function must be another one.
    EXPECT_EQ(banana, prop(RmDiningroom::kBag, "frame_func") == "func_box_clk");
  }
}

TEST_F(Uses, TheSecondLocketOpensTheBoxAndItsTakesCloseTheArmchairForGood) {
  start_before("use_lewislocket");
  open(RmDiningroom::kArmchairGate, RmDiningroom::kArmchair);
  // The switch takes no input until the second locket is in and the box is open.
  EXPECT_FALSE(takes_input("spr_armchair_toggleswitch"));
  use("inv_lewislocket", "obj_armchair_use_lewislocket", 4);
  EXPECT_TRUE(done("use_lewislocket"));
  EXPECT_FALSE(exists("spr_armchair_lewislocket"));
  EXPECT_FALSE(exists("spr_armchair_gregslocket"));
  EXPECT_EQ(num("spr_diningroom_armchair_box_open", "alpha"), 1);
  const int tasks = open_tasks();
  ASSERT_TRUE(click("spr_armchair_toggleswitch"));
  advance(1.5);
  EXPECT_EQ(open_tasks(), tasks - 1);
  // The card is still there, so the zoom stays open; taking it leaves nothing, which closes the
  // zoom and removes its gate.
  EXPECT_EQ(zoom(), RmDiningroom::kArmchair);
  ASSERT_TRUE(click("spr_armchair_card1"));
  advance(1.5);
  EXPECT_TRUE(has("inv_card"));
  EXPECT_EQ(zoom(), "");
  EXPECT_FALSE(exists(RmDiningroom::kArmchairGate));
}

// The Part's closing group would strand the figurine: the armchair stays open while it lies there.
TEST_F(Uses, TheArmchairStaysOpenWhileTheFigurineLiesInIt) {
  start_before("get_card1", {{"get_brokenfigurine", chaptertest::kUndone}});
  open(RmDiningroom::kArmchairGate, RmDiningroom::kArmchair);
  ASSERT_TRUE(click("spr_armchair_card1"));
  advance(1.5);
  // Taking the card closes the zoom in the test above, but here the figurine is left; the closing
  // follows whichever take comes last.
  EXPECT_EQ(zoom(), RmDiningroom::kArmchair);
  EXPECT_TRUE(exists(RmDiningroom::kArmchairGate));
  ASSERT_TRUE(click("spr_armchair_brokenfigurine"));
  advance(1.5);
  EXPECT_EQ(zoom(), "");
  EXPECT_FALSE(exists(RmDiningroom::kArmchairGate));
}

TEST_F(Uses, TapeAndBulbInEitherOrderShowTheSwitchAfterTheSecond) {
  for (const bool tape_first : {true, false}) {
    SCOPED_TRACE(tape_first ? "tape first" : "bulb first");
    h = std::make_unique<harness::Harness>();
    // use_bulb is still to come and the tape is set back to undone, so both parts are left to use
    // in either order.
    start_before("use_bulb", {{"use_adhesivetape", chaptertest::kUndone}});
    open(RmDiningroom::kFloorlampGate, RmDiningroom::kFloorlamp);
    const char* first[2] = {"inv_adhesivetape", "obj_floorlamp_use_adhesivetape"};
    const char* second[2] = {"inv_bulb", "obj_floorlamp_use_bulb"};
    // Swaps the item and its place together, as each array holds the pair.
    if (!tape_first) std::swap(first, second);
    use(first[0], first[1]);
    // One part alone must leave the switch dead; use_tapebulb is recorded by whichever part goes
    // in second.
    EXPECT_FALSE(takes_input("obj_floorlamp_clk_turnonfloorlamp"));
    EXPECT_FALSE(done("use_tapebulb"));
    use(second[0], second[1]);
    EXPECT_TRUE(done("use_tapebulb"));
    EXPECT_TRUE(takes_input("obj_floorlamp_clk_turnonfloorlamp"));
    ASSERT_TRUE(click("obj_floorlamp_clk_turnonfloorlamp"));
    advance(3);
    EXPECT_TRUE(done("clk_turnonfloorlamp"));
    EXPECT_EQ(num("obj_floorlamp_layer_1", "y"), 179);
    EXPECT_TRUE(takes_input("spr_floorlamp_lvl4glue"));
    EXPECT_EQ(num("spr_diningroom_floorlamp_light", "alpha"), 1);
  }
}

TEST_F(Uses, TheSecondMotorcycleHidesTheShelvesLayersAndShowsTheCell) {
  // With the red motorcycle marked done, the blue one is the second and triggers the change of
  // layers.
  start_before("use_bluemotorcycle", {{"use_redmotorcycle", kDone}});
  open(RmDiningroom::kShelvesGate, RmDiningroom::kShelves);
  use("inv_bluemotorcycle", "obj_shelves_use_bluemotorcycle", 0.1);
  EXPECT_TRUE(locked());
  advance(3);
  EXPECT_TRUE(done("use_bluemotorcycle"));
  EXPECT_FALSE(locked());
  EXPECT_EQ(num("obj_shelves_outside", "alpha"), 0);
  EXPECT_FALSE(takes_input("obj_shelves_inside"));
  EXPECT_EQ(num("obj_shelves_minigame", "alpha"), 1);
}

TEST_F(Uses, TheFlavourClicksPlayUnderTheLockWithTheirText) {
  // Each place is touched while its use is still to come.
  ExpectZoomTouches(*this, "use_shipfigurine",
                    std::vector<level4test::ZoomTouch>{{RmDiningroom::kShelvesGate, RmDiningroom::kShelves,
                                                        "obj_shelves_use_shipfigurine", "aud_xx_zz_shelves_casket",
                                                        "bbt_obj_shelves_use_shipfigurine"}},
                    2);
  ExpectZoomTouches(*this, "use_bluemotorcycle",
                    std::vector<level4test::ZoomTouch>{{RmDiningroom::kShelvesGate, RmDiningroom::kShelves,
                                                        "obj_shelves_use_redmotorcycle", "aud_xx_zz_shelves_motorcycles",
                                                        "bbt_obj_shelves_use_bluemotorcycle"}},
                    2);
  ExpectZoomTouches(*this, "use_adhesivetape",
                    std::vector<level4test::ZoomTouch>{{RmDiningroom::kFloorlampGate, RmDiningroom::kFloorlamp,
                                                        "obj_floorlamp_use_adhesivetape", "aud_xx_zz_floorlamp_wire",
                                                        "bbt_obj_floorlamp_use_adhesivetape"}},
                    2);
}

}  // namespace
}  // namespace diningroom_uses_test
