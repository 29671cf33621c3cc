// The dolls' Reset and Skip: the dolls off their places fly home along their arcs (to the start
// row, or to the solved row and the win), a selection is cleared, and Reset with nothing to undo
// frees the input at once.
#include <gtest/gtest.h>

#include "game/services/minigame_frame.hpp"
#include "level2/dolls_fixture.hpp"

namespace dolls_reset_skip_test {
namespace {

using dollstest::Dolls;
using game::MgDolls;
using M = MgDolls;
using Op = game::MiniGameFrame::PuzzleOp;

bool RunOp(Dolls& t, Op op) { return t.services().minigame().RunPuzzleOp(op); }

TEST_F(Dolls, ResetFliesTheMovedDollsHomeAndWritesTheStartRecord) {
  start({{"win_dolls", Dolls::Unwon({2, 1, 3, 4, 6, 5})}});
  h->vy_global()["progress"]["std"]["win_dolls"]["skip"] = 1;
  click_doll(3);
  advance(0.35);
  ASSERT_EQ(game().selected(), 3);
  ASSERT_TRUE(RunOp(*this, Op::Reset));
  EXPECT_TRUE(locked());
  advance(0.25);
  // Dolls 1 and 2 are in the air on the short arc; 3 and 4 stay where they stand.
  EXPECT_LT(num(M::Doll(1), "y"), M::kRow - 20);
  EXPECT_LT(num(M::Doll(5), "y"), M::kRow - 20);
  EXPECT_EQ(num(M::Doll(3), "y"), M::kRow);
  EXPECT_EQ(num(M::Doll(4), "x"), M::PlaceX(4));
  EXPECT_EQ(game().selected(), 0);
  advance(0.5);
  EXPECT_EQ(record()["state"], engine::Json(M::StartState()));
  EXPECT_EQ(record()["skip"], 0);
  EXPECT_EQ(alpha(M::Selection(3)), 0);
  expect_drawn();
  EXPECT_FALSE(locked());
}

TEST_F(Dolls, ResetOnTheStartRowFreesTheInputAfterTheSelectionOrAtOnce) {
  start();
  ASSERT_TRUE(RunOp(*this, Op::Reset));
  EXPECT_FALSE(locked());
  click_doll(1);
  advance(0.35);
  ASSERT_TRUE(RunOp(*this, Op::Reset));
  EXPECT_TRUE(locked());
  advance(0.2);
  EXPECT_TRUE(locked());
  advance(0.15);
  EXPECT_FALSE(locked());
  EXPECT_EQ(alpha(M::Selection(1)), 0);
  EXPECT_EQ(game().selected(), 0);
  EXPECT_EQ(record()["state"], engine::Json(M::StartState()));
}

TEST_F(Dolls, SkipFliesOnlyTheDollsOffTheirSolvedPlacesAndWinsWithoutTheNoSkipEntry) {
  // Dolls 1 and 3 already stand on their solved places (3 and 1).
  start({{"win_dolls", Dolls::Unwon({3, 2, 1, 4, 5, 6})}});
  ASSERT_TRUE(RunOp(*this, Op::Skip));
  EXPECT_EQ(record()["skip"], 1);
  EXPECT_TRUE(locked());
  advance(0.3);
  EXPECT_EQ(num(M::Doll(1), "x"), M::PlaceX(3));
  EXPECT_EQ(num(M::Doll(1), "y"), M::kRow);
  EXPECT_EQ(num(M::Doll(3), "y"), M::kRow);
  for (int d : {2, 4, 5, 6}) EXPECT_LT(num(M::Doll(d), "y"), M::kRow - 20) << d;
  advance(0.9);
  EXPECT_EQ(record()["state"], engine::Json(M::SolvedState()));
  advance(2.5);
  EXPECT_TRUE(done("win_dolls"));
  EXPECT_EQ(record()["skip"], 1);
  EXPECT_EQ(h->get("/noskipgames/win_dolls"), engine::Json());
  EXPECT_EQ(h->get("/playedgames/win_dolls"), 1);
  EXPECT_EQ(room_on_screen(), M::kName);
  EXPECT_TRUE(takes_input(M::kLadle));
  EXPECT_FALSE(locked());
}

TEST_F(Dolls, SkipFromTheStartWithADollSelectedClearsItAndFliesTheRowHome) {
  start();
  click_doll(2);
  advance(0.35);
  ASSERT_TRUE(RunOp(*this, Op::Skip));
  advance(0.35);
  EXPECT_EQ(game().selected(), 0);
  EXPECT_EQ(alpha(M::Selection(2)), 0);
  advance(4);
  EXPECT_TRUE(done("win_dolls"));
  for (int d = 1; d <= M::kCount; ++d)
    EXPECT_EQ(num(M::Doll(d), "x"), M::PlaceX(M::SolvedState()[static_cast<std::size_t>(d - 1)])) << d;
}

}  // namespace
}  // namespace dolls_reset_skip_test
