// Greg in the barn: the first click and his first dialog, which ends with the child gun held out
// and the zooms open; the horse's escape after the firecracker, which frees him; his second
// dialog, which ends with the local map held out. An item held out keeps the dialog's mark, so
// every drop in the barn is refused until it is taken.
#include "engine/engine.hpp"
#include "game/services/dialog_buttons.hpp"
#include "game/services/texts.hpp"
#include "game/content/chapter4/rm_bigbarn/rm_bigbarn.hpp"
#include "game/core/common.hpp"
#include "game/core/module_names.hpp"

namespace game {

namespace {
std::string Voc(std::string_view name) { return RmBigbarn::kSounds.Voc(name); }
constexpr const char* kTakeStuff = "aud_rm_bigbarn_take_stuff";
constexpr const char* kBody1 = "anm_bigbarn_dialog_greg1_body";
constexpr const char* kIdle1 = "anm_bigbarn_dialog_greg1_body_2";
constexpr const char* kHead1 = "anm_bigbarn_dialog_greg1_head";
constexpr const char* kBody2 = "anm_bigbarn_dialog_greg2_body";
constexpr const char* kIdle2 = "anm_bigbarn_dialog_greg2_body_2";
constexpr const char* kHead2 = "anm_bigbarn_dialog_greg2_head";
constexpr const char* kGreg = "obj_bigbarn_greg";
constexpr const char* kTied = "anm_bigbarn_greg_1";
constexpr const char* kFree = "anm_bigbarn_greg_2";
constexpr const char* kHorse = "anm_bigbarn_stable_horse";
constexpr const char* kRopeTied = "anm_bigbarn_rope_click_2";
constexpr const char* kRopeLoose = "anm_bigbarn_rope_click_3";
constexpr const char* kBellsMusic = "assets/levels/common/audio/aud_bells_mus";
constexpr double kBellsSeconds = 57;
constexpr double kFade = 0.5;
constexpr int kFreeZ = 10;

}  // namespace

void RmBigbarn::RegisterGreg() {
  Clicks({{.event = kFirstClick, .place = "obj_bigbarn_clk_bigbarnfirst_2", .action = [this] { FirstClick(); }}});
  Handlers(kFirstClick,
           {{"_beg", [this] { Delete({"obj_bigbarn_clk_bigbarnfirst", "obj_bigbarn_clk_bigbarnfirst_2"}); }},
            {"_tsk", [this] { GlobalTask(kFirstTask); }, Under::Both, kInstant, kInstant},
            {"_end", [this] { Greg1EndLook(); }}});
  Handlers(kReleaseEvent, {{"", [this] { Greg2EndLook(); }, Under::Event}});

  // Greg holds each item out once his dialog is over; it is taken by a click.
  PickUps({{.event = "get_childgun",
            .item = "inv_childgun",
            .object = "spr_bigbarn_childgun",
            .composite = true,
            .removes = {"gfx_bigbarn_childgun"},
            .on_inv = [this] { SetAlpha("inv_childgun_star_light", 1); },
            .dialog = kDialog1,
            .offered = [this] { return Done(kFirstClick) && !(greg1_ && greg1_->running()); }},
           {.event = "get_localmap",
            .item = "inv_localmap",
            .object = "spr_bigbarn_localmap",
            .removes = {"gfx_bigbarn_localmap"},
            .on_inv = [this] { GlobalTask(kMapTask); },
            .on_taken = [this] { ShowGlobalTask(); },
            .dialog = kDialog2,
            .offered = [this] { return Done(kReleaseEvent) && !(greg2_ && greg2_->running()); }}});

  Dialog(greg1_, CharacterDialogDesc{
      .place = "bigbarn",
      .dialog = "greg1",
      .phrases = {{.line = "dlg_greg1_phrase_1",
                   .voice = Voc("aud_4lvl_greg_2_voc"),
                   .time = 11,
                   .lipsync = "vid_bigbarn_dialog_greg1_lipsync1"}},
      .closing = [](Sequence& s, bool) { s.Sound(Sfx(kTakeStuff)).Frames(kBody1, "func_gun_get", 0); },
      .finish =
          [this](bool) {
            cmn().dialog_buttons().current_dialog = kDialog1;
            Fire(std::string(kFirstClick) + "_end");
            cmn().texts().ShowBbt("bigbarn_after_dialog_1");
            SetFrame(kIdle1, 0);
            ShowGlobalTask();
          }});
  Dialog(greg2_, CharacterDialogDesc{
      .place = "bigbarn",
      .dialog = "greg2",
      .phrases = {{.line = "dlg_greg2_phrase_1",
                   .voice = Voc("aud_4lvl_greg_3_voc"),
                   .time = 10.2,
                   .lipsync = "vid_bigbarn_dialog_greg2_lipsync1"},
                  {.line = "dlg_greg2_phrase_2", .voice = Voc("aud_4lvl_rick_1_voc"), .time = 7.7},
                  {.line = "dlg_greg2_phrase_3",
                   .voice = Voc("aud_4lvl_greg_4_voc"),
                   .time = 10.3,
                   .lipsync = "vid_bigbarn_dialog_greg2_lipsync2"}},
      .closing =
          [this](Sequence& s, bool) {
            s.Then([this] {
               SetAlpha(kTied, 0);
               SetAlpha(kFree, 1);
               if (Exists(kGreg)) Set(kGreg, {{"z", kFreeZ}});
             })
                .Sound(Sfx(kTakeStuff))
                .Frames(kBody2, "func_map_get", 0);
          },
      .finish =
          [this](bool) {
            cmn().dialog_buttons().current_dialog = kDialog2;
            Fire(kReleaseEvent);
            cmn().texts().ShowBbt("bigbarn_after_dialog_2");
            SetFrame(kIdle2, 0);
          }});
}

// --- the first click ------------------------------------------------------------------------------

void RmBigbarn::FirstClick() {
  if (Done(kFirstClick)) return eng().log().debug("rm_bigbarn: Greg has spoken already");
  Fire(std::string(kFirstClick) + "_beg");
  MarkDone(kFirstClick);
  Fire(std::string(kFirstClick) + "_tsk");
  greg1_->Open();
}

// Greg holds the gun out and the zooms open; also what a chapter load shows.
void RmBigbarn::Greg1EndLook() {
  Attach(kDialog1, kName);
  Attach(kHead1, "obj_bigbarn_dialog_greg1_head_2");
  Attach("spr_bigbarn_childgun", "obj_bigbarn_childgun_2");
  Delete(kBody1);
  DeleteIfPresent("vid_bigbarn_dialog_greg1_lipsync1");
  Show(kDialog1);
  Show(kIdle1);
  SetAlpha(kHead1, 1);
  Show("obj_bigbarn_greg_bbt");
  for (const char* zoom : {kStable, kSecondFloor, kBarrel}) BindCloseup(zoom);
}

// --- the escape and the second dialog -------------------------------------------------------------

bool RmBigbarn::ReleaseDue() { return Done("use_firecracker") && !Done(kReleaseEvent); }

// Runs under the firecracker's lock, or the entry's; the dialog's start releases it.
void RmBigbarn::Release() {
  Seq()
      .Sound(Sfx("aud_rm_bigbarn_horse_run"))
      .Then([this] {
        FadeAlpha(kHorse, 1, 0, kFade);
        FadeAlpha(kRopeTied, 1, 0, kFade);
      })
      .Animate(kRopeLoose, engine::Prop::Alpha, {{0, 0}, {kFade, 1}})
      .Frames(kRopeLoose)
      .Frames(kTied, "func_farmer_release", 0)
      .Then([this] {
        MarkDone(kReleaseEvent);
        cmn().PlayAudio("mus", kBellsMusic, 0, false, kBellsSeconds);
        greg2_->Open();
      })
      .Run();
}

// Greg, freed, holds the map out; also what a chapter load shows.
void RmBigbarn::Greg2EndLook() {
  for (const char* o : {kHorse, kRopeTied, kTied, "vid_bigbarn_dialog_greg2_lipsync1", "vid_bigbarn_dialog_greg2_lipsync2"})
    DeleteIfPresent(o);
  Attach(kDialog2, kName);
  Attach(kHead2, "obj_bigbarn_dialog_greg2_head_2");
  Attach("spr_bigbarn_localmap", "obj_bigbarn_localmap_2");
  Delete(kBody2);
  Show(kDialog2);
  Show(kIdle2);
  SetAlpha(kHead2, 1);
  SetAlpha(kRopeLoose, 1);
  SetFrame(kRopeLoose, 400);
  SetAlpha(kFree, 1);
  if (Exists(kGreg)) Set(kGreg, {{"z", kFreeZ}});
}

}  // namespace game
