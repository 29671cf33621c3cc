// Luther's yard: the first entry and the map, the flare-gun shot, the amulet into the release
// scene, the scarecrow's zoom, the motorcycle's uses, the house key into the traps, and the
// zoom gates that go only once nothing is left inside.
#include <gtest/gtest.h>

#include "level3/atluthershouse_fixture.hpp"

namespace atluthershouse_test {
namespace {

using namespace atluthershousetest;

struct LutherYardPlay : LutherYard {};

TEST_F(LutherYardPlay, TheFirstEntryBlocksTheOtherRoomsOnTheMapUntilTheShotOpensThem) {
  // The two events marked on top put the loaded gun in hand for the shot further down. The yard's
  // own opening event is left undone, so the entry itself has to mark it.
  start_before("opn_atluthershouse", {{"use_flare", kDone}, {"get_loadedflaregun", kDone}});
  EXPECT_TRUE(done("opn_atluthershouse"));
  EXPECT_TRUE(h->log_has("bbt_atluthershouse_open"));
  for (const char* room : {"rm_graveyard", "rm_atsheriffhouse", "rm_insidehouse"}) EXPECT_TRUE(map_blocked(room)) << room;
  EXPECT_TRUE(map_open(RmAtluthershouse::kName));
  EXPECT_TRUE(playing(RmAtluthershouse::kArrivalAmbience) || sound_plays(RmAtluthershouse::kArrivalAmbience));
  // Before the shot the yard offers neither the scarecrow nor the amulet's place, and the hint
  // points at the place for the gun.
  EXPECT_FALSE(takes_input(RmAtluthershouse::kScarecrowGate));
  EXPECT_FALSE(takes_input("obj_atluthershouse_use_protectiveamulet"));
  EXPECT_EQ(hint_target(), "obj_atluthershouse_use_loadedflaregun");

  use("inv_loadedflaregun", "obj_atluthershouse_use_loadedflaregun", 0.5);
  EXPECT_TRUE(done("use_loadedflaregun")) << "marked before its video";
  EXPECT_TRUE(video());
  EXPECT_FALSE(locked());
  // The map opens together with the mark, while the video is still running, so the other rooms do
  // not depend on the video reaching its end.
  for (const char* room : {"rm_graveyard", "rm_atsheriffhouse", "rm_insidehouse"}) {
    EXPECT_FALSE(map_blocked(room)) << room;
    EXPECT_TRUE(map_open(room)) << room;
  }
  // This brings the wait to 7.5 seconds after the shot. What the video's end brings is checked
  // from here on: the woods object is gone and the yard's places take input. The burnt door stays
  // shut, as it opens with the dialog after the release scene.
  advance(7);
  EXPECT_FALSE(video());
  EXPECT_TRUE(h->log_has("bbt_atluthershouse_open2"));
  EXPECT_FALSE(exists("obj_atluthershouse_woods"));
  for (const char* o : {RmAtluthershouse::kScarecrowGate, RmAtluthershouse::kMotorcycleGate,
                        "obj_atluthershouse_use_protectiveamulet", "spr_col_eye_18"})
    EXPECT_TRUE(takes_input(o)) << o;
  EXPECT_FALSE(takes_input(RmAtluthershouse::kBurntdoorGate));
  EXPECT_EQ(h->get("/global_task_first"), 28);
  EXPECT_TRUE(playing(RmAtluthershouse::kAmbience) || sound_plays(RmAtluthershouse::kAmbience));
}

TEST_F(LutherYardPlay, TheAmuletShowsTheReleaseGateAndEntersTheScene) {
  start_before("use_protectiveamulet");
  use("inv_protectiveamulet", "obj_atluthershouse_use_protectiveamulet", 0.2);
  // Unlike the shot, the amulet's event is not marked at the start: at 0.2 seconds the input is
  // locked and the event still open. It is done by 2.7 seconds, when the release scene is on
  // screen.
  EXPECT_TRUE(locked());
  EXPECT_FALSE(done("use_protectiveamulet"));
  advance(2.5);
  EXPECT_TRUE(done("use_protectiveamulet"));
  EXPECT_EQ(room_on_screen(), RmAtluthershouse::kRelease);
  // Back in the yard the gate leads into the scene again.
  enter(RmAtluthershouse::kName);
  EXPECT_TRUE(takes_input(RmAtluthershouse::kReleaseGate));
  EXPECT_EQ(alpha("anm_atluthershouse_ho_cycle"), 1);
  EXPECT_FALSE(exists("anm_atluthershouse_amulet_use"));
  EXPECT_FALSE(exists("obj_atluthershouse_use_protectiveamulet"));
  EXPECT_FALSE(locked());
  ASSERT_TRUE(click(RmAtluthershouse::kReleaseGate));
  advance(1.5);
  EXPECT_EQ(room_on_screen(), RmAtluthershouse::kRelease);
}

// Casual mode fades the release gate in before the scene opens; advanced mode goes on at once.
TEST_F(LutherYardPlay, InCasualModeTheReleaseGateFadesInBeforeTheScene) {
  for (int mode : {0, 1}) {
    SCOPED_TRACE(mode);
    restart_before("use_protectiveamulet");
    // The mode is set after the restart because restart_before builds a new harness, and a value
    // set earlier would be lost with the old one.
    h->vy_global()["gamemode"] = mode;
    use("inv_protectiveamulet", "obj_atluthershouse_use_protectiveamulet", 0.1);
    // With the 0.1 above this is 1.85 seconds after the use. In mode 0 the gate is then part way
    // through its fade, with the event still open and the input locked; in mode 1 the event is
    // already done.
    advance(1.5 + 0.25);
    EXPECT_EQ(done("use_protectiveamulet"), mode != 0);
    if (mode == 0) {
      EXPECT_GT(alpha(RmAtluthershouse::kReleaseGate), 0.2);
      EXPECT_LT(alpha(RmAtluthershouse::kReleaseGate), 0.8);
      EXPECT_TRUE(locked());
    }
    // At 3.85 seconds both modes have reached the scene, so the fade delays the change of room but
    // does not alter where it leads.
    advance(2);
    EXPECT_EQ(room_on_screen(), RmAtluthershouse::kRelease);
  }
}

TEST_F(LutherYardPlay, TheScarecrowBurnsOnItsFirstOpeningUnderTheLock) {
  start_before("opn_scarecrowfirst");
  // Opens the zoom without open_scarecrow(), which would wait out the burning and hide the lock
  // checked next.
  open(RmAtluthershouse::kScarecrowGate, RmAtluthershouse::kScarecrow);
  EXPECT_TRUE(locked());
  // The event is marked as the burning starts, and that mark is what lets the second opening below
  // go without it.
  EXPECT_TRUE(done("opn_scarecrowfirst"));
  advance(3.5);
  EXPECT_FALSE(locked());
  EXPECT_TRUE(h->log_has("bbt_scarecrow_open"));
  EXPECT_EQ(prop(RmAtluthershouse::kScarecrowAnim, "frame_func"), "func_cycle");
  EXPECT_EQ(alpha("spr_atluthershouse_scarecrow_face"), 1);
  EXPECT_TRUE(animates(RmAtluthershouse::kSmoke));
  // The next opening burns nothing and keeps the input.
  close_zoom();
  open(RmAtluthershouse::kScarecrowGate, RmAtluthershouse::kScarecrow);
  EXPECT_FALSE(locked());
}

TEST_F(LutherYardPlay, TheHeartWantsThePoisonFirstAndBringsTheHourglassAlong) {
  // The three events come before the heart in the quest order, so they are taken back to get a
  // scarecrow without poison and with the chain and hourglass still to take.
  start_before("use_scarecrowheart", {{"use_poison", chaptertest::kUndone}, {"get_hourglass", chaptertest::kUndone},
                                      {"get_chain", chaptertest::kUndone}});
  open_scarecrow();
  use("inv_scarecrowheart", "obj_scarecrow_use_scarecrowheart", 1);
  // A refused use has to leave both sides unchanged: the event open and the heart in hand for a
  // second try after the poison.
  EXPECT_FALSE(done("use_scarecrowheart"));
  EXPECT_TRUE(has("inv_scarecrowheart"));

  use("inv_poison", "obj_scarecrow_use_poison", 2.5);
  ASSERT_TRUE(done("use_poison"));
  EXPECT_TRUE(takes_input("spr_scarecrow_chain"));
  EXPECT_TRUE(takes_input("spr_scarecrow_hourglass"));
  // Read after the poison and before the heart, so that the drop by one below belongs to the
  // hourglass that the heart takes along.
  const int tasks = yard_tasks();
  use("inv_scarecrowheart", "obj_scarecrow_use_scarecrowheart", 0.1);
  // The hourglass is marked 0.1 seconds into the use, well ahead of the heart's own event. Once
  // the heart is in, the player could not pick it up by hand, so its task has to be counted here
  // as well.
  EXPECT_TRUE(done("get_hourglass")) << "taken as the heart goes in";
  EXPECT_EQ(yard_tasks(), tasks - 1);
  advance(2.5);
  EXPECT_TRUE(done("use_scarecrowheart"));
  EXPECT_TRUE(has("inv_hourglass"));
  EXPECT_EQ(frame(RmAtluthershouse::kScarecrowAnim), 400);
  EXPECT_TRUE(takes_input("spr_scarecrow_sphere3"));
  EXPECT_EQ(alpha("spr_atluthershouse_scarecrow_greensphere"), 1);
}

// The green sphere is the Part's last take of the scarecrow; with the chain still there the zoom
// and its gate stay.
TEST_F(LutherYardPlay, TheScarecrowsGateGoesOnlyWithTheLastThingInItsZoom) {
  start_before("get_sphere3", {{"get_chain", chaptertest::kUndone}});
  open_scarecrow();
  take("get_sphere3");
  EXPECT_TRUE(has("inv_sphere"));
  // The sphere is in hand but the chain is not, so closing now would shut the player off from an
  // item. The zoom and the gate stay until the chain is taken too.
  EXPECT_EQ(zoom(), RmAtluthershouse::kScarecrow);
  EXPECT_TRUE(exists(RmAtluthershouse::kScarecrowGate));
  take("get_chain");
  advance(1);
  EXPECT_EQ(zoom(), "");
  EXPECT_FALSE(exists(RmAtluthershouse::kScarecrowGate));
}

TEST_F(LutherYardPlay, TheHoseAndTheEmptyCanFillTheCanInEitherOrder) {
  for (bool hose_first : {true, false}) {
    SCOPED_TRACE(hose_first ? "hose first" : "can first");
    // The empty can is marked as picked up so that both items are in hand, whichever goes first.
    restart_before("use_hose", {{"get_emptygascan", kDone}});
    open_motorcycle();
    const char* first = hose_first ? "hose" : "emptygascan";
    const char* second = hose_first ? "emptygascan" : "hose";
    use(std::string("inv_") + first, std::string("obj_motorcycle_use_") + first, 2.5);
    ASSERT_TRUE(done(std::string("use_") + first));
    // One item alone does not fill the can. The second use starts the filling, whichever item it
    // is, and both orders have to end in the same frames and objects.
    EXPECT_FALSE(takes_input("spr_motorcycle_canwithgas"));
    use(std::string("inv_") + second, std::string("obj_motorcycle_use_") + second, 0.5);
    // The filling outlasts a plain use: it holds the lock at half a second and is over by five.
    EXPECT_TRUE(locked());
    advance(4.5);
    EXPECT_TRUE(done(std::string("use_") + second));
    EXPECT_FALSE(locked());
    EXPECT_FALSE(exists("anm_motorcycle_hose"));
    EXPECT_FALSE(exists("spr_atluthershouse_motorcycle_hose"));
    EXPECT_EQ(frame("anm_motorcycle_can"), 400);
    EXPECT_EQ(prop("anm_motorcycle_can", "frame_func"), "func_canwithgas_use_2");
    EXPECT_TRUE(takes_input("spr_motorcycle_canwithgas"));
    EXPECT_EQ(hint_target(), "spr_motorcycle_canwithgas");
    // Taken before the pick-up so that the test depends on the drop by one and not on the yard's
    // starting count.
    const int tasks = yard_tasks();
    take("get_canwithgas");
    EXPECT_TRUE(has("inv_canwithgas"));
    EXPECT_EQ(yard_tasks(), tasks - 1);
    advance(1);
    // The magnet, the photo and the bag come earlier in the quest order, so the filled can is the
    // last thing in the zoom, and taking it closes the zoom and removes its gate.
    EXPECT_EQ(zoom(), "");
    EXPECT_FALSE(exists(RmAtluthershouse::kMotorcycleGate));
  }
}

TEST_F(LutherYardPlay, TheMagnetBringsTheHouseKeyAndTheKeyLeadsIntoTheTraps) {
  // The vial is still closed, as it is when the player first comes to the door.
  start_before("use_magnet", {{"get_corkscrew", chaptertest::kUndone}, {"use_corkscrew", chaptertest::kUndone},
                              {"get_poison", chaptertest::kUndone}, {"use_poison", chaptertest::kUndone}});
  open_motorcycle();
  use("inv_magnet", "obj_motorcycle_use_magnet", 2.5);
  EXPECT_TRUE(done("use_magnet"));
  // One use of the magnet finishes two events: the key is taken along with it and goes straight to
  // the hand, with no pick-up click for the player.
  EXPECT_TRUE(done("get_lutherhousekey"));
  EXPECT_TRUE(has("inv_lutherhousekey"));
  EXPECT_FALSE(exists("anm_motorcycle_key"));
  EXPECT_EQ(zoom(), RmAtluthershouse::kMotorcycle) << "the can is still to fill";
  close_zoom();

  // The corkscrew still lies at the door: it comes along before the door opens.
  open(RmAtluthershouse::kBurntdoorGate, RmAtluthershouse::kBurntdoor);
  // At 0.2 seconds the corkscrew has already been taken, while the door's own event is still to
  // come. Opening the door removes its gate for good, so a corkscrew left there would be out of
  // reach.
  use("inv_lutherhousekey", "obj_burntdoor_use_lutherhousekey", 0.2);
  EXPECT_TRUE(done("get_corkscrew"));
  EXPECT_TRUE(has("inv_corkscrew"));
  EXPECT_EQ(alpha("inv_vialwithdarkliquid_star_light"), 1);
  EXPECT_TRUE(locked());
  // After 2.7 seconds the event is done, the zoom has closed and the video is running. The change
  // to the traps comes with the video's end.
  advance(2.5);
  EXPECT_TRUE(done("use_lutherhousekey"));
  EXPECT_TRUE(video());
  EXPECT_EQ(zoom(), "");
  advance(7);
  EXPECT_EQ(room_on_screen(), RmAtluthershouse::kTraps);
  enter(RmAtluthershouse::kName);
  // The door's gate has given way to the traps' gate, so later entries lead on without the zoom or
  // the key.
  EXPECT_FALSE(exists(RmAtluthershouse::kBurntdoorGate));
  EXPECT_TRUE(takes_input(RmAtluthershouse::kTrapsGate));
  EXPECT_EQ(alpha("spr_atluthershouse_burntdoor_open"), 1);
  ASSERT_TRUE(click(RmAtluthershouse::kTrapsGate));
  advance(1.5);
  EXPECT_EQ(room_on_screen(), RmAtluthershouse::kTraps);
}

TEST_F(LutherYardPlay, TheFourthCountedPickUpMarksTheYardsTasksDone) {
  // The yard counts four pick-ups: the hourglass, the two spheres and the filled can. Three are
  // marked done here, which leaves the can as the fourth.
  start_before("get_canwithgas", {{"get_hourglass", kDone}, {"get_sphere1", kDone}, {"get_sphere3", kDone}});
  // A save's map keeps the counts it had; the fresh tables start at four.
  while (yard_tasks() > 1) E().modules().call("int_map_impl", "DecreaseRoomTasks", {RmAtluthershouse::kName});
  open_motorcycle();
  take("get_canwithgas");
  EXPECT_EQ(tables().map_rooms.at(RmAtluthershouse::kName).tasks_done, 1);
}

struct LutherYardMore : LutherYard {};

TEST_F(LutherYardMore, TheFlavourClicksExplainTheirPlacesUntilTheyAreUsed) {
  struct Case {
    const char* before;
    const char* gate;
    const char* zoom;
    const char* object;
    const char* text;
  };
  const Case cases[] = {
      {"use_lutherhousekey", RmAtluthershouse::kBurntdoorGate, RmAtluthershouse::kBurntdoor,
       "obj_burntdoor_use_lutherhousekey", "bbt_obj_burntdoor_use_lutherhousekey"},
      {"use_familyphoto", RmAtluthershouse::kMotorcycleGate, RmAtluthershouse::kMotorcycle,
       "obj_motorcycle_use_familyphoto_2", "bbt_obj_motorcycle_use_familyphoto"},
      {"use_magnet", RmAtluthershouse::kMotorcycleGate, RmAtluthershouse::kMotorcycle, "obj_motorcycle_use_magnet",
       "bbt_obj_motorcycle_use_magnet"},
      {"use_poison", RmAtluthershouse::kScarecrowGate, RmAtluthershouse::kScarecrow, "obj_scarecrow_use_poison",
       "bbt_obj_scarecrow_use_poison"},
      {"use_scarecrowheart", RmAtluthershouse::kScarecrowGate, RmAtluthershouse::kScarecrow,
       "obj_scarecrow_use_scarecrowheart", "bbt_obj_scarecrow_use_scarecrowheart"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object);
    // Each case restarts just before the event of its own place, so the place is still unused and
    // its click gives the explaining text.
    restart_before(c.before);
    expect_flavour_click(c.gate, c.zoom, c.object, c.text);
  }
}

TEST_F(LutherYardMore, TheFamilyPhotoTakesEitherOfItsTwoPlaces) {
  start_before("use_familyphoto");
  open_motorcycle();
  // This uses the place without the _2, while the bag's lock tests use the other one. Either use
  // has to remove both, or a place would be left asking for a photo already spent.
  use("inv_familyphoto", "obj_motorcycle_use_familyphoto", 1);
  EXPECT_TRUE(done("use_familyphoto"));
  EXPECT_FALSE(exists("obj_motorcycle_use_familyphoto_2"));
  EXPECT_TRUE(takes_input(RmAtluthershouse::kBagGame));
}

TEST_F(LutherYardMore, AChapterLoadElsewhereAfterTheShotHasTheTaskAndTheMapAtOnce) {
  // Continues in the graveyard directly, because start_before asserts the yard. The task and the
  // open map therefore have to come from the load and not from entering the yard.
  continue_in(Upto("opn_scarecrowfirst"), "rm_graveyard");
  ASSERT_EQ(room_on_screen(), "rm_graveyard");
  EXPECT_EQ(h->get("/global_task_first"), 28);
  for (const char* room : {"rm_graveyard", "rm_atsheriffhouse", "rm_insidehouse"}) EXPECT_FALSE(map_blocked(room)) << room;
  // The yard's first entry after such a load has to show the state after the shot without playing
  // the shot again.
  enter(RmAtluthershouse::kName);
  EXPECT_TRUE(takes_input(RmAtluthershouse::kScarecrowGate));
  EXPECT_TRUE(takes_input("obj_atluthershouse_use_protectiveamulet"));
  EXPECT_FALSE(exists("obj_atluthershouse_woods"));
}

TEST_F(LutherYardMore, TheHandsAmbiencePlaysAfterTheShotUntilTheReleaseSceneIsWon) {
  start_before("use_protectiveamulet");
  EXPECT_TRUE(playing(RmAtluthershouse::kAmbience) || sound_plays(RmAtluthershouse::kAmbience));
  EXPECT_TRUE(playing(RmAtluthershouse::kHandsAmbience));
  // At this point of the quest the release scene is won and its dialog starts on entry. The yard's
  // own ambience goes on, and just the hands' one is silent.
  restart_before("opn_atluthershouseafterho");
  EXPECT_TRUE(playing(RmAtluthershouse::kAmbience));
  EXPECT_FALSE(playing(RmAtluthershouse::kHandsAmbience));
}

}  // namespace
}  // namespace atluthershouse_test
