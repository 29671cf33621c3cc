/*
 * Builds the skip button on the shared recharge base and checks the arguments of its exposed
 * Reload before passing them to the typed method.
 */
#include "game/shared/interface/int_button_skip.hpp"

#include <stdexcept>

namespace game {

IntButtonSkip::IntButtonSkip(Runtime& rt)
    : RechargeButton(rt, {"int_button_skip", kReloadTimer, "use_skip", "skip_time", false}) {
  expose("Reload", [this](const engine::Args& a) {
    if (a.empty() || !a[0].is_number()) throw std::invalid_argument("int_button_skip.Reload needs a recharge share");
    std::optional<double> multiplier;
    // A null second argument counts as absent, so (0.5, null) reloads with multiplier 1.
    if (a.size() > 1 && !a[1].is_null()) {
      if (!a[1].is_number()) throw std::invalid_argument("int_button_skip.Reload: the multiplier is not a number");
      multiplier = a[1].get<double>();
    }
    Reload(a[0].get<double>(), multiplier);
    return engine::Json();
  });
}

}  // namespace game
