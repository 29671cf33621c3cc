#include "game/content/chapter3/rm_insidehouse/rm_insidehouse.hpp"

#include "engine/engine.hpp"
#include "engine/media.hpp"
#include "engine/timers.hpp"
#include "game/services/int_map_impl.hpp"
#include "game/services/collectables.hpp"
#include "game/services/dialog_buttons.hpp"
#include "game/services/sound.hpp"
#include "game/services/texts.hpp"
#include "game/core/common.hpp"
#include "game/widgets/interface.hpp"
#include "game/core/module_names.hpp"

namespace game {

RmInsidehouse::RmInsidehouse(Runtime& rt)
    : RoomModule(kName, rt, "opn_insidehouse"),
      note_(rt, {.note = {.pages = {kNoteFront, kNoteBack},
                          .turn_sound = "assets/levels/common/audio/aud_game_paper_turn",
                          .turned_text = "obj_insidehouse_dialog_oliver2_note_2",
                          .event = "get_familyphoto",
                          .hints = {kNoteFront, kNoteBack},
                          .closed_hint = kPhoto},
                 .sheet = kNote,
                 .open_sound = "assets/levels/common/audio/aud_game_paper_1",
                 .open_text = kNote,
                 .owner = kName}) {
}

const std::string& RmInsidehouse::lipsync() const {
  static const std::string none;
  return oliver2_ ? oliver2_->lipsync() : none;
}

void RmInsidehouse::Register() {
  garland_started_ = false;
  note_open_ = false;
  note_.Reset();
  RegisterPickUps();
  RegisterHearth();
  RegisterDrawerchest();
  RegisterCoffeetable();
  RegisterTouches();
  RegisterWhiskey();
  RegisterHandOver();
  Handlers("opn_insidehouse", {{"",
                                [this] {
                                  if (auto* map = module<IntMapImpl>(IntMapImpl::kObject)) map->OpenRoom(kName);
                                },
                                Under::Event, kInstant},
                               {"_loc",
                                [this] {
                                  DeleteIfPresent(kHeadVideo);
                                  SetAlpha("anm_insidehouse_oliver_head", 1);
                                },
                                Under::Event}});
  // After the steps above: a gate goes once the last thing inside its zoom is done.
  RegisterCloseups();
}

// The photo and the pliers are still to be taken once the glasses are on the table: no item
// can be used on the scene meanwhile.
bool RmInsidehouse::DialogUnderWay() {
  return Done("use_glasses") && !(Done("get_familyphoto") && Done("get_pliers"));
}

void RmInsidehouse::PreOpen() {
  Ambience(kAmbience);
  if (FirstEntry()) cmn().Lock(1);
  if (DialogUnderWay()) cmn().dialog_buttons().current_dialog = kDialog;
  if (!garland_started_) {
    garland_started_ = true;
    GarlandLoop();
  }
  auto& bonus = cmn().collectables();
  if (bonus.IsMorphAvailible(kMorph)) bonus.AnimMorphObject(kMorph);
}

void RmInsidehouse::Open() {
  if (FirstEntry() && !Done("opn_insidehouse")) FirstVisit();
}

void RmInsidehouse::Close() {
  if (DialogUnderWay()) cmn().dialog_buttons().current_dialog.clear();
  if (note_open_) {
    note_open_ = false;
    // Shut on its front: the photo stays on offer.
    (void)note_.LeaveBack();
    note_.Shut();
  }
}

// Oliver greets the player; the lock PreOpen raised ends with his line.
void RmInsidehouse::FirstVisit() {
  MarkDone("opn_insidehouse");
  Seq()
      .Then([this] {
        cmn().texts().ShowDlgBbt("insidehouse_voc");
        cmn().PlayAudio("voc", kSounds.Voc("aud_3lvl_oliver_3_voc"));
        if (Exists(kHeadVideo)) eng().video().play(kHeadVideo);
      })
      .Wait(kEntrySeconds)
      .Unlock()
      .Then([this] {
        Fire("opn_insidehouse");
        if (auto* ui = module<Interface>(module_name::kInterface)) ui->video().BBTHide();
        cmn().texts().ShowBbt("insidehouse_open");
      })
      .Run();
}

// The garland swings after a pause of 4 to 11 whole seconds, then waits again; the loop runs
// on while the player is in other rooms.
void RmInsidehouse::GarlandLoop() {
  auto& E = eng();
  if (!Exists(kGarlandTimer)) return E.log().missing_object("time the garland with", kGarlandTimer);
  E.timers().set_duration(kGarlandTimer, random().Int(kGarlandMin, kGarlandMax));
  E.timers().set_on_end(kGarlandTimer, [this] { Seq().Frames(kGarland, "", 0).Then([this] { GarlandLoop(); }).Run(); });
  E.timers().start(kGarlandTimer);
}

}  // namespace game
