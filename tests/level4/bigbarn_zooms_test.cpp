// The second floor and the barrel: the radio's two parts in either order, the clamp that brings
// the wooden figurine, the batteries offered last and closing the floor; the barrel's two takes in
// either order, the second closing it.
#include <gtest/gtest.h>

#include "bigbarn_fixture.hpp"
#include "chapter/chapter_tables_checks.hpp"

namespace bigbarn_zooms_test {
namespace {

using namespace bigbarntest;

// The first round keeps its look and the second is compared with it, so the order in which the
// parts went in must leave no trace. Each round also compares its own live look with the one after
// a load.
TEST_F(Barn, TheRadiosPartsGoInEitherOrderWithTheSameLook) {
  const std::vector<std::vector<const char*>> orders = {{"use_toggleswitch", "use_antenna"},
                                                        {"use_antenna", "use_toggleswitch"}};
  // Lives outside the loop because the harness, and the room with it, is replaced in each round.
  std::optional<RoomLook> first;
  for (const auto& order : orders) {
    SCOPED_TRACE(order.front());
    h = std::make_unique<harness::Harness>();
    start(DoneBefore("get_badge3"));
    secondfloor();
    const std::string one = order[0], two = order[1];
    // Dropping the four characters of "use_" gives the item's name: "use_antenna" becomes
    // "inv_antenna", dropped on "obj_secondfloor_use_antenna".
    use("inv_" + one.substr(4), "obj_secondfloor_" + one);
    EXPECT_TRUE(done(one));
    // The joint event waits for both parts, and the radio takes no click until then.
    EXPECT_FALSE(done("use_switchantenna"));
    EXPECT_FALSE(takes_input("obj_secondfloor_clk_setradio"));
    use("inv_" + two.substr(4), "obj_secondfloor_" + two);
    EXPECT_TRUE(done("use_switchantenna"));
    EXPECT_FALSE(exists("anm_secondfloor_radio_switch"));
    EXPECT_FALSE(exists("anm_secondfloor_radio_antenna"));
    EXPECT_TRUE(takes_input("obj_secondfloor_clk_setradio"));
    ASSERT_TRUE(click("obj_secondfloor_clk_setradio"));
    // Stops while the radio scene is still running, to catch its text and the lock; the wait after
    // it brings the total to 6.7 s, when the event is done and the lock is off.
    advance(1.6);
    EXPECT_TRUE(h->log_has("bbt_secondfloor_ghost_voc"));
    EXPECT_TRUE(locked());
    advance(3.5 + 1.6);
    EXPECT_TRUE(done("clk_setradio"));
    EXPECT_FALSE(locked());
    close_zoom();
    const RoomLook live = barn_look();
    if (first) ExpectSameLook(*first, live);
    else first = live;
    restart_with_saved(saved_in(RmBigbarn::kName));
    enter_chapter();
    advance(0.5);
    ExpectSameLook(live, barn_look());
  }
}

// Follows the floor from its first take to its last. The batteries are checked three times:
// refused on entry, still refused when only the radio is left to tune, and offered once
// clk_setradio is done.
TEST_F(Barn, TheClampBringsTheFigurineAndTheBatteriesComeLastAndCloseTheFloor) {
  start(DoneBefore("get_badge3"));
  secondfloor();
  EXPECT_FALSE(takes_input("spr_secondfloor_batteries"));
  take("spr_secondfloor_clamp");
  EXPECT_TRUE(done("get_clamp"));
  // One click on the clamp completes two events; the figurine is not clicked at all, yet its
  // sprite goes and the item is in the inventory.
  EXPECT_TRUE(done("get_woodenfigurine1"));
  EXPECT_TRUE(has("inv_woodenfigurine1"));
  EXPECT_FALSE(exists("spr_secondfloor_woodenfigurine1"));
  take("spr_secondfloor_badge3");
  take("spr_secondfloor_hay");
  use("inv_lever", "obj_secondfloor_use_lever");
  EXPECT_TRUE(done("use_lever"));
  // The lever, turned inside the zoom, also changes the room view behind it.
  EXPECT_EQ(alpha("spr_bigbarn_secondfloor_hay"), 1);
  use("inv_toggleswitch", "obj_secondfloor_use_toggleswitch");
  use("inv_antenna", "obj_secondfloor_use_antenna");
  EXPECT_FALSE(takes_input("spr_secondfloor_batteries")) << "the radio is still to tune";
  ASSERT_TRUE(click("obj_secondfloor_clk_setradio"));
  advance(7);
  ASSERT_TRUE(done("clk_setradio"));
  EXPECT_TRUE(takes_input("spr_secondfloor_batteries"));
  // Read right before the take, so the drop by one can come only from the batteries and not from
  // an earlier step on this floor.
  const int tasks = tables().map_rooms.at(RmBigbarn::kName).open_tasks;
  take("spr_secondfloor_batteries");
  EXPECT_TRUE(has("inv_batteries"));
  EXPECT_EQ(alpha("inv_gameconsole_star_light"), 1);
  EXPECT_EQ(tables().map_rooms.at(RmBigbarn::kName).open_tasks, tasks - 1);
  // There is no close_zoom() before this: the last take closes the zoom and removes its gate from
  // the room.
  EXPECT_EQ(zoom(), "");
  EXPECT_FALSE(exists(RmBigbarn::kSecondFloorGate));
}

// Both orders start from a fresh game. The first take must leave the zoom and its gate in place,
// and the second must remove both, so the closing depends on how many takes are done and not on
// which object was clicked.
TEST_F(Barn, TheBarrelsSecondTakeWhicheverItIsClosesIt) {
  for (const bool rope_first : {false, true}) {
    SCOPED_TRACE(rope_first ? "rope first" : "motorcycle first");
    h = std::make_unique<harness::Harness>();
    start(DoneBefore("get_badge3"));
    barrel();
    give("inv_lvl4corkscrew");
    // Tried too early on purpose: the event must stay undone and the rope out of reach until the
    // motorcycle has been dropped in.
    use("inv_lvl4corkscrew", "obj_lvl4barrel_use_lvl4corkscrew", 1);
    EXPECT_FALSE(done("use_lvl4corkscrew")) << "the motorcycle must go in first";
    EXPECT_FALSE(takes_input("spr_lvl4barrel_lvl4rope"));
    ASSERT_TRUE(click("obj_lvl4barrel_clk_dropinwater"));
    advance(2);
    EXPECT_TRUE(done("clk_dropinwater"));
    EXPECT_FALSE(exists("spr_bigbarn_lvl4barrel_motorcycle"));
    use("inv_lvl4corkscrew", "obj_lvl4barrel_use_lvl4corkscrew");
    EXPECT_TRUE(done("use_lvl4corkscrew"));
    EXPECT_FALSE(exists("spr_bigbarn_lvl4barrel_cork"));
    const char* first = rope_first ? "spr_lvl4barrel_lvl4rope" : "spr_lvl4barrel_redmotorcycle";
    const char* second = rope_first ? "spr_lvl4barrel_redmotorcycle" : "spr_lvl4barrel_lvl4rope";
    take(first);
    // One item is still inside, so closing here would cut the player off from it.
    EXPECT_EQ(zoom(), RmBigbarn::kBarrel);
    EXPECT_TRUE(exists(RmBigbarn::kBarrelGate));
    take(second);
    EXPECT_EQ(zoom(), "");
    EXPECT_FALSE(exists(RmBigbarn::kBarrelGate));
    EXPECT_TRUE(has("inv_lvl4rope"));
    EXPECT_TRUE(has("inv_redmotorcycle"));
  }
}

TEST_F(Barn, EveryEventTheBarnNamesIsInTheQuestOrderWithItsPrerequisitesFirst) {
  start_before("get_badge3");
  chaptertest::ExpectEveryNamedEventListed(*this);
}

TEST_F(Barn, TheFlavourClicksPlayUnderTheLockWithTheirTexts) {
  // The stall door is open by the lever's turn, so the horse takes the click.
  level4test::ExpectZoomTouches(
      *this, "use_lever",
      {{RmBigbarn::kStableGate, RmBigbarn::kStable, "obj_stable_touch_horse", "aud_xx_zz_stable_horse",
        "bbt_obj_stable_use_hay"},
       {RmBigbarn::kSecondFloorGate, RmBigbarn::kSecondFloor, "obj_secondfloor_touch_lift", "aud_xx_zz_secondfloor_servo",
        "bbt_obj_secondfloor_use_lever"},
       {RmBigbarn::kSecondFloorGate, RmBigbarn::kSecondFloor, "obj_secondfloor_touch_radio", "aud_xx_zz_secondfloor_radio",
        "bbt_obj_secondfloor_use_antenna"}},
      2);
  // The barrel is done by then: its cork before the barrel's first step.
  level4test::ExpectZoomTouches(*this, "get_badge3",
                                {{RmBigbarn::kBarrelGate, RmBigbarn::kBarrel, "obj_lvl4barrel_touch_cork",
                                  "aud_xx_zz_lvl4barrel_cork", "bbt_obj_lvl4barrel_use_lvl4corkscrew"}},
                                2);
}

using namespace bigbarntest;

// From a save just before each event, the hint names it and leads to a place that takes input:
// its zoom's gate, then inside the zoom its own object.
TEST_F(Barn, TheHintLeadsToEachStepThroughItsGate) {
  // Three cases lie behind a gate and two in the room view. The batteries' case starts with
  // everything before them done, so the second floor's gate is still there: only taking them
  // removes it.
  const struct {
    const char* event;
    const char* gate;  // empty: in the room view
    const char* zoom;
    const char* place;
  } cases[] = {{"clk_bigbarnfirst", "", "", "obj_bigbarn_clk_bigbarnfirst_2"},
               {"get_badge3", RmBigbarn::kSecondFloorGate, RmBigbarn::kSecondFloor, "spr_secondfloor_badge3"},
               {"clk_dropinwater", RmBigbarn::kBarrelGate, RmBigbarn::kBarrel, "obj_lvl4barrel_clk_dropinwater"},
               {"clk_castrope", "", "", "obj_bigbarn_clk_castrope"},
               {"get_batteries", RmBigbarn::kSecondFloorGate, RmBigbarn::kSecondFloor, "spr_secondfloor_batteries"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.event);
    h = std::make_unique<harness::Harness>();
    // Only the events before this one are done, which makes it the next step the hint should name.
    start_before(c.event);
    dismiss_text();
    EXPECT_EQ(hint_event(), c.event);
    // Tests the first character: an empty gate skips the block, and the hint must then point
    // straight at the place. With a gate, for example for get_badge3, the hint first points at
    // kSecondFloorGate and moves to spr_secondfloor_badge3 once the zoom is open.
    if (*c.gate) {
      EXPECT_EQ(hint_target(), c.gate);
      EXPECT_TRUE(takes_input(c.gate));
      open(c.gate, c.zoom);
    }
    EXPECT_EQ(hint_target(), c.place);
    // A hint on an object that ignores clicks would leave the player stuck, so the target must
    // also take input.
    EXPECT_TRUE(takes_input(c.place));
  }
}

}  // namespace
}  // namespace bigbarn_zooms_test
