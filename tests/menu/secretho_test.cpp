// The secret room's challenges: the pairs in order with the count falling to 0, the stage change
// that waits for both finds to reach the panel, the lock of the second find, the hint at the
// current pair, the gate dead from the last find, the result window and the best time, and a
// run begun again from stage 1 with the clock at zero.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/animation.hpp"
#include "engine/media.hpp"
#include "engine/timers.hpp"
#include "game/content/menu/secretroom/ho_secretho.hpp"
#include "game/widgets/int_dialog_secretroom.hpp"
#include "game/widgets/interface_hopanels.hpp"
#include "menu/secretroom_fixture.hpp"

namespace secretho_test {
namespace {

using engine::Json;
using game::HoSecretho;
using game::IntDialogSecretroom;

constexpr const char* kCount = "txt_int_taskpanel_task_count_text";

struct Challenge : secretroom::Game {
  int n = 1;
  HoSecretho& hop() { return *E().modules().get<HoSecretho>("ho_secretho" + std::to_string(n)); }
  std::string item(int k) { return hop().Item(k); }
  Json& record() { return h->vy_global()["progress"]["secret"]["win_secretho" + std::to_string(n)]; }
  int stage() { return record()["stage"]["current"].get<int>(); }
  std::string anim() { return prop(hop().StageAnim(), "frame_func").get<std::string>(); }
  bool input(const std::string& o) { return prop(o, "input").get<bool>(); }
  IntDialogSecretroom& clock() { return *E().modules().get<IntDialogSecretroom>(IntDialogSecretroom::kObject); }

  // The secret room with every portal open, entered from the chapter's map.
  void in_room() {
    chapter();
    h->vy_global()["secretroom"]["prize_shown"] = Json::array({1, 1, 1});
    from_map();
    ASSERT_EQ(room(), game::RmSecretroom::kName);
  }
  // A portal's click; the stage-1 intro played out.
  void start(int challenge) {
    n = challenge;
    ASSERT_TRUE(h->click("obj_secretroom_portal_" + std::to_string(n) + "_go"));
    h->advance(1.2);
    ASSERT_EQ(room(), "ho_secretho" + std::to_string(n));
    h->advance(1.0);
    ASSERT_FALSE(locked());
  }
  // Both finds of stage s, and the stage change (or the win) played out.
  void play_pair(int s) {
    ASSERT_TRUE(h->click(item(2 * s - 1)));
    h->advance(0.1);
    ASSERT_TRUE(h->click(item(2 * s)));
    h->advance(4);
  }
  std::set<std::string> hinted(int times) {
    std::set<std::string> seen;
    const auto sub = E().bus().subscribe(game::widget::Command_Effect_ShowHoHint, [&](const Json& m) {
      for (const Json& o : m["hint"]) seen.insert(o["obj_name"].get<std::string>());
      return Json();
    });
    for (int i = 0; i < times; ++i) E().guard([&] { ui().hopanels().TaskPanelHoHintShow(); });
    E().bus().unsubscribe(sub);
    return seen;
  }
};

TEST_F(Challenge, EachChallengeIsSearchedPairByPairWithTheCountFallingToZero) {
  for (int c : {1, 2, 3}) {
    SCOPED_TRACE(c);
    h = std::make_unique<harness::Harness>();
    h->add_fresh_profile();
    in_room();
    start(c);
    const int items = hop().desc().items;
    EXPECT_EQ(prop(kCount, "text"), std::to_string(items));
    for (int s = 1; s <= items / 2; ++s) {
      SCOPED_TRACE(s);
      ASSERT_EQ(stage(), s);
      // Only the pair of the stage takes clicks.
      for (int k = 1; k <= items; ++k) EXPECT_EQ(input(item(k)), k == 2 * s - 1 || k == 2 * s) << k;
      play_pair(s);
      EXPECT_EQ(prop(kCount, "text"), std::to_string(items - 2 * s));
    }
    EXPECT_EQ(record()["done"], 1);
    EXPECT_EQ(record()["found"].size(), static_cast<std::size_t>(items));
  }
}

TEST_F(Challenge, TheSecondFindLocksAndTheStageChangeWaitsForBothFindsToLand) {
  in_room();
  start(1);
  ASSERT_TRUE(h->click(item(1)));
  EXPECT_FALSE(locked()) << "the first find of a pair leaves input free";
  EXPECT_EQ(hop().current_items(), 1);
  EXPECT_TRUE(input(hop().Gate()));
  h->advance(0.4);
  ASSERT_TRUE(h->click(item(2)));
  EXPECT_TRUE(locked());
  EXPECT_EQ(hop().current_items(), 0);
  // The second find is still on its way: stage 1's idle goes on.
  h->advance(0.5);
  EXPECT_EQ(anim(), "func_stage01_anm");
  h->advance(0.5);
  EXPECT_EQ(anim(), "func_stage01_win") << "both finds have landed";
  EXPECT_TRUE(locked());
  h->advance(3);
  EXPECT_EQ(anim(), "func_stage02_anm");
  EXPECT_FALSE(locked()) << "the new list has faded in";
  EXPECT_TRUE(input(item(3)));
  EXPECT_TRUE(input(item(4)));
  EXPECT_FALSE(input(item(1)));
}

TEST_F(Challenge, AHintPointsOnlyAtAnUnfoundItemOfTheCurrentPair) {
  in_room();
  start(1);
  EXPECT_EQ(hinted(12), (std::set<std::string>{item(1), item(2)}));
  play_pair(1);
  ASSERT_TRUE(h->click(item(4)));
  h->advance(1.2);
  EXPECT_EQ(hinted(12), std::set<std::string>{item(3)});
}

TEST_F(Challenge, TheGateIsDeadFromTheLastFindAndTheResultWindowLeadsBack) {
  in_room();
  start(1);
  for (int s = 1; s <= 4; ++s) play_pair(s);
  ASSERT_TRUE(h->click(item(9)));
  EXPECT_TRUE(input(hop().Gate()));
  h->advance(0.1);
  ASSERT_TRUE(h->click(item(10)));
  EXPECT_FALSE(input(hop().Gate()));
  h->advance(1.0);
  EXPECT_EQ(anim(), "func_stage05_win");
  EXPECT_FALSE(E().timers().playing(IntDialogSecretroom::kChallengeTimer)) << "the clock has stopped";
  h->advance(1.5);
  EXPECT_FALSE(locked());
  ASSERT_TRUE(h->click(IntDialogSecretroom::kButton));
  h->advance(2);
  EXPECT_EQ(room(), game::RmSecretroom::kName);
  EXPECT_EQ(progress(), "secret");
  EXPECT_DOUBLE_EQ(prop("spr_secretroom_time_1", "alpha").get<double>(), 1);
  EXPECT_TRUE(h->vy_global()["replay_time"].contains("win_secretho1"));
}

TEST_F(Challenge, OnlyAStrictlyShorterRunReplacesTheBestTime) {
  in_room();
  auto run = [&](double dawdle) {
    start(1);
    h->advance(dawdle);
    for (int s = 1; s <= 5; ++s) play_pair(s);
    ASSERT_TRUE(h->click(IntDialogSecretroom::kButton));
    h->advance(2);
    ASSERT_EQ(room(), game::RmSecretroom::kName);
  };
  run(70);
  const Json first = h->vy_global()["replay_time"]["win_secretho1"];
  EXPECT_EQ(first[1], 1) << "a minute and more";
  run(100);
  EXPECT_EQ(h->vy_global()["replay_time"]["win_secretho1"], first);
  run(0);
  EXPECT_EQ(h->vy_global()["replay_time"]["win_secretho1"][1], 0);
}

TEST_F(Challenge, ARunLeftThroughTheGateStartsAgainAtStageOneWithTheClockAtZero) {
  in_room();
  start(2);
  play_pair(1);
  ASSERT_TRUE(h->click(item(3)));
  h->advance(61);
  ASSERT_EQ(clock().count_timer(), 1);
  ASSERT_TRUE(h->click(hop().Gate()));
  EXPECT_TRUE(E().display().level_paused());
  // "no" goes on with the run.
  E().guard([&] { common().dialog["common"].actions["GoToSecretroomClose"](); });
  EXPECT_FALSE(E().display().level_paused());
  EXPECT_EQ(room(), "ho_secretho2");
  h->advance(1);
  ASSERT_TRUE(h->click(hop().Gate()));
  E().guard([&] { common().dialog["common"].actions["GoToSecretroom2"](); });
  h->advance(1.2);
  ASSERT_EQ(room(), game::RmSecretroom::kName);
  EXPECT_FALSE(h->vy_global().contains("replay_time") && h->vy_global()["replay_time"].contains("win_secretho2"))
      << "a run left early stores no time";
  start(2);
  EXPECT_EQ(stage(), 1);
  EXPECT_EQ(clock().count_timer(), 0);
  EXPECT_EQ(prop(kCount, "text"), "12");
  EXPECT_EQ(record()["found"], Json::array());
  for (int k = 1; k <= 12; ++k) {
    EXPECT_DOUBLE_EQ(prop(item(k), "alpha").get<double>(), 0) << k;
    EXPECT_TRUE(scene().exists(hop().Find(k))) << k;
    // Back in their holder, but for the first pair's, which the panel shows.
    if (k > 2) EXPECT_EQ(scene().parent_of(hop().TaskImg(k)), hop().TaskHolder()) << k;
    else EXPECT_TRUE(scene().exists(hop().TaskImg(k))) << k;
  }
  EXPECT_TRUE(input(item(1)));
  EXPECT_FALSE(input(item(3)));
}

// Won in the menu level, a run ends with the extras room's chosen track and the room's Exit
// leads back to the extras room; won in a chapter, with the background music.
TEST_F(Challenge, AWonRunEndsWithTheMusicOfTheLevelItWasPlayedIn) {
  for (const bool menu : {true, false}) {
    SCOPED_TRACE(menu ? "menu level" : "chapter");
    h = std::make_unique<harness::Harness>();
    h->add_fresh_profile();
    if (menu) {
      menu_extras();
      h->vy_global()["secretroom"]["prize_shown"] = Json::array({1, 1, 1});
      common().runtime().ctx->game->num_track = 3;
      from_extras("std");
    } else {
      in_room();
    }
    start(1);
    for (int s = 1; s <= 5; ++s) play_pair(s);
    ASSERT_TRUE(h->click(IntDialogSecretroom::kButton));
    h->advance(2);
    ASSERT_EQ(room(), game::RmSecretroom::kName);
    std::vector<std::string> music;
    for (const auto& p : E().sound().playing(engine::Channel::Soundtrack))
      if (!p.stopping) music.push_back(p.path);
    ASSERT_FALSE(music.empty());
    if (menu) EXPECT_EQ(music, std::vector<std::string>{"assets/levels/menu/rm_extra/music/soundtrack_3"});
    else EXPECT_EQ(std::count(music.begin(), music.end(), HoSecretho::kMusic), 0);
    ASSERT_TRUE(h->click("obj_secretroom_exit"));
    h->advance(1.2);
    EXPECT_EQ(room(), menu ? "rm_extra" : "rm_onhighway");
    EXPECT_EQ(progress(), "std");
  }
}

}  // namespace
}  // namespace secretho_test
