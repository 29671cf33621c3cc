// The end of chapter 2: the padlock on the living-room door brings the medium in; her last
// dialog ends with the seal of the past held out, whose take plays the outro and hands over to
// chapter 3.
#include "engine/animation.hpp"
#include "engine/engine.hpp"
#include "game/services/dialog_buttons.hpp"
#include "game/services/sound.hpp"
#include "game/services/texts.hpp"
#include "game/content/chapter2/rm_kitchen/rm_kitchen.hpp"
#include "game/core/common.hpp"
#include "game/widgets/interface.hpp"
#include "game/widgets/widget_ids.hpp"
#include "game/core/module_names.hpp"

namespace game {

namespace {
constexpr const char* kDoor1 = "anm_kitchen_dialog_medium3_door_1";
constexpr const char* kDoor2 = "anm_kitchen_dialog_medium3_door_2";
constexpr const char* kBody = "anm_kitchen_dialog_medium3_body";
constexpr const char* kAfter = "anm_kitchen_dialog_medium3_body_2";
constexpr const char* kHead = "anm_kitchen_dialog_medium3_head";
constexpr const char* kSeal = "spr_kitchen_sealofpast";
constexpr const char* kPadlockPlace = "obj_kitchen_use_padlock";
constexpr const char* kWidgets[] = {widget::InterfaceWidget_Inventory, widget::InterfaceWidget_BtnHint,
                                    widget::InterfaceWidget_BtnGuide, widget::InterfaceWidget_BtnMenu,
                                    widget::InterfaceWidget_BtnMap};
}  // namespace

// The five widgets fade out and take no input as the chapter switches.
static_assert(Interface::kVisibleFade == RmKitchen::kWidgetFade, "the widgets fade out in 0.6 s");
void RmKitchen::WidgetsOut() {
  auto* ui = module<Interface>(module_name::kInterface);
  if (!ui) return eng().log().debug("rm_kitchen: the interface is not loaded; no widgets to fade");
  for (const char* id : kWidgets) {
    ui->WidgetSetVisible(id, false, true);
    ui->WidgetSetInput(id, false);
  }
}

void RmKitchen::RegisterEnd() {
  Dialog(medium3_, CharacterDialogDesc{
                       .place = "kitchen",
                       .dialog = "medium3",
                       .phrases = {{"dlg_medium3_phrase_1", kSounds.Voc("aud_2lvl_olivia_7_voc"), 12.4,
                                    "vid_kitchen_dialog_medium3_lipsync1"},
                                   {"dlg_medium3_phrase_2", kSounds.Voc("aud_2lvl_olivia_8_voc"), 6,
                                    "vid_kitchen_dialog_medium3_lipsync2"}},
                       // Both ends: the medium holds out the seal.
                       .closing = [this](Sequence& s, bool) { HandOver(s); },
                       .finish =
                           [this](bool) {
                             Fire("use_padlock_end");
                             cmn().texts().ShowBbt("kitchen_after_dialog");
                             AfterDialog();
                           }});

  Drops({{.function = "use_padlock",
          .item = "inv_padlock",
          .places = {{.target = kPadlockPlace, .needs = {"opn_kitchenvoc"}, .action = [this] { UsePadlock(); },
                      .event = "use_padlock"}}}});
  UsePlaceSteps("use_padlock", "inv_padlock", kPadlockPlace, [this] {
    auto& sc = eng().scene();
    if (Exists(kDialog)) sc.attach(kDialog, kName);
    if (Exists(kHead) && Exists("obj_kitchen_dialog_medium3_head_2"))
      sc.attach(kHead, "obj_kitchen_dialog_medium3_head_2");
    if (Exists(kSeal) && Exists("obj_kitchen_sealofpast")) sc.attach(kSeal, "obj_kitchen_sealofpast");
    // The lip-sync videos go as the dialog's end deletes them, so a load matches.
    Delete({kDoor1, kBody, "vid_kitchen_dialog_medium3_lipsync1", "vid_kitchen_dialog_medium3_lipsync2"});
    Show(kDialog);
    Show(kAfter);
    SetAlpha(kHead, 1);
    SetAlpha(kDoor2, 1);
  });

  Hint("get_sealofpast", {.type = "get", .get_obj = kSeal});
  Handlers("get_sealofpast",
           {{"_inv", [this] { AddItem("inv_sealofpast", kSeal); }, Under::Both, kInstant, kHere},
            {"_mid", [this] { Delete("gfx_kitchen_sealofpast"); }},
            {"_end", [] {}}});
  ExposeChecked("get_sealofpast", &RmKitchen::TakeSeal);
}

// The padlock locks the living-room door; the medium comes in and her dialog begins.
void RmKitchen::UsePadlock() {
  Fire("use_padlock_inv");
  Fire("use_padlock_beg");
  cmn().sound().StopAllEnv(std::string(kAmbience));
  Seq()
      .Lock()
      .Sound(Sfx("aud_use_padlock"))
      .Frames(kDoor1, "func_lock_use")
      .Then([this] {
        MarkDone("use_padlock");
        SetAlpha(kDoor1, 0);
        SetAlpha(kDoor2, 1);
        if (Exists(kBody)) {
          SetAlpha(kBody, 1);
          eng().anim().play_frames(kBody, "");
        }
        // The dialog's layout is on the room from the spirit's dialog on; shown here in any case.
        if (Exists(kDialog)) {
          eng().scene().attach(kDialog, kName);
          SetAlpha(kDialog, 1);
        }
        medium3_->Begin();
      })
      .Run();
}

// The seal held out: the voice fades, the medium hands it over.
void RmKitchen::HandOver(Sequence& s) {
  s.Sound(Sfx("aud_rm_kitchen_take_stuff")).Frames(kBody, "func_sealofpas_get");
}

// Between the dialog and the seal drops are refused while the medium stands there.
void RmKitchen::AfterDialog() {
  cmn().dialog_buttons().current_dialog = kDialog;
  if (Exists(kAfter)) eng().anim().play_frames(kAfter, "", true);
}

void RmKitchen::TakeSeal() {
  if (Done("get_sealofpast")) return eng().log().debug("rm_kitchen: the seal is taken");
  if (!Done("use_padlock") || (medium3_ && medium3_->running()))
    return eng().log().debug("rm_kitchen: the seal is not held out yet");
  MarkDone("get_sealofpast");
  Fire("get_sealofpast_inv");
  Fire("get_sealofpast_mid");
  cmn().sound().PlayAudio("snd", kTakeSound);
  cmn().dialog_buttons().current_dialog = "";
  cmn().Lock(0);
  Fire("get_sealofpast_end");
  end_.Play();
}

}  // namespace game
