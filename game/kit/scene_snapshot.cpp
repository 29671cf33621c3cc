/*
 * Copies named scene objects into a list and later writes them back in the order they were kept.
 * Restoring leaves the list untouched, so the same snapshots can serve again.
 */
#include "game/kit/scene_snapshot.hpp"

#include "engine/engine.hpp"

namespace game {

void SceneSnapshot::Keep(engine::Engine& e, const std::string& owner, const std::string& object) {
  if (auto snap = e.scene().snapshot(object)) kept_.push_back(std::move(*snap));
  else e.log().debug(owner + ": the replay object " + object + " is not in the scene; it is not restored");
}

void SceneSnapshot::Restore(engine::Scene& sc) const {
  for (const engine::ObjectSnapshot& snap : kept_) sc.restore(snap);
}

void SceneSnapshot::RestoreMissing(engine::Scene& sc) const {
  for (const engine::ObjectSnapshot& snap : kept_)
    if (!sc.exists(snap.object.name)) sc.restore(snap);
}

void SceneSnapshot::RestoreInto(engine::Scene& sc, const std::string& holder) const {
  for (const engine::ObjectSnapshot& snap : kept_) {
    sc.restore(snap);
    // Without the holder the object is still restored, only not attached to anything.
    if (sc.exists(holder)) sc.attach(snap.object.name, holder);
  }
}

}  // namespace game
