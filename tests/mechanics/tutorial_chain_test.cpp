// What follows a tutorial's answer: the tutorial marked done, declines and "some" per chapter,
// the follow-ups of the chains, the inventory's auto-hide and the achievement notice panels
// given back, and the opening question declined in a chapter like the first one.
#include <gtest/gtest.h>

#include <set>

#include "game/services/collectables.hpp"
#include "game/services/tutorial_chain.hpp"
#include "game/core/messages.hpp"
#include "harness/chapter_harness.hpp"
#include "harness/fixture_chapter.hpp"
#include "harness/presentation_fixture.hpp"
#include "harness/harness.hpp"

namespace tutorial_chain_test {
namespace {

using engine::Json;

// A module under another module's name: each operation answers from `answers` (null when not
// given) and is written down with its arguments; SetAutohide changes what GetAutohide answers.
class StandIn : public game::GameModule {
 public:
  // The handlers keep a reference to `calls`, so that list has to outlive the module. `ops` is
  // taken by value because the constructor adds to it.
  StandIn(const std::string& name, game::Runtime& rt, std::map<std::string, Json> answers, std::vector<std::string> ops,
          std::vector<std::string>& calls)
      : GameModule(name, rt), answers_(std::move(answers)) {
    // Operations with an answer are exposed from `answers` itself, so a caller names in `ops` only
    // those that should be recorded and answer null.
    for (const auto& [op, v] : answers_) ops.push_back(op);
    for (const std::string& op : ops)
      expose(op, [this, op, &calls](const engine::Args& a) {
        // An entry is the operation's name followed at once by its arguments as a compact JSON
        // array: Hide called with false is written "Hide[false]". The tests compare these strings
        // whole, so spacing and argument order count.
        calls.push_back(op + Json(a).dump());
        // Only the first argument becomes the new GetAutohide answer; the second is seen in the
        // recorded call alone.
        if (op == "SetAutohide" && !a.empty()) answers_["GetAutohide"] = a[0];
        // With an argument the answer is one panel's entry; without one the lookup below gives
        // back the whole list.
        if (op == "busy_panel" && !a.empty()) return busy(a[0].get<int>());
        auto it = answers_.find(op);
        return it == answers_.end() ? Json() : it->second;
      });
  }

 private:
  // Panels count from 1. With the list [1, 1, 0], busy(2) gives 1 and busy(3) gives 0; a number
  // outside the list, or an answer that is no array, also gives 0.
  Json busy(int i) {
    const Json& list = answers_["busy_panel"];
    return list.is_array() && i >= 1 && static_cast<std::size_t>(i) <= list.size() ? list[static_cast<std::size_t>(i - 1)] : Json(0);
  }
  std::map<std::string, Json> answers_;
};

// The arrow most follow-ups are expected to carry. The comparison uses the number of arrows and
// the first one's `ang`, not the positions.
const Json kDown = Json::array({{{"pos_x", 0}, {"pos_y", 150}, {"ang", 3.14}}});

// GoogleTest builds one of these for each test. Tests that loop over a table also call `fresh` for
// each row, because an answer marks records done and the next row would otherwise start with them.
struct Chain : presentationtest::World {
  Chain() { setup(); }
  // A new world for the next case of a table.
  void fresh() {
    // Calls noted in the previous row are dropped, so the exact counts below cover one answer
    // only.
    recorded.clear();
    boot();
    EXPECT_TRUE(ui().WidgetAdd(game::widget::InterfaceWidget_Tutorial, 700));
    add_video_widgets();
    setup();
  }
  // Gives every case the same start: a chapter, the level defaults, and records that are present
  // but neither started nor done.
  void setup() {
    chapter();
    impl().WriteLevelStartDefaults();
    std::map<std::string, Json> recs{{"tutor_enable", {{"done", 0}, {"start", 0}}}};
    // Numbers 20 and 27 are left without a record on purpose of the decline test, which checks
    // that answering does not create them.
    for (int i = 1; i <= 31; ++i)
      if (i != 20 && i != 27) recs["tutor_" + std::to_string(i)] = {{"done", 0}, {"start", 0}};
    // The events that decide what follows `tutor_2`; a row of the chain table turns them on
    // through `done`.
    for (const char* ev : {"clk_onhighwayfirst", "clk_readnotebook", "get_newbelt"}) recs[ev] = {{"done", 0}, {"start", 0}};
    records(recs);
  }
  game::TutorialChain& chain() { return impl().tutorial_chain(); }
  // Registers a factory for a StandIn under `name` and loads it at once. Call it after `fresh` and
  // before the answer, so that the code under test finds the module. A failed ASSERT leaves only
  // this helper, not the test that called it.
  void stand_in(const std::string& name, std::map<std::string, Json> answers, std::vector<std::string> ops = {}) {
    game::Runtime* rt = &common().runtime();
    auto& calls = recorded[name];
    const std::string path = "test/standin/" + name;
    // `name`, `answers` and `ops` are copied into the factory, while `calls` stays a reference so
    // that the test can read what the module writes.
    E().modules().add_factory(path, [=, &calls] { return std::make_unique<StandIn>(name, *rt, answers, ops, calls); });
    ASSERT_NE(E().modules().load(path), nullptr);
  }
  void in_chapter(const std::string& level) { vy()["progress"]["std"]["common"]["chapter"] = level; }
  void done(const std::vector<std::string>& events) {
    // Sets the flag directly in the saved progress, without showing or answering anything, so no
    // follow-up is started by it.
    for (const auto& ev : events) vy()["progress"]["std"][ev]["done"] = 1;
  }
  // A missing record counts as not done. The object check comes first because `value` can be used
  // on an object only.
  bool is_done(const std::string& ev) { return record(ev).is_object() && record(ev).value("done", 0) == 1; }
  // Shows the tutorial, lets its box come up and answers it as its button does.
  void answer(const std::string& tutorial, const std::string& button) {
    impl().texts().TutorialShow(tutorial);
    // Half a second is enough for the box to come up. The text is checked before the click, so a
    // tutorial that did not show fails here and not later as a wrong follow-up.
    h->advance(0.5);
    ASSERT_EQ(tutorial_box().text, "str_" + tutorial);
    // The answer travels as a bus message, the same message for every tutorial; which one is
    // answered depends on what is shown at that moment.
    E().bus().send(game::msg::Event_Tutorial_Click, {{"button_id", button}});
  }
  // Counts entries equal to `call` in full, arguments included. A module with nothing recorded
  // gives 0.
  int calls_of(const std::string& module, const std::string& call) {
    const auto& c = recorded[module];
    return static_cast<int>(std::count(c.begin(), c.end(), call));
  }
};

// Turns numbers into record names: {5, 6} becomes "tutor_5", "tutor_6".
std::vector<std::string> Tutors(std::initializer_list<int> ids) {
  std::vector<std::string> out;
  for (int i : ids) out.push_back("tutor_" + std::to_string(i));
  return out;
}

// What a decline marks depends on the chapter: in level1 the opening question closes a long list,
// while in the later chapters "skip" closes the chapter's own tutorial and, in level3, 30 and 31
// with it.
TEST_F(Chain, DecliningMarksTheChaptersTutorialsAndEndsTheAchievementTutorials) {
  struct Case {
    const char* chapter;
    const char* tutorial;
    const char* button;
    std::vector<std::string> done;
    std::vector<std::string> not_done;
  };
  // `tutor_18` is missing here and stands in the row's `not_done` list: declining leaves it open.
  std::vector<std::string> level1 = Tutors({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 22});
  level1.push_back("tutor_enable");
  const Case cases[] = {
      {"level1", "tutor_enable", "no", level1, Tutors({18, 21, 25, 28, 30})},
      {"level2", "tutor_21", "skip", Tutors({21}), Tutors({1, 17, 22, 25})},
      {"level3", "tutor_25", "skip", Tutors({25, 30, 31}), Tutors({1, 21, 28})},
      {"level4", "tutor_28", "skip", Tutors({28}), Tutors({1, 21, 25, 26})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.chapter) + " " + c.tutorial);
    fresh();
    in_chapter(c.chapter);
    answer(c.tutorial, c.button);
    for (const auto& t : c.done) EXPECT_TRUE(is_done(t)) << t;
    // The second list catches a decline that marks too much, such as another chapter's tutorials.
    for (const auto& t : c.not_done) EXPECT_FALSE(is_done(t)) << t;
    // Tutorials without a record get none.
    EXPECT_FALSE(vy()["progress"]["std"].contains("tutor_20"));
    // `contains` only looks. Indexing a missing key of a changeable Json object would add it, and
    // the check would spoil what it tests.
    EXPECT_FALSE(vy()["progress"]["std"].contains("tutor_27"));
    // Expected in every row, also for a "skip" in level2 to level4, although the key names level
    // 1.
    EXPECT_EQ(vy()["lvl1_tutor_skip"], true);
    EXPECT_EQ(vy()["bonus_tutors_shown"], (Json{{"bonus", 1}, {"ach", 1}, {"coll", 1}}));
    // A second is more than the half second a box needs to show, so an unwanted follow-up would be
    // visible by now.
    h->advance(1);
    EXPECT_EQ(tutorial_box().text, "");
  }
}

// The same opening question is answered "some" in each chapter. The common list is equal
// everywhere; `also_done` adds the chapter's own tutorial, of which level1 has none here.
TEST_F(Chain, SomeLeavesTheDiaryMorphCollectableAndEyeTutorials) {
  struct Case {
    const char* chapter;
    std::vector<std::string> also_done;
  };
  for (const Case& c : {Case{"level1", {}}, Case{"level2", {"tutor_21"}}, Case{"level3", {"tutor_25"}},
                        Case{"level4", {"tutor_28"}}}) {
    SCOPED_TRACE(c.chapter);
    fresh();
    in_chapter(c.chapter);
    answer("tutor_enable", "some");
    for (const auto& t : Tutors({1, 2, 3, 4, 7, 8, 9, 10, 11, 12, 13, 16, 17})) EXPECT_TRUE(is_done(t)) << t;
    for (const auto& t : Tutors({5, 6, 14, 15, 18, 22})) EXPECT_FALSE(is_done(t)) << t;
    for (const auto& t : c.also_done) EXPECT_TRUE(is_done(t)) << t;
    // The own tutorials of the other chapters have to stay open: in level2, `tutor_21` is done
    // while `tutor_25` and `tutor_28` are not.
    for (const char* t : {"tutor_21", "tutor_25", "tutor_28"})
      if (std::find(c.also_done.begin(), c.also_done.end(), t) == c.also_done.end()) {
        EXPECT_FALSE(is_done(t)) << t;
      }
    // Only `ach` counts as shown. The zeros for `bonus` and `coll` go with the tutorials left open
    // above, where a full decline sets all three.
    EXPECT_EQ(vy()["bonus_tutors_shown"], (Json{{"bonus", 0}, {"ach", 1}, {"coll", 0}}));
    EXPECT_EQ(vy()["lvl1_tutor_skip"], false);
    h->advance(1);
    EXPECT_EQ(tutorial_box().text, "");
    // What is left still shows.
    impl().texts().TutorialShow("tutor_5");
    h->advance(0.5);
    EXPECT_EQ(tutorial_box().text, "str_tutor_5");
  }
}

TEST_F(Chain, YesAsksForTheFirstTutorialWhichReplacesTheBox) {
  answer("tutor_enable", "yes");
  EXPECT_TRUE(is_done("tutor_enable"));
  // The follow-up is already the current tutorial right after the click, before any time has
  // passed; its box is looked at a second later.
  EXPECT_EQ(impl().texts().tutorial.current, "tutor_2");
  h->advance(1);
  const auto box = tutorial_box();
  EXPECT_EQ(box.text, "str_tutor_2");
  EXPECT_DOUBLE_EQ(box.pos.x, 450);
  EXPECT_DOUBLE_EQ(box.pos.y, 200);
  ASSERT_EQ(box.arrows.size(), 1u);
  EXPECT_NEAR(box.arrows[0]["ang"].get<double>(), -2.5, 1e-9);
  // The default is true, so a missing key fails the check: the answer must have left an explicit
  // false.
  EXPECT_FALSE(vy().value("lvl1_tutor_skip", true));
}

// Each row marks some events done, answers one tutorial with "ok" and looks at the box a second
// later. The rows come in groups on the same tutorial that differ in one condition, so a failure
// points at that condition. For example, `tutor_15` leads to `tutor_22`, but with `tutor_22`
// already done it leads on to `tutor_14`.
TEST_F(Chain, OkShowsTheNextTutorialOfTheChainOnlyWhenItsConditionHolds) {
  struct Case {
    const char* why;
    const char* tutorial;
    std::vector<std::string> done;
    std::string next;  // empty: no box follows
    // Position and arrows are compared only when `next` is given; rows without a follow-up leave
    // them empty.
    engine::Point at;
    Json arrows;
    bool subroom = false;
    bool opening_map = false;
  };
  // Its angle differs from that of `kDown`, so a follow-up drawn with another tutorial's arrow is
  // noticed.
  const Json trunk = Json::array({{{"pos_x", 280}, {"pos_y", 200}, {"ang", -2.6}}});
  const Case cases[] = {
      {"first click done, notebook unread", "tutor_2", {"clk_onhighwayfirst"}, "tutor_1", {300, 300}, kDown},
      {"notebook read, belt not taken", "tutor_2", {"clk_onhighwayfirst", "clk_readnotebook"}, "tutor_3", {270, 300}, kDown},
      {"belt taken", "tutor_2", {"clk_readnotebook", "get_newbelt"}, "", {}, {}},
      {"a subroom open", "tutor_2", {"clk_onhighwayfirst"}, "", {}, {}, true},
      {"diary scene", "tutor_6", {}, "tutor_7", {600, 400}, trunk},
      {"second diary tutorial seen", "tutor_6", {"tutor_7"}, "", {}, {}},
      {"map handed over", "tutor_10", {}, "tutor_3", {270, 300}, kDown},
      {"the map is being opened", "tutor_10", {}, "", {}, {}, false, true},
      {"tutor_3 seen", "tutor_10", {"tutor_3"}, "", {}, {}},
      {"collectable, eye still there", "tutor_15", {}, "tutor_22", {610, 150}, kDown},
      {"collectable, eye tutorial seen", "tutor_15", {"tutor_22"}, "tutor_14", {265, 330}, kDown},
      {"eye tutorial", "tutor_22", {}, "tutor_14", {265, 330}, kDown},
      {"eye tutorial, morph tutorial seen", "tutor_22", {"tutor_14"}, "", {}, {}},
      {"last of a chain", "tutor_1", {}, "", {}, {}},
      {"car trunk", "tutor_18", {}, "", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    fresh();
    // The module has to be loaded anew after each `fresh`. Its `in_map` answer decides the
    // `tutor_10` rows: false lets `tutor_3` follow, true lets nothing follow.
    stand_in("int_button_map_impl", {{"in_map", c.opening_map}});
    done(c.done);
    // A value in `current_zz` is what makes a subroom count as open; the row is otherwise the same
    // as the first one, which does have a follow-up.
    if (c.subroom) cmn().current_zz = "zz_hood";
    answer(c.tutorial, "ok");
    // The answered tutorial is marked done in every row, whether or not another one follows.
    EXPECT_TRUE(is_done(c.tutorial));
    h->advance(1);
    const auto box = tutorial_box();
    EXPECT_EQ(box.text, c.next.empty() ? "" : "str_" + c.next);
    // No box means no arrow to index, so the remaining checks are left out.
    if (c.next.empty()) continue;
    EXPECT_DOUBLE_EQ(box.pos.x, c.at.x);
    EXPECT_DOUBLE_EQ(box.pos.y, c.at.y);
    // The size is asserted first because the next line reads element 0.
    ASSERT_EQ(box.arrows.size(), c.arrows.size());
    EXPECT_NEAR(box.arrows[0]["ang"].get<double>(), c.arrows[0]["ang"].get<double>(), 1e-9);
  }
}

TEST_F(Chain, TheFirstEyeAndMorphTakenLeaveNoFollowUpAfterTheCollectableTutorial) {
  vy()["bonus_ravens"] = Json(std::vector<int>(150, 0));
  vy()["bonus_ravens"][0] = 1;
  // Both lists now start with 1, which is what stands for the first of each being taken.
  vy()["bonus"] = vy()["bonus_ravens"];
  answer("tutor_15", "ok");
  h->advance(1);
  EXPECT_EQ(tutorial_box().text, "");
  // Neither tutorial was marked done, so it is the taken items and not the records that stopped
  // the chain.
  EXPECT_FALSE(is_done("tutor_22"));
  EXPECT_FALSE(is_done("tutor_14"));
}

// Answering `tutor_13` leads to `tutor_12`, whose two blockers and box are placed by screen shape.
// The box stands at x 512 on 4:3 and at 700 on a wide screen.
TEST_F(Chain, TheRingTutorialMovesItsBlockersForTheScreen) {
  for (bool wide : {false, true}) {
    SCOPED_TRACE(wide ? "wide" : "4:3");
    fresh();
    if (wide) {
      // Support for the mode is set before the switch, and the switch is asserted; otherwise the
      // wide row could run on a 4:3 screen and compare the wrong numbers.
      E().display().set_mode_support(true, true);
      ASSERT_TRUE(E().display().set_wide_screen(true));
    }
    // Both blockers start at x 0, which is none of the expected values, so the checks below pass
    // only if the answer moved them.
    object("obj_tutorial_tutor_12", {0, 384}, 100, 768);
    object("obj_tutorial_tutor_12_1", {0, 384}, 100, 768);
    answer("tutor_13", "ok");
    // Read without advancing time: the move is part of handling the click and does not wait for
    // the new box.
    EXPECT_DOUBLE_EQ(prop("obj_tutorial_tutor_12", "x"), wide ? -700 : -512);
    EXPECT_DOUBLE_EQ(prop("obj_tutorial_tutor_12_1", "x"), wide ? 1107 : 936);
    h->advance(1);
    const auto box = tutorial_box();
    EXPECT_EQ(box.text, "str_tutor_12");
    EXPECT_DOUBLE_EQ(box.pos.x, wide ? 700 : 512);
    EXPECT_DOUBLE_EQ(box.pos.y, 431);
    ASSERT_EQ(box.arrows.size(), 1u);
    EXPECT_NEAR(box.arrows[0]["ang"].get<double>(), -1.57, 1e-9);
    // Once its tutorial is up, the blocker takes input.
    EXPECT_TRUE(flag("obj_tutorial_tutor_12", "input"));
  }
}

TEST_F(Chain, TheInventoryAutoHideComesBackOnlyWhereTheAnswerRestoresIt) {
  struct Case {
    const char* tutorial;
    const char* button;
    bool restored;
  };
  // No single rule by button covers the table: `tutor_5` and `tutor_8` restore on "ok" but not on
  // "skip", `tutor_9` the other way round, and `tutor_4` on each button tried, even the id
  // "empty".
  const Case cases[] = {{"tutor_4", "skip", true}, {"tutor_4", "ok", true},   {"tutor_5", "skip", false},
                        {"tutor_5", "ok", true},   {"tutor_8", "skip", false}, {"tutor_8", "ok", true},
                        {"tutor_9", "ok", false},  {"tutor_9", "skip", true},  {"tutor_4", "empty", true}};
  for (const Case& c : cases) {
    for (bool saved_autohide : {true, false}) {
      SCOPED_TRACE(std::string(c.tutorial) + " " + c.button + (saved_autohide ? ", auto-hide on" : ", auto-hide off"));
      fresh();
      // GetAutohide starts as the opposite of the saved setting. A restore that took its value
      // from the module instead of `inventory_autohide` would record the wrong argument and fail.
      stand_in("int_inventory", {{"GetAutohide", !saved_autohide}}, {"SetAutohide", "Hide"});
      vy()["inventory_autohide"] = saved_autohide;
      answer(c.tutorial, c.button);
      // With a saved true this looks for "SetAutohide[true,false]", and the next line wants it
      // exactly once or not at all.
      const int restored = calls_of("int_inventory", "SetAutohide" + Json::array({saved_autohide, false}).dump());
      EXPECT_EQ(restored, c.restored ? 1 : 0);
      // Hiding needs both: the answer restores the setting, and the restored setting is on. With
      // auto-hide off the inventory is not told to hide.
      EXPECT_EQ(calls_of("int_inventory", "Hide[false]"), c.restored && saved_autohide ? 1 : 0);
    }
  }
}

TEST_F(Chain, AchievementTutorialsGiveTheNoticePanelsBack) {
  struct Case {
    const char* chapter;
    const char* tutorial;
    const char* button;
    std::vector<int> released;
  };
  // Panels 1 and 2 are busy; panels 1 and 3 lie out on screen.
  const Case cases[] = {
      {"level1", "tutor_11", "ok", {1, 2}},     {"level1", "tutor_11", "skip", {1, 2}},
      {"level2", "tutor_21", "skip", {1, 2}},   {"level2", "tutor_21", "ok", {1, 3}},
      {"level3", "tutor_25", "ok", {1, 3}},     {"level4", "tutor_28", "ok", {1, 3}},
      {"level1", "tutor_1", "skip", {}},        {"level1", "tutor_3", "ok", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tutorial) + " " + c.button);
    fresh();
    in_chapter(c.chapter);
    // The busy list and the positions disagree on purpose of the test: busy gives panels 1 and 2,
    // position gives 1 and 3. The released numbers therefore show which of the two a given answer
    // went by.
    stand_in("int_achiev", {{"busy_panel", Json::array({1, 1, 0})}}, {"AchMouseLeave"});
    object("spr_int_achiev_1", {0, 159});
    // At x -300 this panel counts as put away, while panel 3 at -100 still counts as lying out.
    object("spr_int_achiev_2", {-300, 327});
    object("spr_int_achiev_3", {-100, 495});
    answer(c.tutorial, c.button);
    std::vector<std::string> leaves;
    for (const auto& call : recorded["int_achiev"])
      if (call.rfind("AchMouseLeave", 0) == 0) leaves.push_back(call);
    std::vector<std::string> expected;
    for (int i : c.released) expected.push_back("AchMouseLeave[" + std::to_string(i) + "]");
    // Comparing whole lists also checks the order and that no panel is released twice.
    EXPECT_EQ(leaves, expected);
  }
}

TEST_F(Chain, TheBlockerIsReleasedWhereItExistsAndTheChainGoesOnWithoutIt) {
  object("obj_tutorial_tutor_6", {512, 384}, 1024, 768);
  impl().texts().TutorialShow("tutor_6");
  h->advance(0.5);
  // Input has to be on first, or the check after the click would prove nothing.
  ASSERT_TRUE(flag("obj_tutorial_tutor_6", "input"));
  E().bus().send(game::msg::Event_Tutorial_Click, {{"button_id", "ok"}});
  // The blocker lets go during the click itself; no time is advanced in between.
  EXPECT_FALSE(flag("obj_tutorial_tutor_6", "input"));
  EXPECT_TRUE(is_done("tutor_6"));
  h->advance(1);
  // No blocker of its own: marked done, and its follow-up still comes.
  EXPECT_EQ(tutorial_box().text, "str_tutor_7");
  E().bus().send(game::msg::Event_Tutorial_Click, {{"button_id", "ok"}});
  EXPECT_TRUE(is_done("tutor_7"));
  h->advance(1);
  EXPECT_EQ(tutorial_box().text, "");
}

TEST_F(Chain, AnAnswerWithNoTutorialShownMarksNothing) {
  const Json before = vy()["progress"]["std"];
  // Calls the chain directly, since without a shown tutorial there is no box to answer. The whole
  // progress is compared, so a mark on any record would show.
  chain().Tutorial_Click("ok");
  EXPECT_EQ(vy()["progress"]["std"], before);
  // Called by text without a button id, the operation throws instead of taking a default.
  EXPECT_THROW(E().run_text_call("common_impl.Tutorial_Click()"), std::invalid_argument);
}

TEST_F(Chain, ADamagedShownRecordIsLoggedAndStartsOverUnderTheAnswer) {
  struct Case {
    Json bad;
    const char* button;
    Json after;
  };
  // "no" sets all three flags whatever was there; "some" sets `ach` alone, so the zeros in the
  // next record show that the rest came from a fresh start.
  const Json all_shown{{"bonus", 1}, {"ach", 1}, {"coll", 1}};
  const Json ach_shown{{"bonus", 0}, {"ach", 1}, {"coll", 0}};
  const Case cases[] = {
      {Json::array({1, 1}), "no", all_shown},
      {"shown", "no", all_shown},
      {3, "some", ach_shown},
      {false, "some", ach_shown},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bad.dump() + " " + c.button);
    fresh();
    // Written after `fresh`, which would otherwise replace it, and before the answer that reads
    // it.
    vy()["bonus_tutors_shown"] = c.bad;
    answer("tutor_enable", c.button);
    // The log line quotes the rejected value as JSON: the array gives [1,1], and the string
    // appears with its quotation marks.
    EXPECT_TRUE(h->log_has("saved state: bonus_tutors_shown " + c.bad.dump() + " is not valid; a fresh record is used"));
    EXPECT_EQ(vy()["bonus_tutors_shown"], c.after);
  }
}

// --- the opening question in a chapter like the first one ------------------------------------------

struct ChapterOne : ::testing::Test {
  // Unlike Chain, this runs a planned chapter through the harness. The profile is added and made
  // current before `ProfileInit`, which works on the current profile.
  ChapterOne() {
    fixture::ChapterPlan plan = fixture::ChapterPlan::tutorials();
    plan.widgets = true;
    h = std::make_unique<harness::Harness>(fixture::chapter_options(plan));
    auto& p = E().profiles();
    EXPECT_TRUE(p.add("Tester"));
    EXPECT_TRUE(p.set_current("Tester"));
    common().ProfileInit();
  }
  engine::Engine& E() { return h->engine(); }
  game::Common& common() { return *E().modules().get<game::Common>("common"); }
  game::Cmn& cmn() { return common().runtime().ctx->cmn; }
  // Saves the profile, switches to level1 and waits 1.2 seconds for the room to be up. State a
  // test wants the chapter to start with has to be set before this call.
  void enter_chapter() {
    ASSERT_TRUE(E().profiles().save());
    common().LevelSwitch("level1");
    h->advance(1.2);
  }
  bool done(const std::string& ev) { return h->get("/progress/std/" + ev + "/done") == 1; }
  // Gives an empty text both when the module is not there and when its box is not active, so
  // callers can compare with "" for "nothing shown".
  std::string box_text() {
    auto* box = E().modules().get<game::IntTutorial>(game::IntTutorial::kObject);
    return box && box->IsActive() ? E().scene().get_prop(game::IntTutorial::kText, "text").get<std::string>() : "";
  }
  std::unique_ptr<harness::Harness> h;
};

TEST_F(ChapterOne, NoToTheOpeningQuestionEndsTheTutorialsButTheCarTrunkOne) {
  enter_chapter();
  cmn().texts().TutorialShow("tutor_enable");
  h->advance(0.5);
  ASSERT_EQ(box_text(), "str_tutor_enable");
  // Here the answer is a real click on the button, so the way from the button to the answer is
  // covered too.
  ASSERT_TRUE(h->click("obj_int_tutorial_buttons_right"));  // "no"
  for (int i = 1; i <= 17; ++i) EXPECT_TRUE(done("tutor_" + std::to_string(i))) << i;
  EXPECT_TRUE(done("tutor_22"));
  EXPECT_TRUE(done("tutor_enable"));
  EXPECT_FALSE(done("tutor_18"));
  EXPECT_EQ(h->get("/lvl1_tutor_skip"), true);
  EXPECT_EQ(h->get("/bonus_tutors_shown"), (Json{{"bonus", 1}, {"ach", 1}, {"coll", 1}}));
  h->advance(1);
  EXPECT_EQ(box_text(), "");

  // `tutor_3` was marked done by the decline, so asking for it shows nothing; `tutor_18` was not
  // and still comes up.
  cmn().texts().TutorialShow("tutor_3");
  h->advance(0.5);
  EXPECT_EQ(box_text(), "");
  cmn().texts().TutorialShow("tutor_18");
  h->advance(0.5);
  EXPECT_EQ(box_text(), "str_tutor_18");
}

TEST_F(ChapterOne, TheChapterStartRemovesTheTakenFigurinesOnly) {
  // Number 5 is already in the saved list and number 1 is not, which is why the first is gone at
  // the start and the second is there.
  h->vy_global()["collectable"] = Json::array({{{"num", 5}, {"first_appearance", false}}, {{"num", 9}, {"first_appearance", true}}});
  enter_chapter();
  ASSERT_EQ(E().modules().call("room", "GetCurrentRoom"), "rm_fxgates");
  EXPECT_FALSE(E().scene().exists("spr_col_figurine_5"));
  EXPECT_TRUE(E().scene().exists("spr_col_figurine_1"));
  // The one left is taken by its click and stays gone at the next start.
  ASSERT_TRUE(h->click("spr_col_figurine_1"));
  h->advance(1.5);
  EXPECT_FALSE(E().scene().exists("spr_col_figurine_1"));
  // A second start in the same run: the figurine taken by the click has to be known from the
  // state, not just missing from the old scene.
  common().LevelSwitch("level1");
  h->advance(1.2);
  EXPECT_FALSE(E().scene().exists("spr_col_figurine_1"));
  EXPECT_FALSE(E().scene().exists("spr_col_figurine_5"));
  // Two entries were set at the start and one was added by the click; a restart adds none.
  EXPECT_EQ(h->get("/collectable").size(), 3u);
}

}  // namespace
}  // namespace tutorial_chain_test
