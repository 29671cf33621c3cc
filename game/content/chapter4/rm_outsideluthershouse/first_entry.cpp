// The room's first entry and its clouds: the entry's action opens the room on the map and sets
// the chapter's task; the clouds drift once, 30 s after the first entry since the chapter load.
#include "game/services/int_map_impl.hpp"
#include "game/content/chapter4/rm_outsideluthershouse/rm_outsideluthershouse.hpp"

namespace game {

void RmOutsideluthershouse::FirstEntryAction() {
  if (auto* map = module<IntMapImpl>(IntMapImpl::kObject)) map->OpenRoom(kName);
  GlobalTask(kOpenTask);
}

void RmOutsideluthershouse::SetClouds() {
  After(kClouds, kCloudsSeconds, [this] {
    if (Exists("anm_outsideluthershouse_clouds_2")) eng().anim().play_frames("anm_outsideluthershouse_clouds_2", "");
  });
}

}  // namespace game
