// The test bot continues a saved chapter 1 in the street with the balcony's gate open: the hint
// leads it through the gate, it finds all sixteen by the hints (the notes' items by opening their
// notes first), drags the knife and the amulet where the use hint shows them, and is handed the
// silver eye.
#include <gtest/gtest.h>

#include "harness/stand_ins.hpp"
#include "game/cheater/cheater_bot.hpp"
#include "level1/onbalcony_fixture.hpp"

namespace onbalcony_bot_test {
namespace {

struct OnbalconyBot : onbalconytest::Onbalcony {
  OnbalconyBot() {
    harness::HarnessOptions opts;
    opts.cheater = true;
    opts.config = {"autobot.auto_start_lvl=\"1\""};
    h = std::make_unique<harness::Harness>(opts);
  }
};

TEST_F(OnbalconyBot, TheBotPlaysTheBalconyByItsHints) {
  h->add_fresh_profile("cheater");
  store_events(BeforeTheBalcony(), "rm_street");
  ASSERT_TRUE(h->start_level("level1", engine::Json()));
  h->advance(0.05);
  for (int i = 0; i < 900 && !E().quit_requested() && !done("win_onbalcony"); ++i) h->advance(1);
  EXPECT_TRUE(done("use_holvl1knife"));
  EXPECT_TRUE(done("use_holvl1amulet"));
  EXPECT_EQ(record()["found"].size(), 16u);
  EXPECT_TRUE(done("win_onbalcony"));
  EXPECT_TRUE(h->log_has("autobot: click fx_hint_place_ho_onbalcony"));
  EXPECT_TRUE(h->log_has("autobot: drag spr_onbalcony_knife"));
  EXPECT_TRUE(h->log_has("autobot: drag spr_onbalcony_amulet"));
  EXPECT_FALSE(h->log_has(std::string(game::PlaceholderModule::kBotRunEnd) + "ho_onbalcony"));
  EXPECT_FALSE(h->log_has(game::CheaterBot::kStallNotice));
}

}  // namespace
}  // namespace onbalcony_bot_test
