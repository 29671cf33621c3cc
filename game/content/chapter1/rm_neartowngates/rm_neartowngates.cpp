/*
 * Sets up a room with three zooms, plays the arrival scene and shows the tutorials that belong to
 * it. Registration ties each item to a zoom's gate and to the place inside where it works, and
 * gives most of those places a touch reaction. On the first visit PreOpen locks input and Open
 * runs Arrive, which unlocks it, fires the arrival's steps and goes on to the bonus tutorials;
 * other visits go to those tutorials directly. Inventory tutorials run on a separate path: a timer
 * delays them, and they check again that the item is still there before showing.
 */
#include "game/content/chapter1/rm_neartowngates/rm_neartowngates.hpp"

#include <cmath>

#include "engine/engine.hpp"
#include "engine/input.hpp"
#include "engine/services.hpp"
#include "engine/timers.hpp"
#include "game/services/int_map_impl.hpp"
#include "game/services/collectables.hpp"
#include "game/services/port.hpp"
#include "game/services/progress_flags.hpp"
#include "game/services/sound.hpp"
#include "game/services/texts.hpp"
#include "game/content/chapter1/inventory1/inventory1.hpp"
#include "game/content/chapter1/level1_sounds.hpp"
#include "game/core/common.hpp"
#include "game/core/exposed_args.hpp"
#include "game/widgets/int_inventory.hpp"
#include "game/widgets/interface.hpp"
#include "game/core/module_names.hpp"
#include "game/core/saved_state.hpp"
#include "game/core/subroom.hpp"

namespace game {

namespace {
constexpr const char* kHammer = "inv_clawhammer";
constexpr const char* kLadderCloseup = "inv_complex_brokenladder";
// This place lies in an inventory close-up and not in the room, yet the claw hammer's drop is
// declared here with the room's own uses.
constexpr const char* kLadderHammerPlace = "obj_complex_brokenladder_use_clawhammer3";

// Packs one arrow in the form TutorialShow gets: Arrow(60, -140, -0.5) gives pos_x 60, pos_y -140
// and ang -0.5. Callers wrap it in an array.
engine::Json Arrow(double x, double y, double ang) { return {{"pos_x", x}, {"pos_y", y}, {"ang", ang}}; }

// Entry 1 of a saved list of bonus flags is 0 (or the list is missing): the bonus is still there.
bool FirstBonusThere(const engine::Json& vy, const char* field) {
  // A save that is not an object, lacks the field or holds an empty list counts as nothing
  // collected yet, so the tutorial may still be shown.
  if (!vy.is_object()) return true;
  auto it = vy.find(field);
  if (it == vy.end() || !it->is_array() || it->empty()) return true;
  // Only the first entry is looked at: [1, 0] gives false, [0, 1] gives true.
  return engine::to_int((*it)[0]) != 1;
}
}  // namespace

RmNeartowngates::RmNeartowngates(Runtime& rt)
    : RoomModule(kName, rt, "opn_neartowngates"),
      rick_note_(rt, {.pages = NotePages::Numbered("obj_rickscar_note_", kNotePages), .turn_sound = kPageSound,
                      .fade = kPageFade}) {
  ExposeChecked("rickscar_open_note", &RmNeartowngates::OpenRickNote);
  // The page is a required argument and is checked against 1 to kNotePages - 1 before TurnRickPage
  // runs; with four pages, for example, 1 to 3 would pass.
  ExposeChecked("rickscar_turn_page", &RmNeartowngates::TurnRickPage,
                {.names = {"the page"}, .required = 1, .ranges = {{{1, kNotePages - 1}}}});
}

// --- registration ---------------------------------------------------------------------------------

void RmNeartowngates::Register() {
  RegisterWall();
  RegisterCar();
  RegisterShield();
  RegisterRoom();
  // Each zoom's gate closes only once nothing is left inside it: every take, use and click of
  // the zoom, so no item or place is shut away for good. The layout binds the gates.
  Closeups({{.zoom = kWall, .bind = GateBinding::Layout},
            {.zoom = kCar, .bind = GateBinding::Layout, .remove = false},
            {.zoom = kShield, .bind = GateBinding::Layout, .remove = false}});
}

void RmNeartowngates::RegisterRoom() {
  const std::string shield_use = "obj_shieldwithname_use_";
  // One item can have several places. The hammer's function is use_clawhammer, but its uses have
  // separate events, so each keeps its own progress. Gate entries carry only a zoom and no action.
  // The ladder place also needs use_nails and use_planks first.
  Drops({
      {.function = "use_clawhammer",
       .item = kHammer,
       .places = {{.target = kShieldGate, .zoom = kShield, .free_frame = true},
                  {.target = "obj_shieldwithname_use_clawhammer1",
                   .action = [this] {
                     // The nails are collected as soon as the hammer's animation ends, through
                     // .then. The use is told not to fire its _inv step, as are the boards below;
                     // the hammer has other places where it is needed.
                     Use({.event = "use_clawhammer1", .sound = level1::Sfx("aud_use_clawhammer1"), .anim = "anm_shieldwithname_nails",
                          .func = "func_use_hammer", .fire_inv = false, .then = [this] { GetNails3(); }});
                   },
                   .event = "use_clawhammer1", .in_zoom = kShield},
                  {.target = kWallGate, .zoom = kWall},
                  {.target = "obj_wall_use_clawhammer2",
                   .action = [this] {
                     Use({.event = "use_clawhammer2", .sound = level1::Sfx("aud_use_clawhammer2"), .anim = "anm_wall_boards",
                          .func = "func_hammer", .fire_inv = false, .then = [this] { GetNails6(); }});
                   },
                   .event = "use_clawhammer2", .in_zoom = kWall},
                  {.target = kLadderHammerPlace,
                   .needs = {"use_nails", "use_planks"},
                   .action = [this] { HammerTheLadder(); },
                   .closeup = true}}},
      {.function = "use_ladder",
       .item = "inv_ladder",
       .places = {{.target = kWallGate, .zoom = kWall},
                  {.target = "obj_wall_use_ladder",
                   .action = [this] {
                     // The ladder's animation goes on from the frame now on screen instead of
                     // jumping back to the start; if the object is missing, the start is 0.
                     Use({.event = "use_ladder", .sound = level1::Sfx("aud_use_ladder"), .anim = "anm_wall_ladder",
                          .start = Exists("anm_wall_ladder") ? double(eng().anim().shown_frame("anm_wall_ladder")) : 0.0,
                          .then = [this] { common().CloseSubRoom(); }});
                   },
                   .event = "use_ladder", .in_zoom = kWall}}},
      {.function = "use_pencil",
       .item = "inv_pencil",
       .places = {{.target = kCarGate, .zoom = kCar, .free_frame = true},
                  {.target = "obj_rickscar_use_pencil",
                   .action = [this] {
                     Use({.event = "use_pencil", .sound = level1::Sfx("aud_use_pencil"), .anim = "anm_rickscar_bag",
                          .func = "func_open_bag"});
                   },
                   .event = "use_pencil", .in_zoom = kCar}}},
      {.function = "use_pin",
       .item = "inv_pin",
       .places = {{.target = kCarGate, .zoom = kCar, .free_frame = true},
                  {.target = "obj_rickscar_use_pin",
                   .action = [this] {
                     Use({.event = "use_pin", .sound = level1::Sfx("aud_use_pin"), .anim = "anm_rickscar_compartment",
                          .func = "func_use_pin"});
                   },
                   .event = "use_pin", .in_zoom = kCar}}},
      {.function = "use_deodorant",
       .item = "inv_deodorant",
       .places = {{.target = kShieldGate, .zoom = kShield, .free_frame = true},
                  {.target = shield_use + "deodorant",
                   .action = [this] { UseOnWeb("use_deodorant", "use_lighter"); },
                   .event = "use_deodorant", .in_zoom = kShield}}},
      {.function = "use_bicyclehorn",
       .item = "inv_bicyclehorn",
       .places = {{.target = kShieldGate, .zoom = kShield, .free_frame = true},
                  {.target = shield_use + "bicyclehorn",
                   .action = [this] {
                     Use({.event = "use_bicyclehorn", .sound = level1::Sfx("aud_use_bicyclehorn"),
                          .anim = "anm_shieldwithname_raven", .func = "func_us_horn"});
                   },
                   .event = "use_bicyclehorn", .in_zoom = kShield}}},
      {.function = "use_lighter",
       .item = "inv_lighter",
       .places = {{.target = kShieldGate, .zoom = kShield, .free_frame = true},
                  {.target = shield_use + "lighter",
                   .action = [this] { UseOnWeb("use_lighter", "use_deodorant"); },
                   .event = "use_lighter", .in_zoom = kShield}}},
  });

  // A helper for the plain touches. func and idle default to empty, so only a touch with its own
  // animation functions, such as the raven, has to name them.
  auto touch = [this](const char* function, std::string sound, std::string bbt, std::string anim, std::string func = "",
                      std::string idle = "") {
    // The strings are captured by copy because the exposed function is called long after
    // RegisterRoom has returned and its parameters are gone.
    expose(function, [this, sound, bbt, anim, func, idle](const engine::Args&) {
      Flavour(sound, bbt, anim, func, idle);
      return engine::Json();
    });
  };
  touch("touch_gates", level1::Sfx("aud_xx_rm_neartowngates_gate"), "neartowngates_gate_closed", "anm_neartowngates_gate_1");
  touch("touch_wall_boards", level1::Sfx("aud_xx_zz_wall_boards"), "obj_wall_use_clawhammer2", "anm_wall_boards");
  touch("touch_shieldwithname_nails", level1::Sfx("aud_xx_zz_shieldwithname_nails"), "obj_shieldwithname_use_clawhammer1",
        "anm_shieldwithname_nails");
  touch("touch_shieldwithname_raven", level1::Sfx("aud_xx_zz_shieldwithname_raven"), "obj_shieldwithname_use_bicyclehorn",
        "anm_shieldwithname_raven", "func_xx_crv", "func_anm_crv");
  touch("touch_rickscar_bag", level1::Sfx("aud_xx_zz_rickscar_bag"), "obj_rickscar_use_pencil", "anm_rickscar_bag");
  touch("touch_rickscar_compartment", level1::Sfx("aud_xx_zz_rickscar_compartment"), "obj_rickscar_use_pin",
        "anm_rickscar_compartment");
  // The web takes two items, so the caller's number picks the place the reaction refers to: 1
  // means the deodorant, any other accepted number the lighter.
  expose("touch_shieldwithname_web", [this](const engine::Args& a) {
    const int num = args::Integer(a, 0, 1, "touch_shieldwithname_web: the number");
    Flavour(level1::Sfx("aud_xx_zz_shieldwithname_web"),
            num == 1 ? "obj_shieldwithname_use_deodorant" : "obj_shieldwithname_use_lighter", "anm_shieldwithname_web",
            "func_xx_web", "func_anm_web");
    return engine::Json();
  });
  // The two nail methods are run by the hammer uses above; exposing them lets them be called by
  // name as well.
  ExposeChecked("get_nails3", &RmNeartowngates::GetNails3);
  ExposeChecked("get_nails6", &RmNeartowngates::GetNails6);

  // The arrival: the map and the global task at once, the gates' arrived look in the room.
  Handlers("opn_neartowngates",
           {{"",
             [this] {
               // The map is optional: without it the rooms are neither blocked nor opened there,
               // but the global task below is still set.
               if (auto* map = module<IntMapImpl>(IntMapImpl::kObject)) {
                 map->BlockRoom("rm_onhighway");
                 map->OpenRoom(kName);
               }
               GlobalTask(2);
             },
             Under::Event, kInstant},
            {"",
             [this] {
               Attach("anm_neartowngates_fog", "obj_neartowngates_fog");
               Attach("anm_neartowngates_fire", "obj_neartowngates_fire");
               // The ghost gate plays the arrival animation in Arrive. Once that is over it is
               // deleted and the real gate, until then not shown at full alpha, takes its place.
               Delete("anm_neartowngates_gate_1_ghost");
               SetAlpha("anm_neartowngates_gate_1", 1);
             },
             Under::Event}});
  // The highway is never entered again.
  RoomsCloseForGood({{.event = "opn_neartowngates", .rooms = {"rm_onhighway"}}});
}

// --- lifecycle ------------------------------------------------------------------------------------

void RmNeartowngates::PreOpen() {
  auto& sound = cmn().sound();
  Ambience(kAmbience);
  // Covers returns to the room between the arrival and the first visit to the street. On the
  // arrival itself the flag is not yet set, so Arrive starts this sound after its animation.
  if (Done("opn_neartowngates") && !Done("opn_street")) sound.PlayAudio("env", kFireAmbience);
  if (FirstEntry()) {
    // Arrive releases this lock with Lock(0). The morph object is left alone on this path, and
    // Arrive starts it once the gates are done.
    cmn().Lock(1);
  } else if (cmn().collectables().IsMorphAvailible(1)) {
    cmn().collectables().AnimMorphObject(1);
  }
}

void RmNeartowngates::Open() {
  // A first entry whose arrival is already marked done goes to the tutorials and does not replay
  // the scene.
  if (FirstEntry() && !Done("opn_neartowngates")) Arrive();
  else BonusTutorials();
  // Shown once, on the first opening after the street has been visited; the second flag exists
  // only to remember that.
  if (Done("opn_street") && !Done("opn_neartowngatesafterstreet")) {
    MarkDone("opn_neartowngatesafterstreet");
    cmn().texts().ShowBbt("neartowngates_open_gate");
  }
}

void RmNeartowngates::Arrive() {
  // Marked before the sequence is built, while the event's steps wait for the end of the frames,
  // since they delete the ghost that is being animated.
  MarkDone("opn_neartowngates");
  cmn().PlayAudio("snd", level1::Sfx("aud_rm_neartowngates_anim_gates"));
  cmn().PlayAudio("mus", kArrivalMusic);
  Seq()
      .Frames("anm_neartowngates_gate_1_ghost")
      .Then([this] {
        cmn().Lock(0);
        // Has to come before ShowGlobalTask, because the handler of this event is what sets the
        // global task to 2.
        Fire("opn_neartowngates");
        cmn().texts().ShowBbt("neartowngates_open");
        ShowGlobalTask();
        BonusTutorials();
        if (cmn().collectables().IsMorphAvailible(1)) cmn().collectables().AnimMorphObject(1);
        cmn().sound().PlayAudio("env", kFireAmbience);
      })
      .Run();
}

// Shows at most one tutorial per call, in the order 15, 22, 14. If tutor_15 is shown now, the
// other two have to wait for a later opening of the room.
void RmNeartowngates::BonusTutorials() {
  auto& texts = cmn().texts();
  const engine::Json& vy = saved().root();
  if (!Done("tutor_15") && cmn().collectables().IsCollectableAvailible(1)) {
    texts.TutorialShow("tutor_15", true, 750, 400, engine::Json::array({Arrow(60, -140, -0.5)}));
  } else if (!Done("tutor_22") && FirstBonusThere(vy, "bonus_ravens")) {
    // Skipped when the first raven is already collected, even if this tutorial was never seen; the
    // chain then tries tutor_14 with the other list.
    texts.TutorialShow("tutor_22", true, 610, 160, engine::Json::array({Arrow(0, 150, 3.14)}));
  } else if (!Done("tutor_14") && FirstBonusThere(vy, "bonus")) {
    texts.TutorialShow("tutor_14", true, 265, 340, engine::Json::array({Arrow(0, 150, 3.14)}));
  }
}

// --- the inventory tutorials ----------------------------------------------------------------------

void RmNeartowngates::PrepareInventoryTutorial(const std::string& tutorial) {
  auto& scene = eng().scene();
  // Without the timer object there is nothing to wait on, so the tutorial is dropped with a log
  // entry instead of being shown at once.
  if (!Exists(kTutorTimer)) return eng().log().missing_object("delay the inventory tutorial with", kTutorTimer);
  // The timer hangs on the container during the delay, if there is one, and the callback puts it
  // back under the room.
  if (scene.exists(kTimerContainer)) scene.attach(kTutorTimer, kTimerContainer);
  // The name is captured by copy, because the callback runs kTutorDelay later, when the caller's
  // string may be gone.
  StartTimer(kTutorTimer, kTutorDelay, [this, tutorial] {
    // Checked again at the end of the delay, since the timer or the room may have been removed in
    // the meantime.
    if (Exists(kTutorTimer) && Exists(kName)) eng().scene().attach(kTutorTimer, kName);
    InventoryTutorial(tutorial);
  });
}

void RmNeartowngates::InventoryTutorial(const std::string& tutorial) {
  // Two cases only: tutor_5 is about the diary, and every other name is treated as the broken
  // ladder's tutorial.
  const bool diary = tutorial == "tutor_5";
  const std::string hub = IntInventory::HubOf(diary ? "inv_diary" : "inv_brokenladder");
  // The item may have been used, or the tutorial shown, during the delay. Its slot object is
  // needed below for the position, so a missing one ends the call.
  if (Done(tutorial) || !Exists(hub)) {
    eng().log().debug("rm_neartowngates: " + tutorial + " is not shown (done, or its item has left the inventory)");
    return;
  }
  if (TutorialModes()) {
    // Called before autohide is switched off just below; in the other order it would meet the
    // changed setting instead of the player's own.
    if (auto* ui = module<Interface>(module_name::kInterface)) ui->inventory().InventoryAutoHideSave();
    auto* bar = module<IntInventory>(IntInventory::kObject);
    if (bar && bar->GetAutohide()) {
      bar->SetAutohide(false);
      bar->Show(true);
    }
  }
  // The slot's X is rounded down to a whole number, so 312.7 becomes 312, and blocker, text and
  // arrow all line up on it.
  const double s = std::floor(eng().scene().num(eng().scene().find(hub), engine::Prop::X));
  const std::string blocker = "obj_tutorial_" + tutorial;
  // The blocker and its _1 part get opposite X values: with a slot at 312, the first is set to
  // -312 and the second to 312. Changing one without the other would move them out of step.
  Set(blocker, {{"x", -s}});
  Set(blocker + "_1", {{"x", s}, {"y", diary ? 700 : 705}});
  cmn().texts().TutorialShow(tutorial, true, s, 450, engine::Json::array({Arrow(0, 160, -3.14)}));
}

// --- the claw hammer on the broken ladder ---------------------------------------------------------

void RmNeartowngates::HammerTheLadder() {
  // The ladder belongs to the inventory module, so the hammer's work there is handed over as the
  // part use_clawhammer3. If the module is not loaded, the player gets the usual wrong-item reply
  // and progress stays as it was.
  auto* inventory = module<Inventory1>(Inventory1::kName);
  if (!inventory) {
    eng().log().warning("rm_neartowngates: the chapter's inventory module is not loaded; the hammer does nothing");
    cmn().texts().WrongApply();
    return;
  }
  inventory->RunPart("use_clawhammer3");
}

void RmNeartowngates::Flavour(const std::string& sound, const std::string& bbt, const std::string& anim,
                              const std::string& func, const std::string& idle) {
  // Starting from the current frame means a touch on an object already in motion carries on from
  // what is shown and does not snap back.
  PlayTouch({.sound = sound, .bbt = bbt, .anim = anim, .func = func, .from_current_frame = true, .idle = idle});
}

// --- helpers --------------------------------------------------------------------------------------

void RmNeartowngates::Activate(const std::string& object) { Set(object, {{"active", true}, {"visible", true}}); }

void RmNeartowngates::StartTimer(const std::string& timer, double seconds, std::function<void()> fn) {
  // If the timer is missing, the function is never called, so whatever the caller put into it does
  // not happen; only the log tells.
  if (!Exists(timer)) return eng().log().missing_object("time a step of the town gates with", timer);
  auto& timers = eng().timers();
  timers.set_duration(timer, seconds);
  // Duration and callback are set before the start, so the timer cannot run with the values of an
  // earlier use.
  timers.set_on_end(timer, std::move(fn));
  timers.start(timer);
}

}  // namespace game
