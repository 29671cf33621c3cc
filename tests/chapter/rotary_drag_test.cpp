// The rotary drag: the angle of a turn about a pivot from the press vector and the cursor's, its
// ticking step, and the range, short-way and snap rules of its users.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>

#include "game/kit/rotary_drag.hpp"

namespace rotary_drag_test {
namespace {

using game::RotaryDrag;
constexpr double kPi = std::numbers::pi;
constexpr engine::Point kPivot{512, 449};

// The press at an angle of 1 from a point of the pivot's right; y grows downwards, so a cursor
// below the pivot is a clockwise quarter turn on the screen.
TEST(RotaryDrag, TheObjectFollowsTheCursorAboutThePivot) {
  struct Case {
    engine::Point press, cursor;
    RotaryDrag::HalfTurn half;
    std::optional<double> angle;
    const char* why;
  };
  const auto P = RotaryDrag::HalfTurn::Positive;
  const auto S = RotaryDrag::HalfTurn::ByPressSide;
  const Case cases[] = {
      {{612, 449}, {612, 449}, P, 1, "no movement"},
      {{612, 449}, {512, 549}, P, 1 - kPi / 2, "clockwise on the screen: the angle falls"},
      {{612, 449}, {512, 349}, P, 1 + kPi / 2, "counter-clockwise: the angle grows"},
      {{612, 449}, {712.9, 449.9}, P, 1, "whole pixels: the cursor's fractions are dropped"},
      {{612, 449}, {412, 449}, P, 1 + kPi, "straight across"},
      {{612, 449}, {412, 449}, S, 1 + kPi, "straight across from a press on the right"},
      {{412, 449}, {612, 449}, S, 1 - kPi, "straight across from a press on the left"},
      {{412, 449}, {612, 449}, P, 1 + kPi, "straight across, always positive"},
      {{612, 449}, {512.5, 449.5}, P, std::nullopt, "the cursor on the pivot"},
      {{512, 449}, {612, 449}, P, std::nullopt, "a press on the pivot"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    RotaryDrag drag(kPivot, c.half);
    drag.Press(1);
    drag.Begin(c.press);
    const std::optional<double> a = drag.Turn(c.cursor);
    ASSERT_EQ(a.has_value(), c.angle.has_value());
    if (a) {
      EXPECT_NEAR(*a, *c.angle, 1e-12);
    }
  }
}

TEST(RotaryDrag, APivotMovesWithItsObjectAndAPressStartsFromItsAngle) {
  RotaryDrag drag({0, 0});
  drag.SetPivot({100, 100});
  drag.Press(-kPi / 4);
  drag.Begin({200, 100});
  EXPECT_NEAR(*drag.Turn({100, 200}), -kPi / 4 - kPi / 2, 1e-12);
  drag.Press(0);  // a new press keeps the press vector until the next Begin
  EXPECT_NEAR(*drag.Turn({100, 200}), -kPi / 2, 1e-12);
}

TEST(RotaryDrag, ATickFallsOnceTheTurnPassesEachStep) {
  RotaryDrag drag(kPivot);
  drag.Press(2);
  const double step = kPi / 12;
  EXPECT_FALSE(drag.Stepped(2 + step - 1e-9, step)) << "within the step";
  EXPECT_TRUE(drag.Stepped(2 + step + 0.01, step));
  EXPECT_FALSE(drag.Stepped(2 + 2 * step, step)) << "measured from the last tick";
  EXPECT_TRUE(drag.Stepped(2 - 0.01, step)) << "either way";
  drag.Press(0);
  EXPECT_FALSE(drag.Stepped(0.1, step)) << "a press starts the steps again";
}

// A stored angle a whole turn away from the drawn one: the turn starts from the stored angle,
// the steps from the drawn one, so the first movement ticks at once.
TEST(RotaryDrag, TheStepsMayCountFromTheDrawnAngle) {
  RotaryDrag drag(kPivot);
  drag.Press(0.1, 0.1 + 2 * kPi);
  drag.Begin({612, 449});
  const auto angle = drag.Turn({612, 448});
  ASSERT_TRUE(angle.has_value());
  EXPECT_NEAR(*angle, 0.1 + 0.01, 1e-3) << "from the stored angle";
  EXPECT_TRUE(drag.Stepped(*angle, kPi / 6));
  EXPECT_FALSE(drag.Stepped(*angle + 0.1, kPi / 6));
}

TEST(RotaryDrag, RangeShortWayAndSnap) {
  struct Wrap {
    double angle, low, expect;
  };
  const Wrap wraps[] = {{2, 0, 2},           {2 * kPi + 0.05, 0, 0.05}, {-0.05, 0, 2 * kPi - 0.05},
                        {2 * kPi - 0.05, -0.1, -0.05}, {3 * kPi, -kPi, -kPi}, {-7 * kPi, -kPi, -kPi},
                        {0.5, 1, 0.5 + 2 * kPi}};
  for (const Wrap& w : wraps) EXPECT_NEAR(RotaryDrag::Wrap(w.angle, w.low), w.expect, 1e-12) << w.angle << " " << w.low;
  EXPECT_TRUE(std::isnan(RotaryDrag::Wrap(std::nan(""), 0)));

  struct Short {
    double from, to, start;
  };
  const Short shorts[] = {{2, 0, 2}, {6, 0, 6 - 2 * kPi}, {0.1, 6, 0.1 + 2 * kPi}, {0, kPi, 0}};
  for (const Short& s : shorts) EXPECT_NEAR(RotaryDrag::ShortFrom(s.from, s.to), s.start, 1e-12) << s.from << " " << s.to;

  EXPECT_NEAR(RotaryDrag::Snap(-0.9, kPi / 4), -kPi / 4, 1e-12);
  EXPECT_NEAR(RotaryDrag::Snap(-1.3, kPi / 4), -kPi / 2, 1e-12);
  EXPECT_EQ(RotaryDrag::Snap(0.3, 0), 0.3);
}

}  // namespace
}  // namespace rotary_drag_test
