// The test bot in the pond: continued in the scene, it waits out the intro, finds every task of
// the five stages at the hint's comet and leaves by the win dialog for the yard; the run is
// followed until the bot is back there.
#include <gtest/gtest.h>

#include <string>

#include "game/cheater/cheater_bot.hpp"
#include "inwater_fixture.hpp"

namespace inwater_bot_test {
namespace {

using game::HoInwater;

struct InwaterBot : inwatertest::Inwater {
  static harness::HarnessOptions Options() {
    harness::HarnessOptions opts;
    opts.cheater = true;
    opts.config = {"autobot.auto_start_lvl=\"2\""};
    return opts;
  }
  InwaterBot() : inwatertest::Inwater(Options()) {}
  int logged(const std::string& text) {
    int n = 0;
    for (const std::string& line : E().log().lines()) n += line.find(text) != std::string::npos;
    return n;
  }
};

TEST_F(InwaterBot, TheBotPlaysThePondByItsHintsToTheYard) {
  h->add_fresh_profile("cheater");
  store_events(DoneBefore(HoInwater::kIntroEvent), HoInwater::kName);
  ASSERT_TRUE(h->start_level("level2", engine::Json()));
  h->advance(0.05);
  for (int i = 0; i < 600 && !E().quit_requested() && !(done("win_inwater") && room_on_screen() == HoInwater::kExitRoom);
       ++i)
    h->advance(1);
  EXPECT_TRUE(done("win_inwater"));
  EXPECT_TRUE(done(HoInwater::kIntroEvent));
  EXPECT_EQ(record()["is_hint"], 1);
  EXPECT_EQ(h->get("/playedhops/win_inwater"), 1);
  // Thirteen finds, each at a hint's comet.
  EXPECT_EQ(logged("autobot: click fx_hint_place_ho_inwater"), 13);
  EXPECT_FALSE(h->log_has("bbt_wrongapply"));
  EXPECT_FALSE(h->log_has(game::CheaterBot::kStallNotice));
  EXPECT_EQ(room_on_screen(), HoInwater::kExitRoom);
  EXPECT_TRUE(has(HoInwater::kReward));
}

}  // namespace
}  // namespace inwater_bot_test
