/*
 * Wires one outdoor room and its three zooms to the game's events, then plays the scenes those
 * events lead to. Register declares what can be taken, dropped, touched and clicked, together with
 * the _beg, _inv, _end and _tsk steps that change the scene; the methods further down build
 * sequences and fire those steps at the right moment. Progress flags, read with Done and set with
 * MarkDone or by the take and use helpers, are the shared state: they keep a scene from playing
 * twice and decide what PreOpen and Open do on a later entry. Input is locked around the long
 * scenes, so the lock and the sequence that ends it must be guarded by the same flag.
 */
#include "game/content/chapter1/rm_nearpolicedepartment/rm_nearpolicedepartment.hpp"

#include "engine/engine.hpp"
#include "game/services/int_map_impl.hpp"
#include "game/services/collectables.hpp"
#include "game/services/common_impl.hpp"
#include "game/services/dialog_buttons.hpp"
#include "game/services/input_lock.hpp"
#include "game/services/port.hpp"
#include "game/services/progress_flags.hpp"
#include "game/services/sound.hpp"
#include "game/services/texts.hpp"
#include "game/content/chapter1/level1_sounds.hpp"
#include "game/core/common.hpp"
#include "game/widgets/interface.hpp"
#include "game/core/module_names.hpp"
#include "game/core/subroom.hpp"

namespace game {

namespace {
constexpr const char* kPoliceCar = "zz_policecar";
constexpr const char* kBarrier = "zz_boombarrier";
constexpr const char* kFlagstaff = "zz_flagstaff";
// One animation object serves the first opening, the touch, the car keys and the start; the
// callers tell these apart by function name (func_xx, func_open_car, func_key).
constexpr const char* kCarAnim = "anm_policecar_car";
constexpr const char* kSheriff = "obj_nearpolicedepartment_sheriff";
constexpr const char* kSkarrow = "anm_nearpolicedepartment_skarrow";
constexpr const char* kSkarrow2 = "anm_nearpolicedepartment_skarrow_2";
// Shared by two stories: the key card deletes this crossbar for good, while the kidnapping scene
// only hides it with alpha and brings it back.
constexpr const char* kCrossbar1 = "spr_nearpolicedepartment_boombarrier_crossbar1";
constexpr const char* kFallenFlag = "anm_nearpolicedepartment_flag_2";
}  // namespace

// These three names are entered by a call from the scene and not through a drop, so no place or
// item check stands before them. FirstClick, StartCar and TakeFlag therefore each test the
// progress flags themselves and return with a debug line when called too early or twice.
RmNearpolicedepartment::RmNearpolicedepartment(Runtime& rt) : RoomModule(kName, rt, "opn_nearpolicedepartment") {
  ExposeChecked("clk_nearpolicedepartmentfirst", &RmNearpolicedepartment::FirstClick);
  ExposeChecked("clk_startcar", &RmNearpolicedepartment::StartCar);
  ExposeChecked("get_flag", &RmNearpolicedepartment::TakeFlag);
}

// sheriff1_ is empty until RegisterSheriff has built the dialog, so a query before that gets an
// empty string instead of reading an empty optional.
std::string RmNearpolicedepartment::dlg_lipsync() const { return sheriff1_ ? sheriff1_->lipsync() : std::string(); }

// --- registration ---------------------------------------------------------------------------------

void RmNearpolicedepartment::Register() {
  SubroomTable& car = Zoom(kPoliceCar);
  // Locks only for the first opening, because only then does CarOpen play a sequence that unlocks
  // again. On later openings CarOpen returns at once, so a lock taken here would stay on. Both
  // test the flag opn_policecar and must keep doing so.
  car.PreOpen = [this] {
    if (!Done("opn_policecar")) cmn().Lock(1);
  };
  car.Open = [this] { CarOpen(); };

  RegisterCar();
  RegisterBarrier();
  RegisterFlagstaff();
  RegisterRoom();
  RegisterSheriff();
  // The car starts once it is open and the barrier is up, in either order.
  UsePairs({{.first = "use_carkeys", .second = "use_keycard", .next = "clk_startcar"}});

  // A zoom's gate goes for good only once nothing is left inside it; the gates are bound once the
  // sheriff's first dialog is over.
  Closeups({{.zoom = kPoliceCar, .bind = GateBinding::Room},
            {.zoom = kBarrier, .bind = GateBinding::Room},
            {.zoom = kFlagstaff, .free_frame = true, .bind = GateBinding::Room}});

  // Each touch names as its bbt the same place object that the matching drop targets, for example
  // obj_boombarrier_use_keycard. Renaming a place means changing the touch, the drop and the
  // UsePlaceSteps call together.
  Touches({{.function = "touch_policecar_car", .sound = level1::Sfx("aud_xx_zz_policecar_car"),
            .bbt = "obj_policecar_use_carkeys", .anim = kCarAnim},
           {.function = "touch_boombarrier_terminal", .sound = level1::Sfx("aud_xx_zz_boombarrier_terminal"),
            .bbt = "obj_boombarrier_use_keycard", .anim = "anm_boombarrier_terminal"},
           {.function = "touch_flagstaff", .sound = level1::Sfx("aud_xx_zz_flagstaff_flag"),
            .bbt = "obj_flagstaff_use_policeknife", .anim = "anm_flagstaff_flag_2"}});
}

// The event names of the spinner and the drawer handle are also passed to TakeAlong in StartCar,
// so they have to stay the same in both places.
void RmNearpolicedepartment::RegisterCar() {
  PickUps({{.event = "get_umbrella", .item = "inv_umbrella", .object = "spr_policecar_umbrella", .zoom = kPoliceCar,
            .removes = {"gfx_policecar_umbrella", "spr_policecar_umbrella_sh", "spr_nearpolicedepartment_policecar_umbrella"}},
           {.event = "get_spinner2", .item = "inv_spinner", .object = "spr_policecar_spinner2", .zoom = kPoliceCar,
            .removes = {"gfx_policecar_spinner2", "spr_policecar_spinner2_sh"},
            .on_inv = [this] {
              // Uses the same key and number, spinner and 2, as GetMultyObject in on_arrive, so
              // both calls speak of one set of parts. The light on the case appears only if the
              // check passes at the _inv moment of the take.
              if (cmn().input_lock().CheckMultiObject("spinner", 2)) SetAlpha("inv_casewithsecret_star_light", 1);
            },
            .on_arrive = [this] { cmn().input_lock().GetMultyObject("spinner", 2); }},
           {.event = "get_drawerhandle", .item = "inv_drawerhandle", .object = "spr_policecar_drawerhandle",
            .zoom = kPoliceCar,
            .removes = {"gfx_policecar_drawerhandle", "spr_policecar_drawerhandle_sh"}}});
  // The start takes the two still in the car along and closes the zoom itself (StartCar).
  // The umbrella's owner in the street leaves once it is taken.
  Handlers("get_umbrella", {{"_loc", [this] { Delete("obj_street_people"); }, Under::Event, "rm_street"}});

  // Two places take the keys. The gate in the room has a zoom but no action, so nothing is used
  // there; the work and the event use_carkeys belong to the place inside the zoom.
  Drops({{.function = "use_carkeys",
          .item = "inv_carkeys",
          .places = {{.target = kCarGate, .zoom = kPoliceCar},
                     {.target = "obj_policecar_use_carkeys",
                      .action =
                          [this] {
                            // Fades the crack from alpha 1 at time 0 to alpha 0 at 0.3 beside the
                            // opening animation. The end step below also sets alpha 0 outright, so
                            // the result does not depend on this fade having run.
                            if (Exists("spr_policecar_crack"))
                              eng().anim().animate("spr_policecar_crack", engine::Prop::Alpha, {{0, 1}, {0.3, 0}});
                            Use({.event = "use_carkeys", .sound = level1::Sfx("aud_use_carkeys"), .anim = kCarAnim,
                                 .func = "func_open_car"});
                          },
                      .event = "use_carkeys",
                      .in_zoom = kPoliceCar}}}});
  UsePlaceSteps("use_carkeys", "inv_carkeys", "obj_policecar_use_carkeys", [this] {
    // Sets the car to the same function, func_open_car, that the use of the keys plays, so the
    // picture at rest agrees with the animation that led to it.
    SetFrame(kCarAnim, 400, "func_open_car");
    SetInput(kCarAnim, true);
    SetInput("obj_policecar_start_engine_bbt", true);
    // The car is drawn twice: spr_policecar_ objects belong to the zoom and
    // spr_nearpolicedepartment_ objects to the room. A change to its look has to be made in both,
    // or the two views disagree.
    SetAlpha("spr_policecar_crack", 0);
    SetAlpha("spr_nearpolicedepartment_policecar_door", 1);
    SetAlpha("spr_nearpolicedepartment_policecar_police_text", 0);
    SetAlpha("spr_nearpolicedepartment_policecar_crack", 0);
  });

  // The hint points at obj_policecar_clk_startcar, which is shown by the key card's end step in
  // the barrier zoom and deleted again by the _beg step below.
  Hint("clk_startcar", {.type = "click", .zz = kPoliceCar, .zz_gate = kCarGate, .use_place = "obj_policecar_clk_startcar"});
  // StartCar fires these in the order _beg, _end, _tsk. The click place goes in _beg, before the
  // animation, so it cannot be clicked again while the engine start is playing.
  Handlers("clk_startcar",
           {{"_beg", [this] { Delete("obj_policecar_clk_startcar"); }},
            {"_end",
             [this] {
               // Takes away the standing car with its open door, and the barrier's touch area that
               // the key card had shown, before the second car picture is made visible.
               Delete({"anm_nearpolicedepartment_car_1", "spr_nearpolicedepartment_policecar_door",
                       "obj_nearpolicedepartment_barrier_bbt"});
               SetAlpha("anm_nearpolicedepartment_car_2", 1);
               // The keys had set the police text and the crack in the room to alpha 0 while the
               // door stood open; both return to 1 to go with the second car picture.
               SetAlpha("spr_nearpolicedepartment_policecar_police_text", 1);
               SetAlpha("spr_nearpolicedepartment_policecar_crack", 1);
               // The way to the bridge appears here and not when the barrier goes up, so it needs
               // the whole chain: keys, key card and engine start.
               Show(kBridgeGate);
               Light("grm_nearpolicedepartment_bridge_focus");
             }},
            {"_tsk",
             [this] {
               // The room's task count on the map drops once the car has started. Without a loaded
               // map module this is skipped and the rest of the start is unaffected.
               if (auto* map = module<IntMapImpl>(IntMapImpl::kObject)) map->DecreaseRoomTasks(kName);
             },
             Under::Both, kInstant, kInstant}});

  Handlers("opn_policecar", {{"",
                              [this] {
                                // Runs from CarOpen after the first animation is over. It shows
                                // the crack in both views and puts the car back to frame 0 of
                                // func_xx, ready for touches and the keys.
                                SetAlpha("spr_policecar_crack", 1);
                                SetAlpha("spr_nearpolicedepartment_policecar_crack", 1);
                                SetFrame(kCarAnim, 0, "func_xx");
                              },
                              Under::Event}});
}

// The barrier is one half of the car start: its end step reaches into the car's zoom and shows the
// place where the engine can be clicked.
void RmNearpolicedepartment::RegisterBarrier() {
  PickUps({{.event = "get_hook", .item = "inv_hook", .object = "spr_boombarrier_hook", .zoom = kBarrier,
            .composite = true,
            .removes = {"gfx_boombarrier_hook", "anm_boombarrier_hook", "spr_nearpolicedepartment_boombarrier_hook"}}});
  Drops({{.function = "use_keycard",
          .item = "inv_keycard",
          .places = {{.target = kBarrierGate, .zoom = kBarrier},
                     {.target = "obj_boombarrier_use_keycard",
                      .action =
                          [this] {
                            Use({.event = "use_keycard",
                                 .sound = level1::Sfx("aud_use_keycard"),
                                 .play =
                                     [this](Sequence& s) {
                                       // Hiding the terminal is a step of the sequence, so it
                                       // happens just before the barrier's frames. A plain call
                                       // here would hide it while the sequence is still being put
                                       // together.
                                       s.Then([this] { SetAlpha("anm_boombarrier_terminal", 0); })
                                           .Frames("anm_boombarrier_barrier");
                                     },
                                 .then = [this] { common().CloseSubRoom(); }});
                          },
                      .event = "use_keycard",
                      .in_zoom = kBarrier}}}});
  UsePlaceSteps("use_keycard", "inv_keycard", "obj_boombarrier_use_keycard", [this] {
    // One crossbar is exchanged for the other in the room. The first is deleted, the second was
    // there all along and only becomes visible.
    Delete(kCrossbar1);
    Show("obj_nearpolicedepartment_barrier_bbt");
    // Shown even if the car is still shut. StartCar tests use_carkeys as well, so a click that
    // comes too soon changes nothing.
    Show("obj_policecar_clk_startcar");
    SetAlpha("spr_nearpolicedepartment_boombarrier_crossbar2", 1);
  });
}

void RmNearpolicedepartment::RegisterFlagstaff() {
  // CutFlag passes the event name get_tape to TakeAlong, so a tape left on the staff is collected
  // under this same record.
  PickUps({{.event = "get_tape", .item = "inv_tape", .object = "spr_flagstaff_tape", .zoom = kFlagstaff,
            .removes = {"gfx_flagstaff_tape", "spr_flagstaff_tape_sh", "spr_nearpolicedepartment_flagstaff_tape"}}});

  // The flag is folded before it flies in (TakeFlag); its record points at the loose flag.
  Hint("get_flag", {.type = "get", .zz = kFlagstaff, .zz_gate = kFlagstaffGate, .get_obj = "obj_flagstaff_flag_get"});
  Handlers("get_flag",
           {{"_inv",
             [this] {
               // The flight starts from the folded flag, which TakeFlag has just faded in and
               // turned, and not from the object the hint points at.
               AddItem("inv_flag", "spr_flagstaff_flag_2");
             },
             Under::Event, kInstant},
            {"_end",
             [this] {
               // Clears the loose flag in the zoom and the fallen flag in the room together.
               // PreOpen tests get_flag and Exists(kFallenFlag) before animating the latter, so it
               // stays quiet after this.
               Delete({"anm_flagstaff_flag", "obj_flagstaff_flag_get", "spr_flagstaff_flag_1_bl", "spr_flagstaff_flag_2_bl",
                       kFallenFlag});
             },
             Under::Event}});

  Drops({{.function = "use_policeknife",
          .item = "inv_policeknife",
          .places = {{.target = kFlagstaffGate, .zoom = kFlagstaff, .free_frame = true},
                     {.target = "obj_flagstaff_use_policeknife",
                      .action = [this] { CutFlag(); },
                      .event = "use_policeknife",
                      .in_zoom = kFlagstaff}}}});
  // This form takes a list of places, needed because two objects are tied to the use: the drop
  // target and the first flag picture.
  UsePlaceSteps({.event = "use_policeknife",
                 .item = "inv_policeknife",
                 .places = {"obj_flagstaff_use_policeknife", "anm_flagstaff_flag_1"},
                 .end = [this] {
                   // In the room the hoisted flag and rope 2 give way to rope 3 and the fallen
                   // flag, while the zoom keeps anm_flagstaff_flag_2 in func_use_knife, the
                   // function CutFlag played.
                   Delete({"anm_nearpolicedepartment_flag", "spr_nearpolicedepartment_flagstaff_rope_2"});
                   SetFrame("anm_flagstaff_flag_2", 400, "func_use_knife");
                   SetInput("anm_flagstaff_flag_2", true);
                   SetAlpha("spr_nearpolicedepartment_flagstaff_rope_3", 1);
                   SetAlpha(kFallenFlag, 1);
                 }});
}

void RmNearpolicedepartment::RegisterRoom() {
  Hint("clk_nearpolicedepartmentfirst",
       {.type = "click", .use_place = "obj_nearpolicedepartment_clk_nearpolicedepartmentfirst_2"});
  Handlers("clk_nearpolicedepartmentfirst",
           {{"_beg",
             [this] {
               // Both click areas go before the dialog opens. FirstClick also tests its flag, so a
               // repeated call is refused even if it does not come from these objects.
               Delete({"obj_nearpolicedepartment_clk_nearpolicedepartmentfirst",
                       "obj_nearpolicedepartment_clk_nearpolicedepartmentfirst_2"});
             }},
            {"_end",
             [this] {
               // The sheriff is also deleted in the dialog's closing. Naming him here as well
               // keeps the end state complete without relying on how the dialog was left.
               Delete({"obj_nearpolicedepartment_dialog_sheriff1", kSheriff});
               Show("obj_nearpolicedepartment_use_ropewithhook");
               SetInput("obj_nearpolicedepartment_door_bbt", true);
               SetFrame(kSkarrow, 400);
               // This is the moment the gates declared with GateBinding::Room start to work. A
               // zoom added to Closeups with that binding has to be added to this list too, or its
               // gate would not be bound here.
               for (const char* zoom : {kPoliceCar, kBarrier, kFlagstaff}) BindCloseup(zoom);
             }},
            {"_tsk",
             [this] {
               // FirstClick fires this at the click, while the task is shown to the player only
               // when DialogEnd calls ShowGlobalTask. The number is thus in place before it is
               // displayed.
               GlobalTask(5);
               cmn().collectables().ChangeRoomMiniback(kName, 2);
             },
             Under::Both, kInstant, kInstant}});

  // The rope is used straight in the room, so it has a single place with neither a gate nor a
  // zoom.
  Drops({{.function = "use_ropewithhook",
          .item = "inv_ropewithhook",
          .places = {{.target = "obj_nearpolicedepartment_use_ropewithhook",
                      .action =
                          [this] {
                            // Two objects play the hook: the _use animation for the throw, then
                            // the hanging hook set to frame 0. The end step below deletes the
                            // first, makes the second visible and opens the way into the station.
                            Use({.event = "use_ropewithhook",
                                 .sound = level1::Sfx("aud_use_ropewithhook"),
                                 .anim = "anm_nearpolicedepartment_hook_use",
                                 .then = [this] { SetFrame("anm_nearpolicedepartment_hook", 0); }});
                          },
                      .event = "use_ropewithhook"}}}});
  UsePlaceSteps("use_ropewithhook", "inv_ropewithhook", "obj_nearpolicedepartment_use_ropewithhook", [this] {
    Delete("anm_nearpolicedepartment_hook_use");
    Show(kStationGate);
    SetAlpha("anm_nearpolicedepartment_hook", 1);
    Light("grm_nearpolicedepartment_policedepartment_focus");
  });

  Handlers("opn_nearpolicedepartment", {{"",
                                         [this] {
                                           if (auto* map = module<IntMapImpl>(IntMapImpl::kObject)) map->OpenRoom(kName);
                                         },
                                         Under::Event, kInstant}});
  // Kidnapping fires this after its zoom out, so the figure is removed only when its animation is
  // finished.
  Handlers("opn_nearpolicedepartmentscare", {{"", [this] { Delete(kSkarrow2); }, Under::Event}});
}

void RmNearpolicedepartment::RegisterSheriff() {
  Dialog(sheriff1_, CharacterDialogDesc{
          .place = "nearpolicedepartment",
          .dialog = "sheriff1",
          .phrases = {{"dlg_sheriff1_phrase_1", level1::Voc("aud_1lvl_sheriff_1_voc"), 5.4,
                       "vid_nearpolicedepartment_dialog_sheriff1_lipsync1"},
                      {"dlg_sheriff1_phrase_2", level1::Voc("aud_1lvl_rick_8_voc"), 8.7, ""},
                      {"dlg_sheriff1_phrase_3", level1::Voc("aud_1lvl_sheriff_2_voc"), 8.2,
                       "vid_nearpolicedepartment_dialog_sheriff1_lipsync2"},
                      {"dlg_sheriff1_phrase_4", level1::Voc("aud_1lvl_rick_9_voc"), 8.4, ""},
                      {"dlg_sheriff1_phrase_5", level1::Voc("aud_1lvl_sheriff_3_voc"), 10,
                       "vid_nearpolicedepartment_dialog_sheriff1_lipsync3"}},
          .closing =
              [this](Sequence& s, bool skipped) {
                // The sheriff goes back through the door: a skip removes him at once, the end once
                // his walk is over.
                if (skipped) Delete(kSheriff);
                s.Sound(level1::Sfx("aud_rm_nearpolicedepartment_sheriff_door"))
                    .Frames("anm_nearpolicedepartment_dialog_sheriff1_body", "func_sheriff_out");
                if (!skipped) s.Then([this] { Delete(kSheriff); });
                // The fade joins the same sequence as the door sound and the walk, so Appearance
                // adds its steps after it and the villain comes once the dialog is being put away.
                sheriff1_->FadeOut(s);
                Appearance(s);
              },
          .finish = [this](bool skipped) { DialogEnd(skipped); }});
}

// --- lifecycle ------------------------------------------------------------------------------------

void RmNearpolicedepartment::PreOpen() {
  auto& sound = cmn().sound();
  Ambience(kAmbience);
  // Asked for after Ambience, so the running car is the later request. StartCar starts this sound
  // itself; this line covers entries made after that.
  if (Done("clk_startcar")) sound.PlayAudio("env", kCarAmbience);
  // The same condition as in Open. KidnappingSetUp locks input and Kidnapping unlocks it, so if
  // the two tests differed the room could stay locked or the scene could play without its
  // preparation.
  if (Done("get_policeknife") && !Done("opn_nearpolicedepartmentscare")) KidnappingSetUp();
  // The fallen flag moves only between the cut and the take. CutFlag starts it the first time;
  // leaving and coming back needs this restart.
  if (Done("use_policeknife") && !Done("get_flag") && Exists(kFallenFlag)) eng().anim().play_frames(kFallenFlag, "");
  auto& bonus = cmn().collectables();
  if (bonus.IsMorphAvailible(4)) bonus.AnimMorphObject(4);
}

void RmNearpolicedepartment::Open() {
  // Runs first and is told not to unlock, so the lock taken by KidnappingSetUp is left for the
  // scene's own sequence to release.
  RunOpening({.event = "opn_nearpolicedepartment", .task_panel = false, .unlock = false});
  if (Done("get_policeknife") && !Done("opn_nearpolicedepartmentscare")) Kidnapping();
}

// --- the sheriff and the villain ------------------------------------------------------------------

void RmNearpolicedepartment::FirstClick() {
  // The flag is set before the dialog opens, not at its end, so a second call is turned away here
  // even while the sheriff is still talking.
  if (Done("clk_nearpolicedepartmentfirst"))
    return eng().log().debug("rm_nearpolicedepartment: the sheriff's dialog has been held");
  // The _beg and _tsk steps run now; _end waits for DialogEnd, because it deletes the sheriff and
  // binds the gates.
  Fire("clk_nearpolicedepartmentfirst_beg");
  Fire("clk_nearpolicedepartmentfirst_tsk", kInstant);
  MarkDone("clk_nearpolicedepartmentfirst");
  cmn().Lock(1);
  cmn().PlayAudio("mus", kBells, 0, false, kBellsTime);
  sheriff1_->Open();
}

// Moves the whole room from one scale and position to another. For example, (1.5, 1, -590, 0, 0,
// 0) shrinks it from 1.5 to 1 while X runs from -590 to 0 and Y stays at 0.
void RmNearpolicedepartment::RoomZoom(Sequence& s, double from_scale, double to_scale, double x0, double y0, double x1,
                                      double y1, int ease) {
  // The numbers are captured by copy because the step runs after RoomZoom has returned; references
  // to its parameters would no longer be valid.
  s.Then([=, this] {
    if (!Exists(kName)) return;
    auto& anim = eng().anim();
    anim.animate(kName, engine::Prop::ScaleX, {{0, from_scale}, {kZoomTime, to_scale, ease}});
    anim.animate(kName, engine::Prop::ScaleY, {{0, from_scale}, {kZoomTime, to_scale, ease}});
    anim.animate(kName, engine::Prop::Y, {{0, y0}, {kZoomTime, y1, ease}});
  });
  // X goes through the sequence itself, so the steps after the zoom wait for it. The other three
  // are started in the step before and take the same kZoomTime, so all four end together.
  s.Animate(kName, engine::Prop::X, {{0, x0}, {kZoomTime, x1, ease}});
}

void RmNearpolicedepartment::Appearance(Sequence& s) {
  s.Sound(level1::Sfx("aud_rm_nearpolicedepartment_anim_scare_1"));
  // The zoom in is only started in this step and not waited for, so the villain's frames begin
  // while the picture is still growing.
  s.Then([this] {
    if (!Exists(kName)) return;
    auto& anim = eng().anim();
    anim.animate(kName, engine::Prop::ScaleX, {{0, 1}, {kZoomTime, kZoomScale, engine::kEaseIn}});
    anim.animate(kName, engine::Prop::ScaleY, {{0, 1}, {kZoomTime, kZoomScale, engine::kEaseIn}});
    anim.animate(kName, engine::Prop::X, {{0, 0}, {kZoomTime, -590, engine::kEaseIn}});
  });
  s.Frames(kSkarrow);
  // The start values must repeat the end values of the zoom in, scale 1.5 and X -590, or the room
  // would jump before it moves back.
  RoomZoom(s, kZoomScale, 1, -590, 0, 0, 0, engine::kEaseOut);
}

// A skipped dialog and a full one end alike, so the argument is unnamed. The _end step comes
// first, so the gates are bound before the text and the task appear.
void RmNearpolicedepartment::DialogEnd(bool) {
  Fire("clk_nearpolicedepartmentfirst_end");
  cmn().texts().ShowBbt("nearpolicedepartment_after_dialog");
  ShowGlobalTask();
  cmn().PlayAudio("mus", kAppearMusic, 0, false, kAppearTime);
}

// Runs before the room is open, so the figure is already in place and the crossbar already hidden
// when Kidnapping starts.
void RmNearpolicedepartment::KidnappingSetUp() {
  cmn().Lock(1);
  SetAlpha(kSkarrow2, 1);
  SetAlpha(kCrossbar1, 0);
}

void RmNearpolicedepartment::Kidnapping() {
  // Set before the sequence, so PreOpen and Open no longer choose this scene. The event of the
  // same name is fired only at the end, when the figure can go.
  MarkDone("opn_nearpolicedepartmentscare");
  Sequence s = Seq();
  s.Sound(level1::Sfx("aud_rm_nearpolicedepartment_anim_kidnapping"));
  s.Then([this] {
    if (!Exists(kName)) return;
    auto& anim = eng().anim();
    anim.animate(kName, engine::Prop::ScaleX, {{0, 1}, {kZoomTime, kZoomScale, engine::kEaseIn}});
    anim.animate(kName, engine::Prop::ScaleY, {{0, 1}, {kZoomTime, kZoomScale, engine::kEaseIn}});
    anim.animate(kName, engine::Prop::X, {{0, 0}, {kZoomTime, 73, engine::kEaseIn}});
    // Unlike the first appearance, this zoom moves in Y too, so the zoom out below has to start
    // from both 73 and -197.
    anim.animate(kName, engine::Prop::Y, {{0, 0}, {kZoomTime, -197, engine::kEaseIn}});
  });
  s.Frames(kSkarrow2);
  s.Then([this] { cmn().PlayAudio("mus", kScareMusic, 0, false, kScareTime); });
  RoomZoom(s, kZoomScale, 1, 73, -197, 0, 0, engine::kEaseOut);
  // Releases the lock from KidnappingSetUp, and only then removes the figure, shows the text and
  // gives the crossbar its alpha back.
  s.Unlock().Then([this] {
    Fire("opn_nearpolicedepartmentscare");
    cmn().texts().ShowBbt("nearpolicedepartment_after_scare");
    SetAlpha(kCrossbar1, 1);
  });
  // Nothing above has played yet; the calls on s only queue steps, and Run starts them.
  s.Run();
}

// --- the zooms ------------------------------------------------------------------------------------

void RmNearpolicedepartment::CarOpen() {
  // A later opening stops here, before any sequence, which is why the zoom's PreOpen takes no lock
  // for it.
  if (Done("opn_policecar")) return;
  MarkDone("opn_policecar");
  Seq()
      .Sound(level1::Sfx("aud_rm_nearpolicedepartment_anim_scare_2"))
      .Frames(kCarAnim)
      .Unlock()
      .Then([this] {
        // Fired after the frames, since its handler shows the crack and resets the car's picture,
        // which would cut into the animation if done sooner.
        Fire("opn_policecar");
        cmn().texts().ShowBbt("policecar_open");
      })
      .Run();
}

void RmNearpolicedepartment::StartCar() {
  if (Done("clk_startcar")) return eng().log().debug("rm_nearpolicedepartment: the car has been started");
  // Both halves are tested here although the click place appears with the key card alone: with the
  // barrier up and the keys unused, a click is only logged.
  if (!Done("use_keycard") || !Done("use_carkeys"))
    return eng().log().debug("rm_nearpolicedepartment: the car starts once the barrier is up and the car open");
  Fire("clk_startcar_beg");
  Sequence s = Seq();
  s.Lock().Sound(level1::Sfx("aud_clk_startcar")).Then([this] {
    // The items still in the car come along.
    TakeAlong("get_spinner2");
    // Taken while the zoom is still open, ahead of the frames and the CloseSubRoom that ends the
    // sequence, so the items are collected from where they lie.
    TakeAlong("get_drawerhandle");
  });
  s.Frames(kCarAnim, "func_key");
  s.Then([this] {
    // The flag is set before the steps are fired, so a handler that asks for it already finds the
    // car started. From then on PreOpen adds the car's sound.
    MarkDone("clk_startcar");
    Fire("clk_startcar_end");
    Fire("clk_startcar_tsk", kInstant);
  });
  s.Unlock().Then([this] {
    common().CloseSubRoom();
    cmn().PlayAudio("env", kCarAmbience);
  });
  s.Run();
}

void RmNearpolicedepartment::CutFlag() {
  Use({.event = "use_policeknife",
       .play =
           [this](Sequence& s) {
             // The tape still on the staff comes off first.
             s.Then([this] {
                // Taking the tape is the first step of the sequence, so it is off the staff before
                // the knife's sound and frames begin.
                TakeAlong("get_tape");
              })
                 .Sound(level1::Sfx("aud_use_policeknife"))
                 .Frames("anm_flagstaff_flag_2", "func_use_knife")
                 .Then([this] {
                   // Sets the room's own fallen flag moving while the player is still in the zoom,
                   // so it is in motion when the zoom is left.
                   if (Exists(kFallenFlag)) eng().anim().play_frames(kFallenFlag, "");
                 });
           }});
}

void RmNearpolicedepartment::TakeFlag() {
  if (Done("get_flag")) return eng().log().debug("rm_nearpolicedepartment: the flag has been taken");
  // Without the cut there is no loose flag to fold, so the call ends before it locks input or
  // plays a sound.
  if (!Done("use_policeknife")) return eng().log().debug("rm_nearpolicedepartment: the flag is still tied to its staff");
  Sequence s = Seq();
  s.Lock().Sound(level1::Sfx("aud_zz_flagstaff_fold_flag")).Then([this] {
    auto& anim = eng().anim();
    // The loose flag fades out over 0.5 while the folded one fades in over the same 0.5, which
    // makes a cross-fade; the two _bl sprites are gone sooner, at 0.3.
    if (Exists("anm_flagstaff_flag")) anim.animate("anm_flagstaff_flag", engine::Prop::Alpha, {{0, 1}, {0.5, 0}});
    for (const char* o : {"spr_flagstaff_flag_1_bl", "spr_flagstaff_flag_2_bl"})
      if (Exists(o)) anim.animate(o, engine::Prop::Alpha, {{0, 1}, {0.3, 0}});
  });
  s.Animate("spr_flagstaff_flag_2", engine::Prop::Alpha, {{0, 0}, {0.5, 1}});
  s.Unlock().Then([this] {
    // The angle is rewritten before Take, because Take leads to the _inv step, which hands this
    // sprite to AddItem.
    if (Exists("spr_flagstaff_flag_2"))
      Set("spr_flagstaff_flag_2", {{"angle", eng().scene().field_angle("spr_flagstaff_flag_2")}});
    Take("get_flag");
    common().CloseSubRoom();
  });
  s.Run();
}

// --- shared steps ---------------------------------------------------------------------------------

void RmNearpolicedepartment::Light(const std::string& highlight) {
  // Acts only if the port module is loaded and reports 1 as portable; otherwise the highlight is
  // skipped and the gate shown by the caller works without it.
  auto* port = module<Port>(module_name::kPort);
  if (port && port->isPortable() == 1) port->GrmEventLightOn(highlight);
}

}  // namespace game
