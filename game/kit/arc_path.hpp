#pragma once
// An arc flight: the quadratic curve from one point through a control point to another, taken at
// six points (t = 0, 0.2, ... 1, floored to whole pixels) and flown one point a step. The x passes
// the points at 0, 1, ... 5 steps (linear); the y keeps the arc's top a while: the heights of the
// first, second and top points at 0, 2 and 2.5 steps, the top again at 3, then the fifth and the
// last at 3.5 and 5 steps. `SceneHelpers::FlyArc` flies an object along it.
#include <array>
#include <vector>

#include "engine/animation.hpp"
#include "engine/value.hpp"

namespace game {

struct ArcPath {
  static constexpr int kPoints = 6;
  std::array<engine::Point, kPoints> points{};
  double step = 0;
  int top = 2;  // the point whose height is held at the top (the third of the curve as taken)

  static ArcPath Through(engine::Point from, engine::Point control, engine::Point to, double step);
  // The same points flown from the other end, holding the same top point.
  ArcPath Backwards() const;
  double seconds() const { return 5 * step; }
  std::vector<engine::Key> XKeys() const;
  std::vector<engine::Key> YKeys() const;
};

}  // namespace game
