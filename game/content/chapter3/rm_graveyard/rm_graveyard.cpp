#include "game/content/chapter3/rm_graveyard/rm_graveyard.hpp"

#include "game/services/collectables.hpp"
#include "game/services/dialog_buttons.hpp"
#include "game/core/common.hpp"

namespace game {

RmGraveyard::RmGraveyard(Runtime& rt) : RoomModule(kName, rt, "opn_graveyard") {}

void RmGraveyard::Register() {
  RegisterZooms();
  RegisterBigtree();
  // Once the tree's puzzle has named its win: a gate goes once the last thing inside its zoom is done.
  RegisterCloseups();
  RegisterRescue();
}

void RmGraveyard::PreOpen() {
  Ambience(kAmbience);
  // Between the hand grab and the flare gun the sheriff and Karen talk: no drop goes through.
  if (Done("clk_handgrab") && !Done("get_flaregun")) cmn().dialog_buttons().current_dialog = kDialog;
  auto& bonus = cmn().collectables();
  if (bonus.IsMorphAvailible(kMorph)) bonus.AnimMorphObject(kMorph);
  PreOpenRescue();
}

void RmGraveyard::Open() { OpenGraveyard(); }

}  // namespace game
