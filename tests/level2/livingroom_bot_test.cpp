// The test bot continues a saved chapter 2 at the living room's first entry: the parrot, the
// medium's dialog, the list and the zooms, by the hints.
#include <gtest/gtest.h>

#include "game/cheater/cheater_bot.hpp"
#include "livingroom_fixture.hpp"

namespace livingroom_bot_test {
namespace {

struct LivingroomBot : livingroomtest::Livingroom {
  LivingroomBot() {
    harness::HarnessOptions opts;
    opts.cheater = true;
    opts.config = {"autobot.auto_start_lvl=\"2\""};
    h = std::make_unique<harness::Harness>(opts);
  }
};

// The bot plays the room's first stretch by the hints, takes the baster and the solvent found here
// to the square and the archive, and comes back with the last gear for the cage.
TEST_F(LivingroomBot, TheBotPlaysTheRoomByTheHintsAndComesBackForTheCage) {
  h->add_fresh_profile("cheater");
  store_events(Upto("opn_livingroom"), livingroomtest::RmLivingroom::kName);
  ASSERT_TRUE(h->start_level("level2", engine::Json()));
  h->advance(0.05);
  for (int i = 0; i < 900 && !E().quit_requested() && !done("get_figurinehand"); ++i) h->advance(1);
  for (const char* event : {"opn_livingroom", "clk_livingroomfirst", "get_ingredientlist", "get_gear1",
                            "use_lvl2mysteriousphoto", "get_russiandoll", "get_strawdoll", "get_nailfile",
                            "get_kitchenbaster", "get_bird2", "get_parrotfood", "get_solvent", "clk_pulloutdrawer",
                            "use_bird", "get_figurineleg", "use_parrotfood", "get_lotusamulet", "get_pearl",
                            "use_lotusamulet", "use_pearl", "use_gear", "get_figurinehand"})
    EXPECT_TRUE(done(event)) << event;
  EXPECT_FALSE(h->log_has(game::CheaterBot::kStallNotice));
}

}  // namespace
}  // namespace livingroom_bot_test
