// The old car's eight-word search: the words found in any order, the interface held off while
// finds animate, the hint to the first word not found, the win that opens the box on the seal
// part and the paint brush, and a win cut short run again at the next opening.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/widgets/interface.hpp"
#include "lvl4bridge_fixture.hpp"

namespace oldcar_test {
namespace {

using namespace bridgetest;

std::string ItemOf(int n) { return "spr_oldcar_miniho_item_" + std::to_string(n); }

struct Search : Bridge {
  bool interface_input() { return prop(game::Interface::kOriginHub, "input") == true; }
  void SetUp() override {
    Events ev = DoneBefore("win_oldcar");
    start(ev);
    oldcar();
  }
};

TEST_F(Search, TheEightWordsAreFoundInAnyOrderAndTheHintNamesTheFirstMissing) {
  const std::vector<std::vector<int>> orders = {{1, 2, 3, 4, 5, 6, 7, 8}, {8, 6, 4, 2, 7, 5, 3, 1}, {3, 1, 8, 2, 6, 4, 7, 5}};
  for (const auto& order : orders) {
    SCOPED_TRACE(::testing::PrintToString(order));
    h = std::make_unique<harness::Harness>();
    SetUp();
    std::vector<int> expect(RmLvl4bridge::kSearchItems, 0);
    for (std::size_t i = 0; i < order.size(); ++i) {
      EXPECT_EQ(hint_target(), ItemOf(static_cast<int>(std::find(expect.begin(), expect.end(), 0) - expect.begin()) + 1));
      find(order[i]);
      expect[order[i] - 1] = 1;
      EXPECT_EQ(found(), expect);
      const std::string word = "txt_oldcar_miniho_" + std::to_string(order[i]);
      EXPECT_NEAR(prop(word, "r").get<double>(), 0.4, 1e-6);
      EXPECT_EQ(alpha("spr_oldcar_miniho_line_" + std::to_string(order[i])), 1);
      if (i + 1 < order.size()) {
        EXPECT_FALSE(done("win_oldcar"));
      }
    }
    advance(3);
    EXPECT_TRUE(done("win_oldcar"));
    EXPECT_FALSE(locked());
    EXPECT_FALSE(exists(RmLvl4bridge::kSearchPanel));
    EXPECT_EQ(frame("anm_oldcar_skeletonbox"), 400);
    EXPECT_TRUE(takes_input("spr_oldcar_sealpart1"));
    EXPECT_TRUE(takes_input("spr_oldcar_paintbrush"));
    EXPECT_EQ(alpha("spr_lvl4bridge_oldcar_miniho_after"), 1);
  }
}

TEST_F(Search, FindsInQuickSuccessionHoldTheInterfaceUntilTheLastEnds) {
  ASSERT_TRUE(click(ItemOf(1)));
  advance(0.4);
  ASSERT_TRUE(click(ItemOf(2)));
  advance(0.4);
  ASSERT_TRUE(click(ItemOf(3)));
  EXPECT_EQ(room().oldcar()->in_flight(), 3);
  advance(0.6);  // the first find has ended
  EXPECT_EQ(room().oldcar()->in_flight(), 2);
  EXPECT_FALSE(interface_input()) << "the interface stays off while finds animate";
  advance(1.0);
  EXPECT_EQ(room().oldcar()->in_flight(), 0);
  EXPECT_TRUE(interface_input());
  EXPECT_EQ(hint_target(), ItemOf(4));
}

TEST_F(Search, AFoundItemCountsOnceAndReopeningShowsItGone) {
  find(4);
  EXPECT_FALSE(takes_input(ItemOf(4))) << "a found item does not count again";
  EXPECT_EQ(found(), (std::vector<int>{0, 0, 0, 1, 0, 0, 0, 0}));
  close_zoom();
  oldcar();
  EXPECT_FALSE(exists(ItemOf(4)));
  EXPECT_FALSE(exists(ItemOf(4) + "_sh"));
  EXPECT_TRUE(exists(ItemOf(3))) << "item 3 has no shadow and stays";
}

TEST_F(Search, ALastFindWhileAnotherAnimatesWinsOnlyOnceBothEnd) {
  for (int n = 1; n <= 6; ++n) find(n);
  ASSERT_TRUE(click(ItemOf(7)));
  advance(0.5);
  ASSERT_TRUE(click(ItemOf(8)));
  advance(0.8);  // the seventh has ended, the eighth still animates
  EXPECT_EQ(room().oldcar()->in_flight(), 1);
  EXPECT_FALSE(locked()) << "the win waits for the last find";
  EXPECT_EQ(found(), std::vector<int>(8, 1));
  advance(3);
  EXPECT_TRUE(done("win_oldcar"));
}

// All eight saved found but the win not done: the next opening plays the win.
TEST_F(Bridge, AWinCutShortRunsAgainAtTheNextOpening) {
  Events ev = DoneBefore("win_oldcar");
  ev["win_oldcar"] = {{"done", 0}, {"state", {1, 1, 1, 1, 1, 1, 1, 1}}};
  start(ev);
  EXPECT_FALSE(done("win_oldcar"));
  oldcar();
  advance(3);
  EXPECT_TRUE(done("win_oldcar"));
  EXPECT_TRUE(takes_input("spr_oldcar_paintbrush"));
}

// A damaged saved state starts the search afresh.
TEST_F(Bridge, ADamagedSearchStateStartsWithNothingFound) {
  for (const engine::Json& bad : {engine::Json("x"), engine::Json({1, 2}), engine::Json({1, 1, 1, 9, 1, 1, 1, 1})}) {
    SCOPED_TRACE(bad.dump());
    h = std::make_unique<harness::Harness>();
    Events ev = DoneBefore("win_oldcar");
    ev["win_oldcar"] = {{"done", 0}, {"state", bad}};
    start(ev);
    oldcar();
    EXPECT_EQ(found(), std::vector<int>(8, 0));
    EXPECT_EQ(hint_target(), ItemOf(1));
  }
}

}  // namespace
}  // namespace oldcar_test
