#pragma once
// Wires the game logic into an engine: registers the factory of every module by its asset path.
namespace engine {
class Engine;
}

namespace game {

void register_modules(engine::Engine& engine);

}  // namespace game
