/*
 * Hands the engine one module for each class of the third chapter, all built around the same
 * engine and the same shared Runtime. The work happens in one function that runs a flat list of
 * AddModule calls, with no conditions and no result to check. Each class is named as a template
 * argument, so its header has to be included here for the call to compile.
 */
#include "game/content/chapter3/register_level3.hpp"

#include "game/kit/register_chapter.hpp"
#include "game/content/chapter3/ho_collection/ho_collection.hpp"
#include "game/content/chapter3/ho_release/ho_release.hpp"
#include "game/content/chapter3/ho_throughforest/ho_throughforest.hpp"
#include "game/content/chapter3/inventory3/inventory3.hpp"
#include "game/content/chapter3/level3.hpp"
#include "game/content/chapter3/mg_carousel/mg_carousel.hpp"
#include "game/content/chapter3/mg_inthepast/mg_inthepast.hpp"
#include "game/content/chapter3/rm_atluthershouse/rm_atluthershouse.hpp"
#include "game/content/chapter3/rm_atsheriffhouse/rm_atsheriffhouse.hpp"
#include "game/content/chapter3/mg_traps/mg_traps.hpp"
#include "game/content/chapter3/rm_graveyard/rm_graveyard.hpp"
#include "game/content/chapter3/rm_insidehouse/rm_insidehouse.hpp"
#include "game/content/chapter3/rm_luthersroom/rm_luthersroom.hpp"
#include "game/content/chapter3/rm_lvl3bridge/rm_lvl3bridge.hpp"

namespace game {

void RegisterLevel3(engine::Engine& engine, const std::shared_ptr<Runtime>& rt) {
  // A class that is included above but has no line here still compiles, yet this function does not
  // register it.
  AddModule<Level3>(engine, rt);
  AddModule<RmLvl3bridge>(engine, rt);
  // The chapter's rooms, scenes and mini-games go here, one line each.
  AddModule<RmGraveyard>(engine, rt);
  AddModule<RmAtsheriffhouse>(engine, rt);
  AddModule<RmInsidehouse>(engine, rt);
  AddModule<Inventory3>(engine, rt);
  AddModule<MgInthepast>(engine, rt);
  AddModule<HoThroughforest>(engine, rt);
  AddModule<MgCarousel>(engine, rt);
  AddModule<MgTraps>(engine, rt);
  AddModule<HoRelease>(engine, rt);
  AddModule<RmAtluthershouse>(engine, rt);
  AddModule<HoCollection>(engine, rt);
  AddModule<RmLuthersroom>(engine, rt);
}

}  // namespace game
