#pragma once
// The forklift yard's rules, apart from any scene: a grid of 8 rows and 11 columns (row 1 at the
// top, column 1 at the left) holding the forklift, the green box, the blue box and fixed
// obstacles, and the forklift's facing. A press of a direction steps the forklift one cell that
// way, pushing the run of boxes in front of it (none, one or both) when a free cell lies behind
// them; a box on a dead cell can never reach its goal, and the game resets the yard then.
//
// The saved value is a list of two entries: the grid as 8 rows of 11 cell codes, and the facing.
#include <array>
#include <optional>
#include <vector>

#include "engine/value.hpp"

namespace game {

struct YardCell {
  int row = 0, col = 0;
  bool operator==(const YardCell&) const = default;
};

class ForkliftBoard {
 public:
  static constexpr int kRows = 8, kCols = 11;
  // Cell codes.
  static constexpr int kFree = 0, kForklift = 1, kGreen = 2, kBlue = 3, kObstacle = 4;
  // Directions, also the facings: 1 up, 2 right, 3 down, 4 left.
  static constexpr int kUp = 1, kRight = 2, kDown = 3, kLeft = 4;
  // Boxes by number: 1 the green one (code 2), 2 the blue one (code 3).
  static constexpr int kBoxes = 2;
  static constexpr int BoxCode(int box) { return box == 1 ? kGreen : kBlue; }

  using Grid = std::array<std::array<int, kCols>, kRows>;

  static const ForkliftBoard& Start();
  static const ForkliftBoard& Solved();
  // The start and solved cells of the forklift and of each box (1 green, 2 blue).
  static YardCell StartCell(int piece);  // 0 the forklift, 1 and 2 the boxes
  static YardCell GoalCell(int piece);   // the solved layout's cells; for a box its goal
  // The dead cells in their scan order.
  static const std::vector<YardCell>& DeadCells();
  static YardCell Ahead(YardCell at, int dir, int cells = 1);
  static bool Inside(YardCell at) { return at.row >= 1 && at.row <= kRows && at.col >= 1 && at.col <= kCols; }

  // The board a saved value holds: 8 rows of 11 whole codes 0 to 4 with exactly one forklift and
  // one of each box, the start board's obstacles and nowhere else, and a facing 1 to 4; nullopt
  // for anything else.
  static std::optional<ForkliftBoard> Read(const engine::Json& value);
  engine::Json Write() const;

  int At(YardCell c) const { return Inside(c) ? grid_[c.row - 1][c.col - 1] : kObstacle; }
  int facing() const { return facing_; }
  void set_facing(int dir) { facing_ = dir; }
  YardCell Forklift() const { return Find(kForklift); }
  YardCell Box(int box) const { return Find(BoxCode(box)); }

  // A direction is open when the run of boxes straight ahead of the forklift ends on a free cell.
  bool Open(int dir) const;
  std::array<bool, 4> OpenDirections() const;
  // Steps the forklift one cell in an open direction, pushing the boxes in front of it; answers
  // the boxes that moved (empty for a plain step, nullopt and nothing changed when blocked). The
  // facing is left to the caller: a press turns the forklift first.
  std::optional<std::vector<int>> Step(int dir);
  // The first box (1 or 2) that stands on a dead cell in the scan order; 0 for none.
  int BoxOnDeadCell() const;
  // Both boxes on their goals (the forklift's cell and facing do not matter).
  bool Won() const;

  bool operator==(const ForkliftBoard&) const = default;

 private:
  ForkliftBoard(Grid grid, int facing) : grid_(grid), facing_(facing) {}
  YardCell Find(int code) const;
  void Put(YardCell c, int code) { grid_[c.row - 1][c.col - 1] = code; }

  Grid grid_{};
  int facing_ = kRight;
};

}  // namespace game
