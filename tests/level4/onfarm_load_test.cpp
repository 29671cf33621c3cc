// The yard's lifecycle: a chapter load gives the look live play left, a load after the opening
// enters as a later entry, the clouds are armed once per chapter load and a re-entry keeps the
// yard's ambience.
#include <gtest/gtest.h>

#include "level4/onfarm_fixture.hpp"

namespace onfarm_load_test {
namespace {

using namespace onfarmtest;

// Plays the yard live, then starts again from the save that play wrote and compares the two looks.
// The live look has to be taken before the restart, and the 0.5 s after the chapter entry lets the
// yard settle. The cloud tests sample the shown frame at chosen times instead, so their result
// depends on how many seconds have been advanced since the entry.
struct FarmLoad : Farm {
  void expect_load_shows_the_same() {
    const RoomLook live = farm_look();
    restart_with_saved(saved_in(RmOnfarm::kName));
    enter_chapter();
    advance(0.5);
    ASSERT_EQ(room_on_screen(), RmOnfarm::kName);
    ExpectSameLook(live, farm_look());
  }
  // Compares two frames 0.1 s apart, so every call also moves the game's clock on by 0.1 s.
  bool animates(const std::string& o) {
    const int at = E().anim().shown_frame(o);
    advance(0.1);
    return E().anim().shown_frame(o) != at;
  }
};

TEST_F(FarmLoad, AChapterLoadAfterTheGazeboTheMailboxAndTheBarnDoorShowsWhatLivePlayLeft) {
  // The begin event is added to the events before it, so this is a yard just past its opening.
  start_before(RmOnfarm::kBeginEvent, {{RmOnfarm::kBeginEvent, kDone}, {"get_mailflag", kDone}});
  open_barndoor();
  take("get_lvl4knife");
  give("inv_amulethorse2");
  use("inv_amulethorse2", "obj_barndoor_use_amulethorse2", 2);
  close_zoom();
  open(RmOnfarm::kGazeboGate, RmOnfarm::kGazebo);
  use("inv_lvl4knife", "obj_gazebo_use_lvl4knife1", 3);
  ASSERT_TRUE(click("obj_gazebo_clk_brokenpot1"));
  advance(1.5);
  close_zoom();
  open(RmOnfarm::kMailboxGate, RmOnfarm::kMailbox);
  // The flag goes first: the mailbox refuses the knife until it is on.
  use("inv_mailflag", "obj_mailbox_use_mailflag", 3);
  use("inv_lvl4knife", "obj_mailbox_use_lvl4knife2", 3.5);
  take("get_bulb");
  close_zoom();
  ASSERT_TRUE(done("get_bulb"));
  expect_load_shows_the_same();
}

TEST_F(FarmLoad, AChapterLoadAfterTheDoorsAndTheShipShowsWhatLivePlayLeft) {
  start_before(RmOnfarm::kBeginEvent, {{RmOnfarm::kBeginEvent, kDone}, {"get_farmkey", kDone}, {"get_lvl4knife", kDone},
                                       {"use_lvl4knife1", kDone}, {"get_amulethorse1", kDone}});
  open(RmOnfarm::kHouseDoorGate, RmOnfarm::kHouseDoor);
  use("inv_farmkey", "obj_lvl4housedoor_use_farmkey", 3);
  // The key's use ends in a video and a closed zoom, so the door is opened again below.
  wait_video();
  open(RmOnfarm::kHouseDoorGate, RmOnfarm::kHouseDoor);
  take("get_mailflag");
  give("inv_handsaw");
  use("inv_handsaw", "obj_lvl4housedoor_use_handsaw", 4);
  ASSERT_TRUE(done("use_handsaw"));
  open(RmOnfarm::kBarnDoorGate, RmOnfarm::kBarnDoor);
  advance(RmOnfarm::kGregSeconds + 0.2);
  // The + 4 skips "use_": "use_amulethorse1" gives "inv_amulethorse1".
  for (const char* amulet : {"use_amulethorse1", "use_amuletdrinkingbowl", "use_amulethorse2"})
    use(std::string("inv_") + (amulet + 4), std::string("obj_barndoor_") + amulet, 4.5);
  ASSERT_TRUE(done("use_amulethorse2"));
  expect_load_shows_the_same();
}

TEST_F(FarmLoad, ALoadAfterTheOpeningIsALaterEntryWithTheCloudsOncePerLoad) {
  start_before(RmOnfarm::kBeginEvent, {{RmOnfarm::kBeginEvent, kDone}});
  EXPECT_FALSE(video());
  EXPECT_FALSE(locked());
  EXPECT_FALSE(h->log_has("bbt_onfarm_open"));
  EXPECT_EQ(colour(), 1);
  EXPECT_EQ(h->get("/global_task_first"), RmOnfarm::kFirstGlobalTask);
  EXPECT_TRUE(playing(RmOnfarm::kAmbience) || sound_plays(RmOnfarm::kAmbience));
  advance(20);
  EXPECT_FALSE(animates(RmOnfarm::kClouds));
  // 20 s, 0.1 s inside the check and 11 s more: the clouds start between about 20 and 31 s after
  // the entry.
  advance(11);
  EXPECT_TRUE(animates(RmOnfarm::kClouds));
}

// A re-entry keeps the yard's ambience going and stops another; the clouds are not armed again.
TEST_F(FarmLoad, AReEntryKeepsTheAmbienceAndArmsNoSecondClouds) {
  start_before(RmOnfarm::kBeginEvent, {{RmOnfarm::kBeginEvent, kDone}, {"use_handsaw", kDone}});
  advance(31);
  ASSERT_TRUE(animates(RmOnfarm::kClouds));
  enter("rm_diningroom");
  const std::string other = "assets/levels/level4/audio/env/aud_rm_diningroom_env";
  ctx().cmn.sound().PlayAudio("env", other);
  advance(25);
  EXPECT_FALSE(animates(RmOnfarm::kClouds)) << "the clouds passed once";
  enter(RmOnfarm::kName);
  advance(3);  // the other's 2 s fade-out
  EXPECT_FALSE(playing(other));
  EXPECT_TRUE(playing(RmOnfarm::kAmbience));
  // With the 3 s above this is 38 s after the re-entry, past the roughly 31 s a newly armed pass
  // would need to show.
  advance(35);
  EXPECT_FALSE(animates(RmOnfarm::kClouds));
}

TEST_F(FarmLoad, TheOpeningEntryNeverStartsTheClouds) {
  // With no events done the begin event is still open, so this entry plays the opening.
  continue_in({}, RmOnfarm::kName);
  wait_video();
  advance(35);
  EXPECT_FALSE(animates(RmOnfarm::kClouds));
}

}  // namespace
}  // namespace onfarm_load_test
