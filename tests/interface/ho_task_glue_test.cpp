// The task side of the hidden-object panel glue and of the panel facades: a list shown with the
// saved finds re-applied, the countdown and the end of a list (next stage, HoComplete, done and
// the exit room), the stage swap, the panel hide with the task header, and the zoom switches.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/bus.hpp"
#include "engine/profiles.hpp"
#include "engine/services.hpp"
#include "engine/zoom.hpp"
#include "game/services/interface_impl.hpp"
#include "game/services/common_impl.hpp"
#include "game/services/hidden_objects.hpp"
#include "game/services/input_lock.hpp"
#include "game/core/common.hpp"
#include "game/widgets/int_inventory.hpp"
#include "game/widgets/int_taskheader.hpp"
#include "game/widgets/int_taskpanel.hpp"
#include "game/widgets/interface.hpp"
#include "game/core/room.hpp"
#include "harness/fixture_chapter.hpp"
#include "harness/harness.hpp"

namespace ho_task_glue_test {
namespace {

using engine::Json;
using game::HoPanelFacade;

// The glue and the services are given the scene name without "ho_", while the room and the module
// registry use the full module name.
constexpr const char* kScene = "fxglue";
constexpr const char* kModule = "ho_fxglue";

// Obj("bottle", 2) gives "spr_fxglue_bottle_2"; the task part must equal the name used in the
// list.
std::string Obj(const std::string& task, int k = 1) { return "spr_fxglue_" + task + "_" + std::to_string(k); }

// Tasks {name, count, marked}; each count-n task has the objects Obj(name, 1..n), one per group.
struct TaskRow {
  std::string name;
  int count = 1;
  int marked = 0;
};

// A task {"bottle", 2} gets the groups [["spr_fxglue_bottle_1"], ["spr_fxglue_bottle_2"]], so each
// object counts as one find.
Json ListOf(const std::vector<TaskRow>& tasks) {
  Json list = Json::array();
  for (const TaskRow& t : tasks) {
    Json groups = Json::array();
    for (int k = 1; k <= t.count; ++k) groups.push_back(Json::array({Obj(t.name, k)}));
    HoPanelFacade::TaskPanelTaskAdd(list, t.name, t.count, t.marked, groups);
  }
  return list;
}

// A scene that records what the glue and the completion step call; stage n shows `stage_lists[n]`.
class GlueScene : public game::GameModule, public game::HoScene {
 public:
  GlueScene(game::Runtime& rt, std::shared_ptr<std::vector<std::string>> calls, std::shared_ptr<int> stages)
      : GameModule(kModule, rt), calls_(std::move(calls)), stages_(std::move(stages)) {
    auto& sc = eng().scene();
    if (!sc.exists(name())) sc.create(name(), engine::Kind::Plain, "room_hub");
  }
  void Init() override { cmn().ho().SetExitRoom(kScene, "rm_fxb"); }
  // Read through the shared pointer, so the fixture's number decides whether the scene is staged;
  // 0 means it has no stages.
  int stage_count() const override { return *stages_; }
  void HoComplete() override { calls_->push_back("HoComplete"); }
  // Rejects a stage outside 1..stages without recording anything. Otherwise it asks the panel to
  // swap to a one-task list, so stage 2 shows the single task "s2".
  bool Stage(int n) override {
    if (n < 1 || n > *stages_) return false;
    calls_->push_back("Stage" + std::to_string(n));
    auto* impl = module<game::InterfaceImpl>("interface_impl");
    if (impl) impl->panels().TaskPanelSetNewTask(ListOf({{"s" + std::to_string(n)}}));
    // Recorded right after the swap is requested, so the log shows whether the lock is already set
    // before Stage returns.
    calls_->push_back(RoomLocked() ? "locked" : "unlocked");
    return true;
  }
  bool RoomLocked() { return cmn().input_lock().lock_state;
  }

 private:
  std::shared_ptr<std::vector<std::string>> calls_;
  std::shared_ptr<int> stages_;
};

// Boots a harness with the recording scene and enters its room. Tests usually write the saved
// record through live() before calling show(), because showing the list is what reads it.
struct GlueChapter {
  explicit GlueChapter(int stages = 0) {
    *stages_ = stages;
    fixture::ChapterPlan plan;
    plan.widgets = true;
    plan.rooms.push_back(kModule);
    plan.events.push_back("win_fxglue");
    harness::HarnessOptions opts;
    opts.extra_asset_roots = {harness::fixture("chapter")};
    // Copies for the lambdas, so the scene and the test share one call log and one stage number.
    auto calls_ = calls;
    auto st = stages_;
    opts.before_boot = [plan, calls_, st](engine::Engine& e) {
      fixture::install(e, plan);
      e.modules().add_factory(game::Common::LevelModulePath("level1", kModule), [&e, calls_, st] {
        auto& rt = e.modules().get<game::Common>("common")->runtime();
        return std::make_unique<GlueScene>(rt, calls_, st);
      });
    };
    h = std::make_unique<harness::Harness>(opts);
    auto& E = h->engine();
    h->add_fresh_profile();
    common().LevelSwitch("level1");
    h->advance(1.2);
    common().GotoRoom(kModule);
    h->advance(1.2);
    // A fatal assertion cannot be used in a constructor, so a wrong room is reported here while
    // the test goes on.
    EXPECT_EQ(E.modules().get<game::Room>("room")->GetCurrent(), kModule);
  }
  engine::Engine& E() { return h->engine(); }
  engine::Scene& sc() { return E().scene(); }
  game::Common& common() { return *E().modules().get<game::Common>("common"); }
  game::HiddenObjects& ho() { return E().modules().get<game::CommonImpl>("common_impl")->hidden_objects(); }
  game::HoPanelGlue& glue() { return E().modules().get<game::InterfaceImpl>("interface_impl")->panels(); }
  game::Interface& ui() { return *E().modules().get<game::Interface>("interface"); }
  game::IntTaskPanel& panel() { return *E().modules().get<game::IntTaskPanel>(game::IntTaskPanel::kObject); }
  // A writable reference into the live profile; going through it creates a missing record. Use
  // rec() for a read that must not change anything.
  Json& live() { return h->vy_global()["progress"]["std"]["win_fxglue"]; }
  Json rec() { return h->get("/progress/std/win_fxglue"); }
  // Creates the scene objects of the tasks (input off, as a scene leaves queued or marked ones).
  void objects(const std::vector<TaskRow>& tasks) {
    for (const TaskRow& t : tasks)
      for (int k = 1; k <= t.count; ++k) {
        if (!sc().exists(Obj(t.name, k))) sc().create(Obj(t.name, k), engine::Kind::Plain, kModule);
        // Applied to existing objects too, so input seen on after show() was switched on by the
        // glue.
        sc().set_prop(Obj(t.name, k), "input", false);
      }
  }
  // The objects must exist before the list is shown, because showing it switches on the objects of
  // unmarked tasks. The time played covers the panel's appearance.
  void show(const std::vector<TaskRow>& tasks) {
    objects(tasks);
    glue().TaskPanelShow(ListOf(tasks));
    h->advance(1.3);
  }
  void find(const std::string& task, int k = 1) { ho().HoTaskFind(Obj(task, k), task); }
  // Returns null when the panel has no such row. The row is looked up by its id "tsk_fxglue_" plus
  // the task name, not by its position.
  Json row(const std::string& task) {
    auto it = panel().task_id.find("tsk_fxglue_" + task);
    return it == panel().task_id.end() ? Json() : panel().task_params.at(it->second);
  }
  bool input(const std::string& o) { return sc().get_prop(o, "input").get<bool>(); }

  std::shared_ptr<std::vector<std::string>> calls = std::make_shared<std::vector<std::string>>();
  std::shared_ptr<int> stages_ = std::make_shared<int>(0);
  std::unique_ptr<harness::Harness> h;
};

// --- showing a list ----------------------------------------------------------------------------------

TEST(HoTaskGlue, ReEntryReappliesTheSavedFindsAndUnmarks) {
  struct Case {
    const char* name;
    Json saved;  // the record before the list is shown
    int bottle_count;  // on the row of the count-3 task
    int key_marked;
    // The sum of finds left over both tasks; with nothing re-applied it is 3 bottles + 1 key = 4.
    int countdown;
  };
  const Json two_bottles = Json::array({{{"task", "bottle"}, {"object", Obj("bottle", 1)}},
                                        {{"task", "bottle"}, {"object", Obj("bottle", 2)}}});
  const Json four_bottles = Json::array({{{"task", "bottle"}, {"object", "a"}}, {{"task", "bottle"}, {"object", "b"}},
                                         {{"task", "bottle"}, {"object", "c"}}, {{"task", "bottle"}, {"object", "d"}}});
  const std::vector<Case> cases = {
      {"two of three found", {{"start", 1}, {"found", two_bottles}, {"unmark", {{"key", {{"done", 0}}}}}}, 1, 1, 2},
      {"key unmarked before leaving", {{"start", 1}, {"found", Json::array()}, {"unmark", {{"key", {{"done", 1}}}}}}, 3, 0, 4},
      {"marked without its unmark entry", {{"start", 1}, {"found", Json::array()}, {"unmark", Json::object()}}, 3, 1, 4},
      {"not started: nothing re-applied", {{"start", 0}, {"found", two_bottles}, {"unmark", {{"key", {{"done", 1}}}}}}, 3, 1, 4},
      {"more finds than the count", {{"start", 1}, {"found", four_bottles}}, 0, 1, 1},
      {"damaged found and unmark", {{"start", 1}, {"found", "junk"}, {"unmark", Json::array({1})}}, 3, 1, 4},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GlueChapter c;
    c.live() = k.saved;
    c.show({{"bottle", 3}, {"key", 1, 1}});
    EXPECT_EQ(c.row("bottle").value("count", -1), k.bottle_count);
    EXPECT_EQ(c.row("key").value("marked", -1), k.key_marked);
    EXPECT_EQ(c.glue().taskpanel_countdown, k.countdown);
    // The key's object takes input exactly when its row is unmarked; the two must not drift apart.
    EXPECT_EQ(c.input(Obj("key")), k.key_marked == 0);
    // Showing the list marks the scene as started, also for the case that began with start at 0.
    EXPECT_EQ(c.rec()["start"], 1);
  }
}

TEST(HoTaskGlue, TheCountdownHoldsOnlyWhatIsLeftAndTheLastFindEndsTheList) {
  GlueChapter c;
  c.live() = {{"start", 1},
              {"found", Json::array({{{"task", "bottle"}, {"object", Obj("bottle", 1)}},
                                     {{"task", "bottle"}, {"object", Obj("bottle", 2)}}})}};
  c.show({{"bottle", 3}});
  // 3 - 2 = 1. If the saved finds were not taken off, the find below would leave 2 and the list
  // would never end.
  ASSERT_EQ(c.glue().taskpanel_countdown, 1);
  c.find("bottle", 3);
  EXPECT_EQ(c.glue().taskpanel_countdown, 0);
  // No time is played after the find, so the end of the list does not wait for the object's
  // flight.
  EXPECT_EQ(*c.calls, (std::vector<std::string>{"HoComplete"}));
}

TEST(HoTaskGlue, ATaskWithoutANameIsLeftOutOfTheListAndTheCount) {
  GlueChapter c;
  c.live() = {{"start", 1}, {"found", Json::array()}};
  c.objects({{"cup"}});
  Json list = ListOf({{"cup"}});
  // Two bad entries: one is not an object at all, the other has a count but no name. Counting the
  // second would give 1 + 2 = 3, a countdown that could not reach zero.
  list.push_back("junk");
  list.push_back({{"count", 2}});
  // Called directly because show() builds its own list and could not pass the bad entries.
  c.glue().TaskPanelShow(list);
  EXPECT_EQ(c.glue().taskpanel_countdown, 1);
  EXPECT_EQ(c.panel().task_params.size(), 1u);
  EXPECT_TRUE(c.h->log_has("holds a task without a name"));
}

// A found object flies to its row and goes when it lands, on a row still counting down and on
// the row it completes.
TEST(HoTaskGlue, AFoundObjectGoesWhenItLandsInItsRow) {
  GlueChapter c;
  c.live() = {{"start", 1}, {"found", Json::array()}};
  c.show({{"bottle", 2}, {"cup"}, {"lamp"}});
  // The first bottle leaves its row at 1, the second completes it, and the cup completes a row of
  // count 1. The lamp is never found, so the list does not end during the test.
  for (const auto& [task, k] : std::vector<std::pair<std::string, int>>{{"bottle", 1}, {"bottle", 2}, {"cup", 1}}) {
    SCOPED_TRACE(task + std::to_string(k));
    c.find(task, k);
    c.h->advance(0.1);
    EXPECT_TRUE(c.sc().exists(Obj(task, k))) << "still on its way";
    c.h->advance(1.0);
    EXPECT_FALSE(c.sc().exists(Obj(task, k))) << "gone once landed";
  }
}

// --- the end of a list --------------------------------------------------------------------------------

TEST(HoTaskGlue, AnUnstagedSceneIsDoneAtItsLastFindWithTheExitRoomSaved) {
  GlueChapter c;
  c.live() = {{"start", 1}, {"found", Json::array()}, {"done", 0}};
  c.show({{"cup"}, {"lamp"}});
  c.find("cup");
  // One of two tasks is found, so neither done nor HoComplete may come yet.
  EXPECT_NE(c.rec()["done"], 1);
  EXPECT_TRUE(c.calls->empty());
  c.find("lamp");
  EXPECT_EQ(c.rec()["done"], 1);
  // The room that the scene's Init gave to SetExitRoom, saved without the player having left yet.
  EXPECT_EQ(c.h->get("/progress/std/common/currentroom"), "rm_fxb");
  EXPECT_EQ(*c.calls, (std::vector<std::string>{"HoComplete"}));
  // A stray report after the end does not end the list again.
  c.find("lamp");
  EXPECT_EQ(*c.calls, (std::vector<std::string>{"HoComplete"}));
}

TEST(HoTaskGlue, AStagedSceneAdvancesAtTheFindAndRunsTheNextStageAfterThePanel) {
  GlueChapter c(3);
  c.live() = {{"start", 1}, {"found", Json::array()}, {"stage", {{"current", 1}, {"last", 3}}}};
  c.show({{"cup"}});
  c.find("cup");
  // The saved stage moves on within the find itself, so leaving before the animation ends resumes
  // at stage 2.
  EXPECT_EQ(c.rec()["stage"], (Json{{"current", 2}, {"last", 3}}));
  EXPECT_TRUE(c.calls->empty()) << "stage_2 waits for the panel's animation";
  c.h->advance(2);
  EXPECT_EQ(*c.calls, (std::vector<std::string>{"Stage2", "locked"}));
  // The swap: the room is locked until the rows are exchanged; no saved finds apply.
  EXPECT_EQ(c.glue().taskpanel_countdown, 1);
  c.h->advance(2);
  EXPECT_EQ(c.row("s2").value("count", -1), 1);
  EXPECT_FALSE(c.E().modules().get<GlueScene>(kModule)->RoomLocked());

  // The last stage: its last find sets 4 and calls HoComplete at once; done comes later.
  c.calls->clear();
  // Moves the record straight to the last stage instead of playing stage 2.
  c.live()["stage"] = {{"current", 3}, {"last", 3}};
  c.show({{"vase"}});
  c.find("vase");
  // One past the last stage, 4 with a last of 3, is how the record shows that the last stage is
  // over.
  EXPECT_EQ(c.rec()["stage"], (Json{{"current", 4}, {"last", 3}}));
  EXPECT_EQ(*c.calls, (std::vector<std::string>{"HoComplete"}));
  // Unlike the unstaged scene, which is done at its last find, a staged one is not yet done at
  // this point.
  EXPECT_NE(c.rec()["done"], 1);
}

TEST(HoTaskGlue, PanelDoorsKeepTheStageOnlyUnderTheDoorsRule) {
  struct Case {
    const char* name;
    Json doors;  // null: none
    bool doors_rule;
    int stage_after;
  };
  const std::vector<Case> cases = {
      {"no doors", nullptr, true, 2},
      {"all rewards used", Json::array({3, 3, 3, 3}), true, 2},
      {"a door still open, item side", Json::array({3, 1, 3, 3}), false, 2},
      {"a door still open, doors rule", Json::array({3, 1, 3, 3}), true, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GlueChapter c(2);
    c.live() = {{"start", 1}, {"found", Json::array()}, {"stage", {{"current", 1}, {"last", 2}}}};
    if (!k.doors.is_null()) c.live()["panel_doors"] = k.doors;
    auto* look = c.E().modules().get<game::IntTaskPanelImpl>(game::IntTaskPanelImpl::kObject);
    ASSERT_NE(look, nullptr);
    // Ends the list directly, with no panel shown, so the result depends only on the record and
    // the flag.
    c.glue().ListEnded(kScene, k.doors_rule);
    EXPECT_EQ(c.rec()["stage"]["current"], k.stage_after);
    // Stage 1 of 2 is not the last, so HoComplete is not called, and no time is played in which a
    // next stage could start.
    EXPECT_TRUE(c.calls->empty());
  }
}

TEST(HoTaskGlue, AListEndForASceneWithoutItsRecordChangesNothingElse) {
  GlueChapter c;
  // Erased directly and never touched through live(), which would create the record again.
  c.h->vy_global()["progress"]["std"].erase("win_fxglue");
  c.glue().ListEnded(kScene, true);
  EXPECT_TRUE(c.h->log_has("has no record win_fxglue"));
  // Checks with contains() because an indexed read would add the key. The end of the list must not
  // leave a half-filled record behind.
  EXPECT_FALSE(c.h->vy_global()["progress"]["std"].contains("win_fxglue"));
  // The missing record is logged, but the scene is still told that its list has ended.
  EXPECT_EQ(*c.calls, (std::vector<std::string>{"HoComplete"}));
}

// --- facades ------------------------------------------------------------------------------------------

TEST(HoTaskFacade, TheRowIdCarriesNoScenePrefix) {
  EXPECT_EQ(HoPanelFacade::TaskPanelGetTaskId("onbalcony", "lamp"), "tsk_onbalcony_lamp");
  Json list = Json::array();
  HoPanelFacade::TaskPanelTaskAdd(list, "lamp", 1, 0, Json::array());
  HoPanelFacade::TaskPanelTaskAdd(list, "lamp", 2, 1, Json::array());
  // Adding does not look for duplicates: the same name twice gives two entries, so the caller must
  // keep names unique.
  EXPECT_EQ(list.size(), 2u);
}

TEST(HoTaskFacade, UnmarkingInTheSceneRecolorsTheRow) {
  GlueChapter c;
  c.live() = {{"start", 1}, {"found", Json::array()}, {"unmark", {{"key", {{"done", 0}}}}}};
  c.show({{"key", 1, 1}});
  ASSERT_EQ(c.row("key")["marked"], 1);
  // Goes through the game services, not the panel, and the row must follow at once, with no time
  // played.
  c.ho().UnmarkTask(kScene, "key");
  EXPECT_EQ(c.row("key")["marked"], 0);
}

TEST(HoTaskFacade, HidingTheTaskPanelGivesTheBarItsInputBackOutsideReplays) {
  struct Case {
    const char* progress;
    bool input_after;
  };
  for (const Case& k : {Case{"std", true}, Case{"ext", true}, Case{"secret", false}}) {
    SCOPED_TRACE(k.progress);
    GlueChapter c;
    c.show({{"cup"}});
    auto* bar = c.E().modules().get<game::IntInventory>(game::IntInventory::kObject);
    ASSERT_NE(bar, nullptr);
    const std::string root = game::IntInventory::kObject;
    ASSERT_FALSE(c.sc().get_prop(root, "input").get<bool>());
    // Remembered so that the check after hiding shows the bar's visibility unchanged, whatever it
    // was while the panel was up.
    const Json visible = c.sc().get_prop(root, "visible");
    // Set between showing and hiding, so the hide has to read the current progress type.
    c.h->vy_global()["currentprogress"] = k.progress;
    c.ui().hopanels().TaskPanelHide();
    // The header starts hiding in the same call, while the bar's input and the panel's visibility
    // are checked after the animation.
    EXPECT_EQ(c.E().modules().get<game::IntTaskHeader>(game::IntTaskHeader::kObject)->state(),
              game::IntTaskHeader::State::Hiding);
    EXPECT_TRUE(c.panel().already_hide);
    c.h->advance(1.5);
    EXPECT_EQ(c.sc().get_prop(root, "input").get<bool>(), k.input_after);
    EXPECT_EQ(c.sc().get_prop(root, "visible"), visible);
    EXPECT_FALSE(c.sc().get_prop(game::IntTaskPanel::kObject, "visible").get<bool>());
  }
}

TEST(HoTaskFacade, WithoutATaskHeaderTheBarComesBackVisible) {
  GlueChapter c;
  c.show({{"cup"}});
  const std::string root = game::IntInventory::kObject;
  // Hidden by hand, so the visible bar at the end can only come from hiding the panel.
  c.sc().set_prop(root, "visible", false);
  // With the header module gone, the hide must bring the bar back without relying on it.
  ASSERT_TRUE(c.E().modules().retire(game::IntTaskHeader::kObject));
  c.ui().hopanels().TaskPanelHide();
  c.h->advance(1.0);
  EXPECT_TRUE(c.sc().get_prop(root, "visible").get<bool>());
  EXPECT_TRUE(c.panel().already_hide);
}

struct ZoomCase {
  const char* platform;
  const char* device;  // "": the platform's default
  bool zoom_sent;      // EnableZoom(true)
  // Kept as Json because three outcomes matter: true, false, and null for no request at all.
  Json ho_zoom_off;    // the request of EnableHoZoom(object, false, false); null: none
  bool object_permitted;  // after EnableHoZoom(object, true, false)
};

TEST(HoTaskFacade, ZoomSwitchesFollowThePlatformAndDevice) {
  const std::vector<ZoomCase> cases = {
      {"ios", "", false, true, true},  // an iPhone gets the opposite of on
      {"ios", "iPad", true, false, true},
      {"android", "", false, false, true},
      {"android", "iPad Pro", true, false, true},
      {"pc", "", true, nullptr, false},
      {"mac", "", true, nullptr, false},
  };
  for (const ZoomCase& k : cases) {
    SCOPED_TRACE(std::string(k.platform) + " " + k.device);
    harness::HarnessOptions opts;
    opts.platform = k.platform;
    harness::Harness h(opts);
    auto& E = h.engine();
    if (*k.device) E.phone().set_device(k.device);
    std::vector<Json> sent;
    E.bus().subscribe(engine::msg::PinchZoom, [&sent](const Json& p) {
      sent.push_back(p);
      return Json();
    });
    auto& facade = E.modules().get<game::Interface>("interface")->hopanels();
    facade.EnableZoom(true);
    // Fatal, so that back() below is never called on an empty list.
    ASSERT_EQ(sent.size(), k.zoom_sent ? 1u : 0u);
    if (k.zoom_sent) {
      EXPECT_EQ(sent.back()["on"], true);
    }

    // Drops the request of EnableZoom so that the next count covers EnableHoZoom alone.
    sent.clear();
    E.scene().create("spr_fxzoom", engine::Kind::Plain, "level");
    facade.EnableHoZoom("spr_fxzoom", false, false);
    if (k.ho_zoom_off.is_null()) {
      EXPECT_TRUE(sent.empty());
    } else {
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(sent.back()["on"], k.ho_zoom_off);
    }
    facade.EnableHoZoom("spr_fxzoom", true, false);
    // The object's own permissions are set apart from the bus request; zoom and drag are granted
    // or refused together.
    EXPECT_EQ(E.zoom().permissions("spr_fxzoom").zoom, k.object_permitted);
    EXPECT_EQ(E.zoom().permissions("spr_fxzoom").drag, k.object_permitted);
  }
}

TEST(HoTaskFacade, OnDesktopsTheObjectOnlyZoomSendsZoomOff) {
  harness::Harness h;
  std::vector<Json> sent;
  h.engine().bus().subscribe(engine::msg::PinchZoom, [&sent](const Json& p) {
    sent.push_back(p);
    return Json();
  });
  // The last argument limits the zoom to the object, so the general zoom is sent as off although
  // the call asks for zoom on. No object "spr_none" is created in this test.
  h.engine().modules().get<game::Interface>("interface")->hopanels().EnableHoZoom("spr_none", true, true);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent.back()["on"], false);
}

}  // namespace
}  // namespace ho_task_glue_test
