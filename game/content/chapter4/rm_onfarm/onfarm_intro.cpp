// The chapter's opening on the yard's first entry: the yard dark and the interface hidden while
// the farm opens on the map with global task 40; the intro video; the yard lit with its shadow's
// animation under the lock, the interface back; the first text and the global task panel. Later
// entries start the clouds once per chapter load.
#include "engine/engine.hpp"
#include "game/kit/chapter_widgets.hpp"
#include "game/services/sound.hpp"
#include "game/services/texts.hpp"
#include "game/services/videos.hpp"
#include "game/content/chapter4/rm_onfarm/rm_onfarm.hpp"
#include "game/core/common.hpp"
#include "game/widgets/interface.hpp"
#include "game/widgets/widget_ids.hpp"
#include "game/core/module_names.hpp"

namespace game {

void RmOnfarm::Widgets(bool show, bool fade) { ChapterWidgets(module<Interface>(module_name::kInterface), show, fade); }

void RmOnfarm::OpeningPreOpen() {
  DarkEntry();
  Fire(kBeginEvent);
  Widgets(false, false);
}

void RmOnfarm::opn_onfarm() {
  cmn().Lock(0);
  MarkDone(kBeginEvent);
  cmn().videos().PlayFullscreenVideo(
      kIntroVideo,
      [this] {
        Seq()
            .Lock()
            .Sound(kSounds.Sfx("aud_rm_onfarm_anim"))
            .Then([this] {
              Tint(1);
              SetAlpha(kShadow, 1);
              cmn().sound().PlayAudio("env", kAmbience);
              // Only the ambience plays until the next music, the video's background music too.
              cmn().sound().StopAllMus();
              Widgets(true, true);
            })
            .Frames(kShadow, "", 0)
            .Unlock()
            .Then([this] {
              cmn().texts().ShowBbt("onfarm_open");
              ShowGlobalTask();
            })
            .Run();
      },
      std::string(kIntroMusic), std::string(kIntroVoice));
}

// The clouds pass once, 30 s after the first entry of a chapter load that is not the opening.
void RmOnfarm::SetClouds() {
  anim_progress_ = true;
  After(kCloudsTimer, kCloudsSeconds, [this] {
    if (Exists(kClouds)) eng().anim().play_frames(kClouds, "", false);
  });
}

}  // namespace game
