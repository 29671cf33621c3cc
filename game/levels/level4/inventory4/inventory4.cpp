#include "game/levels/level4/inventory4/inventory4.hpp"

namespace game {

Inventory4::Inventory4(Runtime& rt) : ChapterInventory(kName, rt) {}

void Inventory4::Register() {
  ComplexItems({
      // the chapter's composite items, one line each
  });

  // Tap instead of hover for the chapter's inventory icons.
  PortFixes(kHub);
}

}  // namespace game
