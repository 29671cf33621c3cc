/*
 * Gives the engine a factory for each module of chapter 1, then fills the paths still free with
 * placeholders. Nothing is built here: a module comes into being only when its factory is called.
 * The order of the calls matters, because a placeholder looks for an existing factory at the
 * moment it is registered.
 */
#include "game/levels/level1/register_level1.hpp"

#include <optional>

#include "engine/engine.hpp"
#include "game/levels/chapter/placeholder_room.hpp"
#include "game/levels/level1/ho_decorationshop/ho_decorationshop.hpp"
#include "game/levels/level1/ho_intrunk/ho_intrunk.hpp"
#include "game/levels/level1/ho_onbalcony/ho_onbalcony.hpp"
#include "game/levels/level1/ho_story/ho_story.hpp"
#include "game/levels/level1/inventory1/inventory1.hpp"
#include "game/levels/level1/level1.hpp"
#include "game/levels/level1/mg_casefiles/mg_casefiles.hpp"
#include "game/levels/level1/mg_fight/mg_fight.hpp"
#include "game/levels/level1/mg_ondoor/mg_ondoor.hpp"
#include "game/levels/level1/rm_bridge/rm_bridge.hpp"
#include "game/levels/level1/rm_courtyard/rm_courtyard.hpp"
#include "game/levels/level1/rm_nearpolicedepartment/rm_nearpolicedepartment.hpp"
#include "game/levels/level1/rm_investigationroom/rm_investigationroom.hpp"
#include "game/levels/level1/rm_neartowngates/rm_neartowngates.hpp"
#include "game/levels/level1/rm_onhighway/rm_onhighway.hpp"
#include "game/levels/level1/rm_policedepartment/rm_policedepartment.hpp"
#include "game/levels/level1/rm_street/rm_street.hpp"
#include "game/shared/common.hpp"

namespace game {

namespace {
// M needs a static kPath and a constructor from Runtime&. The lambda holds its own copy of the
// shared_ptr, so the runtime lives at least as long as the factory, while the module itself gets
// only a reference.
template <class M> void add(engine::Engine& engine, const std::shared_ptr<Runtime>& rt) {
  engine.modules().add_factory(M::kPath, [rt] { return std::make_unique<M>(*rt); });
}

// A stand-in only fills a path that no module of the chapter has taken.
void placeholder(engine::Engine& engine, const std::shared_ptr<Runtime>& rt, const std::string& path,
                 const std::string& name, PlaceholderModule::Kind kind,
                 std::optional<PlaceholderModule::WinHint> win_hint = std::nullopt) {
  if (engine.modules().has_factory(path)) return;
  engine.modules().add_factory(
      path, [rt, name, kind, win_hint] { return std::make_unique<PlaceholderModule>(*rt, name, kind, win_hint); });
}

}  // namespace

void RegisterLevel1(engine::Engine& engine, const std::shared_ptr<Runtime>& rt) {
  add<Level1>(engine, rt);
  add<Inventory1>(engine, rt);
  add<RmOnhighway>(engine, rt);
  add<RmNeartowngates>(engine, rt);
  add<RmStreet>(engine, rt);
  add<RmCourtyard>(engine, rt);
  add<MgOndoor>(engine, rt);
  add<HoStory>(engine, rt);
  add<HoOnbalcony>(engine, rt);
  add<HoDecorationshop>(engine, rt);
  add<MgCasefiles>(engine, rt);
  add<MgFight>(engine, rt);
  add<HoIntrunk>(engine, rt);
  add<RmNearpolicedepartment>(engine, rt);
  add<RmPolicedepartment>(engine, rt);
  add<RmInvestigationroom>(engine, rt);
  add<RmBridge>(engine, rt);
  // The chapter's rooms, scenes and mini-games go here, one line each.

  // Last: stand-ins for what is not built yet.
  placeholder(engine, rt, Level1::kInventoryPath, Level1::kInventory, PlaceholderModule::Kind::Plain);
  // Walks the chapter's whole room list, built rooms included; those drop out in placeholder().
  // That works only while a room's kPath equals the path LevelModulePath makes from its name.
  for (const std::string& room : Level1::ChapterTables1().room_names)
    placeholder(engine, rt, Common::LevelModulePath(Level1::kName, room), room, PlaceholderModule::Kind::Room);
}

}  // namespace game
