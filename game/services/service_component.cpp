/*
 * Connects a game service to its owner: it hands the component's functions to the owner's Publish,
 * reaches the sibling components and offers two shared helpers. The sibling accessors ask the
 * owner on each call and keep nothing, so they are for use once the owner holds those components.
 * FocusFade moves a group of objects to one alpha, and DroppedAway lets a service give up an
 * action whose room the player has left.
 */
#include "game/services/service_component.hpp"

#include "engine/services.hpp"
#include "game/core/room_binding.hpp"
#include "game/services/common_impl.hpp"
#include "game/widgets/interface.hpp"
#include "game/core/module_names.hpp"

namespace game {

// The publishing callback and owner_ both hold the owner by reference, so it must outlive the
// component. Its runtime and engine are read here, before the owner need be fully built.
ServiceComponent::ServiceComponent(CommonImpl& owner)
    : RuntimeAccess(owner.runtime()),
      ModulePart(owner.eng(), [&owner](const std::string& op, engine::Module::Fn fn) { owner.Publish(op, std::move(fn)); }),
      owner_(owner) {}

Interface* ServiceComponent::interface() { return module<Interface>(module_name::kInterface); }
Sound& ServiceComponent::sound() { return owner_.sound(); }
ProgressFlags& ServiceComponent::flags() { return owner_.flags(); }
InputLock& ServiceComponent::input_lock() { return owner_.input_lock(); }
Texts& ServiceComponent::texts() { return owner_.texts(); }
DialogButtons& ServiceComponent::dialog_buttons() { return owner_.dialog_buttons(); }
Videos& ServiceComponent::videos() { return owner_.videos(); }
SubroomScroll& ServiceComponent::scroll() { return owner_.scroll(); }
HintEffects& ServiceComponent::hint_effects() { return owner_.hint_effects(); }
HintSearch& ServiceComponent::hint_search() { return owner_.hint_search(); }
HintButton& ServiceComponent::hint_button() { return owner_.hint_button(); }
Achievements& ServiceComponent::achievements() { return owner_.achievements(); }
MiniGameFrame& ServiceComponent::minigame() { return owner_.minigame(); }
DialogWindows& ServiceComponent::dialog_windows() { return owner_.dialog_windows(); }
ButtonHandlers& ServiceComponent::buttons() { return owner_.buttons(); }
HiddenObjects& ServiceComponent::hidden_objects() { return owner_.hidden_objects(); }
Gates& ServiceComponent::gates() { return owner_.gates(); }
CustomGameMode& ServiceComponent::custom_gamemode() { return owner_.custom_gamemode(); }
Collectables& ServiceComponent::collectables() { return owner_.collectables(); }
TutorialChain& ServiceComponent::tutorial_chain() { return owner_.tutorial_chain(); }
BackButton& ServiceComponent::back_button() { return owner_.back_button(); }

void ServiceComponent::FocusFade(const std::vector<std::string>& objects, bool in) {
  auto& scene = eng().scene();
  const engine::ObjectId id = objects.empty() ? engine::kNoObject : scene.find(objects.front());
  if (id == engine::kNoObject) {
    eng().log().missing_object("fade the focus of", objects.empty() ? std::string() : objects.front());
    return;
  }
  const double from = scene.num(id, engine::Prop::Alpha);
  const double to = in ? 1 : 0;
  // Only the rest of the way takes time: from alpha 0.25 a fade in lasts 0.75 of animtime, a fade
  // out 0.25 of it.
  const double time = owner_.animtime * (in ? 1 - from : from);
  // The objects all start from the first one's alpha, even if their own differs, so the group
  // stays in step.
  for (const std::string& obj : objects) {
    if (time > 0) {
      eng().anim().animate(obj, engine::Prop::Alpha, {{0, from}, {time, to}});
    } else {
      // The first object is at its target already. A fade still running is stopped before the
      // value is set, or it could go on changing the alpha.
      eng().anim().stop_prop(obj, engine::Prop::Alpha);
      scene.set_prop(obj, "alpha", to);
    }
  }
}

bool ServiceComponent::DroppedAway(const std::string& what) {
  const std::string room = AwayFromBoundRoom(runtime());
  if (room.empty()) return false;
  eng().log().debug(what + " is dropped: it belongs to " + room + ", which the player has left");
  return true;
}

}  // namespace game
