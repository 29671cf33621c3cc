// The yard's lifecycle: a chapter load gives the look live play left, re-entry keeps it, and
// the set-off video plays again on entry (a save taken during it included) until Luther's yard
// has been reached.
#include <gtest/gtest.h>

#include "level3/atsheriffhouse_fixture.hpp"

namespace atsheriffhouse_load_test {
namespace {

using namespace atsheriffhousetest;

struct YardLoad : Yard {
  // The saved state as it stands, loaded in a fresh game, shows the yard as live play left it.
  void expect_load_shows_the_same() {
    const RoomLook live = yard_look();
    restart_with_saved(saved_in(RmAtsheriffhouse::kName));
    enter_chapter();
    advance(0.5);
    ASSERT_EQ(room_on_screen(), RmAtsheriffhouse::kName);
    ExpectSameLook(live, yard_look());
  }
};

TEST_F(YardLoad, AChapterLoadShowsWhatLivePlayLeft) {
  start_before("use_owlfigurine");
  use("inv_owlfigurine", RmAtsheriffhouse::kHouseDoorGate, 1);
  use("inv_owlfigurine", "obj_lvl3housedoor_use_owlfigurine", 1.5);
  use("inv_bell", "obj_lvl3housedoor_use_bell", 3);
  take("get_woodenpart4");
  take("get_barnkey");
  ASSERT_EQ(zoom(), "");
  open(RmAtsheriffhouse::kSwingGate, RmAtsheriffhouse::kSwing);
  use("inv_chopsticks", "obj_swing_use_chopsticks", 3);
  close_zoom();
  open(RmAtsheriffhouse::kBarnGate, RmAtsheriffhouse::kBarn);
  use("inv_barnkey", "obj_barn_use_barnkey", 3);
  use("inv_pliers", "obj_barn_use_pliers", 3);
  close_zoom();
  ASSERT_TRUE(done("use_pliers"));
  expect_load_shows_the_same();
}

// Later on: the box opened with the amulet, the pin and the tire taken by their uses.
TEST_F(YardLoad, AChapterLoadAfterTheBoxAndTheSwingShowsWhatLivePlayLeft) {
  start_before("use_amuletmotorcycle", done_records({"use_pruners2"}));
  open(RmAtsheriffhouse::kTreehouseGate, RmAtsheriffhouse::kTreehouse);
  use("inv_amuletmotorcycle", "obj_treehouse_use_amuletmotorcycle", 2);
  take("get_brokenpump");
  take("get_flare");
  close_zoom();
  open(RmAtsheriffhouse::kSwingGate, RmAtsheriffhouse::kSwing);
  use("inv_chopsticks", "obj_swing_use_chopsticks", 3);
  use("inv_pruners", "obj_swing_use_pruners1", 3);
  ASSERT_FALSE(exists(RmAtsheriffhouse::kSwingGate));
  expect_load_shows_the_same();
}

TEST_F(YardLoad, LeavingAndComingBackKeepsTheYardAndPlaysItsAmbience) {
  start_before("get_barnkey");
  EXPECT_TRUE(playing(RmAtsheriffhouse::kAmbience) || sound_plays(RmAtsheriffhouse::kAmbience));
  open(RmAtsheriffhouse::kHouseDoorGate, RmAtsheriffhouse::kHouseDoor);
  take("get_barnkey");
  ASSERT_FALSE(exists(RmAtsheriffhouse::kHouseDoorGate));
  enter(RmAtsheriffhouse::kGraveyard);
  enter(RmAtsheriffhouse::kName);
  EXPECT_FALSE(exists(RmAtsheriffhouse::kHouseDoorGate));
  EXPECT_TRUE(exists(RmAtsheriffhouse::kBarnGate));
  EXPECT_EQ(prop(RmAtsheriffhouse::kName, "r"), 1);
  EXPECT_TRUE(playing(RmAtsheriffhouse::kAmbience) || sound_plays(RmAtsheriffhouse::kAmbience));
  EXPECT_FALSE(locked());
}

// The game left during the set-off video: the next start in the yard plays it again from the
// lock of the entry, and its end (or skip) goes on to Luther's yard.
TEST_F(YardLoad, TheSetOffVideoResumesAfterAChapterLoadFromASaveTakenDuringIt) {
  for (bool skip : {false, true}) {
    SCOPED_TRACE(skip ? "skipped" : "watched");
    h = std::make_unique<harness::Harness>();
    start_before("use_tire");
    open(RmAtsheriffhouse::kBarnGate, RmAtsheriffhouse::kBarn);
    use("inv_tire", "obj_barn_use_tire", 3);
    ASSERT_TRUE(video());
    ASSERT_TRUE(done("use_tire"));
    const engine::Json during = saved_in(RmAtsheriffhouse::kName);

    h = std::make_unique<harness::Harness>();
    restart_with_saved(during);
    enter_chapter();
    advance(0.5);
    ASSERT_EQ(room_on_screen(), RmAtsheriffhouse::kName);
    EXPECT_TRUE(video());
    EXPECT_EQ(music(), RmAtsheriffhouse::kSetoffMusic);
    EXPECT_FALSE(locked()) << "the entry's lock goes as the video starts";
    EXPECT_TRUE(done("use_plierspumptire"));
    // The replayed end steps: the ready motorcycle and the open exit.
    EXPECT_EQ(alpha("spr_atsheriffhouse_setoff_bike"), 1);
    EXPECT_FALSE(exists(RmAtsheriffhouse::kBarnGate));
    if (skip) skip_video();
    else advance(6.5);
    advance(2);
    EXPECT_EQ(room_on_screen(), RmAtsheriffhouse::kLutherYard);
    EXPECT_EQ(music(), RmAtsheriffhouse::kScareMusic);
  }
}

TEST_F(YardLoad, TheEntryLocksTheYardWhileTheSetOffIsDueAndNotOtherwise) {
  struct Case {
    std::vector<const char*> done;
    bool due;
  };
  const Case cases[] = {{{"use_pliers", "use_functioningpump", "use_tire"}, true},
                        {{"use_pliers", "use_functioningpump"}, false},
                        {{"use_pliers", "use_functioningpump", "use_tire", "use_plierspumptire", "opn_atluthershouse"}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.due ? "due" : "not due");
    h = std::make_unique<harness::Harness>();
    Events records = DoneBefore("use_pliers");
    for (const char* e : c.done) records[e] = kDone;
    h->add_fresh_profile();
    h->vy_global()["gamemode"] = 1;
    store_events(records, RmAtsheriffhouse::kName);
    enter_chapter();
    advance(0.05);
    EXPECT_EQ(video(), c.due);
    advance(1);
    EXPECT_FALSE(locked());
  }
}

}  // namespace
}  // namespace atsheriffhouse_load_test
