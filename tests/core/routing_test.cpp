// The core's routing of the widgets' clicks and the engine's application messages: each click
// reaches its game-services handler with its payload, with the core's own share before or after
// it; the screen-mode message; the application's closing; the Android back message; a failing
// handler's script error.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/services.hpp"
#include "game/core/dialogs/options_dialogs.hpp"
#include "game/widgets/int_button_hint.hpp"
#include "game/widgets/int_window.hpp"
#include "game/widgets/interface.hpp"
#include "game/widgets/widget_ids.hpp"
#include "game/core/module_names.hpp"
#include "game/core/messages.hpp"
#include "harness/rooms_fixture.hpp"

namespace routing_test {
namespace {

using engine::Json;

// A module that records the calls of its operations into a shared list and answers from a table.
class Probe : public game::GameModule {
 public:
  Probe(game::Runtime& rt, const std::string& name, std::vector<std::string>* seen, const std::vector<std::string>& ops,
        std::map<std::string, Json> answers)
      : GameModule(name, rt) {
    for (const std::string& op : ops)
      expose(op, [this, op, seen, answers](const engine::Args& a) {
        seen->push_back(this->name() + "." + op + Json(a).dump());
        auto it = answers.find(op);
        return it == answers.end() ? Json() : it->second;
      });
  }
};

struct Routing : roomstest::World {
  Routing() {
    add_room("rm_a", {}, {{{"name", "zz_box"}, {"visible", false}, {"input_rect", {-100, -75, 200, 150}}}});
    chapter();
    enter("rm_a");
  }

  // Loads a recording module under the name (replacing any module of that name).
  void probe(const std::string& name, const std::vector<std::string>& ops, std::map<std::string, Json> answers = {}) {
    game::Runtime* rt = &common().runtime();
    auto* list = &seen;
    E().modules().add_factory("test/probe/" + name, [=] { return std::make_unique<Probe>(*rt, name, list, ops, answers); });
    ASSERT_NE(E().modules().load("test/probe/" + name), nullptr);
  }
  // Puts a recorder in place of an operation of a loaded module.
  void record(const std::string& module, const std::string& op) {
    auto* list = &seen;
    E().modules().find(module)->replace(op, [list, module, op](const engine::Args& a) {
      list->push_back(module + "." + op + Json(a).dump());
      return Json();
    });
  }
  // A dialog table whose Open records its parameter; its window opens on the real window stack.
  void dialog(const std::string& name) {
    auto& ui = *E().modules().get<game::Interface>(game::module_name::kInterface);
    if (!ui.WidgetAs<game::IntWindow>(game::widget::InterfaceWidget_Window)) {
      ASSERT_TRUE(ui.WidgetAdd(game::widget::InterfaceWidget_Window));
    }
    auto* list = &seen;
    common().dialog[name].Open = [list, name](const std::string& param, engine::Point) {
      list->push_back(name + ".Open " + param);
    };
  }
  std::vector<std::string> seen;
};

TEST_F(Routing, EveryClickReachesItsHandlerWithItsPayloadField) {
  for (const auto& route : game::msg::kClickRoutes) record("common_impl", route.handler);
  for (const auto& route : game::msg::kClickRoutes) {
    const std::string field = route.payload;
    for (const Json& payload : {field.empty() ? Json::object() : Json{{field, "given"}}, Json::object(), Json(7)}) {
      seen.clear();
      E().bus().send(route.id, payload);
      // A payload without the field hands the handler nil.
      const std::string arg = field.empty() ? "[]" : payload.is_object() && payload.contains(field) ? R"(["given"])" : "[null]";
      const std::string hook = std::string("common_impl.") + route.handler + arg;
      EXPECT_EQ(std::count(seen.begin(), seen.end(), hook), 1) << route.id << " " << payload.dump();
    }
  }
}

TEST_F(Routing, TheLockClickTogglesTheAutoHideBeforeTheHook) {
  record("common_impl", "ButtonLock_Click");
  probe("int_button_lock", {"SetLock"});
  // Without an inventory bar auto-hide reads as on: the click turns it off.
  E().bus().send(game::msg::Event_ButtonLock_Click);
  EXPECT_EQ(seen, (std::vector<std::string>{"int_button_lock.SetLock[false]", "common_impl.ButtonLock_Click[]"}));

  for (const bool autohide : {false, true}) {
    probe("int_inventory", {"GetAutohide", "SetAutohide"}, {{"GetAutohide", autohide}});
    seen.clear();
    E().bus().send(game::msg::Event_ButtonLock_Click);
    const std::string set = Json::array({!autohide, false}).dump();
    EXPECT_EQ(seen, (std::vector<std::string>{"int_inventory.GetAutohide[]", "int_inventory.SetAutohide" + set,
                                              "int_button_lock.SetLock[" + Json(!autohide).dump() + "]",
                                              "common_impl.ButtonLock_Click[]"}));
  }
}

TEST_F(Routing, TheMenuClickOpensTheOptionsForTheGameAfterTheHook) {
  record("common_impl", "ButtonMenu_Click");
  dialog("options");
  for (const char* place : {"rm_a", "mg_x", "ho_y"}) {
    // The room on screen does not matter: the options open in mini-games and scenes too.
    if (std::string(place) != "rm_a") {
      add_room(place, {});
      enter(place);
    }
    seen.clear();
    E().bus().send(game::msg::Event_ButtonMenu_Click);
    EXPECT_EQ(seen, (std::vector<std::string>{"common_impl.ButtonMenu_Click[]", "options.Open game"})) << place;
  }
}

TEST_F(Routing, TheGuideClickOpensTheGuideAfterTheHook) {
  record("common_impl", "ButtonGuide_Click");
  // Without the guide widget the click only reaches the hook.
  E().bus().send(game::msg::Event_ButtonGuide_Click);
  EXPECT_EQ(seen, (std::vector<std::string>{"common_impl.ButtonGuide_Click[]"}));

  probe("int_strategy_guide", {"Show"});
  seen.clear();
  E().bus().send(game::msg::Event_ButtonGuide_Click);
  h->vy_global()["strategy_guide_page"] = 4;
  E().bus().send(game::msg::Event_ButtonGuide_Click);
  // The contents, then the page viewed last.
  EXPECT_EQ(seen, (std::vector<std::string>{"common_impl.ButtonGuide_Click[]", "int_strategy_guide.Show[-1]",
                                            "common_impl.ButtonGuide_Click[]", "int_strategy_guide.Show[4]"}));
}

// --- screen mode ----------------------------------------------------------------------------------

TEST_F(Routing, TheScreenModeMessageShowsTheNoticeOrLetsTheWidgetsPlaceThemselves) {
  const std::vector<std::string> widgets{"rm_menu", "int_global_task", "int_achiev", "int_bonus", "int_map_impl"};
  for (const auto& w : widgets) probe(w, {"ButtonSetPos", "CheckScreen", "SetButtonsScreen"});
  dialog("togglescreen");
  const std::vector<std::string> chapter_places{"int_global_task.CheckScreen[]", "int_achiev.CheckScreen[]",
                                                "int_bonus.CheckScreen[]", "int_map_impl.SetButtonsScreen[]"};
  const std::vector<std::string> menu_places{"rm_menu.ButtonSetPos[]", "int_achiev.CheckScreen[]",
                                             "int_bonus.CheckScreen[]"};
  struct Case {
    bool menu;
    bool full, wide;      // could be toggled
    bool enabled;         // is_enabled_show_window
    bool wide_asked;      // is_changed.widescreen of the notice
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {false, true, false, true, false, chapter_places},
      {false, false, true, true, false, chapter_places},
      {true, true, false, true, false, menu_places},
      {false, false, false, true, false, {"togglescreen.Open full"}},
      {false, false, false, true, true, {"togglescreen.Open wide"}},
      {true, false, false, true, true, {"rm_menu.ButtonSetPos[]", "togglescreen.Open wide"}},
      // The notice is not allowed: nothing but the menu's button layout.
      {false, false, false, false, true, {}},
      {true, false, false, false, false, {"rm_menu.ButtonSetPos[]"}},
      // An accepted change while the notice is not allowed still lets the widgets place themselves.
      {false, true, false, false, false, chapter_places},
  };
  for (const Case& c : cases) {
    cmn().is_inmenunow = c.menu;
    common().runtime().is_enabled_show_window = c.enabled;
    common().options_dialogs().is_changed_widescreen = c.wide_asked;
    seen.clear();
    E().bus().send(engine::msg::ScreenModeToggled, {{"fullscreen", c.full}, {"widescreen", c.wide}});
    EXPECT_EQ(seen, c.expected) << "menu " << c.menu << " full " << c.full << " wide " << c.wide << " enabled "
                                << c.enabled << " asked " << c.wide_asked;
  }
}

TEST_F(Routing, AnAcceptedModeChangeEndsThePendingFrameRateCheckOnlyWhileTheNoticeIsAllowed) {
  for (const bool enabled : {false, true}) {
    common().runtime().is_enabled_show_window = enabled;
    E().bus().send(engine::msg::ScreenModeToggled, {{"fullscreen", true}, {"widescreen", false}});
    EXPECT_EQ(common().fps().is_checkdone, enabled) << "notice allowed " << enabled;
  }
}

TEST_F(Routing, TheEnginesRefusalOfAModeShowsTheNotice) {
  dialog("togglescreen");
  E().display().set_mode_support(true, false);
  EXPECT_FALSE(E().display().set_wide_screen(true));
  EXPECT_EQ(seen, (std::vector<std::string>{"togglescreen.Open full"}));
  seen.clear();
  EXPECT_TRUE(E().display().set_full_screen(true));
  EXPECT_TRUE(seen.empty());
}

TEST_F(Routing, AScreenModeMessageThatIsNotTwoFlagsIsLoggedAndIgnored) {
  dialog("togglescreen");
  for (const Json& payload : {Json(5), Json::object(), Json{{"fullscreen", false}}, Json{{"fullscreen", 0}, {"widescreen", 0}}}) {
    h->clear_log();
    E().bus().send(engine::msg::ScreenModeToggled, payload);
    EXPECT_TRUE(E().log().contains("is not {fullscreen, widescreen} flags; ignored")) << payload.dump();
  }
  EXPECT_TRUE(seen.empty());
}

// --- application closing ----------------------------------------------------------------------

TEST_F(Routing, ClosingWritesTheTimersAndTheAutoHideThenUnsubscribesThenCallsTheHookThenSaves) {
  h->vy_global()["gamemode"] = 1;
  auto* hint = dynamic_cast<game::IntButtonHint*>(E().load_module(game::IntButtonHint::kPath));
  ASSERT_NE(hint, nullptr);
  hint->Init();
  hint->Reload(1);  // 90 s
  h->advance(45);
  probe("int_inventory", {"GetAutohide"}, {{"GetAutohide", true}});
  int hint_clicks_heard = -1;
  E().modules().find("common_impl")->replace("Application_Closing", [&](const engine::Args&) {
    hint_clicks_heard = static_cast<int>(E().bus().subscribers(game::msg::Event_ButtonHint_Click));
    seen.push_back("hook, autohide written: " + h->vy_global().value("inventory_autohide", Json()).dump());
    return Json();
  });
  ASSERT_NE(stored("/inventory_autohide"), true);

  E().close();
  EXPECT_EQ(seen, (std::vector<std::string>{"int_inventory.GetAutohide[]", "hook, autohide written: true"}));
  EXPECT_EQ(hint_clicks_heard, 0) << "the hook runs after the core has unsubscribed";
  EXPECT_NEAR(stored("/progress/std/common/hinttimer").get<double>(), 0.5, 0.02);
  EXPECT_EQ(stored("/inventory_autohide"), true);
}

TEST_F(Routing, ClosingInTheMenuLevelWritesNeitherTimersNorAutoHide) {
  cmn().is_inmenunow = true;
  probe("int_inventory", {"GetAutohide"}, {{"GetAutohide", true}});
  record("common_impl", "Application_Closing");
  E().close();
  EXPECT_EQ(seen, (std::vector<std::string>{"common_impl.Application_Closing[]"}));
  EXPECT_TRUE(stored("/inventory_autohide").is_null());
  EXPECT_TRUE(stored("/progress/std/common/hinttimer").is_null());
}

// --- script errors --------------------------------------------------------------------------------

TEST_F(Routing, AFailingHandlerIsLoggedAsAScriptErrorAndTheGameGoesOn) {
  E().modules().find("common_impl")->replace("ButtonInfo_Click", [](const engine::Args&) -> Json {
    throw std::runtime_error("no rules text");
  });
  record("common_impl", "ButtonMap_Click");
  E().bus().send(game::msg::Event_ButtonInfo_Click);
  EXPECT_TRUE(E().log().contains("Handle_Script_Error sError = \nerror = 'no rules text'\nwhere = 'message'\n"));
  // The next click is handled, the clock runs on and rooms still switch.
  E().bus().send(game::msg::Event_ButtonMap_Click);
  EXPECT_EQ(seen, (std::vector<std::string>{"common_impl.ButtonMap_Click[]"}));
  add_room("rm_b", {});
  enter("rm_b");
  EXPECT_EQ(cmn().bError, 0);
}

// The Android back message is subscribed once per run, and only on Android.
TEST(RoutingAndroid, TheBackMessageIsSubscribedOncePerRun) {
  for (const char* platform : {"android", "pc"}) {
    harness::HarnessOptions opts;
    opts.platform = platform;
    harness::Harness h(opts);
    auto& E = h.engine();
    const std::size_t expected = std::string(platform) == "android" ? 1 : 0;
    EXPECT_EQ(E.bus().subscribers(engine::msg::AndroidBack), expected) << platform;
    ASSERT_TRUE(E.request_restart("menu", "game"));
    h.advance(1.0 / 60);
    EXPECT_EQ(E.starts(), 2);
    EXPECT_EQ(E.bus().subscribers(engine::msg::AndroidBack), expected) << platform;
  }
}

}  // namespace
}  // namespace routing_test
