// The hidden-object task panel: rows and queue, finds and refills, marks, the hint target and
// the end of the list, on a scene with eighteen one-object tasks.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/bus.hpp"
#include "engine/services.hpp"
#include "game/core/common.hpp"
#include "game/services/common_impl.hpp"
#include "game/services/input_lock.hpp"
#include "game/widgets/int_taskpanel.hpp"
#include "game/widgets/interface.hpp"
#include "game/widgets/task_panel_scene.hpp"
#include "game/widgets/widget_ids.hpp"
#include "game/core/messages.hpp"
#include "game/core/saved_state.hpp"
#include "harness/harness.hpp"

namespace taskpanel_test {
namespace {

using game::IntTaskPanel;
using game::IntTaskPanelImpl;

// A scene module that answers the panel's questions from public fields, so a test can change an
// answer between two shows. With the fields left at their defaults the panel treats it as a
// standard scene: lines of four rows, no counter, no voice texts. The forbidden rows are fixed at
// construction.
class FxScene : public game::GameModule, public game::TaskPanelScene {
 public:
  explicit FxScene(game::Runtime& rt, std::vector<int> forbidden) : GameModule("ho_fxt", rt), forbidden_(std::move(forbidden)) {
    // Exposed under a name because the panel starts the next stage by calling the scene's function
    // for that stage number; the counter shows how often that happened.
    expose("stage_2", [this](const engine::Args&) {
      ++stage_2_calls;
      return engine::Json();
    });
  }
  std::vector<int> forbidden_task_change() const override { return forbidden_; }
  std::vector<std::vector<int>> tasks_line_pos() const override { return lines; }
  std::optional<int> panel_task_count_show() const override { return count_show; }

  std::string change_stage_anim_type() const override { return stage_anim; }
  std::string hop_type() const override { return hop; }
  std::vector<std::vector<std::string>> voice_tasks() const override { return voice; }
  std::vector<std::string> changed_name() const override { return pair; }

  // One inner list for each line on the panel, holding row numbers from left to right. A 0 leaves
  // a gap: {3, 0, 1} puts row 1 in the third place.
  std::vector<std::vector<int>> lines;
  // "alp" makes a stage change fade the rows; empty makes the whole panel slide down and up.
  std::string stage_anim;
  // When set, the panel shows one number counting down from this total in place of its rows.
  std::optional<int> count_show;
  // Selects a special layout or text form; the tests use "doors2", "voice" and "voice2", and empty
  // for a plain scene.
  std::string hop;
  std::vector<std::vector<std::string>> voice;
  std::vector<std::string> pair;
  int stage_2_calls = 0;

 private:
  std::vector<int> forbidden_;
};

struct Panel : ::testing::Test {
  Panel() {
    using namespace game::widget;  // the menu level registers the task header and the panel
    // The factory below runs later, so it captures this pointer by value; the runtime belongs to
    // the common module and not to the constructor.
    game::Runtime* r = &E().modules().get<game::Common>("common")->runtime();
    // Rows 1, 5, 9 and 4, 8, 12 may not take a new task when theirs is done. With four rows to a
    // line these are the first and the last column.
    E().modules().add_factory("test/ho_fxt", [r] { return std::make_unique<FxScene>(*r, std::vector<int>{1, 5, 9, 4, 8, 12}); });
    E().modules().load("test/ho_fxt");
    // Without this the panel would ask the real room module and would not find this scene as the
    // current one.
    E().modules().find("room")->replace("GetCurrentRoom", [](const engine::Args&) { return engine::Json("ho_fxt"); });
    for (const char* m : {game::msg::Event_DialogHo_Show, game::msg::Event_HoHint_NoObjects, Command_Effect_ShowHoHint}) {
      const std::string id = m;
      E().bus().subscribe(id, [this, id](const engine::Json& p) {
        sent.push_back(id);
        // Keeps the payload of the latest recorded message only, so a test has to read it before
        // the next one is sent.
        last = p;
        return engine::Json();
      });
    }
  }
  engine::Engine& E() { return h.engine(); }
  engine::Scene& scene() { return E().scene(); }
  game::Interface& ui() { return *E().modules().get<game::Interface>("interface"); }
  IntTaskPanel& panel() { return *E().modules().get<IntTaskPanel>(IntTaskPanel::kObject); }
  static std::string Id(int i) { return "tsk_fxt_t" + std::to_string(i); }
  static std::string Obj(int i) { return "spr_fxt_t" + std::to_string(i); }
  // n tasks of one object each; the counts given override 1.
  engine::Json List(int n, std::vector<int> counts = {}, std::vector<int> marked = {}) {
    engine::Json list = engine::Json::array();
    for (int i = 1; i <= n; ++i) {
      // Found objects are removed when they land and earlier lists may have made others, so an
      // object is created only if it is missing. Its input is switched on again in either case,
      // since a show may have locked it.
      if (!scene().exists(Obj(i))) scene().create(Obj(i), engine::Kind::Plain, "level");
      scene().set_prop(Obj(i), "input", true);
      const int count = i <= static_cast<int>(counts.size()) ? counts[i - 1] : 1;
      const int mark = std::find(marked.begin(), marked.end(), i) != marked.end() ? 1 : 0;
      list.push_back({{"name", Id(i)}, {"count", count}, {"marked", mark}, {"hint", {{Obj(i)}}}});
    }
    return list;
  }
  bool input(const std::string& o) { return scene().get_prop(o, "input").get<bool>(); }
  std::string row_name(int r) { return panel().task_params.at(r).value("name", ""); }
  // Reports the find and waits until it has run its course: the flight, the strike line and, where
  // one is due, the refill of the row. Tests that look at a moment in between call CompleteTask
  // themselves.
  void Find(int i) {
    panel().CompleteTask(Id(i), Obj(i), engine::Json());
    h.advance(1.5);
  }

  // The scene's progress record in the current progress.
  engine::Json& record(engine::Json value) {
    game::SavedState st(E());
    // The pointer is null when the current progress has no entry yet. The entry is then created
    // and looked up again, since the null pointer does not follow the new object.
    engine::Json* p = st.progress(st.currentprogress());
    if (!p) {
      st.root()["progress"][st.currentprogress()] = engine::Json::object();
      p = st.progress(st.currentprogress());
    }
    (*p)["win_fxt"] = std::move(value);
    return (*p)["win_fxt"];
  }
  std::vector<int> record_doors() {
    game::SavedState st(E());
    const engine::Json* r = st.event(st.currentprogress(), "win_fxt");
    // Gives an empty list when there is no record, but a record that is there must have
    // "panel_doors".
    return r ? (*r)["panel_doors"].get<std::vector<int>>() : std::vector<int>{};
  }
  FxScene& fx() { return *E().modules().get<FxScene>("ho_fxt"); }
  double num(const std::string& o, const char* p) { return scene().get_prop(o, p).get<double>(); }
  engine::Json params(int row) { return scene().get_prop(IntTaskPanelImpl::Text(row), "text_params"); }
  std::string pattern(int row) { return scene().get_prop(IntTaskPanelImpl::Text(row), "text").get<std::string>(); }

  harness::Harness h;
  std::vector<std::string> sent;
  engine::Json last;
};

TEST_F(Panel, EighteenTasksGiveTwelveRowsAndQueueSixWithTheirObjectsLocked) {
  panel().ShowForTaskHeader(List(18, {}, {3}));
  ASSERT_EQ(panel().task_params.size(), 12u);
  EXPECT_EQ(panel().queue().size(), 6u);
  for (int i = 1; i <= 18; ++i) {
    // Only a task with a row has an entry in task_id. The six queued ones have none, and their
    // objects are locked so that the player cannot pick up something the list does not show yet.
    if (i <= 12) EXPECT_EQ(panel().task_id.at(Id(i)), i);
    else EXPECT_EQ(panel().task_id.count(Id(i)), 0u) << i;
    EXPECT_EQ(input(Obj(i)), i <= 12) << i;  // the marked task 3 keeps what the scene set
  }
  h.advance(1.3);
  EXPECT_DOUBLE_EQ(scene().get_prop(IntTaskPanelImpl::kObject, "y").get<double>(), 639);
  EXPECT_TRUE(input(IntTaskPanel::kObject));
  EXPECT_DOUBLE_EQ(scene().get_prop(IntTaskPanelImpl::kTasks, "y").get<double>(), -22);

  // A list of exactly twelve has no queue.
  panel().ShowForTaskHeader(List(12));
  EXPECT_TRUE(panel().queue().empty());
}

TEST_F(Panel, FinishedRowsTakeQueuedTasksUnlessTheSceneForbidsIt) {
  panel().ShowForTaskHeader(List(18));
  h.advance(1.3);
  // The queue holds 13 to 18, so the first row that comes free gets 13, and that task's object is
  // unlocked with it.
  Find(2);
  EXPECT_EQ(row_name(2), Id(13)) << "row 2 may change";
  EXPECT_EQ(panel().task_id.at(Id(13)), 2);
  EXPECT_TRUE(input(Obj(13)));
  EXPECT_DOUBLE_EQ(scene().get_prop(IntTaskPanelImpl::Strike(2), "alpha").get<double>(), 0);
  Find(1);
  EXPECT_EQ(row_name(1), Id(1)) << "row 1 is forbidden";
  EXPECT_DOUBLE_EQ(scene().get_prop(IntTaskPanelImpl::Strike(1), "alpha").get<double>(), 0.7);
  // Row 1 keeps its finished, struck-out task, so 14 was not taken from the queue and its object
  // stays locked.
  EXPECT_FALSE(input(Obj(14)));

  // The refilled task's own find: the counting list keeps its count, so it is completed and
  // never offered again; the row goes on to the next queued task.
  Find(13);
  // Index 12 is task 13, as the list counts from 0. Its count stays 1 as the total, while
  // collected rises to meet it.
  const engine::Json& t13 = panel().tasks_data()[12];
  EXPECT_EQ(t13["count"], 1);
  EXPECT_EQ(t13["collected"], 1);
  EXPECT_EQ(t13["completed"], 1);
  EXPECT_EQ(row_name(2), Id(14));
  EXPECT_TRUE(sent.empty());
}

TEST_F(Panel, ReEntryFillsFinishedRowsFromTheQueueInRowOrder) {
  // Rows 1 and 2 and queued task 13 were found before.
  std::vector<int> counts(18, 1);
  // Indexes 0, 1 and 12 are tasks 1, 2 and 13.
  counts[0] = counts[1] = counts[12] = 0;
  panel().ShowForTaskHeader(List(18, counts));
  // Row 1 is forbidden and keeps its finished task. Row 2 may change, but the first in the queue,
  // 13, is completed, so it takes 14.
  EXPECT_EQ(row_name(1), Id(1));
  EXPECT_EQ(row_name(2), Id(14));
  // Of the six queued tasks only 14 has left, so the completed 13 is still among the remaining
  // five. It is passed over when the next task is asked for, which gives 15.
  EXPECT_EQ(panel().queue().size(), 5u);
  EXPECT_EQ(panel().GetAdditionalTask().value("name", ""), Id(15));
}

TEST_F(Panel, TheListEndsOnlyWhenEveryTaskIsCompleted) {
  panel().ShowForTaskHeader(List(2, {3, 1}));
  h.advance(1.3);
  for (int k = 0; k < 2; ++k) {
    // An empty object name is a find with nothing to fly, so the step ends within the second given
    // here.
    panel().CompleteTask(Id(1), "", engine::Json());
    h.advance(1.0);
    // Task 1 starts at 3, so the finds leave 2 and then 1.
    EXPECT_EQ(panel().task_params.at(1)["count"], 2 - k);
  }
  Find(2);
  // Task 2 was the last in the list but not the last to be done: task 1 still has one find open,
  // so the end is not reported.
  EXPECT_TRUE(sent.empty());
  panel().CompleteTask(Id(1), "", engine::Json());
  h.advance(1.0);
  EXPECT_EQ(sent, std::vector<std::string>{game::msg::Event_DialogHo_Show});
  EXPECT_EQ(panel().steps().size(), 0u);
}

TEST_F(Panel, AFindReportedAfterHideOnlyRedrawsItsRow) {
  panel().ShowForTaskHeader(List(1));
  h.advance(1.3);
  panel().CompleteTask(Id(1), Obj(1), engine::Json());
  // The find just reported completes the only task, so its end would normally announce that the
  // list is finished. Hiding first must keep that message back, or the dialogue would come up
  // after the player has left.
  panel().HideForTaskHeader();
  h.advance(2.0);
  EXPECT_TRUE(sent.empty());
  EXPECT_FALSE(scene().get_prop(IntTaskPanel::kObject, "visible").get<bool>());
}

TEST_F(Panel, UncheckedPreconditionsEndWithoutAStepLeftOpen) {
  panel().ShowForTaskHeader(List(13));
  h.advance(1.3);
  panel().SetTaskMark("tsk_fxt_nosuch", 0);  // no row: logged, nothing changes
  panel().CompleteTask(Id(13), Obj(13), engine::Json());  // a queued task has no row
  h.advance(1.0);
  EXPECT_EQ(panel().steps().size(), 0u);
  // The find is kept in the data even though the task has no row, so a later refill will not offer
  // it as open.
  EXPECT_EQ(panel().tasks_data()[12]["collected"], 1);
}

TEST_F(Panel, HintPointsAtAnOpenObjectOrReportsNone) {
  panel().ShowHoHint();  // hidden: no list
  EXPECT_EQ(sent, std::vector<std::string>{game::msg::Event_HoHint_NoObjects});
  sent.clear();
  panel().ShowForTaskHeader(List(2));
  // An object with its input off counts as not available, which leaves one target. The hint is
  // drawn at random when there are several, so this makes the result certain.
  scene().set_prop(Obj(1), "input", false);
  panel().ShowHoHint();
  ASSERT_EQ(sent, std::vector<std::string>{game::widget::Command_Effect_ShowHoHint});
  ASSERT_EQ(last["hint"].size(), 1u);
  EXPECT_EQ(last["hint"][0]["obj_name"], Obj(2));
  sent.clear();
  scene().set_prop(Obj(2), "input", false);
  panel().ShowHoHint();
  EXPECT_EQ(sent, std::vector<std::string>{game::msg::Event_HoHint_NoObjects});
}

TEST_F(Panel, RowsArrangeInLinesOfFourCentringTheLast) {
  struct Case {
    int tasks;
    int lines;
    double last_line_x;
    double block_y;
  };
  // A full line has four places of 162, so a last line of k rows is moved right by 81 for each
  // empty place: 1 row gives 243, 3 give 81. The block rises by 11 for each line after the first:
  // 3 lines give -22.
  const Case cases[] = {{12, 3, 0, -22}, {5, 2, 243, -11}, {4, 1, 0, 0}, {7, 2, 81, -11}};
  for (const Case& c : cases) {
    panel().ShowForTaskHeader(List(c.tasks));
    EXPECT_DOUBLE_EQ(num(IntTaskPanelImpl::Line(c.lines), "x"), c.last_line_x) << c.tasks;
    EXPECT_DOUBLE_EQ(num(IntTaskPanelImpl::kTasks, "y"), c.block_y) << c.tasks;
    // All twelve rows are checked, because the lists get shorter from case to case and rows of an
    // earlier, longer list must be cleared.
    for (int r = 1; r <= 12; ++r)
      EXPECT_DOUBLE_EQ(num(IntTaskPanelImpl::Text(r), "alpha"), r <= c.tasks ? 1 : 0) << c.tasks << " row " << r;
  }
}

TEST_F(Panel, AnOwnLineTableIsUndoneByTheNextStandardScene) {
  // The first line has three places, row 3 at 0, a gap at 162 and row 1 at 324, and is centred by
  // 81. Row 2 is alone in the second line, which moves it by 243.
  fx().lines = {{3, 0, 1}, {2}};
  panel().ShowForTaskHeader(List(3));
  EXPECT_DOUBLE_EQ(num(IntTaskPanelImpl::Line(1), "x"), 81);
  EXPECT_DOUBLE_EQ(num(IntTaskPanelImpl::Holder(1), "x"), 324);
  EXPECT_EQ(scene().parent_of(IntTaskPanelImpl::Holder(2)), IntTaskPanelImpl::Line(2));
  EXPECT_DOUBLE_EQ(num(IntTaskPanelImpl::Line(2), "x"), 243);
  fx().lines.clear();
  // The own table moved row 2 to another line and swapped the places of others, so a standard show
  // has to set parents and positions anew. Six rows leave two in the second line: two empty
  // places, 162.
  panel().ShowForTaskHeader(List(6));
  for (int r : {1, 2, 3}) {
    EXPECT_EQ(scene().parent_of(IntTaskPanelImpl::Holder(r)), IntTaskPanelImpl::Line(1)) << r;
    EXPECT_DOUBLE_EQ(num(IntTaskPanelImpl::Holder(r), "x"), 162.0 * (r - 1)) << r;
  }
  EXPECT_DOUBLE_EQ(num(IntTaskPanelImpl::Line(2), "x"), 162);
}

TEST_F(Panel, RowTextsCountDownAndTakeTheirStateColour) {
  const std::vector<double> white{1, 1, 1}, blue{0.517647, 0.835294, 0.960784}, done{0.552941, 0.454902, 0.443137};
  // The first three text parameters are the colour; the task's text, the number left and the
  // trailing text follow at 3, 4 and 5.
  auto colour = [this](int row) {
    const engine::Json p = params(row);
    return std::vector<double>{p[0].get<double>(), p[1].get<double>(), p[2].get<double>()};
  };
  panel().ShowForTaskHeader(List(3, {5, 1, 0}, {3}));
  h.advance(1.3);
  EXPECT_EQ(pattern(1), "str_int_taskpanel_pattern_multiple");
  EXPECT_EQ(params(1)[3], Id(1));
  EXPECT_EQ(params(1)[4], 5);
  EXPECT_EQ(colour(1), white);
  EXPECT_EQ(pattern(2), "str_int_taskpanel_pattern");
  EXPECT_EQ(colour(3), blue) << "a marked task keeps the marked colour when done";
  for (int left = 4; left >= 1; --left) {
    Find(1);
    EXPECT_EQ(params(1)[4], left);
    // A row that started with several keeps the pattern with a number down to the last one, so 1
    // is still shown here, although row 2, which started at 1, has the pattern without a number.
    EXPECT_EQ(pattern(1), "str_int_taskpanel_pattern_multiple");
  }
  Find(1);
  EXPECT_EQ(pattern(1), "str_int_taskpanel_pattern");
  EXPECT_EQ(colour(1), done);
  EXPECT_DOUBLE_EQ(num(IntTaskPanelImpl::Strike(1), "alpha"), 0.7);
  EXPECT_DOUBLE_EQ(num(IntTaskPanelImpl::Strike(1), "scale_x"), 0.526);

  // Unmarking recolours the row at once; marking a shown row changes nothing.
  panel().SetTaskMark(Id(3), 0);
  EXPECT_EQ(colour(3), white);
  panel().SetTaskMark(Id(2), 1);
  // A mark set on a row that is on screen is kept in the task's data, checked below, but the text
  // is not redrawn in the marked colour.
  EXPECT_EQ(colour(2), white);
  EXPECT_EQ(panel().task_params.at(2)["marked"], 1);
  EXPECT_EQ(panel().steps().size(), 0u);
}

TEST_F(Panel, HintRunsWeighByTheirGroups) {
  // One task of eight groups, of which 1, 4 and 6 are found: runs {2, 3}, {5}, {7, 8}.
  engine::Json groups = engine::Json::array();
  for (int g = 1; g <= 8; ++g) {
    const std::string o = "spr_fxt_g" + std::to_string(g);
    scene().create(o, engine::Kind::Plain, "level");
    // A group counts as found when its object's input is off, so 1, 4 and 6 split the remaining
    // groups into three runs.
    scene().set_prop(o, "input", g != 1 && g != 4 && g != 6);
    groups.push_back({o});
  }
  panel().ShowForTaskHeader(engine::Json::array({{{"name", Id(1)}, {"count", 8}, {"marked", 1}, {"hint", groups}}}));
  std::map<std::string, int> drawn;
  // Weighed 2 : 1 : 2, the runs should come up about 200, 100 and 200 times in 500 draws. That is
  // far enough apart for the comparisons below not to fail by chance.
  for (int k = 0; k < 500; ++k) {
    sent.clear();
    panel().ShowHoHint();
    ASSERT_EQ(sent, std::vector<std::string>{game::widget::Command_Effect_ShowHoHint});
    std::string run;
    // Drops the first eight characters, "spr_fxt_", so the run of groups 2 and 3 is counted under
    // "g2g3".
    for (const engine::Json& p : last["hint"]) run += p["obj_name"].get<std::string>().substr(8);
    ++drawn[run];
  }
  // Exactly three keys: no run reaches across a found group, and none is cut short.
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_GT(drawn["g2g3"], drawn["g5"]);
  EXPECT_GT(drawn["g7g8"], drawn["g5"]);
}

TEST_F(Panel, AStageChangeSwapsTheRowsByAFadeOrASlide) {
  struct Case {
    const char* anim;
    const char* moved;     // what leaves and comes back
    double out_time;       // when it is all the way out
    double out_value;
    double end_time;
  };
  // The fade takes 0.3 s out and 0.3 s in. The slide takes 0.6 s each way and is at its lowest
  // point, 830, in the middle.
  const Case cases[] = {{"alp", IntTaskPanelImpl::kTasks, 0.3, 0, 0.6}, {"", IntTaskPanelImpl::kObject, 0.6, 830, 1.2}};
  for (const Case& c : cases) {
    fx().stage_anim = c.anim;
    panel().ShowForTaskHeader(List(5));
    h.advance(1.3);
    auto* look = E().modules().get<IntTaskPanelImpl>(IntTaskPanelImpl::kObject);
    panel().Show(List(2), true, true);
    // The new list waits here until the old rows are out of sight; the rows the panel works with
    // are not touched before that.
    EXPECT_EQ(look->HO_TASK_NEW.size(), 2u) << c.anim;
    EXPECT_EQ(panel().task_params.size(), 5u) << "rows change only once out of sight";
    // Stops 0.02 s before the turning point, and the next advance goes 0.02 s past it. The rows
    // must still be the old five before and the new two after, so the swap is caught in this short
    // span.
    h.advance(c.out_time - 0.02);
    const bool fade = c.moved == std::string(IntTaskPanelImpl::kTasks);
    // Just short of the end the value is close but not equal, so the tolerance depends on the
    // range: 0.1 for an alpha, 20 for a height that travels 191.
    EXPECT_NEAR(num(c.moved, fade ? "alpha" : "y"), c.out_value, fade ? 0.1 : 20) << c.anim;
    EXPECT_EQ(panel().task_params.size(), 5u) << c.anim;
    h.advance(0.04);
    EXPECT_EQ(panel().task_params.size(), 2u) << c.anim;
    EXPECT_DOUBLE_EQ(num(IntTaskPanelImpl::Text(3), "alpha"), 0) << c.anim;
    // Brings the total to 0.05 s past the end of the change.
    h.advance(c.end_time - c.out_time + 0.03);
    EXPECT_TRUE(look->HO_TASK_NEW.empty()) << c.anim;
    EXPECT_DOUBLE_EQ(num(IntTaskPanelImpl::kObject, "y"), 639) << c.anim;
    EXPECT_DOUBLE_EQ(num(IntTaskPanelImpl::kTasks, "alpha"), 1) << c.anim;
    EXPECT_TRUE(panel().queue().empty());
  }
}

TEST_F(Panel, AStageChangeThatAHideCutsShortReleasesItsLockThenAndOnlyThen) {
  // The player leaves the scene (its close hides the panel) during the change to the next list:
  // the lock the change holds is released at the hide, the rows group is shown for the next list,
  // and nothing of the change reaches the next room, where a lock of its own must hold.
  struct Case {
    const char* anim;
    double hide_after;
  };
  // Each kind is cut short once on the way out and once on the way back, as the turning points are
  // at 0.3 and 0.6 s.
  const Case cases[] = {{"alp", 0.1}, {"alp", 0.4}, {"", 0.1}, {"", 0.8}};
  auto& lock = E().modules().get<game::CommonImpl>("common_impl")->input_lock();
  for (const Case& c : cases) {
    fx().stage_anim = c.anim;
    panel().ShowForTaskHeader(List(5));
    h.advance(1.3);
    auto* look = E().modules().get<IntTaskPanelImpl>(IntTaskPanelImpl::kObject);
    lock.Lock(1, {.room = true});  // as the glue locks before the change
    panel().Show(List(2), true, true);
    h.advance(c.hide_after);
    // Proves that the change still held the lock just before the hide; otherwise the check after
    // it would pass without the hide having released anything.
    ASSERT_TRUE(lock.lock_state) << c.anim << " " << c.hide_after;
    panel().HideForTaskHeader();
    EXPECT_FALSE(lock.lock_state) << c.anim << " " << c.hide_after << ": the change's lock ends with it";
    EXPECT_TRUE(look->HO_TASK_NEW.empty()) << c.anim << " " << c.hide_after;
    EXPECT_DOUBLE_EQ(num(IntTaskPanelImpl::kTasks, "alpha"), 1) << c.anim << " " << c.hide_after;
    lock.Lock(1, {.room = true});  // the next room's own lock
    // Two seconds run past the latest moment at which the change could have ended, 1.2 s, so a
    // leftover end would have released the new lock by then.
    h.advance(2);
    EXPECT_TRUE(lock.lock_state) << c.anim << " " << c.hide_after << ": the ended change released a later lock";
    // Clears the lock so that the next case starts unlocked.
    lock.Lock(0);
  }
}

TEST_F(Panel, CounterModeCountsDownFromTheSceneTotal) {
  fx().count_show = 10;
  // Only the number of entries under "found" matters here, so they can be empty: 10 less 3 gives
  // the 7 below, whatever the four tasks in the list are.
  record({{"found", engine::Json::array({engine::Json::array(), engine::Json::array(), engine::Json::array()})}});
  panel().ShowForTaskHeader(List(4));
  h.advance(1.3);
  EXPECT_EQ(scene().get_prop("txt_int_taskpanel_task_count_text", "text"), "7");
  EXPECT_DOUBLE_EQ(num("obj_int_taskpanel", "x"), -235);
  EXPECT_DOUBLE_EQ(num("obj_int_taskpanel_small", "alpha"), 1);
  EXPECT_DOUBLE_EQ(num("obj_int_taskpanel_panel", "alpha"), 0);
}

TEST_F(Panel, DoorsGateTheirRowsAndOpenStageByStage) {
  // One state for each door: 0 closed, 1 open, 2 its tasks done, 3 its reward used. Door d covers
  // the column of rows d, d + 4 and d + 8, so door 1 locks the objects of 1, 5 and 9.
  record({{"panel_doors", {0, 1, 1, 1}}});
  panel().ShowForTaskHeader(List(12));
  for (int i : {1, 5, 9}) EXPECT_FALSE(input(Obj(i))) << "door 1 is closed";
  EXPECT_TRUE(input(Obj(2)));
  h.advance(1.3);
  // The third task of door 2 done: door 2 goes to 2.
  Find(2);
  Find(6);
  // Two of the three tasks in the column are done, which is not enough to move the door on.
  EXPECT_EQ(record_doors(), (std::vector<int>{0, 1, 1, 1}));
  Find(10);
  EXPECT_EQ(record_doors(), (std::vector<int>{0, 2, 1, 1}));
  // The same call moves a door on by its state: a closed one opens here, and further down one
  // whose tasks are done has its reward used.
  panel().OpenPanelDoor(1, engine::Json());
  EXPECT_EQ(record_doors(), (std::vector<int>{1, 2, 1, 1}));
  for (int i : {1, 5, 9}) EXPECT_TRUE(input(Obj(i))) << "door 1 opened";
  panel().OpenPanelDoor(7, engine::Json());  // no such door: logged, nothing changes
  EXPECT_EQ(record_doors(), (std::vector<int>{1, 2, 1, 1}));
}

TEST_F(Panel, TheZMessagesRaiseAndLowerThePanel) {
  const double z = num(IntTaskPanel::kObject, "z");
  E().bus().send(game::widget::Command_TaskPanel_DecreaseZ);
  EXPECT_DOUBLE_EQ(num(IntTaskPanel::kObject, "z"), z - 1);
  E().bus().send(game::widget::Command_TaskPanel_IncreaseZ);
  EXPECT_DOUBLE_EQ(num(IntTaskPanel::kObject, "z"), z);
  panel().Destroy();
  // The scene object is still there after Destroy, so a subscription left behind would show as a
  // raised z.
  E().bus().send(game::widget::Command_TaskPanel_IncreaseZ);
  EXPECT_DOUBLE_EQ(num(IntTaskPanel::kObject, "z"), z) << "unsubscribed";
}

TEST_F(Panel, AFindEndsEvenWhenItsRowHasLostItsParts) {
  panel().ShowForTaskHeader(List(2));
  h.advance(1.3);
  // A row that lacks a part to animate must not hold up the step. If it did, the find would never
  // be reported and the list could not end.
  scene().remove(IntTaskPanelImpl::Strike(1));
  Find(1);
  scene().remove(IntTaskPanelImpl::Holder(2));
  Find(2);
  EXPECT_EQ(sent, std::vector<std::string>{game::msg::Event_DialogHo_Show});
  EXPECT_EQ(panel().steps().size(), 0u);
}

// --- doors, voice tasks, pair icons, effects --------------------------------------------------

struct Doors : Panel {
  static std::string Reward(int d) { return "spr_fxt_panel_doors_itm_" + std::to_string(d); }
  static std::string Silhouette(int d) { return "spr_fxt_panel_doors_sil_" + std::to_string(d); }
  // The panel looks for the scene's door pictures by these names when it is shown, so they have to
  // exist before the first show.
  Doors() {
    for (int d = 1; d <= 4; ++d)
      for (const std::string& o : {Reward(d), Silhouette(d), Silhouette(d) + "_done"}) scene().create(o, engine::Kind::Picture, "level");
  }
  static constexpr const char* kLeaves = "obj_int_taskpanel_panel_doors_1";
  static constexpr const char* kHolders = "obj_int_taskpanel_panel_doors_2";
};

TEST_F(Doors, EveryShowDrawsTheDoorsFromTheirStates) {
  record({{"panel_doors", {0, 1, 2, 3}}});
  panel().ShowForTaskHeader(List(12));
  struct Case {
    int door;
    double front, second;
    bool holder_input, silhouette_on_front;
  };
  // One door in each state, 0 to 3. The front leaf is there in state 0, the second leaf in 0 and
  // 1, and the reward's holder takes input from 2 on. The silhouette hangs on the front leaf while
  // the door is closed.
  const Case cases[] = {{1, 1, 1, false, true}, {2, 0, 1, false, false}, {3, 0, 0, true, false}, {4, 0, 0, true, false}};
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(num(IntTaskPanelImpl::Door(1, c.door), "alpha"), c.front) << c.door;
    EXPECT_DOUBLE_EQ(num(IntTaskPanelImpl::Door(2, c.door), "alpha"), c.second) << c.door;
    EXPECT_DOUBLE_EQ(num(IntTaskPanelImpl::Door(3, c.door), "alpha"), 1) << c.door;
    EXPECT_EQ(input(IntTaskPanelImpl::Door(3, c.door)), c.holder_input) << c.door;
    EXPECT_EQ(scene().parent_of(Reward(c.door)), IntTaskPanelImpl::Door(3, c.door)) << c.door;
    EXPECT_EQ(scene().parent_of(Silhouette(c.door)) == IntTaskPanelImpl::Door(1, c.door), c.silhouette_on_front) << c.door;
    // Rows behind a door whose tasks are done stay hidden.
    EXPECT_DOUBLE_EQ(num(IntTaskPanelImpl::Text(c.door + 4), "alpha"), c.door >= 3 ? 0 : 1) << c.door;
  }
  EXPECT_DOUBLE_EQ(num(kLeaves, "alpha"), 1);
  EXPECT_TRUE(input(kHolders));
  // The usual backing is hidden while the doors are shown.
  EXPECT_DOUBLE_EQ(num("spr_int_taskpanel_substrate", "alpha"), 0);

  record(engine::Json::object());  // no doors: both groups go
  panel().ShowForTaskHeader(List(12));
  EXPECT_DOUBLE_EQ(num(kLeaves, "alpha"), 0);
  EXPECT_DOUBLE_EQ(num(kHolders, "alpha"), 0);
  EXPECT_FALSE(input(kHolders));
}

TEST_F(Doors, TheThirdDoneTaskFadesTheColumnAndOffersTheRewardOnceTheLeafIsAway) {
  record({{"panel_doors", {1, 1, 1, 1}}});
  panel().ShowForTaskHeader(List(12));
  h.advance(1.3);
  Find(3);
  Find(7);
  EXPECT_EQ(record_doors(), (std::vector<int>{1, 1, 1, 1})) << "two done tasks keep the door open";
  // The object lands at 0.6 s and the strike line is in at 0.9 s: the find's report.
  panel().CompleteTask(Id(11), Obj(11), engine::Json());
  // The saved state moves on at the click, before any time has passed, so leaving the scene during
  // the animation does not lose it.
  EXPECT_EQ(record_doors(), (std::vector<int>{1, 1, 2, 1}));
  h.advance(1.5);
  for (int r : {3, 7, 11}) {
    EXPECT_DOUBLE_EQ(num(IntTaskPanelImpl::Text(r), "alpha"), 0) << r;
    EXPECT_DOUBLE_EQ(num(IntTaskPanelImpl::Strike(r), "alpha"), 0) << r;
  }
  // Row 4 belongs to another door, and its column stays as it was.
  EXPECT_DOUBLE_EQ(num(IntTaskPanelImpl::Text(4), "alpha"), 1);
  // The reward may be taken only when the leaf no longer covers it. At 1.5 s the leaf is still
  // moving; 0.3 s later it has reached 250 and the holder takes input.
  EXPECT_FALSE(input(IntTaskPanelImpl::Door(3, 3))) << "the leaf is still sliding";
  h.advance(0.3);
  EXPECT_DOUBLE_EQ(num(IntTaskPanelImpl::Door(2, 3), "y"), 250);
  EXPECT_TRUE(input(IntTaskPanelImpl::Door(3, 3)));
}

TEST_F(Doors, TheFourthUsedRewardFadesAllHoldersAndStartsTheNextStage) {
  // All four doors have their tasks done and wait for their rewards to be used; the record puts
  // the scene in stage 1 of 2.
  record({{"panel_doors", {2, 2, 2, 2}}, {"stage", {{"current", 1}, {"last", 2}}}});
  panel().ShowForTaskHeader(List(12));
  h.advance(1.3);
  for (int d = 1; d <= 3; ++d) panel().OpenPanelDoor(d, engine::Json());
  h.advance(0.5);
  EXPECT_EQ(record_doors(), (std::vector<int>{3, 3, 3, 2}));
  for (int d = 1; d <= 4; ++d) EXPECT_DOUBLE_EQ(num(IntTaskPanelImpl::Door(3, d), "alpha"), 1) << "a reward still waits";
  EXPECT_EQ(fx().stage_2_calls, 0);
  panel().OpenPanelDoor(4, engine::Json());
  h.advance(0.4);
  for (int d = 1; d <= 4; ++d) EXPECT_DOUBLE_EQ(num(IntTaskPanelImpl::Door(3, d), "alpha"), 0) << d;
  game::SavedState st(E());
  // The panel itself raises the stage in the saved record and then calls the scene's function
  // named after the new number, here "stage_2".
  EXPECT_EQ((*st.event(st.currentprogress(), "win_fxt"))["stage"]["current"], 2);
  EXPECT_EQ(fx().stage_2_calls, 1);
  panel().OpenPanelDoor(4, engine::Json());  // already used: nothing moves on
  EXPECT_EQ(record_doors(), (std::vector<int>{3, 3, 3, 3}));
  EXPECT_EQ(fx().stage_2_calls, 1);
}

TEST_F(Doors, AllRewardsUsedWithoutDoorsSomeOrAllAtThree) {
  struct Case {
    engine::Json record;
    bool used;
  };
  // A scene without doors has nothing to wait for and counts as used. Otherwise a single door
  // below 3 is enough for the answer no.
  const Case cases[] = {{engine::Json::object(), true},
                        {{{"panel_doors", {3, 3, 1, 3}}}, false},
                        {{{"panel_doors", {0, 0, 0, 0}}}, false},
                        {{{"panel_doors", {3, 3, 3, 3}}}, true}};
  auto* look = E().modules().get<IntTaskPanelImpl>(IntTaskPanelImpl::kObject);
  for (const Case& c : cases) {
    record(c.record);
    EXPECT_EQ(look->IsAllPanelDoorsItmUsed(), c.used) << c.record.dump();
    // The same question asked by name through the module table, as scene scripts do with the
    // scene's name, must give the same answer.
    EXPECT_EQ(E().modules().call(IntTaskPanelImpl::kObject, "IsAllPanelDoorsItmUsed", {engine::Json("fxt")}), engine::Json(c.used))
        << c.record.dump();
  }
}

TEST_F(Doors, ARewardIsDrawnAboveTheWidgetsWhileDraggedAndHungBackOnItsDrop) {
  record({{"panel_doors", {2, 1, 1, 1}}});
  panel().ShowForTaskHeader(List(12));
  auto* look = E().modules().get<IntTaskPanelImpl>(IntTaskPanelImpl::kObject);
  look->PanelDoorsObjDragDrop();  // no drag: nothing to put back
  EXPECT_EQ(scene().parent_of(Reward(1)), IntTaskPanelImpl::Door(3, 1));
  // While dragged, the reward hangs on the top widget so that no other widget covers it; its
  // holder is remembered for the drop.
  look->PanelDoorsObjDragStart(Reward(1));
  EXPECT_EQ(scene().parent_of(Reward(1)), game::widget::InterfaceWidget_Top_Name);
  look->PanelDoorsObjDragDrop();
  EXPECT_EQ(scene().parent_of(Reward(1)), IntTaskPanelImpl::Door(3, 1));
  EXPECT_TRUE(look->PANEL_DOORS_DRAG_OBJ.empty());
}

TEST_F(Panel, TheDoorLayoutPlacesEveryRowAndIsUndoneByAStandardScene) {
  fx().hop = "doors2";
  panel().ShowForTaskHeader(List(12));
  const double pos[12][2] = {{0, -37},   {162, -37}, {324, -37}, {486, -37}, {-31, -11}, {132, -11},
                             {295, -11}, {456, -11}, {31, -36},  {193, -36}, {358, -36}, {519, -36}};
  for (int r = 1; r <= 12; ++r) {
    EXPECT_DOUBLE_EQ(num(IntTaskPanelImpl::Holder(r), "x"), pos[r - 1][0]) << r;
    EXPECT_DOUBLE_EQ(num(IntTaskPanelImpl::Holder(r), "y"), pos[r - 1][1]) << r;
  }
  // The heights are in the table of the rows themselves, so the block is not raised as well; a
  // standard scene with three lines has it at -22.
  EXPECT_DOUBLE_EQ(num(IntTaskPanelImpl::kTasks, "y"), 0);
  fx().hop.clear();
  panel().ShowForTaskHeader(List(12));
  for (int r = 1; r <= 12; ++r) {
    EXPECT_DOUBLE_EQ(num(IntTaskPanelImpl::Holder(r), "x"), 162.0 * ((r - 1) % 4)) << r;
    EXPECT_DOUBLE_EQ(num(IntTaskPanelImpl::Holder(r), "y"), 0) << r;
  }
  EXPECT_DOUBLE_EQ(num(IntTaskPanelImpl::kTasks, "y"), -22);
}

TEST_F(Panel, APhraseColoursItsFoundWordsAtTheClickAndEndsWithItsCompletionText) {
  fx().hop = "voice2";
  fx().voice = {{"cup", "map", "key"}};
  // Numbered marks enclose each word, and the number is the word's place in the voice list. The
  // panel replaces the marks with colour tags.
  E().strings().set("tsk_fxt_phrase1", "A {{1_start}}cup{{1_end}}, a {{2_start}}map{{2_end}} and a {{3_start}}key{{3_end}}.");
  // voice_found has one list for each stage and in it one flag for each word, so {0, 1, 0} says
  // that "map" is found. The reference is kept because the test sets further flags while the panel
  // is shown.
  engine::Json& rec = record({{"stage", {{"current", 1}, {"last", 2}}}, {"voice_found", {{0, 1, 0}}}});
  engine::Json hint = engine::Json::array();
  for (int k = 1; k <= 3; ++k) {
    scene().create(Obj(k), engine::Kind::Plain, "level");
    hint.push_back({Obj(k)});
  }
  const std::string id = "tsk_fxt_phrase1";
  // Part 2 was found before: two words are left.
  panel().ShowForTaskHeader(engine::Json::array({{{"name", id}, {"count", 2}, {"marked", 0}, {"hint", hint}}}));
  h.advance(1.3);
  const std::string open = E().strings().get("str_int_taskpanel_pattern_multiple_voice2");
  const std::string done = IntTaskPanelImpl::kDoneTag;
  // Builds the phrase as it should be shown, with the found or the open colour tag before each
  // word.
  auto phrase = [&](bool cup, bool map, bool key) {
    return "A " + (cup ? done : open) + "cup</color>, a " + (map ? done : open) + "map</color> and a " + (key ? done : open) +
           "key</color>.";
  };
  EXPECT_EQ(params(1)[3], phrase(false, true, false));
  EXPECT_EQ(pattern(1), "str_int_taskpanel_pattern") << "no count, whatever is left";

  rec["voice_found"][0][2] = 1;  // the scene marks the part before the find is counted
  panel().CompleteTask(id, Obj(3), engine::Json());
  EXPECT_EQ(params(1)[3], phrase(false, true, true)) << "recoloured at the click";
  h.advance(1.0);
  EXPECT_EQ(pattern(1), "str_int_taskpanel_pattern");

  // The last word: the stage counter has moved on, the finished stage's phrase stays.
  rec["voice_found"][0][0] = 1;
  // The voice list has words for one stage only, so a panel that followed the new stage number
  // here would find none for the last redraw.
  rec["stage"]["current"] = 2;
  panel().CompleteTask(id, Obj(1), engine::Json());
  EXPECT_EQ(params(1)[3], phrase(true, true, true));
  h.advance(1.5);
  // When the find has been reported, the coloured phrase gives way to the task's completion text.
  EXPECT_EQ(params(1)[3], id + "_complete");
}

TEST_F(Panel, AVoiceRowTakesItsTrailingTextAndItsCompletionText) {
  fx().hop = "voice";
  // The trailing text is looked up under the task's name with "_end"; task 2 has no such string.
  E().strings().set(Id(1) + "_end", " by the window");
  panel().ShowForTaskHeader(List(2, {2, 1}));
  h.advance(1.3);
  EXPECT_EQ(pattern(1), "str_int_taskpanel_pattern_multiple_voice");
  EXPECT_EQ(params(1)[5], " by the window");
  EXPECT_EQ(params(2)[5], "") << "no trailing string: none shown";
  Find(2);
  EXPECT_EQ(params(2)[3], Id(2) + "_complete");
  EXPECT_EQ(params(2)[5], "");
  fx().hop.clear();
  panel().ShowForTaskHeader(List(2, {1, 0}));
  EXPECT_EQ(params(2)[3], Id(2)) << "a plain scene's done row keeps the task's own text";
}

TEST_F(Panel, RowOneSitsBesideItsPortraitInVoiceScenesAndSpansTheFullWidthElsewhere) {
  struct Case {
    int chars;  // 10 wide each
    double portrait_w, portrait_x, wrap, offset;
  };
  // Taken as centres, the first case puts the portrait from -212 to -92 and the 300 wide text from
  // -88 to 212, so the pair is centred on 0. In the second the text would be 600 wide, too much
  // beside a portrait of 100 in a row of 640, so it wraps at 535.
  const Case cases[] = {{30, 120, -152, 300, 62}, {60, 100, -270, 535, 52}};
  const std::string portrait = "obj_fxt_t1_portrait";
  scene().create(portrait, engine::Kind::Picture, "level");
  auto wrap = [this] { return scene().get(scene().find(IntTaskPanelImpl::Text(1)))->data.value("wrap_w", -1.0); };
  fx().hop = "voice";
  for (const Case& c : cases) {
    E().strings().set(Id(1), std::string(static_cast<std::size_t>(c.chars), 'w'));
    // The portrait's width is read from its input rectangle, so this decides how much room the
    // text gets.
    scene().get(scene().find(portrait))->input_rect = engine::Rect{0, 0, c.portrait_w, 40};
    panel().ShowForTaskHeader(List(1));
    EXPECT_EQ(scene().parent_of(portrait), IntTaskPanelImpl::Holder(1)) << c.chars;
    EXPECT_DOUBLE_EQ(num(portrait, "x"), c.portrait_x) << c.chars;
    EXPECT_DOUBLE_EQ(wrap(), c.wrap) << c.chars;
    EXPECT_DOUBLE_EQ(num(IntTaskPanelImpl::Text(1), "x"), c.offset) << c.chars;
  }
  // Outside voice scenes, and whichever row is drawn, row 1 takes the full width again.
  fx().hop.clear();
  auto* look = E().modules().get<IntTaskPanelImpl>(IntTaskPanelImpl::kObject);
  // Drawing row 2 must reset row 1 too, because the narrow layout of a voice scene would otherwise
  // stay on it in the next scene.
  look->SetTask(2, {{"name", Id(2)}, {"count", 1}, {"marked", 0}});
  EXPECT_DOUBLE_EQ(wrap(), 640);
  EXPECT_DOUBLE_EQ(num(IntTaskPanelImpl::Text(1), "x"), 0);
  // A voice task without a portrait rectangle is laid out the plain way.
  fx().hop = "voice";
  scene().get(scene().find(portrait))->input_rect.reset();
  panel().ShowForTaskHeader(List(1));
  EXPECT_DOUBLE_EQ(wrap(), 640);
  EXPECT_DOUBLE_EQ(num(IntTaskPanelImpl::Text(1), "x"), 0);
}

TEST_F(Panel, ThePortraitOfTheTaskFoundLastLeavesWhenTheNextTaskShows) {
  fx().hop = "voice";
  for (const char* p : {"obj_fxt_t1_portrait", "obj_fxt_t2_portrait"}) {
    scene().create(p, engine::Kind::Picture, "level");
    scene().get(scene().find(p))->input_rect = engine::Rect{0, 0, 50, 40};
  }
  // The record names task t1 as found, and its count of 0 in the list below agrees with that.
  record({{"found", {{{"task", "t1"}, {"object", Obj(1)}}}}});
  panel().ShowForTaskHeader(List(2, {0, 1}));
  EXPECT_FALSE(scene().exists("obj_fxt_t1_portrait"));
  // The second task's portrait goes to the holder of row 1, so the portrait of the finished task
  // has to leave that place first.
  EXPECT_EQ(scene().parent_of("obj_fxt_t2_portrait"), IntTaskPanelImpl::Holder(1));
}

TEST_F(Panel, PairIconsComeInWithThePanelAndSlideInAndOut) {
  for (const char* o : {"obj_fxt_panel_icons", "spr_fxt_a_panel_icon", "spr_fxt_b_panel_icon"})
    scene().create(o, engine::Kind::Plain, "level");
  // An empty name leaves its half of the pair out, so only the first icon comes in with the panel.
  fx().pair = {"spr_fxt_a", ""};
  panel().ShowForTaskHeader(List(2));
  EXPECT_EQ(scene().parent_of("obj_fxt_panel_icons"), "spr_int_taskpanel");
  EXPECT_DOUBLE_EQ(num("obj_fxt_panel_icons", "y"), 70);
  EXPECT_DOUBLE_EQ(num("spr_fxt_a_panel_icon", "x"), -200);
  EXPECT_DOUBLE_EQ(num("spr_fxt_a_panel_icon", "alpha"), 1);

  auto* look = E().modules().get<IntTaskPanelImpl>(IntTaskPanelImpl::kObject);
  fx().pair = {"spr_fxt_a", "spr_fxt_b"};
  look->IconShowAnim();
  // The second icon starts 160 to the right of its place at 200 and slides in.
  EXPECT_DOUBLE_EQ(num("spr_fxt_b_panel_icon", "x"), 360);
  h.advance(0.35);
  EXPECT_DOUBLE_EQ(num("spr_fxt_b_panel_icon", "x"), 200);
  EXPECT_DOUBLE_EQ(num("spr_fxt_b_panel_icon", "alpha"), 1);
  look->IconHideAnim();
  h.advance(0.35);
  EXPECT_DOUBLE_EQ(num("spr_fxt_a_panel_icon", "alpha"), 0);
  EXPECT_DOUBLE_EQ(num("spr_fxt_b_panel_icon", "alpha"), 0);
}

TEST_F(Panel, AFindsSparklesFlyAndGoLeavingNoObjectBehind) {
  panel().ShowForTaskHeader(List(2, {2, 1}));
  h.advance(1.3);
  // Taken before the finds; the last check compares with it to show that no effect object is left
  // in the scene.
  const std::size_t before = scene().size();
  panel().CompleteTask(Id(1), Obj(1), engine::Json());
  const std::string fly = Obj(1) + "_effect_1";
  ASSERT_TRUE(scene().exists(fly));
  EXPECT_EQ(scene().get_prop(fly, "kind"), "particles");
  EXPECT_EQ(scene().get_prop(fly, "picture"), IntTaskPanelImpl::kFxFind);
  // The sparkle is a child of the found object, so it moves along with it on its flight.
  EXPECT_EQ(scene().parent_of(fly), Obj(1));
  h.advance(1.0);
  EXPECT_FALSE(scene().exists(fly));
  EXPECT_FALSE(scene().exists(IntTaskPanelImpl::Holder(1) + "_effect")) << "the row is not done yet";

  // The row's last find: its own sparkle on the row holder, fading in and out in 0.6 s.
  panel().CompleteTask(Id(2), Obj(2), engine::Json());
  // The object lands after 0.6 s, and the row's own effect begins after that; 0.7 s is early
  // enough to see it before it fades.
  h.advance(0.7);
  const std::string row = IntTaskPanelImpl::Holder(2) + "_effect";
  ASSERT_TRUE(scene().exists(row));
  EXPECT_EQ(scene().get_prop(row, "picture"), IntTaskPanelImpl::kFxRow);
  EXPECT_EQ(scene().parent_of(row), IntTaskPanelImpl::Holder(2));
  h.advance(1.0);
  EXPECT_FALSE(scene().exists(row));
  // The two found objects went when they landed.
  EXPECT_FALSE(scene().exists(Obj(1)));
  EXPECT_FALSE(scene().exists(Obj(2)));
  // The two found objects are gone, and the effects made on the way have gone as well.
  EXPECT_EQ(scene().size(), before - 2);
}

TEST_F(Panel, ShownWithoutTheTaskHeaderFlagThePanelSlidesToItsPlainHeights) {
  panel().Show(List(1), false, false);
  h.advance(0.65);
  // In this mode the panel rests at 500 and hides at 1000, where the task header mode uses 639 and
  // 830.
  EXPECT_DOUBLE_EQ(num(IntTaskPanelImpl::kObject, "y"), 500);
  EXPECT_TRUE(input(IntTaskPanel::kObject));
  panel().Hide(false);
  h.advance(0.65);
  EXPECT_DOUBLE_EQ(num(IntTaskPanelImpl::kObject, "y"), 1000);
  EXPECT_FALSE(scene().get_prop(IntTaskPanel::kObject, "visible").get<bool>());
  EXPECT_EQ(panel().steps().size(), 0u);
}

TEST_F(Panel, WithoutATaskHeaderThePlainLookSlidesAndSwellsTheFoundObject) {
  // A level without a task header: the panel is set up afresh and picks the plain look.
  E().modules().retire("int_taskheader");
  panel().Destroy();
  for (const char* o : {IntTaskPanelImpl::kObject, IntTaskPanelImpl::kCollect}) scene().remove(o);
  panel().InitWidget(3);
  // The lookup by type confirms which look was chosen, as both are registered under the same
  // object name.
  auto* plain = E().modules().get<game::IntTaskPanelPlainImpl>(IntTaskPanelImpl::kObject);
  ASSERT_NE(plain, nullptr);
  panel().Show(List(2, {2, 1}, {2}), false, false);
  h.advance(0.65);
  EXPECT_DOUBLE_EQ(num(IntTaskPanelImpl::kObject, "y"), 688);
  EXPECT_TRUE(input(IntTaskPanel::kObject));
  EXPECT_EQ(pattern(1), "str_int_taskpanel_pattern_multiple");
  EXPECT_EQ(params(1), engine::Json::array({0, 1, 0, Id(1), 2, ""}));
  EXPECT_EQ(params(2)[1], 0) << "marked: red";
  panel().CompleteTask(Id(1), Obj(1), engine::Json());
  h.advance(0.3);
  // The found object first swells to twice its size and then shrinks to nothing, where the other
  // look flies it to the panel.
  EXPECT_NEAR(num(Obj(1), "scale_x"), 2, 0.05);
  h.advance(0.65);
  EXPECT_DOUBLE_EQ(num(Obj(1), "scale_x"), 0);
  EXPECT_EQ(params(1)[4], 1) << "the row counts down at the report";
  Find(2);
  Find(1);
  // Colour, task text, number left and trailing text: a finished row is dark green, its number is
  // 0, and it keeps the task's own text.
  EXPECT_EQ(params(1), engine::Json::array({0, 0.1, 0, Id(1), 0, ""}));
  EXPECT_EQ(sent, std::vector<std::string>{game::msg::Event_DialogHo_Show});
  panel().HideForTaskHeader();  // no task-header movement: the hide ends at once
  EXPECT_FALSE(scene().get_prop(IntTaskPanel::kObject, "visible").get<bool>());
  EXPECT_EQ(panel().steps().size(), 0u);
}

}  // namespace
}  // namespace taskpanel_test
