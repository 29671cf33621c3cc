#include "game/interface/interface_impl.hpp"

#include "game/shared/interface/interface.hpp"

namespace game {

void InterfaceImpl::Init() {
  auto& scene = eng().scene();
  if (scene.exists(kTopLock)) return;
  const auto id = scene.create(kTopLock, engine::Kind::Plain, Interface::kTopHub);
  scene.set_z(id, 1000);
  scene.set_many({{kTopLock, {{"input_rect", {-171, 0, 9366, 7768}}, {"input", false}}}});
}

}  // namespace game
