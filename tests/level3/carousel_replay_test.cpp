// The carousel replayed from the extras room under "secret": a fresh board at stage 1 whatever the
// story left, no Skip, both stages played, the result window, and the prizes out of reach.
#include <gtest/gtest.h>

#include "game/widgets/int_dialog_secretroom.hpp"
#include "level3/carousel_fixture.hpp"

namespace carousel_replay_test {
namespace {

using carouseltest::Carousel;
using carouseltest::M;

TEST_F(Carousel, AReplayStartsAfreshPlaysBothStagesAndEndsInTheResultWindow) {
  start({{"win_carousel", Carousel::Unwon(Carousel::Board(2, M::Solved()))}});
  advance(3);
  ASSERT_TRUE(done("win_carousel"));
  to_extras();
  const engine::Json story = record();
  auto expect_start_look = [this] {
    EXPECT_EQ(record("secret")["state"], Carousel::Board(1, M::HorseStart()));
    EXPECT_EQ(record("secret")["skip"], 0);
    EXPECT_EQ(record("secret")["stage"], 1);
    EXPECT_TRUE(takes_input(M::kStage1));
    EXPECT_FALSE(takes_input(M::kStage2));
    EXPECT_EQ(alpha(M::kStage2), 0);
    EXPECT_EQ(alpha(M::kSecret), 0);
    EXPECT_EQ(frame(M::kSecret), 0);
    EXPECT_EQ(num(M::kGame, "y"), 0);
    EXPECT_EQ(num(M::kBack, "y"), M::kBackY);
    EXPECT_EQ(num(M::kBack, "scale_x"), M::kBackScale);
    EXPECT_EQ(num(M::kStage1, "scale_x"), 1);
    EXPECT_EQ(num(M::Horse(1), "x"), M::HorsePos(5).x);
    EXPECT_EQ(game().selected(), 0);
    EXPECT_TRUE(takes_input(M::kExitGate));
    EXPECT_FALSE(exists("int_button_skip") && takes_input("int_button_skip"));
    EXPECT_FALSE(locked());
  };
  enter_replay("mg", "carousel", M::kName);
  expect_start_look();
  play_horses();
  advance(1.6);
  ASSERT_EQ(record("secret")["state"], Carousel::Board(2, M::TileStart()));
  click_tile(3);  // a selection left behind is cleared by the next replay
  click_tile(3);
  play_tiles();
  advance(3);
  EXPECT_EQ(record("secret")["done"], 1);
  EXPECT_EQ(room_on_screen(), M::kName);
  EXPECT_TRUE(prop(game::IntDialogSecretroom::kObject, "visible") == true);
  EXPECT_FALSE(takes_input(M::kExitGate));
  EXPECT_FALSE(takes_input(M::kGlove));
  EXPECT_FALSE(takes_input(M::kBall));
  EXPECT_EQ(record(), story);
  leave_replay();
  enter_replay("mg", "carousel", M::kName);
  expect_start_look();
}

}  // namespace
}  // namespace carousel_replay_test
