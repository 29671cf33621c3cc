#include "game/widgets/interface_effects.hpp"

#include "game/widgets/interface.hpp"

#include "game/widgets/int_inventory.hpp"

namespace game {

// The bar's own scrolling and hiding, when it offers them.
void EffectsFacade::InventoryShowObject(const std::string& item) {
  eng().modules().call(IntInventory::kObject, "ShowObject", {item});
}

// The pointer flag is cleared, as by the inventory facade: a hint opened the bar "as if hovered".
void EffectsFacade::InventoryClose() { eng().modules().call(IntInventory::kObject, "Hide", {false}); }

}  // namespace game
