// The bonus chapter's tables after a chapter load: the shared checks every chapter's tables
// pass, and the places in the quest order that the chapter's hint and replay rely on.
#include <algorithm>
#include <map>
#include <vector>

#include "chapter/chapter_tables_checks.hpp"
#include "chapter4_fixture.hpp"
#include "game/core/saved_state.hpp"

namespace tables_test {
namespace {

using level4test::Chapter4;

struct Tables : Chapter4 {
  void SetUp() override {
    h->add_fresh_profile();
    enter_chapter();
    ASSERT_EQ(E().current_start().level, "level4");
  }
  static std::string prerequisite(const std::vector<game::HintRow>& rows, const std::string& event) {
    for (const auto& r : rows)
      if (r.event == event) return r.prerequisite;
    return "";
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

// The combination events are marked by the action that completes their last component.
TEST_F(Tables, NoUsedItemCanBeMissingFromTheHand) {
  chaptertest::ExpectNoUsedItemMissingFromTheHand(*this,
                                                  {"use_tapebulb", "use_switchantenna", "use_flintpapers", "use_fingers"});
}

TEST_F(Tables, TheChapterStartsOnTheFarmAndKeepsItsOwnRows) {
  EXPECT_EQ(tables().room_names.front(), "rm_onfarm");
  EXPECT_EQ(tables().progress_names.front(), "beg_level4");
  EXPECT_EQ(tables().progress_names.back(), "tutor_28");
  // The chapter's own rows; the modules hold their results' hints with more at run time.
  chaptertest::ExpectOwnRowsKept(game::Level4::ChapterTables4().progress_multyuse, tables().progress_multyuse);
  chaptertest::ExpectOwnRowsKept(game::Level4::ChapterTables4().progress_blockeduse, tables().progress_blockeduse);
  const std::map<std::string, int> parts = {{"use_badge", 3}, {"use_card", 4}, {"use_coloredglass", 4}, {"use_sealpart", 3}};
  for (const auto& [event, count] : parts) {
    const auto& rows = tables().progress_multyobj;
    const auto it = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.event == event; });
    ASSERT_NE(it, rows.end()) << event;
    EXPECT_EQ(it->parts, count) << event;
  }
  ASSERT_TRUE(tables().dlg_witems_names.has_value());
  EXPECT_EQ(*tables().dlg_witems_names,
            (std::vector<std::string>{"obj_bigbarn_dialog_greg1", "obj_bigbarn_dialog_greg2"}));
  EXPECT_TRUE(tables().relations.is_object());
}

// The rows the hint reads first: the scenes' rewards, the numbered uses and the places that
// wait for another event.
TEST_F(Tables, TheRowsNameTheirPrerequisites) {
  const struct {
    const char* event;
    const char* multyuse;
    const char* blocked;
  } rows[] = {
      {"use_axe", "win_belongings", ""},       {"use_unusualkey", "win_insidefountain", ""},
      {"use_candles", "win_inpictures", ""},   {"use_pocketwatch", "win_insidedebris", ""},
      {"use_lvl4knife2", "get_lvl4knife", "use_mailflag"}, {"use_flint2", "get_flint", ""},
      {"use_cobblestone3", "get_cobblestone", "use_pocketwatch"}, {"clk_holvl4pencilcase", "clk_shoot2", ""},
      {"use_handsaw", "", "use_farmkey"},      {"use_firecracker", "", "clk_tierope"},
      {"use_lewislocket", "", "use_badge"},    {"use_unusualeyepiece", "", "use_improvisedbridge"},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(prerequisite(tables().progress_multyuse, r.event), r.multyuse) << r.event;
    EXPECT_EQ(prerequisite(tables().progress_blockeduse, r.event), r.blocked) << r.event;
  }
}

// The hint reads the tables as the rooms will fill them: the badge's use waits for its three
// parts, found in any order, and Lewis's locket waits for the badge although it is in hand.
TEST_F(Tables, TheHintHoldsTheBadgeUntilAllItsPartsAndTheLocketUntilTheBadge) {
  game::SavedState saved(E());
  auto set = [&](const std::vector<std::string>& events) {
    for (const std::string& ev : tables().progress_names) saved.set_event("ext", ev, chaptertest::kUndone);
    for (const std::string& ev : events) saved.set_event("ext", ev, chaptertest::kDone);
  };
  // Only the two held records compete for the hint in the dining room.
  std::erase_if(tables().hint, [](const auto& kv) { return kv.second.room == "rm_diningroom"; });
  tables().hint["use_badge"] = {.type = "use", .room = "rm_diningroom", .use_place = "obj_armchair_use_badge",
                                .inv_obj = "inv_badge"};
  tables().hint["use_lewislocket"] = {.type = "use", .room = "rm_diningroom", .use_place = "obj_armchair_use_lewislocket",
                                      .inv_obj = "inv_lewislocket"};
  auto hint_in = [&](const std::string& room) {
    const auto at = ctx().cmn.hint_search().FindCurrentHintPlace(room);
    return at ? *at : std::string();
  };
  const struct {
    std::vector<std::string> done;
    const char* hinted;
  } cases[] = {
      {{"beg_level4", "get_badge1", "get_badge3", "get_lewislocket"}, ""},
      {{"beg_level4", "get_badge3", "get_lewislocket", "get_badge2", "get_badge1"}, "use_badge"},
      {{"beg_level4", "get_badge1", "get_badge2", "get_badge3", "get_lewislocket", "use_badge"}, "use_lewislocket"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.done.back());
    set(c.done);
    EXPECT_EQ(hint_in("rm_diningroom"), c.hinted);
  }
}

TEST_F(Tables, TheMapShowsTheChaptersNineRoomsWithOnlyTheFarmOpen) {
  const std::map<std::string, std::vector<int>> rooms = {
      {"rm_onfarm", {1, 0, 1, 0, 2}},        {"rm_diningroom", {0, 0, 4, 0, 2}},    {"rm_bigbarn", {0, 0, 1, 0, 3}},
      {"rm_townruins", {0, 0, 2, 0, 3}},     {"rm_lvl4bridge", {0, 0, 99, 0, 2}},   {"rm_outsidemansion", {0, 0, 1, 0, 2}},
      {"rm_insidemansion", {0, 0, 4, 0, 2}}, {"rm_study", {0, 0, 1, 0, 3}},         {"rm_outsideluthershouse", {0, 0, 1, 0, 2}},
  };
  for (const auto& [room, want] : rooms) {
    ASSERT_TRUE(tables().map_rooms.contains(room)) << room;
    const auto& r = tables().map_rooms.at(room);
    EXPECT_EQ((std::vector<int>{r.open, r.tasks_done, r.open_tasks, r.blocked, r.collectables}), want) << room;
    // the map layout holds each room's picture, attached with the chapter's map group
    EXPECT_TRUE(exists("spr_int_map_" + room)) << room;
  }
  EXPECT_EQ(E().scene().parent_of("obj_int_map_back_level4"), "int_map_impl");
}

// The global tasks in the order the quest sets them, with the event that sets each.
const chaptertest::GlobalTasks kGlobalTasks = {
    {40, "beg_level4"},         {41, "clk_bigbarnfirst"},  {42, "get_localmap"},         {43, "opn_townruins"},
    {44, "win_golem"},          {45, "opn_outsidemansion"}, {46, "opn_insidemansion"},   {47, "opn_study"},
    {48, "opn_outsideluthershouse"}, {49, "use_improvisedbridge"}, {50, "use_pocketwatch"}};

TEST_F(Tables, TheGlobalTaskEventsStandInTheOrderOfTheirTasks) { chaptertest::ExpectGlobalTaskEventsInOrder(*this, kGlobalTasks); }

TEST_F(Tables, TheReplayedHandlersSetTheGlobalTasksInOrder) {
  chaptertest::ExpectReplayedHandlersSetTheGlobalTasksInOrder(*this, kGlobalTasks);
}

// The walk fires the barn's dialog end (its end look takes the dialog's objects away) while the
// release that opens the dialog still plays: the dialog then names eleven objects that are gone.
constexpr int kWalkMissing = 11;

TEST_F(Tables, NoEventThatClosesRoomsForGoodLeavesAnItemOfThemUntaken) {
  h->expect_missing_objects(kWalkMissing);
  const auto closeups = chaptertest::WalkLeavingCloseUpPickUps(*this).closeups_closed;
  chaptertest::Restart(*this);
  chaptertest::ExpectNothingLeftInRoomsClosedForGood(*this, chaptertest::RoomsClosedForGood(*this), true, closeups);
}

// Leaving every pick-up of the close-ups lying, no place that still holds something is covered at
// its hint point by another place live at the same time.
TEST_F(Tables, NoPlaceThatStillHoldsSomethingIsCoveredAtItsHintPoint) {
  h->expect_missing_objects(kWalkMissing);
  EXPECT_EQ(chaptertest::WalkLeavingCloseUpPickUps(*this).covered, std::vector<std::string>{});
}

}  // namespace
}  // namespace tables_test
