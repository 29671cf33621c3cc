#pragma once
// The inventory bar `int_inventory` and its look `int_inventory_impl`. The bar shows S slots
// (the configured inventory size) on an arc; items beyond the window lie on the hidden ends,
// position -1 on the left and S on the right, and the arrows scroll one slot at a time. Under
// auto-hide the bar slides down 0.1 s after a hide request and closes by itself 10 s after it
// opened; flights, a drag, the pointer on it and the task header's mode hold it open. Each item
// keeps its own handlers aside while it is in the bar, which puts its own four in their place.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene.hpp"
#include "game/widgets/borrowed_object.hpp"
#include "game/widgets/widget_look.hpp"
#include "game/widgets/widget_protocol.hpp"

namespace game {

class IntInventoryImpl;

class IntInventory : public Widget {
 public:
  static constexpr const char* kPath = "assets/shared/interface/int_inventory";
  static constexpr const char* kObject = "int_inventory";
  // The look's container: it slides, and other parts switch its input while they need the bar dead.
  static constexpr const char* kBar = "int_inventory_impl";
  // The look that matches the task header's slides (the one this game uses).
  static constexpr const char* kTaskHeaderLook = "int_taskheader_inventory_impl";
  static constexpr const char* kItemsLayer = "obj_int_inventory";
  static constexpr const char* kPanel = "spr_int_inventory";
  static constexpr const char* kMoveTimer = "tmr_int_inventory_items_move";
  static constexpr const char* kAutoCloseTimer = "int_inventory_timer_active_portable";
  static constexpr const char* kFramePicture = "assets/interface/int_inventory/obj_frame";
  static constexpr double kHideDelay = 0.1;
  static constexpr double kAutoClose = 10;
  static constexpr double kIconZ = 13;
  static constexpr double kFlyTime = 0.5, kDragTime = 0.1, kDropTime = 0.2;

  struct Item {
    std::string name;
    int count = 1;
    std::function<void()> func;  // the end function of the latest add
    bool draggable = true;
  };
  struct InvObject {
    std::string name;
    int pos = 0;
  };

  explicit IntInventory(Runtime& rt);
  void InitWidget(double z) override;

  // Slot rule: -1 left of the window, i - L inside it, S right of it.
  static int InvGetObjPos(int index, int left, int slots);

  // Opens the bar (the panel's input is held until the next look step ends), or asks for a
  // hide when it is open or when, under auto-hide, nothing flies and the pointer is not on it.
  void Show(bool hover = false);
  // Asks for a hide in 0.1 s; a given hover flag is taken first.
  void Hide(std::optional<bool> hover = std::nullopt);
  // Turning auto-hide off with force opens the bar at once.
  void SetAutohide(bool on, bool force = false);
  bool GetAutohide() const { return autohide_; }

  // Adds an item or a further copy. With a scene object the object flies into the slot and
  // the end function runs when it lands; without one (or while a level loads) it runs at once.
  // An item object that does not exist is refused with a warning.
  void AddObject(const std::string& item, const std::string& from = "", std::function<void()> on_arrive = {});
  // Removes the item with all its copies; a drag of it ends. An item not in the bar: logged.
  void DeleteObject(const std::string& item);
  // Scrolls so that the item is visible (the last visible one when it lies on the right).
  void ShowObject(const std::string& item);
  // Scrolls one slot ("left" or "right"); ignored during a re-pack and at the ends.
  void ArrowClick(const std::string& side);
  // The bar's slides with the task header, which the hidden-object panels ask for in every level.
  // A level that builds no bar (the menu level, where the module lives on from a chapter played
  // before) has nothing to slide: the request is logged and nothing runs or is armed.
  void ShowForTaskHeader();
  void HideForTaskHeader();
  std::vector<InvObject> GetInvObjects() const;
  std::optional<std::string> GetDraggingObject() const { return dragging_; }
  // Presses the task header's inventory tab, when there is a header.
  void Switch();

  // The flights of the look's steps; the end runs once on arrival.
  void StdItemFlyAnimation(const std::string& object, const std::string& target, std::function<void()> end,
                           bool first = false);
  void StdItemDragAnimation(const std::string& object, const std::string& target, std::function<void()> end);
  void StdItemDropAnimation(const std::string& object, const std::string& target, std::function<void()> end,
                            double scale);

  bool HasObject(const std::string& item) const { return Index(item) >= 0; }
  int GetCount(const std::string& item) const;  // 0 when not in the bar
  // Whether the item may be dragged (composite items may not); an item not in the bar: logged.
  void SetDrag(const std::string& item, bool on);
  bool IsDraggable(const std::string& item) const;
  const std::vector<Item>& items() const { return items_; }

  int slots() const { return slots_; }
  int left_index() const { return left_; }
  bool opened() const { return opened_; }
  bool moving() const { return moving_; }
  bool taskheader_mode() const { return taskheader_; }
  int flights() const { return flights_; }
  // The position last given to the item's slot (entries stay after a removal).
  std::optional<int> item_position(const std::string& item) const;

  // The objects of an item's slot; w is the item word.
  static std::string Word(const std::string& item);
  static std::string HubOf(const std::string& item) { return "hub_int_inventory_" + Word(item); }
  static std::string SubOf(const std::string& item) { return "sub_int_inventory_" + Word(item); }
  static std::string HolderOf(const std::string& item) { return "itm_int_inventory_" + Word(item); }
  static std::string FrameOf(const std::string& item) { return "spr_int_inventory_" + Word(item) + "_back"; }

 protected:
  void OnStepEnd(const std::string& id, const engine::Json& params) override;

 private:
  // Whether this level built the bar; without it `what` is logged as not done.
  bool BuiltInLevel(const char* what);
  int Index(const std::string& item) const;
  void StepEnded(const std::string& id);
  void MoveObjects();
  void StartHide();
  // Opens the bar whatever auto-hide says: the slide in, the auto-close armed.
  void Open();
  void CreateSlot(const std::string& item, int index);
  void FlyIn(const std::string& item, const std::string& from);
  void ExecuteAddEndFunc(const std::string& item);
  void SetArrow(IntInventoryImpl* look, const char* side, bool available);
  void KeepHandlers(const std::string& item);
  void SetDragFlag(const std::string& item, bool on);
  void GiveBackHandlers(const std::string& item);
  void RunKept(const std::string& item, const std::string& event);
  void ItemMouseEnter(const std::string& item);
  void ItemMouseLeave(const std::string& item);
  void StartDrag(const std::string& item);
  void StopDrag(const std::string& item);
  void FlyToInventory(const std::string& item);
  void CancelDrag(const std::string& item);
  bool LevelLoading();
  // The shared timer of the hide delay and the re-pack's end: the latest request decides.
  void ArmMoveTimer(double seconds, bool hide);
  void ArmAutoClose();
  // The look's constants, with the look's defaults while it is not loaded.
  static double SlotX(const IntInventoryImpl* look, int pos);
  static double SlotY(const IntInventoryImpl* look, int pos);
  double IconScale(bool hidden) const;

  bool autohide_ = false;
  bool opened_ = true;
  bool hover_ = false;
  bool taskheader_ = false;
  bool moving_ = false;
  // Re-armed at every move of the bar: kept, so the name is neither copied nor looked up each time.
  engine::ObjectRef move_timer_{kMoveTimer};
  int flights_ = 0;
  int slots_ = 7;
  int left_ = 0;
  std::vector<Item> items_;
  BorrowedHandlers kept_;
  std::optional<std::string> dragging_;
  std::map<std::string, int, std::less<>> item_positions_;
  bool block_input_ = false;
};

class IntInventoryImpl : public WidgetLook {
 public:
  static constexpr const char* kPath = "assets/interface/int_taskheader_inventory_impl";
  static constexpr const char* kObject = "int_inventory_impl";
  static constexpr const char* kClickSound = "assets/levels/common/audio/aud_menu_clk";
  static constexpr const char* kHoverSound = "assets/levels/common/audio/aud_game_arrow_stuff_inv_";

  double ITEM_POSITION_OFFSET = 85;
  std::vector<double> ITEM_POSITION_Y_OFFSET = {2, -6, -11, -15, -11, -6, 2};
  double SHOW_ANIM_TIME = 0.6;
  double SHOW_POS_Y = 672;
  double HIDE_POS_Y = 714;
  double SHOW_TASKHEADER_POS_Y = 596;
  double TASKHEADER_MOVE_ANIM_TIME_BEG = 0.6;
  double TASKHEADER_MOVE_ANIM_TIME_END = 1.2;
  double TASKHEADER_MOVE_ANIM_POS_Y_TOP = 596;
  double TASKHEADER_MOVE_ANIM_POS_Y_BOT = 830;
  double ITEM_MOVE_ANIM_TIME = 0.3;
  double ITEM_MOUSE_OVER_ANIM_TIME = 0.15;
  double ITEM_SCALE_HIDE = 0;
  double ITEM_SCALE = 0.7;
  double ITEM_SCALE_FOCUS = 0.8;
  double ARROW_ANIM_TIME = 0.3;
  bool DONT_DELETE_ITEMS = false;

  explicit IntInventoryImpl(Runtime& rt);
  // Constants (the task-header timings from the header's look) and the buttons' handlers.
  void Init() override;
  void ForceShow();
  void ShowAnim(const std::string& id);
  void HideAnim(const std::string& id);
  void TaskHeaderShowAnim(const std::string& id);
  void TaskHeaderHideAnim(const std::string& id);
  // Type 1 leaves (scale and alpha to 0), 2 enters (to 1), 0 only moves; the first of x and y to
  // end (or to find no hub) ends the step.
  void ItemMoveAnim(const std::string& id, const std::string& hub, int type, double x, double y);
  void ItemMouseEnterAnim(const std::string& id, const std::string& holder);
  void ItemMouseLeaveAnim(const std::string& id, const std::string& holder);
  void ItemFlyAnim(const std::string& id, const std::string& container, const std::string& target, int count);
  void ItemDragAnim(const std::string& id, const std::string& holder, const std::string& target);
  void ItemDropAnim(const std::string& id, const std::string& holder, const std::string& target);
  void ArrowSetVisible(const std::string& side, bool available);

 private:
  IntInventory* bar();
  void ItemsScale(double holder, double frame, bool animate);
  // The task-header slides: down to the bottom, the mode's change there, then on to `to`; the
  // step ends on arrival, then `after_end` runs. Without the container the step ends at once.
  void TaskHeaderSlide(const std::string& id, double to, int curve, std::function<void()> at_bottom,
                       std::function<void()> after_end);
  void Focus(const std::string& name, bool enter);
  void Bind(const std::string& object, const std::string& event, std::function<void()> fn);
  void Move(const std::string& object, engine::Prop prop, double to, double time, int curve,
            std::function<void()> end = {});
};

}  // namespace game
