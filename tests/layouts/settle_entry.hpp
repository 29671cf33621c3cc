#pragma once
// A room entered as a player finds it once its entry has played: what the entry puts over the
// screen (the chapter's tutorial question, a text, a dialog, a video, a locked sequence) is
// answered, dismissed or let run, and the interface is let settle (the bar where its mode keeps
// it, the scene panels slid in).
#include <string>

#include "chapter/chapter_fixture.hpp"

namespace layoutstest {

// A press at the object's centre reaches it (no lock lies over it).
inline bool Pressable(chaptertest::ChapterFixtureBase& f, const std::string& o) {
  if (!f.takes_input(o)) return false;
  auto& scene = f.E().scene();
  const engine::Rect r = scene.field_bounds(scene.find(o));
  return scene.hit({r.x + r.w / 2, r.y + r.h / 2}) == scene.find(o);
}

inline void SettleEntry(chaptertest::ChapterFixtureBase& f) {
  for (int i = 0; i < 120; ++i) {
    bool waiting = false;
    for (const char* answer : {"obj_int_tutorial_buttons_right", "obj_int_tutorial_buttons_center",
                               "obj_int_blackbartext_transpanent", chaptertest::kContinue})
      if (!waiting && Pressable(f, answer)) {
        ASSERT_TRUE(f.click(answer)) << answer;  // "no" to the tutorials
        waiting = true;
      }
    for (const char* modal : {"obj_int_dialog_video_input", "obj_int_tutorial_input", "obj_int_top_lock"})
      waiting = waiting || f.takes_input(modal);
    if (!waiting && !f.locked()) break;
    f.advance(1);
  }
  f.advance(12);  // past the bar's own close delay
}

}  // namespace layoutstest
