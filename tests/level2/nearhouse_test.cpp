// The yard of the house from saves: the first entry (the medium's line under the lock), a later
// entry's music, the first click's video and task 18, the zooms' takes and uses, the wrong uses,
// the gates the events show, the touches, re-entry and chapter loads compared with live play.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/services/int_map_impl.hpp"
#include "engine/input.hpp"
#include "game/services/sound.hpp"
#include "level2/nearhouse_fixture.hpp"

namespace nearhousetest {
namespace nearhouse_test {
namespace {

using R = RmNearhouse;
constexpr const char* kBbt = "obj_int_blackbartext_transpanent";

// The yard's own zoom gates and their zooms; the greenhouse door's carries its own frame.
struct GateRow {
  const char* gate;
  const char* zoom;
  bool free;
};
const GateRow kGates[] = {{R::kGreenhouseDoorGate, R::kGreenhouseDoor, true}, {R::kHouseDoorGate, R::kHouseDoor, false},
                          {R::kPondGate, R::kPond, false}};

// --- the first entry ------------------------------------------------------------------------------

// The medium's line keeps the input locked for its 6 s beside her talking head; then the line
// goes, the room opens on the map and her still head replaces the video.
TEST_F(Nearhouse, TheFirstEntryHoldsTheInputForTheMediumsLine) {
  h->add_fresh_profile();
  h->vy_global()["gamemode"] = 1;
  store_events(Upto("opn_nearhouse"), R::kName);
  enter_chapter();
  ASSERT_EQ(room_on_screen(), R::kName);
  EXPECT_TRUE(done("opn_nearhouse")) << "marked as the line starts";
  EXPECT_TRUE(locked());
  EXPECT_TRUE(h->log_has("bbt_nearhouse_medium_voc"));
  EXPECT_TRUE(sound_plays(R::kMediumVoice));
  EXPECT_TRUE(E().video().playing(R::kHeadVideo));
  EXPECT_EQ(tables().map_rooms.at(R::kName).open, 0);
  advance(4);
  EXPECT_TRUE(locked());
  advance(1.5);
  EXPECT_FALSE(locked());
  EXPECT_FALSE(takes_input(kBbt)) << "the line is hidden";
  EXPECT_EQ(tables().map_rooms.at(R::kName).open, 1);
  EXPECT_FALSE(exists(R::kHeadVideo));
  EXPECT_DOUBLE_EQ(alpha("anm_nearhouse_olivia_head_1"), 1);
  EXPECT_EQ(hint_event(), "clk_nearhousefirst");
  // The square's medium is gone once the square is entered.
  EXPECT_TRUE(exists("anm_neararchive_olivia"));
  common().GotoRoom("rm_neararchive");
  advance(1.2);
  EXPECT_FALSE(exists("anm_neararchive_olivia"));
}

// An entry between the first entry and the first click stops the music that plays.
TEST_F(Nearhouse, AnEntryBeforeTheFirstClickStopsTheMusic) {
  start("clk_nearhousefirst");
  common().GotoRoom("rm_neararchive");
  advance(1.2);
  const std::string music = "assets/levels/common/audio/aud_arp_mystery_mus";
  services().sound().PlayAudio("mus", music);
  ASSERT_TRUE(sound_plays(music));
  common().GotoRoom(R::kName);
  advance(3);
  EXPECT_FALSE(sound_plays(music));
  EXPECT_FALSE(locked());
  EXPECT_TRUE(playing(R::kAmbience));
}

// --- the first click ------------------------------------------------------------------------------

// Before the first click no gate opens its zoom; the click where the hint lands plays the video,
// whose end sets task 18, shows its text, starts the ambience and arms the three gates.
TEST_F(Nearhouse, TheFirstClickPlaysTheVideoThenArmsTheZooms) {
  start("clk_nearhousefirst");
  ASSERT_TRUE(click(R::kGreenhouseDoorGate));
  advance(0.8);
  EXPECT_EQ(zoom(), "") << "the gates do nothing before the first click";
  EXPECT_FALSE(takes_input(R::kParrotTouch));

  ASSERT_EQ(hint_event(), "clk_nearhousefirst");
  // The hint lands on the house door, which the first-click area covers: a press there is the click.
  const engine::Point at = E().scene().field_position(R::kHouseDoorGate);
  E().input().press(at);
  E().input().release(at);
  advance(0.1);
  EXPECT_TRUE(E().video().playing("vid_fullscreen_video"));
  EXPECT_TRUE(sound_plays(R::kStoleKeyMusic));
  EXPECT_FALSE(exists(R::kFirstClick));
  EXPECT_FALSE(done("clk_nearhousefirst")) << "marked at the video's end";
  EXPECT_FALSE(locked());
  advance(kVideo);
  EXPECT_TRUE(done("clk_nearhousefirst"));
  EXPECT_EQ(h->get("/global_task_first"), 18);
  EXPECT_TRUE(h->log_has("bbt_nearhouse_after_vid_stolekey"));
  EXPECT_TRUE(playing(R::kAmbience));
  EXPECT_FALSE(exists("anm_nearhouse_olivia_1"));
  EXPECT_DOUBLE_EQ(alpha("anm_nearhouse_olivia"), 1);
  EXPECT_DOUBLE_EQ(alpha(R::kParrot), 1);
  EXPECT_TRUE(takes_input(R::kParrotTouch));
  dismiss_text();
  for (const GateRow& g : kGates) {
    SCOPED_TRACE(g.gate);
    open(g.gate, g.zoom);
    EXPECT_EQ(E().scene().parent_of(game::Subroom::kFreeFrameGrid) == g.zoom, g.free);
    close_zoom();
  }
}

// An item dropped on a gate before the first click opens nothing: the wrong use, the item back.
TEST_F(Nearhouse, BeforeTheFirstClickADropOnAGateIsAWrongUse) {
  start("clk_nearhousefirst", {}, {"inv_improvisednet"});
  use("inv_improvisednet", R::kPondGate, 1);
  EXPECT_EQ(zoom(), "");
  EXPECT_TRUE(h->log_has("bbt_wrongapply"));
  EXPECT_TRUE(has("inv_improvisednet"));
}

// --- the zooms ------------------------------------------------------------------------------------

// Each take brings its item and clears its pictures in the zoom and in the yard; the zoom keeps
// its gate for its use.
TEST_F(Nearhouse, TheThreeTakesBringTheirItems) {
  struct Row {
    const char* gate;
    const char* zoom;
    const char* object;
    const char* item;
    std::vector<const char*> gone;
  };
  const Row rows[] = {
      {R::kHouseDoorGate, R::kHouseDoor, "obj_housedoor_dreamcatcher_full", "inv_dreamcatcher",
       {"gfx_housedoor_dreamcatcher", "spr_nearhouse_housedoor_dreamcatcher"}},
      {R::kPondGate, R::kPond, "spr_pond_boulder", "inv_boulder",
       {"gfx_pond_boulder", "spr_pond_boulder_sh", "spr_nearhouse_pond_boulder"}},
      {R::kGreenhouseDoorGate, R::kGreenhouseDoor, "spr_greenhousedoor_bird1", "inv_bird",
       {"gfx_greenhousedoor_bird1", "spr_greenhousedoor_bird1_sh", "spr_nearhouse_greenhousedoor_bird"}},
  };
  start("get_dreamcatcher");
  for (const Row& r : rows) {
    SCOPED_TRACE(r.item);
    open(r.gate, r.zoom);
    ASSERT_TRUE(click(r.object));
    EXPECT_FALSE(locked()) << "a take locks nothing";
    advance(1.5);
    EXPECT_TRUE(has(r.item));
    for (const char* o : r.gone) EXPECT_FALSE(exists(o)) << o;
    EXPECT_EQ(zoom(), r.zoom);
    close_zoom();
    EXPECT_TRUE(exists(r.gate));
  }
  EXPECT_DOUBLE_EQ(alpha("inv_selfiestick_star_light"), 1) << "the dream catcher fits the selfie stick";
}

// The first bird shows one part and the counter 1; with the living room's bird in hand, two.
TEST_F(Nearhouse, TheFirstBirdCountsItsParts) {
  struct Row {
    engine::Json bird2;
    int count;
  };
  const Row rows[] = {{kUndone, 1}, {kDone, 2}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.count);
    h = std::make_unique<harness::Harness>(harness::HarnessOptions{});
    start("get_bird1", {{"get_bird2", r.bird2}});
    open(R::kGreenhouseDoorGate, R::kGreenhouseDoor);
    ASSERT_TRUE(click("spr_greenhousedoor_bird1"));
    advance(1.5);
    EXPECT_DOUBLE_EQ(alpha("inv_bird1"), 1);
    EXPECT_DOUBLE_EQ(alpha("inv_bird2"), r.count == 2 ? 1 : 0);
    EXPECT_DOUBLE_EQ(alpha("inv_bird_num" + std::to_string(r.count)), 1);
    EXPECT_DOUBLE_EQ(alpha("inv_bird_num" + std::to_string(3 - r.count)), 0);
  }
}

// The net: on the greenhouse door's gate a wrong use, on the pond's gate the zoom opens and the
// net flies back, on its place it closes the zoom for good and shows the pond scene's gate.
TEST_F(Nearhouse, TheNetOpensThePondScenesGate) {
  start("use_improvisednet", {}, {"inv_improvisednet"});
  use("inv_improvisednet", R::kGreenhouseDoorGate, 1);
  EXPECT_EQ(zoom(), "");
  EXPECT_TRUE(h->log_has("bbt_wrongapply"));
  EXPECT_TRUE(has("inv_improvisednet"));
  use("inv_improvisednet", R::kPondGate, 1);
  ASSERT_EQ(zoom(), R::kPond);
  EXPECT_TRUE(has("inv_improvisednet"));
  EXPECT_FALSE(takes_input(R::kInwaterGate));
  use("inv_improvisednet", "obj_pond_use_improvisednet", 0.3);
  EXPECT_TRUE(locked());
  EXPECT_FALSE(has("inv_improvisednet"));
  advance(2.5);
  EXPECT_TRUE(done("use_improvisednet"));
  EXPECT_FALSE(locked());
  EXPECT_EQ(zoom(), "");
  EXPECT_FALSE(exists(R::kPondGate));
  EXPECT_TRUE(takes_input(R::kInwaterGate));
  EXPECT_DOUBLE_EQ(alpha("spr_nearhouse_pond_improvisednet"), 1);
}

// The house key opens the door: the zoom closes for good and the way into the living room shows.
TEST_F(Nearhouse, TheHouseKeyOpensTheWayIntoTheLivingRoom) {
  start("use_housekey", {}, {"inv_housekey"});
  EXPECT_FALSE(takes_input(R::kLivingroomExit));
  use("inv_housekey", R::kHouseDoorGate, 1);
  ASSERT_EQ(zoom(), R::kHouseDoor);
  use("inv_housekey", "obj_housedoor_use_housekey", 2.5);
  EXPECT_TRUE(done("use_housekey"));
  EXPECT_FALSE(has("inv_housekey"));
  EXPECT_EQ(zoom(), "");
  EXPECT_FALSE(exists(R::kHouseDoorGate));
  EXPECT_FALSE(exists("spr_nearhouse_housedoor_door_close"));
  EXPECT_DOUBLE_EQ(alpha("spr_nearhouse_housedoor_door_open"), 1);
  EXPECT_TRUE(takes_input(R::kLivingroomExit));
  double lit = 0;
  for (int i = 0; i < 20; ++i, advance(0.1)) lit = std::max(lit, alpha("grm_nearhouse_livingroom_focus"));
  EXPECT_GT(lit, 0) << "the exit's highlight blinks";
}

// A save after each use or the keypad's win shows that event's gate and has its zoom's gate gone.
TEST_F(Nearhouse, AChapterLoadShowsTheGatesOfTheEventsDone) {
  struct Row {
    const char* next;  // the save is made just before it
    const char* shown;
    const char* gone;
  };
  const Row rows[] = {{"opn_inwater", R::kInwaterGate, R::kPondGate},
                      {"opn_livingroom", R::kLivingroomExit, R::kHouseDoorGate},
                      {"use_lvl2hokey", R::kGreenhouseGate, R::kGreenhouseDoorGate}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.next);
    h = std::make_unique<harness::Harness>(harness::HarnessOptions{});
    start(r.next);
    EXPECT_TRUE(takes_input(r.shown));
    EXPECT_FALSE(exists(r.gone));
    EXPECT_FALSE(locked());
  }
}

// --- touches --------------------------------------------------------------------------------------

TEST_F(Nearhouse, TheParrotSpeaksUnderTheLockAndGoesBackToItsLoop) {
  start("get_dreamcatcher");
  ASSERT_TRUE(click(R::kParrotTouch));
  advance(0.1);
  EXPECT_TRUE(locked());
  EXPECT_TRUE(h->log_has("bbt_nearhouse_parrot_voc"));
  EXPECT_TRUE(sound_plays(R::kParrotVoice));
  advance(1.6);
  EXPECT_FALSE(locked());
  EXPECT_TRUE(h->log_has("bbt_obj_nearhouse_parrot"));
  EXPECT_EQ(prop(R::kParrot, "frame_func"), "func_parrot_anm");
}

// The doors' touches name the missing item; once it is used they say nothing more.
TEST_F(Nearhouse, TheDoorsTouchesNameWhatTheyNeedUntilItIsUsed) {
  start("use_doorcode", {}, {"inv_doorcode"});
  open(R::kGreenhouseDoorGate, R::kGreenhouseDoor);
  ASSERT_TRUE(click(R::kDoor));
  advance(0.1);
  EXPECT_TRUE(locked());
  EXPECT_TRUE(h->log_has("bbt_obj_greenhousedoor_use_doorcode"));
  advance(1.2);
  EXPECT_FALSE(locked());
  dismiss_text();
  use("inv_doorcode", "obj_greenhousedoor_use_doorcode", 0.5);
  const long said = log_count("bbt_obj_greenhousedoor_use_doorcode");
  ASSERT_TRUE(click(R::kDoor));
  advance(0.1);
  EXPECT_FALSE(locked());
  EXPECT_EQ(log_count("bbt_obj_greenhousedoor_use_doorcode"), said);

  h = std::make_unique<harness::Harness>(harness::HarnessOptions{});
  start("use_housekey");
  open(R::kHouseDoorGate, R::kHouseDoor);
  ASSERT_TRUE(click("anm_housedoor_door"));
  advance(0.1);
  EXPECT_TRUE(locked());
  EXPECT_TRUE(h->log_has("bbt_obj_housedoor_use_housekey"));
  advance(1.2);
  EXPECT_FALSE(locked());
}

// --- re-entry and chapter loads -------------------------------------------------------------------

// Leaving and coming back replays nothing of the first entry or the first click.
TEST_F(Nearhouse, ReEntryKeepsTheYardAsItWasLeft) {
  start("get_dreamcatcher");
  const RoomLook before = look();
  common().GotoRoom("rm_neararchive");
  advance(1.2);
  common().GotoRoom(R::kName);
  advance(1.2);
  EXPECT_FALSE(locked());
  EXPECT_FALSE(E().video().playing("vid_fullscreen_video"));
  const RoomLook after = look();
  EXPECT_EQ(after.items, before.items);
  ExpectSameObjects(before.objects, after.objects);
}

// The first click and the three takes, then the net and the house key, played live: a save
// after each stretch, loaded, gives the yard, its zooms, the bar and the map as live play.
TEST_F(Nearhouse, AChapterLoadAfterTheFirstClickTheTakesAndTheUsesEqualsLivePlay) {
  start("clk_nearhousefirst", {{"use_improvisednet", kUndone}, {"use_housekey", kUndone}},
        {"inv_improvisednet", "inv_housekey"});
  ASSERT_TRUE(click(R::kFirstClick));
  advance(kVideo);
  dismiss_text();
  const struct {
    const char* gate;
    const char* zoom;
    const char* object;
  } takes[] = {{R::kHouseDoorGate, R::kHouseDoor, "obj_housedoor_dreamcatcher_full"},
               {R::kPondGate, R::kPond, "spr_pond_boulder"},
               {R::kGreenhouseDoorGate, R::kGreenhouseDoor, "spr_greenhousedoor_bird1"}};
  for (const auto& t : takes) {
    open(t.gate, t.zoom);
    ASSERT_TRUE(click(t.object));
    advance(1.5);
    close_zoom();
  }
  const engine::Json taken = saved_now();
  const RoomLook taken_look = look();
  use("inv_improvisednet", R::kPondGate, 1);
  use("inv_improvisednet", "obj_pond_use_improvisednet", 3);
  use("inv_housekey", R::kHouseDoorGate, 1);
  use("inv_housekey", "obj_housedoor_use_housekey", 3);
  ASSERT_TRUE(done("use_housekey"));
  const engine::Json used = saved_now();
  const RoomLook used_look = look();
  {
    SCOPED_TRACE("after the takes");
    expect_load_equals(taken, taken_look, {"inv_improvisednet", "inv_housekey"});
  }
  {
    SCOPED_TRACE("after the uses");
    expect_load_equals(used, used_look);
  }
}

// The door code, two keys typed, then the win with the bird still in the zoom: each save,
// loaded, gives the live look.
TEST_F(Nearhouse, AChapterLoadDuringAndAfterTheKeypadEqualsLivePlay) {
  start("use_doorcode", {{"get_bird1", kUndone}}, {"inv_doorcode"});
  open(R::kGreenhouseDoorGate, R::kGreenhouseDoor);
  use("inv_doorcode", "obj_greenhousedoor_use_doorcode", 0.5);
  type({5, 4});
  close_zoom();
  const engine::Json typing = saved_now();
  const RoomLook typing_look = look();
  open(R::kGreenhouseDoorGate, R::kGreenhouseDoor);
  type({8, 2});
  advance(3);
  ASSERT_TRUE(done("win_greenhousedoor"));
  const engine::Json won = saved_now();
  const RoomLook won_look = look();
  {
    SCOPED_TRACE("two keys typed");
    expect_load_equals(typing, typing_look);
  }
  {
    SCOPED_TRACE("after the win");
    expect_load_equals(won, won_look);
  }
}

}  // namespace
}  // namespace nearhouse_test
}  // namespace nearhousetest
