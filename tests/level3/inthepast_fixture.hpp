#pragma once
// The vision of the past continued from a save: every event before its win done, the game as
// the saved room (a chapter load enters it directly). The game is played by the player's
// pointer: clicks on the parts and fires, presses, moves and releases on the chain and sliders.
#include <map>
#include <string>

#include "engine/log.hpp"
#include "engine/services.hpp"
#include "game/services/minigame_frame.hpp"
#include "game/content/chapter3/mg_inthepast/mg_inthepast.hpp"
#include "level3/chapter3_fixture.hpp"

namespace inthepasttest {

using game::MgInthepast;
using M = MgInthepast;
using Op = game::MiniGameFrame::PuzzleOp;

struct Vision : level3test::Chapter3 {
  using Events = std::map<std::string, engine::Json>;
  // Every object the game names is in its layout.
  void TearDown() override { EXPECT_EQ(E().log().missing_object_warnings(), 0); }
  static Events BeforeTheWin() { return DoneBefore("opn_inthepast"); }
  static engine::Json Unwon(const engine::Json& state, int skip = 0) {
    return {{"done", 0}, {"start", 1}, {"skip", skip}, {"state", state}};
  }
  static engine::Json Board(int stage, std::vector<int> open, std::vector<int> found) {
    return engine::Json::array({stage, open, found});
  }

  // A fresh profile (advanced mode) with every event before the game done and `more` on top.
  // Each start is a profile of its own, so that a test can start several cases.
  void start(const Events& more = {}, const std::string& room = M::kName) {
    h->add_fresh_profile(starts_++ == 0 ? "Tester" : "Tester" + std::to_string(starts_));
    E().log().clear();
    h->vy_global()["gamemode"] = 1;
    Events events = BeforeTheWin();
    for (const auto& [ev, rec] : more) events[ev] = rec;
    store_events(events, room);
    enter_chapter();
    advance(1.5);
  }

  int starts_ = 0;
  M& game() { return *E().modules().get<M>(M::kName); }
  engine::Json record(const std::string& type = "std") { return h->get("/progress/" + type + "/win_inthepast"); }
  engine::Json state() { return record()["state"]; }
  bool run(Op op) { return services().minigame().RunPuzzleOp(op); }
  double num(const std::string& o, const char* p) {
    const engine::Json v = prop(o, p);
    return v.is_number() ? v.get<double>() : -1;
  }
  engine::Point at(const std::string& o) { return E().scene().field_position(o); }

  // A press on the object, moves by dy in steps of 5 and a release where the pointer ends.
  void pull(const std::string& o, double dy) {
    const engine::Point p = at(o);
    E().dev().synthetic_press(p);
    advance(0.05);
    const int steps = static_cast<int>(std::abs(dy) / 5);
    for (int i = 1; i <= steps; ++i) {
      E().dev().synthetic_move({p.x, p.y + (dy > 0 ? 5.0 : -5.0) * i});
      advance(0.02);
    }
    E().dev().synthetic_release({p.x, p.y + dy});
    advance(0.05);
  }

  // Opens part n of the stage on screen by its own gesture and lets the opening end.
  void open_part(int n) {
    const int s = game().Stage();
    if (const int k = M::SliderOf(s, n)) {
      pull(M::Slider(s, k), k == 1 ? 40 : -40);
    } else if (s == 1 && n == 2) {
      pull(M::kChain, 80);
    } else {
      switch (M::PartKind(s, n)) {
        case M::Kind::Anim: ASSERT_TRUE(click(M::PartClick(s, n))) << s << "/" << n; break;
        case M::Kind::Hand: ASSERT_TRUE(click(M::kHand)); break;
        default: ASSERT_TRUE(click(M::Part(s, n))) << s << "/" << n; break;
      }
    }
    advance(1.5);
    ASSERT_TRUE(game().PartOpen(n)) << "part " << n << " of stage " << s;
  }
  void find(int n) {
    ASSERT_TRUE(click(M::Fire(game().Stage(), n))) << "fire " << n;
    advance(2.5);
    ASSERT_TRUE(game().FireFound(n) || game().Stage() == 2) << "fire " << n;
  }
  // Every part and fire of the stage on screen, then the wait for the click.
  void play_stage() {
    for (int n = 1; n <= M::kCount; ++n) {
      open_part(n);
      find(n);
    }
    advance(4.5);
  }
};

}  // namespace inthepasttest
