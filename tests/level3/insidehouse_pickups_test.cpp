// The house's pick-ups: what each hands over and clears, the hints that wait for the stash and
// the chest, the star light, the composite snowball and the map's one task.
#include <gtest/gtest.h>

#include "level3/insidehouse_fixture.hpp"

namespace insidehouse_pickups_test {
namespace {

using namespace insidehousetest;

struct HousePickups : House {};

TEST_F(HousePickups, ClickingAnItemInItsZoomHandsItOverAndClearsItsPictures) {
  // Something is still to do in each of these zooms: it stays open, its gate stays.
  level3test::ExpectZoomPickUps(*this, {
      {"get_chopsticks", RmInsidehouse::kHearthGate, RmInsidehouse::kHearth, "spr_hearth_chopsticks", "inv_chopsticks",
       {"gfx_hearth_chopsticks", "spr_hearth_chopsticks_sh", "spr_insidehouse_hearth_sticks"}},
      {"get_paint", RmInsidehouse::kDrawerchestGate, RmInsidehouse::kDrawerchest, "spr_drawerchest_paint", "inv_paint",
       {"gfx_drawerchest_paint", "spr_drawerchest_paint_sh", "spr_insidehouse_drawerchest_paint"}},
      {"get_snowball", RmInsidehouse::kCoffeetableGate, RmInsidehouse::kCoffeetable, "spr_coffeetable_snowball",
       "inv_snowball", {"gfx_coffeetable_snowball", "spr_coffeetable_snowball_sh", "spr_insidehouse_coffeetable_snowball"}},
      {"get_paperhint", RmInsidehouse::kHearthGate, RmInsidehouse::kHearth, "spr_hearth_paperhint", "inv_paperhint",
       {"gfx_hearth_paperhint", "spr_hearth_paperhint_sh"}},
      {"get_pumppedal", RmInsidehouse::kHearthGate, RmInsidehouse::kHearth, "spr_hearth_pumppedal", "inv_pumppedal",
       {"gfx_hearth_pumppedal", "spr_hearth_pumppedal_sh", "spr_insidehouse_hearth_pumppedal"}},
      {"get_glasses", RmInsidehouse::kDrawerchestGate, RmInsidehouse::kDrawerchest, "spr_drawerchest_glasses",
       "inv_glasses", {"gfx_drawerchest_glasses", "spr_drawerchest_glasses_sh"}},
      {"get_pruners", RmInsidehouse::kDrawerchestGate, RmInsidehouse::kDrawerchest, "spr_drawerchest_pruners",
       "inv_pruners", {"gfx_drawerchest_pruners", "spr_drawerchest_pruners_sh"}},
  });
}

// The stash and the chest hold their items until they are opened: no click takes them, and
// no hint points at them.
TEST_F(HousePickups, WhatLiesInTheStashAndTheChestWaitsForThemToOpen) {
  start_before("get_chopsticks");
  open(RmInsidehouse::kHearthGate, RmInsidehouse::kHearth);
  for (const char* o : {"spr_hearth_paperhint", "spr_hearth_pumppedal", "spr_hearth_poker"}) {
    EXPECT_FALSE(takes_input(o)) << o;
    EXPECT_NE(hint_target(), o);
  }
  close_zoom();
  open(RmInsidehouse::kDrawerchestGate, RmInsidehouse::kDrawerchest);
  for (const char* o : {"spr_drawerchest_glasses", "spr_drawerchest_pruners", "spr_drawerchest_magnet"})
    EXPECT_FALSE(takes_input(o)) << o;
}

TEST_F(HousePickups, ThePedalLightsTheBrokenPumpsStar) {
  start_before("get_paperhint");
  call("get_pumppedal");
  EXPECT_EQ(alpha("inv_brokenpump_star_light"), 1);
  EXPECT_TRUE(has("inv_pumppedal"));
}

}  // namespace
}  // namespace insidehouse_pickups_test
