// The test bot continues a saved chapter 1 in the street and plays it by its hints: every hinted
// street event its items allow is reached by the hint's click or drag.
#include <gtest/gtest.h>

#include "harness/stand_ins.hpp"
#include "game/cheater/cheater_bot.hpp"
#include "level1/street_fixture.hpp"

namespace street_bot_test {
namespace {

struct StreetBot : streettest::Street {
  static harness::HarnessOptions Options() {
    harness::HarnessOptions opts;
    opts.cheater = true;
    opts.config = {"autobot.auto_start_lvl=\"1\""};
    return opts;
  }
  StreetBot() { h = std::make_unique<harness::Harness>(Options()); }
};

TEST_F(StreetBot, TheBotPlaysTheStreetByItsHints) {
  h->add_fresh_profile("cheater");
  store_events(BeforeTheStreet(), "rm_street");
  ASSERT_TRUE(h->start_level("level1", engine::Json()));
  h->advance(0.05);
  // The town gates' wall hands the sun over (a stand-in here).
  give({"inv_wroughtsun"});
  for (int i = 0; i < 600 && !E().quit_requested(); ++i) h->advance(1);
  for (const char* ev : {"opn_street", "clk_streetfirst", "get_pin", "get_wroughtmoon", "get_ouroborosring",
                         "get_compartmentcover", "opn_phonebooth", "get_wroughtcloud", "clk_openphonebook",
                         "clk_casewithsecret", "get_casewithsecret", "use_wroughtsun", "use_wroughtmoon",
                         "use_wroughtcloud"})
    EXPECT_TRUE(done(ev)) << ev;
  EXPECT_FALSE(h->log_has(game::CheaterBot::kStallNotice));
  // The third symbol enters the stone ring, which the bot skips on into the courtyard.
  EXPECT_TRUE(done("win_ondoor"));
  EXPECT_FALSE(h->log_has(std::string(game::PlaceholderModule::kBotRunEnd) + "mg_ondoor"));
}

}  // namespace
}  // namespace street_bot_test
