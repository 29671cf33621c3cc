// The map of rooms: room states and marks, travel, the level pause, closing, and the
// collectables counted per room.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/profiles.hpp"
#include "engine/services.hpp"
#include "game/interface/int_map_impl.hpp"
#include "game/levels/common/collectables.hpp"
#include "game/levels/common/common_impl.hpp"
#include "game/shared/common.hpp"
#include "game/shared/interface/int_map.hpp"
#include "game/shared/room.hpp"
#include "harness/fixture_chapter.hpp"
#include "harness/harness.hpp"

namespace {

using game::MapRoomRecord;

struct Map : ::testing::Test {
  void SetUp() override {
    harness::HarnessOptions o;
    o.extra_asset_roots = {TEST_FIXTURES_DIR "/chapter"};
    fixture::ChapterPlan plan;
    plan.rooms = {"rm_onhighway", "rm_street", "rm_courtyard"};
    plan.start_room = "rm_onhighway";
    plan.subscriptions.clear();
    plan.ho_scene = true;
    plan.widgets = true;
    o.before_boot = [plan](engine::Engine& e) { fixture::install(e, plan); };
    h = std::make_unique<harness::Harness>(o);
    E().profiles().add("Tester");
    E().profiles().set_current("Tester");
    E().modules().get<game::Common>("common")->ProfileInit();
    E().profiles().save();
    h->start_level("level1");
    h->advance(1.2);
    auto& g = *E().modules().get<game::Common>("common")->runtime().ctx->game;
    g.map_rooms = {{"rm_onhighway", {1, 0, 99, 0, 0}}, {"rm_street", {0, 0, 2, 0, 2}}, {"rm_courtyard", {0, 0, 1, 0, 0}}};
    look().CreateRooms("level1");
    look().OpenRoom("rm_onhighway");
  }
  engine::Engine& E() { return h->engine(); }
  engine::Scene& scene() { return E().scene(); }
  game::IntMap& map() { return *E().modules().get<game::IntMap>("int_map"); }
  game::IntMapImpl& look() { return *E().modules().get<game::IntMapImpl>("int_map_impl"); }
  game::CommonImpl& impl() { return *E().modules().get<game::CommonImpl>("common_impl"); }
  std::map<std::string, MapRoomRecord, std::less<>>& rooms() {
    return E().modules().get<game::Common>("common")->runtime().ctx->game->map_rooms;
  }
  std::string room() { return E().modules().get<game::Room>("room")->GetCurrent(); }
  double num(const std::string& o, engine::Prop p) { return scene().num(scene().find(o), p); }
  void open() {
    map().Show();
    h->advance(0.4);
  }
  // A press and release on a room of the map.
  void release(const std::string& r) {
    const std::string pic = "spr_int_map_" + r;
    scene().handler(scene().find(pic), engine::on::Up)->fn(engine::InputEvent{"up", pic, {}, ""});
  }

  std::unique_ptr<harness::Harness> h;
};

TEST_F(Map, RoomsShowTheirStateAndTheMarksFollowTheGameMode) {
  struct Case {
    const char* what;
    MapRoomRecord rec;
    int gamemode;
    std::string task_picture;  // empty: the state icon is transparent
    double colour;
    bool collect_mark;
  };
  const std::string p = "assets/interface/resources/map/";
  const std::vector<Case> cases = {
      {"never opened", {0, 0, 2, 0, 2}, 0, p + "unknown", 1, false},
      {"blocked, greyed", {1, 0, 2, 1, 0}, 2, p + "blocked", 0.5, false},
      {"tasks done in casual mode", {1, 1, 0, 0, 0}, 0, p + "check", 1, false},
      {"tasks done in hardcore mode", {1, 1, 0, 0, 0}, 2, "", 1, false},
      {"collectables left, none found", {1, 1, 0, 0, 2}, 0, p + "check", 1, true},
      {"collectables left, marks off", {1, 1, 0, 0, 2}, 1, "", 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rooms()["rm_street"] = c.rec;
    h->vy_global()["gamemode"] = c.gamemode;
    open();
    const std::string task = "spr_int_map_rm_street_task";
    EXPECT_EQ(num(task, engine::Prop::Alpha), c.task_picture.empty() ? 0 : 1);
    if (!c.task_picture.empty()) {
      EXPECT_EQ(scene().get_prop(task, "picture"), c.task_picture);
    }
    if (c.rec.open) {
      EXPECT_EQ(num("spr_int_map_rm_street_unlock", engine::Prop::R), c.colour);
    }
    EXPECT_EQ(num("spr_int_map_rm_street_collect", engine::Prop::Alpha), c.collect_mark ? 1 : 0);
    map().Close();
    h->advance(0.4);
  }
}

TEST_F(Map, TheRecordOperationsKeepTheirRules) {
  look().DecreaseRoomTasks("rm_courtyard");
  EXPECT_EQ(rooms()["rm_courtyard"].tasks_done, 1);
  look().DecreaseRoomTasks("rm_courtyard");  // below 0: stays done
  EXPECT_EQ(rooms()["rm_courtyard"].open_tasks, -1);
  EXPECT_EQ(rooms()["rm_courtyard"].tasks_done, 1);
  for (int i = 0; i < 5; ++i) look().DecreaseRoomTasks("rm_onhighway");
  EXPECT_EQ(rooms()["rm_onhighway"].tasks_done, 0);  // 99 never reaches 0 here
  look().OpenRoom("rm_street");
  look().BlockRoom("rm_street");
  EXPECT_EQ(rooms()["rm_street"].blocked, 1);
  look().OpenRoom("rm_street");
  EXPECT_EQ(rooms()["rm_street"].blocked, 0);
  EXPECT_EQ(rooms()["rm_street"].open, 1);
}

TEST_F(Map, OneClickTravelsAndGreyedOrBlockedRoomsRefuse) {
  look().OpenRoom("rm_street");
  look().OpenRoom("rm_courtyard");
  look().BlockRoom("rm_courtyard");
  struct Case {
    const char* click;
    bool closes;
    std::string room_after;
  };
  const std::vector<Case> cases = {
      {"rm_courtyard", false, "rm_onhighway"},  // blocked
      {"rm_onhighway", true, "rm_onhighway"},   // the current room: no switch
      {"rm_street", true, "rm_street"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.click);
    open();
    ASSERT_TRUE(E().display().level_paused());
    release(c.click);
    h->advance(1.5);
    EXPECT_EQ(map().open(), !c.closes);
    EXPECT_EQ(room(), c.room_after);
    if (map().open()) {
      map().Close();
      h->advance(0.4);
    }
    EXPECT_FALSE(E().display().level_paused());
  }
}

TEST_F(Map, FromInsideASceneTheHostRoomClosesTheMapAndAnotherRoomTravels) {
  look().OpenRoom("rm_street");
  E().modules().get<game::Common>("common")->GotoRoom("ho_fxshelf");
  h->advance(1.2);
  ASSERT_EQ(room(), "ho_fxshelf");
  open();
  EXPECT_EQ(scene().parent_of("spr_int_map_here"), "obj_int_map_rm_onhighway");
  release("rm_onhighway");
  h->advance(1.2);
  EXPECT_FALSE(map().open());
  EXPECT_EQ(room(), "ho_fxshelf");
  open();
  release("rm_street");
  h->advance(1.2);
  EXPECT_EQ(room(), "rm_street");
}

TEST_F(Map, ClosingAMapThatIsNotOpenChangesNothing) {
  E().display().set_level_paused(true);  // held by someone else, the options dialog say
  map().Close();
  h->advance(0.4);
  EXPECT_TRUE(E().display().level_paused());
  EXPECT_EQ(map().state(), game::IntMap::State::Hidden);
  // Leaving for a bonus room closes the map through the room switch and once more itself.
  E().display().set_level_paused(false);
  open();
  look().GotoAchievements();
  h->advance(0.2);
  E().display().set_level_paused(true);
  h->advance(1.0);
  EXPECT_TRUE(E().display().level_paused());
}

TEST_F(Map, TheCollectablesMarkClearsWhenTheRoomsFigurinesAreFound) {
  look().OpenRoom("rm_street");
  for (const char* f : {"spr_col_figurine_3", "spr_col_figurine_4"}) scene().create(f, engine::Kind::Picture, "rm_street");
  h->vy_global()["collectable"] = engine::Json::array({engine::Json{{"num", 3}, {"first_appearance", true}}});
  impl().collectables().RemoveCollectable();  // as the chapter start
  EXPECT_EQ(h->vy_global()["collect_found"]["rm_street"], 1);
  open();
  EXPECT_EQ(num("spr_int_map_rm_street_collect", engine::Prop::Alpha), 1);
  map().Close();
  h->advance(0.4);
  impl().collectables().GetCollectable(4);
  h->advance(1.5);
  open();
  EXPECT_EQ(num("spr_int_map_rm_street_collect", engine::Prop::Alpha), 0);
}

}  // namespace
