#pragma once
// What a chapter's registration function shares: one factory line per module.
#include <memory>
#include <string>

#include "engine/engine.hpp"
#include "game/core/runtime.hpp"

namespace game {

template <class M> void AddModule(engine::Engine& engine, const std::shared_ptr<Runtime>& rt) {
  engine.modules().add_factory(M::kPath, [rt] { return std::make_unique<M>(*rt); });
}

}  // namespace game
