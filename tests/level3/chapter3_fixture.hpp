#pragma once
// The real game with a player's profile, started in chapter 3 as the level switch starts it.
#include "chapter/chapter_fixture.hpp"
#include "game/levels/level3/level3.hpp"

namespace level3test {

struct Chapter3Desc {
  static constexpr const char* kLevel = game::Level3::kName;
  static game::ChapterTables Tables() { return game::Level3::ChapterTables3(); }
};
struct Chapter3 : chaptertest::ChapterFixture<Chapter3Desc> {
  using ChapterFixture::ChapterFixture;
};

}  // namespace level3test
