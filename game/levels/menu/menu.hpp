#pragma once
// The menu level `menu`: registers the menu's widgets and starts through the core's menu loader
// (profile repair, the menu rooms, intro or main menu), then writes the project record. Until
// the menu shell is built, its rooms offer only what the core and the dialogs call.
#include <string>
#include <vector>

#include "game/shared/runtime.hpp"

namespace game {

class Menu : public GameModule {
 public:
  static constexpr const char* kPath = "assets/levels/menu/mod_menu";
  static constexpr const char* kNotice = "txt_menu_notice";
  // The menu rooms, in the order they are set up.
  static const std::vector<std::string> kRooms;
  explicit Menu(Runtime& rt);
  void Start(engine::Json param);
};

}  // namespace game
