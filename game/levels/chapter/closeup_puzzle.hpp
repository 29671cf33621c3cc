#pragma once
// The saved state of a close-up puzzle: one JSON value under a field (default "state") of the
// progress record of the puzzle's win event, "win_<name>". The puzzle's start conditions make it
// when it is missing; a value the puzzle cannot use (its check fails) is replaced by the start
// state with one log line, so a damaged save never reaches the puzzle's drawing code. The state is
// read through the record at every call; nothing keeps a reference into the saved state.
#include <functional>
#include <optional>
#include <string>

#include "engine/value.hpp"
#include "game/shared/runtime.hpp"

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

}  // namespace game
