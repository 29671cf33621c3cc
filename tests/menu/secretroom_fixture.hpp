#pragma once
// The real game for the secret room's tests: chapter 1 continued on the highway (which the
// chapter start fills with its bonus rooms), or the menu level, and the secret room entered as
// the map, the invitation dialog or the extras room enter it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/engine.hpp"
#include "engine/profiles.hpp"
#include "engine/services.hpp"
#include "game/services/int_map_impl.hpp"
#include "game/services/common_impl.hpp"
#include "game/services/input_lock.hpp"
#include "game/services/progress_flags.hpp"
#include "game/content/chapter1/level1.hpp"
#include "game/content/menu/secretroom/rm_secretroom/rm_secretroom.hpp"
#include "game/core/common.hpp"
#include "game/widgets/interface.hpp"
#include "game/widgets/widget_ids.hpp"
#include "game/core/room.hpp"
#include "harness/harness.hpp"

namespace secretroom {

struct Game : ::testing::Test {
  Game() {
    h = std::make_unique<harness::Harness>();
    h->add_fresh_profile();
  }
  engine::Engine& E() { return h->engine(); }
  engine::Scene& scene() { return E().scene(); }
  game::Common& common() { return *E().modules().get<game::Common>("common"); }
  game::CommonImpl& services() { return *E().modules().get<game::CommonImpl>("common_impl"); }
  game::RmSecretroom& room_module() { return *E().modules().get<game::RmSecretroom>(game::RmSecretroom::kName); }
  game::Interface& ui() { return *E().modules().get<game::Interface>("interface"); }
  std::string room() { return E().modules().get<game::Room>("room")->GetCurrent(); }
  std::string progress() { return h->vy_global().value("currentprogress", std::string()); }
  std::string runtime_progress() { return common().runtime().ctx->prg.current; }
  bool locked() { return services().input_lock().lock_state; }
  engine::Json prop(const std::string& object, const std::string& p) {
    return scene().exists(object) ? scene().get_prop(object, p) : engine::Json();
  }
  engine::Json widget(const char* id, const std::string& p) { return prop(ui().WidgetName(id), p); }

  // Chapter 1 continued from a stored game on the highway, its first scenes played.
  void chapter() {
    for (const std::string& ev : game::Level1::ChapterTables1().progress_names) {
      if (ev == "clk_startdialogue") break;
      h->vy_global()["progress"]["std"][ev] = {{"done", 1}, {"start", 1}};
    }
    h->vy_global()["progress"]["std"]["common"]["chapter"] = "level1";
    h->vy_global()["progress"]["std"]["common"]["gamestart"] = true;
    h->vy_global()["progress"]["std"]["common"]["currentroom"] = "rm_onhighway";
    ASSERT_TRUE(E().profiles().save());
    ASSERT_TRUE(h->start_level("level1"));
    h->advance(1.2);
    ASSERT_EQ(room(), "rm_onhighway");
  }
  // The main menu's level, in the extras room.
  void menu_extras() {
    ASSERT_TRUE(h->start_level("menu", "game"));
    h->advance(1.2);
    ASSERT_NE(E().modules().find(game::RmSecretroom::kName), nullptr) << "the menu level loads the secret room";
    E().guard([&] { common().GotoRoom("rm_extra"); });
    h->advance(1.2);
    ASSERT_EQ(room(), "rm_extra");
  }
  // The map's secret-room button.
  void from_map() {
    E().guard([&] { E().modules().get<game::IntMapImpl>(game::IntMapImpl::kObject)->GotoCollectable(2); });
    h->advance(1.2);
  }
  // The eye counter's invitation, answered "yes" (it leaves go_acievements as it is).
  void from_invitation() {
    E().guard([&] { common().DialogWindowShow("common", "dlg_open_bonusroom"); });
    h->advance(0.5);
    E().guard([&] { common().dialog["common"].actions["goto_secretroom"](); });
    h->advance(1.2);
  }
  // The extras room's secret-room button, pressed under the progress type `type`.
  void from_extras(const std::string& type = "std") {
    h->vy_global()["currentprogress"] = type;
    E().guard([&] { E().modules().call("rm_extra", "SecretroomDown"); });
    h->advance(1.2);
  }
  void back_key() {
    E().guard([&] { E().modules().call("common_impl", "AndroidBackPressed"); });
    h->advance(1.2);
  }

  std::unique_ptr<harness::Harness> h;
};

}  // namespace secretroom
