#pragma once
// The extras room `rm_extra`: the chosen screensaver, wallpaper, concept art and soundtrack (in
// `game`), and the replays of won scenes against the clock (rm_extra_replays.cpp). Until the
// extras room is built it offers nothing else.
#include <optional>
#include <string>
#include <vector>

#include "game/shared/runtime.hpp"

namespace game {

class RmExtra : public GameModule {
 public:
  static constexpr const char* kPath = "assets/levels/menu/rm_extra/mod_extra";

  explicit RmExtra(Runtime& rt);
  void Init() override;

  // --- replays ---
  // A replay plays a scene won in the story again under the progress type "secret", timed by
  // the replay clock: whole minutes in count_timer, the seconds of the running minute in the
  // timer tmr_extra_challenge_timer (60 s down, restarted by ResetChallengeTimer).
  static constexpr const char* kChallengeTimer = "tmr_extra_challenge_timer";
  static constexpr const char* kReplayType = "secret";
  static constexpr double kMinute = 60;
  static constexpr double kMusicFade = 0.5;
  // Where the stopped clock rests where the extras room is absent (a chapter level).
  static constexpr const char* kTimerContainer = "cmn_timers";

  // The clock's whole minutes since the replay started.
  int count_timer = 0;
  // The scene modules replays have loaded in this menu level ("story", "ondoor"...).
  std::vector<std::string> modules_loaded;

  // The clock's minute: counts it and starts the timer again for the next one.
  void ResetChallengeTimer();
  // Starts the clock at 0:00 with the timer under parent (the replayed scene's root).
  void StartChallengeTimer(const std::string& parent);
  // Stops the clock at 0:00 without an end action, resting under the extras room, or under the
  // timer container in a level without the extras room.
  void ParkChallengeTimer();
  // The exit gate of a replayed scene: the level pauses and the leave question opens.
  void GoToSecretroom();
  // Ends the replay: clock stopped, back to the extras room under the progress type "std".
  void GoToSecretroom_end();
  // Hover on a replayed scene's exit gate (sender: the gate id "<scene>_<host>").
  void GateMouseEnter(const std::string& sender, std::optional<int> type_cursor, std::optional<std::string> dest);
  // The replays' mini-game frame: keeps the start flag of "win_<name>" (name: the room on
  // screen after its prefix) and shows or hides only the info and reset buttons.
  bool MiniGameShow(std::optional<std::string> name);
  bool MiniGameHide(std::optional<std::string> name);
  // The module path of a replayable scene (kind "ho" or "mg"); none for any other name.
  static std::optional<std::string> ReplayModulePath(const std::string& type, const std::string& name);

 private:
  // True when the scene module was already loaded by a replay in this menu level.
  bool CheckForLoad(const std::string& name);
  // Starts the replay of a scene won in the story (kind "ho" or "mg", the scene's name): the
  // progress type "secret", the module loaded and set up unless CheckForLoad knows it, a fresh
  // win record, the clock, the menu music stopped, and the switch into the scene. A name that is
  // not a replayable scene, or whose module cannot load, starts nothing (one debug line).
  void GoToReplay(const std::string& type, const std::string& name);
  bool LoadReplayModule(const std::string& type, const std::string& name);
  std::string PuzzleName(const std::optional<std::string>& name);
  void ExposeReplays();
  void InitReplays();
};

}  // namespace game
