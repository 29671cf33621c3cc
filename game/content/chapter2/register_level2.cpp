/*
 * Hands each of chapter 2's module types to AddModule with the same engine and the same shared
 * runtime, so one call to RegisterLevel2 adds them all.
 */
#include "game/content/chapter2/register_level2.hpp"

#include "game/kit/register_chapter.hpp"
#include "game/content/chapter2/ho_inwater/ho_inwater.hpp"
#include "game/content/chapter2/ho_greenhouse/ho_greenhouse.hpp"
#include "game/content/chapter2/ho_ruins/ho_ruins.hpp"
#include "game/content/chapter2/inventory2/inventory2.hpp"
#include "game/content/chapter2/level2.hpp"
#include "game/content/chapter2/mg_dolls/mg_dolls.hpp"
#include "game/content/chapter2/mg_forkliftcontrol/mg_forkliftcontrol.hpp"
#include "game/content/chapter2/mg_oldnewspapers/mg_oldnewspapers.hpp"
#include "game/content/chapter2/mg_shot/mg_shot.hpp"
#include "game/content/chapter2/rm_archive/rm_archive.hpp"
#include "game/content/chapter2/rm_livingroom/rm_livingroom.hpp"
#include "game/content/chapter2/rm_kitchen/rm_kitchen.hpp"
#include "game/content/chapter2/rm_neararchive/rm_neararchive.hpp"
#include "game/content/chapter2/rm_nearhouse/rm_nearhouse.hpp"
#include "game/content/chapter2/rm_neartown/rm_neartown.hpp"
#include "game/content/chapter2/rm_reception/rm_reception.hpp"

namespace game {

// Neither argument is changed or kept here: the engine and the shared pointer are both passed
// straight on, call after call. A new module needs two edits, its header among the includes and an
// AddModule line in this body. With the header alone the code still compiles, but this function
// does not add the module.
void RegisterLevel2(engine::Engine& engine, const std::shared_ptr<Runtime>& rt) {
  AddModule<Level2>(engine, rt);
  AddModule<Inventory2>(engine, rt);
  AddModule<RmNeartown>(engine, rt);
  AddModule<HoRuins>(engine, rt);
  AddModule<MgForkliftcontrol>(engine, rt);
  AddModule<MgOldnewspapers>(engine, rt);
  AddModule<MgShot>(engine, rt);
  AddModule<RmNeararchive>(engine, rt);
  AddModule<RmArchive>(engine, rt);
  AddModule<HoInwater>(engine, rt);
  AddModule<HoGreenhouse>(engine, rt);
  AddModule<RmReception>(engine, rt);
  AddModule<RmNearhouse>(engine, rt);
  AddModule<RmLivingroom>(engine, rt);
  AddModule<MgDolls>(engine, rt);
  AddModule<RmKitchen>(engine, rt);
  // The chapter's rooms, scenes and mini-games go here, one line each.
}

}  // namespace game
