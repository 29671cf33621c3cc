// The walk through the forest in the story: the opening, the eight stages by clicks and drags,
// the tools and the ways, the hint at a marked task, and the ending that holds the room lock
// until it has asked for the switch into the sheriff's yard.
#include <cmath>
#include <string>

#include "engine/input.hpp"
#include "throughforest_fixture.hpp"

namespace throughforest_test {
namespace {

using engine::Json;
using game::HoThroughforest;
using throughforesttest::Forest;
using throughforesttest::Way;

TEST_F(Forest, TheWalkIsPlayedStageByStageAndGoesOnIntoTheSheriffsYard) {
  start();
  // The opening: the wolf's first animation under the lock, the panel after it.
  EXPECT_TRUE(done(HoThroughforest::kOpened));
  advance(2);
  EXPECT_FALSE(locked());
  EXPECT_EQ(record()["start"], 1);
  EXPECT_EQ(record()["stage"], Json({{"current", 1}, {"last", 8}}));
  EXPECT_EQ(record()["state"], Json({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, Json({0, 0})}));
  EXPECT_EQ(record()["unmark"]["branch"]["done"], 0);
  EXPECT_EQ(record()["unmark"]["branches"]["done"], 0);

  play_stage();  // the net, the rope, the hook
  EXPECT_EQ(stage(), 2);
  EXPECT_EQ(record()["state"][0], 1);
  EXPECT_EQ(alpha(HoThroughforest::ScenePicture(1)), 0);
  EXPECT_EQ(alpha(HoThroughforest::ScenePicture(2)), 1);
  EXPECT_TRUE(prop(HoThroughforest::ScenePicture(2), "input") == true);

  play_stage();  // the halves make the pruner
  ASSERT_EQ(stage(), 3);
  EXPECT_EQ(alpha("spr_throughforest_pruner_part_1"), 1);
  EXPECT_EQ(alpha("spr_throughforest_pruner_part_2"), 1);
  EXPECT_TRUE(takes_input(HoThroughforest::kPruner));
  EXPECT_FALSE(takes_input(HoThroughforest::Sprite("branch"))) << "marked until the pruner cuts the rope";

  play_stage();  // the pruner on the trap rope, the branch
  EXPECT_TRUE(done(HoThroughforest::kPrunerUse));
  EXPECT_FALSE(exists(HoThroughforest::kPruner));
  EXPECT_FALSE(exists(HoThroughforest::kPrunerPlace));
  ASSERT_EQ(stage(), 4);
  EXPECT_EQ(alpha(HoThroughforest::ScenePicture(3)), 1);

  play_stage();  // stone, machete, bark; the thicket is cut
  ASSERT_EQ(stage(), 5);
  EXPECT_FALSE(takes_input("obj_throughforest_touch_tree"));
  EXPECT_EQ(alpha(HoThroughforest::ScenePicture(4)), 1);

  play_stage();  // one way is enough
  ASSERT_EQ(stage(), 6);
  for (int k = 1; k <= 3; ++k) EXPECT_FALSE(takes_input(Way(k))) << k;

  play_stage();  // the stick and the rag make a torch; the zoom
  ASSERT_EQ(stage(), 7);
  EXPECT_DOUBLE_EQ(num(HoThroughforest::ScenePicture(4), "x"), HoThroughforest::kZoomX);
  EXPECT_DOUBLE_EQ(num(HoThroughforest::ScenePicture(4), "y"), HoThroughforest::kZoomY);
  EXPECT_DOUBLE_EQ(num(HoThroughforest::kLeftPlane, "x"), HoThroughforest::kLeftX);
  EXPECT_TRUE(takes_input(Way(2)));
  EXPECT_TRUE(takes_input(Way(3)));
  EXPECT_FALSE(takes_input(Way(1))) << "the first way is not offered again";

  play_stage();  // both ways tried
  ASSERT_EQ(stage(), 8);
  EXPECT_EQ(record()["state"][15], Json({1, 1}));
  EXPECT_TRUE(takes_input(HoThroughforest::kAxe));

  // The last stage: the planks, the bone, the ivy; the axe frees the branches. The ending keeps
  // the room lock until the switch.
  for (const char* item : {"plank1", "plank2", "bone", "ivy"}) find(item);
  ASSERT_TRUE(drag(HoThroughforest::kAxe, HoThroughforest::kAxePlace));
  advance(2);
  EXPECT_TRUE(done(HoThroughforest::kAxeUse));
  EXPECT_EQ(record()["unmark"]["branches"]["done"], 1);
  tap("obj_throughforest_branches", 0.1);
  for (int i = 0; i < 60 && !done("win_throughforest"); ++i) advance(0.05);
  ASSERT_TRUE(done("win_throughforest"));
  // From the win to the end of the bridge's fade the room takes no input.
  for (int i = 0; i < 60 && alpha("spr_throughforest_scene_4_bridge_sh") < 1; ++i) {
    EXPECT_TRUE(locked()) << i;
    EXPECT_EQ(room_on_screen(), HoThroughforest::kName);
    advance(0.05);
  }
  advance(2);
  EXPECT_EQ(room_on_screen(), HoThroughforest::kWinRoom);
  EXPECT_TRUE(done("win_throughforest"));
  EXPECT_EQ(stage(), 9);
  EXPECT_EQ(h->vy_global()["playedhops"]["win_throughforest"], 1);
  EXPECT_EQ(h->vy_global()["nohintho"]["win_throughforest"], 1);
  // The graveyard's way to the sheriff's yard is open.
  EXPECT_EQ(alpha(HoThroughforest::kHostExit), 1);
  EXPECT_EQ(prop(HoThroughforest::kHostExit, "input"), true);
}

TEST_F(Forest, EitherOrderOfTheTwoWaysEndsStageSeven) {
  for (const auto& order : {std::pair{2, 3}, std::pair{3, 2}}) {
    SCOPED_TRACE(order.first);
    h = std::make_unique<harness::Harness>();
    start_at(7);
    tap(Way(order.first));
    EXPECT_FALSE(locked()) << "the first try releases the lock";
    EXPECT_FALSE(exists(Way(order.first)) && prop(Way(order.first), "visible") == true);
    EXPECT_EQ(stage(), 7);
    tap(Way(order.second), 1.2);
    EXPECT_TRUE(locked()) << "the second try keeps it for the next list";
    turn();
    EXPECT_EQ(stage(), 8);
    EXPECT_FALSE(locked());
  }
}

TEST_F(Forest, AToolDroppedOffItsPlaceGoesBackAndFreesNothing) {
  start_at(3);
  const double x = num(HoThroughforest::kPruner, "x");
  ASSERT_TRUE(drag(HoThroughforest::kPruner, HoThroughforest::Sprite("pruner1")));
  advance(1);
  dismiss_text();
  EXPECT_FALSE(done(HoThroughforest::kPrunerUse));
  EXPECT_EQ(E().scene().parent_of(HoThroughforest::kPruner), HoThroughforest::ScenePicture(2));
  EXPECT_DOUBLE_EQ(num(HoThroughforest::kPruner, "x"), x);
  EXPECT_EQ(alpha("spr_throughforest_pruner_part_1_sh"), 1);
  EXPECT_FALSE(takes_input(HoThroughforest::Sprite("branch")));
}

TEST_F(Forest, TheAxeIsMovableOnlyInTheLastStageAndMissesBackOntoItsPlane) {
  start_at(6);
  EXPECT_FALSE(takes_input(HoThroughforest::kAxe));
  E().run_text_call("ho_throughforest.StartDrag('axe')");
  EXPECT_FALSE(E().input().dragging());
  play_to(8);
  for (const char* item : {"plank1", "plank2", "bone", "ivy"}) find(item);
  EXPECT_FALSE(takes_input(HoThroughforest::kBranchGet)) << "the branches are marked until the axe's use";
  ASSERT_TRUE(drag(HoThroughforest::kAxe, HoThroughforest::Sprite("ivy")));
  advance(1);
  dismiss_text();
  EXPECT_FALSE(done(HoThroughforest::kAxeUse));
  EXPECT_EQ(E().scene().parent_of(HoThroughforest::kAxe), HoThroughforest::kSecondPlane);
  EXPECT_EQ(alpha("spr_throughforest_axe_sh"), 1);
  EXPECT_FALSE(takes_input(HoThroughforest::kBranchGet));
}

TEST_F(Forest, TheThicketAndTheScarfFollowTheirFinds) {
  start_at(4);
  find("machete");
  find("bark");
  EXPECT_TRUE(takes_input("obj_throughforest_touch_tree")) << "the stone is still to find";
  find("stone");
  EXPECT_FALSE(takes_input("obj_throughforest_touch_tree"));
  turn();
  play_to(6);
  // The rag wound on before the stick plays no sound; it is placed either way.
  tap(HoThroughforest::Object("scarf"), 0.05);
  EXPECT_FALSE(sound_plays("assets/levels/level3/audio/sfx/aud_ho_throughforest_4_stage_put_rag"));
  advance(1.5);
  EXPECT_EQ(alpha("spr_throughforest_animitem_scarf"), 1);
}

TEST_F(Forest, RefusedFindsChangeNothing) {
  start_at(2);
  const Json before = record();
  for (const char* call : {"ho_throughforest.ItemFound('stone', 1)", "ho_throughforest.ItemFound('pruner1', 1)",
                           "ho_throughforest.ItemFound('nothing', 1)", "ho_throughforest.ItemFound('branch')",
                           "ho_throughforest.clk_way('way2')", "ho_throughforest.clk_wayfirst('way9')",
                           "ho_throughforest.use_net()"}) {
    SCOPED_TRACE(call);
    E().run_text_call(call);
    advance(0.5);
    EXPECT_EQ(record(), before);
    EXPECT_FALSE(locked());
  }
}

// The developer's skip (the task panel's developer key) ends the walk from any stage: the tool
// uses done, the ending played and the switch into the yard.
TEST_F(Forest, TheDevelopersSkipEndsTheWalkWithItsToolUses) {
  start_at(3);
  E().modules().call("common_impl", "DialogHo_Show", {Json(true)});
  EXPECT_TRUE(locked());
  advance(3);
  EXPECT_EQ(room_on_screen(), HoThroughforest::kWinRoom);
  EXPECT_TRUE(done("win_throughforest"));
  EXPECT_TRUE(done(HoThroughforest::kPrunerUse));
  EXPECT_TRUE(done(HoThroughforest::kAxeUse));
}

// A find asked to place its flying object first moves it beside where its sprite lies (171 units
// right of its field position, scaled by the factor) and records the find.
TEST_F(Forest, AFindThatPlacesItsObjectFirstMovesItBesideItsSprite) {
  start();
  advance(2);
  const engine::Point at = E().scene().field_position(HoThroughforest::Sprite("rope"));
  E().run_text_call("ho_throughforest.ItemFound('rope', 1, 1, 0.5)");
  EXPECT_DOUBLE_EQ(num(HoThroughforest::Object("rope"), "x"), (at.x + 171) * 0.5);
  EXPECT_DOUBLE_EQ(num(HoThroughforest::Object("rope"), "y"), at.y * 0.5);
  EXPECT_EQ(record()["state"][1], 1);
  EXPECT_TRUE(takes_input("obj_throughforest_scene_1_touch_rope")) << "the rope hangs without its hook";
}

// The hint button with only a marked task left points at the tool and its use place: the pruner
// in stage 3, the axe in stage 8 once everything else there is found.
TEST_F(Forest, TheHintShowsTheToolAndItsPlaceWhenOnlyTheMarkedTaskIsLeft) {
  const auto ring_at = [this](const std::string& ring, const std::string& target) {
    if (!exists(ring) || !exists(target)) return false;
    const engine::Point a = E().scene().field_position(ring), b = E().scene().field_position(target);
    return std::abs(a.x - b.x) < 0.5 && std::abs(a.y - b.y) < 0.5;
  };
  start_at(3);
  E().modules().call("common_impl", "ButtonHint_Click", {true});
  EXPECT_TRUE(ring_at("fx_hint_place_ho_throughforest_2", HoThroughforest::kPrunerPlace));
  EXPECT_TRUE(ring_at("fx_hint_place_ho_throughforest_double_hint_2", HoThroughforest::kPruner));
  EXPECT_EQ(record()["is_hint"], 1);
  advance(4);
  play_to(8);
  for (const char* item : {"plank1", "plank2", "bone", "ivy"}) find(item);
  E().modules().call("common_impl", "ButtonHint_Click", {true});
  EXPECT_TRUE(ring_at("fx_hint_place_ho_throughforest_2", HoThroughforest::kAxePlace));
  EXPECT_TRUE(ring_at("fx_hint_place_ho_throughforest_double_hint_2", HoThroughforest::kAxe));
}

// The first entry plays the wolf's opening under the room lock: nothing can be found until it
// has ended and the panel shows.
TEST_F(Forest, TheOpeningHoldsEveryFindUntilTheWolfsFirstAnimationHasEnded) {
  h->add_fresh_profile();
  h->vy_global()["gamemode"] = 1;
  store_events(Upto(HoThroughforest::kOpened), HoThroughforest::kName);
  ASSERT_TRUE(h->start_level("level3"));
  for (int i = 0; i < 100 && !(room_on_screen() == HoThroughforest::kName && done(HoThroughforest::kOpened)); ++i)
    advance(0.02);
  ASSERT_TRUE(done(HoThroughforest::kOpened));
  EXPECT_TRUE(locked());
  // The scene's own ambience, and its own music in place of the scenes' usual one.
  EXPECT_TRUE(sound_plays("assets/levels/level3/audio/env/aud_ho_throughforest_env"));

  EXPECT_FALSE(E().input().click(HoThroughforest::Object("rope"))) << "the lock takes the click";
  EXPECT_EQ(record()["found"].size(), 0u);
  advance(1.5);
  EXPECT_TRUE(sound_plays("assets/levels/common/audio/aud_ho_mg_scare_mus"));
  EXPECT_FALSE(sound_plays(game::HoSceneFrame::kMusic));
  EXPECT_FALSE(locked());
  EXPECT_EQ(prop(HoThroughforest::kWolf, "frame_func"), "func_wolf_anm");
  find("rope");
  EXPECT_EQ(record()["found"].size(), 1u);
}

// A flavour touch plays its sound and text and holds the lock until its reaction has played;
// the wolf goes back to its idle.
TEST_F(Forest, AFlavourTouchHoldsTheLockForItsReaction) {
  start();
  advance(2);
  ASSERT_TRUE(click("obj_throughforest_scene_1_touch_wolf"));
  EXPECT_TRUE(locked());
  EXPECT_TRUE(sound_plays("assets/levels/level3/audio/sfx/aud_xx_ho_throughforest_1_stage_wolf"));
  EXPECT_TRUE(h->log_has("bbt_obj_throughforest_use_net"));
  EXPECT_EQ(prop(HoThroughforest::kWolf, "frame_func"), "func_wolf_clk");
  advance(1.2);
  EXPECT_FALSE(locked());
  EXPECT_EQ(prop(HoThroughforest::kWolf, "frame_func"), "func_wolf_anm");
  // The net used, the wolf takes no touch any more.
  tap(HoThroughforest::Object("net"));
  EXPECT_FALSE(takes_input("obj_throughforest_scene_1_touch_wolf"));
  EXPECT_EQ(prop(HoThroughforest::kWolf, "frame_func"), "func_wolf_in_net");
}

}  // namespace
}  // namespace throughforest_test
