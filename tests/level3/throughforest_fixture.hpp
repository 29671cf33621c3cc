#pragma once
// The walk through the forest played by clicks and drags from a save taken in the scene: every
// event before its first entry done, the scene as the saved room (the graveyard's gate into it
// is built elsewhere).
#include <map>
#include <string>

#include "game/content/chapter3/ho_throughforest/ho_throughforest.hpp"
#include "level3/chapter3_fixture.hpp"

namespace throughforesttest {

using game::HoThroughforest;
using chaptertest::kDone;

inline std::string Way(int k) { return "obj_throughforest_way" + std::to_string(k); }

// A click on what takes input, then the wait for its steps.
inline void Tap(harness::Harness& h, const std::string& o, double wait = 1.5) {
  ASSERT_TRUE(h.engine().scene().takes_input(h.engine().scene().find(o))) << o;
  ASSERT_TRUE(h.click(o)) << o;
  h.advance(wait);
}
// Plays stage n by clicks and drags to its end: its last find, the panel's animation and the
// stage turn with its new list (stage 8: into the ending).
inline void PlayStage(harness::Harness& h, int n) {
  const auto find = [&h](const char* item) { Tap(h, HoThroughforest::Object(item)); };
  switch (n) {
    case 1:
      for (const char* item : {"net", "rope", "hook"}) find(item);
      break;
    case 2:
      find("pruner1");
      find("pruner2");
      break;
    case 3:
      ASSERT_TRUE(h.drag(HoThroughforest::kPruner, HoThroughforest::kPrunerPlace));
      h.advance(2);
      Tap(h, HoThroughforest::Sprite("branch"));
      break;
    case 4:
      for (const char* item : {"stone", "machete", "bark"}) find(item);
      break;
    case 5:
      Tap(h, Way(2));
      break;
    case 6:
      find("stick");
      find("scarf");
      break;
    case 7:
      Tap(h, Way(2));
      Tap(h, Way(3));
      break;
    case 8:
      for (const char* item : {"plank1", "plank2", "bone", "ivy"}) find(item);
      ASSERT_TRUE(h.drag(HoThroughforest::kAxe, HoThroughforest::kAxePlace));
      h.advance(2);
      Tap(h, "obj_throughforest_branches");
      break;
    default:
      FAIL() << "no stage " << n << " to play";
  }
  h.advance(7);
}

struct Forest : level3test::Chapter3 {
  using Events = std::map<std::string, engine::Json>;
  // Continued in the scene; `more` adds or replaces records (a record of the scene itself, say).
  void start(Events more = {}) {
    continue_in(Upto(HoThroughforest::kOpened, std::move(more)), HoThroughforest::kName);
    ASSERT_EQ(room_on_screen(), HoThroughforest::kName);
  }
  // Continued at the start of stage n: the opening seen and the earlier stages played.
  void start_at(int n) {
    start();
    advance(2);
    play_to(n);
    ASSERT_EQ(stage(), n);
  }
  HoThroughforest& scene() { return *E().modules().get<HoThroughforest>(HoThroughforest::kName); }
  engine::Json& record(const std::string& type = "std") { return h->vy_global()["progress"][type]["win_throughforest"]; }
  int stage(const std::string& type = "std") { return record(type)["stage"].value("current", 0); }
  double frame_of(const std::string& o) { return prop(o, "frame").get<double>(); }
  double num(const std::string& o, const char* p) { return prop(o, p).get<double>(); }

  void tap(const std::string& o, double wait = 1.5) { Tap(*h, o, wait); }
  void find(const std::string& item) { tap(HoThroughforest::Object(item)); }
  // A stage's last find, its panel animation and the stage turn with its new list.
  void turn() { advance(7); }

  // Plays the stage on screen to its end (stage 8: to the end of the ending's steps).
  void play_stage() { PlayStage(*h, stage()); }
  void play_to(int n) {
    while (stage() < n && !::testing::Test::HasFatalFailure()) {
      SCOPED_TRACE("stage " + std::to_string(stage()));
      play_stage();
    }
  }
};

}  // namespace throughforesttest
