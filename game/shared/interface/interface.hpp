#pragma once
// The widget registry `interface`. Until the interface framework is built it makes the top hub
// and the game's interface glue, and passes room changes on to the cheat panel.
#include <string>

#include "game/shared/runtime.hpp"

namespace game {

class Interface : public GameModule {
 public:
  static constexpr const char* kPath = "assets/shared/interface/mod_interface";
  static constexpr const char* kTopHub = "int_top";

  explicit Interface(Runtime& rt);
  void Init() override;

  void CheaterUpdateRoom(const std::string& room);
  void CheaterUpdateSubroom(const std::string& subroom);
  // Facades of the zoom-in frame and the tooltip popup (interface_rooms.cpp); each does nothing
  // while its widget is not loaded. Key lists: alpha and scale [{time, value, easing}],
  // position [{time, x, y, easing}].
  void ShowFrameSubroom(const engine::Json& alpha, const engine::Json& pos, const engine::Json& scale);
  void HideFrameSubroom(const engine::Json& alpha, const engine::Json& pos, const engine::Json& scale);
  // Sizes the frame for the subroom being opened and builds it.
  void ConstructFrameSubroom(std::optional<double> w, std::optional<double> h, const engine::Json& extended, bool free);
  void PopupHide();
  // Facades of the hint and skip buttons, the tooltip popup and the inventory bar's auto-hide
  // (interface_services.cpp). Each does nothing, or answers its default, while its widget's
  // module is not loaded.
  // Share of the hint recharge still to run (0 to 1).
  double ButtonHintGetTime();
  // Restarts the hint recharge with that share of the full time still to run.
  void ButtonHintReload(double fraction);
  // Skip recharge still to run divided by the full skip time of the last reload.
  double ButtonSkipGetTime();
  // Restarts the skip recharge from fraction times multiplier of the full skip time.
  void ButtonSkipReload(double fraction, std::optional<double> multiplier = std::nullopt);
  // Shows the tooltip popup with a text id and up to five parameters.
  void PopupShow(const std::string& text, const std::vector<std::string>& params = {});
  // Writes the bar's auto-hide into the saved state (nothing without the bar).
  void InventoryAutoHideSave();
  // Applies the saved auto-hide to the bar and the lock button, without forcing the bar open.
  void InventoryAutoHideLoad();
  // The bar's auto-hide; true without the bar.
  bool InventoryAutoHideGet();
  // Sets the bar's auto-hide (force opens it at once when turning auto-hide off) and the lock
  // button's picture, each when its widget is loaded.
  void InventoryAutoHideSet(bool autohide, bool force = false);

  // facades: inventory and composite-item window (placeholders until the panels exist)

  // facades: black-bar text, tutorial box, video dialog, text dialog

  // facades: hint effects and scroll arrows
};

}  // namespace game
