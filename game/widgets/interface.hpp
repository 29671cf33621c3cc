#pragma once
// The module `interface`: the widget registry with its layers (the widget layer and the top
// layer), what every widget shares (looks, frames, the open-overlay list), and one facade per
// widget family through which the rest of the game shows, hides and asks the widgets. Callers
// reach a facade through its accessor: `ui->inventory().InventoryItemAdd(...)`. Each facade
// publishes its functions on this module's table in its own constructor.
#include <functional>
#include <string>

#include "game/widgets/interface_buttons.hpp"
#include "game/widgets/interface_dialogs.hpp"
#include "game/widgets/interface_effects.hpp"
#include "game/widgets/interface_frame.hpp"
#include "game/widgets/interface_hopanels.hpp"
#include "game/widgets/interface_inventory.hpp"
#include "game/widgets/interface_notification.hpp"
#include "game/widgets/interface_speakers.hpp"
#include "game/widgets/interface_tutorial.hpp"
#include "game/widgets/interface_video.hpp"
#include "game/widgets/interface_window.hpp"
#include "game/widgets/registry.hpp"
#include "game/core/interface_calls.hpp"
#include "game/core/runtime.hpp"

namespace game {

class Interface : public GameModule, public InterfaceCalls {
 public:
  // widget registry
  // (registry.cpp) Registers the widget mapped to the id: loads its module (the path, or
  // "assets/shared/interface/<widget>") and calls its Init with the z-order (see
  // WidgetRegistry::NextZ). Answers false, with a warning in the log, for an id that maps to
  // no widget or a module that cannot be loaded.
  bool WidgetAdd(const std::string& id, std::optional<double> z = std::nullopt, const std::string& path = "");
  // Maps the id to the widget, then registers it with the z (0 when none).
  bool CustomWidgetAdd(const std::string& id, const std::string& path, const std::string& widget,
                       std::optional<double> z = std::nullopt);
  // The widget name of a registered id; "" when the id maps to none.
  std::string WidgetName(const std::string& id) const;
  // The loaded behaviour module of the id's widget, or null (not mapped or not loaded).
  engine::Module* WidgetModule(const std::string& id);
  template <class T> T* WidgetAs(const std::string& id) { return dynamic_cast<T*>(WidgetModule(id)); }
  // Input and visibility of the widget's root object; nothing when the widget is absent.
  // With the fade the alpha runs linearly to 1 or 0 in 0.6 s from its value, the object stays
  // visible meanwhile and takes the requested visibility at the end.
  static constexpr double kVisibleFade = 0.6;
  void WidgetSetInput(const std::string& id, bool on);
  void WidgetSetVisible(const std::string& id, bool visible, bool fade = false);
  // The same for the whole interface root.
  void InterfaceSetVisible(bool visible, bool fade = false);
  // Switches the input of the widget layer; while it is off the pause overlay hangs in the
  // interface root (with the layer's scale), so it keeps its input and size.
  void InterfaceSetInput(bool on);
  // (level_widgets.cpp) The widget set of a chapter and of the menu, registered in the order
  // that gives each widget its z-order. A chapter start loads its bonus rooms in
  // `before_secretroom`, between the global task panel and the replay result window.
  void RegisterChapterWidgets(const std::function<void()>& before_secretroom = {});
  void RegisterMenuWidgets();
  // Calls the widget's Destroy and deletes its root object; the id table and count stay.
  void WidgetRemove(const std::string& id);
  const WidgetRegistry& registry() const { return registry_; }
  const std::vector<std::string>& RegisteredWidgets() const override { return registry_.registered(); }

  // widget looks, frames and utilities
  // (interface_looks.cpp) Loads the look module of the widget `int_<name>` from
  // "assets/interface/<file>" (default `int_<name>_impl`), calls its Init, hangs its root
  // object `int_<name>_impl` under `int_<name>` and places it for the screen width. Null, with a
  // warning, when it cannot be loaded.
  engine::Module* LoadImplementation(const std::string& name, const std::string& file = "");
  // Places the look `int_<name>_impl`: with a direction, x = position + direction * half the
  // application width beyond 1024; then the look's own WideScreenUpdate, whatever the direction.
  void WideScreenUpdate(const std::string& name);
  // (FrameRequest: the wanted outer size, the corner pieces and the smallest middle piece.)
  // Lays out the nine-slice frame `grd_<frame>` (its 16 control points in the object's data
  // "grid_points", row by row, and its input rectangle) and the anchors `pnt_<frame><suffix>`
  // that exist. Answers the size used, raised to 2 * corner + middle where smaller.
  engine::Point FrameGridSet(const std::string& frame, const FrameRequest& request) override;
  // The frame size for a text of the drawn size, from the grid constants of the look module
  // (a fixed size wins; else text + border, raised to the minimum and cut to the maximum).
  engine::Point GetParamsForGrid(const std::string& look, double width, double height);
  // The drawn size of a text object's text (its string id resolved through the string table).
  engine::Point TextDrawnSize(const std::string& object) override;
  // The name after its first "_"; none when it has none.
  static std::optional<std::string> GetObjectName(const std::string& name);
  // "casual" for game mode 0, "adv" for every other mode.
  std::string GetGameModeDesc();
  // The distance between the field positions of two objects.
  double GetGlobalVector(const std::string& first, const std::string& last);

  // The open-overlay list (the last entry is the top), filled by the widgets that cover the
  // scene while shown. An empty name is ignored.
  void AddIntToList(const std::string& widget);
  // Removes the widget's own last entry (a widget only ever takes out what it put in); false
  // when it has none.
  bool RemoveIntFromList(const std::string& widget);
  const std::vector<std::string>& overlays() const { return overlays_; }
  // The top entry; empty when the list is empty.
  std::string GetIntShown() const { return overlays_.empty() ? std::string() : overlays_.back(); }
  // Asks the top overlay to close (SkipClick for "int_dialog_" widgets, else Hide) and answers
  // its name; its own hide takes the entry out. Empty when the list is empty.
  std::string HideInt();
  // The widget layer kOriginHub (InterfaceCalls) and the top layer `int_top` hang in the
  // engine's interface root, which Init fills at every start.
  static constexpr double kTopZ = 665;
  static constexpr const char* kPath = "assets/shared/interface/mod_interface";
  static constexpr const char* kTopHub = "int_top";
  // The item panel's count of items still to find: the panel sets it when shown (to the entries
  // it shows), the hidden-object finds lower it.
  struct ItemPanelRecord {
    int countdown = 0;
    // True once the list's end has run; a new list clears it.
    bool ended = false;
  };
  ItemPanelRecord itempanel;

  explicit Interface(Runtime& rt);
  void Init() override;

  // The widget-family facades.
  InventoryFacade& inventory() { return inventory_; }
  VideoFacade& video() { return video_; }
  EffectsFacade& effects() { return effects_; }
  WindowFacade& windows() { return windows_; }
  DialogFacade& dialogs() { return dialogs_; }
  TutorialFacade& tutorial() { return tutorial_; }
  FrameFacade& frame() { return frame_; }
  SpeakerFacade& speakers() { return speakers_; }
  NotificationFacade& notification() { return notification_; }
  ButtonsFacade& buttons() { return buttons_; }
  HoPanelFacade& hopanels() { return hopanels_; }

  // What the core calls (InterfaceCalls), through the facades.
  const std::vector<std::string>* WindowStack() override;
  void WindowShow(const std::string& module_path, const std::string& module_name, const std::string& window,
                  std::function<void()> on_open, engine::Point beg, engine::Point end) override;
  void WindowHide(const std::string& window) override;
  bool InventoryAutoHideGet() override;
  void InventoryAutoHideSet(bool autohide) override;
  void InventoryAutoHideLoad() override;
  void InventoryAutoHideSave() override;
  void WidgetsOffForBonusRoom() override;
  double ButtonHintGetTime() override;
  double ButtonSkipGetTime() override;
  void ButtonHintReload(double fraction) override;
  void ButtonSkipReload(double fraction) override;
  void StrategyGuideShow() override;
  void TutorialPopupHide() override;
  void ConstructFrameSubroom(double w, double h, bool free) override;
  std::string DialogVideoActive() override;

 private:
  friend class InterfaceFacade;
  void ExposeRegistry();
  void ExposeLooks();
  // A facade's entry in this module's table.
  void Publish(const std::string& op, Fn fn) { expose(op, std::move(fn)); }
  // The iPhone X squeeze and clip of a widget's root after its Init.
  void FitIphoneX(const std::string& widget);
  void SetVisible(const std::string& object, bool visible, bool fade);
  WidgetRegistry registry_;
  std::vector<std::string> overlays_;
  // Each publishes its own names; none depends on another while constructed.
  InventoryFacade inventory_{*this};
  VideoFacade video_{*this};
  EffectsFacade effects_{*this};
  WindowFacade windows_{*this};
  DialogFacade dialogs_{*this};
  TutorialFacade tutorial_{*this};
  FrameFacade frame_{*this};
  SpeakerFacade speakers_{*this};
  NotificationFacade notification_{*this};
  ButtonsFacade buttons_{*this};
  HoPanelFacade hopanels_{*this};
};

}  // namespace game
