#pragma once
// The battle with the ghost continued from a save: every event before the battle done, the battle
// as the saved room (a chapter load enters it directly). Monsters and arrows are clicked by the
// player's pointer.
#include <map>
#include <string>
#include <vector>

#include "engine/input.hpp"
#include "engine/layout.hpp"
#include "engine/log.hpp"
#include "engine/services.hpp"
#include "game/services/minigame_frame.hpp"
#include "game/content/chapter4/mg_battle/mg_battle.hpp"
#include "level4/chapter4_fixture.hpp"

namespace battletest {

using game::MgBattle;
using M = MgBattle;
using Op = game::MiniGameFrame::PuzzleOp;

struct Battle : level4test::Chapter4 {
  using Events = std::map<std::string, engine::Json>;
  void TearDown() override { EXPECT_EQ(E().log().missing_object_warnings(), 0); }
  static engine::Json State(int stage, int step, std::vector<int> marks) { return engine::Json::array({stage, step, marks}); }
  static engine::Json Unwon(const engine::Json& state, int skip = 0) {
    return {{"done", 0}, {"start", 1}, {"skip", skip}, {"state", state},
            {"stage", state.is_array() && !state.empty() ? state[0] : engine::Json(1)}};
  }

  // A fresh profile (advanced mode) with every event before `before` done and `more` on top,
  // continued in the battle.
  void start(const Events& more = {}, const std::string& before = "win_battle") {
    h->add_fresh_profile(starts_++ == 0 ? "Tester" : "Tester" + std::to_string(starts_));
    E().log().clear();
    h->vy_global()["gamemode"] = 1;
    Events events = DoneBefore(before);
    for (const auto& [ev, rec] : more) events[ev] = rec;
    store_events(events, M::kName);
    enter_chapter();
    advance(1.5);
  }
  int starts_ = 0;

  M& game() { return *E().modules().get<M>(M::kName); }
  engine::Json record(const std::string& type = "ext") { return h->get("/progress/" + type + "/win_battle"); }
  engine::Json state(const std::string& type = "ext") { return record(type)["state"]; }
  bool run(Op op) { return services().minigame().RunPuzzleOp(op); }
  double num(const std::string& o, const char* p) {
    const engine::Json v = prop(o, p);
    return v.is_number() ? v.get<double>() : -1;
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
