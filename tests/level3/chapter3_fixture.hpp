#pragma once
// The real game with a player's profile, started in chapter 3 as the level switch starts it.
#include <string>
#include <vector>

#include "chapter/chapter_room_checks.hpp"
#include "game/content/chapter3/level3.hpp"

namespace level3test {

struct Chapter3Desc {
  static constexpr const char* kLevel = game::Level3::kName;
  static game::ChapterTables Tables() { return game::Level3::ChapterTables3(); }
};
// `use`, `done_records`, `video`, `play_video` and the chapter fixture's helpers.
struct Chapter3 : chaptertest::ChapterRoomFixture<Chapter3Desc> {
  using ChapterRoomFixture::ChapterRoomFixture;
};

using chaptertest::ExpectZoomPickUps;
using chaptertest::ZoomPickUp;
using chaptertest::ZoomTouch;

// The flavour clicks of a zoom, their sounds in the chapter's sound folder.
template <class Fixture>
void ExpectZoomTouches(Fixture& f, const std::string& event, const std::vector<ZoomTouch>& touches, double lasts) {
  chaptertest::ExpectZoomTouches(f, "assets/levels/level3/audio/sfx/", event, touches, lasts);
}

}  // namespace level3test
