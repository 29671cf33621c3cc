// The house's item uses: the hearth tiles open the stash only all three together, the glove
// takes the poker, the poker opens the chest's box, the chain brings the magnet (the room's map
// task), the horse and the paper hint lead into the carousel in either order; each zoom closes
// with the last thing done in it, and not before.
#include <gtest/gtest.h>

#include "level3/insidehouse_fixture.hpp"

namespace insidehouse_uses_test {
namespace {

using namespace insidehousetest;

struct HouseUses : House {};

TEST_F(HouseUses, AnItemDroppedOnItsZoomsGateOpensTheZoom) {
  const std::pair<const char*, const char*> gates[] = {{RmInsidehouse::kHearthGate, RmInsidehouse::kHearth},
                                                       {RmInsidehouse::kCoffeetableGate, RmInsidehouse::kCoffeetable}};
  const char* items[] = {"inv_hearthtile", "inv_horse"};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(items[i]);
    h = std::make_unique<harness::Harness>();
    start_before("use_hearthtile");
    use(items[i], gates[i].first, 1);
    EXPECT_EQ(zoom(), gates[i].second);
    EXPECT_TRUE(has(items[i]));
  }
}

TEST_F(HouseUses, TheHearthTilesOpenTheStashOnlyAllThreeTogether) {
  start_before("get_hearthtile3", done_records({"get_chopsticks"}));
  open(RmInsidehouse::kHearthGate, RmInsidehouse::kHearth);
  use("inv_hearthtile", "obj_hearth_use_hearthtile", 2);
  EXPECT_FALSE(done("use_hearthtile"));
  EXPECT_TRUE(has("inv_hearthtile"));
  EXPECT_TRUE(h->log_has("bbt_wrongapply"));
  close_zoom();

  h = std::make_unique<harness::Harness>();
  start_before("use_hearthtile");
  open(RmInsidehouse::kHearthGate, RmInsidehouse::kHearth);
  use("inv_hearthtile", "obj_hearth_use_hearthtile", 3);
  EXPECT_TRUE(done("use_hearthtile"));
  EXPECT_FALSE(has("inv_hearthtile"));
  EXPECT_FALSE(exists("spr_insidehouse_hearth_secretdoor"));
  EXPECT_EQ(alpha("spr_insidehouse_hearth_tiles"), 1);
  EXPECT_EQ(frame("anm_hearth_stash"), 400);
  // The stash's two items can be taken now, and the hint points at them.
  EXPECT_EQ(hint_target(), "spr_hearth_paperhint");
  EXPECT_TRUE(takes_input("spr_hearth_pumppedal"));
}

// The glove takes the poker out; with the pedal still in the stash the zoom and its gate stay,
// so nothing is left behind. Taking the pedal then closes the zoom, and the gate goes.
TEST_F(HouseUses, TheGloveTakesThePokerAndTheHearthClosesOnlyWhenNothingIsLeft) {
  start_before("get_baseballglove", {{"get_pumppedal", {{"done", 0}, {"start", 0}}}});
  ASSERT_FALSE(done("get_pumppedal"));
  ASSERT_TRUE(done("use_hearthtile"));
  open(RmInsidehouse::kHearthGate, RmInsidehouse::kHearth);
  use("inv_baseballglove", "obj_hearth_use_baseballglove", 3);
  EXPECT_TRUE(done("use_baseballglove"));
  EXPECT_TRUE(done("get_poker"));
  EXPECT_TRUE(has("inv_poker"));
  EXPECT_FALSE(has("inv_baseballglove"));
  EXPECT_FALSE(exists("spr_insidehouse_hearth_poker"));
  EXPECT_EQ(zoom(), RmInsidehouse::kHearth);
  EXPECT_TRUE(exists(RmInsidehouse::kHearthGate));
  ASSERT_TRUE(click("spr_hearth_pumppedal"));
  advance(1.5);
  EXPECT_EQ(zoom(), "");
  EXPECT_FALSE(exists(RmInsidehouse::kHearthGate));
}

TEST_F(HouseUses, ThePokerOpensTheBoxAndTheChainBringsTheMagnet) {
  start_before("use_poker");
  open(RmInsidehouse::kDrawerchestGate, RmInsidehouse::kDrawerchest);
  // The chain needs the box open first.
  use("inv_chain", "obj_drawerchest_use_chain", 2);
  EXPECT_FALSE(done("use_chain"));
  use("inv_poker", "obj_drawerchest_use_poker", 3);
  EXPECT_TRUE(done("use_poker"));
  EXPECT_FALSE(exists("anm_drawerchest_box"));
  EXPECT_FALSE(exists("spr_insidehouse_drawerchest_door_1"));
  EXPECT_EQ(alpha("spr_insidehouse_drawerchest_door_2"), 1);
  EXPECT_EQ(hint_target(), "spr_drawerchest_glasses");
  for (const char* o : {"spr_drawerchest_glasses", "spr_drawerchest_pruners"}) {
    ASSERT_TRUE(click(o));
    advance(1.5);
  }
  ASSERT_EQ(open_tasks(), 1);
  use("inv_chain", "obj_drawerchest_use_chain", 3);
  EXPECT_TRUE(done("get_magnet"));
  EXPECT_TRUE(done("use_chain"));
  EXPECT_TRUE(has("inv_magnet"));
  EXPECT_EQ(open_tasks(), 0);
  EXPECT_EQ(alpha("anm_drawerchest_magnet"), 0);
  // Nothing is left in the chest: the zoom closes, the gate stays but can no longer be used.
  EXPECT_EQ(zoom(), "");
  EXPECT_TRUE(exists(RmInsidehouse::kDrawerchestGate));
  EXPECT_FALSE(takes_input(RmInsidehouse::kDrawerchestGate));
  EXPECT_EQ(prop(RmInsidehouse::kDrawerchestGate, "active"), false);
}

TEST_F(HouseUses, TheHorseAndThePaperHintInEitherOrderLeadIntoTheCarousel) {
  for (const bool horse_first : {true, false}) {
    SCOPED_TRACE(horse_first ? "horse first" : "paper hint first");
    h = std::make_unique<harness::Harness>();
    start_before("use_horse");
    open(RmInsidehouse::kCoffeetableGate, RmInsidehouse::kCoffeetable);
    const char* first = horse_first ? "horse" : "paperhint";
    const char* second = horse_first ? "paperhint" : "horse";
    use(std::string("inv_") + first, std::string("obj_coffeetable_use_") + first, 3);
    EXPECT_EQ(alpha(std::string("spr_insidehouse_coffeetable_") + first), 1);
    EXPECT_EQ(frame(std::string("anm_coffeetable_") + first), 400);
    EXPECT_EQ(zoom(), RmInsidehouse::kCoffeetable);
    EXPECT_FALSE(takes_input(RmInsidehouse::kCarouselGate));
    use(std::string("inv_") + second, std::string("obj_coffeetable_use_") + second, 3);
    EXPECT_TRUE(done("use_horse"));
    EXPECT_TRUE(done("use_paperhint"));
    EXPECT_EQ(room_on_screen(), RmInsidehouse::kCarousel);
    enter(RmInsidehouse::kName);
    EXPECT_FALSE(exists(RmInsidehouse::kCoffeetableGate));
    EXPECT_TRUE(takes_input(RmInsidehouse::kCarouselGate));
    EXPECT_EQ(alpha(RmInsidehouse::kCarouselGate), 1);
  }
}

TEST_F(HouseUses, AFlavourClickNamesItsUsePlaceUntilThatUseIsDone) {
  struct Case {
    const char* gate;
    const char* zoom;
    const char* object;
    const char* text;
  };
  const Case cases[] = {
      {RmInsidehouse::kHearthGate, RmInsidehouse::kHearth, "anm_hearth_stash", "bbt_obj_hearth_use_hearthtile"},
      {RmInsidehouse::kHearthGate, RmInsidehouse::kHearth, "anm_hearth_poker", "bbt_obj_hearth_use_baseballglove"},
      {RmInsidehouse::kDrawerchestGate, RmInsidehouse::kDrawerchest, "anm_drawerchest_box", "bbt_obj_drawerchest_use_poker"},
      {RmInsidehouse::kDrawerchestGate, RmInsidehouse::kDrawerchest, "anm_drawerchest_magnet",
       "bbt_obj_drawerchest_use_chain"},
      {RmInsidehouse::kCoffeetableGate, RmInsidehouse::kCoffeetable, "anm_coffeetable_horse",
       "bbt_obj_coffeetable_use_horse"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object);
    h = std::make_unique<harness::Harness>();
    start_before("get_chopsticks");
    expect_flavour_click(c.gate, c.zoom, c.object, c.text);
  }
}

}  // namespace
}  // namespace insidehouse_uses_test
