#pragma once
// Registers chapter 1's modules: the chapter start, its rooms, scenes and mini-games.
#include <memory>

namespace engine {
class Engine;
}

namespace game {

class Runtime;

void RegisterLevel1(engine::Engine& engine, const std::shared_ptr<Runtime>& rt);

}  // namespace game
