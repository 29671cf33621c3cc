// The dolls' saved row: a damaged one starts over with one log line, a solved one stored before
// its win wins at the entry, and leaving, coming back or a chapter load shows what live play left
// (the row, the open box with what is left in it, the kitchen's cupboard).
#include <gtest/gtest.h>

#include "level2/dolls_fixture.hpp"

namespace dolls_load_test {
namespace {

using dollstest::Dolls;
using game::MgDolls;
using M = MgDolls;
using chaptertest::kDone;

TEST_F(Dolls, ASavedRowThatIsNoOrderOfTheSixDollsStartsOverWithOneLogLine) {
  start();
  swap_places(1, 2);
  const std::string line = "win_dolls: the saved state cannot be used";
  // Each entry breaks the rule in its own way: not an array, too short (none or five), too long,
  // place 1 given twice, places 0 and 7 outside 1 to 6, a number stored as text, a negative place.
  const engine::Json bad[] = {
      "dolls",
      engine::Json::array(),
      {1, 2, 3, 4, 5},
      {1, 2, 3, 4, 5, 6, 7},
      {1, 1, 3, 4, 5, 6},
      {0, 2, 3, 4, 5, 6},
      {1, 2, 3, 4, 5, 7},
      {1, 2, 3, 4, 5, "6"},
      {1, 2, 3, 4, 5, -6},
  };
  for (const engine::Json& state : bad) {
    SCOPED_TRACE(state.dump());
    // The damage goes into the live globals because reload() saves the profile before it leaves
    // for the menu, so the chapter load then reads this state back.
    h->vy_global()["progress"]["std"]["win_dolls"]["state"] = state;
    // A skip mark is planted too, so that finding 0 afterwards shows the whole record begun anew
    // and not only its row.
    h->vy_global()["progress"]["std"]["win_dolls"]["skip"] = 1;
    // The count is taken afresh for each entry, since lines from earlier passes may still be in
    // the log.
    const long before = log_count(line);
    reload();
    // A fatal check that fails inside reload() returns only from reload(), so the room is checked
    // again here.
    ASSERT_EQ(room_on_screen(), M::kName);
    EXPECT_EQ(log_count(line), before + 1);
    EXPECT_EQ(record()["state"], engine::Json(M::StartState()));
    EXPECT_EQ(record()["skip"], 0);
    expect_drawn();
    EXPECT_FALSE(locked());
  }
}

TEST_F(Dolls, ARowStoredSolvedBeforeItsWinWinsAtTheEntry) {
  start({{"win_dolls", Dolls::Unwon(M::SolvedState())}});
  // Input is already locked half a second after the entry, with no click made: the win is playing
  // by itself.
  EXPECT_TRUE(locked());
  advance(2.5);
  EXPECT_TRUE(done("win_dolls"));
  // The win counts as one reached without Skip.
  EXPECT_EQ(h->get("/noskipgames/win_dolls"), 1);
  EXPECT_EQ(room_on_screen(), M::kName);
  EXPECT_TRUE(takes_input(M::kLadle));
  EXPECT_FALSE(locked());
}

// What the scene shows of the game.
engine::Json Look(Dolls& t) {
  // Everything goes into one JSON object, so a single comparison of two looks covers positions,
  // frames, input and the items left.
  engine::Json look = engine::Json::object();
  for (int d = 1; d <= M::kCount; ++d) {
    for (const char* p : {"x", "y", "alpha"}) look[M::Doll(d)][p] = t.prop(M::Doll(d), p);
    look[M::Shadow(d)] = t.prop(M::Shadow(d), "alpha");
    look[M::Doll(d) + " input"] = t.takes_input(M::Doll(d));
  }
  for (const char* o : {M::kBox, M::kDollsAnim}) look[o] = t.frame(o);
  look["box input"] = t.takes_input(M::kBox);
  look["row"] = t.prop(M::kDolls, "y");
  look["row input"] = t.takes_input(M::kDolls);
  for (const char* o : {"spr_dolls_ladle", "gfx_dolls_ladle", "spr_dolls_ladle_sh", "spr_dolls_musicboxcylinder",
                        "gfx_dolls_musicboxcylinder", "spr_dolls_musicboxcylinder_sh"})
    look[o] = t.exists(o);
  look["locked"] = t.locked();
  return look;
}

TEST_F(Dolls, LeavingAndComingBackOrAChapterLoadShowsTheRowAsPlayed) {
  start();
  // A doll's entry in the state is its place. From 1 2 3 4 5 6 this swap gives 1 5 3 4 2 6, and
  // the next one 6 5 3 4 2 1.
  swap_places(2, 5);
  swap_places(1, 6);
  const engine::Json played = record()["state"];
  const engine::Json live = Look(*this);
  ASSERT_TRUE(click(M::kExitGate));
  advance(1.5);
  ASSERT_EQ(room_on_screen(), M::kHostRoom);
  expect_cupboard(false, false, false);
  common().GotoRoom(M::kName);
  advance(1.5);
  ASSERT_EQ(room_on_screen(), M::kName);
  EXPECT_EQ(record()["state"], played);
  EXPECT_EQ(Look(*this), live);
  reload();
  ASSERT_EQ(room_on_screen(), M::kName);
  EXPECT_EQ(record()["state"], played);
  EXPECT_EQ(Look(*this), live);
  EXPECT_FALSE(done("win_dolls"));
}

TEST_F(Dolls, AChapterLoadAfterTheWinAndOneTakeEqualsLivePlay) {
  start();
  ASSERT_TRUE(services().minigame().RunPuzzleOp(game::MiniGameFrame::PuzzleOp::Skip));
  advance(4);
  ASSERT_TRUE(done("win_dolls"));
  ASSERT_TRUE(click(M::kLadle));
  advance(1.5);
  // Taken after the ladle is gone and before the exit, this is the look both continued games must
  // match.
  const engine::Json live = Look(*this);
  ASSERT_TRUE(click(M::kExitGate));
  advance(1.5);
  expect_cupboard(true, true, false);
  // A copy, so both passes begin from the same save whatever the first one changes.
  const engine::Json saved = h->vy_global();
  // The same save continued in the game, and in the living room with the way through the kitchen.
  for (const char* room : {M::kName, "rm_livingroom"}) {
    SCOPED_TRACE(room);
    restart_with_saved(saved);
    // The room must be set and saved before enter_chapter(), which goes by the saved room.
    h->vy_global()["progress"]["std"]["common"]["currentroom"] = room;
    ASSERT_TRUE(E().profiles().save());
    enter_chapter();
    lay_out_the_kitchen();
    advance(0.5);
    // From the living room the kitchen is entered by a room switch, so its cupboard is checked on
    // the way to the game.
    if (std::string(room) != M::kName) {
      common().GotoRoom(M::kHostRoom);
      advance(1.5);
      ASSERT_EQ(room_on_screen(), M::kHostRoom);
      expect_cupboard(true, true, false);
      common().GotoRoom(M::kName);
      advance(1.5);
    }
    ASSERT_EQ(room_on_screen(), M::kName);
    EXPECT_EQ(Look(*this), live);
    EXPECT_TRUE(has("inv_ladle"));
  }
}

TEST_F(Dolls, AChapterLoadWithTheWinStartedButNotDoneChangesNothing) {
  // Dolls 1 and 2 stand on each other's places, and starting in the living room makes both the
  // kitchen and the game open by room switches.
  start({{"win_dolls", Dolls::Unwon({2, 1, 3, 4, 5, 6})}}, "rm_livingroom");
  common().GotoRoom(M::kHostRoom);
  advance(1.5);
  ASSERT_EQ(room_on_screen(), M::kHostRoom);
  expect_cupboard(false, false, false);
  common().GotoRoom(M::kName);
  advance(1.5);
  EXPECT_EQ(frame(M::kBox), 0);
  EXPECT_TRUE(takes_input(M::kDolls));
  EXPECT_FALSE(takes_input(M::kBox));
  EXPECT_EQ(num(M::kDolls, "y"), 0);
  expect_drawn();
}

}  // namespace
}  // namespace dolls_load_test
