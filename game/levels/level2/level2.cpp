#include "game/levels/level2/level2.hpp"

namespace game {

void RegisterLevel2(engine::Engine& engine, const std::shared_ptr<Runtime>& rt) {
  PlaceholderChapter::Register(engine, rt, Level2::kChapter);
}

}  // namespace game
