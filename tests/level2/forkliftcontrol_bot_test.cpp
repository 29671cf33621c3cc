// The test bot continues a saved chapter 2 in the forklift game: it gets through by the game's
// Skip, and the hint then leads it on into the district, where its run ends at a stand-in.
#include <gtest/gtest.h>

#include "harness/stand_ins.hpp"
#include "game/cheater/cheater_bot.hpp"
#include "level2/forkliftcontrol_fixture.hpp"

namespace forkliftcontrol_bot_test {
namespace {

struct ForkliftBot : forklifttest::Forklift {
  ForkliftBot() {
    harness::HarnessOptions opts;
    opts.cheater = true;
    opts.config = {"autobot.auto_start_lvl=\"2\""};
    h = std::make_unique<harness::Harness>(opts);
    // Stand-ins for the square, the reception and the archive end the run where the bot goes next.
    game::Runtime* rt = &common().runtime();
    for (const char* room : {game::MgForkliftcontrol::kHostRoom, "rm_reception", "rm_archive"})
      E().modules().add_factory(game::Common::LevelModulePath("level2", room), [rt, room] {
        return std::make_unique<game::PlaceholderModule>(*rt, room, game::PlaceholderModule::Kind::Room);
      });
  }
};

TEST_F(ForkliftBot, TheBotGetsThroughTheForkliftBySkipAndPlaysOn) {
  h->add_fresh_profile("cheater");
  store_events(BeforeTheWin(), game::MgForkliftcontrol::kName);
  ASSERT_TRUE(h->start_level("level2", engine::Json()));
  h->advance(0.05);
  for (int i = 0; i < 600 && !E().quit_requested(); ++i) h->advance(1);
  EXPECT_TRUE(done("win_forkliftcontrol"));
  EXPECT_EQ(h->get("/progress/std/win_forkliftcontrol/skip"), 1);
  EXPECT_EQ(h->get("/playedgames/win_forkliftcontrol"), 1);
  EXPECT_FALSE(h->log_has(game::CheaterBot::kStallNotice));
  EXPECT_TRUE(h->log_has(game::PlaceholderModule::kBotRunEnd));
  EXPECT_TRUE(h->log_has("after the event win_forkliftcontrol"));
}

}  // namespace
}  // namespace forkliftcontrol_bot_test
