/*
 * Wires up the living room's events, clicks and pick-ups and plays its scripted scenes. A scene
 * has a live half, a sequence or dialog, and a settled half, the handler fired at its end, which
 * deletes the passing objects and shows what stays. PreOpen locks the input when a scene is due
 * and Open picks that scene from the same progress marks, so the two must test alike. The dialogs
 * live in medium_ and troy_, which the lip-sync query and the list's pick-up also read. The
 * spirit's dialog leads out of the room, through a video whose callback goes to the kitchen.
 */
#include "game/content/chapter2/rm_livingroom/rm_livingroom.hpp"

#include "engine/engine.hpp"
#include "game/services/int_map_impl.hpp"
#include "game/services/collectables.hpp"
#include "game/services/common_impl.hpp"
#include "game/services/dialog_buttons.hpp"
#include "game/services/port.hpp"
#include "game/services/sound.hpp"
#include "game/services/texts.hpp"
#include "game/services/videos.hpp"
#include "game/core/common.hpp"
#include "game/core/module_names.hpp"

namespace game {

namespace {
std::string Voc(std::string_view name) { return RmLivingroom::kSounds.Voc(name); }
constexpr const char* kBells = "assets/levels/common/audio/aud_bells_mus";
constexpr double kBellsTime = 57;
constexpr const char* kSpiritMusic = "assets/levels/common/audio/aud_mus_env_5_mus";
constexpr const char* kScareMusic = "assets/levels/common/audio/aud_scare_1_mus";
constexpr const char* kVillainMusic = "assets/levels/level2/audio/mus/aud_vid_skarrow_mus";
constexpr const char* kVillainVoice = "assets/levels/level2/audio/voc/aud_vid_skarrow_voc";
// kBody acts out the hand-over of the list and is deleted once the dialog has ended; kIdleBody
// then stands in for it and plays func_idle.
constexpr const char* kBody = "anm_livingroom_dialog_medium2_body";
constexpr const char* kIdleBody = "anm_livingroom_dialog_medium2_body_2";
constexpr const char* kHead = "anm_livingroom_dialog_medium2_head";
constexpr const char* kList = "spr_livingroom_ingredientlist";
constexpr const char* kParrotIn = "anm_livingroom_parrot_1";
constexpr const char* kParrot = "anm_livingroom_parrot_2";
constexpr const char* kCurtains = "anm_livingroom_curtains_1";
constexpr const char* kOlivia = "anm_livingroom_olivia_1";
constexpr const char* kTroyAppears = "anm_livingroom_troy";
}  // namespace

RmLivingroom::RmLivingroom(Runtime& rt) : RoomModule(kName, rt, "opn_livingroom") {
  ExposeChecked("touch_livingroom_parrot", &RmLivingroom::TouchParrot);
  ExposeChecked("touch_coatstand_pocket", &RmLivingroom::TouchPocket, {.names = {"num"}, .required = 1});
  ExposeChecked("ClickStone", &RmLivingroom::ClickStone, {.names = {"num"}, .required = 1, .ranges = {{{1, 4}}}});
}

// The optionals are tested before running(), because reading an empty one would be undefined. With
// neither dialog running the answer is an empty string.
std::string RmLivingroom::dlg_lipsync() const {
  if (medium_ && medium_->running()) return medium_->lipsync();
  if (troy_ && troy_->running()) return troy_->lipsync();
  return "";
}

// --- registration ---------------------------------------------------------------------------------

void RmLivingroom::Register() {
  RegisterRoomEvents();
  RegisterDialogs();
  RegisterDrawers();
  RegisterCage();
  RegisterTable();
  RegisterCoatStand();
  RegisterStones();
  RegisterCloseups();
}

// Handlers are split by the room whose objects they change: the ones tagged kYard or kKitchen work
// on objects of that room, not of this one.
void RmLivingroom::RegisterRoomEvents() {
  Handlers("opn_livingroom",
           {{"",
             [this] {
               if (auto* map = module<IntMapImpl>(IntMapImpl::kObject)) map->OpenRoom(kName);
               cmn().collectables().ChangeRoomMiniback(kYard, 3);
             },
             Under::Event, kInstant},
            {"",
             [this] {
               // The parrot that flew in gives way to a second object, the one TouchParrot looks
               // for.
               Delete(kParrotIn);
               Show(kParrot, 1, false);
             },
             Under::Event},
            {"", [this] { Delete({"anm_nearhouse_parrot", "obj_nearhouse_parrot_touch", "anm_nearhouse_olivia"}); },
             Under::Event, kYard}});

  Clicks({{.event = "clk_livingroomfirst", .place = "obj_livingroom_clk_livingroomfirst_2",
           .action = [this] { FirstClick(); }}});
  // The _beg part deletes the click place itself, so the medium offers nothing more to click while
  // she speaks. The _end part is fired by the dialog's finish callback.
  Handlers("clk_livingroomfirst",
           {{"_beg", [this] { Delete({"obj_livingroom_clk_livingroomfirst", "obj_livingroom_clk_livingroomfirst_2"}); }},
            {"_end", [this] { MediumHoldsTheList(); }}});

  // FirstClick marks clk_livingroomfirst before the medium starts to speak, so that mark alone
  // would offer the list in the middle of her speech. The second test holds it back until the
  // dialog has stopped running.
  PickUps({{.event = "get_ingredientlist",
            .item = "inv_ingredientlist",
            .object = kList,
            .composite = true,
            .removes = {"gfx_livingroom_ingredientlist"},
            .on_inv = [this] { GlobalTask(19); },
            .on_taken =
                [this] {
                  ShowGlobalTask();
                },
            .dialog = kMedium,
            .offered = [this] { return Done("clk_livingroomfirst") && !(medium_ && medium_->running()); }}});

  Handlers("opn_livingroomsurtains",
           {{"",
             [this] {
               // These are the objects of the bright room. The live scene still fades and animates
               // them, so they may go only when it fires this event at its end.
               Delete({kCurtains, "anm_livingroom_chains_1", kOlivia, "obj_livingroom_olivia_bbt", "spr_bonus_12_2_1",
                       "spr_col_figurine_6_1"});
               // The _2 copies take over from the _1 copies deleted above. Setting their alpha
               // outright gives the dark look even when the fade in Curtains has not been played.
               for (const char* o : {kDark, "spr_bonus_12_2_2", "spr_col_figurine_6_2"}) SetAlpha(o, 1);
             },
             Under::Event},
            {"", [this] { cmn().collectables().ChangeRoomMiniback(kName, 2); }, Under::Event, kInstant}});

  Hint("opn_livingroomdlg", {.type = "click", .use_place = kTroy});
  Handlers("opn_livingroomdlg",
           {{"",
             [this] {
               if (auto* map = module<IntMapImpl>(IntMapImpl::kObject)) {
                 map->DecreaseRoomTasks(kName);
                 for (const char* room : {"rm_neararchive", "rm_reception", "rm_archive", kYard, kName}) map->BlockRoom(room);
               }
             },
             Under::Event, kInstant},
            {"", [this] { Delete(kTroy); }, Under::Event},
            {"",
             [this] {
               const char* medium = "obj_kitchen_dialog_medium3";
               if (Exists(medium)) Attach(medium, kKitchen);
               Show(medium);
               Set("obj_kitchen_gates", {{"visible", false}, {"input", false}});
             },
             Under::Event, kKitchen}});
  // The five rooms closed by the spirit's dialog, and the kitchen's close-ups whose gates it
  // switches off, hand over what is still left in them.
  RoomsCloseForGood({{.event = "opn_livingroomdlg",
                      .rooms = {"rm_neararchive", "rm_reception", "rm_archive", kYard, kName},
                      .closeups_of = {kKitchen}}});

  // The kitchen's first entry leaves the parrot resting in its cage.
  Handlers("opn_kitchen", {{"",
                            [this] {
                              Delete("anm_livingroom_parrot_cage_eat");
                              Show("anm_livingroom_parrot_cage", 1, false);
                            },
                            Under::Event}});
}

void RmLivingroom::RegisterDialogs() {
  // The closing step still plays on kBody, and finish then fires the event whose handler deletes
  // kBody, so the hand-over has to stay in closing.
  Dialog(medium_, CharacterDialogDesc{
      .place = "livingroom",
      .dialog = "medium2",
      .phrases = {{"dlg_medium2_phrase_1", Voc("aud_2lvl_olivia_4_voc"), 12, "vid_livingroom_dialog_medium2_lipsync1"},
                  {"dlg_medium2_phrase_2", Voc("aud_2lvl_rick_5_voc"), 4, ""},
                  {"dlg_medium2_phrase_3", Voc("aud_2lvl_olivia_5_voc"), 13.5, "vid_livingroom_dialog_medium2_lipsync2"}},
      .closing = [this](Sequence& s, bool) { s.Sound(Sfx("aud_rm_livingroom_take_stuff")).Frames(kBody, "func_ingredientlist_get"); },
      .finish =
          [this](bool) {
            // Fired first, because its handler brings up kIdleBody, which is set moving a few
            // lines below.
            Fire("clk_livingroomfirst_end");
            cmn().texts().ShowBbt("livingroom_after_dialog");
            // She holds out the list: no item is used until it is taken.
            cmn().dialog_buttons().current_dialog = kMedium;
            if (Exists(kIdleBody)) eng().anim().play_frames(kIdleBody, "func_idle", true);
          }});

  Dialog(troy_, CharacterDialogDesc{
      .place = "livingroom",
      .dialog = "troy",
      .phrases = {{"dlg_troy_phrase_1", Voc("aud_2lvl_troy_1_voc"), 6.8, "vid_livingroom_dialog_troy_lipsync1"},
                  {"dlg_troy_phrase_2", Voc("aud_2lvl_rick_6_voc"), 4.6, ""},
                  {"dlg_troy_phrase_3", Voc("aud_2lvl_troy_2_voc"), 10.6, "vid_livingroom_dialog_troy_lipsync2"}},
      .finish = [this](bool) { VillainVideo(); }});
}

// --- lifecycle ------------------------------------------------------------------------------------

void RmLivingroom::Load() {
  if (stones_) stones_->Ensure();
}

void RmLivingroom::PreOpen() {
  Ambience(kAmbience);
  // The medium is still holding out the list, so an entry restores the state that the dialog's
  // finish left behind. Close clears current_dialog under the same condition.
  if (Done("clk_livingroomfirst") && !Done("get_ingredientlist")) {
    cmn().dialog_buttons().current_dialog = kMedium;
    if (Exists(kIdleBody)) eng().anim().play_frames(kIdleBody, "func_idle", true);
  }
  // These three conditions mirror the branches of Open. A lock without a matching scene would
  // leave the room without the Unlock that the arrival and the curtains bring.
  if (!Done("opn_livingroom")) cmn().Lock(1);
  else if (Done("get_herbalbrew") && !Done("opn_livingroomsurtains")) cmn().Lock(1);
  else if (Done("win_spirittable") && !Done("opn_livingroomdlg")) cmn().Lock(1);
  auto& bonus = cmn().collectables();
  if (bonus.IsMorphAvailible(kMorph)) bonus.AnimMorphObject(kMorph);
}

// At most one scene plays per entry. The first entry wins, then the curtains, then the spirit.
void RmLivingroom::Open() {
  if (FirstEntry()) return FirstVisit();
  if (Done("get_herbalbrew") && !Done("opn_livingroomsurtains")) return Curtains();
  if (Done("win_spirittable") && !Done("opn_livingroomdlg")) SpiritAppears();
}

void RmLivingroom::Close() {
  if (Done("clk_livingroomfirst") && !Done("get_ingredientlist")) cmn().dialog_buttons().current_dialog = "";
}

// --- the first entry and the medium ---------------------------------------------------------------

void RmLivingroom::FirstVisit() {
  // Marked before the sequence runs, so PreOpen no longer counts the arrival as due, even if the
  // scene is cut short.
  MarkDone("opn_livingroom");
  Seq()
      .Sound(Sfx("aud_rm_livingroom_parrot_fly_1"))
      .Then([this] { SetAlpha(kParrotIn, 1); })
      .Frames(kParrotIn)
      .Unlock()
      .Then([this] {
        // Comes after the fly-in frames, because the handler deletes kParrotIn. It also shows
        // kParrot, whose frame is then set to 0.
        Fire("opn_livingroom");
        cmn().texts().ShowBbt("livingroom_open");
        SetFrame(kParrot, 0);
      })
      .Run();
}

// The mark is set before the dialog opens, so a repeated call ends at the first line. medium_ is
// used without a test and relies on RegisterDialogs having run.
void RmLivingroom::FirstClick() {
  if (Done("clk_livingroomfirst")) return eng().log().debug("rm_livingroom: the medium has spoken already");
  Fire("clk_livingroomfirst_beg");
  MarkDone("clk_livingroomfirst");
  cmn().PlayAudio("mus", kBells, 0, false, kBellsTime);
  medium_->Open();
}

// The medium holding out the list, the zooms open (the dialog's end, and a load's replay).
void RmLivingroom::MediumHoldsTheList() {
  if (Exists(kMedium)) Attach(kMedium, kName);
  Show(kMedium);
  if (Exists(kHead) && Exists("obj_livingroom_dialog_medium2_head_2")) Attach(kHead, "obj_livingroom_dialog_medium2_head_2");
  Show(kHead, 1, false);
  Delete(kBody);
  // The dialog is over: its lip-sync videos are gone, also at a load.
  for (const char* video : {"vid_livingroom_dialog_medium2_lipsync1", "vid_livingroom_dialog_medium2_lipsync2"})
    DeleteIfPresent(video);
  Show(kIdleBody);
  if (Exists(kList) && Exists("obj_livingroom_ingredientlist")) Attach(kList, "obj_livingroom_ingredientlist");
  for (const char* zoom : {kDrawersZoom, kCageZoom, kTableZoom, kCoatZoom}) BindCloseup(zoom);
  SetInput("obj_livingroom_olivia_bbt", true);
}

// --- the curtains ---------------------------------------------------------------------------------

void RmLivingroom::Curtains() {
  MarkDone("opn_livingroomsurtains");
  // Both curves stand still up to 0.6 and change between 0.6 and 1: one rises from 0 to 1 while
  // the other falls from 1 to 0, so the bright and dark copies cross over together.
  const std::vector<engine::Key> in = {{0, 0}, {0.6, 0}, {1, 1}};
  const std::vector<engine::Key> out = {{0, 1}, {0.6, 1}, {1, 0}};
  Seq()
      .Sound(Sfx("aud_rm_livingroom_slose"))
      .Then([this, in, out] {
        // Everything started here runs beside the sequence. The step that holds it up is the fade
        // of kDark, which uses the same keys, so the copies have crossed over when the input is
        // unlocked.
        FadeAlpha(kOlivia, 1, 0, 0.2);
        if (Exists(kCurtains)) eng().anim().play_frames(kCurtains, "func_curtains_closing");
        for (const char* o : {"spr_bonus_12_2_2", "spr_col_figurine_6_2"}) Animate(o, engine::Prop::Alpha, in);
        for (const char* o : {"spr_bonus_12_2_1", "spr_col_figurine_6_1"}) Animate(o, engine::Prop::Alpha, out);
      })
      .Animate(kDark, engine::Prop::Alpha, in)
      .Unlock()
      .Then([this] {
        Fire("opn_livingroomsurtains");
        cmn().texts().ShowBbt("livingroom_ritual_ready");
      })
      .Run();
}

void RmLivingroom::TouchParrot() {
  if (!Exists(kParrot)) return eng().log().debug("rm_livingroom: the parrot has flown");
  Seq()
      .Lock()
      .Sound(Sfx("aud_xx_rm_livingroom_parrot"))
      .Sound(Voc("aud_2lvl_parrot_2_voc"), "voc")
      .Then([this] { cmn().texts().ShowDlgBbt("livingroom_parrot_voc"); })
      .Frames(kParrot, "func_anm_parrot1_xx")
      .Then([this] {
        cmn().texts().ShowBbt("obj_livingroom_parrot");
        // Returns the parrot from the touch animation to its usual one; the test covers a parrot
        // that has gone in the meantime.
        if (Exists(kParrot)) eng().anim().play_frames(kParrot, "func_anm_parrot1");
      })
      .Unlock()
      .Run();
}

// --- the spirit -----------------------------------------------------------------------------------

// After the win, or on an entry that finds it cut short: the spirit shows up and speaks.
void RmLivingroom::SpiritAppears() {
  if (Done("opn_livingroomdlg")) return eng().log().debug("rm_livingroom: the spirit has spoken already");
  Seq()
      .Lock()
      .Sound(Sfx("aud_xx_rm_livingroom_ghost"))
      .Then([this] { SetAlpha(kTroyAppears, 1); })
      .Frames(kTroyAppears)
      .Then([this] {
        // Unlike the arrival and the curtains, this is marked after the appearance has played.
        // Leaving during those frames keeps the mark open, and the next entry plays the spirit
        // again.
        MarkDone("opn_livingroomdlg");
        cmn().PlayAudio("snd", Sfx("aud_rm_livingroom_anim_dialogue"));
        cmn().PlayAudio("mus", kSpiritMusic);
        troy_->Open();
      })
      .Run();
}

// Both ends of the spirit's dialog: the villain's video, then the kitchen.
void RmLivingroom::VillainVideo() {
  cmn().sound().StopAllEnv();
  cmn().videos().PlayFullscreenVideo(
      kVillainVideo,
      [this] {
        // The handler prepares the kitchen's medium and gates, so it is fired before the switch to
        // that room. Until the video's callback runs, opn_livingroomdlg is marked but its handler
        // has not been fired by this scene.
        Fire("opn_livingroomdlg");
        Tint(0);
        cmn().GotoRoom(kKitchen);
        cmn().PlayAudio("mus", kScareMusic, 0, false, kScareTime);
      },
      std::string(kVillainMusic), std::string(kVillainVoice));
}

}  // namespace game
