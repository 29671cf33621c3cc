/*
 * Prepares the main menu each time it opens and runs its gear submenu, button layout, story
 * picture and unattended test-bot run. Open sets the progress type and sound, may show one win
 * dialog, and then lets AutobotGameStart choose a next step from the saved start flags. Two member
 * flags carry state between calls: one keeps the theme from restarting, the other reports through
 * an exposed operation whether the submenu is open.
 */
#include "game/levels/menu/rm_menu.hpp"

#include <cctype>

#include "engine/profiles.hpp"
#include "engine/services.hpp"
#include "engine/timers.hpp"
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

// After Init the next Open starts the main theme afresh, because the flag no longer says it is
// playing.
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
  // Coming back to the menu leaves the theme running, while the ambience above starts again on
  // every Open.
  if (!playing_main_theme_) {
    playing_main_theme_ = true;
    sound.StopAllMus();
    sound.PlayAudio("mus", kMainTheme, 1);
  }
  // A reference, so the dialog marks below are written into the saved root itself. A root without
  // a progress object is left alone and brings up no dialog.
  engine::Json& vy = s.root();
  if (vy.is_object() && vy.contains("progress") && vy["progress"].is_object()) {
    const engine::Json* std_rec = s.common_record("std");
    const engine::Json* ext_rec = s.common_record("ext");
    const bool story_won = std_rec && args::FieldIsTrue(*std_rec, "gamewin");
    const bool bonus_won = ext_rec && args::FieldIsTrue(*ext_rec, "gamewin");
    // At most one dialog opens per visit, and its mark is set first so that it does not come back.
    // With both story and bonus won, the first branch is skipped and only "bonus_level_win" can
    // appear.
    if (story_won && !bonus_won && !args::FieldIsTrue(vy, "gamewin_dialog")) {
      vy["gamewin_dialog"] = true;
      cmn().DialogWindowShow("common", "bonus_level");
    } else if (bonus_won && !args::FieldIsTrue(vy, "gamewin_dialog_ext")) {
      vy["gamewin_dialog_ext"] = true;
      cmn().DialogWindowShow("common", "bonus_level_win");
    }
  }
  cmn().flags().CreateMenuProgress("secret");
  AutobotGameStart();
}

void RmMenu::AutobotGameStart() {
  auto& E = eng();
  if (!E.dev().cheater() || !E.modules().find(module_name::kCheater)) return;
  const std::string value = E.config().text("autobot.auto_start_lvl");
  if (value.empty() || value == "0") return;
  // Exactly one character from 1 to 4 passes; "5", "12" and "a" all end in the warning.
  if (value.size() != 1 || value[0] < '1' || value[0] > '4') {
    E.log().warning("autobot.auto_start_lvl: '" + value + "' is not a chapter 1 to 4; no test-bot run");
    return;
  }
  // The chapter keys follow one another from kF1: "3" gives chapter 3 and key 112 + 3 - 1 = 114.
  const int chapter = value[0] - '0';
  constexpr int kF1 = 112;
  SavedState s = saved();
  const bool story_started = args::FieldIsTrue(s.common_record("std"), "gamestart");
  const bool bonus_started = args::FieldIsTrue(s.common_record("ext"), "gamestart");
  if (!story_started && !bonus_started) {
    E.log().debug("1 autobot go lvl" + value);
    std::string profile = E.profiles().current();
    // The new-profile dialog writes the typed "cheater" with a capital letter.
    if (profile != engine::Profiles::kNoProfiles)
      for (char& ch : profile) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    // With a profile of any other name neither branch applies, and no key is pressed.
    if (profile == "cheater") {
      E.dev().synthetic_key(kF1 + chapter - 1);
    } else if (profile == engine::Profiles::kNoProfiles) {
      // The new-profile dialog of the first start takes the name.
      PressAfter(2, kF1 + chapter - 1, "cheater");
    }
  } else if (story_started && !bonus_started) {
    E.log().debug("2 autobot go lvl4");
    if (!E.modules().has_factory(Common::LevelStartPath("level4"))) {
      // Jumping to a chapter that cannot load would bring the run back here for ever.
      E.log().debug("autobot: the bonus chapter is not built yet; the run ends");
      E.display().quit();
      return;
    }
    // The key is 112 + 3 = 115 whatever chapter was configured, so a run set to "2" also goes on
    // to the fourth chapter once only the story has been started.
    PressAfter(1, kF1 + 3);
  } else {
    // Reached whenever the bonus record has its start flag, whatever the story record says.
    E.log().debug("АВТОБОТ: игра пройдена");
    E.display().quit();
  }
}

// After `seconds`: types `typed` with Enter when given, and presses `code` a second later
// (at once when nothing is typed).
void RmMenu::PressAfter(double seconds, int code, const std::string& typed) {
  auto& E = eng();
  auto& timers = E.timers();
  // Without a timer nothing is typed or pressed, and the run simply stays in the menu.
  if (!timers.create(kAutobotTimer, engine::Scene::kLevelLayer)) return;
  timers.set_duration(kAutobotTimer, seconds);
  engine::Engine* e = &E;
  // The text is captured by value because the parameter is a reference that may be gone when the
  // timer ends.
  timers.set_on_end(kAutobotTimer, [e, code, typed] {
    if (typed.empty()) {
      e->dev().synthetic_key(code);
      return;
    }
    // The text goes out one byte at a time, which suits plain ASCII; a multi-byte UTF-8 letter
    // would be split.
    for (char c : typed) e->dev().synthetic_text(std::string(1, c));
    e->dev().synthetic_text("\n");  // Enter confirms the field
    auto& t = e->timers();
    // The same timer is used again for the second stage. With 2 seconds, key 112 and "cheater",
    // the name and Enter go out at 2 seconds and the key follows at about 3.
    t.set_duration(kAutobotTimer, 1);
    t.set_on_end(kAutobotTimer, [e, code] { e->dev().synthetic_key(code); });
    t.start(kAutobotTimer);
  });
  timers.start(kAutobotTimer);
}

void RmMenu::ButtonSetPos() {
  // Half the width beyond 1024 goes to each side. A width of 1280 gives e = 128, so the groups
  // stand at 384 and 640; at 1024 both stand at 512.
  const double e = 0.5 * (eng().display().app_size().x - 1024);
  eng().scene().set_many({{kLeftGroup, {{"x", 512 - e}}}, {kRightGroup, {{"x", 512 + e}}}});
}

void RmMenu::ChangeMenuState() {
  const bool villain = args::FieldIsTrue(saved().root(), "skarrow_appeared");
  const engine::Json on{{"visible", true}, {"active", true}, {"alpha", 1}};
  const engine::Json off{{"visible", false}, {"active", false}, {"alpha", 0}};
  // Both objects get their full state on every call, so exactly one is shown whatever was visible
  // before.
  eng().scene().set_many({{kScarecrow, villain ? off : on}, {kVillain, villain ? on : off}});
}

void RmMenu::openGearSubMenu() {
  sub_menu_active_ = true;
  eng().scene().set_many({{kSubMenu, {{"active", true}, {"visible", true}, {"input", true}, {"alpha", 1}}}});
}

void RmMenu::closeGearSubMenu() {
  cmn().sound().PlayAudio("snd", kClickSound);
  auto& scene = eng().scene();
  // The enlarged button back marks the press; the close step sets its scale to 1 again.
  scene.set_many({{kSubMenuBack, {{"scale_x", 1.1}, {"scale_y", 1.1}}}});
  Runtime* rt = &rt_;
  // The menu is looked up again when this runs, as the module may have gone by then. Until it
  // runs, sub_menu_active_ stays true and the submenu still counts as open.
  auto close = [rt] {
    auto* menu = rt->engine.modules().get<RmMenu>(module_name::kRmMenu);
    if (!menu) return;
    menu->sub_menu_active_ = false;
    rt->engine.scene().set_many({{kSubMenuBack, {{"scale_x", 1}, {"scale_y", 1}}},
                                 {kSubMenu, {{"active", false}, {"visible", false}, {"input", false}, {"alpha", 0}}}});
  };
  // Port gets the close step together with kTapBlock. Without Port the submenu closes within this
  // same call.
  if (Port* port = module<Port>(module_name::kPort)) port->TapDownTimer(kTapBlock, close);
  else close();
}

void RmMenu::GDPRDeleteData() {
  cmn().sound().StopAllEnv();
  cmn().sound().StopAllMus();
  // Without this reset the next Open would take the theme for still playing and leave the menu
  // without music.
  playing_main_theme_ = false;
}

}  // namespace game
