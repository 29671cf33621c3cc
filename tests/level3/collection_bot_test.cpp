// The test bot continues a saved chapter 3 in the collection: it drags each tool where the use
// hint shows it, finds the freed objects, takes the real hook from the win dialog and is back in
// Luther's room.
#include <gtest/gtest.h>

#include "game/cheater/cheater_bot.hpp"
#include "level3/collection_fixture.hpp"

namespace collection_bot_test {
namespace {

using game::HoCollection;

struct CollectionBot : collectiontest::Collection {
  CollectionBot() {
    harness::HarnessOptions opts;
    opts.cheater = true;
    opts.config = {"autobot.auto_start_lvl=\"3\""};
    h = std::make_unique<harness::Harness>(opts);
  }
};

TEST_F(CollectionBot, TheBotFreesEveryObjectTakesTheRealHookAndEndsInLuthersRoom) {
  h->add_fresh_profile("cheater");
  store_events(DoneBefore("use_lvl3hohammer"), HoCollection::kName);
  ASSERT_TRUE(h->start_level("level3", engine::Json()));
  h->advance(0.05);
  for (int i = 0; i < 600 && !E().quit_requested() && !(done("win_collection") && room_on_screen() == HoCollection::kExitRoom);
       ++i)
    h->advance(1);
  for (const auto& t : HoCollection::kTools) EXPECT_TRUE(done(HoCollection::Event(t))) << t.name;
  EXPECT_TRUE(done("win_collection"));
  EXPECT_TRUE(has(HoCollection::kReward));
  EXPECT_TRUE(h->log_has("autobot: drag spr_collection_hammer"));
  EXPECT_EQ(room_on_screen(), HoCollection::kExitRoom);
}

}  // namespace
}  // namespace collection_bot_test
