#pragma once
// The hidden-object item panel `int_itempanel` and its look `int_itempanel_impl`: a strip of
// item pictures below the field, one per item still to find, V visible at a time (the
// configured inventory size) with arrows to scroll through the rest. The panel borrows the
// scene's item objects while shown and hands them back to the scene's item container when it
// has slid out; each item keeps its own four handlers aside meanwhile.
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

class IntItemPanel : public Widget {
 public:
  static constexpr const char* kPath = "assets/interface/int_itempanel";
  static constexpr const char* kObject = "int_itempanel";
  // The look's slot container, where the slot hubs hang.
  static constexpr const char* kSlots = "obj_int_itempanel";
  static constexpr const char* kArrowLeft = "obj_int_itempanel_btn_left";
  static constexpr const char* kArrowRight = "obj_int_itempanel_btn_right";
  // Where a scene's item container waits (out of sight) between shows.
  static constexpr const char* kWaitHub = "interface_hub";
  static constexpr const char* kBackPicture = "assets/interface/int_inventory/inventory_shadow";
  static constexpr double kHolderZ = 13;
  static constexpr double kFlyTime = 0.5, kDragTime = 0.1, kDropTime = 0.2;

  struct Entry {
    std::string name;  // the panel item object itm_<scene>_<item>
    engine::Json hint;  // a scene object name, or a list of alternatives
  };

  explicit IntItemPanel(Runtime& rt);
  void InitWidget(double z) override;

  // Slot rule: -1 left of the window, i - L inside it, V right of it.
  static int SlotOf(int index, int left, int visible);
  // The vertical offset of slot p: the look's arc inside slots 0 to 6, 16 elsewhere.
  double SlotY(int pos) const;

  // Entries {name, marked, hint}; `new_stage` swaps the panel in without the slide. Entries
  // that are no item object are left out (logged); `ho_items` holds the entries shown.
  void Show(const engine::Json& items, bool new_stage = false);
  void Hide();
  void DeleteObject(const std::string& item);
  void ArrowClick(const std::string& side);
  void ShowHoHint();
  void TryCompleteHo();

  void StdItemFlyAnimation(const std::string& object, const std::string& target, std::function<void()> end,
                           bool show = false);
  void StdItemDragAnimation(const std::string& object, const std::string& target, std::function<void()> end);
  void StdItemDropAnimation(const std::string& object, const std::string& target, std::function<void()> end,
                            double scale);

  bool already_hide = true;
  engine::Json ho_items;  // the list last given to Show

  int visible_count() const { return visible_; }
  int left_index() const { return left_; }
  const std::vector<Entry>& objects() const { return objects_; }
  std::optional<std::string> dragging() const { return dragging_; }
  const std::string& items_hub() const { return items_hub_; }
  // The names of the entries the last Show left out.
  const std::vector<std::string>& left_out() const { return left_out_; }

  // The objects of an item's slot; def is the item's name after its first underscore.
  static std::string Def(const std::string& item);
  static std::string HubOf(const std::string& item) { return "hub_int_itempanel_" + Def(item); }
  static std::string SubOf(const std::string& item) { return "sub_int_itempanel_" + Def(item); }
  static std::string HolderOf(const std::string& item) { return "itm_int_itempanel_" + Def(item); }
  static std::string BackOf(const std::string& item) { return "spr_int_itempanel_" + Def(item) + "_back"; }

 protected:
  void OnStepEnd(const std::string& id, const engine::Json& params) override;

 private:
  int Index(const std::string& item) const;
  std::string SceneName();
  void Layout();
  void SetArrow(const std::string& side, bool on);
  void CreateSlot(const std::string& item, int index);
  void EnsureWaitHub();
  void KeepHandlers(const std::string& item);
  void GiveBackHandlers(const std::string& item);
  void RunKept(const std::string& item, const std::string& event);
  void DragStart(const std::string& item);
  void Drop(const std::string& item);
  void MouseEnter(const std::string& item);
  void MouseLeave(const std::string& item);
  void CheatKey(const engine::Json& payload);
  double SlotStep() const;
  double HolderScale() const;

  int visible_ = 7;
  int left_ = 0;
  bool first_move_ = false;
  std::vector<Entry> objects_;
  BorrowedHandlers kept_;
  std::optional<std::string> dragging_;
  std::string items_hub_;
  std::vector<std::string> left_out_;
};

class IntItemPanelImpl : public WidgetLook {
 public:
  static constexpr const char* kPath = "assets/interface/int_itempanel_impl";
  static constexpr const char* kObject = "int_itempanel_impl";
  static constexpr const char* kFindEffect = "assets/interface/resources/fx/ho_get_obj";

  double ITEM_POSITION_OFFSET = 85;
  std::vector<double> ITEM_POSITION_Y_OFFSET = {6, -2, -6, -8, -6, -2, 6};
  double MOVE_ANIM_TIME_BEG = 0.6;
  double MOVE_ANIM_TIME_END = 1.2;
  double MOVE_ANIM_POS_Y_TOP = 639;
  double MOVE_ANIM_POS_Y_BOT = 830;
  double ITEM_MOVE_ANIM_TIME = 0.3;
  double ITEM_MOUSE_OVER_ANIM_TIME = 0.15;
  double ITEM_SCALE = 0.75;
  double ITEM_SCALE_FOCUS = 0.85;
  double ARROW_ANIM_TIME = 0.3;
  double CHANGE_ITEM_ALP_TIME_BEG = 0.3;
  double CHANGE_ITEM_ALP_TIME_END = 0.5;

  explicit IntItemPanelImpl(Runtime& rt);
  // Constants (the slide timings and heights from the task header's look) and the arrows' handlers.
  void Init() override;
  void ArrowSetVisible(const std::string& side, bool visible);
  // Waits 0.6 s below the field, then rises to 639 by 1.2 s.
  void ShowAnim(const std::string& id);
  // Sinks to 830 in 0.6 s and holds until 1.2 s.
  void HideAnim(const std::string& id);
  void SetNewItemAnim(const std::string& scene);
  void ItemSet(const std::string& hub, double x, bool visible);
  // Kind 1 leaves (scales and alpha to 0), 2 enters (to 1), 0 only moves; x and y each end the step.
  void ItemMoveAnim(const std::string& hub, int kind, double x, double y, const std::string& id);
  void ItemDragAnim(const std::string& holder, const std::string& home, const std::string& id);
  void ItemDropAnim(const std::string& holder, const std::string& home, const std::string& id);
  void ItemMouseEnterAnim(const std::string& holder, const std::string& id);
  void ItemMouseLeaveAnim(const std::string& holder, const std::string& id);
  // A found item flies from the scene to its panel item; the glue takes it at the end.
  void HoItemContourFindAnim(const std::string& object, const std::string& item, int countdown, bool use_items);
  void HoItemColorFindAnim(const std::string& part, const std::string& item, int number, int countdown, int found);

 private:
  IntItemPanel* panel();
  void Move(const std::string& object, engine::Prop prop, double to, double time, int curve,
            std::function<void()> end = {});
  void Focus(const std::string& side, bool enter);
  void FlyEffect(const std::string& object, const std::string& item);
};

}  // namespace game
