#pragma once
// The carousel continued from a save: every event before its win done (the horse figure and the
// paper hint on the coffee table among them), the game as the saved room (a chapter load enters
// it directly; the living room is still a stand-in, laid out here with the objects the game
// changes). The horses are dragged by the player's pointer, the tiles clicked.
#include <map>
#include <string>
#include <vector>

#include "chapter/minigame_fixture.hpp"
#include "engine/layout.hpp"
#include "engine/services.hpp"
#include "game/services/minigame_frame.hpp"
#include "game/content/chapter3/mg_carousel/mg_carousel.hpp"
#include "level3/chapter3_fixture.hpp"

namespace carouseltest {

using game::MgCarousel;
using M = MgCarousel;
using Op = game::MiniGameFrame::PuzzleOp;
using Positions = std::vector<int>;

struct Carousel : chaptertest::MiniGameFixture<level3test::Chapter3, M> {
  static Events BeforeTheWin() { return DoneBefore("win_carousel"); }
  static engine::Json Board(int mark, const Positions& pos) { return engine::Json::array({mark, pos}); }
  // The record also names its stage: 1 while the horses are in play (mark 1), else 2.
  static engine::Json Unwon(const engine::Json& state, int skip = 0) {
    engine::Json r = MiniGameFixture::Unwon(state, skip);
    r["stage"] = state.is_array() && !state.empty() && state[0] == 1 ? 1 : 2;
    return r;
  }

  void start(const Events& more = {}, const std::string& room = M::kName) {
    continue_before("win_carousel", more, room);
    lay_out_the_living_room();
    advance(1.5);
  }

  Positions positions() { return state()[1].get<Positions>(); }
  engine::Point at(const std::string& o) { return E().scene().field_position(o); }
  // True while the scene has a visit under way for the time achievement.
  bool visit_running() {
    const engine::Json list = h->vy_global().value("start_room", engine::Json::array());
    for (const engine::Json& r : list)
      if (r.is_object() && r.value("scene", engine::Json()) == M::kName) return true;
    return false;
  }

  // The player's drag of horse n: a press on it, moves in steps to `to`, a release there.
  void drag_horse(int n, engine::Point to, double settle = 0.6) {
    const engine::Point from = at(M::Horse(n));
    E().dev().synthetic_press(from);
    advance(0.05);
    for (int i = 1; i <= 10; ++i) {
      E().dev().synthetic_move({from.x + (to.x - from.x) * i / 10, from.y + (to.y - from.y) * i / 10});
      advance(0.02);
    }
    E().dev().synthetic_release(to);
    advance(settle);
  }
  // Every horse into its slot by drags onto the slot's centre.
  void play_horses() {
    for (int n = 1; n <= M::kCount && game().Mark() == 1; ++n)
      if (game().SlotOf(n) != n) drag_horse(n, M::HorsePos(n));
  }
  void click_tile(int n, double settle = 0.2) {
    ASSERT_TRUE(click(M::Tile(n))) << "tile " << n;
    advance(settle);
  }
  int tile_in(int slot) {
    for (int n = 1; n <= M::kCount; ++n)
      if (game().SlotOf(n) == slot) return n;
    return 0;
  }
  // Every tile into its slot by pairs of clicks.
  void play_tiles() {
    for (int n = 1; n <= M::kCount; ++n) {
      if (game().SlotOf(n) == n) continue;
      const int other = tile_in(n);
      click_tile(n);
      click_tile(other, 0.7);
    }
  }

  // The living room's objects that the game changes, as its layout will hold them.
  void lay_out_the_living_room() {
    if (exists(M::kShelf)) return;
    engine::Json objects = engine::Json::array();
    objects.push_back({{"name", M::kHostGate}, {"parent", M::kHostRoom}, {"input_rect", {-20, -20, 40, 40}}});
    for (const char* o : {M::kShelf, M::kTableGlove, M::kTableBall})
      objects.push_back({{"name", o}, {"parent", M::kHostRoom}, {"alpha", 0}, {"input", false}});
    ASSERT_TRUE(E().layouts().load_value({{"objects", objects}}, "", "the coffee table's objects"));
  }
};

}  // namespace carouseltest
