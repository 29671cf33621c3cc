// The fixture chapter's mini-game played through the chapter: the frame goes up on entry and down
// on leaving, the skip recharge is resumed under a changed game mode, reset and skip reach the game
// through the puzzle protocol, and the win is timed, judged and leads back to the host room.
#include <gtest/gtest.h>

#include "engine/profiles.hpp"
#include "engine/timers.hpp"
#include "game/services/interface_impl.hpp"
#include "game/services/input_lock.hpp"
#include "game/widgets/int_button_skip.hpp"
#include "game/core/messages.hpp"
#include "harness/fixture_chapter.hpp"
#include "harness/harness.hpp"

namespace fixture_minigame_test {
namespace {

using engine::Json;
using fixture::FixtureMiniGame;

// A room's Open runs one clock step before the switch's last step.
constexpr double kStep = 1.0 / 60 + 1e-9;

struct MiniGamePlay : ::testing::Test {
  MiniGamePlay() {
    fixture::ChapterPlan plan;
    plan.widgets = true;
    plan.rooms.push_back(FixtureMiniGame::kRoom);
    plan.events.push_back(FixtureMiniGame::kWin);
    harness::HarnessOptions opts;
    opts.extra_asset_roots = {harness::fixture("chapter")};
    opts.config = {"skip_time.adv=60"};
    opts.before_boot = [this, plan](engine::Engine& e) { journal = fixture::install(e, plan); };
    h = std::make_unique<harness::Harness>(opts);
    auto& p = E().profiles();
    EXPECT_TRUE(p.add("Tester"));
    EXPECT_TRUE(p.set_current("Tester"));
    common().ProfileInit();
    h->vy_global()["gamemode"] = 1;  // advanced
    EXPECT_TRUE(p.save());
  }

  void start_chapter(const std::map<std::string, Json>& stored = {}) {
    for (const auto& [ev, rec] : stored) h->vy_global()["progress"]["std"][ev] = rec;
    ASSERT_TRUE(E().profiles().save());
    common().LevelSwitch("level1");
    h->advance(1.2);
    ASSERT_EQ(room_on_screen(), "rm_fxa");
  }
  void go(const std::string& room) {
    common().GotoRoom(room);
    h->advance(1.0);
    ASSERT_EQ(room_on_screen(), room);
  }

  engine::Engine& E() { return h->engine(); }
  game::Common& common() { return *E().modules().get<game::Common>("common"); }
  game::CommonImpl& impl() { return *E().modules().get<game::CommonImpl>("common_impl"); }
  FixtureMiniGame& game() { return *E().modules().get<FixtureMiniGame>(FixtureMiniGame::kRoom); }
  std::string room_on_screen() { return common().CurrentPlace(); }
  Json& vy() { return h->vy_global(); }
  Json& record() { return vy()["progress"]["std"][FixtureMiniGame::kWin]; }
  int count(const std::string& id) { return vy()["achiev"][id]["count"].get<int>(); }
  double skip_left() { return E().timers().time(game::IntButtonSkip::kReloadTimer); }
  bool locked() { return impl().input_lock().lock_state; }
  const std::vector<std::string>& notices() { return E().modules().get<game::InterfaceImpl>("interface_impl")->notices; }

  std::unique_ptr<harness::Harness> h;
  std::shared_ptr<fixture::Journal> journal;
};

TEST_F(MiniGamePlay, EnterLeaveReEnterResetSkipAndWin) {
  start_chapter();

  // Enter: the frame goes up for the first time and the visit is timed.
  go(FixtureMiniGame::kRoom);
  EXPECT_EQ(record()["start"], 1);
  EXPECT_EQ(record()["skiptimer"], 1);
  EXPECT_EQ(record()["stage"], 1);
  EXPECT_EQ(record()["skip"], 0);
  EXPECT_NEAR(skip_left(), 60, kStep);
  EXPECT_EQ(vy()["start_room"], (Json::array({{{"scene", "mg_fxlock"}, {"entries", 1}}})));
  EXPECT_EQ(E().scene().parent_of(game::Achievements::kVisitTimer), "mg_fxlock");

  // Play a little and leave a little before half of the recharge has run.
  ASSERT_TRUE(h->click("obj_fxlock_pin1"));
  EXPECT_EQ(record()["stage"], 2);
  h->advance(29.5);
  go("rm_fxa");
  EXPECT_NEAR(record()["skiptimer"].get<double>(), 0.5, 0.01);

  // Switch to the custom mode with 90 s skips, then enter again: half of 90 s is left.
  vy()["gamemode"] = 3;
  vy()["custom_gamemode"]["use_skip"] = 1;
  vy()["custom_gamemode"]["skip_time"] = 90;
  common().UpdateGameMode(3);
  go(FixtureMiniGame::kRoom);
  EXPECT_NEAR(skip_left(), 45, kStep);
  EXPECT_EQ(record()["stage"], 2);
  EXPECT_EQ(vy()["start_room"], (Json::array({{{"scene", "mg_fxlock"}, {"entries", 2}}})));

  // The reset button: under the input lock, back to the first stage.
  E().bus().send(game::msg::Event_ButtonReset_Click);
  EXPECT_TRUE(locked());
  h->advance(0.6);
  EXPECT_FALSE(locked());
  EXPECT_EQ(record()["stage"], 1);

  // The charged skip button asks first; the confirmation's yes solves the puzzle by the game's
  // own win, which is not judged.
  E().bus().send(game::msg::Event_ButtonSkip_Click, {{"skip_ready", true}});
  h->advance(0.35);
  EXPECT_EQ(record()["skip"], 0);
  ASSERT_TRUE(h->click("dialog_common_button_left"));
  EXPECT_EQ(record()["skip"], 1);
  h->advance(0.6);
  EXPECT_TRUE(game().winning());
  EXPECT_EQ(impl().achievements().pause_achiev, 1);
  EXPECT_EQ(vy()["start_room"], Json::array());
  h->advance(0.6);
  EXPECT_EQ(record()["done"], 1);
  EXPECT_EQ(vy()["playedgames"], (Json{{"win_fxlock", 1}}));
  EXPECT_EQ(vy()["noskipgames"], Json::object());
  EXPECT_EQ(impl().achievements().pause_achiev, 0);
  for (const char* id : {"one_mg_less_one_min", "one_mg_without_skip"}) EXPECT_EQ(count(id), 0) << id;
  h->advance(1.0);
  EXPECT_EQ(room_on_screen(), "rm_fxa");
  EXPECT_FALSE(locked());
  EXPECT_EQ(journal->count("mg_fxlock.Skip"), 1);
  EXPECT_EQ(journal->count("mg_fxlock.Reset"), 1);
}

TEST_F(MiniGamePlay, AQuickWinWithoutSkipEarnsItsNoticesAtTheEndOfTheWin) {
  start_chapter();
  go(FixtureMiniGame::kRoom);
  h->advance(20);
  ASSERT_TRUE(h->click("obj_fxlock_pin1"));
  ASSERT_TRUE(h->click("obj_fxlock_pin2"));
  EXPECT_TRUE(game().winning());
  EXPECT_TRUE(notices().empty());  // held back while the win plays
  h->advance(0.6);
  EXPECT_EQ(record()["done"], 1);
  EXPECT_EQ(count("one_mg_less_one_min"), 1);
  for (const char* id : {"one_mg_without_skip", "three_mg_without_skip", "all_mg_without_skip"}) EXPECT_EQ(count(id), 1) << id;
  EXPECT_EQ(vy()["noskipgames"], (Json{{"win_fxlock", 1}}));
  EXPECT_EQ(notices(), (std::vector<std::string>{"one_mg_less_one_min", "one_mg_without_skip"}));
  h->advance(1.0);
  EXPECT_EQ(room_on_screen(), "rm_fxa");

  // The won game is entered without its frame, and its win handler restores it.
  const Json won = record();
  go(FixtureMiniGame::kRoom);
  EXPECT_TRUE(journal->has("mg_fxlock.restore_won"));
  go("rm_fxa");
  EXPECT_EQ(record(), won);
}

TEST_F(MiniGamePlay, AStoredStageThatIsNotAStageStartsTheGameOver) {
  start_chapter({{FixtureMiniGame::kWin, {{"done", 0}, {"start", 1}, {"stage", 7}, {"skip", 0}, {"skiptimer", 0.5}}}});
  go(FixtureMiniGame::kRoom);
  EXPECT_TRUE(h->log_has("mg_fxlock: stage 7 is not a stage; the game starts over"));
  EXPECT_EQ(record()["stage"], 1);
  EXPECT_NEAR(skip_left(), 30, kStep);
  EXPECT_FALSE(game().winning());
}

}  // namespace
}  // namespace fixture_minigame_test
