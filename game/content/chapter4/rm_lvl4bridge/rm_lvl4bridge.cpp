/*
 * Runs the bridge room from registration through the first entry to the resumed ending, with two
 * ghost scenes in between. Register ties a lasting look to each story event, while GhostRun and
 * WatchUsed play the live scenes and then open a character dialog, whose finish fires the event
 * that sets the new look. Done flags carry the state between these steps: kOpen separates the
 * opening video from later entries, kMove keeps the ghost from running twice, and kLast lets
 * PreOpen restore the ending's look before Open resumes it.
 */
#include "game/content/chapter4/rm_lvl4bridge/rm_lvl4bridge.hpp"

#include <map>

#include "engine/engine.hpp"
#include "game/services/int_map_impl.hpp"
#include "game/services/collectables.hpp"
#include "game/services/sound.hpp"
#include "game/services/texts.hpp"
#include "game/services/videos.hpp"
#include "game/content/chapter4/level4.hpp"
#include "game/core/common.hpp"
#include "game/core/module_names.hpp"

namespace game {

namespace {
std::string Voc(std::string_view name) { return RmLvl4bridge::kSounds.Voc(name); }
constexpr const char* kOpen = "opn_lvl4bridge";
constexpr const char* kMove = "clk_lvl4bridgemove";
constexpr const char* kWatch = "use_pocketwatch";
constexpr const char* kLast = "use_cobblestone3";
constexpr const char* kLastPlace = "obj_lvl4bridge_use_cobblestone3";
constexpr const char* kWatchPlace = "obj_lvl4bridge_use_pocketwatch";
constexpr const char* kElijah = "anm_lvl4bridge_elijah";
constexpr const char* kHand = "anm_lvl4bridge_hand";
constexpr const char* kDialog2 = "obj_lvl4bridge_dialog_ghost2";
constexpr const char* kDialog3 = "obj_lvl4bridge_dialog_ghost3";
constexpr const char* kFirstVideo = "assets/levels/level4/rm_lvl4bridge/vid_obsessedlewis3";
constexpr const char* kFirstVideoMusic = "assets/levels/level4/audio/mus/aud_vid_obsessedlewis3_mus";
constexpr const char* kFirstMusic = "assets/levels/common/audio/aud_mus_env_5_mus";
constexpr const char* kOutro = "assets/levels/level4/rm_lvl4bridge/vid_lvl4outro";
constexpr const char* kOutroMusic = "assets/levels/level4/audio/mus/aud_vid_lvl4outro_mus";
constexpr const char* kOutroVoice = "assets/levels/level4/audio/voc/aud_vid_lvl4outro_voc";
constexpr const char* kLutherKey = "lvl4bridge_outsideluthershouse";
constexpr double kGhostTime = 8;

}  // namespace

RmLvl4bridge::RmLvl4bridge(Runtime& rt) : RoomModule(kName, rt, kOpen) {
  // The declared range is 1 to kSearchItems, so the eight items are numbered 1 to 8 and not from
  // 0.
  ExposeChecked("ItemFound", &RmLvl4bridge::ItemFound,
                {.names = {"the item"}, .required = 1, .ranges = {{{1, kSearchItems}}}});
}

// Asks the second ghost dialog first and falls through to the third when that one is absent or has
// no video. With neither dialog built the result is an empty string, so callers need no check of
// their own.
std::string RmLvl4bridge::dlg_lipsync() const {
  if (ghost2_ && !ghost2_->lipsync().empty()) return ghost2_->lipsync();
  return ghost3_ ? ghost3_->lipsync() : std::string();
}

void RmLvl4bridge::Register() {
  RegisterOldcar();
  Handlers(kOpen, {{"",
                    [this] {
                      if (auto* map = module<IntMapImpl>(IntMapImpl::kObject)) map->OpenRoom(kName);
                      auto& bonus = cmn().collectables();
                      bonus.ChangeRoomMiniback(kName, 2);
                      bonus.ChangeRoomMiniback("rm_townruins", 3);
                    },
                    Under::Event, kInstant},
                   {"_tr", [this] {
                      // The golem belongs to the town ruins and may already be gone, so its
                      // absence has to be tolerated.
                      DeleteIfPresent("anm_townruins_golem_2");
                    }, Under::Event, "rm_townruins"}});
  RegisterPickUps();
  RegisterUses();
  RegisterCarDoor();
  RegisterTouches();
  RegisterGhost();
  RegisterEnd();
  // After the steps above: a gate goes once the last thing inside its zoom is done.
  Closeups({{.zoom = kMonster, .free_frame = true}, {.zoom = kDebris}, {.zoom = kOldcar}});
}

void RmLvl4bridge::Load() {
  if (oldcar_ && oldcar_->Ensure()) eng().log().debug("rm_lvl4bridge: the old car's search starts with nothing found");
}

void RmLvl4bridge::PreOpen() {
  EntryLook(kAmbience, true);
  // The ending resumes in two halves under the same condition: its look is restored here, before
  // the room opens, and Open then calls Resume to carry it on.
  if (Done(kLast) && end_) end_->ResumeLook();
  DrawOldcar();
  auto& bonus = cmn().collectables();
  if (bonus.IsMorphAvailible(kMorph)) bonus.AnimMorphObject(kMorph);
}

void RmLvl4bridge::Open() {
  if (!Done(kOpen)) {
    // Marked first, so a save taken during the video replays the event's handlers, not the video.
    MarkDone(kOpen);
    cmn().Lock(0);
    // The room's ambience stops for the video; the callback asks for it again, together with the
    // full tint, before it fires the opening's handlers.
    cmn().sound().StopAllEnv();
    cmn().videos().PlayFullscreenVideo(
        kFirstVideo,
        [this] {
          Tint(1);
          Ambience(kAmbience);
          Fire(kOpen);
          cmn().texts().ShowBbt("lvl4bridge_open");
          cmn().PlayAudio("mus", kFirstMusic, 0, false);
        },
        std::string(kFirstVideoMusic), std::string());
    // The first entry stops here, so the ending's resume below belongs to later entries.
    return;
  }
  if (Done(kLast) && end_) end_->Resume();
}

// --- Elijah ---------------------------------------------------------------------------------------

void RmLvl4bridge::RegisterGhost() {
  // The click and the handler on the next line share kMove but run at different times: the click
  // starts GhostRun, and LutherGate follows when the finish of the ghost2 dialog fires the event.
  Clicks({{.event = kMove, .place = kToLuther, .action = [this] { GhostRun(); }}});
  Handlers(kMove, {{"", [this] { LutherGate(); }, Under::Event}});
  // The steps are spread over the scene: `_inv` and `_beg` are fired when WatchUsed starts, `_end`
  // when the ghost3 dialog finishes. The hand's alpha is set again in the end step, so that step
  // gives the full look without the live sequence.
  UsePlaceSteps({.event = kWatch,
                 .item = "inv_pocketwatch",
                 .places = {kWatchPlace},
                 .end =
                     [this] {
                       DeleteIfPresent(kDialog3);
                       Show(kLastPlace);
                       SetAlpha(kHand, 1);
                     },
                 .inv = [this] { GlobalTask(kWatchTask); }});
  Drops({{.function = kWatch,
          .item = "inv_pocketwatch",
          .places = {{.target = kWatchPlace, .action = [this] { WatchUsed(); }, .event = kWatch}}}});

  // Builds both ghost dialogs from one pattern. For "ghost2" the line becomes
  // "dlg_ghost2_phrase_1" and the lip-sync video "vid_lvl4bridge_dialog_ghost2_lipsync1", so a new
  // dialog name needs resources that follow the same scheme.
  auto ghost = [this](const char* dialog, const char* voice, const char* event, const char* after,
                      std::function<void()> begin) {
    return CharacterDialogDesc{
        .place = "lvl4bridge",
        .dialog = dialog,
        .phrases = {{.line = std::string("dlg_") + dialog + "_phrase_1",
                     .voice = Voc(voice),
                     .time = kGhostTime,
                     .lipsync = std::string("vid_lvl4bridge_dialog_") + dialog + "_lipsync1",
                     .begin = std::move(begin)}},
        .closing = [this, dialog](Sequence& s, bool skipped) {
          // The name is compared as a string, because comparing two const char* values would
          // compare addresses, not text.
          const CharacterDialog* d = std::string(dialog) == "ghost2" ? ghost2() : ghost3();
          if (!skipped && d) d->FadeOut(s);
          // A skipped dialog fades by this direct animation, from alpha 1 at time 0 to alpha 0 at
          // 0.51, instead of by the dialog's own FadeOut.
          if (skipped) s.Animate(std::string("obj_lvl4bridge_dialog_") + dialog, engine::Prop::Alpha, {{0, 1}, {0.51, 0}});
        },
        .finish = [this, event, after](bool) {
          // The skipped flag is ignored here: a player who skips the speech must still get the
          // event, or the room would not move on.
          Fire(event);
          cmn().texts().ShowBbt(after);
          ShowGlobalTask();
        }};
  };
  Dialog(ghost2_, ghost("ghost2", "aud_4lvl_elijah_5_voc", kMove, "lvl4bridge_after_dialog_2", [this] {
                    if (Exists(kElijah)) eng().anim().play_frames(kElijah, "func_ghost_boyanm");
                  }));
  // This dialog fires the watch's `_end` step rather than the bare event, since WatchUsed has
  // already fired the first two steps and marks kWatch itself.
  Dialog(ghost3_, ghost("ghost3", "aud_4lvl_elijah_6_voc", "use_pocketwatch_end", "lvl4bridge_after_dialog_3", {}));
}

// The first click on the way to Luther's house: the ghost runs, then speaks.
void RmLvl4bridge::GhostRun() {
  if (Done(kMove)) return eng().log().debug("rm_lvl4bridge: the ghost has run already");
  // Marked before the sequence starts, so another click during the run or the speech ends at the
  // check above.
  MarkDone(kMove);
  Seq()
      .Lock()
      .Sound(Sfx("aud_rm_lvl4bridge_ghost_run"))
      .Frames(kElijah, "func_boy_run", 0)
      .Sound(Sfx("aud_rm_lvl4bridge_appear_spirit"))
      .Unlock()
      .Then([this] {
        if (ghost2_) ghost2_->Open();
      })
      .Run();
}

// After the ghost's words the gate is an ordinary way to Luther's house.
void RmLvl4bridge::LutherGate() {
  // The dialog object goes even when the gate does not exist; the bindings below need the gate.
  DeleteIfPresent(kDialog2);
  if (!Exists(kToLuther)) return;
  // Both bindings are script calls held as text, with the key in single quotes. The "up" call also
  // names the room to enter.
  Bind(kToLuther, "down", "common_impl.GotoRoomMDown('" + std::string(kLutherKey) + "')");
  Bind(kToLuther, "up",
       "common_impl.GotoRoomMUp('" + std::string(kLutherKey) + "', 'rm_outsideluthershouse')");
}

// The watch: the hand reaches out under the lock, then the ghost speaks, unlocked.
void RmLvl4bridge::WatchUsed() {
  Fire(std::string(kWatch) + "_inv");
  Fire(std::string(kWatch) + "_beg");
  Seq()
      .Lock()
      .Sound(Sfx("aud_use_pocketwatch"))
      .Then([this] { SetAlpha(kHand, 1); })
      .Frames(kHand, "func_hand", 0)
      .Unlock()
      .Then([this] {
        // The use counts as done once the hand has reached out, before the ghost speaks; the last
        // cobblestone's place waits longer, for the dialog's finish.
        MarkDone(kWatch);
        cmn().PlayAudio("snd", Sfx("aud_rm_lvl4bridge_appear_spirit"));
        if (Exists(kHand)) eng().anim().play_frames(kHand, "func_hand_anm");
        if (ghost3_) ghost3_->Open();
      })
      .Run();
}

// --- the end of the chapter -----------------------------------------------------------------------

// The last cobblestone's drop is the mansion hall's; its steps here leave the bridge's look.
void RmLvl4bridge::RegisterEnd() {
  // A repeated registration drops the previous ending before the description of the new one is
  // built.
  end_.reset();
  end_.emplace(runtime(), StoryEndDesc{.room = kName,
                                       .outro = {kOutro, kOutroMusic, kOutroVoice},
                                       .level = Level4::kName,
                                       .prg_type = "ext"});
  Hint(kLast, {.type = "use", .use_place = kLastPlace, .inv_obj = "inv_cobblestone"});
  // The end step is deliberately empty: the place is removed in the begin step, and the inventory
  // step clears the ending's in-progress state.
  UsePlaceSteps({.event = kLast,
                 .item = "inv_cobblestone",
                 .end = [] {},
                 .beg =
                     [this] {
                       DeleteIfPresent(kLastPlace);
                     },
                 .inv =
                     [this] {
                       if (end_) end_->ClearInProgress();
                     }});
}

}  // namespace game
