// The courtyard's shop-door zoom (the coin, the ring that opens the decoration shop) and its
// flowerbed zoom (the figurines' installation, the eyes and the battery, the bowl that frees
// the rope and the tile).
#include "engine/engine.hpp"
#include "game/services/input_lock.hpp"
#include "game/services/texts.hpp"
#include "game/content/chapter1/level1_sounds.hpp"
#include "game/content/chapter1/rm_courtyard/rm_courtyard.hpp"
#include "game/core/common.hpp"
#include "game/core/subroom.hpp"

namespace game {

namespace {
// rm_courtyard.cpp spells these same names out again, in Closeups and in FirstOffer's BindCloseup
// loop, so a renamed zoom has to change there too.
constexpr const char* kShopZoom = "zz_shopdoor";
constexpr const char* kBedZoom = "zz_flowerbed";
using level1::Sfx;
}  // namespace

// Coin and ring are independent here: neither asks whether the other is done, so the player may
// deal with them in either order. The ring has two drop places, the gate in the yard, which names
// the zoom and has no action, and the spot inside the zoom, which does the work.
void RmCourtyard::RegisterShopdoor() {
  const char* gate = kShopdoorGate;
  Zoom(kShopZoom).Close = [this] { cmn().texts().HideNote(0); };
  PickUps({{.event = "get_coin1", .item = "inv_coin", .object = "spr_shopdoor_coin1", .zoom = kShopZoom,
            .removes = {"gfx_shopdoor_coin1", "spr_courtyard_shopdoor_coin"},
            .on_inv = [this] { cmn().input_lock().GetMultyObject("coin", 3); }}});
  Drops({{.function = "use_ouroborosring",
          .item = "inv_ouroborosring",
          .places = {{.target = gate, .zoom = kShopZoom},
                     {.target = "obj_shopdoor_use_ouroborosring",
                      .action =
                          [this] {
                            // Closing the zoom is handed to Use as its follow-up rather than
                            // called at the drop, so it belongs after the door's sound and frames.
                            Use({.event = "use_ouroborosring", .sound = Sfx("aud_use_ouroborosring"),
                                 .anim = "anm_shopdoor_door", .func = "func_use_ouboros",
                                 .then = [this] { common().CloseSubRoom(); }});
                          },
                      .event = "use_ouroborosring",
                      .in_zoom = kShopZoom}}}});
  UsePlaceSteps("use_ouroborosring", "inv_ouroborosring", "obj_shopdoor_use_ouroborosring", [this] {
    // The zoom's gate goes once its coin is taken too (GateCloses).
    Delete("spr_courtyard_shopdoor_door_closed");
    // The way into the shop stays out of reach until these steps run: they give the shop's gate
    // its input, alpha and active state together, next to the opened door picture.
    Set(kShopGate, {{"input", true}, {"alpha", 1}, {"active", true}});
    SetAlpha("spr_courtyard_shopdoor_door_opened", 1);
  });
  Touches({{.function = "touch_shopdoor", .sound = Sfx("aud_xx_zz_shopdoor"), .bbt = "obj_shopdoor_use_ouroborosring",
            .anim = "anm_shopdoor_door", .from_current_frame = true}});
}

// The finds come in three groups. The golden eye and the battery get their input in
// InstallationOpen, after both figurines are placed; the rope and the tile get theirs in the
// bowl's steps; the bronze eye waits for neither. Rope and tile name each other in close_once,
// which ties the zoom's closing to both being taken, in whichever order.
void RmCourtyard::RegisterFlowerbed() {
  const char* gate = kFlowerbedGate;
  PickUps({
      {.event = "get_bronzeeye", .item = "inv_bronzeeye", .object = "spr_flowerbed_bronzeeye", .zoom = kBedZoom,
       .removes = {"gfx_flowerbed_bronzeeye", "spr_flowerbed_bronzeeye_sh", "spr_courtyard_flowerbed_bronzeeye"}},
      {.event = "get_goldeneye", .item = "inv_goldeneye", .object = "spr_flowerbed_goldeneye", .zoom = kBedZoom,
       .removes = {"gfx_flowerbed_goldeneye", "spr_flowerbed_goldeneye_sh", "spr_courtyard_flowerbed_goldeneye"}},
      {.event = "get_battery", .item = "inv_battery", .object = "spr_flowerbed_battery", .zoom = kBedZoom,
       .removes = {"gfx_flowerbed_battery", "spr_flowerbed_battery_sh", "spr_courtyard_flowerbed_battery"}},
      {.event = "get_rope", .item = "inv_rope", .object = "obj_flowerbed_rope", .zoom = kBedZoom,
       .removes = {"gfx_flowerbed_rope", "spr_courtyard_flowerbed_rope_2"},
       .on_inv = [this] { SetAlpha("inv_hook_star_light", 1); },
       .closes_zoom = true, .close_once = {"get_tile1"}},
      {.event = "get_tile1", .item = "inv_tile", .object = "spr_flowerbed_tile1", .zoom = kBedZoom,
       .removes = {"gfx_flowerbed_tile1", "spr_courtyard_flowerbed_tile", "spr_flowerbed_tile1_sh"},
       .on_inv = [this] { cmn().input_lock().GetMultyObject("tile", 5); },
       .closes_zoom = true, .close_once = {"get_rope"}},
  });

  // Shared by the three drops as their place in the yard. It has no action of its own, and its
  // free_frame matches the flag on zz_flowerbed's Closeups entry in rm_courtyard.cpp.
  auto gate_place = DropPlace{.target = gate, .zoom = kBedZoom, .free_frame = true};
  auto place = [gate](const char* target, const char* event, std::function<void()> action) {
    return DropPlace{.target = target, .action = std::move(action), .event = event, .in_zoom = kBedZoom};
  };
  Drops({
      {.function = "use_mousefigurine", .item = "inv_mousefigurine",
       .places = {gate_place, place("obj_flowerbed_use_mousefigurine", "use_mousefigurine", [this] { UseFigurine(true); })}},
      {.function = "use_bowl", .item = "inv_bowl",
       .places = {gate_place, place("obj_flowerbed_use_bowl", "use_bowl", [this] { UseBowl(); })}},
      {.function = "use_cheesefigurine", .item = "inv_cheesefigurine",
       .places = {gate_place,
                  place("obj_flowerbed_use_cheesefigurine", "use_cheesefigurine", [this] { UseFigurine(false); })}},
  });
  // Leaves the mouse as UseFigurine's animations do: alpha 1, y 0, both shadows opaque. With the
  // cheese already done there is no lone mouse to show, and the steps go to the open installation
  // instead. The cheese's steps mirror this, so with both events done either one leads to
  // InstallationOpen.
  UsePlaceSteps("use_mousefigurine", "inv_mousefigurine", "obj_flowerbed_use_mousefigurine", [this] {
    if (Done("use_cheesefigurine")) return InstallationOpen();
    Set("spr_flowerbed_mousefigurine", {{"alpha", 1}, {"y", 0}});
    SetAlpha("spr_flowerbed_mousefigurine_sh1", 1);
    SetAlpha("spr_flowerbed_mousefigurine_sh2", 1);
    SetAlpha("spr_courtyard_flowerbed_mouse", 1);
  });
  UsePlaceSteps("use_bowl", "inv_bowl", "obj_flowerbed_use_bowl", [this] {
    // UseBowl plays anm_flowerbed_mouse as its last frames, so the object may be deleted here but
    // no earlier.
    Delete({"spr_courtyard_flowerbed_ground", "spr_courtyard_flowerbed_rope_1", "anm_flowerbed_mouse"});
    SetFrame("anm_flowerbed_rope", 400, "func_bowl_use");
    // The Done tests keep a find that has already been taken from getting its sparkle, its input
    // and its picture in the yard back when these steps run.
    if (!Done("get_rope")) {
      SetInput("obj_flowerbed_rope", true);
      Sparkle("gfx_flowerbed_rope");
      SetAlpha("spr_courtyard_flowerbed_rope_2", 1);
    }
    if (!Done("get_tile1")) {
      SetInput("spr_flowerbed_tile1", true);
      Sparkle("gfx_flowerbed_tile1");
      SetAlpha("spr_courtyard_flowerbed_tile", 1);
    }
    // The position is written after the change of parent, so it is the last word on where the
    // layer lies. If either object is missing, MoveUnder merely logs and the next line still runs.
    MoveUnder("spr_flowerbed_rope_backlayer", "obj_flowerbed_inside");
    Set("spr_flowerbed_rope_backlayer", {{"x", -95}, {"y", 130}});
  });
  UsePlaceSteps("use_cheesefigurine", "inv_cheesefigurine", "obj_flowerbed_use_cheesefigurine", [this] {
    if (Done("use_mousefigurine")) return InstallationOpen();
    Set("spr_flowerbed_cheesefigurine", {{"alpha", 1}, {"y", 0}});
    SetAlpha("spr_courtyard_flowerbed_cheese", 1);
  });

  Touches({{.function = "touch_flowerbed_installation", .sound = Sfx("aud_xx_zz_flowerbed_installation"),
            .bbt = "obj_flowerbed_use_mousefigurine", .anim = "anm_flowerbed_installation", .from_current_frame = true},
           {.function = "touch_flowerbed_rope", .sound = Sfx("aud_xx_zz_flowerbed_rope"), .bbt = "obj_flowerbed_use_bowl",
            .anim = "anm_flowerbed_rope", .from_current_frame = true}});
}

// Serves both figurines by building names from the flag: true gives use_mousefigurine, the sound
// aud_use_mousefigurine and the events ending in _inv, _beg and _end. The figurine fades in for
// 0.4 s at y -65, then drops to y 0 in 0.3 s. If its partner already stands there, the
// installation opens before the event is finished.
void RmCourtyard::UseFigurine(bool mouse) {
  const std::string event = mouse ? "use_mousefigurine" : "use_cheesefigurine";
  const std::string partner = mouse ? "use_cheesefigurine" : "use_mousefigurine";
  const std::string figurine = mouse ? "spr_flowerbed_mousefigurine" : "spr_flowerbed_cheesefigurine";
  // Runs long after UseFigurine has returned, hence the captured copy of the event name. The event
  // is marked done before _end is fired, so whatever answers _end already finds it done.
  auto finish = [this, event] {
    cmn().Lock(0);
    MarkDone(event);
    Fire(event + "_end");
  };
  Sequence s = Seq();
  // Raises the figurine before the fade begins. Otherwise it would appear at its old height and
  // jump to -65 when the drop starts.
  s.Then([this, event, figurine] {
    Fire(event + "_inv");
    Fire(event + "_beg");
    Set(figurine, {{"y", -65}});
  });
  s.Lock().Sound(Sfx("aud_" + event)).Animate(figurine, engine::Prop::Alpha, {{0, 0}, {0.4, 1}});
  if (mouse)
    s.Then([this] {
      // Started directly on the engine, not as a step of the sequence, so the shadows darken
      // during the 0.3 s drop instead of delaying it.
      for (const char* sh : {"spr_flowerbed_mousefigurine_sh1", "spr_flowerbed_mousefigurine_sh2"})
        if (Exists(sh)) eng().anim().animate(sh, engine::Prop::Alpha, {{0, 0}, {0.3, 1}});
    });
  s.Animate(figurine, engine::Prop::Y, {{0, -65}, {0.3, 0}});
  // The partner is looked at once the figurine has landed.
  s.Then([this, partner, finish] {
    // Tested when this step runs, not when the sequence is built. A lone figurine finishes at
    // once. The second one, whichever it is, plays both installation animations first with finish
    // as the last step, so the lock is held until the installation is open.
    if (!Done(partner)) return finish();
    Seq()
        .Sound(Sfx("aud_zz_flowerbed_activate_scene"))
        .Then([this] { Set("spr_flowerbed_mousefigurine", {{"x", -8}, {"y", -16}}); })
        .Frames("anm_flowerbed_installation", "func_anim")
        .Frames("anm_flowerbed_installation", "func_installation_opens")
        .Then(finish)
        .Run();
  });
  s.Run();
}

// Swaps the separate figurines and their yard pictures for the open installation. It ends on
// func_installation_opens, the same function UseFigurine plays last, so the animated path and this
// direct one arrive at the same look.
void RmCourtyard::InstallationOpen() {
  Delete({"spr_flowerbed_mousefigurine", "spr_flowerbed_mousefigurine_sh1", "spr_flowerbed_mousefigurine_sh2",
          "spr_flowerbed_cheesefigurine", "spr_courtyard_flowerbed_cheese", "spr_courtyard_flowerbed_mouse",
          "spr_courtyard_flowerbed_installation_1"});
  SetFrame("anm_flowerbed_installation", 400, "func_installation_opens");
  SetInput("anm_flowerbed_installation", true);
  SetAlpha("spr_courtyard_flowerbed_installation_2", 1);
  // The golden eye and the battery lie free in the open installation.
  if (!Done("get_goldeneye")) {
    // Skipped for a find already taken, as are the battery's lines below; otherwise an empty spot
    // would sparkle and take input.
    Sparkle("gfx_flowerbed_goldeneye");
    SetInput("spr_flowerbed_goldeneye", true);
    SetAlpha("spr_courtyard_flowerbed_goldeneye", 1);
  }
  if (!Done("get_battery")) {
    Sparkle("gfx_flowerbed_battery");
    SetInput("spr_flowerbed_battery", true);
    SetAlpha("spr_courtyard_flowerbed_battery", 1);
  }
}

// The rope's frames are started on the engine and not waited for, so the mouse's frames, which are
// a step of the sequence, run alongside them. The rope and the tile become available in the
// use_bowl steps of RegisterFlowerbed, not here.
void RmCourtyard::UseBowl() {
  Use({.event = "use_bowl", .sound = Sfx("aud_use_bowl"), .play = [this](Sequence& s) {
         s.Then([this] {
            if (Exists("anm_flowerbed_rope")) eng().anim().play_frames("anm_flowerbed_rope", "func_bowl_use");
          }).Frames("anm_flowerbed_mouse");
       }});
}

}  // namespace game
