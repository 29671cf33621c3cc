#pragma once
// The collectables room `rm_collectable`. Until the bonus rooms are built it is an empty room
// with its way out.
#include "game/shared/runtime.hpp"

namespace game {

class RmCollectable : public GameModule {
 public:
  static constexpr const char* kPath = "assets/levels/menu/rm_collectable/mod_collectable";
  static constexpr const char* kName = "rm_collectable";
  explicit RmCollectable(Runtime& rt);

  // Leaves for the room the core recorded, else for the extras room.
  void Hide();
};

}  // namespace game
