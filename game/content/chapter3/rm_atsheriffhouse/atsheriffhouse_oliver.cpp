// The yard's first entry, Oliver's dialog in the treehouse after its items are placed (he comes
// down and waits in the yard), the flavour clicks of the four zooms, and the clouds and the wind.
#include "engine/engine.hpp"
#include "engine/input.hpp"
#include "engine/timers.hpp"
#include "game/services/int_map_impl.hpp"
#include "game/services/texts.hpp"
#include "game/content/chapter3/rm_atsheriffhouse/rm_atsheriffhouse.hpp"
#include "game/core/common.hpp"
#include "game/core/module_names.hpp"

namespace game {

namespace {
constexpr const char* kFirstMusic = "assets/levels/common/audio/aud_mus_env_5_mus";
constexpr const char* kComingDown = "anm_atsheriffhouse_oliver_1";
constexpr const char* kLadder = "anm_atsheriffhouse_ladder";
constexpr const char* kOliver = "anm_atsheriffhouse_oliver";
constexpr const char* kHead = "anm_atsheriffhouse_dialog_oliver1_head";
constexpr const char* kLipsync = "vid_atsheriffhouse_dialog_oliver1_lipsync";
constexpr const char* kTreehouseBack = "spr_treehouse_back";
constexpr const char* kTreehouseBack2 = "assets/levels/level3/rm_atsheriffhouse/zz_treehouse/anm2/back2";
constexpr double kDialogFadeOut = 0.51;
constexpr const char* kClouds = "anm_atsheriffhouse_clouds_2";
constexpr const char* kCloudsTimer = "tmr_atsheriffhouse_timer_clouds";
constexpr double kCloudsSeconds = 30;
constexpr const char* kWind = "anm_atsheriffhouse_p_wind";
constexpr const char* kWindTimer = "tmr_atsheriffhouse_timer_wind";
constexpr int kWindMin = 4;
constexpr int kWindMax = 8;

}  // namespace

void RmAtsheriffhouse::RegisterOliver() {
  sky_started_ = false;
  Handlers("opn_atsheriffhouse", {{"",
                                   [this] {
                                     if (auto* map = module<IntMapImpl>(IntMapImpl::kObject)) map->OpenRoom(kName);
                                     GlobalTask(kFirstTask);
                                   },
                                   Under::Event, kInstant}});
  Handlers(kDialogEvent,
           {{"_tsk", [this] { GlobalTask(kDialogTask); }, Under::Event, kInstant},
            {"",
             [this] {
               for (const char* layer : {"obj_treehouse_layer_1", "obj_treehouse_layer_2", "obj_treehouse_layer_3"})
                 DeleteIfPresent(layer);
               if (Exists(kTreehouseBack)) Set(kTreehouseBack, {{"picture", kTreehouseBack2}});
               Show("obj_treehouse_layer_4");
             },
             Under::Event},
            {"_loc",
             [this] {
               for (const char* o : {kDialog, kComingDown})
                 DeleteIfPresent(o);
               Show("obj_atsheriffhouse_use_lvl3whiskeybottle2");
               // The whiskey's use has sent him walking already.
               if (!Done("use_lvl3whiskeybottle")) SetAlpha(kOliver, 1);
             },
             Under::Event}});

  // Oliver comes down the ladder after the dialog, watched or skipped.
  auto closing = [this](Sequence& s, bool) {
    s.Then([this] {
      SetAlpha(kHead, 1);
      SetAlpha(kComingDown, 1);
      SetAlpha(kLadder, 0);
      FadeAlpha(kDialog, 1, 0, kDialogFadeOut);
    });
    s.Sound(Sfx("aud_rm_atsheriffhouse_oliver_down")).Frames(kComingDown, "", 0);
  };
  auto finish = [this](bool skipped) {
    Fire(kDialogEvent);
    if (!skipped) cmn().texts().ShowBbt("atsheriffhousedlg_after_dialog");
    ShowGlobalTask();
    SetAlpha(kLadder, 1);
    SetFrame(kLadder, 0);
    SetFrame(kOliver, 0);
  };
  Dialog(oliver1_, CharacterDialogDesc{.place = "atsheriffhouse",
                                       .dialog = "oliver1",
                                       .phrases = {{.line = "dlg_oliver1_phrase_1",
                                                    .voice = kSounds.Voc("aud_3lvl_oliver_1_voc"),
                                                    .time = 5.6,
                                                    .lipsync = kLipsync + std::string("1")},
                                                   {.line = "dlg_oliver1_phrase_2",
                                                    .voice = kSounds.Voc("aud_3lvl_rick_2_voc"),
                                                    .time = 7},
                                                   {.line = "dlg_oliver1_phrase_3",
                                                    .voice = kSounds.Voc("aud_3lvl_oliver_2_voc"),
                                                    .time = 5.6,
                                                    .lipsync = kLipsync + std::string("2")}},
                                       .closing = closing,
                                       .finish = finish});
  // Once Oliver has opened the way, the hint leads into the house.
  Hint("opn_insidehouse", {.type = "click", .use_place = kInsideExit});
  HoldHint("opn_insidehouse", "use_lvl3whiskeybottle");
  RegisterFlavour();
}

// --- the first entry and the dialog's start -------------------------------------------------------

void RmAtsheriffhouse::FirstVisit() {
  RunOpening({.event = "opn_atsheriffhouse", .music = kFirstMusic, .unlock = false});
}

bool RmAtsheriffhouse::DialogDue() { return Done(kTreehouseWin) && !Done(kDialogEvent); }

// Runs under the lock of the treehouse's win or of the entry; the dialog's start releases it.
void RmAtsheriffhouse::StartDialog() {
  if (!DialogDue()) return eng().log().debug("rm_atsheriffhouse: Oliver's dialog is not due");
  MarkDone(kDialogEvent);
  oliver1_->Open();
}

// --- flavour --------------------------------------------------------------------------------------

void RmAtsheriffhouse::RegisterFlavour() {
  Touches({{.function = "touch_lvl3housedoor_knocker",
            .sound = Sfx("aud_xx_zz_lvl3housedoor_knocker"),
            .bbt = "lvl3housedoor_knocker",
            .anim = "anm_lvl3housedoor_knocker"},
           {.function = "touch_treehouse_box",
            .sound = Sfx("aud_xx_zz_treehouse_box"),
            .bbt = "obj_treehouse_use_amuletmotorcycle",
            .anim = "anm_treehouse_box"},
           {.function = "touch_treehouse_casket",
            .sound = Sfx("aud_xx_zz_treehouse_casket"),
            .bbt = "obj_treehouse_use_signet",
            .anim = "anm_treehouse_casket"},
           {.function = "touch_barn_door", .sound = Sfx("aud_xx_zz_barn_door"), .bbt = "obj_barn_use_barnkey", .anim = "anm_barn_door"},
           {.function = "touch_barn_jack", .sound = Sfx("aud_xx_zz_barn_jack"), .bbt = "obj_barn_use_pliers", .anim = "anm_barn_motorcycle"},
           {.function = "touch_swing_pin", .sound = Sfx("aud_xx_zz_swing_pin"), .bbt = "obj_swing_use_chopsticks", .anim = "anm_swing_pin"},
           {.function = "touch_swing_tire",
            .sound = Sfx("aud_xx_zz_swing_tire"),
            .bbt = "obj_swing_use_pruners1",
            .anim = "anm_swing_animtire"}});
  // The house's click, then its idle again. Once its small door is open the idle would close it
  // again: the house no longer reacts.
  expose("touch_lvl3housedoor_house", [this](const engine::Args&) {
    TouchHouse();
    return engine::Json();
  });
  // The pump answers with its text alone until the functioning pump stands there.
  expose("touch_barn_pump", [this](const engine::Args&) {
    if (eng().input().dragging()) return engine::Json();
    if (!Done("use_functioningpump")) {
      cmn().texts().ShowBbt("obj_barn_use_tire");
      return engine::Json();
    }
    PlayTouch({.function = "touch_barn_pump", .sound = Sfx("aud_xx_zz_barn_pump"), .bbt = "obj_barn_use_tire", .anim = "anm_barn_pump"});
    return engine::Json();
  });
}

void RmAtsheriffhouse::TouchHouse() {
  if (Done("use_bell") && Done("use_owlfigurine"))
    return eng().log().debug("rm_atsheriffhouse: the house's small door is open; the house does not react");
  PlayTouch({.function = "touch_lvl3housedoor_house",
             .sound = Sfx("aud_xx_zz_lvl3housedoor_house"),
             .bbt = "obj_lvl3housedoor_use_bell",
             .anim = "anm_lvl3housedoor_house",
             .func = "func_clk",
             .idle = "func_house_anm"});
}

// --- the sky --------------------------------------------------------------------------------------

// The second clouds start once, half a minute into the chapter's first visit of the yard.
void RmAtsheriffhouse::SetClouds() {
  auto& E = eng();
  if (!Exists(kCloudsTimer)) return E.log().missing_object("time the clouds with", kCloudsTimer);
  E.timers().set_duration(kCloudsTimer, kCloudsSeconds);
  E.timers().set_on_end(kCloudsTimer, [this] {
    if (Exists(kClouds)) eng().anim().play_frames(kClouds, "", true);
  });
  E.timers().start(kCloudsTimer);
}

// A gust every 4 to 8 whole seconds, for good.
void RmAtsheriffhouse::SetWind() {
  RandomLoop(kWindTimer, kWindMin, kWindMax, [](Sequence& s) { s.Frames(kWind, "", 0); });
}

}  // namespace game
