/*
 * Keeps the rules of a puzzle whose pieces cycle through numbered looks, and draws those pieces as
 * pictures. CycleBoard holds only the rules: the caller owns the list of looks and passes it in,
 * and Turn is the one method that changes it in place. CyclePictures keeps a reference to the
 * CycleBoard it is given, so that board must outlive it. A Turn yields the record that CrossFade
 * plays, while Changes between two boards yields the list that FadeOut and then FadeIn take.
 */
#include "game/kit/cycle_puzzle.hpp"

namespace game {

CycleBoard::CycleBoard(CycleRules rules) : rules_(std::move(rules)) {}

// The 0 for a piece out of range carries through: Next then gives 0, Right gives false and
// ClicksToRight finds nothing.
int CycleBoard::LooksOf(int piece) const { return InRange(piece) ? rules_.looks[static_cast<std::size_t>(piece - 1)] : 0; }

int CycleBoard::Next(int piece, int look) const {
  const int n = LooksOf(piece);
  if (n == 0) return 0;
  // With 4 looks, 3 goes to 4 and 4 goes to 1; a look below 1 or above 4 also restarts at 1.
  return look >= n || look < 1 ? 1 : look + 1;
}

bool CycleBoard::Right(int piece, int look) const {
  if (!InRange(piece) || look < 1 || look > LooksOf(piece)) return false;
  // A target list that is not empty wins over the rule, and a piece past its end is never right.
  if (!rules_.target.empty())
    return static_cast<int>(rules_.target.size()) >= piece && rules_.target[static_cast<std::size_t>(piece - 1)] == look;
  return rules_.right && rules_.right(piece, look);
}

bool CycleBoard::RightAt(const Looks& board, int piece) const {
  return InRange(piece) && static_cast<int>(board.size()) == size() &&
         Right(piece, board[static_cast<std::size_t>(piece - 1)]);
}

int CycleBoard::FirstWrong(const Looks& board) const {
  if (static_cast<int>(board.size()) != size()) return 0;
  for (int piece = 1; piece <= size(); ++piece)
    if (!RightAt(board, piece)) return piece;
  return 0;
}

bool CycleBoard::Turnable(const Looks& board, int piece) const {
  if (!InRange(piece) || static_cast<int>(board.size()) != size()) return false;
  return !(rules_.lock_right && RightAt(board, piece));
}

std::optional<CycleTurn> CycleBoard::Turn(Looks& board, int piece) const {
  if (!Turnable(board, piece)) return std::nullopt;
  int& look = board[static_cast<std::size_t>(piece - 1)];
  // The old look must be recorded before the next line overwrites it through the reference.
  const CycleTurn turn{piece, look, Next(piece, look)};
  look = turn.to;
  return turn;
}

std::optional<int> CycleBoard::ClicksToRight(int piece, int look) const {
  const int n = LooksOf(piece);
  // From a look in range, n tries see each look once. With 4 looks and only 2 right, starting at 3
  // passes 4 and 1 and returns 3.
  for (int clicks = 0; clicks < n; ++clicks) {
    if (Right(piece, look)) return clicks;
    look = Next(piece, look);
  }
  return std::nullopt;
}

Looks CycleBoard::Solution(const Looks& board) const {
  Looks out = board;
  for (int piece = 1; piece <= size() && piece <= static_cast<int>(out.size()); ++piece) {
    int& look = out[static_cast<std::size_t>(piece - 1)];
    const auto clicks = ClicksToRight(piece, look);
    // A piece with no right look gets 0 clicks and keeps the look it has.
    for (int i = 0; i < clicks.value_or(0); ++i) look = Next(piece, look);
  }
  return out;
}

std::vector<CycleTurn> CycleBoard::Changes(const Looks& from, const Looks& to) {
  std::vector<CycleTurn> out;
  for (std::size_t i = 0; i < from.size() && i < to.size(); ++i)
    if (from[i] != to[i]) out.push_back({static_cast<int>(i) + 1, from[i], to[i]});
  return out;
}

std::optional<Looks> CycleBoard::Read(const engine::Json& value) const {
  if (!value.is_array() || static_cast<int>(value.size()) != size()) return std::nullopt;
  Looks board;
  for (int piece = 1; piece <= size(); ++piece) {
    // One entry that gives no look between 1 and the piece's count rejects the whole list, so no
    // partly read board gets out.
    const auto look = engine::to_int(value[static_cast<std::size_t>(piece - 1)], 1, LooksOf(piece));
    if (!look) return std::nullopt;
    board.push_back(*look);
  }
  return board;
}

// --- pictures ------------------------------------------------------------------------------------------

CyclePictures::CyclePictures(engine::Engine& engine, std::string owner, const CycleBoard& board, Name name)
    : SceneHelpers(engine, std::move(owner)), board_(board), name_(std::move(name)) {}

void CyclePictures::Draw(const Looks& board) {
  for (int piece = 1; piece <= board_.size() && piece <= static_cast<int>(board.size()); ++piece)
    DrawPiece(piece, board[static_cast<std::size_t>(piece - 1)]);
}

void CyclePictures::DrawPiece(int piece, int look) {
  // A look outside the piece's range matches no k and hides all its pictures.
  for (int k = 1; k <= board_.LooksOf(piece); ++k) Show(Picture(piece, k), k == look ? 1 : 0, k == look);
}

void CyclePictures::CrossFade(const CycleTurn& turn, double seconds, std::function<void()> end) {
  const std::string from = Picture(turn.piece, turn.from), to = Picture(turn.piece, turn.to);
  FadeAlpha(from, 1, 0, seconds);
  // The end keeps its own copy: a room may cross-fade through a temporary.
  FadeAlpha(to, 0, 1, seconds, engine::kEaseLinear, [self = *this, from, to, end = std::move(end)]() mutable {
    // Input changes hands only once the fade has ended, not when it starts.
    self.SetInput(from, false);
    self.SetInput(to, true);
    if (end) end();
  });
}

void CyclePictures::FadeOut(const std::vector<CycleTurn>& turns, double seconds) {
  for (const CycleTurn& t : turns) FadeAlpha(Picture(t.piece, t.from), 1, 0, seconds);
}

void CyclePictures::FadeIn(const std::vector<CycleTurn>& turns, double seconds) {
  for (const CycleTurn& t : turns) {
    // Drawing first hides the piece's other looks; unlike in CrossFade, the new look takes input
    // while it still fades in.
    DrawPiece(t.piece, t.to);
    FadeAlpha(Picture(t.piece, t.to), 0, 1, seconds);
  }
}

}  // namespace game
