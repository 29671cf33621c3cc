#pragma once
// What the core calls on the interface, which sits in the layer above it (game/widgets/): the
// module `interface` implements it and is found by that name (module_name::kInterface).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/value.hpp"

namespace game {

class InterfaceCalls {
 public:
  // The widget layer (the field `originhub`): every widget's root hangs there.
  static constexpr const char* kOriginHub = "int_originhub";
  struct FrameRequest {
    double grid_w = 0, grid_h = 0;      // wanted outer size
    double corner_w = 0, corner_h = 0;  // corner pieces
    double mid_w = 0, mid_h = 0;        // smallest middle piece
  };

  // The module names of the widgets registered in this level.
  virtual const std::vector<std::string>& RegisteredWidgets() const = 0;
  // Lays out the nine-slice frame `grd_<frame>`; answers the size used.
  virtual engine::Point FrameGridSet(const std::string& frame, const FrameRequest& request) = 0;
  // The drawn size of a text object's text as shown: its string with its parameters filled in.
  virtual engine::Point TextDrawnSize(const std::string& object) = 0;

  // The window stack's windows, bottom first; null while no stack is loaded.
  virtual const std::vector<std::string>* WindowStack() = 0;
  // Opens the module's window on top of the stack, growing from beg to end; on_open runs at once.
  virtual void WindowShow(const std::string& module_path, const std::string& module_name, const std::string& window,
                          std::function<void()> on_open, engine::Point beg, engine::Point end) = 0;
  virtual void WindowHide(const std::string& window) = 0;

  // The inventory bar's auto-hide: read, switched, loaded from and saved into the profile.
  virtual bool InventoryAutoHideGet() = 0;
  virtual void InventoryAutoHideSet(bool autohide) = 0;
  virtual void InventoryAutoHideLoad() = 0;
  virtual void InventoryAutoHideSave() = 0;
  // A way into a bonus room: the chapter's widgets and the item bar take no input and the
  // composite-item window closes.
  virtual void WidgetsOffForBonusRoom() = 0;

  // The hint and skip buttons' charge, as a share of the full charge.
  virtual double ButtonHintGetTime() = 0;
  virtual double ButtonSkipGetTime() = 0;
  virtual void ButtonHintReload(double fraction) = 0;
  virtual void ButtonSkipReload(double fraction) = 0;
  virtual void StrategyGuideShow() = 0;
  // The tap popup of the tutorial widget.
  virtual void TutorialPopupHide() = 0;
  // The zoom-in frame around a subroom of the drawn size.
  virtual void ConstructFrameSubroom(double w, double h, bool free) = 0;
  // The video the video dialog plays; empty when none.
  virtual std::string DialogVideoActive() = 0;

 protected:
  ~InterfaceCalls() = default;
};

}  // namespace game
