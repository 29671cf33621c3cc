#include "game/content/chapter3/rm_atsheriffhouse/rm_atsheriffhouse.hpp"

#include "engine/engine.hpp"
#include "game/services/collectables.hpp"
#include "game/core/common.hpp"

namespace game {

RmAtsheriffhouse::RmAtsheriffhouse(Runtime& rt) : RoomModule(kName, rt, "opn_atsheriffhouse") {}

void RmAtsheriffhouse::Register() {
  RegisterPickUps();
  RegisterHouseDoor();
  RegisterTreehouse();
  RegisterTreehouseItems();
  RegisterWhiskey();
  RegisterSwing();
  RegisterBarn();
  RegisterOliver();
  // After the steps above: a gate goes once the last thing inside its zoom is done.
  RegisterCloseups();
}

void RmAtsheriffhouse::Load() {
  if (treehouse_ && treehouse_->Ensure()) eng().log().debug("rm_atsheriffhouse: the treehouse's items start unplaced");
}

void RmAtsheriffhouse::PreOpen() {
  Ambience(kAmbience);
  // The set-off plays again until Luther's yard has been reached, and Oliver's dialog comes
  // after a game left between the treehouse and the dialog; nothing takes input before them.
  if (SetOffDue() || DialogDue()) cmn().Lock(1);
  Tint(1);
  auto& bonus = cmn().collectables();
  if (bonus.IsMorphAvailible(kMorph)) bonus.AnimMorphObject(kMorph);
  if (!sky_started_) {
    sky_started_ = true;
    SetClouds();
    SetWind();
  }
}

void RmAtsheriffhouse::Open() {
  FirstVisit();
  if (SetOffDue()) ResumeSetOff();
  else if (DialogDue()) StartDialog();
}

}  // namespace game
