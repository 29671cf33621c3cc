#pragma once
// The real game with a player's profile, started in the bonus chapter (under "ext") as the level
// switch starts it.
#include <string>
#include <vector>

#include "chapter/chapter_room_checks.hpp"
#include "game/content/chapter4/level4.hpp"

namespace level4test {

struct Chapter4Desc {
  static constexpr const char* kLevel = game::Level4::kName;
  static constexpr const char* kPrgType = game::Level4::kPrgType;
  static game::ChapterTables Tables() { return game::Level4::ChapterTables4(); }
};
// `use`, `done_records`, `video`, `play_video` and the chapter fixture's helpers.
struct Chapter4 : chaptertest::ChapterRoomFixture<Chapter4Desc> {
  using ChapterRoomFixture::ChapterRoomFixture;
  // The achievement notices slide in over the field's left side and out again: a player waits.
  void wait_notices() {
    for (int i = 0; i < 40; ++i) {
      bool shown = false;
      for (int n = 1; n <= 3; ++n) {
        const std::string o = "spr_int_achiev_" + std::to_string(n);
        shown = shown || (exists(o) && E().scene().field_position(o).x > -170);
      }
      if (!shown) return;
      advance(0.5);
    }
  }
};

using chaptertest::ExpectZoomPickUps;
using chaptertest::ZoomPickUp;
using chaptertest::ZoomTouch;

// The flavour clicks of a zoom, their sounds in the chapter's sound folder.
template <class Fixture>
void ExpectZoomTouches(Fixture& f, const std::string& event, const std::vector<ZoomTouch>& touches, double lasts) {
  chaptertest::ExpectZoomTouches(f, "assets/levels/level4/audio/sfx/", event, touches, lasts);
}

}  // namespace level4test
