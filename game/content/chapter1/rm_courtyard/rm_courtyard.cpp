/*
 * Sets up the courtyard and runs the granny's two exchanges. A click leads through FirstClick, the
 * first dialog and DialogEnd to FirstOffer, which holds out the cheese figurine and opens up the
 * zooms; the stuffed cat leads through GiveCat, the second dialog and DialogEnd to SecondOffer,
 * which holds out the map. What is on offer is not stored but worked out from the events marked
 * done, so it can be found again when the room is reopened. While a gift waits, its layout is kept
 * as the current dialog in the shared dialog_buttons service: DialogEnd and PreOpen set it, Close
 * clears it.
 */
#include "game/content/chapter1/rm_courtyard/rm_courtyard.hpp"

#include "engine/engine.hpp"
#include "game/services/int_map_impl.hpp"
#include "game/services/collectables.hpp"
#include "game/services/common_impl.hpp"
#include "game/services/dialog_buttons.hpp"
#include "game/services/progress_flags.hpp"
#include "game/services/sound.hpp"
#include "game/services/texts.hpp"
#include "game/content/chapter1/level1_sounds.hpp"
#include "game/core/common.hpp"
#include "game/widgets/interface.hpp"
#include "game/core/module_names.hpp"

namespace game {

namespace {
// Layout(1) gives obj_courtyard_dialog_granny1. The same string names the scene object, the dialog
// of the gift's pickup and the current dialog, so the three agree.
std::string Layout(int n) { return "obj_courtyard_dialog_granny" + std::to_string(n); }
}  // namespace

RmCourtyard::RmCourtyard(Runtime& rt)
    : RoomModule(kName, rt, "opn_courtyard"),
      note_(rt, {.note = {.pages = {"spr_bicycle_note_1_1", kNoteBack},
                          .turn_sound = "assets/levels/common/audio/aud_game_paper_turn",
                          .turned_text = "obj_bicycle_note_4",
                          .event = "get_lightstruckphoto",
                          .hints = {"spr_bicycle_note_1_1", kNoteBack},
                          .closed_hint = kPhoto},
                 .sheet = kNote,
                 .backdrop = "spr_bicycle_scroll_big_black",
                 .open_sound = "assets/levels/common/audio/aud_game_paper_1",
                 .open_text = kNote,
                 .owner = kName}) {
  // Exposed under the same name as the event whose hint and handlers RegisterGranny sets up.
  ExposeChecked("clk_courtyardfirst", &RmCourtyard::FirstClick);
}

// The first dialog takes precedence while it has a video to report, otherwise the second one
// answers. Both are empty optionals until RegisterGranny fills them, and the result is then an
// empty string.
std::string RmCourtyard::dlg_lipsync() const {
  if (granny1_ && !granny1_->lipsync().empty()) return granny1_->lipsync();
  return granny2_ ? granny2_->lipsync() : std::string();
}

// --- registration ---------------------------------------------------------------------------------

void RmCourtyard::Register() {
  note_.Reset();
  RegisterBicycle();
  RegisterShopdoor();
  RegisterFlowerbed();
  RegisterScrewdriver();
  RegisterGranny();

  // The zooms' gates close for good once nothing is left inside them; they are bound once the
  // granny holds out her first gift (FirstOffer).
  Closeups({{.zoom = "zz_bicycle", .bind = GateBinding::Room, .remove = false},
            {.zoom = "zz_shopdoor", .bind = GateBinding::Room},
            {.zoom = "zz_flowerbed", .free_frame = true, .bind = GateBinding::Room}});
}

void RmCourtyard::RegisterGranny() {
  Hint("clk_courtyardfirst", {.type = "click", .use_place = "obj_courtyard_clk_courtyardfirst_2"});
  // Each gift is held out at the end of its dialog: it flies into the inventory and the
  // dialog's layout fades out.
  auto offered = [this](int n) {
    // The inner lambda refers to the member itself, not to a copy or a local. It can therefore be
    // made here, before the Dialog calls below fill the optional, and still see the dialog when it
    // is asked. The running test is needed because the event behind an offer is marked done before
    // its dialog opens: OfferPending already returns n while the granny is still talking.
    const auto& dialog = n == 1 ? granny1_ : granny2_;
    return [this, n, &dialog] { return OfferPending() == n && !(dialog && dialog->running()); };
  };
  PickUps({{.event = "get_cheesefigurine", .item = "inv_cheesefigurine", .object = "spr_courtyard_cheesefigurine",
            .removes = {"gfx_courtyard_cheesefigurine", "spr_courtyard_cheesefigurine_sh"},
            .dialog = Layout(1), .fade = kGiftFade, .offered = offered(1)},
           {.event = "get_townmap", .item = "inv_townmap", .object = "spr_courtyard_townmap", .composite = true,
            .removes = {"gfx_courtyard_townmap"},
            .on_inv = [this] { cmn().collectables().ChangeRoomMiniback(kName, 2); },
            .dialog = Layout(2), .fade = kGiftFade, .offered = offered(2)}});

  // The cat is refused until the figurine has been taken, which keeps the two offers from
  // overlapping.
  Drops({{.function = "use_stuffedcat",
          .item = "inv_stuffedcat",
          .places = {{.target = "obj_courtyard_use_stuffedcat",
                      .needs = {"get_cheesefigurine"},
                      .action = [this] { GiveCat(); },
                      .event = "use_stuffedcat"}}}});
  UsePlaceSteps("use_stuffedcat", "inv_stuffedcat", "obj_courtyard_use_stuffedcat", [this] { SecondOffer(); });
  // The three handlers run at different moments. FirstClick fires _beg, which removes the click
  // areas, and _tsk, which sets the task; _end waits for DialogEnd and builds the offer.
  Handlers("clk_courtyardfirst",
           {{"_beg", [this] { Delete({"obj_courtyard_clk_courtyardfirst", "obj_courtyard_clk_courtyardfirst_2"}); }},
            {"_end", [this] { FirstOffer(); }},
            {"_tsk",
             [this] {
               GlobalTask(4);
             },
             Under::Both, kInstant, kInstant}});
  Handlers("opn_courtyard", {{"",
                              [this] {
                                // The map's module may be absent; the room then opens without
                                // telling it.
                                if (auto* map = module<IntMapImpl>(IntMapImpl::kObject)) map->OpenRoom(kName);
                              },
                              Under::Event, kInstant}});

  // DialogEnd is the way on from both dialogs: it fires the event's _end, and that puts the gift
  // on offer. The closing steps ignore their flag, so the sound and the handing-over frames are
  // added whatever it holds.
  Dialog(granny1_, CharacterDialogDesc{
      .place = "courtyard",
      .dialog = "granny1",
      .phrases = {{"dlg_granny1_phrase_1", level1::Voc("aud_1lvl_rick_6_voc"), 7, ""},
                  {"dlg_granny1_phrase_2", level1::Voc("aud_1lvl_granny_2_voc"), 13.7, "vid_courtyard_dialog_granny1_lipsync1"},
                  {"dlg_granny1_phrase_3", level1::Voc("aud_1lvl_granny_3_voc"), 14.5, "vid_courtyard_dialog_granny1_lipsync2"}},
      .closing = [this](Sequence& s, bool) {
        s.Sound(level1::Sfx("aud_rm_courtyard_take_stuff"))
            .Frames("anm_courtyard_dialog_granny1_body", "func_cheese_get");
      },
      .finish = [this](bool skipped) { DialogEnd(1, skipped); }});
  Dialog(granny2_, CharacterDialogDesc{
      .place = "courtyard",
      .dialog = "granny2",
      .phrases = {{"dlg_granny2_phrase_1", level1::Voc("aud_1lvl_granny_4_voc"), 13.6, "vid_courtyard_dialog_granny2_lipsync1"},
                  {"dlg_granny2_phrase_2", level1::Voc("aud_1lvl_rick_7_voc"), 4.2, ""},
                  {"dlg_granny2_phrase_3", level1::Voc("aud_1lvl_granny_5_voc"), 15, "vid_courtyard_dialog_granny2_lipsync2"}},
      .closing = [this](Sequence& s, bool) {
        s.Sound(level1::Sfx("aud_rm_courtyard_take_stuff"))
            .Frames("anm_courtyard_dialog_granny2_body", "func_townmap_get");
      },
      .finish = [this](bool skipped) { DialogEnd(2, skipped); }});
}

// --- lifecycle ------------------------------------------------------------------------------------

int RmCourtyard::OfferPending() {
  // Goes 0, 1, 0, 2, 0 over the room's course: 1 from the first click until the figurine is taken,
  // 0 until the cat is given, 2 until the map is taken. Both starting events are marked as their
  // dialogs open, so the value is already 1 or 2 during the talk.
  if (Done("clk_courtyardfirst") && !Done("get_cheesefigurine")) return 1;
  if (Done("use_stuffedcat") && !Done("get_townmap")) return 2;
  return 0;
}

void RmCourtyard::SetCurrentDialog(const std::string& layout) { cmn().dialog_buttons().current_dialog = layout; }

void RmCourtyard::PreOpen() {
  Ambience(kAmbience);
  // While the granny holds out a gift, drops are refused until it is taken.
  if (const int n = OfferPending()) {
    // Repeats for a reopened room what DialogEnd did when the offer was made, since Close cleared
    // the current dialog on the way out and the idle animation has to be started again.
    SetCurrentDialog(Layout(n));
    const std::string idle = "anm_courtyard_dialog_granny" + std::to_string(n) + "_body_2";
    if (Exists(idle)) eng().anim().play_frames(idle, kIdle, true);
  }
  auto& bonus = cmn().collectables();
  if (bonus.IsMorphAvailible(3)) bonus.AnimMorphObject(3);
}

void RmCourtyard::Open() {
  // The music stops as the yard opens.
  RunOpening({.event = "opn_courtyard",
              .play = [this](Sequence& s) { s.Then([this] { cmn().sound().StopAllMus(); }); },
              .task_panel = false,
              .unlock = false});
}

void RmCourtyard::Close() {
  // Clears the current dialog if it belongs to a pending offer and otherwise leaves it alone. The
  // offer itself survives in the done events, and PreOpen puts the layout back.
  if (OfferPending()) SetCurrentDialog("");
}

// --- the granny -----------------------------------------------------------------------------------

void RmCourtyard::FirstClick() {
  // A second click does no more than log, so the dialog, the task and the music cannot be started
  // twice.
  if (Done("clk_courtyardfirst")) return eng().log().debug("rm_courtyard: the granny's first dialog has been held");
  Fire("clk_courtyardfirst_beg");
  Fire("clk_courtyardfirst_tsk", kInstant);
  // Marked before the dialog opens, not after it, so the exchange counts as begun from here on.
  // The _end event is left to DialogEnd.
  MarkDone("clk_courtyardfirst");
  cmn().Lock(1);
  cmn().PlayAudio("mus", kBells, 0, false, kBellsTime);
  // Needs RegisterGranny to have run, because the optional is dereferenced without a test. The
  // same holds for granny2_ in GiveCat.
  granny1_->Open();
}

// The second exchange follows the pattern of FirstClick, with an _inv event for the cat in place
// of the task. The done mark again comes before the dialog, and SecondOffer waits for the _end
// event.
void RmCourtyard::GiveCat() {
  Fire("use_stuffedcat_inv");
  Fire("use_stuffedcat_beg");
  cmn().Lock(1);
  MarkDone("use_stuffedcat");
  cmn().PlayAudio("mus", kBells, 0, false, kBellsTime);
  granny2_->Open();
}

// A skipped dialog ends like one heard out; the flag is ignored. The _end event goes first because
// its steps, FirstOffer or SecondOffer, show the second body on which the idle animation is then
// played.
void RmCourtyard::DialogEnd(int n, bool) {
  Fire(n == 1 ? "clk_courtyardfirst_end" : "use_stuffedcat_end");
  // The dialog's end cleared the dialog under way; the offer keeps it until the gift is taken.
  SetCurrentDialog(Layout(n));
  cmn().texts().ShowBbt(n == 1 ? "courtyard_after_dialog_1" : "courtyard_after_dialog_2");
  const std::string idle = "anm_courtyard_dialog_granny" + std::to_string(n) + "_body_2";
  if (Exists(idle)) eng().anim().play_frames(idle, kIdle, true);
  // The task was set at the click, but its display waits until the first dialog is over. The
  // second dialog sets no task.
  if (n == 1)
    ShowGlobalTask();
}

// Turns the dialog's layout into part of the room: it is attached to the room's object, and the
// talking body and backing give way to the second body. The head is moved to its new parent before
// the old body is deleted, so that it cannot go with it.
void RmCourtyard::FirstOffer() {
  const std::string d = Layout(1);
  if (Exists(d)) eng().scene().attach(d, kName);
  MoveUnder("anm_courtyard_dialog_granny1_head", "obj_courtyard_dialog_granny1_head_2");
  Delete({"anm_courtyard_dialog_granny1_body", "obj_courtyard_dialog_granny1_backing"});
  Show(d);
  Show("anm_courtyard_dialog_granny1_body_2");
  SetAlpha("anm_courtyard_dialog_granny1_head", 1);
  Show("obj_courtyard_use_stuffedcat");
  // These names have to match the Closeups entries in Register.
  for (const char* zoom : {"zz_bicycle", "zz_shopdoor", "zz_flowerbed"}) BindCloseup(zoom);
}

// Same exchange of bodies as in FirstOffer, again with the head moved first. The granny's own
// object in the yard is deleted as well, and no zooms are bound, as FirstOffer has done that.
void RmCourtyard::SecondOffer() {
  const std::string d = Layout(2);
  if (Exists(d)) eng().scene().attach(d, kName);
  Delete("obj_courtyard_granny");
  MoveUnder("anm_courtyard_dialog_granny2_head", "obj_courtyard_dialog_granny2_head_2");
  Delete({"anm_courtyard_dialog_granny2_body", "obj_courtyard_dialog_granny2_backing"});
  Show(d);
  Show("anm_courtyard_dialog_granny2_body_2");
  SetAlpha("anm_courtyard_dialog_granny2_head", 1);
}

// --- shared scene steps ---------------------------------------------------------------------------

void RmCourtyard::Sparkle(const std::string& gfx, bool on) { Set(gfx, {{"active", on}, {"visible", on}}); }

// With the object or the parent missing, the scene stays as it was and a debug line is logged.
// Callers get no result and carry on with their next step.
void RmCourtyard::MoveUnder(const std::string& object, const std::string& parent) {
  if (!Exists(object) || !Exists(parent))
    return eng().log().debug("rm_courtyard: cannot move " + object + " under " + parent);
  eng().scene().attach(object, parent);
}

}  // namespace game
