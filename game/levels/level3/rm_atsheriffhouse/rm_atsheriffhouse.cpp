#include "game/levels/level3/rm_atsheriffhouse/rm_atsheriffhouse.hpp"

#include "game/levels/common/collectables.hpp"
#include "game/shared/common.hpp"

namespace game {

RmAtsheriffhouse::RmAtsheriffhouse(Runtime& rt) : RoomModule(kName, rt, "opn_atsheriffhouse") {}

void RmAtsheriffhouse::Register() {
  RegisterPickUps();
  RegisterHouseDoor();
  RegisterTreehouse();
  RegisterWhiskey();
  RegisterSwing();
  RegisterBarn();
  // After the steps above: a gate goes once the last thing inside its zoom is done.
  RegisterGateCloses();
}

void RmAtsheriffhouse::PreOpen() {
  Ambience(kAmbience);
  // The set-off plays again until Luther's yard has been reached; nothing takes input before it.
  if (SetOffDue()) cmn().Lock(1);
  Tint(1);
  BindZoomGates({{kHouseDoorGate, "atsheriffhouse_lvl3housedoor", kHouseDoor},
                 {kTreehouseGate, "atsheriffhouse_treehouse", kTreehouse},
                 {kBarnGate, "atsheriffhouse_barn", kBarn},
                 {kSwingGate, "atsheriffhouse_swing", kSwing}});
  auto& bonus = cmn().collectables();
  if (bonus.IsMorphAvailible(kMorph)) bonus.AnimMorphObject(kMorph);
}

void RmAtsheriffhouse::Open() {
  if (SetOffDue()) ResumeSetOff();
}

}  // namespace game
