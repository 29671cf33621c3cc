#pragma once
// The real game with a player's profile, started in chapter 3 as the level switch starts it.
#include <initializer_list>
#include <map>
#include <string>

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
  // An item dropped on a place; it must be in hand (given if a stand-in room would have handed it
  // over), and the bar's arrows bring it in sight first.
  void use(const std::string& item, const std::string& place, double wait = 3) {
    give(item);
    ui().inventory().InventoryShowObject(item);
    advance(0.5);
    ASSERT_TRUE(drag(item, place)) << item << " on " << place;
    advance(wait);
  }
  using Events = std::map<std::string, engine::Json>;
  // Records done on top of a save: {"use_bell", "get_lettere"} -> done records.
  static Events done_records(std::initializer_list<const char*> events) {
    Events out;
    for (const char* e : events) out[e] = chaptertest::kDone;
    return out;
  }
  // A full-screen video (6 s) to its end and the fade after it.
  void play_video() {
    ASSERT_TRUE(video());
    advance(7);
    ASSERT_FALSE(video());
  }
};

}  // namespace level3test
