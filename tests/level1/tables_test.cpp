// Chapter 1's tables after a chapter load, checked against what the loaded modules name and
// against the orders the chapter's quest needs: every named event has a record, prerequisites
// come first, no used item can be missing from the hand, the global tasks only go forward.
#include <set>
#include <vector>

#include "chapter/chapter_tables_checks.hpp"
#include "chapter1_fixture.hpp"

namespace tables_test {
namespace {

using level1test::Chapter1;

struct Tables : Chapter1 {
  void SetUp() override {
    h->add_fresh_profile();
    enter_chapter();
    ASSERT_EQ(E().current_start().level, "level1");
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

// Every use needs its item in hand from an earlier event: a multi-use row, all parts of a
// multi-part row, or get_<name>. Only the combination marks that no player drops are exempt.
TEST_F(Tables, NoUsedItemCanBeMissingFromTheHand) {
  chaptertest::ExpectNoUsedItemMissingFromTheHand(*this, {"use_glovesscrewdriver", "use_buttonplugscrewdriver"});
}

// The orders the chapter's rooms and composite items rely on at a replay.
TEST_F(Tables, TheQuestOrderKeepsWhatTheReplayReliesOn) {
  const std::vector<std::string> highway = {
      "beg_level1",       "tutor_enable", "clk_onhighwayfirst", "tutor_1",       "clk_readnotebook", "tutor_10",
      "tutor_3",          "get_newbelt",  "opn_hood2",          "tutor_4",       "clk_removetornbelt", "use_newbelt",
      "tutor_17",         "clk_startdialogue", "clk_chargerwire", "clk_onplug1", "clk_onplug2",      "opn_onhighwaydlg"};
  for (std::size_t i = 1; i < highway.size(); ++i)
    EXPECT_LT(index_of(highway[i - 1]), index_of(highway[i])) << highway[i - 1] << " before " << highway[i];
  const struct {
    const char* before;
    const char* after;
  } pairs[] = {
      // composite items: received before the uses inside them, results after the uses
      {"get_brokenladder", "use_nails"},  {"get_brokenladder", "use_planks"}, {"use_nails", "use_clawhammer3"},
      {"use_planks", "use_clawhammer3"},  {"use_clawhammer3", "get_ladder"},  {"get_casewithsecret", "use_spinner"},
      {"use_spinner", "clk_spinner1"},    {"use_spinner", "clk_spinner2"},    {"use_spinner", "clk_spinner3"},
      {"clk_spinner1", "get_skullamulet"}, {"clk_spinner2", "get_skullamulet"}, {"clk_spinner3", "get_skullamulet"},
      {"get_townmap", "use_incompleteaddress"}, {"use_incompleteaddress", "win_townmap"},
      {"win_townmap", "get_policedepartmentaddress"}, {"get_hook", "use_rope"}, {"use_rope", "get_ropewithhook"},
      {"get_cannedfood", "use_sleepingdraught"}, {"get_cannedfood", "use_opener"},
      {"use_sleepingdraught", "get_sleepingcannedfood"}, {"use_opener", "get_sleepingcannedfood"},
      // the balcony hands the silver eye over before the street's use takes it
      {"win_onbalcony", "use_silvereye"},
      // the diary opens its scene; the map's tutorial follows the notebook's
      {"get_diary", "opn_story"}, {"opn_story", "win_story"}, {"tutor_10", "opn_maptutor"},
      // a zoom that closes for good once two items are taken: everything else in it comes first
      {"use_bicyclehorn", "get_ruler"}, {"use_bicyclehorn", "get_compasses"}, {"clk_opencase", "get_ruler"},
      {"get_mousefigurine", "get_compasses"}, {"get_nails1", "get_ruler"}, {"get_brokenladder", "get_ruler"},
      {"use_deodorant", "get_ruler"}, {"use_lighter", "get_ruler"}, {"get_coin2", "get_ruler"},
      {"use_file", "get_stashscheme"}, {"clk_unfoldlist", "get_stashscheme"}, {"get_keycard", "get_stashscheme"},
      {"use_policebadge", "get_brooch"}, {"use_tile", "win_intrunk"}, {"clk_opentrunk", "use_tile"},
      {"get_wallplug", "use_tile"}, {"use_karensmedallion", "get_ldmonogram"}, {"use_halo", "get_ldmonogram"},
      {"use_compartmentcover", "get_ldmonogram"}, {"get_lightstruckphoto", "get_ldmonogram"}, {"use_bowl", "get_rope"},
      {"get_battery", "get_rope"}, {"get_bronzeeye", "get_tile1"}, {"get_coin1", "use_ouroborosring"},
      {"get_opener", "get_brooch"}, {"get_spinner1", "get_policeknife"}, {"use_pencil", "get_deodorant"},
      {"clk_sortingoutthings2", "get_deodorant"}, {"get_clawhammer", "get_deodorant"},
      {"get_screwdriver", "get_deodorant"},
  };
  for (const auto& p : pairs) {
    EXPECT_GE(index_of(p.before), 0) << p.before;
    EXPECT_LT(index_of(p.before), index_of(p.after)) << p.before << " before " << p.after;
  }
}

TEST_F(Tables, TheChaptersTutorialsAreListed) {
  std::vector<std::string> tutorials = {"tutor_enable", "tutor_22", "opn_maptutor"};
  for (int i = 1; i <= 18; ++i) tutorials.push_back("tutor_" + std::to_string(i));
  for (const auto& t : tutorials) EXPECT_GE(index_of(t), 0) << t;
}

// The global tasks in the order the quest sets them, with the event that sets each (the bridge's
// first entry sets 10 before its dialog sets 8).
const chaptertest::GlobalTasks kGlobalTasks = {
    {1, "beg_level1"},          {2, "opn_neartowngates"}, {3, "clk_streetfirst"},
    {4, "clk_courtyardfirst"},  {5, "clk_nearpolicedepartmentfirst"}, {6, "opn_policedepartment"},
    {7, "get_sleepingdraught"}, {10, "opn_bridge"},       {8, "opn_bridgedlg"},
    {9, "get_karensmedallion"},
};

TEST_F(Tables, TheEventsThatSetTheGlobalTasksComeInTheirOrder) { chaptertest::ExpectGlobalTaskEventsInOrder(*this, kGlobalTasks); }

// Stepping through the quest order as the cheat panel's step does, the handlers of the modules
// built so far set the global tasks in the quest's order.
TEST_F(Tables, TheReplayedHandlersSetTheGlobalTasksInOrder) { chaptertest::ExpectReplayedHandlersSetTheGlobalTasksInOrder(*this, kGlobalTasks); }

// Stepping through the quest order as the cheat panel's step does, a room the map blocks and
// never opens again is closed for good by the event that blocked it last. From a save just before
// such an event with every pick-up of its rooms left lying, the event's handlers leave none of
// them untaken.
TEST_F(Tables, NoEventThatClosesRoomsForGoodLeavesAnItemOfThemUntaken) {
  const auto closeups = chaptertest::WalkLeavingCloseUpPickUps(*this).closeups_closed;
  chaptertest::Restart(*this);
  const auto closes = chaptertest::RoomsClosedForGood(*this);
  ASSERT_TRUE(closes.contains("get_karensmedallion"));
  EXPECT_EQ(closes.at("get_karensmedallion"), (std::set<std::string>{"rm_investigationroom", "rm_policedepartment"}));
  chaptertest::ExpectNothingLeftInRoomsClosedForGood(*this, closes, true, closeups);
}

// Leaving every pick-up of the close-ups lying, no place that still holds something is covered at
// its hint point by another place live at the same time.
TEST_F(Tables, NoPlaceThatStillHoldsSomethingIsCoveredAtItsHintPoint) {
  EXPECT_EQ(chaptertest::WalkLeavingCloseUpPickUps(*this).covered, std::vector<std::string>{});
}


}  // namespace
}  // namespace tables_test
