// The kitchen: first entry, the medium's voice, the cupboard's two items in either order with
// the doors and the pot, the way into the dolls, and the chapter load.
#include "level2/kitchen_fixture.hpp"

namespace kitchentest {
namespace kitchen_test {
namespace {

using Cupboard = Kitchen;

TEST_F(Kitchen, FirstEntryOpensTheKitchenOnTheMap) {
  start(Upto("opn_kitchen"));
  EXPECT_TRUE(done("opn_kitchen"));
  EXPECT_EQ(tables().map_rooms.at(RmKitchen::kName).open, 1);
  EXPECT_FALSE(locked());
  EXPECT_FALSE(done("opn_kitchenvoc"));
}

// From the living room after the spirit's dialog: locked, the voice, and after 2 s global task
// 20 with the lock released; a later entry does not repeat it.
TEST_F(Kitchen, MediumsVoiceOnceAfterTheSpiritsDialog) {
  start(Upto("opn_kitchenvoc"));
  EXPECT_TRUE(done("opn_kitchenvoc"));
  EXPECT_TRUE(locked());
  EXPECT_TRUE(sound_plays(RmKitchen::kMediumVoice));
  EXPECT_TRUE(sound_plays(RmKitchen::kDoorAmbience));
  advance(2.2);
  EXPECT_FALSE(locked());
  EXPECT_EQ(h->get("/global_task_first"), 20);
  const long voices = log_count("aud_2lvl_olivia_6_voc");
  enter("rm_livingroom");
  enter(RmKitchen::kName);
  EXPECT_FALSE(locked());
  EXPECT_EQ(log_count("aud_2lvl_olivia_6_voc"), voices);
}

// The doll set dropped on the closed cupboard opens the doors first, under one lock.
TEST_F(Cupboard, DollSetOnTheClosedCupboardOpensTheDoorsFirst) {
  start(Upto("clk_opendoors"), {"inv_russiandollset"});
  open(RmKitchen::kCupboardGate, RmKitchen::kCupboard);
  ASSERT_TRUE(drag("inv_russiandollset", "obj_kitchencupboard_use_russiandollset"));
  advance(0.1);
  EXPECT_TRUE(locked());
  EXPECT_FALSE(done("clk_opendoors"));
  advance(1.1);
  EXPECT_TRUE(done("clk_opendoors"));
  EXPECT_TRUE(locked());
  EXPECT_FALSE(exists("anm_kitchencupboard_doors"));
  advance(1.2);
  EXPECT_TRUE(done("use_russiandollset"));
  EXPECT_FALSE(locked());
  EXPECT_FALSE(has("inv_russiandollset"));
  EXPECT_EQ(frame("anm_kitchencupboard_dolls"), 400);
  // The pot stays until it is taken or the second item comes.
  EXPECT_TRUE(takes_input("spr_kitchencupboard_cookingpot"));
  EXPECT_EQ(zoom(), RmKitchen::kCupboard);
  EXPECT_TRUE(exists(RmKitchen::kCupboardGate));
}

// The second item, in either order, takes the pot still inside and goes into the dolls; the
// cupboard's gate is gone and the dolls' gate leads there.
TEST_F(Cupboard, SecondItemTakesThePotAndEntersTheDolls) {
  struct Case {
    const char* first;
    const char* second;
    const char* item;
    const char* place;
  };
  for (const Case& c : {Case{"use_russiandollset", "use_hintpiece", "inv_hintpiece", "obj_kitchencupboard_use_hintpiece"},
                        Case{"use_hintpiece", "use_russiandollset", "inv_russiandollset",
                             "obj_kitchencupboard_use_russiandollset"}}) {
    SCOPED_TRACE(c.second);
    h = std::make_unique<harness::Harness>();
    start(Upto("get_cookingpot", {{"get_hintpiece", kDone}, {c.first, kDone}}), {c.item});
    open(RmKitchen::kCupboardGate, RmKitchen::kCupboard);
    ASSERT_TRUE(drag(c.item, c.place));
    advance(0.2);
    EXPECT_TRUE(done("get_cookingpot"));
    advance(3);
    EXPECT_TRUE(done(c.second));
    EXPECT_TRUE(has("inv_cookingpot"));
    EXPECT_EQ(room_on_screen(), RmKitchen::kDolls);
    enter(RmKitchen::kName);
    EXPECT_FALSE(exists(RmKitchen::kCupboardGate));
    EXPECT_TRUE(takes_input(RmKitchen::kDollsGate));
    EXPECT_FALSE(exists("spr_kitchen_kitchencupboard_pot"));
  }
}

TEST_F(Cupboard, DoorsByClickAndThePotByHand) {
  start(Upto("clk_opendoors"));
  open(RmKitchen::kCupboardGate, RmKitchen::kCupboard);
  EXPECT_FALSE(takes_input("spr_kitchencupboard_cookingpot"));
  ASSERT_TRUE(click("obj_kitchencupboard_clk_opendoors"));
  EXPECT_TRUE(locked());
  advance(1.2);
  EXPECT_TRUE(done("clk_opendoors"));
  EXPECT_FALSE(locked());
  EXPECT_EQ(alpha("spr_kitchen_kitchencupboard_doors_open"), 1);
  ASSERT_TRUE(click("spr_kitchencupboard_cookingpot"));
  advance(1);
  EXPECT_TRUE(done("get_cookingpot"));
  EXPECT_TRUE(has("inv_cookingpot"));
  EXPECT_FALSE(exists("spr_kitchen_kitchencupboard_pot"));
}

// Flavour clicks: the box's text by its number (none for another, none once the use it names is
// done), each under a lock that ends.
TEST_F(Cupboard, BoxTouchByNumber) {
  struct Case {
    int n;
    bool doll_set_in;
    const char* text;
  };
  for (const Case& c : {Case{1, false, "bbt_obj_kitchencupboard_use_russiandollset"},
                        Case{2, false, "bbt_obj_kitchencupboard_use_hintpiece"}, Case{3, false, ""},
                        Case{1, true, ""}}) {
    SCOPED_TRACE(c.n);
    h = std::make_unique<harness::Harness>();
    start(Upto("get_cookingpot", {{"use_russiandollset", c.doll_set_in ? kDone : kUndone}}));
    open(RmKitchen::kCupboardGate, RmKitchen::kCupboard);
    const long texts = log_count("bbt: bbt_obj_kitchencupboard_use_");
    E().modules().call(RmKitchen::kName, "touch_kitchencupboard_box", engine::Args{c.n});
    EXPECT_TRUE(locked());
    EXPECT_EQ(log_count("bbt: bbt_obj_kitchencupboard_use_") - texts, *c.text ? 1 : 0);
    if (*c.text) {
      EXPECT_EQ(log_count(std::string("bbt: ") + c.text), 1);
    }
    advance(1.5);
    EXPECT_FALSE(locked());
  }
}

// A chapter load after the cupboard's events gives the same kitchen as live play.
TEST_F(Cupboard, LoadEqualsLive) {
  start(Upto("get_cookingpot"), {"inv_russiandollset", "inv_hintpiece"});
  open(RmKitchen::kCupboardGate, RmKitchen::kCupboard);
  ASSERT_TRUE(drag("inv_hintpiece", "obj_kitchencupboard_use_hintpiece"));
  advance(2.5);
  ASSERT_TRUE(done("use_hintpiece"));
  close_zoom();
  const Look one = look();
  reload();
  EXPECT_EQ(room_on_screen(), RmKitchen::kName);
  ExpectSameObjects(one.objects, look().objects);

  // The doll set came from the living room, whose handlers are not here.
  give("inv_russiandollset");
  open(RmKitchen::kCupboardGate, RmKitchen::kCupboard);
  ASSERT_TRUE(drag("inv_russiandollset", "obj_kitchencupboard_use_russiandollset"));
  advance(3);
  ASSERT_EQ(room_on_screen(), RmKitchen::kDolls);
  enter(RmKitchen::kName);
  const Look both = look();
  reload();
  ExpectSameObjects(both.objects, look().objects);
  EXPECT_EQ(both.items, look().items);
}

}  // namespace
}  // namespace kitchen_test
}  // namespace kitchentest
