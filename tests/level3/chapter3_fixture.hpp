#pragma once
// The real game with a player's profile, started in chapter 3 as the level switch starts it.
#include "chapter/chapter_fixture.hpp"
#include "engine/media.hpp"
#include "game/levels/level3/level3.hpp"

namespace level3test {

struct Chapter3Desc {
  static constexpr const char* kLevel = game::Level3::kName;
  static game::ChapterTables Tables() { return game::Level3::ChapterTables3(); }
};
struct Chapter3 : chaptertest::ChapterFixture<Chapter3Desc> {
  using ChapterFixture::ChapterFixture;
  bool video() { return E().video().playing("vid_fullscreen_video"); }
  // A full-screen video (6 s) to its end and the fade after it.
  void play_video() {
    ASSERT_TRUE(video());
    advance(7);
    ASSERT_FALSE(video());
  }
};

}  // namespace level3test
