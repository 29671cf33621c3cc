#pragma once
// The credits room `rm_credits`: until the credits are built, only the way out.
#include "game/shared/runtime.hpp"

namespace game {

class RmCredits : public GameModule {
 public:
  static constexpr const char* kPath = "assets/levels/menu/rm_credits/mod_credits";

  explicit RmCredits(Runtime& rt);
  // Stops the music; in the menu level back to the main menu; in a chapter back to the recorded
  // room while the story goes on, else to the main menu.
  void Exit();
};

}  // namespace game
