#pragma once
// What a chapter's room tests share on top of the chapter fixture: an item dropped on a place,
// done records, the full-screen video, and the zoom pick-up and flavour-click tables.
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "chapter/chapter_fixture.hpp"
#include "engine/media.hpp"

namespace chaptertest {

template <class Chapter> struct ChapterRoomFixture : ChapterFixture<Chapter> {
  using ChapterFixture<Chapter>::ChapterFixture;
  bool video() { return this->E().video().playing("vid_fullscreen_video"); }
  // An item dropped on a place; it must be in hand (given if a stand-in room would have handed it
  // over), and the bar's arrows bring it in sight first.
  void use(const std::string& item, const std::string& place, double wait = 3) {
    this->give(item);
    this->ui().inventory().InventoryShowObject(item);
    this->advance(0.5);
    ASSERT_TRUE(this->drag(item, place)) << item << " on " << place;
    this->advance(wait);
  }
  using Events = std::map<std::string, engine::Json>;
  // Records done on top of a save: {"use_farmkey", "get_handsaw"} -> done records.
  static Events done_records(std::initializer_list<const char*> events) {
    Events out;
    for (const char* e : events) out[e] = kDone;
    return out;
  }
  // A full-screen video (6 s) to its end and the fade after it.
  void play_video() {
    ASSERT_TRUE(video());
    this->advance(7);
    ASSERT_FALSE(video());
  }
};

// An item lying in a zoom: the pictures its take clears, and the zoom it leaves open with its gate
// (something else is still to do there).
struct ZoomPickUp {
  const char* event;
  const char* gate;
  const char* zoom;
  const char* object;
  const char* item;
  std::vector<std::string> gone;
};

// Each pick-up from a fresh game continued just before it (the fixture's `start_before`): the hint
// leads to the gate and then to the item, whose click hands it over and clears its pictures.
template <class Fixture>
void ExpectZoomPickUps(Fixture& f, const std::vector<ZoomPickUp>& cases) {
  for (const ZoomPickUp& c : cases) {
    SCOPED_TRACE(c.event);
    f.h = std::make_unique<harness::Harness>();
    f.start_before(c.event);
    EXPECT_EQ(f.hint_target(), c.gate);
    f.open(c.gate, c.zoom);
    EXPECT_EQ(f.hint_target(), c.object);
    ASSERT_TRUE(f.click(c.object));
    f.advance(1.5);
    EXPECT_TRUE(f.done(c.event));
    EXPECT_TRUE(f.has(c.item));
    for (const std::string& o : c.gone) EXPECT_FALSE(f.exists(o)) << o;
    EXPECT_EQ(f.zoom(), c.zoom);
    EXPECT_TRUE(f.exists(c.gate));
  }
}

// A flavour click in a zoom: its sound (in the chapter's sound folder) and its text.
struct ZoomTouch {
  const char* gate;
  const char* zoom;
  const char* object;
  const char* sound;
  const char* text;
};

// Each flavour click from a fresh game continued before `event`: it plays under the lock with its
// sound from `sounds` (the chapter's folder, ending in "/") and its text, and the lock ends
// within `lasts` seconds.
template <class Fixture>
void ExpectZoomTouches(Fixture& f, const std::string& sounds, const std::string& event,
                       const std::vector<ZoomTouch>& touches, double lasts) {
  for (const ZoomTouch& t : touches) {
    SCOPED_TRACE(t.object);
    f.h = std::make_unique<harness::Harness>();
    f.start_before(event);
    f.open(t.gate, t.zoom);
    ASSERT_TRUE(f.click(t.object));
    f.advance(0.1);
    EXPECT_TRUE(f.locked());
    EXPECT_TRUE(f.sound_plays(sounds + t.sound));
    EXPECT_TRUE(f.h->log_has(t.text));
    f.advance(lasts);
    EXPECT_FALSE(f.locked());
  }
}

}  // namespace chaptertest
