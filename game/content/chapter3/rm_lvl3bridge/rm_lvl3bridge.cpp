/*
 * Runs the bridge room from the chapter's opening video to the jump into the vision. The events
 * form a chain: the first click opens Karen's dialog, which ends with the lighter on offer; the
 * second click shows the treachery and brings up the seal's place; using the seal plays the time
 * video and changes room. Actions mark an event done early and fire its closing handlers after the
 * video, dialog or animation, and those handlers make the lasting changes. PreOpen and Open branch
 * on the same conditions and must be kept in step.
 */
#include "game/content/chapter3/rm_lvl3bridge/rm_lvl3bridge.hpp"

#include "engine/engine.hpp"
#include "engine/timers.hpp"
#include "game/services/int_map_impl.hpp"
#include "game/kit/chapter_sounds.hpp"
#include "game/kit/chapter_widgets.hpp"
#include "game/services/collectables.hpp"
#include "game/services/dialog_buttons.hpp"
#include "game/services/port.hpp"
#include "game/services/sound.hpp"
#include "game/services/texts.hpp"
#include "game/services/videos.hpp"
#include "game/content/chapter3/level3.hpp"
#include "game/core/common.hpp"
#include "game/widgets/interface.hpp"
#include "game/widgets/widget_ids.hpp"
#include "game/core/module_names.hpp"

namespace game {

namespace {
constexpr const char* kLighter = "spr_lvl3bridge_lvl3lighter";
constexpr const char* kSeal = "inv_lvl3sealofpast";
constexpr const char* kBody = "anm_lvl3bridge_dialog_karen3_body";
constexpr const char* kIdle = "anm_lvl3bridge_dialog_karen3_body_2";
constexpr const char* kHead = "anm_lvl3bridge_dialog_karen3_head";
constexpr const char* kHair = "anm_lvl3bridge_dialog_karen3_hair";
constexpr const char* kTrap = "anm_lvl3bridge_trap";
constexpr const char* kSymbol = "anm_lvl3bridge_symbol";
constexpr const char* kSymbolSound = "aud_xx_rm_lvl3bridge_symbol";
constexpr const char* kKarenStuff = "aud_rm_lvl3bridge_karen_stuff";

}  // namespace

RmLvl3bridge::RmLvl3bridge(Runtime& rt) : RoomModule(kName, rt, Level3::kBeginEvent) {
}

// --- registration ---------------------------------------------------------------------------------

void RmLvl3bridge::Register() {
  // No bird loop counts as running after registration, so the next entry may start one.
  birds_state_ = false;
  Clicks({{.event = "clk_lvl3bridgefirst", .place = "obj_lvl3bridge_clk_lvl3bridgefirst_2", .action = [this] { FirstClick(); }},
          {.event = "clk_lvl3bridgesecond", .place = kWay, .action = [this] { SecondClick(); }}});
  // Karen holds the lighter out once her dialog is over; the running dialog's mark refuses
  // every drop until it is taken.
  PickUps({{.event = "get_lvl3lighter", .item = "inv_lvl3lighter", .object = kLighter,
            .removes = {"gfx_lvl3bridge_lvl3lighter"},
            .dialog = kDialog,
            .offered = [this] { return Done("clk_lvl3bridgefirst") && !(karen3_ && karen3_->running()); }}});
  // The seal is accepted only after clk_lvl3bridgesecond, whose handler also shows the place it is
  // dropped on.
  Drops({{.function = "use_lvl3sealofpast",
          .item = kSeal,
          .places = {{.target = kSealPlace,
                      .needs = {"clk_lvl3bridgesecond"},
                      .action = [this] { UseSeal(); },
                      .event = "use_lvl3sealofpast"}}}});
  Touches({{.function = "touch_sealofthepast", .sound = level3::kSounds.Sfx(kSymbolSound), .bbt = kSealPlace, .anim = kSymbol}});

  UsePlaceSteps({.event = "use_lvl3sealofpast",
                 .item = kSeal,
                 .places = {kSealPlace},
                 .end =
                     [this] {
                       // The way gets its input back here. The second click switched it off after
                       // binding it to the graveyard, so the path opens only with the seal's end
                       // step.
                       Delete({"obj_lvl3bridge_karen", kTrap, kSymbol});
                       SetInput(kWay, true);
                       if (auto* port = module<Port>(module_name::kPort))
                         port->GrmEventLightOn("grm_lvl3bridge_graveyard_focus");
                     },
                 .inv = [this] { GlobalTask(22); }});
  Handlers("clk_lvl3bridgefirst",
           {{"_beg", [this] { Delete({"obj_lvl3bridge_clk_lvl3bridgefirst", "obj_lvl3bridge_clk_lvl3bridgefirst_2"}); }},
            {"_end", [this] {
               // The dialog's parts move to their places in the room picture. The body can be
               // deleted because its last animation, handing over the lighter, plays in the
               // dialog's closing sequence before this step fires.
               Attach(kDialog, kName);
               Attach(kHead, "obj_lvl3bridge_dialog_karen3_head_2");
               Attach(kHair, "obj_lvl3bridge_dialog_karen3_hair_2");
               Attach(kLighter, "obj_lvl3bridge_lvl3lighter_2");
               Delete(kBody);
               // The dialog's lip-sync videos are gone after it, also when a load replays this.
               for (int n = 1; n <= 3; ++n) {
                 // Gives the names ending in lipsync1 to lipsync3, the same ones the dialog's
                 // phrases use below. A further video there needs a higher bound here.
                 const std::string video = "vid_lvl3bridge_dialog_karen3_lipsync" + std::to_string(n);
                 DeleteIfPresent(video);
               }
               // The same object serves two clicks in turn: from now on it calls
               // clk_lvl3bridgesecond, and that event's handler binds it to the graveyard.
               Bind(kWay, "up", Call("clk_lvl3bridgesecond"));
               Show(kDialog);
               Show(kIdle);
               SetAlpha(kHead, 1);
             }}});
  Handlers("clk_lvl3bridgesecond",
           {{"_mb", [this] { cmn().collectables().ChangeRoomMiniback(kName, 2); }, Under::Event, kInstant},
            {"", [this] {
               // Input goes off before the way is bound to the graveyard, so the new target cannot
               // be used until the seal's end step turns it on again.
               SetInput(kWay, false);
               if (Exists(kWay)) {
                 Bind(kWay, "down", "common_impl.GotoRoomMDown('lvl3bridge_graveyard')");
                 Bind(kWay, "up", "common_impl.GotoRoomMUp('lvl3bridge_graveyard', 'rm_graveyard')");
               }
               Show(kSealPlace);
               for (const char* o : {kTrap, "anm_lvl3bridge_skarrow", "inv_lvl3sealofpast_fx"}) SetAlpha(o, 1);
             },
             Under::Event}});
  // The chapter's beginning: the bridge on the map, the four starting items, global task 21.
  Handlers(Level3::kBeginEvent, {{"",
                                  [this] {
                                    if (auto* map = module<IntMapImpl>(IntMapImpl::kObject)) map->OpenRoom(kName);
                                    for (const char* item : Level3::kStartItems) AddItem(item);
                                    GlobalTask(Level3::kFirstGlobalTask);
                                  },
                                  Under::Event, kInstant}});

  // The closing sequence animates Karen's body, and finish then fires the _end step that deletes
  // it, so the two must stay in this order. The idle animation's frame is set after the event
  // because the handler is what shows it.
  Dialog(karen3_, CharacterDialogDesc{
      .place = "lvl3bridge",
      .dialog = "karen3",
      .phrases = {{"dlg_karen3_phrase_1", level3::kSounds.Voc("aud_3lvl_karen_1_voc"), 5, "vid_lvl3bridge_dialog_karen3_lipsync1"},
                  {"dlg_karen3_phrase_2", level3::kSounds.Voc("aud_3lvl_rick_1_voc"), 9.7, ""},
                  {"dlg_karen3_phrase_3", level3::kSounds.Voc("aud_3lvl_karen_2_voc"), 9.6, "vid_lvl3bridge_dialog_karen3_lipsync2"},
                  {"dlg_karen3_phrase_4", level3::kSounds.Voc("aud_3lvl_karen_3_voc"), 7, "vid_lvl3bridge_dialog_karen3_lipsync3"}},
      .closing =
          [](Sequence& s, bool) { s.Sound(level3::kSounds.Sfx(kKarenStuff)).Frames(kBody, "func_lighter_get"); },
      .finish =
          [this](bool) {
            // Karen holds the lighter out: drops stay refused until it is taken.
            cmn().dialog_buttons().current_dialog = kDialog;
            Fire("clk_lvl3bridgefirst_end");
            cmn().texts().ShowBbt("lvl3bridge_after_dialog");
            SetFrame(kIdle, 0);
          }});
}

// --- lifecycle ------------------------------------------------------------------------------------

void RmLvl3bridge::Widgets(bool show) { ChapterWidgets(module<Interface>(module_name::kInterface), show, show); }

void RmLvl3bridge::PreOpen() {
  // On the first entry the room stays dark and without widgets or birds until the opening video's
  // callback in Open brings them in.
  if (FirstEntry()) {
    DarkEntry();
    Widgets(false);
    cmn().sound().StopAllMus();
  } else {
    // The lighter is still on offer, so the dialog's mark has to be set again on entry; without it
    // drops would be accepted before the lighter is taken.
    if (Done("clk_lvl3bridgefirst") && !Done("get_lvl3lighter")) {
      cmn().dialog_buttons().current_dialog = kDialog;
      SetFrame(kIdle, 0);
    }
    // With the seal used and the vision not yet won, Open goes straight on to the time video, so
    // the room is kept dark and its ambience is not started.
    if (Done("use_lvl3sealofpast") && !Done("win_inthepast")) DarkEntry();
    else Ambience(kAmbience);
    if (!birds_state_) StartBirds();
  }
  if (cmn().collectables().IsMorphAvailible(kMorph)) cmn().collectables().AnimMorphObject(kMorph);
}

void RmLvl3bridge::Open() {
  if (FirstEntry()) {
    cmn().Lock(0);
    // Marked before the video, while the handlers that give the starting items and the task run in
    // its callback.
    MarkDone(Level3::kBeginEvent);
    cmn().videos().PlayFullscreenVideo(
        kTownVideo,
        [this] {
          // The room is lit before the event fires. ShowGlobalTask has to come after that, because
          // the handler sets the task it shows.
          Tint(1);
          Fire(Level3::kBeginEvent);
          cmn().texts().ShowBbt("lvl3bridge_open");
          cmn().sound().PlayAudio("env", kAmbience);
          ShowGlobalTask();
          Widgets(true);
          // PreOpen skips the birds on the first entry, so they start here.
          if (!birds_state_) StartBirds();
        },
        std::string("assets/levels/level3/audio/mus/aud_vid_town_mus"));
    return;
  }
  // The same condition as in PreOpen: each visit leads back into the vision until it is won.
  if (Done("use_lvl3sealofpast") && !Done("win_inthepast")) {
    cmn().Lock(0);
    TimeVideo(false);
  }
}


// --- the first click and the dialog ---------------------------------------------------------------

void RmLvl3bridge::FirstClick() {
  if (Done("clk_lvl3bridgefirst")) return eng().log().debug("rm_lvl3bridge: Karen has come forward");
  Fire("clk_lvl3bridgefirst_beg");
  // The mark is set before the dialog runs, so it does not show that the dialog is over. That is
  // why the lighter's offered check also asks whether karen3_ is still running.
  MarkDone("clk_lvl3bridgefirst");
  cmn().Lock(1);
  cmn().PlayAudio("mus", "assets/levels/common/audio/aud_mus_env_5_mus", 0, false, 150);
  karen3_->Open();
}

// --- the way to the graveyard and the seal --------------------------------------------------------

void RmLvl3bridge::SecondClick() {
  // The mark is set before the video starts, so a repeated click stops here and cannot start it
  // twice.
  if (Done("clk_lvl3bridgesecond")) return eng().log().debug("rm_lvl3bridge: the treachery has been seen");
  MarkDone("clk_lvl3bridgesecond");
  cmn().sound().StopAllEnv();
  cmn().videos().PlayFullscreenVideo(
      kTreacheryVideo,
      [this] {
        // The handler sets up the seal's place and the trap once the video is over. Only then does
        // the ambience stopped above return and the symbol play under its own lock.
        Fire("clk_lvl3bridgesecond");
        cmn().texts().ShowBbt("lvl3bridge_after_vid_treachery");
        cmn().sound().PlayAudio("env", kAmbience);
        Seq().Lock().Sound(level3::kSounds.Sfx(kSymbolSound)).Frames(kSymbol).Unlock().Run();
        cmn().PlayAudio("mus", "assets/levels/common/audio/aud_scare_1_mus", 0, false, 67);
      },
      std::string("assets/levels/level3/audio/mus/aud_vid_treachery_mus"),
      std::string("assets/levels/level3/audio/voc/aud_vid_treachery_voc"));
}

// The use's end step follows the time video, not the trap's animation.
void RmLvl3bridge::UseSeal() {
  Seq()
      .Then([this] {
        // The inv step moves the global task to 22 right away, though the player sees it only when
        // TimeVideo calls ShowGlobalTask.
        Fire("use_lvl3sealofpast_inv");
        Fire("use_lvl3sealofpast_beg");
      })
      .Lock()
      .Sound(level3::kSounds.Sfx("aud_rm_lvl3bridge_hands_off"))
      .Frames(kTrap, "func_rick_hand_out")
      .Unlock()
      .Then([this] {
        // Marked before the video, so an entry made while the vision is still unwon takes the path
        // to TimeVideo(false) instead of asking for the seal again.
        MarkDone("use_lvl3sealofpast");
        cmn().sound().StopAllEnv();
        TimeVideo(true);
      })
      .Run();
}

// The time video leads into the vision, after the seal's use and on every entry until the
// vision is won.
void RmLvl3bridge::TimeVideo(bool after_use) {
  cmn().videos().PlayFullscreenVideo(
      kTimeVideo,
      [this, after_use] {
        // Only the use itself fires the end step, and shows the text and the new task; a repeated
        // visit just goes dark and changes room. The end step fires before GotoRoom, while this
        // room is still the current one.
        if (after_use) Fire("use_lvl3sealofpast_end");
        Tint(0);
        cmn().GotoRoom(kVision);
        if (!after_use) return;
        cmn().texts().ShowBbt("lvl3bridge_after_vid_time");
        ShowGlobalTask();
      },
      std::string(kTimeMusic));
}

// --- the birds ------------------------------------------------------------------------------------

void RmLvl3bridge::StartBirds() {
  // Callers test the flag first; setting it here keeps a later entry from starting a second loop
  // on the same timer.
  birds_state_ = true;
  BirdLoop();
}

void RmLvl3bridge::BirdLoop() {
  // Plays the birds' frames again and again, with a random pause between kBirdMin and kBirdMax.
  RandomLoop(kBirdTimer, kBirdMin, kBirdMax, [](Sequence& s) { s.Frames(kBirds, "", 0); });
}

}  // namespace game
