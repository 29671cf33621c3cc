// The farm key: badge part 1 comes along if it still lies there, the key turns, the zoom closes
// and the obsessed-Lewis video plays; the door's new look is set only after the video.
#include "engine/engine.hpp"
#include "game/services/sound.hpp"
#include "game/services/texts.hpp"
#include "game/services/videos.hpp"
#include "game/content/chapter4/rm_onfarm/rm_onfarm.hpp"
#include "game/core/common.hpp"

namespace game {

void RmOnfarm::UseFarmKey() {
  Seq()
      .Then([this] {
        Fire("use_farmkey_inv");
        Fire("use_farmkey_beg");
      })
      .Lock()
      .Sound(kSounds.Sfx("aud_use_farmkey"))
      .Then([this] {
        PickUpAlong("get_badge1");
      })
      .Animate("anm_lvl4housedoor_key", engine::Prop::Alpha, {{0, 0}, {0.3, 1}})
      .Then([this] {
        if (Exists("anm_lvl4housedoor_key")) eng().anim().play_frames("anm_lvl4housedoor_key", "", false);
      })
      .Frames("anm_lvl4housedoor_door", "func_key_use", 0)
      .Unlock()
      .Then([this] {
        MarkDone("use_farmkey");
        cmn().sound().StopAllEnv();
        common().CloseSubRoom();
        cmn().videos().PlayFullscreenVideo(
            kLewisVideo,
            [this] {
              Fire("use_farmkey_end");
              cmn().sound().PlayAudio("env", kAmbience);
              cmn().texts().ShowBbt("onfarm_vid_obsessedlewis_after");
              cmn().PlayAudio("mus", kScareMusic, 0, false, kScareSeconds);
            },
            std::string(kLewisMusic));
      })
      .Run();
}

}  // namespace game
