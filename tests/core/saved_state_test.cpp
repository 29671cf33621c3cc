// The saved state: profile creation, progress resets, level-start defaults, the accessors and
// the check of saved names at profile load.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/profiles.hpp"
#include "harness/files.hpp"
#include "game/services/common_impl.hpp"
#include "game/content/menu/menu.hpp"
#include "game/core/common.hpp"
#include "game/core/saved_state.hpp"
#include "harness/harness.hpp"

namespace saved_state_test {
namespace {
using engine::Json;

// Builds a JSON array of n integer zeros. The vector's count constructor does the work, so
// zeros(3) gives [0,0,0].
Json zeros(int n) { return Json(std::vector<int>(static_cast<std::size_t>(n), 0)); }

// Expected custom_gamemode both in a fresh profile and after a progress reset. played() changes fx
// to 0 and skip_time to 15, so a reset that merged or skipped this record would not compare equal.
const Json kCustomDefaults = {{"item", 1},  {"fx", 1},        {"fx_ho", 1},    {"icon", 1},
                              {"tasks", 1}, {"tutorial", 1},  {"texts", 1},    {"use_hint", 1},
                              {"use_skip", 1}, {"hint_rechange", 90}, {"skip_time", 90}};

// The achievements with their targets, in set-up order.
const std::vector<std::pair<std::string, int>> kAchievementTargets = {
    {"collect_1_flower", 1},       {"collect_5_flowers", 1},       {"collect_15_flowers", 1},
    {"collect_30_flowers", 1},     {"collect_100_flowers", 1},     {"collect_200_flowers", 1},
    {"collector", 1},              {"collector2", 1},              {"one_mg_without_skip", 1},
    {"three_mg_without_skip", 3},  {"seven_mg_without_skip", 5},   {"fifteen_mg_without_skip", 10},
    {"all_mg_without_skip", 19},   {"one_ho_without_hint", 1},     {"three_ho_without_hint", 3},
    {"five_ho_without_hint", 5},   {"ten_ho_without_hint", 10},    {"all_ho_without_hint", 14},
    {"three_ho_three_min", 1},     {"five_ho_three_min", 1},       {"ten_ho_three_min", 1},
    {"one_mg_less_one_min", 1},    {"one_ho_less_one_min", 1},     {"one_ho_more_ten_min", 1},
    {"three_item_ho", 1},          {"five_item_ho", 1},            {"ten_item_ho", 1},
};

// Counts the log lines that contain the text, not its occurrences, so a line holding it twice
// counts once. The match is by substring: a short prefix counts a whole family of lines, and a
// longer one picks out a single line of that family.
int count_lines(const engine::Log& log, const std::string& text) {
  return static_cast<int>(std::count_if(log.lines().begin(), log.lines().end(),
                                        [&](const std::string& l) { return l.find(text) != std::string::npos; }));
}

// Each test gets its own harness, and so its own engine and global record. The helpers look up the
// record and the modules on every call instead of keeping references, because the tests replace
// the whole record by assignment.
struct Saved : ::testing::Test {
  explicit Saved(harness::HarnessOptions opts = {}) : h(std::move(opts)) {}

  Json& vy() { return h.vy_global(); }
  // Returns a copy, so changing the result does not touch the record. To write, go through vy().
  Json at(const std::string& pointer) { return h.get(pointer); }
  // Tells an absent field from one that holds null. A pointer that leads through a missing parent
  // also gives false rather than throwing.
  bool has(const std::string& pointer) { return vy().contains(Json::json_pointer(pointer)); }
  game::Common& common() { return *h.engine().modules().get<game::Common>("common"); }
  game::CommonImpl& impl() { return *h.engine().modules().get<game::CommonImpl>("common_impl"); }
  // Makes a new accessor object over the same engine. Such objects share the one live record, so a
  // write through one is seen by the next.
  game::SavedState state() { return game::SavedState(h.engine()); }

  // A fresh profile that has been played: every field holds something a reset may clear.
  void played() {
    // Starting from a fresh profile lets a test call this helper repeatedly in a loop: whatever
    // the previous round left behind is gone before the fields are spoiled again.
    common().ProfileInit();
    Json& v = vy();
    v["gamemode"] = 2;
    v["inventory_autohide"] = true;
    // "secret" is a value that the load check replaces, so a test that expects a record without
    // damage must overwrite it after calling this helper.
    v["currentprogress"] = "secret";
    v["new_hint"] = true;
    v["custom_gamemode"]["fx"] = 0;
    v["custom_gamemode"]["skip_time"] = 15;
    v["bonus"][3] = 1;
    v["bonus_count_total"] = {5, 2};
    v["rooms_minibacks"] = {{"rm_street", "2"}};
    v["skarrow_appeared"] = true;
    v["bonus_puzzle"] = {1, 0, 1};
    v["lvl1_tutor_skip"] = true;
    v["bonus_tutors_shown"] = {{"bonus", 1}, {"ach", 1}, {"coll", 1}};
    // The arrays are spelled out because plain nested braces holding a string and a value would
    // become an object. This gives [["ho_story", 2]], not {"ho_story": 2}.
    v["start_room"] = Json::array({Json::array({"ho_story", 2})});
    v["ho_count"] = 3;
    v["global_task_first"] = 4;
    v["gamewin_dialog"] = true;
    v["playedhops"] = {{"win_ho_story", 1}};
    v["replay_time"] = {{"win_ho_story", {0, 2, 5}}};
    v["collectable"] = Json::array({{{"num", 3}, {"first_appearance", true}}});
    v["achiev"]["collector"]["count"] = 1;
    // The three types get the same played record, with the win flag set, a current room and one
    // event. A reset of one type can then be told from a reset that reached its neighbours.
    for (const char* t : {"std", "ext", "secret"}) {
      Json& p = v["progress"][t];
      // Assigning the whole record drops the fresh one, so the fields listed here are all that it
      // holds.
      p["common"] = {{"gamestart", true}, {"gamewin", true}, {"chapter", "level2"}, {"currentroom", "rm_street"},
                     {"hinttimer", 0.5}};
      p["get_pin"] = {{"done", 1}, {"start", 1}};
    }
    // The loop gave "secret" the chapter "level2". Its own starting chapter is "level", a name
    // that is refused for "std".
    v["progress"]["secret"]["common"]["chapter"] = "level";
  }

  // Built by the constructor from the moved options, and destroyed with the fixture at the end of
  // the test.
  harness::Harness h;
};

// The same fixture with the cheater and editor options on, for the test that reads the log line of
// profile creation.
struct SavedLogged : Saved {
  // Static because it runs to make the argument of the base constructor, when no part of this
  // object exists yet.
  static harness::HarnessOptions cheater_editor() {
    harness::HarnessOptions o;
    o.cheater = true;
    o.editor = true;
    return o;
  }
  SavedLogged() : Saved(cheater_editor()) {}
};

// --- profile creation --------------------------------------------------------------------------------

TEST_F(Saved, AFreshProfileHoldsEveryFieldWithItsDefault) {
  // The old content has a key that no fresh profile holds and a finished event under "std". Both
  // must vanish, which shows that creation replaces the record and does not merge into it.
  vy() = {{"stale", 1}, {"progress", {{"std", {{"get_pin", {{"done", 1}}}}}}}};
  // The stopwatch is held by the achievements object and not in the record, so replacing the
  // record alone would leave it running into the new profile.
  impl().achievements().stopwatch = {1, 2};
  common().ProfileInit();

  // The common record of a story type has no currentroom until a room is set. The comparison is of
  // whole objects, so an extra field here would fail the test.
  const Json fresh_common_story = {{"gamestart", false}, {"gamewin", false}, {"chapter", "level1"}, {"hinttimer", 0}};
  // A profile made in the menu level holds the replayable scenes' records at once.
  Json fresh_secret = {{"common", {{"gamestart", false}, {"gamewin", false}, {"chapter", "level"}, {"hinttimer", 0}}}};
  for (const std::string& ev : game::Menu::kReplayEvents) fresh_secret[ev] = {{"done", 0}, {"start", 0}};
  // Pairs of pointer and expected value. The first path part of each row also feeds the check of
  // the top-level keys below, so a new field of the profile needs a row here.
  const std::vector<std::pair<std::string, Json>> expected = {
      {"/project", {{"name", "The Lantern Street Mystery"}, {"version", "1.0.0"}}},
      {"/gamemode", 0},
      {"/inventory_autohide", false},
      {"/currentprogress", "std"},
      {"/progress/std", {{"common", fresh_common_story}}},
      {"/progress/ext", {{"common", {{"gamestart", false}, {"gamewin", false}, {"chapter", "level4"}, {"hinttimer", 0}}}}},
      {"/progress/secret", fresh_secret},
      {"/custom_gamemode", kCustomDefaults},
      {"/new_hint", false},
      {"/bonus", zeros(150)},
      {"/bonus_ravens", zeros(150)},
      {"/bonus_count", {0, 0}},
      {"/bonus_count_total", {0, 0}},
      {"/bonus_count_counter", {0, 0}},
      {"/bonus_count_current", {0, 0}},
      {"/rooms_minibacks", Json::object()},
      {"/skarrow_appeared", false},
      {"/bonus_puzzle", Json::array()},
      {"/secretroom", {{"prize_unlocked", {0, 0, 0, 0}}}},
      {"/gamewin_dialog", false},
      {"/gamewin_dialog_ext", false},
      {"/global_task_first", 0},
      {"/lvl1_tutor_skip", false},
      {"/bonus_tutors_shown", {{"bonus", 0}, {"ach", 0}, {"coll", 0}}},
      {"/noskipgames", Json::object()},
      {"/nohintho", Json::object()},
      {"/collect_found", Json::object()},
      {"/playedhops", Json::object()},
      {"/playedgames", Json::object()},
      {"/replay_time", Json::object()},
      {"/collectable", Json::array()},
      {"/start_room", Json::array()},
      {"/ho_count", 0},
  };
  for (const auto& [pointer, value] : expected) EXPECT_EQ(at(pointer), value) << pointer;

  // Nothing else (the achievements are checked on their own).
  std::set<std::string> keys = {"achiev"}, present;
  // Takes the first path part of each row. For "/progress/std" the second slash is at 9, so
  // substr(1, 8) gives "progress". For "/gamemode" find returns npos, and npos - 1 is still far
  // past the end, so substr stops at the end and gives "gamemode". The set folds the three
  // progress rows into one key.
  for (const auto& row : expected) keys.insert(Json::json_pointer(row.first).to_string().substr(1, row.first.find('/', 1) - 1));
  for (const auto& item : vy().items()) present.insert(item.key());
  // Comparing the sets catches both a field that is missing and one that was added without a row
  // in the table.
  EXPECT_EQ(present, keys);
  // These fields come into being later in a game or belonged to the old content. Readers must
  // therefore cope with their absence in a new profile.
  for (const char* absent : {"/stale", "/global_gamewin", "/strategy_guide_page", "/achievements"})
    EXPECT_FALSE(has(absent)) << absent;
  EXPECT_TRUE(impl().achievements().stopwatch.empty());
}

TEST_F(Saved, AFreshProfileHasTheTwentySevenAchievementsWithTheirTargets) {
  common().ProfileInit();
  ASSERT_TRUE(at("/achiev").is_object());
  // With the size equal and each listed name found below, no unlisted achievement can be present.
  EXPECT_EQ(at("/achiev").size(), kAchievementTargets.size());
  for (const auto& [id, target] : kAchievementTargets)
    EXPECT_EQ(at("/achiev/" + id), (Json{{"count", 0}, {"seen", 0}, {"target", target}})) << id;
  // The target does not follow the number in the name: "seven" is reached at 5 and "fifteen" at
  // 10. The two are pinned here so that nobody aligns them with the names unnoticed.
  EXPECT_EQ(at("/achiev/seven_mg_without_skip/target"), 5);
  EXPECT_EQ(at("/achiev/fifteen_mg_without_skip/target"), 10);

  // This must stop the test on a mismatch, since the loop below indexes both tables with the same
  // counter.
  ASSERT_EQ(game::SavedState::kAchievements.size(), kAchievementTargets.size());
  // The checks above look records up by name and say nothing of order, so the order is compared on
  // the table itself.
  for (std::size_t i = 0; i < kAchievementTargets.size(); ++i)
    EXPECT_EQ(game::SavedState::kAchievements[i].id, kAchievementTargets[i].first) << "set-up order at " << i;
}

TEST_F(SavedLogged, ProfileCreationIsLogged) {
  common().ProfileInit();
  // The text is matched inside the line, so anything logged before it does not matter. The count
  // of 1 also rules out a second initialisation within one call.
  EXPECT_EQ(count_lines(h.engine().log(), "[ cmn.UNKNOWN ] || [ - ] Инициализация глобальных переменных."), 1);
}

TEST_F(Saved, AFreshProfileReachesTheStoreWithTheNextSave) {
  auto& P = h.engine().profiles();
  // The profile is made current without being loaded, so the record in memory does not belong to
  // it yet.
  ASSERT_TRUE(P.add("Anna"));
  ASSERT_TRUE(P.set_current("Anna"));
  vy() = {{"defaults", true}};  // never loaded for Anna: not hers to store
  EXPECT_FALSE(P.holds_current());
  common().ProfileInit();
  // ProfileInit turns the record in memory into the current profile's own, which is what lets the
  // following save store it.
  EXPECT_TRUE(P.holds_current());
  ASSERT_TRUE(P.save());
  // Emptied so that the values checked below can only have come from the store.
  vy() = Json::object();
  ASSERT_TRUE(P.load_current());
  EXPECT_EQ(at("/progress/ext/common/chapter"), "level4");
  EXPECT_EQ(at("/achiev/all_ho_without_hint/target"), 14);
  // False means that the check found nothing to repair. The empty list means that no room names
  // are known, so rooms are not checked.
  EXPECT_FALSE(state().validate({}));
}

// --- progress resets -----------------------------------------------------------------------------------

TEST_F(Saved, EveryResetClearsTheSharedFieldsAndKeepsTheRest) {
  for (const char* type : {"std", "ext", "secret"}) {
    played();
    // A deep copy taken before the reset. The survivors and the other types' records are compared
    // with it afterwards.
    const Json before = vy();
    // The type's own common record goes in as the previous one, and it is read from the copy, so
    // the argument cannot change while the reset rewrites the live record.
    common().ProgressReset(type, before["progress"][type]["common"]);

    // Fields every reset writes.
    EXPECT_EQ(at("/custom_gamemode"), kCustomDefaults) << type;
    EXPECT_EQ(at("/rooms_minibacks"), Json::object()) << type;
    EXPECT_EQ(at("/bonus_puzzle"), Json::array()) << type;
    EXPECT_EQ(at("/start_room"), Json::array()) << type;
    EXPECT_EQ(at("/bonus_tutors_shown"), (Json{{"bonus", 0}, {"ach", 0}, {"coll", 0}})) << type;
    for (const char* p : {"/skarrow_appeared", "/lvl1_tutor_skip", "/inventory_autohide"}) EXPECT_EQ(at(p), false) << type << p;
    EXPECT_EQ(at("/ho_count"), 0) << type;
    EXPECT_EQ(at("/global_task_first"), 0) << type;

    // The reset type's record: only its common record, started anew; in the menu level a
    // "secret" record also holds the replayable scenes' records, none of them started.
    const Json& rec = vy()["progress"][type];
    const bool secret = std::string(type) == "secret";
    // played() put get_pin into each type. For "std" and "ext" the size must be 1, so that event
    // is gone. For "secret" the size is 1 plus the number of replay events, which are then checked
    // by name.
    EXPECT_EQ(rec.size(), 1u + (secret ? game::Menu::kReplayEvents.size() : 0u)) << type << rec.dump();
    if (secret) {
      for (const std::string& ev : game::Menu::kReplayEvents)
        EXPECT_EQ(rec.value(ev, Json()), (Json{{"done", 0}, {"start", 0}})) << ev;
    }
    EXPECT_EQ(rec["common"]["gamestart"], false) << type;
    EXPECT_EQ(rec["common"]["hinttimer"], 0) << type;
    // The previous record passed in had a currentroom, so this shows that the reset does not carry
    // it over.
    EXPECT_FALSE(rec["common"].contains("currentroom")) << type;

    // Survivors.
    for (const char* p : {"/gamemode", "/bonus", "/bonus_count_total", "/achiev", "/collectable", "/playedhops",
                          "/replay_time", "/gamewin_dialog", "/project"})
      EXPECT_EQ(at(p), before.at(Json::json_pointer(p))) << type << p;
    // A reset must stay within its type: the other two records have to remain as played, with
    // their events and rooms.
    for (const char* other : {"std", "ext", "secret"})
      if (std::string(other) != type) {
        EXPECT_EQ(vy()["progress"][other], before["progress"][other]) << type << other;
      }
  }
}

// A "std" reset drops the win, puts "std" in play and clears new_hint. An "ext" reset drops the
// win too, but puts "ext" in play only when "std" has been started or won; otherwise the type in
// play stays. A "secret" reset keeps both the previous win and the type in play.
TEST_F(Saved, EachTypeResetsItsOwnChapterWinAndProgressInPlay) {
  struct Case {
    const char* type;
    bool previous_gamewin;
    bool std_started;
    bool std_won;
    const char* progress_before;
    const char* progress_after;
    bool gamewin_after;
    const char* chapter_after;
    bool new_hint_after;
  };
  // The columns follow the struct's order. In the fourth row "std" was won but not started and
  // "secret" gives way to "ext"; in the sixth row "std" was neither and "secret" stays.
  const Case cases[] = {
      {"std", true, true, true, "ext", "std", false, "level1", false},
      {"std", false, false, false, "secret", "std", false, "level1", false},
      {"ext", true, true, false, "std", "ext", false, "level4", true},
      {"ext", false, false, true, "secret", "ext", false, "level4", true},
      {"ext", false, false, false, "std", "std", false, "level4", true},
      {"ext", false, false, false, "secret", "secret", false, "level4", true},
      {"secret", true, true, true, "std", "std", true, "level", true},
      {"secret", false, false, false, "ext", "ext", false, "level", true},
  };
  for (const auto& c : cases) {
    const std::string label = std::string(c.type) + " win=" + std::to_string(c.previous_gamewin) + " from " +
                              c.progress_before;
    played();
    vy()["currentprogress"] = c.progress_before;
    // The two flags describe the "std" record, so they are written only when another type is
    // reset. For the "std" rows they stay true, as played() set them.
    if (std::string(c.type) != "std") {
      vy()["progress"]["std"]["common"]["gamestart"] = c.std_started;
      vy()["progress"]["std"]["common"]["gamewin"] = c.std_won;
    }
    // Only this copy gets the row's win flag; the stored record still says won. In the last row
    // the copy says false and the result must be false, so the win is taken from the argument and
    // not from the store.
    Json previous = vy()["progress"][c.type]["common"];
    previous["gamewin"] = c.previous_gamewin;
    common().ProgressReset(c.type, previous);
    EXPECT_EQ(at("/currentprogress"), c.progress_after) << label;
    EXPECT_EQ(at(std::string("/progress/") + c.type + "/common/gamewin"), c.gamewin_after) << label;
    EXPECT_EQ(at(std::string("/progress/") + c.type + "/common/chapter"), c.chapter_after) << label;
    EXPECT_EQ(at("/new_hint"), c.new_hint_after) << label;
  }
}

TEST_F(Saved, AResetWithoutAPreviousRecordStartsUnwon) {
  played();
  // The stored record has gamewin true here, yet the result is false: without an argument the
  // reset does not fall back on what is stored.
  common().ProgressReset("secret");
  EXPECT_EQ(at("/progress/secret/common/gamewin"), false);
  played();
  common().ProgressReset("secret", Json{{"gamewin", 1}});  // a number reads as a flag
  EXPECT_EQ(at("/progress/secret/common/gamewin"), true);
  played();
  // A previous record that is not an object counts as none and does not throw.
  common().ProgressReset("secret", Json("not a record"));
  EXPECT_EQ(at("/progress/secret/common/gamewin"), false);
}

TEST_F(Saved, AResetOfAnUnknownTypeIsRefusedAndChangesNothing) {
  played();
  const Json before = vy();
  // The type has to be checked before the first write, or the comparison of the whole record below
  // would find fields already cleared.
  EXPECT_THROW(common().ProgressReset("bonus"), std::invalid_argument);
  // "common" is a key inside a type's record and not a type, so it is refused like any unknown
  // word.
  EXPECT_THROW(common().ProgressReset("common"), std::invalid_argument);
  EXPECT_EQ(vy(), before);
}

// --- level-start defaults ---------------------------------------------------------------------------------

TEST_F(Saved, TheLevelStartWritesItsDefaultsAndLeavesTheRest) {
  // The level start and the progress reset clear different sets. Here achievements, collectables,
  // played scenes and replay times go, while progress, custom_gamemode, skarrow_appeared,
  // bonus_puzzle and ho_count stay; a reset does the opposite with these.
  played();
  vy()["global_gamewin"] = true;
  vy()["noskipgames"] = {{"win_mg_fight", 1}};
  // prize_shown is an extra field that the expected value below lacks, so secretroom must be
  // replaced as a whole and not just have its prizes zeroed.
  vy()["secretroom"] = {{"prize_unlocked", {1, 1, 0, 0}}, {"prize_shown", {1, 0, 0}}};
  impl().achievements().stopwatch = {3};
  const Json before = vy();
  impl().WriteLevelStartDefaults();

  const std::vector<std::pair<std::string, Json>> written = {
      {"/noskipgames", Json::object()},   {"/nohintho", Json::object()},    {"/collect_found", Json::object()},
      {"/start_room", Json::array()},     {"/playedhops", Json::object()},  {"/playedgames", Json::object()},
      {"/replay_time", Json::object()},   {"/collectable", Json::array()},  {"/rooms_minibacks", Json::object()},
      {"/new_hint", false},               {"/gamewin_dialog", false},       {"/gamewin_dialog_ext", false},
      {"/global_gamewin", false},         {"/lvl1_tutor_skip", false},
      {"/secretroom", {{"prize_unlocked", {0, 0, 0, 0}}}},
      {"/bonus_tutors_shown", {{"bonus", 0}, {"ach", 0}, {"coll", 0}}},
      {"/global_task_first", 0},
  };
  for (const auto& [pointer, value] : written) EXPECT_EQ(at(pointer), value) << pointer;
  // played() set the collector's count to 1, so equality with a fresh set proves that the counts
  // were cleared.
  EXPECT_EQ(at("/achiev"), game::SavedState::fresh_achievements());
  EXPECT_TRUE(impl().achievements().stopwatch.empty());
  for (const char* kept : {"/progress", "/gamemode", "/bonus", "/bonus_count_total", "/custom_gamemode",
                           "/skarrow_appeared", "/bonus_puzzle", "/ho_count", "/currentprogress"})
    EXPECT_EQ(at(kept), before.at(Json::json_pointer(kept))) << kept;
}

// --- accessors ------------------------------------------------------------------------------------------

TEST_F(Saved, AccessorsReadTheRecordInPlaceAfterItIsReplaced) {
  // Made before the profile exists and used through to the end. The accessor must not keep a
  // reference into the record, as the assignment further down would leave it pointing at old data.
  game::SavedState s = state();
  common().ProfileInit();
  s.set_currentroom("std", "rm_street");
  EXPECT_EQ(at("/progress/std/common/currentroom"), "rm_street");
  // The new record has no "std" at all. Reading its room must give no value, not the "rm_street"
  // written earlier.
  vy() = {{"currentprogress", "ext"}, {"progress", {{"ext", {{"common", {{"chapter", "level4"}}}}}}}};
  EXPECT_EQ(s.currentprogress(), "ext");
  EXPECT_EQ(s.currentroom("std"), std::nullopt);
  EXPECT_EQ(s.chapter("ext"), "level4");
  s.set_currentroom("ext", "rm_farm");
  EXPECT_EQ(at("/progress/ext/common/currentroom"), "rm_farm");
  // Setting no value removes the key rather than storing null, which is why has() is used for the
  // check.
  s.set_currentroom("ext", std::nullopt);
  EXPECT_FALSE(has("/progress/ext/common/currentroom"));
}

TEST_F(Saved, EventRecordsAreReadAndWrittenUnderTheirType) {
  common().ProfileInit();
  game::SavedState s = state();
  EXPECT_EQ(s.event("std", "get_pin"), nullptr);
  s.set_event("std", "get_pin", {{"done", 1}, {"start", 0}});
  // A fatal check, as the next line dereferences the pointer.
  ASSERT_NE(s.event("std", "get_pin"), nullptr);
  EXPECT_EQ((*s.event("std", "get_pin"))["done"], 1);
  EXPECT_EQ(s.event("ext", "get_pin"), nullptr);
  EXPECT_EQ(s.event("std", "common"), nullptr);  // the type's common record is no event
  // A value that is not an object is not an event record, so the reader gives null instead of a
  // pointer to the number 1.
  vy()["progress"]["std"]["win_mg_fight"] = 1;
  EXPECT_EQ(s.event("std", "win_mg_fight"), nullptr);
  // A type record missing entirely is made afresh around the new event.
  vy()["progress"].erase("ext");
  // Writing an event into a missing type first builds that type's fresh common record. Without it
  // the type would hold an event but no chapter.
  s.set_event("ext", "get_key", {{"done", 0}, {"start", 1}});
  EXPECT_EQ(at("/progress/ext/common/chapter"), "level4");
  EXPECT_EQ(at("/progress/ext/get_key/start"), 1);
}

TEST_F(Saved, BadWritesAreRefusedAndChangeNothing) {
  common().ProfileInit();
  const Json before = vy();
  game::SavedState s = state();
  EXPECT_THROW(s.set_currentprogress("bonus"), std::invalid_argument);
  EXPECT_THROW(s.set_chapter("std", "menu"), std::invalid_argument);
  // The valid chapters depend on the type: "level" is refused for "std", although "secret" starts
  // there. "secret" in turn accepts "level2", as the end of this test shows.
  EXPECT_THROW(s.set_chapter("std", "level"), std::invalid_argument);
  EXPECT_THROW(s.set_chapter("other", "level1"), std::invalid_argument);
  EXPECT_THROW(s.set_currentroom("std", ""), std::invalid_argument);
  EXPECT_THROW(s.set_currentroom("other", "rm_street"), std::invalid_argument);
  EXPECT_THROW(s.set_event("std", "common", Json::object()), std::invalid_argument);
  EXPECT_THROW(s.set_event("std", "", Json::object()), std::invalid_argument);
  EXPECT_THROW(s.set_event("std", "get_pin", 1), std::invalid_argument);
  // The accepted range is 0 to 3. Both neighbours, 4 and -1, are refused, and 3 is accepted below.
  EXPECT_THROW(s.set_gamemode(4), std::invalid_argument);
  EXPECT_THROW(s.set_gamemode(-1), std::invalid_argument);
  // One comparison after all the refusals is enough, since a stray write by an earlier call would
  // still be there.
  EXPECT_EQ(vy(), before);
  s.set_gamemode(3);
  EXPECT_EQ(s.gamemode(), 3);
  s.set_chapter("secret", "level2");
  EXPECT_EQ(s.chapter("secret"), "level2");
}

TEST_F(Saved, ReadsOfADamagedRecordGiveDefaults) {
  // The damage goes from outside inwards: the record itself, then progress, then the type, then
  // its common record and event. Each reader must check the kind of every level it steps through.
  for (const Json& damaged : {Json(3), Json::array({1}), Json("text"), Json{{"progress", Json::array({1})}},
                              Json{{"currentprogress", "../x"}, {"gamemode", 9}, {"progress", {{"std", 5}}}},
                              Json{{"gamemode", "1"}, {"progress", {{"std", {{"common", {{"chapter", 4}}}}}}}},
                              Json{{"progress", {{"std", {{"common", 5}, {"get_pin", "x"}}}}}}}) {
    // The damaged value stays in place during the reads; validate() is not called. The defaults
    // below come from the accessors alone.
    vy() = damaged;
    game::SavedState s = state();
    EXPECT_EQ(s.currentprogress(), "std") << damaged;
    EXPECT_EQ(s.gamemode(), 0) << damaged;
    const Json::json_pointer std_record("/progress/std");
    // In the last two cases "std" is an object with bad content, so progress() gives it out even
    // though its fields read as defaults. The contains() test comes first because at() throws on a
    // missing path.
    EXPECT_EQ(s.progress("std") != nullptr, damaged.contains(std_record) && damaged.at(std_record).is_object())
        << damaged;
    EXPECT_EQ(s.chapter("std"), "level1") << damaged;
    EXPECT_EQ(s.currentroom("std"), std::nullopt) << damaged;
    EXPECT_EQ(s.event("std", "get_pin"), nullptr) << damaged;
  }
}

// The records' look-up key orders exactly as the stored names do (bytewise, unsigned), so a
// search of a record's map with it finds each name and nothing else.
TEST(RecordKeys, OrderAsTheStoredNamesDoAndFindEachName) {
  // The list mixes names that are prefixes of others, names that differ in a late byte, and bytes
  // above 0x7f, which must sort after the letters. The name with a zero byte is given its length
  // of 10, as it would otherwise end after "get_".
  const std::vector<std::string> names = {"",
                                          "a",
                                          "get_pin",
                                          "get_pin_",
                                          "get_pins",
                                          "get_pin\x01",
                                          "get_medal",
                                          "get_medalz",
                                          "get_medals_box",
                                          "get_\x80zzzzz",
                                          "get_zzzzzz",
                                          "opn_doo",
                                          "opn_door",
                                          "opn_door_closet",
                                          "win_mg_fight",
                                          "win_mg_fight_2",
                                          std::string("get_\0pin_x", 10),
                                          "clk_neararchive_door",
                                          "clk_neararchive_door_1",
                                          "clk_neararchive_door_2",
                                          "clk_neararchive_doos",
                                          "clk_neararchive_\xe9",
                                          "get_0123456789ab",
                                          "get_0123456789ab_x",
                                          "get_0123456789ac",
                                          "\xff\xff\xff\xff\xff\xff\xff\xff"};
  // Every name is compared with every name, itself included, where both comparisons must be false.
  // A map search treats exactly that as a match.
  for (const std::string& a : names)
    for (const std::string& b : names) {
      EXPECT_EQ(a < game::RecordKey{b}, a < b) << '"' << a << "\" < key \"" << b << '"';
      // The order is tested with the key on either side, because a map search first asks whether
      // an entry is less than the key and then whether the key is less than the entry.
      EXPECT_EQ(game::RecordKey{a} < b, a < b) << "key \"" << a << "\" < \"" << b << '"';
    }
  Json record = Json::object();
  // Each name stores its own index, so a search that stops at a neighbour is caught by the value
  // below.
  for (std::size_t i = 0; i < names.size(); ++i) record[names[i]] = i;
  const auto& fields = record.get_ref<const Json::object_t&>();
  for (std::size_t i = 0; i < names.size(); ++i) {
    const auto it = fields.find(game::RecordKey{names[i]});
    ASSERT_NE(it, fields.end()) << names[i];
    EXPECT_EQ(it->second, i) << names[i];
  }
  // Near misses of stored names: one letter short, one too long, or a different last letter. The
  // search ends next to a real entry and must still report nothing found.
  for (const char* missing : {"get_pi", "get_pin__", "b", "get_medam", "opn_door_closets", "clk_neararchive_door_",
                              "get_0123456789a", "get_0123456789ab_"})
    EXPECT_EQ(fields.find(game::RecordKey{missing}), fields.end()) << missing;
}

// --- check at profile load -------------------------------------------------------------------------------

TEST_F(Saved, ValidationRepairsEachBadNameWithOneLogLine) {
  // One row spoils one field and states both the repaired value and the log text. Null does double
  // duty: as the bad value it removes the field, as the repaired value it means the field ends up
  // absent.
  struct Case {
    const char* pointer;  // the field spoiled
    Json bad;             // null: the field is removed
    Json repaired;        // null: the field is absent afterwards
    const char* logged;   // the field as the log line names it
  };
  const Case cases[] = {
      {"/currentprogress", "bonus", "std", "currentprogress \"bonus\""},
      {"/currentprogress", 7, "std", "currentprogress 7"},
      // Never stored as the type in play: a file that holds it is an older build's.
      {"/currentprogress", "secret", "std", "currentprogress \"secret\""},
      {"/currentprogress", Json(), "std", "currentprogress missing"},
      {"/gamemode", 9, 0, "gamemode 9"},
      {"/gamemode", "1", 0, "gamemode \"1\""},
      {"/progress/std/common/chapter", "../../etc", "level1", "progress/std/common/chapter \"../../etc\""},
      {"/progress/std/common/chapter", "level", "level1", "progress/std/common/chapter \"level\""},
      {"/progress/ext/common/chapter", "menu", "level4", "progress/ext/common/chapter \"menu\""},
      {"/progress/secret/common/chapter", Json(), "level", "progress/secret/common/chapter missing"},
      {"/progress/std/common/currentroom", "rm_nowhere", Json(), "progress/std/common/currentroom \"rm_nowhere\""},
      {"/progress/std/common/currentroom", 12, Json(), "progress/std/common/currentroom 12"},
      {"/progress/std/common/currentroom", "", Json(), "progress/std/common/currentroom \"\""},
      {"/progress/ext/common", Json::array(), game::SavedState::fresh_common("ext"), "progress/ext/common []"},
      {"/progress/secret", "x", game::SavedState::fresh_progress("secret"), "progress/secret \"x\""},
  };
  // "rm_bridge", set as the current room below, is on this list. The room is therefore valid, and
  // the spoiled field is the only thing left to report.
  const std::vector<std::string> rooms = {"rm_street", "rm_bridge"};
  for (const auto& c : cases) {
    common().ProfileInit();
    vy()["progress"]["std"]["common"]["currentroom"] = "rm_bridge";
    // An event that the repair must not lose. The whole record is compared afterwards, so a repair
    // that rebuilt too much would fail here.
    vy()["progress"]["std"]["get_pin"] = {{"done", 1}, {"start", 1}};
    const Json::json_pointer p(c.pointer);
    // A removal needs the parent and the last key. For "/progress/std/common/chapter" these are
    // "/progress/std/common" and "chapter"; for "/gamemode" the parent is the whole record.
    if (c.bad.is_null()) vy()[p.parent_pointer()].erase(p.back());
    else vy()[p] = c.bad;
    // Copied after the spoiling and then corrected in one place, so the comparison allows a change
    // of that field and no other.
    Json expected = vy();
    if (c.repaired.is_null()) expected[p.parent_pointer()].erase(p.back());
    else expected[p] = c.repaired;
    h.clear_log();

    EXPECT_TRUE(state().validate(rooms)) << c.pointer << " " << c.bad;
    EXPECT_EQ(vy(), expected) << c.pointer << " " << c.bad;
    // One line in all, and one line that names this field: together they show that it is the same
    // line and that nothing else was reported.
    EXPECT_EQ(count_lines(h.engine().log(), "saved state: "), 1) << c.pointer;
    EXPECT_EQ(count_lines(h.engine().log(), "saved state: " + std::string(c.logged)), 1) << c.pointer;
  }
}

TEST_F(Saved, ValidationLeavesGoodValuesAlone) {
  played();
  // Replaces the "secret" left by played(), which the check would repair. It also makes "ext" the
  // type whose current room is looked up in the list.
  vy()["currentprogress"] = "ext";
  vy()["gamemode"] = 3;
  vy()["progress"]["std"]["common"]["chapter"] = "level3";
  vy()["progress"]["ext"]["common"]["currentroom"] = "rm_farm";
  vy()["progress"]["secret"]["common"]["chapter"] = "level";
  const Json before = vy();
  h.clear_log();
  // "std" still has the room "rm_street", which is not on the list. It is left alone because "ext"
  // is in play and its "rm_farm" is listed.
  EXPECT_FALSE(state().validate({"rm_farm", "rm_barn"}));
  EXPECT_FALSE(state().validate({}));
  EXPECT_EQ(vy(), before);
  EXPECT_EQ(count_lines(h.engine().log(), "saved state: "), 0);
}

TEST_F(Saved, TheRoomCheckAppliesOnlyToTheTypeOfTheLoadedChapter) {
  common().ProfileInit();
  vy()["progress"]["std"]["common"]["currentroom"] = "rm_street";
  vy()["progress"]["ext"]["common"]["currentroom"] = "rm_street";
  const std::vector<std::string> chapter4 = {"rm_farm", "rm_barn"};

  // The menu checks no rooms.
  EXPECT_FALSE(state().validate({}));
  // By default the type in play ("std") is the one whose rooms are given.
  EXPECT_TRUE(state().validate(chapter4));
  // The unlisted room is removed for "std" only. "ext" holds the same name and keeps it, since the
  // list says nothing about that type's rooms.
  EXPECT_FALSE(has("/progress/std/common/currentroom"));
  EXPECT_EQ(at("/progress/ext/common/currentroom"), "rm_street");

  vy()["progress"]["std"]["common"]["currentroom"] = "rm_street";
  // The second argument overrides the type in play, which is still "std" in the record. The room
  // put back just above must therefore survive.
  EXPECT_TRUE(state().validate(chapter4, "ext"));
  EXPECT_EQ(at("/progress/std/common/currentroom"), "rm_street");
  EXPECT_FALSE(has("/progress/ext/common/currentroom"));
}

TEST_F(Saved, ValidationSurvivesRecordsOfTheWrongKind) {
  // Not a record at all: a fresh profile.
  for (const Json& damaged : {Json(42), Json::array({1, 2}), Json(), Json("vy")}) {
    vy() = damaged;
    h.clear_log();
    EXPECT_TRUE(state().validate({"rm_street"})) << damaged;
    EXPECT_EQ(at("/currentprogress"), "std") << damaged;
    EXPECT_EQ(at("/progress/std/common/chapter"), "level1") << damaged;
    EXPECT_EQ(at("/achiev/ten_item_ho/target"), 1) << damaged;
    EXPECT_EQ(count_lines(h.engine().log(), "saved state: vy_global"), 1) << damaged;
    // A second run finds nothing, so one pass repairs completely. The fresh profile has no current
    // room, and the room list has nothing to reject.
    EXPECT_FALSE(state().validate({"rm_street"})) << damaged;
  }
  // Progress not a record, or missing: every type gets a fresh record, one line each.
  for (const Json& progress : {Json(5), Json()}) {
    common().ProfileInit();
    // Null stands for a missing field here, so the key is erased and not set to null.
    if (progress.is_null()) vy().erase("progress");
    else vy()["progress"] = progress;
    h.clear_log();
    EXPECT_TRUE(state().validate({}));
    for (const char* t : {"std", "ext", "secret"})
      EXPECT_EQ(vy()["progress"][t], game::SavedState::fresh_progress(t)) << t;
    // Four lines for one spoiled field: one for each of the three types and one more besides.
    EXPECT_EQ(count_lines(h.engine().log(), "saved state: "), 4) << progress;
  }
  // An empty record (a listed profile never saved).
  vy() = Json::object();
  EXPECT_TRUE(state().validate({}));
  EXPECT_EQ(at("/currentprogress"), "std");
  EXPECT_EQ(at("/progress/ext/common/chapter"), "level4");
  // The empty record was filled in one pass, so loading it again reports no damage.
  EXPECT_FALSE(state().validate({}));
}


// Every seeded save of the tests loads through the profile store with the load's check: what the
// game and its testers write is never taken for damage. (The bot's whole-game run checks its own
// save the same way.)
TEST(SeededSaves, EverySeededProfileLoadsWithNoDamageReported) {
  namespace fs = std::filesystem;
  // Counts the seeds really checked. Without it the test would pass on an empty or misplaced
  // folder, as the loop would simply do nothing.
  int loaded = 0;
  for (const auto& entry : fs::recursive_directory_iterator(harness::fixtures_dir())) {
    // A profiles.json marks its folder as a seeded save. The search is recursive, so seeds may lie
    // at any depth.
    if (entry.path().filename() != "profiles.json") continue;
    const fs::path seed = entry.path().parent_path();
    const Json list = engine::parse_json(harness::read(entry.path()));
    // A seed whose list names no current profile has nothing to load and is passed over.
    if (!list.is_object() || !list.contains("current") || !list["current"].is_string()) continue;
    SCOPED_TRACE(seed.string());
    // The process id in the name keeps test processes that run at the same time out of each
    // other's copy. Working on a copy also leaves the fixtures unchanged by the load.
    const fs::path data = fs::temp_directory_path() / ("seeded-saves-" + std::to_string(::getpid()));
    // Clears a leftover from an earlier iteration or run; the copy that follows uses no overwrite
    // option and would fail on files already there.
    fs::remove_all(data);
    fs::copy(seed, data, fs::copy_options::recursive);
    {
      engine::EngineOptions opts;
      opts.data_dir = data.string();
      engine::Engine e(opts);
      e.profiles().open(data.string());
      const std::string current = e.profiles().current();
      const fs::path file = e.profiles().file_of(current);
      // Seeds damaged on purpose (a file that does not parse) are the other loads' tests.
      if (engine::parse_json(harness::read(file)).is_object()) {
        // The damage function is handed to the store as its check on load, and what it finds is
        // read back through problems().
        EXPECT_TRUE(e.profiles().load_current(&game::SavedState::damage));
        // Not fatal, so each reported problem is shown and the remaining seeds are still checked.
        for (const std::string& p : e.profiles().problems()) ADD_FAILURE() << p;
        ++loaded;
      }
    }
    // Removed after the inner block has ended and the engine is destroyed, so nothing still uses
    // the folder.
    fs::remove_all(data);
  }
  EXPECT_GT(loaded, 0) << "no seeded save found under " << harness::fixtures_dir();
}

}  // namespace
}  // namespace saved_state_test
