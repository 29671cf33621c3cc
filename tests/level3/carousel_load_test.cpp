// The carousel's saved states: a board stored won with the win undone ends the win at its entry
// (the visit timing ended too), a stage stored complete finishes at the entry, a damaged board is
// the start board again, a game won earlier shows its final look, and a chapter load draws what
// live play left.
#include <gtest/gtest.h>

#include "level3/carousel_fixture.hpp"

namespace carousel_load_test {
namespace {

using carouseltest::Carousel;
using carouseltest::M;

// The record holds mark 3 and the solved order but done 0, so the win has been reached without
// being finished. The entry has to run it to its end: done set, the lock released, the visit
// timing closed and the game counted as played.
TEST_F(Carousel, ABoardStoredWonWithTheWinUndoneEndsTheWinAtTheEntry) {
  start({{"win_carousel", Carousel::Unwon(Carousel::Board(3, M::Solved()))}});
  advance(3);
  EXPECT_TRUE(done("win_carousel"));
  EXPECT_FALSE(locked());
  EXPECT_FALSE(visit_running());
  EXPECT_EQ(frame(M::kSecret), M::kFinalFrame);
  EXPECT_TRUE(takes_input(M::kBall));
  EXPECT_EQ(h->get("/playedgames/win_carousel"), 1);
}

TEST_F(Carousel, AStageStoredCompleteFinishesAtTheEntry) {
  // A stored skip of 1 does not carry the tiles along: finishing the horses at the entry leaves
  // the tiles in their start slots, waiting for clicks. Skip used during play goes on through the
  // tiles to the win.
  start({{"win_carousel", Carousel::Unwon(Carousel::Board(1, M::Solved()), 1)}});
  advance(1.6);
  EXPECT_EQ(state(), Carousel::Board(2, M::TileStart()));
  EXPECT_TRUE(takes_input(M::kStage2));
  EXPECT_FALSE(locked());

  start({{"win_carousel", Carousel::Unwon(Carousel::Board(2, M::Solved()), 1)}});
  advance(3);
  EXPECT_TRUE(done("win_carousel"));
  EXPECT_FALSE(locked());
  EXPECT_FALSE(visit_running());
  // The skip flag stored in the record still counts at the win, so the no-skip entry stays unset.
  EXPECT_TRUE(h->get("/noskipgames/win_carousel").is_null());
}

TEST_F(Carousel, ADamagedBoardIsTheStartBoardAgain) {
  // A usable board is a whole-number mark from 1 to 3 and a permutation of 1 to 10, and mark 3
  // also needs the solved order. Each entry breaks one of these rules, for instance nine places,
  // slot 1 given twice, or slot 11.
  const engine::Json damaged[] = {
      "horses",
      engine::Json::array({1}),
      Carousel::Board(4, M::HorseStart()),
      Carousel::Board(0, M::HorseStart()),
      Carousel::Board(1, {1, 2, 3, 4, 5, 6, 7, 8, 9}),
      Carousel::Board(1, {1, 1, 3, 4, 5, 6, 7, 8, 9, 10}),
      Carousel::Board(2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 11}),
      Carousel::Board(3, M::TileStart()),  // won with the tiles out of place
      engine::Json::array({1.5, M::HorseStart()}),
  };
  for (const engine::Json& board : damaged) {
    SCOPED_TRACE(board.dump());
    // The stored skip is 1 on purpose: the fresh start has to clear it together with the board, or
    // a later win would count as skipped.
    start({{"win_carousel", Carousel::Unwon(board, 1)}});
    EXPECT_EQ(state(), Carousel::Board(1, M::HorseStart()));
    EXPECT_EQ(record()["skip"], 0);
    EXPECT_EQ(record()["stage"], 1);
    EXPECT_EQ(num(M::Horse(1), "x"), M::HorsePos(5).x);
    EXPECT_FALSE(done("win_carousel"));
    EXPECT_FALSE(locked());
  }
}

TEST_F(Carousel, AStageFieldThatDisagreesWithTheBoardFollowsTheBoard) {
  // The board is sound in each round, so it must be kept while the stage is derived anew from its
  // mark: mark 2 gives stage 2, whether the field held 1, a string or null.
  for (const engine::Json& stage : {engine::Json(1), engine::Json("two"), engine::Json()}) {
    SCOPED_TRACE(stage.dump());
    engine::Json rec = Carousel::Unwon(Carousel::Board(2, M::TileStart()));
    rec["stage"] = stage;
    start({{"win_carousel", rec}});
    EXPECT_EQ(record()["stage"], 2);
    EXPECT_EQ(state(), Carousel::Board(2, M::TileStart()));
  }
}

TEST_F(Carousel, AStoredBoardIsDrawnAndAChapterLoadKeepsIt) {
  // Entry n - 1 is the slot of tile n, so tiles 1 and 2 stand in each other's slots, and so do 9
  // and 10. Exchanging 1 and 2 below leaves one pair wrong, which keeps the win from starting
  // before the reload.
  const carouseltest::Positions tiles{2, 1, 3, 4, 5, 6, 7, 8, 10, 9};
  start({{"win_carousel", Carousel::Unwon(Carousel::Board(2, tiles))}});
  for (int n = 1; n <= M::kCount; ++n) {
    EXPECT_EQ(num(M::Tile(n), "x"), M::TilePos(tiles[static_cast<std::size_t>(n - 1)]).x) << n;
    EXPECT_EQ(num(M::Tile(n), "angle"), M::TileAngle(tiles[static_cast<std::size_t>(n - 1)])) << n;
  }
  EXPECT_TRUE(takes_input(M::kStage2));
  EXPECT_FALSE(takes_input(M::kStage1));
  EXPECT_EQ(alpha(M::kStage2), 1);
  click_tile(1);
  click_tile(2, 0.7);
  reload();
  lay_out_the_living_room();
  advance(1);
  ASSERT_EQ(room_on_screen(), M::kName);
  EXPECT_EQ(state(), Carousel::Board(2, {1, 2, 3, 4, 5, 6, 7, 8, 10, 9}));
  EXPECT_EQ(num(M::Tile(1), "x"), M::TilePos(1).x);
  EXPECT_FALSE(locked());
}

TEST_F(Carousel, AChapterLoadAfterTheWinGivesTheFinalLookAndTheCoffeeTable) {
  // The ball's event is done and the glove's is not, so the compartment and the coffee table must
  // both show the glove alone. The gate to the game stays too, as it goes with the glove.
  Carousel::Events won{{"win_carousel", {{"done", 1}, {"start", 1}, {"skip", 0}, {"state", Carousel::Board(3, M::Solved())}, {"stage", 2}}},
                       {"get_baseballball", {{"done", 1}, {"start", 1}}}};
  start(won);
  EXPECT_EQ(frame(M::kSecret), M::kFinalFrame);
  EXPECT_EQ(num(M::kGame, "y"), M::kGameWonY);
  EXPECT_FALSE(takes_input(M::kStage2));
  EXPECT_FALSE(exists(M::kBall));
  EXPECT_TRUE(takes_input(M::kGlove));
  EXPECT_TRUE(has("inv_baseballball"));
  EXPECT_FALSE(locked());
  E().modules().call("common", "GotoRoom", {M::kHostRoom});
  advance(1.5);
  ASSERT_EQ(room_on_screen(), M::kHostRoom);
  EXPECT_EQ(alpha(M::kShelf), 1);
  EXPECT_EQ(alpha(M::kTableGlove), 1);
  EXPECT_FALSE(exists(M::kTableBall));
  EXPECT_TRUE(exists(M::kHostGate));
}

TEST_F(Carousel, AChapterLoadDrawsWhatLivePlayLeft) {
  const std::vector<std::string> roots{M::kGame, M::kBack, M::kSecret, M::kExitGate};
  start();
  drag_horse(1, M::HorsePos(1));
  // This drop is outside every slot, so horse 2 flies back. The look compared below therefore
  // covers a finished swap and a failed drag.
  drag_horse(2, {100, 700});
  const RoomLook stage1 = look_of(M::kHostRoom, roots);
  reload();
  advance(1);
  ExpectSameLook(stage1, look_of(M::kHostRoom, roots));

  // Play goes on from the reloaded board, which shows that the load gives a playable state as well
  // as the same picture. Horse 1 is already home and is passed over.
  play_horses();
  advance(1.6);
  click_tile(1);
  click_tile(9, 0.7);
  const RoomLook stage2 = look_of(M::kHostRoom, roots);
  reload();
  advance(1);
  ExpectSameLook(stage2, look_of(M::kHostRoom, roots));

  play_tiles();
  advance(3);
  ASSERT_TRUE(done("win_carousel"));
  // The ball is taken before the look is recorded, so the load has to reproduce a won game with
  // one prize gone.
  ASSERT_TRUE(click(M::kBall));
  advance(1);
  const RoomLook won = look_of(M::kHostRoom, roots);
  reload();
  advance(1);
  ExpectSameLook(won, look_of(M::kHostRoom, roots));
}

}  // namespace
}  // namespace carousel_load_test
