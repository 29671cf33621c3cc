#pragma once
// The module `interface`: the widget registry with its layers (the widget layer and the top
// layer), what every widget shares (looks, frames, the open-overlay list) and the facades through
// which the rest of the game shows, hides and asks the widgets, grouped by widget below.
#include <map>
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
  // Switches the input of the widget layer; while it is off the pause overlay hangs in the
  // interface root (with the layer's scale), so it keeps its input and size.
  void InterfaceSetInput(bool on);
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
  // (interface_services.cpp) The bar's auto-hide setting.
  // Writes the bar's auto-hide into the saved state (nothing without the bar).
  void InventoryAutoHideSave();
  // Applies the saved auto-hide to the bar and the lock button, without forcing the bar open.
  void InventoryAutoHideLoad();
  // The bar's auto-hide; true without the bar.
  bool InventoryAutoHideGet();
  // Sets the bar's auto-hide (force opens it at once when turning auto-hide off) and the lock
  // button's picture, each when its widget is loaded.
  void InventoryAutoHideSet(bool autohide, bool force = false);

 private:
  // Publishes the facades above in the module's table while the module is constructed.
  bool ExposeItems();
  bool items_exposed_ = ExposeItems();

 public:

  // facades: video dialog and black-bar narration
  // (interface_video.cpp) Each looks its widget ("int_blackbartext", "int_dialog_video") up at
  // the call and does nothing (logged), or answers its default, when it is not loaded.
  // The narration bar shows the text id, or replaces its text with it. The extended record
  // (null: an empty record) goes with it; its "character" n puts character icon n beside the text.
  void BBTShow(const std::string& text, const engine::Json& params = engine::Json());
  void BBTHide();
  // Switches the inventory bar's input off, then the video dialog holds the object (input
  // block 0 or 1) with its skip callback and skip delay. The bar's input state from before
  // is kept for DialogVideoHide (the first show of a run of shows keeps it).
  void DialogVideoShow(const std::string& object, int input_block, std::function<void()> on_skip, double skip_delay);
  // Gives the inventory bar back the input state it had before DialogVideoShow (unless someone
  // switched it on meanwhile), then the video dialog's Hide.
  void DialogVideoHide();
  // The skip press as the player makes it: only while the skip button takes clicks (shown,
  // active and taking input). Answers whether it was pressed.
  bool DialogVideoSkip();
  void DialogVideoSubtitleShow(const std::string& text);
  void DialogVideoSubtitleHide();
  // The object the video dialog holds; empty when none (or without the dialog).
  std::string GetDialogVideoActive();

 private:
  bool ExposeTexts();
  bool texts_exposed_ = ExposeTexts();
  // The inventory bar's input before the video dialog switched it off; none while not held off.
  std::optional<bool> video_inventory_input_;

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
  // (interface_dialogs.cpp) Each does nothing while its widget's module is not loaded.
  static constexpr double kDialogX = 512, kDialogY = 384;
  // The text dialog with the text id centred at (x, y) of the field; the extended parameters
  // have no effect.
  void DialogShow(const std::string& text, double x = kDialogX, double y = kDialogY,
                  const engine::Json& extended = engine::Json());
  void DialogHide(const engine::Json& extended = engine::Json());
  // The win dialog with the picture "spr_<scene>_win" of the room on screen (its name after
  // the first "_"); a room without a scene part shows nothing (logged).
  void DialogHoShow();

 private:
  bool ExposeDialogs();
  bool dialogs_exposed_ = ExposeDialogs();

 public:

  // facades: tutorial box and tooltip popup
  // (interface_tutorial.cpp) The tutorial box shows the text id at (x, y) with arrows
  // [{pos_x, pos_y, ang}] (null: the entry of tutorial_arrows_show for the text, used once),
  // blocking the scene per input_block. While a box is active it is asked to hide and the call
  // repeats every 0.1 s on the box's timer until the box has closed; a later request replaces a
  // waiting one. With force the call never waits and the new box counts as shown at once.
  void TutorialShow(const std::string& text, bool input_block = false, double x = 512, double y = 384,
                    const engine::Json& arrows = engine::Json(), bool force = false);
  // The box's Hide; with force it counts as closed at once.
  void TutorialHide(bool force = false);
  // Arrows by tutorial text id for a TutorialShow without arrows of its own.
  std::map<std::string, engine::Json, std::less<>> tutorial_arrows_show;
  // (interface_popup.cpp) Shows the tooltip popup with a text id and up to five parameters.
  void PopupShow(const std::string& text, const std::vector<std::string>& params = {});
  // Hides it, also one still waiting for its delay.
  void PopupHide();

 private:
  bool ExposeTutorial();
  bool tutorial_exposed_ = ExposeTutorial();

 public:

  // facades: zoom-in frame
  // (interface_rooms.cpp) Each does nothing while the frame is not loaded. Key lists: alpha
  // and scale [{time, value, easing}], position [{time, x, y, easing}].
  void ShowFrameSubroom(const engine::Json& alpha, const engine::Json& pos, const engine::Json& scale);
  void HideFrameSubroom(const engine::Json& alpha, const engine::Json& pos, const engine::Json& scale);
  // Sizes the frame for the subroom being opened and builds it: a scrolling subroom 512 along
  // its axis (its arrows set by the game services), else its crop rectangle, else its input
  // rectangle, else the given size. The scroll arrows and gates are hidden first in any case.
  void ConstructFrameSubroom(std::optional<double> w, std::optional<double> h, const engine::Json& extended, bool free);
  // The frame's BlockClose: while set, its close button and close field send nothing.
  void BlockSubroomClose(bool flag);

 private:
  bool ExposeFrame();
  bool frame_exposed_ = ExposeFrame();

 public:

  // facades: character and story dialogs
  // (interface_story.cpp) The inventory bar's input goes off at a dialog's show, also when the
  // dialog is not loaded, and its hide gives the bar the input it had before the first show
  // (unless something switched it on meanwhile). A show the dialog refuses changes nothing.
  // The character dialog's Show with the phrase and the speaker object; the callbacks drive the
  // conversation (they show the next phrase or hide the dialog).
  void DialogCharacterShow(const std::string& speaker, const std::string& text, std::function<void()> on_continue = {},
                           std::function<void()> on_skip = {}, std::optional<double> x = std::nullopt,
                           std::optional<double> y = std::nullopt);
  void DialogCharacterHide();
  // The story dialog's Show: Skip appears skip_delay seconds after the fade-in (0: at once);
  // the show-character flag has no effect.
  void DialogStoryShow(const std::string& speaker, const std::string& text, std::function<void()> on_continue = {},
                       std::function<void()> on_skip = {}, double skip_delay = 0, bool show_character = false);
  void DialogStoryHide();

 private:
  bool ExposeCharacterStory();
  bool character_story_exposed_ = ExposeCharacterStory();
  // Takes the bar's input off for a dialog (these two and the video dialog); `before` keeps the
  // input of its first show.
  void HoldInventoryInput(std::optional<bool>& before);
  // Gives the bar the kept input back, unless it is on again already.
  void ReleaseInventoryInput(std::optional<bool>& before);
  std::optional<bool> character_inventory_input_, story_inventory_input_;

 public:

  // facades: pause overlay, loading screen and notification panel
  // (interface_overlays.cpp) Registers the notification panel under
  // InterfaceWidget_PanelNotification (z 0 when none is given).
  bool PanelNotificationAdd(std::optional<double> z = std::nullopt);
  // The panel's Show (in at once when hidden, else queued) and Hide (only while fully in);
  // nothing without the panel.
  void PanelNotificationShow(const std::string& type, const engine::Json& data);
  void PanelNotificationHide();

 private:
  bool ExposeOverlays();
  bool overlays_exposed_ = ExposeOverlays();

 public:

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
  // (interface_services.cpp) The recharge of the hint and skip buttons; 0 without the button.
  // Share of the hint recharge still to run (0 to 1).
  double ButtonHintGetTime();
  // Restarts the hint recharge with that share of the full time still to run.
  void ButtonHintReload(double fraction);
  // Skip recharge still to run divided by the full skip time of the last reload.
  double ButtonSkipGetTime();
  // Restarts the skip recharge from fraction times multiplier of the full skip time.
  void ButtonSkipReload(double fraction, std::optional<double> multiplier = std::nullopt);
  // (interface.cpp) The cheat panel's room and subroom; nothing outside cheater mode.
  void CheaterUpdateRoom(const std::string& room);
  void CheaterUpdateSubroom(const std::string& subroom);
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
