#pragma once
// The geometry functions of the game services (`math` of `common_impl` and of `cmn`). Points
// are {x, y} on the 1024 x 768 field; angles are in radians.
#include <optional>

#include "engine/value.hpp"

namespace game {

struct Geometry {
  // The distance between a and b.
  static double FindSegmentLength(engine::Point a, engine::Point b);
  // The point of the segment whose distances to a and b stand as ratio to 1. A ratio of -1
  // (no such point) answers none.
  static std::optional<engine::Point> FindSegmentPoint(engine::Point a, engine::Point b, double ratio);
  // The crossing point of the infinite line through p1, p2 with the one through p3, p4; none
  // when the lines are parallel or a line is given by one point twice.
  static std::optional<engine::Point> FindLineIntersection(engine::Point p1, engine::Point p2, engine::Point p3,
                                                           engine::Point p4);
  // The angle at a of the triangle a, b, c; none when a side at a has no length.
  static std::optional<double> FindTriangleApexAng(engine::Point a, engine::Point b, engine::Point c);
  // The point at `angle` on the circle around (cx, cy): angle 0 lies left of the centre,
  // pi/2 below it.
  static engine::Point FindCirclePoint(double cx, double cy, double r, double angle);
  // FindCirclePoint at angle + atan(-start.y / start.x), less pi when start.x is positive;
  // none for a start point on the vertical axis (start.x 0), whose angle is not defined so.
  static std::optional<engine::Point> FindIrregularCirclePoint(engine::Point centre, double r, double angle,
                                                               engine::Point start);
};

}  // namespace game
