/*
 * Samples a quadratic curve at six points and turns them into separate x and y keys for an
 * animation.
 */
#include "game/kit/arc_path.hpp"

#include <algorithm>
#include <cmath>

namespace game {

ArcPath ArcPath::Through(engine::Point from, engine::Point control, engine::Point to, double step) {
  ArcPath arc;
  arc.step = std::max(0.0, step);
  auto at = [](double a, double c, double b, double t) {
    // Floors the curve value, so 0, 30 and 100 at t = 0.4 give 14.4 + 16 = 30.4, stored as 30.
    return std::floor((1 - t) * (1 - t) * a + 2 * (1 - t) * t * c + t * t * b);
  };
  for (int i = 0; i < kPoints; ++i) {
    const double t = i / 5.0;
    arc.points[static_cast<std::size_t>(i)] = {at(from.x, control.x, to.x, t), at(from.y, control.y, to.y, t)};
  }
  return arc;
}

ArcPath ArcPath::Backwards() const {
  ArcPath back = *this;
  std::reverse(back.points.begin(), back.points.end());
  // The held point moves with the reversal: index 2 of six becomes 5 - 2 = 3.
  back.top = kPoints - 1 - top;
  return back;
}

std::vector<engine::Key> ArcPath::XKeys() const {
  std::vector<engine::Key> keys;
  for (int i = 0; i < kPoints; ++i) keys.push_back({i * step, points[static_cast<std::size_t>(i)].x});
  return keys;
}

std::vector<engine::Key> ArcPath::YKeys() const {
  auto y = [this](int i) { return points[static_cast<std::size_t>(i)].y; };
  return {{0, y(0)}, {2 * step, y(1)}, {2.5 * step, y(top)}, {3 * step, y(top)}, {3.5 * step, y(4)}, {5 * step, y(5)}};
}

}  // namespace game
