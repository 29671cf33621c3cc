#pragma once
// The basement walk continued from a save: every event before the walk done, the walk as the
// saved room. Every click, drag and arrow turn goes through the player's pointer.
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "chapter/minigame_fixture.hpp"
#include "engine/input.hpp"
#include "engine/layout.hpp"
#include "engine/services.hpp"
#include "game/content/chapter4/mg_basement/mg_basement.hpp"
#include "level4/chapter4_fixture.hpp"

namespace basementtest {

using game::MgBasement;
using M = MgBasement;

struct Basement : chaptertest::MiniGameFixture<level4test::Chapter4, M> {
  using List = std::vector<int>;
  static engine::Json State(int stage, List list) { return engine::Json::array({stage, engine::Json(list)}); }

  void start(const Events& more = {}) {
    continue_before("win_basement", more, M::kName);
    advance(1);
  }
  void start_at(int stage, List list) { start({{"win_basement", Unwon(State(stage, std::move(list)))}}); }

  int stage(const std::string& type = "ext") { return state(type)[0].get<int>(); }
  // The progress type the helpers play in: "ext", or "secret" in a replay.
  std::string play_type = "ext";
  List list(const std::string& type = "") { return state(type.empty() ? play_type : type)[1].get<List>(); }
  double angle(const std::string& o) { return prop(o, "angle").get<double>(); }
  bool ways_open(int k) { return takes_input(M::Way(k, 1)) && takes_input(M::Way(k, 2)) && alpha(M::Ways(k)) == 1; }

  void tap(const std::string& o, double settle = 0.5) {
    ASSERT_TRUE(click(o)) << o;
    advance(settle);
  }
  void way(int n) { tap(M::Way(game().CurrentStage(), n), 2.5); }

  // An arrow turned by the pointer: pressed 40 px right of its centre and carried round by
  // `turn` radians (counter-clockwise on screen for a positive turn) in four moves.
  void turn_arrow(int n, double turn, bool release = true) {
    const engine::Point c = M::ArrowCentre(n);
    E().input().move({c.x + 40, c.y});
    E().input().press({c.x + 40, c.y});
    for (int s = 1; s <= 4; ++s) {
      const double t = turn * s / 4;
      E().input().move({c.x + 40 * std::cos(t), c.y - 40 * std::sin(t)});
      advance(0.02);
    }
    if (!release) return;
    E().input().release({c.x + 40 * std::cos(turn), c.y - 40 * std::sin(turn)});
    advance(0.5);
  }
  // The turn from a position to another, the short way.
  static double TurnBetween(int from, int to) {
    double d = M::PositionAngle(to) - M::PositionAngle(from);
    while (d > M_PI) d -= 2 * M_PI;
    while (d <= -M_PI) d += 2 * M_PI;
    return d;
  }

  // Stage k solved by the player's clicks and drags from where its list stands.
  void solve(int k) {
    switch (k) {
      case 1: return tap(M::kShield, 3);
      case 2:
        for (int i = 0; i < M::kCircles; ++i)
          if (list()[static_cast<std::size_t>(i)] == 0) tap(M::Circle(M::CircleOrder()[static_cast<std::size_t>(i)]));
        return advance(3);
      case 3:
        ASSERT_TRUE(drag(M::kLever, M::kLeverSocket));
        return advance(3);
      case 4:
        for (int n = 1; n <= M::kItems; ++n) {
          const List l = list();
          if (l[static_cast<std::size_t>(n - 1)] == n) continue;
          // The item standing on slot n changes places with item n.
          int other = 0;
          for (int m = 1; m <= M::kItems; ++m)
            if (l[static_cast<std::size_t>(m - 1)] == n) other = m;
          tap(M::Item(n));
          tap(M::Item(other), 1.5);
        }
        return advance(3);
      default:
        for (int i = 1; i <= 2; ++i)
          if (list()[static_cast<std::size_t>(i - 1)] == 0) {
            ASSERT_TRUE(drag(M::kBroom, M::SweepPlace(i)));
            advance(1.5);
          }
        for (int n = 1; n <= M::kArrows; ++n) {
          const int at = list()[static_cast<std::size_t>(1 + n)];
          if (at != M::ArrowTarget(n)) turn_arrow(n, TurnBetween(at, M::ArrowTarget(n)));
        }
        return advance(3);
    }
  }
};

}  // namespace basementtest
