// What lies beside the field: a press on the screen's edge (a black bar of a 16:9 screen without
// the wide-screen mode, the edge of a wide screen) while a video plays reaches nothing of the
// interface, the eye counter's way into the secret room included; and the secret room left for
// another bonus room and the chapter gives the player's own type back, so no save holds "secret".
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/profiles.hpp"
#include "engine/services.hpp"
#include "game/services/interface_impl.hpp"
#include "game/core/saved_state.hpp"
#include "game/services/minigame_frame.hpp"
#include "game/content/chapter4/mg_battle/mg_battle.hpp"
#include "game/content/chapter4/rm_onfarm/rm_onfarm.hpp"
#include "harness/files.hpp"
#include "level4/chapter4_fixture.hpp"

namespace screen_edges_test {
namespace {

using chaptertest::kDone;
using game::RmOnfarm;

constexpr const char* kEyeCounter = "spr_int_bonus2";
constexpr const char* kSecretRoom = "rm_secretroom";

struct Shape {
  const char* name;
  int w, h;
  bool wide;
};
const Shape kShapes[] = {{"16:9 without the wide-screen mode", 1366, 768, false},
                         {"21:9 in the wide-screen mode", 2560, 1080, true}};

struct Edges : level4test::Chapter4 {
  void boot(const Shape& s) {
    harness::HarnessOptions opts;
    opts.screen_w = s.w;
    opts.screen_h = s.h;
    h = std::make_unique<harness::Harness>(opts);
    E().display().set_wide_screen(s.wide);
  }
  std::string type() { return h->get("/currentprogress").get<std::string>(); }
  // A press and release on the eye counter, where it waits beside the field.
  void press_counter() {
    const engine::Point at = E().scene().field_position(kEyeCounter);
    // On the widest screens the counter lies past the screen's edge: the press goes to the edge.
    const engine::Rect screen = E().display().screen_field();
    const double x = std::min(at.x + 40, screen.x + screen.w - 2), y = at.y;
    ASSERT_TRUE(x > engine::Display::kFieldW || x < 0) << "the counter lies beside the field";
    const std::string p = std::to_string(x) + " " + std::to_string(y);
    for (const char* step : {"press ", "release "}) {
      const auto o = h->run(step + p);
      ASSERT_TRUE(o.ok()) << o.message;
    }
    advance(1.5);
  }
  void wait_video(double most = 12) {
    for (double t = 0; t < most && video(); t += 0.5) advance(0.5);
    advance(1.5);
  }
};

// Without a video the counter takes the press: the test reaches it where the player would.
TEST_F(Edges, TheCounterBesideTheFieldLeadsIntoTheSecretRoomWhenNothingPlays) {
  boot(kShapes[0]);
  continue_in(Upto(RmOnfarm::kBeginEvent, {{RmOnfarm::kBeginEvent, kDone}}), RmOnfarm::kName);
  press_counter();
  EXPECT_EQ(room_on_screen(), kSecretRoom);
}

TEST_F(Edges, APressBesideTheLocalMapsVideoReachesNothingAndItsEndRecordsTheTownRuins) {
  for (const Shape& s : kShapes) {
    SCOPED_TRACE(s.name);
    boot(s);
    continue_in(Upto(RmOnfarm::kBeginEvent, {{RmOnfarm::kBeginEvent, kDone}}), RmOnfarm::kName);
    give("inv_localmap");
    use("inv_localmap", "obj_onfarm_use_localmap", 0.5);
    ASSERT_TRUE(video());
    advance(1);
    press_counter();
    EXPECT_EQ(room_on_screen(), RmOnfarm::kName);
    EXPECT_EQ(type(), "ext");
    wait_video();
    EXPECT_EQ(room_on_screen(), RmOnfarm::kTownRuins);
    EXPECT_EQ(type(), "ext");
    EXPECT_EQ(h->get("/progress/ext/common/currentroom"), RmOnfarm::kTownRuins);
  }
}

TEST_F(Edges, APressBesideTheBattlesWinVideoReachesNothingAndTheStoryGoesOn) {
  boot(kShapes[0]);
  continue_in(Upto("win_battle", {{"win_battle", {{"done", 0}, {"start", 1}}}}), game::MgBattle::kName);
  ASSERT_TRUE(services().minigame().RunPuzzleOp(game::MiniGameFrame::PuzzleOp::Skip));
  for (int i = 0; i < 20 && !video(); ++i) advance(0.5);
  ASSERT_TRUE(video());
  press_counter();
  EXPECT_EQ(type(), "ext");
  wait_video();
  EXPECT_EQ(room_on_screen(), game::MgBattle::kHostRoom);
  EXPECT_EQ(type(), "ext");
  EXPECT_TRUE(done("win_battle"));
}

// Under the input lock the widest screen's left edge takes nothing either: an achievement's notice
// standing there leads nowhere until the lock ends.
TEST_F(Edges, UnderTheLockANoticeOnTheWideScreensLeftEdgeTakesNoPress) {
  boot(kShapes[1]);
  continue_in(Upto(RmOnfarm::kBeginEvent, {{RmOnfarm::kBeginEvent, kDone}}), RmOnfarm::kName);
  const auto& def = game::SavedState::kAchievements.at(0);
  h->vy_global()["achiev"][def.id]["count"] = def.target;
  E().guard([&] { E().modules().get<game::InterfaceImpl>("interface_impl")->ShowAchiev(def.id); });
  advance(1.2);
  open(RmOnfarm::kHouseDoorGate, RmOnfarm::kHouseDoor);
  ASSERT_TRUE(click("obj_lvl4housedoor_use_farmkey"));
  advance(0.1);
  ASSERT_TRUE(locked());
  const engine::Point at = E().scene().field_position("spr_int_achiev_1");
  ASSERT_LT(at.x + 20, -171) << "the notice lies beyond a 16:9 screen's edge";
  const std::string p = std::to_string(at.x + 20) + " " + std::to_string(at.y);
  for (const char* step : {"press ", "release "}) {
    const auto o = h->run(step + p);
    ASSERT_TRUE(o.ok()) << o.message;
  }
  advance(1.5);
  EXPECT_EQ(room_on_screen(), RmOnfarm::kName);
}

// The map's way into the secret room, out of it into the achievements room and back to the
// chapter, and in again: the type in play outside the secret room and in the file after a quit
// is the player's.
TEST_F(Edges, TheSecretRoomLeftForTheAchievementsRoomGivesThePlayersTypeBackAndAQuitStoresIt) {
  boot(kShapes[0]);
  continue_in(Upto(RmOnfarm::kBeginEvent, {{RmOnfarm::kBeginEvent, kDone}}), RmOnfarm::kName);
  auto into_secret_room = [this] {
    ASSERT_TRUE(click("obj_int_button_map"));
    advance(1.5);
    ASSERT_TRUE(click("obj_int_map_btn_secretroom"));
    advance(1.5);
    ASSERT_EQ(room_on_screen(), kSecretRoom);
    EXPECT_EQ(type(), "secret");
  };
  into_secret_room();
  // The map's way into the achievements room, as its button takes it (the map is shut here).
  E().modules().call("int_map_impl", "GotoAchievements");
  advance(1.5);
  ASSERT_EQ(room_on_screen(), "rm_achievements");
  EXPECT_EQ(type(), "ext") << "only the secret room runs under \"secret\"";
  ASSERT_TRUE(click("obj_achievements_exit"));
  advance(1.5);
  ASSERT_EQ(room_on_screen(), RmOnfarm::kName);
  EXPECT_EQ(type(), "ext");
  into_secret_room();
  ASSERT_EQ(h->run("quit").status, app::Outcome::Status::Quit);
  int files = 0;
  for (const auto& f : std::filesystem::directory_iterator(h->data_dir() + "/profiles")) {
    const engine::Json j = engine::Json::parse(harness::read(f.path()), nullptr, false);
    if (!j.is_object() || !j.contains("vy_global")) continue;
    ++files;
    EXPECT_EQ(j["vy_global"].value("currentprogress", ""), "ext") << f.path();
  }
  EXPECT_EQ(files, 1);
}

}  // namespace
}  // namespace screen_edges_test
