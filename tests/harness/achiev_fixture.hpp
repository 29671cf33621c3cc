#pragma once
// A small world for the achievements and the mini-game frame: hidden-object scenes, mini-game
// rooms and a host room on the rooms hub, their win records under "std", and the help buttons
// with their Show and Hide written down.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/services/interface_impl.hpp"
#include "game/services/common_impl.hpp"
#include "game/widgets/int_button_skip.hpp"
#include "harness/rooms_fixture.hpp"

namespace achievtest {

inline const std::vector<std::string> kScenes = {"ho_a", "ho_b", "ho_c", "ho_d", "ho_e", "mg_x", "mg_y", "mg_z"};

struct AchievWorld : roomstest::World {
  AchievWorld() { setup(); }
  explicit AchievWorld(const harness::HarnessOptions& opts) {
    boot(opts);
    setup();
  }

  void setup() {
    add_room("rm_hall");
    for (const std::string& s : kScenes) {
      // The mini-game mg_x has a zoom puzzle beside it.
      if (s == "mg_x") add_room(s, roomstest::kAllOps, {{{"name", "zz_target"}, {"visible", false}, {"input_rect", {-150, -150, 300, 300}}}});
      else add_room(s);
    }
    subroom().Define("zz_target");
    chapter();
    ctx().prg.current = "std";
    h->vy_global()["currentprogress"] = "std";
    impl().WriteLevelStartDefaults();
    for (const std::string& s : kScenes) record(s) = {{"done", 0}, {"start", 0}};
    record("mg_target") = {{"done", 0}, {"start", 0}};
    record("mg_townmap") = {{"done", 0}, {"start", 0}};
    for (const char* path : {game::IntButtonHint::kPath, game::IntButtonSkip::kPath, "assets/shared/interface/int_button_info",
                             "assets/shared/interface/int_button_reset"}) {
      engine::Module* m = E().load_module(path);
      ASSERT_NE(m, nullptr) << path;
      m->Init();
    }
    // The help buttons have no look yet: their Show and Hide are written down.
    for (const char* button : {"int_button_hint", "int_button_skip", "int_button_info", "int_button_reset"}) {
      engine::Module* m = E().modules().find(button);
      ASSERT_NE(m, nullptr) << button;
      for (const char* op : {"Show", "Hide"})
        m->replace(op, [this, button, op](const engine::Args&) {
          buttons.push_back(std::string(button) + "." + op);
          return engine::Json();
        });
    }
  }

  game::Context& ctx() { return *common().runtime().ctx; }
  game::CommonImpl& impl() { return *E().modules().get<game::CommonImpl>("common_impl"); }
  game::Achievements& ach() { return impl().achievements(); }
  game::MiniGameFrame& frame() { return impl().minigame(); }
  game::IntButtonSkip& skip_button() { return *E().modules().get<game::IntButtonSkip>("int_button_skip"); }
  engine::Json& vy() { return h->vy_global(); }
  // The win record of a scene or puzzle ("ho_a" and "a" both give win_a).
  engine::Json& record(const std::string& scene) {
    const std::string name = scene.find('_') == std::string::npos ? scene : scene.substr(scene.find('_') + 1);
    return vy()["progress"]["std"]["win_" + name];
  }
  int count(const std::string& id) { return vy()["achiev"][id]["count"].get<int>(); }
  int ho_count() { return vy().value("ho_count", 0); }
  const std::vector<std::string>& notices() {
    return E().modules().get<game::InterfaceImpl>("interface_impl")->notices;
  }
  // Enters a timed scene as it does itself.
  void visit(const std::string& scene) {
    enter(scene);
    ach().StartTimePassing(scene);
  }
  // Enters a timed scene, plays for `seconds` and wins it.
  void win_after(const std::string& scene, double seconds) {
    visit(scene);
    h->advance(seconds);
    ach().EndTimePassing(scene);
  }
  // Seconds of the skip recharge still to run.
  double skip_left() { return E().timers().time(game::IntButtonSkip::kReloadTimer); }

  std::vector<std::string> buttons;
};

}  // namespace achievtest
