// The replay result window: the time form, the best time kept only when beaten, the replay clock
// in a chapter as in the menu (a run past a minute, a timer that ran out uncounted), and the
// pop-in, the button and the way back to the extras room or the secret room.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input.hpp"
#include "engine/layout.hpp"
#include "engine/media.hpp"
#include "engine/profiles.hpp"
#include "engine/timers.hpp"
#include "game/services/interface_impl.hpp"
#include "game/content/menu/secretroom/rm_secretroom/rm_secretroom.hpp"
#include "game/core/common.hpp"
#include "game/widgets/int_dialog_secretroom.hpp"
#include "game/core/room.hpp"
#include "game/core/saved_state.hpp"
#include "harness/chapter_harness.hpp"
#include "harness/fixture_chapter.hpp"
#include "harness/harness.hpp"

namespace replay_window_test {
namespace {

using engine::Json;
using game::IntDialogSecretroom;
using Time = IntDialogSecretroom::Time;

TEST(ReplayTimeText, ShortBelowAnHourLongFromOneHourOn) {
  const std::vector<std::pair<Time, const char*>> cases = {
      {{0, 7, 5}, "7:05"}, {{0, 0, 7}, "0:07"}, {{0, 12, 30}, "12:30"}, {{0, 59, 58}, "59:58"},
      {{1, 5, 9}, "1:05:09"}, {{1, 0, 2}, "1:00:02"}, {{2, 41, 17}, "2:41:17"},
  };
  for (const auto& [t, text] : cases) EXPECT_EQ(IntDialogSecretroom::TimeText(t), text);
}

// The menu level, with the window registered as every level registers it, and a replayed
// scene on screen.
struct ReplayWindow : ::testing::Test {
  ReplayWindow() {
    h = std::make_unique<harness::Harness>();
    E().scene().create("mg_fxpuzzle", engine::Kind::Plain, engine::Scene::kLevelLayer);
    E().guard([&] { E().modules().get<game::Common>("common")->GotoRoom("mg_fxpuzzle"); });
  }
  engine::Engine& E() { return h->engine(); }
  IntDialogSecretroom& window() { return *E().modules().get<IntDialogSecretroom>(IntDialogSecretroom::kObject); }
  std::string text(const char* o) { return E().scene().get_prop(o, "text").get<std::string>(); }
  // The extras room's replay clock from 0:00, running in the level.
  void start_clock() { ASSERT_TRUE(E().modules().call("rm_extra", "StartChallengeTimer", {engine::Scene::kLevelLayer})); }
  // A run of the given minutes and seconds on the clock.
  void run(int minutes, int seconds) {
    start_clock();
    h->advance(minutes * 60.0 + seconds + 0.01);
  }
  std::unique_ptr<harness::Harness> h;
};

TEST_F(ReplayWindow, TheBestTimeIsKeptUnlessBeatenAndBothTimesShow) {
  struct Case {
    const char* name;
    Json stored;  // null: no record yet; "none": no replay_time table at all; "no table": a list instead
    int minutes, seconds;
    Json record_after;
    const char* run_text;
    const char* best_text;
  };
  const std::vector<Case> cases = {
      {"first run", nullptr, 7, 5, Json::array({0, 7, 5}), "7:05", "7:05"},
      {"slower run", Json::array({0, 5, 0}), 7, 5, Json::array({0, 5, 0}), "7:05", "5:00"},
      {"as fast", Json::array({0, 7, 5}), 7, 5, Json::array({0, 7, 5}), "7:05", "7:05"},
      {"faster run", Json::array({0, 9, 0}), 7, 5, Json::array({0, 7, 5}), "7:05", "7:05"},
      {"first run past an hour", nullptr, 65, 9, Json::array({1, 5, 9}), "1:05:09", "1:05:09"},
      {"short best beside a long run", Json::array({0, 59, 58}), 60, 2, Json::array({0, 59, 58}), "1:00:02", "59:58"},
      {"inside the first minute", nullptr, 0, 7, Json::array({0, 0, 7}), "0:07", "0:07"},
      {"damaged record", "x", 3, 0, Json::array({0, 3, 0}), "3:00", "3:00"},
      {"no table: one is made", "none", 2, 0, Json::array({0, 2, 0}), "2:00", "2:00"},
      {"a table of the wrong kind: a fresh one is made", "no table", 4, 0, Json::array({0, 4, 0}), "4:00", "4:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Json& vy = E().profiles().vy_global();
    vy["replay_time"] = Json::object();
    if (c.stored == "none") vy.erase("replay_time");
    else if (c.stored == "no table") vy["replay_time"] = Json::array({"win_fxpuzzle", 1});
    else if (!c.stored.is_null()) vy["replay_time"]["win_fxpuzzle"] = c.stored;
    run(c.minutes, c.seconds);
    E().guard([&] { window().StopTimer(); });
    EXPECT_FALSE(E().timers().playing(IntDialogSecretroom::kChallengeTimer));
    EXPECT_EQ(vy["replay_time"]["win_fxpuzzle"], c.record_after);
    EXPECT_EQ(text(IntDialogSecretroom::kRunText), c.run_text);
    EXPECT_EQ(text(IntDialogSecretroom::kBestText), c.best_text);
  }
}

TEST_F(ReplayWindow, AMinuteTheTimerRanOutOnWithoutCountingItCarries) {
  start_clock();
  E().timers().set_on_end(IntDialogSecretroom::kChallengeTimer, {});
  h->advance(60.5);
  const Time t = window().RunTime();
  EXPECT_EQ(IntDialogSecretroom::TimeText(t), "1:00");
}

TEST_F(ReplayWindow, TheButtonOrTheExitAreaLeadBackToWhereTheRunStarted) {
  struct Case {
    const char* name;
    bool in_secretroom;
    bool by_exit_area;
    const char* room_after;
    const char* progress_after;  // the secret room runs under its own type once it opens
  };
  const std::vector<Case> cases = {
      {"replay from the extras room", false, false, "rm_extra", "std"},
      {"secret-room challenge", true, true, game::RmSecretroom::kName, "secret"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The menu level loads the secret room's module; a room object stands in for its layout.
    if (c.in_secretroom && !E().scene().exists(game::RmSecretroom::kName)) {
      ASSERT_TRUE(E().layouts().load_value({{"objects", {{{"name", game::RmSecretroom::kName}}}}}, game::Room::kHub,
                                           "test secret room"));
      if (!E().modules().find(game::RmSecretroom::kName)) E().load_module(game::RmSecretroom::kPath)->Init();
    }
    if (auto* secret = E().modules().get<game::RmSecretroom>(game::RmSecretroom::kName)) secret->in_secretroom = c.in_secretroom;
    E().guard([&] { E().modules().get<game::InterfaceImpl>("interface_impl")->ShowStarsWindow(); });
    EXPECT_TRUE(E().scene().get_prop(IntDialogSecretroom::kObject, "visible").get<bool>());
    h->advance(0.7);
    EXPECT_TRUE(E().scene().get_prop(IntDialogSecretroom::kObject, "input").get<bool>());
    // The exit area lies around the window's body: pressed beside it.
    if (c.by_exit_area) ASSERT_TRUE(h->run("press 40 40").ok() && h->run("release 40 40").ok());
    else ASSERT_TRUE(h->click(IntDialogSecretroom::kButton));
    EXPECT_FALSE(E().scene().get_prop(IntDialogSecretroom::kObject, "input").get<bool>());
    h->advance(0.7);
    EXPECT_FALSE(E().scene().get_prop(IntDialogSecretroom::kObject, "visible").get<bool>());
    h->advance(1.2);
    EXPECT_EQ(E().modules().get<game::Room>("room")->GetCurrent(), c.room_after);
    EXPECT_EQ(h->get("/currentprogress"), c.progress_after);
  }
}

// The window pops in (its exit area answers only once it is in) and pops out, and the way back
// runs once the pop-out has ended.
TEST_F(ReplayWindow, ThePopInAndPopOutPlayAndTheWayBackFollowsThePopOut) {
  auto body_scale = [&] { return E().scene().get_prop(IntDialogSecretroom::kBody, "scale_x").get<double>(); };
  auto visible = [&] { return E().scene().get_prop(IntDialogSecretroom::kObject, "visible").get<bool>(); };
  game::SavedState(E()).set_currentprogress("secret");
  E().guard([&] { E().modules().get<game::InterfaceImpl>("interface_impl")->ShowStarsWindow(); });
  h->advance(0.2);
  EXPECT_GT(body_scale(), 0);
  EXPECT_LT(body_scale(), 1) << "popping in";
  // Beside the body while it pops in: the exit area is not bound yet.
  ASSERT_TRUE(h->run("press 40 40").ok() && h->run("release 40 40").ok());
  h->advance(0.5);
  EXPECT_TRUE(visible());
  EXPECT_DOUBLE_EQ(body_scale(), 1);
  EXPECT_EQ(h->get("/currentprogress"), "secret");

  ASSERT_TRUE(h->click(IntDialogSecretroom::kButton));
  h->advance(0.3);
  EXPECT_TRUE(visible()) << "popping out";
  EXPECT_GT(body_scale(), 0);
  EXPECT_LT(body_scale(), 1);
  EXPECT_EQ(h->get("/currentprogress"), "secret") << "the way back waits for the pop-out";
  h->advance(0.35);
  EXPECT_FALSE(visible());
  EXPECT_EQ(h->get("/currentprogress"), "std");
  h->advance(1.2);
  EXPECT_EQ(E().modules().get<game::Room>("room")->GetCurrent(), "rm_extra");
}

TEST(ReplayWindowInAChapter, TheClockRunsInAChapterLevelToo) {
  fixture::ChapterPlan plan;
  plan.widgets = true;
  const auto owner = fixture::in_chapter(fixture::chapter_options(plan));
  harness::Harness& h = *owner;
  ASSERT_EQ(h.engine().current_start().level, "level1");
  auto* window = h.engine().modules().get<IntDialogSecretroom>(IntDialogSecretroom::kObject);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(h.engine().modules().call("rm_extra", "StartChallengeTimer", {engine::Scene::kLevelLayer}));
  h.advance(125.01);
  EXPECT_EQ(IntDialogSecretroom::TimeText(window->RunTime()), "2:05");
}

}  // namespace
}  // namespace replay_window_test
