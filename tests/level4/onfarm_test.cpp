// The farm yard: the chapter's opening, the pick-ups in the four zooms, the uses with their
// prerequisites, the knife's two uses, the farm key's video, the amulets in every order, the zoom
// gates that go only once nothing is left inside, the local map into the town ruins, Greg's line
// and the flavour touches.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "level4/onfarm_fixture.hpp"

namespace onfarm_test {
namespace {

using namespace onfarmtest;

// Plays the yard through clicks, dragged items and text calls, and checks the events, the
// inventory bar, the zooms and the gates after each step. Every test but the first starts just
// past the opening, with further events given as done to reach the situation it needs. A gate and
// its zoom stay while something is left inside and go with the last thing, so the list of done
// events decides which step closes them. The tests that loop build a new harness each round, so no
// round sees another's progress.
struct FarmPlay : Farm {};

TEST_F(FarmPlay, TheFirstEntryIsTheChapterOpening) {
  // No event is given, so the entry runs the opening and not a later visit.
  continue_in({}, RmOnfarm::kName);
  ASSERT_EQ(room_on_screen(), RmOnfarm::kName);
  EXPECT_TRUE(done(RmOnfarm::kBeginEvent)) << "marked before the intro video";
  EXPECT_TRUE(video());
  EXPECT_TRUE(map_open());
  EXPECT_EQ(h->get("/global_task_first"), RmOnfarm::kFirstGlobalTask);
  // The red channel stands for the yard's tint: 0 while the video covers it, 1 once it is lit.
  EXPECT_EQ(colour(), 0);
  EXPECT_FALSE(h->log_has("bbt_onfarm_open"));
  wait_video();
  // The yard is lit and its shadow plays under the lock; then the first text.
  EXPECT_EQ(colour(), 1);
  EXPECT_EQ(alpha(RmOnfarm::kShadow), 1);
  // Steps by 0.1 s for at most 3 s and stops as soon as the lock goes, so the test does not depend
  // on the shadow's exact length.
  for (double t = 0; t < 3 && locked(); t += 0.1) advance(0.1);
  EXPECT_FALSE(locked());
  EXPECT_TRUE(h->log_has("bbt_onfarm_open"));
  EXPECT_TRUE(playing(RmOnfarm::kAmbience) || sound_plays(RmOnfarm::kAmbience));
  EXPECT_TRUE(takes_input(RmOnfarm::kGazeboGate));
  // Each exit waits for its own quest step: the hand saw for the dining room, the three amulets
  // for the big barn, the local map for the town ruins.
  for (const char* exit : {"grm_onfarm_diningroom", "grm_onfarm_bigbarn", "grm_onfarm_townruins"})
    EXPECT_FALSE(takes_input(exit)) << exit;
}

// The items lying in the zooms from the start: the hint leads to the gate and then to the item.
TEST_F(FarmPlay, TheItemsLyingInTheZoomsAreTakenThroughTheirGates) {
  // One pick-up: the event it marks, the gate and the zoom it opens, the object clicked there and
  // the inventory item gained. The item's name need not follow the event's: get_badge1 gives
  // inv_badge.
  struct Case {
    const char* event;
    const char* gate;
    const char* zoom;
    const char* object;
    const char* item;
    // The objects that must vanish along with the clicked one. For the tape this includes one
    // named for the yard, so the view outside the zoom is checked too.
    std::vector<std::string> gone;
  };
  const std::vector<Case> cases = {
      {"get_lvl4knife", RmOnfarm::kBarnDoorGate, RmOnfarm::kBarnDoor, "spr_barndoor_lvl4knife", "inv_lvl4knife",
       {"gfx_barndoor_lvl4knife", "spr_barndoor_lvl4knife_over"}},
      {"get_amulethorse1", RmOnfarm::kGazeboGate, RmOnfarm::kGazebo, "spr_gazebo_amulethorse1", "inv_amulethorse1",
       {"gfx_gazebo_amulethorse1", "spr_gazebo_amulethorse1_sh"}},
      {"get_adhesivetape", RmOnfarm::kMailboxGate, RmOnfarm::kMailbox, "spr_mailbox_adhesivetape", "inv_adhesivetape",
       {"gfx_mailbox_adhesivetape", "spr_mailbox_adhesivetape_sh", "spr_onfarm_mailbox_tape"}},
      {"get_badge1", RmOnfarm::kHouseDoorGate, RmOnfarm::kHouseDoor, "spr_lvl4housedoor_badge1", "inv_badge",
       {"gfx_lvl4housedoor_badge1", "spr_lvl4housedoor_badge1_sh"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    // A fresh yard for each case leaves the other things in the zoom untouched, which is why the
    // zoom and its gate must outlast the single take checked below.
    restart_before(RmOnfarm::kBeginEvent, {{RmOnfarm::kBeginEvent, kDone}});
    // The std::string makes this compare text; two plain char pointers would compare addresses.
    // The barn door has its own opener because its first opening holds the lock for Greg's line,
    // and the click below needs the lock gone.
    if (c.zoom == std::string(RmOnfarm::kBarnDoor)) open_barndoor();
    else open(c.gate, c.zoom);
    ASSERT_TRUE(click(c.object));
    advance(1.5);
    EXPECT_TRUE(done(c.event));
    EXPECT_TRUE(has(c.item));
    for (const std::string& o : c.gone) EXPECT_FALSE(exists(o)) << o;
    EXPECT_EQ(zoom(), c.zoom) << "something is left inside";
    EXPECT_TRUE(exists(c.gate));
  }
}

TEST_F(FarmPlay, TheKnifeLeavesTheBarAtItsSecondUseWhicheverComesFirst) {
  // Both orders are played, since the bar may drop the knife only when both uses are done, not
  // after one particular use.
  for (bool gazebo_first : {true, false}) {
    SCOPED_TRACE(gazebo_first);
    restart_before(RmOnfarm::kBeginEvent, {{RmOnfarm::kBeginEvent, kDone}, {"get_lvl4knife", kDone}, {"get_mailflag", kDone},
                                           {"use_farmkey", kDone}, {"get_badge1", kDone}, {"get_farmkey", kDone}});
    // The box refuses the knife until the flag sits on the mailbox.
    open(RmOnfarm::kMailboxGate, RmOnfarm::kMailbox);
    // The refusal must leave the event open and the knife in the bar, or neither order below could
    // be finished.
    use("inv_lvl4knife", "obj_mailbox_use_lvl4knife2", 2);
    EXPECT_FALSE(done("use_lvl4knife2"));
    EXPECT_TRUE(has("inv_lvl4knife"));
    use("inv_mailflag", "obj_mailbox_use_mailflag", 3);
    ASSERT_TRUE(done("use_mailflag"));
    EXPECT_TRUE(takes_input("obj_mailbox_use_lvl4knife2"));
    // Leaves whatever zoom is open, cuts in the gazebo and checks that the pot can now be clicked
    // and its picture shows in the yard. A failed ASSERT here leaves only the lambda, not the
    // test.
    auto knife_gazebo = [this] {
      close_zoom();
      open(RmOnfarm::kGazeboGate, RmOnfarm::kGazebo);
      use("inv_lvl4knife", "obj_gazebo_use_lvl4knife1", 3);
      ASSERT_TRUE(done("use_lvl4knife1"));
      EXPECT_TRUE(takes_input("obj_gazebo_clk_brokenpot1"));
      EXPECT_EQ(alpha("spr_onfarm_gazebo_brokenpot"), 1);
    };
    auto knife_mailbox = [this] {
      // In the mailbox-first round the zoom is still open from the flag. In the gazebo-first round
      // the gazebo is open instead, so it is closed and the mailbox opened again.
      if (zoom() != RmOnfarm::kMailbox) {
        close_zoom();
        open(RmOnfarm::kMailboxGate, RmOnfarm::kMailbox);
      }
      use("inv_lvl4knife", "obj_mailbox_use_lvl4knife2", 3.5);
      ASSERT_TRUE(done("use_lvl4knife2"));
      EXPECT_TRUE(takes_input("spr_mailbox_handsaw"));
      EXPECT_EQ(alpha("spr_onfarm_mailbox_box_open"), 1);
    };
    if (gazebo_first) knife_gazebo();
    else knife_mailbox();
    EXPECT_TRUE(has("inv_lvl4knife")) << "one use still to come";
    if (gazebo_first) knife_mailbox();
    else knife_gazebo();
    EXPECT_FALSE(has("inv_lvl4knife"));
  }
}

TEST_F(FarmPlay, TheFarmKeyBringsTheBadgeAlongWhenItStillLiesThere) {
  for (bool badge_taken : {false, true}) {
    SCOPED_TRACE(badge_taken);
    Events more = {{RmOnfarm::kBeginEvent, kDone}, {"get_farmkey", kDone}};
    // In this round the badge is already in the bar, and the checks after the key must hold just
    // the same.
    if (badge_taken) more["get_badge1"] = kDone;
    restart_before(RmOnfarm::kBeginEvent, more);
    // The saw before the key: the wrong-use reaction, the saw stays.
    give("inv_handsaw");
    open(RmOnfarm::kHouseDoorGate, RmOnfarm::kHouseDoor);
    use("inv_handsaw", "obj_lvl4housedoor_use_handsaw", 1);
    EXPECT_FALSE(done("use_handsaw"));
    EXPECT_TRUE(has("inv_handsaw"));
    // Only 0.3 s, to look while the key still turns: the badge must be credited by then, before
    // the zoom closes on it, while use_farmkey is checked after the further 3 s.
    use("inv_farmkey", "obj_lvl4housedoor_use_farmkey", 0.3);
    EXPECT_TRUE(locked());
    EXPECT_TRUE(done("get_badge1"));
    EXPECT_TRUE(has("inv_badge"));
    advance(3);
    EXPECT_TRUE(done("use_farmkey"));
    EXPECT_TRUE(video());
    EXPECT_EQ(zoom(), "");
    EXPECT_TRUE(exists("anm_lvl4housedoor_key")) << "the door's new look waits for the video's end";
    wait_video();
    EXPECT_FALSE(exists("anm_lvl4housedoor_key"));
    EXPECT_TRUE(h->log_has("bbt_onfarm_vid_obsessedlewis_after"));
    EXPECT_EQ(alpha("spr_onfarm_lvl4housedoor_door_halfopen"), 1);
    EXPECT_FALSE(locked());
    // The saw now opens the door; the mail flag still lies there, so the zoom stays.
    open(RmOnfarm::kHouseDoorGate, RmOnfarm::kHouseDoor);
    EXPECT_TRUE(takes_input("obj_lvl4housedoor_mailflag"));
    use("inv_handsaw", "obj_lvl4housedoor_use_handsaw", 4);
    EXPECT_TRUE(done("use_handsaw"));
    EXPECT_EQ(zoom(), RmOnfarm::kHouseDoor);
    EXPECT_TRUE(exists(RmOnfarm::kHouseDoorGate));
    // The flag is the last thing in this zoom, so taking it removes the gate, closes the zoom and
    // frees the way to the dining room.
    ASSERT_TRUE(click("obj_lvl4housedoor_mailflag"));
    advance(1.5);
    EXPECT_TRUE(done("get_mailflag"));
    EXPECT_FALSE(exists(RmOnfarm::kHouseDoorGate));
    EXPECT_EQ(zoom(), "");
    EXPECT_TRUE(takes_input("grm_onfarm_diningroom"));
  }
}

TEST_F(FarmPlay, TheThreeAmuletsOpenTheBarnDoorInAnyOrder) {
  // next_permutation visits all 3! = 6 orders only when it starts from the sorted one. These names
  // are sorted: "d" comes before "h", then 1 before 2. Keep them so when editing.
  std::array<std::string, 3> order = {"use_amuletdrinkingbowl", "use_amulethorse1", "use_amulethorse2"};
  do {
    SCOPED_TRACE(order[0] + " " + order[1] + " " + order[2]);
    // With opn_barndoor done the door opens without Greg's line, so no lock stands in the way of
    // the first amulet.
    restart_before(RmOnfarm::kBeginEvent, {{RmOnfarm::kBeginEvent, kDone}, {"get_lvl4knife", kDone}, {"opn_barndoor", kDone}});
    open(RmOnfarm::kBarnDoorGate, RmOnfarm::kBarnDoor);
    for (int n = 0; n < 3; ++n) {
      const std::string item = "inv_" + order[n].substr(4);
      // The third amulet gets 4.5 s instead of 2 because it also opens the barn door and closes
      // the zoom. Until then the exit and the open door's picture must stay off.
      use(item, "obj_barndoor_" + order[n], n < 2 ? 2 : 4.5);
      EXPECT_TRUE(done(order[n]));
      EXPECT_FALSE(has(item));
      EXPECT_EQ(alpha("spr_barndoor_" + order[n].substr(4)), 1);
      if (n < 2) {
        EXPECT_EQ(zoom(), RmOnfarm::kBarnDoor);
        EXPECT_FALSE(takes_input("grm_onfarm_bigbarn"));
        EXPECT_EQ(alpha("spr_onfarm_barndoor_door_open"), 0);
      }
    }
    EXPECT_EQ(zoom(), "");
    EXPECT_FALSE(exists(RmOnfarm::kBarnDoorGate));
    EXPECT_TRUE(takes_input("grm_onfarm_bigbarn"));
    EXPECT_EQ(alpha("spr_onfarm_barndoor_door_open"), 1);
    EXPECT_FALSE(locked());
  } while (std::next_permutation(order.begin(), order.end()));
}

TEST_F(FarmPlay, GregsLineComesOnTheBarnDoorsFirstOpeningOnlyAlsoFromADrop) {
  restart_before(RmOnfarm::kBeginEvent, {{RmOnfarm::kBeginEvent, kDone}});
  give("inv_amulethorse1");
  // Dropping an item on the gate counts as opening it. The 0.8 s is enough for the zoom to appear
  // but short of the end of Greg's line, so the lock can still be seen.
  use("inv_amulethorse1", RmOnfarm::kBarnDoorGate, 0.8);
  EXPECT_EQ(zoom(), RmOnfarm::kBarnDoor);
  EXPECT_TRUE(has("inv_amulethorse1")) << "the gate only opens the zoom";
  EXPECT_TRUE(done("opn_barndoor"));
  EXPECT_TRUE(locked());
  EXPECT_TRUE(h->log_has("bbt_barndoor_greg_voc"));
  advance(RmOnfarm::kGregSeconds + 0.2);
  EXPECT_FALSE(locked());
  EXPECT_TRUE(h->log_has("bbt_barndoor_open"));
  close_zoom();
  // opn_barndoor is done by now, so this opening must not lock again.
  open(RmOnfarm::kBarnDoorGate, RmOnfarm::kBarnDoor);
  EXPECT_FALSE(locked());
}

TEST_F(FarmPlay, TheGazeboClosesWithTheSecondOfTheMotorcycleAndTheFirecracker) {
  // Everything else in the gazebo is given as done, which leaves the figurine's use, the
  // firecracker and the motorcycle to decide when the gate goes.
  restart_before(RmOnfarm::kBeginEvent,
                 {{RmOnfarm::kBeginEvent, kDone}, {"get_amulethorse1", kDone}, {"use_lvl4knife1", kDone},
                  {"clk_brokenpot1", kDone}, {"clk_brokenpot2", kDone}, {"get_amuletdrinkingbowl", kDone},
                  {"get_farmkey", kDone}});
  give("inv_gnomefigurine");
  open(RmOnfarm::kGazeboGate, RmOnfarm::kGazebo);
  EXPECT_FALSE(takes_input("spr_gazebo_firecracker"));
  use("inv_gnomefigurine", "obj_gazebo_use_gnomefigurine", 3);
  ASSERT_TRUE(done("use_gnomefigurine"));
  EXPECT_FALSE(has("inv_gnomefigurine"));
  EXPECT_TRUE(prop("gfx_gazebo_firecracker", "active").get<bool>());
  // The firecracker goes first and the motorcycle remains, so the zoom stays open; the
  // motorcycle's take then closes it.
  ASSERT_TRUE(click("spr_gazebo_firecracker"));
  advance(1.5);
  EXPECT_EQ(zoom(), RmOnfarm::kGazebo);
  EXPECT_TRUE(exists(RmOnfarm::kGazeboGate));
  ASSERT_TRUE(click("spr_gazebo_bluemotorcycle"));
  advance(1.5);
  EXPECT_TRUE(has("inv_bluemotorcycle"));
  EXPECT_EQ(zoom(), "");
  EXPECT_FALSE(exists(RmOnfarm::kGazeboGate));
}

TEST_F(FarmPlay, TheBrokenPotsTwoClicksBringOutTheAmuletAndTheKey) {
  restart_before(RmOnfarm::kBeginEvent, {{RmOnfarm::kBeginEvent, kDone}, {"get_lvl4knife", kDone}});
  open(RmOnfarm::kGazeboGate, RmOnfarm::kGazebo);
  // The first click area is dead until the knife has been used here.
  EXPECT_FALSE(takes_input("obj_gazebo_clk_brokenpot1"));
  use("inv_lvl4knife", "obj_gazebo_use_lvl4knife1", 3);
  for (int n = 1; n <= 2; ++n) {
    const std::string click_area = "obj_gazebo_clk_brokenpot" + std::to_string(n);
    ASSERT_TRUE(click(click_area)) << click_area;
    // A short step, to catch the lock and the sound while the click's animation is still running.
    advance(0.1);
    EXPECT_TRUE(locked());
    // The second sound ends in 12, not 2, so its name cannot be built from n as the click area's
    // is.
    EXPECT_TRUE(sound_plays(RmOnfarm::kSounds.Sfx(n == 1 ? "aud_clk_brokenpot1" : "aud_clk_brokenpot12")));
    advance(1.5);
    EXPECT_TRUE(done("clk_brokenpot" + std::to_string(n)));
    EXPECT_FALSE(exists(click_area));
  }
  for (const char* o : {"spr_gazebo_amuletdrinkingbowl", "spr_gazebo_farmkey"}) EXPECT_TRUE(takes_input(o)) << o;
  // A number past the two clicks is refused.
  E().run_text_call("rm_onfarm.clk_brokenpot(3)");
  advance(0.1);
  EXPECT_FALSE(locked());
}

TEST_F(FarmPlay, TheShipFigurineClosesTheMailboxAndCountsTheFarmsTaskDown) {
  restart_before(RmOnfarm::kBeginEvent,
                 {{RmOnfarm::kBeginEvent, kDone}, {"get_adhesivetape", kDone}, {"use_mailflag", kDone},
                  {"use_lvl4knife2", kDone}, {"get_handsaw", kDone}, {"get_bulb", kDone}});
  // Read before the screwdriver's use, so the drop of exactly one covers that use and the take
  // together.
  const int tasks = farm_tasks();
  give("inv_lvl4screwdriver");
  open(RmOnfarm::kMailboxGate, RmOnfarm::kMailbox);
  use("inv_lvl4screwdriver", "obj_mailbox_use_lvl4screwdriver", 3);
  ASSERT_TRUE(done("use_lvl4screwdriver"));
  // With the mailbox's other events given as done, the figurine is the last thing inside and its
  // take removes the gate.
  ASSERT_TRUE(click("spr_mailbox_shipfigurine"));
  advance(1.5);
  EXPECT_TRUE(has("inv_shipfigurine"));
  EXPECT_EQ(farm_tasks(), tasks - 1);
  EXPECT_EQ(zoom(), "");
  EXPECT_FALSE(exists(RmOnfarm::kMailboxGate));
}

TEST_F(FarmPlay, TheLocalMapLeadsToTheTownRuinsAndTheYardIsLitOnTheNextEntry) {
  restart_before(RmOnfarm::kBeginEvent, {{RmOnfarm::kBeginEvent, kDone}});
  give("inv_localmap");
  // The map and its drop area go at once, but the event waits for the video's end, so the check
  // here falls between the two.
  use("inv_localmap", "obj_onfarm_use_localmap", 0.5);
  EXPECT_FALSE(has("inv_localmap"));
  EXPECT_FALSE(exists("obj_onfarm_use_localmap"));
  EXPECT_FALSE(done("use_localmap")) << "marked after the video";
  EXPECT_TRUE(video());
  wait_video();
  EXPECT_TRUE(done("use_localmap"));
  EXPECT_EQ(room_on_screen(), RmOnfarm::kTownRuins);
  EXPECT_EQ(colour(), 0);
  // The way to the ruins left the yard's tint at 0. The next entry has to set it back to 1, or the
  // yard would stay black.
  enter(RmOnfarm::kName);
  EXPECT_EQ(colour(), 1);
  EXPECT_TRUE(takes_input("grm_onfarm_townruins"));
}

TEST_F(FarmPlay, TheHouseDoorsTouchTellsTheKeysPlaceWithOneAndTheSawsOtherwise) {
  // 1 picks the key's line and any other number the saw's; 5 shows that the second branch is not
  // tied to 2.
  for (int n : {1, 2, 5}) {
    SCOPED_TRACE(n);
    restart_before(RmOnfarm::kBeginEvent, {{RmOnfarm::kBeginEvent, kDone}});
    open(RmOnfarm::kHouseDoorGate, RmOnfarm::kHouseDoor);
    E().run_text_call("rm_onfarm.touch_lvl4housedoor_door(" + std::to_string(n) + ")");
    advance(0.1);
    EXPECT_TRUE(locked());
    EXPECT_TRUE(sound_plays(RmOnfarm::kSounds.Sfx(n == 1 ? "aud_xx_zz_lvl4housedoor_door" : "aud_xx_zz_lvl4housedoor_door2")));
    EXPECT_TRUE(h->log_has(n == 1 ? "bbt_obj_lvl4housedoor_use_farmkey" : "bbt_obj_lvl4housedoor_use_handsaw"));
    advance(2.5);
    EXPECT_FALSE(locked());
  }
}

}  // namespace
}  // namespace onfarm_test
