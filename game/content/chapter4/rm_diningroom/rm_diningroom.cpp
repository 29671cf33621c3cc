#include "game/content/chapter4/rm_diningroom/rm_diningroom.hpp"

#include <map>

#include "engine/engine.hpp"
#include "game/content/chapter4/rm_diningroom/shelves.hpp"
#include "game/services/int_map_impl.hpp"
#include "game/services/collectables.hpp"
#include "game/services/sound.hpp"
#include "game/core/common.hpp"

namespace game {

RmDiningroom::RmDiningroom(Runtime& rt) : RoomModule(kName, rt, "opn_diningroom") {
  ExposeChecked("ItemFound", &RmDiningroom::ItemFound,
                {.names = {"the item"}, .required = 1, .ranges = {{{1, kItems}}}});
}

void RmDiningroom::Register() {
  RegisterArmchair();
  RegisterEntries();
  RegisterPickUps();
  RegisterBagContent();
  RegisterLockets();
  RegisterFloorlamp();
  RegisterShelves();
  RegisterShelvesPuzzle();
  RegisterTouches();
  // A gate goes only once everything inside its zoom is done, so nothing is left behind it.
  Closeups({{.zoom = kArmchair, .free_frame = true}, {.zoom = kFloorlamp}, {.zoom = kShelves, .free_frame = true}});
}

// --- entries --------------------------------------------------------------------------------------

void RmDiningroom::RegisterEntries() {
  // The first entry keeps the player here and in the battle: the farm yard is blocked on the map
  // until the battle's win opens it again.
  Handlers("opn_diningroom", {{"",
                               [this] {
                                 if (auto* map = module<IntMapImpl>(IntMapImpl::kObject)) {
                                   map->BlockRoom(kFarm);
                                   map->OpenRoom(kName);
                                 }
                               },
                               Under::Event, kInstant}});
  // The battle won: the ghost and the way into the battle are gone from the room.
  Handlers("win_battle", {{"_loc",
                           [this] {
                             if (!Done("win_battle")) return;
                             for (const char* o : {kBattleGate, kGhostPicture, kGhost})
                               DeleteIfPresent(o);
                           },
                           Under::Event}});
}

void RmDiningroom::PreOpen() {
  Ambience(kAmbience);
  if (!Done("opn_diningroom")) {
    cmn().Lock(1);
  } else if (!Done("win_battle")) {
    cmn().Lock(1);
    Tint(0);
  } else {
    Tint(1);
  }
  // The armchair's search as saved, as its zoom's opening draws it, so a load looks as live play.
  if (armchair_ && !Done("win_armchair")) armchair_->Draw();
  auto& bonus = cmn().collectables();
  if (bonus.IsMorphAvailible(kMorph)) bonus.AnimMorphObject(kMorph);
}

void RmDiningroom::Open() {
  if (!Done("opn_diningroom")) return GhostRises();
  if (!Done("win_battle")) BackIntoBattle();
}

// The ghost rises under the lock; then the farm yard is blocked and the battle begins.
void RmDiningroom::GhostRises() {
  MarkDone("opn_diningroom");
  Seq()
      .Sound(kSounds.Sfx("aud_rm_diningroom_anim"))
      .Frames(kGhost)
      .Then([this] {
        Fire("opn_diningroom");
        cmn().Lock(0);
        cmn().GotoRoom(kBattle);
      })
      .Run();
}

// Every entry before the battle's win: the black room for a moment, then the battle again.
void RmDiningroom::BackIntoBattle() {
  After(kTimer, kReentry, [this] {
    cmn().Lock(0);
    cmn().GotoRoom(kBattle);
  });
}

// --- lifecycle ------------------------------------------------------------------------------------

void RmDiningroom::Load() {
  if (armchair_ && armchair_->Ensure()) eng().log().debug("rm_diningroom: the armchair's search starts with nothing found");
  // The shelves' board is made, or a damaged one replaced by the start board, before anything reads it.
  if (shelves_) shelves_->StartConditions();
}

}  // namespace game
