// The well's symbol pairs: the five fixed pairs in either order, a wrong pair flashing both
// symbols, the counter, the hint on the first pair or the waiting symbol's partner, the win
// after the stash, and the saved pairs read back (and repaired) at a chapter load.
#include <gtest/gtest.h>

#include "level4/outsideluthershouse_fixture.hpp"

namespace well_test {
namespace {

using namespace outsideluthershousetest;

// Fixture for the open well. A pair has two numberings: symbols run from 1, while the saved list
// is indexed from 0, so pair 2 is element 1.
struct Well : Room {
  // In the open well with the trap used and `state` found.
  void in_puzzle(engine::Json state = engine::Json::array({0, 0, 0, 0, 0})) {
    // The saved list is handed over with the start and the well is opened afterwards, so a test
    // can pass a part-solved or damaged list and see what the load makes of it.
    start_before("win_well", puzzle(std::move(state)));
    open_well();
  }
  std::string counter() { return text(Luther::kCounter); }
};

TEST(WellPairs, EachSymbolBelongsToOnePair) {
  // Indexed by symbol, with element 0 as filler. It gives the pairs 1-8, 2-6, 3-9, 4-7 and 5-10,
  // on which the picks and hints of the later tests rest.
  const int pair_of[] = {0, 1, 2, 3, 4, 5, 2, 4, 1, 3, 5};
  for (int n = 1; n <= Luther::kSymbols; ++n) EXPECT_EQ(Luther::FindPairNumber(n), pair_of[n]) << n;
  EXPECT_EQ(Luther::FindPairNumber(0), 0);
  EXPECT_EQ(Luther::FindPairNumber(11), 0);
}

TEST_F(Well, APairIsFoundInEitherOrderAndItsHandsWithdraw) {
  in_puzzle();
  EXPECT_EQ(counter(), "Pairs to find x 5");
  // The higher symbol of pair 2 goes first, so a match that only worked from the lower symbol
  // would fail here.
  pick(6, 0.4);
  EXPECT_EQ(room().chosen(), 6);
  EXPECT_DOUBLE_EQ(alpha(Luther::Symbol(6)), 1);
  pick(2, 0.8);
  EXPECT_TRUE(locked());
  EXPECT_TRUE(sound_plays("assets/levels/level4/audio/sfx/aud_mmg_zz_well_right"));
  advance(1.5);
  EXPECT_EQ(pairs(), engine::Json::array({0, 1, 0, 0, 0}));
  EXPECT_EQ(counter(), "Pairs to find x 4");
  EXPECT_FALSE(takes_input(Luther::Symbol(2)));
  EXPECT_FALSE(takes_input(Luther::Symbol(6)));
  EXPECT_FALSE(locked());
  EXPECT_EQ(room().chosen(), 0);
  EXPECT_FALSE(done("win_well"));
}

TEST_F(Well, AWrongPairFlashesBothAndCountsNothing) {
  in_puzzle();
  pick(1, 0.4);
  pick(6, 0.8);
  EXPECT_TRUE(locked());
  EXPECT_TRUE(sound_plays("assets/levels/level4/audio/sfx/aud_mmg_zz_well_wrong"));
  advance(1.2);
  EXPECT_DOUBLE_EQ(alpha(Luther::Symbol(1)), 0);
  EXPECT_DOUBLE_EQ(alpha(Luther::Symbol(6)), 0);
  EXPECT_TRUE(takes_input(Luther::Symbol(1)));
  EXPECT_EQ(pairs(), engine::Json::array({0, 0, 0, 0, 0}));
  EXPECT_EQ(counter(), "Pairs to find x 5");
  EXPECT_FALSE(locked());
  // The wrong pick leaves no symbol waiting, so the hint falls back to the first missing pair,
  // symbols 1 and 8, as a "use" of one on the other.
  EXPECT_EQ(well_hint().type, "use");
  EXPECT_EQ(well_hint().inv_obj, Luther::Symbol(1));
  EXPECT_EQ(well_hint().use_place, Luther::Symbol(8));
}

TEST_F(Well, TheWaitingSymbolTakesNoSecondClickAndTheHintShowsItsPartner) {
  in_puzzle();
  pick(7, 0.5);
  EXPECT_FALSE(takes_input(Luther::Symbol(7)));
  // The symbol no longer takes clicks, so the call goes straight to the function. Symbol 7 shares
  // a pair number with itself, so a bare comparison of pair numbers would accept 7 with 7 as pair
  // 4.
  E().run_text_call("rm_outsideluthershouse.ChooseSymbol(7)");
  advance(1);
  EXPECT_EQ(room().chosen(), 7);
  EXPECT_EQ(well_hint().type, "click");
  EXPECT_EQ(well_hint().use_place, Luther::Symbol(4));
  // The zoom closed and opened again keeps the waiting symbol and its hint.
  close_zoom();
  open_well();
  EXPECT_EQ(room().chosen(), 7);
  EXPECT_DOUBLE_EQ(alpha(Luther::Symbol(7)), 1);
  EXPECT_EQ(well_hint().use_place, Luther::Symbol(4));
}

TEST_F(Well, SymbolsOutOfRangeOrBeforeTheTrapAreRefused) {
  in_puzzle();
  // The numbers just below and just above 1..10, then a call with no argument.
  for (const char* call : {"ChooseSymbol(0)", "ChooseSymbol(11)", "ChooseSymbol()"}) {
    E().run_text_call(std::string("rm_outsideluthershouse.") + call);
    advance(0.5);
    EXPECT_EQ(room().chosen(), 0) << call;
    EXPECT_FALSE(locked()) << call;
  }
  // A new harness drops the running puzzle, so the next refusal comes from the story's stage and
  // not from the symbol's number.
  h = std::make_unique<harness::Harness>();
  start_before("use_ghosttrap");
  E().run_text_call("rm_outsideluthershouse.ChooseSymbol(1)");
  advance(0.5);
  EXPECT_EQ(room().chosen(), 0);
  EXPECT_TRUE(h->log_has("the puzzle is not under way"));
}

TEST_F(Well, AChapterLoadDrawsTheFoundPairsAndHintsTheFirstMissing) {
  in_puzzle(engine::Json::array({1, 0, 1, 0, 0}));
  // Elements 0 and 2 are set, so the hands of pairs 1 and 3 are gone. Three pairs remain, and the
  // first missing one is pair 2, symbols 2 and 6.
  for (int n : {1, 8, 3, 9}) EXPECT_FALSE(exists(Luther::Hand(n))) << n;
  for (int n : {2, 6, 4, 7, 5, 10}) EXPECT_TRUE(exists(Luther::Hand(n))) << n;
  EXPECT_EQ(counter(), "Pairs to find x 3");
  EXPECT_EQ(well_hint().inv_obj, Luther::Symbol(2));
  EXPECT_EQ(well_hint().use_place, Luther::Symbol(6));
  EXPECT_TRUE(room().hands_started());
}

TEST_F(Well, ADamagedSavedStateStartsThePuzzleAfresh) {
  // Not a list, a list of the wrong length, and a full-length list holding a value other than 0 or
  // 1.
  for (const engine::Json& bad : {engine::Json("x"), engine::Json::array({1, 2}), engine::Json::array({1, 0, 7, 0, 0})}) {
    SCOPED_TRACE(bad.dump());
    h = std::make_unique<harness::Harness>();
    in_puzzle(bad);
    EXPECT_EQ(pairs(), engine::Json::array({0, 0, 0, 0, 0}));
    EXPECT_EQ(counter(), "Pairs to find x 5");
    // Symbols 3 and 9 form pair 3, so element 2 must be set, which shows that the repaired list
    // can be played on.
    pick(3, 0.5);
    pick(9, 2.5);
    EXPECT_EQ(pairs(), engine::Json::array({0, 0, 1, 0, 0}));
  }
}

TEST_F(Well, TheLastPairSlidesThePanelOutOpensTheStashAndThenWins) {
  // Only pair 5 is missing, so the next match ends the puzzle.
  in_puzzle(engine::Json::array({1, 1, 1, 1, 0}));
  pick(10, 0.4);
  pick(5, 1.9);  // the symbol shown, then the hands' withdrawal
  EXPECT_FALSE(done("win_well"));
  // Input stays locked through the whole closing sequence, and the win is recorded only at its
  // end.
  EXPECT_TRUE(locked());
  advance(0.7);  // the panel's slide
  EXPECT_FALSE(done("win_well"));
  EXPECT_DOUBLE_EQ(prop(Luther::kPanel, "x").get<double>(), Luther::kPanelOut);
  advance(1.7);  // the stash
  EXPECT_TRUE(done("win_well"));
  EXPECT_FALSE(locked());
  EXPECT_FALSE(exists(Luther::kPanel));
  for (int n = 1; n <= Luther::kSymbols; ++n) EXPECT_FALSE(exists(Luther::Hand(n)));
  EXPECT_DOUBLE_EQ(frame(Luther::kStash), 400);
  EXPECT_TRUE(takes_input("spr_well_fireproofliquid"));
  // Later picks are refused.
  E().run_text_call("rm_outsideluthershouse.ChooseSymbol(1)");
  EXPECT_EQ(room().chosen(), 0);
}

}  // namespace
}  // namespace well_test
