// The stone ring: swaps, Play, Reset, Skip, the win and what it opens in the street, re-entry and
// a chapter load, and the replay under the "secret" progress type.
#include <gtest/gtest.h>

#include "game/services/minigame_frame.hpp"
#include "game/services/texts.hpp"
#include "game/content/chapter1/ho_story/ho_story.hpp"
#include "game/widgets/int_inventory.hpp"
#include "game/core/saved_state.hpp"
#include "level1/ondoor_fixture.hpp"

namespace ondoor_test {
namespace {

using ondoortest::Ondoor;
using game::MgOndoor;

const std::vector<int> kStart{1, 3, 14, 12, 7, 2, 10, 8, 4, 9, 6, 11, 5, 13};

void ExpectStreetOpened(Ondoor& t) {
  EXPECT_EQ(t.room_on_screen(), "rm_street");
  for (const char* gone : {"gmg_street_ondoor", "spr_street_wroughtdoor_mg_open", "anm_street_karen_leave"})
    EXPECT_FALSE(t.exists(gone)) << gone;
  EXPECT_TRUE(t.takes_input("grm_street_courtyard"));
  EXPECT_EQ(t.prop("grm_street_courtyard", "alpha"), 1);
  EXPECT_EQ(t.prop("spr_street_wroughtdoor_door_opened", "alpha"), 1);
}

TEST_F(Ondoor, PlayedToItsWinBySwapsAndPlayOpensTheDoor) {
  start_ring();
  ASSERT_EQ(room_on_screen(), "mg_ondoor");
  EXPECT_EQ(board(), kStart);
  EXPECT_EQ(record()["start"], 1);
  EXPECT_EQ(record()["skip"], 0);
  expect_drawn();
  EXPECT_TRUE(takes_input("int_button_skip") || exists("int_button_skip"));
  // A swap is in the saved record before its flight ends.
  swap_onto(2, 2);
  EXPECT_EQ(record()["state"][1], 2);
  EXPECT_EQ(record()["state"][5], 3);
  advance(0.6);
  expect_drawn();
  solve();
  EXPECT_TRUE(ring().CheckWin());
  // Only Play wins.
  advance(3);
  EXPECT_FALSE(done("win_ondoor"));
  EXPECT_FALSE(locked());
  ASSERT_TRUE(click(MgOndoor::kPlay));
  EXPECT_TRUE(locked());
  advance(5.2);
  // The winning run leaves each stone one slot past its own.
  EXPECT_NEAR(at(MgOndoor::Stone(1)).x, slot(2).x, 0.01);
  EXPECT_NEAR(at(MgOndoor::Stone(14)).x, slot(1).x, 0.01);
  advance(5);
  EXPECT_TRUE(done("win_ondoor"));
  ExpectStreetOpened(*this);
  EXPECT_EQ(h->get("/playedgames/win_ondoor"), 1);
  EXPECT_EQ(h->get("/noskipgames/win_ondoor"), 1);
  EXPECT_FALSE(locked());
  // The hint no longer leads to the ring.
  EXPECT_NE(hint_place(), "gmg_street_ondoor");
}

TEST_F(Ondoor, DropsOnTheCatchBoxEdgeOrAFixedSlotFlyBack) {
  struct Case {
    const char* what;
    int to;
    engine::Point offset;
    bool swaps;
  };
  const Case cases[] = {
      {"exactly 50 across", 3, {50, 0}, false},   {"exactly 50 down", 3, {0, -50}, false},
      {"just inside", 3, {49.9, -49.9}, true},    {"on slot 1", 1, {0, 0}, false},
      {"on slot 8", 8, {0, 0}, false},            {"on its own slot", 2, {10, 10}, false},
      {"far from every slot", 0, {489, 331}, false},
  };
  start_ring();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ring().Reset();
    advance(1);
    ASSERT_EQ(board(), kStart);
    // Stone 3 starts on slot 2; slot 3 holds stone 14.
    ring().DragStone(3);
    const engine::Point p = c.to ? engine::Point{slot(c.to).x + c.offset.x, slot(c.to).y + c.offset.y} : c.offset;
    ring().DropStone(3, p);
    EXPECT_TRUE(locked());
    advance(0.6);
    EXPECT_FALSE(locked());
    EXPECT_EQ(board()[1], c.swaps ? 14 : 3);
    EXPECT_EQ(board()[2], c.swaps ? 3 : 14);
    EXPECT_EQ(ring().current_stone(), 0);
    EXPECT_EQ(ring().vacant_place(), 0);
    expect_drawn();
  }
}

TEST_F(Ondoor, APointerDragSwapsAndAReleaseOverPlayIsNoPress) {
  start_ring();
  // Stone 3 on slot 2 let go over the Play button: it flies back and no run starts.
  ASSERT_TRUE(drag(MgOndoor::Stone(3), MgOndoor::kPlay));
  EXPECT_FALSE(ring().in_play());
  advance(0.6);
  EXPECT_EQ(board(), kStart);
  expect_drawn();
  // Stone 2 (slot 6) dropped on stone 3 (slot 2) trades places with it.
  ASSERT_TRUE(drag(MgOndoor::Stone(2), MgOndoor::Stone(3)));
  EXPECT_EQ(board()[1], 2);
  EXPECT_EQ(board()[5], 3);
  advance(0.6);
  expect_drawn();
  EXPECT_FALSE(locked());
}

TEST_F(Ondoor, PlayOnAnUnsolvedRingTurnsEveryStoneOnceAndChangesNothing) {
  start_ring();
  ASSERT_TRUE(click(MgOndoor::kPlay));
  EXPECT_TRUE(ring().in_play());
  advance(2);
  EXPECT_TRUE(locked());
  advance(2.3);
  EXPECT_FALSE(locked());
  EXPECT_FALSE(ring().in_play());
  EXPECT_EQ(board(), kStart);
  expect_drawn();
  EXPECT_EQ(prop(MgOndoor::Light(1, 1), "alpha"), 1);
  EXPECT_EQ(prop(MgOndoor::Light(8, 8), "alpha"), 1);
  EXPECT_EQ(prop(MgOndoor::Light(1, 5), "alpha"), 0);
  EXPECT_FALSE(done("win_ondoor"));
}

TEST_F(Ondoor, ResetTakesTheStonesBackAndDoesNothingOnTheStartOrder) {
  start_ring();
  ring().Reset();
  EXPECT_FALSE(locked());
  EXPECT_TRUE(h->log_has("mg_ondoor.Reset: the stones are in their start order"));
  swap_onto(2, 2);
  advance(0.6);
  ASSERT_NE(board(), kStart);
  // The frame's reset button reaches the ring on screen.
  ASSERT_TRUE(services().minigame().RunPuzzleOp(game::MiniGameFrame::PuzzleOp::Reset));
  EXPECT_TRUE(locked());
  EXPECT_EQ(board(), kStart);
  advance(0.8);
  EXPECT_FALSE(locked());
  expect_drawn();
  EXPECT_EQ(record()["skip"], 0);
}

TEST_F(Ondoor, SkipFromTheStartWinsWithoutTheNoSkipEntryAndStillUnlocksTheReplay) {
  start_ring();
  // A save whose played set was lost: the win makes it again.
  h->vy_global().erase("playedgames");
  ASSERT_TRUE(services().minigame().RunPuzzleOp(game::MiniGameFrame::PuzzleOp::Skip));
  EXPECT_EQ(record()["skip"], 1);
  EXPECT_TRUE(locked());
  EXPECT_TRUE(ring().CheckWin());
  advance(0.75);
  // The stones are home and the winning run is under way.
  EXPECT_TRUE(ring().in_play());
  advance(10);
  EXPECT_TRUE(done("win_ondoor"));
  ExpectStreetOpened(*this);
  EXPECT_TRUE(h->get("/noskipgames/win_ondoor").is_null());
  EXPECT_EQ(h->get("/playedgames/win_ondoor"), 1);
  EXPECT_FALSE(locked());
}

TEST_F(Ondoor, LeavingAndComingBackOrAChapterLoadKeepsTheBoard) {
  start_ring();
  swap_onto(2, 2);
  advance(0.6);
  const auto played = board();
  ASSERT_TRUE(click("grm_ondoor_street"));
  advance(1.5);
  ASSERT_EQ(room_on_screen(), "rm_street");
  // The skip recharge left to run is kept for the next visit.
  const engine::Json share = record()["skiptimer"];
  ASSERT_TRUE(share.is_number());
  EXPECT_LT(share.get<double>(), 1);
  EXPECT_GT(share.get<double>(), 0);
  ASSERT_TRUE(click("gmg_street_ondoor"));
  advance(1.5);
  ASSERT_EQ(room_on_screen(), "mg_ondoor");
  EXPECT_EQ(board(), played);
  EXPECT_EQ(record()["skiptimer"], share);
  expect_drawn();
  reload();
  advance(1);
  ASSERT_EQ(room_on_screen(), "mg_ondoor");
  EXPECT_EQ(board(), played);
  expect_drawn();
  EXPECT_FALSE(done("win_ondoor"));
}

// The diary opened over the ring returns to the street, where the ring's own exit leads.
TEST_F(Ondoor, TheDiaryOpenedOverTheRingReturnsToTheStreet) {
  start_ring({{"win_story", {{"done", 0}, {"start", 0}}}});
  ASSERT_EQ(room_on_screen(), "mg_ondoor");
  ASSERT_TRUE(has("inv_diary"));
  E().modules().get<game::IntInventory>(game::IntInventory::kObject)->SetAutohide(false, true);
  advance(0.5);
  ASSERT_TRUE(click("inv_diary"));
  advance(2);
  ASSERT_EQ(room_on_screen(), game::HoStory::kName);
  EXPECT_EQ(h->get("/progress/std/win_story/exitroom"), "rm_street");
  ASSERT_TRUE(click(game::HoStory::kGate));
  advance(1.5);
  EXPECT_EQ(room_on_screen(), "rm_street");
  EXPECT_FALSE(done("win_ondoor"));
}

TEST_F(Ondoor, ABoardLeftSolvedPlaysTheWinningRunOnTheNextEntry) {
  std::vector<int> solved(14);
  for (int i = 0; i < 14; ++i) solved[static_cast<std::size_t>(i)] = i + 1;
  start_ring({{"win_ondoor", {{"done", 0}, {"start", 1}, {"skip", 0}, {"skiptimer", 1}, {"state", solved}}}});
  EXPECT_TRUE(locked());
  advance(10);
  EXPECT_TRUE(done("win_ondoor"));
  ExpectStreetOpened(*this);
}

TEST_F(Ondoor, ADamagedBoardStartsOver) {
  start_ring({{"win_ondoor", {{"done", 0}, {"start", 1}, {"state", {3, 1, 2}}}}});
  EXPECT_EQ(board(), kStart);
  expect_drawn();
}

TEST_F(Ondoor, AChapterLoadWithTheRingWonOpensTheStreet) {
  start_ring({{"win_ondoor", streettest::kDone}}, "rm_street");
  ExpectStreetOpened(*this);
}

TEST_F(Ondoor, TheTutorialShowsOnlyOnAnUnsolvedRingInTheCasualMode) {
  h->add_fresh_profile();
  h->vy_global()["gamemode"] = 0;
  store_events(BeforeTheRing(), "mg_ondoor");
  enter_chapter();
  advance(1);
  EXPECT_EQ(services().texts().tutorial.current, "tutor_13");
  EXPECT_FALSE(done("tutor_13"));
}

TEST_F(Ondoor, AReplayLeavesTheStoryAloneAndStartsFromTheStartLook) {
  start_ring();
  solve();
  ASSERT_TRUE(click(MgOndoor::kPlay));
  advance(11);
  ASSERT_TRUE(done("win_ondoor"));
  const engine::Json story = record();
  const engine::Json played = h->get("/playedgames"), noskip = h->get("/noskipgames");
  {
    // The extras room's part: the replay's record rewound, the progress type switched.
    game::SavedState s(E());
    s.set_event("secret", "win_ondoor", {{"done", 0}, {"start", 0}});
    s.set_currentprogress("secret");
    services().flags().SetCurrentProgress("secret");
    common().GotoRoom("mg_ondoor", std::nullopt, true);
    advance(1.5);
    ASSERT_EQ(room_on_screen(), "mg_ondoor");
    EXPECT_EQ(board(), kStart);
    // Every stone on its start slot, the fixed ones too, though the last win moved them.
    expect_drawn();
    EXPECT_EQ(prop(MgOndoor::Light(1, 1), "alpha"), 1);
    EXPECT_EQ(prop(MgOndoor::Light(1, 2), "alpha"), 0);
    EXPECT_TRUE(takes_input(MgOndoor::kPlay));
    EXPECT_EQ(record("secret")["start"], 1);
    ring().Skip();
    advance(11);
    EXPECT_EQ(record("secret")["done"], 1);
    EXPECT_EQ(room_on_screen(), "mg_ondoor");
    EXPECT_FALSE(takes_input("grm_ondoor_street"));
    EXPECT_EQ(record(), story);
    EXPECT_EQ(h->get("/playedgames"), played);
    EXPECT_EQ(h->get("/noskipgames"), noskip);
  }
}

}  // namespace
}  // namespace ondoor_test
