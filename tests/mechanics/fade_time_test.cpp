#include <gtest/gtest.h>

#include "game/core/fade_time.hpp"

namespace fade_time_test {
namespace {

struct FadeCase {
  double from, to, full, seconds;
};

TEST(FadeSeconds, TheTimeFollowsTheWayStillToGoAndIsNeverNegative) {
  const FadeCase cases[] = {
      {0, 1, 0.3, 0.3},       // a whole fade in
      {0.5, 1, 0.3, 0.15},    // half-way: half as long
      {1, 0, 0.3, 0.3},       // a whole fade out
      {0.9, 0.8, 0.3, 0.03},  // a glow above its hover level fades back (was negative)
      {0.8, 0.8, 0.3, 0},     // already there
  };
  for (const FadeCase& c : cases)
    EXPECT_NEAR(game::FadeSeconds(c.from, c.to, c.full), c.seconds, 1e-9) << c.from << " -> " << c.to;
}

}  // namespace
}  // namespace fade_time_test
