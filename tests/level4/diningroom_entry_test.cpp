// The dining room's entries: the ghost and the battle at the first, the black re-entry into the
// battle until it is won, and the lit room after it.
#include <gtest/gtest.h>

#include "level4/diningroom_fixture.hpp"

namespace diningroom_entry_test {
namespace {

using namespace diningroomtest;

struct Entry : Room {
  double red() { return num(RmDiningroom::kName, "r"); }
  const game::MapRoomRecord& map(const std::string& room) { return tables().map_rooms.at(room); }
};

TEST_F(Entry, TheFirstEntryRaisesTheGhostUnderTheLockThenBlocksTheFarmAndEntersTheBattle) {
  h->add_fresh_profile();
  h->vy_global()["gamemode"] = 1;
  store_events(Upto("opn_diningroom"), RmDiningroom::kName);
  ASSERT_TRUE(h->start_level(level4test::Chapter4Desc::kLevel, engine::Json()));
  advance(1.4);
  ASSERT_EQ(room_on_screen(), RmDiningroom::kName);
  EXPECT_TRUE(done("opn_diningroom"));
  EXPECT_TRUE(locked());
  EXPECT_TRUE(sound_plays("assets/levels/level4/audio/sfx/aud_rm_diningroom_anim"));
  advance(3);
  EXPECT_EQ(room_on_screen(), RmDiningroom::kBattle);
  EXPECT_EQ(map(RmDiningroom::kFarm).blocked, 1);
  EXPECT_EQ(map(RmDiningroom::kName).open, 1);
}

TEST_F(Entry, EveryEntryBeforeTheBattlesWinIsBlackAndGoesBackIntoTheBattle) {
  h->add_fresh_profile();
  h->vy_global()["gamemode"] = 1;
  store_events(Upto("win_battle"), RmDiningroom::kName);
  ASSERT_TRUE(h->start_level(level4test::Chapter4Desc::kLevel, engine::Json()));
  // A load in the room, then an entry from the battle's way out: dark and locked, then the battle.
  for (int entry = 0; entry < 2; ++entry) {
    SCOPED_TRACE(entry);
    if (entry == 1) {
      common().GotoRoom(RmDiningroom::kName);
      advance(0.3);
    }
    advance(0.3);
    EXPECT_EQ(room_on_screen(), RmDiningroom::kName);
    EXPECT_EQ(red(), 0);
    EXPECT_TRUE(locked());
    advance(2);
    EXPECT_EQ(room_on_screen(), RmDiningroom::kBattle);
    EXPECT_FALSE(locked());
    EXPECT_FALSE(done("win_battle"));
  }
}

TEST_F(Entry, TheBattlesWinLeavesTheRoomLitWithoutTheGhostAndItsGate) {
  start_before("use_badge");
  EXPECT_EQ(room_on_screen(), RmDiningroom::kName);
  EXPECT_EQ(red(), 1);
  EXPECT_FALSE(locked());
  for (const char* o : {RmDiningroom::kBattleGate, RmDiningroom::kGhostPicture, RmDiningroom::kGhost})
    EXPECT_FALSE(exists(o)) << o;
  advance(2);
  EXPECT_EQ(room_on_screen(), RmDiningroom::kName);
  EXPECT_TRUE(takes_input(RmDiningroom::kArmchairGate));
}

}  // namespace
}  // namespace diningroom_entry_test
