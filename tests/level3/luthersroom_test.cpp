// Luther's room: the bookcase's figurine swap and the barrel's three uses that end the story.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/media.hpp"
#include "engine/profiles.hpp"
#include "level3/luthersroom_fixture.hpp"

namespace luthersroom_test {
namespace {

using namespace luthersroomtest;

const game::Slots kStart = {1, 3, 4, 2};

// From the start order the hint shows the first misplaced figurine and its own slot; two swaps
// solve it, a figurine that reaches its slot stays there and figurine 1 never moves.
TEST_F(Room, TheBookcaseSolvesInTwoSwapsWithTheHintOnTheFirstMisplacedFigurine) {
  start_before("win_bookcase");
  open(RmLuthersroom::kBookcaseGate, RmLuthersroom::kBookcase);
  EXPECT_EQ(board(), kStart);
  EXPECT_EQ(tables().hint.at("win_bookcase").inv_obj, "obj_bookcase_figurine_3");
  EXPECT_EQ(tables().hint.at("win_bookcase").use_place, "obj_bookcase_game_place_3");
  EXPECT_FALSE(takes_input(RmLuthersroom::Figurine(1)));
  choose(3);
  EXPECT_EQ(room().chosen(), 3);
  EXPECT_EQ(alpha(RmLuthersroom::FigurineFocus(3)), 1);
  choose(4);
  EXPECT_EQ(board(), (game::Slots{1, 4, 3, 2}));
  EXPECT_FALSE(takes_input(RmLuthersroom::Figurine(3))) << "figurine 3 stands on its slot";
  EXPECT_EQ(tables().hint.at("win_bookcase").inv_obj, "obj_bookcase_figurine_4");
  // A click on the chosen one deselects it.
  choose(4);
  EXPECT_EQ(room().chosen(), 4);
  choose(4);
  EXPECT_EQ(room().chosen(), 0);
  choose(4);
  choose(2);
  EXPECT_EQ(board(), (game::Slots{1, 2, 3, 4}));
  advance(2.5);
  EXPECT_TRUE(done("win_bookcase"));
  EXPECT_EQ(zoom(), "");
  advance(3);
  EXPECT_FALSE(locked());
  EXPECT_FALSE(exists(RmLuthersroom::kBookcaseGate));
  EXPECT_TRUE(takes_input(RmLuthersroom::kCollectionGate));
  EXPECT_EQ(alpha(RmLuthersroom::kCollectionGate), 1);
}

// A damaged saved board is replaced by the start order at the load.
TEST_F(Room, ADamagedBookcaseRecordStartsAgainFromTheStartOrder) {
  for (const engine::Json& bad : {engine::Json::array({2, 1, 3, 4}), engine::Json::array({1, 2}), engine::Json("x")}) {
    SCOPED_TRACE(bad.dump());
    h = std::make_unique<harness::Harness>();
    start_before("win_bookcase", {{"win_bookcase", {{"done", 0}, {"state", bad}}}});
    EXPECT_EQ(board(), kStart);
  }
}

// Gas, hook, lighter: the lighter's drop (the graveyard's) plays the outro and ends the story;
// the credits come without recording the room, and the won flags are saved at the switch.
TEST_F(Room, GasHookAndLighterEndTheStoryInTheCredits) {
  start_before("use_realhook", {{"use_canwithgas", chaptertest::kUndone}, {"use_lvl3lighter3", chaptertest::kUndone}});
  open(RmLuthersroom::kBarrelGate, RmLuthersroom::kBarrel);
  use("inv_canwithgas", "obj_barrel_use_canwithgas", 3);
  EXPECT_TRUE(done("use_canwithgas"));
  use("inv_realhook", "obj_barrel_use_realhook", 3);
  EXPECT_TRUE(done("use_realhook"));
  EXPECT_TRUE(done("get_emptygascan")) << "the hook took the empty can along";
  EXPECT_TRUE(takes_input("obj_barrel_use_lvl3lighter3"));
  use("inv_lvl3lighter", "obj_barrel_use_lvl3lighter3", 3);
  EXPECT_TRUE(video());
  EXPECT_FALSE(done("use_lvl3lighter3"));
  advance(60);
  EXPECT_TRUE(done("use_lvl3lighter3"));
  EXPECT_EQ(room_on_screen(), "rm_credits");
  EXPECT_EQ(h->get("/progress/std/common/gamewin"), true);
  EXPECT_EQ(h->get("/global_gamewin"), true);
  EXPECT_EQ(h->get("/progress/std/common/currentroom"), RmLuthersroom::kName);
  // The won flags are in the profile file by the time the credits run.
  E().profiles().wait_for_writes();
  std::ifstream in(E().profiles().file_of(E().profiles().current()));
  const engine::Json on_disk = engine::Json::parse(std::string(std::istreambuf_iterator<char>(in), {}), nullptr, false);
  ASSERT_TRUE(on_disk.is_object());
  EXPECT_EQ(on_disk["vy_global"]["progress"]["std"]["common"]["gamewin"], true);
  EXPECT_EQ(on_disk["vy_global"]["global_gamewin"], true);
  EXPECT_EQ(on_disk["vy_global"]["progress"]["std"]["common"]["currentroom"], RmLuthersroom::kName);
}

// Gas, lighter, hook: the barrel burns in the room until the hook's in-fire use ends the story.
TEST_F(Room, TheHookEndsTheStoryAfterGasAndLighter) {
  start_before("use_realhook", {{"use_canwithgas", kDone}, {"use_lvl3lighter3", kDone}});
  EXPECT_EQ(alpha("anm_luthersroom_barrel_fire"), 1);
  open(RmLuthersroom::kBarrelGate, RmLuthersroom::kBarrel);
  use("inv_realhook", "obj_barrel_use_realhook", 3);
  EXPECT_TRUE(video());
  advance(60);
  EXPECT_TRUE(done("use_realhook"));
  EXPECT_EQ(room_on_screen(), "rm_credits");
  EXPECT_EQ(h->get("/progress/std/common/gamewin"), true);
}

// The worktop search runs its three stages, 3, 4 and 6 parts, then the set lies ready.
TEST_F(Room, TheWorktopSearchBuildsTheFigurineSetInThreeStages) {
  start_before("win_worktop");
  open(RmLuthersroom::kWorktopGate, RmLuthersroom::kWorktop);
  EXPECT_EQ(prop(RmLuthersroom::kCounter, "text"), "Find the parts of the figurine x 3");
  EXPECT_FALSE(takes_input(RmLuthersroom::Part(2, 1)));
  for (int stage = 1; stage <= RmLuthersroom::kStages; ++stage)
    for (int j = 1; j <= RmLuthersroom::kParts[stage - 1]; ++j) {
      SCOPED_TRACE(std::to_string(stage) + "/" + std::to_string(j));
      ASSERT_TRUE(takes_input(RmLuthersroom::Part(stage, j)));
      ASSERT_TRUE(click(RmLuthersroom::Part(stage, j)));
      advance(j == RmLuthersroom::kParts[stage - 1] ? 5 : 1.5);
    }
  EXPECT_TRUE(done("win_worktop"));
  EXPECT_FALSE(locked());
  EXPECT_TRUE(takes_input("obj_worktop_figurineset"));
  ASSERT_TRUE(click("obj_worktop_figurineset"));
  advance(2);
  EXPECT_TRUE(done("get_figurineset"));
  EXPECT_FALSE(exists(RmLuthersroom::kWorktopGate));
}

// The worktop's gate goes with the last thing inside: the sphere part left behind keeps it.
TEST_F(Room, TheWorktopGateStaysWhileTheSpherePartLiesThere) {
  start_before("get_figurineset", {{"get_sphere2", chaptertest::kUndone}});
  open(RmLuthersroom::kWorktopGate, RmLuthersroom::kWorktop);
  ASSERT_TRUE(click("obj_worktop_figurineset"));
  advance(2);
  EXPECT_TRUE(done("get_figurineset"));
  EXPECT_EQ(zoom(), RmLuthersroom::kWorktop);
  EXPECT_TRUE(exists(RmLuthersroom::kWorktopGate));
  ASSERT_TRUE(click("spr_worktop_sphere2"));
  advance(2);
  EXPECT_TRUE(done("get_sphere2"));
  EXPECT_FALSE(exists(RmLuthersroom::kWorktopGate));
}

// The flavour clicks in the three zooms before the uses their texts name, on the use places
// (the barrel's wood on areas of its own): each plays under the lock and says its text; the sketch
// stand, which has no animation, only says it.
TEST_F(Room, TheZoomsFlavourClicksSayWhatIsMissing) {
  struct Case {
    const char* gate;
    const char* zoom;
    const char* object;
    const char* text;
  };
  const Case cases[] = {
      {RmLuthersroom::kBookcaseGate, RmLuthersroom::kBookcase, "obj_bookcase_use_baseballball",
       "bbt_obj_bookcase_use_baseballball"},
      {RmLuthersroom::kBookcaseGate, RmLuthersroom::kBookcase, "obj_bookcase_use_sphere", "bbt_obj_bookcase_use_sphere"},
      {RmLuthersroom::kWorktopGate, RmLuthersroom::kWorktop, "obj_worktop_use_workpiece", "bbt_obj_worktop_use_workpiece"},
      {RmLuthersroom::kBarrelGate, RmLuthersroom::kBarrel, "obj_barrel_touch_wood_1", "bbt_obj_barrel_use_realhook"},
      {RmLuthersroom::kBarrelGate, RmLuthersroom::kBarrel, "obj_barrel_touch_wood_2", "bbt_obj_barrel_use_canwithgas"},
  };
  start_before("use_baseballball");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object);
    expect_flavour_click(c.gate, c.zoom, c.object, c.text);
    close_zoom();
    advance(1);
  }
  open(RmLuthersroom::kWorktopGate, RmLuthersroom::kWorktop);
  ASSERT_TRUE(click("obj_worktop_touch_sketchstand"));
  advance(1);
  EXPECT_TRUE(h->log_has("bbt_obj_worktop_use_sketches"));
}

// The first entry's vision under the lock, then the room's text and the vision's music.
TEST_F(Room, TheFirstEntryPlaysTheVisionUnderTheLock) {
  start_before("opn_luthersroom");
  EXPECT_TRUE(done("opn_luthersroom"));
  EXPECT_TRUE(locked());
  EXPECT_FALSE(h->log_has("bbt_luthersroom_open"));
  for (int i = 0; i < 40 && locked(); ++i) advance(0.5);
  EXPECT_FALSE(locked());
  EXPECT_TRUE(h->log_has("bbt_luthersroom_open"));
  EXPECT_TRUE(playing(RmLuthersroom::kVisionMusic) || sound_plays(RmLuthersroom::kVisionMusic));
}

// Back from the collection the villain arrives, the fight music with him; his touch plays under
// the lock and says its text.
TEST_F(Room, TheVillainArrivesAfterTheCollectionWithTheFightMusic) {
  start_before("opn_luthersroomafterho");
  EXPECT_TRUE(locked());
  for (int i = 0; i < 40 && locked(); ++i) advance(0.5);
  EXPECT_TRUE(done("opn_luthersroomafterho"));
  EXPECT_TRUE(h->log_has("bbt_luthersroom_skarrow_after_ho"));
  EXPECT_EQ(alpha(RmLuthersroom::kVillain), 1);
  EXPECT_TRUE(playing(RmLuthersroom::kFightMusic) || sound_plays(RmLuthersroom::kFightMusic));
  ASSERT_TRUE(click("obj_luthersroom_touch_skarrow"));
  EXPECT_TRUE(locked());
  for (int i = 0; i < 20 && locked(); ++i) advance(0.5);
  EXPECT_FALSE(locked());
}

}  // namespace
}  // namespace luthersroom_test
