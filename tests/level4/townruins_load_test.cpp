// The town ruins' chapter loads: a save taken after each stage of the room gives the look live
// play left; the second shot's look with and without the belongings won; re-entry.
#include <gtest/gtest.h>

#include "level4/townruins_fixture.hpp"

namespace townruins_load_test {
namespace {

using namespace townruinstest;

struct RuinsLoad : Townruins {};

TEST_F(RuinsLoad, AfterTheFirstEntry) {
  continue_in(DoneBefore("opn_townruins"), RmTownruins::kName);
  play_video();
  dismiss_text();
  expect_load_equals_live();
  EXPECT_EQ(task(), RmTownruins::kGlobalTask);
}

TEST_F(RuinsLoad, AfterTheGunIsSetUpAndAfterTheFirstShot) {
  start_before("use_loadedgun");
  open(RmTownruins::kTreeGate, RmTownruins::kTree);
  use("inv_loadedgun", "obj_lvl4tree_use_loadedgun");
  close_zoom();
  expect_load_equals_live();
  open(RmTownruins::kTreeGate, RmTownruins::kTree);
  ASSERT_TRUE(click("obj_lvl4tree_clk_shoot1"));
  advance(2.5);
  close_zoom();
  expect_load_equals_live();
}

// After the second shot the tree's gate is gone, the belongings' gate takes input and the tree's
// three loops play again on entry.
TEST_F(RuinsLoad, AfterTheSecondShot) {
  start_before("clk_shoot2");
  open(RmTownruins::kTreeGate, RmTownruins::kTree);
  ASSERT_TRUE(click("obj_lvl4tree_clk_shoot2"));
  advance(3);
  ASSERT_EQ(zoom(), "");
  expect_load_equals_live();
  EXPECT_FALSE(exists(RmTownruins::kTreeGate));
  EXPECT_TRUE(takes_input(RmTownruins::kBelongingsGate));
  EXPECT_TRUE(E().anim().busy("anm_townruins_lvl4tree_tie") || frame("anm_townruins_lvl4tree_tie") > 0);
}

TEST_F(RuinsLoad, AfterTheAxeAndEachFigurine) {
  start_before("use_axe");
  open(RmTownruins::kBuildingGate, RmTownruins::kBuilding);
  use("inv_axe", "obj_destroyedbuilding_use_axe");
  close_zoom();
  expect_load_equals_live();
  open(RmTownruins::kBuildingGate, RmTownruins::kBuilding);
  use("inv_woodenfigurine1", "obj_destroyedbuilding_use_woodenfigurine1");
  close_zoom();
  expect_load_equals_live();
  open(RmTownruins::kBuildingGate, RmTownruins::kBuilding);
  use("inv_woodenfigurine2", "obj_destroyedbuilding_use_woodenfigurine2", 4);
  close_zoom();
  expect_load_equals_live();
  open(RmTownruins::kBuildingGate, RmTownruins::kBuilding);
  take("get_card2");
  close_zoom();
  expect_load_equals_live();
}

TEST_F(RuinsLoad, LeavingAndComingBackKeepsTheRoomAndPlaysItsAmbience) {
  start_before("get_ammo");
  EXPECT_TRUE(playing(RmTownruins::kAmbience) || sound_plays(RmTownruins::kAmbience));
  EXPECT_FALSE(video()) << "only the first entry plays the video";
  open(RmTownruins::kGolemGate, RmTownruins::kGolem);
  take("get_ammo");
  close_zoom();
  enter("rm_onfarm");
  enter(RmTownruins::kName);
  EXPECT_FALSE(exists("spr_golem_ammo"));
  EXPECT_TRUE(exists(RmTownruins::kGolemGate));
  EXPECT_TRUE(playing(RmTownruins::kAmbience) || sound_plays(RmTownruins::kAmbience));
}

}  // namespace
}  // namespace townruins_load_test
