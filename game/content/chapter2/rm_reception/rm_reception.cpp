/*
 * Runs the reception's story steps as saved events whose Done flags decide what the room shows and
 * accepts. Register binds handlers to these events; live actions such as the dialog's finish and
 * Hide then fire the same handlers by name, so the lasting changes sit in the handlers and the
 * animation in the sequences. PreOpen, Open and Close read the flags to tell a first entry from a
 * visit with the lady waiting and from one after the hiding. RegisterLady and RegisterHiding have
 * to run before FirstEntry and Hide, which dereference lady_ and closet_ without a check.
 */
#include "game/content/chapter2/rm_reception/rm_reception.hpp"

#include <cmath>

#include "engine/engine.hpp"
#include "engine/timers.hpp"
#include "game/services/int_map_impl.hpp"
#include "game/services/collectables.hpp"
#include "game/services/common_impl.hpp"
#include "game/services/dialog_buttons.hpp"
#include "game/services/sound.hpp"
#include "game/services/texts.hpp"
#include "game/core/common.hpp"
#include "game/widgets/interface.hpp"
#include "game/core/module_names.hpp"

namespace game {

namespace {
constexpr const char* kTakeLollipop = "assets/levels/level2/audio/sfx/aud_rm_reception_take_stuff";
constexpr const char* kHead = "anm_reception_dialog_ladyworker_head";
constexpr const char* kBody = "anm_reception_dialog_ladyworker_body";
constexpr const char* kIdle = "func_idle";
constexpr const char* kWorker = "anm_reception_dialog_closet_worker";
}  // namespace

RmReception::RmReception(Runtime& rt) : RoomModule(kName, rt, "opn_reception") {
  ExposeChecked("ItemFound", &RmReception::ItemFound);
  ExposeChecked("ClickCode", &RmReception::ClickCode);
}

// Maps the cursor linearly and mirrored, so the view moves against it. Cursor 512 gives 0 and
// cursor 0 gives 149.9, floored to 149. Floor rounds downwards on the negative side too, so cursor
// 1024 gives -150, not -149.
double RmReception::ClosetTarget(double cursor_x) { return std::floor((512 - cursor_x) / 683 * 200); }

void RmReception::Register() {
  RegisterLady();
  RegisterHiding();
  RegisterDesk();
  RegisterWardrobe();
  RegisterBucket();
  RegisterDoor();
  // Each zoom's gate goes once nothing is left inside it. The layout binds the gates.
  Closeups({{.zoom = kDeskZoom, .bind = GateBinding::Layout},
            {.zoom = kWardrobeZoom, .bind = GateBinding::Layout},
            {.zoom = kBucketZoom, .bind = GateBinding::Layout},
            {.zoom = kDoorZoom, .bind = GateBinding::Layout}});
}

// --- the lady and the lollipop --------------------------------------------------------------------

void RmReception::RegisterLady() {
  Handlers("opn_reception",
           {{"",
             [this] {
               if (auto* map = module<IntMapImpl>(IntMapImpl::kObject)) map->OpenRoom(kName);
             },
             Under::Event, kInstant},
            {"", [this] { LadyWaits(); }, Under::Event}});
  // Registering again drops a half-finished take, so on_end does nothing until on_take has run
  // once more.
  lollipop_live_ = false;
  PickUps({{.event = "get_lollipop", .item = "inv_lollipop", .object = "spr_reception_lollipop",
            .removes = {"gfx_reception_lollipop", "spr_reception_lollipop_sh"},
            .on_take = [this] { lollipop_live_ = true; },
            .on_inv =
                [this] {
                  GlobalTask(14);
                  if (auto* map = module<IntMapImpl>(IntMapImpl::kObject)) map->BlockRoom(kName);
                },
            .on_end =
                [this] {
                  // Live only: the square runs its part of the take as it opens.
                  if (!lollipop_live_) return;
                  // Cleared before the events and the room change, so one take leads to the square
                  // at most once.
                  lollipop_live_ = false;
                  Fire("get_lollipop_end2");
                  common().GotoRoom(kSquare);
                },
            .on_taken =
                [this] {
                  ShowGlobalTask();
                },
            .dialog = kLady,
            .offered = [this] { return LadyWaiting(); }}});
  // The suffix joins the event name to make get_lollipop_end2, the name on_end fires just before
  // it leaves for the square.
  Handlers("get_lollipop", {{"_end2",
                             [this] {
                               const char* gate = "grm_neararchive_reception";
                               if (Exists(gate)) {
                                 // The gate stays in place but no longer leads back here: its
                                 // press binding is emptied and its release shows a text instead.
                                 Bind(gate, "down", "");
                                 Bind(gate, "up", "common_impl.ShowBbt('neararchive_cant_enter')");
                               }
                               Show("obj_neararchive_use_improvisedcracker");
                             },
                             Under::Both, kSquare, kSquare}});

  // The closing part plays the take sound and the lady's giving animation. The finish then fires
  // opn_reception, whose handler calls LadyWaits, so the waiting pose replaces the talking one
  // before the text appears.
  Dialog(lady_, CharacterDialogDesc{
      .place = "reception",
      .dialog = "ladyworker",
      .phrases = {{"dlg_ladyworker_phrase_1", kSounds.Voc("aud_2lvl_margaret_1_voc"), 3,
                   "vid_reception_dialog_ladyworker_lipsync1"},
                  {"dlg_ladyworker_phrase_2", kSounds.Voc("aud_2lvl_rick_2_voc"), 4.2, ""},
                  {"dlg_ladyworker_phrase_3", kSounds.Voc("aud_2lvl_margaret_2_voc"), 7.8,
                   "vid_reception_dialog_ladyworker_lipsync2"}},
      .closing = [this](Sequence& s, bool) { s.Sound(kTakeLollipop).Frames(kBody, "func_give_lollipop"); },
      .finish =
          [this](bool) {
            Fire("opn_reception");
            cmn().texts().ShowBbt("reception_after_dialog");
          }});
}

// FirstEntry marks opn_reception done before the dialog opens, so the flag alone would make the
// lollipop available in the middle of the conversation. The running() test closes that gap, and
// the lady_ test covers a call before the dialog exists.
bool RmReception::LadyWaiting() { return Done("opn_reception") && !Done("get_lollipop") && !(lady_ && lady_->running()); }

// The lady at her desk holding out the lollipop (the first entry's end, and a load's replay).
void RmReception::LadyWaits() {
  // The handler can run at a load where the lollipop is already taken; the lady must not come back
  // then.
  if (Done("get_lollipop")) return;
  if (Exists(kLady)) Attach(kLady, kName);
  if (Exists("spr_reception_lollipop") && Exists("obj_reception_lollipop"))
    Attach("spr_reception_lollipop", "obj_reception_lollipop");
  if (Exists(kHead) && Exists("obj_reception_dialog_ladyworker_head_2"))
    Attach(kHead, "obj_reception_dialog_ladyworker_head_2");
  // The talking body gives way to the idle one shown below, which loops until something else
  // changes it.
  Delete(kBody);
  Show(kLady);
  Show(kHead, 1, false);
  Show(kLadyIdle);
  if (Exists(kLadyIdle)) eng().anim().play_frames(kLadyIdle, kIdle, true);
  // Points the shared dialog buttons at the lady. Close clears this when the room is left and
  // PreOpen sets it again on return.
  cmn().dialog_buttons().current_dialog = kLady;
}

// Waits 0.3 seconds, then marks the event done before opening the dialog. Until that mark is set,
// Open treats a further entry as the first one again.
void RmReception::FirstEntry() {
  After(kFirstTimer, kFirstPause, [this] {
    MarkDone("opn_reception");
    cmn().PlayAudio("mus", kBells, 0, false, kBellsTime);
    lady_->Open();
  });
}

// --- the pills and the hiding ---------------------------------------------------------------------

void RmReception::RegisterHiding() {
  // The pills have two targets. The desk gate stands for the zoom from the room, while the place
  // inside the zoom carries the action: it plays the cup animation, then closes the zoom and tells
  // the player to hide.
  Drops({{.function = "use_sleepingpills",
          .item = "inv_sleepingpills",
          .places = {{.target = kDeskGate, .zoom = kDeskZoom},
                     {.target = "obj_receptiondesk_use_sleepingpills",
                      .action =
                          [this] {
                            Use({.event = "use_sleepingpills", .sound = kSounds.Sfx("aud_use_sleepingpills"),
                                 .anim = "anm_receptiondesk_cup", .func = "func_use_sleepingpills",
                                 .then = [this] {
                                   common().CloseSubRoom();
                                   cmn().texts().ShowBbt("reception_need_hide");
                                 }});
                          },
                      .event = "use_sleepingpills",
                      .in_zoom = kDeskZoom}}}});
  // With the pills used, the desk gate is made invisible and dead to input, and the hiding spot
  // appears in the room. The _end handler of the hiding turns the gate on again.
  UsePlaceSteps("use_sleepingpills", "inv_sleepingpills", "obj_receptiondesk_use_sleepingpills", [this] {
    Set(kDeskGate, {{"alpha", 0}, {"input", false}, {"active", false}});
    Show("obj_reception_clk_hidinginwardrobe");
  });

  Clicks({{.event = "clk_hidinginwardrobe", .place = "obj_reception_clk_hidinginwardrobe", .action = [this] { Hide(); }}});
  // Hide fires _beg as it starts and the other three once the event is marked done. The work is
  // split this way because _end deletes objects the sequence still animates, such as the closet
  // view and the dark layer.
  Handlers("clk_hidinginwardrobe",
           {{"_tsk",
             [this] {
               GlobalTask(15);
               cmn().collectables().ChangeRoomMiniback(kName, 2);
             },
             Under::Both, kInstant, kInstant},
            {"_beg",
             [this] {
               // The event is marked done only near the end of the sequence, so removing the click
               // target at the start is what keeps a second click from starting it over.
               Delete({"obj_reception_clk_hidinginwardrobe", "obj_reception_unactive_bbt"});
             }},
            {"_end",
             [this] {
               Delete({"obj_reception_dark", kCloset, "anm_receptiondesk_cup", "spr_receptiondesk_back",
                       "spr_reception_sleeping_chair"});
               // The wardrobe as the hiding leaves it, also at a load.
               SetAlpha("anm_reception_wardrobe_dark", 0);
               SetAlpha("obj_reception_wardrobe_2", 1);
               // Opens the four zooms together. The desk gate needs the full set of properties
               // because the pills step set its alpha to 0 and switched off its input and
               // activity.
               for (const char* gate : {kDeskGate, kBucketGate, kDoorGate, kWardrobeGate})
                 if (Exists(gate)) Set(gate, {{"alpha", 1}, {"visible", true}, {"active", true}, {"input", true}});
               for (const char* o : {"obj_receptiondesk_use_bookemblem", "obj_receptiondesk_use_boulder", "spr_receptiondesk_spoon"})
                 Show(o);
               for (const char* o : {"spr_receptiondesk_spoon_sh", "anm_receptiondesk_bottle", "anm_receptiondesk_case",
                                     "anm_reception_sleeping_2"})
                 SetAlpha(o, 1);
               for (const char* o : {"spr_col_eye_9", "obj_bonus_9"})
                 if (Exists(o)) Set(o, {{"input", true}, {"z", 95}});
             }},
            {"_preloc",
             [this] {
               // These objects belong to the square, so the handler is registered for that room,
               // separately from the reception's own changes.
               Delete({"obj_neararchive_unactive_bbt", "anm_neararchive_margaret_2", "anm_neararchive_headlights"});
               const char* car = "gzz_neararchive_undercar";
               if (Exists(car)) Set(car, {{"active", true}, {"visible", true}, {"alpha", 1}, {"input", true}});
             },
             Under::Both, kSquare, kSquare}});

  // The follower is built anew at each registration. It passes just the cursor's x through
  // ClosetTarget; the cursor's height has no effect on the target.
  closet_.reset();
  closet_.emplace(eng(), kName, CursorFollowDesc{.object = kClosetLayer, .timer = kClosetTimer,
                                                 .x = [](engine::Point c) { return ClosetTarget(c.x); }});
}

// Plays the whole hiding in one locked sequence: the wardrobe closes in, the closet view fades in
// over the room, the worker sits, drinks and falls asleep, and the view fades out again. Saved
// state changes only after the last fade, so the event does not count as done while the scene is
// playing.
void RmReception::Hide() {
  if (Done("clk_hidinginwardrobe")) return eng().log().debug("rm_reception: the hiding is over already");
  const char* con = "obj_reception_con";
  const char* con2 = "obj_reception_con2";
  Seq()
      .Then([this] {
        Fire("clk_hidinginwardrobe_beg");
        cmn().sound().StopAllMus();
      })
      .Lock()
      .Sound(kSounds.Sfx("aud_clk_hidinginwardrobe"))
      .Frames("anm_reception_wardrobe_dark")
      .Then([this, con, con2] {
        auto& anim = eng().anim();
        if (!Exists(con2)) return;
        // Scale y, x and y start here beside the sequence, and the scale x step below runs for the
        // same 1.2 seconds. Together they enlarge the view from 1 to 1.7 while shifting it by 75
        // and -134. The other container bobs through -10, 5 and -20 and returns to 0 at the same
        // moment.
        anim.animate(con2, engine::Prop::ScaleY, {{0, 1}, {1.2, 1.7, engine::kEaseInOut}});
        anim.animate(con2, engine::Prop::X, {{0, 0}, {1.2, 75, engine::kEaseInOut}});
        anim.animate(con2, engine::Prop::Y, {{0, 0}, {1.2, -134, engine::kEaseInOut}});
        if (Exists(con))
          anim.animate(con, engine::Prop::Y,
                       {{0, 0}, {0.3, -10, engine::kEaseInOut}, {0.6, 5, engine::kEaseInOut},
                        {0.9, -20, engine::kEaseInOut}, {1.2, 0, engine::kEaseInOut}});
      })
      .Animate(con2, engine::Prop::ScaleX, {{0, 1}, {1.2, 1.7, engine::kEaseInOut}})
      .Then([this] {
        // Following starts while the view is still transparent, so it already answers the cursor
        // as it fades in.
        closet_->Start();
        if (Exists(kCloset)) Attach(kCloset, kName);
      })
      .Animate(kCloset, engine::Prop::Alpha, {{0, 0}, {0.5, 1}})
      .Then([this, con2] {
        cmn().PlayAudio("snd", kSounds.Sfx("aud_zz_wardrobe_anim"));
        SetAlpha(kWorker, 1);
        // The zoomed container goes back to its normal place and size now that the closet view has
        // reached full alpha. Left out, the room would reappear enlarged after the view fades.
        Set(con2, {{"x", 0}, {"y", 0}, {"scale_x", 1}, {"scale_y", 1}});
        SetAlpha("obj_reception_wardrobe_2", 1);
        SetAlpha("anm_reception_wardrobe_dark", 0);
      })
      .Frames(kWorker, "func_sit")
      .Frames(kWorker, "func_takes_a_cup")
      .Frames(kWorker, "func_falls_asleep")
      .Then([this] {
        // The follower stops before the view fades out, and the sleeping worker replaces the empty
        // chair in the room behind it.
        closet_->Stop();
        SetAlpha("anm_reception_sleeping_2", 1);
        SetAlpha("spr_reception_sleeping_chair", 0);
      })
      .Animate(kCloset, engine::Prop::Alpha, {{0, 1}, {0.5, 0}})
      .Then([this] { cmn().sound().PlayBackgroundMusic(); })
      .Animate("obj_reception_dark", engine::Prop::Alpha, {{0, 1}, {0.5, 0}})
      .Then([this] {
        // The mark comes before the handlers, so they run with the event already counted as done.
        // The _end handler must also stay behind both fades, since it deletes their targets.
        MarkDone("clk_hidinginwardrobe");
        Fire("clk_hidinginwardrobe_tsk", kInstant);
        Fire("clk_hidinginwardrobe_end");
        Fire("clk_hidinginwardrobe_preloc");
      })
      .Unlock()
      .Then([this] {
        // The _tsk handler has already set task 15; it is announced here, after the lock is
        // released.
        ShowGlobalTask();
        if (cmn().collectables().IsMorphAvailible(kMorph)) cmn().collectables().AnimMorphObject(kMorph);
      })
      .Run();
}

// --- lifecycle ------------------------------------------------------------------------------------

void RmReception::PreOpen() {
  // Prepares one of three states before the room is seen: locked for the first dialog, the lady
  // waiting with her idle loop restarted, or the morph object animated once the hiding is done and
  // it is still available.
  Ambience(kAmbience);
  if (!Done("opn_reception")) cmn().Lock(1);
  else if (!Done("get_lollipop")) {
    cmn().dialog_buttons().current_dialog = kLady;
    if (Exists(kLadyIdle)) eng().anim().play_frames(kLadyIdle, kIdle, true);
  }
  if (Done("clk_hidinginwardrobe") && cmn().collectables().IsMorphAvailible(kMorph))
    cmn().collectables().AnimMorphObject(kMorph);
}

void RmReception::Open() {
  if (!Done("opn_reception")) FirstEntry();
}

// Uses the same condition as the waiting branch of PreOpen, so the button target set there is
// cleared on leaving and does not carry over to another room.
void RmReception::Close() {
  if (Done("opn_reception") && !Done("get_lollipop")) cmn().dialog_buttons().current_dialog = "";
}

}  // namespace game
