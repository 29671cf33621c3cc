// A hidden-object scene with pair hints left by its exit the moment its last pair is set, and
// entered again, shared by the chapters' tests: the hint button then points at something of the
// stage on screen that takes a press, and a chapter load from the save taken at that moment
// shows the same as live play.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/value.hpp"

namespace chaptertest {

struct PairHintReturn {
  std::string scene;   // "ho_decorationshop"
  std::string target;  // what the hint lands on after the return; empty: anything of the scene taking a press
  std::function<void()> start;  // the save continued and the scene entered, its last pair still to set
  std::function<void()> last;   // the last pair set
  std::function<bool()> over;   // the record has moved on past the pair
  std::function<void()> leave;  // by the scene's exit
  std::function<void()> enter;  // back in from the exit room
};

// Where the hint button's comet lands in the scene on screen: the target when a press there
// reaches it, else the name of what the press hits ("" for no comet or nothing there).
template <class F>
std::string HintLandsOn(F& f, const PairHintReturn& c) {
  const auto at = f.hint_point();
  if (!at) return "";
  const auto& scene = f.E().scene();
  const engine::ObjectId hit = scene.hit(*at);
  if (hit == engine::kNoObject || !scene.descends_from(hit, scene.find(c.scene))) return "";
  if (!c.target.empty() && scene.descends_from(hit, scene.find(c.target))) return c.target;
  return scene.get(hit)->name;
}

template <class F>
void ExpectPairHintOnReturn(F& f, const PairHintReturn& c) {
  SCOPED_TRACE(c.scene);
  c.start();
  c.last();
  for (int i = 0; i < 100 && !c.over(); ++i) f.advance(0.05);
  ASSERT_TRUE(c.over());
  c.leave();
  ASSERT_NE(f.room_on_screen(), c.scene);
  const engine::Json saved = f.h->vy_global();
  c.enter();
  ASSERT_EQ(f.room_on_screen(), c.scene);
  const std::string live = HintLandsOn(f, c);
  if (c.target.empty()) EXPECT_NE(live, "") << "the hint shows something that takes a press";
  else EXPECT_EQ(live, c.target);

  f.restart_with_saved(saved);
  f.enter_chapter();
  f.advance(0.5);
  c.enter();
  ASSERT_EQ(f.room_on_screen(), c.scene);
  EXPECT_EQ(HintLandsOn(f, c), live) << "a chapter load shows what live play shows";
}

}  // namespace chaptertest
