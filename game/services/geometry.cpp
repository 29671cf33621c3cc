/*
 * Computes distances, angles and points for the game services from the arguments alone, without
 * stored state. Inputs that have no answer give nullopt, so callers must test the result before
 * use. The tests for zero are exact, so nearly parallel lines still give a point, possibly a very
 * distant one.
 */
#include "game/services/geometry.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/services/common_impl.hpp"

namespace game {

const Geometry ProgressFlags::math{};
const Geometry Cmn::math{};

double Geometry::FindSegmentLength(engine::Point a, engine::Point b) { return std::hypot(b.x - a.x, b.y - a.y); }

// From (0, 0) to (9, 0) with ratio 2 the point is (18 / 3, 0) = (6, 0), 6 from a and 3 from b.
std::optional<engine::Point> Geometry::FindSegmentPoint(engine::Point a, engine::Point b, double ratio) {
  const double d = 1 + ratio;
  if (d == 0) return std::nullopt;
  return engine::Point{(a.x + ratio * b.x) / d, (a.y + ratio * b.y) / d};
}

std::optional<engine::Point> Geometry::FindLineIntersection(engine::Point p1, engine::Point p2, engine::Point p3,
                                                            engine::Point p4) {
  const double den = (p1.x - p2.x) * (p3.y - p4.y) - (p1.y - p2.y) * (p3.x - p4.x);
  if (den == 0) return std::nullopt;
  const double c12 = p1.x * p2.y - p2.x * p1.y;
  const double c34 = p3.x * p4.y - p4.x * p3.y;
  // Both coordinates from the two lines' determinants, so a vertical line is no special case.
  return engine::Point{(c12 * (p3.x - p4.x) - (p1.x - p2.x) * c34) / den,
                       (c12 * (p3.y - p4.y) - (p1.y - p2.y) * c34) / den};
}

// Law of cosines: sides 3 and 4 at a with 5 opposite give cosine 0, so pi/2.
std::optional<double> Geometry::FindTriangleApexAng(engine::Point a, engine::Point b, engine::Point c) {
  const double ab = FindSegmentLength(a, b), ac = FindSegmentLength(a, c), bc = FindSegmentLength(b, c);
  if (ab == 0 || ac == 0) return std::nullopt;
  // Rounding can push the cosine of a flat triangle a hair past 1.
  const double cosine = std::clamp((ac * ac + ab * ab - bc * bc) / (2 * ac * ab), -1.0, 1.0);
  return std::acos(cosine);
}

engine::Point Geometry::FindCirclePoint(double cx, double cy, double r, double angle) {
  return {cx - std::cos(angle) * r, cy + std::sin(angle) * r};
}

std::optional<engine::Point> Geometry::FindIrregularCirclePoint(engine::Point centre, double r, double angle,
                                                                engine::Point start) {
  if (start.x == 0) return std::nullopt;
  // Turns the circle so that angle 0 lies in the direction of start, read as an offset from the
  // centre: (10, 0) gives -pi, the point to the right.
  double offset = std::atan(-start.y / start.x);
  if (start.x > 0) offset -= std::numbers::pi;
  return FindCirclePoint(centre.x, centre.y, r, angle + offset);
}

}  // namespace game
