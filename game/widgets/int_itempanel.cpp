/*
 * Runs the item panel of the hidden-object scenes and draws its motions. The behaviour half holds
 * the item list and the scroll window, builds a nest of slot objects for an item and decides what
 * may be dragged, hinted or removed. The look half owns the constants and animations. The two talk
 * through named steps: the behaviour starts a step with an id, the look animates and reports that
 * id back, and the step's end switches input on again or clears up after a slide-out. Show must
 * come first, because until then the panel counts as hidden and most requests return at once. The
 * scene's item objects are borrowed: those still there when the slide-out ends go back to their
 * container.
 */
#include "game/widgets/int_itempanel.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/animation.hpp"
#include "engine/bus.hpp"
#include "engine/input.hpp"
#include "engine/keys.hpp"
#include "engine/media.hpp"
#include "engine/profiles.hpp"
#include "engine/services.hpp"
#include "engine/transporter.hpp"
#include "game/core/common.hpp"
#include "game/core/exposed_args.hpp"
#include "game/core/fade_time.hpp"
#include "game/widgets/int_taskheader.hpp"
#include "game/widgets/interface.hpp"
#include "game/widgets/item_panel_scene.hpp"
#include "game/widgets/task_panel_scene.hpp"
#include "game/widgets/widget_ids.hpp"
#include "game/core/messages.hpp"
#include "game/core/module_names.hpp"
#include "game/core/room.hpp"

namespace game {

namespace {
// The item's name is appended to this id, so the moves of several slots run as separate steps. The
// drag and drop ids are fixed, and their steps carry the item in the params instead.
constexpr const char* kPanelStepMove = "item_move_";
constexpr const char* kPanelStepDrag = "item_drag";
constexpr const char* kPanelStepDrop = "item_drop";
constexpr const char* kStepEnter = "item_menter";
constexpr const char* kStepLeave = "item_mleave";
constexpr double kHiddenY = 16;
constexpr double kHolderScale = 0.75;
// Stands in for the look's arc while no look is loaded. Its size also decides in CreateSlot which
// indexes get a height from the arc, whatever the look's own arc holds.
const std::vector<double> kArc = {6, -2, -6, -8, -6, -2, 6};

// Looks the panel up at the moment of the call. Handlers left in the scene therefore keep just the
// engine pointer and do nothing once the panel is gone.
IntItemPanel* live_panel(engine::Engine& E) { return E.modules().get<IntItemPanel>(IntItemPanel::kObject); }

// Takes true and non-zero numbers as yes. Null, strings, lists and objects all count as no, even
// the string "true".
bool truthy(const engine::Json& v) {
  return v.is_boolean() ? v.get<bool>() : v.is_number() && v.get<double>() != 0;
}


// The name after the first underscore ("ho_shop" -> "shop"); the whole name without one.
std::string after_underscore(const std::string& s) {
  // Cuts at the first underscore alone, so "ho_old_shop" becomes "old_shop", and "ho_" becomes an
  // empty string.
  const auto at = s.find('_');
  return at == std::string::npos ? s : s.substr(at + 1);
}
}  // namespace

// --- the behaviour ----------------------------------------------------------------------------------

IntItemPanel::IntItemPanel(Runtime& rt) : Widget(kObject, rt) {
  // Bound by hand because both arguments may be left out. Without a list the panel opens empty,
  // and without the second argument it slides in as for a first stage.
  expose("Show", [this](const engine::Args& a) {
    Show(a.empty() ? engine::Json::array() : a[0], a.size() > 1 && truthy(a[1]));
    return engine::Json();
  });
  expose("Hide", &IntItemPanel::Hide);
  expose("DeleteObject", &IntItemPanel::DeleteObject);
  expose("ArrowClick", &IntItemPanel::ArrowClick);
  expose("ShowHoHint", &IntItemPanel::ShowHoHint);
  expose("TryCompleteHo", &IntItemPanel::TryCompleteHo);
  // This and ho_items are exposed as calls, so a reader gets the value of that moment and not the
  // one from construction.
  expose("already_hide", [this](const engine::Args&) { return engine::Json(already_hide); });
  expose("ho_items", [this](const engine::Args&) { return ho_items; });
  expose("EventAnimEnd", [this](const engine::Args& a) {
    EventAnimEnd(!a.empty() && a[0].is_string() ? a[0].get<std::string>() : "");
    return engine::Json();
  });
}

// Brings the panel back to the state before any show. It can run again for a new level, so the
// list, the kept handlers, the drag and the scroll position of the level before must all go.
void IntItemPanel::InitWidget(double z) {
  auto& E = eng();
  if (!E.modules().find(IntTaskHeaderImpl::kObject))
    E.log().debug("int_itempanel: no task header; its look takes the header's slide values as defaults");
  LoadLook();
  // At least one slot: with a window of 0 an item could never be inside it, and both hidden ends
  // would touch.
  visible_ = std::max(1, E.config().inventory_size());
  left_ = 0;
  first_move_ = false;
  objects_.clear();
  kept_.Clear();
  dragging_.reset();
  items_hub_.clear();
  // Starts as hidden, which makes Hide, DeleteObject, ShowHoHint and TryCompleteHo return early
  // until the first Show.
  already_hide = true;
  ho_items = engine::Json();
  AttachRoot(z);
  Subscribe(engine::msg::ScreenSizeChanged, [this](const engine::Json&) {
    if (auto* ui = module<Interface>(module_name::kInterface)) ui->WideScreenUpdate("itempanel");
    return engine::Json();
  });
  Subscribe(engine::msg::CheatKey, [this](const engine::Json& p) {
    CheatKey(p);
    return engine::Json();
  });
}

// Maps a list index to a position in the window. With left 2 and 7 visible slots, index 1 gives
// -1, index 2 gives 0, index 8 gives 6, and index 9 or any later one gives 7. All items beyond an
// end share one position there.
int IntItemPanel::SlotOf(int index, int left, int visible) {
  if (index < left) return -1;
  if (index - left < visible) return index - left;
  return visible;
}

// With the default arc of seven heights, position 3 gives -8, the top of the curve, while the
// hidden ends -1 and 7 give 16.
double IntItemPanel::SlotY(int pos) const {
  const auto* l = const_cast<IntItemPanel*>(this)->look<IntItemPanelImpl>();
  const std::vector<double>& arc = l ? l->ITEM_POSITION_Y_OFFSET : kArc;
  // Positions the arc does not cover lie lower, out of the curve.
  if (pos < 0 || pos >= static_cast<int>(arc.size())) return kHiddenY;
  return arc[static_cast<std::size_t>(pos)];
}

double IntItemPanel::SlotStep() const {
  const auto* l = const_cast<IntItemPanel*>(this)->look<IntItemPanelImpl>();
  return l ? l->ITEM_POSITION_OFFSET : 85;
}

double IntItemPanel::HolderScale() const {
  const auto* l = const_cast<IntItemPanel*>(this)->look<IntItemPanelImpl>();
  return l ? l->ITEM_SCALE : kHolderScale;
}

std::string IntItemPanel::Def(const std::string& item) { return after_underscore(item); }

int IntItemPanel::Index(const std::string& item) const {
  for (std::size_t i = 0; i < objects_.size(); ++i)
    if (objects_[i].name == item) return static_cast<int>(i);
  return -1;
}

// The short name is the common stem of the scene's other names: for the room "ho_shop" it is
// "shop", from which come "obj_shop_items", "win_shop" and, in the look, "ho_shop" again.
std::string IntItemPanel::SceneName() { return after_underscore(Room::OnScreen(eng())); }

// Showing and hiding ---------------------------------------------------------------------------------

void IntItemPanel::Show(const engine::Json& items, bool new_stage) {
  // Filters the list before it touches the panel, then takes over the handlers, builds the slots,
  // starts the motion and places the slots last. A request that is no list leaves everything but
  // left_out_ as it was.
  auto& E = eng();
  auto& scene = E.scene();
  left_out_.clear();
  if (!items.is_array()) {
    E.log().warning("int_itempanel: Show needs a list of items; the panel stays as it is");
    return;
  }
  // An entry that is no item object is left out, and its scene object takes no input, so the
  // list the panel shows is the list the player can find (the countdown counts it).
  std::vector<Entry> list;
  engine::Json kept = engine::Json::array();
  for (const engine::Json& e : items) {
    // A missing name and a name that is no string both end as an empty string, so they take the
    // same way out as an object that is not in the scene.
    const std::string name = e.is_object() && e.contains("name") && e["name"].is_string() ? e["name"].get<std::string>() : "";
    if (name.empty() || !scene.exists(name)) {
      const engine::Json hint = e.is_object() ? e.value("hint", engine::Json()) : engine::Json();
      if (hint.is_string() && scene.exists(hint.get<std::string>())) scene.set_prop(hint.get<std::string>(), "input", false);
      std::string shown = e.dump();
      // Keeps one large entry from flooding the log: a dump of 300 characters is written as its
      // first 120 and three dots.
      if (shown.size() > 120) shown = shown.substr(0, 120) + "...";
      E.log().warning("int_itempanel: the entry " + shown + " is no item object; the panel leaves it out");
      left_out_.push_back(name);
      continue;
    }
    list.push_back({name, e.value("hint", engine::Json())});
    kept.push_back(e);
  }
  objects_ = std::move(list);
  kept_.Clear();
  for (const Entry& o : objects_) {
    // The item's own handlers are put aside here and the panel's four take their place. RunKept
    // calls the old ones later, so the scene's scripts still see the drag, the drop and the hover.
    KeepHandlers(o.name);
    if (engine::Object* obj = scene.get(scene.find(o.name))) obj->data[engine::Input::kDraggable] = true;
  }

  left_ = 0;
  const std::string short_name = SceneName();
  items_hub_ = "obj_" + short_name + "_items";
  EnsureWaitHub();
  // The container goes under the hidden hub with whatever is still in it. The listed items are
  // moved out of it into their slots by the loop below.
  if (scene.exists(items_hub_)) scene.attach(items_hub_, kWaitHub);
  else E.log().debug("int_itempanel: the scene has no item container " + items_hub_);
  // Cleared before any step starts, so that the end of an earlier slide-out, arriving late, finds
  // an open panel and does not switch it off.
  already_hide = false;
  first_move_ = true;
  if (scene.exists(kObject)) scene.set_many({{kObject, {{"active", true}, {"visible", true}}}});
  // Keeps the list as shown, while objects_ shrinks with each find. The end of the slide-out needs
  // the full list to send back the items that were not found.
  ho_items = std::move(kept);

  for (std::size_t i = 0; i < objects_.size(); ++i) CreateSlot(objects_[i].name, static_cast<int>(i));

  // For a further stage the look swaps the slots and releases the lock itself when it is done.
  // When the call is not taken, the lock has to be released here, or the game would stay locked.
  if (new_stage) {
    if (!E.modules().call(look_name(), "SetNewItemAnim", {short_name})) cmn().Lock(0);
  } else {
    StartStep(kShowStep, engine::Json::object(), "ShowAnim");
  }
  Layout();
}

// The hidden object where a scene's item container waits between shows.
void IntItemPanel::EnsureWaitHub() {
  auto& scene = eng().scene();
  if (scene.exists(kWaitHub)) return;
  scene.create(kWaitHub, engine::Kind::Plain, "interface");
  scene.set_many({{kWaitHub, {{"visible", false}, {"input", false}}}});
}

// Builds hub, sub, holder and item, each inside the one before. The hub carries the window's
// moves, fades and scales; the sub is the home a dropped holder flies back to; the holder is what
// hovers and flies. The back picture hangs on the sub and so stays in the slot during a drag. The
// item must exist, which Show has checked.
void IntItemPanel::CreateSlot(const std::string& item, int index) {
  auto& scene = eng().scene();
  const std::string hub = HubOf(item), sub = SubOf(item), holder = HolderOf(item), back = BackOf(item);
  // Slots of a show whose slide-out had not ended yet are made anew.
  if (scene.exists(hub)) {
    // The item leaves the old slot before the hub is removed, since it would otherwise go with it.
    scene.attach(item, "interface");
    scene.remove(hub);
  }
  const std::string layer = scene.exists(kSlots) ? kSlots : kObject;
  scene.create(hub, engine::Kind::Plain, layer);
  // The first layout sets x but not y, so this height stays until the first scroll. Index 3 starts
  // at x 255 and y -8 with the default values; an index past the arc starts at 0 and takes its
  // height from the move that brings it in.
  const double y = index < static_cast<int>(kArc.size()) ? SlotY(index) : 0;
  scene.set_many({{hub, {{"x", SlotStep() * index}, {"y", y}}}});
  scene.create(sub, engine::Kind::Plain, hub);
  const engine::ObjectId hid = scene.create(holder, engine::Kind::Plain, sub);
  scene.set_z(hid, kHolderZ);
  const double s = HolderScale();
  // The holder is hit where the item picture is drawn.
  const engine::ObjectId iid = scene.find(item);
  const engine::Json size = scene.get(iid)->data.value("size", engine::Json());
  // The rectangle is the picture's size times the item's scale, centred on the holder. A picture
  // of 100 by 60 at scale 0.5 gives -25, -15, 50, 30. Without a recorded size it is empty.
  const double w = size.is_object() ? size.value("w", 0.0) * scene.num(iid, engine::Prop::ScaleX) : 0;
  const double h = size.is_object() ? size.value("h", 0.0) * scene.num(iid, engine::Prop::ScaleY) : 0;
  scene.set_many({{holder, {{"scale_x", s}, {"scale_y", s}, {"input_rect", {-w / 2, -h / 2, w, h}}}}});
  scene.attach(item, holder);
  scene.set_many({{item, {{"x", 0}, {"y", 0}}}});
  const engine::ObjectId bid = scene.create(back, engine::Kind::Picture, sub);
  scene.set_many({{back, {{"picture", kBackPicture}, {"input", false}, {"y", -4}}}});
  scene.get(bid)->data["blend"] = 2;
  scene.set_z(bid, 0);
}

// Ends the play at once but leaves the objects to the end of the step, so the items are still seen
// sliding out. The handlers must be given back before kept_ is cleared, and objects_ must still
// hold the names for that loop. A second call does nothing.
void IntItemPanel::Hide() {
  if (already_hide) return;
  already_hide = true;
  for (const Entry& o : objects_) GiveBackHandlers(o.name);
  kept_.Clear();
  objects_.clear();
  dragging_.reset();
  left_ = 0;
  auto& scene = eng().scene();
  if (scene.exists(kObject)) scene.set_prop(kObject, "input", false);
  StartStep(kHideStep, engine::Json::object(), "HideAnim");
}

// The window ------------------------------------------------------------------------------------------

void IntItemPanel::SetArrow(const std::string& side, bool on) {
  // The input is set here and the picture is left to the look, so an arrow without items behind it
  // takes no click even when no look answers the call.
  auto& E = eng();
  const char* obj = side == "left" ? kArrowLeft : kArrowRight;
  if (E.scene().exists(obj)) E.scene().set_prop(obj, "input", on);
  E.modules().call(look_name(), "ArrowSetVisible", {side, on});
}

// Moves each slot to where the window now puts it. Both arrows go off first and come on again when
// an item lies on their hidden end: with 9 items, 7 slots and left 1, index 0 lies at -1 and index
// 8 at 7, so both are on.
void IntItemPanel::Layout() {
  if (objects_.empty()) return;
  auto& scene = eng().scene();
  SetArrow("left", false);
  SetArrow("right", false);
  const bool first = first_move_;
  first_move_ = false;
  const double step = SlotStep();
  // A copy: a look step may end at once.
  const std::vector<Entry> list = objects_;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string& name = list[i].name;
    const std::string hub = HubOf(name);
    const int p = SlotOf(static_cast<int>(i), left_, visible_);
    const engine::ObjectId hid = scene.find(hub);
    // The former position is read back from the hub's x and not stored: 170 with a step of 85 is
    // position 2. Without a hub the new position is taken, which makes it a plain move.
    const double old = hid != engine::kNoObject && step != 0 ? scene.num(hid, engine::Prop::X) / step : p;
    if (p == -1) SetArrow("left", true);
    if (p == visible_) SetArrow("right", true);
    const double x = step * p;
    // Right after a show there is nothing to move from, so the slots are placed without a step,
    // and those outside the window get scale and alpha 0.
    if (first) {
      eng().modules().call(look_name(), "ItemSet", {hub, x, p >= 0 && p < visible_});
      continue;
    }
    int kind = 0;
    // Kind 1 leaves, 2 enters, 0 only moves. On a scroll from left 0 to 1 with 7 slots, index 0
    // goes from 0 to -1 and leaves, index 7 goes from 7 to 6 and enters, and index 3 goes from 3
    // to 2.
    if ((old > -1 && p == -1) || (old < visible_ && p == visible_)) kind = 1;
    else if ((old == -1 && p > -1) || (old == visible_ && p < visible_)) kind = 2;
    StartStep(kPanelStepMove + name, engine::Json::object(), "ItemMoveAnim", {hub, kind, x, SlotY(p)});
  }
}

// Keeps left_ between 0 and the number of items less the slots: with 9 items and 7 slots it stops
// at 2. At an end, or for another side name, it returns before Layout, so no needless move steps
// start.
void IntItemPanel::ArrowClick(const std::string& side) {
  const int n = static_cast<int>(objects_.size());
  if (side == "left" && left_ > 0) --left_;
  else if (side == "right" && left_ + visible_ < n) ++left_;
  else return;
  Layout();
}

// Takes a found item off the panel for good: its scene object is removed too, so the slide-out
// does not bring it back. A name that is not on the panel is logged and changes nothing.
void IntItemPanel::DeleteObject(const std::string& item) {
  if (already_hide) return;
  const int i = Index(item);
  if (i < 0) {
    eng().log().debug("int_itempanel: DeleteObject of " + item + ", which is not on the panel");
    return;
  }
  auto& E = eng();
  auto& scene = E.scene();
  const std::string holder = HolderOf(item);
  // The drag's flight has the holder, which is removed below, and the cursor was changed when the
  // drag began; both must be undone before the slot goes.
  if (dragging_ && *dragging_ == item) {
    E.transporter().stop(engine::Route::InventoryToCursor, holder);
    dragging_.reset();
    E.cursors().set(CURSOR_DEFAULT);
  }
  if (scene.exists(item)) scene.detach(item);
  // Shifts the window so that no gap opens. With 9 items, 7 slots and left 2, removing index 5
  // gives left 1, and the 8 that remain still fill the window. Removing index 0 also gives 1 and
  // keeps the same items in view. An item right of the window changes nothing, and left_ cannot
  // fall below 0.
  if (i < left_ || (i < left_ + visible_ && left_ > 0)) --left_;
  kept_.Forget(item);
  // Erased before the layout, so the others close up around the gap and the slot about to be
  // removed gets no move step.
  objects_.erase(objects_.begin() + i);
  Layout();
  E.transporter().stop(engine::Route::InventoryToCursor, holder);
  if (scene.exists(item)) scene.remove(item);
  if (scene.exists(holder)) scene.remove(holder);
  if (scene.exists(HubOf(item))) scene.remove(HubOf(item));
}

// Hints and completion -------------------------------------------------------------------------------

void IntItemPanel::ShowHoHint() {
  if (already_hide) return;
  auto& E = eng();
  auto& scene = E.scene();
  const std::string short_name = SceneName();
  const engine::Json* rec = saved().event(saved().currentprogress(), "win_" + short_name);
  const engine::Json* parts = rec && rec->contains("item_parts") && (*rec)["item_parts"].is_array() ? &(*rec)["item_parts"] : nullptr;
  const int n = static_cast<int>(objects_.size());
  std::vector<int> candidates;
  // Two ways to find candidates. Without item_parts, an item counts when its hint is one object
  // name and that object takes input; a scene that uses its items gives none this way.
  if (!parts) {
    const ItemPanelScene* fields = E.modules().get<ItemPanelScene>(Room::OnScreen(E));
    const bool use_items = fields && fields->use_ho_items();
    const int last = std::min(visible_, n - left_);
    for (int pos = left_ + 1; !use_items && pos <= last; ++pos) {
      const engine::Json& hint = objects_[static_cast<std::size_t>(pos - 1)].hint;
      if (!hint.is_string()) continue;
      const engine::ObjectId id = scene.find(hint.get<std::string>());
      const engine::Object* o = scene.get(id);
      if (o && o->input) candidates.push_back(pos - 1);
    }
  } else {
    for (std::size_t i = 0; i < parts->size() && i < objects_.size(); ++i) {
      const engine::Json& e = (*parts)[i];
      // The i-th pair is read against the i-th item of the panel. A pair 2, 5 makes the item a
      // candidate, while 5, 5 does not. Entries that are not two numbers are passed over.
      if (e.is_array() && e.size() >= 2 && e[0].is_number() && e[1].is_number() && e[0].get<double>() < e[1].get<double>())
        candidates.push_back(static_cast<int>(i));
    }
  }
  if (candidates.empty()) {
    E.bus().send(msg::Event_HoHint_NoObjects, engine::Json::object());
    return;
  }
  // The check above guarantees at least one candidate, so the random index has something to choose
  // from.
  const Entry& chosen = objects_[static_cast<std::size_t>(candidates[random().Index(candidates.size())])];
  auto point = [&](const std::string& name) {
    const engine::Point at = scene.field_position(name);
    return engine::Json{{"pos_x", at.x}, {"pos_y", at.y}, {"obj_name", name}};
  };
  engine::Json points = engine::Json::array();
  // A single name gives two points, the item on the panel and then its object in the scene. A list
  // gives one point, the first alternative that exists.
  if (chosen.hint.is_string()) {
    points.push_back(point(chosen.name));
    points.push_back(point(chosen.hint.get<std::string>()));
  } else if (chosen.hint.is_array()) {
    for (const engine::Json& alt : chosen.hint) {
      // An alternative may itself be a list, and then its first name stands for it. For a hint of
      // [["a", "b"], "c"] the point is a, or c when a is gone. If none exists, the command goes
      // out with no points.
      const engine::Json first = alt.is_array() && !alt.empty() ? alt[0] : alt;
      if (first.is_string() && scene.exists(first.get<std::string>())) {
        points.push_back(point(first.get<std::string>()));
        break;
      }
    }
  }
  E.bus().send(widget::Command_Effect_ShowHoHint, {{"hint", points}});
}

void IntItemPanel::TryCompleteHo() {
  // An empty list alone does not mean that everything was found, because Hide empties it too; the
  // flag tells the two apart.
  if (already_hide || !objects_.empty()) return;
  eng().bus().send(msg::Event_DialogHo_Show, engine::Json::object());
}

void IntItemPanel::CheatKey(const engine::Json& payload) {
  if (engine::message_key_code(payload) != engine::kKeySpace) return;
  if (!eng().dev().cheater()) {
    eng().log().debug("int_itempanel: the developer key Space acts only in cheater mode; ignored");
    return;
  }
  const std::string room = common().GetCurrentRoom().value_or("");
  // Tests that the room's name begins with "ho". No current room gives an empty name, which fails
  // here as well.
  if (room.rfind("ho", 0) != 0) return;
  const engine::Json* rec = saved().event(prg().current, "win_" + after_underscore(room));
  // A scene already recorded as done does not get its closing dialog again.
  if (rec && args::FieldIsOne(*rec, "done")) return;
  eng().modules().call(module_name::kCommonImpl, "DialogHo_Show", {true});
}

// Flights -----------------------------------------------------------------------------------------------

void IntItemPanel::StdItemFlyAnimation(const std::string& object, const std::string& target, std::function<void()> end,
                                       bool /*show*/) {
  if (eng().transporter().fly(engine::Route::SceneToInventory, object, target, kFlyTime, std::move(end)) == engine::kNoFlight)
    eng().log().warning("int_itempanel: the flight of " + object + " to " + target + " did not start");
}

void IntItemPanel::StdItemDragAnimation(const std::string& object, const std::string&, std::function<void()> end) {
  // The target is not used, because this flight goes to the cursor. Drop and DeleteObject end it
  // by stopping the same route for the same holder.
  eng().transporter().fly(engine::Route::InventoryToCursor, object, "", kDragTime, std::move(end));
}

void IntItemPanel::StdItemDropAnimation(const std::string& object, const std::string& target, std::function<void()> end,
                                        double scale) {
  engine::Engine* E = &eng();
  eng().transporter().fly(engine::Route::CursorToInventory, object, target, kDropTime,
                          [E, object, scale, end = std::move(end)] {
                            // The scale is set on landing, before the step's end, so the holder
                            // rests at the given size. The holder may have been removed during the
                            // flight, hence the check.
                            if (E->scene().exists(object)) E->scene().set_many({{object, {{"scale_x", scale}, {"scale_y", scale}}}});
                            if (end) end();
                          });
}

// The items' handlers -----------------------------------------------------------------------------------

void IntItemPanel::KeepHandlers(const std::string& item) {
  engine::Engine* E = &eng();
  // The outer lambda holds the item by reference and is used during this call alone. The handlers
  // it returns live on in the scene, so they copy the name.
  auto own = [E, &item](void (IntItemPanel::*fn)(const std::string&)) {
    return [E, item, fn] {
      if (IntItemPanel* w = live_panel(*E)) (w->*fn)(item);
    };
  };
  kept_.Keep(E->scene(), item,
             {own(&IntItemPanel::DragStart), own(&IntItemPanel::Drop), own(&IntItemPanel::MouseEnter),
              own(&IntItemPanel::MouseLeave)});
}

void IntItemPanel::GiveBackHandlers(const std::string& item) { kept_.GiveBack(eng().scene(), item); }

void IntItemPanel::RunKept(const std::string& item, const std::string& event) { kept_.Run(eng(), item, event); }

// Starts the flight to the cursor and then runs the item's own handler. Input is taken from the
// item until the step ends, and OnStepEnd gives it back.
void IntItemPanel::DragStart(const std::string& item) {
  auto& E = eng();
  dragging_ = item;
  E.scene().set_prop(item, "input", false);
  E.cursors().set(CURSOR_NULL);
  StartStep(kPanelStepDrag, {{"name", item}}, "ItemDragAnim", {HolderOf(item), SubOf(item)});
  RunKept(item, engine::on::DragStart);
}

// Stops the drag, lets the item's own drop handler decide, and flies the holder home if the item
// is still there.
void IntItemPanel::Drop(const std::string& item) {
  auto& E = eng();
  auto& scene = E.scene();
  E.transporter().stop(engine::Route::InventoryToCursor, HolderOf(item));
  if (scene.exists(item)) scene.set_prop(item, "input", false);
  // This handler may remove the item through DeleteObject, so its existence is checked again
  // below. dragging_ is still set here, which lets DeleteObject see that the item was being
  // dragged.
  RunKept(item, engine::on::Drop);
  if (scene.exists(item)) {
    E.cursors().set(CURSOR_DEFAULT);
    // Puts the item back on the holder's centre before the flight, since it is the holder that
    // flies home.
    scene.set_many({{item, {{"x", 0}, {"y", 0}}}});
    StartStep(kPanelStepDrop, {{"name", item}}, "ItemDropAnim", {HolderOf(item), SubOf(item)});
  }
  dragging_.reset();
  E.cursors().set(CURSOR_DEFAULT);
}

void IntItemPanel::MouseEnter(const std::string& item) {
  StartStep(kStepEnter, engine::Json::object(), "ItemMouseEnterAnim", {HolderOf(item)});
  RunKept(item, engine::on::Enter);
}

void IntItemPanel::MouseLeave(const std::string& item) {
  StartStep(kStepLeave, engine::Json::object(), "ItemMouseLeaveAnim", {HolderOf(item)});
  RunKept(item, engine::on::Leave);
}

// Step ends ------------------------------------------------------------------------------------------------

void IntItemPanel::OnStepEnd(const std::string& id, const engine::Json& params) {
  auto& scene = eng().scene();
  if (id == kShowStep) {
    // The panel takes clicks only once it has arrived.
    if (scene.exists(kObject)) scene.set_prop(kObject, "input", true);
  } else if (id == kHideStep) {
    // A show that came during the slide-out keeps its panel.
    if (!already_hide) return;
    if (scene.exists(kObject)) scene.set_many({{kObject, {{"active", false}, {"visible", false}}}});
    if (!ho_items.is_array()) return;
    for (const engine::Json& e : ho_items) {
      const std::string name = e.is_object() ? e.value("name", std::string()) : std::string();
      if (name.empty()) continue;
      // Without the scene's container the item waits under the hidden hub, so it is not lost.
      if (scene.exists(name) && !scene.exists(items_hub_)) EnsureWaitHub();
      // The item is moved out before its hub is removed on the next line. Items found during the
      // play no longer exist and are passed over.
      if (scene.exists(name)) scene.attach(name, scene.exists(items_hub_) ? items_hub_ : kWaitHub);
      if (scene.exists(HubOf(name))) scene.remove(HubOf(name));
    }
  } else if (id == kPanelStepDrag || id == kPanelStepDrop) {
    const std::string item = params.value("name", "");
    if (id == kPanelStepDrag) dragging_ = item;
    if (scene.exists(item)) scene.set_prop(item, "input", true);
  }
}

}  // namespace game

// --- the look ---------------------------------------------------------------------------------------

namespace game {

IntItemPanelImpl::IntItemPanelImpl(Runtime& rt) : WidgetLook(kObject, rt) {
  expose("ArrowSetVisible", &IntItemPanelImpl::ArrowSetVisible);
  expose("ShowAnim", &IntItemPanelImpl::ShowAnim);
  expose("HideAnim", &IntItemPanelImpl::HideAnim);
  expose("SetNewItemAnim", &IntItemPanelImpl::SetNewItemAnim);
  expose("ItemSet", &IntItemPanelImpl::ItemSet);
  // The arguments are turned round on the way in: the protocol sends id, hub, kind, x and y, while
  // the method takes the id last. Too few arguments throw before any of them is read.
  expose("ItemMoveAnim", [this](const engine::Args& a) {
    // The protocol puts the step id first.
    if (a.size() < 5) throw std::invalid_argument("int_itempanel_impl.ItemMoveAnim needs id, hub, kind, x and y");
    ItemMoveAnim(a[1].get<std::string>(), a[2].get<int>(), a[3].get<double>(), a[4].get<double>(), a[0].get<std::string>());
    return engine::Json();
  });
  // Wraps a method that takes holder and id into a call that receives id and holder, so the two
  // hover steps share one size check. The flight steps below do the same with three arguments.
  auto holder_step = [this](void (IntItemPanelImpl::*fn)(const std::string&, const std::string&)) {
    return [this, fn](const engine::Args& a) {
      if (a.size() < 2) throw std::invalid_argument("int_itempanel_impl: a hover step needs id and holder");
      (this->*fn)(a[1].get<std::string>(), a[0].get<std::string>());
      return engine::Json();
    };
  };
  expose("ItemMouseEnterAnim", holder_step(&IntItemPanelImpl::ItemMouseEnterAnim));
  expose("ItemMouseLeaveAnim", holder_step(&IntItemPanelImpl::ItemMouseLeaveAnim));
  auto flight_step = [this](void (IntItemPanelImpl::*fn)(const std::string&, const std::string&, const std::string&)) {
    return [this, fn](const engine::Args& a) {
      if (a.size() < 3) throw std::invalid_argument("int_itempanel_impl: a flight step needs id, holder and home");
      (this->*fn)(a[1].get<std::string>(), a[2].get<std::string>(), a[0].get<std::string>());
      return engine::Json();
    };
  };
  expose("ItemDragAnim", flight_step(&IntItemPanelImpl::ItemDragAnim));
  expose("ItemDropAnim", flight_step(&IntItemPanelImpl::ItemDropAnim));
  expose("HoItemContourFindAnim", &IntItemPanelImpl::HoItemContourFindAnim);
  expose("HoItemColorFindAnim", &IntItemPanelImpl::HoItemColorFindAnim);
}

IntItemPanel* IntItemPanelImpl::panel() { return module<IntItemPanel>(IntItemPanel::kObject); }

// Resets the constants and puts the handlers on the arrows. The slide values are copied from the
// header's look as they stand now, so a later change there does not reach the panel until the next
// Init.
void IntItemPanelImpl::Init() {
  direction = 0;
  ITEM_POSITION_OFFSET = 85;
  ITEM_POSITION_Y_OFFSET = {6, -2, -6, -8, -6, -2, 6};
  const auto* header = module<IntTaskHeaderImpl>(IntTaskHeaderImpl::kObject);
  MOVE_ANIM_TIME_BEG = header ? header->MOVE_ANIM_TIME_BEG : 0.6;
  MOVE_ANIM_TIME_END = header ? header->MOVE_ANIM_TIME_END : 1.2;
  MOVE_ANIM_POS_Y_TOP = header ? header->MOVE_ANIM_POS_Y_TOP : 639;
  MOVE_ANIM_POS_Y_BOT = header ? header->MOVE_ANIM_POS_Y_BOT : 830;
  ITEM_MOVE_ANIM_TIME = 0.3;
  ITEM_MOUSE_OVER_ANIM_TIME = 0.15;
  ITEM_SCALE = 0.75;
  ITEM_SCALE_FOCUS = 0.85;
  ARROW_ANIM_TIME = 0.3;
  CHANGE_ITEM_ALP_TIME_BEG = 0.3;
  CHANGE_ITEM_ALP_TIME_END = 0.5;

  auto& scene = eng().scene();
  engine::Engine* E = &eng();
  for (const char* side : {"left", "right"}) {
    const std::string s = side;
    const std::string obj = "obj_int_itempanel_btn_" + s;
    if (!scene.exists(obj)) {
      E->log().debug("int_itempanel_impl: the layout has no " + obj);
      continue;
    }
    scene.set_handler(obj, engine::on::Down, engine::Handler{"", [E, s](const engine::InputEvent&) {
                                                               if (IntItemPanel* p = live_panel(*E)) p->ArrowClick(s);
                                                             }});
    scene.set_handler(obj, engine::on::Enter, engine::Handler{"", [this, s](const engine::InputEvent&) { Focus(s, true); }});
    scene.set_handler(obj, engine::on::Leave, engine::Handler{"", [this, s](const engine::InputEvent&) { Focus(s, false); }});
  }
}

// Animates one property from its present value, so a motion that is broken off goes on from where
// it stands. A missing object runs the end at once; otherwise a step waiting for it would never
// finish.
void IntItemPanelImpl::Move(const std::string& object, engine::Prop prop, double to, double time, int curve,
                            std::function<void()> end) {
  auto& scene = eng().scene();
  const engine::ObjectId id = scene.find(object);
  if (id == engine::kNoObject) {
    scene.log().missing_object("item panel look", object);
    if (end) end();
    return;
  }
  const double from = scene.num(id, prop);
  eng().anim().animate(object, prop, {{0, from, curve}, {time, to, curve}}, false, std::move(end));
}

void IntItemPanelImpl::ArrowSetVisible(const std::string& side, bool visible) {
  const std::string obj = "obj_int_itempanel_btn_" + side;
  if (eng().scene().exists(obj)) eng().scene().set_prop(obj, "visible", visible);
}

void IntItemPanelImpl::ShowAnim(const std::string& id) {
  auto& scene = eng().scene();
  if (!scene.exists(kObject)) {
    eng().log().debug("int_itempanel_impl: no look object; the slide-in ends at once");
    EndStep(id);
    return;
  }
  engine::Engine* E = &eng();
  const std::string b = behaviour_name();
  // With the default values the panel waits at 830 for 0.6 s, then rises to 639 and arrives at 1.2
  // s. The end callback holds the engine and a name and no pointer to the look.
  E->anim().animate(kObject, engine::Prop::Y,
                    {{0, MOVE_ANIM_POS_Y_BOT, engine::kEaseLinear},
                     {MOVE_ANIM_TIME_BEG, MOVE_ANIM_POS_Y_BOT, engine::kEaseLinear},
                     {MOVE_ANIM_TIME_END, MOVE_ANIM_POS_Y_TOP, engine::kEaseOut}},
                    false, [E, b, id] { EndWidgetStep(*E, b, id); });
}

void IntItemPanelImpl::HideAnim(const std::string& id) {
  auto& scene = eng().scene();
  const engine::ObjectId oid = scene.find(kObject);
  if (oid == engine::kNoObject) {
    eng().log().debug("int_itempanel_impl: no look object; the slide-out ends at once");
    EndStep(id);
    return;
  }
  engine::Engine* E = &eng();
  const std::string b = behaviour_name();
  const double from = scene.num(oid, engine::Prop::Y);
  // Mirrors the slide-in: down within the first 0.6 s, then still at the bottom until 1.2 s, so by
  // default both steps last equally long. It starts from the present height, which may be partway
  // through a slide-in.
  E->anim().animate(kObject, engine::Prop::Y,
                    {{0, from, engine::kEaseLinear},
                     {MOVE_ANIM_TIME_BEG, MOVE_ANIM_POS_Y_BOT, engine::kEaseIn},
                     {MOVE_ANIM_TIME_END, MOVE_ANIM_POS_Y_BOT, engine::kEaseLinear}},
                    false, [E, b, id] { EndWidgetStep(*E, b, id); });
}

// Shows the slots of a new stage, by a fade in place or by a dip of the whole panel. Every way out
// must reach unlock, because the behaviour leaves the lock to this method once the call is taken.
void IntItemPanelImpl::SetNewItemAnim(const std::string& scene_name) {
  auto& E = eng();
  auto& scene = E.scene();
  Runtime* rt = &runtime();
  auto unlock = [rt] {
    if (rt->ctx) rt->ctx->cmn.Lock(0);
  };
  if (!scene.exists(IntItemPanel::kSlots) || !scene.exists(kObject)) {
    E.log().debug("int_itempanel_impl: no slot container; the new stage shows at once");
    unlock();
    return;
  }
  scene.set_prop(IntItemPanel::kSlots, "alpha", 0);
  const std::string module = "ho_" + scene_name;
  const TaskPanelScene* fields = E.modules().get<TaskPanelScene>(module);
  // The panel stays where it is: by default the slots are invisible until 0.3 s and fully shown at
  // 0.5 s.
  if (fields && fields->change_stage_anim_type() == "alp") {
    E.anim().animate(IntItemPanel::kSlots, engine::Prop::Alpha,
                     {{0, 0, engine::kEaseLinear},
                      {CHANGE_ITEM_ALP_TIME_BEG, 0, engine::kEaseLinear},
                      {CHANGE_ITEM_ALP_TIME_END, 1, engine::kEaseLinear}},
                     false, unlock);
    return;
  }
  engine::Engine* Ep = &E;
  // Copied because the second half runs later, without the look. By default the way down takes 0.6
  // s and the rise 1.2 s, so the lock is released after 1.8 s.
  const double bot = MOVE_ANIM_POS_Y_BOT, top = MOVE_ANIM_POS_Y_TOP, rise = MOVE_ANIM_TIME_END;
  Move(kObject, engine::Prop::Y, bot, MOVE_ANIM_TIME_BEG, engine::kEaseIn, [Ep, bot, top, rise, unlock] {
    auto& sc = Ep->scene();
    // The objects may have gone during the way down; then there is nothing to raise, but the lock
    // must still be released.
    if (!sc.exists(kObject) || !sc.exists(IntItemPanel::kSlots)) {
      unlock();
      return;
    }
    // The slots come back at the bottom, so the new items are first seen on the way up.
    sc.set_prop(IntItemPanel::kSlots, "alpha", 1);
    Ep->anim().animate(kObject, engine::Prop::Y, {{0, bot, engine::kEaseLinear}, {rise, top, engine::kEaseOut}}, false,
                       unlock);
  });
}

void IntItemPanelImpl::ItemSet(const std::string& hub, double x, bool visible) {
  auto& scene = eng().scene();
  if (!scene.exists(hub)) {
    scene.log().missing_object("item panel look", hub);
    return;
  }
  const double v = visible ? 1 : 0;
  // Leaves y alone, since CreateSlot has already given the hub its height.
  scene.set_many({{hub, {{"x", x}, {"alpha", v}, {"scale_x", v}, {"scale_y", v}}}});
}

void IntItemPanelImpl::ItemMoveAnim(const std::string& hub, int kind, double x, double y, const std::string& id) {
  engine::Engine* E = &eng();
  const std::string b = behaviour_name();
  // Both x and y report the end, and they take the same time. When the hub is missing, Move
  // reports at once, so the step does not hang.
  auto end = [E, b, id] { EndWidgetStep(*E, b, id); };
  Move(hub, engine::Prop::X, x, ITEM_MOVE_ANIM_TIME, engine::kEaseInOut, end);
  Move(hub, engine::Prop::Y, y, ITEM_MOVE_ANIM_TIME, engine::kEaseInOut, end);
  if (kind == 1 || kind == 2) {
    // Leaving shrinks and fades the hub to 0, entering brings it to 1. For kind 0 neither is
    // touched, so a slot inside the window keeps its full size.
    const double to = kind == 1 ? 0 : 1;
    const int curve = kind == 1 ? engine::kEaseOut : engine::kEaseIn;
    for (engine::Prop p : {engine::Prop::ScaleX, engine::Prop::ScaleY, engine::Prop::Alpha})
      Move(hub, p, to, ITEM_MOVE_ANIM_TIME, curve);
  }
}

void IntItemPanelImpl::ItemDragAnim(const std::string& holder, const std::string& home, const std::string& id) {
  engine::Engine* E = &eng();
  const std::string b = behaviour_name();
  if (IntItemPanel* p = panel()) p->StdItemDragAnimation(holder, home, [E, b, id] { EndWidgetStep(*E, b, id); });
}

// Hands over ITEM_SCALE so that the holder lands at its resting size, even if the drag began while
// the hover had enlarged it.
void IntItemPanelImpl::ItemDropAnim(const std::string& holder, const std::string& home, const std::string& id) {
  engine::Engine* E = &eng();
  const std::string b = behaviour_name();
  if (IntItemPanel* p = panel())
    p->StdItemDropAnimation(holder, home, [E, b, id] { EndWidgetStep(*E, b, id); }, ITEM_SCALE);
}

void IntItemPanelImpl::ItemMouseEnterAnim(const std::string& holder, const std::string& id) {
  engine::Engine* E = &eng();
  const std::string b = behaviour_name();
  Move(holder, engine::Prop::ScaleX, ITEM_SCALE_FOCUS, ITEM_MOUSE_OVER_ANIM_TIME, engine::kEaseInOut);
  // Only the second of the two equal motions carries the end, so the step is reported once.
  Move(holder, engine::Prop::ScaleY, ITEM_SCALE_FOCUS, ITEM_MOUSE_OVER_ANIM_TIME, engine::kEaseInOut,
       [E, b, id] { EndWidgetStep(*E, b, id); });
}

void IntItemPanelImpl::ItemMouseLeaveAnim(const std::string& holder, const std::string& id) {
  engine::Engine* E = &eng();
  const std::string b = behaviour_name();
  Move(holder, engine::Prop::ScaleX, ITEM_SCALE, ITEM_MOUSE_OVER_ANIM_TIME, engine::kEaseInOut);
  Move(holder, engine::Prop::ScaleY, ITEM_SCALE, ITEM_MOUSE_OVER_ANIM_TIME, engine::kEaseInOut,
       [E, b, id] { EndWidgetStep(*E, b, id); });
}

void IntItemPanelImpl::Focus(const std::string& side, bool enter) {
  auto& E = eng();
  E.cursors().set(enter ? CURSOR_HAND : CURSOR_DEFAULT);
  const std::string focus = "spr_int_itempanel_btn_" + side + "_focus";
  const engine::ObjectId fid = E.scene().find(focus);
  if (fid == engine::kNoObject) {
    E.scene().log().missing_object("item panel arrow hover", focus);
    return;
  }
  const double a = std::clamp(E.scene().num(fid, engine::Prop::Alpha), 0.0, 1.0);
  // A fade broken off turns back from where it stands at the same speed.
  const double time = FadeSeconds(a, enter ? 1 : 0, ARROW_ANIM_TIME);
  // The alpha was read before the running fade is stopped, and the new one starts from that value.
  // Stopping first keeps two fades from writing the same property.
  E.anim().stop_prop(focus, engine::Prop::Alpha);
  // No time left means the picture already has its target value, so it is set exactly and no
  // animation is started.
  if (time <= 0) {
    E.scene().set_num(fid, engine::Prop::Alpha, enter ? 1 : 0);
    return;
  }
  const int curve = enter ? engine::kEaseOut : engine::kEaseIn;
  E.anim().animate(focus, engine::Prop::Alpha, {{0, a, curve}, {time, enter ? 1.0 : 0.0, curve}});
}

// Gives a find its trail: particles made on the found object fly to the item on their own and are
// removed on arrival. An effect of the same name left from before goes first, so that the name is
// free.
void IntItemPanelImpl::FlyEffect(const std::string& object, const std::string& item) {
  auto& scene = eng().scene();
  const std::string fx = object + "_effect";
  if (scene.exists(fx)) scene.remove(fx);
  scene.create(fx, engine::Kind::Particles, object);
  scene.set_prop(fx, "picture", kFindEffect);
  eng().particles().play(fx);
  engine::Engine* E = &eng();
  if (IntItemPanel* p = panel())
    p->StdItemFlyAnimation(fx, item, [E, fx] {
      if (E->scene().exists(fx)) E->scene().remove(fx);
    });
}

// Flies a found object to its item and hands the find on when it lands. With use_items the item
// becomes usable and stays on the panel; otherwise it is removed and the countdown is passed
// along.
void IntItemPanelImpl::HoItemContourFindAnim(const std::string& object, const std::string& item, int countdown,
                                             bool use_items) {
  auto& E = eng();
  auto& scene = E.scene();
  if (!scene.exists(object) || !scene.exists(item)) {
    // Nothing can fly: the glue still takes the find, so the list never waits for it.
    E.log().warning("int_itempanel_impl: no flight of '" + object + "' to '" + item + "'; the find is handed on at once");
    if (scene.exists(object)) scene.remove(object);
    if (use_items) E.modules().call(module_name::kInterfaceImpl, "ItemPanelItemEnableToUse", {item});
    else E.modules().call(module_name::kInterfaceImpl, "ItemPanelItemRemove", {item, countdown});
    return;
  }
  // Without this the object could be clicked again on its way and be counted twice.
  scene.set_prop(object, "input", false);
  FlyEffect(object, item);
  engine::Engine* Ep = &E;
  if (IntItemPanel* p = panel())
    p->StdItemFlyAnimation(object, item, [Ep, object, item, countdown, use_items] {
      if (use_items) Ep->modules().call(module_name::kInterfaceImpl, "ItemPanelItemEnableToUse", {item});
      else Ep->modules().call(module_name::kInterfaceImpl, "ItemPanelItemRemove", {item, countdown});
      if (Ep->scene().exists(object)) Ep->scene().remove(object);
    });
}

// Flies one part of an item that is found piece by piece. The item stays on the panel, and its
// progress appears as one more picture on landing. If the part or the item is missing, it is
// logged and nothing follows.
void IntItemPanelImpl::HoItemColorFindAnim(const std::string& part, const std::string& item, int /*number*/,
                                           int countdown, int found) {
  auto& E = eng();
  if (!E.scene().exists(part) || !E.scene().exists(item)) {
    E.log().warning("int_itempanel_impl: no flight of the part '" + part + "' to '" + item + "'");
    return;
  }
  FlyEffect(part, item);
  engine::Engine* Ep = &E;
  if (IntItemPanel* p = panel())
    p->StdItemFlyAnimation(part, item, [Ep, part, item, countdown, found] {
      auto& sc = Ep->scene();
      if (sc.exists(part)) sc.remove(part);
      // The room is asked for on landing, not at the start. In a room whose name begins with "ho"
      // the last part opens the closing dialog; in any other room it hides the panel.
      if (Room::OnScreen(*Ep).rfind("ho", 0) == 0) {
        if (countdown == 0) Ep->bus().send(msg::Event_DialogHo_Show, engine::Json::object());
        // The picture's name ends in the count of the find: for "ho_vase" and 2 it is "ho_vase_2".
        // Where the scene has no such picture, the fade is left out.
        const std::string picture = item + "_" + std::to_string(found);
        if (sc.exists(picture))
          Ep->anim().animate(picture, engine::Prop::Alpha, {{0, 0, engine::kEaseLinear}, {0.3, 1, engine::kEaseLinear}});
      } else if (countdown == 0) {
        Ep->modules().call(module_name::kInterfaceImpl, "ItemPanelHide");
      }
    });
}

}  // namespace game
