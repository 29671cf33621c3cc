#pragma once
// Registers the bonus chapter's modules: the chapter start, its rooms, scenes and mini-games.
#include <memory>

namespace engine {
class Engine;
}

namespace game {

class Runtime;

void RegisterLevel4(engine::Engine& engine, const std::shared_ptr<Runtime>& rt);

}  // namespace game
