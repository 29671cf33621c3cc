#include "game/widgets/interface.hpp"
#include "game/core/module_names.hpp"

namespace game {

namespace {
constexpr const char* kImplPath = "assets/interface/mod_interface_impl";
}

Interface::Interface(Runtime& rt) : GameModule(module_name::kInterface, rt) {
  ExposeRegistry();
  ExposeLooks();
}

void Interface::Init() {
  registry_.Reset();
  auto& scene = eng().scene();
  if (!scene.exists(kOriginHub)) scene.create(kOriginHub, engine::Kind::Plain, engine::Scene::kInterfaceLayer);
  if (!scene.exists(kTopHub)) {
    const auto id = scene.create(kTopHub, engine::Kind::Plain, engine::Scene::kInterfaceLayer);
    scene.set_z(id, kTopZ);
  }
  // Every level starts with the layer shown, opaque and taking input, whatever the last level
  // left of it (the credits hide it and leave for the main menu without showing it again).
  scene.set_many({{engine::Scene::kInterfaceLayer, {{"visible", true}, {"alpha", 1}}}, {kOriginHub, {{"input", true}}}});
  if (engine::Module* impl = eng().load_module(kImplPath)) impl->Init();
}

}  // namespace game
