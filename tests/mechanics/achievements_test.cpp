// Achievements on the virtual clock: the time rules of timed scenes (first visits, runs of quick
// hidden-object wins, the visit timer running out, later visits, skipped mini-games), the notices
// held back while a win plays, the no-skip and no-hint chains, the quick-find stopwatch, and
// damaged saved values that start over.
#include <gtest/gtest.h>

#include "engine/services.hpp"
#include "engine/timers.hpp"
#include "game/services/port.hpp"
#include "harness/achiev_fixture.hpp"

namespace achievements_test {
namespace {

using engine::Json;

// Uses the default harness options, under which no usage events are sent.
struct Achiev : achievtest::AchievWorld {
  // Forgets the counts and the run between the rows of a table.
  void fresh_counts() {
    // Rows of a table share one world, and an achievement already earned is not counted again.
    // Without this reset a later row would inherit the counts, run and notices of the row before
    // it.
    vy()["achiev"] = game::SavedState::fresh_achievements();
    vy()["ho_count"] = 0;
    E().modules().get<game::InterfaceImpl>("interface_impl")->notices.clear();
  }
};

struct AchievOnPhone : achievtest::AchievWorld {
  // The platform has to be in the options the base class is built from, so they are made in a
  // lambda called within the initialiser.
  AchievOnPhone() : AchievWorld([] {
    harness::HarnessOptions o;
    o.platform = "android";
    return o;
  }()) {}
};

// --- time rules ------------------------------------------------------------------------------------

TEST_F(Achiev, AWinFiftySecondsAfterTheFirstEntryIsQuickAndStartsARun) {
  visit("ho_a");
  EXPECT_EQ(scene().parent_of(game::Achievements::kVisitTimer), "ho_a");
  EXPECT_EQ(vy()["start_room"], (Json::array({{{"scene", "ho_a"}, {"entries", 1}}})));
  // Fifty seconds is inside both limits, one minute for the single quick win and three minutes for
  // the run, so this win feeds both.
  h->advance(50);
  ach().EndTimePassing("ho_a");

  EXPECT_EQ(count("one_ho_less_one_min"), 1);
  EXPECT_EQ(ho_count(), 1);
  // The win removes the visit record, so the next entry to the same scene counts as a first visit
  // again. The table tests use this to play a scene once per row.
  EXPECT_EQ(vy()["start_room"], Json::array());
  EXPECT_FALSE(E().timers().playing(game::Achievements::kVisitTimer));
  EXPECT_EQ(notices(), (std::vector<std::string>{"one_ho_less_one_min"}));

  // Already earned: a second quick win leaves the count alone.
  win_after("ho_b", 20);
  EXPECT_EQ(count("one_ho_less_one_min"), 1);
  // The run goes on growing even though the one-minute achievement was already earned.
  EXPECT_EQ(ho_count(), 2);
}

TEST_F(Achiev, RunsOfWinsWithinThreeMinutesEachCountUpToTheirAchievements) {
  struct Case {
    const char* why;
    std::vector<double> wins;  // seconds from each scene's first entry to its win
    int run;                   // ho_count afterwards
    int three, five;
  };
  // In the third row the run goes 1, 0, 1, 2: the 200 s win clears it and does not itself count as
  // the first of a new run. A fourth quick win, as in the next row, brings it to 3.
  const std::vector<Case> cases{
      {"three quick wins", {100, 150, 170}, 3, 1, 0},
      {"exactly 180 s still counts", {180, 180, 180}, 3, 1, 0},
      {"a win after 200 s in between starts over", {100, 200, 100, 100}, 2, 0, 0},
      {"three after the slow one", {100, 200, 100, 100, 100}, 3, 1, 0},
      {"five in a row", {10, 20, 30, 40, 50}, 5, 1, 1},
  };
  for (const Case& c : cases) {
    fresh_counts();
    // No row has more than five wins, so the index does not wrap within a row and no scene is won
    // twice in it.
    for (std::size_t i = 0; i < c.wins.size(); ++i) win_after(achievtest::kScenes[i % 5], c.wins[i]);
    EXPECT_EQ(ho_count(), c.run) << c.why;
    // In the row of five the run passes 3 on its way to 5, so the three-win achievement is counted
    // once there as well.
    EXPECT_EQ(count("three_ho_three_min"), c.three) << c.why;
    EXPECT_EQ(count("five_ho_three_min"), c.five) << c.why;
    EXPECT_EQ(count("ten_ho_three_min"), 0) << c.why;
  }
}

TEST_F(Achiev, AWinOnASecondVisitAwardsNoTimeAndEndsTheRun) {
  // Starting from 2, a win wrongly taken as quick would show as 3, and one that left the run alone
  // would show as 2. Only a reset gives 0.
  vy()["ho_count"] = 2;
  visit("ho_a");
  enter("rm_hall");
  visit("ho_a");
  // The second entry raises the count in the existing record and adds no second one.
  EXPECT_EQ(vy()["start_room"], (Json::array({{{"scene", "ho_a"}, {"entries", 2}}})));
  // Twenty seconds would earn the one-minute achievement on a first visit, so the missing award
  // comes from the visit count alone.
  h->advance(20);
  ach().EndTimePassing("ho_a");
  EXPECT_EQ(count("one_ho_less_one_min"), 0);
  EXPECT_EQ(ho_count(), 0);
  EXPECT_EQ(vy()["start_room"], Json::array());
  EXPECT_TRUE(notices().empty());
}

TEST_F(Achiev, AWinAfterTheVisitTimerRanOutIsTheSlowOne) {
  vy()["ho_count"] = 2;
  // One second past ten minutes, 600 s, by when the visit timer has run out.
  win_after("ho_a", 601);
  EXPECT_EQ(count("one_ho_more_ten_min"), 1);
  EXPECT_EQ(count("one_ho_less_one_min"), 0);
  EXPECT_EQ(ho_count(), 0);
}

TEST_F(Achiev, MiniGamesHaveTheQuickWinAndLeaveTheRunAlone) {
  vy()["ho_count"] = 2;
  // The scene's prefix picks the rule: an "mg_" win has its own one-minute achievement and does
  // not touch ho_count.
  win_after("mg_x", 50);
  EXPECT_EQ(count("one_mg_less_one_min"), 1);
  EXPECT_EQ(ho_count(), 2);
  // Won on a later visit: nothing, and the run of hidden-object scenes stays.
  visit("mg_y");
  enter("rm_hall");
  // This is the second entry to mg_y. On a hidden-object scene the same course would reset the run
  // to 0.
  win_after("mg_y", 10);
  EXPECT_EQ(count("one_mg_less_one_min"), 1);
  EXPECT_EQ(ho_count(), 2);
}

TEST_F(Achiev, AWinWithoutAVisitRecordDoesNothing) {
  // A plain entry, unlike visit, leaves no record in start_room and starts no timer, so the win
  // has nothing to be judged by.
  enter("ho_a");
  ach().EndTimePassing("ho_a");
  EXPECT_EQ(count("one_ho_less_one_min"), 0);
  EXPECT_FALSE(scene().exists(game::Achievements::kVisitTimer));
}

TEST_F(AchievOnPhone, ASkippedMiniGameSendsItsUsageEventAndIsNotJudged) {
  visit("mg_x");
  // Two marks are set: the skip in the puzzle's own record, and the port's flag, which the win
  // clears again.
  record("mg_x")["skip"] = 1;
  E().modules().get<game::Port>("port")->skip_mg = true;
  // Thirty seconds is quick enough for the one-minute achievement, so its count of 0 below is due
  // to the skip.
  h->advance(30);
  ach().EndTimePassing("mg_x");
  ASSERT_EQ(E().phone().usage_events().size(), 1u);
  // The event names the scene without its prefix, "x" for mg_x, followed by whether it was
  // skipped.
  EXPECT_EQ(E().phone().usage_events()[0], (std::pair<int, Json>{15, Json::array({"x", "yes"})}));
  // The flag must not outlive the win, or the next scene's event would say "yes" too.
  EXPECT_FALSE(E().modules().get<game::Port>("port")->skip_mg);
  EXPECT_EQ(count("one_mg_less_one_min"), 0);
  EXPECT_EQ(vy()["start_room"], Json::array());
  EXPECT_FALSE(E().timers().playing(game::Achievements::kVisitTimer));

  // A hidden-object scene won without a skip press says "no".
  win_after("ho_a", 30);
  EXPECT_EQ(E().phone().usage_events().back(), (std::pair<int, Json>{15, Json::array({"a", "no"})}));
}

TEST_F(Achiev, OnADesktopNoUsageEventIsSent) {
  win_after("mg_x", 30);
  EXPECT_TRUE(E().phone().usage_events().empty());
  EXPECT_EQ(count("one_mg_less_one_min"), 1);
}

// --- notices -------------------------------------------------------------------------------------

TEST_F(Achiev, NoticesWaitWhilePausedAndShowInOrderAtTheRelease) {
  ach().PauseAchiev(1);
  // While paused only the notice is held back. Its id waits in paused_achiev_tab, and the release
  // shows the ids in the order they came and empties the list.
  ach().CompleteAchiev("one_mg_without_skip");
  ach().CompleteAchiev("one_ho_without_hint");
  EXPECT_TRUE(notices().empty());
  EXPECT_EQ(ach().paused_achiev_tab, (std::vector<std::string>{"one_mg_without_skip", "one_ho_without_hint"}));
  ach().PauseAchiev(0);
  EXPECT_EQ(notices(), (std::vector<std::string>{"one_mg_without_skip", "one_ho_without_hint"}));
  EXPECT_TRUE(ach().paused_achiev_tab.empty());
}

TEST_F(Achiev, ANoticeShowsOnlyWhenTheCountMeetsItsTarget) {
  // The fourth call takes the count past the target of 3. The single notice afterwards shows that
  // the test is for equality, not for reaching or passing the target.
  for (int i = 1; i <= 4; ++i) {
    ach().CompleteAchiev("three_mg_without_skip");
    EXPECT_EQ(count("three_mg_without_skip"), i);
  }
  EXPECT_EQ(notices(), (std::vector<std::string>{"three_mg_without_skip"}));
  ach().CompleteAchiev("no_such_achievement");
  EXPECT_TRUE(h->log_has("CompleteAchiev: 'no_such_achievement' is not an achievement"));
}

// --- no-skip and no-hint chains ------------------------------------------------------------------

TEST_F(Achiev, PuzzlesWonWithoutASkipCountTheNoSkipChainOnceEach) {
  // The marks are written before any rule runs, so each call reads a definite "not skipped" until
  // a line below changes it.
  for (const char* p : {"mg_x", "mg_y", "mg_z"}) record(p)["skip"] = 0;
  // The rule takes the bare name, reads the record of mg_x and stores win_x in noskipgames. The
  // stored key is what makes the second call count nothing.
  ach().NoSkipRule("x");
  ach().NoSkipRule("x");  // counted once
  record("mg_y")["skip"] = 1;
  ach().NoSkipRule("y");  // skipped: not counted
  // One counted puzzle raises the whole chain by one, but only the achievement with a target of 1
  // is complete.
  for (const char* id : {"one_mg_without_skip", "three_mg_without_skip", "seven_mg_without_skip",
                         "fifteen_mg_without_skip", "all_mg_without_skip"})
    EXPECT_EQ(count(id), 1) << id;
  EXPECT_EQ(notices(), (std::vector<std::string>{"one_mg_without_skip"}));

  // With the skip mark cleared, y counts after all, and z brings the chain to 3, which completes
  // the second achievement. A refused call leaves no key behind to block a later one.
  record("mg_y")["skip"] = 0;
  ach().NoSkipRule("y");
  ach().NoSkipRule("z");
  EXPECT_EQ(count("three_mg_without_skip"), 3);
  EXPECT_EQ(notices(), (std::vector<std::string>{"one_mg_without_skip", "three_mg_without_skip"}));
  EXPECT_EQ(vy()["noskipgames"], (Json{{"win_x", 1}, {"win_y", 1}, {"win_z", 1}}));
}

TEST_F(Achiev, ScenesWonWithoutAHintCountTheNoHintChainOnceEach) {
  record("ho_b")["is_hint"] = 1;
  // Five calls give three counts: the second "a" is a repeat and "b" used a hint. "c" and "d" were
  // given no hint mark here and still count.
  for (const char* s : {"a", "a", "b", "c", "d"}) ach().NoHintRule(s);
  for (const char* id : {"one_ho_without_hint", "three_ho_without_hint", "five_ho_without_hint",
                         "ten_ho_without_hint", "all_ho_without_hint"})
    EXPECT_EQ(count(id), 3) << id;
  // The counts pass 1 and stop at 3, so both of those targets were met on the way and the larger
  // ones were not.
  EXPECT_EQ(notices(), (std::vector<std::string>{"one_ho_without_hint", "three_ho_without_hint"}));
  EXPECT_EQ(vy()["nohintho"], (Json{{"win_a", 1}, {"win_c", 1}, {"win_d", 1}}));
}

TEST_F(Achiev, CheckAchievCountsAllFiveOfAKindAndNothingForAnotherKind) {
  // Called directly, it raises the counts of its kind without a puzzle's name, so the guard
  // against counting a puzzle twice lies in NoSkipRule and NoHintRule.
  ach().CheckAchiev("mg");
  ach().CheckAchiev("bonus");
  EXPECT_EQ(count("all_mg_without_skip"), 1);
  EXPECT_EQ(count("one_ho_without_hint"), 0);
  EXPECT_TRUE(h->log_has("CheckAchiev: 'bonus' is neither"));
}

// --- quick finds ---------------------------------------------------------------------------------

TEST_F(Achiev, QuickFindsAreJudgedOverWindowsOfConsecutiveFinds) {
  struct Case {
    const char* why;
    std::vector<double> gaps;  // seconds between the finds after the first
    std::vector<std::string> earned;
  };
  // The third row has windows of three finds lasting 3.5, 2.0 and 1.9 s. Two of them are quick
  // enough, yet the achievement counts once, and its five finds take 5.4 s, too long for the
  // five-find one.
  const std::vector<Case> cases{
      {"three finds in 2.5 s", {1.2, 1.3}, {"three_item_ho"}},
      {"three finds in 3.1 s", {1.5, 1.6}, {}},
      {"a later window of three", {2.5, 1.0, 1.0, 0.9}, {"three_item_ho"}},
      {"five finds in 4.9 s", {1, 1, 1, 1.9}, {"three_item_ho", "five_item_ho"}},
  };
  const std::vector<std::string> all{"three_item_ho", "five_item_ho", "ten_item_ho"};
  for (const Case& c : cases) {
    fresh_counts();
    enter("ho_a");
    // Start and End with no time between them put a gap of 0 first, so the list has one element
    // per find and a window of three finds sums only the two gaps inside it.
    ach().StopwatchHoStart();  // the scene's first find
    ach().StopwatchHoEnd();
    for (double gap : c.gaps) {
      h->advance(gap);
      ach().StopwatchHoEnd();
    }
    ASSERT_EQ(ach().stopwatch.size(), c.gaps.size() + 1) << c.why;
    EXPECT_EQ(ach().stopwatch[0], 0) << c.why;
    for (const std::string& id : all) {
      const bool want = std::find(c.earned.begin(), c.earned.end(), id) != c.earned.end();
      EXPECT_EQ(count(id), want ? 1 : 0) << c.why << ": " << id;
    }
    // Closing empties the list and puts the timer back to 0. Otherwise the finds of one row would
    // join the windows of the next.
    ach().StopwatchHoClose();  // leaving the scene
    EXPECT_TRUE(ach().stopwatch.empty()) << c.why;
    EXPECT_FALSE(E().timers().playing("tmr_a_object_achiev")) << c.why;
    EXPECT_EQ(E().timers().time("tmr_a_object_achiev"), 0) << c.why;
    enter("rm_hall");
  }
}

TEST_F(Achiev, TheStopwatchStopsWhenNoFindsRemain) {
  enter("ho_a");
  ach().StopwatchHoStart();
  EXPECT_EQ(scene().parent_of("tmr_a_object_achiev"), "ho_a");
  h->advance(1);
  ach().StopwatchHoEnd();
  EXPECT_TRUE(E().timers().playing("tmr_a_object_achiev"));
  // The mark is set before the last StopwatchHoEnd, which still stores its gap and then stops the
  // timer because nothing is left to find.
  record("ho_a")["done"] = 1;  // the last find was made
  h->advance(1);
  ach().StopwatchHoEnd();
  EXPECT_FALSE(E().timers().playing("tmr_a_object_achiev"));
  ASSERT_EQ(ach().stopwatch.size(), 2u);
  // Elements are the gaps between finds, not running totals, so the second is 1 and not 2. The
  // comparison allows for rounding in the clock's sums.
  EXPECT_NEAR(ach().stopwatch[0], 1, 1e-9);
  EXPECT_NEAR(ach().stopwatch[1], 1, 1e-9);
}

// --- damaged saved values ------------------------------------------------------------------------

TEST_F(Achiev, DamagedSavedValuesStartOverWithALogLine) {
  struct Case {
    const char* why;
    const char* pointer;
    Json bad;
    const char* logged;
  };
  // The damage is of two depths: a whole value of the wrong type, which is replaced, and one bad
  // element or record inside a sound container, which is dropped or renewed alone.
  const std::vector<Case> cases{
      {"the visit list is not a list", "/start_room", "ho_a", "start_room \"ho_a\" is not a list"},
      {"a visit without a count", "/start_room", Json::array({{{"scene", "ho_a"}, {"entries", "many"}}}),
       "is damaged; dropped"},
      {"a visit counted from 0", "/start_room", Json::array({{{"scene", "ho_a"}, {"entries", 0}}}),
       "is damaged; dropped"},
      {"a visit of no scene", "/start_room", Json::array({{{"scene", 5}, {"entries", 1}}}), "is damaged; dropped"},
      {"the run is not a count", "/ho_count", "lots", "ho_count \"lots\" is not a count"},
      {"a damaged achievement", "/achiev/one_ho_less_one_min", "broken", "the record of one_ho_less_one_min"},
      {"the achievements are not a record", "/achiev", 7, "the saved achievements 7 are not a record"},
  };
  for (const Case& c : cases) {
    fresh_counts();
    // The JSON pointer lets one table reach both top-level values and a single achievement's
    // record. The value goes in after the reset and before the visit, so the visit is the first to
    // meet it.
    vy()[Json::json_pointer(c.pointer)] = c.bad;
    win_after("ho_a", 50);  // judged as a first visit
    EXPECT_TRUE(h->log_has(c.logged)) << c.why;
    // The outcome is the same in each row: a 50 s first win earns its award, starts a run of 1 and
    // leaves no visit record, as if nothing had been damaged.
    EXPECT_EQ(count("one_ho_less_one_min"), 1) << c.why;
    EXPECT_EQ(ho_count(), 1) << c.why;
    EXPECT_EQ(vy()["start_room"], Json::array()) << c.why;
    enter("rm_hall");
  }
  vy()["noskipgames"] = Json::array();
  record("mg_x")["skip"] = 0;
  ach().NoSkipRule("x");
  EXPECT_TRUE(h->log_has("noskipgames [] is not a set"));
  // The list was replaced by a set before the win was stored, so the win that met the damage is
  // not lost.
  EXPECT_EQ(vy()["noskipgames"], (Json{{"win_x", 1}}));
}

TEST_F(Achiev, AWinIsKeptForTheReplaysOverADamagedListWhichIsLogged) {
  struct Case {
    Json bad;  // null: missing, made without a line
    const char* logged;
  };
  const std::vector<Case> cases{
      {Json::array({"win_a"}), "saved state: playedhops [\"win_a\"] is not valid; a fresh record is used"},
      {7, "saved state: playedhops 7 is not valid; a fresh record is used"},
      {"win_b", "saved state: playedhops \"win_b\" is not valid; a fresh record is used"},
      {nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bad.dump());
    // For the null row this stores a JSON null, which is handled as a record not yet made and so
    // gives no log line.
    vy()["playedhops"] = c.bad;
    ach().HoSceneWon("c");
    if (c.logged) EXPECT_TRUE(h->log_has(c.logged));
    else EXPECT_FALSE(h->log_has("playedhops null"));
    // Nothing is salvaged from the damaged value: neither the "win_a" in the list nor the text
    // "win_b" becomes a key.
    EXPECT_EQ(vy()["playedhops"], (Json{{"win_c", 1}}));
  }
}

}  // namespace
}  // namespace achievements_test
