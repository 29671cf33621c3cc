// The arc flight of the kit: the six points taken on the curve, the keys of a flight each way
// (the top point's height held), and an object flown along it on the engine clock.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/layout.hpp"
#include "game/kit/arc_path.hpp"
#include "game/kit/scene_helpers.hpp"
#include "harness/harness.hpp"

namespace arc_path_test {
namespace {

using game::ArcPath;

// The control point only pulls the curve and is not passed: with ends at y 280 and a control at
// 150, the top taken is 217.
TEST(ArcPath, ThePointsAreTheCurveTakenAtFifthsAndFloored) {
  struct Case {
    engine::Point from, control, to;
    // At t = 0.4 the first case gives 0.36 * 280 + 0.48 * 150 + 0.16 * 280 = 217.6, floored to
    // 217. Ends of equal height make t = 0.6 give the same.
    double top_y;  // the height of the third and fourth points
  };
  const Case cases[] = {
      {{114, 280}, {189.5, 150}, {265, 280}, 217},  // neighbours, the high control point
      {{114, 280}, {266, 75}, {418, 280}, 181},     // two places apart, the low one
      {{584, 280}, {734, 150}, {884, 280}, 217},    // exactly 300 apart
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from.x << " to " << c.to.x);
    const ArcPath arc = ArcPath::Through(c.from, c.control, c.to, 0.1);
    for (int i = 0; i < ArcPath::kPoints; ++i) {
      // Six points leave five gaps, so t runs from 0 to 1 with both ends included; 5.0 keeps the
      // division from being an integer one.
      const double t = i / 5.0;
      auto q = [t](double a, double m, double b) { return std::floor((1 - t) * (1 - t) * a + 2 * (1 - t) * t * m + t * t * b); };
      EXPECT_EQ(arc.points[i].x, q(c.from.x, c.control.x, c.to.x)) << i;
      EXPECT_EQ(arc.points[i].y, q(c.from.y, c.control.y, c.to.y)) << i;
    }
    EXPECT_EQ(arc.points.front().x, c.from.x);
    EXPECT_EQ(arc.points.back().x, c.to.x);
    EXPECT_EQ(arc.points[2].y, c.top_y);
    EXPECT_EQ(arc.points[3].y, c.top_y);
    // Five gaps of 0.1 s each.
    EXPECT_DOUBLE_EQ(arc.seconds(), 0.5);
  }
}

std::vector<double> Times(const std::vector<engine::Key>& keys) {
  std::vector<double> out;
  for (const auto& k : keys) out.push_back(k.time);
  return out;
}
std::vector<double> Values(const std::vector<engine::Key>& keys) {
  std::vector<double> out;
  for (const auto& k : keys) out.push_back(k.value);
  return out;
}

TEST(ArcPath, EachWayTheXPassesThePointsAndTheYHoldsTheSameTopPoint) {
  // Ends at different heights, so every point has its own height.
  const ArcPath arc = ArcPath::Through({0, 300}, {50, 100}, {100, 200}, 0.2);
  const auto& p = arc.points;
  // With a step of 0.2, x has a key at each step, while y has its keys at 0, 2, 2.5, 3, 3.5 and 5
  // steps: the top is reached at 2.5 and held until 3.
  const std::vector<double> x_times{0, 0.2, 0.4, 0.6, 0.8, 1.0}, y_times{0, 0.4, 0.5, 0.6, 0.7, 1.0};
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_NEAR(Times(arc.XKeys())[i], x_times[i], 1e-12);
    EXPECT_NEAR(Times(arc.YKeys())[i], y_times[i], 1e-12);
  }
  EXPECT_EQ(Values(arc.XKeys()), (std::vector<double>{p[0].x, p[1].x, p[2].x, p[3].x, p[4].x, p[5].x}));
  // The fourth key repeats p[2], so p[3].y, which differs here because the ends do, is not used.
  EXPECT_EQ(Values(arc.YKeys()), (std::vector<double>{p[0].y, p[1].y, p[2].y, p[2].y, p[4].y, p[5].y}));
  const ArcPath back = arc.Backwards();
  EXPECT_EQ(Values(back.XKeys()), (std::vector<double>{p[5].x, p[4].x, p[3].x, p[2].x, p[1].x, p[0].x}));
  // The way back holds p[2] too, not p[3] as a plain reversal of the points would; both ways share
  // one top height.
  EXPECT_EQ(Values(back.YKeys()), (std::vector<double>{p[5].y, p[4].y, p[2].y, p[2].y, p[1].y, p[0].y}));
  EXPECT_EQ(Times(back.YKeys()), Times(arc.YKeys()));
  // Keys are all linear.
  for (const auto& k : arc.YKeys()) EXPECT_EQ(k.easing, engine::kEaseLinear);
}

struct Flier : game::SceneHelpers {
  // The using-declaration makes FlyArc callable from the tests.
  explicit Flier(engine::Engine& e) : SceneHelpers(e, "flier") {}
  using SceneHelpers::FlyArc;
};

struct ArcFlight : ::testing::Test {
  void SetUp() override {
    ASSERT_TRUE(h.engine().layouts().load_value(
        {{"objects", {{{"name", "spr_arc_flier"}, {"x", 0}, {"y", 0}, {"input", false}}}}}, "", "the flier"));
  }
  double num(const char* p) { return h.engine().scene().get_prop("spr_arc_flier", p).get<double>(); }
  harness::Harness h;
  // Built from the harness's engine, so it must stay declared after h.
  Flier fly{h.engine()};
};

TEST_F(ArcFlight, TheObjectPassesThePointsOnTheClockAndEndsOnTheLast) {
  const ArcPath arc = ArcPath::Through({114, 280}, {189.5, 150}, {265, 280}, 0.1);
  int ended = 0;
  fly.FlyArc("spr_arc_flier", arc, [&] { ++ended; });
  h.advance(0.1);
  // x covers 30 pixels in the first 0.1 s, so 1.5 pixels allow about 5 ms of clock difference.
  EXPECT_NEAR(num("x"), arc.points[1].x, 1.5);
  h.advance(0.15);  // 2.5 steps: at the top, held until 3 steps
  EXPECT_NEAR(num("y"), 217, 1.5);
  // 0.29 s in all, just short of the 0.3 s where the hold ends.
  h.advance(0.04);
  EXPECT_NEAR(num("y"), 217, 1e-9);
  EXPECT_EQ(ended, 0);
  // 0.54 s in all, past the flight's 0.5 s.
  h.advance(0.25);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(num("x"), 265);
  EXPECT_EQ(num("y"), 280);
}

TEST_F(ArcFlight, AMissingObjectOrAZeroStepEndsAtOnce) {
  int ended = 0;
  fly.FlyArc("spr_arc_nothing", ArcPath::Through({0, 0}, {5, -5}, {10, 0}, 0.1), [&] { ++ended; });
  // The clock has not been advanced, so the callback ran inside FlyArc itself.
  EXPECT_EQ(ended, 1);
  fly.FlyArc("spr_arc_flier", ArcPath::Through({0, 0}, {50, -50}, {100, 40}, 0), [&] { ++ended; });
  EXPECT_EQ(ended, 2);
  EXPECT_EQ(num("x"), 100);
  EXPECT_EQ(num("y"), 40);
  // A negative step is taken like a zero one, and an empty callback must be accepted.
  fly.FlyArc("spr_arc_flier", ArcPath::Through({0, 0}, {50, -50}, {100, 40}, -1), {});
  EXPECT_EQ(num("x"), 100);
}

}  // namespace
}  // namespace arc_path_test
