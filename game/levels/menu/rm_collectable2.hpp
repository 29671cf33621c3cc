#pragma once
// The picture-puzzle room `rm_collectable2`. Until the bonus rooms are built it offers only its
// save button, which asks whether to save the picture.
#include "game/shared/runtime.hpp"

namespace game {

class RmCollectable2 : public GameModule {
 public:
  static constexpr const char* kPath = "assets/levels/menu/rm_collectable2/mod_collectable2";
  static constexpr const char* kName = "rm_collectable2";
  explicit RmCollectable2(Runtime& rt);

  // The game click sound, then the message dialog "savecart2".
  void SavePicture();
};

}  // namespace game
