// The door lock replayed from the extras room under "secret": every entry at stage 1 with the
// start look whatever the story holds, Reset in stage 2 as in the story, the win in the result window.
#include <gtest/gtest.h>

#include "game/widgets/int_dialog_secretroom.hpp"
#include "level4/lvl4ondoor_fixture.hpp"

namespace lvl4ondoor_replay_test {
namespace {

using lvl4ondoortest::DoorLock;
using lvl4ondoortest::M;
using lvl4ondoortest::Op;

TEST_F(DoorLock, AReplayStartsAtStageOneAndEndsInTheResultWindow) {
  start({{"win_lvl4ondoor", DoorLock::Unwon(DoorLock::Board2({{-1, -3, 2}, {0, 0, 0}, {0, 0, 0}}, {4, 1, 1},
                                                             {2, 2, 2, 2}, 0))}});
  ASSERT_TRUE(run(Op::Skip));
  advance(5);
  ASSERT_TRUE(done("win_lvl4ondoor"));
  const engine::Json story = record();
  to_extras();
  auto expect_start_look = [this] {
    EXPECT_EQ(record("secret")["state"], M::StartBoard());
    EXPECT_TRUE(takes_input(M::Stage(1)));
    EXPECT_FALSE(takes_input(M::Stage(2)));
    EXPECT_EQ(alpha(M::kGlow), 0);
    EXPECT_EQ(alpha(M::kKeyFly), 0);
    for (int i = 1; i <= M::kKeyholes; ++i) {
      EXPECT_EQ(alpha(M::Line(i)), 0) << i;
      EXPECT_EQ(num(M::Column(i), "x"), 0) << i;
      EXPECT_TRUE(takes_input(M::Keyhole1(i))) << i;
    }
    for (int k = 1; k <= M::kParts; ++k) {
      EXPECT_EQ(game().direction(k), 1);
      EXPECT_EQ(num(M::Valve(k), "angle"), 0);
      EXPECT_EQ(num(M::Segment(k, 3), "y"), 0);
    }
    EXPECT_TRUE(takes_input(M::kExitGate));
    EXPECT_FALSE(exists("int_button_skip") && takes_input("int_button_skip"));
    EXPECT_FALSE(locked());
  };
  enter_replay("mg", "lvl4ondoor", M::kName);
  expect_start_look();
  link_all();
  // Reset in stage 2 gives the stage-2 start, as in the story.
  click_part(2);
  ASSERT_TRUE(run(Op::Reset));
  advance(1);
  EXPECT_EQ(record("secret")["state"], M::Stage2Start());
  for (int i = 1; i <= M::kKeyholes; ++i) open_keyhole(i);
  advance(2);
  EXPECT_EQ(record("secret")["done"], 1);
  EXPECT_EQ(room_on_screen(), M::kName);
  EXPECT_TRUE(prop(game::IntDialogSecretroom::kObject, "visible") == true);
  EXPECT_FALSE(takes_input(M::kExitGate));
  EXPECT_EQ(record(), story);
  // The next replay begins afresh.
  leave_replay();
  enter_replay("mg", "lvl4ondoor", M::kName);
  expect_start_look();
}

}  // namespace
}  // namespace lvl4ondoor_replay_test
