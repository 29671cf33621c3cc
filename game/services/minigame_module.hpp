#pragma once
// What the mini-game frame's reset and skip buttons reach: a mini-game room module, the puzzle
// of a subroom inside its room's module, or the puzzle of a composite item's close-up inside the
// chapter's inventory module. A scene class implements these directly.
#include <string_view>

namespace game {

class MiniGameModule {
 public:
  virtual ~MiniGameModule() = default;
  // Back to the start conditions, with the puzzle's own animation under the input lock.
  virtual void Reset() = 0;
  // Marks the record's `skip` 1, shows the solved position and then runs the puzzle's ordinary
  // win test, which finds it solved.
  virtual void Skip() = 0;
};

// A module that holds puzzles by table name: a room module its subrooms' ("zz_<z>"), an
// inventory module its composite items' ("complex_<x>"). Null when it holds none of that name.
class PuzzleTables {
 public:
  virtual ~PuzzleTables() = default;
  virtual MiniGameModule* PuzzleTable(std::string_view table) = 0;
};

}  // namespace game
