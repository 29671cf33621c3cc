// Stage 5's arrows turned by the pointer: a turn snaps to the nearest position and is saved at
// once, an arrow on its target takes no more input, a move onto the arrow's centre turns
// nothing, and a press on the centre itself gives no turn at all.
#include <gtest/gtest.h>

#include "level4/basement_fixture.hpp"

namespace basement_arrows_test {
namespace {

using basementtest::Basement;
using basementtest::M;

const std::vector<int> kSwept{1, 1, 1, 1, 1};

TEST_F(Basement, ATurnSnapsToTheNearestPositionTheShortWay) {
  struct Case { int arrow; double turn; int position; };
  // From position 1 (-pi/4): a little back, a quarter on, half a turn each way.
  for (const Case& c : {Case{1, M_PI / 4, 0}, Case{1, -M_PI / 4 + 0.2, 2}, Case{2, -M_PI / 2, 3}, Case{3, 0.05, 1},
                        Case{3, -3 * M_PI / 4, 4}, Case{1, 3 * M_PI / 4, 6}}) {
    SCOPED_TRACE(testing::Message() << c.arrow << " " << c.turn);
    start_at(5, kSwept);
    turn_arrow(c.arrow, c.turn);
    EXPECT_EQ(list()[static_cast<std::size_t>(1 + c.arrow)], c.position);
    EXPECT_NEAR(angle(M::Arrow(c.arrow)), M::PositionAngle(c.position), 1e-9);
    EXPECT_EQ(takes_input(M::Arrow(c.arrow)), c.position != M::ArrowTarget(c.arrow));
    EXPECT_FALSE(locked()) << "turning an arrow locks nothing";
  }
}

TEST_F(Basement, AMoveOntoTheCentreOrAPressOnItTurnsNothing) {
  start_at(5, kSwept);
  const engine::Point c = M::ArrowCentre(2);
  turn_arrow(2, -M_PI / 4, false);
  const double before = angle(M::Arrow(2));
  EXPECT_NEAR(before, M::PositionAngle(2), 1e-6);
  E().input().move(c);
  advance(0.05);
  E().modules().call(M::kName, "OnDragArrow");
  EXPECT_EQ(angle(M::Arrow(2)), before) << "a zero-length vector is ignored";
  E().input().release(c);
  advance(0.5);
  EXPECT_EQ(list()[3], 2);
  // A press on the centre itself: the moves after it turn nothing, the drop keeps position 1.
  const engine::Point c3 = M::ArrowCentre(3);
  E().input().move(c3);
  E().input().press(c3);
  for (engine::Point p : {engine::Point{c3.x + 30, c3.y}, engine::Point{c3.x, c3.y - 30}}) {
    E().input().move(p);
    advance(0.02);
    EXPECT_NEAR(angle(M::Arrow(3)), M::PositionAngle(1), 1e-9);
  }
  E().input().release({c3.x, c3.y - 30});
  advance(0.5);
  EXPECT_EQ(list()[4], 1);
  EXPECT_NEAR(angle(M::Arrow(3)), M::PositionAngle(1), 1e-9);
  EXPECT_FALSE(locked());
}

}  // namespace
}  // namespace basement_arrows_test
