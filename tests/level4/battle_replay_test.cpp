// The battle replayed from the extras room under "secret": a fresh record at wave 1 whatever the
// story left, the monsters' rise at every entry (no text, no first-entry event), no Skip, both
// stages played, the result window in the scene with no video, and the story untouched.
#include <gtest/gtest.h>

#include "engine/media.hpp"
#include "game/widgets/int_dialog_secretroom.hpp"
#include "level4/battle_fixture.hpp"

namespace battle_replay_test {
namespace {

using battletest::Battle;
using battletest::M;

TEST_F(Battle, AReplayStartsAtWaveOnePlaysBothStagesAndEndsInTheResultWindow) {
  start({{"win_battle", Battle::Unwon(Battle::State(2, 2, {1, 1, 1, 1, 1}))}});
  advance(3);
  ASSERT_TRUE(done("win_battle"));
  advance(chaptertest::kVideo + 2);
  to_extras();
  const engine::Json story = record();
  auto expect_start_look = [this] {
    EXPECT_EQ(record("secret")["state"], Battle::State(1, 1, {0, 0, 0, 0}));
    EXPECT_EQ(record("secret")["skip"], 0);
    EXPECT_EQ(record("secret")["stage"], 1);
    for (int n = 1; n <= M::kMonsters; ++n) EXPECT_EQ(alpha(M::Monster(n)), 0) << n;
    EXPECT_EQ(alpha(M::kGhost), 1);
    EXPECT_EQ(alpha(M::kBoy), 1);
    EXPECT_EQ(alpha(M::kStage2), 0);
    EXPECT_FALSE(takes_input(M::kButtons));
    EXPECT_TRUE(takes_input(M::kExitGate));
    EXPECT_FALSE(exists("int_button_skip") && takes_input("int_button_skip"));
    EXPECT_TRUE(locked()) << "the rise runs under the lock";
  };
  h->clear_log();
  enter_replay("mg", "battle", M::kName);
  expect_start_look();
  advance(2);
  EXPECT_FALSE(locked());
  EXPECT_FALSE(h->log_has("bbt_diningroom_open"));
  for (int w = 1; w <= M::kWaves; ++w) play_wave();
  ASSERT_EQ(state("secret"), Battle::State(2, 1, {0, 0, 0, 0}));
  wait_showing();
  play_sequence();
  advance(3);
  wait_showing();
  play_sequence();
  advance(3);
  EXPECT_EQ(record("secret")["done"], 1);
  EXPECT_FALSE(E().video().playing("vid_fullscreen_video"));
  EXPECT_EQ(room_on_screen(), M::kName);
  EXPECT_TRUE(prop(game::IntDialogSecretroom::kObject, "visible") == true);
  EXPECT_FALSE(takes_input(M::kExitGate));
  EXPECT_EQ(record(), story);
  // A second replay in the same visit starts from wave 1 again.
  leave_replay();
  enter_replay("mg", "battle", M::kName);
  expect_start_look();
}

}  // namespace
}  // namespace battle_replay_test
