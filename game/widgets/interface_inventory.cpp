/*
 * Gives callers one entry to the inventory bar and the complex inventory window, and carries the
 * auto-hide setting between the bar and the player's profile. The bar and the window are looked up
 * by type at each call, and a request to one that is not loaded has no effect. The auto-hide
 * functions call the bar by operation name instead. Loading ends in InventoryAutoHideSet and
 * saving reads through InventoryAutoHideGet, so those two are the only places where the setting
 * touches the widgets.
 */
#include "game/widgets/interface_inventory.hpp"

#include <stdexcept>

#include "engine/profiles.hpp"
#include "game/core/cheat_hooks.hpp"
#include "game/widgets/int_complex_inv.hpp"
#include "game/widgets/int_inventory.hpp"
#include "game/widgets/interface.hpp"
#include "game/core/module_names.hpp"

namespace game {

namespace {
constexpr const char* kInventory = "int_inventory";
constexpr const char* kLockButton = "int_button_lock";
}  // namespace

InventoryFacade::InventoryFacade(Interface& ui) : InterfaceFacade(ui) {
  // A second argument that is not a string counts as no source object. The arrival callback cannot
  // be passed by name, so only C++ callers can use it.
  expose("InventoryItemAdd", [this](const engine::Args& a) {
    if (a.empty() || !a[0].is_string()) throw std::invalid_argument("InventoryItemAdd needs an item name");
    InventoryItemAdd(a[0].get<std::string>(), a.size() > 1 && a[1].is_string() ? a[1].get<std::string>() : "");
    return engine::Json();
  });
  expose("InventoryItemRemove", &InventoryFacade::InventoryItemRemove);
  expose("InventoryShowObject", &InventoryFacade::InventoryShowObject);
  expose("InventoryOpen", &InventoryFacade::InventoryOpen);
  expose("InventoryClose", &InventoryFacade::InventoryClose);
  expose("InventoryItems", [this](const engine::Args&) {
    engine::Json list = engine::Json::array();
    for (const std::string& item : InventoryItems()) list.push_back(item);
    return list;
  });
  // The name is accepted and answers null without doing anything, so a call to it still finds a
  // function.
  expose("ObjDoNotDrop", [](const engine::Args&) { return engine::Json(); });
  expose("InventoryAutoHideGet", &InventoryFacade::InventoryAutoHideGet);
  expose("InventoryAutoHideSet", &InventoryFacade::InventoryAutoHideSet);
  expose("InventoryAutoHideSave", &InventoryFacade::InventoryAutoHideSave);
  expose("InventoryAutoHideLoad", &InventoryFacade::InventoryAutoHideLoad);
  expose("ComplexInvShow", &InventoryFacade::ComplexInvShow);
  expose("ComplexInvHide", &InventoryFacade::ComplexInvHide);
  expose("GetCurrentComplexInv", &InventoryFacade::GetCurrentComplexInv);
}

// Hands the item to the bar along with the object it flies from and the callback. With no bar
// loaded the function returns early and on_arrive is not called, so callers must not rely on it
// for work that has to happen.
void InventoryFacade::InventoryItemAdd(const std::string& item, const std::string& from, std::function<void()> on_arrive) {
  auto* bar = module<IntInventory>(IntInventory::kObject);
  if (!bar) {
    eng().log().debug("InventoryItemAdd: no inventory bar is loaded; " + item + " is not added");
    return;
  }
  std::string flying = from;
  // The cheat panel marking a batch of events done: nothing flies.
  const auto* cheater = module<CheatHooks>(module_name::kCheater);
  if (!flying.empty() && cheater && cheater->ProgressRunning()) {
    // The source object is removed here because the bar is given an empty source and no longer
    // learns of the object, which would otherwise stay in the scene.
    if (eng().scene().exists(flying)) eng().scene().remove(flying);
    flying.clear();
  }
  bar->AddObject(item, flying, std::move(on_arrive));
}

void InventoryFacade::InventoryShowObject(const std::string& item) {
  if (auto* bar = module<IntInventory>(IntInventory::kObject)) bar->ShowObject(item);
}

void InventoryFacade::InventoryOpen() {
  if (auto* bar = module<IntInventory>(IntInventory::kObject)) bar->Show(true);
}

void InventoryFacade::InventoryClose() {
  if (auto* bar = module<IntInventory>(IntInventory::kObject)) bar->Hide(false);
}

// The names come back in the bar's own order as copies, so changing the result does not affect the
// bar; without a bar the result is empty.
std::vector<std::string> InventoryFacade::InventoryItems() {
  std::vector<std::string> out;
  if (auto* bar = module<IntInventory>(IntInventory::kObject))
    for (const auto& item : bar->items()) out.push_back(item.name);
  return out;
}

void InventoryFacade::InventoryItemRemove(const std::string& item) {
  if (auto* bar = module<IntInventory>(IntInventory::kObject)) bar->DeleteObject(item);
}

void InventoryFacade::ComplexInvShow(const std::string& object) {
  if (auto* window = module<IntComplexInv>(IntComplexInv::kObject)) window->Show(object);
}

void InventoryFacade::ComplexInvHide() {
  if (auto* window = module<IntComplexInv>(IntComplexInv::kObject)) window->Hide();
}

// An empty string means that no window is loaded or that it is not on screen; the name of a hidden
// window is not reported.
std::string InventoryFacade::GetCurrentComplexInv() {
  auto* window = module<IntComplexInv>(IntComplexInv::kObject);
  return window && window->IsOnScreen() ? window->GetCurrentName() : std::string();
}

// With no answer from the bar auto-hide counts as on. A boolean is taken as it is, a number is on
// unless it is 0, and any other value is off.
bool InventoryFacade::InventoryAutoHideGet() {
  const auto r = eng().modules().call(kInventory, "GetAutohide");
  if (!r) return true;
  return r->is_boolean() ? r->get<bool>() : (r->is_number() && r->get<double>() != 0);
}

// The bar and the lock button are set together so that the button keeps matching the bar; setting
// the bar alone would let them drift apart. Only the bar receives force.
void InventoryFacade::InventoryAutoHideSet(bool autohide, bool force) {
  auto& modules = eng().modules();
  modules.call(kInventory, "SetAutohide", {autohide, force});
  modules.call(kLockButton, "SetLock", {autohide});
}

void InventoryFacade::InventoryAutoHideSave() {
  // Without the bar there is no setting to keep: the player's saved choice stays as it is.
  if (!eng().modules().has_op(kInventory, "GetAutohide")) return;
  engine::Json& vy = eng().profiles().vy_global();
  if (!vy.is_object()) return;
  vy["inventory_autohide"] = InventoryAutoHideGet();
}

// Starts from off and takes the saved value only if it is a boolean, so a new profile, or one
// holding the number 1, gives off. The result is applied even when nothing was saved, which resets
// the bar and the lock button to a known state.
void InventoryFacade::InventoryAutoHideLoad() {
  const engine::Json& vy = eng().profiles().vy_global();
  bool autohide = false;
  if (vy.is_object()) {
    auto it = vy.find("inventory_autohide");
    if (it != vy.end() && it->is_boolean()) autohide = it->get<bool>();
  }
  InventoryAutoHideSet(autohide, false);
}

}  // namespace game
