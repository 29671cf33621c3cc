#pragma once
// Facade of what the hint effects ask of the inventory bar: its scrolling and hiding. Each call
// does nothing while the bar is not loaded.
#include <string>

#include "game/widgets/interface_facade.hpp"

namespace game {

class EffectsFacade : public InterfaceFacade {
 public:
  explicit EffectsFacade(Interface& ui) : InterfaceFacade(ui) {}

  // Scrolls the bar so that the item's slot is among the visible ones.
  void InventoryShowObject(const std::string& item);
  // Asks the bar to hide after 0.1 s (it hides only in auto-hide mode with nothing holding it).
  void InventoryClose();
};

}  // namespace game
