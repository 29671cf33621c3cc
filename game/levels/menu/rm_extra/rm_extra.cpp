/*
 * Exposes the replay operations on construction; Init sets the four extras choices to 1 when a
 * game record is present.
 */
#include "game/levels/menu/rm_extra/rm_extra.hpp"

#include "game/shared/hubs.hpp"
#include "game/shared/module_names.hpp"

namespace game {

RmExtra::RmExtra(Runtime& rt) : GameModule(module_name::kRmExtra, rt) { ExposeReplays(); }

void RmExtra::Init() {
  if (Game* g = ctx().game ? &*ctx().game : nullptr) g->screen_scr = g->wallp_scr = g->cart_scr = g->num_track = 1;
  InitReplays();
}

}  // namespace game
