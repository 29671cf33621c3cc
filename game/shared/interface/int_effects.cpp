/*
 * Turns hint requests from the message bus into comets over scene objects. Init makes sure the
 * look is loaded and subscribes; each request then runs through ShowHoHint, which filters the
 * listed names and hands the rest to CommonImpl one at a time. Destroy ends the subscription whose
 * id sub_ holds.
 */
#include "game/shared/interface/int_effects.hpp"

#include "engine/layout.hpp"
#include "game/levels/common/common_impl.hpp"
#include "game/shared/common.hpp"
#include "game/shared/module_names.hpp"

namespace game {

IntEffects::IntEffects(Runtime& rt) : GameModule("int_effects", rt) {
  expose("Destroy", &IntEffects::Destroy);
  expose("ShowHoHint", &IntEffects::ShowHoHint);
}

void IntEffects::Init() {
  if (!eng().scene().exists(kLook)) eng().layouts().load(kLookLayout, name());
  // Drops a subscription left from an earlier Init; otherwise its id would be overwritten below
  // and one request would reach two handlers.
  Destroy();
  sub_ = eng().bus().subscribe(kShowHoHint, [this](const engine::Json& payload) {
    ShowHoHint(payload);
    return engine::Json();
  });
}

void IntEffects::Destroy() {
  if (sub_) eng().bus().unsubscribe(*sub_);
  sub_.reset();
}

void IntEffects::ShowHoHint(const engine::Json& payload) {
  const engine::Json* objects = payload.is_object() && payload.contains("objects") ? &payload["objects"] : nullptr;
  if (!objects || !objects->is_array()) {
    eng().log().debug(std::string("int_effects: ") + kShowHoHint + " without an object list: " + payload.dump());
    return;
  }
  auto* impl = module<CommonImpl>(module_name::kCommonImpl);
  if (!impl) {
    eng().log().debug("int_effects: the game services are not loaded; no hint comet");
    return;
  }
  for (const auto& entry : *objects) {
    const engine::Json* name = entry.is_object() && entry.contains("name") ? &entry["name"] : nullptr;
    if (!name || !name->is_string() || name->get<std::string>().empty()) {
      eng().log().debug("int_effects: hint entry without an object name: " + entry.dump());
      // A malformed entry costs only its own comet; the rest of the list is still served.
      continue;
    }
    const std::string object = name->get<std::string>();
    if (Common::GetObjectPrefix(object) == "itm") continue;
    impl->hint_effects().HintShowPlace(object);
  }
}

}  // namespace game
