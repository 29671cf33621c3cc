#pragma once
// The skip button `int_button_skip`: the hint button's twin with the skip times and the custom
// switch `use_skip`; its reload scales the share by a multiplier. No look yet.
#include <optional>

#include "game/shared/interface/int_button_hint.hpp"

namespace game {

class IntButtonSkip : public RechargeButton {
 public:
  static constexpr const char* kPath = "assets/shared/interface/int_button_skip";
  static constexpr const char* kReloadTimer = "tmr_int_button_skip_reload";
  explicit IntButtonSkip(Runtime& rt);
  void Init() override { Start(); }
  // The recharge from fraction times multiplier (1 when none) of the full skip time.
  void Reload(double fraction, std::optional<double> multiplier = std::nullopt) {
    ReloadScaled(fraction, multiplier.value_or(1));
  }
};

}  // namespace game
