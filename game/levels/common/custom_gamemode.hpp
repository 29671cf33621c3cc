#pragma once
// Game mode 3 (custom): the dialog `custom` that switches each help on or off and sets the hint
// and skip recharge times in the saved state, and the search-area effects the game mode gives
// the chapter's gates and effect objects.
#include "game/levels/common/service_component.hpp"

namespace game {

class CustomGameMode : public ServiceComponent {
 public:
  explicit CustomGameMode(CommonImpl& owner);

  // Draws every switch and both sliders from the saved settings (the `Open` of `custom`).
  void DialogCustomOpen();
  // Applies the saved game mode to the chapter's search-area effects.
  void DialogCustomUpdate();
};

}  // namespace game
