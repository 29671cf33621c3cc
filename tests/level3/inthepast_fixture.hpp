#pragma once
// The vision of the past continued from a save: every event before its win done, the game as
// the saved room (a chapter load enters it directly). The game is played by the player's
// pointer: clicks on the parts and fires, presses, moves and releases on the chain and sliders.
#include <map>
#include <string>

#include "chapter/minigame_fixture.hpp"
#include "engine/services.hpp"
#include "game/services/minigame_frame.hpp"
#include "game/content/chapter3/mg_inthepast/mg_inthepast.hpp"
#include "level3/chapter3_fixture.hpp"

namespace inthepasttest {

using game::MgInthepast;
using M = MgInthepast;
using Op = game::MiniGameFrame::PuzzleOp;

struct Vision : chaptertest::MiniGameFixture<level3test::Chapter3, M> {
  static Events BeforeTheWin() { return DoneBefore("opn_inthepast"); }
  static engine::Json Board(int stage, std::vector<int> open, std::vector<int> found) {
    return engine::Json::array({stage, open, found});
  }

  // Every event before the game's opening done.
  void start(const Events& more = {}, const std::string& room = M::kName) {
    continue_before("opn_inthepast", more, room);
    advance(1.5);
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
