// The hidden-object task panel: rows and queue, finds and refills, marks, the hint target and
// the end of the list, on a scene with eighteen one-object tasks.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/bus.hpp"
#include "game/shared/common.hpp"
#include "game/shared/interface/int_taskpanel.hpp"
#include "game/shared/interface/interface.hpp"
#include "game/shared/interface/task_panel_scene.hpp"
#include "game/shared/interface/widget_ids.hpp"
#include "game/shared/messages.hpp"
#include "game/shared/saved_state.hpp"
#include "harness/harness.hpp"

namespace {

using game::IntTaskPanel;
using game::IntTaskPanelImpl;

class FxScene : public game::GameModule, public game::TaskPanelScene {
 public:
  explicit FxScene(game::Runtime& rt, std::vector<int> forbidden) : GameModule("ho_fxt", rt), forbidden_(std::move(forbidden)) {}
  std::vector<int> forbidden_task_change() const override { return forbidden_; }
  std::vector<std::vector<int>> tasks_line_pos() const override { return lines; }
  std::optional<int> panel_task_count_show() const override { return count_show; }

  std::string change_stage_anim_type() const override { return stage_anim; }

  std::vector<std::vector<int>> lines;
  std::string stage_anim;
  std::optional<int> count_show;

 private:
  std::vector<int> forbidden_;
};

struct Panel : ::testing::Test {
  Panel() {
    using namespace game::widget;  // the menu level registers the task header and the panel
    game::Runtime* r = &E().modules().get<game::Common>("common")->runtime();
    E().modules().add_factory("test/ho_fxt", [r] { return std::make_unique<FxScene>(*r, std::vector<int>{1, 5, 9, 4, 8, 12}); });
    E().modules().load("test/ho_fxt");
    E().modules().find("room")->replace("GetCurrentRoom", [](const engine::Args&) { return engine::Json("ho_fxt"); });
    for (const char* m : {game::msg::Event_DialogHo_Show, game::msg::Event_HoHint_NoObjects, Command_Effect_ShowHoHint}) {
      const std::string id = m;
      E().bus().subscribe(id, [this, id](const engine::Json& p) {
        sent.push_back(id);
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
      if (!scene().exists(Obj(i))) scene().create(Obj(i), engine::Kind::Plain, "level");
      scene().set_prop(Obj(i), "input", true);
      const int count = i <= static_cast<int>(counts.size()) ? counts[i - 1] : 1;
      const int mark = std::find(marked.begin(), marked.end(), i) != marked.end() ? 1 : 0;
      list.push_back({{"name", Id(i)}, {"count", count}, {"marked", mark}, {"hint", {{Obj(i)}}}});
    }
    return list;
  }
  void TearDown() override { EXPECT_EQ(E().log().missing_object_warnings(), 0); }
  bool input(const std::string& o) { return scene().get_prop(o, "input").get<bool>(); }
  std::string row_name(int r) { return panel().task_params.at(r).value("name", ""); }
  void Find(int i) {
    panel().CompleteTask(Id(i), Obj(i), engine::Json());
    h.advance(1.5);
  }

  // The scene's progress record in the current progress.
  engine::Json& record(engine::Json value) {
    game::SavedState st(E());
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
  Find(2);
  EXPECT_EQ(row_name(2), Id(13)) << "row 2 may change";
  EXPECT_EQ(panel().task_id.at(Id(13)), 2);
  EXPECT_TRUE(input(Obj(13)));
  EXPECT_DOUBLE_EQ(scene().get_prop(IntTaskPanelImpl::Strike(2), "alpha").get<double>(), 0);
  Find(1);
  EXPECT_EQ(row_name(1), Id(1)) << "row 1 is forbidden";
  EXPECT_DOUBLE_EQ(scene().get_prop(IntTaskPanelImpl::Strike(1), "alpha").get<double>(), 0.7);
  EXPECT_FALSE(input(Obj(14)));

  // The refilled task's own find: the counting list keeps its count, so it is completed and
  // never offered again; the row goes on to the next queued task.
  Find(13);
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
  counts[0] = counts[1] = counts[12] = 0;
  panel().ShowForTaskHeader(List(18, counts));
  EXPECT_EQ(row_name(1), Id(1));
  EXPECT_EQ(row_name(2), Id(14));
  EXPECT_EQ(panel().queue().size(), 5u);
  EXPECT_EQ(panel().GetAdditionalTask().value("name", ""), Id(15));
}

TEST_F(Panel, TheListEndsOnlyWhenEveryTaskIsCompleted) {
  panel().ShowForTaskHeader(List(2, {3, 1}));
  h.advance(1.3);
  for (int k = 0; k < 2; ++k) {
    panel().CompleteTask(Id(1), "", engine::Json());
    h.advance(1.0);
    EXPECT_EQ(panel().task_params.at(1)["count"], 2 - k);
  }
  Find(2);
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
  EXPECT_EQ(panel().tasks_data()[12]["collected"], 1);
}


TEST_F(Panel, HintPointsAtAnOpenObjectOrReportsNone) {
  panel().ShowHoHint();  // hidden: no list
  EXPECT_EQ(sent, std::vector<std::string>{game::msg::Event_HoHint_NoObjects});
  sent.clear();
  panel().ShowForTaskHeader(List(2));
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
  const Case cases[] = {{12, 3, 0, -22}, {5, 2, 243, -11}, {4, 1, 0, 0}, {7, 2, 81, -11}};
  for (const Case& c : cases) {
    panel().ShowForTaskHeader(List(c.tasks));
    EXPECT_DOUBLE_EQ(num(IntTaskPanelImpl::Line(c.lines), "x"), c.last_line_x) << c.tasks;
    EXPECT_DOUBLE_EQ(num(IntTaskPanelImpl::kTasks, "y"), c.block_y) << c.tasks;
    for (int r = 1; r <= 12; ++r)
      EXPECT_DOUBLE_EQ(num(IntTaskPanelImpl::Text(r), "alpha"), r <= c.tasks ? 1 : 0) << c.tasks << " row " << r;
  }
}

TEST_F(Panel, AnOwnLineTableIsUndoneByTheNextStandardScene) {
  fx().lines = {{3, 0, 1}, {2}};
  panel().ShowForTaskHeader(List(3));
  EXPECT_DOUBLE_EQ(num(IntTaskPanelImpl::Line(1), "x"), 81);
  EXPECT_DOUBLE_EQ(num(IntTaskPanelImpl::Holder(1), "x"), 324);
  EXPECT_EQ(scene().parent_of(IntTaskPanelImpl::Holder(2)), IntTaskPanelImpl::Line(2));
  EXPECT_DOUBLE_EQ(num(IntTaskPanelImpl::Line(2), "x"), 243);
  fx().lines.clear();
  panel().ShowForTaskHeader(List(6));
  for (int r : {1, 2, 3}) {
    EXPECT_EQ(scene().parent_of(IntTaskPanelImpl::Holder(r)), IntTaskPanelImpl::Line(1)) << r;
    EXPECT_DOUBLE_EQ(num(IntTaskPanelImpl::Holder(r), "x"), 162.0 * (r - 1)) << r;
  }
  EXPECT_DOUBLE_EQ(num(IntTaskPanelImpl::Line(2), "x"), 162);
}

TEST_F(Panel, RowTextsCountDownAndTakeTheirStateColour) {
  const std::vector<double> white{1, 1, 1}, blue{0.517647, 0.835294, 0.960784}, done{0.552941, 0.454902, 0.443137};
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
    scene().set_prop(o, "input", g != 1 && g != 4 && g != 6);
    groups.push_back({o});
  }
  panel().ShowForTaskHeader(engine::Json::array({{{"name", Id(1)}, {"count", 8}, {"marked", 1}, {"hint", groups}}}));
  std::map<std::string, int> drawn;
  for (int k = 0; k < 500; ++k) {
    sent.clear();
    panel().ShowHoHint();
    ASSERT_EQ(sent, std::vector<std::string>{game::widget::Command_Effect_ShowHoHint});
    std::string run;
    for (const engine::Json& p : last["hint"]) run += p["obj_name"].get<std::string>().substr(8);
    ++drawn[run];
  }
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
  const Case cases[] = {{"alp", IntTaskPanelImpl::kTasks, 0.3, 0, 0.6}, {"", IntTaskPanelImpl::kObject, 0.6, 830, 1.2}};
  for (const Case& c : cases) {
    fx().stage_anim = c.anim;
    panel().ShowForTaskHeader(List(5));
    h.advance(1.3);
    auto* look = E().modules().get<IntTaskPanelImpl>(IntTaskPanelImpl::kObject);
    panel().Show(List(2), true, true);
    EXPECT_EQ(look->HO_TASK_NEW.size(), 2u) << c.anim;
    EXPECT_EQ(panel().task_params.size(), 5u) << "rows change only once out of sight";
    h.advance(c.out_time - 0.02);
    const bool fade = c.moved == std::string(IntTaskPanelImpl::kTasks);
    EXPECT_NEAR(num(c.moved, fade ? "alpha" : "y"), c.out_value, fade ? 0.1 : 20) << c.anim;
    EXPECT_EQ(panel().task_params.size(), 5u) << c.anim;
    h.advance(0.04);
    EXPECT_EQ(panel().task_params.size(), 2u) << c.anim;
    EXPECT_DOUBLE_EQ(num(IntTaskPanelImpl::Text(3), "alpha"), 0) << c.anim;
    h.advance(c.end_time - c.out_time + 0.03);
    EXPECT_TRUE(look->HO_TASK_NEW.empty()) << c.anim;
    EXPECT_DOUBLE_EQ(num(IntTaskPanelImpl::kObject, "y"), 639) << c.anim;
    EXPECT_DOUBLE_EQ(num(IntTaskPanelImpl::kTasks, "alpha"), 1) << c.anim;
    EXPECT_TRUE(panel().queue().empty());
  }
}

TEST_F(Panel, CounterModeCountsDownFromTheSceneTotal) {
  fx().count_show = 10;
  record({{"found", engine::Json::array({engine::Json::array(), engine::Json::array(), engine::Json::array()})}});
  panel().ShowForTaskHeader(List(4));
  h.advance(1.3);
  EXPECT_EQ(scene().get_prop("txt_int_taskpanel_task_count_text", "text"), "7");
  EXPECT_DOUBLE_EQ(num("obj_int_taskpanel", "x"), -235);
  EXPECT_DOUBLE_EQ(num("obj_int_taskpanel_small", "alpha"), 1);
  EXPECT_DOUBLE_EQ(num("obj_int_taskpanel_panel", "alpha"), 0);
}

TEST_F(Panel, DoorsGateTheirRowsAndOpenStageByStage) {
  record({{"panel_doors", {0, 1, 1, 1}}});
  panel().ShowForTaskHeader(List(12));
  for (int i : {1, 5, 9}) EXPECT_FALSE(input(Obj(i))) << "door 1 is closed";
  EXPECT_TRUE(input(Obj(2)));
  h.advance(1.3);
  // The third task of door 2 done: door 2 goes to 2.
  Find(2);
  Find(6);
  EXPECT_EQ(record_doors(), (std::vector<int>{0, 1, 1, 1}));
  Find(10);
  EXPECT_EQ(record_doors(), (std::vector<int>{0, 2, 1, 1}));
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
  E().bus().send(game::widget::Command_TaskPanel_IncreaseZ);
  EXPECT_DOUBLE_EQ(num(IntTaskPanel::kObject, "z"), z) << "unsubscribed";
}

TEST_F(Panel, AFindEndsEvenWhenItsRowHasLostItsParts) {
  panel().ShowForTaskHeader(List(2));
  h.advance(1.3);
  scene().remove(IntTaskPanelImpl::Strike(1));
  Find(1);
  scene().remove(IntTaskPanelImpl::Holder(2));
  Find(2);
  EXPECT_EQ(sent, std::vector<std::string>{game::msg::Event_DialogHo_Show});
  EXPECT_EQ(panel().steps().size(), 0u);
}

}  // namespace
