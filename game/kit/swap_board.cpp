/*
 * Holds the rules of a swap puzzle and applies them to boards that the caller owns and passes in.
 * Saved lists are checked and turned into slot order on reading, and turned back on writing. Swaps
 * go through one test of whether a slot may move, and the click selection remembers just a piece,
 * looking up its slot again at each click.
 */
#include "game/kit/swap_board.hpp"

#include <algorithm>

namespace game {

SwapBoard::SwapBoard(SwapRules rules) : rules_(std::move(rules)) {}

std::optional<Slots> SwapBoard::Read(const engine::Json& value) const {
  const int n = size();
  if (!value.is_array() || static_cast<int>(value.size()) != n) return std::nullopt;
  Slots board(static_cast<std::size_t>(n), 0);
  std::vector<bool> seen(static_cast<std::size_t>(n) + 1, false);
  for (int i = 1; i <= n; ++i) {
    const auto v = engine::to_int(value[static_cast<std::size_t>(i - 1)], 1, n);
    if (!v) return std::nullopt;
    // PieceToSlot: entry i is the slot of piece i.
    const int slot = rules_.saved == SwapOrder::SlotToPiece ? i : *v;
    const int piece = rules_.saved == SwapOrder::SlotToPiece ? *v : i;
    // n entries within 1..n and no repeats make a permutation, so every slot of the board gets
    // filled in either saved order.
    if (seen[static_cast<std::size_t>(*v)]) return std::nullopt;  // a number twice
    seen[static_cast<std::size_t>(*v)] = true;
    board[static_cast<std::size_t>(slot - 1)] = piece;
  }
  for (int slot : rules_.fixed)
    if (PieceAt(board, slot) != PieceAt(solved(), slot)) return std::nullopt;
  return board;
}

engine::Json SwapBoard::Write(const Slots& board) const {
  // The other order needs the inverse list: board {3, 1, 2} has piece 1 on slot 2, piece 2 on slot
  // 3 and piece 3 on slot 1, so {2, 3, 1} is written.
  if (rules_.saved == SwapOrder::SlotToPiece) return engine::Json(board);
  Slots slots(board.size(), 0);
  for (std::size_t i = 0; i < board.size(); ++i)
    if (board[i] >= 1 && board[i] <= static_cast<int>(board.size()))
      slots[static_cast<std::size_t>(board[i] - 1)] = static_cast<int>(i) + 1;
  return engine::Json(slots);
}

int SwapBoard::PieceAt(const Slots& board, int slot) {
  return slot >= 1 && slot <= static_cast<int>(board.size()) ? board[static_cast<std::size_t>(slot - 1)] : 0;
}

int SwapBoard::SlotOf(const Slots& board, int piece) {
  const auto it = std::find(board.begin(), board.end(), piece);
  return it == board.end() || piece == 0 ? 0 : static_cast<int>(it - board.begin()) + 1;
}

bool SwapBoard::Fixed(int slot) const {
  return std::find(rules_.fixed.begin(), rules_.fixed.end(), slot) != rules_.fixed.end();
}

bool SwapBoard::Movable(const Slots& board, int slot) const {
  // Swap indexes the board without checks of its own and relies on this range and size test.
  if (slot < 1 || slot > size() || static_cast<int>(board.size()) != size() || Fixed(slot)) return false;
  return !(rules_.lock_solved && OnItsSlot(board, slot));
}

bool SwapBoard::Swap(Slots& board, int slot_a, int slot_b) const {
  if (slot_a == slot_b || !Movable(board, slot_a) || !Movable(board, slot_b)) return false;
  std::swap(board[static_cast<std::size_t>(slot_a - 1)], board[static_cast<std::size_t>(slot_b - 1)]);
  return true;
}

// From {2, 1, 3} to {1, 2, 3} gives {2, 1, 2} and {1, 2, 1} as piece, from, to; piece 3 stays and
// is left out, as is a piece that the target lacks.
std::vector<SwapMove> SwapBoard::Moves(const Slots& from, const Slots& to) {
  std::vector<SwapMove> out;
  for (std::size_t i = 0; i < from.size(); ++i) {
    const int slot = static_cast<int>(i) + 1, piece = from[i];
    const int there = SlotOf(to, piece);
    if (there != 0 && there != slot) out.push_back({piece, slot, there});
  }
  return out;
}

SwapPick::Result SwapPick::Click(const SwapBoard& rules, Slots& board, int piece) {
  const int slot = SwapBoard::SlotOf(board, piece);
  // A piece not on the board has slot 0, which is never movable, so it is refused here.
  if (!rules.Movable(board, slot)) return {};
  if (selected_ == 0) {
    selected_ = piece;
    return {Kind::Selected, piece, 0};
  }
  const int first = selected_;
  // A failed swap returns before the selection is cleared, so the first piece stays selected.
  if (first != piece && !rules.Swap(board, SwapBoard::SlotOf(board, first), slot)) return {};
  selected_ = 0;
  return {first == piece ? Kind::Deselected : Kind::Swapped, first, first == piece ? 0 : piece};
}

}  // namespace game
