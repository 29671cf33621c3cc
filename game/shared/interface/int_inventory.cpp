/*
 * Keeps the items in hand in a vector whose order is the slot order, with scene objects of the
 * same names as their icons. AddObject and DeleteObject change the vector and then call Layout,
 * which works out each icon's place from its index. A name occurs at most once, because AddObject
 * raises the count of an item already held instead of appending it again.
 */
#include "game/shared/interface/int_inventory.hpp"

#include <algorithm>
#include <stdexcept>

#include "engine/services.hpp"
#include "engine/transporter.hpp"

namespace game {

IntInventory::IntInventory(Runtime& rt) : GameModule(kObject, rt) {
  expose("AddObject", [this](const engine::Args& a) {
    if (a.empty() || !a[0].is_string()) throw std::invalid_argument("int_inventory.AddObject needs an item name");
    AddObject(a[0].get<std::string>(), a.size() > 1 && a[1].is_string() ? a[1].get<std::string>() : "");
    return engine::Json();
  });
  expose("DeleteObject", &IntInventory::DeleteObject);
  expose("GetAutohide", [this](const engine::Args&) { return engine::Json(GetAutohide()); });
  expose("SetAutohide", &IntInventory::SetAutohide);
}

// The pointer leads into items_, so it must not be kept across an add or a delete, which can move
// the elements.
IntInventory::Item* IntInventory::Find(const std::string& item) {
  auto it = std::find_if(items_.begin(), items_.end(), [&](const Item& i) { return i.name == item; });
  return it == items_.end() ? nullptr : &*it;
}

const IntInventory::Item* IntInventory::Find(const std::string& item) const {
  return const_cast<IntInventory*>(this)->Find(item);
}

bool IntInventory::HasObject(const std::string& item) const { return Find(item) != nullptr; }

int IntInventory::GetCount(const std::string& item) const {
  const Item* i = Find(item);
  return i ? i->count : 0;
}

bool IntInventory::IsDraggable(const std::string& item) const {
  const Item* i = Find(item);
  return i && i->draggable;
}

void IntInventory::SetDrag(const std::string& item, bool on) {
  Item* i = Find(item);
  if (!i) {
    eng().log().debug("int_inventory: SetDrag of " + item + ", which is not in the bar");
    return;
  }
  i->draggable = on;
}

void IntInventory::SetAutohide(bool autohide, bool /*force*/) { autohide_ = autohide; }

void IntInventory::AddObject(const std::string& item, const std::string& from, std::function<void()> on_arrive) {
  auto& E = eng();
  auto& scene = E.scene();
  if (item.empty() || !scene.exists(item)) {
    E.log().warning("int_inventory: there is no item '" + item + "' to add");
    return;
  }
  if (Item* held = Find(item)) {
    ++held->count;
    held->draggable = true;
  } else {
    items_.push_back({item, 1, true});
    scene.attach(item, kBar);
    scene.set_many({{item, {{"active", true}, {"input", true}}}});
    scene.set_z(scene.find(item), kItemZ);
  }

  // An item named as its own source does not fly, since the arrival step would delete the icon
  // just added.
  const bool flies = !from.empty() && from != item && scene.exists(from);
  if (!from.empty() && !flies)
    E.log().debug("int_inventory: " + item + " is placed without a flight; '" + from + "' is not a scene object");
  if (!flies) {
    Layout();
    if (on_arrive) on_arrive();
    return;
  }
  // The icon takes its slot before the flight towards it starts.
  Layout();
  // Keeps the source from being clicked again while it is in the air.
  scene.set_prop(from, "input", false);
  E.transporter().fly(engine::Route::SceneToInventory, from, item, kFlightTime,
                      [this, from, on_arrive = std::move(on_arrive)] {
                        // The source goes first, so on_arrive already finds the scene without it.
                        eng().scene().remove(from);
                        if (on_arrive) on_arrive();
                      });
}

void IntInventory::DeleteObject(const std::string& item) {
  auto it = std::find_if(items_.begin(), items_.end(), [&](const Item& i) { return i.name == item; });
  if (it == items_.end()) {
    eng().log().debug("int_inventory: DeleteObject of " + item + ", which is not in the bar");
    return;
  }
  items_.erase(it);
  // Deleting the object also ends a drag of it without a drop.
  if (eng().scene().exists(item)) eng().scene().remove(item);
  Layout();
}

void IntInventory::Layout() {
  auto& scene = eng().scene();
  const int slots = std::max(1, eng().config().inventory_size());
  // Centres the row on the bar's origin: with 5 slots the first icon is at -90 * 4 / 2 = -180 and
  // the others at -90, 0, 90 and 180. A sixth item would get x = 270 and be hidden.
  const double first = -kSlotStep * (slots - 1) / 2;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const std::string& name = items_[i].name;
    // An item whose object is gone still uses up its index, so its slot stays empty.
    if (!scene.exists(name)) continue;
    const bool in_view = static_cast<int>(i) < slots;
    scene.set_many({{name, {{"x", first + kSlotStep * static_cast<double>(i)}, {"y", 0}, {"visible", in_view}}}});
  }
}

}  // namespace game
