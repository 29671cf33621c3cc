/*
 * Puts the chapter's modules into the engine through a single function, so its caller needs
 * neither the module headers nor their class names. Each AddModule call names one class and passes
 * on the same engine and the same shared runtime. The chapter start and the inventory come first,
 * then the rooms, scenes and mini-games in one mixed list.
 */
#include "game/content/chapter4/register_level4.hpp"

#include "game/kit/register_chapter.hpp"
#include "game/content/chapter4/ho_belongings/ho_belongings.hpp"
#include "game/content/chapter4/ho_inpictures/ho_inpictures.hpp"
#include "game/content/chapter4/ho_insidedebris/ho_insidedebris.hpp"
#include "game/content/chapter4/ho_insidefountain/ho_insidefountain.hpp"
#include "game/content/chapter4/inventory4/inventory4.hpp"
#include "game/content/chapter4/level4.hpp"
#include "game/content/chapter4/rm_onfarm/rm_onfarm.hpp"
#include "game/content/chapter4/rm_diningroom/rm_diningroom.hpp"
#include "game/content/chapter4/rm_bigbarn/rm_bigbarn.hpp"
#include "game/content/chapter4/mg_battle/mg_battle.hpp"
#include "game/content/chapter4/rm_townruins/rm_townruins.hpp"
#include "game/content/chapter4/rm_outsidemansion/rm_outsidemansion.hpp"
#include "game/content/chapter4/mg_lvl4ondoor/mg_lvl4ondoor.hpp"
#include "game/content/chapter4/rm_insidemansion/rm_insidemansion.hpp"
#include "game/content/chapter4/rm_lvl4bridge/rm_lvl4bridge.hpp"
#include "game/content/chapter4/mg_basement/mg_basement.hpp"
#include "game/content/chapter4/rm_study/rm_study.hpp"
#include "game/content/chapter4/rm_outsideluthershouse/rm_outsideluthershouse.hpp"

namespace game {

// The runtime comes by reference to its shared_ptr, so the call by itself adds no owner. A new
// module needs two edits here: its header among the includes, since AddModule is given the class
// itself, and its own line in the list.
void RegisterLevel4(engine::Engine& engine, const std::shared_ptr<Runtime>& rt) {
  AddModule<Level4>(engine, rt);
  AddModule<Inventory4>(engine, rt);
  // The chapter's rooms, scenes and mini-games go here, one line each.
  AddModule<RmOnfarm>(engine, rt);
  AddModule<RmDiningroom>(engine, rt);
  AddModule<RmBigbarn>(engine, rt);
  AddModule<MgBattle>(engine, rt);
  AddModule<RmTownruins>(engine, rt);
  AddModule<HoBelongings>(engine, rt);
  AddModule<HoInsidedebris>(engine, rt);
  AddModule<HoInpictures>(engine, rt);
  AddModule<RmOutsidemansion>(engine, rt);
  AddModule<MgLvl4ondoor>(engine, rt);
  AddModule<RmInsidemansion>(engine, rt);
  AddModule<RmLvl4bridge>(engine, rt);
  AddModule<MgBasement>(engine, rt);
  AddModule<RmStudy>(engine, rt);
  AddModule<RmOutsideluthershouse>(engine, rt);
  AddModule<HoInsidefountain>(engine, rt);
}

}  // namespace game
