#include "game/levels/level2/level2.hpp"

#include "engine/engine.hpp"
#include "game/levels/level2/ho_ruins/ho_ruins.hpp"

namespace game {

void RegisterLevel2(engine::Engine& engine, const std::shared_ptr<Runtime>& rt) {
  PlaceholderChapter::Register(engine, rt, Level2::kChapter);
  engine.modules().add_factory(HoRuins::kPath, [rt] { return std::make_unique<HoRuins>(*rt); });
}

}  // namespace game
