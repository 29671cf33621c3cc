#pragma once
// The room module `room`: which scene is on screen, and the switch between two scenes through a
// fade to black and back. The look module `room_impl` draws the black screen.
// The switch's timeline runs on the end callbacks of the black screen's alpha animations: 0 s
// PreClose, 0.5 s Close, the save and PreOpen, 1.0 s Open. Rooms rest on `room_hub` and hang
// under the level layer while on screen, below the subroom layer (z 100) and the black screen.
// A failing lifecycle call is a script error and the switch goes on.
#include <functional>
#include <optional>
#include <string>

#include "game/core/runtime.hpp"

namespace game {

// Runs fn; an exception is reported as a script error and the caller goes on, so a failing
// scene cannot leave a switch or a zoom half done.
void RunReported(engine::Engine& engine, const std::function<void()>& fn, const std::string& where);
// Calls a scene module's lifecycle operation when the module and the operation exist.
void CallLifecycle(engine::Engine& engine, const std::string& scene, const char* op);

class Room : public GameModule {
 public:
  static constexpr const char* kPath = "assets/shared/mod_room";
  static constexpr const char* kHub = "room_hub";  // where scenes off screen are parked
  static constexpr const char* kHideStep = "hide_with_black";
  static constexpr const char* kShowStep = "show_with_black";
  static constexpr const char* kSecretProgress = "secret";
  // The look of the switch, reached through SceneLooks.
  static constexpr const char* kLookPath = "assets/levels/common/mod_room_impl";

  explicit Room(Runtime& rt);
  void Init() override;
  void Destroy() {}

  // The room on screen ("" while none has been entered in this start).
  const std::string& GetCurrent() const { return current_; }
  std::string GetCurrentRoom() { return current_; }
  // The room on screen by the engine's room module ("" without one; no room is recorded where
  // nothing is saved, as in the menu's replays), and its scene: that name without its prefix
  // ("ho_shop" -> "shop").
  static std::string OnScreen(engine::Engine& E);
  static std::string SceneOnScreen(engine::Engine& E);
  // The switch through black, without any bookkeeping of `common`.
  void Switch(const std::string& room);
  // Parks a scene's object on the rooms hub.
  void Define(const std::string& scene);
  // Continues a switch at the end of a fade.
  void EventAnimEnd(const std::string& step);
  // Saves the profiles at the black point while on.
  void SetAutosave(bool on) { autosave_ = on; }
  bool autosave() const { return autosave_; }
  // Secret play: the secret room, its challenges or a replay, under the progress type "secret".
  // Whoever puts "secret" in play names the player's own type ("std" or "ext"; any other keeps
  // the one named before, else PlayersType's), which every save stores as the one in play
  // meanwhile, its way out (`leave`: its exit's steps without a room switch, given the room
  // the player goes to) and the rooms that belong to it (`keeps`; none: only the one on
  // screen). A switch into any other room runs the leave once the room left has had its
  // PreClose, so the next room opens under the player's type. Every start ends it.
  using SecretLeave = std::function<void(const std::string& to)>;
  void BeginSecretPlay(std::string player_type, SecretLeave leave, std::function<bool(const std::string&)> keeps = {});
  void EndSecretPlay();
  // A way out of secret play that is not its own (the options' credits) runs its leave once.
  void LeaveSecretPlay(const std::string& to = "");
  // Whether a switch into `room` leaves the secret play under way.
  bool LeavesSecretPlay(const std::string& room) const;
  const std::optional<std::string>& saved_progress() const { return saved_progress_; }
  // The player's own progress type: the one secret play names, else the one in play unless it
  // is "secret", else the running chapter's ("ext" in the bonus chapter, "std" elsewhere).
  std::string PlayersType();
  // The save rule the store keeps (Init sets it): the player's type stored as the one in play
  // while one is named; without one a save never stores "secret" ("std" in its place, logged).
  // Answers the fields to store in place of vy's (null: vy as it is).
  static engine::Json StoredFields(const engine::Json& vy, const std::optional<std::string>& player, engine::Log& log);
  // Saves the profiles (the store's rule applies).
  bool SaveProfiles();
  void SetCurrentRoomActive(bool on);
  void SetCurrentRoomInput(bool on);

 private:
  struct HideStep {
    std::string newroom;
    std::string curroom;  // "" for the level's first room
  };
  void ShowRoom(const std::string& room);

  std::string current_;
  // Pending steps: a later request overwrites the record of its step.
  std::optional<HideStep> hide_;
  std::optional<std::string> show_;
  bool autosave_ = false;
  std::optional<std::string> saved_progress_;
  SecretLeave secret_leave_;
  std::function<bool(const std::string&)> secret_keeps_;
};

}  // namespace game
