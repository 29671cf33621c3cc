#pragma once
// Facade of the inventory bar and the composite-item window. Each call does nothing, or answers
// its default, while its widget's module is not loaded.
#include <functional>
#include <string>
#include <vector>

#include "game/widgets/interface_facade.hpp"

namespace game {

class InventoryFacade : public InterfaceFacade {
 public:
  explicit InventoryFacade(Interface& ui);

  // The item flies from the scene object (none: no flight) into its slot, then on_arrive runs;
  // a second add raises its count. While the cheat panel runs a batch of progress events the
  // scene object is deleted and the item placed without a flight.
  void InventoryItemAdd(const std::string& item, const std::string& from = "", std::function<void()> on_arrive = {});
  // Takes the item out of the bar whatever its count.
  void InventoryItemRemove(const std::string& item);
  // Scrolls the bar so that the item is in view.
  void InventoryShowObject(const std::string& item);
  // Opens the bar as if the pointer rested on it.
  void InventoryOpen();
  // Asks the bar to hide (it stays open with auto-hide off).
  void InventoryClose();
  // The bar's items in slot order; empty without the bar.
  std::vector<std::string> InventoryItems();
  // Opens the composite-item window with the close-up "inv_complex_<x>" (only from hidden).
  void ComplexInvShow(const std::string& object);
  // Hides the window (only from fully shown).
  void ComplexInvHide();
  // The close-up in the window while it is fully shown, else "".
  std::string GetCurrentComplexInv();

  // The bar's auto-hide setting.
  // Writes the bar's auto-hide into the saved state (nothing without the bar).
  void InventoryAutoHideSave();
  // Applies the saved auto-hide to the bar and the lock button, without forcing the bar open.
  void InventoryAutoHideLoad();
  // The bar's auto-hide; true without the bar.
  bool InventoryAutoHideGet();
  // Sets the bar's auto-hide (force opens it at once when turning auto-hide off) and the lock
  // button's picture, each when its widget is loaded.
  void InventoryAutoHideSet(bool autohide, bool force = false);
};

}  // namespace game
