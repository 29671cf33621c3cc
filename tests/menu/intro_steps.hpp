#pragma once
// The way through the intro for the menu's tests: the still pressed during its hold, then the
// logo video and the pre-intro skipped, which ends in the main menu.
#include <gtest/gtest.h>

#include "harness/harness.hpp"

namespace menutest {

// From anywhere in the intro before the still's hold ends.
inline void ThroughTheIntro(harness::Harness& h) {
  auto& scene = h.engine().scene();
  for (int i = 0; i < 180 && !scene.takes_input(scene.find("obj_intro_logo")); ++i) h.advance(1.0 / 60);
  ASSERT_TRUE(h.click("obj_intro_logo"));
  h.advance(2);
  ASSERT_TRUE(h.click("obj_intro_video_skip"));
  h.advance(1.5);
  ASSERT_TRUE(h.click("obj_int_dialog_video_skip"));
  h.advance(1.7);
}

}  // namespace menutest
