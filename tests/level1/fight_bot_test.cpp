// The test bot continues a saved chapter 1 in the fight before its first opening: it waits out the
// opening, skips the game by its skip button and is back on the bridge with the fight won.
#include <gtest/gtest.h>

#include "harness/stand_ins.hpp"
#include "game/cheater/cheater_bot.hpp"
#include "level1/fight_fixture.hpp"

namespace fight_bot_test {
namespace {

struct FightBot : fighttest::Fight {
  FightBot() {
    harness::HarnessOptions opts;
    opts.cheater = true;
    opts.config = {"autobot.auto_start_lvl=\"1\""};
    h = std::make_unique<harness::Harness>(opts);
  }
};

TEST_F(FightBot, TheBotGetsThroughTheFightByItsSkip) {
  h->add_fresh_profile("cheater");
  store_events(BeforeTheFight(), "mg_fight");
  ASSERT_TRUE(h->start_level("level1", engine::Json()));
  h->advance(0.05);
  for (int i = 0; i < 600 && !E().quit_requested() && !done("win_fight"); ++i) h->advance(1);
  h->advance(3);
  EXPECT_TRUE(done("opn_fight"));
  EXPECT_TRUE(done("win_fight"));
  EXPECT_EQ(h->get("/progress/std/win_fight/skip"), 1);
  EXPECT_EQ(h->get("/playedgames/win_fight"), 1);
  EXPECT_FALSE(h->log_has(std::string(game::PlaceholderModule::kBotRunEnd) + "mg_fight"));
  EXPECT_FALSE(h->log_has(game::CheaterBot::kStallNotice));
  // The won fight leads back to the bridge, where the run goes on.
  EXPECT_EQ(room_on_screen(), "rm_bridge");
}

}  // namespace
}  // namespace fight_bot_test
