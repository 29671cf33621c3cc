// Facades of the inventory bar and the composite-item window, and the widget layer's input.
#include <stdexcept>

#include "game/shared/interface/int_complex_inv.hpp"
#include "game/shared/interface/int_inventory.hpp"
#include "game/shared/interface/interface.hpp"

namespace game {

// InventoryItemAdd gets its own wrapper because its last parameter is a C++ callback, which a
// table call cannot supply. The other functions are bound directly.
bool Interface::ExposeItems() {
  expose("InventoryItemAdd", [this](const engine::Args& a) {
    if (a.empty() || !a[0].is_string()) throw std::invalid_argument("InventoryItemAdd needs an item name");
    // A source that is left out or is not a string is passed on as empty text rather than refused;
    // only the item name is required.
    InventoryItemAdd(a[0].get<std::string>(), a.size() > 1 && a[1].is_string() ? a[1].get<std::string>() : "");
    return engine::Json();
  });
  expose("InventoryItemRemove", &Interface::InventoryItemRemove);
  expose("ComplexInvShow", &Interface::ComplexInvShow);
  expose("ComplexInvHide", &Interface::ComplexInvHide);
  expose("GetCurrentComplexInv", &Interface::GetCurrentComplexInv);
  return true;
}

// The bar takes over on_arrive. With no bar loaded the callback is dropped without being run, so a
// caller must not count on it to continue.
void Interface::InventoryItemAdd(const std::string& item, const std::string& from, std::function<void()> on_arrive) {
  auto* bar = module<IntInventory>(IntInventory::kObject);
  if (!bar) {
    eng().log().debug("InventoryItemAdd: no inventory bar is loaded; " + item + " is not added");
    return;
  }
  bar->AddObject(item, from, std::move(on_arrive));
}

void Interface::InventoryItemRemove(const std::string& item) {
  if (auto* bar = module<IntInventory>(IntInventory::kObject)) bar->DeleteObject(item);
}

void Interface::ComplexInvShow(const std::string& object) {
  if (auto* window = module<IntComplexInv>(IntComplexInv::kObject)) window->Show(object);
}

void Interface::ComplexInvHide() {
  if (auto* window = module<IntComplexInv>(IntComplexInv::kObject)) window->Hide();
}

// An empty result covers both no window and a window that is off screen. The null test has to come
// first, since the window is asked next.
std::string Interface::GetCurrentComplexInv() {
  auto* window = module<IntComplexInv>(IntComplexInv::kObject);
  return window && window->IsOnScreen() ? window->item() : std::string();
}


}  // namespace game
