// The hint place search: the first undone event of a location decides, blocked events stop it,
// any available use still comes through, multi-use and multi-part prerequisites, the parallel
// actions of the exceptions table, and which field of the record a location compares.
#include <gtest/gtest.h>

#include "harness/hint_fixture.hpp"

namespace hint_search_test {
namespace {

using hinttest::HintWorld;

struct SearchCase {
  const char* what;
  std::vector<const char*> done;
  const char* location;
  const char* expected;  // "none" when nothing is found
};

const std::vector<const char*> kHallWorkDone = {"get_lamp", "use_lamp", "clk_drawer", "win_attic"};

std::vector<const char*> With(std::vector<const char*> a, std::initializer_list<const char*> more) {
  a.insert(a.end(), more);
  return a;
}

const SearchCase kCases[] = {
    {"the first undone event of the room, passing events without a record", {}, "rm_hall", "get_lamp"},
    {"a use whose item is taken; a room finds the work of its subrooms", {"get_lamp"}, "rm_hall", "use_lamp"},
    {"a subroom compares the records' places", {"get_lamp"}, "zz_desk", "use_lamp"},
    {"a subroom does not find the room's own work", {}, "zz_desk", "none"},
    {"a block that is met lets the event through", {"get_lamp", "use_lamp"}, "zz_desk", "clk_drawer"},
    {"a blocked get at the head stops later clicks and wins of the room", kHallWorkDone, "rm_hall", "none"},
    {"a later available use still comes through", With(kHallWorkDone, {"get_lighter"}), "rm_hall", "use_lighter1"},
    {"only the first multi-use row counts; a row for a non-use does nothing", With(kHallWorkDone, {"beg_hint"}),
     "rm_hall", "none"},
    {"a met block at the head", With(kHallWorkDone, {"win_lock"}), "rm_hall", "get_rope"},
    {"a blocked use at the head answers none though later gets are available", {}, "rm_yard", "none"},
    {"an item held from the chapter start", {"beg_hint"}, "rm_yard", "use_crystal"},
    {"two of three parts are not enough", {"get_tile1", "get_tile2"}, "rm_yard", "none"},
    {"all three parts, whatever the multi-use row says", {"get_tile1", "get_tile2", "get_tile3"}, "rm_yard",
     "use_tile"},
    {"the item is taken but the use is still blocked", {"get_flare"}, "rm_yard", "none"},
    {"the first blocked-use row counts, a later one is never read", {"get_flare", "get_lamp", "use_lamp"}, "rm_yard",
     "use_flare"},
    {"a parallel action once its condition is done, blocked or not", {"get_lamp"}, "rm_yard", "clk_bell"},
    {"a parallel action that is done", {"get_lamp", "clk_bell"}, "rm_yard", "none"},
    {"a parallel action is matched by its room, not by its subroom", {"beg_hint"}, "zz_desk", "none"},
    {"a mini-game that is no map room compares the places", {}, "mg_lock", "clk_lockpin"},
    {"the next action inside the mini-game", {"clk_lockpin"}, "mg_lock", "win_lock"},
    {"a composite item's close-up", {}, "inv_complex_box", "clk_boxlid"},
    {"a prerequisite without a progress record is never met", {}, "rm_tower", "none"},
    {"a location with no work at all", {}, "rm_nowhere", "none"},
};

TEST_F(HintWorld, SearchFollowsTheQuestOrderAndThePrerequisiteTables) {
  for (const SearchCase& c : kCases) {
    SCOPED_TRACE(c.what);
    for (const std::string& ev : hinttest::kQuest) h->vy_global()["progress"]["std"][ev]["done"] = 0;
    for (const char* ev : c.done) done({ev});
    EXPECT_EQ(find(c.location), c.expected) << c.location;
  }
}

TEST_F(HintWorld, AMiniGameOnTheMapComparesTheRecordsRooms) {
  tables().map_rooms["mg_lock"] = {1, 0, 1, 0, 0};
  EXPECT_EQ(find("mg_lock"), "none");
  // As a map room it finds the room's work where its room names it.
  tables().hint["clk_lockpin"].room = "mg_lock";
  EXPECT_EQ(find("mg_lock"), "clk_lockpin");
}

TEST_F(HintWorld, WithoutAnExceptionsTableTheThirdPassIsSkipped) {
  done({"get_lamp"});
  ASSERT_EQ(find("rm_yard"), "clk_bell");
  tables().progress_exeptions.reset();
  EXPECT_EQ(find("rm_yard"), "none");
}

TEST_F(HintWorld, TheSearchReadsTheTablesAndRecordsAsTheyAreNow) {
  done({"get_lamp", "use_lamp", "clk_drawer", "win_attic"});
  ASSERT_EQ(find("rm_hall"), "none");
  // Chapter code rewrites a block's prerequisite while the game runs.
  for (auto& row : tables().progress_blockeduse)
    if (row.event == "get_rope") row.prerequisite = "win_attic";
  EXPECT_EQ(find("rm_hall"), "get_rope");
  // An event marked done drops out at once: the use behind it heads the room's work now.
  done({"get_rope"});
  EXPECT_EQ(find("rm_hall"), "none");
  done({"get_lighter"});
  EXPECT_EQ(find("rm_hall"), "use_lighter1");
  // A record's removal takes the event out of the search.
  tables().hint.erase("use_lighter1");
  EXPECT_EQ(find("rm_hall"), "clk_lockpin");
}

TEST_F(HintWorld, RecordsAddedOrMovedInPlayCountAtTheNextSearch) {
  // The search skips the records of other locations without looking them up; what it skips is
  // taken from the records as they are at each search.
  done({"get_lamp", "use_lamp", "clk_drawer"});
  ASSERT_EQ(find("zz_desk"), "none");
  game::Game& g = tables();
  g.hint["get_gem"].zz = "zz_desk";
  EXPECT_EQ(find("zz_desk"), "get_gem");
  EXPECT_EQ(find("zz_wall"), "none");
  g.hint["get_gem"].zz = "zz_wall";
  EXPECT_EQ(find("zz_desk"), "none");
  EXPECT_EQ(find("zz_wall"), "get_gem");
  g.progress_names.insert(g.progress_names.begin(), "get_deskpen");
  h->vy_global()["progress"]["std"]["get_deskpen"] = {{"done", 0}, {"start", 0}};
  EXPECT_EQ(find("zz_desk"), "none");  // no record yet
  g.hint["get_deskpen"] = {"get", "rm_hall", "zz_desk", "gzz_hall_desk", "obj_desk_drawer", "", ""};
  EXPECT_EQ(find("zz_desk"), "get_deskpen");
  EXPECT_EQ(find("rm_hall"), "get_deskpen");
}

TEST_F(HintWorld, AQuestOrderReplacedAsAChapterLoadDoesCountsAtTheNextSearch) {
  E().run_text_call("common_impl.HintIndexTables()");  // as the level load does
  ASSERT_EQ(find("rm_hall"), "get_lamp");
  // A quest of the same length in another order, moved in as the chapter load moves its tables:
  // the blocked get_rope heads the hall's work now.
  game::Game& g = tables();
  std::vector<std::string> reordered = hinttest::kQuest;
  std::swap(reordered[1], reordered[5]);
  ASSERT_EQ(reordered[1], "get_rope");
  g.progress_names = std::move(reordered);
  EXPECT_EQ(find("rm_hall"), "none");
  // The same order rewritten in place, then the level load's indexing of the tables.
  std::swap(g.progress_names[1], g.progress_names[5]);
  E().run_text_call("common_impl.HintIndexTables()");
  EXPECT_EQ(find("rm_hall"), "get_lamp");
  // A new chapter's tables in a new game record.
  g = game::Game{};
  EXPECT_EQ(find("rm_hall"), "none");
  hinttest::FillTables(g);
  EXPECT_EQ(find("rm_hall"), "get_lamp");
  done({"get_lamp"});
  EXPECT_EQ(find("zz_desk"), "use_lamp");
}

TEST_F(HintWorld, EmptyTablesOfTheMenuLevelFindNothingAndTheSearchChangesNothing) {
  const engine::Json before = h->vy_global();
  EXPECT_EQ(find("rm_hall"), "get_lamp");
  EXPECT_EQ(h->vy_global(), before);
  game::Game& g = tables();
  g = game::Game{};
  EXPECT_EQ(find("rm_hall"), "none");
  EXPECT_EQ(find(""), "none");
}

TEST_F(HintWorld, ALocationsQuestPositionsFollowTheQuestListMadeAnew) {
  // The events a location's records name, as the quest list holds them now.
  auto at = [this](const std::string& key, bool by_zz) {
    auto& search = impl().hint_search();
    const auto& quest = search.HintedQuest();
    std::vector<std::string> events;
    for (const std::size_t i : search.HintedQuestAt(key, by_zz)) events.push_back(*quest.at(i).event);
    return events;
  };
  using Events = std::vector<std::string>;
  EXPECT_EQ(at("zz_desk", true), (Events{"use_lamp", "clk_drawer"}));
  EXPECT_EQ(at("rm_tower", false), (Events{"get_statue"}));
  EXPECT_EQ(at("inv_complex_box", true), (Events{}));  // the composite items' records are never a room's
  EXPECT_EQ(at("int_complex_inv", false), (Events{}));
  // A record added, an order of the same length replaced, the level load's indexing, a new game
  // record: each is read at the next ask.
  game::Game& g = tables();
  g.progress_names.insert(g.progress_names.begin(), "get_deskpen");
  g.hint["get_deskpen"] = {"get", "rm_hall", "zz_desk", "gzz_hall_desk", "obj_desk_drawer", "", ""};
  EXPECT_EQ(at("zz_desk", true), (Events{"get_deskpen", "use_lamp", "clk_drawer"}));
  std::vector<std::string> reordered = g.progress_names;
  std::swap(reordered[2], reordered[4]);  // use_lamp after clk_drawer
  g.progress_names = std::move(reordered);
  EXPECT_EQ(at("zz_desk", true), (Events{"get_deskpen", "clk_drawer", "use_lamp"}));
  std::swap(g.progress_names[2], g.progress_names[4]);  // in place: the same storage and length
  E().run_text_call("common_impl.HintIndexTables()");
  EXPECT_EQ(at("zz_desk", true), (Events{"get_deskpen", "use_lamp", "clk_drawer"}));
  g = game::Game{};
  EXPECT_EQ(at("zz_desk", true), (Events{}));
  hinttest::FillTables(g);
  EXPECT_EQ(at("zz_desk", true), (Events{"use_lamp", "clk_drawer"}));
}

TEST_F(HintWorld, TheMapReachesTheSearchByName) {
  EXPECT_EQ(E().run_text_call("common_impl.FindCurrentHintPlace(\"rm_hall\")"), "get_lamp");
  EXPECT_TRUE(E().run_text_call("common_impl.FindCurrentHintPlace(\"rm_yard\")").is_null());
}

}  // namespace
}  // namespace hint_search_test
