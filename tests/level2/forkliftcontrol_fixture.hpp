#pragma once
// The forklift continued from a save: every event before its win done (the keys and the
// kaleidoscope in the forklift's close-up among them), the game as the saved room (a chapter load
// enters it directly; the square is still a stand-in). The board is driven by the player's clicks
// on the direction buttons.
#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <map>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "chapter/minigame_fixture.hpp"
#include "chapter2_fixture.hpp"
#include "engine/layout.hpp"
#include "game/content/chapter2/mg_forkliftcontrol/mg_forkliftcontrol.hpp"

namespace forklifttest {

using game::ForkliftBoard;
using game::MgForkliftcontrol;
using game::YardCell;

using chaptertest::kDone;

// The yard's positions: the forklift's cell and the boxes' cells (the facing plays no part).
struct Yard {
  YardCell forklift, green, blue;
  bool operator<(const Yard& o) const {
    auto key = [](const Yard& y) {
      return std::array<int, 6>{y.forklift.row, y.forklift.col, y.green.row, y.green.col, y.blue.row, y.blue.col};
    };
    return key(*this) < key(o);
  }
  bool operator==(const Yard&) const = default;
  static Yard Of(const ForkliftBoard& b) { return {b.Forklift(), b.Box(1), b.Box(2)}; }
};

// A board with the pieces on the given cells and the given facing (the start board's obstacles).
inline ForkliftBoard BoardWith(YardCell forklift, YardCell green, YardCell blue, int facing = ForkliftBoard::kRight) {
  engine::Json v = ForkliftBoard::Start().Write();
  for (auto& row : v[0])
    for (auto& c : row)
      if (c != ForkliftBoard::kObstacle) c = ForkliftBoard::kFree;
  v[0][forklift.row - 1][forklift.col - 1] = ForkliftBoard::kForklift;
  v[0][green.row - 1][green.col - 1] = ForkliftBoard::kGreen;
  v[0][blue.row - 1][blue.col - 1] = ForkliftBoard::kBlue;
  v[1] = facing;
  return *ForkliftBoard::Read(v);
}

// A press as the game plays it: the step, and a box on a dead cell resets the yard.
inline ForkliftBoard Press(ForkliftBoard b, int dir) {
  b.Step(dir);
  b.set_facing(dir);
  return b.BoxOnDeadCell() ? ForkliftBoard::Start() : b;
}

// The shortest run of presses from the start to a win, by a breadth-first search over the yard.
inline std::vector<int> ShortestWin() {
  std::map<Yard, std::pair<Yard, int>> parent;
  std::map<Yard, ForkliftBoard> boards;
  const Yard start = Yard::Of(ForkliftBoard::Start());
  boards.emplace(start, ForkliftBoard::Start());
  std::deque<Yard> queue{start};
  while (!queue.empty()) {
    const Yard y = queue.front();
    queue.pop_front();
    const ForkliftBoard b = boards.at(y);
    if (b.Won()) {
      std::vector<int> run;
      for (Yard at = y; !(at == start);) {
        const auto& [from, dir] = parent.at(at);
        run.push_back(dir);
        at = from;
      }
      std::reverse(run.begin(), run.end());
      return run;
    }
    for (int dir = 1; dir <= 4; ++dir) {
      if (!b.Open(dir)) continue;
      const ForkliftBoard next = Press(b, dir);
      const Yard n = Yard::Of(next);
      if (boards.count(n)) continue;
      boards.emplace(n, next);
      parent[n] = {y, dir};
      queue.push_back(n);
    }
  }
  return {};
}

struct Forklift : chaptertest::MiniGameFixture<level2test::Chapter2, MgForkliftcontrol> {
  static Events BeforeTheWin() { return DoneBefore("win_forkliftcontrol"); }

  // `win` is the stored win record (none: the game's first entry).
  void start(std::optional<engine::Json> win = std::nullopt, const std::string& room = MgForkliftcontrol::kName) {
    continue_before("win_forkliftcontrol", win ? Events{{"win_forkliftcontrol", *win}} : Events{}, room);
    advance(0.5);
  }
  // A record holding a board, as an earlier visit left it.
  static engine::Json Unwon(const ForkliftBoard& b) { return MiniGameFixture::Unwon(b.Write()); }

  ForkliftBoard board() { return *game().BoardNow(); }
  // A direction button's click, and the press played to its end.
  void press(int dir, double wait = 0.7) {
    ASSERT_TRUE(click(MgForkliftcontrol::Button(dir))) << "button " << dir;
    advance(wait);
  }
  void press_all(const std::vector<int>& dirs) {
    for (int d : dirs) press(d);
  }
  // The pictures stand on the board's cells with the facing's angle; each button takes input and
  // is lit exactly when its direction is open.
  void expect_drawn() {
    const ForkliftBoard b = board();
    auto at = [this](const std::string& o, YardCell c) {
      const engine::Point p = MgForkliftcontrol::CellCentre(c);
      EXPECT_NEAR(num(o, "x"), p.x, 1e-6) << o;
      EXPECT_NEAR(num(o, "y"), p.y, 1e-6) << o;
      EXPECT_NEAR(num(o, "alpha"), 1, 1e-9) << o;
    };
    at(MgForkliftcontrol::kForklift, b.Forklift());
    at(MgForkliftcontrol::BoxPicture(1), b.Box(1));
    at(MgForkliftcontrol::BoxPicture(2), b.Box(2));
    EXPECT_NEAR(std::fmod(num(MgForkliftcontrol::kForklift, "angle") + 4 * std::numbers::pi, 2 * std::numbers::pi),
                std::fmod(MgForkliftcontrol::FacingAngle(b.facing()), 2 * std::numbers::pi), 1e-9);
    expect_lights(b.OpenDirections());
  }
  void expect_lights(const std::array<bool, 4>& open) {
    for (int dir = 1; dir <= 4; ++dir) {
      const bool o = open[static_cast<std::size_t>(dir - 1)];
      EXPECT_NEAR(num(MgForkliftcontrol::Light(dir), "alpha"), o ? 1 : 0, 1e-9) << "light " << dir;
      EXPECT_EQ(takes_input(MgForkliftcontrol::Button(dir)), o) << "button " << dir;
    }
  }
  // The square's objects that the win changes, as its layout will hold them (the square is
  // still a stand-in).
  void lay_out_the_square() {
    engine::Json objects = engine::Json::array();
    for (const char* o : {MgForkliftcontrol::kHostGate, MgForkliftcontrol::kForkliftBefore, MgForkliftcontrol::kToilet,
                          MgForkliftcontrol::kScaffoldsUp})
      objects.push_back({{"name", o}, {"parent", MgForkliftcontrol::kHostRoom}, {"input_rect", {-20, -20, 40, 40}}});
    objects.push_back({{"name", MgForkliftcontrol::kScaffoldsGate}, {"parent", MgForkliftcontrol::kHostRoom},
                       {"visible", false}, {"active", false}, {"input", false}, {"alpha", 0}});
    objects.push_back({{"name", MgForkliftcontrol::kForkliftAfter}, {"parent", MgForkliftcontrol::kHostRoom},
                       {"visible", false}, {"alpha", 0}, {"input", false}});
    ASSERT_TRUE(E().layouts().load_value({{"objects", objects}}, "", "the square's forklift objects"));
  }
  // The square as the win leaves it.
  void expect_square_changed(bool changed) {
    for (const char* o : {MgForkliftcontrol::kHostGate, MgForkliftcontrol::kForkliftBefore, MgForkliftcontrol::kToilet,
                          MgForkliftcontrol::kScaffoldsUp})
      EXPECT_EQ(exists(o), !changed) << o;
    EXPECT_EQ(prop(MgForkliftcontrol::kScaffoldsGate, "visible"), changed);
    EXPECT_EQ(prop(MgForkliftcontrol::kScaffoldsGate, "active"), changed);
    EXPECT_EQ(takes_input(MgForkliftcontrol::kScaffoldsGate), changed);
    EXPECT_EQ(alpha(MgForkliftcontrol::kScaffoldsGate), changed ? 1 : 0);
    EXPECT_EQ(prop(MgForkliftcontrol::kForkliftAfter, "visible"), changed);
    EXPECT_EQ(alpha(MgForkliftcontrol::kForkliftAfter), changed ? 1 : 0);
  }
};

}  // namespace forklifttest
