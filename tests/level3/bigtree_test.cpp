// The big tree's doll swap, from saves with both straw dolls hung: the board's rules, the
// frame on opening, choosing and swapping by clicks, the win and the open tree, Reset, Skip
// through the frame's button and its confirmation, a damaged board, and a chapter load that
// gives what play left.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/input.hpp"
#include "game/services/minigame_frame.hpp"
#include "game/content/chapter3/rm_graveyard/bigtree.hpp"
#include "level3/graveyard_fixture.hpp"

namespace bigtree_test {
namespace {

using game::Bigtree;
using game::RmGraveyard;
using B = Bigtree;

// --- the board ------------------------------------------------------------------------------------

TEST(BigtreeBoard, TheAnswerIsReadAsDollToPlaceAndNeedsFourSwaps) {
  const auto& rules = B::Rules();
  const auto solved = rules.Read(engine::Json(B::SolvedState()));
  ASSERT_TRUE(solved);
  EXPECT_TRUE(rules.Solved(*solved));
  EXPECT_EQ(rules.Write(rules.solved()), engine::Json(std::vector<int>{3, 6, 1, 2, 4, 5}));
  // Doll 1 hangs in place 3, doll 2 in place 6.
  EXPECT_EQ(game::SwapBoard::SlotOf(*solved, 1), 3);
  EXPECT_EQ(game::SwapBoard::SlotOf(*solved, 2), 6);
  // One swap puts two dolls right, the other four make a cycle of four: three more swaps.
  game::Slots board = rules.start();
  ASSERT_TRUE(rules.Swap(board, 1, 3));
  EXPECT_EQ(rules.Write(board), engine::Json(std::vector<int>{3, 2, 1, 4, 5, 6}));
  for (auto [p, q] : {std::pair{2, 4}, std::pair{4, 5}, std::pair{5, 6}}) {
    EXPECT_FALSE(rules.Solved(board));
    ASSERT_TRUE(rules.Swap(board, p, q));
  }
  EXPECT_TRUE(rules.Solved(board));
}

// --- the game from saves ------------------------------------------------------------------------

struct Tree : graveyardtest::Graveyard {
  static engine::Json Unwon(const engine::Json& state) {
    return {{"done", 0}, {"start", 1}, {"skip", 0}, {"skiptimer", 0}, {"state", state}};
  }
  // Both straw dolls hung, the board as given, continued in the graveyard.
  void start(const engine::Json& state = engine::Json(B::StartState())) {
    start_before("win_bigtree", {{"win_bigtree", Unwon(state)}});
    dismiss_text();
  }
  void open_tree() { open(RmGraveyard::kBigtreeGate, RmGraveyard::kBigtree); }
  engine::Json record() { return h->get("/progress/std/win_bigtree"); }
  engine::Json state() { return record()["state"]; }
  double num(const std::string& o, const char* p) {
    const engine::Json v = prop(o, p);
    return v.is_number() ? v.get<double>() : -1;
  }
  void click_doll(int d) { ASSERT_TRUE(click(B::Doll(d))) << "doll " << d; }
  // Two clicks, the second once the first doll's highlight is in, and the flight to its end.
  void swap(int a, int b) {
    click_doll(a);
    advance(0.2);
    click_doll(b);
    advance(0.4);
  }
  bool frame_shown() { return takes_input("obj_int_button_skip_button"); }
  // Each doll hangs in the place the record gives it, whole, its shadow below that place.
  void expect_drawn() {
    const engine::Json s = state();
    for (int d = 1; d <= B::kCount; ++d) {
      const int place = s[static_cast<std::size_t>(d - 1)].get<int>();
      EXPECT_EQ(prop(B::Doll(d), "parent"), B::Place(place)) << d;
      EXPECT_EQ(num(B::Doll(d), "x"), B::DollOffset(place).x) << d;
      EXPECT_EQ(num(B::Doll(d), "y"), B::DollOffset(place).y) << d;
      EXPECT_EQ(alpha(B::Doll(d)), 1) << d;
      if (exists(B::Shadow(d))) {
        EXPECT_EQ(num(B::Shadow(d), "x"), B::ShadowAt(place).x) << d;
        EXPECT_EQ(num(B::Shadow(d), "y"), B::ShadowAt(place).y) << d;
      }
    }
  }
  void expect_won(bool skipped) {
    EXPECT_TRUE(done("win_bigtree"));
    EXPECT_EQ(record()["skip"], skipped ? 1 : 0);
    EXPECT_EQ(h->get("/noskipgames/win_bigtree"), skipped ? engine::Json() : engine::Json(1));
    EXPECT_EQ(state(), engine::Json(B::SolvedState()));
    expect_drawn();
    EXPECT_FALSE(exists(B::kShadows));
    EXPECT_FALSE(exists(B::kRoomPicture));
    EXPECT_FALSE(exists(B::kRoomUnsolved));
    EXPECT_EQ(alpha(B::kRoomSolved), 1);
    EXPECT_EQ(frame(B::kHole), 400);
    EXPECT_FALSE(takes_input(B::Doll(1)));
    EXPECT_FALSE(frame_shown());
    EXPECT_FALSE(locked());
    // The open tree shows the lens and the second wooden part, and the hint leads to them.
    EXPECT_TRUE(takes_input("spr_bigtree_lens"));
    EXPECT_TRUE(takes_input("spr_bigtree_woodenpart2"));
    EXPECT_EQ(hint_event(), "get_lens");
  }
};

TEST_F(Tree, OpeningTheZoomDrawsTheBoardAndShowsTheFrameClosingItKeepsBoth) {
  start(engine::Json(std::vector<int>{2, 1, 3, 4, 6, 5}));
  EXPECT_EQ(hint_target(), RmGraveyard::kBigtreeGate);
  h->vy_global()["progress"]["std"]["win_bigtree"]["skiptimer"] = 0.5;
  open_tree();
  EXPECT_TRUE(frame_shown());
  EXPECT_EQ(record()["start"], 1);
  EXPECT_FALSE(locked());
  expect_drawn();
  click_doll(4);
  advance(0.2);
  close_zoom();
  EXPECT_FALSE(frame_shown());
  EXPECT_EQ(state(), engine::Json(std::vector<int>{2, 1, 3, 4, 6, 5}));
  // The skip button's recharge goes on from where it stood.
  ASSERT_TRUE(record()["skiptimer"].is_number());
  EXPECT_GT(record()["skiptimer"].get<double>(), 0);
  EXPECT_LE(record()["skiptimer"].get<double>(), 0.5);
  // The chosen doll stays chosen for the next visit.
  open_tree();
  EXPECT_TRUE(frame_shown());
  EXPECT_EQ(alpha(B::Selection(4)), 1);
  click_doll(1);
  advance(0.4);
  EXPECT_EQ(state(), engine::Json(std::vector<int>{4, 1, 3, 2, 6, 5}));
}

TEST_F(Tree, TheSameDollTwiceIsChosenAndLetGoWithoutASwap) {
  start();
  open_tree();
  click_doll(2);
  EXPECT_TRUE(locked());
  advance(0.2);
  EXPECT_EQ(alpha(B::Selection(2)), 1);
  EXPECT_FALSE(locked());
  click_doll(2);
  EXPECT_FALSE(locked());
  advance(0.2);
  EXPECT_EQ(alpha(B::Selection(2)), 0);
  EXPECT_EQ(state(), engine::Json(B::StartState()));
  expect_drawn();
}

TEST_F(Tree, ASwapFliesBothDollsAndTheirShadowsUnderTheLockAndSavesAtTheLanding) {
  start();
  open_tree();
  click_doll(1);
  advance(0.2);
  const engine::Point from1 = E().scene().position_relative(B::Doll(1), B::kFly);
  const engine::Point from3 = E().scene().position_relative(B::Doll(3), B::kFly);
  click_doll(3);
  EXPECT_TRUE(locked());
  advance(0.15);
  // Half-way: each doll between the two places, the board not changed yet, no other click.
  EXPECT_EQ(prop(B::Doll(1), "parent"), B::kFly);
  EXPECT_NEAR(num(B::Doll(1), "x"), (from1.x + from3.x) / 2, 2);
  EXPECT_NEAR(num(B::Doll(3), "y"), (from1.y + from3.y) / 2, 2);
  EXPECT_NEAR(num(B::Shadow(1), "x"), (B::ShadowAt(1).x + B::ShadowAt(3).x) / 2, 2);
  EXPECT_EQ(state(), engine::Json(B::StartState()));
  EXPECT_FALSE(E().input().click(B::Doll(2)));
  advance(0.2);
  EXPECT_EQ(state(), engine::Json(std::vector<int>{3, 2, 1, 4, 5, 6}));
  EXPECT_EQ(alpha(B::Selection(1)), 0);
  expect_drawn();
  EXPECT_FALSE(locked());
  EXPECT_FALSE(done("win_bigtree"));
}

TEST_F(Tree, FourSwapsWinTheTreeOpensAndTheWinCounts) {
  start();
  open_tree();
  swap(1, 3);
  swap(2, 4);
  swap(2, 5);
  ASSERT_FALSE(done("win_bigtree"));
  click_doll(2);
  advance(0.2);
  click_doll(6);
  advance(0.35);
  // The win: locked while the shadows fade and the tree opens, the frame down at once.
  EXPECT_TRUE(locked());
  EXPECT_FALSE(frame_shown());
  EXPECT_FALSE(done("win_bigtree"));
  advance(1.5);
  expect_won(false);
  EXPECT_TRUE(exists(RmGraveyard::kBigtreeGate));
  EXPECT_EQ(zoom(), RmGraveyard::kBigtree);
}

TEST_F(Tree, ASavedBoardAlreadySolvedWinsAsTheZoomOpens) {
  start(engine::Json(B::SolvedState()));
  EXPECT_FALSE(done("win_bigtree"));
  open_tree();
  advance(1.5);
  expect_won(false);
}

TEST_F(Tree, ResetFadesOnlyTheMisplacedDollsAndHangsEveryDollInItsStartPlace) {
  // Dolls 1 and 2 changed places; the others hang where they started.
  start(engine::Json(std::vector<int>{2, 1, 3, 4, 5, 6}));
  h->vy_global()["progress"]["std"]["win_bigtree"]["skip"] = 1;
  open_tree();
  click_doll(5);
  advance(0.2);
  ASSERT_TRUE(services().minigame().RunPuzzleOp(game::MiniGameFrame::PuzzleOp::Reset));
  EXPECT_TRUE(locked());
  advance(0.3);
  EXPECT_EQ(alpha(B::Selection(5)), 0);
  EXPECT_LT(alpha(B::Doll(1)), 1);
  EXPECT_LT(alpha(B::Shadow(2)), 1);
  EXPECT_EQ(alpha(B::Doll(3)), 1);
  EXPECT_EQ(alpha(B::Doll(5)), 1);
  advance(0.5);
  EXPECT_EQ(state(), engine::Json(B::StartState()));
  EXPECT_EQ(record()["skip"], 0);
  expect_drawn();
  EXPECT_FALSE(locked());
  // With every doll at its start, Reset only lets the chosen doll go.
  click_doll(4);
  advance(0.2);
  ASSERT_TRUE(services().minigame().RunPuzzleOp(game::MiniGameFrame::PuzzleOp::Reset));
  advance(0.2);
  EXPECT_EQ(alpha(B::Selection(4)), 0);
  EXPECT_FALSE(locked());
  EXPECT_EQ(state(), engine::Json(B::StartState()));
}

TEST_F(Tree, TheSkipButtonAsksFirstNoKeepsTheBoardYesHangsTheAnswerAndWinsWithoutTheNoSkipEntry) {
  start(engine::Json(std::vector<int>{3, 2, 1, 4, 5, 6}));
  open_tree();
  click_doll(2);
  advance(0.2);
  ASSERT_TRUE(click("obj_int_button_skip_button"));
  advance(0.5);
  ASSERT_TRUE(takes_input("dialog_common_button_left"));
  ASSERT_TRUE(click("dialog_common_button_right"));
  advance(0.5);
  EXPECT_EQ(record()["skip"], 0);
  EXPECT_EQ(state(), engine::Json(std::vector<int>{3, 2, 1, 4, 5, 6}));
  EXPECT_EQ(alpha(B::Selection(2)), 1);
  EXPECT_FALSE(locked());

  ASSERT_TRUE(click("obj_int_button_skip_button"));
  advance(0.5);
  ASSERT_TRUE(click("dialog_common_button_left"));
  EXPECT_EQ(record()["skip"], 1);
  EXPECT_TRUE(locked());
  advance(0.2);
  // The chosen doll's highlight goes, the misplaced dolls fade; dolls 1 and 3 hang right already.
  EXPECT_EQ(alpha(B::Selection(2)), 0);
  EXPECT_LT(alpha(B::Doll(2)), 1);
  EXPECT_EQ(alpha(B::Doll(1)), 1);
  EXPECT_EQ(alpha(B::Doll(3)), 1);
  advance(2.5);
  expect_won(true);
}

TEST_F(Tree, ADamagedBoardStartsAfreshWithOneLogLine) {
  const engine::Json damaged[] = {
      engine::Json(std::vector<int>{1, 1, 2, 3, 4, 5}),  // not a permutation
      engine::Json(std::vector<int>{1, 2, 3}),           // too short
      engine::Json(std::vector<int>{0, 2, 3, 4, 5, 6}),  // a place out of range
      engine::Json("123456"),                            // not a list
      engine::Json::object(),
  };
  for (const engine::Json& bad : damaged) {
    SCOPED_TRACE(bad.dump());
    h = std::make_unique<harness::Harness>();
    start(bad);
    EXPECT_EQ(state(), engine::Json(B::StartState()));
    EXPECT_EQ(record()["skip"], 0);
    const auto& lines = E().log().lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("win_bigtree: the saved state cannot be used") != std::string::npos; }),
              1);
    open_tree();
    EXPECT_TRUE(frame_shown());
    expect_drawn();
    swap(1, 3);
    EXPECT_EQ(state(), engine::Json(std::vector<int>{3, 2, 1, 4, 5, 6}));
  }
}

TEST_F(Tree, AChapterLoadGivesTheTreeAsPlayLeftItMidGameAndWon) {
  start();
  open_tree();
  swap(1, 3);
  swap(2, 4);
  close_zoom();
  const std::vector<std::string> roots = {RmGraveyard::kName, RmGraveyard::kBigtree};
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "mid-game" : "won");
    const RoomLook live = look_of(RmGraveyard::kName, roots);
    const engine::Json saved = saved_in(RmGraveyard::kName);
    const engine::Json board = state();
    restart_with_saved(saved);
    enter_chapter();
    advance(0.5);
    dismiss_text();
    ASSERT_EQ(room_on_screen(), RmGraveyard::kName);
    EXPECT_EQ(state(), board);
    ExpectSameLook(live, look_of(RmGraveyard::kName, roots));
    if (round == 1) break;
    open_tree();
    swap(2, 5);
    swap(2, 6);
    advance(1.5);
    ASSERT_TRUE(done("win_bigtree"));
    close_zoom();
  }
}

}  // namespace
}  // namespace bigtree_test
