/*
 * Exposes one operation for the save button; it only clicks and opens the question, and writes no
 * picture itself.
 */
#include "game/levels/menu/rm_collectable2.hpp"

#include "game/shared/common.hpp"

namespace game {

RmCollectable2::RmCollectable2(Runtime& rt) : GameModule(kName, rt) {
  expose("SavePicture", &RmCollectable2::SavePicture);
}

void RmCollectable2::SavePicture() {
  cmn().PlayAudio("snd", "assets/levels/common/audio/aud_menu_clk");
  common().DialogWindowShow("common", "savecart2");
}

}  // namespace game
