#include "game/kit/axis_drag.hpp"

#include <cmath>

namespace game {

double AxisDrag::Along(engine::Point p) const { return std::floor(axis_ == Axis::X ? p.x : p.y); }

void AxisDrag::Begin(engine::Point cursor, double start) {
  press_ = Along(cursor);
  start_ = start;
  active_ = true;
  reached_ = false;
}

AxisDrag::Step AxisDrag::Move(engine::Point cursor, engine::Input& input) {
  Step step;
  if (!active_ || reached_) return step;
  // The offset towards the drag's side: positive past the press, negative against it.
  const double offset = Signed(Along(cursor) - press_);
  if (offset > 0) step.to = start_ + Signed(offset);
  if (offset > threshold_) {
    reached_ = step.reached = true;
    step.stopped = input.drag_stop();
  }
  return step;
}

}  // namespace game
