// Chapter 2's tables after a chapter load: the shared checks every chapter's tables pass, and
// the orders chapter 2's quest relies on.
#include <set>
#include <vector>

#include "chapter/chapter_tables_checks.hpp"
#include "chapter2_fixture.hpp"

namespace tables_test {
namespace {

using level2test::Chapter2;

struct Tables : Chapter2 {
  void SetUp() override {
    h->add_fresh_profile();
    enter_chapter();
    ASSERT_EQ(E().current_start().level, "level2");
  }
};

TEST_F(Tables, EveryEventTheLoadedModulesNameHasARecordInTheQuestOrder) { chaptertest::ExpectEveryNamedEventListed(*this); }

TEST_F(Tables, EveryListedEventHasItsRecordAfterTheLoad) { chaptertest::ExpectEveryListedEventHasItsRecord(*this); }

TEST_F(Tables, EveryRoomOfTheChaptersAssetsIsListed) { chaptertest::ExpectEveryRoomOfTheAssetsListed(*this); }

TEST_F(Tables, TheUseRowsHoldTheirUsesAndPartCounts) { chaptertest::ExpectTheUseRowsHoldTheirUses(*this); }

TEST_F(Tables, TheMapHoldsTheQuestRoomsWithOnlyTheFirstOpen) { chaptertest::ExpectTheMapHoldsTheQuestRooms(*this); }

TEST_F(Tables, PrerequisitesComeBeforeTheirEvents) { chaptertest::ExpectPrerequisitesFirst(*this); }

TEST_F(Tables, NoEventOrModuleIsListedTwice) { chaptertest::ExpectNothingListedTwice(*this); }

TEST_F(Tables, EveryModuleTheTablesNameIsBuilt) { chaptertest::ExpectEveryModuleBuilt(*this); }

// The square sets and tests the kaleidoscope's keys as a flag: no player drop makes it.
TEST_F(Tables, NoUsedItemCanBeMissingFromTheHand) {
  chaptertest::ExpectNoUsedItemMissingFromTheHand(*this, {"use_kaleidoscopekeys"});
}

TEST_F(Tables, TheQuestOrderRunsFromTheChaptersBeginningToItsLastTutorial) {
  EXPECT_EQ(tables().progress_names.front(), "beg_level2");
  EXPECT_EQ(tables().progress_names.back(), "tutor_21");
  // The sixth row holds the archive door's wheels, which the lady's run re-keys.
  ASSERT_GE(tables().progress_blockeduse.size(), 6u);
  EXPECT_EQ(tables().progress_blockeduse[5].event, "use_codewheel");
}

// The orders the chapter's rooms rely on at a replay.
TEST_F(Tables, TheQuestOrderKeepsWhatTheReplayReliesOn) {
  const struct {
    const char* before;
    const char* after;
  } pairs[] = {
      // items put in hand before the events that take them
      {"beg_level2", "use_fireextinguisher"}, {"win_ruins", "use_gasmask"}, {"win_shot", "get_blankammo"},
      {"get_ingredientlist", "get_herbalbrew"},
      // the fight's chain
      {"opn_neartown", "use_fireextinguisher"}, {"use_fireextinguisher", "use_gasmask"}, {"use_gasmask", "use_lvl2gun"},
      {"use_lvl2gun", "win_shot"},
      // the ruins' in-scene actions before its win
      {"use_holvl2axe", "win_ruins"}, {"clk_holvl2toaster", "win_ruins"}, {"clk_holvl2case", "win_ruins"},
      {"clk_holvl2raven", "win_ruins"},
      // a zoom's events before the event that closes its gate: the scaffolds box's gear comes
      // free with the solvent, the stove's amulet before the brew's take
      {"use_solvent", "get_gear2"}, {"get_anchovyamulet", "get_herbalbrew"},
      // the reception is blocked by the lollipop before the cracker opens it again
      {"get_lollipop", "opn_neararchivecracker"},
  };
  for (const auto& p : pairs) {
    EXPECT_GE(index_of(p.before), 0) << p.before;
    EXPECT_LT(index_of(p.before), index_of(p.after)) << p.before << " before " << p.after;
  }
  // every opening of a map room comes before the dialog that blocks them for good
  for (const char* opening : {"opn_neararchive", "opn_reception", "opn_neararchivecracker", "opn_archive",
                              "opn_nearhouse", "opn_livingroom", "opn_kitchen"})
    EXPECT_LT(index_of(opening), index_of("opn_livingroomdlg")) << opening;
}

// The global tasks in the order the quest sets them, with the event that sets each.
const chaptertest::GlobalTasks kGlobalTasks = {
    {11, "beg_level2"},   {12, "win_ruins"},          {13, "opn_neararchive"},    {14, "get_lollipop"},
    {15, "clk_hidinginwardrobe"}, {16, "opn_archive"}, {17, "opn_archiveaftermg"}, {18, "clk_nearhousefirst"},
    {19, "get_ingredientlist"}, {20, "opn_kitchenvoc"},
};

TEST_F(Tables, TheEventsThatSetTheGlobalTasksComeInTheirOrder) { chaptertest::ExpectGlobalTaskEventsInOrder(*this, kGlobalTasks); }

TEST_F(Tables, TheReplayedHandlersSetTheGlobalTasksInOrder) {
  chaptertest::ExpectReplayedHandlersSetTheGlobalTasksInOrder(*this, kGlobalTasks);
}

// Some events close rooms that hold no pick-up: only those with pick-ups are checked.
TEST_F(Tables, NoEventThatClosesRoomsForGoodLeavesAnItemOfThemUntaken) {
  const auto closeups = chaptertest::WalkLeavingCloseUpPickUps(*this).closeups_closed;
  ASSERT_TRUE(closeups.contains("opn_livingroomdlg"));
  EXPECT_TRUE(closeups.at("opn_livingroomdlg").contains("zz_stove"));
  chaptertest::Restart(*this);
  chaptertest::ExpectNothingLeftInRoomsClosedForGood(*this, chaptertest::RoomsClosedForGood(*this), false, closeups);
}

// Leaving every pick-up of the close-ups lying, no place that still holds something is covered at
// its hint point by another place live at the same time. The second item in the cupboard takes
// the pot along.
TEST_F(Tables, NoPlaceThatStillHoldsSomethingIsCoveredAtItsHintPoint) {
  const auto walk = chaptertest::WalkLeavingCloseUpPickUps(
      *this, {{"use_russiandollset", {"get_cookingpot"}}, {"use_hintpiece", {"get_cookingpot"}}});
  EXPECT_EQ(walk.covered, std::vector<std::string>{});
}

}  // namespace
}  // namespace tables_test
