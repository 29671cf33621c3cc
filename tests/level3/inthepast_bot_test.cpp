// The test bot continues a saved chapter 3 in the vision: it gets through by the game's Skip,
// its next press lands on the click area that waits over the whole screen, and the story goes on
// in the graveyard.
#include <gtest/gtest.h>

#include "game/cheater/cheater_bot.hpp"
#include "level3/inthepast_fixture.hpp"

namespace inthepast_bot_test {
namespace {

struct VisionBot : inthepasttest::Vision {
  VisionBot() {
    harness::HarnessOptions opts;
    opts.cheater = true;
    opts.config = {"autobot.auto_start_lvl=\"3\""};
    h = std::make_unique<harness::Harness>(opts);
  }
};

TEST_F(VisionBot, TheBotSkipsTheVisionClicksThroughTheEndAndGoesOnInTheGraveyard) {
  h->add_fresh_profile("cheater");
  store_events(BeforeTheWin(), inthepasttest::M::kName);
  ASSERT_TRUE(h->start_level("level3", engine::Json()));
  h->advance(0.05);
  for (int i = 0; i < 600 && !E().quit_requested() && !done("win_inthepast"); ++i) h->advance(1);
  advance(3);
  EXPECT_TRUE(done("opn_inthepast"));
  EXPECT_TRUE(done("win_inthepast"));
  EXPECT_EQ(h->get("/progress/std/win_inthepast/skip"), 1);
  EXPECT_EQ(h->get("/playedgames/win_inthepast"), 1);
  EXPECT_TRUE(h->get("/noskipgames/win_inthepast").is_null());
  EXPECT_FALSE(h->log_has(game::CheaterBot::kStallNotice));
  EXPECT_EQ(room_on_screen(), inthepasttest::M::kNextRoom);
}

}  // namespace
}  // namespace inthepast_bot_test
