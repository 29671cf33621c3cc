/*
 * Starts the menu level in a fixed order: the widgets, a notice on the level layer, the core's
 * menu loader with the room list, then the project record. A message left in the shared runtime is
 * shown last, after the loader has run, and takes the place of the notice's first text.
 */
#include "game/levels/menu/menu.hpp"

#include <utility>

#include "game/levels/menu/rm_collectable.hpp"
#include "game/levels/menu/rm_sequel/rm_sequel.hpp"
#include "game/shared/common.hpp"
#include "game/shared/interface/interface.hpp"
#include "game/shared/module_names.hpp"

namespace game {

const std::vector<std::string> Menu::kRooms = {module_name::kRmIntro, module_name::kRmMenu, module_name::kRmExtra,
                                               module_name::kRmCredits, RmCollectable::kName, RmSequel::kName};

Menu::Menu(Runtime& rt) : GameModule(module_name::kMenu, rt) { expose("Start", &Menu::Start); }

void Menu::Start(engine::Json param) {
  if (auto* ui = module<Interface>(module_name::kInterface)) ui->RegisterMenuWidgets();
  // A null parameter is worded as "intro" and anything else as "main menu", but only for the
  // notice and the log. MenuLoad receives the parameter itself, so changing this wording does not
  // change the room that opens.
  const bool cold = param.is_null();
  const std::string where = cold ? "intro" : "main menu";
  auto& scene = eng().scene();
  scene.create(kNotice, engine::Kind::Text, engine::Scene::kLevelLayer);
  scene.set_prop(kNotice, "text", "Menu level started (" + where + "); the menu itself is not built yet.");
  eng().log().debug("menu level started: " + where);
  common().MenuLoad(param, kRooms);
  common().ProjectSet();
  // A message another level left for the player (a chapter whose profile could not be loaded).
  if (!rt_.pending_menu_message.empty()) {
    // The exchange empties the shared field while reading it, so one message is shown once and the
    // next start of the menu does not repeat it.
    const std::string message = std::exchange(rt_.pending_menu_message, "");
    eng().log().debug("message dialog: " + message);
    scene.set_prop(kNotice, "text", "Menu level started (" + where + "); message dialog: " + message + ".");
    common().DialogWindowShow("common", message);
  }
}

}  // namespace game
