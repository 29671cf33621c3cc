// The test bot continues a saved chapter 3 in the carousel: it gets through by the game's Skip,
// takes the glove (and the ball with it) out of the compartment and is back in the living room.
#include <gtest/gtest.h>

#include "game/cheater/cheater_bot.hpp"
#include "level3/carousel_fixture.hpp"

namespace carousel_bot_test {
namespace {

struct CarouselBot : carouseltest::Carousel {
  CarouselBot() {
    harness::HarnessOptions opts;
    opts.cheater = true;
    opts.config = {"autobot.auto_start_lvl=\"3\""};
    h = std::make_unique<harness::Harness>(opts);
  }
};

TEST_F(CarouselBot, TheBotGetsThroughTheCarouselBySkipTakesBothPrizesAndEndsInTheLivingRoom) {
  h->add_fresh_profile("cheater");
  store_events(BeforeTheWin(), game::MgCarousel::kName);
  ASSERT_TRUE(h->start_level("level3", engine::Json()));
  h->advance(0.05);
  for (int i = 0; i < 600 && !E().quit_requested() && !(done("get_baseballglove") && room_on_screen() == "rm_insidehouse");
       ++i)
    h->advance(1);
  EXPECT_TRUE(done("win_carousel"));
  EXPECT_EQ(h->get("/progress/std/win_carousel/skip"), 1);
  EXPECT_EQ(h->get("/playedgames/win_carousel"), 1);
  EXPECT_TRUE(done("get_baseballglove"));
  EXPECT_TRUE(done("get_baseballball"));
  EXPECT_TRUE(has("inv_baseballglove"));
  EXPECT_TRUE(has("inv_baseballball"));
  EXPECT_FALSE(h->log_has(game::CheaterBot::kStallNotice));
  EXPECT_EQ(room_on_screen(), "rm_insidehouse");
}

}  // namespace
}  // namespace carousel_bot_test
