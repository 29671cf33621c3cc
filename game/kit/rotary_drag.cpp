/*
 * Turns cursor positions into angles for an object dragged about a pivot. Press stores the
 * starting angle and Begin the press vector; Turn reads both and changes neither, so rounding
 * errors do not build up from move to move. Stepped moves a reference angle of its own, which Turn
 * does not read.
 */
#include "game/kit/rotary_drag.hpp"

#include <cmath>
#include <numbers>

namespace game {

namespace {
constexpr double kPi = std::numbers::pi;
constexpr double kTurn = 2 * kPi;
}  // namespace

void RotaryDrag::Press(double angle) { start_angle_ = step_angle_ = angle; }

void RotaryDrag::Press(double angle, double step_from) {
  start_angle_ = angle;
  step_angle_ = step_from;
}

void RotaryDrag::Begin(engine::Point cursor) {
  sx_ = std::floor(cursor.x) - pivot_.x;
  sy_ = std::floor(cursor.y) - pivot_.y;
}

std::optional<double> RotaryDrag::Turn(engine::Point cursor) const {
  const double px = std::floor(cursor.x) - pivot_.x, py = std::floor(cursor.y) - pivot_.y;
  const double lengths = std::hypot(sx_, sy_) * std::hypot(px, py);
  if (lengths == 0) return std::nullopt;
  const double cosine = (sx_ * px + sy_ * py) / lengths;
  // Rounding can push the cosine of parallel vectors just past 1 or -1, where acos would give NaN.
  const double theta = cosine > 1 ? 0 : cosine < -1 ? kPi : std::acos(cosine);
  // The cross product's sign tells the sense: positive is clockwise on the screen.
  const double w = sx_ * py - sy_ * px;
  // Press vector (10, 0) and cursor vector (0, 10), below the pivot: w is 100, theta pi/2, the
  // result start_angle_ - pi/2.
  if (w > 0) return start_angle_ - theta;
  if (w == 0 && half_ == HalfTurn::ByPressSide && sx_ < 0) return start_angle_ - theta;
  return start_angle_ + theta;
}

bool RotaryDrag::Stepped(double angle, double step) {
  if (!(std::abs(angle - step_angle_) > step)) return false;
  step_angle_ = angle;
  return true;
}

double RotaryDrag::Wrap(double angle, double low) {
  if (!std::isfinite(angle)) return angle;
  angle = std::fmod(angle, kTurn);
  if (angle < 0) angle += kTurn;
  // Adding a turn to a tiny negative remainder can round to exactly kTurn.
  if (angle >= kTurn) angle -= kTurn;
  while (angle >= low + kTurn) angle -= kTurn;
  while (angle < low) angle += kTurn;
  return angle;
}

double RotaryDrag::ShortFrom(double from, double to) {
  // From 0.1 to 6.2 the way is 6.1, so the start becomes about 6.38 and the turn only 0.18 back.
  if (to - from > kPi) return from + kTurn;
  if (to - from < -kPi) return from - kTurn;
  return from;
}

double RotaryDrag::Snap(double angle, double step) { return step > 0 ? step * std::round(angle / step) : angle; }

}  // namespace game
