/*
 * Hands chapter 1's classes to the engine through AddModule, one call for each, with the same
 * engine and the same shared Runtime. The calls run in the order written, Level1 and Inventory1
 * ahead of the rooms, scenes and mini-games, and nothing is returned or kept here.
 */
#include "game/content/chapter1/register_level1.hpp"

#include "game/kit/register_chapter.hpp"
#include "game/content/chapter1/ho_decorationshop/ho_decorationshop.hpp"
#include "game/content/chapter1/ho_intrunk/ho_intrunk.hpp"
#include "game/content/chapter1/ho_onbalcony/ho_onbalcony.hpp"
#include "game/content/chapter1/ho_story/ho_story.hpp"
#include "game/content/chapter1/inventory1/inventory1.hpp"
#include "game/content/chapter1/level1.hpp"
#include "game/content/chapter1/mg_casefiles/mg_casefiles.hpp"
#include "game/content/chapter1/mg_fight/mg_fight.hpp"
#include "game/content/chapter1/mg_ondoor/mg_ondoor.hpp"
#include "game/content/chapter1/rm_bridge/rm_bridge.hpp"
#include "game/content/chapter1/rm_courtyard/rm_courtyard.hpp"
#include "game/content/chapter1/rm_nearpolicedepartment/rm_nearpolicedepartment.hpp"
#include "game/content/chapter1/rm_investigationroom/rm_investigationroom.hpp"
#include "game/content/chapter1/rm_neartowngates/rm_neartowngates.hpp"
#include "game/content/chapter1/rm_onhighway/rm_onhighway.hpp"
#include "game/content/chapter1/rm_policedepartment/rm_policedepartment.hpp"
#include "game/content/chapter1/rm_street/rm_street.hpp"

namespace game {

void RegisterLevel1(engine::Engine& engine, const std::shared_ptr<Runtime>& rt) {
  // AddModule takes the class as a template argument, so a new module needs two edits: its header
  // among the includes above and its own line in this list. An include alone adds nothing to the
  // engine.
  AddModule<Level1>(engine, rt);
  AddModule<Inventory1>(engine, rt);
  AddModule<RmOnhighway>(engine, rt);
  AddModule<RmNeartowngates>(engine, rt);
  AddModule<RmStreet>(engine, rt);
  AddModule<RmCourtyard>(engine, rt);
  AddModule<MgOndoor>(engine, rt);
  AddModule<HoStory>(engine, rt);
  AddModule<HoOnbalcony>(engine, rt);
  AddModule<HoDecorationshop>(engine, rt);
  AddModule<MgCasefiles>(engine, rt);
  AddModule<MgFight>(engine, rt);
  AddModule<HoIntrunk>(engine, rt);
  AddModule<RmNearpolicedepartment>(engine, rt);
  AddModule<RmPolicedepartment>(engine, rt);
  AddModule<RmInvestigationroom>(engine, rt);
  AddModule<RmBridge>(engine, rt);
  // The chapter's rooms, scenes and mini-games go here, one line each.
}

}  // namespace game
