#pragma once
// A loop that moves an object with the cursor: every `period` seconds (on the layout's timer) the
// object's x (and y, when a rule is given) is animated linearly to the value the rule makes of the
// cursor's field position, in `move` seconds, replacing the move before (a `move` of 0 sets it at
// once). Start places the object at its target at once (with a `tick`, its first step decides);
// Stop ends the loop. A missing object skips only the moves; a missing
// timer ends the loop at once (one log line), so it never spins.
//
//   view_.emplace(eng(), "rm_reception", CursorFollowDesc{.object = "obj_reception_dialog_closet_move",
//       .timer = "tmr_reception_dialog_closet_timer", .x = [](engine::Point c) { return ...; }});
//   view_->Start(); ... view_->Stop();
#include <cstdint>
#include <functional>
#include <string>

#include "engine/engine.hpp"
#include "engine/scene.hpp"
#include "game/kit/scene_helpers.hpp"

namespace game {

struct CursorFollowDesc {
  std::string object;
  std::string timer;
  // The rules only compute the target: a step run by the timer keeps the end callback it set.
  std::function<double(engine::Point cursor)> x;
  std::function<double(engine::Point cursor)> y;  // unset: y stays
  double move = 0.1;  // 0: the object is placed at once
  double period = 0.01;
  // Runs first at every step with the cursor; false: no move at this step. It may Stop the loop,
  // which then ends without a next step (a last step that fades a picture out, say).
  std::function<bool(engine::Point cursor)> tick;
};

class CursorFollow : public SceneHelpers {
 public:
  // Throws std::invalid_argument without an object, a timer, an x rule or a period above 0.
  CursorFollow(engine::Engine& engine, std::string owner, CursorFollowDesc desc);
  CursorFollow(const CursorFollow&) = delete;
  CursorFollow& operator=(const CursorFollow&) = delete;

  void Start();
  void Stop();
  bool running() const { return running_; }

 private:
  // from_timer: run by the end callback that the step before set on the timer.
  void Step(bool from_timer);
  engine::Engine& engine_;
  std::string owner_;
  CursorFollowDesc desc_;
  engine::ObjectRef timer_;  // looked at and re-armed at every step
  engine::ObjectRef object_;  // looked at at every step
  std::uint64_t armed_seq_ = 0;  // the timer object (by its sequence number) whose end runs Step
  bool running_ = false;
};

}  // namespace game
