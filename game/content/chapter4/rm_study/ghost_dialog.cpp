// The study's first entry: the ghost boy fades in and speaks with Rick in five phrases, each of
// the ghost's with a lip-sync pair on his two heads; at the end or at Skip Rick reaches out, a
// vision starts and the flashback video plays, after which the study is open for play.
#include "engine/engine.hpp"
#include "engine/media.hpp"
#include "game/services/sound.hpp"
#include "game/services/texts.hpp"
#include "game/services/videos.hpp"
#include "game/content/chapter4/rm_study/rm_study.hpp"
#include "game/core/common.hpp"
#include "game/core/module_names.hpp"

namespace game {

namespace {
std::string Voc(std::string_view name) { return RmStudy::kSounds.Voc(name); }
constexpr const char* kHead1 = "obj_study_dialog_ghost1_head_1";
constexpr const char* kHead2 = "obj_study_dialog_ghost1_head_2";
constexpr const char* kStill1 = "anm_study_dialog_ghost1_head_1";
constexpr const char* kStill2 = "anm_study_dialog_ghost1_head_2";
constexpr const char* kBellsMusic = "assets/levels/common/audio/aud_bells_mus";
constexpr const char* kMysteryMusic = "assets/levels/common/audio/aud_arp_mystery_mus";
constexpr const char* kFlashbackMusic = "assets/levels/level4/audio/mus/aud_vid_flashback_mus";
constexpr const char* kFlashbackVoice = "assets/levels/level4/audio/voc/aud_vid_flashback_voc";
constexpr double kBellsSeconds = 57;
constexpr double kMysterySeconds = 70;
constexpr double kWaitSeconds = 1;
constexpr double kSkipFade = 0.51;
constexpr double kVisionSeconds = 0.4;
std::string Lipsync(int k, bool second) {
  return "vid_study_dialog_ghost1_lipsync" + std::to_string(k) + (second ? "_2" : "");
}
}  // namespace

std::string RmStudy::dlg_lipsync() const { return ghost1_ ? ghost1_->lipsync() : std::string(); }

// The second video of a phrase's pair, under the second head; the pair before goes.
void RmStudy::PlayPair(const std::string& second) {
  auto& scene = eng().scene();
  if (!lipsync2_.empty() && lipsync2_ != second && scene.exists(lipsync2_)) scene.remove(lipsync2_);
  lipsync2_.clear();
  if (second.empty()) return SetAlpha(kStill2, 1);
  if (!scene.exists(second) || !scene.exists(kHead2))
    return eng().log().missing_object("play the ghost's second lip-sync video", scene.exists(kHead2) ? second : kHead2);
  scene.attach(second, kHead2);
  eng().video().play(second);
  lipsync2_ = second;
}

void RmStudy::RegisterGhost() {
  lipsync2_.clear();
  auto ghost = [this](int phrase, const char* voice, double time, int pair) {
    return DialogPhrase{.line = "dlg_ghost1_phrase_" + std::to_string(phrase),
                        .voice = Voc(voice),
                        .time = time,
                        .lipsync = pair ? Lipsync(pair, false) : std::string(),
                        .begin = [this, pair] { PlayPair(pair ? Lipsync(pair, true) : std::string()); },
                        .anchor = kHead1,
                        .still = kStill1};
  };
  Dialog(ghost1_, CharacterDialogDesc{
      .place = "study",
      .dialog = "ghost1",
      .phrases = {ghost(1, "aud_4lvl_elijah_1_voc", 3.4, 1), ghost(2, "aud_4lvl_rick_2_voc", 6.8, 0),
                  ghost(3, "aud_4lvl_elijah_2_voc", 13.6, 2), ghost(4, "aud_4lvl_elijah_3_voc", 13.8, 3),
                  ghost(5, "aud_4lvl_elijah_4_voc", 3, 4)},
      .closing =
          [this](Sequence& s, bool skipped) {
            // Both heads show their still pictures as the dialog fades.
            PlayPair("");
            SetAlpha(kStill1, 1);
            if (skipped) s.Animate(kDialog, engine::Prop::Alpha, {{0, 1}, {kSkipFade, 0}});
            else ghost1_->FadeOut(s);
            Vision(s);
          },
      .finish =
          [this](bool) {
            cmn().sound().StopAllEnv();
            cmn().videos().PlayFullscreenVideo(kFlashback, [this] { AfterFlashback(); }, kFlashbackMusic,
                                               kFlashbackVoice);
          }});
}

// Marked done as it starts, so a load replays the event's handlers and never the dialog.
void RmStudy::FirstEntry() {
  if (Done(kFirstEntry)) return;
  MarkDone(kFirstEntry);
  if (Exists(kDialog)) Attach(kDialog, kName);
  Seq()
      .Sound(Sfx("aud_rm_study_first_appear"))
      .Wait(kWaitSeconds)
      .Sound(Sfx("aud_rm_study_ghost_appear"))
      .Then([this] {
        cmn().PlayAudio("mus", kBellsMusic, 0, false, kBellsSeconds);
        ghost1_->Open();
      })
      .Run();
}

void RmStudy::Vision(Sequence& s) {
  s.Sound(Sfx("aud_rm_study_rick_hand"))
      .Frames("anm_study_rick_hand", "", 0)
      .Then([this] {
        if (Exists("anm_study_rick_vision")) eng().anim().play_frames("anm_study_rick_vision", "");
      })
      .Wait(kVisionSeconds);
}

void RmStudy::AfterFlashback() {
  Fire(kFirstEntry);
  cmn().texts().ShowBbt("study_open");
  ShowGlobalTask();
  cmn().PlayAudio("env", kAmbience);
  cmn().PlayAudio("mus", kMysteryMusic, 0, false, kMysterySeconds);
}

}  // namespace game
