// The shelves' sliding-block rules: the stages' blocks and start layouts, the moving area and the
// snap of a drop, the win cell, the saved grid's check, and that no sequence of drags can take a
// block off its line, past a neighbour or out of the grid.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <queue>
#include <random>
#include <set>
#include <string>

#include "game/content/chapter4/rm_diningroom/shelves_board.hpp"

namespace shelves_board_test {
namespace {

using game::ShelvesBoard;
using B = ShelvesBoard;
using Grid = ShelvesBoard::Grid;

// The grid drawn as covered cells, row 1 first, a dot for an empty cell.
std::vector<std::string> Picture(const Grid& g, int stage) {
  std::vector<std::string> rows(B::kSize, std::string(B::kSize, '.'));
  const auto& blocks = B::Blocks(stage);
  for (int n = 1; n <= static_cast<int>(blocks.size()); ++n) {
    const auto h = B::Head(g, n);
    const auto& b = blocks[static_cast<std::size_t>(n - 1)];
    for (int i = 0; i < b.length; ++i) {
      const int r = h.row + (b.horizontal ? 0 : i), c = h.col + (b.horizontal ? i : 0);
      if (r >= 1 && r <= B::kSize && c >= 1 && c <= B::kSize)
        rows[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)] = static_cast<char>('0' + n);
    }
  }
  return rows;
}

TEST(ShelvesBoard, TheStagesBlocksAndStartLayoutsAreThoseOfTheTables) {
  struct Case {
    int stage;
    std::vector<int> lengths, orientations;  // 1 horizontal, 2 vertical
    int target;
    std::vector<std::string> start;
  };
  const std::vector<Case> cases{
      {1, {2, 2, 3, 3, 3, 2, 2, 2}, {1, 2, 2, 2, 2, 1, 2, 1}, 8,
       {"113..7", "..3.57", "88345.", ".2.45.", ".2.466", "......"}},
      {2, {2, 2, 3, 3, 3, 2, 2, 3, 2}, {2, 2, 2, 1, 1, 1, 2, 2, 1}, 9,
       {"1.3..8", "1.3668", "993.78", ".2..7.", ".2444.", "..555."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    std::vector<int> lengths, orientations;
    for (const auto& b : B::Blocks(c.stage)) {
      lengths.push_back(b.length);
      orientations.push_back(b.horizontal ? 1 : 2);
    }
    EXPECT_EQ(lengths, c.lengths);
    EXPECT_EQ(orientations, c.orientations);
    EXPECT_EQ(B::Target(c.stage), c.target);
    EXPECT_EQ(Picture(B::StartGrid(c.stage), c.stage), c.start);
    EXPECT_TRUE(B::Read(B::Write(c.stage, B::StartGrid(c.stage))).has_value());
    EXPECT_FALSE(B::Won(B::StartGrid(c.stage), c.stage));
  }
  // The skip's solved grid has stage 2's target at the exit; its stage-1 picture stands half out.
  EXPECT_EQ(Picture(B::SolvedGrid(), 2), (std::vector<std::string>{"..3.7.", "663.7.", "..3.99", "12...8", "124448", "..5558"}));
  EXPECT_TRUE(B::Read(B::Write(2, B::SolvedGrid())).has_value());
  EXPECT_TRUE(B::Won(B::SolvedGrid(), 2));
  EXPECT_EQ(B::Head(B::SkipPicture(), 8), (ShelvesBoard::Cell{3, 6}));
  EXPECT_EQ(B::Centre(1, 8, {3, 6}).x, 208);
}

TEST(ShelvesBoard, BlockCentresFollowTheGeometry) {
  struct Case {
    int stage, n;
    ShelvesBoard::Cell at;
    engine::Point centre;
  };
  const std::vector<Case> cases{
      {1, 1, {1, 1}, {-167, -185}},  // horizontal, length 2
      {1, 3, {1, 3}, {-54, -110}},   // vertical, length 3
      {1, 7, {1, 6}, {171, -148}},   // vertical, length 2
      {2, 4, {5, 3}, {21, 115}},     // horizontal, length 3
      {2, 9, {3, 5}, {133, -35}},    // the target at the exit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.stage) + "/" + std::to_string(c.n));
    EXPECT_EQ(B::Centre(c.stage, c.n, c.at).x, c.centre.x);
    EXPECT_EQ(B::Centre(c.stage, c.n, c.at).y, c.centre.y);
  }
}

TEST(ShelvesBoard, MovingAreasStopAtTheNeighboursAndTheGridsEnds) {
  // Stage 1 with block 6 laid into the empty bottom row.
  Grid free_row = B::StartGrid(1);
  B::Move(free_row, 6, {6, 1});
  ASSERT_TRUE(B::Read(B::Write(1, free_row)));
  struct Case {
    const char* what;
    Grid grid;
    int stage, n;
    double lower, upper;
  };
  const std::vector<Case> cases{
      {"stage 1's target between the wall and block 3: no room", B::StartGrid(1), 1, 8, -169, -169},
      {"block 1 between the wall and block 3", B::StartGrid(1), 1, 1, -169, -169},
      {"block 6 after block 4, up to the end", B::StartGrid(1), 1, 6, 131, 138},
      {"block 7 down to block 6", B::StartGrid(1), 1, 7, -148, 2},
      {"block 2 under the target's row, down to the bottom", B::StartGrid(1), 1, 2, 77, 153},
      {"a horizontal block of 2 in an empty row", free_row, 1, 6, -169, 138},
      {"stage 2's target before block 3", B::StartGrid(2), 2, 9, -169, -169},
      {"stage 2's block 5 in the bottom row", B::StartGrid(2), 2, 5, -131, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto area = B::MovingArea(c.grid, c.stage, c.n);
    EXPECT_EQ(area.lower, c.lower);
    EXPECT_EQ(area.upper, c.upper);
  }
  // A drag to the right end of the empty row: the head snaps to column 5, the block at x 133.
  const auto to = B::Slot(free_row, 1, 6, {137, 190});
  EXPECT_EQ(to, (ShelvesBoard::Cell{6, 5}));
  EXPECT_EQ(B::Centre(1, 6, to).x, 133);
  // A press and release without a move puts the block back into its own cell.
  for (int stage = 1; stage <= B::kStages; ++stage)
    for (int n = 1; n <= static_cast<int>(B::Blocks(stage).size()); ++n) {
      const Grid g = B::StartGrid(stage);
      EXPECT_EQ(B::Slot(g, stage, n, B::Centre(stage, n, B::Head(g, n))), B::Head(g, n)) << stage << "/" << n;
    }
}

// Any drag is a centre strictly inside the block's area along its line; its drop snaps it there.
TEST(ShelvesBoard, NoDragTakesABlockOffItsLinePastANeighbourOrOutOfTheGrid) {
  std::mt19937 random(7);
  for (int stage = 1; stage <= B::kStages; ++stage) {
    Grid g = B::StartGrid(stage);
    const int count = static_cast<int>(B::Blocks(stage).size());
    for (int move = 0; move < 2000; ++move) {
      const int n = std::uniform_int_distribution<int>(1, count)(random);
      const auto& b = B::Blocks(stage)[static_cast<std::size_t>(n - 1)];
      const auto area = B::MovingArea(g, stage, n);
      const auto head = B::Head(g, n);
      engine::Point centre = B::Centre(stage, n, head);
      if (area.upper > area.lower) {
        const double v = std::floor(std::uniform_real_distribution<double>(area.lower, area.upper)(random));
        if (v <= area.lower || v >= area.upper) continue;
        (b.horizontal ? centre.x : centre.y) = v;
      }
      const auto to = B::Slot(g, stage, n, centre);
      ASSERT_EQ(b.horizontal ? to.row : to.col, b.horizontal ? head.row : head.col) << "off its line";
      B::Move(g, n, to);
      ASSERT_TRUE(B::Read(B::Write(stage, g)).has_value()) << "stage " << stage << " move " << move << " block " << n;
    }
  }
}

// Both start layouts can be solved by the moves the areas allow.
TEST(ShelvesBoard, BothStartLayoutsCanBeSolved) {
  for (int stage = 1; stage <= B::kStages; ++stage) {
    SCOPED_TRACE(stage);
    std::set<Grid> seen{B::StartGrid(stage)};
    std::queue<Grid> todo;
    todo.push(B::StartGrid(stage));
    bool solved = false;
    while (!todo.empty() && !solved) {
      const Grid g = todo.front();
      todo.pop();
      for (int n = 1; n <= static_cast<int>(B::Blocks(stage).size()) && !solved; ++n) {
        const auto& b = B::Blocks(stage)[static_cast<std::size_t>(n - 1)];
        const auto area = B::MovingArea(g, stage, n);
        const auto head = B::Head(g, n);
        if (area.upper - area.lower < 2) continue;
        // A drop towards each cell along the line, as near as the area lets the block come.
        for (int i = 1; i <= B::kSize; ++i) {
          const ShelvesBoard::Cell cell = b.horizontal ? ShelvesBoard::Cell{head.row, i} : ShelvesBoard::Cell{i, head.col};
          engine::Point centre = B::Centre(stage, n, cell);
          double& v = b.horizontal ? centre.x : centre.y;
          v = std::clamp(v, std::floor(area.lower) + 1, std::ceil(area.upper) - 1);
          Grid next = g;
          B::Move(next, n, B::Slot(g, stage, n, centre));
          if (!seen.insert(next).second) continue;
          if (B::Won(next, stage)) solved = true;
          todo.push(next);
        }
      }
    }
    EXPECT_TRUE(solved);
  }
}

TEST(ShelvesBoard, ASavedGridTheGameCannotUseIsRefused) {
  const engine::Json start = B::Write(1, B::StartGrid(1));
  auto with = [&](auto change) {
    engine::Json v = start;
    change(v);
    return v;
  };
  const std::map<std::string, engine::Json> cases{
      {"no list", engine::Json("board")},
      {"stage 3", with([](engine::Json& v) { v[0] = 3; })},
      {"five rows", with([](engine::Json& v) { v[1].erase(5); })},
      {"a row of five", with([](engine::Json& v) { v[1][5].erase(0); })},
      {"a text in a cell", with([](engine::Json& v) { v[1][5][0] = "x"; })},
      {"a block twice", with([](engine::Json& v) { v[1][5][0] = 2; })},
      {"a block missing", with([](engine::Json& v) { v[1][0][0] = 0; })},
      {"a block on another", with([](engine::Json& v) { v[1][5][1] = 0, v[1][3][1] = 0, v[1][1][3] = 2; })},
      {"a block out of the grid", with([](engine::Json& v) { v[1][4][1] = 0, v[1][3][1] = 0, v[1][5][1] = 2; })},
      {"a number past the stage's blocks", with([](engine::Json& v) { v[1][5][5] = 9; })},
  };
  for (const auto& [what, v] : cases) EXPECT_FALSE(B::Read(v).has_value()) << what;
  const auto ok = B::Read(start);
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->stage, 1);
  EXPECT_EQ(ok->grid, B::StartGrid(1));
}

}  // namespace
}  // namespace shelves_board_test
