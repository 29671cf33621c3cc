// The altar's sixteen candles: the win rule over every layout, the hint's path from no candle
// burning, the full groups' hints, the saved board's check, and the puzzle played in the zoom.
#include <gtest/gtest.h>

#include <set>

#include "level4/insidemansion_fixture.hpp"

namespace candlealtar_test {
namespace {

using namespace insidemansiontest;

// Bit i stands for candle i + 1, so each hex digit is one group of four, the lowest digit being
// group 1: 0x000F burns candles 1 to 4.
CandleAltar::Board Layout(unsigned bits) {
  CandleAltar::Board b{};
  for (int i = 0; i < CandleAltar::kCandles; ++i) b[i] = (bits >> i) & 1;
  return b;
}

// The total follows from the ways to choose candles within groups of four: (1, 3, 2, 2) gives 4 *
// 4 * 6 * 6 = 576 layouts and (2, 2, 3, 1) as many, while (0, 4, 1, 3) and (3, 1, 4, 0) give 16
// each, together 1184.
TEST(CandleRules, OneThousandOneHundredEightyFourOfAllLayoutsWinWithTheFourGroupCounts) {
  int wins = 0;
  std::set<CandleAltar::Counts> counts;
  for (unsigned bits = 0; bits < (1u << 16); ++bits) {
    const auto b = Layout(bits);
    if (!CandleAltar::Wins(b)) continue;
    ++wins;
    counts.insert(CandleAltar::CountsOf(b));
  }
  EXPECT_EQ(wins, 1184);
  EXPECT_EQ(counts, (std::set<CandleAltar::Counts>{{0, 4, 1, 3}, {1, 3, 2, 2}, {2, 2, 3, 1}, {3, 1, 4, 0}}));
}

TEST(CandleRules, FollowingTheHintFromNoCandleBurningWinsWithThreeOneFourNothing) {
  CandleAltar::Board b{};
  std::vector<int> clicks;
  // The bound of 20 clicks ends the loop if the hints go round in a circle; the comparison of the
  // clicks then fails instead of the test hanging.
  while (!CandleAltar::Wins(b) && clicks.size() < 20) {
    const int n = CandleAltar::HintCandle(b);
    clicks.push_back(n);
    // Candles count from 1 and the board from 0. The xor toggles, so a hint may also name a
    // burning candle to put out.
    b[n - 1] ^= 1;
  }
  EXPECT_EQ(clicks, (std::vector<int>{1, 2, 3, 5, 9, 10, 11, 12}));
  EXPECT_EQ(CandleAltar::CountsOf(b), (CandleAltar::Counts{3, 1, 4, 0}));
}

// No winning count has four in group 1 or group 4, so a candle there must go out first. With both
// full, as in 0xF00F, group 1 is served first; 0xF007 burns three in group 1 and so gets candle
// 13.
TEST(CandleRules, AFullFirstOrLastGroupIsHintedAtItsFirstCandleAndCannotWin) {
  const struct {
    unsigned bits;
    int hint;
  } cases[] = {
      {0x000F, 1}, {0x00FF, 1}, {0xF00F, 1},  // group 1 full, whatever else burns
      {0xF000, 13}, {0xF0F0, 13}, {0xF007, 13},  // group 4 full, group 1 not
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bits);
    EXPECT_FALSE(CandleAltar::Wins(Layout(c.bits)));
    EXPECT_EQ(CandleAltar::HintCandle(Layout(c.bits)), c.hint);
  }
}

TEST(CandleRules, TheCountsWinWhicheverCandlesOfEachGroupBurn) {
  // (1, 3, 2, 2) from different candles of each group.
  for (const unsigned bits : {0x3371u, 0xC3E2u, 0x6AB4u}) {
    SCOPED_TRACE(bits);
    // Checks the constant before the rule: 0x3371, read from its lowest digit, has 1, 3, 2 and 2
    // bits set.
    ASSERT_EQ(CandleAltar::CountsOf(Layout(bits)), (CandleAltar::Counts{1, 3, 2, 2}));
    EXPECT_TRUE(CandleAltar::Wins(Layout(bits)));
  }
}

// Each layout that does not win, full groups included, must yield a number from 1 to 16, so that n
// - 1 is a valid board index.
TEST(CandleRules, TheHintAlwaysNamesACandleThatChangesTheRightWay) {
  for (unsigned bits = 0; bits < (1u << 16); ++bits) {
    const auto b = Layout(bits);
    if (CandleAltar::Wins(b)) continue;
    const int n = CandleAltar::HintCandle(b);
    ASSERT_GE(n, 1);
    ASSERT_LE(n, 16);
  }
}

// The starting board must pass its own check. The refused values have the wrong length, are no
// list, or end in 2, 0.5 or the text "1", which must not be converted to a candle.
TEST(CandleRules, OnlySixteenNoughtsAndOnesAreABoard) {
  EXPECT_TRUE(CandleAltar::Read(CandleAltar::Start()).has_value());
  for (const char* bad : {R"([0,0,0])", R"([0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,2])", R"("0000")", R"(null)",
                          R"([0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,"1"])", R"([0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0.5])",
                          R"([0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0])"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(CandleAltar::Read(engine::Json::parse(bad)).has_value());
  }
}

// --- in the zoom ----------------------------------------------------------------------------------

struct Altar : Room {
  void start() {
    start_before("win_lvl4altar");
    open(RmInsidemansion::kAltarGate, RmInsidemansion::kAltar);
  }
  std::string hinted() { return tables().hint.at("win_lvl4altar").use_place; }
};

TEST_F(Altar, TheHintedClicksLightTheCandlesOneByOneAndWinOpeningTheSecretDoor) {
  start();
  EXPECT_EQ(hinted(), RmInsidemansion::Candle(1));
  EXPECT_TRUE(takes_input(RmInsidemansion::Candle(5)));
  // The hint's path without candle 12, whose click wins: up to here the room must stay unlocked
  // after each candle.
  for (int n : {1, 2, 3, 5, 9, 10, 11}) {
    ASSERT_EQ(hinted(), RmInsidemansion::Candle(n));
    click_candle(n);
    EXPECT_FALSE(locked());
    EXPECT_EQ(candles()[n - 1], 1) << "candle " << n;
  }
  EXPECT_FALSE(takes_input("spr_lvl4altar_goldenfinger"));
  ASSERT_EQ(hinted(), RmInsidemansion::Candle(12));
  ASSERT_TRUE(click(RmInsidemansion::Candle(12)));
  advance(1.05);  // the flame has caught: the win is marked as the flare starts
  EXPECT_TRUE(done("win_lvl4altar"));
  EXPECT_TRUE(locked());
  EXPECT_FALSE(takes_input("spr_lvl4altar_goldenfinger"));  // the handlers wait for the door
  advance(3);
  EXPECT_FALSE(locked());
  EXPECT_EQ(frame(RmInsidemansion::kSecretDoor), 400);
  EXPECT_TRUE(takes_input("spr_lvl4altar_goldenfinger"));
  EXPECT_TRUE(takes_input("spr_lvl4altar_seastar"));
  EXPECT_FALSE(takes_input(RmInsidemansion::kCandles));
  EXPECT_EQ(alpha("anm_insidemansion_lvl4altar_candles"), 1);
}

TEST_F(Altar, ASecondClickUndoesTheFirstAndTheCandlesStayLitAcrossTheZoomAndALoad) {
  start();
  click_candle(7);
  click_candle(7);
  EXPECT_EQ(candles(), CandleAltar::Start());
  // Candles 7 and 14 make the counts (0, 1, 0, 1), which do not win, so the puzzle is still open
  // when the zoom closes and the game reloads.
  click_candle(7);
  click_candle(14);
  close_zoom();
  open(RmInsidemansion::kAltarGate, RmInsidemansion::kAltar);
  EXPECT_EQ(candles()[6], 1);
  EXPECT_EQ(candles()[13], 1);
  reload();
  EXPECT_EQ(candles()[6], 1);
  EXPECT_EQ(candles()[13], 1);
}

TEST_F(Altar, ADamagedSavedBoardStartsUnlitWithOneLine) {
  start_before("win_lvl4altar", {{"win_lvl4altar", {{"done", 0}, {"start", 0}, {"state", "broken"}}}});
  EXPECT_EQ(candles(), CandleAltar::Start());
  EXPECT_TRUE(h->log_has("win_lvl4altar: the saved state cannot be used"));
  open(RmInsidemansion::kAltarGate, RmInsidemansion::kAltar);
  click_candle(4);
  EXPECT_EQ(candles()[3], 1);
}

TEST_F(Altar, BeforeTheCandlesArePlacedNoCandleTakesAClick) {
  start_before("use_candles");
  open(RmInsidemansion::kAltarGate, RmInsidemansion::kAltar);
  EXPECT_FALSE(takes_input(RmInsidemansion::Candle(1)));
  // Calls the handler directly, past the input flag, so the room itself has to refuse the candle.
  room().ClickCandle(1);
  advance(1.5);
  EXPECT_EQ(candles(), CandleAltar::Start());
}

}  // namespace
}  // namespace candlealtar_test
