/*
 * Keeps the inventory bar's input from before a hold in before_, which also tells whether a hold
 * is running: after two holds in a row a single release ends both.
 */
#include "game/widgets/inventory_input_hold.hpp"

#include "game/widgets/interface.hpp"
#include "game/widgets/widget_ids.hpp"

namespace game {

void InventoryInputHold::Hold(Interface& ui) {
  auto& scene = ui.eng().scene();
  const std::string bar = ui.WidgetName(widget::InterfaceWidget_Inventory);
  if (bar.empty() || !scene.exists(bar)) return;
  if (!before_) {
    const engine::Json input = scene.get_prop(bar, "input");
    before_ = input.is_boolean() && input.get<bool>();
  }
  // Stands outside the check above, so a repeated hold switches the bar off again even if its
  // input came on in between.
  ui.WidgetSetInput(widget::InterfaceWidget_Inventory, false);
}

void InventoryInputHold::Release(Interface& ui) {
  if (!before_) return;
  const bool input = *before_;
  before_.reset();
  auto& scene = ui.eng().scene();
  const std::string bar = ui.WidgetName(widget::InterfaceWidget_Inventory);
  // Switched on meanwhile (a panel that held it off has gone): it stays on.
  if (!bar.empty() && scene.exists(bar) && scene.get_prop(bar, "input") == false)
    ui.WidgetSetInput(widget::InterfaceWidget_Inventory, input);
}

}  // namespace game
