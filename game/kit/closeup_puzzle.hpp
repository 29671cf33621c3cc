#pragma once
// A puzzle inside a zoom or a composite item's close-up that uses the mini-game frame
// (CloseupPuzzle), and its saved state (PuzzleState).
//
// The saved state of a close-up puzzle: one JSON value under a field (default "state") of the
// progress record of the puzzle's win event, "win_<name>". The puzzle's start conditions make it
// when it is missing; a value the puzzle cannot use (its check fails) is replaced by the start
// state with one log line, so a damaged save never reaches the puzzle's drawing code. The state is
// read through the record at every call; nothing keeps a reference into the saved state.
#include <functional>
#include <optional>
#include <string>

#include "engine/value.hpp"
#include "game/kit/room_module.hpp"
#include "game/kit/scene_helpers.hpp"
#include "game/services/minigame_module.hpp"
#include "game/core/hint_record.hpp"
#include "game/core/runtime.hpp"

namespace game {

class PuzzleState {
 public:
  using Make = std::function<engine::Json()>;
  using Check = std::function<bool(const engine::Json&)>;

  // record: "win_<name>"; progress: the progress type it lives in (empty: the one in play).
  PuzzleState(Runtime& rt, std::string record, Make start, Check valid, std::string progress = "",
              std::string field = "state");

  // The state, made or repaired first (see above); nullopt when the record does not exist.
  std::optional<engine::Json> Get();
  // Stores the state; refused, logged, when the record does not exist or the check fails.
  bool Set(engine::Json state);
  // Back to the start conditions.
  void Reset();
  // Makes or repairs the state; answers true when it had to (the load's validation).
  bool Ensure();
  const std::string& record() const { return record_; }

 private:
  Runtime& rt_;
  std::string record_, progress_, field_;
  Make start_;
  Check valid_;
  engine::Json* Record();
};

// What a close-up puzzle is: its names, its record and its board.
struct CloseupDesc {
  std::string game;          // "target": the record "win_target", the frame's name, the rules "info_target"
  std::string table;         // the name the frame's buttons reach it by: "zz_target", "complex_townmap"
  std::string place;         // where the win fires and its look is bound: the room, or the close-up
  HintRecord hint;           // the win's hint record (its type is "win")
  std::string progress;      // the progress type of the record; empty: the one in play
  PuzzleState::Make start;   // the start board
  PuzzleState::Check valid;  // whether a stored board can be drawn
  engine::Json start_fields = engine::Json::object();  // start fields besides `skip` 0 ({"stage": 1})
  bool drag_mode_off = true;  // the phone's drag mode is off while the frame shows
};

// The frame's part that every close-up puzzle shares; the puzzle supplies Reset, Skip, its
// drawing and its won look. It registers itself as the owner's puzzle table under `table`, so the
// frame's reset and skip buttons reach it while its zoom or close-up is open:
//
//   open (playable)  ShowFrame: MiniGameShow(game), the drag mode off; once per showing
//   close (unwon)    HideFrame: MiniGameHide(game), the drag mode back on
//   Skip             MarkSkipped: the input lock up, `skip` 1
//   win              WinStart: the lock up, notices held, the frame down;
//                    WinEnd: the lock off, notices shown, the drag mode on, the win marked and
//                    fired at `place`, and the no-skip rule
class CloseupPuzzle : public MiniGameModule, public RuntimeAccess, public SceneHelpers {
 public:
  CloseupPuzzle(RoomModule& owner, CloseupDesc desc);

  const CloseupDesc& desc() const { return desc_; }
  const std::string& win() const { return win_; }
  bool Won();
  // At every chapter load, from the owner's registration: the frame not shown, the win's hint
  // record, and WonLook subscribed under the win at `place`, run only once the win is done.
  void Init();
  // The start conditions: the board made or repaired (PuzzleState::Ensure), and then `skip` 0 with
  // the start fields; `skip` 0 also when the record has none. Answers whether the board was made;
  // false, logged, without a record.
  bool StartConditions();
  // The board's saved state (PuzzleState above).
  PuzzleState& state() { return state_; }
  // The record "win_<game>"; null when there is none.
  engine::Json* Record();

  void ShowFrame();
  void HideFrame();
  void MarkSkipped();
  void WinStart();
  void WinEnd();

  // The frame shows for the open zoom or close-up: set by ShowFrame, cleared by HideFrame, the
  // win and Init.
  bool shown = false;

 protected:
  // The won look: what the scene shows once the win is done (the win, and a chapter load's replay).
  virtual void WonLook() {}

 private:
  CloseupDesc desc_;
  std::string win_;
  PuzzleState state_;
  std::string Progress();
};

}  // namespace game
