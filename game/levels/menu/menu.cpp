#include "game/levels/menu/menu.hpp"

#include "game/shared/common.hpp"

namespace game {

Menu::Menu(Runtime& rt) : GameModule("menu", rt) { expose("Start", &Menu::Start); }

void Menu::Start(engine::Json param) {
  cmn().is_inmenunow = true;
  common().ProjectSet();
  const bool cold = param.is_null();
  const std::string where = cold ? "intro" : "main menu";
  auto& scene = eng().scene();
  scene.create(kNotice, engine::Kind::Text, engine::Scene::kLevelLayer);
  scene.set_prop(kNotice, "text", "Menu level started (" + where + "); the menu itself is not built yet.");
  eng().log().debug("menu level started: " + where);
}

}  // namespace game
