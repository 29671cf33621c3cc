// The armchair's search: the badge brings it in, six finds count down, the bag opens once after
// the last; found items never count twice after a load, and a zoom closed mid-find gives the
// interface its input back.
#include <gtest/gtest.h>

#include "level4/diningroom_fixture.hpp"

namespace diningroom_armchair_test {
namespace {

using namespace diningroomtest;

struct Armchair : Room {
  void open_armchair() { open(RmDiningroom::kArmchairGate, RmDiningroom::kArmchair); }
  std::string counter() { return text(RmDiningroom::kCounter); }
  static std::string Counter(int left) { return "Find the hidden things x " + std::to_string(left); }
  // The search saved as still open, with one flag per item in item order: {0, 1, 0, 1, 1, 0} has
  // items 2, 4 and 5 found.
  static Events Found(engine::Json state) {
    return {{"win_armchair", {{"done", 0}, {"start", 0}, {"state", std::move(state)}}}};
  }
};

// The badge needs all three of its parts. The first attempt lacks get_badge2 and must be refused
// as a wrong use, leaving use_badge undone; the second follows a reload with that part stored.
TEST_F(Armchair, TheBadgeRefusedWithTwoPartsAndTakenWithThreeBringsTheSearchIn) {
  start_before("use_badge", {{"get_badge1", kDone}, {"get_badge3", kDone}, {"get_badge2", chaptertest::kUndone}});
  open_armchair();
  EXPECT_EQ(counter(), Counter(6));
  EXPECT_EQ(tables().hint.at("win_armchair").use_place, RmDiningroom::Item(1));
  use("inv_badge", "obj_armchair_use_badge");
  EXPECT_FALSE(done("use_badge"));
  EXPECT_TRUE(h->log_has("bbt_wrongapply"));
  close_zoom();
  store_events({{"get_badge2", kDone}});
  reload();
  open_armchair();
  // The short wait of 0.1 seconds stops inside the animation, where the lock can be seen; the 3
  // seconds after it run the animation out.
  use("inv_badge", "obj_armchair_use_badge", 0.1);
  EXPECT_TRUE(locked());
  advance(3);
  EXPECT_TRUE(done("use_badge"));
  EXPECT_FALSE(has("inv_badge"));
  EXPECT_FALSE(locked());
  EXPECT_EQ(num(RmDiningroom::kPanel, "y"), RmDiningroom::kPanelIn);
  EXPECT_EQ(num("obj_armchair_layer_2", "alpha"), 1);
  EXPECT_TRUE(takes_input(RmDiningroom::Item(1)));
  // The figurine lies in the shut bag: it is not taken during the search.
  EXPECT_FALSE(takes_input("spr_armchair_brokenfigurine"));
}

// A find counts at the click, not when its flight ends: the counter and the saved flags change at
// once, while the interface input stays off until the last flight is over. The win is marked later
// still, after its own locked animation.
TEST_F(Armchair, SixQuickFindsCountDownHoldTheInterfaceToTheLastAndOpenTheBagOnce) {
  start_before("win_armchair");
  open_armchair();
  for (int i = 1; i <= RmDiningroom::kItems; ++i) {
    ASSERT_TRUE(click(RmDiningroom::Item(i)));
    // Six clicks 0.05 seconds apart take 0.3 seconds, less than one flight, so all six are still
    // in flight after the loop.
    advance(0.05);
    EXPECT_EQ(counter(), Counter(RmDiningroom::kItems - i));
    EXPECT_FALSE(interface_input());
  }
  EXPECT_EQ(room().armchair()->in_flight(), RmDiningroom::kItems);
  EXPECT_EQ(flags(), (engine::Json{1, 1, 1, 1, 1, 1}));
  EXPECT_FALSE(done("win_armchair"));
  advance(0.6);
  EXPECT_TRUE(interface_input());
  EXPECT_EQ(room().armchair()->in_flight(), 0);
  EXPECT_TRUE(locked()) << "the win's fade, slide and bag";
  advance(3);
  EXPECT_TRUE(done("win_armchair"));
  EXPECT_FALSE(locked());
  EXPECT_FALSE(exists("obj_armchair_layer_2"));
  EXPECT_EQ(num(RmDiningroom::kPanel, "y"), RmDiningroom::kPanelOut);
  EXPECT_EQ(prop("spr_armchair_brokenfigurine", "parent"), "obj_armchair_layer_3");
  EXPECT_TRUE(takes_input("spr_armchair_brokenfigurine"));
  EXPECT_EQ(num("spr_diningroom_armchair_cover_open", "alpha"), 1);
}

TEST_F(Armchair, AFindWhileOthersRunRewritesTheHintOnlyWhenAllHaveEnded) {
  start_before("win_armchair");
  open_armchair();
  ASSERT_TRUE(click(RmDiningroom::Item(1)));
  advance(0.3);
  ASSERT_TRUE(click(RmDiningroom::Item(2)));
  advance(0.35);
  // At this point the first find has run 0.65 seconds and ended, the second only 0.35. The hint
  // still names item 1, although it is found, because the rewrite waits until nothing is in
  // flight.
  EXPECT_EQ(tables().hint.at("win_armchair").use_place, RmDiningroom::Item(1)) << "the second find still runs";
  advance(0.5);
  EXPECT_EQ(tables().hint.at("win_armchair").use_place, RmDiningroom::Item(3));
  // Items count from 1 and kBelts from 0, so entry 1 holds the end position of item 2's belt.
  const auto& b = RmDiningroom::kBelts[1];
  EXPECT_EQ(num(RmDiningroom::BeltOf(2), "x"), b.x1);
  EXPECT_EQ(num(RmDiningroom::BeltOf(2), "y"), b.y1);
}

TEST_F(Armchair, ReenteringAfterThreeFindsDrawsThemAndTheHintFliesToTheFirstMissing) {
  start_before("win_armchair", Found({0, 1, 0, 1, 1, 0}));
  open_armchair();
  EXPECT_EQ(counter(), Counter(3));
  for (int i : {2, 4, 5}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(num(RmDiningroom::Item(i), "alpha"), 1);
    EXPECT_EQ(num(RmDiningroom::BeltOf(i), "y"), RmDiningroom::kBelts[i - 1].y1);
    // A found item takes no click after the load, so it cannot count twice.
    EXPECT_FALSE(takes_input(RmDiningroom::Item(i)));
  }
  EXPECT_TRUE(takes_input(RmDiningroom::Item(1)));
  EXPECT_EQ(hint_target(), RmDiningroom::Item(1));
  // Calls the find directly, past the item's switched-off input. Item 2 is already flagged, so the
  // repeat must change neither the counter nor the flags.
  E().run_text_call("rm_diningroom.ItemFound(2)");
  advance(1);
  EXPECT_EQ(counter(), Counter(3));
  EXPECT_EQ(flags(), (engine::Json{0, 1, 0, 1, 1, 0}));
}

// Closing the zoom cuts the flight short, so the close itself must empty the in-flight count and
// return the input that the find took. The flag was set at the click, so item 3 stays found and
// the counter reopens at 5.
TEST_F(Armchair, AZoomClosedMidFindGivesTheInterfaceItsInputBackAndKeepsTheFind) {
  start_before("win_armchair");
  open_armchair();
  ASSERT_TRUE(click(RmDiningroom::Item(3)));
  advance(0.1);
  EXPECT_FALSE(interface_input());
  close_zoom();
  EXPECT_TRUE(interface_input());
  EXPECT_EQ(room().armchair()->in_flight(), 0);
  EXPECT_EQ(flags(), (engine::Json{0, 0, 1, 0, 0, 0}));
  open_armchair();
  EXPECT_EQ(counter(), Counter(5));
  EXPECT_FALSE(takes_input(RmDiningroom::Item(3)));
}

// All six flags are saved but the event is not done, as when the game is left between the last
// find and the win. No item remains to click, so opening the zoom has to start the win, or the
// search could not be finished.
TEST_F(Armchair, AGameLeftAfterTheSixthFindPlaysTheWinAtTheNextOpening) {
  start_before("win_armchair", Found({1, 1, 1, 1, 1, 1}));
  EXPECT_FALSE(done("win_armchair"));
  open_armchair();
  EXPECT_TRUE(locked());
  advance(3);
  EXPECT_TRUE(done("win_armchair"));
  EXPECT_FALSE(locked());
  EXPECT_TRUE(takes_input("spr_armchair_brokenfigurine"));
}

TEST_F(Armchair, ADamagedSavedSearchStartsOverWithNothingFound) {
  // One flag outside 0 and 1, a list too short, and a value that is no list: each must drop the
  // whole saved search, even the flags that are readable.
  for (const engine::Json& bad : {engine::Json{1, 2, 0, 0, 0, 0}, engine::Json{1, 1}, engine::Json("six")}) {
    SCOPED_TRACE(bad.dump());
    // A new harness for each bad value, so that nothing of the previous start carries over into
    // the next.
    h = std::make_unique<harness::Harness>();
    start_before("win_armchair", Found(bad));
    EXPECT_EQ(flags(), (engine::Json{0, 0, 0, 0, 0, 0}));
    open_armchair();
    EXPECT_EQ(counter(), Counter(6));
  }
}

// The win's animation does not run again after a load, so the room must rebuild its outcome from
// the saved events: the figurine on layer 3 while it is untaken, and after the take no figurine,
// no first layer and the bag at frame 400.
TEST_F(Armchair, AfterTheWinTheFigurineStandsOnLayerThreeAtEveryLoadUntilTaken) {
  start_before("get_brokenfigurine");
  open_armchair();
  EXPECT_EQ(prop("spr_armchair_brokenfigurine", "parent"), "obj_armchair_layer_3");
  ASSERT_TRUE(click("spr_armchair_brokenfigurine"));
  advance(1.5);
  EXPECT_TRUE(has("inv_brokenfigurine"));
  close_zoom();
  reload();
  open_armchair();
  EXPECT_FALSE(exists("spr_armchair_brokenfigurine"));
  EXPECT_FALSE(exists("obj_armchair_layer_1"));
  EXPECT_EQ(prop(RmDiningroom::kBag, "frame"), 400);
}

}  // namespace
}  // namespace diningroom_armchair_test
