#pragma once
// The battle with the ghost continued from a save: every event before the battle done, the battle
// as the saved room (a chapter load enters it directly). Monsters and arrows are clicked by the
// player's pointer.
#include <map>
#include <string>
#include <vector>

#include "chapter/minigame_fixture.hpp"
#include "engine/input.hpp"
#include "engine/layout.hpp"
#include "engine/services.hpp"
#include "game/services/minigame_frame.hpp"
#include "game/content/chapter4/mg_battle/mg_battle.hpp"
#include "level4/chapter4_fixture.hpp"

namespace battletest {

using game::MgBattle;
using M = MgBattle;
using Op = game::MiniGameFrame::PuzzleOp;

struct Battle : chaptertest::MiniGameFixture<level4test::Chapter4, M> {
  static engine::Json State(int stage, int step, std::vector<int> marks) { return engine::Json::array({stage, step, marks}); }
  // The record also names its stage, the board's first entry (1 when there is none).
  static engine::Json Unwon(const engine::Json& state, int skip = 0) {
    engine::Json r = MiniGameFixture::Unwon(state, skip);
    r["stage"] = state.is_array() && !state.empty() ? state[0] : engine::Json(1);
    return r;
  }

  // Continued in the battle with every event before `before` done.
  void start(const Events& more = {}, const std::string& before = "win_battle") {
    continue_before(before, more, M::kName);
    advance(1.5);
  }

  std::string head_picture() { return prop(M::kHeadArt, "picture").get<std::string>(); }

  // A click on monster object n of the wave on screen, through its place.
  void click_monster(int n, double settle = 1.2) {
    const int w = game().Step();
    ASSERT_TRUE(click(M::Place((w - 1) * M::kMonsters + n))) << "monster " << n;
    advance(settle);
  }
  // The wave on screen sent away in its order (the wave change or the ghost's leaving after it).
  void play_wave(double settle = 2.5) {
    const int w = game().Step();
    for (int n : M::WaveOf(w).order) click_monster(n);
    advance(settle);
  }
  void click_arrow(int n, double settle = 0.5) {
    ASSERT_TRUE(click(M::Button(n))) << "arrow " << n;
    advance(settle);
  }
  // The showing of a sequence to its end (at most five moves of 0.8 s and the fade).
  void wait_showing() { advance(5); }
  void play_sequence() {
    for (int n : M::HandsOf(game().Step())) click_arrow(n);
  }
};

}  // namespace battletest
