/*
 * Holds the forklift yard as a grid of codes and applies the pushing rules to it. Open looks along
 * a direction, past any boxes in line, for a free cell; Step moves only where Open agrees and
 * reports the boxes it pushed, after which Won and BoxOnDeadCell can judge the grid. Write and
 * Read turn a board into its saved form and back. Cells count rows and columns from 1, the grid's
 * arrays from 0.
 */
#include "game/content/chapter2/mg_forkliftcontrol/forklift_board.hpp"

#include <cmath>

namespace game {

namespace {
using Grid = ForkliftBoard::Grid;

constexpr Grid kStartGrid{{
    {0, 0, 0, 0, 0, 0, 0, 4, 4, 4, 4},
    {4, 0, 4, 4, 4, 4, 3, 4, 4, 4, 4},
    {4, 0, 2, 0, 4, 4, 0, 4, 4, 4, 4},
    {0, 0, 0, 0, 4, 4, 0, 0, 4, 4, 4},
    {0, 0, 1, 0, 0, 4, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 4, 0, 0, 4, 0, 0},
    {0, 0, 4, 0, 0, 0, 0, 0, 4, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
}};

// {forklift, green box, blue box}
constexpr std::array<YardCell, 3> kStartCells{{{5, 3}, {3, 3}, {2, 7}}};
constexpr std::array<YardCell, 3> kSolvedCells{{{5, 8}, {5, 9}, {5, 10}}};

// Same order as the cell tables above, so one index picks a piece's code and its cell.
constexpr std::array<int, 3> kPieceCodes{ForkliftBoard::kForklift, ForkliftBoard::kGreen, ForkliftBoard::kBlue};

YardCell Offset(int dir) {
  switch (dir) {
    case ForkliftBoard::kUp: return {-1, 0};
    case ForkliftBoard::kRight: return {0, 1};
    case ForkliftBoard::kDown: return {1, 0};
    case ForkliftBoard::kLeft: return {0, -1};
    default: return {0, 0};
  }
}

bool Direction(int dir) { return dir >= ForkliftBoard::kUp && dir <= ForkliftBoard::kLeft; }
}  // namespace

const ForkliftBoard& ForkliftBoard::Start() {
  static const ForkliftBoard start(kStartGrid, kRight);
  return start;
}

const ForkliftBoard& ForkliftBoard::Solved() {
  static const ForkliftBoard solved = [] {
    Grid g = kStartGrid;
    // Clears the pieces and keeps the obstacles, then sets each piece on its goal; the forklift's
    // cell {5, 8} is g[4][7].
    for (auto& row : g)
      for (int& c : row)
        if (c != kObstacle) c = kFree;
    for (std::size_t i = 0; i < kSolvedCells.size(); ++i)
      g[kSolvedCells[i].row - 1][kSolvedCells[i].col - 1] = kPieceCodes[i];
    return ForkliftBoard(g, kRight);
  }();
  return solved;
}

// `piece` must be 0 (forklift), 1 (green) or 2 (blue), as it indexes the table directly.
YardCell ForkliftBoard::StartCell(int piece) { return kStartCells[static_cast<std::size_t>(piece)]; }
YardCell ForkliftBoard::GoalCell(int piece) { return kSolvedCells[static_cast<std::size_t>(piece)]; }

const std::vector<YardCell>& ForkliftBoard::DeadCells() {
  // Cells that count as lost for a box. At {5, 11}, for example, the box is in the last column, so
  // the forklift cannot get to its right to push it back.
  static const std::vector<YardCell> cells{{1, 2}, {1, 7}, {3, 4}, {4, 1}, {4, 8}, {5, 1}, {5, 5}, {5, 11}, {6, 1},
                                           {7, 1}, {8, 1}, {8, 2}, {8, 4}, {8, 5}, {8, 6}, {8, 7}, {8, 8}};
  return cells;
}

YardCell ForkliftBoard::Ahead(YardCell at, int dir, int cells) {
  const YardCell d = Offset(dir);
  return {at.row + d.row * cells, at.col + d.col * cells};
}

std::optional<ForkliftBoard> ForkliftBoard::Read(const engine::Json& value) {
  // The saved form is a pair, the rows and the facing, just as Write builds it.
  if (!value.is_array() || value.size() != 2) return std::nullopt;
  const engine::Json& rows = value[0];
  const auto facing = engine::to_whole(value[1], kUp, kLeft);
  if (!facing || !rows.is_array() || rows.size() != kRows) return std::nullopt;
  Grid g{};
  std::array<int, 5> counts{};
  for (int r = 0; r < kRows; ++r) {
    const engine::Json& row = rows[static_cast<std::size_t>(r)];
    if (!row.is_array() || row.size() != kCols) return std::nullopt;
    for (int c = 0; c < kCols; ++c) {
      const auto code = engine::to_whole(row[static_cast<std::size_t>(c)], kFree, kObstacle);
      if (!code) return std::nullopt;
      // The obstacles are the yard's own: a board with one moved, added or missing is not this yard.
      if ((*code == kObstacle) != (kStartGrid[r][c] == kObstacle)) return std::nullopt;
      g[r][c] = *code;
      ++counts[static_cast<std::size_t>(*code)];
    }
  }
  // Find and Step rely on there being exactly one of each piece.
  if (counts[kForklift] != 1 || counts[kGreen] != 1 || counts[kBlue] != 1) return std::nullopt;
  return ForkliftBoard(g, *facing);
}

engine::Json ForkliftBoard::Write() const {
  engine::Json rows = engine::Json::array();
  for (const auto& row : grid_) rows.push_back(engine::Json(row));
  return engine::Json::array({rows, facing_});
}

YardCell ForkliftBoard::Find(int code) const {
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kCols; ++c)
      if (grid_[r - 1][c - 1] == code) return {r, c};
  return {};
}

bool ForkliftBoard::Open(int dir) const {
  if (!Direction(dir)) return false;
  // Boxes in line are pushed together, so what counts is the first cell behind them. There are two
  // boxes, so the walk ends by the third cell.
  YardCell at = Ahead(Forklift(), dir);
  while (At(at) == kGreen || At(at) == kBlue) at = Ahead(at, dir);
  return At(at) == kFree;
}

std::array<bool, 4> ForkliftBoard::OpenDirections() const {
  return {Open(kUp), Open(kRight), Open(kDown), Open(kLeft)};
}

std::optional<std::vector<int>> ForkliftBoard::Step(int dir) {
  // nullopt means the way is blocked, while an empty list means a move that pushed nothing.
  if (!Open(dir)) return std::nullopt;
  const YardCell from = Forklift(), one = Ahead(from, dir), two = Ahead(from, dir, 2);
  std::vector<int> moved;
  auto box_of = [](int code) { return code == kGreen ? 1 : 2; };
  if (At(one) != kFree) {
    // The far box first, so the near one never lands on it.
    if (At(two) != kFree) {
      Put(Ahead(from, dir, 3), At(two));
      moved.push_back(box_of(At(two)));
    }
    // The near box goes to the front of the list. With the forklift on {3, 2} and green on {3, 3},
    // a step right puts green on {3, 4} and returns {1}.
    moved.insert(moved.begin(), box_of(At(one)));
    Put(two, At(one));
  }
  Put(one, kForklift);
  Put(from, kFree);
  return moved;
}

// Gives 1 for green, 2 for blue and 0 for none; with both boxes on such cells, the earlier cell in
// the list decides.
int ForkliftBoard::BoxOnDeadCell() const {
  for (const YardCell& c : DeadCells())
    if (At(c) == kGreen || At(c) == kBlue) return At(c) == kGreen ? 1 : 2;
  return 0;
}

// The forklift's own cell does not matter, but the boxes cannot trade goals: green belongs on {5,
// 9}, blue on {5, 10}.
bool ForkliftBoard::Won() const { return Box(1) == GoalCell(1) && Box(2) == GoalCell(2); }

}  // namespace game
