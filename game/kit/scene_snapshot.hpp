#pragma once
// Scene objects kept as the layout has them, to put a scene's start look back in a replay: every
// kept object restored as it was, only the ones gone made again, or restored into a holder (the
// pictures of a panel). An object missing when kept is left out, with one debug line.
//
//   shadows_.Keep(eng(), name(), Shadow(item));   // at Init
//   shadows_.RestoreMissing(eng().scene());       // at the replay's entry
#include <cstddef>
#include <string>
#include <vector>

#include "engine/scene.hpp"

namespace engine {
class Engine;
}

namespace game {

class SceneSnapshot {
 public:
  void Clear() { kept_.clear(); }
  // Keeps `object` as it is now; `owner` names the module in the debug line of a missing one.
  void Keep(engine::Engine& e, const std::string& owner, const std::string& object);
  // Every kept object back as it was: made again when deleted, put back when it exists.
  void Restore(engine::Scene& sc) const;
  // Only the kept objects that are gone are made again.
  void RestoreMissing(engine::Scene& sc) const;
  // Restored, then attached under `holder` when it exists.
  void RestoreInto(engine::Scene& sc, const std::string& holder) const;
  std::size_t size() const { return kept_.size(); }

 private:
  std::vector<engine::ObjectSnapshot> kept_;
};

}  // namespace game
