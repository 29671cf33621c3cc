// The end of the bonus chapter: the last cobblestone on the bridge plays the outro, marks the
// "ext" progress won and enters the credits without recording them as the saved room, which
// stays the bridge. An entry of the bridge with the last use done plays the end again (the
// bridge's own).
#include "engine/engine.hpp"
#include "game/content/chapter4/level4.hpp"
#include "game/content/chapter4/rm_insidemansion/rm_insidemansion.hpp"
#include "game/core/common.hpp"

namespace game {

StoryEnd& RmInsidemansion::End() {
  if (!end_)
    end_ = std::make_shared<StoryEnd>(runtime(), StoryEndDesc{.room = kBridge,
                                                              .outro = {kOutro, kOutroMusic, kOutroVoice},
                                                              .level = Level4::kName,
                                                              .prg_type = "ext"});
  return *end_;
}

void RmInsidemansion::EndChapter() {
  // The bridge's handlers take the stone out of the bar and its place away.
  Fire("use_cobblestone3_inv", kBridge);
  Fire("use_cobblestone3_beg", kBridge);
  cmn().PlayAudio("snd", kSounds.Sfx("aud_use_cobblestone3"));
  MarkDone("use_cobblestone3");
  Fire("use_cobblestone3_end", kBridge);
  // Leaving the credits goes to the main menu, whatever the bridge's handlers did.
  End().ClearInProgress();
  End().Play();
}

}  // namespace game
