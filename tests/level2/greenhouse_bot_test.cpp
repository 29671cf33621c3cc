// The test bot continues a saved chapter 2 inside the greenhouse: by the hints it opens the
// close-ups, finds the seven tools, drags each from the item panel onto its place, takes the
// herbs and is handed the collected herbs; the run is followed until the bot is back in the yard.
#include <gtest/gtest.h>

#include "game/cheater/cheater_bot.hpp"
#include "greenhouse_fixture.hpp"

namespace greenhouse_bot_test {
namespace {

using game::HoGreenhouse;

struct GreenhouseBot : greenhousetest::Greenhouse {
  static harness::HarnessOptions Options() {
    harness::HarnessOptions opts;
    opts.cheater = true;
    opts.config = {"autobot.auto_start_lvl=\"2\""};
    return opts;
  }
  GreenhouseBot() : greenhousetest::Greenhouse(Options()) {}
};

TEST_F(GreenhouseBot, TheBotPlaysTheGreenhouseByItsHints) {
  h->add_fresh_profile("cheater");
  store_events(DoneBefore("use_lvl2hokey"), HoGreenhouse::kName);
  ASSERT_TRUE(h->start_level("level2", engine::Json()));
  h->advance(0.05);
  for (int i = 0; i < 900 && !E().quit_requested() && !(done("win_greenhouse") && room_on_screen() == HoGreenhouse::kExitRoom);
       ++i)
    h->advance(1);
  EXPECT_TRUE(done("win_greenhouse"));
  for (const auto& t : HoGreenhouse::kToolList) EXPECT_TRUE(done(HoGreenhouse::Event(t.name))) << t.name;
  for (const auto& t : HoGreenhouse::kToolList)
    EXPECT_TRUE(h->log_has("autobot: drag " + HoGreenhouse::PanelItem(t.name))) << t.name;
  EXPECT_EQ(record()["is_hint"], 1);
  EXPECT_FALSE(h->vy_global()["nohintho"].contains("win_greenhouse")) << "the hints were used";
  EXPECT_FALSE(h->log_has("bbt_wrongapply"));
  EXPECT_FALSE(h->log_has(game::CheaterBot::kStallNotice));
  // A press at a tool's ring lands on its picture, whose press finds that tool.
  EXPECT_FALSE(h->log_has(game::CheaterBot::kUnreachableNotice));
  EXPECT_EQ(room_on_screen(), HoGreenhouse::kExitRoom);
  EXPECT_TRUE(has(HoGreenhouse::kReward));
}

}  // namespace
}  // namespace greenhouse_bot_test
