/*
 * Adds a checked Reload call and a click message to the shared recharge button.
 */
#include "game/widgets/int_button_skip.hpp"

#include <stdexcept>

#include "engine/bus.hpp"
#include "game/core/game_services.hpp"
#include "game/core/messages.hpp"

namespace game {

IntButtonSkip::IntButtonSkip(Runtime& rt)
    : RechargeButton(rt, {"int_button_skip", "button_skip", kReloadTimer, "use_skip", "skip_time", false, kCheatKey}) {
  expose("Reload", [this](const engine::Args& a) {
    // A bad share throws, while a missing or null multiplier counts as 1: (0.5, null) passes 0.5
    // and 1 to ReloadScaled.
    if (a.empty() || !a[0].is_number()) throw std::invalid_argument("int_button_skip.Reload needs a recharge share");
    std::optional<double> multiplier;
    if (a.size() > 1 && !a[1].is_null()) {
      if (!a[1].is_number()) throw std::invalid_argument("int_button_skip.Reload: the multiplier is not a number");
      multiplier = a[1].get<double>();
    }
    Reload(a[0].get<double>(), multiplier);
    return engine::Json();
  });
  expose("MouseDown", &IntButtonSkip::MouseDown);
}

void IntButtonSkip::MouseDown() {
  if (PortQueries* port = port_queries()) port->SetSkipMg(true);
  // The click is sent while charging too, then with skip_ready false.
  eng().bus().send(msg::Event_ButtonSkip_Click, {{"skip_ready", !charging()}});
}

}  // namespace game
