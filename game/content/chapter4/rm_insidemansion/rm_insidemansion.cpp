#include "game/content/chapter4/rm_insidemansion/rm_insidemansion.hpp"

#include <map>

#include "engine/animation.hpp"
#include "engine/engine.hpp"
#include "game/services/int_map_impl.hpp"
#include "game/services/collectables.hpp"
#include "game/core/common.hpp"

namespace game {

RmInsidemansion::RmInsidemansion(Runtime& rt) : RoomModule(kName, rt, "opn_insidemansion") {}

void RmInsidemansion::Register() {
  RegisterAltar();
  RegisterPickUps();
  RegisterUses();
  RegisterHole();
  RegisterAltarDoor();
  RegisterCobblestone();
  RegisterTouches();
  Handlers("opn_insidemansion", {{"",
                                  [this] {
                                    if (auto* map = module<IntMapImpl>(IntMapImpl::kObject)) map->OpenRoom(kName);
                                    GlobalTask(kTask);
                                    DeleteIfPresent(kGhost);
                                  },
                                  Under::Event, kInstant}});
  // A gate goes only once everything inside its zoom is done, so nothing is left behind it (the
  // hole's and the study door's go with their last use in any case).
  Closeups({{.zoom = kHole},
            {.zoom = kStudyDoor},
            {.zoom = kAltar, .free_frame = true},
            {.zoom = kStand, .free_frame = true}});
}

void RmInsidemansion::Load() {
  if (altar_ && altar_->Ensure()) eng().log().debug("rm_insidemansion: the altar's candles start unlit");
}

void RmInsidemansion::PreOpen() {
  // The hall's ambience on every entry; the first one holds the input for the ghost.
  Ambience(kAmbience);
  if (FirstEntry()) cmn().Lock(1);
  auto& bonus = cmn().collectables();
  if (bonus.IsMorphAvailible(kMorph)) bonus.AnimMorphObject(kMorph);
}

void RmInsidemansion::Open() {
  RunOpening({.event = "opn_insidemansion",
              .play =
                  [this](Sequence& s) {
                    s.Sound(kSounds.Sfx("aud_rm_insidemansion_anim_first_appear"));
                    s.Frames(kGhost);
                  },
              .text = "insidemansion_open"});
}

}  // namespace game
