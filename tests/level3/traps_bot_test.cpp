// The test bot continues a saved chapter 3 in the traps: it gets through by the game's Skip, which
// closes nothing left open, and the story goes on in Luther's room.
#include <gtest/gtest.h>

#include "game/cheater/cheater_bot.hpp"
#include "level3/traps_fixture.hpp"

namespace traps_bot_test {
namespace {

struct TrapsBot : trapstest::Traps {
  TrapsBot() {
    harness::HarnessOptions opts;
    opts.cheater = true;
    opts.config = {"autobot.auto_start_lvl=\"3\""};
    h = std::make_unique<harness::Harness>(opts);
  }
};

TEST_F(TrapsBot, TheBotSkipsTheTrapsAndGoesOnInLuthersRoom) {
  h->add_fresh_profile("cheater");
  store_events(DoneBefore("win_traps"), trapstest::M::kName);
  ASSERT_TRUE(h->start_level("level3", engine::Json()));
  h->advance(0.05);
  for (int i = 0; i < 600 && !E().quit_requested() && !done("win_traps"); ++i) h->advance(1);
  advance(3);
  EXPECT_TRUE(done("win_traps"));
  EXPECT_EQ(h->get("/progress/std/win_traps/skip"), 1);
  EXPECT_EQ(h->get("/playedgames/win_traps"), 1);
  EXPECT_TRUE(h->get("/noskipgames/win_traps").is_null());
  EXPECT_FALSE(h->log_has(game::CheaterBot::kStallNotice));
  EXPECT_EQ(room_on_screen(), trapstest::M::kNextRoom);
}

}  // namespace
}  // namespace traps_bot_test
