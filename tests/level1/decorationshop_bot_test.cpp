// The test bot continues a saved chapter 1 in the courtyard just before the decoration shop: the
// hint leads it through the shop door, it finds the twelve items by the item panel's hints,
// drags the eight pairs onto their lights by the pair hint, finds the cat, takes the stuffed cat
// and gives it to the granny in the courtyard.
#include <gtest/gtest.h>

#include "harness/stand_ins.hpp"
#include "game/cheater/cheater_bot.hpp"
#include "level1/decorationshop_fixture.hpp"

namespace decorationshop_bot_test {
namespace {

using game::HoDecorationshop;

struct ShopBot : shoptest::Shop {
  static harness::HarnessOptions Options() {
    harness::HarnessOptions opts;
    opts.cheater = true;
    opts.config = {"autobot.auto_start_lvl=\"1\""};
    return opts;
  }
  ShopBot() : shoptest::Shop(Options()) {}
};

TEST_F(ShopBot, TheBotPlaysTheShopByItsHints) {
  h->add_fresh_profile("cheater");
  store_events(BeforeTheShop(), "rm_courtyard");
  ASSERT_TRUE(h->start_level("level1", engine::Json()));
  h->advance(0.05);
  for (int i = 0; i < 900 && !E().quit_requested() && !done("use_stuffedcat"); ++i) h->advance(1);
  EXPECT_TRUE(done("win_decorationshop"));
  EXPECT_EQ(record()["state"], engine::Json(std::vector<int>(12, 1)));
  EXPECT_EQ(record()["complete"], engine::Json(std::vector<int>(8, 1)));
  EXPECT_EQ(record()["is_hint"], 1);
  EXPECT_EQ(h->get("/playedhops/win_decorationshop"), 1);
  // Every pair went by the bot's drag onto its own light.
  for (int n = 1; n <= HoDecorationshop::kPairs; ++n)
    EXPECT_TRUE(h->log_has("autobot: drag " + HoDecorationshop::Pair(n))) << n;
  EXPECT_TRUE(h->log_has("autobot: click fx_hint_place_ho_decorationshop"));
  EXPECT_FALSE(h->log_has("bbt_wrongapply"));
  EXPECT_FALSE(h->log_has(game::CheaterBot::kStallNotice));
  EXPECT_FALSE(h->log_has(std::string(game::PlaceholderModule::kBotRunEnd) + HoDecorationshop::kName));
  EXPECT_TRUE(done("use_stuffedcat"));
}

}  // namespace
}  // namespace decorationshop_bot_test
