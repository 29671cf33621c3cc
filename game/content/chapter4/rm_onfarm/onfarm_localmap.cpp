// The local map used on the yard: the map and its place go at the drop, the video plays, the
// use is done and the exit to the town ruins shows; the yard is tinted dark and the player is
// taken to the town ruins.
#include "game/services/sound.hpp"
#include "game/services/videos.hpp"
#include "game/content/chapter4/rm_onfarm/rm_onfarm.hpp"
#include "game/core/common.hpp"

namespace game {

void RmOnfarm::UseLocalMap() {
  Fire("use_localmap_inv");
  Fire("use_localmap_beg");
  cmn().Lock(0);
  cmn().sound().StopAllEnv();
  cmn().videos().PlayFullscreenVideo(
      kGoneVideo,
      [this] {
        MarkDone("use_localmap");
        Fire("use_localmap_end");
        Tint(0);
        cmn().GotoRoom(kTownRuins);
      },
      std::string(kGoneMusic));
}

}  // namespace game
