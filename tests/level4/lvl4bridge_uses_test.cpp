// The bridge's uses: the bomb on the monster, the golem's heart, the casket's and the skeleton's
// two slots in either order, the card's conditions, the pickaxe, and the wrong uses.
#include <gtest/gtest.h>

#include "lvl4bridge_fixture.hpp"

namespace lvl4bridge_uses_test {
namespace {

using namespace bridgetest;

// The bomb is used twice: on the gate it only opens the zoom, with the event undone and the item
// kept, and on the place inside it is spent.
TEST_F(Bridge, TheBombOnTheGateOpensTheMonsterAndOnTheMonsterOpensTheWayToTheMansion) {
  start_before("use_bottlebomb");
  use("inv_bottlebomb", RmLvl4bridge::kMonsterGate);
  EXPECT_EQ(zoom(), RmLvl4bridge::kMonster);
  EXPECT_FALSE(done("use_bottlebomb"));
  EXPECT_TRUE(has("inv_bottlebomb"));
  // The longer wait lets the bomb's scene end and the zoom close before the checks.
  use("inv_bottlebomb", "obj_monster_use_bottlebomb", 4);
  EXPECT_TRUE(done("use_bottlebomb"));
  EXPECT_FALSE(has("inv_bottlebomb"));
  EXPECT_EQ(zoom(), "");
  EXPECT_FALSE(exists(RmLvl4bridge::kMonsterGate)) << "the eye was taken: nothing is left inside";
  EXPECT_FALSE(exists("obj_lvl4bridge_monster"));
  EXPECT_TRUE(takes_input(RmLvl4bridge::kToMansion));
  EXPECT_FALSE(locked());
}

// The bomb before the eye is taken: the zoom closes but its gate stays until the eye is taken.
TEST_F(Bridge, TheBombLeavesTheGateWhileTheEyeStillLiesInside) {
  Events ev = DoneBefore("use_bottlebomb");
  // The save leaves the quest order on purpose: the eye's take comes earlier in it, but a player
  // may pass it by, so the gate has to depend on what is left inside and not on the bomb alone.
  ev.erase("get_sapphireeye");
  start(ev);
  monster();
  use("inv_bottlebomb", "obj_monster_use_bottlebomb", 4);
  EXPECT_TRUE(done("use_bottlebomb"));
  EXPECT_EQ(zoom(), "");
  ASSERT_TRUE(exists(RmLvl4bridge::kMonsterGate));
  monster();
  // Now the eye is the last thing left, so its take closes the zoom and removes the gate, which
  // the bomb alone did not.
  take("spr_monster_sapphireeye");
  EXPECT_TRUE(has("inv_sapphireeye"));
  EXPECT_EQ(zoom(), "");
  EXPECT_FALSE(exists(RmLvl4bridge::kMonsterGate));
}

// One order of filling one pair of slots. The two rows of a pair swap first and second but share
// the save, the animation, its function and the freed pick-up; only the picture left waiting
// follows the part that goes in first.
struct SlotCase {
  const char* name;
  const char* before;  // the event the save stops before
  const char* first_item;
  const char* first_place;
  const char* first_event;
  const char* second_item;
  const char* second_place;
  const char* second_event;
  const char* pair_anim;   // the pair's final look
  const char* pair_func;
  const char* freed;       // the pick-up the pair's animation frees
  const char* shown;       // a picture the first part leaves in its slot
};

// Read the second row as: the ruby goes in and spr_oldcar_rubyeye waits in its socket; the
// sapphire follows, anm_oldcar_skeleton runs to frame 400 and spr_oldcar_flint1 can be taken.
const std::vector<SlotCase>& SlotCases() {
  static const std::vector<SlotCase> cases = {
      {"eyes, sapphire first", "use_sapphireeye", "inv_sapphireeye", "obj_oldcar_use_sapphireeye", "use_sapphireeye",
       "inv_rubyeye", "obj_oldcar_use_rubyeye", "use_rubyeye", "anm_oldcar_skeleton", "func_stone", "spr_oldcar_flint1",
       "spr_oldcar_sapphireeye"},
      {"eyes, ruby first", "use_sapphireeye", "inv_rubyeye", "obj_oldcar_use_rubyeye", "use_rubyeye", "inv_sapphireeye",
       "obj_oldcar_use_sapphireeye", "use_sapphireeye", "anm_oldcar_skeleton", "func_stone", "spr_oldcar_flint1",
       "spr_oldcar_rubyeye"},
      {"casket, flower first", "use_metallicflower", "inv_metallicflower", "obj_debris_use_metallicflower",
       "use_metallicflower", "inv_gem", "obj_debris_use_gem", "use_gem", "anm_debris_casket", "func_casket_opn",
       "spr_debris_firesymbol", "spr_debris_metallicflower"},
      {"casket, gem first", "use_metallicflower", "inv_gem", "obj_debris_use_gem", "use_gem", "inv_metallicflower",
       "obj_debris_use_metallicflower", "use_metallicflower", "anm_debris_casket", "func_casket_opn",
       "spr_debris_firesymbol", "spr_debris_gem"},
  };
  return cases;
}

TEST_F(Bridge, TwoSlotsTakeTheirItemsInEitherOrderAndTheSecondFreesWhatTheyHeld) {
  for (const SlotCase& c : SlotCases()) {
    SCOPED_TRACE(c.name);
    h = std::make_unique<harness::Harness>();
    Events ev = DoneBefore(c.before);
    ev.erase("get_rubyeye");  // the eyes' and the casket's items all in hand
    // Whatever the save held, both pairs start with empty slots and their contents untaken, so one
    // setup serves all the rows.
    for (const char* e : {"use_sapphireeye", "use_rubyeye", "use_metallicflower", "use_gem", "get_flint",
                          "get_firesymbol"})
      ev.erase(e);
    // Set after the erasing, so it stands: the ruby eye counts as taken. The heart goes with it,
    // as the golem gives the ruby only for the heart, and the car door has to be open or an eye
    // would be a wrong use.
    ev["get_rubyeye"] = kDone;
    ev["use_stoneheart"] = kDone;
    ev["clk_opencardoor"] = kDone;
    start(ev);
    // The zoom is read from the place's name: obj_oldcar_use_rubyeye opens the old car,
    // obj_debris_use_gem the debris.
    const bool car = std::string(c.first_place).find("oldcar") != std::string::npos;
    car ? oldcar() : debris();
    use(c.first_item, c.first_place);
    EXPECT_TRUE(done(c.first_event));
    EXPECT_EQ(alpha(c.shown), 1) << "the first part waits in its slot";
    // One part alone must not free the pick-up, whichever of the two it is.
    EXPECT_FALSE(takes_input(c.freed));
    // The second part starts the pair's animation, hence 5 s here against the default wait for the
    // first.
    use(c.second_item, c.second_place, 5);
    EXPECT_TRUE(done(c.second_event));
    // The waiting picture has to go once the pair's animation shows the final look, or the part
    // would be drawn beside it.
    EXPECT_FALSE(exists(c.shown));
    EXPECT_EQ(frame(c.pair_anim), 400);
    EXPECT_EQ(prop(c.pair_anim, "frame_func"), c.pair_func);
    EXPECT_TRUE(takes_input(c.freed));
    EXPECT_FALSE(locked());
  }
}

// The event serves twice: the save stops before it, and the refused use must leave it undone.
// Events that rest on a removed one have to be listed in undone as well, or the save would
// contradict itself.
struct WrongCase {
  const char* name;
  std::vector<const char*> undone;  // taken out of the save
  const char* item;
  const char* place;
  const char* event;
};

TEST_F(Bridge, AnEyeOrTheCardBeforeTheDoorAndTheCardWithThreePartsAreWrongUses) {
  // The flower lies behind the car door, so taking the door out of the save takes the flower's
  // events out too. For the card only get_card4 is removed: the item is in the bar but lacks its
  // fourth part.
  const std::vector<WrongCase> cases = {
      {"eye before the door", {"clk_opencardoor", "get_metallicflower", "use_metallicflower", "use_sapphireeye"},
       "inv_sapphireeye", "obj_oldcar_use_sapphireeye", "use_sapphireeye"},
      {"card with three parts", {"get_card4"}, "inv_card", "obj_oldcar_use_card", "use_card"},
  };
  for (const WrongCase& c : cases) {
    SCOPED_TRACE(c.name);
    h = std::make_unique<harness::Harness>();
    Events ev = DoneBefore(c.event);
    for (const char* e : c.undone) ev.erase(e);
    start(ev);
    oldcar();
    use(c.item, c.place);
    // A wrong use costs nothing: the event stays undone, the item stays in the bar, the refusal's
    // text is logged and the zoom stays open for another try.
    EXPECT_FALSE(done(c.event));
    EXPECT_TRUE(has(c.item));
    EXPECT_TRUE(h->log_has("bbt_wrongapply"));
    EXPECT_EQ(zoom(), RmLvl4bridge::kOldcar);
  }
}

TEST_F(Bridge, TheCardOpensTheBoxOnTheSearch) {
  start_before("use_card");
  oldcar();
  use("inv_card", "obj_oldcar_use_card", 4);
  EXPECT_TRUE(done("use_card"));
  EXPECT_FALSE(has("inv_card"));
  // The search counts as open when its panel has slid to kPanelIn; the box's last frame and the
  // missing cover show that the way to it is clear.
  EXPECT_EQ(prop(RmLvl4bridge::kSearchPanel, "x"), RmLvl4bridge::kPanelIn);
  EXPECT_EQ(frame("anm_oldcar_skeletonbox"), 400);
  EXPECT_FALSE(exists("spr_lvl4bridge_oldcar_box_cover"));
  for (int n = 1; n <= RmLvl4bridge::kSearchItems; ++n)
    EXPECT_TRUE(takes_input("spr_oldcar_miniho_item_" + std::to_string(n))) << n;
  // With nothing found yet the hint starts at item 1, though the items can be clicked in any
  // order.
  EXPECT_EQ(hint_target(), "spr_oldcar_miniho_item_1");
}

TEST_F(Bridge, ThePickaxeClearsTheRocksClosesTheDebrisForGoodAndShowsTheWayToLuthersHouse) {
  start_before("use_pickaxe");
  debris();
  use("inv_pickaxe", "obj_debris_use_pickaxe", 4);
  EXPECT_TRUE(done("use_pickaxe"));
  // The pickaxe is the last thing to do in the debris, so the zoom closes unasked and its gate
  // goes, while the cleared rocks stay visible on the bridge itself.
  EXPECT_EQ(zoom(), "");
  EXPECT_FALSE(exists(RmLvl4bridge::kDebrisGate));
  EXPECT_TRUE(takes_input(RmLvl4bridge::kToLuther));
  EXPECT_EQ(alpha("spr_lvl4bridge_debris_pickaxe"), 1);
}

TEST_F(Bridge, TheCarDoorOpensOnceAndMakesTheFlowerTakeable) {
  start_before("clk_opencardoor");
  oldcar();
  EXPECT_EQ(hint_target(), "obj_oldcar_clk_opencardoor");
  // The flower must refuse clicks while the door is shut, or it could be taken through it.
  EXPECT_FALSE(takes_input("spr_oldcar_metallicflower"));
  ASSERT_TRUE(click("obj_oldcar_clk_opencardoor"));
  advance(0.2);
  // At 0.2 s the door is still moving and input is locked; the 4 s that follow outlast the opening
  // and the lock must be gone again.
  EXPECT_TRUE(locked());
  advance(4);
  EXPECT_TRUE(done("clk_opencardoor"));
  EXPECT_FALSE(locked());
  EXPECT_FALSE(exists("obj_oldcar_clk_opencardoor"));
  EXPECT_FALSE(exists("anm_oldcar_door"));
  // The open door leaves the flower under this layer, where it takes input; the door's animation
  // and its click place are both gone by then.
  EXPECT_EQ(prop("spr_oldcar_metallicflower", "parent"), "obj_oldcar_layer_4");
  EXPECT_TRUE(takes_input("spr_oldcar_metallicflower"));
  // The bridge outside the zoom shows the open door as well, so the two views agree.
  EXPECT_EQ(alpha("spr_lvl4bridge_oldcar_door_open"), 1);
}

// The old car closes behind the last of its events, whichever it is; the handkerchief counts too,
// so the car's gate never strands it.
TEST_F(Bridge, TheOldCarClosesForGoodOnlyWithEverythingInsideDone) {
  Events ev = DoneBefore("get_paintbrush");
  // Two takes are left in the car. The brush, last in the quest order, leaves one and the car
  // stays open; the handkerchief leaves none and it closes.
  ev.erase("get_handkerchief");
  start(ev);
  oldcar();
  take("spr_oldcar_paintbrush");
  EXPECT_TRUE(has("inv_paintbrush"));
  EXPECT_EQ(zoom(), RmLvl4bridge::kOldcar) << "the handkerchief still lies here";
  take("spr_oldcar_handkerchief");
  EXPECT_EQ(zoom(), "");
  EXPECT_FALSE(exists(RmLvl4bridge::kOldcarGate));
}

TEST_F(Bridge, TheFlintIsTakenByItsOwnFunctionUnderTheEventGetFlint) {
  start_before("get_flint");
  oldcar();
  EXPECT_EQ(hint_target(), "spr_oldcar_flint1");
  take("spr_oldcar_flint1");
  EXPECT_TRUE(done("get_flint"));
  // The sprite is numbered but the event and the item are not, so a name built from the sprite
  // would give get_flint1. The hint and later steps go by get_flint, and nothing may be recorded
  // under the other name.
  EXPECT_FALSE(done("get_flint1"));
  EXPECT_TRUE(has("inv_flint"));
  EXPECT_EQ(alpha("inv_lvl4bottle_star_light"), 1);
}

TEST_F(Bridge, TheTouchesPlayUnderTheLockWithTheirTexts) {
  // Each row gives the gate, its zoom, the object touched, the sound and the text. The text is
  // keyed by the place where an item belongs, so touching the golem gives the line of the heart's
  // place; renaming such a place means changing its row here.
  level4test::ExpectZoomTouches(
      *this, "use_stoneheart",
      {{RmLvl4bridge::kMonsterGate, RmLvl4bridge::kMonster, "obj_monster_touch_tree", "aud_xx_zz_monster_tree",
        "bbt_obj_monster_use_bottlebomb"},
       {RmLvl4bridge::kDebrisGate, RmLvl4bridge::kDebris, "obj_debris_touch_golem", "aud_xx_zz_debris_golem",
        "bbt_obj_debris_use_stoneheart"},
       {RmLvl4bridge::kDebrisGate, RmLvl4bridge::kDebris, "obj_debris_touch_casket", "aud_xx_zz_debris_casket",
        "bbt_obj_debris_use_metallicflower"},
       {RmLvl4bridge::kOldcarGate, RmLvl4bridge::kOldcar, "obj_oldcar_touch_box", "aud_xx_zz_oldcar_box",
        "bbt_obj_oldcar_use_card"}},
      3);
}

}  // namespace
}  // namespace lvl4bridge_uses_test
