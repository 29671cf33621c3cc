// The shelves' sliding blocks in the dining room's zoom: a block dragged along its line snaps into
// a cell and never leaves its free stretch, stage 1 won leads to stage 2, stage 2 won opens the
// cell, Reset and Skip, a damaged board, and a chapter load in the middle of the game.
#include <gtest/gtest.h>

#include <cmath>

#include "game/services/minigame_frame.hpp"
#include "game/content/chapter4/rm_diningroom/shelves.hpp"
#include "level4/diningroom_fixture.hpp"

namespace shelves_test {
namespace {

using namespace diningroomtest;
using game::Shelves;
using game::ShelvesBoard;
using Cell = ShelvesBoard::Cell;

ShelvesBoard::Grid GridOf(const std::vector<Cell>& heads) {
  ShelvesBoard::Grid g{};
  for (std::size_t i = 0; i < heads.size(); ++i)
    g[static_cast<std::size_t>(heads[i].row - 1)][static_cast<std::size_t>(heads[i].col - 1)] = static_cast<int>(i + 1);
  return g;
}

// Stage 1 with the target one cell short of the exit; stage 2 likewise.
const ShelvesBoard::Grid kStage1NearWin = GridOf({{1, 4}, {1, 2}, {4, 3}, {4, 4}, {4, 5}, {5, 1}, {1, 6}, {3, 4}});
const ShelvesBoard::Grid kStage2NearWin = GridOf({{4, 1}, {4, 2}, {1, 3}, {5, 3}, {6, 3}, {2, 1}, {1, 5}, {4, 6}, {3, 4}});

struct Board : Room {
  // The shelves open on the puzzle, the board saved as given.
  void start(int stage, const ShelvesBoard::Grid& grid, double skiptimer = 0) {
    start_before("win_shelves", {{"win_shelves",
                                  {{"done", 0}, {"start", 1}, {"skip", 0}, {"skiptimer", skiptimer},
                                   {"state", ShelvesBoard::Write(stage, grid)}}}});
    open(RmDiningroom::kShelvesGate, RmDiningroom::kShelves);
  }
  engine::Json record() { return h->get("/progress/ext/win_shelves"); }
  ShelvesBoard::State saved() { return *ShelvesBoard::Read(record()["state"]); }
  engine::Point at(int stage, int n) {
    const std::string b = Shelves::BlockSprite(stage, n);
    return {num(b, "x"), num(b, "y")};
  }
  // A press on block n's centre, one move to `to` (offsets from the zoom's centre), the release.
  void drag_block(int stage, int n, engine::Point to) {
    const engine::Point from = at(stage, n);
    auto field = [](engine::Point p) { return std::to_string(512 + p.x) + " " + std::to_string(350 + p.y); };
    ASSERT_TRUE(h->run("press " + field(from)).ok());
    ASSERT_TRUE(h->run("move " + field(to)).ok());
    ASSERT_TRUE(h->run("release " + field(to)).ok());
    advance(0.5);
  }
  void expect_drawn(int stage, const ShelvesBoard::Grid& grid) {
    for (int n = 1; n <= static_cast<int>(ShelvesBoard::Blocks(stage).size()); ++n) {
      SCOPED_TRACE("block " + std::to_string(n));
      const engine::Point want = ShelvesBoard::Centre(stage, n, ShelvesBoard::Head(grid, n));
      EXPECT_NEAR(at(stage, n).x, want.x, 0.5);
      EXPECT_NEAR(at(stage, n).y, want.y, 0.5);
    }
  }
  void expect_cell_open() {
    EXPECT_TRUE(done("win_shelves"));
    EXPECT_FALSE(exists(Shelves::kPanel));
    EXPECT_TRUE(takes_input(Shelves::kCell));
    EXPECT_EQ(num(Shelves::kCoverOpen, "alpha"), 1);
    EXPECT_FALSE(locked());
  }
};

// Drags in stage 1's start layout: into a free cell, past a neighbour, off the grid, and a block
// boxed in on both sides. The block follows only inside its stretch and snaps from its last place.
TEST_F(Board, ADraggedBlockSnapsIntoItsFreeStretchAndNeverPastIt) {
  const struct {
    const char* what;
    int block;
    engine::Point to;
    Cell head;
  } cases[] = {
      {"block 2 one cell down", 2, {-129, 150}, {5, 2}},
      {"block 2 past the grid's bottom stays", 2, {-129, 400}, {4, 2}},
      {"block 6 boxed in by block 4", 6, {0, 115}, {5, 5}},
      {"block 8 against block 3", 8, {100, -35}, {3, 1}},
      {"block 7 two cells down, short of block 6", 7, {171, -10}, {3, 6}},
      {"block 7 dragged onto block 6 stays", 7, {171, 113}, {1, 6}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    h = std::make_unique<harness::Harness>();
    start(1, ShelvesBoard::StartGrid(1));
    drag_block(1, c.block, c.to);
    const ShelvesBoard::State s = saved();
    EXPECT_EQ(s.stage, 1);
    EXPECT_EQ(ShelvesBoard::Head(s.grid, c.block), c.head);
    expect_drawn(1, s.grid);
    EXPECT_FALSE(locked());
  }
}

TEST_F(Board, StageOneWonBringsStageTwoAndStageTwoWonOpensTheCell) {
  start(1, kStage1NearWin);
  drag_block(1, 8, {130, -35});
  advance(0.2);                 // the snap and the target's way out
  EXPECT_EQ(saved().stage, 2);  // saved before the panels have moved
  EXPECT_TRUE(locked());
  advance(1);
  EXPECT_EQ(saved().grid, ShelvesBoard::StartGrid(2));
  EXPECT_EQ(num(Shelves::StagePanel(2), "y"), 0);
  EXPECT_TRUE(takes_input(Shelves::BlockSprite(2, 1)));
  EXPECT_FALSE(locked());

  h = std::make_unique<harness::Harness>();
  start(2, kStage2NearWin);
  drag_block(2, 9, {130, -35});
  advance(2);
  expect_cell_open();
  EXPECT_EQ(h->get("/noskipgames/win_shelves"), 1);
}

TEST_F(Board, ResetPutsTheStagesBlocksBackAndSkipSolvesBothStagesWithoutTheNoSkipEntry) {
  start(1, ShelvesBoard::StartGrid(1));
  drag_block(1, 2, {-129, 150});
  ASSERT_NE(saved().grid, ShelvesBoard::StartGrid(1));
  ASSERT_TRUE(services().minigame().RunPuzzleOp(game::MiniGameFrame::PuzzleOp::Reset));
  EXPECT_TRUE(locked());
  advance(1);
  EXPECT_EQ(saved().grid, ShelvesBoard::StartGrid(1));
  expect_drawn(1, ShelvesBoard::StartGrid(1));
  EXPECT_FALSE(locked());

  ASSERT_TRUE(services().minigame().RunPuzzleOp(game::MiniGameFrame::PuzzleOp::Skip));
  EXPECT_EQ(record()["skip"], 1);
  EXPECT_EQ(saved().stage, 2);
  EXPECT_EQ(saved().grid, ShelvesBoard::SolvedGrid());
  advance(5);
  expect_cell_open();
  EXPECT_TRUE(h->get("/noskipgames/win_shelves").is_null());
}

TEST_F(Board, ADamagedBoardStartsAfreshAndALoadMidGameDrawsTheSavedBoard) {
  for (const engine::Json& damaged : {engine::Json("grid"), engine::Json::array({3, engine::Json::array()}),
                                      engine::Json::array({1, engine::Json::array({1, 2, 3})})}) {
    SCOPED_TRACE(damaged.dump());
    h = std::make_unique<harness::Harness>();
    start_before("win_shelves", {{"win_shelves", {{"done", 0}, {"start", 1}, {"skip", 0}, {"state", damaged}}}});
    EXPECT_EQ(saved().stage, 1);
    EXPECT_EQ(saved().grid, ShelvesBoard::StartGrid(1));
  }
  h = std::make_unique<harness::Harness>();
  start(2, kStage2NearWin);
  expect_drawn(2, kStage2NearWin);
  EXPECT_EQ(num(Shelves::StagePanel(2), "y"), 0);
  EXPECT_EQ(num(Shelves::StagePanel(1), "alpha"), 0);
}

// A save taken with the target at the exit (a game left during its way out) wins at the opening.
TEST_F(Board, ASavedWinningBoardWinsWhenTheShelvesOpen) {
  start(2, ShelvesBoard::SolvedGrid());
  advance(3);
  expect_cell_open();
}

}  // namespace
}  // namespace shelves_test
