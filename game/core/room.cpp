/*
 * Moves the player from one scene to another through a black screen, and keeps the saved progress
 * type right while secret play is on. Switch records the two rooms and starts the fade; the ends
 * of the fades come back to EventAnimEnd, which closes the old room at black, calls ShowRoom for
 * the new one and opens it when the black is gone. During a switch current_ changes only at the
 * black point, so until then it names the room being left. The look module must be loaded before
 * the first switch.
 */
#include "game/core/room.hpp"

#include <stdexcept>

#include "engine/profiles.hpp"
#include "game/core/common.hpp"
#include "game/core/module_names.hpp"
#include "game/core/room_binding.hpp"
#include "game/core/saved_state.hpp"
#include "game/core/scene_properties.hpp"

namespace game {

// Catches only std::exception; anything else thrown passes through. With no subscriber to
// ScriptError the error goes to the log, so it is not lost.
void RunReported(engine::Engine& engine, const std::function<void()>& fn, const std::string& where) {
  try {
    fn();
  } catch (const std::exception& e) {
    const engine::Json fields{{"error", e.what()}, {"where", where}};
    if (engine.bus().subscribers(engine::msg::ScriptError) == 0) engine.log().debug("script error: " + fields.dump());
    else engine.bus().send(engine::msg::ScriptError, fields);
  }
}

void CallLifecycle(engine::Engine& engine, const std::string& scene, const char* op) {
  if (!engine.modules().has_op(scene, op)) return;
  RunReported(engine, [&] { engine.modules().call(scene, op); }, scene + "." + op);
}

Room::Room(Runtime& rt) : GameModule(module_name::kRoom, rt) {
  expose("GetCurrentRoom", &Room::GetCurrentRoom);
  expose("GetCurrent", &Room::GetCurrentRoom);
  expose("Switch", &Room::Switch);
  expose("Define", &Room::Define);
  expose("EventAnimEnd", &Room::EventAnimEnd);
  expose("SetAutosave", &Room::SetAutosave);
  expose("SetCurrentRoomActive", &Room::SetCurrentRoomActive);
  expose("SetCurrentRoomInput", &Room::SetCurrentRoomInput);
  expose("Destroy", &Room::Destroy);
}

void Room::Init() {
  current_.clear();
  hide_.reset();
  show_.reset();
  autosave_ = false;
  EndSecretPlay();
  // Every save of the store, whoever asks for it (the closing one too), keeps this rule. The
  // rule finds the room module of the running start at each save.
  engine::Engine* engine = &eng();
  engine->profiles().set_save_rule([engine](const engine::Json& vy) {
    const Room* rooms = engine->modules().get<Room>(module_name::kRoom);
    return StoredFields(vy, rooms ? rooms->saved_progress() : std::nullopt, engine->log());
  });
  if (engine::Module* impl = eng().load_module(kLookPath)) impl->Init();
}

std::string Room::OnScreen(engine::Engine& E) {
  const Room* rooms = E.modules().get<Room>(module_name::kRoom);
  return rooms ? rooms->GetCurrent() : std::string();
}

std::string Room::SceneOnScreen(engine::Engine& E) { return Common::NamePartOf(OnScreen(E)); }

// With player "ext" and "secret" in vy the answer is {currentprogress: "ext"}; with "ext" in vy it
// is null, as nothing needs replacing.
engine::Json Room::StoredFields(const engine::Json& vy, const std::optional<std::string>& player, engine::Log& log) {
  const auto it = vy.find("currentprogress");
  if (it == vy.end()) return engine::Json();
  if (player) return *it == *player ? engine::Json() : engine::Json{{"currentprogress", *player}};
  if (*it != kSecretProgress) return engine::Json();
  log.debug("save: \"secret\" is in play and no player's type is named; \"std\" is stored");
  return engine::Json{{"currentprogress", "std"}};
}

bool Room::SaveProfiles() { return eng().profiles().save(); }

void Room::BeginSecretPlay(std::string player_type, SecretLeave leave, std::function<bool(const std::string&)> keeps) {
  if (player_type != "std" && player_type != "ext") {
    // Read before saved_progress_ is overwritten, so a type named by an earlier secret play is
    // still found.
    const std::string keep = PlayersType();
    eng().log().debug("secret play: '" + player_type + "' is no player's type; " + keep + " is kept as the player's");
    player_type = keep;
  }
  saved_progress_ = std::move(player_type);
  secret_leave_ = std::move(leave);
  secret_keeps_ = std::move(keeps);
}

void Room::EndSecretPlay() {
  saved_progress_.reset();
  secret_leave_ = nullptr;
  secret_keeps_ = nullptr;
}

void Room::LeaveSecretPlay(const std::string& to) {
  if (!secret_leave_) return;
  // Taken first: the leave ends secret play itself, and runs once.
  const SecretLeave leave = std::move(secret_leave_);
  // A moved-from std::function has an unspecified value, so it is emptied by hand for the check
  // above to hold if the leave calls back here.
  secret_leave_ = nullptr;
  // A copy, since the leave may call EndSecretPlay, which resets the member.
  const std::optional<std::string> player = saved_progress_;
  RunReported(eng(), [&] { leave(to); }, "leaving secret play");
  EndSecretPlay();
  // Whatever the leave did, the player's type is the one in play from now on.
  SavedState s(eng());
  if (player && s.currentprogress() != *player) {
    eng().log().debug("secret play: its leave kept '" + s.currentprogress() + "' in play; " + *player + " is put back");
    s.set_currentprogress(*player);
    if (!eng().modules().call(module_name::kCommonImpl, "SetCurrentProgress", {*player}))
      eng().log().debug("secret play: no game services to put " + *player + " in play");
  }
}

bool Room::LeavesSecretPlay(const std::string& room) const {
  if (!saved_progress_) return false;
  if (secret_keeps_) return !secret_keeps_(room);
  return room != current_;
}

std::string Room::PlayersType() {
  if (saved_progress_) return *saved_progress_;
  const std::string type = SavedState(eng()).currentprogress();
  if (type == "std" || type == "ext") return type;
  // Reached for "secret" or any other value when no type is named: the running level decides.
  return SavedState::is_chapter_of("ext", eng().current_start().level) ? "ext" : "std";
}

void Room::Define(const std::string& scene) { eng().scene().attach(scene, kHub); }

void Room::SetCurrentRoomActive(bool on) {
  if (!current_.empty()) eng().scene().set_prop(current_, "active", on);
}

void Room::SetCurrentRoomInput(bool on) {
  if (!current_.empty()) eng().scene().set_prop(current_, "input", on);
}

void Room::Switch(const std::string& room) {
  auto& scene = eng().scene();
  if (room.empty() || !scene.exists(room)) {
    eng().log().warning("room switch refused: there is no scene '" + room + "'");
    return;
  }
  SceneLooks* look = looks();
  // Thrown before anything is recorded, so a failed switch leaves current_ and the pending steps
  // as they were.
  if (!look || !look->HasRoomLook()) throw std::logic_error("room switch: the look module 'room_impl' is not loaded");
  // Every switch passes here (the level's rooms, a bonus room's way back, a replay's end): from
  // now on the player is in `room`, and what the room he leaves still runs shows nothing.
  RoomSwitched(runtime(), room);

  const std::string old = current_;
  // A second switch before the black point replaces this record, so the last room asked for wins;
  // old is still the room on screen.
  hide_ = HideStep{room, old};
  look->PlaceBlack(0);
  if (old.empty()) {
    // The level's first room: nothing to fade out.
    EventAnimEnd(kHideStep);
    return;
  }
  CallLifecycle(eng(), old, "PreClose");
  // Out of a bonus room or a replay: the next room opens under the player's own type.
  if (LeavesSecretPlay(room)) LeaveSecretPlay(room);
  SetProperties(scene, "set_many", old, {{"active", false}, {"input", false}});
  look->ShowBlack(kHideStep);
}

void Room::EventAnimEnd(const std::string& step) {
  auto& E = eng();
  if (step == kHideStep) {
    if (!hide_) return E.log().warning("room: the black point came without a pending switch");
    // Copied and cleared before the lifecycle calls, so a switch started from Close or PreOpen can
    // leave its own record.
    const HideStep s = *hide_;
    hide_.reset();
    if (!s.curroom.empty()) {
      CallLifecycle(E, s.curroom, "Close");
      E.scene().attach(s.curroom, kHub);
      E.scene().set_prop(s.curroom, "active", true);
    }
    // Comes after Close and before PreOpen, so the save holds what Close recorded; a failed save
    // does not stop the switch.
    if (autosave_ && !SaveProfiles()) E.log().debug("room switch: the profiles could not be saved");
    // Set before ShowRoom, so PreOpen already finds the new room as the current one.
    current_ = s.newroom;
    ShowRoom(s.newroom);
  } else if (step == kShowStep) {
    if (!show_) return E.log().warning("room: a switch ended without a pending room");
    const std::string room = *show_;
    show_.reset();
    CallLifecycle(E, room, "Open");
    // Runs even when Open threw a std::exception, since CallLifecycle reports it; otherwise the
    // room would stay without input.
    SetProperties(E.scene(), "set_many", room, {{"active", true}, {"input", true}});
    if (SceneLooks* look = looks()) look->ParkBlack();
  } else {
    E.log().warning("room: unknown switch step '" + step + "'");
  }
}

void Room::ShowRoom(const std::string& room) {
  auto& scene = eng().scene();
  show_ = room;
  scene.attach(room, engine::Scene::kLevelLayer);
  CallLifecycle(eng(), room, "PreOpen");
  // Comes after PreOpen and overrides what it set on these four: the room shows through the fade
  // but stays inactive and without input until kShowStep.
  SetProperties(scene, "set_many", room, {{"active", false}, {"alpha", 1}, {"input", false}, {"visible", true}});
  SceneLooks* look = looks();
  if (!look || !look->HasRoomLook()) throw std::logic_error("room switch: the look module 'room_impl' is not loaded");
  look->PlaceBlack(1);
  // The end of this fade must come back to EventAnimEnd with kShowStep; without it Open never
  // runs.
  look->HideBlack(kShowStep);
}

}  // namespace game
