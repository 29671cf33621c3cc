#pragma once
// The real game with a player's profile, started in chapter 2 as the level switch starts it.
#include "chapter/chapter_fixture.hpp"
#include "game/content/chapter2/level2.hpp"

namespace level2test {

struct Chapter2Desc {
  static constexpr const char* kLevel = game::Level2::kName;
  static game::ChapterTables Tables() { return game::Level2::ChapterTables2(); }
};
struct Chapter2 : chaptertest::ChapterFixture<Chapter2Desc> {
  using ChapterFixture::ChapterFixture;
};

}  // namespace level2test
