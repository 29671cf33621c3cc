/*
 * Drives one room through a chain of stored events: the chapter's start, the villain's attack,
 * three item uses in a fixed order, then the diary and the drive-away. Register ties scene changes
 * to those events, PreOpen prepares sound, tint and lock before the room shows, and Open continues
 * from whichever event was reached last. Each item use has two halves: a played sequence, and
 * steps under the same event name that set the lasting result. The events win_ruins and win_shot
 * are only read here; they decide when the attack may start and when the fight is over.
 */
#include "game/content/chapter2/rm_neartown/rm_neartown.hpp"

#include "engine/engine.hpp"
#include "game/services/int_map_impl.hpp"
#include "game/services/collectables.hpp"
#include "game/services/sound.hpp"
#include "game/services/texts.hpp"
#include "game/services/videos.hpp"
#include "game/core/common.hpp"
#include "game/widgets/interface.hpp"
#include "game/core/module_names.hpp"

namespace game {

namespace {
// The starting items, in the order they come into the bar.
constexpr const char* kStartItems[] = {"inv_sleepingpills",       "inv_lvl2gun",
                                       "inv_fireextinguisher",    "inv_lvl2whiskeybottle",
                                       "inv_lvl2mysteriousphoto", "inv_lvl2kaleidoscope"};
constexpr const char* kFire = "anm_skarrow_fire";
constexpr const char* kAttack = "anm_skarrow_attack";
constexpr const char* kLoop1 = "anm_skarrow_loop_1";
constexpr const char* kLoop2 = "anm_skarrow_loop_2";
constexpr const char* kFogSmall = "anm_skarrow_fog_small";
constexpr const char* kFogBig = "anm_skarrow_fog_big";
constexpr const char* kBurntCar = "spr_skarrow_car_left_burn";
constexpr const char* kWall = "anm_skarrow_wall";
constexpr const char* kMaskUse = "anm_skarrow_mask_use";
constexpr const char* kGunUse = "anm_skarrow_gun_use";
constexpr const char* kExtinguisherPlace = "obj_neartown_use_fireextinguisher";
constexpr const char* kGasMaskPlace = "obj_neartown_use_gasmask";
constexpr const char* kGunPlace = "obj_neartown_use_lvl2gun";

}  // namespace

// The lambda reads mus_play_ at the moment of the call, so a caller gets the current value and not
// the one from construction.
RmNeartown::RmNeartown(Runtime& rt) : RoomModule(kName, rt, "beg_level2") {
  // Read by the shooting game through the registry as well as by its header.
  expose("mus_play", [this](const engine::Args&) { return engine::Json(mus_play_); });
}

// --- registration ---------------------------------------------------------------------------------

void RmNeartown::Register() {
  // Registering again starts with the flag down, so a value raised by an earlier FightMusic does
  // not carry over.
  mus_play_ = false;
  Handlers("beg_level2", {{"",
                           [this] {
                             // The module lookup can come back null; then only the map step is
                             // skipped, while the task and the items still follow.
                             if (auto* map = module<IntMapImpl>(IntMapImpl::kObject)) map->OpenRoom(kName);
                             GlobalTask(11);
                             for (const char* item : kStartItems) AddItem(item);
                           },
                           Under::Event, kInstant}});
  Handlers("opn_neartown", {{"", [this] { cmn().collectables().ChangeRoomMiniback(kName, 2); }, Under::Event, kInstant},
                            {"",
                             [this] {
                               // The first drop place appears with the fire, and its drop also
                               // needs opn_neartown; each later place is shown by the steps of the
                               // use before it.
                               Show(kExtinguisherPlace);
                               SetAlpha(kLoop1, 1);
                               SetAlpha(kFire, 1);
                             },
                             Under::Event}});
  RegisterFight();
  Clicks({{.event = "clk_lookatdiary", .place = kDiary, .action = [this] { LookAtDiary(); }}});
  Handlers("clk_lookatdiary", {{"_beg", [this] { Delete(kDiary); }}, {"_end", [] {}}});
}

void RmNeartown::RegisterFight() {
  // Each place takes the drop only once the step before it is done; before that the drop is a
  // wrong use and the item flies back.
  auto use = [this](const char* item, const char* place, const char* needs, std::function<void(Sequence&)> play,
                    std::function<void()> then = {}, bool keep_lock = false) {
    // Skips the four characters of "inv_": "inv_gasmask" gives "use_gasmask". The same string
    // names the function, the event and the sound, so an item without a prefix of that length
    // would break all three.
    const std::string event = std::string("use_") + (item + 4);
    return Drop{.function = event,
                .item = item,
                .places = {{.target = place,
                            .needs = {needs},
                            .action =
                                [this, event, play, then, keep_lock] {
                                  // The captures are copies because this runs at a drop, long
                                  // after RegisterFight and its locals are gone.
                                  Use({.event = event,
                                       .sound = Sfx("aud_" + event),
                                       .play = play,
                                       .keep_lock = keep_lock,
                                       .then = then});
                                },
                            .event = event}}};
  };
  Drops({use("inv_fireextinguisher", kExtinguisherPlace, "opn_neartown", [this](Sequence& s) { Extinguish(s); },
             [this] {
               // Extinguish hides this loop while the attack plays, so it is shown again here, set
               // back to its first frame beforehand.
               cmn().PlayAudio("snd", kFogAmbience);
               SetFrame(kLoop1, 0);
               SetAlpha(kLoop1, 1);
             }),
         use("inv_gasmask", kGasMaskPlace, "use_fireextinguisher", [this](Sequence& s) { PutOnGasMask(s); },
             [this] { cmn().texts().ShowBbt("neartown_after_gasmask"); }),
         // The room stays locked until the switch into the shooting game is under way.
         use(
             "inv_lvl2gun", kGunPlace, "use_gasmask", [](Sequence& s) { s.Frames(kGunUse); },
             [this] {
               cmn().GotoRoom(kShot);
               cmn().Lock(0);
             },
             true)});

  UsePlaceSteps("use_fireextinguisher", "inv_fireextinguisher", kExtinguisherPlace, [this] {
    Delete({kFire, kAttack});
    Show(kGasMaskPlace);
    // The value 1 equals the last key of the fades in Extinguish for the car and both fogs; change
    // one and the other must follow, or the picture jumps.
    for (const char* o : {kFogSmall, kFogBig, kBurntCar}) SetAlpha(o, 1);
  });
  UsePlaceSteps("use_gasmask", "inv_gasmask", kGasMaskPlace, [this] {
    Delete({kFogBig, kLoop1, kWall});
    Show(kGunPlace);
    SetAlpha(kLoop2, 1);
    SetFrame(kLoop2, 0);
    // These are the end values of the moves in PutOnGasMask, set outright so that the foreground
    // stands right even when no animation has played.
    Set(kCon, {{"x", kConX}, {"y", kConY}, {"scale_x", 1}, {"scale_y", 1}});
    SetFrame(kMaskUse, 400);
  });
  UsePlaceSteps("use_lvl2gun", "inv_lvl2gun", kGunPlace, [this] {
    SetFrame(kGunUse, 400);
    Show(kShotGate);
  });
}

// --- lifecycle ------------------------------------------------------------------------------------

void RmNeartown::PreOpen() {
  Ambience(kAmbience);
  // False on the entry that starts the attack, since Attack marks opn_neartown only later, in
  // Open; the fire's sound then comes from the end of the attack video. On later entries the fire
  // sounds until the extinguisher is used, then the fog until win_shot, then neither.
  const bool fire = Done("win_ruins") && Done("opn_neartown");
  if (fire && !Done("use_fireextinguisher")) cmn().sound().PlayAudio("env", kFireAmbience);
  else if (fire && !Done("win_shot")) cmn().PlayAudio("snd", kFogAmbience);
  if (FirstEntry()) {
    // The items come into the bar before the room fades in; the event is done at Open.
    Fire("beg_level2");
  } else if ((Done("win_ruins") && !Done("opn_neartown")) || Done("clk_lookatdiary")) {
    // A video follows in Open.
    cmn().Lock(1);
    // Both are undone later: the lock by Attack or by the last branch of Open, the tint of the
    // attack case when its video ends.
    Tint(0);
  } else {
    Tint(1);
  }
}

void RmNeartown::Open() {
  if (FirstEntry()) {
    // Marked here and not in PreOpen, which has already fired the event, so that the first-entry
    // test still holds when Open repeats it.
    MarkDone("beg_level2");
    cmn().texts().ShowBbt("neartown_open");
    ShowGlobalTask();
    cmn().PlayAudio("mus", kFirstMusic, 0, false, kFirstMusicTime);
  } else if (Done("win_ruins") && !Done("opn_neartown")) {
    Attack();
  } else if (Done("opn_neartown") && !Done("win_shot")) {
    // Coming back in mid-fight needs only the music, as PreOpen has already chosen the fire or fog
    // sound.
    FightMusic();
  } else if (Done("clk_lookatdiary")) {
    // A game stored during the drive-away video goes on with it.
    cmn().Lock(0);
    // PreOpen has started the room's ambience, which would otherwise run on under the video.
    cmn().sound().StopAllEnv();
    DriveAway();
  }
}


// Reached from the end of the attack video and from a return in mid-fight. The flag tells that the
// music has been started, not that it still sounds; no step of the fight lowers it.
void RmNeartown::FightMusic() {
  mus_play_ = true;
  cmn().PlayAudio("mus", kFightMusic, 1);
}

// --- the attack -----------------------------------------------------------------------------------

void RmNeartown::Attack() {
  // Marked before the video but fired after it: a game left during the video returns to the fight
  // instead of repeating the attack.
  MarkDone("opn_neartown");
  cmn().Lock(0);
  cmn().sound().StopAllEnv();
  cmn().videos().PlayFullscreenVideo(
      kAttackVideo,
      [this] {
        // Fired before Tint(1), so the fire and the first drop place are set up when the tint from
        // PreOpen is lifted.
        Fire("opn_neartown");
        cmn().sound().PlayAudio("env", kAmbience);
        cmn().sound().PlayAudio("env", kFireAmbience);
        cmn().texts().ShowBbt("neartown_after_ho");
        Tint(1);
        ShowGlobalTask();
        FightMusic();
      },
      std::string(kAttackMusic));
}

// --- the fight ------------------------------------------------------------------------------------

// The extinguisher's spray burns the car out and raises the fog; the villain attacks through it.
void RmNeartown::Extinguish(Sequence& s) {
  s.Then([this] {
     cmn().sound().StopAllEnv(std::string(kAmbience));
     // Runs beside the sequence, which does not wait for it: the burnt car stays at 0 for 3 s
     // under the spray and is fully there at 3.5 s.
     Animate(kBurntCar, engine::Prop::Alpha, {{0, 0}, {3, 0}, {3.5, 1}});
   })
      .Frames(kFire, "func_fireextinguisher_use")
      .Then([this] {
        cmn().PlayAudio("snd", Sfx("aud_rm_neartown_fog_skarrow"));
        Animate(kFire, engine::Prop::Alpha, {{0, 1}, {0.5, 1}, {1, 0}});
        // The fog holds at 0 until 3.3 s and is full at 4 s, while the attack's frames already
        // play.
        for (const char* fog : {kFogSmall, kFogBig}) Animate(fog, engine::Prop::Alpha, {{0, 0}, {3.3, 0}, {4, 1}});
        SetAlpha(kLoop1, 0);
        SetAlpha(kAttack, 1);
      })
      .Frames(kAttack);
}

// The hero walks into the fog: the foreground closes in with a jolt, and the villain throws his wall.
void RmNeartown::PutOnGasMask(Sequence& s) {
  s.Frames(kMaskUse)
      .Then([this] {
        // Four moves of the foreground share kConMove. Three start beside the sequence and the Y
        // move is a step of it, so the wall's sound waits until all four have ended.
        Animate(kCon, engine::Prop::ScaleX, {{0, kConScale}, {kConMove, 1, engine::kEaseInOut}});
        Animate(kCon, engine::Prop::ScaleY, {{0, kConScale}, {kConMove, 1, engine::kEaseInOut}});
        Animate(kCon, engine::Prop::X, {{0, 0}, {kConMove, kConX, engine::kEaseInOut}});
        // The jolt moves the whole room, up 10, down to 5 below, and back to 0 at 0.6 s, so no
        // offset remains; the big fog is gone at the same moment.
        Animate(kName, engine::Prop::Y, {{0, 0}, {0.2, -10}, {0.4, 5}, {0.6, 0}});
        Animate(kFogBig, engine::Prop::Alpha, {{0, 1}, {0.1, 1}, {0.6, 0}});
      })
      .Animate(kCon, engine::Prop::Y, {{0, 0}, {kConMove, kConY, engine::kEaseInOut}})
      .Then([this] {
        cmn().PlayAudio("snd", Sfx("aud_rm_neartown_stone_skarrow"));
        if (Exists(kWall)) eng().scene().detach(kWall);
      })
      .Frames(kLoop1, "func_skarrow_attack2");
}

// --- the car --------------------------------------------------------------------------------------

void RmNeartown::LookAtDiary() {
  // The mark comes only in CloseDiary; during the reading it is the lock and the deleted click
  // area that keep a second click out.
  if (Done("clk_lookatdiary")) return eng().log().debug("rm_neartown: the diary has been read");
  Seq()
      .Then([this] { Fire("clk_lookatdiary_beg"); })
      .Lock()
      .Sound(Sfx("aud_clk_lookatdiary"))
      .Frames(kDiaryMap, "func_map1")
      .Then([this] {
        cmn().texts().ShowDlgBbt("neartown_in_car_voc");
        cmn().PlayAudio("voc", kRickVoice);
        // The lock stays up over the pause; the diary closes at the timer's end.
        After(kDiaryTimer, kDiaryPause, [this] { CloseDiary(); });
      })
      .Run();
}

// Runs from the timer with LookAtDiary's lock still up and releases it itself; the dialog line is
// hidden before the map folds away.
void RmNeartown::CloseDiary() {
  if (auto* ui = module<Interface>(module_name::kInterface)) ui->video().BBTHide();
  Seq()
      .Sound(Sfx("aud_rm_neartown_off_map"))
      .Frames(kDiaryMap, "func_map2")
      .Then([this] {
        // From this mark on, Open resumes a stored game with the drive-away, so it has to stand
        // before the video starts.
        MarkDone("clk_lookatdiary");
        Fire("clk_lookatdiary_end");
      })
      .Unlock()
      .Then([this] {
        cmn().sound().StopAllEnv();
        DriveAway();
      })
      .Run();
}

// Both callers, CloseDiary and Open, release the lock and stop the ambience first.
void RmNeartown::DriveAway() { VideoToRoom(kDriveVideo, kDriveMusic, kNextRoom); }

}  // namespace game
