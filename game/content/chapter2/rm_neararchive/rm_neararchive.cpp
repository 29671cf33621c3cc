#include "game/content/chapter2/rm_neararchive/rm_neararchive.hpp"

#include "engine/engine.hpp"
#include "engine/timers.hpp"
#include "game/services/int_map_impl.hpp"
#include "game/services/interface_impl.hpp"
#include "game/services/collectables.hpp"
#include "game/services/gates.hpp"
#include "game/services/port.hpp"
#include "game/services/sound.hpp"
#include "game/services/texts.hpp"
#include "game/core/common.hpp"
#include "game/core/module_names.hpp"

namespace game {

RmNeararchive::RmNeararchive(Runtime& rt)
    : RoomModule(kName, rt, "opn_neararchive"),
      note_(rt, {.note = {.pages = {"spr_memorial_note_1", "obj_memorial_note_2"},
                          .turn_sound = kSounds.Sfx("aud_zz_memorial_photo_2"),
                          .turned_text = "memorial_found_clue",
                          .event = "get_photowithnumber",
                          .hints = {"spr_memorial_note_1", "spr_memorial_photowithnumber"},
                          .closed_hint = "spr_memorial_note_small"},
                 .sheet = "obj_memorial_note",
                 .backdrop = "spr_memorial_scroll_big_black",
                 .open_sound = kSounds.Sfx("aud_zz_memorial_photo_1"),
                 .owner = kName}) {
}

// --- registration ---------------------------------------------------------------------------------

void RmNeararchive::Register() {
  note_.Reset();
  anim_progress_ = false;
  anim_drinkingfountain_progress_ = false;
  Handlers("opn_neararchive", {{"",
                                [this] {
                                  if (auto* map = module<IntMapImpl>(IntMapImpl::kObject)) {
                                    map->OpenRoom(kName);
                                    map->BlockRoom("rm_neartown");
                                  }
                                  GlobalTask(13);
                                },
                                Under::Event, kInstant}});
  // The town closes behind the player: what is still to do there is handed over.
  RoomsCloseForGood({{.event = "opn_neararchive", .rooms = {"rm_neartown"}}});
  RegisterForklift();
  RegisterScaffolds();
  RegisterMemorial();
  RegisterUndercar();
  RegisterFountain();
  RegisterCracker();
  RegisterMedium();
  RegisterCloseups();
}

// --- the medium's dialog and the way to the house ------------------------------------------------

void RmNeararchive::RegisterMedium() {
  Hint("opn_neararchivedlg", {.type = "click", .use_place = kHouseGate});
  Handlers("opn_neararchivedlg", {{"",
                                   [this] {
                                     Delete("obj_neararchive_dialog_medium1");
                                     Show(kHouseGate);
                                     if (auto* port = module<Port>(module_name::kPort))
                                       port->GrmEventLightOn("grm_neararchive_nearhouse_focus");
                                   },
                                   Under::Event}});
  Clicks({{.event = "clk_neararchivegotohouse", .place = kHouseGate, .action = [this] { GoToHouse(); },
           .function = "clk_go_to_house"}});

  Dialog(medium1_, CharacterDialogDesc{
      .place = "neararchive",
      .dialog = "medium1",
      .phrases = {{"dlg_medium1_phrase_1", kSounds.Voc("aud_2lvl_olivia_1_voc"), 8,
                   "vid_neararchive_dialog_medium1_lipsync1"},
                  {"dlg_medium1_phrase_2", kSounds.Voc("aud_2lvl_rick_4_voc"), 2, ""},
                  {"dlg_medium1_phrase_3", kSounds.Voc("aud_2lvl_olivia_2_voc"), 10.3,
                   "vid_neararchive_dialog_medium1_lipsync2"}},
      .closing = [this](Sequence& s, bool) { medium1_->FadeOut(s); },
      .finish =
          [this](bool) {
            Fire("opn_neararchivedlg");
            cmn().texts().ShowBbt("neararchive_after_dialog");
          }});
}

// The first entry after the archive's alarm: the medium waits half a second, then talks.
void RmNeararchive::MediumWaits() {
  After(kDialogTimer, kDialogPause, [this] {
    MarkDone("opn_neararchivedlg");
    cmn().PlayAudio("mus", kBells, 0, false, kBellsTime);
    if (!Exists(medium1_->layout())) {
      // Without its layout the dialog cannot run: the entry's lock goes and the dialog's end follows.
      eng().log().missing_object("show the medium's dialog with", medium1_->layout());
      cmn().Lock(0);
      return Fire("opn_neararchivedlg");
    }
    medium1_->Open();
  });
}

// The house gate's release: the first time the video leads to the yard, later the plain gate.
void RmNeararchive::GoToHouse() {
  if (Done("clk_neararchivegotohouse")) return cmn().gates().GotoRoomMUp("neararchive_nearhouse", kHouse);
  MarkDone("clk_neararchivegotohouse");
  cmn().sound().StopAllEnv();
  VideoToRoom(kLetsGoVideo, kLetsGoMusic, kHouse);
}

// --- the leaves -----------------------------------------------------------------------------------

// The place's leaves ("neararchive": tmr_neararchive_timer_leaves, anm_neararchive_p_leaves_1
// and _2) fall after a whole random number of seconds; the first one's end waits anew.
void RmNeararchive::LeavesLoop(const std::string& place) {
  const std::string leaves = "anm_" + place + "_p_leaves_";
  RandomLoop("tmr_" + place + "_timer_leaves", kLeavesMin, kLeavesMax, [this, leaves](Sequence& s) {
    Seq().Frames(leaves + "2").Run();
    s.Frames(leaves + "1");
  });
}

// --- lifecycle ------------------------------------------------------------------------------------

void RmNeararchive::PreOpen() {
  Ambience(kAmbience);
  Tint(1);
  // A load taken during the lady's run plays it again, locked from the entry on.
  if (Done("use_matches1") && !Done("opn_neararchivecracker")) cmn().Lock(1);
  // The first entry after the archive's alarm stays locked until the medium's dialog begins.
  if (Done("opn_archiveaftermg") && !Done("opn_neararchivedlg")) cmn().Lock(1);
  if (!anim_progress_) {
    anim_progress_ = true;
    LeavesLoop("neararchive");
  }
  for (const char* zoom : {kForklift, kUndercar}) BindCloseup(zoom);
  if (Blockaded()) Blockade();
  else
    for (const char* zoom : BlockadeZooms()) BindCloseup(zoom);
  auto& bonus = cmn().collectables();
  if (bonus.IsMorphAvailible(kMorph)) bonus.AnimMorphObject(kMorph);
}

void RmNeararchive::Open() {
  if (Done("use_matches1") && !Done("opn_neararchivecracker")) return LadyRuns();
  if (Done("opn_archiveaftermg") && !Done("opn_neararchivedlg")) return MediumWaits();
  RunOpening({.event = "opn_neararchive", .unlock = false});
}

void RmNeararchive::Sparkle(const std::string& gfx) { Set(gfx, {{"active", true}, {"visible", true}}); }

}  // namespace game
