// The nesting dolls: the first entry, a click's selection and deselection, the swap's flight along
// its arc with its timings, the hover glow, the fewest swaps from the start, the win by play with
// the open box, and the two items taken out of it back into the kitchen.
#include <gtest/gtest.h>

#include <algorithm>

#include "chapter/hover_fades.hpp"
#include "engine/media.hpp"
#include "engine/services.hpp"
#include "level2/dolls_fixture.hpp"

namespace dolls_test {
namespace {

using dollstest::Dolls;
using dollstest::FewestSwaps;
using game::MgDolls;
using M = MgDolls;
using chaptertest::kDone;

TEST_F(Dolls, TheFirstEntryShowsTheDollsInTheStartRowAndTheBoxShut) {
  start();
  ASSERT_EQ(room_on_screen(), M::kName);
  EXPECT_EQ(record()["state"], engine::Json(M::StartState()));
  EXPECT_EQ(record()["start"], 1);
  EXPECT_EQ(record()["skip"], 0);
  EXPECT_FALSE(done("win_dolls"));
  expect_drawn();
  for (int d = 1; d <= M::kCount; ++d) EXPECT_TRUE(takes_input(M::Doll(d))) << d;
  EXPECT_FALSE(takes_input(M::kBox));
  EXPECT_FALSE(takes_input(M::kLadle));
  EXPECT_FALSE(takes_input(M::kCylinder));
  EXPECT_EQ(frame(M::kBox), 0);
  EXPECT_FALSE(locked());
}

TEST_F(Dolls, AClickSelectsASecondOnTheSameDollDeselectsIt) {
  start();
  click_doll(2);
  EXPECT_TRUE(locked());
  EXPECT_TRUE(sound_plays("assets/levels/level2/audio/sfx/aud_mg_dolls_click"));
  advance(0.15);
  EXPECT_GT(alpha(M::Selection(2)), 0.2);
  EXPECT_LT(alpha(M::Selection(2)), 0.8);
  advance(0.2);
  EXPECT_EQ(alpha(M::Selection(2)), 1);
  EXPECT_EQ(game().selected(), 2);
  EXPECT_FALSE(locked());
  click_doll(2);
  advance(0.35);
  EXPECT_EQ(alpha(M::Selection(2)), 0);
  EXPECT_EQ(game().selected(), 0);
  EXPECT_FALSE(locked());
  EXPECT_EQ(record()["state"], engine::Json(M::StartState()));
}

TEST_F(Dolls, ASwapFliesBothDollsAlongTheArcInTheTimeTheirDistanceGives) {
  struct Case {
    int p, q;
    double flight;  // the horizontal flight
    double top;     // the height the sampled arc reaches
  };
  const Case cases[] = {
      {1, 2, 0.5, 217},  // neighbours, 151 px apart
      {1, 3, 0.9, 181},  // 304 px apart: the slower, flatter arc
      {4, 6, 0.5, 217},  // exactly 300 px apart: still the short timing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "places " << c.p << " and " << c.q);
    start();
    const int a = doll_on(c.p), d = doll_on(c.q);
    click_doll(a);
    advance(0.35);
    click_doll(d);
    EXPECT_TRUE(locked());
    // The selection fades out first; the dolls wait in the layer above the row.
    advance(0.1);
    EXPECT_EQ(num(M::Doll(a), "x"), M::PlaceX(c.p));
    EXPECT_EQ(E().scene().get_prop(M::Doll(a), "parent"), M::kOver);
    advance(0.06);
    EXPECT_TRUE(sound_plays("assets/levels/level2/audio/sfx/aud_mg_dolls_change"));
    EXPECT_LT(alpha(M::Shadow(a)), 1);
    // In the air the dolls reach the arc's top; the board is unchanged until the landing.
    double top_a = M::kRow, top_d = M::kRow, landed = -1;
    constexpr double kFrame = 1.0 / 60;  // the clock's step
    for (double t = 0.16; t < 1.4 && landed < 0; t += kFrame) {
      advance(kFrame);
      top_a = std::min(top_a, num(M::Doll(a), "y"));
      top_d = std::min(top_d, num(M::Doll(d), "y"));
      if (doll_on(c.p) == d) landed = t + kFrame;
    }
    EXPECT_NEAR(top_a, c.top, 1e-9);
    EXPECT_NEAR(top_d, c.top, 1e-9);
    EXPECT_NEAR(landed, 0.15 + c.flight, 0.04);
    EXPECT_EQ(doll_on(c.p), d);
    EXPECT_EQ(doll_on(c.q), a);
    EXPECT_EQ(num(M::Doll(a), "x"), M::PlaceX(c.q));
    EXPECT_EQ(num(M::Doll(d), "x"), M::PlaceX(c.p));
    EXPECT_EQ(E().scene().get_prop(M::Doll(a), "parent"), M::kDolls);
    EXPECT_TRUE(locked());
    // The shadows come back, then the win test frees the input.
    advance(0.16);
    EXPECT_EQ(alpha(M::Shadow(a)), 1);
    EXPECT_EQ(alpha(M::Shadow(d)), 1);
    EXPECT_FALSE(locked());
    EXPECT_EQ(game().selected(), 0);
    EXPECT_EQ(alpha(M::Selection(a)), 0);
    h = std::make_unique<harness::Harness>();
  }
}

TEST_F(Dolls, WhileASwapFliesNoOtherClickResetOrSkipGetsThrough) {
  start();
  click_doll(1);
  advance(0.35);
  click_doll(2);
  advance(0.3);
  // The input lock holds the pointer off; a call past it is refused with one line.
  EXPECT_TRUE(locked());
  game().ClickDoll(3);
  EXPECT_TRUE(h->log_has("mg_dolls.ClickDoll: a move is under way"));
  game().Reset();
  EXPECT_TRUE(h->log_has("mg_dolls.Reset: a move is under way"));
  game().Skip();
  EXPECT_TRUE(h->log_has("mg_dolls.Skip: a move is under way"));
  EXPECT_EQ(record()["skip"], 0);
  advance(1);
  EXPECT_FALSE(locked());
  EXPECT_EQ(game().selected(), 0);
  EXPECT_EQ(record()["state"], engine::Json({2, 1, 3, 4, 5, 6}));
}

TEST_F(Dolls, TheHoverGlowFadesForwardFromWhereverItStands) {
  start();
  chaptertest::ExpectHoverFades(*this, M::Focus(4), [this](bool in) {
    game().FocusDoll(4, in);
    EXPECT_EQ(E().cursors().current(), in ? game::CURSOR_HAND : game::CURSOR_DEFAULT);
  });
}

TEST(DollsBoard, TheStartRowNeedsNoFewerThanFourSwaps) {
  const auto run = FewestSwaps(game::MgDolls::Rules().start());
  EXPECT_EQ(run.size(), 4u);
  // The solved row as saved: doll i on the place at entry i.
  EXPECT_EQ(game::MgDolls::SolvedState(), (std::vector<int>{3, 5, 1, 6, 4, 2}));
  EXPECT_EQ(game::MgDolls::StartState(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

// The row sinks, the box opens, the win is marked at the box's end; the game stays on screen with
// the box open and the items in reach.
void ExpectWonInTheScene(Dolls& t, bool skipped) {
  EXPECT_TRUE(t.locked());
  EXPECT_FALSE(t.takes_input(M::kDolls));
  EXPECT_TRUE(t.sound_plays("assets/levels/level2/audio/sfx/aud_mg_dolls_win"));
  t.advance(0.35);
  EXPECT_EQ(t.num(M::kDolls, "y"), M::kSink);
  EXPECT_FALSE(t.done("win_dolls"));
  t.advance(2);
  EXPECT_TRUE(t.done("win_dolls"));
  EXPECT_FALSE(t.locked());
  EXPECT_EQ(t.room_on_screen(), M::kName);
  EXPECT_EQ(t.frame(M::kBox), 400);
  EXPECT_EQ(t.frame(M::kDollsAnim), 400);
  EXPECT_TRUE(t.takes_input(M::kBox));
  EXPECT_TRUE(t.takes_input(M::kLadle));
  EXPECT_TRUE(t.takes_input(M::kCylinder));
  EXPECT_EQ(t.h->get("/noskipgames/win_dolls"), skipped ? engine::Json() : engine::Json(1));
  EXPECT_EQ(t.h->get("/playedgames/win_dolls"), 1);
}

TEST_F(Dolls, TheFewestSwapsWinAndOpenTheBoxWithTheItems) {
  start();
  const auto run = FewestSwaps(game().BoardNow());
  ASSERT_EQ(run.size(), 4u);
  for (std::size_t i = 0; i + 1 < run.size(); ++i) swap_places(run[i].first, run[i].second);
  EXPECT_FALSE(done("win_dolls"));
  click_doll(doll_on(run.back().first));
  advance(0.35);
  click_doll(doll_on(run.back().second));
  advance(1.25);
  EXPECT_EQ(record()["state"], engine::Json(M::SolvedState()));
  ExpectWonInTheScene(*this, false);
  expect_cupboard(false, false, false);  // the kitchen's handlers wait for the kitchen
}

TEST_F(Dolls, TheLadleFirstKeepsThePlayerHereTheCylinderThenLeadsToTheKitchen) {
  start({{"win_dolls", kDone}});
  ASSERT_EQ(room_on_screen(), M::kName);
  EXPECT_EQ(frame(M::kBox), 400);
  ASSERT_TRUE(click(M::kLadle));
  advance(1.5);
  EXPECT_TRUE(done("get_ladle"));
  EXPECT_TRUE(has("inv_ladle"));
  EXPECT_FALSE(exists("gfx_dolls_ladle"));
  EXPECT_FALSE(exists("spr_dolls_ladle_sh"));
  EXPECT_EQ(room_on_screen(), M::kName);
  ASSERT_TRUE(click(M::kCylinder));
  advance(2);
  EXPECT_TRUE(done("get_musicboxcylinder"));
  EXPECT_TRUE(has("inv_musicboxcylinder"));
  EXPECT_EQ(room_on_screen(), M::kHostRoom);
  expect_cupboard(true, true, true);
  EXPECT_FALSE(locked());
}

TEST_F(Dolls, LeavingAfterTheWinWithOneItemKeepsTheGateAndTheOtherItem) {
  start({{"win_dolls", kDone}});
  ASSERT_TRUE(click(M::kCylinder));
  advance(1.5);
  ASSERT_TRUE(click(M::kExitGate));
  advance(1.5);
  ASSERT_EQ(room_on_screen(), M::kHostRoom);
  expect_cupboard(true, false, true);
  common().GotoRoom(M::kName);
  advance(1.5);
  ASSERT_EQ(room_on_screen(), M::kName);
  EXPECT_EQ(frame(M::kBox), 400);
  EXPECT_TRUE(takes_input(M::kLadle));
  EXPECT_FALSE(exists("gfx_dolls_musicboxcylinder"));
  EXPECT_FALSE(takes_input(M::kDolls));
  EXPECT_EQ(num(M::kDolls, "y"), M::kSink);
  // No mini-game buttons after the win.
  EXPECT_FALSE(exists("int_button_skip") && takes_input("int_button_skip"));
  ASSERT_TRUE(click(M::kLadle));
  advance(2);
  EXPECT_EQ(room_on_screen(), M::kHostRoom);
  expect_cupboard(true, true, true);
}

}  // namespace
}  // namespace dolls_test
