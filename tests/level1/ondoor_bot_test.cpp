// The test bot continues a saved chapter 1 in the street with the wrought door's symbols placed:
// the hint leads it through the door's gate into the stone ring, which it skips, and on into the
// courtyard through the opened door.
#include <gtest/gtest.h>

#include "harness/stand_ins.hpp"
#include "game/cheater/cheater_bot.hpp"
#include "level1/ondoor_fixture.hpp"

namespace ondoor_bot_test {
namespace {

struct OndoorBot : ondoortest::Ondoor {
  OndoorBot() {
    harness::HarnessOptions opts;
    opts.cheater = true;
    opts.config = {"autobot.auto_start_lvl=\"1\""};
    h = std::make_unique<harness::Harness>(opts);
  }
};

TEST_F(OndoorBot, TheBotGetsThroughTheRingByItsSkip) {
  h->add_fresh_profile("cheater");
  store_events(BeforeTheRing(), "rm_street");
  ASSERT_TRUE(h->start_level("level1", engine::Json()));
  h->advance(0.05);
  for (int i = 0; i < 600 && !E().quit_requested() && !done("clk_courtyardfirst"); ++i) h->advance(1);
  EXPECT_TRUE(done("win_ondoor"));
  EXPECT_EQ(h->get("/progress/std/win_ondoor/skip"), 1);
  EXPECT_EQ(h->get("/playedgames/win_ondoor"), 1);
  EXPECT_FALSE(h->log_has(std::string(game::PlaceholderModule::kBotRunEnd) + "mg_ondoor"));
  EXPECT_FALSE(h->log_has(game::CheaterBot::kStallNotice));
  EXPECT_TRUE(done("clk_courtyardfirst"));
}

}  // namespace
}  // namespace ondoor_bot_test
