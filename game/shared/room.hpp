#pragma once
// The room module `room`: which room is on screen. Until room switching is built it only
// answers the room on screen, which stays empty (no level enters rooms yet).
#include <string>

#include "game/shared/runtime.hpp"

namespace game {

class Room : public GameModule {
 public:
  static constexpr const char* kPath = "assets/shared/mod_room";
  explicit Room(Runtime& rt) : GameModule("room", rt) { expose("GetCurrentRoom", &Room::GetCurrentRoom); }
  // The room on screen ("" before the level's first room).
  std::string GetCurrentRoom() { return on_screen_; }

 private:
  std::string on_screen_;
};

}  // namespace game
