/*
 * Runs the secret room on the shared bonus room frame, under a progress type of its own. The Desc
 * flags tell the frame how this room differs, and the hooks do the rest: opening puts "secret" in
 * play, and the exit puts cur_progress back. SetCurProgress therefore has to be called before the
 * exit, or the room restores whatever was stored last, which is "std" after RoomInit.
 */
#include "game/levels/menu/secretroom/rm_secretroom/rm_secretroom.hpp"

#include "engine/services.hpp"
#include "game/interface/interface_impl.hpp"
#include "game/levels/common/progress_flags.hpp"
#include "game/shared/common.hpp"
#include "game/shared/module_names.hpp"
#include "game/shared/saved_state.hpp"

namespace game {

namespace {
BonusRoomDesc Desc() {
  return {.room = RmSecretroom::kName,
          .ambience = RmSecretroom::kAmbience,
          .exit_focus = "spr_secretroom_exit_focus",
          .keeps_own_ambience = true,
          .bonus_widget_off = true,
          .task_panel_off = false,
          .moves_hint_look = true,
          .inventory_off_at_open = true,
          .exit_click = false,
          .sets_in_achievements = false,
          .drag_mode_off = false,
          .stops_ambience_on_leave = true,
          .hides_popup_on_leave = false,
          .restores_only_through_exit = true,
          .offers_hide = false};
}
}  // namespace

RmSecretroom::RmSecretroom(Runtime& rt) : BonusRoomFrame(rt, Desc()) {
  expose("SetCurProgress", &RmSecretroom::SetCurProgress);
  expose("SetSecretroomEnter", &RmSecretroom::SetSecretroomEnter);
  expose("GoToSecretroom", &RmSecretroom::GoToSecretroom);
  expose("GoToSecretroom_end", &RmSecretroom::GoToSecretroom_end);
  expose("InSecretroom", [this](const engine::Args&) { return engine::Json(in_secretroom); });
}

void RmSecretroom::RoomInit() {
  cur_progress = "std";
  secretroom_enter = "std";
  in_secretroom = false;
}

void RmSecretroom::SetCurProgress(const std::string& type) {
  // A bad type is refused before it is stored, because OnExit writes cur_progress to the save
  // without another check.
  if (!SavedState::is_progress_type(type)) {
    eng().log().debug(name() + ": '" + type + "' is not a progress type; the room keeps " + cur_progress + " to restore");
    return;
  }
  cur_progress = type;
}

void RmSecretroom::PutProgress(const std::string& type) {
  saved().set_currentprogress(type);
  if (!eng().modules().call(module_name::kCommonImpl, "SetCurrentProgress", {type}))
    eng().log().debug(name() + ": no game services to put the progress type '" + type + "' in play");
}

void RmSecretroom::RoomPreOpen() {
  in_secretroom = true;
  PutProgress(kSecret);
  if (auto* impl = module<InterfaceImpl>(module_name::kInterfaceImpl)) impl->ShowBonus(2);
}

void RmSecretroom::RoomPreClose() {
  // A close leaves in_secretroom and the progress type alone. OnExit changes them, so the flag
  // still holds while a challenge is played.
  if (auto* impl = module<InterfaceImpl>(module_name::kInterfaceImpl)) impl->HideBonus(2);
}

void RmSecretroom::OnExit() {
  in_secretroom = false;
  PutProgress(cur_progress);
}

void RmSecretroom::GoToSecretroom() {
  eng().display().set_level_paused(true);
  common().DialogWindowShow("common", "secretroom_leave_challenge2");
}

void RmSecretroom::GoToSecretroom_end() {
  // Undoes the pause that GoToSecretroom set before asking; without this the level would still be
  // paused after the move.
  eng().display().set_level_paused(false);
  common().GotoRoom(kName, 1, true);
  PutProgress("std");
}

}  // namespace game
