/*
 * Prepares the menu level and hands over to the core's loader. Start registers widgets first, then
 * fills the shared game state in ctx().game, and then lets MenuLoad bring up the rooms in kRooms,
 * whose set-up may read that state. A message left by another level is shown last, once the loader
 * and the project record are done.
 */
#include "game/content/menu/menu.hpp"

#include <utility>

#include "engine/services.hpp"
#include "game/content/menu/secretroom/rm_secretroom/rm_secretroom.hpp"
#include "game/core/common.hpp"
#include "game/widgets/interface.hpp"
#include "game/core/module_names.hpp"

namespace game {

// The secret room is absent from this list because Start loads it separately.
const std::vector<std::string> Menu::kRooms = {
    module_name::kRmIntro,   "rm_obb",         module_name::kRmMenu, module_name::kRmExtra, "rm_achievements",
    "rm_collectable",        "rm_collectable2", module_name::kRmCredits, "rm_sequel"};

const std::vector<std::string> Menu::kReplayEvents = {
    // chapter 1: hidden-object scenes, then mini-games
    "win_story", "use_holvl1knife", "use_holvl1amulet", "win_onbalcony", "win_decorationshop", "win_intrunk",
    "win_ondoor", "win_casefiles", "win_fight",
    // chapter 2
    "use_holvl2axe", "clk_holvl2toaster", "clk_holvl2case", "clk_holvl2raven", "win_ruins", "opn_inwater",
    "win_inwater", "use_lvl2hokey", "use_lvl2hopruners", "use_lvl2hohandle", "use_lvl2hopuzzle", "use_lvl2hoscoop",
    "use_lvl2hoseed", "use_lvl2hobottle", "win_greenhouse",
    "win_shot", "win_forkliftcontrol", "win_oldnewspapers", "win_dolls",
    // chapter 3
    "opn_throughforest", "use_holvl3pruner", "use_holvl3axe", "win_throughforest", "win_release",
    "use_lvl3hohammer", "use_lvl3hoglove", "use_lvl3hohorn", "use_lvl3hokey", "use_lvl3hofile", "use_lvl3hoboot",
    "use_lvl3hopaper", "use_lvl3hoamulet", "use_lvl3hochain", "use_lvl3hoshovel", "use_lvl3hoskull",
    "use_lvl3howing", "win_collection",
    "win_inthepast", "win_carousel", "win_traps",
    // chapter 4
    "clk_holvl4pencilcase", "win_belongings", "win_insidefountain", "win_inpictures", "win_insidedebris",
    "win_battle", "win_lvl4ondoor", "win_basement"};

Menu::Menu(Runtime& rt) : GameModule(module_name::kMenu, rt) { expose("Start", &Menu::Start); }

void Menu::Start(engine::Json param) {
  auto& E = eng();
  // Used for the log line alone; the loader receives param itself and makes its own choice.
  const bool cold = param.is_null();
  E.log().debug(std::string("menu level started: ") + (cold ? "intro" : "main menu"));
  auto set_up = [this] {
    // The secret room: only its Init runs in the menu level.
    if (engine::Module* room = eng().load_module(RmSecretroom::kPath)) room->Init();
    else eng().log().debug("menu: the secret room cannot be loaded");
    // An existing game state is kept, and a new one is made only if there is none. The event names
    // and the relations table are overwritten either way, so relations from an earlier level do
    // not carry over.
    if (!ctx().game) ctx().game.emplace();
    ctx().game->progress_names = kReplayEvents;
    ctx().game->relations = engine::Json::object();
  };
  if (auto* ui = module<Interface>(module_name::kInterface)) ui->RegisterMenuWidgets();
  else E.log().debug("menu: no interface; the menu level's widgets are not registered");
  set_up();
  // Has to come after set_up: rm_achievements, for one, writes its id list in RoomInit only if
  // ctx().game already exists.
  common().MenuLoad(param, kRooms);
  common().ProjectSet();
  // A message another level left for the player (a chapter whose profile could not be loaded).
  if (!rt_.pending_menu_message.empty()) {
    // The exchange empties the pending text as it is taken, so returning to the menu later does
    // not show the same message again.
    const std::string message = std::exchange(rt_.pending_menu_message, "");
    E.log().debug("message dialog: " + message);
    common().DialogWindowShow("common", message);
  }
}

}  // namespace game
