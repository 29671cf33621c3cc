#pragma once
// The traps continued from a save: every event before its win done, the game as the saved room
// (a chapter load enters it directly). Played by clicks on the figures, the lit places' click
// areas, the zoom's action buttons and its close button.
#include <cstdlib>
#include <map>
#include <string>

#include "chapter/minigame_fixture.hpp"
#include "game/content/chapter3/mg_traps/mg_traps.hpp"
#include "level3/chapter3_fixture.hpp"

namespace trapstest {

using game::MgTraps;
using M = MgTraps;

struct Traps : chaptertest::MiniGameFixture<level3test::Chapter3, M> {
  static constexpr const char* kClose = "obj_traps_subroom_frame_button";
  static engine::Json Board(std::vector<int> one, std::vector<int> two, int stage, std::vector<int> places, int item) {
    return engine::Json::array({one, two, stage, places, item});
  }

  void start(const Events& more = {}, const std::string& room = M::kName) {
    continue_before("win_traps", more, room);
    advance(1.5);
  }
  std::string parent(const std::string& o) { return E().scene().parent_of(o); }
  bool zoom_shown(int t) { return parent(M::Zoom(t)) == M::kName; }

  // A click on a figure, the zoom's opening or the ring's fade let to end.
  void person(int n) {
    ASSERT_TRUE(click(M::Person(n))) << "figure " << n;
    advance(0.6);
  }
  // A move of the selected character to place p (its own slot of a three-slot place).
  void place(int p) {
    const int s = game().Stage(), c = game().current_person();
    ASSERT_TRUE(click(M::ThreeSlots(s, p) ? M::Area(s, p, c) : M::Area(s, p))) << "place " << p << " for " << c;
    advance(0.8);
    ASSERT_EQ(game().PlaceOf(c), p);
  }
  void action(int i, double wait = 5) {
    ASSERT_TRUE(click(M::Button(i))) << "action " << i << " at trap " << game().current_zz();
    advance(wait);
  }
  // The whole solution as moves: "p<n>" a click on figure n, "m<p>" a move of the selected one to
  // place p, "a<i>" action button i, "x" the zoom's close button.
  void solve() {
    static const char* kMoves[] = {
        "p1", "a3", "p2", "m4", "p2", "a1", "p2", "a2", "p3", "m3", "p3", "a3", "x",  "m7", "p2", "m3", "p2",
        "a1", "p3", "m5", "p3", "a2", "p1", "m6", "p1", "a1", "x",  "m4", "p2", "m6", "p2", "a3",  // stage 1
        "p3", "a1", "p1", "m2", "p1", "a2", "m1", "p1", "a1", "m4", "p1", "a1", "p3", "m3", "p3", "a3", "x",
        "m2", "p1", "m3", "p1", "a1", "p2", "m5", "p2", "a1", "m6", "p3", "m6", "p1", "m6", "p3", "p3", "a3",
        "x",  "p2", "p2", "a2", "x",  "p1", "p1", "a1"};
    for (const char* m : kMoves) {
      const int n = m[0] == 'x' ? 0 : std::atoi(m + 1);
      switch (m[0]) {
        case 'p': person(n); break;
        case 'm': place(n); break;
        case 'a': action(n); break;
        default: close(); break;
      }
      if (::testing::Test::HasFatalFailure()) return;
    }
  }
  void close() {
    ASSERT_TRUE(click(kClose));
    advance(0.6);
    ASSERT_EQ(game().current_zz(), 0);
  }
};

}  // namespace trapstest
