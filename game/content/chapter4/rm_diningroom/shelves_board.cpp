/*
 * Holds the two stages' block layouts and the geometry on them: reading and writing a saved board,
 * finding a block's free range, and turning a dragged centre back into a cell. A grid marks just
 * each block's head, its top or left cell, with the block's number; Covered and Occupancy derive
 * the other cells from the length and direction in Blocks. No state is kept besides constant
 * tables: the caller passes a grid in and stores the result of Move itself.
 */
#include "game/content/chapter4/rm_diningroom/shelves_board.hpp"

namespace game {

namespace {
constexpr double kFirstCol = -204, kFirstRow = -185;

ShelvesBoard::Grid GridOf(const std::vector<ShelvesBoard::Cell>& heads) {
  ShelvesBoard::Grid g{};
  for (std::size_t i = 0; i < heads.size(); ++i)
    g[static_cast<std::size_t>(heads[i].row - 1)][static_cast<std::size_t>(heads[i].col - 1)] = static_cast<int>(i + 1);
  return g;
}

// The cells block b covers with its head at `head`; empty when it leaves the grid.
std::vector<ShelvesBoard::Cell> Covered(const ShelvesBoard::Block& b, ShelvesBoard::Cell head) {
  std::vector<ShelvesBoard::Cell> out;
  for (int i = 0; i < b.length; ++i) {
    const ShelvesBoard::Cell c{head.row + (b.horizontal ? 0 : i), head.col + (b.horizontal ? i : 0)};
    if (c.row < 1 || c.row > ShelvesBoard::kSize || c.col < 1 || c.col > ShelvesBoard::kSize) return {};
    out.push_back(c);
  }
  return out;
}

// Which block covers each cell (0: none) as the grid's heads put them.
ShelvesBoard::Grid Occupancy(const ShelvesBoard::Grid& grid, int stage) {
  ShelvesBoard::Grid occ{};
  const auto& blocks = ShelvesBoard::Blocks(stage);
  for (int n = 1; n <= static_cast<int>(blocks.size()); ++n)
    for (const ShelvesBoard::Cell& c : Covered(blocks[static_cast<std::size_t>(n - 1)], ShelvesBoard::Head(grid, n)))
      occ[static_cast<std::size_t>(c.row - 1)][static_cast<std::size_t>(c.col - 1)] = n;
  return occ;
}
}  // namespace

// Each entry is length, horizontal, then row and column of the starting head, and its place in the
// list is the block's number. Saved grids, sprite names and the lists in SkipPicture and
// SolvedGrid depend on that order.
const std::vector<ShelvesBoard::Block>& ShelvesBoard::Blocks(int stage) {
  static const std::vector<Block> one{{2, true, 1, 1},  {2, false, 4, 2}, {3, false, 1, 3}, {3, false, 3, 4},
                                      {3, false, 2, 5}, {2, true, 5, 5},  {2, false, 1, 6}, {2, true, 3, 1}};
  static const std::vector<Block> two{{2, false, 1, 1}, {2, false, 4, 2}, {3, false, 1, 3},
                                      {3, true, 5, 3},  {3, true, 6, 3},  {2, true, 2, 4},
                                      {2, false, 3, 5}, {3, false, 1, 6}, {2, true, 3, 1}};
  return stage == 2 ? two : one;
}

ShelvesBoard::Grid ShelvesBoard::StartGrid(int stage) {
  std::vector<Cell> heads;
  for (const Block& b : Blocks(stage)) heads.push_back({b.row, b.col});
  return GridOf(heads);
}

// Skip draws this over stage 1 without storing it; block 8 stands at row 3, column 6.
ShelvesBoard::Grid ShelvesBoard::SkipPicture() {
  return GridOf({{1, 4}, {1, 2}, {4, 3}, {4, 4}, {4, 5}, {5, 1}, {1, 6}, {3, 6}});
}

// Skip stores this as stage 2's result, so it must pass Read: a rejected board would send Board()
// back to stage 1's start.
ShelvesBoard::Grid ShelvesBoard::SolvedGrid() {
  return GridOf({{4, 1}, {4, 2}, {1, 3}, {5, 3}, {6, 3}, {2, 1}, {1, 5}, {4, 6}, {3, 5}});
}

engine::Json ShelvesBoard::Write(int stage, const Grid& grid) {
  engine::Json rows = engine::Json::array();
  for (const auto& row : grid) rows.push_back(engine::Json(row));
  return engine::Json::array({stage, rows});
}

// One bad part rejects the whole record. Each block number must appear exactly once, and the
// blocks, laid out at full length, must stay inside the grid without sharing a cell. A 9 in a
// stage 1 grid fails, as that stage has eight blocks.
std::optional<ShelvesBoard::State> ShelvesBoard::Read(const engine::Json& state) {
  if (!state.is_array() || state.size() != 2) return std::nullopt;
  const auto stage = engine::to_int(state[0], 1, kStages);
  const engine::Json& rows = state[1];
  if (!stage || !rows.is_array() || rows.size() != kSize) return std::nullopt;
  const auto& blocks = Blocks(*stage);
  const int count = static_cast<int>(blocks.size());
  State out{*stage, {}};
  std::vector<int> seen(static_cast<std::size_t>(count + 1), 0);
  for (int r = 0; r < kSize; ++r) {
    const engine::Json& row = rows[static_cast<std::size_t>(r)];
    if (!row.is_array() || row.size() != kSize) return std::nullopt;
    for (int c = 0; c < kSize; ++c) {
      const auto v = engine::to_int(row[static_cast<std::size_t>(c)], 0, count);
      if (!v) return std::nullopt;
      out.grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = *v;
      if (*v) ++seen[static_cast<std::size_t>(*v)];
    }
  }
  Grid occ{};
  for (int n = 1; n <= count; ++n) {
    if (seen[static_cast<std::size_t>(n)] != 1) return std::nullopt;
    const std::vector<Cell> cells = Covered(blocks[static_cast<std::size_t>(n - 1)], Head(out.grid, n));
    if (cells.empty()) return std::nullopt;
    for (const Cell& c : cells) {
      int& at = occ[static_cast<std::size_t>(c.row - 1)][static_cast<std::size_t>(c.col - 1)];
      if (at) return std::nullopt;
      at = n;
    }
  }
  return out;
}

ShelvesBoard::Cell ShelvesBoard::Head(const Grid& grid, int n) {
  for (int r = 1; r <= kSize; ++r)
    for (int c = 1; c <= kSize; ++c)
      if (grid[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)] == n) return {r, c};
  return {};
}

// Takes the head cell's centre and shifts it along the block, by 37 for length 2 or 75 for length
// 3. Stage 1's block 1, lying at row 1, column 1, gives x = -204 + 37 = -167 and y = -185.
engine::Point ShelvesBoard::Centre(int stage, int n, Cell at) {
  const auto& blocks = Blocks(stage);
  if (n < 1 || n > static_cast<int>(blocks.size())) return {};
  const Block& b = blocks[static_cast<std::size_t>(n - 1)];
  const double m = b.length == 3 ? 75 : 37;
  const double x = kFirstCol + kCell * (at.col - 1), y = kFirstRow + kCell * (at.row - 1);
  return b.horizontal ? engine::Point{x + m, y} : engine::Point{x, y + m};
}

// The nearest other block on each side of the head bounds the centre. Stage 1's block 8 starts at
// row 3, column 1 with block 3 in column 3: upper is S + kCell * (3 - 2 - 1) = -169, the same as
// lower, and as OnDrag wants a value strictly between them, the block cannot move yet.
ShelvesBoard::Area ShelvesBoard::MovingArea(const Grid& grid, int stage, int n) {
  const auto& blocks = Blocks(stage);
  if (n < 1 || n > static_cast<int>(blocks.size())) return {};
  const Block& b = blocks[static_cast<std::size_t>(n - 1)];
  const Grid occ = Occupancy(grid, stage);
  const Cell head = Head(grid, n);
  const int h = b.horizontal ? head.col : head.row;
  auto other = [&](int i) {
    const int v = b.horizontal ? occ[static_cast<std::size_t>(head.row - 1)][static_cast<std::size_t>(i - 1)]
                               : occ[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(head.col - 1)];
    // The block's own cells must not count, or the scan past the head would stop at its second
    // cell.
    return v != 0 && v != n;
  };
  int below = 0, above = 0;
  for (int i = h - 1; i >= 1 && !below; --i)
    if (other(i)) below = i;
  for (int i = h + 1; i <= kSize && !above; ++i)
    if (other(i)) above = i;
  // S and E: the centre's start and end along an empty line.
  const double S = b.horizontal ? (b.length == 3 ? -131 : -169) : (b.length == 3 ? -110 : -148);
  const double E = b.horizontal ? (b.length == 3 ? 100 : 138) : (b.length == 3 ? 115 : 153);
  return {below ? S + kCell * below : S, above ? S + kCell * (above - b.length - 1) : E};
}

// A block at rest on head 1 has v 39 or 40 past `base`, for a horizontal pair -167 + 206 = 39, and
// each further kCell means the next head. Neighbours are not tested here: the centre has to come
// from a drag kept within MovingArea.
ShelvesBoard::Cell ShelvesBoard::Slot(const Grid& grid, int stage, int n, engine::Point centre) {
  const auto& blocks = Blocks(stage);
  const Cell head = Head(grid, n);
  if (n < 1 || n > static_cast<int>(blocks.size()) || head.row == 0) return head;
  const Block& b = blocks[static_cast<std::size_t>(n - 1)];
  const double v = b.horizontal ? centre.x - (b.length == 3 ? 37 : 0) : centre.y - (b.length == 3 ? 75 : 37);
  const double base = b.horizontal ? -206 : -225;
  int i = kSize;
  for (int k = 1; k <= kSize; ++k)
    if (v < base + kCell * k) {
      i = k;
      break;
    }
  // The shortest blocks cover two cells, so the last row or column cannot hold a head.
  if (i > kSize - 1) i = kSize - 1;
  return b.horizontal ? Cell{head.row, i} : Cell{i, head.col};
}

void ShelvesBoard::Move(Grid& grid, int n, Cell to) {
  const Cell from = Head(grid, n);
  if (from.row == 0 || to.row < 1 || to.row > kSize || to.col < 1 || to.col > kSize) return;
  // Cleared before the new head is written, so a drop back on the same cell keeps the block.
  grid[static_cast<std::size_t>(from.row - 1)][static_cast<std::size_t>(from.col - 1)] = 0;
  grid[static_cast<std::size_t>(to.row - 1)][static_cast<std::size_t>(to.col - 1)] = n;
}

std::vector<int> ShelvesBoard::Moved(const Grid& grid, int stage) {
  std::vector<int> out;
  const auto& blocks = Blocks(stage);
  for (int n = 1; n <= static_cast<int>(blocks.size()); ++n) {
    const Block& b = blocks[static_cast<std::size_t>(n - 1)];
    if (!(Head(grid, n) == Cell{b.row, b.col})) out.push_back(n);
  }
  return out;
}

}  // namespace game
