// The barn's three zooms: the stable's stall door and horse with the rope cast and tied in the room
// view, the second floor's radio, lift and pick-ups, and the water barrel. A zoom closes behind the
// last thing done inside it, and its gate goes with it.
#include <map>

#include "engine/engine.hpp"
#include "game/services/int_map_impl.hpp"
#include "game/kit/zoom_pickups.hpp"
#include "game/services/collectables.hpp"
#include "game/services/input_lock.hpp"
#include "game/services/texts.hpp"
#include "game/content/chapter4/rm_bigbarn/rm_bigbarn.hpp"
#include "game/core/common.hpp"
#include "game/widgets/interface.hpp"
#include "game/core/module_names.hpp"

namespace game {

namespace {
// One animation object plays everything the horse does: the hay, clamp, rope and firecracker
// functions and both idles. Starting one function therefore replaces what the horse was showing.
constexpr const char* kHorse = "anm_stable_horse";
constexpr const char* kBarrelAnim = "anm_lvl4barrel_barrel";
constexpr const char* kFirecrackerPlace = "obj_stable_use_firecracker";
constexpr const char* kRadioMusic = "assets/levels/common/audio/aud_first_appear_1_mus";
constexpr const char* kGhostVoice = "assets/levels/level4/audio/voc/aud_4lvl_elijah_7_voc";
constexpr double kDoorSeconds = 0.7;
constexpr double kDoorTo = -760;
// The time from the start of the ghost's voice to the hiding of its text and the explosion. It is
// a plain timer that does not follow the voice file, so a longer or shorter recording needs a new
// value here.
constexpr double kTuningSeconds = 3.4;
constexpr double kRadioMusicSeconds = 19;
constexpr double kEarlySeconds = 0.3;
// What the second floor holds besides the batteries, which it offers last.
const std::vector<std::string> kBeforeBatteries = {"get_badge3",       "get_hay",     "get_clamp",
                                                   "get_woodenfigurine1", "use_toggleswitch", "use_antenna",
                                                   "clk_setradio",     "use_lever"};
// All four pictures become visible when the cork is out, but the two ending in _sh get no input;
// the corkscrew's handler lists the two clickable ones separately.
const std::vector<std::string> kBarrelTakes = {"spr_lvl4barrel_redmotorcycle", "spr_lvl4barrel_redmotorcycle_sh",
                                               "spr_lvl4barrel_lvl4rope", "spr_lvl4barrel_lvl4rope_sh"};
}  // namespace

// Builds the table of takes, adjusts single entries by event name, then hands the whole table
// over. The order matters: the adjustments work on references into the local vector, so they have
// to be finished before it is moved away.
void RmBigbarn::RegisterPickUps() {
  std::vector<PickUp> pickups = {
      {.event = "get_figurinepart",
       .item = "inv_figurinepart",
       .object = "spr_stable_figurinepart",
       .zoom = kStable,
       .removes = {"gfx_stable_figurinepart", "spr_stable_figurinepart_sh", "spr_stable_figurinepart_sh_over"}},
      {.event = "get_badge3", .item = "inv_badge", .object = "spr_secondfloor_badge3", .zoom = kSecondFloor},
      {.event = "get_hay",
       .item = "inv_hay",
       .object = "spr_secondfloor_hay",
       .zoom = kSecondFloor,
       .removes = {"gfx_secondfloor_hay", "spr_secondfloor_hay_over"}},
      {.event = "get_clamp", .item = "inv_clamp", .object = "spr_secondfloor_clamp", .zoom = kSecondFloor},
      {.event = "get_woodenfigurine1",
       .item = "inv_woodenfigurine1",
       .object = "spr_secondfloor_woodenfigurine1",
       .zoom = kSecondFloor,
       .removes = {"gfx_secondfloor_woodenfigurine1"}},
      {.event = "get_batteries", .item = "inv_batteries", .object = "spr_secondfloor_batteries", .zoom = kSecondFloor},
      {.event = "get_redmotorcycle",
       .item = "inv_redmotorcycle",
       .object = "spr_lvl4barrel_redmotorcycle",
       .zoom = kBarrel},
      {.event = "get_lvl4rope", .item = "inv_lvl4rope", .object = "spr_lvl4barrel_lvl4rope", .zoom = kBarrel}};
  // Runs before the adjustments below, so the two flags cleared for get_clamp keep the values
  // written there whatever this call has put in them.
  CloseZoomWithLastTake(pickups);
  auto at = [&pickups](const std::string& event) -> PickUp& { return PickUpOf(pickups, event); };
  at("get_figurinepart").on_inv = [this] { SetAlpha("inv_brokenfigurine_star_light", 1); };
  at("get_badge3").on_arrive = [this] { cmn().input_lock().GetMultyObject("badge", 3); };
  // The wooden figurine lies with the clamp and comes with it, under the one take sound.
  at("get_clamp").brings = {"get_woodenfigurine1"};
  // The clamp's take is kept from counting as the zoom's last and from closing it: the batteries
  // are still to come on this floor, and they are offered only after the clamp and the other
  // events in kBeforeBatteries are done.
  at("get_clamp").last_in_zoom = false;
  at("get_clamp").closes_zoom = false;
  // The batteries are the one take here that lowers the room's task count on the map. Without the
  // map module the count is skipped and the take goes on.
  at("get_batteries").on_inv = [this] {
    SetAlpha("inv_gameconsole_star_light", 1);
    if (auto* map = module<IntMapImpl>(IntMapImpl::kObject)) map->DecreaseRoomTasks(kName);
  };
  // The table is moved from here, so an at() call placed below this line would look into a vector
  // that no longer holds the entries.
  PickUps(std::move(pickups));
  // The barrel's two items come up with the cork; the batteries once the rest of the floor is done.
  HoldHint("get_redmotorcycle", "use_lvl4corkscrew");
  HoldHint("get_lvl4rope", "use_lvl4corkscrew");
  HoldHintUntil({"get_batteries"}, kBeforeBatteries);
}

void RmBigbarn::RegisterCloseups() {
  // The gates are bound once Greg's first dialog is over (FirstClick).
  Closeups({{.zoom = kStable, .bind = GateBinding::Room},
            {.zoom = kSecondFloor, .free_frame = true, .bind = GateBinding::Room},
            {.zoom = kBarrel, .bind = GateBinding::Room}});
}

// --- the stable -----------------------------------------------------------------------------------

void RmBigbarn::RegisterStable() {
  // The stable is a chain in which each _end handler switches on the place of the next step: door,
  // hay, clamp, rope, cast, tie, firecracker. A step whose handler fails to do so leaves the rest
  // out of reach. The click place itself goes in _beg, so a second click cannot start the door
  // again.
  Handlers("clk_openstalldoor",
           {{"_beg", [this] { Delete("obj_stable_clk_openstalldoor"); }},
            {"_end", [this] {
               Delete({"obj_stable_door", "spr_bigbarn_stable_door_closed"});
               SetInput("obj_stable_use_hay", true);
               SetAlpha("spr_bigbarn_stable_door_open", 1);
             }}});
  Handlers("clk_castrope",
           {{"_beg", [this] { Delete("obj_bigbarn_clk_castrope"); }},
            {"_end", [this] {
               // The cast's animation is replaced by that of the tie-off: the first rope object
               // goes and the second becomes visible together with its own click place.
               Delete({"anm_bigbarn_rope_beams", "anm_bigbarn_rope_click_1"});
               Show("obj_bigbarn_clk_tierope");
               SetAlpha("anm_bigbarn_rope_click_2", 1);
             }}});
  Handlers("clk_tierope",
           {{"_beg", [this] { Delete("obj_bigbarn_clk_tierope"); }},
            {"_end", [this] {
               Delete("obj_stable_use_firecracker2");
               Show(kFirecrackerPlace);
               // Frame 400 is what these handlers set for an animation's end pose, and frame 0 for
               // its start. The rope therefore stays tied without playing again.
               SetFrame("anm_bigbarn_rope_click_2", 400);
             }}});
  // These clicks use up no inventory item, so their steps set fire_inv to false; the steps run by
  // the item drops further down leave it alone.
  Clicks({{.event = "clk_openstalldoor",
           .place = "obj_stable_clk_openstalldoor",
           .zoom = kStable,
           .use = UseSteps{.sound = Sfx("aud_clk_openstalldoor"),
                           .play = [this](Sequence& s) {
                             // What lies before the door is taken first, with its own take.
                             s.Then([this] {
                               PickUpAlong("get_figurinepart");
                             });
                             // The keys are pairs of time and X: the door stands at 0 at 0 s and
                             // reaches -760 at 0.7 s. The _end handler above then has no need of a
                             // position, as it deletes the door.
                             s.Animate("obj_stable_door", engine::Prop::X, {{0, 0}, {kDoorSeconds, kDoorTo}});
                           },
                           .fire_inv = false}},
          {.event = "clk_castrope",
           .place = "obj_bigbarn_clk_castrope",
           .use = UseSteps{.sound = Sfx("aud_clk_castrope"), .anim = "anm_bigbarn_rope_click_1", .fire_inv = false}},
          {.event = "clk_tierope",
           .place = "obj_bigbarn_clk_tierope",
           .use = UseSteps{.sound = Sfx("aud_clk_tierope"),
                           .anim = "anm_bigbarn_rope_click_2",
                           .fire_inv = false,
                           .then = [this] { cmn().texts().ShowBbt("bigbarn_after_rope"); }}}});

  // The horse's three uses: each plays its animation, then the horse idles on.
  UsePlaceSteps("use_hay", "inv_hay", "obj_stable_use_hay", [this] { SetInput("obj_stable_use_clamp", true); });
  UsePlaceSteps("use_clamp", "inv_clamp", "obj_stable_use_clamp", [this] {
    Delete("obj_bigbarn_stable_clamp");
    SetInput("obj_stable_use_lvl4rope", true);
    // Puts the horse at the start of func_anm_horse1, the same idle that the clamp's drop goes on
    // with after its animation, so the handler and the played steps leave the horse in the same
    // function.
    SetFrame(kHorse, 0, "func_anm_horse1");
  });
  UsePlaceSteps("use_lvl4rope", "inv_lvl4rope", "obj_stable_use_lvl4rope", [this] {
    Delete("obj_stable_rope");
    Show("obj_bigbarn_clk_castrope");
    SetAlpha("anm_bigbarn_rope_click_1", 1);
    SetFrame(kHorse, 0, "func_anm_horse1");
    SetInput("obj_stable_use_firecracker2", true);
  });
  // Builds the drop for one use of the horse, deriving the other names from the event. For
  // "use_hay", substr(4) cuts off "use_" and gives the item "inv_hay"; the sound is "aud_use_hay"
  // and the place "obj_stable_use_hay". An event without that four-letter prefix would give a
  // wrong item name.
  auto horse = [this](const std::string& event, const char* func, const char* idle, std::vector<std::string> needs) {
    const UseSteps use{.event = event,
                       .sound = Sfx("aud_" + event),
                       .play = [this, func, idle](Sequence& s) {
                         // The check is made when the step runs, after the use's animation, and
                         // not when the sequence is built, so a horse deleted in the meantime is
                         // left alone.
                         s.Frames(kHorse, func, 0).Then([this, idle] {
                           if (Exists(kHorse)) eng().anim().play_frames(kHorse, idle, true);
                         });
                       }};
    // The gate entry has no action of its own; the use runs from the second entry, which sits
    // inside the zoom and holds the needed earlier events. The steps are captured by value because
    // the local is gone by the time of a drop.
    return Drop{.function = event,
                .item = "inv_" + event.substr(4),
                .places = {{.target = kStableGate, .zoom = kStable},
                           {.target = "obj_stable_" + event,
                            .needs = std::move(needs),
                            .action = [this, use] { Use(use); },
                            .event = event,
                            .in_zoom = kStable}}};
  };

  // The firecracker: its item and the room's miniature change wherever the player is; the
  // place and Greg's click area go; the scare keeps the lock through the zoom-out and the escape.
  UsePlaceSteps({.event = "use_firecracker",
                 .item = "inv_firecracker",
                 .places = {kFirecrackerPlace, "obj_bigbarn_greg_bbt"},
                 .inv = [this] { cmn().collectables().ChangeRoomMiniback(kName, 2); }});
  // The other uses in these zooms do not set keep_lock. Here the steps end by closing the zoom
  // with the input still locked, so the player cannot act between the scare and the escape.
  const UseSteps scare{.event = "use_firecracker",
                       .sound = Sfx("aud_use_firecracker"),
                       .anim = kHorse,
                       .func = "func_cracker",
                       .keep_lock = true,
                       .then = [this] { common().CloseSubRoom(); }};
  // The needs repeat the order that the handlers set up through input: hay after the door, clamp
  // after hay, rope after clamp, firecracker after the tie-off. When a step is added or moved,
  // both the needs and the handlers have to change.
  Drops({horse("use_hay", "func_hay", "func_anm_horse", {"clk_openstalldoor"}),
         horse("use_clamp", "func_clump", "func_anm_horse1", {"use_hay"}),
         horse("use_lvl4rope", "func_roap", "func_anm_horse1", {"use_clamp"}),
         {.function = "use_firecracker",
          .item = "inv_firecracker",
          .places = {{.target = kStableGate, .zoom = kStable},
                     {.target = kFirecrackerPlace,
                      .needs = {"clk_tierope"},
                      .action = [this, scare] { Use(scare); },
                      .event = "use_firecracker",
                      .in_zoom = kStable},
                     // The rope is on the horse but not yet tied off: a text of its own, on the
                     // place that stands in for the firecracker's until the tie-off.
                     {.target = "obj_stable_use_firecracker2",
                      .needs = {"use_lvl4rope"},
                      .action = [this] { EarlyFirecracker(); }}}}});
}

// Answers a firecracker dropped before the rope is tied. It marks no event as done, so the real
// use stays open for later.
void RmBigbarn::EarlyFirecracker() {
  // The lock covers the text's first 0.3 s only, and Unlock has to stay paired with Lock or the
  // player would be left without input.
  Seq()
      .Lock()
      .Then([this] {
        cmn().texts().ShowBbt("stable_firecracker_early");
        SetAlpha(kFirecrackerPlace, 1);
      })
      .Wait(kEarlySeconds)
      .Unlock()
      .Run();
}

// --- the second floor -----------------------------------------------------------------------------

void RmBigbarn::OfferBatteries() {
  // Called from the _end of each of the eight events, in whatever order they come; with seven done
  // it returns here. For the eighth to get through, its event must already count as done when its
  // _end handlers run.
  if (!AllDone(kBeforeBatteries)) return;
  for (const char* o : {"spr_secondfloor_batteries", "spr_secondfloor_batteries_sh"})
    if (Exists(o)) SetAlpha(o, 1);
  // Only the batteries take input, not their _sh picture. The existence checks let this run again
  // after the batteries have been taken.
  if (Exists("spr_secondfloor_batteries")) SetInput("spr_secondfloor_batteries", true);
}

void RmBigbarn::RegisterSecondFloor() {
  // One row per radio part. The two differ only in names, and `other` is the partner's event,
  // which lets each part find out whether it is the first or the second in.
  struct Part {
    const char* event;
    const char* other;
    const char* anim;
    const char* func;
  };
  const Part parts[] = {{"use_toggleswitch", "use_antenna", "anm_secondfloor_radio_switch", "func_radio_knob_use"},
                        {"use_antenna", "use_toggleswitch", "anm_secondfloor_radio_antenna", "func_radio_antenna_use"}};
  std::vector<Drop> drops;
  for (const Part& p : parts) {
    // The row is copied into strings that the lambdas capture by value, since they run long after
    // `parts` and `p` are out of scope.
    const std::string event = p.event, other = p.other, anim = p.anim, func = p.func;
    // The first part in shows its own end pose; the second's look is the pair's.
    UsePlaceSteps(event, "inv_" + event.substr(4), "obj_secondfloor_" + event, [this, other, anim, func] {
      // With the partner already in, the pair's own handler below deletes both part animations, so
      // a pose set here would serve nothing.
      if (!Done(other)) SetFrame(anim, 400, func);
    });
    const UseSteps use{.event = event,
                       .sound = Sfx("aud_" + event),
                       .anim = anim,
                       .func = func,
                       .then = [this, other] {
                         // Works for either order. With the switch first, the antenna is not done
                         // and nothing happens; when the antenna follows, the switch is done and
                         // the joint event is marked. The second test keeps it from being marked
                         // twice.
                         if (Done(other) && !Done("use_switchantenna")) MarkDone("use_switchantenna");
                       }};
    drops.push_back({.function = event,
                     .item = "inv_" + event.substr(4),
                     .places = {{.target = kSecondFloorGate, .zoom = kSecondFloor, .free_frame = true},
                                {.target = "obj_secondfloor_" + event,
                                 .action = [this, use] { Use(use); },
                                 .event = event,
                                 .in_zoom = kSecondFloor}}});
  }
  UsePairs({{.first = "use_toggleswitch", .second = "use_antenna", .next = "clk_setradio", .both = [this] {
               Delete({"anm_secondfloor_radio_antenna", "anm_secondfloor_radio_switch"});
               // With the two separate parts deleted, the radio object carries the look alone. It
               // waits at the start of func_radio_explosion until the tuning click's steps play
               // it.
               SetFrame("anm_secondfloor_radio", 0, "func_radio_explosion");
               Show("obj_secondfloor_clk_setradio");
             }}});

  // Sets the lift to the end of func_winch_lever_use, the function the lever's steps play, so the
  // pose matches the one the animation stops in.
  UsePlaceSteps("use_lever", "inv_lever", "obj_secondfloor_use_lever", [this] {
    SetFrame("anm_secondfloor_lift", 400, "func_winch_lever_use");
    SetInput("anm_secondfloor_lift", true);
    SetFrame("anm_secondfloor_lever", 400);
    SetAlpha("spr_bigbarn_secondfloor_hay", 1);
  });
  const UseSteps lever{.event = "use_lever",
                       .sound = Sfx("aud_use_lever"),
                       .play = [this](Sequence& s) {
                         // The lever is started from a plain step that does not wait for it, so
                         // lever and lift move together; the sequence then waits on the lift's
                         // frames alone.
                         s.Then([this] {
                           if (Exists("anm_secondfloor_lever")) eng().anim().play_frames("anm_secondfloor_lever", "");
                         });
                         s.Frames("anm_secondfloor_lift", "func_winch_lever_use", 0);
                       }};
  drops.push_back({.function = "use_lever",
                   .item = "inv_lever",
                   .places = {{.target = kSecondFloorGate, .zoom = kSecondFloor, .free_frame = true},
                              {.target = "obj_secondfloor_use_lever",
                               .action = [this, lever] { Use(lever); },
                               .event = "use_lever",
                               .in_zoom = kSecondFloor}}});
  // Both radio parts and the lever go over in one call. The vector is moved from, so a further
  // drop has to be added above this line.
  Drops(std::move(drops));

  // The radio: tuned, the ghost's voice, the explosion from the tuning's timer.
  Handlers("clk_setradio", {{"_beg", [this] { Delete("obj_secondfloor_clk_setradio"); }},
                            {"_end", [this] {
                               // Leaves the radio after its explosion and the tuning object at the
                               // end of func_radio_tuning, which the click's steps started without
                               // waiting for its end.
                               SetFrame("anm_secondfloor_radio", 400);
                               SetInput("anm_secondfloor_radio", true);
                               SetFrame("anm_secondfloor_radio_set", 400, "func_radio_tuning");
                             }}});
  Clicks({{.event = "clk_setradio",
           .place = "obj_secondfloor_clk_setradio",
           .zoom = kSecondFloor,
           .use = UseSteps{.sound = Sfx("aud_clk_setradio"),
                           .play = [this](Sequence& s) {
                             s.Frames("anm_secondfloor_radio_set")
                                 .Then([this] {
                                   // Text, voice, sound and tuning animation all start in this one
                                   // step, and the wait that follows is counted from here for all
                                   // of them.
                                   cmn().texts().ShowDlgBbt("secondfloor_ghost_voc");
                                   cmn().PlayAudio("voc", kGhostVoice);
                                   cmn().PlayAudio("snd", Sfx("aud_zz_secondfloor_anim_voice"));
                                   if (Exists("anm_secondfloor_radio_set"))
                                     eng().anim().play_frames("anm_secondfloor_radio_set", "func_radio_tuning");
                                 })
                                 .Wait(kTuningSeconds)
                                 .Then([this] {
                                   // Without the interface module only the hiding of the text is
                                   // skipped; the explosion after it still plays.
                                   if (auto* ui = module<Interface>(module_name::kInterface)) ui->video().BBTHide();
                                 })
                                 .Frames("anm_secondfloor_radio", "", 0);
                           },
                           .fire_inv = false,
                           .then = [this] { cmn().PlayAudio("mus", kRadioMusic, 0, false, kRadioMusicSeconds); }}}});

  // The batteries wait for everything else on the floor.
  for (const std::string& e : kBeforeBatteries) Handlers(e, {{"_end", [this] { OfferBatteries(); }}});
}

// --- the barrel -----------------------------------------------------------------------------------

void RmBigbarn::RegisterBarrel() {
  // Both the click place and its gfx object go at the start, so the drop can be set off once only.
  // The corkscrew's place gets its input in _end and not earlier.
  Handlers("clk_dropinwater", {{"_beg", [this] { Delete({"obj_lvl4barrel_clk_dropinwater", "gfx_lvl4barrel_dropinwater"}); }},
                               {"_end", [this] {
                                  Delete("spr_bigbarn_lvl4barrel_motorcycle");
                                  // The barrel now rests at the start of func_cork_clk, the look
                                  // it keeps until the corkscrew is used.
                                  SetFrame(kBarrelAnim, 0, "func_cork_clk");
                                  SetInput("obj_lvl4barrel_use_lvl4corkscrew", true);
                                }}});
  Clicks({{.event = "clk_dropinwater",
           .place = "obj_lvl4barrel_clk_dropinwater",
           .zoom = kBarrel,
           .use = UseSteps{.sound = Sfx("aud_zz_lvl4barrel_click_drop"),
                           .anim = kBarrelAnim,
                           .fire_inv = false,
                           .then = [this] { cmn().texts().ShowBbt("lvl4barrel_after_drop"); }}}});
  // Brings the barrel to its end pose and hands out what it held. The two takes had their hints
  // held back until this same event.
  UsePlaceSteps("use_lvl4corkscrew", "inv_lvl4corkscrew", "obj_lvl4barrel_use_lvl4corkscrew", [this] {
    Delete("spr_bigbarn_lvl4barrel_cork");
    SetFrame(kBarrelAnim, 400, "func_corkscrew_use");
    SetInput(kBarrelAnim, true);
    // The cork out, the barrel offers its two items.
    for (const std::string& o : kBarrelTakes)
      if (Exists(o)) SetAlpha(o, 1);
    // The pictures are already visible by now, and input makes them takeable. An item that has
    // been taken and deleted is passed over by the existence check.
    for (const char* o : {"spr_lvl4barrel_redmotorcycle", "spr_lvl4barrel_lvl4rope"})
      if (Exists(o)) SetInput(o, true);
  });
  const UseSteps cork{.event = "use_lvl4corkscrew", .sound = Sfx("aud_use_lvl4corkscrew"), .anim = kBarrelAnim,
                      .func = "func_corkscrew_use"};
  // The need for clk_dropinwater backs up the input that the drop's handler switches on, so the
  // cork cannot be drawn before the click on the barrel.
  Drops({{.function = "use_lvl4corkscrew",
          .item = "inv_lvl4corkscrew",
          .places = {{.target = kBarrelGate, .zoom = kBarrel},
                     {.target = "obj_lvl4barrel_use_lvl4corkscrew",
                      .needs = {"clk_dropinwater"},
                      .action = [this, cork] { Use(cork); },
                      .event = "use_lvl4corkscrew",
                      .in_zoom = kBarrel}}}});
}

}  // namespace game
