// The swap board: saved boards read in both spellings and checked as permutations with their
// fixed slots, swaps refused on fixed and solved-locked slots, the flights of a Reset or a Skip,
// and the select-then-click of a board played by clicks.
#include <gtest/gtest.h>

#include "game/kit/swap_board.hpp"

namespace swap_board_test {
namespace {

using game::Slots;
using game::SwapBoard;
using game::SwapOrder;
using game::SwapPick;

// Four pieces, slot 1 fixed (a bookcase's first figurine).
SwapBoard Bookcase(SwapOrder saved = SwapOrder::SlotToPiece, bool lock_solved = false) {
  // Slots and pieces count from 1, and a board lists the piece on each slot in order. The start 1,
  // 3, 4, 2 has piece 3 on slot 2, piece 4 on slot 3 and piece 2 on slot 4, with only piece 1 at
  // home.
  return SwapBoard(
      {.start = {1, 3, 4, 2}, .solved = {1, 2, 3, 4}, .fixed = {1}, .lock_solved = lock_solved, .saved = saved});
}

TEST(SwapBoard, SavedBoardsAreReadInEitherSpellingAndCheckedAsPermutations) {
  struct Row {
    SwapOrder saved;
    engine::Json value;
    Slots board;  // empty: refused
  };
  // The same value can mean different boards: 2, 1, 3, 4 puts piece 2 on slot 1 in one spelling
  // and piece 1 on slot 2 in the other. Both move the fixed piece, so both are refused.
  const Row rows[] = {
      {SwapOrder::SlotToPiece, {1, 3, 4, 2}, {1, 3, 4, 2}},
      {SwapOrder::PieceToSlot, {1, 4, 2, 3}, {1, 3, 4, 2}},  // piece 2 on slot 4, 3 on 2, 4 on 3
      {SwapOrder::SlotToPiece, {1, 3, 3, 2}, {}},            // a piece twice
      {SwapOrder::SlotToPiece, {1, 3, 4}, {}},
      {SwapOrder::SlotToPiece, {1, 3, 4, 5}, {}},
      {SwapOrder::SlotToPiece, {2, 1, 3, 4}, {}},  // the fixed slot lost its piece
      {SwapOrder::PieceToSlot, {2, 1, 3, 4}, {}},
      {SwapOrder::SlotToPiece, {1, "3", 4, 2}, {}},
      {SwapOrder::SlotToPiece, engine::Json("board"), {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.value.dump());
    const auto read = Bookcase(r.saved).Read(r.value);
    // An empty board can stand for a refusal because an accepted one here has four slots.
    EXPECT_EQ(read.value_or(Slots{}), r.board);
    if (read) {
      EXPECT_EQ(Bookcase(r.saved).Write(*read), r.value) << "written back as it was read";
    }
  }
}

TEST(SwapBoard, SwapsAvoidFixedAndSolvedLockedSlots) {
  struct Row {
    bool lock_solved;
    int a, b;
    bool swapped;
  };
  // On the board 1, 2, 4, 3 the swap 2-3 moves piece 2 off its own slot, which is allowed only
  // while lock_solved is off; 2-4 is refused with it on. 3-4 passes because neither piece is home.
  // A slot with itself and slot 5, past the end, are refused too.
  const Row rows[] = {{false, 2, 3, true}, {false, 1, 2, false}, {false, 2, 2, false}, {false, 2, 5, false},
                      {true, 3, 4, true},  {true, 2, 4, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.a << "-" << r.b << " lock " << r.lock_solved);
    const SwapBoard rules = Bookcase(SwapOrder::SlotToPiece, r.lock_solved);
    Slots board = {1, 2, 4, 3};  // piece 2 on its slot
    const Slots before = board;
    EXPECT_EQ(rules.Swap(board, r.a, r.b), r.swapped);
    // A refused swap must leave the board untouched, not half exchanged.
    if (!r.swapped) {
      EXPECT_EQ(board, before);
    }
  }
  const SwapBoard rules = Bookcase();
  Slots board = {1, 3, 4, 2};
  // Swapping 2 and 4 gives 1, 2, 4, 3, then 3 and 4 gives 1, 2, 3, 4.
  ASSERT_TRUE(rules.Swap(board, 2, 4));
  ASSERT_TRUE(rules.Swap(board, 3, 4));
  EXPECT_TRUE(rules.Solved(board));
}

TEST(SwapBoard, MovesListEveryPieceAwayFromItsSlotThere) {
  // Piece 1 is on the same slot in both boards and gets no move. The others follow in the order of
  // the slots they leave: piece 3 from 2 to 3, then piece 4, then piece 2 from 4 to 2.
  const auto moves = SwapBoard::Moves({1, 3, 4, 2}, {1, 2, 3, 4});
  ASSERT_EQ(moves.size(), 3u);
  EXPECT_EQ((std::vector<int>{moves[0].piece, moves[0].from, moves[0].to}), (std::vector<int>{3, 2, 3}));
  EXPECT_EQ((std::vector<int>{moves[2].piece, moves[2].from, moves[2].to}), (std::vector<int>{2, 4, 2}));
  EXPECT_TRUE(SwapBoard::Moves({1, 2, 3, 4}, {1, 2, 3, 4}).empty());
}

TEST(SwapPick, AClickSelectsTheSameDeselectsAnotherSwaps) {
  const SwapBoard rules = Bookcase(SwapOrder::SlotToPiece, true);
  Slots board = {1, 3, 4, 2};
  SwapPick pick;
  EXPECT_EQ(pick.Click(rules, board, 1).kind, SwapPick::Kind::Refused) << "the fixed piece";
  EXPECT_EQ(pick.Click(rules, board, 3).kind, SwapPick::Kind::Selected);
  EXPECT_EQ(pick.Click(rules, board, 3).kind, SwapPick::Kind::Deselected);
  EXPECT_EQ(pick.selected(), 0);
  pick.Click(rules, board, 3);
  const auto swap = pick.Click(rules, board, 4);
  EXPECT_EQ(swap.kind, SwapPick::Kind::Swapped);
  EXPECT_EQ(swap.first, 3);
  EXPECT_EQ(swap.second, 4);
  EXPECT_EQ(board, (Slots{1, 4, 3, 2}));
  EXPECT_EQ(pick.selected(), 0);
  // The swap put piece 3 on slot 3, and these rules lock solved slots, so it can no longer be
  // selected.
  EXPECT_EQ(pick.Click(rules, board, 3).kind, SwapPick::Kind::Refused) << "on its slot for good";
  pick.Click(rules, board, 4);
  EXPECT_EQ(pick.Click(rules, board, 1).kind, SwapPick::Kind::Refused);
  EXPECT_EQ(pick.selected(), 4) << "a refused click keeps the selection";
  // Slot 4 is still selected after the refusal, so this click swaps 4 and 2, turning 1, 4, 3, 2
  // into the solved board.
  pick.Click(rules, board, 2);
  EXPECT_TRUE(rules.Solved(board));
}

}  // namespace
}  // namespace swap_board_test
