/*
 * Runs Luther's room: registers its pick-ups, item uses, touches and events, and plays its entry
 * scenes and the end of the story. Actions play through a Sequence while event handlers and use
 * steps set the look that remains, so the two have to agree on objects and end states. Progress
 * lives in the Done marks; uses that the player may make in either order read each other's marks
 * to find out which came last. PreOpen prepares the picture and locks input for a pending entry
 * scene, and Open starts that scene, whose last step releases the lock. Once hook, gas can and
 * lighter are all used, End() takes over.
 */
#include "game/content/chapter3/rm_luthersroom/rm_luthersroom.hpp"

#include <map>

#include "engine/animation.hpp"
#include "engine/engine.hpp"
#include "game/services/int_map_impl.hpp"
#include "game/kit/zoom_pickups.hpp"
#include "game/services/collectables.hpp"
#include "game/services/input_lock.hpp"
#include "game/services/sound.hpp"
#include "game/services/texts.hpp"
#include "game/services/videos.hpp"
#include "game/content/chapter3/level3.hpp"
#include "game/core/common.hpp"
#include "game/core/subroom.hpp"

namespace game {

namespace {
constexpr const char* kTakeSound = "assets/levels/common/audio/aud_game_take_stuff";
}  // namespace

RmLuthersroom::RmLuthersroom(Runtime& rt) : RoomModule(kName, rt, "opn_luthersroom") {}

void RmLuthersroom::Register() {
  // FightMusic starts its track only while this flag is false, so clearing it here lets the music
  // start again after a new registration.
  mus_play_ = false;
  RegisterWorktop();
  RegisterBookcase();
  RegisterPickUps();
  RegisterUses();
  RegisterBarrel();
  RegisterEntries();
  RegisterTouches();
  // The worktop's gate goes once everything inside it is done (the sphere part too), so nothing
  // is left behind it; the barrel's and the bookcase's go with their last steps.
  Closeups({{.zoom = kBarrel, .closes = false},
            {.zoom = kWorktop, .free_frame = true},
            {.zoom = kBookcase, .free_frame = true, .closes = false}});
  ExposeChecked("end_level", &RmLuthersroom::EndLevel);
}

StoryEnd& RmLuthersroom::End() {
  // Built on first request and then kept, so the barrel steps, PreOpen, Open and EndLevel all work
  // on the same StoryEnd and share its state.
  if (!end_)
    end_ = std::make_shared<StoryEnd>(
        runtime(), StoryEndDesc{.room = kName, .outro = {kOutro, kOutroMusic, kOutroVoice}, .level = Level3::kName});
  return *end_;
}

void RmLuthersroom::EndLevel() { End().EndLevel(); }

// --- pick-ups -------------------------------------------------------------------------------------

void RmLuthersroom::RegisterPickUps() {
  // The removes lists name the pictures, shadows and room copies that vanish together with the
  // object taken. A companion left out of its list would stay on screen after the pick-up.
  std::vector<PickUp> pickups = {
      {.event = "get_emptygascan", .item = "inv_emptygascan", .object = "spr_barrel_emptygascan", .zoom = kBarrel,
       .removes = {"gfx_barrel_emptygascan", "spr_barrel_emptygascan_sh"}},
      {.event = "get_signet", .item = "inv_signet", .object = "spr_barrel_signet", .zoom = kBarrel,
       .removes = {"gfx_barrel_signet", "spr_barrel_signet_sh"}},
      {.event = "get_sphere2", .item = "inv_sphere", .object = "spr_worktop_sphere2", .zoom = kWorktop,
       .removes = {"gfx_worktop_sphere2", "spr_worktop_sphere2_sh", "spr_luthersroom_worktop_sphere2"}},
      {.event = "get_workpiece", .item = "inv_workpiece", .object = "obj_bookcase_workpiece", .zoom = kBookcase,
       .removes = {"gfx_bookcase_workpiece", "obj_bookcase_workpiece_sh"}},
      {.event = "get_sketches", .item = "inv_sketches", .object = "spr_bookcase_sketches", .zoom = kBookcase,
       .removes = {"gfx_bookcase_sketches"}},
      {.event = "get_figurineset", .item = "inv_figurineset", .object = "obj_worktop_figurineset", .zoom = kWorktop,
       .removes = {"gfx_worktop_figurineset", "obj_luthersroom_worktop_figurineset"}}};
  // PickUpOf gives access to an entry inside the local vector, so these edits must come before
  // PickUps takes the vector over. The name "sphere" and the total of 3 must match the accepts
  // check of use_sphere below.
  PickUpOf(pickups, "get_sphere2").on_arrive = [this] { cmn().input_lock().GetMultyObject("sphere", 3); };
  // Taking the workpiece is what lets the figurine set's place in the bookcase receive input. The
  // room picture hidden here is shown again by the use_figurineset step.
  PickUpOf(pickups, "get_workpiece").on_end = [this] {
    if (Exists("obj_bookcase_use_figurineset")) SetInput("obj_bookcase_use_figurineset", true);
    SetAlpha("obj_luthersroom_bookcase_figurines_1", 0);
  };
  // Taking the set closes the zoom once nothing else is left in it; its gate goes the same way
  // (GateCloses), so a sphere part still lying there keeps the way in.
  PickUp& set = PickUpOf(pickups, "get_figurineset");
  // The reference points into pickups, so it must not be used after the move below.
  set.closes_zoom = true;
  set.last_in_zoom = true;
  PickUps(std::move(pickups));
  // The jaw holds the workpiece until the ball is in; the set waits for the search.
  HoldHint("get_workpiece", "use_baseballball");
  HoldHint("get_figurineset", "win_worktop");
  // The sketches get their input in OpenMechanism, which runs only when both the sphere and the
  // hourglass are in, so their hint waits for both uses.
  HoldHintUntil({"get_sketches"}, {"use_sphere", "use_hourglass"});
}

// --- uses -----------------------------------------------------------------------------------------

void RmLuthersroom::OpenMechanism() {
  // Shared end state of use_sphere and use_hourglass, reached from whichever step finds the other
  // one done. The pictures that stand for a half-filled mechanism go, and the sketches become
  // clickable if they still lie there.
  Delete({"anm_bookcase_hourglass", "spr_luthersroom_bookcase_sphere_1", "spr_luthersroom_bookcase_spheres"});
  if (Exists("anm_bookcase_sphere")) {
    SetFrame("anm_bookcase_sphere", 600, "func_mechanism_use");
    SetInput("anm_bookcase_sphere", true);
  }
  SetAlpha("spr_luthersroom_bookcase_sphere_2", 1);
  if (Exists("spr_bookcase_sketches")) SetInput("spr_bookcase_sketches", true);
}

void RmLuthersroom::RegisterUses() {
  // Turns input on for an object that may already have been taken or deleted; a missing one is
  // skipped.
  auto input_on = [this](const std::string& o) {
    if (Exists(o)) SetInput(o, true);
  };
  // Prepares the worktop search, called by whichever of use_workpiece and use_sketches comes
  // second. With the sketches first, their step finds use_workpiece not done and only shows the
  // sketch; the workpiece step then finds use_sketches done and calls this. It reads the current
  // page, so worktop_ must already hold a search.
  auto search_ready = [this] {
    SetAlpha(kHub, 1);
    if (Exists(kHub)) Set(kHub, {{"y", 0}});
    if (Exists(kStand)) SetInput(kStand, true);
    WorktopDrawn(worktop_->page());
  };
  // The ball swaps the first fangs picture for the second and gives the workpiece back the input
  // that the jaw's click took away.
  UsePlaceSteps("use_baseballball", "inv_baseballball", "obj_bookcase_use_baseballball", [this, input_on] {
    DeleteIfPresent("spr_luthersroom_bookcase_fangs_1");
    SetFrame("anm_bookcase_jaw", 300, "func_ball_use");
    input_on("obj_bookcase_workpiece");
    SetAlpha("spr_luthersroom_bookcase_fangs_2", 1);
  });
  UsePlaceSteps("use_sphere", "inv_sphere", "obj_bookcase_use_sphere", [this] {
    // The return matters: OpenMechanism deletes the spheres picture that the last line of this
    // step would show, and puts the sphere animation on another function.
    if (Done("use_hourglass")) return OpenMechanism();
    SetFrame("anm_bookcase_sphere", 300, "func_shpere_use");
    SetAlpha("spr_luthersroom_bookcase_spheres", 1);
  });
  UsePlaceSteps("use_hourglass", "inv_hourglass", "obj_bookcase_use_hourglass", [this] {
    // Set before the check because OpenMechanism does not touch the sandglass picture. The
    // hourglass animation below is only for the case without a sphere, since OpenMechanism deletes
    // it.
    SetAlpha("spr_luthersroom_bookcase_sandglass", 1);
    if (Done("use_sphere")) return OpenMechanism();
    SetAlpha("anm_bookcase_hourglass", 1);
    SetFrame("anm_bookcase_hourglass", 300);
  });
  UsePlaceSteps("use_workpiece", "inv_workpiece", "obj_worktop_use_workpiece", [this, search_ready] {
    SetFrame(kStand, 400, "func_skull_ingots_use");
    SetAlpha("spr_luthersroom_worktop_workfigurine1", 1);
    if (Done("use_sketches")) search_ready();
  });
  UsePlaceSteps("use_sketches", "inv_sketches", "obj_worktop_use_sketches", [this, search_ready] {
    SetAlpha("spr_worktop_sketch_1", 1);
    SetAlpha("spr_worktop_sketch_1_sh", 1);
    if (Done("use_workpiece")) search_ready();
  });
  // Leaves the board as the fade in Drops ends, fully visible, then opens it for input, draws the
  // figurines and points the hint.
  UsePlaceSteps("use_figurineset", "inv_figurineset", "obj_bookcase_use_figurineset", [this] {
    SetAlpha(kBookcaseGame, 1);
    SetInput(kBookcaseGame, true);
    SetAlpha("obj_luthersroom_bookcase_figurines_1", 1);
    DrawBookcase();
    PointBookcaseHint();
  });

  // Builds a drop with two targets: the gate in the room, and the place inside the zoom that runs
  // the action. The names come from cutting prefixes: "use_sphere" with "zz_bookcase" gives the
  // item "inv_sphere" and the place "obj_bookcase_use_sphere". So an event must begin with "use_"
  // and a zoom with "zz_", or the names come out wrong.
  auto in_zoom = [this](const std::string& event, const char* gate, const char* zoom, bool free_frame,
                        std::vector<std::string> needs, std::function<void()> action,
                        std::function<bool()> accepts = {}) {
    const std::string place = "obj_" + std::string(zoom).substr(3) + "_" + event;
    return Drop{.function = event,
                .item = "inv_" + event.substr(4),
                .places = {{.target = gate, .zoom = zoom, .free_frame = free_frame},
                           {.target = place,
                            .needs = std::move(needs),
                            .accepts = std::move(accepts),
                            .action = std::move(action),
                            .event = event,
                            .in_zoom = zoom,
                            .gate = gate}}};
  };
  // Makes the action for either half of the mechanism. The half plays its own animation through
  // own; if the other half is already in, the same sequence goes on to the opening, with the
  // hourglass removed before the frames that show it. The arguments are captured by value because
  // the returned action outlives this call.
  auto mechanism = [this](const std::string& event, std::function<void(Sequence&)> own, const std::string& other) {
    return [this, event, own, other] {
      Use({.event = event, .sound = Sfx("aud_" + event), .play = [this, own, other](Sequence& s) {
             own(s);
             if (!Done(other)) return;
             s.Sound(Sfx("aud_zz_bookcase_sphere_active"))
                 .Then([this] {
                   DeleteIfPresent("anm_bookcase_hourglass");
                 })
                 .Frames("anm_bookcase_sphere", "func_mechanism_use", 0);
           }});
    };
  };
  // The ball needs the jaw clicked first; the other entries name no earlier event. Hourglass and
  // sphere, like workpiece and sketches, work in either order because their actions look at each
  // other's Done mark. Only use_sphere passes an accepts test, which checks the sphere as an item
  // of three parts.
  Drops({in_zoom("use_baseballball", kBookcaseGate, kBookcase, true, {"clk_bookcasejaw"},
                 [this] {
                   Use({.event = "use_baseballball", .sound = Sfx("aud_use_baseballball"), .anim = "anm_bookcase_jaw",
                        .func = "func_ball_use"});
                 }),
         in_zoom("use_hourglass", kBookcaseGate, kBookcase, true, {},
                 mechanism("use_hourglass",
                           [this](Sequence& s) {
                             s.Then([this] { SetAlpha("anm_bookcase_hourglass", 1); }).Frames("anm_bookcase_hourglass");
                           },
                           "use_sphere")),
         in_zoom("use_sphere", kBookcaseGate, kBookcase, true, {},
                 mechanism("use_sphere", [](Sequence& s) { s.Frames("anm_bookcase_sphere", "func_shpere_use", 0); },
                           "use_hourglass"),
                 [this] { return cmn().input_lock().CheckMultiObject("sphere", 3); }),
         in_zoom("use_figurineset", kBookcaseGate, kBookcase, true, {},
                 [this] {
                   Use({.event = "use_figurineset", .sound = Sfx("aud_use_figurineset"), .play = [](Sequence& s) {
                          s.Animate(kBookcaseGame, engine::Prop::Alpha, {{0, 0}, {0.3, 1}});
                        }});
                 }),
         in_zoom("use_workpiece", kWorktopGate, kWorktop, true, {},
                 [this] {
                   // When the sketches are already in place, the start of the search is added to
                   // this same sequence, so it follows the stand's frames. The use_sketches entry
                   // does the same with the roles swapped.
                   Use({.event = "use_workpiece", .sound = Sfx("aud_use_workpiece"), .play = [this](Sequence& s) {
                          s.Frames(kStand, "func_skull_ingots_use", 0);
                          if (Done("use_sketches")) WorktopSearchStart(s);
                        }});
                 }),
         in_zoom("use_sketches", kWorktopGate, kWorktop, true, {}, [this] {
           Use({.event = "use_sketches", .sound = Sfx("aud_use_sketches"), .play = [this](Sequence& s) {
                  s.Animate("spr_worktop_sketch_1", engine::Prop::Alpha, {{0, 0}, {0.3, 1}});
                  if (Done("use_workpiece")) WorktopSearchStart(s);
                }});
         })});

  // The jaw: its first click snaps it; from then on the workpiece's click takes it.
  Hint("clk_bookcasejaw", {.type = "click", .zz = kBookcase, .zz_gate = kBookcaseGate,
                           .use_place = "obj_bookcase_workpiece"});
  // The workpiece's click now means get_workpiece, but its input stays off until the
  // use_baseballball step turns it on. Without that the piece could be pulled out of the jaw
  // before the ball is in.
  Handlers("clk_bookcasejaw", {{"", [this, input_on] {
                                  input_on("obj_bookcase_use_baseballball");
                                  SetFrame("anm_bookcase_jaw", 0, "func_jaws");
                                  if (Exists("obj_bookcase_workpiece")) {
                                    SetInput("obj_bookcase_workpiece", false);
                                    Bind("obj_bookcase_workpiece", "down", Call("get_workpiece"));
                                  }
                                  SetAlpha("spr_luthersroom_bookcase_fangs_1", 1);
                                },
                                Under::Event}});
  // The event is marked and fired only after the jaw's frames, under the lock, so the handler's
  // change of frame does not cut into the animation. Once it is marked, further calls return at
  // once.
  expose("clk_bookcasejaw", [this](const engine::Args&) {
    if (Done("clk_bookcasejaw")) return engine::Json();
    Seq()
        .Lock()
        .Sound(Sfx("aud_xx_zz_bookcase_jaws"))
        .Frames("anm_bookcase_jaw")
        .Then([this] {
          MarkDone("clk_bookcasejaw");
          Fire("clk_bookcasejaw");
        })
        .Unlock()
        .Then([this] { cmn().texts().ShowBbt("obj_bookcase_use_baseballball"); })
        .Run();
    return engine::Json();
  });
}

// --- the barrel -------------------------------------------------------------------------------------

void RmLuthersroom::RegisterBarrel() {
  // Shared end state of hook and can: with both used, the wood and gas animations give way to the
  // lighter's, and the place for the lighter appears. Whichever of the two comes second calls it.
  auto lighter_ready = [this] {
    Delete({"anm_barrel_gas", "anm_barrel_wood"});
    SetAlpha("anm_barrel_lighter", 1);
    Show("obj_barrel_use_lvl3lighter3");
  };
  // Tests only the two other uses, because it runs in a use's inv step, and UseRealHook fires that
  // step before its own event is marked. With can and lighter done, the hook's inv step is thus
  // recognised as the last one.
  auto last_clears = [this](const char* a, const char* b) {
    return [this, a, b] {
      if (Done(a) && Done(b)) End().ClearInProgress();
    };
  };
  // Names the other two uses in the same way; the caller's end step stands for the third. The
  // Exists test covers a gate that is already gone.
  auto gate_goes = [this](const char* a, const char* b) {
    if (Done(a) && Done(b) && Exists(kBarrelGate)) Delete(kBarrelGate);
  };
  Clicks({{.event = "clk_removetentcloth",
           .place = "obj_barrel_clk_removetentcloth",
           .zoom = kBarrel,
           .use = UseSteps{.event = "clk_removetentcloth", .sound = Sfx("aud_clk_removetentcloth"),
                           .anim = "anm_barrel_tent", .fire_inv = false}}});
  Handlers("clk_removetentcloth", {{"_beg",
                                    [this] {
                                      // The cloth below must be visible before the tent's
                                      // animation uncovers it. It takes input only in the _end
                                      // step, once the tent is gone.
                                      Delete("obj_barrel_clk_removetentcloth");
                                      SetAlpha("obj_barrel_undercloth", 1);
                                    }},
                                   {"_end", [this] {
                                      Delete({"anm_barrel_tent", "spr_luthersroom_barrel_tent"});
                                      if (Exists("obj_barrel_undercloth")) SetInput("obj_barrel_undercloth", true);
                                    }}});
  UsePlaceSteps({.event = "use_realhook",
                 .item = "inv_realhook",
                 .places = {"obj_barrel_use_realhook"},
                 .end =
                     [this, lighter_ready, gate_goes] {
                       Delete("anm_barrel_hook");
                       if (!Done("use_lvl3lighter3")) Delete({"obj_barrel_hook_lighter", "obj_barrel_hook_lighter_sh"});
                       // Three cases follow from the other marks. Without the can, its place
                       // opens; with the can but no lighter, the lighter's turn comes; with both,
                       // only the gate is left to remove.
                       if (!Done("use_canwithgas")) {
                         Delete({"obj_barrel_hook_gas", "obj_barrel_hook_gas_sh"});
                         if (Exists("obj_barrel_use_canwithgas")) SetInput("obj_barrel_use_canwithgas", true);
                       } else if (!Done("use_lvl3lighter3")) {
                         lighter_ready();
                       }
                       gate_goes("use_canwithgas", "use_lvl3lighter3");
                     },
                 .inv = [this, f = last_clears("use_canwithgas", "use_lvl3lighter3")] { f(); }});
  UsePlaceSteps({.event = "use_canwithgas",
                 .item = "inv_canwithgas",
                 .places = {"obj_barrel_use_canwithgas"},
                 .end =
                     [this, lighter_ready, gate_goes] {
                       // With the hook already used the lighter is next. Otherwise the gas
                       // animation stays, set to the look it has after pouring.
                       if (Done("use_realhook")) lighter_ready();
                       else SetFrame("anm_barrel_gas", 300);
                       gate_goes("use_realhook", "use_lvl3lighter3");
                     },
                 .inv = [this, f = last_clears("use_realhook", "use_lvl3lighter3")] { f(); }});
  Hint("use_lvl3lighter3", {.type = "use", .zz = kBarrel, .zz_gate = kBarrelGate,
                            .use_place = "obj_barrel_use_lvl3lighter3", .inv_obj = "inv_lvl3lighter"});
  UsePlaceSteps({.event = "use_lvl3lighter3",
                 .item = "inv_lvl3lighter",
                 .places = {"obj_barrel_use_lvl3lighter3"},
                 .end =
                     [this, gate_goes] {
                       // If the hook and the can were used before, only the gate is left to
                       // handle. Otherwise the lighter's animation replaces wood and gas, which is
                       // why TouchBarrelWood stops playing the wood after this use.
                       if (Done("use_realhook") && Done("use_canwithgas"))
                         return gate_goes("use_realhook", "use_canwithgas");
                       Delete({"anm_barrel_wood", "anm_barrel_gas"});
                       SetAlpha("anm_barrel_lighter", 1);
                       SetFrame("anm_barrel_lighter", 400);
                     },
                 .inv = [this, f = last_clears("use_canwithgas", "use_realhook")] { f(); }});
  // Both drops need the tent cloth removed first. The hook has its own method because its
  // animation and what follows depend on the other two uses.
  Drops({{.function = "use_canwithgas",
          .item = "inv_canwithgas",
          .places = {{.target = kBarrelGate, .zoom = kBarrel},
                     {.target = "obj_barrel_use_canwithgas",
                      .needs = {"clk_removetentcloth"},
                      .action =
                          [this] {
                            Use({.event = "use_canwithgas", .sound = Sfx("aud_use_canwithgas"), .anim = "anm_barrel_gas"});
                          },
                      .event = "use_canwithgas",
                      .in_zoom = kBarrel}}},
         {.function = "use_realhook",
          .item = "inv_realhook",
          .places = {{.target = kBarrelGate, .zoom = kBarrel},
                     {.target = "obj_barrel_use_realhook",
                      .needs = {"clk_removetentcloth"},
                      .action = [this] { UseRealHook(); },
                      .event = "use_realhook",
                      .in_zoom = kBarrel}}}});
}

// Plays the hook's use in one of three ways, chosen by what is already in the barrel. The inv and
// beg steps fire before the sequence; the done mark and the end step come after the animation, or
// after the ending when this is the last use.
void RmLuthersroom::UseRealHook() {
  Fire("use_realhook_inv");
  Fire("use_realhook_beg");
  // The hook takes the empty can along when it still lies there.
  PickUpAlong("get_emptygascan");
  // Can used but no lighter gives gas true and last false, so the hook plays
  // func_hook_use_in_water. With neither it plays func_hook_use. With both, last is true and the
  // fire variant leads into the ending.
  const bool gas = Done("use_canwithgas"), last = gas && Done("use_lvl3lighter3");
  Sequence s = Seq();
  s.Lock().Sound(Sfx("aud_use_realhook"));
  if (last) {
    s.Then([this] {
      if (Exists("anm_barrel_fire") && Exists("obj_barrel_fire_and_gas")) Attach("anm_barrel_fire", "obj_barrel_fire_and_gas");
      SetAlpha("anm_barrel_wood", 0);
      SetAlpha("anm_barrel_lighter", 0);
    });
    s.Frames("anm_barrel_hook", "func_hook_use_in_fire", 0);
    // An open zoom is closed while input is still locked, before the ending starts.
    s.Then([this] {
      if (!cmn().current_zz.empty()) common().CloseSubRoom();
    });
    s.Unlock().Then([this] {
      // The hook is marked only in the callback of Play, so Ended() stays false until then and
      // PreOpen and Open do not treat the story as finished too early.
      End().Play([this] {
        MarkDone("use_realhook");
        Fire("use_realhook_end");
      });
    });
    // The return keeps the ordinary path below from playing a second hook animation and marking
    // the use outside the ending.
    s.Run();
    return;
  }
  if (gas) s.Then([this] { SetAlpha("anm_barrel_gas", 0); });
  s.Frames("anm_barrel_hook", gas ? "func_hook_use_in_water" : "func_hook_use", 0);
  s.Then([this] {
    MarkDone("use_realhook");
    Fire("use_realhook_end");
  });
  s.Unlock().Run();
}

// --- entries --------------------------------------------------------------------------------------

void RmLuthersroom::RegisterEntries() {
  // Opens the room on the map, and separately removes the two vision objects. Vision fires this
  // event last, since it still animates them up to that point.
  Handlers("opn_luthersroom", {{"",
                                [this] {
                                  if (auto* map = module<IntMapImpl>(IntMapImpl::kObject)) map->OpenRoom(kName);
                                },
                                Under::Event, kInstant},
                               {"", [this] { Delete({"anm_luthersroom_rick_hand", "anm_luthersroom_rick_vision"}); },
                                Under::Event}});
  Handlers("opn_luthersroomafterho",
           {{"", [this] { cmn().collectables().ChangeRoomMiniback(kName, 2); }, Under::Event, kInstant},
            {"", [this] {
               // The sparks and the fog become children of the villain, so they belong to him from
               // here on. Each is attached only if both ends exist.
               for (const char* o : {"obj_luthersroom_sparks", "obj_luthersroom_fog_1", "obj_luthersroom_fog_2"})
                 if (Exists(o) && Exists(kVillain)) Attach(o, kVillain);
               DeleteIfPresent("anm_luthersroom_skarrow_1");
               if (Exists("obj_luthersroom_touch_skarrow")) SetInput("obj_luthersroom_touch_skarrow", true);
               SetAlpha(kVillain, 1);
             },
             Under::Event}});
}

void RmLuthersroom::RegisterTouches() {
  Touches({{.function = "touch_bookcase_sphere", .sound = Sfx("aud_xx_zz_bookcase_sphere"),
            .bbt = "obj_bookcase_use_sphere", .anim = "anm_bookcase_sphere"},
           {.function = "touch_bookcase_jaw", .sound = Sfx("aud_xx_zz_bookcase_jaws"),
            .bbt = "obj_bookcase_use_baseballball", .anim = "anm_bookcase_jaw"},
           {.function = "touch_worktop_stand", .sound = Sfx("aud_xx_zz_worktop_stand"),
            .bbt = "obj_worktop_use_workpiece", .anim = kStand},
           {.function = "touch_worktop_sketchstand", .sound = Sfx("aud_xx_zz_worktop_wood"),
            .bbt = "obj_worktop_use_sketches"}});
  // The range admits only areas 1 and 2, so the second branch in TouchBarrelWood stands for area
  // 2.
  ExposeChecked("touch_barrel_wood", &RmLuthersroom::TouchBarrelWood,
                {.names = {"the area"}, .required = 1, .ranges = {{{1, 2}}}});
  expose("touch_skarrow", [this](const engine::Args&) {
    cmn().PlayAudio("snd", Sfx("aud_xx_rm_luthersroom_skarrow"));
    cmn().texts().ShowBbt("luthersroom_skarrow_after_ho");
    // After the reaction the villain goes back to func_skarrow and plays on from there. The Exists
    // test sits inside the step because it runs only when the reaction has finished.
    Seq().Lock().Frames(kVillain, "func_skarrow1_xx", 0).Then([this] {
      if (Exists(kVillain)) {
        SetFrame(kVillain, 0, "func_skarrow");
        eng().anim().play_frames(kVillain, "func_skarrow");
      }
    }).Unlock().Run();
    return engine::Json();
  });
}

void RmLuthersroom::TouchBarrelWood(int n) {
  const std::string bbt = n == 1 ? "obj_barrel_use_realhook" : "obj_barrel_use_canwithgas";
  // The lighter's end step has deleted the wood animation or found it already removed, so from
  // then on a touch shows only the text.
  if (Done("use_lvl3lighter3")) return cmn().texts().ShowBbt(bbt);
  PlayTouch({.sound = Sfx("aud_xx_zz_barrel_wood"), .bbt = bbt, .anim = "anm_barrel_wood"});
}

// --- lifecycle ------------------------------------------------------------------------------------

void RmLuthersroom::Load() {
  // Either puzzle may be absent, hence the test before Ensure. A true result means that it had to
  // set up the starting state, which is worth a log line.
  if (worktop_ && worktop_->Ensure()) eng().log().debug("rm_luthersroom: the worktop search starts at its first stage");
  if (bookcase_ && bookcase_->Ensure()) eng().log().debug("rm_luthersroom: the bookcase starts from its start order");
}

bool RmLuthersroom::Ended() { return Done("use_realhook") && Done("use_canwithgas") && Done("use_lvl3lighter3"); }

void RmLuthersroom::PreOpen() {
  Ambience(kAmbience);
  if (!Done("opn_luthersroom")) {
    // Holds input from before the room opens until the last step of Vision calls Lock(0).
    cmn().Lock(1);
    cmn().sound().StopAllMus();
  }
  if (Ended()) {
    // Only restores the look; Open calls Resume for the same condition.
    End().ResumeLook();
  } else if (Done("use_canwithgas") && Done("use_lvl3lighter3") && Exists("anm_luthersroom_barrel_fire")) {
    // Ended() was false, so the hook is the use still to come: gas and lighter are in, and the
    // fire burns in the room view.
    SetAlpha("anm_luthersroom_barrel_fire", 1);
    SetFrame("anm_luthersroom_barrel_fire", 0);
    eng().anim().play_frames("anm_luthersroom_barrel_fire", "");
  }
  WorktopRoomPicture();
  BookcaseRoomPicture();
  // This condition must stay the same as the one in Open that starts VillainArrives, because that
  // scene is what releases the lock.
  if (Done("win_collection") && !Done("opn_luthersroomafterho")) cmn().Lock(1);
  auto& bonus = cmn().collectables();
  if (bonus.IsMorphAvailible(kMorph)) bonus.AnimMorphObject(kMorph);
}

// The order of the checks decides the scene. A pending vision comes first, then the villain's
// arrival, then the ended story; the fight music is reached only when none of these applies.
void RmLuthersroom::Open() {
  if (!Done("opn_luthersroom")) return Vision();
  if (Done("win_collection") && !Done("opn_luthersroomafterho")) return VillainArrives();
  if (Ended()) return End().Resume();
  if (Done("win_collection")) {
    if (Exists(kVillain)) eng().anim().play_frames(kVillain, "");
    FightMusic();
  }
}

// Reached from the timer in VillainArrives and from Open on later visits. The flag keeps a second
// call from starting the track over.
void RmLuthersroom::FightMusic() {
  if (mus_play_) return;
  mus_play_ = true;
  cmn().PlayAudio("mus", kFightMusic, 0, true);
}

void RmLuthersroom::Vision() {
  // Marked at the start but fired at the end: the handlers delete the hand and the vision, which
  // the sequence still needs for its frames and the half-second fade.
  MarkDone("opn_luthersroom");
  Seq()
      .Sound(Sfx("aud_rm_luthersroom_vision"))
      .Frames("anm_luthersroom_rick_hand")
      .Frames("anm_luthersroom_rick_vision")
      .Frames("anm_luthersroom_rick_vision", "func_flashback", 0)
      .Then([this] { SetAlpha("anm_luthersroom_rick_hand", 0); })
      .Animate("anm_luthersroom_rick_vision", engine::Prop::Alpha, {{0, 1}, {0.5, 0}})
      .Then([this] {
        Fire("opn_luthersroom");
        cmn().texts().ShowBbt("luthersroom_open");
        cmn().Lock(0);
        cmn().PlayAudio("mus", kVisionMusic, 0, false, kVisionMusicSeconds);
      })
      .Run();
}

void RmLuthersroom::VillainArrives() {
  MarkDone("opn_luthersroomafterho");
  cmn().PlayAudio("snd", Sfx("aud_rm_luthersroom_skarrow_appear"));
  // The music comes in 0.6 after the arrival begins, through a timer, so it does not wait for the
  // villain's frames in the sequence below.
  After("tmr_luthersroom_timer", 0.6, [this] { FightMusic(); });
  Seq()
      .Frames("anm_luthersroom_skarrow_1")
      .Then([this] {
        cmn().texts().ShowBbt("luthersroom_skarrow_after_ho");
        // The handler deletes the arrival animation, so it may fire only once those frames are
        // over. The standing villain is then shown and set playing before input is released.
        Fire("opn_luthersroomafterho");
        SetAlpha(kVillain, 1);
        if (Exists(kVillain)) eng().anim().play_frames(kVillain, "");
        cmn().Lock(0);
      })
      .Run();
}

}  // namespace game
