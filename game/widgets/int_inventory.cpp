/*
 * Keeps the list of carried items and shows a window of it, `slots_` wide from index `left_`, in a
 * bar that opens and closes. Each change of list or window ends in MoveObjects, which compares the
 * new positions with the last ones and starts the slides. The behaviour starts named steps, the
 * look animates them, and their end comes back through EventAnimEnd to OnStepEnd, which updates
 * the flags and counters. StartHide reads those flags, so a flight, drag or task-header mode that
 * failed to reset its own would keep the bar open.
 */
#include "game/widgets/int_inventory.hpp"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <utility>

#include "engine/animation.hpp"
#include "engine/bus.hpp"
#include "engine/profiles.hpp"
#include "engine/input.hpp"
#include "engine/services.hpp"
#include "engine/timers.hpp"
#include "engine/transporter.hpp"
#include "game/core/common.hpp"
#include "game/core/game_services.hpp"
#include "game/widgets/focus_fade.hpp"
#include "game/widgets/int_taskheader.hpp"
#include "game/widgets/interface.hpp"
#include "game/widgets/widget_ids.hpp"
#include "game/core/module_names.hpp"

namespace game {

namespace {
constexpr const char* kStepTaskHeaderShow = "taskheader_show";
constexpr const char* kStepTaskHeaderHide = "taskheader_hide";
constexpr const char* kStepMouseEnter = "item_menter";
constexpr const char* kStepMouseLeave = "item_mleave";
// Step ids ending in an underscore are prefixes: the item's name is appended and OnStepEnd matches
// the start, while the ids without one are compared whole.
constexpr const char* kStepMove = "item_move_";
constexpr const char* kStepFly = "item_fly_";
constexpr const char* kStepDrag = "item_drag";
constexpr const char* kStepDrop = "item_drop_";
// Key in the item's scene data, 1 while the item flies back to its slot; StopDrag reads it to
// ignore a second drop.
constexpr const char* kStopDragging = "stop_dragging";
// The three tables are indexed by side_index, so left must stay at 0 and right at 1.
constexpr const char* kArrowObject[] = {"obj_int_inventory_btn_left", "obj_int_inventory_btn_right"};
constexpr const char* kArrowNa[] = {"spr_int_inventory_btn_left_na", "spr_int_inventory_btn_right_na"};
constexpr const char* kArrowOn[] = {"spr_int_inventory_btn_left", "spr_int_inventory_btn_right"};

bool starts(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }
// Whatever is not "right" counts as left.
int side_index(const std::string& side) { return side == "right" ? 1 : 0; }

// Timers, handlers and end callbacks ask for the bar through here when they run, instead of
// holding a pointer that may have gone stale; null means there is nothing left to do.
IntInventory* live_bar(engine::Engine& E) { return E.modules().get<IntInventory>(IntInventory::kObject); }
}  // namespace

// --- the behaviour ----------------------------------------------------------------------------------

IntInventory::IntInventory(Runtime& rt) : Widget(kObject, rt) {
  expose("Show", [this](const engine::Args& a) {
    // A text call may pass a boolean or a number; no argument, or one of another type, counts as
    // false.
    Show(!a.empty() && (a[0].is_boolean() ? a[0].get<bool>() : a[0].is_number() && a[0].get<double>() != 0));
    return engine::Json();
  });
  expose("Hide", [this](const engine::Args& a) {
    // Three cases matter: true and false replace the stored hover, while an absent or unreadable
    // argument leaves it as it was.
    std::optional<bool> hover;
    if (!a.empty() && a[0].is_boolean()) hover = a[0].get<bool>();
    else if (!a.empty() && a[0].is_number()) hover = a[0].get<double>() != 0;
    Hide(hover);
    return engine::Json();
  });
  expose("SetAutohide", &IntInventory::SetAutohide);
  expose("GetAutohide", [this](const engine::Args&) { return engine::Json(GetAutohide()); });
  expose("AddObject", [this](const engine::Args& a) {
    // A missing name throws, whereas a name that is a string but not in the scene is only logged
    // by AddObject.
    if (a.empty() || !a[0].is_string()) throw std::invalid_argument("int_inventory.AddObject needs an item name");
    std::function<void()> end;
    if (a.size() > 2 && a[2].is_string()) {
      engine::Engine* E = &eng();
      end = [E, call = a[2].get<std::string>()] { E->run_text_call(call); };
    }
    AddObject(a[0].get<std::string>(), a.size() > 1 && a[1].is_string() ? a[1].get<std::string>() : "", end);
    return engine::Json();
  });
  expose("DeleteObject", &IntInventory::DeleteObject);
  expose("ShowObject", &IntInventory::ShowObject);
  expose("ArrowClick", &IntInventory::ArrowClick);
  expose("ShowForTaskHeader", &IntInventory::ShowForTaskHeader);
  expose("HideForTaskHeader", &IntInventory::HideForTaskHeader);
  expose("Switch", &IntInventory::Switch);
  expose("ObjectDoNotDrop", [](const engine::Args&) { return engine::Json(); });
  expose("GetDraggingObject", [this](const engine::Args&) {
    return dragging_ ? engine::Json(*dragging_) : engine::Json();
  });
  expose("GetInvObjects", [this](const engine::Args&) {
    engine::Json list = engine::Json::array();
    for (const InvObject& o : GetInvObjects()) list.push_back({{"name", o.name}, {"pos", o.pos}});
    return list;
  });
  // Every look step that ends gives the panel its input back after an opening.
  expose("EventAnimEnd", [this](const engine::Args& a) {
    const std::string id = !a.empty() && a[0].is_string() ? a[0].get<std::string>() : "";
    // Runs before the step's own end work. The end of a task-header hide opens the bar and blocks
    // its input anew; in the other order this same end would lift that new block.
    StepEnded(id);
    EventAnimEnd(id);
    return engine::Json();
  });
}

void IntInventory::InitWidget(double z) {
  auto& E = eng();
  // The task-header look is the one the bar is built against; without a header it is used all the same.
  if (!E.modules().find(IntTaskHeader::kObject))
    E.log().debug("int_inventory: no task header; the bar takes the task-header look all the same");
  LoadLook(kTaskHeaderLook);
  AttachRoot(z);

  autohide_ = false;
  // The bar starts open with auto-hide off, so it stays in view until SetAutohide is called.
  opened_ = true;
  hover_ = false;
  taskheader_ = false;
  moving_ = false;
  flights_ = 0;
  // A configured size of 0 or less becomes 1, so the window always has a slot to show.
  slots_ = std::max(1, E.config().inventory_size());
  left_ = 0;
  items_.clear();
  kept_.Clear();
  dragging_.reset();
  item_positions_.clear();
  block_input_ = false;

  auto& scene = E.scene();
  // A close timer that comes with the layout is reused and hung under the bar; otherwise one is
  // created there.
  if (scene.exists(kAutoCloseTimer)) scene.attach(kAutoCloseTimer, kObject);
  else E.timers().create(kAutoCloseTimer, kObject);
  if (!scene.exists(kMoveTimer)) E.timers().create(kMoveTimer, kObject);

  Subscribe(engine::msg::ScreenSizeChanged, [this](const engine::Json&) {
    if (auto* ui = module<Interface>(module_name::kInterface)) ui->WideScreenUpdate("inventory");
    return engine::Json();
  });
  // Works from the current depth, so the messages add up: two increases need two decreases to get
  // back.
  auto shift_z = [this](double by) {
    auto& sc = eng().scene();
    const engine::ObjectId id = sc.find(kObject);
    if (id != engine::kNoObject) sc.set_z(id, sc.num(id, engine::Prop::Z) + by);
  };
  Subscribe(widget::Command_Inventory_IncreaseZ, [shift_z](const engine::Json&) {
    shift_z(1);
    return engine::Json();
  });
  Subscribe(widget::Command_Inventory_DecreaseZ, [shift_z](const engine::Json&) {
    shift_z(-1);
    return engine::Json();
  });
}

int IntInventory::InvGetObjPos(int index, int left, int slots) {
  // Maps a list index to a slot: -1 for all items left of the window, `slots` for all items right
  // of it. With left = 2 and 7 slots, index 1 gives -1, index 2 gives 0, index 8 gives 6 and index
  // 9 gives 7.
  if (index < left) return -1;
  if (index - left < slots) return index - left;
  return slots;
}

std::string IntInventory::Word(const std::string& item) {
  // A name the interface cannot translate is used as it stands, so FlyIn and OnStepEnd build the
  // same container name either way.
  return Interface::GetObjectName(item).value_or(item);
}

int IntInventory::Index(const std::string& item) const {
  // A plain search is enough because an item has one entry however often it is added; -1 means it
  // is not in the bar.
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (items_[i].name == item) return static_cast<int>(i);
  return -1;
}

int IntInventory::GetCount(const std::string& item) const {
  const int i = Index(item);
  return i < 0 ? 0 : items_[static_cast<std::size_t>(i)].count;
}

bool IntInventory::IsDraggable(const std::string& item) const {
  const int i = Index(item);
  return i >= 0 && items_[static_cast<std::size_t>(i)].draggable;
}

void IntInventory::SetDrag(const std::string& item, bool on) {
  const int i = Index(item);
  if (i < 0) {
    eng().log().debug("int_inventory: SetDrag of " + item + ", which is not in the bar");
    return;
  }
  // The flag lives twice, in the list for IsDraggable and in the scene object's data under the
  // input system's key; both must be set together.
  items_[static_cast<std::size_t>(i)].draggable = on;
  SetDragFlag(item, on);
}

void IntInventory::SetDragFlag(const std::string& item, bool on) {
  auto& scene = eng().scene();
  if (engine::Object* o = scene.get(scene.find(item))) o->data[engine::Input::kDraggable] = on;
}

std::optional<int> IntInventory::item_position(const std::string& item) const {
  auto it = item_positions_.find(item);
  if (it == item_positions_.end()) return std::nullopt;
  return it->second;
}

std::vector<IntInventory::InvObject> IntInventory::GetInvObjects() const {
  std::vector<InvObject> out;
  // Positions are worked out from the current window, not read from `item_positions_`, which holds
  // what the last move used.
  for (std::size_t i = 0; i < items_.size(); ++i)
    out.push_back({items_[i].name, InvGetObjPos(static_cast<int>(i), left_, slots_)});
  return out;
}

// Slot 3 lies at 255 with the spacing of 85, and the hidden position -1 at -85, one step left of
// the first slot.
double IntInventory::SlotX(const IntInventoryImpl* l, int pos) { return (l ? l->ITEM_POSITION_OFFSET : 85) * pos; }

double IntInventory::SlotY(const IntInventoryImpl* l, int pos) {
  static const std::vector<double> fallback = {2, -6, -11, -15, -11, -6, 2};
  const std::vector<double>& ys = l ? l->ITEM_POSITION_Y_OFFSET : fallback;
  if (ys.empty()) return 0;
  // Positions the arc does not cover (the hidden ends, slots beyond it) take its nearest end.
  const int at = std::clamp(pos, 0, static_cast<int>(ys.size()) - 1);
  return ys[static_cast<std::size_t>(at)];
}

double IntInventory::IconScale(bool hidden) const {
  // The cast is needed because the look lookup is not const; the look is only read.
  const auto* l = const_cast<IntInventory*>(this)->look<IntInventoryImpl>();
  if (hidden) return l ? l->ITEM_SCALE_HIDE : 0;
  return l ? l->ITEM_SCALE : 0.7;
}

bool IntInventory::LevelLoading() {
  const engine::Json r = eng().bus().request(engine::msg::IsLevelLoading);
  // The answer may come as a boolean or a number; no usable answer means that no level is loading.
  return r.is_boolean() ? r.get<bool>() : (r.is_number() && r.get<double>() != 0);
}

void IntInventory::ArmMoveTimer(double seconds, bool hide) {
  auto& E = eng();
  if (!E.scene().exists(kMoveTimer)) {
    E.log().debug("int_inventory: no timer " + std::string(kMoveTimer) + "; created");
    E.timers().create(kMoveTimer, kObject);
  }
  // One timer serves two jobs, the delayed close and the end of a move, and arming it for one
  // drops the other's pending end. The order of Hide and MoveObjects in a caller therefore decides
  // which job remains.
  engine::Engine* Ep = &E;
  E.timers().stop(move_timer_.name());
  E.timers().set_duration(move_timer_, seconds);
  E.timers().set_on_end(move_timer_.name(), [Ep, hide] {
    IntInventory* bar = live_bar(*Ep);
    if (!bar) return;
    if (hide) bar->StartHide();
    else bar->moving_ = false;
  });
  E.timers().start(move_timer_);
}

void IntInventory::ArmAutoClose() {
  auto& E = eng();
  if (!E.scene().exists(kAutoCloseTimer)) E.timers().create(kAutoCloseTimer, kObject);
  engine::Engine* Ep = &E;
  // Stopped and started anew, so the countdown always runs in full from the latest call.
  E.timers().stop(kAutoCloseTimer);
  E.timers().set_duration(kAutoCloseTimer, kAutoClose);
  E.timers().set_on_end(kAutoCloseTimer, [Ep] {
    // Passing false clears a stored hover, which would otherwise make StartHide refuse.
    if (IntInventory* bar = live_bar(*Ep)) bar->Hide(false);
  });
  E.timers().start(kAutoCloseTimer);
}

// Opening and closing --------------------------------------------------------------------------------

void IntInventory::Show(bool hover) {
  // Opens a closed bar if a flight is under way, auto-hide is off or the call comes with hover. In
  // all other cases it asks for the delayed close, which clears the hover again. A click on an
  // open auto-hide bar therefore closes it, and a plain Show of a closed one leaves it closed.
  hover_ = hover;
  if (!opened_ && (flights_ > 0 || !autohide_ || hover)) return Open();
  Hide(false);
}

void IntInventory::Open() {
  auto& scene = eng().scene();
  // The panel takes no clicks while it opens; StepEnded gives the input back when the next step
  // ends.
  if (scene.exists(kPanel)) scene.set_prop(kPanel, "input", false);
  // Set before the step starts, because a step can end at once and StepEnded does nothing while
  // this is false.
  block_input_ = true;
  ArmAutoClose();
  opened_ = true;
  StartStep(kShowStep, engine::Json::object(), "ShowAnim");
}

void IntInventory::Hide(std::optional<bool> hover) {
  // Closing is only requested here. The decision falls in StartHide when the delay is over, and
  // without an argument the stored hover stands.
  if (hover) hover_ = *hover;
  ArmMoveTimer(kHideDelay, true);
}

void IntInventory::StartHide() {
  // Judged at the end of the delay, not when Hide was called, so a flight, a drag or a task-header
  // mode that began meanwhile still keeps the bar open. With auto-hide off the bar never closes
  // this way.
  if (taskheader_ || !opened_ || hover_ || flights_ > 0 || !autohide_ || dragging_) return;
  opened_ = false;
  StartStep(kHideStep, engine::Json::object(), "HideAnim");
}

void IntInventory::SetAutohide(bool on, bool force) {
  autohide_ = on;
  if (!on && force) {
    // Without `force`, switching auto-hide off leaves a closed bar closed until the next Show.
    // With it the look puts the bar in place at once, and the flag is set to match.
    opened_ = true;
    eng().modules().call(look_name(), "ForceShow");
  }
}

bool IntInventory::BuiltInLevel(const char* what) {
  // The task-header operations may be called where the bar's object does not exist; without this
  // test the flags would change for a bar that cannot move.
  if (eng().scene().exists(kObject)) return true;
  eng().log().debug(std::string("int_inventory: no bar in this level; no ") + what);
  return false;
}

void IntInventory::ShowForTaskHeader() {
  if (!BuiltInLevel("task-header show")) return;
  StartStep(kStepTaskHeaderShow, engine::Json::object(), "TaskHeaderShowAnim");
  // While this is set StartHide refuses, so the close timers cannot pull the bar away from the
  // task header.
  taskheader_ = true;
  opened_ = true;
}

void IntInventory::HideForTaskHeader() {
  if (!BuiltInLevel("task-header hide")) return;
  StartStep(kStepTaskHeaderHide, engine::Json::object(), "TaskHeaderHideAnim");
  taskheader_ = false;
  // Marked closed although the step is still running; its end then opens the bar through
  // OnStepEnd.
  opened_ = false;
}

void IntInventory::Switch() {
  // Handled by the header, as if its inventory tab had been pressed; without a header nothing
  // happens.
  if (eng().modules().find(IntTaskHeader::kObject))
    eng().modules().call(IntTaskHeader::kObject, "MouseDown", {IntTaskHeader::kTabInventory});
}

// Items ------------------------------------------------------------------------------------------

void IntInventory::AddObject(const std::string& item, const std::string& from, std::function<void()> on_arrive) {
  auto& E = eng();
  auto& scene = E.scene();
  // The item's own scene object becomes the icon in the bar, so an item without one cannot be
  // added.
  if (item.empty() || !scene.exists(item)) {
    E.log().warning("int_inventory: there is no item '" + item + "' to add");
    return;
  }
  std::string flying = from;
  // The end of a flight removes the object that flew. If that were the item itself, its icon would
  // vanish from the bar, so such an item is placed directly.
  if (!flying.empty() && (flying == item || !scene.exists(flying))) {
    E.log().debug("int_inventory: " + item + " is placed without a flight; '" + flying + "' is not a scene object");
    flying.clear();
  }
  if (!flying.empty()) {
    // Switched off at once, so the picked-up object cannot be clicked again on its way.
    scene.set_prop(flying, "input", false);
    // No flight while a level loads: the object is taken away now, as the end of its flight would
    // have done, and the item goes straight to its slot.
    if (LevelLoading()) {
      scene.remove(flying);
      flying.clear();
    }
  }

  int k = Index(item);
  // A repeated item raises the count of its entry instead of taking another slot; slot, kept
  // handlers and drag flag are made only the first time.
  const bool fresh = k < 0;
  if (fresh) {
    items_.push_back({item, 1, {}, true});
    k = static_cast<int>(items_.size()) - 1;
    KeepHandlers(item);
    SetDragFlag(item, true);
  } else {
    ++items_[static_cast<std::size_t>(k)].count;
  }
  // Replaces the function of an earlier add of the same item. ExecuteAddEndFunc calls it below, or
  // when the flight ends.
  items_[static_cast<std::size_t>(k)].func = std::move(on_arrive);

  // Scrolls the window until the item is in it. With 7 slots and left_ = 0, an item at index 7
  // moves left_ to 1 and lands in slot 6.
  if (k <= left_) left_ = k;
  else
    while (k >= left_ + slots_) ++left_;

  // Comes after the scrolling, so the new slot is made at its final position and does not slide in
  // from an old one.
  if (fresh) CreateSlot(item, k);
  if (flying.empty()) ExecuteAddEndFunc(item);
  else FlyIn(item, flying);
  // Called after FlyIn has raised the flight count, so a closed auto-hide bar opens for the
  // arrival. MoveObjects follows and takes over the move timer that Show may have armed.
  Show();
  MoveObjects();
}

void IntInventory::CreateSlot(const std::string& item, int index) {
  auto& scene = eng().scene();
  const int pos = InvGetObjPos(index, left_, slots_);
  const bool hidden = autohide_ && !opened_;
  const std::string hub = HubOf(item), sub = SubOf(item), holder = HolderOf(item), frame = FrameOf(item);
  const std::string layer = scene.exists(kItemsLayer) ? kItemsLayer : kBar;
  // Four levels, each with its own task: the hub slides along the bar, the sub container is the
  // target of flights, the holder scales and rides to the pointer, and the item hangs in it at 0,
  // 0. The frame hangs in the sub container beside the holder, so it stays behind when the icon is
  // dragged.
  scene.create(hub, engine::Kind::Plain, layer);
  const auto* l = look<IntInventoryImpl>();
  SetProperties(scene, name(), hub, {{"x", SlotX(l, pos)}, {"y", SlotY(l, pos)}});
  // Recorded now, so the MoveObjects that follows sees no change of position for the new item.
  item_positions_[item] = pos;
  scene.create(sub, engine::Kind::Plain, hub);
  scene.create(holder, engine::Kind::Plain, sub);
  scene.attach(item, holder);
  // In a closed auto-hide bar the icon starts at the hidden scale and grows with the others in
  // ShowAnim; otherwise it starts at its normal size.
  const double s = IconScale(hidden);
  SetProperties(scene, name(), item, {{"active", true}, {"input", true}, {"visible", true}, {"x", 0}, {"y", 0}});
  SetProperties(scene, name(), holder, {{"scale_x", s}, {"scale_y", s}});
  scene.set_z(scene.find(holder), kIconZ);
  // The slot frame.
  scene.create(frame, engine::Kind::Picture, sub);
  const double fs = hidden ? s : 1.0;
  SetProperties(scene, name(), frame,
                {{"alpha", 1}, {"input", false}, {"picture", kFramePicture}, {"scale_x", fs}, {"scale_y", fs}});
  scene.set_z(scene.find(frame), 0);
}

void IntInventory::ExecuteAddEndFunc(const std::string& item) {
  // Looked up again because the item may have been deleted while its flight was under way.
  const int i = Index(item);
  if (i < 0) return;
  // A copy: the function may add or remove items.
  const std::function<void()> fn = items_[static_cast<std::size_t>(i)].func;
  if (fn) fn();
}

void IntInventory::DeleteObject(const std::string& item) {
  // Removes the whole entry, whatever its count.
  const int i = Index(item);
  if (i < 0) {
    eng().log().debug("int_inventory: DeleteObject of " + item + ", which is not in the bar");
    return;
  }
  auto& E = eng();
  auto& scene = E.scene();
  // Ends the drag first, while the holder that rides to the pointer still exists.
  if (dragging_ && *dragging_ == item) CancelDrag(item);
  // Taken out of its holder before holder and hub are removed further down, since the look may
  // want the item kept.
  if (scene.exists(item)) scene.detach(item);
  const int pos = InvGetObjPos(i, left_, slots_);
  // Deleting left of the window shifts the window with the list: with left_ = 2, removing index 1
  // gives 1 and the same items stay in view. Deleting inside a scrolled window also steps back, so
  // an item from the left fills the gap. An item right of the window changes nothing.
  if (pos == -1 || (pos < slots_ && left_ > 0)) --left_;
  // The item may outlive its time in the bar, so it gets its own handlers back.
  GiveBackHandlers(item);
  items_.erase(items_.begin() + i);
  MoveObjects();
  const std::string holder = HolderOf(item);
  E.transporter().stop(engine::Route::InventoryToCursor, holder);
  const auto* l = look<IntInventoryImpl>();
  if (scene.exists(item)) {
    if (l && l->DONT_DELETE_ITEMS && scene.exists("int_inventory_items_hub")) scene.attach(item, "int_inventory_items_hub");
    else scene.remove(item);
  }
  if (scene.exists(holder)) scene.remove(holder);
  if (scene.exists(HubOf(item))) scene.remove(HubOf(item));
  // Last, because MoveObjects above uses the same timer and would cancel a close requested before
  // it.
  Hide();
}

void IntInventory::ShowObject(const std::string& item) {
  const int k = Index(item);
  if (k < 0) {
    eng().log().debug("int_inventory: ShowObject of " + item + ", which is not in the bar");
    return;
  }
  // Scrolls no further than needed. With 7 slots and left_ = 0, index 9 gives left_ = 3 and the
  // item stands in slot 6; an item already in view moves nothing.
  if (k < left_) left_ = k;
  else if (k >= left_ + slots_) left_ = k - slots_ + 1;
  else return;
  MoveObjects();
}

void IntInventory::ArrowClick(const std::string& side) {
  // Clicks during a slide are dropped, so the window moves one item at a time.
  if (moving_) return;
  const int n = static_cast<int>(items_.size());
  if (side == "left" && left_ > 0) --left_;
  else if (side == "right" && left_ + slots_ < n) ++left_;
  else return;
  MoveObjects();
}

void IntInventory::SetArrow(IntInventoryImpl* l, const char* side, bool available) {
  auto& E = eng();
  auto& scene = E.scene();
  const int s = side_index(side);
  // The button's input is set here for any look; the branches below deal with the pictures only.
  if (engine::Object* o = scene.get(scene.find(kArrowObject[s]))) o->input = available;
  // The bar's own look is called directly; another look through its operation.
  if (l) {
    l->ArrowSetVisible(side, available);
  } else if (E.modules().has_op(look_name(), "ArrowSetVisible")) {
    E.modules().call(look_name(), "ArrowSetVisible", {side, available});
  } else if (engine::Object* na = scene.get(scene.find(kArrowNa[s]))) {
    na->visible = !available;
  }
}

void IntInventory::MoveObjects() {
  // Holds ArrowClick off until a move step ends or the move timer runs out.
  moving_ = true;
  // A copy: the look's steps may end at once and change the list.
  const std::vector<std::string> names = [this] {
    std::vector<std::string> v;
    for (const Item& it : items_) v.push_back(it.name);
    return v;
  }();
  auto* l = look<IntInventoryImpl>();
  auto& scene = eng().scene();
  // The bar's own look is called directly: a move slides every item of the bar. A move's end
  // reads no parameters.
  auto move = [&](const std::string& name, const std::string& hub, int type, int pos) {
    const std::string id = kStepMove + name;
    if (l) {
      // Registered before the call, because the slide can end at once when the hub is missing and
      // its end must find a pending step.
      PendStep(id);
      l->ItemMoveAnim(id, hub, type, SlotX(l, pos), SlotY(l, pos));
    } else {
      StartStep(id, engine::Json(), "ItemMoveAnim", {hub, type, SlotX(l, pos), SlotY(l, pos)});
    }
  };
  // The standard look's move of an item that rests on its slot changes nothing on screen; it is
  // left out, all but one (whose end ends the move, as before).
  auto rests_at = [&](const std::string& hub, int pos) {
    // Another look may do something visible even for an item at rest, so for such a look no move
    // is left out.
    if (!l) return false;
    const engine::ObjectId id = scene.find(hub);
    // The position alone is not enough: a hub whose slide is still running may stand at the target
    // for a moment, hence the busy test.
    return id != engine::kNoObject && scene.num(id, engine::Prop::X) == SlotX(l, pos) &&
           scene.num(id, engine::Prop::Y) == SlotY(l, pos) && !eng().anim().busy(hub);
  };
  bool left_open = false, right_open = false, started = false;
  std::optional<std::size_t> resting;  // the first item left out
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string& name = names[i];
    const int pos = InvGetObjPos(static_cast<int>(i), left_, slots_);
    const auto [at, first] = item_positions_.try_emplace(name, pos);
    // Stores the new position and yields the previous one; an item seen for the first time counts
    // as having been there already.
    const int old = first ? pos : std::exchange(at->second, pos);
    if (pos == -1) left_open = true;
    if (pos == slots_) right_open = true;
    int type = 0;
    // Type 1 leaves the window, 2 enters it and 0 slides within it. With 7 slots, going from 6 to
    // 7 is type 1, from 7 to 6 type 2, and staying at 7 type 0. An item at -1 is type 1 in each
    // move, even when it was there before.
    if (pos == -1 || (pos == slots_ && old != slots_)) type = 1;
    else if (pos >= 0 && pos < slots_ && (old == -1 || old == slots_)) type = 2;
    const std::string hub = HubOf(name);
    if (type == 0 && old == pos && rests_at(hub, pos)) {
      if (!resting) resting = i;
      continue;
    }
    move(name, hub, type, pos);
    started = true;
  }
  if (!started && resting) {
    const std::string& name = names[*resting];
    move(name, HubOf(name), 0, item_positions_[name]);
  }
  // Each arrow is set once, to what the new window offers.
  SetArrow(l, "left", left_open);
  SetArrow(l, "right", right_open);
  ArmMoveTimer(l ? l->ITEM_MOVE_ANIM_TIME : 0.3, false);
}

// Flights ----------------------------------------------------------------------------------------

void IntInventory::FlyIn(const std::string& item, const std::string& from) {
  auto& E = eng();
  auto& scene = E.scene();
  // The count is part of the container's name and of the step id, so two copies of one item can
  // fly at the same time without sharing either.
  const int n = items_[static_cast<std::size_t>(Index(item))].count;
  const std::string container = "fly_int_inventory_" + Word(item) + "_" + std::to_string(n);
  if (scene.exists(container)) scene.remove(container);
  scene.create(container, engine::Kind::Plain, Interface::kTopHub);
  // Read before the object is attached to the container, because its place in the field is what
  // the container must take over.
  const engine::Point at = scene.field_position(from);
  const engine::ObjectId hub = scene.find(Interface::kOriginHub);
  const double sx = hub != engine::kNoObject ? scene.num(hub, engine::Prop::ScaleX) : 1;
  const double sy = hub != engine::kNoObject ? scene.num(hub, engine::Prop::ScaleY) : 1;
  // The container hangs in the top hub, outside the scaled origin hub, so scale and position are
  // carried over by hand: x = 100 under a scale of 1.5 becomes 150.
  SetProperties(scene, name(), container,
                {{"input", false}, {"scale_x", sx}, {"scale_y", sy}, {"x", at.x * sx}, {"y", at.y * sy}});
  scene.attach(from, container);
  // The container now holds the position, so the object goes to its origin; left as it was, the
  // offset would count twice.
  SetProperties(scene, name(), from, {{"x", 0}, {"y", 0}});
  // Raised before the step, whose end lowers it again. While it is above 0 the bar does not close.
  ++flights_;
  const std::string id = kStepFly + item + "_" + std::to_string(n);
  // These values travel with the step; OnStepEnd uses them to remove the flown object and to
  // rebuild the container's name.
  StartStep(id, {{"name", item}, {"game_name", from}, {"pos", item_positions_[item]}, {"count", n}}, "ItemFlyAnim",
            {container, SubOf(item), n});
}

void IntInventory::StdItemFlyAnimation(const std::string& object, const std::string& target, std::function<void()> end,
                                       bool first) {
  if (eng().transporter().fly(engine::Route::SceneToInventory, object, target, kFlyTime, std::move(end),
                              {.first_copy = first}) == engine::kNoFlight)
    eng().log().warning("int_inventory: the flight of " + object + " to " + target + " did not start");
}

void IntInventory::StdItemDragAnimation(const std::string& object, const std::string&, std::function<void()> end) {
  // The holder rides to the pointer where it is; it stays in its slot's sub container.
  eng().transporter().fly(engine::Route::InventoryToCursor, object, "", kDragTime, std::move(end));
}

void IntInventory::StdItemDropAnimation(const std::string& object, const std::string& target, std::function<void()> end,
                                        double scale) {
  eng().transporter().fly(engine::Route::CursorToInventory, object, target, kDropTime, std::move(end),
                          {.arrival_scale = scale});
}

// Handlers of the items --------------------------------------------------------------------------

void IntInventory::KeepHandlers(const std::string& item) {
  engine::Engine* E = &eng();
  auto own = [E, &item](void (IntInventory::*fn)(const std::string&)) {
    // The inner function copies the item's name, since `item` is a reference that is gone when the
    // handler runs.
    return [E, item, fn] {
      if (IntInventory* w = live_bar(*E)) (w->*fn)(item);
    };
  };
  // The order of the list carries meaning: drag start, drop, enter, leave.
  kept_.Keep(E->scene(), item,
             {own(&IntInventory::StartDrag), own(&IntInventory::StopDrag), own(&IntInventory::ItemMouseEnter),
              own(&IntInventory::ItemMouseLeave)});
}

void IntInventory::GiveBackHandlers(const std::string& item) { kept_.GiveBack(eng().scene(), item); }

void IntInventory::RunKept(const std::string& item, const std::string& event) { kept_.Run(eng(), item, event); }

void IntInventory::ItemMouseEnter(const std::string& item) {
  StartStep(kStepMouseEnter, engine::Json::object(), "ItemMouseEnterAnim", {HolderOf(item)});
  // The item's own handler still runs after the bar's reaction, here and in the leave, start and
  // stop handlers.
  RunKept(item, engine::on::Enter);
}

void IntInventory::ItemMouseLeave(const std::string& item) {
  StartStep(kStepMouseLeave, engine::Json::object(), "ItemMouseLeaveAnim", {HolderOf(item)});
  RunKept(item, engine::on::Leave);
}

// Drag and drop ----------------------------------------------------------------------------------

void IntInventory::StartDrag(const std::string& item) {
  auto& E = eng();
  E.cursors().set(CURSOR_NULL);
  StartStep(kStepDrag, {{"name", item}}, "ItemDragAnim", {HolderOf(item), SubOf(item)});
  dragging_ = item;
  // No input during the lift; the end of the "item_drag" step switches it on again.
  E.scene().set_prop(item, "input", false);
  E.cursors().set(CURSOR_NULL);
  RunKept(item, engine::on::DragStart);
}

void IntInventory::StopDrag(const std::string& item) {
  auto& E = eng();
  auto& scene = E.scene();
  const engine::ObjectId id = scene.find(item);
  if (id != engine::kNoObject) {
    const engine::Json& data = scene.get(id)->data;
    // Without this a drop reported on the way home would start a second flight and count it.
    if (data.value(kStopDragging, 0) == 1) return;  // flying back
  }
  const std::string holder = HolderOf(item);
  // Ends the ride to the pointer even if the lift has not finished, so that it does not pull
  // against the flight home.
  E.transporter().stop(engine::Route::InventoryToCursor, holder);
  if (id != engine::kNoObject) scene.set_prop(item, "input", false);
  // Runs while `dragging_` is still set, so the handler can ask which item was dropped. It may
  // also use the item up: DeleteObject then cancels the drag.
  RunKept(item, engine::on::Drop);
  // Read after the handler for that reason. If the item was deleted in it, `was` is empty and
  // nothing flies back.
  const std::optional<std::string> was = dragging_;
  dragging_.reset();
  E.cursors().set(CURSOR_DEFAULT);
  if (scene.exists(item) && was) {
    E.cursors().set(CURSOR_NULL);
    // Set before the flight starts and cleared by the end of the drop step.
    scene.get(scene.find(item))->data[kStopDragging] = 1;
    FlyToInventory(item);
  }
}

void IntInventory::FlyToInventory(const std::string& item) {
  auto& E = eng();
  E.cursors().set(CURSOR_DEFAULT);
  // The way home counts as a flight, so the bar stays open until the item is back in its slot.
  ++flights_;
  // The item rides home in its holder.
  E.scene().set_many({{item, {{"x", 0}, {"y", 0}}}});
  StartStep(kStepDrop + item, {{"name", item}}, "ItemDropAnim", {HolderOf(item), SubOf(item)});
}

void IntInventory::CancelDrag(const std::string& item) {
  auto& E = eng();
  const std::string holder = HolderOf(item);
  // Unlike StopDrag, this starts no flight home, as the item is about to be deleted.
  E.transporter().stop(engine::Route::InventoryToCursor, holder);
  // The lift is no flight: the flights under way keep their count.
  dragging_.reset();
  E.cursors().set(CURSOR_DEFAULT);
  Hide(false);
}

// Step ends --------------------------------------------------------------------------------------

void IntInventory::StepEnded(const std::string&) {
  // Set only by Open, so step ends outside an opening neither touch the panel nor restart the
  // close timer.
  if (!block_input_) return;
  ArmAutoClose();
  auto& scene = eng().scene();
  if (scene.exists(kPanel)) scene.set_prop(kPanel, "input", true);
  block_input_ = false;
}

void IntInventory::OnStepEnd(const std::string& id, const engine::Json& params) {
  auto& E = eng();
  auto& scene = E.scene();
  // Dispatches on the step's id. Steps without a branch, such as the hovers and the plain show and
  // hide, need nothing done at their end.
  if (id == kStepTaskHeaderHide) {
    // The scene is over: the bar opens again (under auto-hide it closes by itself later),
    // unless a new task-header mode has begun meanwhile.
    if (!taskheader_) Open();
  } else if (starts(id, kStepMove)) {
    // The first slide to finish is enough, since the slides of one move all take the same time.
    moving_ = false;
  } else if (starts(id, kStepFly)) {
    const std::string item = params.value("name", "");
    const std::string from = params.value("game_name", "");
    const int n = params.value("count", 0);
    if (!from.empty() && scene.exists(from)) scene.remove(from);
    // The arrival function runs while the flight is still counted, so the bar cannot start to
    // close in the middle of it.
    ExecuteAddEndFunc(item);
    // Held at 0 because InitWidget resets the count, and a step from before that may still end.
    flights_ = std::max(0, flights_ - 1);
    const std::string container = "fly_int_inventory_" + Word(item) + "_" + std::to_string(n);
    if (scene.exists(container)) scene.remove(container);
    // Keeps the stored hover, whereas the end of a drop below clears it.
    Hide();
  } else if (id == kStepDrag) {
    const std::string item = params.value("name", "");
    dragging_ = item;
    if (scene.exists(item)) scene.set_prop(item, "input", true);
  } else if (starts(id, kStepDrop)) {
    const std::string item = params.value("name", "");
    if (const engine::ObjectId oid = scene.find(item); oid != engine::kNoObject) {
      scene.set_prop(item, "input", true);
      // From here on StopDrag accepts a drop of this item again.
      scene.get(oid)->data[kStopDragging] = 0;
    }
    flights_ = std::max(0, flights_ - 1);
    Hide(false);
  }
}

}  // namespace game

// --- the look ---------------------------------------------------------------------------------------

namespace game {

namespace {
constexpr const char* kGlobalTaskButton = "obj_int_inventory_btn_global_task";
constexpr const char* kCluesButton = "obj_int_inventory_btn_clues";
constexpr const char* kPanelObject = "obj_int_inventory_panel";
constexpr const char* kHeader = "spr_int_inventory_header";
}  // namespace

IntInventoryImpl::IntInventoryImpl(Runtime& rt) : WidgetLook(kObject, rt) {
  expose("ForceShow", &IntInventoryImpl::ForceShow);
  expose("ShowAnim", &IntInventoryImpl::ShowAnim);
  expose("HideAnim", &IntInventoryImpl::HideAnim);
  expose("TaskHeaderShowAnim", &IntInventoryImpl::TaskHeaderShowAnim);
  expose("TaskHeaderHideAnim", &IntInventoryImpl::TaskHeaderHideAnim);
  expose("ItemMoveAnim", &IntInventoryImpl::ItemMoveAnim);
  expose("ItemMouseEnterAnim", &IntInventoryImpl::ItemMouseEnterAnim);
  expose("ItemMouseLeaveAnim", &IntInventoryImpl::ItemMouseLeaveAnim);
  expose("ItemFlyAnim", &IntInventoryImpl::ItemFlyAnim);
  expose("ItemDragAnim", &IntInventoryImpl::ItemDragAnim);
  expose("ItemDropAnim", &IntInventoryImpl::ItemDropAnim);
  expose("ArrowSetVisible", &IntInventoryImpl::ArrowSetVisible);
}

IntInventory* IntInventoryImpl::bar() { return module<IntInventory>(IntInventory::kObject); }

void IntInventoryImpl::Bind(const std::string& object, const std::string& event, std::function<void()> fn) {
  auto& scene = eng().scene();
  // A layout may leave out a button; it is logged and the other bindings go on.
  if (!scene.exists(object)) {
    eng().log().debug("int_inventory_impl: the layout has no " + object);
    return;
  }
  scene.set_handler(object, event, engine::Handler{"", [fn = std::move(fn)](const engine::InputEvent&) { fn(); }});
}

void IntInventoryImpl::Init() {
  direction = 0;
  ITEM_POSITION_OFFSET = 85;
  // Seven heights that form an arc, highest in the middle at -15; SlotY uses the end values for
  // positions beyond them.
  ITEM_POSITION_Y_OFFSET = {2, -6, -11, -15, -11, -6, 2};
  SHOW_ANIM_TIME = 0.6;
  SHOW_POS_Y = 672;
  HIDE_POS_Y = 714;
  SHOW_TASKHEADER_POS_Y = 596;
  TASKHEADER_MOVE_ANIM_POS_Y_TOP = 596;
  // The task-header slides move in step with the header's own.
  const auto* header = module<IntTaskHeaderImpl>(IntTaskHeaderImpl::kObject);
  // Both times count from the start of the slide. With the fallbacks the way down takes 0.6 s and
  // the way back 1.2 - 0.6 = 0.6 s.
  TASKHEADER_MOVE_ANIM_TIME_BEG = header ? header->MOVE_ANIM_TIME_BEG : 0.6;
  TASKHEADER_MOVE_ANIM_TIME_END = header ? header->MOVE_ANIM_TIME_END : 1.2;
  TASKHEADER_MOVE_ANIM_POS_Y_BOT = header ? header->MOVE_ANIM_POS_Y_BOT : 830;
  ITEM_MOVE_ANIM_TIME = 0.3;
  ITEM_MOUSE_OVER_ANIM_TIME = 0.15;
  ITEM_SCALE_HIDE = 0;
  ITEM_SCALE = 0.7;
  ITEM_SCALE_FOCUS = 0.8;
  ARROW_ANIM_TIME = 0.3;
  DONT_DELETE_ITEMS = false;

  engine::Engine* E = &eng();
  auto click = [E] { E->modules().call(module_name::kCommonImpl, "PlayAudio", {"snd", kClickSound}); };
  for (const char* side : {"left", "right"}) {
    const std::string s = side;
    const std::string obj = "obj_int_inventory_btn_" + s;
    Bind(obj, engine::on::Up, [E, s, click] {
      // The sound follows in any case, even when ArrowClick had nothing to scroll.
      if (IntInventory* b = live_bar(*E)) b->ArrowClick(s);
      click();
    });
    Bind(obj, engine::on::Enter, [this, s] { Focus(s, true); });
    Bind(obj, engine::on::Leave, [this, s] { Focus(s, false); });
  }
  Bind(kGlobalTaskButton, engine::on::Up, [E, click] {
    if (!E->modules().call(module_name::kInterfaceImpl, "ShowGlobalTask"))
      E->log().debug("int_inventory_impl: no global task panel to show");
    click();
  });
  Bind(kGlobalTaskButton, engine::on::Enter, [this] { Focus("global_task", true); });
  Bind(kGlobalTaskButton, engine::on::Leave, [this] { Focus("global_task", false); });
  // No module provides the clues panel: the button only fades.
  Bind(kCluesButton, engine::on::Up, [E] { E->modules().call(module_name::kInterfaceImpl, "ShowCluesPanel"); });
  Bind(kCluesButton, engine::on::Enter, [this] { Focus("clues", true); });
  Bind(kCluesButton, engine::on::Leave, [this] { Focus("clues", false); });
  for (const char* panel : {kPanelObject, kHeader})
    Bind(panel, engine::on::Up, [E] {
      // The click counts as hover, so it opens a closed bar even under auto-hide; on an open one
      // it asks for the close.
      if (IntInventory* b = live_bar(*E)) b->Show(true);
    });
}

void IntInventoryImpl::Move(const std::string& object, engine::Prop prop, double to, double time, int curve,
                            std::function<void()> end) {
  auto& scene = eng().scene();
  const engine::ObjectId id = scene.find(object);
  if (id == engine::kNoObject) {
    scene.log().missing_object("inventory look", object);
    // A missing object ends the move at once, so a step that waits for it cannot hang.
    if (end) end();
    return;
  }
  // Starts from the present value, so a move that interrupts another one continues without a jump.
  const double from = scene.num(id, prop);
  eng().anim().animate(object, prop, {{0, from, curve}, {time, to, curve}}, false, std::move(end));
}

void IntInventoryImpl::ForceShow() {
  // Sets the position without an animation and without a step, so no step end follows.
  if (eng().scene().exists(kObject)) eng().scene().set_prop(kObject, "y", SHOW_POS_Y);
}

void IntInventoryImpl::ItemsScale(double holder, double frame, bool) {
  IntInventory* b = bar();
  if (!b) return;
  auto& scene = eng().scene();
  // Covers all items, also those outside the window. They stay unseen because ItemMoveAnim has
  // shrunk their hub, while this scales the holder and the frame below it.
  for (const auto& o : b->GetInvObjects()) {
    const std::string h = IntInventory::HolderOf(o.name), f = IntInventory::FrameOf(o.name);
    for (const auto& [obj, to] : {std::pair{h, holder}, std::pair{f, frame}}) {
      if (!scene.exists(obj)) continue;
      Move(obj, engine::Prop::ScaleX, to, SHOW_ANIM_TIME, engine::kEaseInOut);
      Move(obj, engine::Prop::ScaleY, to, SHOW_ANIM_TIME, engine::kEaseInOut);
    }
  }
}

void IntInventoryImpl::ShowAnim(const std::string& id) {
  auto& scene = eng().scene();
  if (scene.exists(kObject)) {
    const bool invisible = !scene.get_prop(kObject, "visible").get<bool>();
    const engine::Json prog = eng().profiles().vy_global().is_object()
                                  ? eng().profiles().vy_global().value("currentprogress", engine::Json(""))
                                  : engine::Json("");
    const bool secret = prog.is_string() && prog.get<std::string>() == "secret";
    GameServices* services = this->services();
    const bool away = services && services->BonusRoomVisit();
    // A bar hidden by the task header comes back here with its input. During a bonus room visit it
    // stays hidden, and with the "secret" progress it becomes visible but its input is left alone.
    if (invisible && !away && !secret) scene.set_many({{kObject, {{"visible", true}, {"input", true}}}});
    else if (secret) scene.set_prop(kObject, "visible", true);
  }
  ItemsScale(ITEM_SCALE, 1, true);
  const std::string behaviour = behaviour_name();
  engine::Engine* E = &eng();
  // The end callback carries copies of the behaviour's name and the step id, so it does not need
  // this look to be alive.
  Move(kObject, engine::Prop::Y, SHOW_POS_Y, SHOW_ANIM_TIME, engine::kEaseOut, [E, behaviour, id] { EndWidgetStep(*E, behaviour, id); });
}

void IntInventoryImpl::HideAnim(const std::string& id) {
  ItemsScale(ITEM_SCALE_HIDE, ITEM_SCALE_HIDE, true);
  const std::string behaviour = behaviour_name();
  engine::Engine* E = &eng();
  Move(kObject, engine::Prop::Y, HIDE_POS_Y, SHOW_ANIM_TIME, engine::kEaseIn, [E, behaviour, id] { EndWidgetStep(*E, behaviour, id); });
}

void IntInventoryImpl::TaskHeaderShowAnim(const std::string& id) {
  // The bar slides down in view, is hidden at the bottom and makes the second leg unseen, in step
  // with the header.
  TaskHeaderSlide(id, TASKHEADER_MOVE_ANIM_POS_Y_TOP, engine::kEaseOut,
                  [E = &eng()] { E->scene().set_many({{kObject, {{"visible", false}, {"input", false}}}}); }, {});
}

void IntInventoryImpl::TaskHeaderHideAnim(const std::string& id) {
  engine::Engine* E = &eng();
  TaskHeaderSlide(
      id, HIDE_POS_Y, engine::kEaseIn,
      [this, E] {
        GameServices* services = this->services();
        auto& sc = E->scene();
        const engine::Json& vy = E->profiles().vy_global();
        const bool secret = vy.is_object() && vy.value("currentprogress", engine::Json("")) == "secret";
        const bool away = services && services->BonusRoomVisit();
        if (!away && !secret) sc.set_many({{kObject, {{"visible", true}, {"input", true}}}});
        else if (secret) sc.set_prop(kObject, "visible", true);
        // Shrunk because this slide ends at the closed position; the Open that follows in
        // OnStepEnd lets the icons grow again.
        ItemsScale(ITEM_SCALE_HIDE, ITEM_SCALE_HIDE, true);
      },
      {});
}

void IntInventoryImpl::TaskHeaderSlide(const std::string& id, double to, int curve, std::function<void()> at_bottom,
                                       std::function<void()> after_end) {
  auto& scene = eng().scene();
  if (!scene.exists(kObject)) {
    // Without the container the step still ends, so nothing waits for it.
    eng().log().debug("int_inventory_impl: no container; the task-header slide ends at once");
    EndStep(id);
    return;
  }
  const std::string behaviour = behaviour_name();
  engine::Engine* E = &eng();
  // The second leg gets what is left of the total time, as its keys start again at 0.
  const double beg = TASKHEADER_MOVE_ANIM_TIME_BEG, rest = TASKHEADER_MOVE_ANIM_TIME_END - TASKHEADER_MOVE_ANIM_TIME_BEG;
  const double bot = TASKHEADER_MOVE_ANIM_POS_Y_BOT;
  const double from = scene.num(scene.find(kObject), engine::Prop::Y);
  auto down = [E, behaviour, id, bot, to, curve, rest, at_bottom = std::move(at_bottom),
               after_end = std::move(after_end)] {
    // The container may be removed during the first leg; the step is still ended, so it does not
    // stay pending.
    if (!E->scene().exists(kObject)) {
      EndWidgetStep(*E, behaviour, id);
      return;
    }
    // Runs between the legs, when the bar is at its lowest point, so a change of visibility does
    // not show as a jump.
    at_bottom();
    E->anim().animate(kObject, engine::Prop::Y, {{0, bot, engine::kEaseLinear}, {rest, to, curve}}, false,
                      [E, behaviour, id, after_end] {
                        EndWidgetStep(*E, behaviour, id);
                        if (after_end) after_end();
                      });
  };
  eng().anim().animate(kObject, engine::Prop::Y, {{0, from, engine::kEaseLinear}, {beg, bot, engine::kEaseIn}}, false,
                       std::move(down));
}

void IntInventoryImpl::ItemMoveAnim(const std::string& id, const std::string& hub, int type, double x, double y) {
  const std::string behaviour = behaviour_name();
  engine::Engine* E = &eng();
  // x and y end together: the first of them ends the step, once.
  auto end = [E, behaviour, id, ended = std::make_shared<bool>(false)] {
    if (std::exchange(*ended, true)) return;
    EndWidgetStep(*E, behaviour, id);
  };
  Move(hub, engine::Prop::X, x, ITEM_MOVE_ANIM_TIME, engine::kEaseInOut, end);
  Move(hub, engine::Prop::Y, y, ITEM_MOVE_ANIM_TIME, engine::kEaseInOut, end);
  // Type 1 shrinks and fades the hub to 0 as it leaves the window, type 2 brings it to 1; type 0
  // only slides.
  if (type == 1 || type == 2) {
    const double to = type == 1 ? 0 : 1;
    const int curve = type == 1 ? engine::kEaseOut : engine::kEaseIn;
    for (engine::Prop p : {engine::Prop::ScaleX, engine::Prop::ScaleY, engine::Prop::Alpha})
      Move(hub, p, to, ITEM_MOVE_ANIM_TIME, curve);
  }
}

void IntInventoryImpl::ItemMouseEnterAnim(const std::string& id, const std::string& holder) {
  eng().modules().call(module_name::kCommonImpl, "PlayAudio", {"snd", random().Variant(kHoverSound, 3)});
  const std::string behaviour = behaviour_name();
  engine::Engine* E = &eng();
  Move(holder, engine::Prop::ScaleX, ITEM_SCALE_FOCUS, ITEM_MOUSE_OVER_ANIM_TIME, engine::kEaseInOut);
  // Both scales take the same time, so one end callback is enough; on the other track as well it
  // would end the step twice.
  Move(holder, engine::Prop::ScaleY, ITEM_SCALE_FOCUS, ITEM_MOUSE_OVER_ANIM_TIME, engine::kEaseInOut,
       [E, behaviour, id] { EndWidgetStep(*E, behaviour, id); });
}

void IntInventoryImpl::ItemMouseLeaveAnim(const std::string& id, const std::string& holder) {
  // Leaving an item restarts the close delay; StartHide still decides whether the bar may close.
  if (IntInventory* b = bar()) b->Hide(false);
  const std::string behaviour = behaviour_name();
  engine::Engine* E = &eng();
  Move(holder, engine::Prop::ScaleX, ITEM_SCALE, ITEM_MOUSE_OVER_ANIM_TIME, engine::kEaseInOut);
  Move(holder, engine::Prop::ScaleY, ITEM_SCALE, ITEM_MOUSE_OVER_ANIM_TIME, engine::kEaseInOut,
       [E, behaviour, id] { EndWidgetStep(*E, behaviour, id); });
}

void IntInventoryImpl::ItemFlyAnim(const std::string& id, const std::string& container, const std::string& target,
                                   int count) {
  const std::string behaviour = behaviour_name();
  engine::Engine* E = &eng();
  // A count of 1 marks the first copy of the item, which the transporter is told through `first`.
  if (IntInventory* b = bar())
    b->StdItemFlyAnimation(container, target, [E, behaviour, id] { EndWidgetStep(*E, behaviour, id); }, count == 1);
}

void IntInventoryImpl::ItemDragAnim(const std::string& id, const std::string& holder, const std::string& target) {
  const std::string behaviour = behaviour_name();
  engine::Engine* E = &eng();
  if (IntInventory* b = bar()) b->StdItemDragAnimation(holder, target, [E, behaviour, id] { EndWidgetStep(*E, behaviour, id); });
}

void IntInventoryImpl::ItemDropAnim(const std::string& id, const std::string& holder, const std::string& target) {
  const std::string behaviour = behaviour_name();
  engine::Engine* E = &eng();
  // The icon must arrive at its resting scale in the bar, 0.7, rather than at the size it had at
  // the pointer.
  if (IntInventory* b = bar())
    b->StdItemDropAnimation(holder, target, [E, behaviour, id] { EndWidgetStep(*E, behaviour, id); }, ITEM_SCALE);
}

void IntInventoryImpl::ArrowSetVisible(const std::string& side, bool available) {
  auto& scene = eng().scene();
  const int s = side_index(side);
  // Each side has two pictures of which one shows at a time; one that the layout lacks is skipped.
  if (engine::Object* o = scene.get(scene.find(kArrowNa[s]))) o->visible = !available;
  if (engine::Object* o = scene.get(scene.find(kArrowOn[s]))) o->visible = available;
}

void IntInventoryImpl::Focus(const std::string& name, bool enter) {
  auto& E = eng();
  E.cursors().set(enter ? CURSOR_HAND : CURSOR_DEFAULT);
  // The name is the middle part of the sprite's: "left" gives "spr_int_inventory_btn_left_focus".
  // A new button needs its focus sprite named in this way.
  const std::string focus = "spr_int_inventory_btn_" + name + "_focus";
  FadeFocus(E, {focus}, enter, ARROW_ANIM_TIME, "inventory button hover");
}

}  // namespace game
