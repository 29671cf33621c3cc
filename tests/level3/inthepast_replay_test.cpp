// The vision replayed from the extras room under "secret": every entry afresh at stage 1, no Skip,
// both stages played, and the result window 4 s after the last fire without a click.
#include <gtest/gtest.h>

#include "game/widgets/int_dialog_secretroom.hpp"
#include "level3/inthepast_fixture.hpp"

namespace inthepast_replay_test {
namespace {

using inthepasttest::M;
using inthepasttest::Vision;

TEST_F(Vision, AReplayStartsAfreshPlaysBothStagesAndEndsInTheResultWindow) {
  start({{"win_inthepast", Vision::Unwon(Vision::Board(2, {1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1}))}});
  advance(4);
  ASSERT_TRUE(click(M::kClickArea));
  advance(3);
  ASSERT_TRUE(done("win_inthepast"));
  const engine::Json story = record(), noskip = h->get("/noskipgames");
  to_extras();
  auto expect_start_look = [this] {
    EXPECT_EQ(record("secret")["state"], M::StartBoard());
    EXPECT_EQ(record("secret")["skip"], 0);
    EXPECT_TRUE(takes_input(M::Group(1)));
    EXPECT_FALSE(takes_input(M::Group(2)));
    EXPECT_EQ(num(M::kFigures, "y"), 0);
    EXPECT_EQ(num(M::kChain, "y"), M::kChainTop);
    EXPECT_EQ(num(M::Slider(1, 1), "y"), M::SliderStart(1, 1).y);
    EXPECT_EQ(alpha(M::kCloud), 0);
    EXPECT_EQ(alpha(M::kBlack), 0);
    EXPECT_EQ(alpha("spr_inthepast_stage_2_back_night"), 0);
    EXPECT_EQ(alpha(M::kKarenParts), 1);
    EXPECT_EQ(alpha(M::kVillain2), 1);
    EXPECT_TRUE(takes_input(M::kExitGate));
    EXPECT_FALSE(exists("int_button_skip") && takes_input("int_button_skip"));
    EXPECT_EQ(game().firecounter(), 0);
    EXPECT_FALSE(locked());
  };
  enter_replay("mg", "inthepast", M::kName);
  expect_start_look();
  play_stage();
  ASSERT_TRUE(click(M::kClickArea));
  advance(2);
  ASSERT_EQ(game().Stage(), 2);
  for (int n = 1; n < M::kCount; ++n) {
    open_part(n);
    find(n);
  }
  open_part(M::kCount);
  ASSERT_TRUE(click(M::Fire(2, M::kCount)));
  // The win test runs 1 s after the click (the flight and the night's fade); the result 4 s later.
  advance(4.8);
  EXPECT_NE(record("secret")["done"], 1);
  advance(0.4);
  EXPECT_EQ(record("secret")["done"], 1);
  EXPECT_EQ(room_on_screen(), M::kName);
  EXPECT_TRUE(prop(game::IntDialogSecretroom::kObject, "visible") == true);
  EXPECT_FALSE(takes_input(M::kExitGate));
  EXPECT_EQ(record(), story);
  EXPECT_EQ(h->get("/noskipgames"), noskip);
  // The next replay begins afresh.
  leave_replay();
  enter_replay("mg", "inthepast", M::kName);
  expect_start_look();
  advance(1.5);
  EXPECT_EQ(num(M::kCloud, "x"), 588) << "the cloud's loop ended with the replay before";
}

}  // namespace
}  // namespace inthepast_replay_test
