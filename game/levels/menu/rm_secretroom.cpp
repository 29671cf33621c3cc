/*
 * Backs the calls through which message dialogs leave a secret room challenge. Init resets the
 * three visit fields, GoToSecretroom pauses the level and asks, and GoToSecretroom_end resumes it,
 * returns to the room and sets the progress type to "std".
 */
#include "game/levels/menu/rm_secretroom.hpp"

#include "engine/services.hpp"
#include "game/shared/common.hpp"
#include "game/shared/module_names.hpp"

namespace game {

RmSecretroom::RmSecretroom(Runtime& rt) : GameModule(kName, rt) {
  expose("SetCurProgress", &RmSecretroom::SetCurProgress);
  expose("SetSecretroomEnter", &RmSecretroom::SetSecretroomEnter);
  expose("GoToSecretroom", &RmSecretroom::GoToSecretroom);
  expose("GoToSecretroom_end", &RmSecretroom::GoToSecretroom_end);
  expose("InSecretroom", [this](const engine::Args&) { return engine::Json(in_secretroom); });
}

void RmSecretroom::Init() {
  cur_progress = "std";
  secretroom_enter = "std";
  in_secretroom = false;
}

void RmSecretroom::GoToSecretroom() {
  eng().display().set_level_paused(true);
  common().DialogWindowShow("common", "secretroom_leave_challenge2");
}

void RmSecretroom::GoToSecretroom_end() {
  eng().display().set_level_paused(false);
  common().GotoRoom(kName, std::nullopt, true);
  saved().set_currentprogress("std");
  // The save already holds "std" at this point; this call changes the running type. If it fails,
  // the save keeps "std".
  if (!eng().modules().call(module_name::kCommonImpl, "SetCurrentProgress", {"std"}))
    eng().log().warning("rm_secretroom: no game services to put the progress type 'std' in play");
}

}  // namespace game
