#pragma once
// The extras room as the player reaches it: a profile "Tester" with the saved state a test
// gives, the menu level entered from a chapter (straight to the main menu), then the extras
// room through the main menu's entry.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/media.hpp"
#include "engine/services.hpp"
#include "game/services/common_impl.hpp"
#include "game/content/menu/rm_extra/rm_extra.hpp"
#include "game/content/menu/rm_menu/rm_menu.hpp"
#include "game/core/common.hpp"
#include "game/widgets/int_dialog_secretroom.hpp"
#include "game/widgets/int_window.hpp"
#include "harness/harness.hpp"

namespace extrastest {

class ExtrasRoom : public ::testing::Test {
 public:
  // Boots on the platform, writes the profile (after `seed` changed its fresh state) and
  // enters the extras room from the main menu.
  void Enter(const std::function<void(engine::Json&)>& seed = {}, const std::string& platform = "pc") {
    harness::HarnessOptions opts;
    opts.platform = platform;
    h = std::make_unique<harness::Harness>(opts);
    h->add_fresh_profile("Tester");
    if (seed) {
      seed(h->vy_global());
      ASSERT_TRUE(E().profiles().save());
    }
    ASSERT_TRUE(h->start_level("menu", "game"));
    h->advance(1.2);
    ASSERT_EQ(room(), "rm_menu");
    // The main menu's notice of the bonus chapter, when the seed makes one.
    if (!notice().empty()) close_notice();
    E().guard([&] { common().MenuExtra(); });
    h->advance(1.1);
    ASSERT_EQ(room(), "rm_extra");
  }

  engine::Engine& E() { return h->engine(); }
  engine::Scene& scene() { return E().scene(); }
  game::Common& common() { return *E().modules().get<game::Common>("common"); }
  game::RmExtra& extra() { return *E().modules().get<game::RmExtra>("rm_extra"); }
  game::RmMenu& menu() { return *E().modules().get<game::RmMenu>("rm_menu"); }
  game::CommonImpl& impl() { return *E().modules().get<game::CommonImpl>("common_impl"); }
  game::Game& level() { return *common().runtime().ctx->game; }
  std::string room() {
    auto r = E().modules().call("room", "GetCurrentRoom");
    return r && r->is_string() ? r->get<std::string>() : "";
  }
  void call(const std::string& op, const engine::Args& args = {}) {
    E().guard([&] { E().modules().call("rm_extra", op, args); });
  }
  bool prop(const std::string& object, const char* name) { return scene().get_prop(object, name) == true; }
  double alpha(const std::string& object) { return scene().get_prop(object, "alpha").get<double>(); }
  std::string text(const std::string& object) { return scene().get_prop(object, "text").get<std::string>(); }
  std::string picture(const std::string& object) { return scene().get_prop(object, "picture").get<std::string>(); }
  bool takes_input(const std::string& object) { return scene().takes_input(scene().find(object)); }

  // Opens the tab of the scene's kind ("ho" or "mg"), pages to the scene and presses Play.
  void play_from_its_page(const std::string& kind, int page) {
    const std::string tab = kind == "ho" ? "hop" : "minigame";
    ASSERT_TRUE(h->click("obj_extra_btn_" + tab));
    h->advance(0.3);
    // The tab keeps the page it was left on.
    for (int i = 0; i < 20; ++i) {
      const int now = kind == "ho" ? extra().hop_scr : extra().minigame_scr;
      if (now == page) break;
      ASSERT_TRUE(h->click("spr_extra_arr_" + tab + (now < page ? "_right" : "_left")));
      h->advance(0.3);
    }
    ASSERT_TRUE(h->click(game::RmExtra::kPlayButton));
    h->advance(1.5);
  }

  // A won scene's replay: its result window with the run's time, the scene's exit gate dead, and
  // the window's button back to the extras room under the story's progress.
  void leave_by_the_result_window(const std::string& event, const std::string& gate) {
    const char* window = game::IntDialogSecretroom::kObject;
    for (int i = 0; i < 20 && !prop(window, "visible"); ++i) h->advance(0.5);
    ASSERT_TRUE(prop(window, "visible")) << "the result window";
    EXPECT_TRUE(h->vy_global()["replay_time"].contains(event));
    EXPECT_FALSE(takes_input(gate)) << "the way out is the result window";
    h->advance(0.7);
    ASSERT_TRUE(h->click(game::IntDialogSecretroom::kButton));
    h->advance(2);
    ASSERT_EQ(room(), "rm_extra");
    EXPECT_EQ(h->vy_global()["currentprogress"], "std");
  }

  // The message dialog's type while its window is on the stack, else "".
  std::string notice() {
    auto* stack = E().modules().get<game::IntWindow>(game::IntWindow::kObject);
    if (!stack) return "";
    const auto& s = stack->stack();
    if (std::find(s.begin(), s.end(), "wnd_dialog_common") == s.end()) return "";
    const engine::Json t = common().dialog["common"].fields.value("current", engine::Json(""));
    return t.is_string() ? t.get<std::string>() : "";
  }
  void close_notice() {
    E().guard([&] { common().DialogWindowHide("common"); });
    h->advance(0.7);
  }
  // The soundtracks that play, by number.
  std::vector<int> tracks() {
    std::vector<int> out;
    for (int t = 1; t <= game::RmExtra::kTrackCount; ++t)
      for (const auto& s : E().sound().playing(engine::Channel::Soundtrack))
        if (s.path == game::RmExtra::Soundtrack(t) && !s.stopping) out.push_back(t);
    return out;
  }
  bool main_theme() {
    for (const auto& s : E().sound().playing(engine::Channel::Soundtrack))
      if (s.path == game::RmMenu::kMainTheme && !s.stopping) return true;
    return false;
  }

  std::unique_ptr<harness::Harness> h;
};

}  // namespace extrastest
