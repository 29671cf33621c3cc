/*
 * Runs the barn's life from registration to leaving. Register installs the steps of the room's
 * events, PreOpen and Open restore an unfinished moment on entry, and Close undoes the one mark
 * that would reach into other rooms. The methods share no fields for this: they read the progress
 * marks through Done, so the same tests give the same answer on entry and on leaving. ReleaseDue
 * is asked twice on entry, first in PreOpen to lock input, then in Open to play the escape under
 * that lock.
 */
#include "game/content/chapter4/rm_bigbarn/rm_bigbarn.hpp"

#include "engine/engine.hpp"
#include "engine/input.hpp"
#include "game/services/int_map_impl.hpp"
#include "game/services/collectables.hpp"
#include "game/services/dialog_buttons.hpp"
#include "game/services/texts.hpp"
#include "game/core/common.hpp"
#include "game/core/subroom.hpp"

namespace game {

namespace {
constexpr const char* kFirstMusic = "assets/levels/common/audio/aud_mus_env_5_mus";
constexpr double kRadioTouchSeconds = 0.6;
}  // namespace

RmBigbarn::RmBigbarn(Runtime& rt) : RoomModule(kName, rt, "opn_bigbarn") {
}

// The first dialog wins while its video name is not empty; otherwise the second one answers.
// Before RegisterGreg has filled both dialogs the result is an empty string.
std::string RmBigbarn::dlg_lipsync() const {
  if (greg1_ && !greg1_->lipsync().empty()) return greg1_->lipsync();
  return greg2_ ? greg2_->lipsync() : std::string();
}

void RmBigbarn::Register() {
  Handlers("opn_bigbarn", {{"",
                            [this] {
                              if (auto* map = module<IntMapImpl>(IntMapImpl::kObject)) map->OpenRoom(kName);
                            },
                            Under::Event, kInstant}});
  RegisterPickUps();
  RegisterStable();
  RegisterSecondFloor();
  RegisterBarrel();
  RegisterGreg();
  RegisterFlavour();
  // The stable's zoom-out after the firecracker runs the horse's escape.
  Zoom(kStable).Close = [this] {
    // Runs on each zoom-out of the stable, so the test matters: the firecracker is used and the
    // release event is not yet marked. Release sets that mark only after its animations.
    if (ReleaseDue()) Release();
  };
  // After the steps above: a gate goes once the last thing inside its zoom is done.
  RegisterCloseups();
}

void RmBigbarn::PreOpen() {
  Ambience(kAmbience);
  // A game left between the scare and Greg's second dialog plays the escape on entry.
  if (ReleaseDue()) cmn().Lock(1);
  auto& bonus = cmn().collectables();
  if (bonus.IsMorphAvailible(kMorph)) bonus.AnimMorphObject(kMorph);
}

void RmBigbarn::Open() {
  FirstVisit();
  if (ReleaseDue()) Release();
  // The first click is marked before the dialog opens, so a room left in mid-dialog comes back
  // with the gun held out. With the gun taken, the escape marked and the map not taken, the second
  // branch runs instead. If both items are pending, the gun's branch wins.
  if (Done(kFirstClick) && !Done("get_childgun")) {
    cmn().dialog_buttons().current_dialog = kDialog1;
    SetFrame("anm_bigbarn_dialog_greg1_body_2", 0);
  } else if (Done(kReleaseEvent) && !Done("get_localmap")) {
    cmn().dialog_buttons().current_dialog = kDialog2;
    SetFrame("anm_bigbarn_dialog_greg2_body_2", 0);
  }
}

// Drops elsewhere are not held back by an item Greg holds out here.
void RmBigbarn::Close() {
  // The same two cases that Open marks are cleared here; in other cases the mark is left as it is.
  if (HandOverPending()) cmn().dialog_buttons().current_dialog.clear();
}

bool RmBigbarn::HandOverPending() {
  return (Done(kFirstClick) && !Done("get_childgun")) || (Done(kReleaseEvent) && !Done("get_localmap"));
}

void RmBigbarn::FirstVisit() {
  if (Done("opn_bigbarn")) return;
  MarkDone("opn_bigbarn");
  Fire("opn_bigbarn");
  cmn().texts().ShowBbt("bigbarn_open");
  cmn().PlayAudio("mus", kFirstMusic, 0, false, 150);
}

// --- flavour --------------------------------------------------------------------------------------

void RmBigbarn::RegisterFlavour() {
  Touches({{.function = "touch_stable_horse",
            .sound = Sfx("aud_xx_zz_stable_horse"),
            .bbt = "obj_stable_use_hay",
            .anim = "anm_stable_horse",
            .func = "func_xx",
            .idle = "func_anm_horse"},
           {.function = "touch_lvl4barrel_cork",
            .sound = Sfx("aud_xx_zz_lvl4barrel_cork"),
            .bbt = "obj_lvl4barrel_use_lvl4corkscrew",
            .anim = "anm_lvl4barrel_barrel"},
           {.function = "touch_secondfloor_lift",
            .sound = Sfx("aud_xx_zz_secondfloor_servo"),
            .bbt = "obj_secondfloor_use_lever",
            .anim = "anm_secondfloor_lift"}});
  expose("touch_secondfloor_radio", [this](const engine::Args&) {
    if (!eng().input().dragging()) TouchRadio();
    return engine::Json();
  });
}

// The radio shakes the parts it still lacks; the lock ends on the zoom's timer.
void RmBigbarn::TouchRadio() {
  // The text shows whichever parts are missing, and the wait is fixed, so input stays locked for
  // 0.6 s even when both parts are in and nothing shakes.
  Seq()
      .Lock()
      .Sound(Sfx("aud_xx_zz_secondfloor_radio"))
      .Then([this] {
        cmn().texts().ShowBbt("obj_secondfloor_use_antenna");
        auto& anim = eng().anim();
        if (!Done("use_toggleswitch") && Exists("anm_secondfloor_radio_switch"))
          anim.play_frames("anm_secondfloor_radio_switch", "");
        if (!Done("use_antenna") && Exists("anm_secondfloor_radio_antenna"))
          anim.play_frames("anm_secondfloor_radio_antenna", "");
      })
      .Wait(kRadioTouchSeconds)
      .Unlock()
      .Run();
}

}  // namespace game
