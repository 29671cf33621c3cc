#include "game/content/chapter4/rm_townruins/rm_townruins.hpp"

#include "engine/engine.hpp"
#include "game/services/int_map_impl.hpp"
#include "game/services/collectables.hpp"
#include "game/services/sound.hpp"
#include "game/services/texts.hpp"
#include "game/services/videos.hpp"
#include "game/core/common.hpp"
#include "game/core/module_names.hpp"

namespace game {

RmTownruins::RmTownruins(Runtime& rt) : RoomModule(kName, rt, "opn_townruins") {}

void RmTownruins::Register() {
  RegisterConsole();
  RegisterOpening();
  RegisterPickUps();
  RegisterTree();
  RegisterBuilding();
  RegisterGolemUse();
  RegisterTouches();
  // The way to the bridge shows with the golem's win; the box's card part and heart wait for
  // both wooden figurines, the second of which comes from the bridge.
  Hint("opn_lvl4bridge", {.type = "click", .use_place = "grm_townruins_lvl4bridge"});
  HoldHint("opn_lvl4bridge", "win_golem");
  HoldHintUntil({"get_card2", "get_stoneheart"}, {"use_woodenfigurine1", "use_woodenfigurine2"});
  // After the steps above: a gate goes once the last thing inside its zoom is done.
  RegisterCloseups();
}

void RmTownruins::RegisterOpening() {
  Handlers("opn_townruins",
           {{"",
             [this] {
               if (auto* map = module<IntMapImpl>(IntMapImpl::kObject)) map->OpenRoom(kName);
               GlobalTask(kGlobalTask);
               cmn().collectables().ChangeRoomMiniback(kName, 2);
               cmn().collectables().ChangeRoomMiniback(kBigbarn, 3);
             },
             Under::Event, kInstant},
            // Greg has left the barn by the time the player comes back there.
            {"_loc",
             [this] {
               DeleteIfPresent("obj_bigbarn_greg");
             },
             Under::Event, kBigbarn}});
}

void RmTownruins::PreOpen() {
  if (FirstEntry()) DarkEntry();
  else
    Ambience(kAmbience);
  auto& bonus = cmn().collectables();
  if (bonus.IsMorphAvailible(kMorph)) bonus.AnimMorphObject(kMorph);
}

void RmTownruins::Open() {
  if (FirstEntry()) return PlayOpening();
  if (Done("clk_shoot2")) RestartTreeLoops();
}

void RmTownruins::RestartTreeLoops() {
  for (const char* loop : kTreeLoops)
    if (Exists(loop)) eng().anim().play_frames(loop, "", true);
}

// The room stays dark behind the video; it lights up with its ambience at the video's end.
void RmTownruins::PlayOpening() {
  MarkDone("opn_townruins");
  cmn().Lock(0);
  cmn().sound().StopAllEnv();
  cmn().videos().PlayFullscreenVideo(
      kVideo,
      [this] {
        Tint(1);
        cmn().sound().PlayAudio("env", kAmbience);
        Fire("opn_townruins");
        cmn().texts().ShowBbt("townruins_open");
        ShowGlobalTask();
        cmn().PlayAudio("mus", kScareMusic, 0, false, kScareMusicBack);
      },
      std::string(kVideoMusic));
}

}  // namespace game
