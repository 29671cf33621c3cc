// The test bot continues a saved chapter 1 on the bridge with the hatchet and the monogram in hand:
// it cuts the planks, opens the bag, finds the seven items by the search's hint and ends the
// chapter; the outro hands over to chapter 2.
#include <gtest/gtest.h>

#include "harness/stand_ins.hpp"
#include "game/cheater/cheater_bot.hpp"
#include "level1/bridge_fixture.hpp"

namespace bridge_bot_test {
namespace {

struct BridgeBot : bridgetest::Bridge {
  BridgeBot() {
    harness::HarnessOptions opts;
    opts.cheater = true;
    opts.config = {"autobot.auto_start_lvl=\"1\""};
    h = std::make_unique<harness::Harness>(opts);
  }
};

TEST_F(BridgeBot, TheBotEndsTheChapterByTheBridgesHints) {
  start_bridge(Upto("use_hatchet"), {"inv_hatchet", "inv_ldmonogram"});
  for (int i = 0; i < 300 && !E().quit_requested() && !done("win_onbridge"); ++i) h->advance(1);
  EXPECT_TRUE(done("use_hatchet"));
  EXPECT_TRUE(done("use_ldmonogram"));
  EXPECT_TRUE(done("win_onbridge"));
  EXPECT_FALSE(h->log_has(game::CheaterBot::kStallNotice));
  EXPECT_FALSE(h->log_has("bbt_wrongapply"));
  for (int i = 0; i < 20 && room_on_screen() != "rm_neartown"; ++i) h->advance(1);
  EXPECT_EQ(room_on_screen(), "rm_neartown");
}

}  // namespace
}  // namespace bridge_bot_test
