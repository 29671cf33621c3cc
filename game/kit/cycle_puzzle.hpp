#pragma once
// A cycle puzzle: n pieces (numbered from 1), piece i showing one of looks[i] looks (numbered
// from 1). A click turns a piece to its next look, the last look back to the first. The puzzle is
// solved when every piece shows a right look; the right looks are a list (one per piece) or a
// rule (piece, look). With `lock_right` a piece that shows a right look turns no more. The hint
// goes to the first piece that is still wrong.
//
// A board is the looks shown, piece 1 first, saved as that list; a saved value is only taken
// when it has one look in range for every piece. `CycleBoard` is the puzzle's state alone (a
// puzzle whose state sits inside a larger record, or one of several screens, uses it directly);
// `CyclePictures` draws and cross-fades pieces whose every look is a picture of its own.
//
//   CycleBoard wheels({.looks = {4, 4, 4, 4}, .start = {1, 3, 4, 2}, .target = {3, 4, 2, 1},
//                      .lock_right = true});
//   auto turn = wheels.Turn(board, 2);   // {piece 2, from 3, to 4}, board now {1, 4, 4, 2}
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/value.hpp"
#include "game/kit/scene_helpers.hpp"

namespace game {

using Looks = std::vector<int>;  // piece -> look shown, piece 1 first

struct CycleRules {
  std::vector<int> looks;  // how many looks each piece has (2 or more), piece 1 first
  Looks start;
  Looks target;  // the right look of each piece; empty when `right` decides
  std::function<bool(int piece, int look)> right;  // the rule, used when there is no target list
  bool lock_right = false;  // a piece showing a right look turns no more
};

// One piece turned from one look to another (a click, or a Reset's or Skip's change).
struct CycleTurn {
  int piece = 0, from = 0, to = 0;
};

class CycleBoard {
 public:
  explicit CycleBoard(CycleRules rules);

  int size() const { return static_cast<int>(rules_.looks.size()); }
  const Looks& start() const { return rules_.start; }
  // The looks of a piece; 0 for a piece out of range.
  int LooksOf(int piece) const;
  // The look after `look`: the next one, the first after the last.
  int Next(int piece, int look) const;
  bool Right(int piece, int look) const;
  bool RightAt(const Looks& board, int piece) const;
  bool Solved(const Looks& board) const { return FirstWrong(board) == 0; }
  // The first piece not showing a right look; 0 when the board is solved (or not a board).
  int FirstWrong(const Looks& board) const;
  // A piece a click may turn: in range, and not locked by showing a right look.
  bool Turnable(const Looks& board, int piece) const;
  // A click on a piece: the board turned and the turn; nullopt (the board unchanged) when the
  // piece may not turn.
  std::optional<CycleTurn> Turn(Looks& board, int piece) const;
  // Clicks that take the piece from `look` to its first right look (0 when right already);
  // nullopt when no look of the piece is right.
  std::optional<int> ClicksToRight(int piece, int look) const;
  // The board with every piece turned on to its first right look (what a Skip shows).
  Looks Solution(const Looks& board) const;
  // The pieces that differ between two boards, each with its look in both.
  static std::vector<CycleTurn> Changes(const Looks& from, const Looks& to);

  // The board a saved value holds; nullopt for a value that is not a board of these rules.
  std::optional<Looks> Read(const engine::Json& value) const;
  engine::Json Write(const Looks& board) const { return engine::Json(board); }
  bool Valid(const engine::Json& value) const { return Read(value).has_value(); }

 private:
  CycleRules rules_;
  bool InRange(int piece) const { return piece >= 1 && piece <= size(); }
};

// Pieces whose every look is a picture of its own, name(piece, look): the look shown is visible
// and takes input, the others are hidden and take none. It may be a temporary: nothing it starts
// refers back to it.
class CyclePictures : public SceneHelpers {
 public:
  using Name = std::function<std::string(int piece, int look)>;
  CyclePictures(engine::Engine& engine, std::string owner, const CycleBoard& board, Name name);

  std::string Picture(int piece, int look) const { return name_(piece, look); }
  // Every piece as the board shows it.
  void Draw(const Looks& board);
  void DrawPiece(int piece, int look);
  // The turn's cross-fade: the old look fades out while the new one fades in, both in `seconds`;
  // at the end the old look stops taking input, the new one takes it, and `end` runs.
  void CrossFade(const CycleTurn& turn, double seconds, std::function<void()> end);
  // The shown looks of the turns' pieces fade out (the first half of a Reset or a Skip).
  void FadeOut(const std::vector<CycleTurn>& turns, double seconds);
  // The new looks of the turns' pieces drawn and faded in from 0 (the second half).
  void FadeIn(const std::vector<CycleTurn>& turns, double seconds);

 private:
  const CycleBoard& board_;
  Name name_;
};

}  // namespace game
