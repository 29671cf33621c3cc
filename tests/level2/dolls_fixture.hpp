#pragma once
// The nesting dolls continued from a save: every event before the win done (the doll set and the
// hint piece in the kitchen's cupboard among them), the game as the saved room (a chapter load
// enters it directly; the kitchen is still a stand-in, laid out here with the objects the game
// changes). The dolls are played by the player's clicks.
#include <algorithm>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "chapter/minigame_fixture.hpp"
#include "chapter2_fixture.hpp"
#include "engine/layout.hpp"
#include "game/content/chapter2/mg_dolls/mg_dolls.hpp"

namespace dollstest {

using game::MgDolls;
using game::Slots;
using chaptertest::kDone;

// The fewest swaps (as pairs of places) from `from` to the solved row, by a breadth-first search
// over every order of the six dolls.
inline std::vector<std::pair<int, int>> FewestSwaps(const Slots& from) {
  const game::SwapBoard& rules = MgDolls::Rules();
  std::map<Slots, std::pair<Slots, std::pair<int, int>>> parent;
  std::deque<Slots> queue{from};
  parent[from] = {from, {0, 0}};
  while (!queue.empty()) {
    const Slots b = queue.front();
    queue.pop_front();
    if (rules.Solved(b)) {
      std::vector<std::pair<int, int>> run;
      for (Slots at = b; at != from; at = parent.at(at).first) run.push_back(parent.at(at).second);
      std::reverse(run.begin(), run.end());
      return run;
    }
    for (int p = 1; p <= MgDolls::kCount; ++p)
      for (int q = p + 1; q <= MgDolls::kCount; ++q) {
        Slots next = b;
        if (!rules.Swap(next, p, q) || parent.count(next)) continue;
        parent[next] = {b, {p, q}};
        queue.push_back(next);
      }
  }
  return {};
}

struct Dolls : chaptertest::MiniGameFixture<level2test::Chapter2, MgDolls> {
  static Events BeforeTheWin() { return DoneBefore("win_dolls"); }

  void start(const Events& more = {}, const std::string& room = MgDolls::kName) {
    continue_before("win_dolls", more, room);
    lay_out_the_kitchen();
    advance(0.5);
  }
  void reload() {
    ASSERT_TRUE(E().profiles().save());
    ASSERT_TRUE(h->start_level("menu", "game"));
    advance(1.2);
    enter_chapter();
    lay_out_the_kitchen();
    advance(0.5);
  }

  // The doll standing on a place now.
  int doll_on(int place) { return game::SwapBoard::PieceAt(game().BoardNow(), place); }
  void click_doll(int d) { ASSERT_TRUE(click(MgDolls::Doll(d))) << "doll " << d; }
  // A swap of the dolls on two places by two clicks, played to its end.
  void swap_places(int p, int q) {
    const int a = doll_on(p), b = doll_on(q);
    click_doll(a);
    advance(0.35);
    click_doll(b);
    advance(1.3);
  }
  // Each doll stands whole on the place the record gives it.
  void expect_drawn() {
    const engine::Json state = record()["state"];
    for (int d = 1; d <= MgDolls::kCount; ++d) {
      const int place = state[static_cast<std::size_t>(d - 1)].get<int>();
      EXPECT_EQ(num(MgDolls::Doll(d), "x"), MgDolls::PlaceX(place)) << d;
      EXPECT_EQ(num(MgDolls::Doll(d), "y"), MgDolls::kRow) << d;
      EXPECT_EQ(alpha(MgDolls::Doll(d)), 1) << d;
      EXPECT_EQ(alpha(MgDolls::Shadow(d)), 1) << d;
    }
  }
  // The kitchen's objects that the game changes, as its layout will hold them.
  void lay_out_the_kitchen() {
    if (exists(MgDolls::kCupboardDolls1) || exists(MgDolls::kPlateOpen)) return;
    engine::Json objects = engine::Json::array();
    for (const char* o : {MgDolls::kHostGate, MgDolls::kCupboardDolls1, MgDolls::kCupboardDolls2, MgDolls::kPlateClosed,
                          MgDolls::kCupboardLadle, MgDolls::kCupboardCylinder})
      objects.push_back({{"name", o}, {"parent", MgDolls::kHostRoom}, {"input_rect", {-20, -20, 40, 40}}});
    for (const char* o : {MgDolls::kPlateOpen, MgDolls::kCupboardDolls3})
      objects.push_back({{"name", o}, {"parent", MgDolls::kHostRoom}, {"alpha", 0}, {"input", false}});
    ASSERT_TRUE(E().layouts().load_value({{"objects", objects}}, "", "the kitchen's cupboard objects"));
  }
  // The cupboard as the win (and the two takes) leave it.
  void expect_cupboard(bool won, bool ladle, bool cylinder) {
    EXPECT_EQ(exists(MgDolls::kCupboardDolls1), !won);
    EXPECT_EQ(exists(MgDolls::kCupboardDolls2), !won);
    EXPECT_EQ(exists(MgDolls::kPlateClosed), !won);
    EXPECT_EQ(alpha(MgDolls::kPlateOpen), won ? 1 : 0);
    EXPECT_EQ(alpha(MgDolls::kCupboardDolls3), won ? 1 : 0);
    EXPECT_EQ(exists(MgDolls::kCupboardLadle), !ladle);
    EXPECT_EQ(exists(MgDolls::kCupboardCylinder), !cylinder);
    EXPECT_EQ(exists(MgDolls::kHostGate), !(ladle && cylinder));
  }
};

}  // namespace dollstest
