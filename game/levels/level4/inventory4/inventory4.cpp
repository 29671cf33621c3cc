#include "game/levels/level4/inventory4/inventory4.hpp"

namespace game {

Inventory4::Inventory4(Runtime& rt) : ChapterInventory(kName, rt), golem_(*this), lens_(*this) {}

void Inventory4::Register() {
  golem_.Init();
  lens_.Init();
  ComplexItems({
      // the chapter's composite items, one line each
      GameConsole(),
      BrokenEyepiece(),
  });

  // Tap instead of hover for the chapter's inventory icons.
  PortFixes(kHub);
}

}  // namespace game
