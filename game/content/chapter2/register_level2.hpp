#pragma once
// Registers chapter 2's modules: the chapter start, its rooms, scenes and mini-games.
#include <memory>

namespace engine {
class Engine;
}

namespace game {

class Runtime;

void RegisterLevel2(engine::Engine& engine, const std::shared_ptr<Runtime>& rt);

}  // namespace game
