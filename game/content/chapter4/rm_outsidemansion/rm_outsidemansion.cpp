#include "game/content/chapter4/rm_outsidemansion/rm_outsidemansion.hpp"

#include <map>

#include "engine/engine.hpp"
#include "game/services/int_map_impl.hpp"
#include "game/services/collectables.hpp"
#include "game/services/sound.hpp"
#include "game/core/common.hpp"

namespace game {

RmOutsidemansion::RmOutsidemansion(Runtime& rt) : RoomModule(kName, rt, kFirstEntry) {}

void RmOutsidemansion::Register() {
  // The first entry, also as a chapter load replays it: the room on the map and its task at once,
  // the ghost gone and the closed door with its card once the room is on screen.
  Handlers(kFirstEntry, {{"",
                          [this] {
                            if (auto* map = module<IntMapImpl>(IntMapImpl::kObject)) map->OpenRoom(kName);
                            GlobalTask(kTask);
                          },
                          Under::Event, kInstant},
                         {"_look",
                          [this] {
                            DeleteIfPresent(kGhost);
                            SetAlpha("spr_outsidemansion_mansiondoor_door_closed", 1);
                            SetAlpha("spr_outsidemansion_mansiondoor_card", 1);
                          },
                          Under::Event}});
  RegisterDoor();
  RegisterFountain();
  RegisterFirepit();
  RegisterBench();
  RegisterTouches();
  // After the steps above: a gate goes only once everything inside its zoom is done.
  Closeups({{.zoom = kDoor}, {.zoom = kFountain}, {.zoom = kFirepit}, {.zoom = kBench, .free_frame = true}});
}

void RmOutsidemansion::PreOpen() {
  Ambience(kAmbience);
  if (!Done(kFirstEntry)) cmn().Lock(1);
  auto& bonus = cmn().collectables();
  if (bonus.IsMorphAvailible(kMorph)) bonus.AnimMorphObject(kMorph);
}

// The ghost at the mansion on the first entry, under the lock PreOpen raised.
void RmOutsidemansion::Open() {
  RunOpening({.event = kFirstEntry, .play = [this](Sequence& s) {
                s.Then([this] { cmn().sound().StopAllMus(); })
                    .Sound(Sfx("aud_rm_outsidemansion_anim_castle"))
                    .Frames(kGhost);
              }});
}

double RmOutsidemansion::Here(const std::string& anim) {
  return Exists(anim) ? eng().anim().shown_frame(anim) : 0.0;
}

// --- flavour --------------------------------------------------------------------------------------

void RmOutsidemansion::RegisterTouches() {
  auto touch = [](const char* function, const char* bbt, const char* anim) {
    return Touch{.function = function, .sound = Sfx(std::string("aud_xx_zz_") + (function + 6)), .bbt = bbt, .anim = anim,
                 .from_current_frame = true};
  };
  Touches({touch("touch_fountain_pipe", "obj_fountain_use_lvl4valve", "anm_fountain_pipe"),
           touch("touch_fountain_tile", "obj_fountain_use_spatula", "anm_fountain_tile"),
           touch("touch_mansiondoor", "obj_mansiondoor_use_unusualkey", "anm_mansiondoor_door"),
           touch("touch_bench_stash", "obj_bench_use_seashell", "anm_bench_stash"),
           touch("touch_bench_mermaid", "obj_bench_use_wreath", "anm_bench_mermaid"),
           touch("touch_bench_suitcase", "obj_bench_use_paintbrush", "anm_bench_suitcase"),
           touch("touch_bench_suitcasebox", "obj_bench_use_diskwithpicture", "anm_bench_suitcasebox"),
           touch("touch_firepit_ground", "obj_firepit_use_dustpan", "anm_firepit_ground")});
}

}  // namespace game
