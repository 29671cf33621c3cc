#pragma once
// The mini-game frame: while a puzzle can be played the hint button gives way to the info, reset
// and skip buttons; the puzzle's start flag and skip recharge live in its win record
// "win_<name>" under the progress type in play. The recharge is stored as the share of the full
// skip time still to run, so a change of game mode meanwhile applies the new full time.
#include <optional>
#include <string>

#include "engine/value.hpp"
#include "game/services/minigame_module.hpp"
#include "game/services/service_component.hpp"

namespace game {

class MiniGameFrame : public ServiceComponent {
 public:
  explicit MiniGameFrame(CommonImpl& owner);

  // True on the puzzle's first start. No name: the open subroom's, else the room on screen's.
  // The buttons are swapped and the skip recharge resumes from the stored share.
  bool MiniGameShow(std::optional<std::string> name = std::nullopt);
  // True when the frame was taken down (the puzzle is started and not won): the remaining share
  // of the skip recharge is stored and the hint button comes back. No name: the room on
  // screen's (the open subroom is not consulted).
  bool MiniGameHide(std::optional<std::string> name = std::nullopt);

  // The stored share of the skip recharge of "win_<name>" (1 = all of it still to run). A value
  // that is not a share from 0 to 1 is put back to 1, logged.
  double GetSkipTimer(const std::string& name);
  void SetSkipTimer(const std::string& name, double fraction);

  // The puzzle on screen's operations, by the frame's precedence: the open subroom's table in
  // the room's module, else the shown composite item's table in the chapter's inventory module,
  // else the room's module. Answers false when nothing on screen offers the operation.
  enum class PuzzleOp { Reset, Skip };
  bool RunPuzzleOp(PuzzleOp op);

 private:
  // The record "win_<name>" under the progress type in play; null (logged as `operation`) when
  // there is none.
  engine::Json* WinRecord(const std::string& name, const char* operation);
  void ShowButtons(bool puzzle);
};

}  // namespace game
