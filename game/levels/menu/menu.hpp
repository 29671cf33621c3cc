#pragma once
// The menu level `menu`. Until the menu shell is built, its start only marks the menu level,
// writes the project record and shows where the player is.
#include "game/shared/runtime.hpp"

namespace game {

class Menu : public GameModule {
 public:
  static constexpr const char* kPath = "assets/levels/menu/mod_menu";
  static constexpr const char* kNotice = "txt_menu_notice";
  explicit Menu(Runtime& rt);
  void Start(engine::Json param);
};

}  // namespace game
