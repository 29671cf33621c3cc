// Facades of the inventory bar and the composite-item window, and the widget layer's input.
#include <stdexcept>

#include "game/shared/interface/int_complex_inv.hpp"
#include "game/shared/interface/int_inventory.hpp"
#include "game/shared/interface/interface.hpp"

namespace game {

bool Interface::ExposeItems() {
  expose("InventoryItemAdd", [this](const engine::Args& a) {
    if (a.empty() || !a[0].is_string()) throw std::invalid_argument("InventoryItemAdd needs an item name");
    InventoryItemAdd(a[0].get<std::string>(), a.size() > 1 && a[1].is_string() ? a[1].get<std::string>() : "");
    return engine::Json();
  });
  expose("InventoryItemRemove", &Interface::InventoryItemRemove);
  expose("ComplexInvShow", &Interface::ComplexInvShow);
  expose("ComplexInvHide", &Interface::ComplexInvHide);
  expose("GetCurrentComplexInv", &Interface::GetCurrentComplexInv);
  expose("InterfaceSetInput", &Interface::InterfaceSetInput);
  return true;
}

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

std::string Interface::GetCurrentComplexInv() {
  auto* window = module<IntComplexInv>(IntComplexInv::kObject);
  return window && window->IsOnScreen() ? window->item() : std::string();
}

void Interface::InterfaceSetInput(bool on) {
  auto& scene = eng().scene();
  scene.set_prop(kOriginHub, "input", on);
  // The pause overlay keeps its input and its size while the other widgets take none.
  constexpr const char* kPause = "int_pause";
  if (!scene.exists(kPause)) return;
  if (!on) {
    const engine::ObjectId hub = scene.find(kOriginHub);
    const double sx = scene.num(hub, engine::Prop::ScaleX), sy = scene.num(hub, engine::Prop::ScaleY);
    scene.attach(kPause, engine::Scene::kInterfaceLayer);
    scene.set_many({{kPause, {{"scale_x", sx}, {"scale_y", sy}}}});
  } else if (scene.parent_of(kPause) != kOriginHub) {
    scene.attach(kPause, kOriginHub);
    scene.set_many({{kPause, {{"scale_x", 1}, {"scale_y", 1}}}});
  }
}

}  // namespace game
