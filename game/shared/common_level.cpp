// Level switch and chapter load.
#include <charconv>

#include "engine/profiles.hpp"
#include "engine/services.hpp"
#include "game/shared/common.hpp"

namespace game {

namespace {
[[maybe_unused]] std::optional<int> slot_number(const engine::Json& v) {
  if (v.is_number_integer()) return v.get<int>();
  if (v.is_number()) return static_cast<int>(v.get<double>());
  if (v.is_string()) {
    const std::string s = v.get<std::string>();
    int n = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    if (ec == std::errc() && end == s.data() + s.size()) return n;
  }
  return std::nullopt;
}
}  // namespace

std::string Common::LevelModulePath(const std::string& level, const std::string& module) {
  return "assets/levels/" + level + "/" + module + "/mod_" + GetObjectName(module).value_or(module);
}

void Common::LevelSwitch(const std::string& level, engine::Json param) {
  auto& E = eng();
  // Widgets drop their own message subscriptions; every child of the widget layer that names a
  // module with Destroy gets it, in layer order.
  for (const std::string& child : E.scene().children(engine::Scene::kInterfaceLayer))
    if (E.modules().has_op(child, "Destroy")) E.modules().call(child, "Destroy");
  E.bus().send(engine::msg::LoadingScreen, {{"visible", true}});
  E.modules().call("int_loading_impl", "CheckLevel", {level});
  // The save runs once the caller's step has returned, so what it wrote after this call lands.
  // Only a state that belongs to the current profile is written (the store refuses others).
  engine::Engine* engine = &E;
  E.request_restart(level, param, [engine] {
    if (engine->profiles().holds_current()) engine->profiles().save();
  });
}

void Common::InitLevelModules(const std::string& level, const std::vector<std::string>& modules) {
  auto& E = eng();
  for (const std::string& name : modules) {
    engine::Module* m = E.load_module(LevelModulePath(level, name));
    if (!m) {
      E.log().debug("the module " + name + " of " + level + " cannot be loaded");
      continue;
    }
    if (ctx().game && ctx().game->relations.is_object()) ctx().game->relations[name] = engine::Json::object();
    m->Init();
  }
}

void Common::LoadLevelModules(const std::string& level, const std::vector<std::string>& modules) {
  for (const std::string& name : modules) eng().modules().call(name, "Load");
  (void)level;
}

}  // namespace game
