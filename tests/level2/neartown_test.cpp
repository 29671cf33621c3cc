// The road near the town played by clicks and drags from stored saves: the first entry, the
// attack on the return from the ruins, the fight chain, the car's diary and the drive-away, and
// chapter loads from saves taken along the way.
#include <algorithm>
#include <string>
#include <vector>

#include "game/services/sound.hpp"
#include "level2/neartown_fixture.hpp"

namespace neartowntest {
namespace neartown_test {
namespace {

const std::vector<std::string> kStartItems = {"inv_sleepingpills",       "inv_lvl2gun",
                                              "inv_fireextinguisher",    "inv_lvl2whiskeybottle",
                                              "inv_lvl2mysteriousphoto", "inv_lvl2kaleidoscope"};
constexpr const char* kExtinguisherPlace = "obj_neartown_use_fireextinguisher";
constexpr const char* kGasMaskPlace = "obj_neartown_use_gasmask";
constexpr const char* kGunPlace = "obj_neartown_use_lvl2gun";
constexpr const char* kRuinsGate = "gho_neartown_ruins";
// The sequences' lengths in the room's layout, with a frame to spare.
constexpr double kExtinguish = 2 + 4.5 + 0.1;
constexpr double kGasMask = 1.5 + 0.7 + 1.5 + 0.1;
constexpr double kGun = 1.5 + 0.1;
constexpr double kMap1 = 1.5 + 0.05;
constexpr double kMap2 = 1.2 + 0.05;

// --- the first entry ------------------------------------------------------------------------------

// Chapter 1's hand-over starts the chapter afresh: whatever the profile held of chapter 2 is
// reset, the items are in the bar before the room fades in, the first entry is done after it.
TEST_F(Neartown, TheHandOverStartsAfreshWithTheSixItemsInOrderAndTask11) {
  h->add_fresh_profile();
  h->vy_global()["gamemode"] = 1;
  store_events(Upto("use_gasmask"), "rm_neararchive");
  ASSERT_TRUE(h->start_level("level2", "2"));
  EXPECT_EQ(room_on_screen(), RmNeartown::kName);
  EXPECT_EQ(ui().inventory().InventoryItems(), kStartItems) << "given at PreOpen";
  EXPECT_FALSE(done("beg_level2")) << "done only once the room has faded in";
  EXPECT_FALSE(done("win_ruins"));
  advance(1.2);
  EXPECT_TRUE(done("beg_level2"));
  EXPECT_EQ(ui().inventory().InventoryItems(), kStartItems) << "given once";
  EXPECT_EQ(h->get("/global_task_first"), 11);
  EXPECT_TRUE(h->log_has("bbt_neartown_open"));
  EXPECT_TRUE(sound_plays(RmNeartown::kFirstMusic));
  EXPECT_TRUE(playing(RmNeartown::kAmbience));
  EXPECT_EQ(tables().map_rooms.at(RmNeartown::kName).open, 1);
  EXPECT_FALSE(room().mus_play());
  EXPECT_EQ(h->get("/progress/std/common/currentroom"), RmNeartown::kName);
}

// Before the ruins are won only their gate leads anywhere: the fight's places, the shooting
// game's gate and the car take no input.
TEST_F(Neartown, BeforeTheRuinsAreWonOnlyTheirGateTakesInput) {
  start(Upto("use_holvl2axe"));
  EXPECT_FALSE(video());
  EXPECT_EQ(tint(), 1);
  EXPECT_TRUE(takes_input(kRuinsGate));
  for (const char* o : {kExtinguisherPlace, kGasMaskPlace, kGunPlace, RmNeartown::kShotGate, RmNeartown::kDiary})
    EXPECT_FALSE(takes_input(o)) << o;
  EXPECT_FALSE(sound_plays(RmNeartown::kFireAmbience));
  ASSERT_TRUE(click(kRuinsGate));
  advance(1.2);
  EXPECT_EQ(room_on_screen(), "ho_ruins");
  // Back unwon: nothing of the first entry again.
  enter(RmNeartown::kName);
  EXPECT_EQ(ui().inventory().InventoryItems(), kStartItems);
  EXPECT_FALSE(video());
  EXPECT_FALSE(locked());
}

// --- the attack -----------------------------------------------------------------------------------

// A save from the ruins' win dialog (the room saved as the current one) enters black and plays
// the attack; its end lights the fire and the fight begins.
TEST_F(Neartown, TheFirstReturnFromTheRuinsPlaysTheAttackAndLightsTheFire) {
  start(Upto("opn_neartown"));
  ASSERT_EQ(room_on_screen(), RmNeartown::kName);
  EXPECT_TRUE(done("opn_neartown")) << "marked as the video starts";
  EXPECT_TRUE(video());
  EXPECT_EQ(tint(), 0) << "black under the video";
  EXPECT_FALSE(locked()) << "the video dialog takes the input";
  EXPECT_FALSE(takes_input(kExtinguisherPlace));
  advance(kVideo);
  EXPECT_FALSE(video());
  EXPECT_EQ(tint(), 1);
  EXPECT_TRUE(takes_input(kExtinguisherPlace));
  EXPECT_EQ(alpha("anm_skarrow_loop_1"), 1);
  EXPECT_EQ(alpha("anm_skarrow_fire"), 1);
  EXPECT_TRUE(h->log_has("bbt_neartown_after_ho"));
  EXPECT_TRUE(playing(RmNeartown::kAmbience));
  EXPECT_TRUE(playing(RmNeartown::kFireAmbience));
  EXPECT_TRUE(sound_plays(RmNeartown::kFightMusic));
  EXPECT_TRUE(room().mus_play());
  EXPECT_EQ(h->get("/rooms_minibacks/rm_neartown"), 2);
  EXPECT_EQ(hint_event(), "use_fireextinguisher");
}

// --- the fight chain ------------------------------------------------------------------------------

TEST_F(Neartown, TheExtinguisherTheGasMaskAndTheGunLeadIntoTheShootingGame) {
  start(Upto("use_fireextinguisher"));
  ASSERT_TRUE(has("inv_gasmask"));
  ASSERT_TRUE(has("inv_fireextinguisher"));

  // The extinguisher: the fire goes out, the villain attacks through the rising fog.
  ASSERT_TRUE(drag("inv_fireextinguisher", kExtinguisherPlace));
  advance(0.1);
  EXPECT_TRUE(locked());
  EXPECT_FALSE(has("inv_fireextinguisher"));
  EXPECT_FALSE(exists(kExtinguisherPlace));
  EXPECT_TRUE(sound_plays(RmNeartown::kSounds.Sfx("aud_use_fireextinguisher")));
  EXPECT_EQ(prop("anm_skarrow_fire", "frame_func"), "func_fireextinguisher_use");
  advance(2);
  EXPECT_EQ(alpha("anm_skarrow_loop_1"), 0);
  EXPECT_EQ(alpha("anm_skarrow_attack"), 1);
  EXPECT_FALSE(done("use_fireextinguisher"));
  advance(kExtinguish - 2.1);
  EXPECT_TRUE(done("use_fireextinguisher"));
  EXPECT_FALSE(locked());
  EXPECT_FALSE(exists("anm_skarrow_fire"));
  EXPECT_FALSE(exists("anm_skarrow_attack"));
  for (const char* o : {"anm_skarrow_fog_small", "anm_skarrow_fog_big", "spr_skarrow_car_left_burn", "anm_skarrow_loop_1"})
    EXPECT_EQ(alpha(o), 1) << o;
  EXPECT_TRUE(takes_input(kGasMaskPlace));
  EXPECT_EQ(hint_event(), "use_gasmask");
  advance(2.1);
  EXPECT_FALSE(playing(RmNeartown::kFireAmbience)) << "the fire's ambience ends";

  // The gas mask: the foreground closes in, the wall and the fog go, the villain waits.
  ASSERT_TRUE(drag("inv_gasmask", kGasMaskPlace));
  advance(0.1);
  EXPECT_TRUE(locked());
  EXPECT_FALSE(has("inv_gasmask"));
  advance(kGasMask);
  EXPECT_TRUE(done("use_gasmask"));
  EXPECT_FALSE(locked());
  EXPECT_EQ(prop(RmNeartown::kCon, "x"), RmNeartown::kConX);
  EXPECT_EQ(prop(RmNeartown::kCon, "y"), RmNeartown::kConY);
  EXPECT_EQ(prop(RmNeartown::kCon, "scale_x"), 1);
  EXPECT_EQ(prop(RmNeartown::kName, "y"), 0) << "the jolt is over";
  for (const char* o : {"anm_skarrow_wall", "anm_skarrow_loop_1", "anm_skarrow_fog_big"}) EXPECT_FALSE(exists(o)) << o;
  EXPECT_EQ(alpha("anm_skarrow_loop_2"), 1);
  EXPECT_EQ(frame("anm_skarrow_mask_use"), 400);
  EXPECT_TRUE(takes_input(kGunPlace));
  EXPECT_TRUE(h->log_has("bbt_neartown_after_gasmask"));

  // The gun: its animation, the shooting game's gate, and the switch into it.
  ASSERT_TRUE(drag("inv_lvl2gun", kGunPlace));
  advance(0.1);
  EXPECT_TRUE(locked());
  EXPECT_FALSE(has("inv_lvl2gun"));
  advance(kGun);
  EXPECT_TRUE(done("use_lvl2gun"));
  EXPECT_EQ(frame("anm_skarrow_gun_use"), 400);
  EXPECT_EQ(alpha(RmNeartown::kShotGate), 1);
  advance(1.2);
  EXPECT_EQ(room_on_screen(), RmNeartown::kShot);
}

// A fight item dropped before its step, or off its place, is a wrong use: the item stays and
// nothing changes.
TEST_F(Neartown, AFightItemOutOfOrderOrOffItsPlaceIsAWrongUse) {
  struct Case {
    const char* name;
    const char* upto;  // the save: every event before it done
    const char* item;
    const char* target;
  };
  const std::vector<Case> cases{
      {"the gas mask before the extinguisher", "use_fireextinguisher", "inv_gasmask", kGasMaskPlace},
      {"the gun before the extinguisher", "use_fireextinguisher", "inv_lvl2gun", kGunPlace},
      {"the gun before the gas mask", "use_gasmask", "inv_lvl2gun", kGunPlace},
      {"the extinguisher off its place", "use_fireextinguisher", "inv_fireextinguisher", RmNeartown::kCar},
      {"the gas mask on the extinguisher's place", "use_fireextinguisher", "inv_gasmask", kExtinguisherPlace},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    h = std::make_unique<harness::Harness>();
    start(Upto(c.upto));
    ASSERT_TRUE(has(c.item));
    const long events_done = std::count_if(tables().progress_names.begin(), tables().progress_names.end(),
                                           [this](const std::string& e) { return done(e); });
    ASSERT_TRUE(drag(c.item, c.target));
    advance(1);
    EXPECT_TRUE(h->log_has("bbt_wrongapply"));
    EXPECT_TRUE(has(c.item));
    EXPECT_FALSE(locked());
    EXPECT_EQ(std::count_if(tables().progress_names.begin(), tables().progress_names.end(),
                            [this](const std::string& e) { return done(e); }),
              events_done);
  }
}

// At every stage the hint lands on an object that takes the player's action: a click at its
// centre reaches it, a use place takes the drop.
TEST_F(Neartown, TheHintLeadsToAPlaceThatTakesInputAtEveryStage) {
  struct Case {
    const char* upto;
    const char* target;
    bool use;
  };
  const std::vector<Case> cases{
      {"use_holvl2axe", kRuinsGate, false},         {"use_fireextinguisher", kExtinguisherPlace, true},
      {"use_gasmask", kGasMaskPlace, true},         {"use_lvl2gun", kGunPlace, true},
      {"win_shot", RmNeartown::kShotGate, false},   {"clk_lookatdiary", RmNeartown::kDiary, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.upto);
    h = std::make_unique<harness::Harness>();
    start(Upto(c.upto));
    ASSERT_EQ(hint_target(), c.target);
    auto& scene = E().scene();
    EXPECT_TRUE(takes_input(c.target));
    if (c.use) continue;
    const engine::Rect b = scene.field_bounds(scene.find(c.target));
    const engine::ObjectId top = scene.hit({b.x + b.w / 2, b.y + b.h / 2});
    EXPECT_EQ(top, scene.find(c.target)) << "covered by " << (top ? scene.get(top)->name : "nothing");
  }
}

// --- the shooting game ----------------------------------------------------------------------------

// Left unsolved, the shooting game is there again behind its gate; the room starts the fight
// music itself, so the game does not start it again.
TEST_F(Neartown, TheShootingGamesGateLeadsBackIntoTheUnsolvedGame) {
  start(Upto("win_shot"));
  EXPECT_FALSE(video());
  EXPECT_TRUE(takes_input(RmNeartown::kShotGate));
  EXPECT_TRUE(room().mus_play());
  EXPECT_EQ(E().modules().call(RmNeartown::kName, "mus_play"), engine::Json(true));
  EXPECT_TRUE(sound_plays(RmNeartown::kFightMusic));
  EXPECT_EQ(prop(RmNeartown::kCon, "x"), RmNeartown::kConX) << "the gas mask's look after the load";
  EXPECT_EQ(prop(RmNeartown::kCon, "scale_x"), 1);
  EXPECT_FALSE(exists("anm_skarrow_wall"));
  ASSERT_TRUE(click(RmNeartown::kShotGate));
  advance(1.2);
  EXPECT_EQ(room_on_screen(), RmNeartown::kShot);
  enter(RmNeartown::kName);
  EXPECT_TRUE(takes_input(RmNeartown::kShotGate));
  EXPECT_FALSE(locked());
  EXPECT_FALSE(video());
}

// --- the car --------------------------------------------------------------------------------------

// The diary in the car: the map opens, the hero speaks, the map closes and the car drives away
// to the square, the room left black.
TEST_F(Neartown, TheDiaryInTheCarPlaysTheHerosLineAndTheDriveAway) {
  start(Upto("clk_lookatdiary"));
  ASSERT_TRUE(takes_input(RmNeartown::kDiary));
  EXPECT_EQ(hint_event(), "clk_lookatdiary");
  ASSERT_TRUE(click(RmNeartown::kDiary));
  advance(0.05);
  EXPECT_FALSE(exists(RmNeartown::kDiary));
  EXPECT_TRUE(locked());
  EXPECT_EQ(prop(RmNeartown::kDiaryMap, "frame_func"), "func_map1");
  advance(kMap1);
  EXPECT_TRUE(h->log_has("bbt_neartown_in_car_voc"));
  EXPECT_TRUE(playing(RmNeartown::kRickVoice));
  advance(RmNeartown::kDiaryPause - 0.3);
  EXPECT_EQ(prop(RmNeartown::kDiaryMap, "frame_func"), "func_map1") << "the pause holds";
  EXPECT_TRUE(locked());
  advance(0.35);
  EXPECT_EQ(prop(RmNeartown::kDiaryMap, "frame_func"), "func_map2");
  EXPECT_FALSE(done("clk_lookatdiary"));
  advance(kMap2);
  EXPECT_TRUE(done("clk_lookatdiary"));
  EXPECT_FALSE(locked());
  EXPECT_TRUE(video());
  advance(kVideo);
  EXPECT_EQ(tint(), 0);
  advance(1.2);
  EXPECT_EQ(room_on_screen(), RmNeartown::kNextRoom);
  EXPECT_FALSE(sound_plays(RmNeartown::kDriveMusic));
  EXPECT_EQ(h->get("/progress/std/common/currentroom"), RmNeartown::kNextRoom);
}

// A game stored during the drive-away video (the diary read, the room still the current one)
// enters black, plays the video again and goes on to the square.
TEST_F(Neartown, ASaveTakenDuringTheDriveAwayResumesIt) {
  start(Upto("opn_neararchive"));
  ASSERT_TRUE(done("clk_lookatdiary"));
  ASSERT_EQ(room_on_screen(), RmNeartown::kName);
  EXPECT_EQ(tint(), 0);
  EXPECT_FALSE(locked());
  EXPECT_TRUE(video());
  EXPECT_FALSE(exists(RmNeartown::kDiary)) << "the click's step replayed";
  advance(kVideo + 1.2);
  EXPECT_EQ(room_on_screen(), RmNeartown::kNextRoom);
  EXPECT_EQ(h->get("/progress/std/common/currentroom"), RmNeartown::kNextRoom);
}

// --- chapter loads --------------------------------------------------------------------------------

// The fight played live from the attack to the gun, a save taken after each step: each one,
// loaded, gives the room, the inventory, the map, the global task and the ambiences as live play
// left them.
TEST_F(Neartown, AChapterLoadAfterEachStepOfTheFightEqualsLivePlay) {
  struct Snapshot {
    std::string after;
    engine::Json vy;
    Look live;
  };
  std::vector<Snapshot> saves;
  auto save = [&](const std::string& after) {
    ASSERT_TRUE(done(after)) << after;
    ASSERT_FALSE(locked()) << after;
    engine::Json vy = h->vy_global();
    vy["progress"]["std"]["common"]["currentroom"] = RmNeartown::kName;
    saves.push_back({after, vy, look()});
  };
  // The hand-over's first entry.
  h->add_fresh_profile();
  h->vy_global()["gamemode"] = 1;
  ASSERT_TRUE(E().profiles().save());
  ASSERT_TRUE(h->start_level("level2", "2"));
  advance(1.2);
  save("beg_level2");
  h = std::make_unique<harness::Harness>();
  start(Upto("opn_neartown"));
  advance(kVideo + 2.1);
  save("opn_neartown");
  ASSERT_TRUE(drag("inv_fireextinguisher", kExtinguisherPlace));
  advance(kExtinguish + 2.1);
  save("use_fireextinguisher");
  ASSERT_TRUE(drag("inv_gasmask", kGasMaskPlace));
  advance(kGasMask);
  save("use_gasmask");
  ASSERT_TRUE(drag("inv_lvl2gun", kGunPlace));
  advance(kGun + 1.2);
  ASSERT_EQ(room_on_screen(), RmNeartown::kShot);
  enter(RmNeartown::kName);
  // The shooting game's ambience fades out (2 s from the room's PreOpen) before the look is taken.
  advance(1.5);
  save("use_lvl2gun");

  for (const Snapshot& s : saves) {
    SCOPED_TRACE("saved after " + s.after);
    restart_with_saved(s.vy);
    enter_chapter();
    stand_ins();
    advance(2.1);
    EXPECT_FALSE(video());
    EXPECT_FALSE(locked());
    const Look loaded = look();
    EXPECT_EQ(loaded.items, s.live.items);
    EXPECT_EQ(loaded.map_room, s.live.map_room);
    EXPECT_EQ(loaded.miniback, s.live.miniback);
    EXPECT_EQ(loaded.task, s.live.task);
    EXPECT_EQ(loaded.ambiences, s.live.ambiences);
    ExpectSameObjects(s.live.objects, loaded.objects);
  }
}

}  // namespace
}  // namespace neartown_test
}  // namespace neartowntest
