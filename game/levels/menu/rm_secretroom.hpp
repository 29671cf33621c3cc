#pragma once
// The secret room `rm_secretroom`. Until the bonus rooms are built it offers only what the message
// dialogs call: the progress type it returns to, its challenges' exit gate and their end.
#include <string>

#include "game/shared/runtime.hpp"

namespace game {

class RmSecretroom : public GameModule {
 public:
  static constexpr const char* kPath = "assets/levels/menu/secretroom/rm_secretroom/mod_secretroom";
  static constexpr const char* kName = "rm_secretroom";
  explicit RmSecretroom(Runtime& rt);
  void Init() override;

  // The progress type the room's exit restores ("std" at Init), and the one it was entered from.
  std::string cur_progress = "std";
  std::string secretroom_enter = "std";
  // True while the player is in the secret room or one of its challenges; a won challenge's
  // replay window returns here then.
  bool in_secretroom = false;
  void SetCurProgress(const std::string& type) { cur_progress = type; }
  void SetSecretroomEnter(const std::string& type) { secretroom_enter = type; }

  // A challenge's exit gate: pauses the level and asks whether to leave the challenge.
  void GoToSecretroom();
  // Leaves the challenge: the level resumes, back in the secret room (no room recorded), under
  // the progress type "std".
  void GoToSecretroom_end();
};

}  // namespace game
