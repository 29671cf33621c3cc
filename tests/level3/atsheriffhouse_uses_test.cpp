// The uses at the house door, in the treehouse and in the room view: the bell and the owl
// figurine in either order, the wooden parts' place, the box and the casket, a gate drop, and
// Oliver taking the whiskey bottle.
#include <gtest/gtest.h>

#include "level3/atsheriffhouse_fixture.hpp"

namespace atsheriffhouse_uses_test {
namespace {

using namespace atsheriffhousetest;

struct YardUses : Yard {};

TEST_F(YardUses, TheBellAndTheOwlOpenTheSmallDoorWithTheSecondInEitherOrder) {
  struct Case {
    const char* first;
    const char* first_picture;   // in the zoom
    const char* second;
    const char* second_picture;
  };
  const Case cases[] = {
      {"bell", "spr_lvl3housedoor_house_bell", "owlfigurine", "spr_lvl3housedoor_house_owl"},
      {"owlfigurine", "spr_lvl3housedoor_house_owl", "bell", "spr_lvl3housedoor_house_bell"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " first");
    h = std::make_unique<harness::Harness>();
    start_before("use_owlfigurine");
    const std::string first = c.first, second = c.second;
    // A drop on the gate opens the zoom with the item still in hand.
    use("inv_" + first, RmAtsheriffhouse::kHouseDoorGate, 1);
    ASSERT_EQ(zoom(), RmAtsheriffhouse::kHouseDoor);
    EXPECT_TRUE(has("inv_" + first));
    use("inv_" + first, "obj_lvl3housedoor_use_" + first, 0.1);
    EXPECT_TRUE(locked());
    advance(1);
    EXPECT_TRUE(done("use_" + first));
    EXPECT_FALSE(has("inv_" + first));
    EXPECT_EQ(alpha(c.first_picture), 1);
    EXPECT_TRUE(exists("spr_atsheriffhouse_lvl3housedoor_minidoor_closed"));
    EXPECT_FALSE(locked());

    use("inv_" + second, "obj_lvl3housedoor_use_" + second, 0.6);
    EXPECT_EQ(alpha(c.second_picture), 1);
    EXPECT_FALSE(done("use_" + second)) << "marked only once the door has opened";
    EXPECT_TRUE(locked());
    advance(2);
    EXPECT_TRUE(done("use_" + second));
    EXPECT_FALSE(exists("spr_atsheriffhouse_lvl3housedoor_minidoor_closed"));
    EXPECT_EQ(alpha("spr_atsheriffhouse_lvl3housedoor_minidoor_open"), 1);
    EXPECT_EQ(alpha("spr_atsheriffhouse_lvl3housedoor_bell"), 1);
    EXPECT_EQ(alpha("spr_atsheriffhouse_lvl3housedoor_owl"), 1);
    EXPECT_EQ(frame("anm_lvl3housedoor_house"), 400);
    EXPECT_TRUE(takes_input("spr_lvl3housedoor_barnkey"));
    EXPECT_EQ(hint_target(), "spr_lvl3housedoor_woodenpart4");
    EXPECT_FALSE(locked());
  }
}

TEST_F(YardUses, TheWoodenPartStartsTheTreehouseGameOnlyWithAllFiveParts) {
  // The barn's part still lies there: a wrong use, and the part stays in hand.
  start_before("use_woodenpart", {{"get_woodenpart5", engine::Json::object()}});
  use("inv_woodenpart", RmAtsheriffhouse::kTreehouseGate, 1);
  ASSERT_EQ(zoom(), RmAtsheriffhouse::kTreehouse);
  use("inv_woodenpart", "obj_treehouse_use_woodenpart", 1);
  EXPECT_FALSE(done("use_woodenpart"));
  EXPECT_TRUE(has("inv_woodenpart"));
  EXPECT_EQ(alpha("obj_treehouse_items"), 0);

  h = std::make_unique<harness::Harness>();
  start_before("use_woodenpart");
  use("inv_woodenpart", RmAtsheriffhouse::kTreehouseGate, 1);
  use("inv_woodenpart", "obj_treehouse_use_woodenpart", 0.5);
  EXPECT_FALSE(done("use_woodenpart")) << "the panel is still sliding up";
  EXPECT_FALSE(has("inv_woodenpart"));
  advance(1);
  EXPECT_TRUE(done("use_woodenpart"));
  EXPECT_EQ(alpha("obj_treehouse_items"), 1);
  EXPECT_TRUE(takes_input("obj_treehouse_items"));
  EXPECT_EQ(prop("obj_treehouse_miniho_interface", "y"), 0);
  EXPECT_TRUE(takes_input("obj_treehouse_miniho_interface"));
  EXPECT_FALSE(locked());
}

// The box waits for the treehouse game's win, the casket for the wooden parts' use.
TEST_F(YardUses, TheBoxAndTheCasketOpenOnlyOnceTheirTurnHasCome) {
  struct Case {
    const char* item;
    const char* anim;
    const char* before;   // the save stops before it
    const char* undone;   // its prerequisite, undone on top
    std::vector<std::string> inside;
  };
  const Case cases[] = {
      {"amuletmotorcycle", "anm_treehouse_box", "use_amuletmotorcycle", "win_treehouse",
       {"spr_treehouse_brokenpump", "spr_treehouse_flare", "spr_treehouse_hearthtile3"}},
      {"signet", "anm_treehouse_casket", "use_signet", "use_woodenpart", {"spr_treehouse_scarecrowheart", "spr_treehouse_hose"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    const std::string item = std::string("inv_") + c.item, place = std::string("obj_treehouse_use_") + c.item;
    h = std::make_unique<harness::Harness>();
    start_before(c.before, {{c.undone, engine::Json::object()}});
    use(item, RmAtsheriffhouse::kTreehouseGate, 1);
    use(item, place, 2);
    EXPECT_FALSE(done(std::string("use_") + c.item));
    EXPECT_TRUE(has(item));

    h = std::make_unique<harness::Harness>();
    start_before(c.before);
    use(item, RmAtsheriffhouse::kTreehouseGate, 1);
    use(item, place, 2);
    EXPECT_TRUE(done(std::string("use_") + c.item));
    EXPECT_FALSE(has(item));
    EXPECT_EQ(frame(c.anim), 400);
    EXPECT_TRUE(takes_input(c.anim));
    for (const std::string& o : c.inside) EXPECT_TRUE(takes_input(o)) << o;
  }
}

TEST_F(YardUses, OliverTakesTheWhiskeyAndOpensTheWayIntoTheHouse) {
  start_before("use_lvl3whiskeybottle");
  EXPECT_FALSE(takes_input(RmAtsheriffhouse::kInsideExit));
  // The bottle's place takes input from the end of Oliver's first talk, which plays elsewhere.
  E().scene().set_prop("obj_atsheriffhouse_use_lvl3whiskeybottle2", "input", true);
  use("inv_lvl3whiskeybottle", "obj_atsheriffhouse_use_lvl3whiskeybottle2", 0.5);
  EXPECT_TRUE(locked());
  EXPECT_EQ(alpha("anm_atsheriffhouse_oliver_walk"), 1);
  EXPECT_EQ(alpha("anm_atsheriffhouse_oliver"), 0);
  advance(3);
  EXPECT_TRUE(done("use_lvl3whiskeybottle"));
  EXPECT_FALSE(has("inv_lvl3whiskeybottle"));
  EXPECT_FALSE(exists("obj_atsheriffhouse_oliver"));
  EXPECT_EQ(frame("anm_atsheriffhouse_oliver_2"), 400);
  EXPECT_TRUE(takes_input(RmAtsheriffhouse::kInsideExit));
  EXPECT_FALSE(locked());
}

TEST_F(YardUses, AnItemDroppedWhereItHasNoUseStaysInHand) {
  start_before("use_owlfigurine");
  open(RmAtsheriffhouse::kHouseDoorGate, RmAtsheriffhouse::kHouseDoor);
  use("inv_owlfigurine", "obj_lvl3housedoor_use_bell", 1);
  EXPECT_TRUE(has("inv_owlfigurine"));
  EXPECT_FALSE(done("use_owlfigurine"));
  EXPECT_FALSE(done("use_bell"));
  EXPECT_TRUE(exists("obj_lvl3housedoor_use_bell"));
}

}  // namespace
}  // namespace atsheriffhouse_uses_test
