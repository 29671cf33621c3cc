#include "game/levels/level4/register_level4.hpp"

#include "game/levels/chapter/register_chapter.hpp"
#include "game/levels/level4/inventory4/inventory4.hpp"
#include "game/levels/level4/level4.hpp"
#include "game/levels/level4/rm_onfarm/rm_onfarm.hpp"
#include "game/levels/level4/rm_diningroom/rm_diningroom.hpp"
#include "game/levels/level4/rm_bigbarn/rm_bigbarn.hpp"
#include "game/levels/level4/mg_battle/mg_battle.hpp"
#include "game/levels/level4/rm_townruins/rm_townruins.hpp"
#include "game/levels/level4/rm_outsideluthershouse/rm_outsideluthershouse.hpp"

namespace game {

void RegisterLevel4(engine::Engine& engine, const std::shared_ptr<Runtime>& rt) {
  AddModule<Level4>(engine, rt);
  AddModule<Inventory4>(engine, rt);
  // The chapter's rooms, scenes and mini-games go here, one line each.
  AddModule<RmOnfarm>(engine, rt);
  AddModule<RmDiningroom>(engine, rt);
  AddModule<RmBigbarn>(engine, rt);
  AddModule<MgBattle>(engine, rt);
  AddModule<RmTownruins>(engine, rt);
  AddModule<RmOutsideluthershouse>(engine, rt);

  // Last: stand-ins for what is not built yet.
  AddChapterStandIns<Level4>(engine, rt, Level4::ChapterTables4());
}

}  // namespace game
