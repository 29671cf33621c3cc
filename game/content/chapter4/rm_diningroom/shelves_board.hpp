#pragma once
// The rules of the shelves' sliding blocks, apart from the scene: two stages on a grid of 6 x 6
// cells, each block sliding along its own row or column between its neighbours, the stage won
// once its target block fills the two rightmost cells of row 3 (the exit).
//
// A grid holds each block's number in its head cell only (its left cell when horizontal, its top
// cell when vertical); every other cell is 0. Rows and columns count from 1. Coordinates are
// offsets from the zoom's centre, x to the right and y downward, 75 pixels a cell.
#include <array>
#include <optional>
#include <vector>

#include "engine/scene.hpp"
#include "engine/value.hpp"

namespace game {

class ShelvesBoard {
 public:
  static constexpr int kSize = 6, kCell = 75, kStages = 2;
  static constexpr int kExitRow = 3, kExitCol = 5;
  using Grid = std::array<std::array<int, kSize>, kSize>;  // [row - 1][col - 1]

  struct Block {
    int length;
    bool horizontal;
    int row, col;  // the start head cell
  };
  struct Cell {
    int row = 0, col = 0;
    bool operator==(const Cell&) const = default;
  };
  // The moving area of a block's centre along its line: it follows the cursor strictly between.
  struct Area {
    double lower = 0, upper = 0;
  };

  // The blocks of stage 1 or 2 (anything else: stage 1), numbered from 1 by their place.
  static const std::vector<Block>& Blocks(int stage);
  static int Target(int stage) { return stage == 2 ? 9 : 8; }
  static Grid StartGrid(int stage);
  // The skip's grids: the stage-1 picture with its target half out of the exit, and stage 2 solved.
  static Grid SkipPicture();
  static Grid SolvedGrid();

  // The saved spelling {stage, grid} and its check: six rows of six whole numbers, every block of
  // the stage standing once, inside the grid and on no other block. nullopt for anything else.
  static engine::Json Write(int stage, const Grid& grid);
  struct State {
    int stage = 1;
    Grid grid{};
  };
  static std::optional<State> Read(const engine::Json& state);

  // The head cell of block n (GetIJ: the first cell holding n, row by row); {0, 0} when absent.
  static Cell Head(const Grid& grid, int n);
  // The centre of block n of `stage` with its head at `at`.
  static engine::Point Centre(int stage, int n, Cell at);
  // The bounds of block n's centre from the grid as it stands (equal bounds: it cannot move).
  static Area MovingArea(const Grid& grid, int stage, int n);
  // The head cell a drop at `centre` snaps block n to (its own row or column kept).
  static Cell Slot(const Grid& grid, int stage, int n, engine::Point centre);
  // Moves block n's head to `to` (the old head cleared).
  static void Move(Grid& grid, int n, Cell to);
  static bool Won(const Grid& grid, int stage) { return grid[kExitRow - 1][kExitCol - 1] == Target(stage); }
  // The blocks whose head differs from their start head.
  static std::vector<int> Moved(const Grid& grid, int stage);
};

}  // namespace game
