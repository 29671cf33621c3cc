// The test bot continues a saved chapter 2 in the shooting game: it gets through the game by its
// skip, watches the escape video and plays on from the road.
#include <gtest/gtest.h>

#include "harness/stand_ins.hpp"
#include "game/cheater/cheater_bot.hpp"
#include "level2/shot_fixture.hpp"

namespace shot_bot_test {
namespace {

struct ShotBot : shottest::Shot {
  ShotBot() {
    harness::HarnessOptions opts;
    opts.cheater = true;
    opts.config = {"autobot.auto_start_lvl=\"2\""};
    h = std::make_unique<harness::Harness>(opts);
  }
};

TEST_F(ShotBot, TheBotGetsThroughTheGameByItsSkipAndPlaysOnFromTheRoad) {
  h->add_fresh_profile("cheater");
  store_events(DoneBefore("win_shot"), game::MgShot::kName);
  ASSERT_TRUE(h->start_level(game::Level2::kName, engine::Json()));
  h->advance(0.05);
  for (int i = 0; i < 600 && !E().quit_requested() && !done("win_shot"); ++i) h->advance(1);
  EXPECT_TRUE(done("win_shot"));
  EXPECT_EQ(h->get("/progress/std/win_shot/skip"), 1);
  EXPECT_TRUE(has(game::MgShot::kBurntGun));
  // The run now reaches through the archive district: it may take a while of game time.
  for (int i = 0; i < 3000 && !E().quit_requested(); ++i) h->advance(1);
  // It plays on from the road into chapter 3, through the vision, the graveyard and the forest
  // walk into the sheriff's yard and on to the first stand-in.
  EXPECT_FALSE(h->log_has(std::string(game::PlaceholderModule::kBotRunEnd) + game::MgShot::kName));
  EXPECT_TRUE(done("win_inthepast"));
  EXPECT_TRUE(done("win_throughforest"));
}

}  // namespace
}  // namespace shot_bot_test
