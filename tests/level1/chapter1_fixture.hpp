#pragma once
// The real game with a player's profile, started in chapter 1 as the level switch starts it.
#include "chapter/chapter_fixture.hpp"
#include "game/content/chapter1/level1.hpp"

namespace level1test {

struct Chapter1Desc {
  static constexpr const char* kLevel = game::Level1::kName;
  static game::ChapterTables Tables() { return game::Level1::ChapterTables1(); }
};
struct Chapter1 : chaptertest::ChapterFixture<Chapter1Desc> {
  using ChapterFixture::ChapterFixture;
};

}  // namespace level1test
