// The basement walk replayed under "secret": a fresh record at stage 1 whatever the story holds,
// every stage in its start look, the walk played to the end room, the result window, the pickaxe
// and the exit gate without input, and the story's record untouched.
#include <gtest/gtest.h>

#include "game/widgets/int_dialog_secretroom.hpp"
#include "level4/basement_fixture.hpp"

namespace basement_replay_test {
namespace {

using basementtest::Basement;
using basementtest::M;

TEST_F(Basement, AReplayStartsAtStageOneAndEndsInTheResultWindow) {
  start_at(6, {});
  advance(1);
  ASSERT_TRUE(done("win_basement"));
  tap(M::kPickaxe, 2);
  to_extras();
  const engine::Json story = record();
  play_type = "secret";
  for (int round = 1; round <= 1; ++round) {
    SCOPED_TRACE(round);
    h->clear_log();
    enter_replay("mg", "basement", M::kName);
    EXPECT_EQ(state("secret"), Basement::State(1, {0}));
    EXPECT_EQ(record("secret")["skip"], 0);
    EXPECT_TRUE(takes_input(M::Stage(1)));
    for (int k = 2; k <= 6; ++k) EXPECT_FALSE(takes_input(M::Stage(k))) << k;
    EXPECT_TRUE(takes_input(M::kShield));
    EXPECT_TRUE(takes_input(M::kExitGate));
    for (int k = 1; k <= 5; ++k) {
      SCOPED_TRACE(k);
      EXPECT_EQ(list("secret"), M::StartList(k));
      solve(k);
      ASSERT_EQ(list("secret"), M::WinRow(k));
      tap(M::Way(k, M::RightWay(k)), 2.5);
      advance(1);
    }
    EXPECT_EQ(record("secret")["done"], 1);
    EXPECT_EQ(room_on_screen(), M::kName);
    EXPECT_TRUE(prop(game::IntDialogSecretroom::kObject, "visible") == true);
    EXPECT_FALSE(takes_input(M::kPickaxe));
    EXPECT_FALSE(takes_input(M::kExitGate));
    EXPECT_EQ(record(), story);
    leave_replay();
  }
}

}  // namespace
}  // namespace basement_replay_test
