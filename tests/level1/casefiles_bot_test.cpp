// The test bot continues a saved chapter 1 in the case files: it skips the game, takes Karen's
// medallion from the opened evidence bag by the hint and goes back to the investigation room.
#include <gtest/gtest.h>

#include "game/cheater/cheater_bot.hpp"
#include "level1/casefiles_fixture.hpp"

namespace casefiles_bot_test {
namespace {

struct CasefilesBot : casefilestest::Casefiles {
  CasefilesBot() {
    harness::HarnessOptions opts;
    opts.cheater = true;
    opts.config = {"autobot.auto_start_lvl=\"1\""};
    h = std::make_unique<harness::Harness>(opts);
  }
};

TEST_F(CasefilesBot, TheBotSkipsTheGameAndTakesTheMedallion) {
  h->add_fresh_profile("cheater");
  store_events(BeforeTheGame(), "mg_casefiles");
  ASSERT_TRUE(h->start_level("level1", engine::Json()));
  h->advance(0.05);
  for (int i = 0; i < 600 && !E().quit_requested() && !done("get_karensmedallion"); ++i) h->advance(1);
  EXPECT_TRUE(done("win_casefiles"));
  EXPECT_EQ(h->get("/progress/std/win_casefiles/skip"), 1);
  EXPECT_EQ(h->get("/playedgames/win_casefiles"), 1);
  EXPECT_TRUE(done("get_karensmedallion"));
  EXPECT_TRUE(has("inv_karensmedallion"));
  EXPECT_FALSE(h->log_has(game::CheaterBot::kStallNotice));
}

}  // namespace
}  // namespace casefiles_bot_test
