#include "game/shared/interface/interface_effects.hpp"

#include "game/shared/interface/interface.hpp"

#include "game/shared/interface/int_inventory.hpp"

namespace game {

// The bar's own scrolling and hiding, when it offers them.
void EffectsFacade::InventoryShowObject(const std::string& item) {
  eng().modules().call(IntInventory::kObject, "ShowObject", {item});
}

void EffectsFacade::InventoryClose() { eng().modules().call(IntInventory::kObject, "Hide"); }

}  // namespace game
