// Profiles and the menu start: the menu level's loader, the start checks of the first main-menu
// opening, the profile setter and check, and the main menu's entry points.
#include <algorithm>

#include "engine/media.hpp"
#include "engine/profiles.hpp"
#include "engine/services.hpp"
#include "engine/timers.hpp"
#include "game/core/common.hpp"
#include "game/core/dialogs/profile_dialogs.hpp"
#include "game/core/exposed_args.hpp"
#include "game/core/module_names.hpp"
#include "game/core/saved_state.hpp"

namespace game {

namespace {

// A saved state that holds nothing: what a listed profile without a file loads.
bool holds_no_state(const engine::Json& vy) { return !vy.is_object() || vy.empty(); }

}  // namespace

void Common::ExposeMenu() {
  expose("MenuPlay", &Common::MenuPlay);
  expose("MenuOptions", &Common::MenuOptions);
  expose("MenuQuit", &Common::MenuQuit);
  expose("MenuCredits", &Common::MenuCredits);
  expose("MenuExtra", &Common::MenuExtra);
  expose("MenuAchievements", &Common::MenuAchievements);
  expose("MenuProfile", &Common::MenuProfile);
  expose("MenuSneakPeak", &Common::MenuSneakPeak);
  expose("ProfileSetIos", &Common::ProfileSetIos, {.names = {"name", "skip_check"}, .required = 1});
}

bool Common::LoadCurrentProfile() {
  auto& E = eng();
  // A state with a flag the game never writes is refused as a file that does not parse is.
  if (!E.profiles().load_current(&SavedState::damage)) return false;
  engine::Json& vy = E.profiles().vy_global();
  // A state stored before the project record existed (or without it) gets it, so the options
  // dialog can show it; an empty state is left to the caller, which sets the profile up afresh.
  if (!holds_no_state(vy) && (!vy.contains("project") || !vy["project"].is_object())) {
    vy["project"] = ProjectRecordJson();
    E.log().debug("profile '" + E.profiles().current() + "': the saved state had no project record; filled");
  }
  return true;
}

// --- menu level start ---------------------------------------------------------------------------

void Common::MenuLoad(const engine::Json& is_fromgame, const std::vector<std::string>& modules) {
  auto& E = eng();
  auto& profiles = E.profiles();
  menu_ = MenuStartState{};
  if (is_fromgame.is_string()) menu_.is_fromgame = is_fromgame.get<std::string>();
  const bool from_game = menu_.is_fromgame.has_value();

  const bool loaded = LoadCurrentProfile();
  const bool empty = loaded && holds_no_state(profiles.vy_global());
  if (!loaded) E.log().debug("public.Start Проверка профилей: текущий поврежден.");
  else if (empty) E.log().debug("public.Start Проверка профилей: game_data null");
  if (loaded && !empty) saved().validate({});
  bool corrupt = false;
  if (!loaded || empty) {
    const std::string status = profiles.current();
    if (status == engine::Profiles::kError) {
      // No profile to set up: defaults stored under the status would stand for no player.
      LogTrace("[ - ] Проверка профилей: < profile_list > поврежден.");
      corrupt = true;
    } else if (status != engine::Profiles::kNoProfiles) {
      ProfileSet(status, true);
    }
  }

  InitLevelModules("menu", modules);
  E.cursors().set(CURSOR_DEFAULT);
  cmn().is_inmenunow = true;
  if (!from_game) rt_.is_enabled_show_window = false;

  const char* start_room = from_game ? module_name::kRmMenu : module_name::kRmIntro;
  if (!from_game) {
    // The main menu's first Open runs the start checks, then its own Open, which it gets back.
    engine::Module* menu = E.modules().find(module_name::kRmMenu);
    if (menu && menu->has("Open")) {
      Runtime* rt = &rt_;
      engine::Module::Fn own = menu->function("Open");
      menu->replace("Open", [rt, menu, own](const engine::Args& args) {
        // Copies first: putting the own Open back ends this function object.
        const engine::Module::Fn open = own;
        Runtime* const runtime = rt;
        menu->replace("Open", open);
        Common::Of(*runtime).MenuCheckStart();
        return open(args);
      });
    } else {
      E.log().debug("MenuLoad: the main menu offers no Open; the start checks will not run");
    }
  }
  GotoRoom(start_room);
  // On a cold start the profile check of the first main-menu opening reports the damaged list.
  if (corrupt && from_game) DialogWindowShow("common", "corrupt");
}

void Common::MenuCheckStart() {
  auto& E = eng();
  E.timers().create(kFpsTimer, Common::kTimerContainer);
  rt_.is_enabled_show_window = true;
  CheckForceFullScreen();
}

void Common::CheckForceFullScreen() {
  LogTrace("[ 2 ] Проверка на автоматическую смену фуллскрина.");
  if (eng().display().full_screen_forced() && !menu_.is_fromgame) {
    // The notice's closing runs the sound-device check.
    DialogWindowShow("togglescreen");
    return;
  }
  SoundDeviceCheck();
}

void Common::SoundDeviceCheck() {
  auto& E = eng();
  const bool no_device = !E.sound().device_ok();
  LogTrace(std::string("[ 2 ] Проверка аудиоустройства.: ") + (no_device ? "true" : "false"));
  menu_.is_sounddevicechecked = true;
  if (no_device && !menu_.is_fromgame) {
    rt_.is_enabled_show_window = false;
    DialogWindowShow("common", "noaudio");
    // Defaults in memory only: the notice's OK selects the profile again, which loads it.
    ProfileInit();
    E.profiles().drop_claim();
    return;
  }
  ProfileSet(E.profiles().current());
}

// --- profiles -----------------------------------------------------------------------------------

void Common::ProfileSet(const std::string& name, bool skip_check) {
  auto& E = eng();
  LogTrace("[ - ] Установка профиля: профиль установлен.");
  E.profiles().set_current(name);
  ProfileInit();
  if (!skip_check) ProfileCheck();
  if (!E.profiles().save()) E.log().debug("ProfileSet: the profiles could not be saved");
  // Only the main menu of this menu level: during the loader's repair the lookup may still hold
  // the last menu level's, whose objects the restart removed.
  if (E.scene().exists(module_name::kRmMenu) && E.modules().has_op(module_name::kRmMenu, "ChangeMenuState"))
    E.modules().call(module_name::kRmMenu, "ChangeMenuState");
}

void Common::ProfileCheck() {
  auto& E = eng();
  auto& profiles = E.profiles();
  LogTrace("[ - ] Проверка профилей.");
  std::string status = profiles.current();
  if (status == engine::Profiles::kNoProfiles && !profiles.list().empty()) {
    // Profiles but none current (a list rebuilt from the profile files): the first one is
    // taken, so the player can play it or choose another in the profile dialog.
    const std::string first = profiles.list().front();
    E.log().debug("ProfileCheck: no profile is current; the first listed, '" + first + "', is taken");
    if (profiles.set_current(first)) status = first;
  }
  if (status == engine::Profiles::kError) {
    LogTrace("[ - ] Проверка профилей: < profile_list > поврежден.");
    DialogWindowShow("common", "corrupt");
    return;
  }
  if (status == engine::Profiles::kNoProfiles) {
    LogTrace("[ - ] Проверка профилей: нет профилей.");
    DialogWindowShow("addprofile", "new");
    return;
  }
  LogTrace("[ - ] Проверка профилей: существуют.");
  const std::vector<std::string> names = profiles.list();
  const auto at = std::find(names.begin(), names.end(), status);
  if (at != names.end()) profile_dialogs().current = static_cast<int>(at - names.begin()) + 1;
  LogTrace("[ - ] Проверка профилей: текущий выделен.");
  if (!LoadCurrentProfile()) {
    LogTrace("[ - ] Проверка профилей: текущий поврежден.");
    DialogWindowShow("common", "corrupt");
    return;
  }
  if (holds_no_state(profiles.vy_global())) {
    // A listed profile that was never saved: it starts from the defaults.
    E.log().debug("ProfileCheck: the profile '" + status + "' holds no saved state; it starts afresh");
    ProfileInit();
  } else {
    saved().validate({});
  }
  LogTrace("[ - ] Проверка профилей: текущий загружен, установка режима игры.");
  UpdateGameMode(saved().gamemode());
  if (E.scene().exists(kFpsTimer)) {
    Runtime* rt = &rt_;
    E.timers().set_duration(kFpsTimer, menu_.fps.time);
    E.timers().set_on_end(kFpsTimer, [rt] { Common::Of(*rt).FpsCheck(true); });
    E.timers().start(kFpsTimer);
  }
}

std::string Common::ProfileNameTrim(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return "";
  const auto last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

void Common::FpsCheck(bool /*show_again: the check shows nothing*/) {
  auto& E = eng();
  if (E.scene().exists(kFpsTimer)) {
    E.timers().stop(kFpsTimer);
    E.scene().remove(kFpsTimer);
  }
  menu_.fps.is_checkdone = true;
}

// --- main menu entry points -----------------------------------------------------------------------

void Common::MenuPlay() {
  if (!args::FieldIsTrue(saved().common_record("std"), "gamestart")) DialogWindowShow("gamemode", "newgame", true);
  else DialogWindowShow("playchoice", std::nullopt, true);
}

void Common::MenuOptions() { DialogWindowShow("options", "menu", true); }
void Common::MenuQuit() { DialogWindowShow("common", "quit", true); }
void Common::MenuCredits() { GotoRoom("rm_credits"); }
void Common::MenuExtra() { GotoRoom("rm_extra"); }
void Common::MenuAchievements() { GotoRoom("rm_achievements"); }
void Common::MenuProfile() { DialogWindowShow("profile", std::nullopt, true); }
void Common::MenuSneakPeak() { GotoRoom("rm_sequel"); }

}  // namespace game
