// Chapter 1's tables after a chapter load, checked against what the loaded modules name and
// against the orders the chapter's quest needs: every named event has a record, prerequisites
// come first, no used item can be missing from the hand, the global tasks only go forward.
#include <set>

#include "chapter1_fixture.hpp"
#include "game/shared/saved_state.hpp"

namespace {

using level1test::Chapter1;

// Steps that modules subscribe under "<event>_<step>" beside the event itself.
const char* const kStepSuffixes[] = {"_beg", "_end", "_inv", "_mid", "_loc", "_preloc", "_tsk", "_map", "_vid"};

// The stem of a step id ("use_newbelt_beg" -> "use_newbelt"); the id itself otherwise.
std::string EventOf(const std::string& id) {
  for (const char* suffix : kStepSuffixes) {
    const std::string s = suffix;
    if (id.size() > s.size() && id.compare(id.size() - s.size(), s.size(), s) == 0) return id.substr(0, id.size() - s.size());
  }
  return id;
}

struct Tables : Chapter1 {
  void SetUp() override {
    h->add_fresh_profile();
    enter_chapter();
    ASSERT_EQ(E().current_start().level, "level1");
  }
};

TEST_F(Tables, EveryEventTheLoadedModulesNameHasARecordInTheQuestOrder) {
  std::map<std::string, std::string> named;  // event -> who names it
  for (const auto& [event, record] : tables().hint) named[event] = "hint record";
  for (const auto& [id, subs] : ctx().cmn.subscribers)
    if (!subs.empty()) named[EventOf(id)] = "subscription " + id;
  for (const auto& row : tables().progress_multyuse) {
    named[row.event] = "multi-use row";
    named[row.prerequisite] = "multi-use row of " + row.event;
  }
  for (const auto& row : tables().progress_blockeduse) {
    named[row.event] = "blocked-use row";
    named[row.prerequisite] = "blocked-use row of " + row.event;
  }
  for (const auto& row : tables().progress_multyobj) named[row.event] = "multi-part row";
  ASSERT_FALSE(named.empty());
  game::SavedState saved(E());
  for (const auto& [event, who] : named) {
    EXPECT_GE(index_of(event), 0) << event << " (" << who << ") is not in the quest order";
    EXPECT_NE(saved.event("std", event), nullptr) << event << " has no record after the load";
  }
}

TEST_F(Tables, PrerequisitesComeBeforeTheirEvents) {
  const struct {
    const char* table;
    const std::vector<game::HintRow>& rows;
  } tables_with_rows[] = {{"multi-use", tables().progress_multyuse}, {"blocked-use", tables().progress_blockeduse}};
  for (const auto& t : tables_with_rows) {
    SCOPED_TRACE(t.table);
    for (const auto& row : t.rows)
      EXPECT_LT(index_of(row.prerequisite), index_of(row.event)) << row.event << " after " << row.prerequisite;
  }
}

TEST_F(Tables, NoEventOrModuleIsListedTwice) {
  for (const auto* list : {&tables().progress_names, &tables().room_names}) {
    std::set<std::string> seen;
    for (const auto& name : *list) EXPECT_TRUE(seen.insert(name).second) << name << " is listed twice";
  }
  std::set<std::string> blocked;
  for (const auto& row : tables().progress_blockeduse)
    EXPECT_TRUE(blocked.insert(row.event).second) << row.event << ": only the first blocked-use row counts";
}

// Every use needs its item in hand from an earlier event: a multi-use row, all parts of a
// multi-part row, or get_<name>. Only the combination marks that no player drops are exempt.
TEST_F(Tables, NoUsedItemCanBeMissingFromTheHand) {
  const std::set<std::string> marked_by_the_game = {"use_glovesscrewdriver", "use_buttonplugscrewdriver"};
  for (const auto& [event, record] : tables().hint)
    if (event.rfind("use_", 0) == 0) {
      EXPECT_FALSE(marked_by_the_game.contains(event)) << event << " is hinted";
    }
  for (const std::string& event : tables().progress_names) {
    if (event.rfind("use_", 0) != 0 || marked_by_the_game.contains(event)) continue;
    SCOPED_TRACE(event);
    const long at = index_of(event);
    const std::string name = event.substr(4);
    const auto multyuse = std::find_if(tables().progress_multyuse.begin(), tables().progress_multyuse.end(),
                                       [&](const game::HintRow& r) { return r.event == event; });
    const auto multyobj = std::find_if(tables().progress_multyobj.begin(), tables().progress_multyobj.end(),
                                       [&](const game::MultiObjectRow& r) { return r.event == event; });
    if (multyuse != tables().progress_multyuse.end()) {
      EXPECT_LT(index_of(multyuse->prerequisite), at);
    } else if (multyobj != tables().progress_multyobj.end()) {
      ASSERT_GT(multyobj->parts, 0);
      for (int i = 1; i <= multyobj->parts; ++i) {
        const std::string part = "get_" + name + std::to_string(i);
        EXPECT_GE(index_of(part), 0) << part << " is not listed";
        EXPECT_LT(index_of(part), at) << part;
      }
    } else {
      EXPECT_GE(index_of("get_" + name), 0) << "no event puts the item in hand";
      EXPECT_LT(index_of("get_" + name), at);
    }
  }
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
const std::pair<int, const char*> kGlobalTasks[] = {
    {1, "beg_level1"},          {2, "opn_neartowngates"}, {3, "clk_streetfirst"},
    {4, "clk_courtyardfirst"},  {5, "clk_nearpolicedepartmentfirst"}, {6, "opn_policedepartment"},
    {7, "get_sleepingdraught"}, {10, "opn_bridge"},       {8, "opn_bridgedlg"},
    {9, "get_karensmedallion"},
};

TEST_F(Tables, TheEventsThatSetTheGlobalTasksComeInTheirOrder) {
  for (std::size_t i = 1; i < std::size(kGlobalTasks); ++i)
    EXPECT_LT(index_of(kGlobalTasks[i - 1].second), index_of(kGlobalTasks[i].second))
        << kGlobalTasks[i - 1].second << " before " << kGlobalTasks[i].second;
}

// Stepping through the quest order as the cheat panel's step does, the handlers of the modules
// built so far set the global tasks in the quest's order.
TEST_F(Tables, TheReplayedHandlersSetTheGlobalTasksInOrder) {
  game::SavedState saved(E());
  std::vector<int> seen;
  for (const std::string& event : tables().progress_names) {
    saved.set_event("std", event, {{"done", 1}, {"start", 1}});
    common().CallEventHandler(event);
    const engine::Json now = h->get("/global_task_first");
    ASSERT_TRUE(now.is_number()) << event;
    if (now.get<int>() != 0 && (seen.empty() || seen.back() != now.get<int>())) seen.push_back(now.get<int>());
  }
  std::size_t at = 0;
  for (const int task : seen) {
    while (at < std::size(kGlobalTasks) && kGlobalTasks[at].first != task) ++at;
    EXPECT_LT(at, std::size(kGlobalTasks)) << "global task " << task << " out of order";
  }
}

// Stepping through the quest order as the cheat panel's step does, a room the map blocks and
// never opens again is closed for good by the event that blocked it last. From a save just before
// such an event with every pick-up of its rooms left lying, the event's handlers leave none of
// them untaken.
TEST_F(Tables, NoEventThatClosesRoomsForGoodLeavesAnItemOfThemUntaken) {
  game::SavedState saved(E());
  std::map<std::string, std::string> blocked_by;  // room -> the event that blocked it last
  for (const std::string& event : tables().progress_names) {
    saved.set_event("std", event, {{"done", 1}, {"start", 1}});
    common().CallEventHandler(event);
    for (const auto& [room, record] : tables().map_rooms) {
      if (record.blocked == 0) blocked_by.erase(room);
      else if (!blocked_by.contains(room)) blocked_by[room] = event;
    }
  }
  std::map<std::string, std::set<std::string>> closes;  // event -> the rooms it closes for good
  for (const auto& [room, event] : blocked_by) closes[event].insert(room);
  ASSERT_TRUE(closes.contains("get_karensmedallion"));
  EXPECT_EQ(closes["get_karensmedallion"], (std::set<std::string>{"rm_investigationroom", "rm_policedepartment"}));

  const auto hints = tables().hint;
  for (const auto& [event, rooms] : closes) {
    SCOPED_TRACE(event);
    std::map<std::string, engine::Json> before = DoneBefore(event);
    std::vector<std::string> lying;
    for (const auto& [ev, record] : hints)
      if (record.type == "get" && rooms.contains(record.room) && index_of(ev) >= 0 && ev != event) {
        lying.push_back(ev);
        before[ev] = {{"done", 0}, {"start", 0}};
      }
    ASSERT_FALSE(lying.empty());
    h = std::make_unique<harness::Harness>();
    h->add_fresh_profile();
    store_events(before);
    enter_chapter();
    services().flags().SetEventDone(event);
    common().CallEventHandler(event);
    for (const std::string& ev : lying) EXPECT_TRUE(done(ev)) << ev << " is left in " << hints.at(ev).room;
  }
}

}  // namespace
