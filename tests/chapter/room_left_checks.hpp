#pragma once
// A room the player walks out of while something of it runs (a character dialog, its end, a first
// entry): he clicks the room's exit, and in the room he goes to nothing of the room he left
// follows him however long he stays: no full-screen video, no black-bar text, no sound of that
// room (its sounds carry its name, "aud_rm_study_..."), no ambience or music that was not playing
// once the switch had shown the next room. What its steps record is the case's own check.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/media.hpp"
#include "game/widgets/widget_ids.hpp"
#include "game/services/videos.hpp"

namespace chaptertest {

// "rm_study" -> "study", as the room's texts and sounds carry it.
inline std::string PlaceOf(const std::string& room) { return room.rfind("rm_", 0) == 0 ? room.substr(3) : room; }

// The paths of the sounds playing (not fading out) whose path holds `part` ("/env/", "_mus").
template <class Fixture> std::set<std::string> SoundsPlaying(Fixture& f, const std::string& part) {
  std::set<std::string> out;
  for (const auto& s : f.E().sound().playing())
    if (!s.stopping && s.path.find(part) != std::string::npos) out.insert(s.path);
  return out;
}

// The widgets a dialog switches off take clicks again, and nothing holds the input lock.
template <class Fixture> void ExpectInterfaceWorks(Fixture& f) {
  for (const char* w : {game::widget::InterfaceWidget_BtnHint, game::widget::InterfaceWidget_BtnMenu,
                        game::widget::InterfaceWidget_Inventory})
    EXPECT_TRUE(f.takes_input(f.ui().WidgetName(w))) << w;
  EXPECT_FALSE(f.locked());
}

// Clicks `exit` of `room`, which leads to `to`, and stays there for a minute.
template <class Fixture>
void LeaveAndExpectNothingOfTheRoomFollows(Fixture& f, const std::string& room, const std::string& exit,
                                           const std::string& to) {
  const std::size_t from = f.E().log().written();
  ASSERT_TRUE(f.click(exit));
  // The room gone to has its ambience and music 1.5 s after the exit, when the switch has shown it.
  std::set<std::string> heard, ambience, music;
  for (int i = 0; i <= 120; ++i) {
    if (i > 0) f.advance(0.25);
    if (i == 6) {
      ASSERT_EQ(f.room_on_screen(), to);
      ambience = SoundsPlaying(f, "/env/");
      music = SoundsPlaying(f, "_mus");
    }
    for (const auto& s : f.E().sound().playing())
      // The room's ambience plays on until the room gone to stops it as it shows.
      if (!s.stopping && s.path.find("rm_" + PlaceOf(room) + "_") != std::string::npos && i > (s.loop ? 6 : 0))
        heard.insert(s.path);
    if (!f.E().video().playing(game::Videos::kVideoObject)) continue;
    ADD_FAILURE() << "a video plays " << i * 0.25 << " s after the exit";
    break;
  }
  f.advance(30);
  EXPECT_EQ(f.room_on_screen(), to);
  for (const std::string& s : heard) ADD_FAILURE() << "a sound of the room left plays in the next: " << s;
  for (const std::string& a : SoundsPlaying(f, "/env/")) EXPECT_TRUE(ambience.count(a)) << "ambience started meanwhile: " << a;
  // The background cycle goes on by itself; no other music starts.
  for (const std::string& m : SoundsPlaying(f, "_mus"))
    EXPECT_TRUE(music.count(m) || m.find("aud_mus_env_") != std::string::npos) << "music started meanwhile: " << m;
  const auto& log = f.E().log().lines();
  const std::size_t first = f.E().log().written() - log.size();
  for (std::size_t i = std::max(from, first); i < f.E().log().written(); ++i) {
    const std::string& l = log[i - first];
    EXPECT_FALSE(l.find("bbt: ") != std::string::npos && l.find(PlaceOf(to)) == std::string::npos) << l;
  }
}

}  // namespace chaptertest
