// Facades of the hint and skip buttons and the inventory bar's auto-hide.
// Each looks its widget's module up at the moment of the call.
#include <cmath>

#include "engine/profiles.hpp"
#include "game/shared/interface/interface.hpp"

namespace game {

namespace {
constexpr const char* kHintButton = "int_button_hint";
constexpr const char* kSkipButton = "int_button_skip";
constexpr const char* kInventory = "int_inventory";
constexpr const char* kLockButton = "int_button_lock";

double fraction_or_zero(const std::optional<engine::Json>& r) {
  if (!r || !r->is_number()) return 0;
  const double v = r->get<double>();
  return std::isfinite(v) ? v : 0;
}
}  // namespace

double Interface::ButtonHintGetTime() { return fraction_or_zero(eng().modules().call(kHintButton, "GetTime")); }

void Interface::ButtonHintReload(double fraction) { eng().modules().call(kHintButton, "Reload", {fraction}); }

double Interface::ButtonSkipGetTime() { return fraction_or_zero(eng().modules().call(kSkipButton, "GetTime")); }

void Interface::ButtonSkipReload(double fraction, std::optional<double> multiplier) {
  eng().modules().call(kSkipButton, "Reload", {fraction, multiplier.value_or(1)});
}

bool Interface::InventoryAutoHideGet() {
  const auto r = eng().modules().call(kInventory, "GetAutohide");
  if (!r) return true;
  return r->is_boolean() ? r->get<bool>() : (r->is_number() && r->get<double>() != 0);
}

void Interface::InventoryAutoHideSet(bool autohide, bool force) {
  auto& modules = eng().modules();
  modules.call(kInventory, "SetAutohide", {autohide, force});
  modules.call(kLockButton, "SetLock", {autohide});
}

void Interface::InventoryAutoHideSave() {
  // Without the bar there is no setting to keep: the player's saved choice stays as it is.
  if (!eng().modules().has_op(kInventory, "GetAutohide")) return;
  engine::Json& vy = eng().profiles().vy_global();
  if (!vy.is_object()) return;
  vy["inventory_autohide"] = InventoryAutoHideGet();
}

void Interface::InventoryAutoHideLoad() {
  const engine::Json& vy = eng().profiles().vy_global();
  bool autohide = false;
  if (vy.is_object()) {
    auto it = vy.find("inventory_autohide");
    if (it != vy.end() && it->is_boolean()) autohide = it->get<bool>();
  }
  InventoryAutoHideSet(autohide, false);
}

}  // namespace game
