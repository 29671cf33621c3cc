// The basement walk in the story: each stage's puzzle played by the player shows the two ways,
// the wrong way re-arms the same stage and the right one walks on; the end room wins and stays
// on screen, the pickaxe's take goes back to the hall without its gate; Reset on an untouched
// stage does nothing; the saved state checked where it is read.
#include <gtest/gtest.h>

#include "level4/basement_fixture.hpp"

namespace basement_walk_test {
namespace {

using basementtest::Basement;
using basementtest::M;

TEST(BasementTables, TheStageRowsAndTheSnapPositions) {
  EXPECT_EQ(M::StartList(1), (std::vector<int>{0}));
  EXPECT_EQ(M::StartList(4), (std::vector<int>{4, 3, 1, 2}));
  EXPECT_EQ(M::WinRow(5), (std::vector<int>{1, 1, 6, 0, 4}));
  EXPECT_TRUE(M::StartList(6).empty());
  const int ways[] = {1, 2, 2, 1, 2, 0};
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(M::RightWay(k), ways[k - 1]) << k;
  // Drop angles: near each position, its borders, the wrapped 0 beyond a full turn.
  const double p = M_PI;
  struct Case { double a; int pos; bool wrapped; };
  for (const Case& c : {Case{0, 0, false}, Case{-p / 8 + 1e-9, 0, false}, Case{-p / 8, 1, false},
                        Case{-3 * p / 8 + 1e-9, 1, false}, Case{-3 * p / 8, 2, false}, Case{-p, 4, false},
                        Case{-3 * p / 2, 6, false}, Case{-15 * p / 8 + 1e-9, 7, false}, Case{-15 * p / 8, 0, true},
                        Case{-2.5 * p, 0, true}}) {
    bool wrapped = false;
    EXPECT_EQ(M::SnapPosition(c.a, &wrapped), c.pos) << c.a;
    EXPECT_EQ(wrapped, c.wrapped) << c.a;
  }
}

TEST_F(Basement, AFreshStartShowsTheShieldReadyAndNoWays) {
  start();
  ASSERT_EQ(room_on_screen(), M::kName);
  EXPECT_EQ(state(), Basement::State(1, {0}));
  EXPECT_EQ(record()["skip"], 0);
  EXPECT_TRUE(takes_input(M::kShield));
  EXPECT_NEAR(angle(M::kShield), -3.14, 1e-9);
  EXPECT_FALSE(takes_input(M::Way(1, 1)));
  EXPECT_FALSE(locked());
}

// Each stage played from its start: the ways open, the wrong way brings the stage back to its
// start, played again the right way leads on to the next stage's start.
TEST_F(Basement, EachStagePlayedTheWrongWayReArmsItTheRightWayLeadsOn) {
  for (int k = 1; k <= 5; ++k) {
    SCOPED_TRACE(k);
    start_at(k, M::StartList(k));
    solve(k);
    ASSERT_EQ(list(), M::WinRow(k));
    EXPECT_TRUE(ways_open(k));
    EXPECT_FALSE(locked());
    way(3 - M::RightWay(k));
    advance(2);
    EXPECT_EQ(stage(), k);
    EXPECT_EQ(list(), M::StartList(k));
    EXPECT_FALSE(takes_input(M::Way(k, 1)));
    EXPECT_FALSE(locked());
    solve(k);
    ASSERT_TRUE(ways_open(k));
    way(M::RightWay(k));
    advance(1);
    EXPECT_EQ(stage(), k + 1);
    EXPECT_EQ(list(), M::StartList(k + 1));
    EXPECT_TRUE(takes_input(M::Stage(k + 1)));
    EXPECT_FALSE(takes_input(M::Stage(k)));
    if (k < 5) {
      EXPECT_FALSE(locked());
      EXPECT_FALSE(done("win_basement"));
    }
  }
  // The right way at stage 5 reaches the end room: won, still on screen.
  EXPECT_TRUE(done("win_basement"));
  EXPECT_EQ(room_on_screen(), M::kName);
  EXPECT_TRUE(takes_input(M::kPickaxe));
  EXPECT_EQ(h->get("/noskipgames/win_basement"), 1);
  EXPECT_EQ(h->get("/playedgames/win_basement"), 1);
  EXPECT_FALSE(locked());
}

TEST_F(Basement, TheWrongCircleBlinksAndUndoesTheStepsDoneSoFar) {
  start_at(2, M::StartList(2));
  tap(M::Circle(1));
  tap(M::Circle(3));
  EXPECT_EQ(list(), (std::vector<int>{1, 1, 0, 0}));
  EXPECT_FALSE(takes_input(M::Circle(3))) << "a lit circle is not clicked twice";
  tap(M::Circle(4), 1);
  EXPECT_EQ(list(), M::StartList(2));
  for (int n = 1; n <= 4; ++n) {
    EXPECT_EQ(alpha(M::CircleLit(n)), 0) << n;
    EXPECT_TRUE(takes_input(M::Circle(n))) << n;
  }
  EXPECT_FALSE(locked());
}

TEST_F(Basement, ADropBesideItsTargetSendsTheToolBack) {
  start_at(3, M::StartList(3));
  ASSERT_TRUE(drag(M::kLever, M::kShield));
  advance(1);
  EXPECT_EQ(list(), M::StartList(3));
  EXPECT_TRUE(h->log_has("bbt_wrongapply"));
  EXPECT_TRUE(takes_input(M::kLever));
  start_at(5, M::StartList(5));
  ASSERT_TRUE(drag(M::kBroom, M::Arrow(2)));
  advance(1);
  EXPECT_EQ(list(), M::StartList(5));
  EXPECT_EQ(alpha(M::kBroomShadow), 1);
  // The arrows answer only once both places are swept.
  turn_arrow(2, M_PI / 4);
  EXPECT_EQ(list(), M::StartList(5));
}

TEST_F(Basement, AnItemOnItsOwnSlotStaysThereAndASelectionIsUndone) {
  start_at(4, M::StartList(4));
  tap(M::Item(3));
  EXPECT_EQ(game().selected(), 3);
  tap(M::Item(3));
  EXPECT_EQ(game().selected(), 0);
  EXPECT_EQ(alpha(M::ItemSelect(3)), 0);
  tap(M::Item(1));
  tap(M::Item(3), 1.5);  // item 1 to slot 1, item 3 to slot 4
  EXPECT_EQ(list(), (std::vector<int>{1, 3, 4, 2}));
  EXPECT_FALSE(takes_input(M::Item(1)));
  EXPECT_EQ(alpha(M::ItemRight(1)), 1);
  E().modules().call(M::kName, "SwapItem", {1});
  advance(0.5);
  EXPECT_EQ(game().selected(), 0) << "an item on its own slot is not selected";
  EXPECT_FALSE(locked());
}

TEST_F(Basement, ResetOnAnUntouchedStageChangesNothingAndLeavesInputOpen) {
  for (int k = 1; k <= 5; ++k) {
    SCOPED_TRACE(k);
    start_at(k, M::StartList(k));
    E().modules().call(M::kName, "Reset");
    EXPECT_FALSE(locked());
    advance(1);
    EXPECT_EQ(state(), Basement::State(k, M::StartList(k)));
  }
}

// Reset after some steps: the stage's list back at its start and the puzzle playable again.
TEST_F(Basement, ResetUndoesWhatWasDoneOfTheStage) {
  struct Case { int stage; std::vector<int> list; };
  for (const Case& c : {Case{1, {1}}, Case{2, {1, 1, 0, 0}}, Case{2, {1, 1, 1, 1}}, Case{3, {1}}, Case{4, {1, 3, 4, 2}},
                        Case{4, {1, 2, 3, 4}}, Case{5, {1, 0, 1, 1, 1}}, Case{5, {1, 1, 6, 3, 1}}, Case{5, {1, 1, 6, 0, 4}}}) {
    SCOPED_TRACE(testing::Message() << c.stage << " " << engine::Json(c.list).dump());
    start_at(c.stage, c.list);
    advance(1);
    E().modules().call(M::kName, "Reset");
    EXPECT_TRUE(locked());
    advance(2);
    EXPECT_FALSE(locked());
    EXPECT_EQ(state(), Basement::State(c.stage, M::StartList(c.stage)));
    EXPECT_FALSE(takes_input(M::Way(c.stage, 1)));
    solve(c.stage);
    EXPECT_EQ(list(), M::WinRow(c.stage));
    EXPECT_TRUE(ways_open(c.stage));
  }
}

// Skip from each stage, untouched or solved: the end room at once in the record, then on screen.
TEST_F(Basement, SkipFromEveryStageWalksToTheEndRoomWithoutTheNoSkipEntry) {
  for (int k = 1; k <= 5; ++k)
    for (bool solved : {false, true}) {
      SCOPED_TRACE(testing::Message() << k << (solved ? " solved" : " untouched"));
      start_at(k, solved ? M::WinRow(k) : M::StartList(k));
      advance(1);
      E().modules().call(M::kName, "Skip");
      EXPECT_EQ(state(), Basement::State(6, {}));
      EXPECT_EQ(record()["skip"], 1);
      EXPECT_TRUE(locked());
      advance(5);
      EXPECT_TRUE(done("win_basement"));
      EXPECT_FALSE(locked());
      EXPECT_EQ(room_on_screen(), M::kName);
      EXPECT_TRUE(takes_input(M::Stage(6)));
      EXPECT_TRUE(takes_input(M::kPickaxe));
      EXPECT_TRUE(h->get("/noskipgames/win_basement").is_null());
      EXPECT_EQ(h->get("/playedgames/win_basement"), 1);
    }
}

TEST_F(Basement, ThePickaxeGoesIntoTheBagBackToTheHallWhoseGateIsGone) {
  start_at(6, {});
  advance(1);
  ASSERT_TRUE(done("win_basement"));
  // Entered after the win: the end room without the frame's buttons, the hint on the pickaxe.
  EXPECT_FALSE(exists("int_button_skip") && takes_input("int_button_skip"));
  tap(M::kPickaxe, 2);
  EXPECT_TRUE(done("get_pickaxe"));
  EXPECT_TRUE(has("inv_pickaxe"));
  EXPECT_EQ(room_on_screen(), M::kHostRoom);
  EXPECT_FALSE(exists(M::kHostGate));
  EXPECT_FALSE(exists(M::kPickaxeShadow));
  EXPECT_FALSE(exists(M::kPickaxeGfx));
}

// A stored state the walk cannot use is the start record again, logged, never drawn.
TEST_F(Basement, ABadStoredStateIsTheStartRecordAgain) {
  for (const engine::Json& bad : {engine::Json("x"), engine::Json::array({7, {0}}), Basement::State(2, {1, 0, 1, 0}),
                                  Basement::State(4, {1, 1, 2, 3}), Basement::State(5, {1, 1, 8, 0, 0}),
                                  Basement::State(3, {1, 1}), engine::Json::array({1}), Basement::State(6, {1})}) {
    SCOPED_TRACE(bad.dump());
    start({{"win_basement", Basement::Unwon(bad)}});
    EXPECT_EQ(state(), Basement::State(1, {0}));
    EXPECT_TRUE(takes_input(M::kShield));
    EXPECT_FALSE(done("win_basement"));
  }
}

}  // namespace
}  // namespace basement_walk_test
