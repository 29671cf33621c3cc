#pragma once
// A swap board: n pieces on n slots (both numbered from 1), some slots fixed, two pieces changing
// places at a time until every piece stands where the solved order puts it. A board is held as
// slot -> piece (entry i - 1 is the piece on slot i); the saved list spells it that way or as
// piece -> slot (`SwapOrder`), and a saved value is only taken when it is a permutation of 1..n
// with every fixed slot holding its piece.
//
// `SwapPick` is the select-then-click of the boards played by clicks; a board played by drags
// swaps the dragged piece's slot with the slot it is dropped on. `Moves` lists the flights of a
// Reset (to the start order) or a Skip (to the solved order).
#include <optional>
#include <vector>

#include "engine/value.hpp"

namespace game {

using Slots = std::vector<int>;  // slot -> piece, slot 1 first

// What entry i of the saved list names: the piece on slot i, or the slot of piece i.
enum class SwapOrder { SlotToPiece, PieceToSlot };

struct SwapRules {
  Slots start;
  Slots solved;
  std::vector<int> fixed;    // slots whose piece never moves
  bool lock_solved = false;  // a piece that reaches its solved slot moves no more
  SwapOrder saved = SwapOrder::SlotToPiece;
};

// A piece flying from one slot to another.
struct SwapMove {
  int piece = 0, from = 0, to = 0;
};

class SwapBoard {
 public:
  explicit SwapBoard(SwapRules rules);

  int size() const { return static_cast<int>(rules_.solved.size()); }
  const Slots& start() const { return rules_.start; }
  const Slots& solved() const { return rules_.solved; }

  // The board a saved value holds; nullopt for a value that is not a board of these rules.
  std::optional<Slots> Read(const engine::Json& value) const;
  engine::Json Write(const Slots& board) const;
  bool Valid(const engine::Json& value) const { return Read(value).has_value(); }

  // The piece on a slot and the slot of a piece; 0 when out of range or absent.
  static int PieceAt(const Slots& board, int slot);
  static int SlotOf(const Slots& board, int piece);
  bool Fixed(int slot) const;
  // A slot whose piece may take part in a swap: in range, not fixed, not locked by being solved.
  bool Movable(const Slots& board, int slot) const;
  bool OnItsSlot(const Slots& board, int slot) const { return PieceAt(board, slot) == PieceAt(solved(), slot); }
  bool Solved(const Slots& board) const { return board == solved(); }
  // Exchanges the pieces of two different movable slots; false (board unchanged) otherwise.
  bool Swap(Slots& board, int slot_a, int slot_b) const;
  // Every piece that stands elsewhere than on `to`, with its slot now and its slot there.
  static std::vector<SwapMove> Moves(const Slots& from, const Slots& to);

 private:
  SwapRules rules_;
};

// The select-then-click of a board played by clicks (not saved).
class SwapPick {
 public:
  enum class Kind { Selected, Deselected, Swapped, Refused };
  struct Result {
    Kind kind = Kind::Refused;
    int first = 0;   // the piece selected before the click (Swapped, Deselected) or now (Selected)
    int second = 0;  // the piece clicked (Swapped)
  };

  // A click on `piece`: no selection selects it, the selected one deselects, another swaps the
  // two on `board` (stored there). A piece that may not move is refused and changes nothing.
  Result Click(const SwapBoard& rules, Slots& board, int piece);
  int selected() const { return selected_; }
  void Clear() { selected_ = 0; }

 private:
  int selected_ = 0;
};

}  // namespace game
