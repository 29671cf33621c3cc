#pragma once
// The extras room `rm_extra`: the mini-game frame of replays and secret-room challenges, the
// way back from a replay, and the chosen screensaver, wallpaper, concept art and soundtrack
// (in `game`). Until the extras room is built it offers nothing else.
#include <optional>
#include <string>

#include "game/shared/runtime.hpp"

namespace game {

class RmExtra : public GameModule {
 public:
  static constexpr const char* kPath = "assets/levels/menu/rm_extra/mod_extra";
  static constexpr const char* kChallengeTimer = "tmr_extra_challenge_timer";

  explicit RmExtra(Runtime& rt);
  void Init() override;
  // The replays' frame: keeps the start flag of "win_<name>" (name: the room on screen after
  // its prefix) and shows or hides only the info and reset buttons.
  bool MiniGameShow(std::optional<std::string> name);
  bool MiniGameHide(std::optional<std::string> name);
  // The exit gate of a replayed scene: the level pauses and the leave question opens.
  void GoToSecretroom();
  // Ends the replay: back to the extras room under the progress type "std".
  void GoToSecretroom_end();
  // The replay clock's minute counter and its minute step; the clock itself is kept by the
  // replay result window, which every level registers.
  int minutes();
  void ResetChallengeTimer();

 private:
  std::string PuzzleName(const std::optional<std::string>& name);
};

}  // namespace game
