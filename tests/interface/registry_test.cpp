// The widget registry: z-orders of the chapter and menu registrations, the behaviour/look step
// protocol, input and visibility by id, the game interface set-up, and the clean-up at a level
// switch.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation.hpp"
#include "engine/profiles.hpp"
#include "game/services/interface_impl.hpp"
#include "game/core/common.hpp"
#include "game/widgets/interface.hpp"
#include "game/widgets/widget_ids.hpp"
#include "game/widgets/widget_protocol.hpp"
#include "harness/fixture_chapter.hpp"
#include "harness/harness.hpp"

namespace registry_test {
namespace {

using namespace game::widget;
// Tests the widget registry through a running engine, with probe modules standing in for widgets.
// A factory is added at a module path, registering the widget loads the probe from there, and what
// the probe then sees goes into a Journal held by shared pointer, so the counts outlive modules
// that a level switch discards. Tests that register by hand first call Init on the interface,
// which empties the table and sets the count back to 0, and they add their factories before the
// registration that needs them. The last test runs the game's own widget modules instead and reads
// their z-orders from the scene.
constexpr const char* kPing = "Test_Widget_Ping";

// What the probe widgets saw, shared by every instance and kept across restarts.
struct Journal {
  // Reading with [] makes a missing entry 0, so an expected z of 0 does not show by itself that
  // Init ran; the scene and module checks beside it do.
  std::map<std::string, double> z;  // widget -> z given to its Init
  std::map<std::string, int> destroyed;
  std::map<std::string, int> pinged;
  // Kept in order of arrival and never cleared, so a step that ended twice shows up as an extra
  // entry.
  std::vector<std::pair<std::string, engine::Json>> ended;  // step ends (id, parameters)
  int check_screen = 0;
};

// A behaviour module: registers with a z, subscribes to kPing, runs "show" steps through its look.
// `nested` hangs its root inside another object, as the lock button does inside the bar.
class Probe : public game::Widget {
 public:
  // An empty `nest_in` leaves the root where AttachRoot puts it.
  Probe(game::Runtime& rt, std::string name, std::shared_ptr<Journal> j, std::string nest_in = "")
      : Widget(std::move(name), rt), j_(std::move(j)), nest_in_(std::move(nest_in)) {
    // Counts the call, then hands on to Widget::Destroy, so a test can tell destroyed widgets from
    // those a level switch passed over while the base clean-up still runs.
    expose("Destroy", [this](const engine::Args&) {
      ++j_->destroyed[this->name()];
      Widget::Destroy();
      return engine::Json();
    });
    // One counter for all probes, not one per widget: a call that reaches any probe adds to the
    // same total.
    expose("CheckScreen", [this](const engine::Args&) {
      ++j_->check_screen;
      return engine::Json();
    });
    // The text travels as the step's parameters and comes back through OnStepEnd, which is how a
    // test sees which Show a finished step belonged to. Called without an argument, it carries a
    // null text.
    expose("Show", [this](const engine::Args& a) {
      StartStep("show", engine::Json{{"text", a.empty() ? engine::Json() : a[0]}}, "ShowAnim");
      return engine::Json();
    });
  }
  // The z is noted as it was handed in, before the scene can change anything. Nesting follows
  // AttachRoot, so the last attachment wins and the root ends up under `nest_in_`.
  void InitWidget(double z) override {
    j_->z[name()] = z;
    AttachRoot(z);
    if (!nest_in_.empty()) eng().scene().attach(name(), nest_in_);
    // The handler takes the journal and the name by value and not `this`. A ping that arrives
    // after the module is gone is therefore still counted without touching a dead probe, which is
    // what lets the level switch test notice a leftover subscription.
    auto j = j_;
    const std::string n = name();
    Subscribe(kPing, [j, n](const engine::Json&) {
      ++j->pinged[n];
      return engine::Json();
    });
  }

 protected:
  void OnStepEnd(const std::string& id, const engine::Json& params) override { j_->ended.emplace_back(id, params); }

 private:
  std::shared_ptr<Journal> j_;
  std::string nest_in_;
};

// The probe's look: fades its object in over 0.3 s and ends the step when the fade ends.
class ProbeLook : public game::GameModule {
 public:
  // The look's module name is the behaviour's name plus "_impl", the name under which a step
  // searches for its look: int_map finds int_map_impl.
  ProbeLook(game::Runtime& rt, std::string behaviour) : GameModule(behaviour + "_impl", rt), behaviour_(behaviour) {
    expose("ShowAnim", [this](const engine::Args& a) {
      const std::string id = a.at(0).get<std::string>();
      auto& scene = eng().scene();
      // The object is made under the behaviour's root on the first show and reused by later ones.
      if (!scene.exists(name())) scene.create(name(), engine::Kind::Plain, behaviour_);
      // Stopping the running fade also keeps its end callback from firing. With shows at 0 s and
      // 0.2 s, the first fade would otherwise end the step at 0.3 s, although the second one runs
      // until 0.5 s.
      eng().anim().stop_prop(name(), engine::Prop::Alpha);
      // The callback holds the engine and copies of the two names rather than `this`, so it does
      // not depend on the look module still being loaded when the fade ends.
      engine::Engine& e = eng();
      const std::string b = behaviour_;
      eng().anim().animate(name(), engine::Prop::Alpha, {{0, 0}, {0.3, 1}}, false,
                           [&e, b, id] { game::EndWidgetStep(e, b, id); });
      return engine::Json();
    });
  }

 private:
  std::string behaviour_;
};

// Each test gets its own harness and journal. The accessors look a module up on every call instead
// of keeping a reference, so a level switch between two calls leaves no stale one; they
// dereference the result, so the module has to be loaded.
struct Registry : ::testing::Test {
  Registry() {
    h = std::make_unique<harness::Harness>();
    rt = &common().runtime();
  }
  engine::Engine& E() { return h->engine(); }
  game::Common& common() { return *E().modules().get<game::Common>("common"); }
  game::Interface& ui() { return *E().modules().get<game::Interface>("interface"); }
  game::InterfaceImpl& impl() { return *E().modules().get<game::InterfaceImpl>("interface_impl"); }
  // A probe module at the path under the widget name.
  void probe(const std::string& path, const std::string& widget, const std::string& nest_in = "") {
    // Copies of the journal pointer and the runtime pointer go into the factory, which builds a
    // new Probe on each load. After a level switch the fresh probe therefore goes on counting in
    // the same journal.
    auto j = journal;
    auto* r = rt;
    E().modules().add_factory(path, [r, widget, j, nest_in] { return std::make_unique<Probe>(*r, widget, j, nest_in); });
  }
  void probe_default(const std::string& widget) { probe(std::string("assets/shared/interface/") + widget, widget); }
  double z_of(const std::string& object) { return E().scene().num(E().scene().find(object), engine::Prop::Z); }
  double alpha_of(const std::string& object) { return E().scene().num(E().scene().find(object), engine::Prop::Alpha); }
  bool visible_of(const std::string& object) { return E().scene().get_prop(object, "visible").get<bool>(); }

  std::unique_ptr<harness::Harness> h;
  game::Runtime* rt = nullptr;
  // Members are destroyed in reverse order, so the fixture lets go of the journal before the
  // harness; the probes' own shares keep it alive until they are gone too.
  std::shared_ptr<Journal> journal = std::make_shared<Journal>();
};

// A widget of a level start's set: the z it must end up with and where its module loads from.
struct Reg {
  std::string id;
  std::string widget;
  // The z the probe is given, which can differ from the z that the game's own widget picks for
  // itself.
  double expect;
  std::string path = "";  // module path (empty: the default folder)
};

// The order of the rows matters, because some z-orders equal the registration count at that point:
// the dialog is nineteenth and expects 19, the strategy guide is thirty-second and expects 32.
// Adding or removing a registration above them shifts these values.
std::vector<Reg> chapter_order() {
  return {
      {InterfaceWidget_Pause, "int_pause", 1800},
      {InterfaceWidget_BtnMenu, "int_button_menu", 10},
      {InterfaceWidget_BtnGuide, "int_button_guide", 6},
      {InterfaceWidget_BtnHint, "int_button_hint", 5},
      {InterfaceWidget_BtnSkip, "int_button_skip", 5},
      {InterfaceWidget_BtnInfo, "int_button_info", 6},
      {InterfaceWidget_BtnReset, "int_button_reset", 7},
      {InterfaceWidget_FrameSubroom, "int_frame_subroom", 0},
      {InterfaceWidget_TaskHeader, "int_taskheader", 1},
      {InterfaceWidget_Inventory, "int_inventory", 3},
      {InterfaceWidget_TaskPanel, "int_taskpanel", 3, "assets/interface/int_taskpanel"},
      {InterfaceWidget_Effects, "int_effects", 50},
      {InterfaceWidget_BtnMap, "int_button_map", 2},
      {InterfaceWidget_DialogHo, "int_dialog_ho", 260},
      {InterfaceWidget_BtnLock, "int_button_lock", 0, "assets/shared/interface/int_button_lock"},
      {InterfaceWidget_ItemPanel, "int_itempanel", 3, "assets/interface/int_itempanel"},
      {InterfaceWidget_Popup, "int_popup", 250},
      {InterfaceWidget_BlackBarText, "int_blackbartext", 1500},
      {InterfaceWidget_Dialog, "int_dialog", 19},
      {InterfaceWidget_DialogVideo, "int_dialog_video", 300},
      {InterfaceWidget_Window, "int_window", 664},
      {InterfaceWidget_Tutorial, "int_tutorial", 700},
      {InterfaceWidget_Map, "int_map", 200},
      {InterfaceWidget_PanelNotification, "int_panel_notification", 0,
       "assets/shared/interface/int_panel_notification"},
      {InterfaceWidget_ComplexInv, "int_complex_inv", 0, "assets/shared/interface/int_complex_inv"},
      {InterfaceWidget_DialogHint, "int_dialog_hint", 0, "assets/interface/int_dialog_hint"},
      {InterfaceWidget_GlobalTask, "int_global_task", 0, "assets/interface/int_global_task"},
      {InterfaceWidget_Secretroom, "int_dialog_secretroom", 260, "assets/interface/int_dialog_secretroom"},
      {InterfaceWidget_PopupAchievement, "int_popup_achievements", 0,
       "assets/interface/int_popup_achievements"},
      {InterfaceWidget_Achiev, "int_achiev", 250, "assets/interface/int_achiev"},
      {InterfaceWidget_Bonus, "int_bonus", 250, "assets/interface/int_bonus"},
      {InterfaceWidget_StrategyGuide, "int_strategy_guide", 32},
  };
}

// Here too some values follow the position: the video dialog is third (3), the effects fourth (4),
// the strategy guide fifth (5) and the dialog fourteenth (14). The pause expects 666 because a
// probe keeps the z it is given, while the game's own pause overlay moves to 1800.
std::vector<Reg> menu_order() {
  return {
      {InterfaceWidget_Window, "int_window", 664},
      {InterfaceWidget_Pause, "int_pause", 666},
      {InterfaceWidget_DialogVideo, "int_dialog_video", 3},
      {InterfaceWidget_Effects, "int_effects", 4},
      {InterfaceWidget_StrategyGuide, "int_strategy_guide", 5},
      {InterfaceWidget_BtnHint, "int_button_hint", 4},
      {InterfaceWidget_BtnInfo, "int_button_info", 6},
      {InterfaceWidget_BtnReset, "int_button_reset", 7},
      {InterfaceWidget_TaskHeader, "int_taskheader", 1},
      {InterfaceWidget_TaskPanel, "int_taskpanel", 3, "assets/interface/int_taskpanel"},
      {InterfaceWidget_ItemPanel, "int_itempanel", 3, "assets/interface/int_itempanel"},
      {InterfaceWidget_Popup, "int_popup", 250},
      {InterfaceWidget_BlackBarText, "int_blackbartext", 1500},
      {InterfaceWidget_Dialog, "int_dialog", 14},
      {InterfaceWidget_FrameSubroom, "int_frame_subroom", 0},
      {InterfaceWidget_Secretroom, "int_dialog_secretroom", 260, "assets/interface/int_dialog_secretroom"},
      {InterfaceWidget_Bonus, "int_bonus", 250, "assets/interface/int_bonus"},
      {InterfaceWidget_PopupAchievement, "int_popup_achievements", 0,
       "assets/interface/int_popup_achievements"},
  };
}

TEST_F(Registry, LevelStartsGiveEveryWidgetItsZOrder) {
  for (const auto& [level, order] : {std::pair{"chapter", chapter_order()}, std::pair{"menu", menu_order()}}) {
    SCOPED_TRACE(level);
    // Many widgets are in both sets with different values, such as the dialog with 19 and then 14,
    // so an entry left from the chapter must not stand in for one of the menu.
    journal->z.clear();
    ui().Init();  // a fresh start: new table, count 0
    // The factories have to be in place before the registration routine runs, since a widget whose
    // module has no factory is refused and not counted.
    for (const Reg& r : order)
      probe(r.path.empty() ? std::string("assets/shared/interface/") + r.widget : r.path, r.widget);
    // The level starts' own registration routines, in their order.
    if (std::string(level) == "chapter") ui().RegisterChapterWidgets();
    else ui().RegisterMenuWidgets();
    // Equal sizes show that no row was refused and that the routine registers nothing beyond the
    // table.
    EXPECT_EQ(ui().registry().count(), static_cast<int>(order.size()));
    for (const Reg& r : order) {
      SCOPED_TRACE(r.id);
      // Two separate checks: the z handed to InitWidget, and the z the object really has in the
      // scene.
      EXPECT_EQ(journal->z[r.widget], r.expect);
      EXPECT_EQ(z_of(r.widget), r.expect);
      EXPECT_EQ(E().scene().parent_of(r.widget), game::Interface::kOriginHub);
      EXPECT_EQ(ui().WidgetName(r.id), r.widget);
      EXPECT_NE(ui().WidgetAs<Probe>(r.id), nullptr);
    }
  }
  // Unlike the z map, this counter is not reset between the two passes, so 1 is the total for the
  // chapter and the menu together.
  EXPECT_EQ(journal->check_screen, 1);  // the achievement panels are placed once per registration
}

// The same id is registered twice with different modules, and the later one wins the mapping. A
// custom registration without a z gets 0, but still raises the count.
TEST_F(Registry, CustomRegistrationReplacesTheMappingAndCountsWithoutAZ) {
  ui().Init();
  probe("test/a", "int_alpha");
  probe("test/b", "int_beta");
  probe_default("int_dialog");
  EXPECT_TRUE(ui().CustomWidgetAdd(InterfaceWidget_Custom, "test/a", "int_alpha"));
  EXPECT_EQ(journal->z["int_alpha"], 0);
  EXPECT_TRUE(ui().CustomWidgetAdd(InterfaceWidget_Custom, "test/b", "int_beta", 9));
  EXPECT_EQ(ui().WidgetName(InterfaceWidget_Custom), "int_beta");
  EXPECT_EQ(journal->z["int_beta"], 9);
  // Without a z, a plain registration takes the count with itself included: two custom ones before
  // it make this the third, hence 3.
  EXPECT_TRUE(ui().WidgetAdd(InterfaceWidget_Dialog));
  EXPECT_EQ(journal->z["int_dialog"], 3);  // the count includes both custom registrations
}

// A refused registration must leave the count at 0, or each later widget without a z of its own
// would lie one too high.
TEST_F(Registry, RegistrationsThatCannotWorkAreRefusedWithAWarningAndDoNotCount) {
  ui().Init();
  const struct {
    const char* what;
    std::string id;
    std::string path;
  } cases[] = {
      {"unknown id", "InterfaceWidget_Nothing", ""},
      {"id mapped to no widget", InterfaceWidget_Top, ""},
      {"id mapped later by its facade", InterfaceWidget_BtnLock, ""},
      {"module without a factory", InterfaceWidget_Map, "assets/nowhere/int_map"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The log is shared by all cases, so each one compares with the number just before its own
    // call.
    const int warnings = E().log().warnings();
    EXPECT_FALSE(ui().WidgetAdd(c.id, std::nullopt, c.path));
    EXPECT_GT(E().log().warnings(), warnings);
    EXPECT_EQ(ui().registry().count(), 0);
  }
  // A module that registers under another name is not taken for the widget.
  probe("test/wrong", "int_other");
  EXPECT_FALSE(ui().WidgetAdd(InterfaceWidget_Map, std::nullopt, "test/wrong"));
  // The path and the name fit each other here; the empty id alone is reason enough to refuse.
  EXPECT_FALSE(ui().CustomWidgetAdd("", "test/wrong", "int_other"));
  EXPECT_EQ(ui().registry().count(), 0);
}

// The timeline: the first show starts at 0 s and the second at 0.2 s. At 0.4 s the first fade
// would already be over, yet nothing has ended; the second ends at 0.5 s, which the last advance
// to 0.6 s passes. One end arrives, with the second text.
TEST_F(Registry, AStepEndsWhenTheLookCallsBackWithTheLatestParameters) {
  ui().Init();
  probe_default("int_map");
  auto* r = rt;
  E().modules().add_factory("test/int_map_impl", [r] { return std::make_unique<ProbeLook>(*r, "int_map"); });
  ASSERT_TRUE(ui().WidgetAdd(InterfaceWidget_Map, 200));
  // The look is loaded by hand; with no int_map_impl present, the step would end inside the Show
  // call.
  E().modules().load("test/int_map_impl");

  E().modules().call("int_map", "Show", {"first"});
  h->advance(0.2);
  E().modules().call("int_map", "Show", {"second"});  // same id before the end: replaces
  EXPECT_TRUE(journal->ended.empty());
  h->advance(0.2);
  EXPECT_TRUE(journal->ended.empty());  // the restarted look runs its full 0.3 s
  h->advance(0.2);
  ASSERT_EQ(journal->ended.size(), 1u);
  EXPECT_EQ(journal->ended[0].first, "show");
  EXPECT_EQ(journal->ended[0].second["text"], "second");
  // A repeated or unknown end does nothing.
  E().modules().call("int_map", "EventAnimEnd", {"show"});
  E().modules().call("int_map", "EventAnimEnd", {"nope"});
  EXPECT_EQ(journal->ended.size(), 1u);
}

// No time is advanced: the end comes within the Show call itself, so a behaviour waiting for its
// step cannot hang when the look is absent. The empty step list shows that nothing stays pending.
TEST_F(Registry, AStepWithoutItsLookEndsAtOnce) {
  ui().Init();
  probe_default("int_map");
  ASSERT_TRUE(ui().WidgetAdd(InterfaceWidget_Map, 200));
  E().modules().call("int_map", "Show", {"x"});
  ASSERT_EQ(journal->ended.size(), 1u);
  EXPECT_EQ(journal->ended[0].second["text"], "x");
  EXPECT_EQ(ui().WidgetAs<Probe>(InterfaceWidget_Map)->steps().size(), 0u);
  EXPECT_TRUE(h->log_has("int_map: no look operation int_map_impl.ShowAnim; step 'show' ends at once"));
}

// A look without the step's operation: the step ends at once, as without the look.
class LookWithoutShow : public game::GameModule {
 public:
  // Takes the name the step searches for, so the module is found and just the operation is
  // missing. The log line is the same in both situations.
  explicit LookWithoutShow(game::Runtime& rt) : GameModule("int_map_impl", rt) {
    expose("HideAnim", [](const engine::Args&) { return engine::Json(); });
  }
};

TEST_F(Registry, AStepWhoseLookLacksTheOperationEndsAtOnce) {
  ui().Init();
  probe_default("int_map");
  auto* r = rt;
  E().modules().add_factory("test/int_map_impl", [r] { return std::make_unique<LookWithoutShow>(*r); });
  ASSERT_TRUE(ui().WidgetAdd(InterfaceWidget_Map, 200));
  E().modules().load("test/int_map_impl");
  E().modules().call("int_map", "Show", {"y"});
  ASSERT_EQ(journal->ended.size(), 1u);
  EXPECT_EQ(journal->ended[0].second["text"], "y");
  EXPECT_EQ(ui().WidgetAs<Probe>(InterfaceWidget_Map)->steps().size(), 0u);
  EXPECT_TRUE(h->log_has("int_map: no look operation int_map_impl.ShowAnim; step 'show' ends at once"));
}

TEST_F(Registry, InputAndVisibilityByIdAndTheFade) {
  ui().Init();
  probe_default("int_map");
  ASSERT_TRUE(ui().WidgetAdd(InterfaceWidget_Map, 200));
  ui().WidgetSetInput(InterfaceWidget_Map, false);
  EXPECT_FALSE(E().scene().get_prop("int_map", "input").get<bool>());
  ui().WidgetSetInput(InterfaceWidget_Map, true);
  EXPECT_TRUE(E().scene().get_prop("int_map", "input").get<bool>());

  // Without the third argument the change is immediate and sets both visibility and alpha.
  ui().WidgetSetVisible(InterfaceWidget_Map, false);
  EXPECT_FALSE(visible_of("int_map"));
  EXPECT_EQ(alpha_of("int_map"), 0);
  ui().WidgetSetVisible(InterfaceWidget_Map, true);
  EXPECT_TRUE(visible_of("int_map"));
  EXPECT_EQ(alpha_of("int_map"), 1);

  // The fade takes 0.6 s, so 0.3 s brings the alpha from 1 to about 0.5, and the later advances of
  // 0.7 s lie past its end.
  ui().WidgetSetVisible(InterfaceWidget_Map, false, true);
  h->advance(0.3);
  EXPECT_TRUE(visible_of("int_map"));  // visible through the fade
  EXPECT_NEAR(alpha_of("int_map"), 0.5, 0.05);
  // Turning round midway starts at about 0.5 and again takes the full 0.6 s: half of that gives
  // 0.75. A fade restarted from 0 would be at 0.5 here.
  ui().WidgetSetVisible(InterfaceWidget_Map, true, true);  // from the alpha reached
  h->advance(0.3);
  EXPECT_NEAR(alpha_of("int_map"), 0.75, 0.05);
  h->advance(0.4);
  EXPECT_TRUE(visible_of("int_map"));
  EXPECT_EQ(alpha_of("int_map"), 1);
  ui().WidgetSetVisible(InterfaceWidget_Map, false, true);
  h->advance(0.7);
  EXPECT_FALSE(visible_of("int_map"));  // hidden at the end of the fade

  ui().InterfaceSetVisible(false, true);
  h->advance(0.7);
  EXPECT_FALSE(visible_of(engine::Scene::kInterfaceLayer));
  // The faded hide has just ended, so an immediate show has to restore the layer's alpha as well
  // as its visibility.
  ui().InterfaceSetVisible(true);
  EXPECT_TRUE(visible_of(engine::Scene::kInterfaceLayer));
  EXPECT_EQ(alpha_of(engine::Scene::kInterfaceLayer), 1);
}

// Three kinds of absence: a known widget that was not registered, an unknown id, and an id mapped
// to no widget. All must be dropped before the scene is asked for an object.
TEST_F(Registry, AbsentWidgetsIgnoreInputAndVisibility) {
  ui().Init();
  const int missing = E().log().missing_object_warnings();
  for (const std::string& id : {std::string(InterfaceWidget_Tutorial), std::string("InterfaceWidget_Nothing"),
                               std::string(InterfaceWidget_Top)}) {
    ui().WidgetSetInput(id, false);
    ui().WidgetSetVisible(id, false, true);
    EXPECT_EQ(ui().WidgetModule(id), nullptr);
  }
  // Waits past the length of a fade, so a fade wrongly started on an absent object would have had
  // time to reach its end and warn.
  h->advance(0.7);
  EXPECT_EQ(E().log().missing_object_warnings(), missing);
}

TEST_F(Registry, TheTopLockTakesNoInputUntilTheLockRaisesItAndThenCoversEveryWidth) {
  auto& scene = E().scene();
  const auto lock = scene.find(game::InterfaceImpl::kTopLock);
  ASSERT_NE(lock, engine::kNoObject);
  EXPECT_EQ(scene.parent_of(game::InterfaceImpl::kTopLock), game::Interface::kTopHub);
  EXPECT_EQ(z_of(game::Interface::kTopHub), 665);
  EXPECT_EQ(z_of(game::InterfaceImpl::kTopLock), 1000);
  EXPECT_FALSE(scene.takes_input(lock));
  // With its input off, the lock lies over the screen but lets presses through to whatever is
  // below. Switching on the input property alone makes the same point hit it.
  EXPECT_NE(scene.hit({512, 384}), lock);
  scene.set_prop(game::InterfaceImpl::kTopLock, "input", true);
  // The second and third points lie far apart, one with a negative x, to check the extent of the
  // lock and not just its middle.
  for (const engine::Point p : {engine::Point{512, 384}, engine::Point{-170, 1}, engine::Point{9190, 7760}})
    EXPECT_EQ(scene.hit(p), lock) << p.x << "," << p.y;
}

TEST_F(Registry, TheHintDialogMessagesCarryTheRoom) {
  std::vector<engine::Json> shown;
  int hidden = 0;
  // The stand-in dialog takes no message: the facade answers that nothing showed.
  EXPECT_FALSE(impl().DialogHintShow("rm_street"));
  // Once a handler is subscribed, the same call that answered false answers true, so the result
  // tells the caller whether anyone took the message.
  E().bus().subscribe(Command_DialogHint_Show, [&](const engine::Json& p) {
    shown.push_back(p);
    return engine::Json();
  });
  E().bus().subscribe(Command_DialogHint_Hide, [&](const engine::Json&) {
    ++hidden;
    return engine::Json();
  });
  EXPECT_TRUE(impl().DialogHintShow("rm_street"));
  impl().DialogHintHide();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]["room"], "rm_street");
  EXPECT_EQ(hidden, 1);
}

// A level switch destroys the widgets in the widget layer; the bus drops the subscriptions of the
// rest (a widget nested inside another's look), so nothing reaches discarded state and the next
// start adds no duplicate.
TEST_F(Registry, ALevelSwitchLeavesNoWidgetSubscriptionBehind) {
  // Read before Init clears the table, so it holds what the harness's own start registered; the
  // switch back to the menu has to arrive at the same number.
  const int menu_registrations = ui().registry().count();
  ui().Init();
  probe_default("int_inventory");
  probe("assets/shared/interface/int_button_lock", "int_button_lock", "int_inventory");
  // Used before and after the switch, with the factories added just once. The inventory goes first
  // because the lock hangs its root inside it. A failing ASSERT leaves only this lambda, not the
  // test.
  auto register_level = [&] {
    ASSERT_TRUE(ui().WidgetAdd(InterfaceWidget_Inventory, 3));
    ASSERT_TRUE(ui().CustomWidgetAdd(InterfaceWidget_BtnLock, "assets/shared/interface/int_button_lock", "int_button_lock"));
  };
  register_level();
  EXPECT_EQ(E().scene().parent_of("int_button_lock"), "int_inventory");
  E().bus().send(kPing);
  EXPECT_EQ(journal->pinged["int_inventory"], 1);
  EXPECT_EQ(journal->pinged["int_button_lock"], 1);

  const int starts = E().starts();
  common().LevelSwitch("menu", "game");
  h->advance(1.2);
  // The checks below mean nothing unless a new start really took place, so the test stops here if
  // the 1.2 s were not enough.
  ASSERT_GT(E().starts(), starts);
  EXPECT_EQ(journal->destroyed["int_inventory"], 1);
  EXPECT_EQ(journal->destroyed["int_button_lock"], 0);  // not in the widget layer
  // Zero covers the lock as well, although its Destroy was not called: its subscription has to go
  // by way of the bus.
  EXPECT_EQ(E().bus().subscribers(kPing), 0u);
  E().bus().send(kPing);
  EXPECT_EQ(journal->pinged["int_inventory"], 1);
  EXPECT_EQ(journal->pinged["int_button_lock"], 1);

  // The restart ran a fresh Init and the menu registered its own set; the old level's widget
  // modules are gone, so no facade of the new level reaches them.
  EXPECT_EQ(ui().registry().count(), menu_registrations);
  EXPECT_EQ(E().modules().find("int_inventory"), nullptr);
  EXPECT_EQ(E().modules().find("int_button_lock"), nullptr);
  register_level();
  // One subscription per probe. A leftover from the old level would make this more than 2, and the
  // ping below would raise a counter by more than one.
  EXPECT_EQ(E().bus().subscribers(kPing), 2u);
  E().bus().send(kPing);
  EXPECT_EQ(journal->pinged["int_inventory"], 2);
  EXPECT_EQ(journal->pinged["int_button_lock"], 2);
}

// The level starts with the game's own widget modules: every registration loads, and the widgets
// that choose their own z keep it (the pause overlay always lies at 1800).
TEST(LevelWidgets, TheGamesOwnWidgetSetsLoadWithoutAWarning) {
  fixture::ChapterPlan plan;
  plan.widgets = true;
  harness::HarnessOptions opts;
  // The fixture goes in before boot because the menu's widgets are registered during it; the plan
  // is captured by value.
  opts.before_boot = [plan](engine::Engine& e) { fixture::install(e, plan); };
  harness::Harness h(opts);
  auto& E = h.engine();
  auto z_of = [&E](const std::string& o) { return E.scene().num(E.scene().find(o), engine::Prop::Z); };
  // The count runs from boot, so the same check after the chapter start covers both sets.
  EXPECT_EQ(E.log().warnings(), 0) << "the menu's set";
  for (const auto& [widget, z] : std::vector<std::pair<std::string, double>>{
           {"int_pause", 1800}, {"int_dialog", 14}, {"int_dialog_video", 3}, {"int_effects", 4},
           {"int_strategy_guide", 5}, {"int_window", 664}})
    EXPECT_EQ(z_of(widget), z) << "menu: " << widget;

  auto& p = E.profiles();
  // The order matters: set_current names the profile that add has just made, and ProfileInit and
  // save follow once it is current.
  ASSERT_TRUE(p.add("Tester"));
  ASSERT_TRUE(p.set_current("Tester"));
  E.modules().get<game::Common>("common")->ProfileInit();
  ASSERT_TRUE(p.save());
  ASSERT_TRUE(h.start_level("level1"));
  ASSERT_EQ(E.current_start().level, "level1");
  EXPECT_EQ(E.log().warnings(), 0) << "the chapter's set";
  // The achievement popup lies at 240, its own choice, where the chapter's registration hands a
  // probe 0. The dialog (19) and the strategy guide (32) keep the values that follow from their
  // position.
  for (const auto& [widget, z] : std::vector<std::pair<std::string, double>>{
           {"int_pause", 1800}, {"int_dialog", 19}, {"int_strategy_guide", 32}, {"int_window", 664},
           {"int_popup_achievements", 240}, {"int_dialog_video", 300}, {"int_tutorial", 700}})
    EXPECT_EQ(z_of(widget), z) << "chapter: " << widget;
}

}  // namespace
}  // namespace registry_test
