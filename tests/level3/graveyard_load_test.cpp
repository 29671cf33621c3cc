// The graveyard's lifecycle: a chapter load gives the look live play left, re-entry keeps it,
// and the sheriff's talk refuses drops from a save between the hand grab and the flare gun.
#include <gtest/gtest.h>

#include "level3/graveyard_fixture.hpp"

namespace graveyard_load_test {
namespace {

using namespace graveyardtest;

struct Load : Graveyard {
  RoomLook look() {
    return look_of(RmGraveyard::kName, {RmGraveyard::kName, RmGraveyard::kBigtree, RmGraveyard::kPrecipice,
                                        RmGraveyard::kTroysgrave, RmGraveyard::kAltar});
  }
};

TEST_F(Load, AChapterLoadShowsWhatLivePlayLeft) {
  std::map<std::string, engine::Json> records = DoneBefore("get_bell");
  for (const char* e : {"use_letters", "use_lettere"}) records[e] = kDone;
  continue_in(records, RmGraveyard::kName);
  open(RmGraveyard::kTroysgraveGate, RmGraveyard::kTroysgrave);
  ASSERT_TRUE(click("obj_troysgrave_tie"));
  advance(1.5);
  take("get_owlfigurine");
  ASSERT_EQ(zoom(), "");
  open(RmGraveyard::kBigtreeGate, RmGraveyard::kBigtree);
  for (const char* e : {"get_bell", "get_woodenpart1", "get_lens"}) take(e);
  close_zoom();
  take("get_vialwithdarkliquid");
  take("get_hearthtile2");
  const RoomLook live = look();
  restart_with_saved(saved_in(RmGraveyard::kName));
  enter_chapter();
  advance(0.5);
  ASSERT_EQ(room_on_screen(), RmGraveyard::kName);
  ExpectSameLook(live, look());
}

TEST_F(Load, LeavingAndComingBackKeepsTheRoomAndPlaysItsAmbience) {
  start_before("get_owlfigurine");
  EXPECT_TRUE(playing(RmGraveyard::kAmbience) || sound_plays(RmGraveyard::kAmbience));
  open(RmGraveyard::kTroysgraveGate, RmGraveyard::kTroysgrave);
  take("get_owlfigurine");
  ASSERT_FALSE(exists(RmGraveyard::kTroysgraveGate));
  enter("rm_lvl3bridge");
  enter(RmGraveyard::kName);
  EXPECT_FALSE(exists(RmGraveyard::kTroysgraveGate));
  EXPECT_TRUE(exists(RmGraveyard::kAltarGate));
  EXPECT_TRUE(playing(RmGraveyard::kAmbience) || sound_plays(RmGraveyard::kAmbience));
}

TEST_F(Load, BetweenTheHandGrabAndTheFlareGunEveryDropIsRefused) {
  start_before("get_flaregun");
  EXPECT_EQ(current_dialog(), RmGraveyard::kDialog);
  // With the flare gun taken the mark is not set on entry.
  h = std::make_unique<harness::Harness>();
  continue_in(Upto("get_bell"), RmGraveyard::kName);
  EXPECT_NE(current_dialog(), RmGraveyard::kDialog);
}

}  // namespace
}  // namespace graveyard_load_test
