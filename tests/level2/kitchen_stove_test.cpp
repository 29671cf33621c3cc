// The kitchen's stove: the flame, the pot with water, herbs and ladle in either order, the brew
// and its take, the amulet that keeps the gate, and the chapter load.
#include "level2/kitchen_fixture.hpp"

namespace kitchentest {
namespace kitchen_stove_test {
namespace {

using Stove = Kitchen;
constexpr const char* kBoil = RmKitchen::kBoilAmbience;

// Each item before its step is a wrong use: it flies back and nothing changes.
TEST_F(Stove, ItemsBeforeTheirStepAreRefused) {
  struct Case {
    const char* upto;
    const char* item;
    const char* place;
    const char* event;
  };
  for (const Case& c : {Case{"clk_lightfire", "inv_potwithwater", "obj_stove_use_potwithwater", "use_potwithwater"},
                        Case{"use_potwithwater", "inv_cutherbs", "obj_stove_use_cutherbs", "use_cutherbs"},
                        Case{"use_potwithwater", "inv_ladle", "obj_stove_use_ladle", "use_ladle"}}) {
    SCOPED_TRACE(c.item);
    h = std::make_unique<harness::Harness>();
    start(Upto(c.upto), {c.item});
    open(RmKitchen::kStoveGate, RmKitchen::kStove);
    const long wrong = log_count("bbt_wrongapply");
    ASSERT_TRUE(drag(c.item, c.place));
    advance(1);
    EXPECT_FALSE(done(c.event));
    EXPECT_TRUE(has(c.item));
    EXPECT_GT(log_count("bbt_wrongapply"), wrong);
    EXPECT_FALSE(locked());
  }
}

TEST_F(Stove, LightingTheFlameEndsOnceAndOpensThePotsPlace) {
  start(Upto("clk_lightfire"));
  open(RmKitchen::kStoveGate, RmKitchen::kStove);
  ASSERT_TRUE(takes_input("obj_stove_clk_lightfire"));
  ASSERT_TRUE(click("obj_stove_clk_lightfire"));
  EXPECT_FALSE(exists("obj_stove_clk_lightfire"));
  EXPECT_TRUE(locked());
  advance(1.1);
  EXPECT_FALSE(done("clk_lightfire"));
  advance(1.2);
  // The match's animation has ended before the flame's loop: the end has run.
  EXPECT_TRUE(done("clk_lightfire"));
  EXPECT_FALSE(locked());
  EXPECT_TRUE(takes_input("obj_stove_use_potwithwater"));
  advance(3);
  EXPECT_EQ(prop("anm_stove_fire", "frame_func"), "func_fire_cycle");
}

// Herbs first or ladle first: the second starts the brewing; the boiling stops, the flame fades,
// and the second event is done only once the valve has turned back.
TEST_F(Stove, HerbsAndLadleInEitherOrderMakeTheBrew) {
  struct Case {
    const char* first_item;
    const char* first_place;
    const char* first;
    const char* second_item;
    const char* second_place;
    const char* second;
  };
  for (const Case& c : {Case{"inv_cutherbs", "obj_stove_use_cutherbs", "use_cutherbs", "inv_ladle", "obj_stove_use_ladle",
                             "use_ladle"},
                        Case{"inv_ladle", "obj_stove_use_ladle", "use_ladle", "inv_cutherbs", "obj_stove_use_cutherbs",
                             "use_cutherbs"}}) {
    SCOPED_TRACE(c.first);
    h = std::make_unique<harness::Harness>();
    start(Upto("use_ladle", {{"use_cutherbs", kUndone}}), {c.first_item, c.second_item});
    open(RmKitchen::kStoveGate, RmKitchen::kStove);
    EXPECT_TRUE(sound_plays(kBoil));
    ASSERT_TRUE(drag(c.first_item, c.first_place));
    advance(1.2);
    EXPECT_TRUE(done(c.first));
    EXPECT_FALSE(locked());
    EXPECT_TRUE(sound_plays(kBoil));
    ASSERT_TRUE(drag(c.second_item, c.second_place));
    // Locked and not done until the valve has turned back.
    for (int i = 0; i < 60 && !done(c.second); ++i) {
      ASSERT_TRUE(locked()) << i;
      advance(0.1);
    }
    EXPECT_TRUE(done(c.second));
    EXPECT_EQ(prop("anm_stove_ventil_1", "frame_func"), "func_ventil_1_back");
    advance(1.5);
    EXPECT_FALSE(locked());
    EXPECT_FALSE(sound_plays(kBoil));
    EXPECT_TRUE(takes_input("obj_stove_pot"));
    EXPECT_EQ(prop("anm_stove_pot", "frame_func"), "func_making_brew");
    EXPECT_FALSE(exists("anm_stove_fire"));
    EXPECT_EQ(alpha("spr_kitchen_stove_herbalbrew"), 1);
    // Closed and opened again: the finished brew, no boiling.
    close_zoom();
    open(RmKitchen::kStoveGate, RmKitchen::kStove);
    EXPECT_FALSE(sound_plays(kBoil));
    EXPECT_EQ(frame("anm_stove_pot"), 400);
  }
}

// The hint leads to the missing part while one is in, and to the brew once both are in.
TEST_F(Stove, TheBrewsHintWaitsForHerbsAndLadle) {
  start(Upto("use_ladle", {{"use_cutherbs", kDone}}));
  EXPECT_EQ(hint_event(), "use_ladle");
  h = std::make_unique<harness::Harness>();
  start(Upto("get_anchovyamulet", {{"get_anchovyamulet", kDone}}));
  EXPECT_EQ(hint_event(), "get_herbalbrew");
}

// The brew's take swaps the ingredient list and closes the zoom; the gate goes only once the
// amulet is taken as well.
TEST_F(Stove, TheBrewsTakeKeepsTheGateWhileTheAmuletLiesInside) {
  start(Upto("get_anchovyamulet", {{"get_herbalbrew", kUndone}}), {"inv_ingredientlist"});
  open(RmKitchen::kStoveGate, RmKitchen::kStove);
  ASSERT_TRUE(click("obj_stove_pot"));
  advance(1.5);
  EXPECT_TRUE(done("get_herbalbrew"));
  EXPECT_TRUE(has("inv_herbalbrew"));
  EXPECT_TRUE(has("inv_ingredientlist2"));
  EXPECT_FALSE(has("inv_ingredientlist"));
  EXPECT_EQ(zoom(), "");
  ASSERT_TRUE(exists(RmKitchen::kStoveGate));
  EXPECT_EQ(hint_event(), "get_anchovyamulet");
  open(RmKitchen::kStoveGate, RmKitchen::kStove);
  ASSERT_TRUE(click("spr_stove_anchovyamulet"));
  advance(1.5);
  EXPECT_TRUE(has("inv_anchovyamulet"));
  close_zoom();
  EXPECT_FALSE(exists(RmKitchen::kStoveGate));
}

// The amulet left in the stove past the spirit's dialog, which switches the kitchen's gates off
// for good: the dialog hands the amulet over (and its use on the closed living room's coat
// stand), and the hint leads on to a place that a press at its point reaches.
TEST_F(Stove, AnAmuletLeftInTheStoveIsHandedOverWhenTheKitchensGatesGo) {
  start(Upto("opn_livingroomdlg", {{"get_anchovyamulet", kUndone}, {"use_anchovyamulet", kUndone}}), {},
        "rm_livingroom");
  advance(3);
  ASSERT_EQ(current_dialog(), "obj_livingroom_dialog_troy");
  ASSERT_TRUE(click("spr_character_dialog_skip"));
  advance(14);
  ASSERT_EQ(room_on_screen(), RmKitchen::kName);
  EXPECT_FALSE(takes_input(RmKitchen::kStoveGate));
  EXPECT_TRUE(done("get_anchovyamulet"));
  EXPECT_TRUE(done("use_anchovyamulet"));
  EXPECT_FALSE(has("inv_anchovyamulet"));
  advance(3);
  ASSERT_FALSE(locked());
  EXPECT_EQ(hint_event(), "use_padlock");
  const std::string target = hint_target();
  ASSERT_TRUE(takes_input(target)) << target;
  const auto at = hint_point();
  ASSERT_TRUE(at);
  const engine::ObjectId top = E().scene().hit(*at);
  EXPECT_TRUE(top != engine::kNoObject && E().scene().descends_from(top, E().scene().find(target)));
}

// Each step of the stove played live, then a chapter load: the same kitchen and stove.
TEST_F(Stove, LoadEqualsLive) {
  start(Upto("clk_lightfire"), {"inv_potwithwater", "inv_ladle", "inv_cutherbs"});
  const auto same_after_load = [this](const char* step) {
    SCOPED_TRACE(step);
    if (!zoom().empty()) close_zoom();
    const Look live = look();
    reload();
    ExpectSameObjects(live.objects, look().objects);
    // The items came from rooms whose handlers are not here.
    for (const char* i : {"inv_potwithwater", "inv_ladle", "inv_cutherbs"})
      if (!done(std::string("use_") + (i + 4))) give(i);
    open(RmKitchen::kStoveGate, RmKitchen::kStove);
  };
  open(RmKitchen::kStoveGate, RmKitchen::kStove);
  ASSERT_TRUE(click("obj_stove_clk_lightfire"));
  advance(3);
  ASSERT_TRUE(done("clk_lightfire"));
  same_after_load("flame lit");
  ASSERT_TRUE(drag("inv_potwithwater", "obj_stove_use_potwithwater"));
  advance(1.5);
  ASSERT_TRUE(done("use_potwithwater"));
  same_after_load("pot boiling");
  ASSERT_TRUE(drag("inv_ladle", "obj_stove_use_ladle"));
  advance(1.5);
  ASSERT_TRUE(done("use_ladle"));
  same_after_load("ladle in");
  ASSERT_TRUE(drag("inv_cutherbs", "obj_stove_use_cutherbs"));
  advance(5);
  ASSERT_TRUE(done("use_cutherbs"));
  same_after_load("brew ready");
}

}  // namespace
}  // namespace kitchen_stove_test
}  // namespace kitchentest
