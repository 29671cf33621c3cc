/*
 * Turns one hint message into a look step for each usable entry of its list, and the look turns
 * that step into a request to the game services. Widget and look meet through the operation name
 * "HoHintShowAnim", so the name given to StartStep and the exposed one must stay equal.
 */
#include "game/widgets/int_effects.hpp"

#include "engine/services.hpp"
#include "game/core/common.hpp"
#include "game/core/game_services.hpp"

namespace game {

IntEffects::IntEffects(Runtime& rt) : Widget(kObject, rt) { expose("ShowHoHint", &IntEffects::ShowHoHint); }

void IntEffects::InitWidget(double z) {
  LoadLook();
  AttachRoot(z);
  Subscribe(kShowHoHint, [this](const engine::Json& payload) {
    ShowHoHint(payload);
    return engine::Json();
  });
}

void IntEffects::ShowHoHint(const engine::Json& payload) {
  const engine::Json* hint = payload.is_object() && payload.contains("hint") ? &payload["hint"] : nullptr;
  if (!hint || !hint->is_array()) {
    eng().log().debug(std::string("int_effects: ") + kShowHoHint + " without a hint list: " +
                      (engine::within_depth(payload) ? payload.dump() : std::string("a deep record")));
    return;
  }
  // A bad entry skips itself alone; the entries after it still get their steps.
  for (const auto& entry : *hint) {
    const engine::Json* name = entry.is_object() && entry.contains("obj_name") ? &entry["obj_name"] : nullptr;
    if (!name || !name->is_string() || name->get<std::string>().empty()) {
      eng().log().debug("int_effects: hint entry without an object name: " +
                        (engine::within_depth(entry) ? entry.dump() : std::string("a deep record")));
      continue;
    }
    // A missing or non-numeric coordinate becomes 0.0, so it never costs the entry its step.
    auto coord = [&](const char* key) {
      const auto it = entry.find(key);
      return it != entry.end() && it->is_number() ? it->get<double>() : 0.0;
    };
    const std::string object = name->get<std::string>();
    StartStep(kStepPrefix + object, engine::Json(), "HoHintShowAnim", {object, coord("pos_x"), coord("pos_y")});
  }
}

IntEffectsImpl::IntEffectsImpl(Runtime& rt) : WidgetLook(kObject, rt) {
  expose("HoHintShowAnim", &IntEffectsImpl::HoHintShowAnim);
}

void IntEffectsImpl::HoHintShowAnim(const std::string&, const std::string& target, double, double) {
  // Tested before the services are looked up, so an item target stays quiet even when they are not
  // loaded.
  if (Common::GetObjectPrefix(target) == "itm") return;
  GameServices* impl = services();
  if (!impl) {
    eng().log().debug("int_effects: the game services are not loaded; no hint comet to " + target);
    return;
  }
  impl->HintShowPlace(target);
}

}  // namespace game
