#pragma once
// The mini-game frame: while a puzzle can be played the hint button gives way to the info, reset
// and skip buttons; the puzzle's start flag and skip recharge live in its win record.
#include <optional>
#include <string>

#include "game/levels/common/service_component.hpp"

namespace game {

class MiniGameFrame : public ServiceComponent {
 public:
  explicit MiniGameFrame(CommonImpl& owner);

  // True on the puzzle's first start. No name: the open subroom's, else the room on screen's.
  bool MiniGameShow(std::optional<std::string> name = std::nullopt);
  // True when the frame was taken down. No name: the room on screen's.
  bool MiniGameHide(std::optional<std::string> name = std::nullopt);

  // The puzzle on screen's operations, by the frame's precedence: the open subroom's table in
  // the room's module, else the shown composite item's table, else the room's module.
  // Answers false when nothing on screen offers the operation.
  enum class PuzzleOp { Reset, Skip };
  bool RunPuzzleOp(PuzzleOp op);
};

}  // namespace game
