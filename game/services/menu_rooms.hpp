#pragma once
// The menu rooms the services and the kit reach without including the content above them: the
// module paths of the bonus and ending rooms a chapter loads, and the calls of the extras room and
// the secret room, which those rooms implement (found by module name, as every module is).
#include <optional>
#include <string>

namespace game {

namespace menu_rooms {
inline constexpr const char* kCollectablePath = "assets/levels/menu/rm_collectable/mod_collectable";
inline constexpr const char* kCollectable2Path = "assets/levels/menu/rm_collectable2/mod_collectable2";
inline constexpr const char* kSecretroomPath = "assets/levels/menu/secretroom/rm_secretroom/mod_secretroom";
inline constexpr const char* kCreditsPath = "assets/levels/menu/rm_credits/mod_credits";
inline constexpr const char* kSecretroom = "rm_secretroom";
}  // namespace menu_rooms

// The extras room's side of a mini-game replayed from it: the scene's start flag and the frame's
// info and reset buttons (name: the room on screen after its prefix).
class ExtrasReplays {
 public:
  virtual bool MiniGameShow(std::optional<std::string> name) = 0;
  virtual bool MiniGameHide(std::optional<std::string> name) = 0;

 protected:
  ~ExtrasReplays() = default;
};

// The secret room's progress type, which its exit restores.
class SecretroomProgress {
 public:
  virtual void SetCurProgress(const std::string& type) = 0;

 protected:
  ~SecretroomProgress() = default;
};

}  // namespace game
