#include "game/levels/menu/rm_menu.hpp"

#include "engine/services.hpp"
#include "game/levels/common/port.hpp"
#include "game/levels/common/progress_flags.hpp"
#include "game/levels/common/sound.hpp"
#include "game/shared/common.hpp"
#include "game/shared/exposed_args.hpp"
#include "game/shared/module_names.hpp"

namespace game {

RmMenu::RmMenu(Runtime& rt) : GameModule(module_name::kRmMenu, rt) {
  expose("Open", &RmMenu::Open);
  expose("ButtonSetPos", &RmMenu::ButtonSetPos);
  expose("ChangeMenuState", &RmMenu::ChangeMenuState);
  expose("openGearSubMenu", &RmMenu::openGearSubMenu);
  expose("closeGearSubMenu", &RmMenu::closeGearSubMenu);
  expose("GDPRDeleteData", &RmMenu::GDPRDeleteData);
  expose("sub_menu_active", [this](const engine::Args&) { return engine::Json(sub_menu_active_); });
}

void RmMenu::Init() {
  sub_menu_active_ = false;
  playing_main_theme_ = false;
}

void RmMenu::Open() {
  SavedState s = saved();
  s.set_currentprogress("std");
  Sound& sound = cmn().sound();
  sound.StopAllEnv();
  sound.PlayAudio("env", kAmbience, 1);
  if (!playing_main_theme_) {
    playing_main_theme_ = true;
    sound.StopAllMus();
    sound.PlayAudio("mus", kMainTheme, 1);
  }
  engine::Json& vy = s.root();
  if (vy.is_object() && vy.contains("progress") && vy["progress"].is_object()) {
    const engine::Json* std_rec = s.common_record("std");
    const engine::Json* ext_rec = s.common_record("ext");
    const bool story_won = std_rec && args::FieldIsTrue(*std_rec, "gamewin");
    const bool bonus_won = ext_rec && args::FieldIsTrue(*ext_rec, "gamewin");
    if (story_won && !bonus_won && !args::FieldIsTrue(vy, "gamewin_dialog")) {
      vy["gamewin_dialog"] = true;
      cmn().DialogWindowShow("common", "bonus_level");
    } else if (bonus_won && !args::FieldIsTrue(vy, "gamewin_dialog_ext")) {
      vy["gamewin_dialog_ext"] = true;
      cmn().DialogWindowShow("common", "bonus_level_win");
    }
  }
  cmn().flags().CreateMenuProgress("secret");
}

void RmMenu::ButtonSetPos() {
  const double e = 0.5 * (eng().display().app_size().x - 1024);
  eng().scene().set_many({{kLeftGroup, {{"x", 512 - e}}}, {kRightGroup, {{"x", 512 + e}}}});
}

void RmMenu::ChangeMenuState() {
  const bool villain = args::FieldIsTrue(saved().root(), "skarrow_appeared");
  const engine::Json on{{"visible", true}, {"active", true}, {"alpha", 1}};
  const engine::Json off{{"visible", false}, {"active", false}, {"alpha", 0}};
  eng().scene().set_many({{kScarecrow, villain ? off : on}, {kVillain, villain ? on : off}});
}

void RmMenu::openGearSubMenu() {
  sub_menu_active_ = true;
  eng().scene().set_many({{kSubMenu, {{"active", true}, {"visible", true}, {"input", true}, {"alpha", 1}}}});
}

void RmMenu::closeGearSubMenu() {
  cmn().sound().PlayAudio("snd", kClickSound);
  auto& scene = eng().scene();
  scene.set_many({{kSubMenuBack, {{"scale_x", 1.1}, {"scale_y", 1.1}}}});
  Runtime* rt = &rt_;
  auto close = [rt] {
    auto* menu = rt->engine.modules().get<RmMenu>(module_name::kRmMenu);
    if (!menu) return;
    menu->sub_menu_active_ = false;
    rt->engine.scene().set_many({{kSubMenuBack, {{"scale_x", 1}, {"scale_y", 1}}},
                                 {kSubMenu, {{"active", false}, {"visible", false}, {"input", false}, {"alpha", 0}}}});
  };
  if (Port* port = module<Port>(module_name::kPort)) port->TapDownTimer(kTapBlock, close);
  else close();
}

void RmMenu::GDPRDeleteData() {
  cmn().sound().StopAllEnv();
  cmn().sound().StopAllMus();
  playing_main_theme_ = false;
}

}  // namespace game
