// The axis drag: the object follows the cursor on one axis towards one side only, and the move
// past the threshold ends the input's drag with its one drop.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/input.hpp"
#include "game/kit/axis_drag.hpp"

namespace axis_drag_test {
namespace {

using game::AxisDrag;
using engine::Point;

struct AxisDragTest : ::testing::Test {
  engine::Engine E;
  std::vector<std::string> drops;

  void SetUp() override {
    engine::Scene& S = E.scene();
    S.create("carrier", engine::Kind::Plain, "level");
    S.set_prop("carrier", "input_rect", engine::Json{{"x", 0}, {"y", 0}, {"w", 40}, {"h", 40}});
  }
  void StartDrag() {
    ASSERT_TRUE(E.input().drag_start("carrier", [this](const std::string& target) { drops.push_back(target); }));
  }
};

// Each case: a press at (500, 400) on an object standing at 100, then one move.
TEST_F(AxisDragTest, TheObjectFollowsOnlyTowardsItsSideUntilTheThreshold) {
  struct Case {
    AxisDrag::Axis axis;
    AxisDrag::Side side;
    int threshold;
    Point cursor;
    std::optional<double> to;
    bool reached;
    const char* why;
  };
  const auto X = AxisDrag::Axis::X, Y = AxisDrag::Axis::Y;
  const auto G = AxisDrag::Side::Growing, F = AxisDrag::Side::Falling;
  const Case cases[] = {
      {Y, G, 20, {500, 410}, 110, false, "down: follows"},
      {Y, G, 20, {500, 420.9}, 120, false, "whole pixels: 20 is not past the threshold"},
      {Y, G, 20, {500, 421}, 121, true, "past the threshold"},
      {Y, G, 20, {500, 390}, std::nullopt, false, "up: stays"},
      {Y, G, 20, {500, 400.5}, std::nullopt, false, "on the press: stays"},
      {Y, G, 20, {900, 400}, std::nullopt, false, "across the axis: stays"},
      {Y, F, 20, {500, 390}, 90, false, "up: follows"},
      {Y, F, 20, {500, 379}, 79, true, "more than 20 up"},
      {Y, F, 20, {500, 450}, std::nullopt, false, "down: stays"},
      {Y, G, 50, {500, 450}, 150, false, "50 is not more than 50"},
      {Y, G, 50, {500, 451}, 151, true, "a longer pull"},
      {X, G, 30, {531, 0}, 131, true, "right past the threshold, y ignored"},
      {X, F, 30, {480, 400}, 80, false, "left"},
      {X, F, 30, {520, 400}, std::nullopt, false, "right against a leftward drag"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    AxisDrag drag(c.axis, c.side, c.threshold);
    drag.Begin({500.7, 400.7}, 100);
    const AxisDrag::Step step = drag.Move(c.cursor, E.input());
    ASSERT_EQ(step.to.has_value(), c.to.has_value());
    if (step.to) {
      EXPECT_EQ(*step.to, *c.to);
    }
    EXPECT_EQ(step.reached, c.reached);
    EXPECT_EQ(drag.reached(), c.reached);
    EXPECT_FALSE(step.stopped) << "no drag ran";
  }
}

// The move past the threshold ends the running drag: one drop, at once; later moves and the
// release give nothing more.
TEST_F(AxisDragTest, TheThresholdEndsTheDragWithItsOneDrop) {
  AxisDrag drag(AxisDrag::Axis::Y, AxisDrag::Side::Falling, 20);
  StartDrag();
  drag.Begin({800, 440}, 440);
  EXPECT_FALSE(drag.Move({800, 430}, E.input()).stopped);
  EXPECT_TRUE(E.input().dragging());
  const AxisDrag::Step step = drag.Move({800, 410}, E.input());
  EXPECT_TRUE(step.reached);
  EXPECT_TRUE(step.stopped);
  EXPECT_EQ(drops.size(), 1u);
  EXPECT_FALSE(E.input().dragging());
  EXPECT_EQ(drag.AtThreshold(), 420);
  const AxisDrag::Step after = drag.Move({800, 300}, E.input());
  EXPECT_FALSE(after.to.has_value());
  EXPECT_FALSE(after.reached);
  E.input().release({800, 300});
  EXPECT_EQ(drops.size(), 1u);
}

// A drag released short of the threshold drops through the release; the axis drag never
// stopped it, and a new press starts over.
TEST_F(AxisDragTest, AShortDragEndsByTheReleaseAndANewPressStartsOver) {
  AxisDrag drag(AxisDrag::Axis::Y, AxisDrag::Side::Growing, 50);
  EXPECT_FALSE(drag.Move({841, 300}, E.input()).to.has_value()) << "no press yet";
  StartDrag();
  drag.Begin({841, 140}, 133);
  EXPECT_EQ(drag.Move({841, 170}, E.input()).to, 163);
  E.input().release({841, 170});
  drag.End();
  EXPECT_EQ(drops.size(), 1u);
  EXPECT_FALSE(drag.active());
  EXPECT_FALSE(drag.Move({841, 250}, E.input()).to.has_value()) << "ended";
  drag.Begin({841, 200}, 133);
  EXPECT_TRUE(drag.active());
  EXPECT_FALSE(drag.reached());
  EXPECT_EQ(drag.Move({841, 251}, E.input()).to, 184);
  EXPECT_TRUE(drag.reached());
}

}  // namespace
}  // namespace axis_drag_test
