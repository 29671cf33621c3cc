// Chapter 3's tables after a chapter load: the shared checks every chapter's tables pass, and
// the places in the quest order that chapter 3's hint and replay rely on.
#include <algorithm>
#include <map>
#include <vector>

#include "chapter/chapter_tables_checks.hpp"
#include "chapter3_fixture.hpp"
#include "game/core/saved_state.hpp"

namespace tables_test {
namespace {

using level3test::Chapter3;

struct Tables : Chapter3 {
  void SetUp() override {
    h->add_fresh_profile();
    enter_chapter();
    ASSERT_EQ(E().current_start().level, "level3");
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

// The sheriff's yard marks the pliers, pump and tire together; no player drop makes it.
TEST_F(Tables, NoUsedItemCanBeMissingFromTheHand) {
  chaptertest::ExpectNoUsedItemMissingFromTheHand(*this, {"use_plierspumptire"});
}

TEST_F(Tables, TheChapterStartsOnTheBridgeAndKeepsItsOwnRows) {
  EXPECT_EQ(tables().room_names.front(), "rm_lvl3bridge");
  EXPECT_EQ(tables().progress_names.front(), "beg_level3");
  // The chapter's own rows; the modules hold their results' hints with more at run time.
  chaptertest::ExpectOwnRowsKept(game::Level3::ChapterTables3().progress_blockeduse, tables().progress_blockeduse);
  chaptertest::ExpectOwnRowsKept(game::Level3::ChapterTables3().progress_multyuse, tables().progress_multyuse);
  const std::map<std::string, int> parts = {{"use_hearthtile", 3}, {"use_sphere", 3}, {"use_woodenpart", 5}};
  for (const auto& [event, count] : parts) {
    const auto& rows = tables().progress_multyobj;
    const auto it = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.event == event; });
    ASSERT_NE(it, rows.end()) << event;
    EXPECT_EQ(it->parts, count) << event;
  }
  ASSERT_TRUE(tables().dlg_witems_names.has_value());
  EXPECT_EQ(*tables().dlg_witems_names,
            (std::vector<std::string>{"obj_lvl3bridge_dialog_karen3", "obj_insidehouse_dialog_oliver2",
                                      "obj_graveyard_dialog_sheriffandkaren1"}));
}

// Places (from 1) in the quest order: where each place's run begins, and both ends of every
// multi-use and blocked-use row.
TEST_F(Tables, TheEventsStandAtTheirPlacesInTheQuestOrder) {
  const std::pair<const char*, long> places[] = {
      // the runs of the places
      {"beg_level3", 1}, {"win_inthepast", 7}, {"opn_graveyard", 8}, {"win_throughforest", 44},
      {"opn_atsheriffhouse", 45}, {"opn_insidehouse", 63}, {"use_plierspumptire", 106}, {"opn_atluthershouse", 107},
      {"win_traps", 138}, {"opn_luthersroom", 139}, {"win_bookcase", 163}, {"use_lvl3hohammer", 164},
      {"win_collection", 176}, {"opn_luthersroomafterho", 177}, {"tutor_25", 181},
      // the multi-use rows
      {"use_lvl3whiskeybottle", 62}, {"use_oddcrystal", 67}, {"use_strawdoll1", 29}, {"use_lvl3sealofpast", 5},
      {"use_pruners1", 101}, {"use_pruners2", 117}, {"get_pruners", 92}, {"use_lvl3lighter1", 9},
      {"use_lvl3lighter2", 37}, {"use_lvl3lighter3", 180}, {"get_lvl3lighter", 3}, {"use_holvl3pruner", 42},
      {"use_holvl3axe", 43}, {"use_flaregun", 40}, {"use_realhook", 178}, {"use_lvl3howing", 175},
      // the blocked-use rows
      {"clk_lvl3bridgesecond", 4}, {"get_corkscrew", 127}, {"win_release", 125}, {"use_lantern", 39},
      {"opn_atsheriffhousedlg", 61}, {"use_pliers", 103}, {"use_functioningpump", 104}, {"use_tire", 105},
      {"use_barnkey", 57}, {"use_amuletmotorcycle", 71}, {"win_treehouse", 60}, {"use_signet", 147},
      {"use_loadedflaregun", 110}, {"use_chain", 133}, {"use_poker", 90}, {"use_scarecrowheart", 153},
      {"use_poison", 130}, {"use_familyphoto", 113}, {"use_canwithgas", 179}, {"clk_removetentcloth", 140},
      {"clk_drinkwhiskey", 94}, {"use_glasses", 93},
  };
  for (const auto& [event, place] : places) EXPECT_EQ(index_of(event) + 1, place) << event;
}

// The hint's rules read the first row of an event: the rows the chapter's opening relies on.
TEST_F(Tables, TheStartingItemsAreUsableFromTheStartAndTheSealWaitsForTheTreachery) {
  auto prerequisite = [](const std::vector<game::HintRow>& rows, const std::string& event) {
    for (const auto& r : rows)
      if (r.event == event) return r.prerequisite;
    return std::string();
  };
  for (const char* use : {"use_lvl3whiskeybottle", "use_oddcrystal", "use_strawdoll1", "use_lvl3sealofpast"})
    EXPECT_EQ(prerequisite(tables().progress_multyuse, use), "beg_level3") << use;
  EXPECT_EQ(prerequisite(tables().progress_blockeduse, "use_lvl3sealofpast"), "clk_lvl3bridgesecond");
  EXPECT_EQ(prerequisite(tables().progress_blockeduse, "use_lvl3whiskeybottle"), "opn_atsheriffhousedlg");
  for (const char* find : {"use_lvl3hohammer", "use_lvl3hoskull", "use_lvl3howing"})
    EXPECT_EQ(prerequisite(tables().progress_multyuse, find), "win_bookcase") << find;
}

// The hint reads the tables as the rooms will fill them: with records for the bridge's first
// click, the seal's use and the hearth tile's use, the seal waits for the treachery although it is
// in hand, and the tile waits for all three parts, found in any order.
TEST_F(Tables, TheHintHoldsTheSealUntilTheTreacheryAndTheTileUntilAllItsParts) {
  game::SavedState saved(E());
  auto set = [&](const std::vector<std::string>& events) {
    for (const std::string& ev : tables().progress_names) saved.set_event("std", ev, chaptertest::kUndone);
    for (const std::string& ev : events) saved.set_event("std", ev, chaptertest::kDone);
  };
  tables().hint["clk_lvl3bridgefirst"] = {.type = "click", .room = "rm_lvl3bridge", .use_place = "obj_first"};
  tables().hint["use_lvl3sealofpast"] = {.type = "use", .room = "rm_lvl3bridge", .use_place = "obj_seal",
                                         .inv_obj = "inv_lvl3sealofpast"};
  tables().hint["use_hearthtile"] = {.type = "use", .room = "rm_insidehouse", .use_place = "obj_hearth",
                                     .inv_obj = "inv_hearthtile"};
  auto hint_in = [&](const std::string& room) {
    const auto at = ctx().cmn.hint_search().FindCurrentHintPlace(room);
    return at ? *at : std::string();
  };
  const struct {
    std::vector<std::string> done;
    const char* room;
    const char* hinted;
  } cases[] = {
      {{"beg_level3"}, "rm_lvl3bridge", "clk_lvl3bridgefirst"},
      {{"beg_level3", "clk_lvl3bridgefirst", "get_lvl3lighter"}, "rm_lvl3bridge", "clk_lvl3bridgesecond"},
      {{"beg_level3", "clk_lvl3bridgefirst", "get_lvl3lighter", "clk_lvl3bridgesecond"}, "rm_lvl3bridge",
       "use_lvl3sealofpast"},
      // the house's free pick-ups taken: the tiles' use is all that is left there
      {{"beg_level3", "get_chopsticks", "get_paint", "get_snowball", "get_hearthtile1", "get_hearthtile3"},
       "rm_insidehouse", ""},
      {{"beg_level3", "get_chopsticks", "get_paint", "get_snowball", "get_hearthtile3", "get_hearthtile2",
        "get_hearthtile1"},
       "rm_insidehouse", "use_hearthtile"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.done.back());
    set(c.done);
    EXPECT_EQ(hint_in(c.room), c.hinted);
  }
}

TEST_F(Tables, TheMapShowsTheChaptersSixRoomsWithOnlyTheBridgeOpen) {
  const std::map<std::string, std::vector<int>> rooms = {
      {"rm_lvl3bridge", {1, 0, 99, 0, 2}},    {"rm_graveyard", {0, 0, 2, 0, 3}},   {"rm_atsheriffhouse", {0, 0, 2, 0, 2}},
      {"rm_insidehouse", {0, 0, 1, 0, 3}},    {"rm_atluthershouse", {0, 0, 4, 0, 2}}, {"rm_luthersroom", {0, 0, 99, 0, 3}},
  };
  for (const auto& [room, want] : rooms) {
    ASSERT_TRUE(tables().map_rooms.contains(room)) << room;
    const auto& r = tables().map_rooms.at(room);
    EXPECT_EQ((std::vector<int>{r.open, r.tasks_done, r.open_tasks, r.blocked, r.collectables}), want) << room;
    // the map layout holds each room's picture, attached with the chapter's map group
    EXPECT_TRUE(exists("spr_int_map_" + room)) << room;
  }
  EXPECT_EQ(E().scene().parent_of("obj_int_map_back_level3"), "int_map_impl");
}

// The empty flare gun is no event of the chapter: a write to it is refused with a warning and
// nothing is recorded, while the flare gun's own take and use stay in the order.
TEST_F(Tables, TheEmptyFlareGunIsNoEventAndAWriteToItIsIgnored) {
  EXPECT_EQ(index_of("get_emptyflaregun"), -1);
  services().flags().SetEventDone("get_emptyflaregun");
  EXPECT_FALSE(done("get_emptyflaregun"));
  EXPECT_EQ(game::SavedState(E()).event("std", "get_emptyflaregun"), nullptr);
  EXPECT_TRUE(h->log_has("SetEventDone: the event 'get_emptyflaregun' has no record under the progress 'std'"));
  EXPECT_LT(index_of("get_flaregun"), index_of("use_flaregun"));
  EXPECT_LT(index_of("get_loadedflaregun"), index_of("use_loadedflaregun"));
}

// The global tasks in the order the quest sets them, with the event that sets each.
const chaptertest::GlobalTasks kGlobalTasks = {
    {21, "beg_level3"},         {22, "use_lvl3sealofpast"},    {23, "opn_graveyard"},   {24, "get_flaregun"},
    {25, "opn_atsheriffhouse"}, {26, "opn_atsheriffhousedlg"}, {27, "get_familyphoto"}, {28, "use_loadedflaregun"},
    {29, "win_release"}, {30, "win_collection"}};

TEST_F(Tables, TheReplayedHandlersSetTheGlobalTasksInOrder) {
  chaptertest::ExpectReplayedHandlersSetTheGlobalTasksInOrder(*this, kGlobalTasks);
}

TEST_F(Tables, NoEventThatClosesRoomsForGoodLeavesAnItemOfThemUntaken) {
  const auto closeups = chaptertest::WalkLeavingCloseUpPickUps(*this).closeups_closed;
  chaptertest::Restart(*this);
  chaptertest::ExpectNothingLeftInRoomsClosedForGood(*this, chaptertest::RoomsClosedForGood(*this), true, closeups);
}

// Leaving every pick-up of the close-ups lying, no place that still holds something is covered at
// its hint point by another place live at the same time.
TEST_F(Tables, NoPlaceThatStillHoldsSomethingIsCoveredAtItsHintPoint) {
  EXPECT_EQ(chaptertest::WalkLeavingCloseUpPickUps(*this).covered, std::vector<std::string>{});
}

}  // namespace
}  // namespace tables_test
