// The replay operations of the extras room: the mini-game frame of replays and secret-room
// challenges, the way back from a replay, the replay clock, and the start of a replay.
#include <algorithm>

#include "engine/services.hpp"
#include "engine/timers.hpp"
#include "game/levels/common/progress_flags.hpp"
#include "game/levels/menu/rm_extra/rm_extra.hpp"
#include "game/shared/common.hpp"
#include "game/shared/interface/int_dialog_secretroom.hpp"
#include "game/shared/interface/interface.hpp"
#include "game/shared/module_names.hpp"
#include "game/shared/room.hpp"

namespace game {

// A given name wins, even an empty one. Without it the name comes from the room on screen, and
// without a room module it is empty, which leaves the callers with the bare event "win_".
std::string RmExtra::PuzzleName(const std::optional<std::string>& name) {
  if (name) return *name;
  const Room* room = module<Room>(module_name::kRoom);
  return room ? Common::NamePartOf(room->GetCurrent()) : "";
}

bool RmExtra::MiniGameShow(std::optional<std::string> name) {
  const std::string event = "win_" + PuzzleName(name);
  ProgressFlags& flags = cmn().flags();
  // Read before the start flag is set, so the result is true on the first showing only. For
  // "ondoor" the first call marks "win_ondoor" and returns true; a second returns false but still
  // shows both buttons.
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
  // Hiding applies only between start and win. An event that never started, or one already done,
  // returns false and leaves the buttons as they are.
  if (!flags.IsEventStart(event) || flags.IsEventDone(event)) return false;
  if (auto* ui = module<Interface>(module_name::kInterface)) {
    ui->buttons().ButtonInfoHide();
    ui->buttons().ButtonResetHide();
  }
  return true;
}

void RmExtra::GoToSecretroom() {
  // The pause outlasts this call; GoToSecretroom_end lifts it when the replay is left.
  eng().display().set_level_paused(true);
  cmn().DialogWindowShow("common", "secretroom_leave_challenge");
}

int RmExtra::minutes() {
  const auto* clock = module<IntDialogSecretroom>(IntDialogSecretroom::kObject);
  return clock ? clock->count_timer : 0;
}

void RmExtra::ResetChallengeTimer() {
  // The minute is counted by the dialog's clock object, which is looked up on each call. Without
  // it only a debug line is written.
  if (auto* clock = module<IntDialogSecretroom>(IntDialogSecretroom::kObject)) clock->ResetChallengeTimer();
  else eng().log().debug("rm_extra: no replay clock to count a minute on");
}

void RmExtra::GoToSecretroom_end() {
  auto& E = eng();
  // Lifts the pause GoToSecretroom set, before the clock is reset and the room changes.
  E.display().set_level_paused(false);
  if (auto* clock = module<IntDialogSecretroom>(IntDialogSecretroom::kObject)) clock->ResetClock();
  // The challenge timer rests under the extras room, stopped at 0 and without an end call.
  if (E.timers().create(kChallengeTimer, module_name::kRmExtra)) {
    E.scene().attach(kChallengeTimer, module_name::kRmExtra);
    // The end action is removed before the timer is started with a duration of 0, since a timer
    // that runs out at once could otherwise still call the old action.
    E.timers().set_on_end(kChallengeTimer, {});
    E.timers().set_duration(kChallengeTimer, 0);
    E.timers().start(kChallengeTimer);
    E.timers().stop(kChallengeTimer);
  }
  common().GotoRoom(module_name::kRmExtra);
  // The progress type is held in two places, the saved state and the flags object. Both have to
  // change together, or they would name different types.
  saved().set_currentprogress("std");
  cmn().flags().SetCurrentProgress("std");
}

bool RmExtra::CheckForLoad(const std::string& name) {
  // An exact, case-sensitive match. Asking does not add the name, so the answer stays false until
  // something else puts it into modules_loaded.
  const bool loaded = std::find(modules_loaded.begin(), modules_loaded.end(), name) != modules_loaded.end();
  eng().log().debug("rm_extra.CheckForLoad: " + name + (loaded ? " is loaded" : " is not loaded yet"));
  return loaded;
}

void RmExtra::GoToReplay(const std::string& type, const std::string& name) {
  eng().log().debug("rm_extra.GoToReplay: the replay of " + type + "_" + name + " is not built yet");
}

}  // namespace game
