// The grounds before the mansion: the first entry and re-entry, the pick-ups of every zoom, the
// door's key into the door lock, the fountain's spatula and valve, items dropped on the gates,
// refused drops, and the gates that stay while anything is left inside their zoom.
#include <gtest/gtest.h>

#include "level4/outsidemansion_fixture.hpp"

namespace outsidemansion_test {
namespace {

using namespace outsidemansiontest;

// The tests put the room into a chosen state with start_before(), act through gates, zooms, drops
// and presses as a player would, and then read events, items, pictures, the hint and the input
// lock. The fixture adds nothing to Room; the separate type gives these tests a suite name of
// their own. Tests that loop over cases replace the harness before each start, so no case depends
// on the one before.
struct Outside : Room {};

TEST_F(Outside, TheFirstEntryPlaysTheGhostThenShowsTheTextTheTaskAndTheDoor) {
  start_before(G::kFirstEntry);
  // The event counts as done as soon as the room is entered, while the ghost still plays under the
  // input lock. The text, the map and the task are checked only after the 3 seconds.
  EXPECT_TRUE(done(G::kFirstEntry));
  EXPECT_TRUE(locked());
  EXPECT_TRUE(exists(G::kGhost));
  EXPECT_TRUE(sound_plays(G::kAmbience));
  advance(3);
  EXPECT_FALSE(locked());
  EXPECT_FALSE(exists(G::kGhost));
  EXPECT_TRUE(h->log_has("bbt_outsidemansion_open"));
  EXPECT_TRUE(map_open());
  EXPECT_EQ(h->get("/global_task_first"), G::kTask);
  EXPECT_EQ(alpha("spr_outsidemansion_mansiondoor_door_closed"), 1);
  EXPECT_EQ(alpha("spr_outsidemansion_mansiondoor_card"), 1);
}

TEST_F(Outside, AReEntryAndAChapterLoadPlayNoGhostAndKeepTheTask) {
  // Starting before a later event makes this a chapter load with the first entry behind it. The
  // way to the bridge and back then covers the re-entry inside a running game.
  start_before("get_card3");
  EXPECT_FALSE(locked());
  EXPECT_FALSE(exists(G::kGhost));
  // The log still belongs to the load alone at this point, so a missing text proves that the load
  // did not play it.
  EXPECT_FALSE(h->log_has("bbt_outsidemansion_open"));
  EXPECT_TRUE(map_open());
  EXPECT_EQ(h->get("/global_task_first"), G::kTask);
  enter("rm_lvl4bridge");
  enter(G::kName);
  EXPECT_FALSE(locked());
  EXPECT_FALSE(exists(G::kGhost));
  EXPECT_EQ(alpha("spr_outsidemansion_mansiondoor_card"), 1);
}

TEST_F(Outside, EachPickUpIsHintedHandedOverAndClearsItsPictures) {
  // A row holds the event, the gate and its zoom, the sprite to take, the item it becomes and the
  // other pictures that must go with it. Where the thing is also drawn in the room, its room
  // picture is listed too: the cauldron clears one picture in the zoom and one outside. Two
  // different cards both become inv_card, so the event, not the item, tells them apart.
  ExpectZoomPickUps(*this, std::vector<level4test::ZoomPickUp>{
      {"get_card3", G::kDoorGate, G::kDoor, "spr_mansiondoor_card3", "inv_card",
       {"gfx_mansiondoor_card3", "spr_mansiondoor_card3_sh", "spr_outsidemansion_mansiondoor_card"}},
      {"get_cauldron", G::kFountainGate, G::kFountain, "spr_fountain_cauldron", "inv_cauldron",
       {"gfx_fountain_cauldron", "spr_outsidemansion_fountain_cauldron"}},
      {"get_gem", G::kFountainGate, G::kFountain, "spr_fountain_gem", "inv_gem", {"gfx_fountain_gem"}},
      {"get_sealpart2", G::kFountainGate, G::kFountain, "spr_fountain_sealpart2", "inv_sealpart",
       {"gfx_fountain_sealpart2", "spr_fountain_sealpart2_sh"}},
      {"get_cobblestone", G::kFirepitGate, G::kFirepit, "spr_firepit_cobblestone", "inv_cobblestone",
       {"gfx_firepit_cobblestone"}},
      {"get_lvl4valve", G::kFirepitGate, G::kFirepit, "spr_firepit_lvl4valve", "inv_lvl4valve",
       {"gfx_firepit_lvl4valve", "spr_firepit_lvl4valve_sh_over", "spr_outsidemansion_firepit_valve"}},
      {"get_spatula", G::kBenchGate, G::kBench, "spr_bench_spatula", "inv_spatula",
       {"gfx_bench_spatula", "spr_outsidemansion_bench_spatula"}},
      {"get_vintagestatuette", G::kBenchGate, G::kBench, "spr_bench_vintagestatuette", "inv_vintagestatuette",
       {"spr_outsidemansion_bench_vintagestatuette"}},
      {"get_card4", G::kBenchGate, G::kBench, "spr_bench_card4", "inv_card", {"gfx_bench_card4"}},
      {"get_smallkey", G::kBenchGate, G::kBench, "spr_bench_smallkey", "inv_smallkey", {"gfx_bench_smallkey"}},
  });
}

TEST_F(Outside, AnItemOnItsZoomsGateOpensTheZoomAndStaysInHand) {
  const struct {
    const char* before;
    const char* item;
    const char* gate;
    const char* zoom;
  } cases[] = {
      {"use_spatula", "inv_spatula", G::kFountainGate, G::kFountain},
      {"use_lvl4valve", "inv_lvl4valve", G::kFountainGate, G::kFountain},
      {"use_dustpan", "inv_dustpan", G::kFirepitGate, G::kFirepit},
      {"use_paintbrush", "inv_paintbrush", G::kBenchGate, G::kBench},
      {"use_unusualkey", "inv_unusualkey", G::kDoorGate, G::kDoor},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    h = std::make_unique<harness::Harness>();
    // The game stands just before the event that would use the item, so the item could be used up
    // if the drop were passed on into the zoom.
    start_before(c.before, {}, {c.item});
    use(c.item, c.gate, 1);
    // The drop on the gate acts as a press on it: the zoom opens, the item stays in hand and its
    // event stays undone until it is dropped on the place inside.
    EXPECT_EQ(zoom(), c.zoom);
    EXPECT_TRUE(has(c.item));
    EXPECT_FALSE(done(c.before));
  }
}

TEST_F(Outside, ADropBeforeItsPrerequisiteIsRefused) {
  // The events in more take back what the drop depends on. For the cauldron and the ingot these
  // are the flint and papers events of the firepit, for the disk the two button events of the
  // bench.
  const struct {
    const char* before;
    Events more;
    const char* gate;
    const char* zoom;
    const char* item;
    const char* place;
  } cases[] = {
      {"use_cauldron", {{"use_flintpapers", kUndone}, {"use_oldpapers", kUndone}}, G::kFirepitGate, G::kFirepit,
       "inv_cauldron", "obj_firepit_use_cauldron"},
      {"use_metallicingot", {{"use_flintpapers", kUndone}, {"use_oldpapers", kUndone}}, G::kFirepitGate,
       G::kFirepit, "inv_metallicingot", "obj_firepit_use_metallicingot"},
      {"use_diskwithpicture", {{"clk_pressbutton", kUndone}, {"clk_pressbutton2", kUndone}}, G::kBenchGate,
       G::kBench, "inv_diskwithpicture", "obj_bench_use_diskwithpicture"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    h = std::make_unique<harness::Harness>();
    start_before(c.before, c.more, {c.item});
    open(c.gate, c.zoom);
    use(c.item, c.place);
    // A refusal has to be visible and without effect: the wrong-use text is logged, the item is
    // kept, the event stays undone and the input is free again.
    EXPECT_TRUE(h->log_has("bbt_wrongapply"));
    EXPECT_TRUE(has(c.item));
    EXPECT_FALSE(done(c.before));
    EXPECT_FALSE(locked());
  }
}

TEST_F(Outside, TheSpatulaTakesTheCauldronFirstAndFreesTheGemAndTheSealPart) {
  start_before("use_spatula", {{"get_cauldron", kUndone}}, {"inv_spatula"});
  // The wait is only 0.1 seconds, so that the checks below fall in the middle of the sequence: the
  // cauldron's event is done and its take sound plays, but the spatula's own event is not done
  // yet. A longer wait would miss this order.
  in(G::kFountainGate, G::kFountain, "inv_spatula", "obj_fountain_use_spatula", 0.1);
  EXPECT_TRUE(done("get_cauldron"));
  EXPECT_TRUE(sound_plays(game::RoomModule::kTakeSound));
  EXPECT_FALSE(done("use_spatula"));
  // After 4 more seconds the rest has run: the cauldron is in hand, the spatula is used up and the
  // tile is gone from the room's picture.
  advance(4);
  EXPECT_TRUE(has("inv_cauldron"));
  EXPECT_TRUE(done("use_spatula"));
  EXPECT_FALSE(has("inv_spatula"));
  EXPECT_FALSE(exists("spr_outsidemansion_fountain_tile"));
  EXPECT_EQ(func("anm_fountain_tile"), "func_pipe_clk1");
  // The gem and the seal part are now within reach, which is also why the zoom is expected to stay
  // open rather than close.
  EXPECT_TRUE(takes_input("spr_fountain_gem"));
  EXPECT_TRUE(takes_input("spr_fountain_sealpart2"));
  EXPECT_EQ(zoom(), G::kFountain);
  EXPECT_FALSE(locked());
}

// The third seal part lights the album's star mark only with the other two in hand.
TEST_F(Outside, TheLastSealPartLightsTheAlbumsStar) {
  for (const bool others : {true, false}) {
    SCOPED_TRACE(others ? "parts 1 and 3 taken" : "part 3 still missing");
    h = std::make_unique<harness::Harness>();
    // Part 1 is taken in both runs and only part 3 differs, so the star's state can depend on
    // nothing else.
    start_before("get_sealpart2", {{"get_sealpart3", others ? kDone : kUndone}, {"get_sealpart1", kDone}});
    open(G::kFountainGate, G::kFountain);
    take("spr_fountain_sealpart2");
    // One line checks both runs: with the others in hand the light must have alpha 1, and with
    // part 3 missing it must have any other value.
    EXPECT_EQ(alpha("inv_familyalbum_star_light") == 1, others);
  }
}

TEST_F(Outside, TheValveClosesTheFountainAndShowsTheWayIntoTheScene) {
  // Nothing is set back here, so the valve is the last thing to do in the fountain. That is why
  // its gate is expected to vanish with the zoom; the test after this one leaves the gem behind
  // and gets the opposite.
  start_before("use_lvl4valve", {}, {"inv_lvl4valve"});
  in(G::kFountainGate, G::kFountain, "inv_lvl4valve", "obj_fountain_use_lvl4valve");
  advance(1);
  EXPECT_TRUE(done("use_lvl4valve"));
  EXPECT_EQ(zoom(), "");
  EXPECT_FALSE(exists(G::kFountainGate));
  // The way into the scene takes the place of the fountain's gate. It must be visible and take
  // input, and the click further down shows that it really leads there.
  EXPECT_TRUE(takes_input(G::kSceneGate));
  EXPECT_EQ(alpha(G::kSceneGate), 1);
  for (const char* o : {"spr_outsidemansion_fountain_valve", "spr_outsidemansion_fountain_water",
                        "spr_outsidemansion_fountain_items"})
    EXPECT_EQ(alpha(o), 1) << o;
  ASSERT_TRUE(click(G::kSceneGate));
  advance(1.5);
  EXPECT_EQ(room_on_screen(), G::kScene);
}

// The valve with the gem still under the tile: the zoom closes, its gate stays for the gem.
TEST_F(Outside, AGateStaysWhileSomethingIsLeftInItsZoom) {
  start_before("use_lvl4valve", {{"get_gem", kUndone}}, {"inv_lvl4valve"});
  in(G::kFountainGate, G::kFountain, "inv_lvl4valve", "obj_fountain_use_lvl4valve");
  advance(1);
  EXPECT_EQ(zoom(), "");
  // This has to hold before the gate can be opened again below, so a failure ends the test here.
  ASSERT_TRUE(exists(G::kFountainGate));
  // The hint must lead back to the gate, since the gem left inside can be reached only through its
  // zoom.
  EXPECT_EQ(hint_target(), G::kFountainGate);
  open(G::kFountainGate, G::kFountain);
  take("spr_fountain_gem");
  // The gem was the last thing left, so taking it closes the zoom and removes the gate, just as
  // the valve does when nothing remains.
  EXPECT_EQ(zoom(), "");
  EXPECT_FALSE(exists(G::kFountainGate));
}

TEST_F(Outside, TheKeyOpensTheDoorLockDirectlyAndItsGateStaysInTheRoom) {
  start_before("use_unusualkey", {}, {"inv_unusualkey"});
  in(G::kDoorGate, G::kDoor, "inv_unusualkey", "obj_mansiondoor_use_unusualkey");
  // No click follows the drop: the key alone has to bring the door lock on screen within this
  // time.
  advance(1.5);
  EXPECT_TRUE(done("use_unusualkey"));
  EXPECT_FALSE(has("inv_unusualkey"));
  EXPECT_EQ(room_on_screen(), G::kDoorLock);
  enter(G::kName);
  // Back in the room the door's gate is replaced by the lock's gate, so the door lock can be
  // entered again without the key, which is used up.
  EXPECT_FALSE(exists(G::kDoorGate));
  EXPECT_TRUE(takes_input(G::kLockGate));
  EXPECT_EQ(alpha(G::kLockGate), 1);
}

// The card's part left on the door past the door lock's win: the way into the hall stands over the
// door's gate, yet the hint lands where a press opens the door's zoom, and the card is taken.
TEST_F(Outside, ACardPartLeftOnTheDoorIsHintedWhereAPressStillOpensItsZoom) {
  start_before("use_card", {{"get_card3", kUndone}});
  // Both gates take input at once, and this overlap is what the test is about. If either were
  // missing, the press below would prove nothing.
  ASSERT_TRUE(takes_input(G::kDoorGate));
  ASSERT_TRUE(takes_input(G::kMansionExit));
  EXPECT_EQ(hint_target(), G::kDoorGate);
  const auto at = hint_point();
  // The hint may have no point, and it is dereferenced on the next line, so this check has to stop
  // the test first.
  ASSERT_TRUE(at);
  // The press goes to the hinted coordinates and not to the gate by name, so whichever object lies
  // on top there receives it, as for a player.
  press_at(*at);
  advance(0.8);
  // A press caught by the way into the hall would have changed the room. Staying here with the
  // door's zoom open shows that the hinted point is clear of it.
  EXPECT_EQ(room_on_screen(), G::kName);
  ASSERT_EQ(zoom(), G::kDoor);
  take("spr_mansiondoor_card3");
  EXPECT_TRUE(done("get_card3"));
  EXPECT_TRUE(has("inv_card"));
}

TEST_F(Outside, TheFlavourTextsPlayUnderTheLock) {
  // The touched places are the same ones that take an item in other tests. Touched without one,
  // obj_fountain_use_spatula, for example, answers with its sound and its text. A row gives the
  // gate, the zoom, the place, the sound and the text.
  level4test::ExpectZoomTouches(*this, "get_card3",
                                {{G::kFountainGate, G::kFountain, "obj_fountain_use_lvl4valve", "aud_xx_zz_fountain_pipe",
                                  "bbt_obj_fountain_use_lvl4valve"},
                                 {G::kFountainGate, G::kFountain, "obj_fountain_use_spatula", "aud_xx_zz_fountain_tile",
                                  "bbt_obj_fountain_use_spatula"},
                                 {G::kDoorGate, G::kDoor, "obj_mansiondoor_use_unusualkey", "aud_xx_zz_mansiondoor",
                                  "bbt_obj_mansiondoor_use_unusualkey"},
                                 {G::kFirepitGate, G::kFirepit, "obj_firepit_use_dustpan", "aud_xx_zz_firepit_ground",
                                  "bbt_obj_firepit_use_dustpan"},
                                 {G::kBenchGate, G::kBench, "obj_bench_use_paintbrush", "aud_xx_zz_bench_suitcase",
                                  "bbt_obj_bench_use_paintbrush"},
                                 {G::kBenchGate, G::kBench, "obj_bench_use_seashell", "aud_xx_zz_bench_stash",
                                  "bbt_obj_bench_use_seashell"},
                                 {G::kBenchGate, G::kBench, "obj_bench_use_wreath", "aud_xx_zz_bench_mermaid",
                                  "bbt_obj_bench_use_wreath"},
                                 {G::kBenchGate, G::kBench, "obj_bench_use_diskwithpicture",
                                  "aud_xx_zz_bench_suitcasebox", "bbt_obj_bench_use_diskwithpicture"}},
                                3);
}

}  // namespace
}  // namespace outsidemansion_test
