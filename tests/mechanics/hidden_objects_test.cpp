// Hidden-object scenes: the bookkeeping of finds, marked tasks, stages and captions, the
// completion through the win dialog back to the exit room, and the gates between places.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation.hpp"
#include "engine/input.hpp"
#include "engine/profiles.hpp"
#include "engine/services.hpp"
#include "game/services/interface_impl.hpp"
#include "game/services/common_impl.hpp"
#include "game/services/gates.hpp"
#include "game/services/hidden_objects.hpp"
#include "game/core/common.hpp"
#include "game/widgets/int_dialog_ho.hpp"
#include "game/core/room.hpp"
#include "harness/fixture_chapter.hpp"
#include "harness/harness.hpp"

namespace hidden_objects_test {
namespace {

using engine::Json;
constexpr const char* kPopupText = "txt_int_popup";

// A scene whose description a test sets: "ho_fxtest" in the fixture chapter.
struct SceneSetup {
  int stages = 0;
  bool win = false;
  bool use_items = false;
  std::vector<std::string> picture_tasks;
  std::vector<std::string> hint_events;
};

class ScriptedScene : public game::GameModule, public game::HoScene {
 public:
  ScriptedScene(game::Runtime& rt, std::shared_ptr<SceneSetup> setup, std::shared_ptr<std::vector<std::string>> calls)
      : GameModule("ho_fxtest", rt), setup_(std::move(setup)), calls_(std::move(calls)) {
    auto& sc = eng().scene();
    if (!sc.exists(name())) sc.create(name(), engine::Kind::Plain, "room_hub");
  }
  void Init() override { cmn().ho().SetExitRoom("fxtest", "rm_fxb"); }
  bool use_ho_items() const override { return setup_->use_items; }
  std::vector<std::string> tasks_img() const override { return setup_->picture_tasks; }
  int stage_count() const override { return setup_->stages; }
  std::vector<std::string> ho_hint_progress_names() const override { return setup_->hint_events; }
  void HoComplete() override { calls_->push_back("HoComplete"); }
  bool Stage(int n) override {
    if (n < 1 || n > setup_->stages) return false;
    calls_->push_back("Stage" + std::to_string(n));
    return true;
  }
  bool has_win() const override { return setup_->win; }
  void Win() override { calls_->push_back("Win"); }

 private:
  std::shared_ptr<SceneSetup> setup_;
  std::shared_ptr<std::vector<std::string>> calls_;
};

struct HoChapter {
  explicit HoChapter(int screen_w = 1024) {
    fixture::ChapterPlan plan;
    plan.widgets = true;
    plan.ho_scene = true;
    plan.rooms.push_back("ho_fxtest");
    plan.events.insert(plan.events.end(), {"win_fxtest", "opn_fxtestlid"});
    harness::HarnessOptions opts;
    opts.screen_w = screen_w;
    opts.extra_asset_roots = {harness::fixture("chapter")};
    auto setup_ = setup;
    auto calls_ = calls;
    opts.before_boot = [this, plan, setup_, calls_](engine::Engine& e) {
      journal = fixture::install(e, plan);
      e.modules().add_factory(game::Common::LevelModulePath("level1", "ho_fxtest"), [&e, setup_, calls_] {
        auto& rt = e.modules().get<game::Common>("common")->runtime();
        return std::make_unique<ScriptedScene>(rt, setup_, calls_);
      });
    };
    h = std::make_unique<harness::Harness>(opts);
    h->add_fresh_profile();
    Reload();
  }
  void Reload() {
    common().LevelSwitch("level1");
    h->advance(1.2);
  }
  engine::Engine& E() { return h->engine(); }
  game::Common& common() { return *E().modules().get<game::Common>("common"); }
  game::CommonImpl& impl() { return *E().modules().get<game::CommonImpl>("common_impl"); }
  game::HiddenObjects& ho() { return impl().hidden_objects(); }
  game::Gates& gates() { return impl().gates(); }
  game::HoPanelGlue& glue() { return E().modules().get<game::InterfaceImpl>("interface_impl")->panels(); }
  std::string on_screen() { return E().modules().get<game::Room>("room")->GetCurrent(); }
  Json rec(const std::string& scene) { return h->get("/progress/std/win_" + scene); }
  Json& live(const std::string& scene) { return h->vy_global()["progress"]["std"]["win_" + scene]; }
  // Enters a room through the switch and lets it finish.
  void enter(const std::string& room) {
    common().GotoRoom(room);
    h->advance(1.2);
  }
  engine::Point at(const std::string& object) {
    return E().scene().field_position(object);
  }

  std::shared_ptr<SceneSetup> setup = std::make_shared<SceneSetup>();
  std::shared_ptr<std::vector<std::string>> calls = std::make_shared<std::vector<std::string>>();
  std::shared_ptr<fixture::Journal> journal;
  std::unique_ptr<harness::Harness> h;
};

int Index(const fixture::Journal& j, const std::string& prefix) {
  for (std::size_t i = 0; i < j.calls.size(); ++i)
    if (j.calls[i].rfind(prefix, 0) == 0) return static_cast<int>(i);
  return -1;
}

// --- the fixture scene, played through --------------------------------------------------------------

TEST(HiddenObjectScene, PlaysThroughItsStagesAndTheWinDialogBackToTheExitRoomAcrossAReload) {
  HoChapter c;
  auto& E = c.E();
  auto& sc = E.scene();
  ASSERT_EQ(c.on_screen(), "rm_fxa");
  ASSERT_TRUE(sc.exists("int_inventory_impl"));

  // In through the gate: the record starts, the key is marked, the inventory is out of play.
  ASSERT_TRUE(c.h->click("gho_fxa_fxshelf"));
  c.h->advance(1.2);
  ASSERT_EQ(c.on_screen(), "ho_fxshelf");
  EXPECT_EQ(c.rec("fxshelf")["start"], 1);
  EXPECT_EQ(c.rec("fxshelf")["unmark"], (Json{{"key", {{"done", 0}}}}));
  EXPECT_EQ(c.rec("fxshelf")["stage"], (Json{{"current", 1}, {"last", 2}}));
  EXPECT_FALSE(sc.get_prop("int_inventory_impl", "input").get<bool>());
  EXPECT_FALSE(c.ho().IsUnmarkedTask("fxshelf", "key"));
  EXPECT_FALSE(sc.takes_input(sc.find("spr_fxshelf_key")));  // marked: not findable yet

  // A find: recorded, a caption rises, the object and its shadow go.
  ASSERT_TRUE(c.h->click("spr_fxshelf_cup"));
  EXPECT_EQ(c.rec("fxshelf")["found"], (Json::array({{{"task", "cup"}, {"object", "spr_fxshelf_cup"}}})));
  EXPECT_TRUE(sc.exists("txt_fxshelf_cup_name"));
  EXPECT_EQ(sc.parent_of("obj_fxshelf_cup_name"), "int_top");
  EXPECT_FALSE(sc.exists("spr_fxshelf_cup_shadow"));

  // Out through the exit zone; the switch saves the half-played scene.
  ASSERT_TRUE(c.h->click("grm_fxshelf_fxa"));
  c.h->advance(1.2);
  ASSERT_EQ(c.on_screen(), "rm_fxa");
  EXPECT_TRUE(sc.get_prop("int_inventory_impl", "input").get<bool>());
  EXPECT_FALSE(c.journal->has("ho_fxshelf.restore"));

  // Reloaded: entering again removes exactly what was found.
  c.Reload();
  ASSERT_EQ(c.on_screen(), "rm_fxa");
  ASSERT_TRUE(sc.exists("spr_fxshelf_cup"));
  ASSERT_TRUE(c.h->click("gho_fxa_fxshelf"));
  c.h->advance(1.2);
  ASSERT_EQ(c.on_screen(), "ho_fxshelf");
  EXPECT_TRUE(c.journal->has("ho_fxshelf.restore"));
  EXPECT_FALSE(sc.exists("spr_fxshelf_cup"));
  EXPECT_FALSE(sc.exists("spr_fxshelf_cup_shadow"));
  EXPECT_TRUE(sc.exists("spr_fxshelf_key"));
  EXPECT_EQ(c.rec("fxshelf")["unmark"]["key"]["done"], 0);

  // The box frees the key; its find empties stage 1 at once, and stage 2 starts once the
  // panel has shown the find.
  ASSERT_TRUE(c.h->click("obj_fxshelf_box"));
  EXPECT_TRUE(c.ho().IsUnmarkedTask("fxshelf", "key"));
  ASSERT_TRUE(c.h->click("spr_fxshelf_key"));
  EXPECT_EQ(c.rec("fxshelf")["stage"], (Json{{"current", 2}, {"last", 2}}));
  EXPECT_FALSE(c.journal->has("ho_fxshelf.Stage2"));
  c.h->advance(2);
  EXPECT_TRUE(c.journal->has("ho_fxshelf.Stage2"));
  EXPECT_NE(c.rec("fxshelf")["done"], 1);
  // The room stays locked while the panel swaps in the stage's list.
  c.h->advance(1.5);

  // The lamp ends the last stage: HoComplete at the find, then the win dialog, done, the exit
  // room saved.
  ASSERT_TRUE(c.h->click("spr_fxshelf_lamp"));
  EXPECT_TRUE(c.journal->has("ho_fxshelf.HoComplete"));
  EXPECT_NE(c.rec("fxshelf")["done"], 1);
  c.h->advance(2);
  EXPECT_EQ(c.rec("fxshelf")["done"], 1);
  EXPECT_EQ(c.h->get("/progress/std/common/currentroom"), "rm_fxa");
  // Won without a hint: the scene joins the replays and counts for the no-hint chain.
  EXPECT_EQ(c.h->get("/playedhops/win_fxshelf"), 1);
  EXPECT_EQ(c.h->get("/nohintho/win_fxshelf"), 1);
  EXPECT_EQ(c.h->get("/achiev/one_ho_without_hint/count"), 1);
  auto* dialog = E.modules().get<game::IntDialogHo>("int_dialog_ho");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->picture(), "spr_fxshelf_win");
  ASSERT_EQ(dialog->state(), game::IntDialogHo::State::Shown);

  // Closing it hands the reward over at once, then the exit room is entered.
  c.journal->calls.clear();
  dialog->MouseDown();
  const int reward = Index(*c.journal, "ho_fxshelf.reward");
  ASSERT_GE(reward, 0);
  EXPECT_LT(reward, Index(*c.journal, "ho_fxshelf.PreClose"));
  EXPECT_FALSE(sc.exists("gho_fxa_fxshelf"));
  c.h->advance(1.2);
  EXPECT_EQ(c.on_screen(), "rm_fxa");

  // Saved and reloaded: won, the gate stays gone.
  c.Reload();
  EXPECT_EQ(c.rec("fxshelf")["done"], 1);
  EXPECT_FALSE(sc.exists("gho_fxa_fxshelf"));
}

TEST(HiddenObjectScene, EnteringAWonSceneShowsTheWinDialogAgainAndLeavesTheInventoryAlone) {
  HoChapter c;
  auto& sc = c.E().scene();
  c.live("fxshelf") = {{"done", 1}, {"start", 1}, {"found", Json::array()}, {"stage", {{"current", 3}, {"last", 2}}}};
  c.gates().GotoRoomMDown("fxa_fxshelf");
  c.gates().GotoRoomMUp("fxa_fxshelf", "ho_fxshelf");
  EXPECT_TRUE(sc.get_prop("int_inventory_impl", "input").get<bool>());
  c.h->advance(1.2);
  ASSERT_EQ(c.on_screen(), "ho_fxshelf");
  EXPECT_EQ(c.E().modules().get<game::IntDialogHo>("int_dialog_ho")->state(), game::IntDialogHo::State::Shown);
}

// --- completion ---------------------------------------------------------------------------------------

TEST(HiddenObjectCompletion, TheStepFollowsStagesOwnEndingAndDeveloperSkip) {
  struct Case {
    const char* name;
    int stages;
    bool win;
    Json stage;  // null: no stage record
    bool skip;
    std::vector<std::string> calls;
    bool dialog;  // the win dialog shows, done 1 and the exit room saved
    bool done;
  };
  const std::vector<Case> cases = {
      {"stage 2 of 3", 3, false, {{"current", 2}, {"last", 3}}, false, {"Stage2"}, false, false},
      {"stage 3 of 3", 3, false, {{"current", 3}, {"last", 3}}, false, {"Stage3"}, false, false},
      {"stages passed", 3, false, {{"current", 4}, {"last", 3}}, false, {}, true, true},
      {"own ending", 2, true, {{"current", 3}, {"last", 2}}, false, {"Win"}, false, true},
      {"developer skip in stage 1", 2, true, {{"current", 1}, {"last", 2}}, true, {"Win"}, false, true},
      {"developer skip without own ending", 2, false, {{"current", 1}, {"last", 2}}, true, {}, true, true},
      {"no stages, own ending", 0, true, nullptr, false, {}, true, true},
      {"no stage function", 2, false, {{"current", 3}, {"last", 5}}, false, {}, false, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    HoChapter c;
    c.setup->stages = k.stages;
    c.setup->win = k.win;
    c.setup->hint_events = {"opn_fxtestlid"};
    c.enter("ho_fxtest");
    Json& r = c.live("fxtest");
    r = {{"start", 1}, {"done", 0}};
    if (!k.stage.is_null()) r["stage"] = k.stage;
    c.calls->clear();
    c.ho().DialogHo_Show(k.skip);
    EXPECT_EQ(*c.calls, k.calls);
    EXPECT_EQ(c.rec("fxtest")["done"] == 1, k.done);
    auto* dialog = c.E().modules().get<game::IntDialogHo>("int_dialog_ho");
    EXPECT_EQ(dialog->state() == game::IntDialogHo::State::Showing, k.dialog);
    EXPECT_EQ(c.h->get("/progress/std/common/currentroom") == "rm_fxb", k.dialog);
    EXPECT_EQ(c.h->get("/progress/std/opn_fxtestlid/done") == 1, k.skip);
  }
}

TEST(HiddenObjectCompletion, ReplaysEndWithoutTheWinDialogAndKeepTheSavedRoom) {
  HoChapter c;
  c.setup->stages = 2;
  c.enter("ho_fxtest");
  const Json room = c.h->get("/progress/std/common/currentroom");
  c.impl().runtime().ctx->prg.current = "secret";
  Json& secret = c.h->vy_global()["progress"]["secret"];
  secret["win_fxtest"] = {{"start", 1}, {"done", 0}, {"stage", {{"current", 2}, {"last", 2}}}};
  c.ho().DialogHo_Show();
  EXPECT_EQ(*c.calls, (std::vector<std::string>{"Stage2"}));
  secret["win_fxtest"]["stage"]["current"] = 3;
  c.ho().DialogHo_Show();
  EXPECT_EQ(c.h->get("/progress/secret/win_fxtest/done"), 1);
  EXPECT_EQ(c.E().modules().get<game::IntDialogHo>("int_dialog_ho")->state(), game::IntDialogHo::State::Hidden);
  EXPECT_EQ(c.h->get("/progress/std/common/currentroom"), room);
  EXPECT_NE(c.rec("fxtest")["done"], 1);
}

TEST(HiddenObjectCompletion, AnEmptiedPanelAdvancesTheStageOrEndsTheScene) {
  HoChapter c;
  c.setup->stages = 2;
  c.enter("ho_fxtest");
  c.live("fxtest") = {{"start", 1}, {"done", 0}, {"stage", {{"current", 1}, {"last", 2}}}};
  c.glue().ListEnded("fxtest", false);
  EXPECT_EQ(c.rec("fxtest")["stage"], (Json{{"current", 2}, {"last", 2}}));
  EXPECT_TRUE(c.calls->empty());
  c.glue().ListEnded("fxtest", false);
  EXPECT_EQ(c.rec("fxtest")["stage"], (Json{{"current", 3}, {"last", 2}}));
  EXPECT_EQ(*c.calls, (std::vector<std::string>{"HoComplete"}));
  EXPECT_EQ(c.rec("fxtest")["done"], 0);  // the completion step sets it

  c.live("fxtest").erase("stage");
  c.calls->clear();
  c.glue().ListEnded("fxtest", false);
  EXPECT_EQ(c.rec("fxtest")["done"], 1);
  EXPECT_EQ(c.h->get("/progress/std/common/currentroom"), "rm_fxb");
  EXPECT_EQ(*c.calls, (std::vector<std::string>{"HoComplete"}));
}

TEST(HiddenObjectCompletion, ClosingTheDialogWithoutAnExitRoomLeavesTheSceneOnScreen) {
  HoChapter c;
  c.enter("ho_fxtest");
  c.ho().SetExitRoom("fxtest", "rm_nowhere");
  c.ho().DialogHo_Hide();
  c.h->advance(1.2);
  EXPECT_EQ(c.on_screen(), "ho_fxtest");
  EXPECT_TRUE(c.h->log_has("DialogHo_Hide: the scene 'fxtest' has no exit room ('rm_nowhere')"));
}

// --- damaged saved values -----------------------------------------------------------------------------

TEST(HiddenObjectRecord, DamagedSavedValuesFallBackToTheStartStateWithALogLine) {
  struct Case {
    const char* name;
    const char* field;
    Json saved;
    Json expected;  // the field after the scene is entered and the step ran
    const char* log;
  };
  const std::vector<Case> cases = {
      {"stage beyond the last", "stage", {{"current", 99}, {"last", 2}}, {{"current", 1}, {"last", 2}}, "is out of range"},
      {"stage not a whole number", "stage", {{"current", 1.5}, {"last", 2}}, {{"current", 1}, {"last", 2}}, "is out of range"},
      {"stage of texts", "stage", {{"current", "two"}, {"last", "x"}}, {{"current", 1}, {"last", 2}}, "is out of range"},
      {"stage not a record", "stage", "abc", {{"current", 1}, {"last", 2}}, "is out of range"},
      {"stage below 1", "stage", {{"current", 0}, {"last", 2}}, {{"current", 1}, {"last", 2}}, "is out of range"},
      {"found not a list", "found", {{"a", 1}}, Json::array(), "is not a list"},
      {"unmark not a record", "unmark", Json::array({1, 2}), Json::object(), "is not a record"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    HoChapter c;
    c.setup->stages = 2;
    c.enter("ho_fxtest");
    Json& r = c.live("fxtest");
    r = {{"start", 1}, {"done", 0}, {"found", Json::array()}, {"unmark", Json::object()},
         {"stage", {{"current", 1}, {"last", 2}}}};
    r[k.field] = k.saved;
    c.ho().ProcessHoStart("fxtest", true);
    c.ho().Stages("fxtest");
    c.ho().SetMarkedTask("fxtest", "probe");
    Json got = c.rec("fxtest")[k.field];
    if (std::string(k.field) == "unmark") got.erase("probe");
    EXPECT_EQ(got, k.expected);
    EXPECT_TRUE(c.h->log_has(k.log));
  }
}

TEST(HiddenObjectRecord, DamagedFindEntriesAreSkippedAndTheOthersRemoved) {
  HoChapter c;
  c.enter("ho_fxtest");
  auto& sc = c.E().scene();
  for (const char* o : {"spr_fxtest_a", "spr_fxtest_a_shadow", "spr_fxtest_b"}) sc.create(o, engine::Kind::Plain, "ho_fxtest");
  c.live("fxtest") = {{"start", 1},
                      {"found", Json::array({{{"task", 3}, {"object", "spr_fxtest_b"}},
                                             "junk",
                                             {{"task", "a"}, {"object", "spr_fxtest_a"}},
                                             {{"task", "gone"}, {"object", "spr_fxtest_never"}}})}};
  c.ho().ProcessHoStart("fxtest", true);
  EXPECT_FALSE(sc.exists("spr_fxtest_a"));
  EXPECT_FALSE(sc.exists("spr_fxtest_a_shadow"));
  EXPECT_TRUE(sc.exists("spr_fxtest_b"));
  EXPECT_TRUE(c.h->log_has("holds a damaged find"));
}

TEST(HiddenObjectRecord, AStageRecordWithoutAStageCountIsDropped) {
  HoChapter c;
  c.enter("ho_fxtest");  // stages 0: the scene names no count
  c.live("fxtest") = {{"start", 1}, {"stage", {{"current", "x"}}}};
  EXPECT_FALSE(c.ho().Stages("fxtest"));
  EXPECT_FALSE(c.rec("fxtest").contains("stage"));
  EXPECT_TRUE(c.h->log_has("the stages are dropped"));
}

// --- finds, use-item scenes and re-entry --------------------------------------------------------------

TEST(HiddenObjectRecord, MarkedNamesAreUnmarkedOnlyByUnmarkTaskOrUnmarkItem) {
  HoChapter c;
  c.enter("ho_fxtest");
  c.ho().InitHo("fxtest");
  c.ho().SetMarkedTask("fxtest", "rope");
  c.ho().SetMarkedTask("fxtest", "coin");
  EXPECT_FALSE(c.ho().IsUnmarkedTask("fxtest", "rope"));
  c.ho().UnmarkTask("fxtest", "rope");
  c.ho().UnmarkItem("fxtest", "coin");
  EXPECT_TRUE(c.ho().IsUnmarkedTask("fxtest", "rope"));
  EXPECT_TRUE(c.ho().IsUnmarkedTask("fxtest", "coin"));
  EXPECT_FALSE(c.ho().IsUnmarkedTask("fxtest", "never"));
  EXPECT_EQ(c.rec("fxtest")["unmark"], (Json{{"rope", {{"done", 1}}}, {"coin", {{"done", 1}}}}));
}

TEST(HiddenObjectRecord, AUseItemFindCountsOnlyWhenUsedAndIsMadeReadyOnReEntry) {
  HoChapter c;
  c.setup->use_items = true;
  c.enter("ho_fxtest");
  auto& sc = c.E().scene();
  for (const char* o : {"spr_fxtest_axe", "spr_fxtest_saw", "itm_fxtest_saw", "spr_fxtest_saw_1", "spr_fxtest_saw_2"})
    sc.create(o, engine::Kind::Plain, "ho_fxtest");
  sc.set_many({{"itm_fxtest_saw", {{"input", false}}}, {"spr_fxtest_saw_2", {{"alpha", 0}}}});
  auto* ui = c.E().modules().get<game::Interface>("interface");
  ui->itempanel.countdown = 2;
  c.ho().InitHo("fxtest");
  EXPECT_EQ(c.rec("fxtest")["found_items_for_use"], Json::array());

  c.ho().HoItemFind("spr_fxtest_axe");
  c.ho().HoItemFind("spr_fxtest_saw");
  EXPECT_EQ(ui->itempanel.countdown, 2);
  EXPECT_EQ(c.rec("fxtest")["found"], Json::array());
  c.ho().HoItemUse("axe");
  EXPECT_EQ(ui->itempanel.countdown, 1);
  EXPECT_EQ(c.rec("fxtest")["found"], (Json::array({{{"item", "itm_fxtest_axe"}, {"object", "spr_fxtest_axe"}}})));
  EXPECT_EQ(c.rec("fxtest")["found_items_for_use"],
            (Json::array({{{"item", "itm_fxtest_saw"}, {"object", "spr_fxtest_saw"}}})));
  c.ho().HoItemUse("hammer");  // never found: nothing changes
  EXPECT_EQ(ui->itempanel.countdown, 1);
  EXPECT_TRUE(c.h->log_has("itm_fxtest_hammer was not found before its use"));

  c.ho().ProcessHoStart("fxtest", false);
  EXPECT_FALSE(sc.exists("spr_fxtest_axe"));
  EXPECT_FALSE(sc.exists("spr_fxtest_saw"));
  EXPECT_FALSE(sc.exists("spr_fxtest_saw_1"));
  EXPECT_TRUE(sc.get_prop("itm_fxtest_saw", "input").get<bool>());
  EXPECT_EQ(sc.get_prop("spr_fxtest_saw_2", "alpha"), 1);
}

TEST(HiddenObjectRecord, ItemFindsOutsideAUseItemSceneLowerTheCountdownAndPictureTasksGoOnReEntry) {
  HoChapter c;
  c.setup->picture_tasks = {"star"};
  c.enter("ho_fxtest");
  auto& sc = c.E().scene();
  for (const char* o : {"spr_fxtest_star", "spr_fxtest_star_task_img", "spr_fxtest_moon", "spr_fxtest_moon_task_img",
                        "spr_fxtest_ring", "itm_fxtest_ring"})
    sc.create(o, engine::Kind::Plain, "ho_fxtest");
  auto* ui = c.E().modules().get<game::Interface>("interface");
  ui->itempanel.countdown = 1;
  c.ho().InitHo("fxtest");
  c.ho().HoTaskFind("spr_fxtest_star", "star");
  c.ho().HoTaskFind("spr_fxtest_moon", "moon");
  c.ho().HoItemFind("spr_fxtest_ring");
  EXPECT_EQ(ui->itempanel.countdown, 0);
  c.ho().ProcessHoStart("fxtest", false);
  for (const char* gone : {"spr_fxtest_star", "spr_fxtest_star_task_img", "spr_fxtest_moon", "spr_fxtest_ring",
                           "itm_fxtest_ring"})
    EXPECT_FALSE(sc.exists(gone)) << gone;
  EXPECT_TRUE(sc.exists("spr_fxtest_moon_task_img"));  // not a picture task
}

// --- the caption ----------------------------------------------------------------------------------------

TEST(HiddenObjectCaption, StandsInsideTheFieldAndBelowTheTopEdge) {
  struct Case {
    int screen_w;
    engine::Point at;
    engine::Point expected;
  };
  // The caption "ABCDEFGH" is 8 x 14 = 112 px wide at size 28: half of it is 56.
  const std::vector<Case> cases = {
      {1024, {1020, 300}, {1024 - 56 - 10, 300}},
      {1024, {5, 300}, {0 + 56 + 10, 300}},
      {1024, {500, 20}, {500, 40}},
      {1024, {500, 300}, {500, 300}},
      {1366, {1020, 300}, {1020, 300}},
      {1366, {1190, 300}, {1195 - 56 - 10, 300}},
      {1366, {-150, 300}, {-171 + 56 + 10, 300}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.screen_w) + " at " + std::to_string(k.at.x) + "," + std::to_string(k.at.y));
    HoChapter c(k.screen_w);
    c.E().strings().set("tsk_fxtest_cup", "ABCDEFGH");
    const std::string box = c.ho().HoShowObjectName("spr_fxtest_cup", "cup", "fxtest", true, k.at);
    ASSERT_EQ(box, "obj_fxtest_cup_name");
    EXPECT_EQ(c.E().scene().get_prop(box, "x"), k.expected.x);
    EXPECT_EQ(c.E().scene().get_prop(box, "y"), k.expected.y);
  }
}

TEST(HiddenObjectCaption, RepeatedFindsTakeSuffixesRiseAndGoAfterTwoSeconds) {
  HoChapter c;
  auto& sc = c.E().scene();
  std::vector<std::string> boxes;
  for (int i = 0; i < 6; ++i) boxes.push_back(c.ho().HoShowObjectName("spr_fxtest_cup", "cup", "fxtest", true, engine::Point{500, 300}));
  EXPECT_EQ(boxes, (std::vector<std::string>{"obj_fxtest_cup_name", "obj_fxtest_cup_name_2", "obj_fxtest_cup_name_3",
                                             "obj_fxtest_cup_name_4", "obj_fxtest_cup_name_5", ""}));
  EXPECT_TRUE(sc.exists("txt_fxtest_cup_name_3"));
  EXPECT_EQ(sc.get_prop("txt_fxtest_cup_name", "text"), "tsk_fxtest_cup");
  EXPECT_EQ(sc.get_prop("obj_fxtest_cup_name", "z"), 200);
  // Without suffixes a showing caption is not doubled.
  EXPECT_EQ(c.ho().HoShowObjectName("spr_fxtest_cup", "cup", "fxtest", false, engine::Point{500, 300}), "");
  c.h->advance(1.0);
  EXPECT_LT(sc.get_prop("obj_fxtest_cup_name", "y").get<double>(), 300);
  EXPECT_GT(sc.get_prop("obj_fxtest_cup_name", "scale_x").get<double>(), 0.5);
  c.h->advance(1.1);
  EXPECT_FALSE(sc.exists("obj_fxtest_cup_name"));
  EXPECT_FALSE(sc.exists("txt_fxtest_cup_name_5"));
  EXPECT_NE(c.ho().HoShowObjectName("spr_fxtest_cup", "cup", "fxtest", true, engine::Point{500, 300}), "");
}

// --- gates ------------------------------------------------------------------------------------------------

TEST(Gates, AGateGoesOnlyWhenPressedAndReleasedOnIt) {
  struct Case {
    const char* name;
    std::vector<std::string> steps;  // "press:<object>" / "release:<object>"
    bool switched;
  };
  const std::vector<Case> cases = {
      {"press and release on the gate", {"press:gho_fxa_fxshelf", "release:gho_fxa_fxshelf"}, true},
      {"released elsewhere, then released on the gate alone",
       {"press:gho_fxa_fxshelf", "release:obj_fxa_coin", "release:gho_fxa_fxshelf"}, false},
      {"pressed elsewhere, released on the gate", {"press:obj_fxa_coin", "release:gho_fxa_fxshelf"}, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    HoChapter c;
    auto& E = c.E();
    for (const std::string& step : k.steps) {
      const auto cut = step.find(':');
      const std::string what = step.substr(0, cut), obj = step.substr(cut + 1);
      const auto r = E.scene().field_bounds(E.scene().find(obj));
      const engine::Point p{r.x + r.w / 2, r.y + r.h / 2};
      if (what == "press") E.input().press(p);
      else E.input().release(p);
    }
    EXPECT_EQ(c.gates().Get_goto_objname(), "");
    c.h->advance(1.2);
    EXPECT_EQ(c.on_screen() == "ho_fxshelf", k.switched);
  }
}

TEST(Gates, ReleaseOnAnotherGateClearsThePressAndSubroomGatesOpenTheirSubroom) {
  HoChapter c;
  c.gates().GotoSubRoomMDown("fxa_box");
  c.gates().GotoRoomMUp("fxa_fxshelf", "ho_fxshelf");
  EXPECT_EQ(c.gates().Get_goto_objname(), "");
  c.gates().GotoSubRoomMUp("fxa_box", "zz_fxa_box");
  c.h->advance(1.2);
  EXPECT_EQ(c.on_screen(), "rm_fxa");
  EXPECT_EQ(c.common().GetCurrentSubRoom(), std::nullopt);

  c.gates().GotoSubRoomMDown("fxa_box");
  c.gates().GotoSubRoomMUp("fxa_box", "zz_fxa_box", engine::Point{400, 300});
  c.h->advance(1.2);
  EXPECT_EQ(c.common().GetCurrentSubRoom(), "zz_fxa_box");
}

TEST(Gates, DirectGatesGoByPlaceName) {
  HoChapter c;
  c.E().run_text_call("common_impl.GotoRm('fxb')");
  c.h->advance(1.2);
  EXPECT_EQ(c.on_screen(), "rm_fxb");
  c.E().run_text_call("common_impl.GotoHo('fxshelf', 0)");
  EXPECT_FALSE(c.E().scene().get_prop("int_inventory_impl", "input").get<bool>());
  c.h->advance(1.2);
  EXPECT_EQ(c.on_screen(), "ho_fxshelf");
  c.E().run_text_call("common_impl.GotoRm('fxa')");
  c.h->advance(1.2);
  c.E().run_text_call("common_impl.GotoZz('fxa_box')");
  EXPECT_EQ(c.common().GetCurrentSubRoom(), "zz_fxa_box");
}

TEST(Gates, ExitZoneFocusFadesInFastAndOutSlowWithItsPopup) {
  HoChapter c;
  c.enter("ho_fxshelf");
  auto& E = c.E();
  auto& sc = E.scene();
  const char* focus = "grm_fxshelf_fxa_focus";
  sc.set_prop(focus, "alpha", 0.5);
  c.gates().GateMouseEnter("fxshelf_fxa", game::CURSOR_UP);
  EXPECT_EQ(E.cursors().current(), game::CURSOR_UP);
  c.h->advance(0.1);
  EXPECT_LT(sc.get_prop(focus, "alpha").get<double>(), 1);
  c.h->advance(0.06);
  EXPECT_EQ(sc.get_prop(focus, "alpha"), 1);
  c.h->advance(0.3);
  EXPECT_EQ(sc.get_prop(kPopupText, "text"), "pop_fxa");

  sc.set_prop(focus, "alpha", 0.5);
  c.gates().GateMouseLeave("fxshelf_fxa");
  EXPECT_EQ(E.cursors().current(), game::CURSOR_DEFAULT);
  c.h->advance(0.45);
  EXPECT_GT(sc.get_prop(focus, "alpha").get<double>(), 0);
  c.h->advance(0.06);
  EXPECT_EQ(sc.get_prop(focus, "alpha"), 0);

  // A destination names its own popup; ShowPopupInv sets the default cursor without one.
  c.gates().GateMouseEnter("fxshelf_fxa", std::nullopt, std::string("market"));
  c.h->advance(0.4);
  EXPECT_EQ(sc.get_prop(kPopupText, "text"), "pop_market");
  E.cursors().set(game::CURSOR_HAND);
  c.gates().ShowPopupInv("inv_rope");
  EXPECT_EQ(E.cursors().current(), game::CURSOR_DEFAULT);
  c.h->advance(0.4);
  EXPECT_EQ(sc.get_prop(kPopupText, "text"), "pop_inv_rope");
}

}  // namespace
}  // namespace hidden_objects_test
