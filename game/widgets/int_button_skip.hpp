#pragma once
// The skip button `int_button_skip`: the hint button's twin with the skip times, the custom
// switch `use_skip` and the developer key S; its reload scales the share by a multiplier. It
// has no GetTime: the facade reads RELOAD_TIME_FULL and the recharge timer itself.
#include <optional>

#include "game/widgets/int_button_hint.hpp"

namespace game {

class IntButtonSkip : public RechargeButton {
 public:
  static constexpr const char* kPath = "assets/shared/interface/int_button_skip";
  static constexpr const char* kReloadTimer = "tmr_int_button_skip_reload";
  static constexpr int kCheatKey = 83;  // S
  explicit IntButtonSkip(Runtime& rt);
  // The recharge from fraction times multiplier (1 when none) of the full skip time.
  void Reload(double fraction, std::optional<double> multiplier = std::nullopt) {
    ReloadScaled(fraction, multiplier.value_or(1));
  }
  // Sets the porting layer's skip flag and sends Event_ButtonSkip_Click {skip_ready}.
  void MouseDown();
};

}  // namespace game
