#pragma once
// The widget registry `interface`. Until the interface framework is built it makes the top hub
// and the game's interface glue, and passes room changes on to the cheat panel.
#include <string>

#include "game/shared/interface/registry.hpp"
#include "game/shared/runtime.hpp"

namespace game {

class Interface : public GameModule {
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
  // (level_widgets.cpp) The widget set of a chapter and of the menu, registered in the order
  // that gives each widget its z-order.
  void RegisterChapterWidgets();
  void RegisterMenuWidgets();
  // Calls the widget's Destroy and deletes its root object; the id table and count stay.
  void WidgetRemove(const std::string& id);
  const WidgetRegistry& registry() const { return registry_; }

  // widget looks, frames and utilities
  // (interface_looks.cpp) Loads the look module of the widget `int_<name>` from
  // "assets/interface/<file>" (default `int_<name>_impl`), calls its Init, hangs its root
  // object `int_<name>_impl` under `int_<name>` and places it for the screen width. Null, with a
  // warning, when it cannot be loaded.
  engine::Module* LoadImplementation(const std::string& name, const std::string& file = "");
  // Places the look `int_<name>_impl`: with a direction, x = position + direction * half the
  // application width beyond 1024; then the look's own WideScreenUpdate, whatever the direction.
  void WideScreenUpdate(const std::string& name);
  struct FrameRequest {
    double grid_w = 0, grid_h = 0;      // wanted outer size
    double corner_w = 0, corner_h = 0;  // corner pieces
    double mid_w = 0, mid_h = 0;        // smallest middle piece
  };
  // Lays out the nine-slice frame `grd_<frame>` (its 16 control points in the object's data
  // "grid_points", row by row, and its input rectangle) and the anchors `pnt_<frame><suffix>`
  // that exist. Answers the size used, raised to 2 * corner + middle where smaller.
  engine::Point FrameGridSet(const std::string& frame, const FrameRequest& request);
  // The frame size for a text of the drawn size, from the grid constants of the look module
  // (a fixed size wins; else text + border, raised to the minimum and cut to the maximum).
  engine::Point GetParamsForGrid(const std::string& look, double width, double height);
  // The drawn size of a text object's text (its string id resolved through the string table).
  engine::Point TextDrawnSize(const std::string& object);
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
  // The widget layer (the field `originhub`): every widget's root hangs there. It and the top
  // layer `int_top` hang in the engine's interface root, which Init fills at every start.
  static constexpr const char* kOriginHub = "int_originhub";
  static constexpr double kTopZ = 665;

 private:
  void ExposeRegistry();
  void ExposeLooks();
  // The iPhone X squeeze and clip of a widget's root after its Init.
  void FitIphoneX(const std::string& widget);
  void SetVisible(const std::string& object, bool visible, bool fade);
  WidgetRegistry registry_;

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
  // (interface_items.cpp) Each does nothing, or answers its default, while its widget's
  // module is not loaded.
  // The item flies from the scene object (none: no flight) into its slot, then on_arrive runs;
  // a second add raises its count; the item is made draggable.
  void InventoryItemAdd(const std::string& item, const std::string& from = "", std::function<void()> on_arrive = {});
  // Takes the item out of the bar whatever its count.
  void InventoryItemRemove(const std::string& item);
  // Opens the composite-item window with the close-up "inv_complex_<x>" (only from hidden).
  void ComplexInvShow(const std::string& object);
  // Hides the window (only from fully shown).
  void ComplexInvHide();
  // The close-up in the window while it is fully shown, else "".
  std::string GetCurrentComplexInv();
  // Switches the input of the whole widget layer.
  void InterfaceSetInput(bool on);

 private:
  // Publishes the facades above in the module's table while the module is constructed.
  bool ExposeItems();
  bool items_exposed_ = ExposeItems();

 public:

  // facades: black-bar text, tutorial box, video dialog, text dialog
  // The name of the video object the video dialog is showing; empty when none (or without
  // the dialog).
  std::string GetDialogVideoActive();
  // (interface_texts.cpp) Each forwards to its widget ("int_blackbartext", "int_tutorial",
  // "int_dialog_video") when that widget's module is loaded, and keeps the record below, which
  // the terminal and tests read whether or not the widget is there.
  // The narration bar: the text id, with the bar's extended parameters ({"character": n}).
  void BBTShow(const std::string& text, const engine::Json& params = engine::Json());
  void BBTHide();
  // The tutorial box: the text id at (x, y) with arrows [{pos_x, pos_y, ang}], blocking input
  // per input_block.
  void TutorialShow(const std::string& text, int input_block, double x = 512, double y = 384,
                    const engine::Json& arrows = engine::Json(), bool force = false);
  void TutorialHide(bool force = false);
  // The video dialog hosts the object (input block 0 or 1); its Skip shows skip_delay seconds
  // after the 0.6 s fade-in and takes clicks after its own 0.3 s fade (at the fade-in's end
  // with no delay). A show while an object is hosted changes only the inventory's input.
  static constexpr double kVideoDialogFade = 0.6;
  static constexpr double kVideoSkipFade = 0.3;
  void DialogVideoShow(const std::string& object, int input_block, std::function<void()> on_skip, double skip_delay);
  void DialogVideoHide();
  // The Skip press: the click sound and the skip callback, while an object is hosted and Skip
  // takes clicks. Answers whether it skipped.
  bool DialogVideoSkip();
  void DialogVideoSubtitleShow(const std::string& text);
  void DialogVideoSubtitleHide();

  struct TextsShown {
    std::string bbt;  // the narration text on the bar; empty after a hide
    engine::Json bbt_params;
    std::string tutorial;  // the tutorial box's text; empty after a hide
    int tutorial_input = 0;
    engine::Point tutorial_pos{512, 384};
    engine::Json tutorial_arrows;
    std::string video;  // the object the video dialog hosts; empty when none
    int video_input_block = 0;
    double video_skip_at = 0;  // clock time from which Skip takes clicks
    std::string subtitle;      // the video dialog's subtitle line; empty after a hide
  };
  const TextsShown& texts_shown() const { return shown_; }

 private:
  bool ExposeTexts();
  bool texts_exposed_ = ExposeTexts();
  TextsShown shown_;
  std::function<void()> video_skip_;

 public:

  // facades: hint effects and scroll arrows
  // (int_effects.cpp) Each does nothing while the inventory bar is not loaded.
  // Scrolls the bar so that the item's slot is among the visible ones.
  void InventoryShowObject(const std::string& item);
  // Asks the bar to hide after 0.1 s (it hides only in auto-hide mode with nothing holding it).
  void InventoryClose();

  // facades: window stack
  // (interface_window.cpp) Each does nothing while the window stack is not registered.
  // Opens the window of the module (loaded and set up first when it is not loaded) on top of
  // the stack, growing from beg to end (both (512, 384) when absent); on_open runs at once.
  void WindowShow(const std::string& module_path, const std::string& module_name, const std::string& window,
                  std::function<void()> on_open = {}, std::optional<engine::Point> beg = std::nullopt,
                  std::optional<engine::Point> end = std::nullopt);
  // Closes the named window.
  void WindowHide(const std::string& window);

 private:
  std::vector<std::string> overlays_;

 public:
  // facades: text dialog and hidden-object win dialog

  // facades: tutorial box and tooltip popup

  // facades: zoom-in frame

  // facades: character and story dialogs

  // facades: pause overlay, loading screen and notification panel

  // facades: help buttons, guide, map, cheat panel and hover fades
  // (interface_buttons.cpp) Show and Hide of the help buttons of the mini-game frame.
  void ButtonHintShow();
  void ButtonHintHide();
  void ButtonSkipShow();
  void ButtonSkipHide();
  void ButtonInfoShow();
  // Also closes the text dialog (a rules text goes with its button), with or without the button.
  void ButtonInfoHide();
  void ButtonResetShow();
  void ButtonResetHide();
  // The guide opens on the page; without one on the last page shown, else the contents (-1).
  void StrategyGuideShow(std::optional<int> page = std::nullopt);
  void MapShow();
  void CheaterStep();
  // Hover on an interface button: the hand cursor and the focus sprite (given, else
  // `spr_<sender after its first "_">_focus`) fading to 1 in the share of 0.3 s still to go;
  // the leave fades it to 0 the same way with the default cursor.
  static constexpr double MOUSE_OVER_ANIM_TIME = 0.3;
  void ButtonMouseEnterAnim(const std::string& sender, const std::string& anim = "", const std::string& focus = "");
  void ButtonMouseLeaveAnim(const std::string& sender, const std::string& anim = "", const std::string& focus = "");

 private:
  bool ExposeButtons();
  bool buttons_exposed_ = ExposeButtons();
  void HoverFade(const std::string& sender, const std::string& focus, bool enter);

 public:
};

}  // namespace game
