/*
 * Publishes the two figurine calls by name, while MenuMorph is a plain C++ call that runs its step
 * before returning.
 */
#include "game/levels/common/collectables.hpp"

#include "game/levels/common/common_impl.hpp"

namespace game {

Collectables::Collectables(CommonImpl& owner) : ServiceComponent(owner) {
  expose("GetCollectable", &Collectables::GetCollectable);
  expose("IsCollectableAvailible", &Collectables::IsCollectableAvailible);
}

void Collectables::GetCollectable(int n) {
  eng().log().debug("GetCollectable " + std::to_string(n) + ": not available yet");
}

bool Collectables::IsCollectableAvailible(int) { return true; }

void Collectables::MenuMorph(std::function<void()> step) {
  // Calling an empty std::function would throw, so it is skipped.
  if (step) step();
}

}  // namespace game
