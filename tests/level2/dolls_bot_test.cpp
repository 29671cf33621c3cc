// The test bot continues a saved chapter 2 in the dolls: it gets through by the game's Skip, takes
// the ladle and the music-box cylinder out of the open box and is back in the kitchen.
#include <gtest/gtest.h>

#include "game/cheater/cheater_bot.hpp"
#include "level2/dolls_fixture.hpp"

namespace dolls_bot_test {
namespace {

struct DollsBot : dollstest::Dolls {
  DollsBot() {
    harness::HarnessOptions opts;
    opts.cheater = true;
    opts.config = {"autobot.auto_start_lvl=\"2\""};
    h = std::make_unique<harness::Harness>(opts);
  }
};

TEST_F(DollsBot, TheBotGetsThroughTheDollsBySkipTakesBothItemsAndEndsInTheKitchen) {
  h->add_fresh_profile("cheater");
  store_events(BeforeTheWin(), game::MgDolls::kName);
  ASSERT_TRUE(h->start_level("level2", engine::Json()));
  h->advance(0.05);
  // The run goes on in the kitchen; it is followed until both items are in the bar there.
  for (int i = 0; i < 600 && !E().quit_requested() && !(done("get_musicboxcylinder") && room_on_screen() == "rm_kitchen");
       ++i)
    h->advance(1);
  EXPECT_TRUE(done("win_dolls"));
  EXPECT_EQ(h->get("/progress/std/win_dolls/skip"), 1);
  EXPECT_EQ(h->get("/playedgames/win_dolls"), 1);
  EXPECT_TRUE(done("get_ladle"));
  EXPECT_TRUE(done("get_musicboxcylinder"));
  EXPECT_TRUE(has("inv_ladle"));
  EXPECT_TRUE(has("inv_musicboxcylinder"));
  EXPECT_FALSE(h->log_has(game::CheaterBot::kStallNotice));
  EXPECT_EQ(room_on_screen(), "rm_kitchen");
}

}  // namespace
}  // namespace dolls_bot_test
