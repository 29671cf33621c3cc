#pragma once
// The inventory bar `int_inventory`: the items in hand in slot order, each with its count and
// whether it may be dragged, and the fly-in of an item from the scene object it was taken
// from. Placeholder: no scrolling, sliding or drag handling until the panels are built.
#include <functional>
#include <string>
#include <vector>

#include "game/shared/runtime.hpp"

namespace game {

class IntInventory : public GameModule {
 public:
  static constexpr const char* kPath = "assets/shared/interface/int_inventory";
  static constexpr const char* kObject = "int_inventory";
  // The bar's look object; the item icons hang on it, one slot after another.
  static constexpr const char* kBar = "int_inventory_impl";
  static constexpr double kFlightTime = 0.5;
  static constexpr double kSlotStep = 90;
  static constexpr double kItemZ = 10;

  struct Item {
    std::string name;
    int count = 1;
    bool draggable = true;
  };

  explicit IntInventory(Runtime& rt);

  // Adds one of the item (an item in hand gets its count raised). With a scene object, that
  // object stops taking input, flies into the item's slot and is deleted on arrival; then
  // on_arrive runs. Without one (or with one that does not exist, logged) the item is placed
  // and on_arrive runs at once. The item is made draggable. An item object that does not
  // exist is refused with a warning.
  void AddObject(const std::string& item, const std::string& from = "", std::function<void()> on_arrive = {});
  // Takes the item out whatever its count: a drag of it ends without a drop, the slots close
  // up and the item object is deleted. An item not in hand is logged and ignored.
  void DeleteObject(const std::string& item);
  bool HasObject(const std::string& item) const;
  int GetCount(const std::string& item) const;  // 0 when not in hand
  // The item's drag property; an item not in hand is logged and ignored.
  void SetDrag(const std::string& item, bool on);
  bool IsDraggable(const std::string& item) const;
  const std::vector<Item>& items() const { return items_; }

  bool GetAutohide() const { return autohide_; }
  // The placeholder bar is always open, so `force` changes nothing.
  void SetAutohide(bool autohide, bool force = false);

 private:
  Item* Find(const std::string& item);
  const Item* Find(const std::string& item) const;
  // Places the icons in slot order; those beyond the visible slots are hidden.
  void Layout();

  std::vector<Item> items_;
  bool autohide_ = true;
};

}  // namespace game
