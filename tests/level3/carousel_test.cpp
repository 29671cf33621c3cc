// The carousel: the slot geometry, the horses' drags (a swap, a drop that flies back), the tiles'
// clicks (selection, the exchange round the ring), both stages played to the win and the prizes
// taken, Reset and Skip.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "level3/carousel_fixture.hpp"

namespace carousel_test {
namespace {

using carouseltest::Carousel;
using carouseltest::M;
using carouseltest::Op;
using carouseltest::Positions;
// Angles here are in radians; a turn that passes pi or -pi ends a full 2 * kPi away from the
// slot's own angle.
constexpr double kPi = std::numbers::pi;

TEST(CarouselSlots, EachHorseCentreLiesInItsOwnDropAreaOnlyAndBordersCount) {
  for (int s = 1; s <= M::kCount; ++s) {
    EXPECT_EQ(M::SlotAt(M::HorsePos(s)), s) << s;
    for (int o = 1; o <= M::kCount; ++o)
      if (o != s) {
        EXPECT_FALSE(M::IsInside(M::DropArea(o), M::HorsePos(s).x, M::HorsePos(s).y)) << s << " in " << o;
      }
    // Every corner and the whole-number middle of an edge is inside.
    const auto& q = M::DropArea(s);
    // The inside test cuts coordinates to whole numbers, so an edge's middle is tried only if both
    // of its coordinates are whole. With ends at x 500 and 501 the middle, 500.5, would be cut to
    // 500 and might no longer lie on the edge.
    for (std::size_t k = 0; k < q.size(); ++k) {
      EXPECT_TRUE(M::IsInside(q, q[k].x, q[k].y)) << s << " corner " << k;
      const engine::Point a = q[k], b = q[(k + 1) % q.size()];
      if (std::fmod(a.x + b.x, 2) == 0 && std::fmod(a.y + b.y, 2) == 0) {
        EXPECT_TRUE(M::IsInside(q, (a.x + b.x) / 2, (a.y + b.y) / 2)) << s << " edge " << k;
      }
    }
  }
  // The fractions are dropped first: a point just past a corner counts as the corner.
  EXPECT_TRUE(M::IsInside(M::DropArea(1), 538.9, 63.9));
  // One pixel left of the point that 538.9, 63.9 is cut to, and already outside. Together the two
  // checks pin the border to the pixel.
  EXPECT_FALSE(M::IsInside(M::DropArea(1), 537, 63));
  // Slot 0 means that the point is in no drop area, and a horse let go there flies back.
  EXPECT_EQ(M::SlotAt({100, 700}), 0);
  EXPECT_EQ(M::SlotAt(M::kRing), 0);
}

TEST(CarouselSlots, BackTimesDirectionsAndTheShortWay) {
  // The times follow 0.15 * d * 0.007, held between 0.15 and 0.3 seconds. A distance of 200 gives
  // 0.21; 143 is about where the time starts to grow and 286 about where it stops, so 600 still
  // takes 0.3.
  const struct {
    double d, t;
  } times[] = {{0, 0.15}, {143, 0.15}, {200, 0.21}, {286, 0.3}, {600, 0.3}};
  for (const auto& c : times) EXPECT_NEAR(M::BackTime(c.d), c.t, 0.001) << c.d;
  // The sign depends on the steps from a up to b round the ten slots: one to four give -1, five or
  // more give 1. From 8 to 2 is four steps, so -1; from 3 to 1 is eight, so 1. Slots 1 and 6 are
  // five apart either way, and both orders give 1.
  const struct {
    int a, b, d;
  } dirs[] = {{1, 2, -1}, {1, 5, -1}, {1, 6, 1}, {6, 1, 1}, {10, 1, -1}, {3, 1, 1}, {8, 2, -1}};
  for (const auto& c : dirs) EXPECT_EQ(M::Direction(c.a, c.b), c.d) << c.a << " to " << c.b;
  // The result is the target angle moved by a full turn when that makes the way shorter. From 2.68
  // to -2.75 is 5.43 directly, but to -2.75 + 2 * pi, about 3.53, it is only 0.85. The pair -0.32
  // and -1.07 is close already, so the target comes back unchanged.
  EXPECT_NEAR(M::ShortWay(2.68, -2.75), -2.75 + 2 * kPi, 1e-9);
  EXPECT_NEAR(M::ShortWay(-2.75, 2.68), 2.68 - 2 * kPi, 1e-9);
  EXPECT_EQ(M::ShortWay(-0.32, -1.07), -1.07);
  EXPECT_NEAR(M::RingAngle(3, 3), 0, 1e-9);
  EXPECT_GT(M::RingAngle(1, 6), 2.8);
}

TEST_F(Carousel, TheFirstEntryShowsTheHorsesInTheirStartSlotsAndTheTilesHidden) {
  start();
  ASSERT_EQ(room_on_screen(), M::kName);
  EXPECT_EQ(state(), Carousel::Board(1, M::HorseStart()));
  EXPECT_EQ(record()["stage"], 1);
  for (int n = 1; n <= M::kCount; ++n) {
    // The list is indexed by horse and holds slots: its first entry is 5, so horse 1 is drawn in
    // slot 5.
    const int s = M::HorseStart()[static_cast<std::size_t>(n - 1)];
    EXPECT_EQ(num(M::Horse(n), "x"), M::HorsePos(s).x) << n;
    EXPECT_EQ(num(M::Horse(n), "angle"), M::HorseAngle(s)) << n;
    EXPECT_TRUE(takes_input(M::Horse(n))) << n;
    EXPECT_FALSE(takes_input(M::Tile(n))) << n;
  }
  EXPECT_EQ(alpha(M::kStage2), 0);
  EXPECT_FALSE(takes_input(M::kGlove));
  EXPECT_FALSE(locked());
  EXPECT_TRUE(visit_running());
}

TEST_F(Carousel, AHorseDroppedOnAnotherSlotChangesPlacesWithTheHorseThere) {
  start();
  // Horse 1 starts in slot 5; slot 1 holds horse 3.
  drag_horse(1, M::HorsePos(1), 0);
  // With no settling time after the release, this is the moment of the drop. The board has already
  // changed while the horses are still moving, so the lock must hold until both have landed.
  EXPECT_TRUE(locked());
  EXPECT_EQ(game().SlotOf(1), 1);
  EXPECT_EQ(game().SlotOf(3), 5);
  EXPECT_TRUE(sound_plays("assets/levels/level3/audio/sfx/aud_mmg_mg_carousel_1_stage_change"));
  EXPECT_EQ(num(M::Horse(1), "angle"), M::HorseAngle(1));
  advance(0.17);
  EXPECT_EQ(num(M::Horse(1), "x"), M::HorsePos(1).x);
  // The horse that has landed stays under the drag layer while the other one is still on its way.
  EXPECT_EQ(E().scene().parent_of(M::Horse(1)), M::kDrawoff);
  EXPECT_TRUE(game().swap_mark());
  // The displaced horse stands in horse 1's former slot 0.1 s later and turns there.
  advance(0.12);
  EXPECT_EQ(num(M::Horse(3), "x"), M::HorsePos(5).x);
  EXPECT_TRUE(locked());
  advance(0.2);
  EXPECT_NEAR(num(M::Horse(3), "angle"), M::HorseAngle(5), 1e-9);
  EXPECT_EQ(alpha(M::HorseShadow(3)), 1);
  EXPECT_EQ(alpha(M::HorseShadow(1)), 1);
  EXPECT_FALSE(locked());
  // Only the entries of horses 1 and 3 differ from the start board: 5 and 1 have changed places.
  EXPECT_EQ(state(), Carousel::Board(1, {1, 9, 5, 7, 6, 8, 4, 10, 2, 3}));
  // After a swap the next pick-up keeps its shadow.
  E().dev().synthetic_press(at(M::Horse(2)));
  advance(0.05);
  E().dev().synthetic_move({at(M::Horse(2)).x + 5, at(M::Horse(2)).y});
  advance(0.2);
  EXPECT_EQ(alpha(M::HorseShadow(2)), 1);
  // The mark left by a swap serves for one pick-up. It spares that horse's shadow and is then
  // cleared; a pick-up with no swap before it hides the shadow.
  EXPECT_FALSE(game().swap_mark());
  E().dev().synthetic_release(at(M::Horse(2)));
  advance(0.5);
  EXPECT_FALSE(locked());
}

TEST_F(Carousel, ADraggedHorseTurnsToEachSlotItCrossesTheShortWay) {
  start();
  // Horse 1 starts in slot 5; it is carried over slot 6, then slot 4.
  const engine::Point from = at(M::Horse(1));
  E().dev().synthetic_press(from);
  advance(0.05);
  E().dev().synthetic_move(M::HorsePos(6));
  advance(0.07);
  const double mid = num(M::Horse(1), "angle");
  // From -2.75 to 2.68 the short way runs down past -pi.
  EXPECT_LT(mid, M::HorseAngle(5));
  advance(0.1);
  // The drawn angle is left outside the usual range, at about 2.68 - 6.28 = -3.60, rather than
  // being brought back to slot 6's own value.
  EXPECT_NEAR(num(M::Horse(1), "angle"), M::HorseAngle(6) - 2 * kPi, 1e-9);
  EXPECT_EQ(game().current_tile(), 6);
  EXPECT_EQ(alpha(M::HorseShadow(1)), 0);
  // The turn runs from slot 6's own angle, the short way: past +pi this time.
  E().dev().synthetic_move(M::HorsePos(4));
  advance(0.2);
  EXPECT_NEAR(num(M::Horse(1), "angle"), M::HorseAngle(4) + 2 * kPi, 1e-9);
  EXPECT_EQ(game().current_tile(), 4);
  // Let go outside every slot: back to slot 5 with its own angle.
  E().dev().synthetic_release({100, 700});
  advance(0.5);
  EXPECT_NEAR(num(M::Horse(1), "angle"), M::HorseAngle(5), 1e-9);
  EXPECT_EQ(num(M::Horse(1), "x"), M::HorsePos(5).x);
  EXPECT_FALSE(locked());
}

TEST_F(Carousel, AHorseDroppedOutsideOrOnItsOwnSlotFliesBackInTheTimeItsDistanceGives) {
  // Distances run from slot 5's centre at 570, 461. The first drop is some 527 away and gets the
  // longest time, the second about 8 away and gets the shortest, and the third, about 201 away,
  // falls between them at 0.21.
  const struct {
    engine::Point drop;
    double t;
  } cases[] = {{{100, 700}, 0.3}, {{565, 455}, 0.15}, {{570 + 200, 461 + 20}, 0.15 * std::hypot(200, 20) * 0.007}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.drop.x << ", " << c.drop.y);
    start();
    // Guards the cases themselves: a drop point inside another horse's slot would cause a swap
    // instead of a flight back.
    ASSERT_TRUE(M::SlotAt(c.drop) == 0 || M::SlotAt(c.drop) == 5);
    drag_horse(1, c.drop, 0);
    EXPECT_TRUE(locked());
    // The flight is sampled 0.03 seconds before its expected end and again 0.03 after it, so a
    // time that is clearly too short or too long fails.
    advance(c.t - 0.03);
    EXPECT_NE(num(M::Horse(1), "x"), M::HorsePos(5).x);
    advance(0.06);
    EXPECT_EQ(num(M::Horse(1), "x"), M::HorsePos(5).x);
    EXPECT_EQ(num(M::Horse(1), "y"), M::HorsePos(5).y);
    EXPECT_NEAR(num(M::Horse(1), "angle"), M::HorseAngle(5), 1e-9);
    EXPECT_EQ(alpha(M::HorseShadow(1)), 1);
    EXPECT_FALSE(locked());
    EXPECT_EQ(state(), Carousel::Board(1, M::HorseStart()));
  }
}

TEST_F(Carousel, BothStagesPlayedWinTheCompartmentAndTheGloveTakesTheBallAlongBackToTheRoom) {
  start();
  play_horses();
  // The record moves to stage 2 and the tiles' start board as soon as the last horse is home. The
  // change of scene follows under the lock, so a save made meanwhile already holds the new stage.
  EXPECT_EQ(record()["stage"], 2);
  EXPECT_EQ(state(), Carousel::Board(2, M::TileStart()));
  EXPECT_TRUE(locked());
  advance(1.6);
  EXPECT_FALSE(locked());
  EXPECT_TRUE(takes_input(M::kStage2));
  EXPECT_FALSE(takes_input(M::kStage1));
  EXPECT_EQ(num(M::kStage1, "scale_x"), M::kHorsesScale);
  // Once the stage has changed, the horses stand on the inner positions of their own slots.
  for (int n = 1; n <= M::kCount; ++n) EXPECT_EQ(num(M::Horse(n), "x"), M::InnerPos(n).x) << n;
  // A click selects a tile, a second on it clears the selection.
  click_tile(4);
  EXPECT_EQ(game().selected(), 4);
  EXPECT_EQ(alpha(M::TileSelect(4)), 1);
  click_tile(4);
  EXPECT_EQ(game().selected(), 0);
  EXPECT_EQ(alpha(M::TileSelect(4)), 0);
  play_tiles();
  // The solved board is stored with mark 3 before the win has played out; done is checked only
  // after the wait. A game left in between is finished by the next entry.
  EXPECT_EQ(state(), Carousel::Board(3, M::Solved()));
  EXPECT_TRUE(locked());
  advance(3);
  EXPECT_TRUE(done("win_carousel"));
  EXPECT_FALSE(locked());
  EXPECT_FALSE(visit_running());
  EXPECT_EQ(frame(M::kSecret), M::kFinalFrame);
  EXPECT_EQ(num(M::kGame, "y"), M::kGameWonY);
  EXPECT_EQ(num(M::kBack, "y"), M::kBackWonY);
  EXPECT_TRUE(takes_input(M::kGlove));
  EXPECT_EQ(h->get("/noskipgames/win_carousel"), 1);
  EXPECT_EQ(h->get("/playedgames/win_carousel"), 1);
  // Taking the ball leaves the player in the game, while taking the glove leads back to the living
  // room and removes the gate there.
  ASSERT_TRUE(click(M::kBall));
  advance(1);
  EXPECT_TRUE(done("get_baseballball"));
  EXPECT_EQ(room_on_screen(), M::kName);
  ASSERT_TRUE(click(M::kGlove));
  advance(2);
  EXPECT_TRUE(done("get_baseballglove"));
  EXPECT_TRUE(has("inv_baseballglove"));
  EXPECT_TRUE(has("inv_baseballball"));
  EXPECT_EQ(room_on_screen(), M::kHostRoom);
  EXPECT_EQ(alpha(M::kShelf), 1);
  EXPECT_FALSE(exists(M::kTableGlove));
  EXPECT_FALSE(exists(M::kTableBall));
  EXPECT_FALSE(exists(M::kHostGate));
}

TEST_F(Carousel, TakingTheGloveFirstTakesTheBallAndTheCoffeeTableShowsWhatIsLeft) {
  // Neither prize event is in this save, so both prizes are still in the compartment, and the one
  // click on the glove has to complete the ball's event as well.
  start({{"win_carousel", {{"done", 1}, {"start", 1}, {"skip", 0}, {"state", Carousel::Board(3, M::Solved())}, {"stage", 2}}}});
  EXPECT_EQ(frame(M::kSecret), M::kFinalFrame);
  EXPECT_FALSE(locked());
  ASSERT_TRUE(click(M::kGlove));
  advance(2);
  EXPECT_TRUE(done("get_baseballball"));
  EXPECT_TRUE(has("inv_baseballball"));
  EXPECT_EQ(room_on_screen(), M::kHostRoom);
  EXPECT_EQ(alpha(M::kShelf), 1);
  EXPECT_FALSE(exists(M::kTableGlove));
  EXPECT_FALSE(exists(M::kTableBall));
  EXPECT_FALSE(exists(M::kHostGate));
}

TEST_F(Carousel, TwoTilesFiveApartTurnHalfWayRoundTheFirstCounterclockwise) {
  start({{"win_carousel", Carousel::Unwon(Carousel::Board(2, M::TileStart()))}});
  // Tile 1 stands in slot 3, tile 4 in slot 8: five slots apart.
  ASSERT_EQ(game().SlotOf(1), 3);
  ASSERT_EQ(game().SlotOf(4), 8);
  click_tile(1);
  click_tile(4, 0);
  EXPECT_TRUE(sound_plays("assets/levels/level3/audio/sfx/aud_mmg_mg_carousel_2_stage_change"));
  // For the exchange the tile hangs under a pivot, and turning the pivot carries it round the
  // ring. The second pivot turns by the opposite angle.
  EXPECT_EQ(E().scene().parent_of(M::Tile(1)), M::kPivot1);
  advance(0.3);
  const double theta = M::RingAngle(3, 8);
  // Loose bounds: they show that both turns are well under way in opposite directions, without
  // fixing the speed curve.
  EXPECT_GT(num(M::kPivot1, "angle"), 0.2 * theta);
  EXPECT_LT(num(M::kPivot2, "angle"), -0.2 * theta);
  advance(0.2);
  EXPECT_EQ(game().SlotOf(1), 8);
  EXPECT_EQ(game().SlotOf(4), 3);
  // After the turn the tile is back under the stage with exactly its slot's position and angle, so
  // no rounding from the pivot's turn is left behind.
  EXPECT_EQ(num(M::Tile(1), "x"), M::TilePos(8).x);
  EXPECT_EQ(num(M::Tile(1), "angle"), M::TileAngle(8));
  EXPECT_EQ(E().scene().parent_of(M::Tile(1)), M::kStage2);
  EXPECT_EQ(game().selected(), 0);
  EXPECT_FALSE(locked());
}

TEST_F(Carousel, ResetPutsBackOnlyTheItemsOfTheStageInPlay) {
  start();
  // Nothing moved: no fades, the input free at once.
  ASSERT_TRUE(run(Op::Reset));
  EXPECT_FALSE(locked());
  EXPECT_EQ(alpha(M::Horse(1)), 1);
  drag_horse(1, M::HorsePos(1));
  ASSERT_NE(state(), Carousel::Board(1, M::HorseStart()));
  ASSERT_TRUE(run(Op::Reset));
  advance(0.15);
  EXPECT_GT(alpha(M::Horse(1)), 0);
  EXPECT_LT(alpha(M::Horse(1)), 1);
  EXPECT_EQ(alpha(M::Horse(2)), 1);  // unchanged horses do not fade
  advance(0.7);
  EXPECT_EQ(state(), Carousel::Board(1, M::HorseStart()));
  EXPECT_EQ(num(M::Horse(1), "x"), M::HorsePos(5).x);
  EXPECT_EQ(alpha(M::Horse(1)), 1);
  EXPECT_FALSE(locked());

  start({{"win_carousel", Carousel::Unwon(Carousel::Board(2, M::TileStart()))}});
  // Kept to show that Reset in stage 2 leaves the horses of the finished stage where they are.
  const double horse_x = num(M::Horse(1), "x");
  click_tile(1);
  click_tile(9, 0.7);
  // Leaves tile 2 selected, so that Reset has a selection to clear besides the moved tiles.
  click_tile(2);
  ASSERT_NE(state(), Carousel::Board(2, M::TileStart()));
  ASSERT_TRUE(run(Op::Reset));
  advance(1);
  EXPECT_EQ(state(), Carousel::Board(2, M::TileStart()));
  EXPECT_EQ(game().selected(), 0);
  EXPECT_EQ(alpha(M::TileSelect(2)), 0);
  EXPECT_EQ(num(M::Horse(1), "x"), horse_x);
  EXPECT_EQ(record()["stage"], 2);
  EXPECT_FALSE(locked());
}

TEST_F(Carousel, SkipInStageOneRunsHorsesStageChangeAndTilesIntoTheWin) {
  start();
  ASSERT_TRUE(run(Op::Skip));
  EXPECT_TRUE(locked());
  EXPECT_EQ(record()["skip"], 1);
  advance(1.5);
  // About 1.5 seconds in, the horses are all home but the mark is still 1; by 2 seconds the tiles
  // are in play. At 3.5 seconds the win is not yet done, and by 6 it is. The skip flag was set at
  // the very start, so it is in the record through all these steps.
  EXPECT_EQ(state(), Carousel::Board(1, M::Solved()));
  advance(0.5);
  EXPECT_EQ(state()[0], 2);
  advance(1.5);
  EXPECT_FALSE(done("win_carousel"));
  advance(2.5);
  EXPECT_TRUE(done("win_carousel"));
  EXPECT_EQ(state(), Carousel::Board(3, M::Solved()));
  EXPECT_FALSE(locked());
  // A skipped win still counts as a played game but gets no no-skip entry.
  EXPECT_TRUE(h->get("/noskipgames/win_carousel").is_null());
  EXPECT_EQ(h->get("/playedgames/win_carousel"), 1);
  EXPECT_FALSE(visit_running());
}

}  // namespace
}  // namespace carousel_test
