#pragma once
// The hover glow of a puzzle piece or button, timed to the hover level 0.8 on the way in and to
// nothing on the way out (a whole fade 0.3 s): from wherever the glow stands it fades forward,
// and a glow above the hover level still fades up to full, never in a negative time.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "chapter/chapter_fixture.hpp"

namespace chaptertest {

// `hover(in)` is the layout's enter (true) or leave (false) call of the piece whose glow it is.
inline void ExpectHoverFades(ChapterFixtureBase& t, const std::string& glow, const std::function<void(bool)>& hover) {
  struct Case {
    double from;
    bool in;
    double to;
    double mid;  // a time at which the glow is on its way (0: none checked)
    double end;  // the fade's length
  };
  const Case cases[] = {
      {0, true, 1, 0.1, 0.24}, {0.9, true, 1, 0, 0.03}, {1, true, 1, 0, 0.06}, {0.5, false, 0, 0.07, 0.15}, {0, false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << c.from << (c.in ? " in" : " out"));
    t.E().scene().set_prop(glow, "alpha", c.from);
    hover(c.in);
    double at = 0;
    if (c.mid > 0) {
      t.advance(c.mid);
      at = c.mid;
      EXPECT_GT(t.alpha(glow), std::min(c.from, c.to) + 0.05);
      EXPECT_LT(t.alpha(glow), std::max(c.from, c.to) - 0.05);
    }
    t.advance(c.end - at + 0.02);
    EXPECT_NEAR(t.alpha(glow), c.to, 1e-9);
  }
}

}  // namespace chaptertest
