// The walk through the forest entered again and continued after a chapter load: the redraw of the
// stage on screen equals what live play left (the zoomed view of stage 7 included), a done tool
// use is replayed on entry, a won walk only goes on into the yard, and a damaged record starts
// from what it can still tell.
#include <algorithm>
#include <string>
#include <vector>

#include "throughforest_fixture.hpp"

namespace throughforest_load_test {
namespace {

using engine::Json;
using game::HoThroughforest;
using throughforesttest::Forest;
using throughforesttest::kDone;
using throughforesttest::Way;

TEST_F(Forest, AChapterLoadInTheZoomedViewLooksAsLivePlayLeftIt) {
  start_at(7);
  tap(Way(2));
  const RoomLook live = look_of(HoThroughforest::kExitRoom, {HoThroughforest::ScenePicture(4)});
  const double left_x = num(HoThroughforest::kLeftPlane, "x");
  restart_with_saved(saved_in(HoThroughforest::kName));
  enter_chapter();
  advance(1);
  ASSERT_EQ(room_on_screen(), HoThroughforest::kName);
  EXPECT_EQ(stage(), 7);
  ExpectSameLook(live, look_of(HoThroughforest::kExitRoom, {HoThroughforest::ScenePicture(4)}));
  // The left foreground stands where the zoom left it, at its zoomed scale.
  EXPECT_DOUBLE_EQ(num(HoThroughforest::kLeftPlane, "x"), left_x);
  EXPECT_DOUBLE_EQ(num(HoThroughforest::kLeftPlane, "scale_x"), HoThroughforest::kPlaneScale);
  EXPECT_EQ(frame("anm_throughforest_scene_4_trap"), HoThroughforest::kEndFrame);
  EXPECT_FALSE(takes_input(Way(2)));
  EXPECT_TRUE(takes_input(Way(3)));
  tap(Way(3), 1.2);
  turn();
  EXPECT_EQ(stage(), 8);
}

TEST_F(Forest, AChapterLoadAtTheStartOfEveryStageLooksAsLivePlayLeftIt) {
  for (int n = 2; n <= HoThroughforest::kLastStage; ++n) {
    SCOPED_TRACE(n);
    h = std::make_unique<harness::Harness>();
    start_at(n);
    const std::string picture = HoThroughforest::ScenePicture(HoThroughforest::SceneOfStage(n));
    const RoomLook live = look_of(HoThroughforest::kExitRoom, {picture});
    restart_with_saved(saved_in(HoThroughforest::kName));
    enter_chapter();
    advance(1);
    ASSERT_EQ(room_on_screen(), HoThroughforest::kName);
    EXPECT_EQ(stage(), n);
    EXPECT_FALSE(locked());
    ExpectSameLook(live, look_of(HoThroughforest::kExitRoom, {picture}));
  }
}

TEST_F(Forest, AChapterLoadAfterThePrunersUseShowsTheCutTrapAndTheBranchFree) {
  start_at(3);
  ASSERT_TRUE(drag(HoThroughforest::kPruner, HoThroughforest::kPrunerPlace));
  advance(2);
  ASSERT_TRUE(done(HoThroughforest::kPrunerUse));
  const RoomLook live = look_of(HoThroughforest::kExitRoom, {HoThroughforest::ScenePicture(2)});
  reload();
  ASSERT_EQ(room_on_screen(), HoThroughforest::kName);
  EXPECT_FALSE(exists(HoThroughforest::kPruner));
  EXPECT_FALSE(exists(HoThroughforest::kPrunerPlace));
  EXPECT_EQ(frame(HoThroughforest::kTrap2), HoThroughforest::kEndFrame);
  EXPECT_EQ(prop(HoThroughforest::kTrap2, "frame_func"), "func_trap_1");
  EXPECT_TRUE(takes_input(HoThroughforest::Sprite("branch")));
  EXPECT_EQ(record()["unmark"]["branch"]["done"], 1);
  ExpectSameLook(live, look_of(HoThroughforest::kExitRoom, {HoThroughforest::ScenePicture(2)}));
}

TEST_F(Forest, LeavingAndComingBackRedrawsTheStage) {
  start_at(4);
  find("bark");
  ASSERT_TRUE(click(HoThroughforest::kGate));
  advance(2);
  ASSERT_EQ(room_on_screen(), HoThroughforest::kExitRoom);
  enter(HoThroughforest::kName);
  ASSERT_EQ(room_on_screen(), HoThroughforest::kName);
  EXPECT_EQ(alpha(HoThroughforest::ScenePicture(3)), 1);
  EXPECT_EQ(alpha("spr_throughforest_animitem_bark"), 1);
  EXPECT_EQ(alpha(HoThroughforest::Sprite("bark")), 0);
  EXPECT_FALSE(takes_input(HoThroughforest::Sprite("bark")));
  EXPECT_TRUE(takes_input(HoThroughforest::Object("stone")));
  EXPECT_FALSE(locked());
}

TEST_F(Forest, AWonOrCompletedWalkOnlyGoesOnIntoTheYard) {
  for (const Json& rec : {Json({{"done", 1}, {"start", 1}, {"stage", {{"current", 9}, {"last", 8}}}}),
                          Json({{"done", 0}, {"start", 1}, {"stage", {{"current", 9}, {"last", 8}}}})}) {
    SCOPED_TRACE(rec.dump());
    h = std::make_unique<harness::Harness>();
    h->add_fresh_profile();
    h->vy_global()["gamemode"] = 1;
    store_events(Upto(HoThroughforest::kOpened, {{HoThroughforest::kOpened, kDone}, {"win_throughforest", rec}}),
                 HoThroughforest::kName);
    ASSERT_TRUE(h->start_level("level3"));
    bool unlocked = false, panel = false;
    for (int i = 0; i < 60 && room_on_screen() != HoThroughforest::kWinRoom; ++i) {
      advance(0.05);
      if (room_on_screen() == HoThroughforest::kName && alpha("spr_throughforest_scene_4_bridge_sh") < 1 && !locked())
        unlocked = true;
      if (takes_input("obj_throughforest_plank1") || takes_input("obj_throughforest_net")) panel = true;
    }
    EXPECT_FALSE(unlocked) << "the entry takes no input before it goes on";
    EXPECT_FALSE(panel) << "nothing is to be found again";
    advance(1.5);
    EXPECT_EQ(room_on_screen(), HoThroughforest::kWinRoom);
    EXPECT_TRUE(done("win_throughforest"));
  }
}

TEST_F(Forest, ADamagedRecordIsCheckedWhereItIsRead) {
  const Json found = Json::array({Json({{"task", "net"}, {"object", "obj_throughforest_net"}}),
                                  Json({{"task", "rope"}, {"object", "obj_throughforest_rope"}})});
  for (const Json& state : {Json("broken"), Json::array({1, 2, 3}), Json::array({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7})}) {
    SCOPED_TRACE(state.dump());
    h = std::make_unique<harness::Harness>();
    start({{HoThroughforest::kOpened, kDone},
           {"win_throughforest", {{"done", 0}, {"start", 1}, {"stage", {{"current", "x"}, {"last", 8}}},
                                  {"found", found}, {"unmark", Json::object()}, {"state", state}}}});
    advance(0.5);
    EXPECT_EQ(room_on_screen(), HoThroughforest::kName);
    EXPECT_EQ(stage(), 1);
    EXPECT_FALSE(locked());
    EXPECT_TRUE(takes_input(HoThroughforest::Object("hook")));
    find("hook");
    EXPECT_EQ(record()["state"], Json({1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, Json({0, 0})}));
  }
}

// A quit while a way's animation plays: the next entry draws the ways as they stand before that
// click (a way tried to its end hidden, the other one to be tried), and the walk goes on to stage 8.
TEST_F(Forest, AQuitDuringAWaysAnimationLeavesThatWayToBeTriedAgain) {
  struct Case {
    std::vector<int> tried;  // ways tried to the end of their animation
    int running;             // the way whose animation plays at the quit
  };
  for (const Case& c : std::vector<Case>{{{}, 2}, {{2}, 3}, {{3}, 2}}) {
    SCOPED_TRACE("running way " + std::to_string(c.running));
    h = std::make_unique<harness::Harness>();
    start_at(7);
    for (int k : c.tried) tap(Way(k));
    ASSERT_TRUE(click(Way(c.running)));
    advance(0.1);
    ASSERT_EQ(stage(), 7);

    restart_with_saved(saved_in(HoThroughforest::kName));
    enter_chapter();
    advance(1.5);
    ASSERT_EQ(room_on_screen(), HoThroughforest::kName);
    EXPECT_FALSE(locked());
    for (int k : {2, 3}) {
      const bool tried = std::find(c.tried.begin(), c.tried.end(), k) != c.tried.end();
      EXPECT_EQ(takes_input(Way(k)), !tried) << "way " << k;
    }
    for (int k : {2, 3})
      if (takes_input(Way(k))) tap(Way(k));
    turn();
    EXPECT_EQ(stage(), 8);
  }
}

}  // namespace
}  // namespace throughforest_load_test
