// The test bot in the yard of the house, continued from saves: from the first entry it waits out
// the medium's line, makes the first click where the hint lands, skips the video and takes the
// three items of the zooms; at the keypad the hint leads it key by key to the win.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "harness/stand_ins.hpp"
#include "game/cheater/cheater_bot.hpp"
#include "level2/nearhouse_fixture.hpp"

namespace nearhousetest {
namespace nearhouse_bot_test {
namespace {

struct NearhouseBot : Nearhouse {
  static harness::HarnessOptions Options() {
    harness::HarnessOptions opts;
    opts.cheater = true;
    opts.config = {"autobot.auto_start_lvl=\"2\""};
    return opts;
  }
  NearhouseBot() { h = std::make_unique<harness::Harness>(Options()); }
  // Continues the chapter in the yard from a save made just before `event` and lets the bot play
  // until `until` is done or the run ends.
  void play_from(const std::string& event, const std::string& until) {
    h->add_fresh_profile("cheater");
    store_events(DoneBefore(event), RmNearhouse::kName);
    ASSERT_TRUE(h->start_level("level2", engine::Json()));
    h->advance(0.05);
    for (int i = 0; i < 600 && !E().quit_requested() && !done(until); ++i) h->advance(1);
  }
};

TEST_F(NearhouseBot, TheBotPlaysTheFirstEntryTheFirstClickAndTheTakes) {
  play_from("opn_nearhouse", "get_bird1");
  for (const char* e : {"opn_nearhouse", "clk_nearhousefirst", "get_dreamcatcher", "get_boulder", "get_bird1"})
    EXPECT_TRUE(done(e)) << e;
  EXPECT_TRUE(has("inv_bird"));
  EXPECT_FALSE(h->log_has("bbt_wrongapply"));
  EXPECT_FALSE(h->log_has(game::CheaterBot::kStallNotice));
  // The first click's area over the house door makes the first click there, as its hint asks.
  EXPECT_FALSE(h->log_has(game::CheaterBot::kUnreachableNotice));
  EXPECT_FALSE(h->log_has(std::string(game::PlaceholderModule::kBotRunEnd) + RmNearhouse::kName));
}

TEST_F(NearhouseBot, TheKeypadsHintLeadsTheBotToTheWin) {
  play_from("win_greenhousedoor", "win_greenhousedoor");
  EXPECT_TRUE(done("win_greenhousedoor"));
  // The comets go to the code's keys in its order.
  const auto& lines = E().log().lines();
  auto at = lines.begin();
  for (int k : RmNearhouse::kCode) {
    const std::string comet = "hint: comet to " + RmNearhouse::Key(k) + " ";
    at = std::find_if(at, lines.end(), [&](const std::string& l) { return l.find(comet) != std::string::npos; });
    EXPECT_NE(at, lines.end()) << "key " << k;
  }
  EXPECT_FALSE(h->log_has(game::CheaterBot::kStallNotice));
}

}  // namespace
}  // namespace nearhouse_bot_test
}  // namespace nearhousetest
