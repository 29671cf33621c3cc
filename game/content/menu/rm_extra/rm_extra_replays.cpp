// The replays of the extras room: a scene won in the story is played again under the progress
// type "secret" from its start look, timed by the replay clock, and left through its exit gate's
// question or the result window, back in the extras room under "std".
#include <algorithm>
#include <array>

#include "engine/animation.hpp"
#include "engine/media.hpp"
#include "engine/profiles.hpp"
#include "engine/services.hpp"
#include "engine/timers.hpp"
#include "game/services/gates.hpp"
#include "game/services/progress_flags.hpp"
#include "game/content/menu/rm_extra/rm_extra.hpp"
#include "game/content/menu/rm_menu/rm_menu.hpp"
#include "game/core/common.hpp"
#include "game/widgets/interface.hpp"
#include "game/core/module_names.hpp"
#include "game/core/room.hpp"
#include "game/core/saved_state.hpp"

namespace game {

namespace {

constexpr double kGateFocusFade = 0.3;

}  // namespace

std::optional<std::string> RmExtra::ReplayModulePath(const std::string& type, const std::string& name) {
  // The scenes of the extras room's pages, and the chapter whose folder holds each module.
  const ReplayScene* begin = nullptr;
  const ReplayScene* end = nullptr;
  if (type == "ho") begin = kHopNames.data(), end = begin + kHopNames.size();
  if (type == "mg") begin = kMinigameNames.data(), end = begin + kMinigameNames.size();
  for (const ReplayScene* s = begin; s != end; ++s)
    if (name == s->name)
      return "assets/levels/level" + std::to_string(s->chapter) + "/" + type + "_" + name + "/mod_" + name;
  return std::nullopt;
}

void RmExtra::ExposeReplays() {
  expose("MiniGameShow", &RmExtra::MiniGameShow, {.names = {"minigame_name"}});
  expose("MiniGameHide", &RmExtra::MiniGameHide, {.names = {"minigame_name"}});
  // The release event's arguments are not needed.
  expose("GoToSecretroom", [this](const engine::Args&) {
    GoToSecretroom();
    return engine::Json();
  });
  expose("GoToSecretroom_end", &RmExtra::GoToSecretroom_end);
  expose("ResetChallengeTimer", &RmExtra::ResetChallengeTimer);
  expose("StartChallengeTimer", &RmExtra::StartChallengeTimer, {.names = {"parent"}, .required = 1});
  expose("ParkChallengeTimer", &RmExtra::ParkChallengeTimer);
  expose("GateMouseEnter", &RmExtra::GateMouseEnter, {.names = {"sender", "type_cursor", "dest"}, .required = 1});
  expose("count_timer", [this](const engine::Args&) { return engine::Json(count_timer); });
  // The extras room's Play buttons start a replay; the name is checked against the scenes above.
  expose("CheckForLoad", &RmExtra::CheckForLoad, {.names = {"name"}, .required = 1});
  expose("GoToReplay", &RmExtra::GoToReplay, {.names = {"type", "name"}, .required = 2});
}

void RmExtra::InitReplays() {
  modules_loaded.clear();
  count_timer = 0;
}

// --- starting a replay --------------------------------------------------------------------------

std::string RmExtra::PlayersType(const std::string& type) {
  // "secret" is the runs' own type, never the player's.
  return SavedState::is_progress_type(type) && type != kReplayType ? type : "std";
}

bool RmExtra::CheckForLoad(const std::string& name) {
  return std::find(modules_loaded.begin(), modules_loaded.end(), name) != modules_loaded.end();
}

bool RmExtra::LoadReplayModule(const std::string& type, const std::string& name) {
  auto& E = eng();
  const std::optional<std::string> path = ReplayModulePath(type, name);
  if (!path) return false;
  engine::Module* m = E.load_module(*path);
  if (!m) {
    E.log().debug("rm_extra: the scene module " + *path + " cannot be loaded; no replay of " + name);
    return false;
  }
  modules_loaded.push_back(name);
  // A hidden-object scene writes its exit room into its relations record.
  if (type == "ho" && ctx().game) ctx().game->relations["ho_" + name] = engine::Json::object();
  m->Init();
  if (m->has("Load")) m->call("Load");
  return true;
}

void RmExtra::GoToReplay(const std::string& type, const std::string& name) {
  auto& E = eng();
  const std::optional<std::string> path = ReplayModulePath(type, name);
  if (!path) {
    E.log().debug("rm_extra: '" + type + "_" + name + "' is not a replayable scene; no replay");
    return;
  }
  const bool loaded = CheckForLoad(name);
  if (!loaded && !E.modules().has_factory(*path)) {
    E.log().debug("rm_extra: the scene module " + *path + " cannot be loaded; no replay of " + name);
    return;
  }
  SavedState s = saved();
  if (!s.progress(kReplayType)) {
    E.log().debug("rm_extra: the saved state holds no replay progress; no replay of " + name);
    return;
  }
  const std::string room = type + "_" + name;
  const std::string win = "win_" + name;
  // A missing win record is made, as the main menu makes the others, before the scene loads.
  if (!s.event(kReplayType, win)) {
    E.log().debug("rm_extra: no record " + win + " under '" + kReplayType + "'; made for the replay");
    s.set_event(kReplayType, win, {{"done", 0}, {"start", 0}});
  }
  // The saved type is the player's (the menu level runs under no type of its own).
  const std::string players = PlayersType(s.currentprogress());
  s.set_currentprogress(kReplayType);
  cmn().flags().SetCurrentProgress(kReplayType);
  engine::Json* rec = nullptr;
  if ((!loaded && !LoadReplayModule(type, name)) || !(rec = s.event(kReplayType, win))) {
    s.set_currentprogress(players);
    cmn().flags().SetCurrentProgress(players);
    return;
  }
  // The run starts from a fresh win record.
  (*rec)["done"] = 0;
  (*rec)["start"] = 0;
  if (type == "ho") (*rec)["found"] = engine::Json::array();
  StartChallengeTimer(room);
  // A save during the replay (a quit) stores the player's own type; the credits from the
  // options leave the replay through LeaveReplay.
  engine::Engine* engine = &E;
  if (Room* rooms = module<Room>(module_name::kRoom))
    rooms->BeginSecretPlay(
        players,
        [engine, players](const std::string&) {
          if (auto* extra = engine->modules().get<RmExtra>(module_name::kRmExtra)) extra->LeaveReplay(players);
        },
        [room](const std::string& to) { return to == room; });
  if (auto* menu = module<RmMenu>(module_name::kRmMenu); menu && menu->playing_main_theme()) {
    E.sound().stop_path(RmMenu::kMainTheme, kMusicFade);
    menu->set_playing_main_theme(false);
  }
  for (int i = 1; i <= kTrackCount; ++i) E.sound().stop_path(Soundtrack(i), kMusicFade);
  common().GotoRoom(room, 1, true);
}

// --- the replay clock ---------------------------------------------------------------------------

void RmExtra::StartChallengeTimer(const std::string& parent) {
  auto& E = eng();
  auto& T = E.timers();
  count_timer = 0;
  std::string under = parent;
  if (!E.scene().exists(under)) {
    E.log().debug("rm_extra: no object " + parent + " to run the replay clock under; it runs in the level");
    under = engine::Scene::kLevelLayer;
  }
  if (!T.create(kChallengeTimer, under)) return E.log().debug("rm_extra: no replay clock can run");
  E.scene().attach(kChallengeTimer, under);
  T.set_duration(kChallengeTimer, kMinute);
  engine::Engine* engine = &E;
  T.set_on_end(kChallengeTimer, [engine] {
    if (auto* extra = engine->modules().get<RmExtra>(module_name::kRmExtra)) extra->ResetChallengeTimer();
  });
  T.start(kChallengeTimer);
}

void RmExtra::ResetChallengeTimer() {
  auto& E = eng();
  ++count_timer;
  if (!E.scene().exists(kChallengeTimer))
    return E.log().debug("rm_extra: the replay clock's timer is gone; the minute is counted, no next one runs");
  E.timers().set_duration(kChallengeTimer, kMinute);
  engine::Engine* engine = &E;
  E.timers().set_on_end(kChallengeTimer, [engine] {
    if (auto* extra = engine->modules().get<RmExtra>(module_name::kRmExtra)) extra->ResetChallengeTimer();
  });
  E.timers().start(kChallengeTimer);
}

void RmExtra::ParkChallengeTimer() {
  auto& E = eng();
  auto& sc = E.scene();
  count_timer = 0;
  // In a chapter level the extras room is absent: the clock rests in the timer container,
  // where the next start finds it.
  std::string under = module_name::kRmExtra;
  if (!sc.exists(under)) under = kTimerContainer;
  if (!sc.exists(under)) under = engine::Scene::kLevelLayer;
  if (!E.timers().create(kChallengeTimer, under)) return E.log().debug("rm_extra: no replay clock to stop");
  sc.attach(kChallengeTimer, under);
  E.timers().set_on_end(kChallengeTimer, {});
  E.timers().set_duration(kChallengeTimer, 0);
  E.timers().start(kChallengeTimer);
  E.timers().stop(kChallengeTimer);
}

// --- leaving a replay ---------------------------------------------------------------------------

void RmExtra::GoToSecretroom() {
  eng().display().set_level_paused(true);
  cmn().DialogWindowShow("common", "secretroom_leave_challenge");
}

void RmExtra::GoToSecretroom_end() {
  auto& E = eng();
  E.display().set_level_paused(false);
  ParkChallengeTimer();
  // Back to the player's own type, the one the run started from.
  Room* rooms = module<Room>(module_name::kRoom);
  const std::string players = PlayersType(rooms && rooms->saved_progress() ? *rooms->saved_progress() : "std");
  // The scene's PreClose runs at once, still under "secret", so it takes its replay leave; the
  // switch then ends the run (LeaveReplay).
  common().GotoRoom(module_name::kRmExtra, 1, true);
  saved().set_currentprogress(players);
  cmn().flags().SetCurrentProgress(players);
  if (rooms) rooms->EndSecretPlay();
  // The story's type and the run's best time must survive a quit.
  if (E.profiles().holds_current() && !E.profiles().save())
    E.log().debug("rm_extra: the profile could not be saved after the replay");
}

void RmExtra::LeaveReplay(const std::string& player) {
  ParkChallengeTimer();
  saved().set_currentprogress(player);
  cmn().flags().SetCurrentProgress(player);
  if (Room* rooms = module<Room>(module_name::kRoom)) rooms->EndSecretPlay();
}

void RmExtra::GateMouseEnter(const std::string& sender, std::optional<int> type_cursor, std::optional<std::string> dest) {
  auto& E = eng();
  cmn().flags().ShowCursor(type_cursor.value_or(CURSOR_DEFAULT));
  const std::string focus = "grm_" + sender + "_focus";
  if (E.scene().exists(focus)) {
    const double a = E.scene().get_prop(focus, "alpha").get<double>();
    const double t = kGateFocusFade * (1 - std::clamp(a, 0.0, 1.0));
    E.anim().animate(focus, engine::Prop::Alpha, {{0, a}, {t, 1, engine::kEaseLinear}});
  } else {
    E.log().debug("rm_extra.GateMouseEnter: the exit gate " + sender + " has no focus picture");
  }
  cmn().gates().PopupShow(dest.value_or("extra"));
}

// --- the replays' mini-game frame ---------------------------------------------------------------

std::string RmExtra::PuzzleName(const std::optional<std::string>& name) {
  if (name) return *name;
  const Room* room = module<Room>(module_name::kRoom);
  return room ? Common::NamePartOf(room->GetCurrent()) : "";
}

bool RmExtra::MiniGameShow(std::optional<std::string> name) {
  const std::string event = "win_" + PuzzleName(name);
  ProgressFlags& flags = cmn().flags();
  const bool fresh = !flags.IsEventStart(event);
  if (fresh) flags.SetEventStart(event);
  if (auto* ui = module<Interface>(module_name::kInterface)) {
    ui->buttons().ButtonInfoShow();
    ui->buttons().ButtonResetShow();
  }
  return fresh;
}

bool RmExtra::MiniGameHide(std::optional<std::string> name) {
  const std::string event = "win_" + PuzzleName(name);
  ProgressFlags& flags = cmn().flags();
  if (!flags.IsEventStart(event) || flags.IsEventDone(event)) return false;
  if (auto* ui = module<Interface>(module_name::kInterface)) {
    ui->buttons().ButtonInfoHide();
    ui->buttons().ButtonResetHide();
  }
  return true;
}

}  // namespace game
