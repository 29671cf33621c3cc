/*
 * Runs a room whose portals open once the player's eye total reaches their cost and lead into
 * timed challenges. Opening the room puts the type "secret" in play and draws the portals from the
 * saved flags; a portal click resets the challenge's record, starts the clock and switches rooms.
 * cur_progress holds the type to give back, so it has to be set before the room opens. OnExit puts
 * that type back, while GoToSecretroom_end returns to the room and leaves cur_progress alone. The
 * flags are reached through Prizes, which repairs the saved list before handing it out.
 */
#include "game/content/menu/secretroom/rm_secretroom/rm_secretroom.hpp"

#include <algorithm>

#include "engine/animation.hpp"
#include "engine/engine.hpp"
#include "engine/media.hpp"
#include "engine/profiles.hpp"
#include "engine/services.hpp"
#include "engine/timers.hpp"
#include "game/services/interface_impl.hpp"
#include "game/widgets/int_dialog_secretroom.hpp"
#include "game/content/menu/rm_extra/rm_extra.hpp"
#include "game/content/menu/rm_menu/rm_menu.hpp"
#include "game/services/progress_flags.hpp"
#include "game/core/common.hpp"
#include "game/core/module_names.hpp"
#include "game/core/room.hpp"
#include "game/core/saved_state.hpp"

namespace game {

namespace {
// Designated initializers have to follow the order in which BonusRoomDesc declares its fields, so
// a new field goes at its place in that order.
BonusRoomDesc SecretroomDesc() {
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

RmSecretroom::RmSecretroom(Runtime& rt) : BonusRoomFrame(rt, SecretroomDesc()) {
  expose("SetCurProgress", &RmSecretroom::SetCurProgress);
  expose("SetSecretroomEnter", &RmSecretroom::SetSecretroomEnter);
  expose("GoToSecretroom", &RmSecretroom::GoToSecretroom);
  expose("GoToSecretroom_end", &RmSecretroom::GoToSecretroom_end);
  // The lambda reads the member when it is called, so the caller gets the state of that moment.
  expose("InSecretroom", [this](const engine::Args&) { return engine::Json(in_secretroom); });
  expose("ClickPlay_hop", &RmSecretroom::ClickPlay_hop, {.names = {"num"}, .required = 1});
}

// Emptying loaded_ makes the next click on a portal load that challenge's module again, run its
// Init and replace its event record.
void RmSecretroom::RoomInit() {
  cur_progress = "std";
  secretroom_enter = "std";
  in_secretroom = false;
  npc_cost = {7, 15, 25};
  loaded_.clear();
}

// A refused type leaves the earlier value standing: "ext" followed by "secret" still restores
// "ext".
void RmSecretroom::SetCurProgress(const std::string& type) {
  // "secret" is the room's own type, never one to give back.
  if (type != "std" && type != "ext") {
    eng().log().debug(name() + ": '" + type + "' is no player's type; the room keeps " + cur_progress + " to restore");
    return;
  }
  cur_progress = type;
}

// The saved type is written before the services are asked, so it is in place even when nobody
// answers the call.
void RmSecretroom::PutProgress(const std::string& type) {
  saved().set_currentprogress(type);
  if (!eng().modules().call(module_name::kCommonImpl, "SetCurrentProgress", {type}))
    eng().log().debug(name() + ": no game services to put the progress type '" + type + "' in play");
}

void RmSecretroom::RoomPreOpen() {
  in_secretroom = true;
  // The switches to and from the challenges save the profile: never with "secret" in play. A
  // way out that is not the room's own (the credits from a challenge) runs LeaveForGood.
  engine::Engine* engine = &eng();
  // The first callback looks the room up by name when it runs; a captured `this` could outlive the
  // module. The second one tells which rooms belong to the visit: this one, and names that begin
  // with the challenge prefix, such as "ho_secretho2".
  if (Room* rooms = module<Room>(module_name::kRoom))
    rooms->BeginSecretPlay(
        cur_progress,
        [engine](const std::string& to) {
          if (auto* room = engine->modules().get<RmSecretroom>(kName)) room->LeaveForGood(to);
        },
        [](const std::string& room) { return room == kName || room.rfind(kChallengePrefix, 0) == 0; });
  PutProgress(kSecret);
  if (auto* impl = module<InterfaceImpl>(module_name::kInterfaceImpl)) impl->ShowBonus(2);
  Prizes();
  for (int i = 1; i <= kPortals; ++i) DrawPortal(i);
}

// --- the saved state ------------------------------------------------------------------------------

void RmSecretroom::Load() { Prizes(); }

// The result is a reference into the saved state, so a write through it changes the profile's data
// directly. Calling it again is harmless: a sound list passes through unchanged.
engine::Json& RmSecretroom::Prizes() {
  engine::Json& vy = saved().root();
  // A root that is a list or a number cannot be indexed by key, so it is replaced before the
  // lookup below.
  if (!vy.is_object()) vy = engine::Json::object();
  engine::Json& secret = vy["secretroom"];
  if (!secret.is_object()) {
    if (!secret.is_null()) eng().log().debug(name() + ": secretroom is not a record (" + secret.dump() + "); made afresh");
    secret = SavedState::fresh_secretroom();
  }
  engine::Json& shown = secret["prize_shown"];
  // A missing list is the normal state of a new record and is filled in without a log line, unlike
  // a value of the wrong kind.
  if (shown.is_null()) shown = engine::Json::array({0, 0, 0});
  if (!shown.is_array()) {
    eng().log().debug(name() + ": prize_shown is not a list (" + shown.dump() + "); every portal starts closed");
    shown = engine::Json::array({0, 0, 0});
  }
  // One flag 0/1 per portal: a damaged flag reads as not shown, a missing one is added, a
  // surplus one dropped.
  if (shown.size() != kPortals) {
    eng().log().debug(name() + ": prize_shown holds " + std::to_string(shown.size()) + " flags, not 3; made 3");
    while (shown.size() < kPortals) shown.push_back(0);
    while (shown.size() > kPortals) shown.erase(shown.size() - 1);
  }
  // After the size is mended, [1, 2] has become [1, 2, 0] and leaves this loop as [1, 0, 0]. A
  // flag of 1.0 is stored as the integer 1; true is not a number and becomes 0.
  for (std::size_t i = 0; i < kPortals; ++i) {
    const engine::Json& flag = shown[i];
    if (flag.is_number() && (flag == 0 || flag == 1)) {
      shown[i] = flag == 1 ? 1 : 0;
    } else {
      eng().log().debug(name() + ": prize_shown[" + std::to_string(i) + "] is " + shown[i].dump() + ", not 0 or 1; 0 is used");
      shown[i] = 0;
    }
  }
  return shown;
}

// Portals count from 1. The range is tested before the cast, because 0 - 1 would turn into a huge
// unsigned index.
bool RmSecretroom::PrizeShown(int i) {
  if (i < 1 || i > kPortals) return false;
  return Prizes()[static_cast<std::size_t>(i - 1)] == 1;
}

// Reads the second entry of bonus_count_total. A missing or damaged total counts as 0, which is
// below the three costs set in RoomInit, so no portal opens by mistake.
int RmSecretroom::EyeTotal() {
  const engine::Json& vy = saved().root();
  // The root is const here, and indexing a const record by a missing key is not allowed; hence the
  // test with contains first.
  if (!vy.is_object() || !vy.contains("bonus_count_total")) return 0;
  const engine::Json& totals = vy["bonus_count_total"];
  if (!totals.is_array() || totals.size() < 2) return 0;
  const auto n = engine::to_int(totals[1]);
  if (!n || *n < 0) {
    eng().log().debug(name() + ": the eye total " + totals[1].dump() + " is not a count; 0 is used");
    return 0;
  }
  return *n;
}

// The key equals the event name ClickPlay_hop uses: n = 2 reads "win_secretho2". A gap at one of
// the levels gives no time instead of an error.
std::optional<std::array<int, 3>> RmSecretroom::BestTime(const engine::Json& vy, int n) {
  if (!vy.is_object() || !vy.contains("replay_time") || !vy["replay_time"].is_object()) return std::nullopt;
  const engine::Json& table = vy["replay_time"];
  const std::string key = "win_secretho" + std::to_string(n);
  if (!table.contains(key)) return std::nullopt;
  const auto t = IntDialogSecretroom::StoredTime(table[key]);
  if (!t) return std::nullopt;
  return std::array<int, 3>{t->h, t->m, t->s};
}

std::string RmSecretroom::BestTimeText(const std::array<int, 3>& t) {
  return IntDialogSecretroom::TimeText({.h = t[0], .m = t[1], .s = t[2]});
}

// --- the portals ----------------------------------------------------------------------------------

namespace {
// These helpers put the 1-based portal number into the object names, so 2 gives
// "anm_secretroom_portal_2"; the results have to match the names in the scene.
std::string Portal(int i) { return "anm_secretroom_portal_" + std::to_string(i); }
std::string Blocked(int i) { return "obj_secretroom_portal_" + std::to_string(i) + "_blocked"; }
std::string Go(int i) { return "obj_secretroom_portal_" + std::to_string(i) + "_go"; }
std::string Plate(int i) { return "spr_secretroom_flowers_" + std::to_string(i); }
std::string PlateText(int i) { return "txt_secretroom_flowers_" + std::to_string(i); }
std::string TimePlate(int i) { return "spr_secretroom_time_" + std::to_string(i); }
std::string TimeText(int i) { return "txt_secretroom_hop_" + std::to_string(i) + "_time"; }
}  // namespace

// Expects i from 1 to 3, since npc_cost is indexed unchecked. A saved flag wins over the total, so
// an opened portal stays open even if the total later reads lower. With a total of 9, portal 1
// (cost 7) starts to open and portal 2 keeps its plate at "9/15".
void RmSecretroom::DrawPortal(int i) {
  const int cost = npc_cost[static_cast<std::size_t>(i - 1)];
  if (PrizeShown(i)) {
    SetFrame(Portal(i), kPortalOpenFrame);
    SetInput(Blocked(i), false);
    SetInput(Go(i), true);
    SetAlpha(Plate(i), 0);
    SetAlpha(TimePlate(i), 0);
    ShowBestTime(i);
    return;
  }
  const int total = EyeTotal();
  SetFrame(Portal(i), 0);
  SetInput(Blocked(i), true);
  SetInput(Go(i), false);
  SetAlpha(Plate(i), 1);
  SetAlpha(TimePlate(i), 0);
  Set(PlateText(i), {{"text", std::to_string(total) + "/" + std::to_string(cost)}});
  // The closed look has to be drawn first, because UnlockPortal fades the plate out from it.
  if (total >= cost) UnlockPortal(i);
}

// Runs in stages: the plate fades, the opening animation plays, then `done` swaps the two input
// zones. The lock taken here is given back in `done`, so a new path through this method has to
// reach it once, or the lock stays on.
void RmSecretroom::UnlockPortal(int i) {
  // Shown from the start of the animation: a visit cut short never plays it again.
  Prizes()[static_cast<std::size_t>(i - 1)] = 1;
  cmn().Lock(1);
  FadeAlpha(Plate(i), 1, 0, kPlateFade, engine::kEaseLinear, [this, i] {
    auto done = [this, i] {
      cmn().Lock(0);
      SetInput(Blocked(i), false);
      SetInput(Go(i), true);
    };
    const engine::Json func = Exists(Portal(i)) ? eng().scene().get_prop(Portal(i), "frame_func") : engine::Json();
    // The text test comes first, so get<std::string> runs just on a string. Without a function
    // name, or when no animation starts, `done` is called here by hand.
    if (!func.is_string() || eng().anim().play_frames(Portal(i), func.get<std::string>(), false, done) == engine::kNoAnim) {
      eng().log().debug(name() + ": the portal " + std::to_string(i) + " has no animation to play; it opens at once");
      done();
    }
  });
}

void RmSecretroom::ShowBestTime(int i) {
  const auto best = BestTime(saved().root(), i);
  if (!best) return SetAlpha(TimePlate(i), 0);
  Set(TimeText(i), {{"text", BestTimeText(*best)}});
  SetAlpha(TimePlate(i), 1);
}

// --- the challenges ---------------------------------------------------------------------------------

void RmSecretroom::ClickPlay_hop(int num) {
  auto& E = eng();
  if (num < 1 || num > kPortals) return E.log().debug(name() + ".ClickPlay_hop: there is no portal " + std::to_string(num));
  // For num = 2 the names become "secretho2", "ho_secretho2" and "win_secretho2", and the module
  // path ends in "ho_secretho2/mod_secretho2".
  const std::string hop = "secretho" + std::to_string(num);
  const std::string scene = "ho_" + hop;
  const std::string event = "win_" + hop;
  SavedState s = saved();
  const std::string type = s.currentprogress();
  if (std::find(loaded_.begin(), loaded_.end(), hop) == loaded_.end()) {
    engine::Module* m = E.load_module(kChallengePath + hop + "/mod_" + hop);
    // A failed load leaves before the name is recorded and before the music stops, so the next
    // click tries again.
    if (!m) return E.log().warning(name() + ": the challenge " + scene + " cannot be loaded");
    loaded_.push_back(hop);
    s.set_event(type, event, engine::Json::object());
    if (ctx().game && ctx().game->relations.is_object()) ctx().game->relations[scene] = engine::Json::object();
    m->Init();
    if (E.modules().has_op(scene, "Load")) E.modules().call(scene, "Load");
  }
  StopMenuMusic();
  // The record is fetched after the loading step, which may have replaced it; a pointer taken
  // earlier could be stale. When there is none, one is made and looked up again. The resets below
  // let a replay begin with nothing found.
  engine::Json* rec = s.event(type, event);
  if (!rec) {
    s.set_event(type, event, engine::Json::object());
    rec = s.event(type, event);
  }
  (*rec)["done"] = 0;
  (*rec)["start"] = 0;
  (*rec)["found"] = engine::Json::array();
  StartClock(scene);
  common().GotoRoom(scene, 1, true);
}

void RmSecretroom::StopMenuMusic() {
  auto& E = eng();
  // The main menu's module stays from the menu level in a chapter too (it is loaded first in a run).
  if (auto* menu = module<RmMenu>(module_name::kRmMenu)) {
    if (menu->playing_main_theme()) E.sound().stop_path(kMainTheme, kMusicFade);
    menu->set_playing_main_theme(false);
  }
  // Nothing here records which soundtrack is playing, so the five paths are all stopped.
  for (int k = 1; k <= 5; ++k) E.sound().stop_path(kSoundtrack + std::to_string(k), kMusicFade);
}

void RmSecretroom::StartClock(const std::string& scene) {
  // The extras room keeps the one replay clock; its module stays loaded from the menu level.
  if (auto* extra = module<RmExtra>(module_name::kRmExtra)) extra->StartChallengeTimer(scene);
  else eng().log().debug(name() + ": no replay clock; the challenge runs untimed");
}

void RmSecretroom::ParkClock() {
  if (auto* extra = module<RmExtra>(module_name::kRmExtra)) extra->ParkChallengeTimer();
  else eng().log().debug(name() + ": no replay clock to park");
}

// Undoes the ShowBonus(2) of RoomPreOpen.
void RmSecretroom::RoomPreClose() {
  if (auto* impl = module<InterfaceImpl>(module_name::kInterfaceImpl)) impl->HideBonus(2);
}

// Counterpart of RoomPreOpen: the player's type comes back first, then the secret play begun there
// ends. A way out that skips this would leave "secret" in play.
void RmSecretroom::OnExit() {
  in_secretroom = false;
  PutProgress(cur_progress);
  if (Room* rooms = module<Room>(module_name::kRoom)) rooms->EndSecretPlay();
}

void RmSecretroom::LeaveForGood(const std::string& to) {
  // A challenge under way is ended as its leave question's "yes" ends it, without the way back.
  ParkClock();
  // Another bonus room gives the chapter's widgets back through its own exit.
  if (IsBonusRoom(to)) return OnExit();
  LeaveElsewhere();
}

void RmSecretroom::GoToSecretroom() {
  eng().display().set_level_paused(true);
  common().DialogWindowShow("common", "secretroom_leave_challenge2");
}

// Lifts the pause set by GoToSecretroom. cur_progress is not touched, so the final exit still
// restores the type the player came with.
void RmSecretroom::GoToSecretroom_end() {
  eng().display().set_level_paused(false);
  ParkClock();
  common().GotoRoom(kName, 1, true);
  PutProgress("std");
}

}  // namespace game
