#pragma once
// The secret room `rm_secretroom`: a bonus room (bonus_room_frame.hpp) that runs under the
// progress type "secret" while it is open and restores the type the player came with on leaving.
#include <string>

#include "game/levels/menu/bonus_room_frame.hpp"

namespace game {

class RmSecretroom : public BonusRoomFrame {
 public:
  static constexpr const char* kPath = "assets/levels/menu/secretroom/rm_secretroom/mod_secretroom";
  static constexpr const char* kName = "rm_secretroom";
  static constexpr const char* kAmbience = "assets/levels/menu/secretroom/rm_secretroom/audio/aud_rm_secretroom_env";
  static constexpr const char* kSecret = "secret";
  explicit RmSecretroom(Runtime& rt);

  // The progress type the room's exit restores ("std" at Init; every entry routine sets it),
  // and the one it was entered from.
  std::string cur_progress = "std";
  std::string secretroom_enter = "std";
  // True from PreOpen until Exit: a won challenge's result window returns here then.
  bool in_secretroom = false;
  void SetCurProgress(const std::string& type);
  void SetSecretroomEnter(const std::string& type) { secretroom_enter = type; }

  // A challenge's exit gate: pauses the level and asks whether to leave the challenge.
  void GoToSecretroom();
  // Leaves the challenge: the level resumes, back in the secret room (no room recorded), under
  // the progress type "std" until the room's PreOpen sets "secret" again.
  void GoToSecretroom_end();

 protected:
  void RoomInit() override;
  void RoomPreOpen() override;
  void RoomPreClose() override;
  void OnExit() override;

 private:
  // The saved and the runtime progress type together.
  void PutProgress(const std::string& type);
};

}  // namespace game
