// The graveyard's first entry, the rescue from the lit grave (three planks pushed out, Andy's
// video, the hand grab and the pull out of the grave), the sheriff's and Karen's dialog that ends
// with the flare gun held out, the flavour clicks of the room and its zooms, and the wind.
#include "engine/engine.hpp"
#include "engine/input.hpp"
#include "engine/timers.hpp"
#include "game/services/int_map_impl.hpp"
#include "game/services/interface_impl.hpp"
#include "game/services/collectables.hpp"
#include "game/services/dialog_buttons.hpp"
#include "game/services/sound.hpp"
#include "game/services/texts.hpp"
#include "game/services/videos.hpp"
#include "game/content/chapter3/rm_graveyard/rm_graveyard.hpp"
#include "game/core/common.hpp"
#include "game/widgets/interface.hpp"
#include "game/core/module_names.hpp"

namespace game {

namespace {
constexpr const char* kGrave = "obj_graveyard_grave";
constexpr const char* kAndyVideo = "assets/levels/level3/rm_graveyard/vid_andytotherescue";
constexpr const char* kAndyMusic = "assets/levels/level3/audio/mus/aud_vid_andytotherescue_mus";
constexpr const char* kPulledVideo = "assets/levels/level3/rm_graveyard/vid_pulledout";
constexpr const char* kPulledMusic = "assets/levels/level3/audio/mus/aud_vid_pulledout_mus";
constexpr const char* kAfterMusic = "assets/levels/common/audio/aud_mus_env_5_mus";
constexpr const char* kSheriff1 = "anm_graveyard_dialog_sheriffandkaren1_sheriff_1";
constexpr const char* kSheriff2 = "anm_graveyard_dialog_sheriffandkaren1_sheriff_2";
constexpr const char* kKaren1 = "anm_graveyard_dialog_sheriffandkaren1_karen_1";
constexpr const char* kKaren2 = "anm_graveyard_dialog_sheriffandkaren1_karen_2";
constexpr const char* kSheriffHead = "anm_graveyard_dialog_sheriffandkaren1_sheriff_head";
constexpr const char* kKarenHead = "anm_graveyard_dialog_sheriffandkaren1_karen_head";
constexpr const char* kSheriffAnchor = "obj_graveyard_dialog_sheriffandkaren1_sheriff_head";
constexpr const char* kKarenHands = "aud_rm_graveyard_karen_hands";
constexpr const char* kLipsync = "vid_graveyard_dialog_sheriffandkaren1_lipsync";

std::string Plank(int num) { return "clk_breakingplanks" + std::to_string(num); }
}  // namespace

// --- registration ---------------------------------------------------------------------------------

void RmGraveyard::RegisterRescue() {
  karen_flag_ = false;
  anim_progress_ = false;

  NumberedClicks({.function = "clk_breakingplanks",
                  .clicks = {{.place = "obj_graveyard_clk_breakingplanks1", .action = [this] { BreakPlank(1); }},
                             {.place = "obj_graveyard_clk_breakingplanks2", .action = [this] { BreakPlank(2); }},
                             {.place = kPlanks, .action = [this] { BreakPlank(3); }}}});
  Clicks({{.event = "clk_handgrab", .place = kHandGrab, .action = [this] { HandGrab(); }}});

  // The first two planks: a hand goes and the click moves on to the next plank.
  for (int num = 1; num <= 2; ++num)
    Handlers(Plank(num), {{"",
                           [this, num] {
                             BoardOut(num);
                             Delete("anm_graveyard_grave_hand_" + std::to_string(num));
                             if (Exists(kPlanks)) Bind(kPlanks, "up", Call("clk_breakingplanks", std::to_string(num + 1)));
                           },
                           Under::Event}});
  Handlers(Plank(3),
           {{"", [this] { cmn().collectables().ChangeRoomMiniback(kName, 3); }, Under::Event, kInstant},
            {"",
             [this] {
               BoardOut(3);
               Delete({kPlanks, "obj_graveyard_grave_cuffin", "anm_graveyard_grave_skarrow"});
               Show("anm_graveyard_grave_andy", 1, false);
               Show(kHandGrab);
               Set("obj_graveyard_grave_back", {{"scale_x", 1}, {"scale_y", 1}});
             },
             Under::Event}});
  Handlers("clk_handgrab",
           {{"_mb", [this] { cmn().collectables().ChangeRoomMiniback(kName, 4); }, Under::Event, kInstant},
            {"_beg", [this] { Delete(kHandGrab); }},
            {"_end", [this] {
               // Live play has taken the grave and Karen's crying figure away already.
               for (const char* o : {kGrave, kKaren1})
                 DeleteIfPresent(o);
               Attach(kDialog, kName);
               Attach(kSheriffHead, "obj_graveyard_dialog_sheriffandkaren1_sheriff_head_2");
               Attach(kFlareGun, "obj_graveyard_flaregun_3");
               Delete(kSheriff1);
               // The dialog's lip-sync videos are gone after it, also when a load replays this.
               for (int n = 1; n <= 3; ++n)
                 DeleteIfPresent(kLipsync + std::to_string(n));
               Show(kDialog);
               Show(kSheriff2);
               Show(kKaren2, 1, false);
               SetAlpha(kSheriffHead, 1);
               SetAlpha(kKarenHead, 1);
               // The flare gun in the sheriff's hand: its take is the next step.
               if (!Done("get_flaregun")) Show(kFlareGun);
               for (const char* o : {"spr_col_eye_15", "obj_bonus_15", "spr_col_figurine_7"}) SetInput(o, true);
             }}});
  Handlers("opn_graveyard", {{"",
                              [this] {
                                if (auto* map = module<IntMapImpl>(IntMapImpl::kObject)) {
                                  map->BlockRoom("rm_lvl3bridge");
                                  map->OpenRoom(kName);
                                }
                                GlobalTask(kGlobalTask);
                              },
                              Under::Event, kInstant}});
  // The bridge is blocked for good: nothing of it is left behind.
  RoomsCloseForGood({{.event = "opn_graveyard", .rooms = {"rm_lvl3bridge"}}});

  Dialog(sheriffandkaren1_, CharacterDialogDesc{
          .place = "graveyard",
          .dialog = "sheriffandkaren1",
          .phrases = {{.line = "dlg_sheriffandkaren1_phrase_1",
                       .voice = kSounds.Voc("aud_3lvl_karen_4_voc"),
                       .time = 9.8,
                       .lipsync = kLipsync + std::string("1"),
                       .anchor = kDialog,
                       .still = kKarenHead},
                      {.line = "dlg_sheriffandkaren1_phrase_2",
                       .voice = kSounds.Voc("aud_3lvl_sheriff_1_voc"),
                       .time = 11.8,
                       .lipsync = kLipsync + std::string("2"),
                       .begin = [this] { KarenCries(); },
                       .anchor = kSheriffAnchor,
                       .still = kSheriffHead},
                      {.line = "dlg_sheriffandkaren1_phrase_3",
                       .voice = kSounds.Voc("aud_3lvl_sheriff_2_voc"),
                       .time = 8,
                       .lipsync = kLipsync + std::string("3"),
                       .anchor = kSheriffAnchor,
                       .still = kSheriffHead}},
          .closing =
              [this](Sequence& s, bool skipped) {
                // Skipped before Karen's phrase: she still cries before the sheriff hands over.
                if (skipped && !karen_flag_)
                  s.Sound(kSounds.Sfx(kKarenHands)).Frames(kKaren1, "func_karen_cry", 0).Then([this] { KarenStands(); });
                s.Frames(kSheriff1, "func_flaregun_get", 0);
              },
          .finish =
              [this](bool) {
                // The sheriff holds the flare gun out: drops stay refused until it is taken.
                cmn().dialog_buttons().current_dialog = kDialog;
                Fire("clk_handgrab_end");
                // The miniature background's step runs under the event only (a load's replay).
                cmn().collectables().ChangeRoomMiniback(kName, 4);
                cmn().texts().ShowBbt("graveyard_after_dialog");
                SetFrame(kSheriff2, 0);
              },
          // While Karen cries her phrase holds the input: no skip cuts it short.
          .skip_refused = [this] {
            return std::string(Exists(kKaren1) && eng().anim().busy(kKaren1) ? "Karen cries; nothing is skipped" : "");
          }});
  RegisterTouches();
}

// --- lifecycle ------------------------------------------------------------------------------------

void RmGraveyard::PreOpenRescue() {
  if (!anim_progress_) {
    anim_progress_ = true;
    SetWind();
  }
  // The lit grave's planks take clicks until the third is out.
  if (Done("use_lvl3lighter1") && !Done(Plank(3)) && Exists(kPlanks)) Show(kPlanks);
}

void RmGraveyard::OpenGraveyard() {
  RunOpening({.event = "opn_graveyard", .unlock = false});
}

// --- the planks and the hand grab -----------------------------------------------------------------

// A pushed plank's board stays out, as its animation left it, also when a load replays the push.
void RmGraveyard::BoardOut(int num) {
  const std::string board = "anm_graveyard_grave_board_" + std::to_string(num);
  if (!Exists(board)) return;
  Show(board, 1, false);
  SetFrame(board, eng().anim().frame_count(board, "func_board"));
}

void RmGraveyard::BreakPlank(int num) {
  auto& log = eng().log();
  if (!Done("use_lvl3lighter1")) return log.debug("rm_graveyard: the grave is dark; no plank is pushed");
  if (Done(Plank(num))) return log.debug("rm_graveyard: " + Plank(num) + " is done already");
  if (num > 1 && !Done(Plank(num - 1))) return log.debug("rm_graveyard: " + Plank(num - 1) + " comes first");
  const std::string n = std::to_string(num);
  Sequence s = Seq();
  s.Lock().Sound(kSounds.Sfx("aud_rm_graveyard_hand_push_" + n));
  const std::string board = "anm_graveyard_grave_board_" + n;
  if (num < 3) {
    const std::string hand = "anm_graveyard_grave_hand_" + n;
    s.Then([this, board, hand] {
       Show(hand, 1, false);
       Show(board, 1, false);
       if (Exists(board)) eng().anim().play_frames(board, "");
     }).Frames(hand);
  } else {
    s.Then([this, board] { Show(board, 1, false); }).Frames(board);
  }
  s.Unlock().Then([this, num] {
    MarkDone(Plank(num));
    if (num < 3) return Fire(Plank(num));
    cmn().sound().StopAllEnv();
    cmn().videos().PlayFullscreenVideo(
        kAndyVideo,
        [this] {
          Fire(Plank(3));
          cmn().sound().PlayAudio("env", kAmbience);
          cmn().texts().ShowBbt("graveyard_after_breaking");
          cmn().sound().StopAllMus();
        },
        std::string(kAndyMusic));
  });
  s.Run();
}

void RmGraveyard::HandGrab() {
  if (Done("clk_handgrab")) return eng().log().debug("rm_graveyard: the hand grab is done already");
  if (!Done(Plank(3))) return eng().log().debug("rm_graveyard: no hand to grab before the planks are out");
  Fire("clk_handgrab_beg");
  MarkDone("clk_handgrab");
  cmn().Lock(0);
  cmn().sound().StopAllEnv();
  cmn().videos().PlayFullscreenVideo(
      kPulledVideo,
      [this] {
        cmn().sound().PlayAudio("env", kAmbience);
        cmn().PlayAudio("mus", kAfterMusic, 0, false);
        Delete(kGrave);
        sheriffandkaren1_->Open();
      },
      std::string(kPulledMusic));
}

// --- the dialog -----------------------------------------------------------------------------------

// Karen's phrase: she cries under the lock, so neither Continue nor Skip cuts it short.
void RmGraveyard::KarenCries() {
  if (auto* ui = module<Interface>(module_name::kInterface)) ui->InterfaceSetInput(true);
  cmn().Lock(1);
  karen_flag_ = true;
  cmn().PlayAudio("snd", kSounds.Sfx(kKarenHands));
  Seq().Frames(kKaren1, "func_karen_cry", 0).Then([this] {
    cmn().Lock(0);
    // A dialog over by now has given the interface its input back already.
    if (sheriffandkaren1_ && sheriffandkaren1_->running())
      if (auto* ui = module<Interface>(module_name::kInterface)) ui->InterfaceSetInput(false);
    KarenStands();
  }).Run();
}

void RmGraveyard::KarenStands() {
  Delete(kKaren1);
  Show(kKaren2, 1, false);
  SetFrame(kKaren2, 0);
}

// --- flavour and wind -----------------------------------------------------------------------------

void RmGraveyard::RegisterTouches() {
  Touches({{.function = "touch_precipice_branches",
            .sound = kSounds.Sfx("aud_xx_zz_precipice_branches"),
            .bbt = "obj_precipice_use_pruners2",
            .anim = "anm_precipice_branches"},
           {.function = "touch_altar_crystals",
            .sound = kSounds.Sfx("aud_xx_zz_altar_crystals"),
            .bbt = "obj_altar_use_oddcrystal",
            .anim = "anm_altar_crystals"},
           {.function = "touch_altar_bowl",
            .sound = kSounds.Sfx("aud_xx_zz_altar_bowl"),
            .bbt = "obj_altar_use_oddcrystal",
            .anim = "anm_altar_podium"},
           {.function = "touch_bigtree_hook",
            .sound = kSounds.Sfx("aud_xx_zz_bigtree_hook"),
            .bbt = "obj_bigtree_use_sharpstone",
            .anim = "anm_bigtree_hook"}});
  // The vane turns both ways at once; the lock goes with the second.
  expose("touch_troysgrave_vane", [this](const engine::Args&) {
    if (eng().input().dragging()) return engine::Json();
    Seq()
        .Lock()
        .Sound(kSounds.Sfx("aud_xx_zz_troysgrave_vane"))
        .Then([this] {
          cmn().texts().ShowBbt("obj_troysgrave_use_letters");
          if (Exists("anm_troysgrave_we")) eng().anim().play_frames("anm_troysgrave_we", "");
        })
        .Frames("anm_troysgrave_sn")
        .Unlock()
        .Run();
    return engine::Json();
  });
  // The dolls swing, then settle into their cycle once.
  expose("touch_bigtree_dolls", [this](const engine::Args&) {
    if (eng().input().dragging()) return engine::Json();
    Seq()
        .Lock()
        .Sound(kSounds.Sfx("aud_xx_zz_bigtree_dolls"))
        .Then([this] { cmn().texts().ShowBbt("obj_bigtree_use_strawdoll"); })
        .Frames("anm_bigtree_dolls", "func_dolls_hh", 0)
        .Then([this] {
          if (Exists("anm_bigtree_dolls")) eng().anim().play_frames("anm_bigtree_dolls", "func_dolls_cycle");
        })
        .Unlock()
        .Run();
    return engine::Json();
  });
  ExposeChecked("touch_graveyard_mushroom", &RmGraveyard::TouchMushroom,
                {.names = {"the mushroom's number"}, .required = 1});
}

void RmGraveyard::TouchMushroom(int num) {
  PlayTouch({.function = "touch_graveyard_mushroom",
             .sound = kSounds.Sfx(num == 2 ? "aud_xx_rm_graveyard_mushrooms" : "aud_xx_rm_graveyard_mushrooms_2"),
             .anim = "anm_graveyard_mushroom_" + std::to_string(num)});
}

void RmGraveyard::SetWind() {
  RandomLoop(kWindTimer, kWindMin, kWindMax, [](Sequence& s) { s.Frames(kWind, "", 0); });
}

}  // namespace game
