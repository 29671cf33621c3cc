// The test bot continues a saved chapter 1 in the car trunk: the hints lead it to turn the cube,
// to slide the strip and to click each symbol once it is in place, then to the badge; the win
// dialog's click takes it back to the bridge.
#include <gtest/gtest.h>

#include "harness/stand_ins.hpp"
#include "game/cheater/cheater_bot.hpp"
#include "level1/intrunk_fixture.hpp"

namespace intrunk_bot_test {
namespace {

struct IntrunkBot : intrunktest::Intrunk {
  IntrunkBot() {
    harness::HarnessOptions opts;
    opts.cheater = true;
    opts.config = {"autobot.auto_start_lvl=\"1\""};
    h = std::make_unique<harness::Harness>(opts);
  }
};

TEST_F(IntrunkBot, TheBotPlaysTheTrunkByItsHints) {
  h->add_fresh_profile("cheater");
  h->vy_global()["gamemode"] = 1;
  store_events(BeforeTheTrunk(), "ho_intrunk");
  ASSERT_TRUE(h->start_level("level1", engine::Json()));
  h->advance(0.05);
  for (int i = 0; i < 900 && !E().quit_requested() && !has("inv_policebadge"); ++i) h->advance(1);
  EXPECT_TRUE(done("win_intrunk"));
  EXPECT_EQ(h->get("/progress/std/win_intrunk/state"), engine::Json(std::vector<int>(12, 1)));
  EXPECT_EQ(h->get("/progress/std/win_intrunk/cube_state/0").is_number(), true);
  EXPECT_TRUE(has("inv_policebadge"));
  EXPECT_FALSE(h->log_has(game::CheaterBot::kStallNotice));
  EXPECT_FALSE(h->log_has(std::string(game::PlaceholderModule::kBotRunEnd) + "ho_intrunk"));
  h->advance(3);
  // The win dialog's click leads back to the bridge, and the bot walks on without a stall.
  EXPECT_FALSE(h->log_has(game::CheaterBot::kStallNotice));
  EXPECT_NE(room_on_screen(), "ho_intrunk");
}

}  // namespace
}  // namespace intrunk_bot_test
