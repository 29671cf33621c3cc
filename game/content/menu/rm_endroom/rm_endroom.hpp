#pragma once
// The end room `rm_endroom`, which every chapter loads beside the credits. Nothing switches to
// it; entered, it hides the game's buttons and the inventory and offers the way back to the
// main menu.
#include <array>

#include "game/core/runtime.hpp"

namespace game {

class RmEndroom : public GameModule {
 public:
  static constexpr const char* kPath = "assets/levels/menu/rm_endroom/mod_endroom";
  static constexpr const char* kName = "rm_endroom";
  static constexpr const char* kExitFocus = "spr_endroom_exit_focus";
  // The widgets the room takes the input from; all but the first are hidden too.
  static constexpr std::array<const char*, 6> kWidgets = {
      "InterfaceWidget_Achiev", "InterfaceWidget_Inventory", "InterfaceWidget_BtnHint",
      "InterfaceWidget_BtnGuide", "InterfaceWidget_BtnMap",   "InterfaceWidget_BtnMenu"};

  explicit RmEndroom(Runtime& rt);
  void Init() override {}
  void PreOpen();
  void PreClose();
  // In the menu level a plain switch to the main menu, in a chapter the menu level afresh.
  void Exit();
  void MouseEnterBack();
  void MouseLeaveBack();

 private:
  void SetWidgets(bool on);
};

}  // namespace game
