// The forklift yard's rules on their own: the solver's walk over every yard the presses reach,
// the open directions and the pushes, the dead cells, and what a saved board must hold.
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <set>

#include "level2/forkliftcontrol_fixture.hpp"

namespace forklift_board_test {
namespace {

using forklifttest::BoardWith;
using forklifttest::Yard;
using game::ForkliftBoard;
using game::YardCell;

constexpr int kUp = ForkliftBoard::kUp, kRight = ForkliftBoard::kRight, kDown = ForkliftBoard::kDown,
              kLeft = ForkliftBoard::kLeft;

// Every yard the presses reach from the start (a win ends the play, a box on a dead cell resets
// it), with the presses that lead out of each one.
struct Reach {
  std::map<Yard, ForkliftBoard> boards;
  std::map<Yard, std::vector<Yard>> next;  // by the presses that do not reset the yard
  std::map<Yard, bool> resets;             // some press puts a box on a dead cell
  std::map<Yard, int> depth;
};

Reach Walk() {
  Reach r;
  const Yard start = Yard::Of(ForkliftBoard::Start());
  r.boards.emplace(start, ForkliftBoard::Start());
  r.depth[start] = 0;
  std::deque<Yard> queue{start};
  while (!queue.empty()) {
    const Yard y = queue.front();
    queue.pop_front();
    const ForkliftBoard b = r.boards.at(y);
    if (b.Won()) continue;
    for (int dir = 1; dir <= 4; ++dir) {
      ForkliftBoard n = b;
      if (!n.Step(dir)) continue;
      if (n.BoxOnDeadCell()) {
        r.resets[y] = true;
        n = ForkliftBoard::Start();
      } else {
        r.next[y].push_back(Yard::Of(n));
      }
      const Yard ny = Yard::Of(n);
      if (r.boards.emplace(ny, n).second) {
        r.depth[ny] = r.depth[y] + 1;
        queue.push_back(ny);
      }
    }
  }
  return r;
}

TEST(ForkliftYard, EveryReachedYardCanStillBeWonOrIsLeftByTheReset) {
  const Reach r = Walk();
  EXPECT_EQ(r.boards.size(), 42169u);
  // The yards from which presses alone (no reset, neither the button's nor a dead cell's) lead to
  // a win: walked back from the wins.
  std::map<Yard, std::vector<Yard>> back;
  for (const auto& [y, outs] : r.next)
    for (const Yard& n : outs) back[n].push_back(y);
  std::set<Yard> winnable;
  std::deque<Yard> queue;
  int wins = 0, shortest = -1;
  for (const auto& [y, b] : r.boards)
    if (b.Won()) {
      ++wins;
      winnable.insert(y);
      queue.push_back(y);
      if (shortest < 0 || r.depth.at(y) < shortest) shortest = r.depth.at(y);
    }
  while (!queue.empty()) {
    const Yard y = queue.front();
    queue.pop_front();
    for (const Yard& p : back[y])
      if (winnable.insert(p).second) queue.push_back(p);
  }
  EXPECT_GT(wins, 0);
  EXPECT_EQ(shortest, 77);
  EXPECT_EQ(forklifttest::ShortestWin().size(), 77u);
  EXPECT_EQ(r.boards.size() - winnable.size(), 680u);
  for (const auto& [y, b] : r.boards) {
    if (b.Won()) continue;
    // No yard leaves the player without a press, and the reset leads back to the start, which is
    // winnable: so every yard can be won or reset into a winnable one.
    EXPECT_TRUE(r.next.count(y) || r.resets.count(y)) << "a yard without a press";
    EXPECT_FALSE(b.BoxOnDeadCell()) << "a yard with a box on a dead cell is never kept";
  }
  EXPECT_TRUE(winnable.count(Yard::Of(ForkliftBoard::Start())));
}

TEST(ForkliftYard, ADirectionIsOpenWhenTheBoxesAheadEndOnAFreeCell) {
  struct Case {
    const char* what;
    YardCell forklift, green, blue;
    std::array<bool, 4> open;  // up, right, down, left
  };
  const Case cases[] = {
      {"the start: every way open", {5, 3}, {3, 3}, {2, 7}, {true, true, true, true}},
      {"the green box against an obstacle above it", {4, 3}, {3, 3}, {2, 7}, {false, true, true, true}},
      {"the board's left edge", {8, 1}, {3, 3}, {2, 7}, {true, true, false, false}},
      {"two boxes in a row with a free cell behind", {5, 7}, {5, 8}, {5, 9}, {true, true, true, false}},
      {"two boxes in a row against the edge", {5, 9}, {5, 10}, {5, 11}, {false, false, false, true}},
      {"two boxes in a row against an obstacle", {4, 2}, {4, 3}, {4, 4}, {true, false, true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(BoardWith(c.forklift, c.green, c.blue).OpenDirections(), c.open);
  }
}

TEST(ForkliftYard, AStepMovesTheForkliftAndPushesTheRunOfBoxesInFront) {
  // A plain step.
  ForkliftBoard b = ForkliftBoard::Start();
  auto moved = b.Step(kDown);
  ASSERT_TRUE(moved);
  EXPECT_TRUE(moved->empty());
  EXPECT_EQ(b.Forklift(), (YardCell{6, 3}));
  EXPECT_EQ(b.At({5, 3}), ForkliftBoard::kFree);
  // One box.
  b = BoardWith({5, 2}, {5, 3}, {2, 7});
  moved = b.Step(kRight);
  ASSERT_TRUE(moved);
  EXPECT_EQ(*moved, std::vector<int>{1});
  EXPECT_EQ(b.Box(1), (YardCell{5, 4}));
  EXPECT_EQ(b.Forklift(), (YardCell{5, 3}));
  // Both boxes, the near one and the far one.
  b = BoardWith({5, 7}, {5, 9}, {5, 8});
  moved = b.Step(kRight);
  ASSERT_TRUE(moved);
  EXPECT_EQ(*moved, (std::vector<int>{2, 1}));
  EXPECT_EQ(b.Box(2), (YardCell{5, 9}));
  EXPECT_EQ(b.Box(1), (YardCell{5, 10}));
  // A blocked direction changes nothing.
  b = BoardWith({4, 3}, {3, 3}, {2, 7});
  const ForkliftBoard before = b;
  EXPECT_FALSE(b.Step(kUp));
  EXPECT_EQ(b, before);
  // The goals: only the boxes count.
  EXPECT_TRUE(BoardWith({7, 10}, {5, 9}, {5, 10}, kUp).Won());
  EXPECT_FALSE(BoardWith({5, 8}, {5, 10}, {5, 9}).Won());
  EXPECT_TRUE(ForkliftBoard::Solved().Won());
  EXPECT_EQ(ForkliftBoard::Solved().Forklift(), (YardCell{5, 8}));
}

TEST(ForkliftYard, TheDeadCellsAreScannedInOrderAndTheFirstBoxFoundBlinks) {
  EXPECT_EQ(ForkliftBoard::DeadCells().size(), 17u);
  EXPECT_EQ(BoardWith({5, 3}, {3, 4}, {2, 7}).BoxOnDeadCell(), 1);
  EXPECT_EQ(BoardWith({5, 3}, {8, 8}, {1, 7}).BoxOnDeadCell(), 2);  // row 1 comes first
  EXPECT_EQ(BoardWith({5, 3}, {3, 3}, {2, 7}).BoxOnDeadCell(), 0);
  for (const YardCell& c : ForkliftBoard::DeadCells()) {
    const YardCell other = c == YardCell{8, 11} ? YardCell{8, 10} : YardCell{8, 11};
    EXPECT_EQ(BoardWith({5, 3}, other, c).BoxOnDeadCell(), 2) << c.row << "," << c.col;
  }
}

TEST(ForkliftYard, ASavedBoardIsTakenOnlyWhenItIsThisYard) {
  const engine::Json good = ForkliftBoard::Start().Write();
  ASSERT_TRUE(ForkliftBoard::Read(good));
  EXPECT_EQ(*ForkliftBoard::Read(good), ForkliftBoard::Start());
  auto with = [&good](const std::function<void(engine::Json&)>& change) {
    engine::Json v = good;
    change(v);
    return v;
  };
  struct Case {
    const char* what;
    engine::Json value;
  };
  const Case cases[] = {
      {"not a list", engine::Json::object()},
      {"the grid alone", good[0]},
      {"three entries", with([](engine::Json& v) { v.push_back(1); })},
      {"facing 0", with([](engine::Json& v) { v[1] = 0; })},
      {"facing 5", with([](engine::Json& v) { v[1] = 5; })},
      {"facing as text", with([](engine::Json& v) { v[1] = "2"; })},
      {"facing 1.5", with([](engine::Json& v) { v[1] = 1.5; })},
      {"seven rows", with([](engine::Json& v) { v[0].erase(v[0].begin()); })},
      {"a short row", with([](engine::Json& v) { v[0][7].erase(v[0][7].begin()); })},
      {"a code 5", with([](engine::Json& v) { v[0][7][0] = 5; })},
      {"a negative code", with([](engine::Json& v) { v[0][7][0] = -1; })},
      {"a code as text", with([](engine::Json& v) { v[0][7][0] = "0"; })},
      {"a code 0.5", with([](engine::Json& v) { v[0][7][0] = 0.5; })},
      {"a code null", with([](engine::Json& v) { v[0][7][0] = nullptr; })},
      {"no forklift", with([](engine::Json& v) { v[0][4][2] = 0; })},
      {"two forklifts", with([](engine::Json& v) { v[0][7][0] = 1; })},
      {"no green box", with([](engine::Json& v) { v[0][2][2] = 0; })},
      {"two blue boxes", with([](engine::Json& v) { v[0][7][0] = 3; })},
      {"an added obstacle", with([](engine::Json& v) { v[0][7][0] = 4; })},
      {"an obstacle gone", with([](engine::Json& v) { v[0][0][7] = 0; })},
      {"a box on an obstacle", with([](engine::Json& v) {
         v[0][2][2] = 0;
         v[0][0][7] = 2;
       })},
  };
  for (const Case& c : cases) EXPECT_FALSE(ForkliftBoard::Read(c.value)) << c.what;
  // Any facing and any placing of the pieces on free cells is a board.
  EXPECT_TRUE(ForkliftBoard::Read(with([](engine::Json& v) { v[1] = 4; })));
  EXPECT_TRUE(ForkliftBoard::Read(with([](engine::Json& v) { v[1] = 3.0; })));
  EXPECT_TRUE(ForkliftBoard::Read(BoardWith({8, 1}, {1, 1}, {8, 11}, kLeft).Write()));
  EXPECT_TRUE(ForkliftBoard::Read(ForkliftBoard::Solved().Write()));
}

}  // namespace
}  // namespace forklift_board_test
