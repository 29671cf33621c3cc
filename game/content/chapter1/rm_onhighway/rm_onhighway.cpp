/*
 * Runs the room of the broken-down car as a chain of recorded events: the scare, the notebook and
 * its map, the belts, the first dialog, the charger wire, the plugs, and the second dialog with
 * the video that leads to the next room. Register ties the events to handlers that hold the
 * lasting scene changes, while the later methods play sounds and animations and fire those events.
 * The records also tell PreOpen and Open where to resume. Input locks may be taken in one method
 * and released in another, so follow a lock across methods before changing it.
 */
#include "game/content/chapter1/rm_onhighway/rm_onhighway.hpp"

#include <cmath>

#include "engine/engine.hpp"
#include "engine/services.hpp"
#include "engine/timers.hpp"
#include "game/services/int_button_map_impl.hpp"
#include "game/services/int_map_impl.hpp"
#include "game/kit/chapter_widgets.hpp"
#include "game/services/achievements.hpp"
#include "game/services/collectables.hpp"
#include "game/services/common_impl.hpp"
#include "game/services/hint_effects.hpp"
#include "game/services/progress_flags.hpp"
#include "game/services/sound.hpp"
#include "game/services/texts.hpp"
#include "game/services/tutorial_chain.hpp"
#include "game/services/videos.hpp"
#include "game/content/chapter1/level1_sounds.hpp"
#include "game/core/common.hpp"
#include "game/widgets/int_inventory.hpp"
#include "game/widgets/interface.hpp"
#include "game/widgets/widget_ids.hpp"
#include "game/core/module_names.hpp"
#include "game/core/subroom.hpp"

namespace game {

namespace {
constexpr const char* kHoodGate = "gzz_onhighway_hood";
constexpr const char* kJournal = "spr_onhighway_journal";
constexpr const char* kNote = "obj_onhighway_note";
constexpr const char* kNoteHint = "obj_onhighway_note_hint";
constexpr const char* kNoteTimer = "tmr_onhighway_note_timer";
constexpr const char* kMap = "spr_onhighway_map";
constexpr const char* kNewBelt = "inv_newbelt";

// Page(4) gives obj_onhighway_note_4. The prefix has to stay the same as the one given to
// NotePages in the constructor, since CloseNotebook fades in a page by this name.
std::string Page(int n) { return "obj_onhighway_note_" + std::to_string(n); }
engine::Json Arrow(double x, double y, double ang) { return {{"pos_x", x}, {"pos_y", y}, {"ang", ang}}; }

}  // namespace

// Sets up the notebook's pages and publishes methods under names that can be called as text. Such
// a name is part of the contract: CloseNotebook passes Call("map_landed") to the map button, so
// changing the string here alone would leave the map's flight without its ending.
RmOnhighway::RmOnhighway(Runtime& rt)
    : RoomModule(kName, rt, "beg_level1"),
      notebook_(rt, {.pages = NotePages::Numbered("obj_onhighway_note_", 4),
                     .turn_sound = "assets/levels/common/audio/aud_game_paper_turn",
                     .fade = kPageFade,
                     .fade_out = false,
                     .event = "clk_readnotebook",
                     .hints = {kNoteHint}}) {
  ExposeChecked("clk_onhighwayfirst", &RmOnhighway::Scare);
  ExposeChecked("turn_note_page", &RmOnhighway::TurnPage, {.names = {"the page"}, .required = 1, .ranges = {{{1, 3}}}});
  ExposeChecked("close_journal", &RmOnhighway::CloseNotebook);
  // inout: 1 the cursor enters the close button, 0 it leaves.
  ExposeChecked("FocusNoteClose", &RmOnhighway::FocusNoteClose,
                {.names = {"inout"}, .required = 1, .ranges = {{{0, 1}}}});
  // Called without a number this is n = 1, the plain click on the torn belt. The drop of the new
  // belt passes 2 from the Drops table, and then the fitting follows the removal.
  ExposeChecked("clk_removetornbelt", &RmOnhighway::RemoveTornBelt, {.names = {"n"}, .defaults = {1}});
  ExposeChecked("ShowTutor4", &RmOnhighway::ShowTutor4);
  // The map's landing on the map button (its flight ends with a text call).
  ExposeChecked("map_landed", &RmOnhighway::MapLanded);
}

// The first dialog has precedence while it has a lipsync to report, otherwise the second one
// answers. The pointers are tested because the dialogs are made in Register, and before that the
// answer is an empty string.
std::string RmOnhighway::lipsync() const {
  if (farmer1_ && !farmer1_->lipsync().empty()) return farmer1_->lipsync();
  return farmer2_ ? farmer2_->lipsync() : std::string();
}

// --- registration ---------------------------------------------------------------------------------

void RmOnhighway::Register() {
  const std::string hood = "zz_hood";
  // The hood's gate is bound by the car's first click, and again after the farmer's first dialog
  // (which it starts once the new belt is in); it stays, the way to that dialog and back.
  Closeups({{.zoom = hood, .bind = GateBinding::Room, .closes = false}});
  // The car's first click leads the story; without its record a hint would point at the journal,
  // which takes no click before it.
  Hint("clk_onhighwayfirst", {.type = "click", .use_place = "obj_onhighway_clk_onhighwayfirst"});
  // The torn belt is removed through an exposed call and has no entry in the Clicks table below,
  // so its hint is spelled out by hand with its close-up and gate.
  Hint("clk_removetornbelt", {.type = "click", .zz = hood, .zz_gate = kHoodGate, .use_place = "obj_hood_clk_removetornbelt"});
  // The first plug needs just a sound and an animation and is described in the table. The other
  // clicks have methods of their own, because they open a note, hold a dialog or run longer
  // sequences.
  Clicks({
      {.event = "clk_readnotebook", .place = kJournal, .action = [this] { OpenNotebook(); }},
      {.event = "clk_startdialogue", .place = "obj_onhighway_clk_startdialogue", .action = [this] { StartDialog1(); }},
      {.event = "clk_chargerwire", .place = "obj_onhighway_clk_chargerwire", .action = [this] { LayChargerWire(); }},
      {.event = "clk_onplug1", .place = "obj_hood_clk_onplug1", .zoom = hood,
       .use = UseSteps{.sound = level1::Sfx("aud_clk_onplug1"), .anim = "anm_hood_wire_1", .fire_inv = false}},
      {.event = "clk_onplug2", .place = "obj_hood_clk_onplug2", .action = [this] { ConnectPlug2(); }, .zoom = hood},
  });
  PickUps({{.event = "get_newbelt", .item = kNewBelt, .object = "spr_onhighway_newbelt",
            .removes = {"gfx_onhighway_newbelt"}}});
  // The new belt has two targets: the hood's gate out in the room, and the place on the engine
  // inside the close-up. The second one requires opn_hood2, which ZoomPreOpen or the timer in
  // ZoomOpen records.
  Drops({{.function = "use_newbelt",
          .item = kNewBelt,
          .places = {{.target = kHoodGate, .zoom = hood},
                     {.target = "obj_hood_use_newbelt",
                      .needs = {"opn_hood2"},
                      .action =
                          [this] {
                            // The inventory part of the event fires before anything plays. If the
                            // torn belt is still on, RemoveTornBelt(2) takes it off and calls
                            // FitBelt itself, so one drop does both jobs; calling FitBelt here as
                            // well would fit the belt twice.
                            Fire("use_newbelt_inv");
                            AnswerTutor4();
                            if (Done("clk_removetornbelt")) FitBelt();
                            else RemoveTornBelt(2);
                          },
                      .event = "use_newbelt",
                      .in_zoom = hood}},
          .on_miss =
              [this] {
                // A missed drop also answers the tutorial box, but not before the belt is
                // permitted on the engine.
                if (Done("opn_hood2")) AnswerTutor4();
              }}});
  Touches({{.function = "touch_battery", .sound = level1::Sfx("aud_xx_zz_hood_battery"), .bbt = "hood_battery_dead",
            .anim = "anm_hood_battery"}});

  Handlers("beg_level1", {{"",
                           [this] {
                             if (auto* map = module<IntMapImpl>(IntMapImpl::kObject)) map->OpenRoom(kName);
                             GlobalTask(1);
                           },
                           Under::Event, kInstant}});
  // Ends the scare and opens the next two ways on together: the hood's close-up and the journal.
  // The click place goes too, so the scare cannot be called up from it again.
  Handlers("clk_onhighwayfirst", {{"",
                                   [this] {
                                     Delete({"anm_onhighway_scare", "anm_onhighway_scare_start",
                                             "obj_onhighway_clk_onhighwayfirst"});
                                     BindCloseup("zz_hood", true);
                                     Bind(kJournal, "up", Call("clk_readnotebook"));
                                   },
                                   Under::Event}});
  // The event is split because its parts happen at different times: CloseNotebook fires _beg when
  // the first reading ends, and MapLanded fires _map when the map has reached its button.
  Handlers("clk_readnotebook",
           {{"_map",
             [this] {
               if (auto* button = module<IntButtonMapImpl>(IntButtonMapImpl::kObject)) button->MapSetActive(std::string(kMap));
             },
             Under::Both, kInstant, kInstant},
            {"_beg", [this] {
               Delete({"gfx_onhighway_map", "spr_onhighway_map_sh", kNoteHint});
               Set("obj_onhighway_journal", {{"z", 2}});
               // The new belt gets its input from the first reading of the notebook, which keeps
               // the order of the story: notebook first, belt after.
               SetInput("spr_onhighway_newbelt", true);
             }}});
  // The place for the new belt appears only when the torn one is gone. Until then the hood shows
  // the torn belt's own click place.
  Handlers("clk_removetornbelt", {{"_beg", [this] { Delete("obj_hood_clk_removetornbelt"); }},
                                  {"_end", [this] {
                                     Delete("anm_hood_scare");
                                     Show("obj_hood_use_newbelt");
                                   }}});
  // The _end part is fired by FitBelt after the help video, so the farmer and the dialog's places
  // are set up when the player is back in the room.
  UsePlaceSteps({.event = "use_newbelt",
                 .item = kNewBelt,
                 .places = {"obj_hood_use_newbelt"},
                 .end =
                     [this] {
                       Show("obj_onhighway_clk_startdialogue");
                       SetInput("obj_onhighway_clk_startdialogue_2", true);
                       SetFrame("anm_hood_belt", 300);
                       SetAlpha("obj_onhighway_farmer", 1);
                       // The hood's gate changes its job here: the press is unbound, and the
                       // release starts the dialog instead of opening the close-up. The _end of
                       // clk_startdialogue binds the close-up again.
                       Bind(kHoodGate, "down", "");
                       Bind(kHoodGate, "up", Call("clk_startdialogue"));
                     },
                 .inv = [this] { cmn().collectables().ChangeRoomMiniback(kName, 2); }});
  // Both dialog places go at the start, so the talk cannot be started twice. The end swaps the
  // farmer's pictures, opens his car and brings in the place for the charger wire.
  Handlers("clk_startdialogue",
           {{"_beg", [this] { Delete({"obj_onhighway_clk_startdialogue", "obj_onhighway_clk_startdialogue_2"}); }},
            {"_end", [this] {
               Delete("obj_onhighway_dialog_farmer1");
               Show("obj_onhighway_clk_chargerwire");
               SetAlpha("spr_onhighway_farmer_car_open", 1);
               SetAlpha("spr_onhighway_farmer_car_closed", 0);
               SetAlpha("anm_onhighway_farmer_1", 0);
               SetAlpha("anm_onhighway_farmer_2", 1);
               // Gives the gate back to the close-up. Without this the player could not reach the
               // plugs under the hood.
               BindCloseup("zz_hood", false);
             }}});
  Handlers("clk_chargerwire",
           {{"_beg", [this] { Delete("obj_onhighway_clk_chargerwire"); }},
            {"_end", [this] {
               Delete({"anm_onhighway_farmer_2", "anm_onhighway_farmer_action"});
               // The chain now moves under the hood: the first plug's place appears here, and the
               // second one is switched on by the _end of clk_onplug1.
               Show("obj_hood_clk_onplug1");
               for (const char* o : {"anm_hood_wire_1", "anm_hood_wire_2", "spr_onhighway_farmer_wires_2_1",
                                     "spr_onhighway_farmer_wires_2_2", "anm_onhighway_farmer_1"})
                 SetAlpha(o, 1);
               // The wire now lies to the car: its pictures before the click go, also when a
               // chapter load replays this step without the click's fade.
               for (int n = 1; n <= 5; ++n) SetAlpha("spr_onhighway_farmer_wire_" + std::to_string(n), 0);
             }}});
  Handlers("clk_onplug1", {{"_beg", [this] { Delete("obj_hood_clk_onplug1"); }},
                           {"_end", [this] {
                              SetFrame("anm_hood_wire_1", 300);
                              SetInput("obj_hood_clk_onplug2", true);
                            }}});
  // The touch on the dead battery goes together with the click place, since its answer no longer
  // fits once the battery is being charged.
  Handlers("clk_onplug2",
           {{"_beg", [this] { Delete({"obj_hood_clk_onplug2", "obj_hood_battery_touch"}); }},
            {"_end", [this] {
               // ConnectPlug2 has already deleted the hood's two wires when it plays. They are
               // named again so that this handler gives the full result without that sequence.
               Delete({"anm_hood_wire_1", "anm_hood_wire_2", "spr_onhighway_farmer_wires_2_1",
                       "spr_onhighway_farmer_wires_2_2", "spr_onhighway_farmer_car_open"});
               SetFrame("anm_hood_battery", 300, "func_battery");
               SetInput("obj_hood_game", true);
               SetAlpha("spr_onhighway_farmer_car_closed", 1);
             }}});
  // Fired when the second dialog finishes, although the event is recorded when the dialog starts.
  Handlers("opn_onhighwaydlg", {{"", [this] { Delete("obj_onhighway_dialog_farmer2"); }, Under::Event}});

  SubroomTable& zoom = Zoom(hood);
  // The hooks share the opn_hood2 record: PreOpen settles whether the belt is permitted at once,
  // and Open starts a timer for it if it is still missing.
  zoom.PreOpen = [this] { ZoomPreOpen(); };
  zoom.Open = [this] { ZoomOpen(); };
  zoom.Close = [this] { ZoomClose(); };

  // The first dialog, from the phrases to the farmer fetching the wire. The closing part adds its
  // steps to the dialog's own sequence, and finish runs when that is over.
  Dialog(farmer1_, CharacterDialogDesc{
      .place = "onhighway",
      .dialog = "farmer1",
      .phrases = {{"dlg_farmer1_phrase_1", level1::Voc("aud_1lvl_farmer_1_voc"), 1.8, "vid_onhighway_dialog_farmer1_lipsync1"},
                  {"dlg_farmer1_phrase_2", level1::Voc("aud_1lvl_rick_2_voc"), 2.2, ""},
                  {"dlg_farmer1_phrase_3", level1::Voc("aud_1lvl_farmer_2_voc"), 2, "vid_onhighway_dialog_farmer1_lipsync2"}},
      .closing =
          [this](Sequence& s, bool) {
            // The farmer turns to his car and fetches the wire.
            SetAlpha("spr_onhighway_farmer_car_open", 1);
            SetAlpha("spr_onhighway_farmer_car_closed", 0);
            SetAlpha("anm_onhighway_farmer_1", 0);
            // The frame is set before the animation is made visible, so the farmer does not flash
            // up in the pose of an earlier use. The same animation serves LayChargerWire with
            // another function.
            SetFrame("anm_onhighway_farmer_action", 0, "func_farmer_get_wire");
            SetAlpha("anm_onhighway_farmer_action", 1);
            farmer1_->FadeOut(s);
            s.Sound(level1::Sfx("aud_rm_onhighway_wires")).Frames("anm_onhighway_farmer_action", "func_farmer_get_wire");
          },
      .finish =
          [this](bool) {
            // StartDialog1 has already recorded clk_startdialogue and fired its _beg, so here only
            // the _end part remains.
            Fire("clk_startdialogue_end");
            cmn().texts().ShowBbt("onhighway_after_dialog_1");
            SetAlpha("anm_onhighway_farmer_action", 0);
            SetFrame("anm_onhighway_farmer_2", 0);
          }});
  // The second dialog ends the room: its finish fires the event, stops the surrounding sounds and
  // goes on to the video.
  Dialog(farmer2_, CharacterDialogDesc{
      .place = "onhighway",
      .dialog = "farmer2",
      .phrases = {{"dlg_farmer2_phrase_1", level1::Voc("aud_1lvl_rick_3_voc"), 1.8, ""},
                  {"dlg_farmer2_phrase_2", level1::Voc("aud_1lvl_farmer_3_voc"), 5.8, "vid_onhighway_dialog_farmer2_lipsync1"},
                  {"dlg_farmer2_phrase_3", level1::Voc("aud_1lvl_rick_4_voc"), 2.2, ""},
                  {"dlg_farmer2_phrase_4", level1::Voc("aud_1lvl_farmer_4_voc"), 8.2, "vid_onhighway_dialog_farmer2_lipsync2"}},
      .closing = [this](Sequence& s, bool) { farmer2_->FadeOut(s); },
      .finish =
          [this](bool) {
            // The record was made in StartDialog2. Firing now deletes the dialog's object, which
            // had to stay while the phrases were running.
            Fire("opn_onhighwaydlg");
            cmn().sound().StopAllEnv();
            DriveApart(true);
          }});
}

// --- lifecycle ------------------------------------------------------------------------------------

void RmOnhighway::Widgets(bool show) { ChapterWidgets(module<Interface>(module_name::kInterface), show, show); }

// Prepares the room before it is shown, according to how far the story has come. A first entry is
// dark, without widgets or music, and leaves early, so the ambience is not started under the intro
// video; Open starts it when the video is over.
void RmOnhighway::PreOpen() {
  auto& sound = cmn().sound();
  if (FirstEntry()) {
    DarkEntry();
    Widgets(false);
    sound.StopAllMus();
    return;
  }
  Ambience(kAmbience);
  // True in the gap between the last plug and the second dialog. Example: with clk_onplug2
  // recorded and opn_onhighwaydlg not, input is locked here and Open goes on to StartDialog2, so
  // the player cannot act before the farmer speaks.
  const bool second_dialog_due = Done("clk_onplug2") && !Done("opn_onhighwaydlg");
  if (second_dialog_due) cmn().Lock(1);
  // With the second dialog behind it the room has nothing left to play. It is tinted to 0 and
  // locked, as Open goes straight to the drive-apart video.
  if (Done("opn_onhighwaydlg")) {
    cmn().Lock(1);
    Tint(0);
  }
  // The chickens belong to the farmer's visit, so they are heard from the fitted belt until the
  // second dialog has begun.
  if (Done("use_newbelt") && !Done("opn_onhighwaydlg")) sound.PlayAudio("env", kChickens);
}

// Takes one of three ways: the intro on the first entry, the drive-apart video if the second
// dialog has already been held, or the ordinary room with its tutorials and a second dialog that
// may be due.
void RmOnhighway::Open() {
  if (FirstEntry()) {
    cmn().Lock(0);
    // The record is made before the intro video and the event itself is fired after it, so the map
    // and the task handlers run when the room comes into view.
    MarkDone("beg_level1");
    cmn().videos().PlayFullscreenVideo(
        kIntroVideo,
        [this] {
          // The tint is lifted before the event and the opening text, since DarkEntry left the
          // room dark and the text would otherwise stand over a dark picture.
          Tint(1);
          Fire("beg_level1");
          cmn().texts().ShowBbt("onhighway_open");
          cmn().sound().PlayAudio("env", kAmbience);
          ShowGlobalTask();
          Widgets(true);
          Tutorial("tutor_enable", 512, 384);
        },
        "assets/levels/level1/audio/mus/aud_vid_lvl1intro_mus", "assets/levels/level1/audio/voc/aud_vid_lvl1intro_voc",
        1, 3.5, false, true);
    return;
  }
  if (Done("opn_onhighwaydlg")) {
    cmn().Lock(0);
    cmn().sound().StopAllEnv();
    // Passing false marks this as a return to the room and not the end of the talk, so DriveApart
    // skips the steps that belong to the dialog.
    DriveApart(false);
    return;
  }
  EntryTutorials();
  // The way back in for a player who left between the plug and the dialog. The finished case has
  // already returned above.
  if (Done("clk_onplug2")) StartDialog2();
}

// The notebook may still be open when the room is left.
void RmOnhighway::Close() { cmn().texts().HideNote(0); }

// Chooses at most one box by progress: tutor_1 until the notebook has been read, then tutor_3
// until the new belt is taken. Example: with clk_readnotebook done, get_newbelt not done and
// tutor_3 not done, the second box is shown. Both Open and ZoomClose call this, so the conditions
// must hold up to repeated calls.
void RmOnhighway::EntryTutorials() {
  if (!TutorialModes()) return;
  if (!Done("clk_readnotebook") && !Done("tutor_1")) Tutorial("tutor_1", 300, 300, {Arrow(0, 150, 3.14)});
  else if (Done("clk_readnotebook") && !Done("get_newbelt") && !Done("tutor_3"))
    Tutorial("tutor_3", 270, 300, {Arrow(0, 150, 3.14)});
}

void RmOnhighway::Tutorial(const std::string& id, double x, double y, engine::Json arrows) {
  cmn().texts().TutorialShow(id, true, x, y, arrows);
}

// --- the scare ------------------------------------------------------------------------------------

void RmOnhighway::Scare() {
  if (Done("clk_onhighwayfirst")) return eng().log().debug("rm_onhighway: the scare has been played");
  // The lock covers the whole scare, from the first sound through the delay to the last frame. The
  // sequence started by the timer releases it.
  cmn().Lock(1);
  cmn().PlayAudio("snd", level1::Sfx("aud_zz_hood_scare"));
  cmn().PlayAudio("mus", "assets/levels/common/audio/aud_first_appear_1_mus", 0, false, 19);
  auto& E = eng();
  if (Exists("anm_onhighway_scare_start")) {
    // The start animation names its own frame function in the scene. A value that is not a string
    // gives an empty name here, because converting it would fail.
    const engine::Json func = E.scene().get_prop("anm_onhighway_scare_start", "frame_func");
    E.anim().play_frames("anm_onhighway_scare_start", func.is_string() ? func.get<std::string>() : std::string());
  }
  const std::string timer = "tmr_onhighway_timer";
  if (!Exists(timer)) return E.log().missing_object("time the scare with", timer);
  E.timers().set_duration(timer, kScareDelay);
  E.timers().set_on_end(timer, [this] {
    // A reference of its own, since the callback captures only this and the local E is gone when
    // the timer ends.
    auto& En = eng();
    // Full alpha is held until second 2 and falls to 0 by 3.5. This fade is started outside the
    // sequence, so it runs alongside the scare's frames and does not delay them.
    if (Exists("anm_onhighway_scare_start"))
      En.anim().animate("anm_onhighway_scare_start", engine::Prop::Alpha, {{0, 1}, {2, 1}, {3.5, 0}});
    Seq()
        .Frames("anm_onhighway_scare")
        .Then([this] {
          cmn().Lock(0);
          // Recorded before the event fires, so that code reached from its handlers already finds
          // the scare done.
          MarkDone("clk_onhighwayfirst");
          Fire("clk_onhighwayfirst");
          cmn().texts().ShowDlgBbt("hood_rick_voc");
          cmn().PlayAudio("voc", level1::Voc("aud_1lvl_rick_1_voc"));
          if (!Done("clk_readnotebook") && !Done("tutor_1")) Tutorial("tutor_1", 300, 300, {Arrow(0, 150, 3.14)});
        })
        .Run();
  });
  E.timers().start(timer);
}

// --- the notebook ---------------------------------------------------------------------------------

void RmOnhighway::OpenNotebook() {
  // Opening does not count as reading: clk_readnotebook is recorded by CloseNotebook. A player who
  // leaves the room with the notebook open has therefore not finished this step.
  notebook_.Open();
  cmn().texts().ShowNote(kNote);
}

void RmOnhighway::TurnPage(int n) { notebook_.Turn(n); }

// Closes the notebook in one of two ways. A later reading hides the note and may show the belt's
// tutorial. The first reading records the event, makes sure that the last page is seen and sends
// the map to its button. The name check at the top ignores a call that comes while the notebook is
// not the current note.
void RmOnhighway::CloseNotebook() {
  if (cmn().texts().GetCurrentNote() != kNote) return eng().log().debug("rm_onhighway.close_journal: the notebook is not open");
  cmn().Lock(1);
  // The note takes no more clicks from here on, so the close button cannot start a second closing
  // while this one is running.
  SetInput(kNote, false);
  // Gives the input back after kNoteUnlock seconds, or at once if the timer is missing, so that
  // the lock taken above does not stay on. Both readings use it.
  auto unlock_later = [this] {
    if (!Exists(kNoteTimer)) return cmn().Lock(0);
    auto& E = eng();
    E.timers().set_duration(kNoteTimer, kNoteUnlock);
    E.timers().set_on_end(kNoteTimer, [this] { cmn().Lock(0); });
    E.timers().start(kNoteTimer);
  };
  if (Done("clk_readnotebook")) {
    cmn().texts().HideNote(1);
    unlock_later();
    if (TutorialModes() && !Done("get_newbelt") && !Done("tutor_3")) Tutorial("tutor_3", 270, 300, {Arrow(0, 150, 3.14)});
    return;
  }
  // The first reading ends on the last page: it shows before the map flies out.
  const bool last_on = notebook_.last();
  // This has to come after the test for a later reading, which depends on the same record.
  MarkDone("clk_readnotebook");
  Fire("clk_readnotebook_beg");
  // The value last_on was read before this call, so it tells which page the reader was on when
  // closing.
  notebook_.Close();
  // Decides who releases the lock. Example: with tutorials on and tutor_10 not done, hold is true,
  // no timer is started, and MapLanded unlocks before it shows the box. Otherwise the timer
  // unlocks and MapLanded leaves the lock alone. Both methods test the same condition, so change
  // them together.
  const bool hold = TutorialModes() && !Done("tutor_10");
  Sequence s = Seq();
  // From pages 1 to 3 the fourth page fades in first. On page 4 the step is left out, since
  // starting it from alpha 0 would make the visible page blink.
  if (!last_on) s.Animate(Page(4), engine::Prop::Alpha, {{0, 0}, {kPageFade, 1}});
  s.Then([this, hold, unlock_later] {
     // Normally the map flies to its button and map_landed follows at the end of the flight.
     // Without the button module the landing is called directly, so the _map part still fires and
     // a held lock is still released.
     if (auto* button = module<IntButtonMapImpl>(IntButtonMapImpl::kObject)) button->MapActivate(kMap, Call("map_landed"));
     else MapLanded();
     cmn().texts().HideNote(1);
     if (!hold) unlock_later();
   }).Run();
}

// The end of the map's flight. The lock is released here only when tutor_10 is due, which is the
// case where CloseNotebook held it.
void RmOnhighway::MapLanded() {
  Fire("clk_readnotebook_map");
  if (TutorialModes() && !Done("tutor_10")) {
    cmn().Lock(0);
    Tutorial("tutor_10", 400, 400, {Arrow(-260, 220, 2.6)});
  }
}

void RmOnhighway::FocusNoteClose(int inout) {
  const char* focus = "spr_onhighway_note_close_focus";
  HoverFocus(focus, inout != 0, {.seconds = 0.3});
}

// --- the belt -------------------------------------------------------------------------------------

void RmOnhighway::RemoveTornBelt(int n) {
  // When the torn belt is already off, a click has nothing left to do, while a drop (n other than
  // 1) goes straight on to the fitting.
  if (Done("clk_removetornbelt")) {
    if (n != 1) FitBelt();
    return;
  }
  Seq()
      .Then([this] { Fire("clk_removetornbelt_beg"); })
      .Lock()
      .Sound(level1::Sfx("aud_clk_removetornbelt"))
      .Animate("anm_hood_scare", engine::Prop::Alpha, {{0, 1}, {0.3, 0}})
      .Then([this, n] {
        MarkDone("clk_removetornbelt");
        Fire("clk_removetornbelt_end");
        // After a plain click the input returns. On the way to the fitting the lock stays on, so
        // the player cannot step in between the two sequences; FitBelt releases it at its own end.
        if (n == 1) cmn().Lock(0);
        else FitBelt();
      })
      .Run();
}

// Fits the new belt, closes the hood and plays the help video. The event's _end is fired from the
// video's callback, so the farmer's arrival is set up when the video is over and not while the
// hood is still in view.
void RmOnhighway::FitBelt() {
  Seq()
      .Then([this] { Fire("use_newbelt_beg"); })
      .Lock()
      .Sound(level1::Sfx("aud_use_newbelt"))
      .Frames("anm_hood_belt")
      .Then([this] {
        cmn().Lock(0);
        MarkDone("use_newbelt");
        common().CloseSubRoom();
        // The room's sounds would run on under the video. The callback starts the ambience again
        // and adds the chickens that come with the farmer.
        cmn().sound().StopAllEnv();
        cmn().videos().PlayFullscreenVideo(
            kHelpVideo,
            [this] {
              Fire("use_newbelt_end");
              cmn().texts().ShowBbt("onhighway_after_vid_help");
              cmn().sound().PlayAudio("env", kAmbience);
              cmn().sound().PlayAudio("env", kChickens);
              if (TutorialModes() && !Done("tutor_17")) Tutorial("tutor_17", 290, 450, {Arrow(0, -130, 0)});
            },
            "assets/levels/level1/audio/mus/aud_vid_help_mus");
      })
      .Run();
}

// --- the hood zoom --------------------------------------------------------------------------------

void RmOnhighway::ZoomPreOpen() {
  // opn_hood2 is the permission to put the belt on the engine. With the belt taken and tutor_4 not
  // done, it is recorded at once if tutorials are off; with tutorials on it is left to the timer
  // in ZoomOpen. If tutor_4 is already done, the second branch records it in case the timer never
  // got that far.
  if (Done("get_newbelt") && !Done("tutor_4")) {
    if (!TutorialModes()) MarkDone("opn_hood2");
  } else if (Done("tutor_4") && !Done("opn_hood2")) {
    MarkDone("opn_hood2");
  }
}

void RmOnhighway::ZoomOpen() {
  // With tutorials off or tutor_4 done, ZoomPreOpen has already dealt with the permission, so
  // there is nothing to add here.
  if (!TutorialModes() || Done("tutor_4")) return;
  if (Done("get_newbelt") && !Done("opn_hood2")) {
    auto& E = eng();
    const char* timer = "tmr_hood_timer";
    if (!Exists(timer)) {
      E.log().missing_object("time the belt's permission with", timer);
    } else {
      E.timers().set_duration(timer, kBeltPermission);
      // The permission comes a moment after the close-up opens, so a drop made at once does not
      // reach the engine before the tutorial box is up.
      E.timers().set_on_end(timer, [this] { MarkDone("opn_hood2"); });
      E.timers().start(timer);
    }
  }
  // The box needs the belt in hand and not yet fitted, and it stays away while the bonus room
  // switch is on.
  if (Done("get_newbelt") && !Done("use_newbelt") && !BonusRoomSwitch()) ShowTutor4();
}

// The plug's way into the second dialog: ConnectPlug2 records clk_onplug2 and closes the hood, and
// this hook then finds the dialog due. An ordinary closing just looks for a tutorial to show.
void RmOnhighway::ZoomClose() {
  EntryTutorials();
  if (Done("clk_onplug2") && !Done("opn_onhighwaydlg")) StartDialog2();
}

// A missing services module counts as switched off, so the tutorial is then not held back.
bool RmOnhighway::BonusRoomSwitch() {
  auto* services = module<CommonImpl>(module_name::kCommonImpl);
  return services && services->go_acievements;
}

// Points the tutor_4 box at the belt's slot in the inventory. The slot's position depends on the
// inventory, so the x of the pointer is worked out at each call and not fixed like the other
// boxes.
void RmOnhighway::ShowTutor4() {
  auto* bar = module<IntInventory>(IntInventory::kObject);
  if (TutorialModes()) {
    // The belt's slot in view while the box points at it.
    if (auto* ui = module<Interface>(module_name::kInterface)) ui->inventory().InventoryAutoHideSave();
    // The player's autohide setting was saved just above. Turning it off before saving would store
    // the changed value instead.
    if (bar && bar->GetAutohide()) {
      bar->SetAutohide(false);
      bar->Show(true);
    }
  }
  double x = 0;
  const std::string hub = IntInventory::HubOf(kNewBelt);
  // If the slot is not found x stays 0 and the box is still shown. Otherwise the position is
  // rounded down to a whole number, so 612.7 becomes 612.
  if (Exists(hub)) x = std::floor(eng().scene().num(eng().scene().find(hub), engine::Prop::X));
  Set("obj_tutorial_tutor_4_2", {{"x", x}, {"y", 710}});
  engine::Json arrows = {Arrow(0, 150, 3.14)};
  // The second arrow points to the belt in the bar, so it is left out when something is already
  // being dragged. For a slot at x = 612 it stands at 612 - 450 = 162.
  if (!bar || !bar->GetDraggingObject()) arrows.push_back(Arrow(x - 450, 450, 2.7));
  // The box asks for the belt's drop: the pointer reaches the belt through its catcher.
  if (auto* ui = module<Interface>(module_name::kInterface)) ui->tutorial().TutorialLetThrough("str_tutor_4", kNewBelt);
  Tutorial("tutor_4", 573, 170, arrows);
}

// Clicks the box away for the player once the belt has been dropped, on target or not. The check
// of the current tutorial keeps a drop from dismissing some other box that happens to be up.
void RmOnhighway::AnswerTutor4() {
  if (!TutorialModes() || Done("tutor_4") || cmn().texts().tutorial.current != "tutor_4") return;
  cmn().tutorial_chain().Tutorial_Click("empty");
}

// --- the charger wire and the plugs ---------------------------------------------------------------

void RmOnhighway::LayChargerWire() {
  if (Done("clk_chargerwire")) return eng().log().debug("rm_onhighway: the charger wire has been laid");
  Seq()
      .Then([this] { Fire("clk_chargerwire_beg"); })
      .Lock()
      .Sound(level1::Sfx("aud_clk_chargerwire"))
      .Then([this] {
        auto& anim = eng().anim();
        // The fades in this step are started directly and do not hold up the sequence. They run
        // together with the Animate step that follows, over the same kWireFade, so the old wire
        // goes as the new one comes.
        if (Exists("spr_onhighway_farmer_wires_2_2"))
          anim.animate("spr_onhighway_farmer_wires_2_2", engine::Prop::Alpha, {{0, 0}, {kWireFade, 1}});
        // The old wire is made of five pictures. A picture that is missing is passed over and the
        // others still fade.
        for (int n = 1; n <= 5; ++n) {
          const std::string wire = "spr_onhighway_farmer_wire_" + std::to_string(n);
          if (Exists(wire)) anim.animate(wire, engine::Prop::Alpha, {{0, 1}, {kWireFade, 0}});
        }
      })
      .Animate("spr_onhighway_farmer_wires_2_1", engine::Prop::Alpha, {{0, 0}, {kWireFade, 1}})
      .Then([this] {
        // The acting farmer is put on his first frame and shown before the standing one is hidden,
        // in a single step, so there is no gap without him.
        SetFrame("anm_onhighway_farmer_action", 0, "func_farmer_hand");
        SetAlpha("anm_onhighway_farmer_action", 1);
        SetAlpha("anm_onhighway_farmer_2", 0);
      })
      .Frames("anm_onhighway_farmer_action", "func_farmer_hand")
      .Then([this] {
        MarkDone("clk_chargerwire");
        Fire("clk_chargerwire_end");
        cmn().Lock(0);
        // The _end handler makes this animation visible again; here it is put back on its first
        // frame.
        SetFrame("anm_onhighway_farmer_1", 0);
      })
      .Run();
}

// Plays the last plug and the battery coming to life, then closes the hood. It ends the work on
// the car, and the second dialog follows from the closing.
void RmOnhighway::ConnectPlug2() {
  if (Done("clk_onplug2")) return eng().log().debug("rm_onhighway: the second plug is connected");
  Seq()
      .Then([this] { Fire("clk_onplug2_beg"); })
      .Lock()
      .Sound(level1::Sfx("aud_clk_onplug2"))
      .Frames("anm_hood_wire_2")
      .Then([this] {
        // The wires go before the battery's animation, which is set on its first frame so that the
        // next step starts from there.
        Delete({"anm_hood_wire_1", "anm_hood_wire_2"});
        SetFrame("anm_hood_battery", 0, "func_battery");
      })
      .Frames("anm_hood_battery", "func_battery")
      .Then([this] {
        // The lock stays: the zoom's close starts the second dialog, whose start releases it.
        MarkDone("clk_onplug2");
        Fire("clk_onplug2_end");
        // ZoomClose looks for the clk_onplug2 record when the hood closes. Closing before the
        // record is made would leave the second dialog unstarted.
        common().CloseSubRoom();
      })
      .Run();
}

// --- the dialogs and the hand-over ----------------------------------------------------------------

void RmOnhighway::StartDialog1() {
  if (Done("clk_startdialogue")) return eng().log().debug("rm_onhighway: the first dialog has been held");
  Fire("clk_startdialogue_beg");
  // Recorded at the start and not at the end, so another click during the talk is turned away by
  // the test above.
  MarkDone("clk_startdialogue");
  cmn().Lock(1);
  cmn().PlayAudio("mus", "assets/levels/common/audio/aud_bells_mus", 0, false, 57);
  farmer1_->Open();
}

// Reached from Open as well as from ZoomClose, so the record is made before the dialog opens and a
// second call returns at once. It also means that a player who leaves during the talk gets the
// drive-apart video on coming back, and the talk is not repeated.
void RmOnhighway::StartDialog2() {
  if (Done("opn_onhighwaydlg")) return;
  MarkDone("opn_onhighwaydlg");
  farmer2_->Open();
}

// Plays the video and goes to the next room from its callback, so the room changes only when the
// video has ended. With after_dialog true it comes straight from the second dialog; with false it
// comes from Open, after PreOpen has already tinted the room.
void RmOnhighway::DriveApart(bool after_dialog) {
  cmn().videos().PlayFullscreenVideo(
      kDriveApartVideo,
      [this, after_dialog] {
        if (after_dialog) {
          cmn().achiev().PauseAchiev(0);
          // Keeps the finished room from showing between the end of the video and the change of
          // room.
          Tint(0);
        }
        cmn().GotoRoom(kNextRoom);
      },
      "assets/levels/level1/audio/mus/aud_vid_driveapart_mus");
}

}  // namespace game
