#pragma once
// The bonus chapter's inventory module: its composite items, each opened from its icon and
// finished in its close-up.
#include "game/levels/chapter/complex_item.hpp"

namespace game {

class Inventory4 : public ChapterInventory {
 public:
  static constexpr const char* kPath = "assets/levels/level4/mod_inventory4";
  static constexpr const char* kName = "inventory4";
  static constexpr const char* kHub = "inventory4_hub";

  explicit Inventory4(Runtime& rt);

 protected:
  void Register() override;
};

}  // namespace game
