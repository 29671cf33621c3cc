// The cycle puzzle: looks turned on by clicks (the last back to the first), the right looks as a
// list or as a rule, the lock of a piece that is right, the hint's first wrong piece, the saved
// value's check, the Skip's solution, and the pictures drawn and cross-faded on a bare scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "game/kit/cycle_puzzle.hpp"

namespace cycle_puzzle_test {
namespace {

using game::CycleBoard;
using game::CycleTurn;
using game::Looks;

// The archive door's wheels: four looks each, the code as a list, a right wheel locked.
CycleBoard Wheels() {
  return CycleBoard({.looks = {4, 4, 4, 4}, .start = {1, 3, 4, 2}, .target = {3, 4, 2, 1}, .lock_right = true});
}
// The spirit table's stones: three looks each, the ritual as a list, no lock.
CycleBoard Stones() { return CycleBoard({.looks = {3, 3, 3, 3}, .start = {1, 1, 1, 1}, .target = {2, 2, 1, 1}}); }
// A screen of strips of two to four pictures, picture 1 right on every strip (a rule).
CycleBoard Strips() {
  return CycleBoard({.looks = {3, 2, 4}, .start = {2, 2, 4}, .right = [](int, int look) { return look == 1; }});
}

TEST(CycleBoard, TheWheelsReachTheirCodeByTwoOneTwoAndThreeClicksAndLockWhenRight) {
  const CycleBoard wheels = Wheels();
  Looks board = wheels.start();
  EXPECT_EQ(wheels.FirstWrong(board), 1);
  const int clicks[] = {2, 1, 2, 3};
  for (int wheel = 1; wheel <= 4; ++wheel) {
    SCOPED_TRACE(wheel);
    EXPECT_EQ(wheels.ClicksToRight(wheel, board[static_cast<std::size_t>(wheel - 1)]), clicks[wheel - 1]);
    for (int i = 0; i < clicks[wheel - 1]; ++i) ASSERT_TRUE(wheels.Turn(board, wheel).has_value());
    // Right now: locked, a further click is refused and changes nothing.
    const Looks before = board;
    EXPECT_FALSE(wheels.Turnable(board, wheel));
    EXPECT_FALSE(wheels.Turn(board, wheel).has_value());
    EXPECT_EQ(board, before);
    EXPECT_EQ(wheels.FirstWrong(board), wheel < 4 ? wheel + 1 : 0);
  }
  EXPECT_EQ(board, (Looks{3, 4, 2, 1}));
  EXPECT_TRUE(wheels.Solved(board));
  // Wheel 4 goes 2, 3, 4 and round to 1.
  Looks w4 = wheels.start();
  std::vector<CycleTurn> turns;
  for (int i = 0; i < 3; ++i) turns.push_back(*wheels.Turn(w4, 4));
  EXPECT_EQ(turns.back().from, 4);
  EXPECT_EQ(turns.back().to, 1);
}

TEST(CycleBoard, ClicksTurnEachPieceOnThroughItsLooksAndRoundAgain) {
  struct Row {
    const char* what;
    int looks, from, next;
  };
  const Row rows[] = {
      {"two looks alternate", 2, 1, 2}, {"two looks back", 2, 2, 1}, {"three looks on", 3, 2, 3},
      {"the last of three to the first", 3, 3, 1}, {"four looks from the last in one click", 4, 4, 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    const CycleBoard b({.looks = {r.looks}, .start = {1}, .target = {1}});
    EXPECT_EQ(b.Next(1, r.from), r.next);
    Looks board{r.from};
    const auto turn = b.Turn(board, 1);
    // Without the lock a right piece turns on as well.
    ASSERT_TRUE(turn.has_value());
    EXPECT_EQ(turn->from, r.from);
    EXPECT_EQ(turn->to, r.next);
    EXPECT_EQ(board, Looks{r.next});
  }
  const CycleBoard b = Stones();
  Looks board = b.start();
  EXPECT_FALSE(b.Turn(board, 0).has_value());
  EXPECT_FALSE(b.Turn(board, 5).has_value());
  Looks short_board{1, 1};
  EXPECT_FALSE(b.Turn(short_board, 1).has_value()) << "a board of the wrong size never turns";
  EXPECT_EQ(b.Next(9, 1), 0);
}

TEST(CycleBoard, TheHintGoesToTheFirstWrongPieceWhetherTheTargetIsAListOrARule) {
  const CycleBoard stones = Stones();
  Looks board = stones.start();
  // Stone 3 turned first: the hint still names stone 1.
  stones.Turn(board, 3);
  EXPECT_EQ(stones.FirstWrong(board), 1);
  // Past its right look a stone needs two more clicks.
  stones.Turn(board, 1);
  stones.Turn(board, 1);
  EXPECT_EQ(board, (Looks{3, 1, 2, 1}));
  EXPECT_EQ(stones.ClicksToRight(1, 3), 2);
  EXPECT_EQ(stones.ClicksToRight(3, 2), 2);
  EXPECT_EQ(stones.Solution(board), (Looks{2, 2, 1, 1}));

  const CycleBoard strips = Strips();
  EXPECT_EQ(strips.FirstWrong(strips.start()), 1);
  EXPECT_EQ(strips.FirstWrong({1, 1, 3}), 3);
  EXPECT_TRUE(strips.Solved({1, 1, 1}));
  EXPECT_EQ(strips.Solution({2, 2, 4}), (Looks{1, 1, 1}));
  EXPECT_EQ(CycleBoard::Changes({2, 1, 4}, {1, 1, 1}).size(), 2u);
  const auto changes = CycleBoard::Changes({2, 1, 4}, {1, 1, 1});
  EXPECT_EQ(changes[1].piece, 3);
  EXPECT_EQ(changes[1].from, 4);
  EXPECT_EQ(changes[1].to, 1);

  // A rule no look meets: the piece is never right and a Skip leaves it as it is.
  const CycleBoard never({.looks = {3}, .start = {2}, .right = [](int, int) { return false; }});
  EXPECT_FALSE(never.ClicksToRight(1, 2).has_value());
  EXPECT_EQ(never.Solution({2}), Looks{2});
  EXPECT_FALSE(never.Solved({1}));
}

TEST(CycleBoard, ASavedValueIsTakenOnlyWithALookInRangeForEveryPiece) {
  const CycleBoard strips = Strips();
  struct Row {
    const char* what;
    engine::Json value;
    bool taken;
  };
  const Row rows[] = {
      {"the start", {2, 2, 4}, true},
      {"solved", {1, 1, 1}, true},
      {"a look past its piece's count", {1, 3, 1}, false},
      {"look 0", {0, 1, 1}, false},
      {"a piece short", {1, 1}, false},
      {"a piece too many", {1, 1, 1, 1}, false},
      {"a text", {"1", 1, 1}, false},
      {"not a list", engine::Json::object(), false},
      {"nothing", engine::Json(), false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    EXPECT_EQ(strips.Valid(r.value), r.taken);
    if (r.taken) {
      EXPECT_EQ(strips.Write(*strips.Read(r.value)), r.value);
    }
  }
}

// The pictures on a bare scene: one picture per look of two pieces.
TEST(CyclePictures, TheShownLookTakesInputAndACrossFadeHandsItOnAtItsEnd) {
  engine::Engine e;
  const CycleBoard b = Strips();
  auto name = [](int piece, int look) { return "spr_piece_" + std::to_string(piece) + "_" + std::to_string(look); };
  for (int piece = 1; piece <= b.size(); ++piece)
    for (int look = 1; look <= b.LooksOf(piece); ++look) e.scene().create(name(piece, look), engine::Kind::Picture);
  game::CyclePictures pictures(e, "test", b, name);
  auto shown = [&](int piece, int look) {
    return e.scene().get_prop(name(piece, look), "alpha") == 1 && e.scene().get_prop(name(piece, look), "input") == true;
  };
  auto hidden = [&](int piece, int look) {
    return e.scene().get_prop(name(piece, look), "alpha") == 0 && e.scene().get_prop(name(piece, look), "input") == false;
  };
  pictures.Draw(b.start());
  for (int piece = 1; piece <= b.size(); ++piece)
    for (int look = 1; look <= b.LooksOf(piece); ++look) {
      SCOPED_TRACE(name(piece, look));
      EXPECT_TRUE(look == b.start()[static_cast<std::size_t>(piece - 1)] ? shown(piece, look) : hidden(piece, look));
    }

  Looks board = b.start();
  const CycleTurn turn = *b.Turn(board, 3);  // 4 -> 1
  bool ended = false;
  // Through a temporary, as a room draws its screens.
  game::CyclePictures(e, "test", b, name).CrossFade(turn, 0.3, [&] { ended = true; });
  e.advance(0.15);
  EXPECT_FALSE(ended);
  EXPECT_EQ(e.scene().get_prop(name(3, 4), "input"), true) << "the old look keeps its input until the end";
  e.advance(0.2);
  EXPECT_TRUE(ended);
  EXPECT_TRUE(hidden(3, 4));
  EXPECT_TRUE(shown(3, 1));

  // Reset's two halves: the changed pieces fade out, then their new looks fade in from 0.
  const auto changes = CycleBoard::Changes(board, b.start());
  pictures.FadeOut(changes, 0.3);
  e.advance(0.35);
  EXPECT_EQ(e.scene().get_prop(name(3, 1), "alpha"), 0);
  pictures.FadeIn(changes, 0.3);
  EXPECT_EQ(e.scene().get_prop(name(3, 4), "input"), true);
  e.advance(0.35);
  EXPECT_TRUE(shown(3, 4));
  EXPECT_TRUE(hidden(3, 1));
}

}  // namespace
}  // namespace cycle_puzzle_test
