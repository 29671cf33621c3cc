// The hall's pick-ups, its uses in the four zooms and in the hall, the final looks of the hole in
// the floor and of the altar's double door, and the flavour touches.
#include "engine/animation.hpp"
#include "engine/engine.hpp"
#include "game/services/int_map_impl.hpp"
#include "game/kit/zoom_pickups.hpp"
#include "game/services/input_lock.hpp"
#include "game/content/chapter4/rm_insidemansion/rm_insidemansion.hpp"
#include "game/services/port.hpp"
#include "game/core/common.hpp"
#include "game/core/module_names.hpp"

namespace game {

namespace {
// These names serve as events and also yield object and item names, so the "use_" prefix matters.
constexpr const char* kHoleParts[] = {"use_cobblestone1", "use_peg", "use_bedsheetrope"};
}  // namespace

// --- pick-ups -------------------------------------------------------------------------------------

void RmInsidemansion::RegisterPickUps() {
  auto in = [](const char* zoom, const std::string& it, std::vector<std::string> more = {}) {
    return ZoomPickUp(zoom, it, std::move(more));
  };
  // Shared by the sea star, the dried head and the thread, which each lower the room's task count;
  // without the map module nothing happens.
  auto task = [this] {
    if (auto* map = module<IntMapImpl>(IntMapImpl::kObject)) map->DecreaseRoomTasks(kName);
  };
  // The entries below are refined in place through references into this vector, so nothing may be
  // added to it until PickUps takes it over.
  std::vector<PickUp> pickups = {in(kStudyDoor, "bronzefinger", {"spr_insidemansion_studydoor_bronzefinger"}),
                                 in(kHole, "metallicingot", {"spr_insidemansion_holeinfloor_ingot"}),
                                 in(kAltar, "seastar"),
                                 in(kAltar, "oldpapers"),
                                 in(kAltar, "codefragment"),
                                 in(kAltar, "driedhead1"),
                                 in(kAltar, "goldenfinger"),
                                 in(kStand, "crestmold"),
                                 in(kStand, "sealpart3", {"spr_insidemansion_lvl4stand_sealpart"}),
                                 in(kStand, "lvl4thread"),
                                 in(kStand, "silverfinger"),
                                 in(kStand, "bedsheets"),
                                 {.event = "get_picture1",
                                  .item = "inv_picture1",
                                  .object = "spr_insidemansion_picture1",
                                  .removes = {"gfx_insidemansion_picture1"}}};
  // These assignments replace the whole list of removed objects instead of adding to it.
  PickUpOf(pickups, "get_crestmold").removes = {"gfx_lvl4stand_crestmold", "spr_lvl4stand_crestmold_sh1"};
  PickUpOf(pickups, "get_bedsheets").removes = {"gfx_lvl4stand_bedsheets", "spr_lvl4stand_bedsheets_sh1",
                                                "spr_lvl4stand_bedsheets_sh2"};
  PickUpOf(pickups, "get_seastar").on_inv = task;
  PickUpOf(pickups, "get_driedhead1").on_inv = task;
  PickUpOf(pickups, "get_lvl4thread").on_inv = [this, task] {
    task();
    SetAlpha("inv_brokeneyepiece_star_light", 1);
  };
  // The event keeps its own number, but the item is the common inv_sealpart. The album's light is
  // switched on only if the check for the parts passes once this one has reached the bar.
  PickUp& seal = PickUpOf(pickups, "get_sealpart3");
  seal.item = "inv_sealpart";
  seal.on_arrive = [this] { cmn().input_lock().GetMultyObject("sealpart", 3); };
  seal.on_inv = [this] {
    if (cmn().input_lock().CheckMultiObject("sealpart", 3)) SetAlpha("inv_familyalbum_star_light", 1);
  };
  // The bed sheets bring the thread along when it still lies there, and close the stand.
  PickUp& sheets = PickUpOf(pickups, "get_bedsheets");
  sheets.composite = true;
  sheets.on_inv = [this] { SetAlpha("inv_bedsheets_star_light", 1); };
  sheets.brings = {"get_lvl4thread"};
  sheets.closes_zoom = true;
  // The sea star and the golden finger, in either order: the second closes the altar.
  for (const auto& [take, other] : {std::pair{"get_seastar", "get_goldenfinger"}, {"get_goldenfinger", "get_seastar"}}) {
    PickUp& p = PickUpOf(pickups, take);
    p.closes_zoom = true;
    p.close_once = {other};
  }
  PickUps(std::move(pickups));
  // Both hints wait for the candle win, which is also when AltarWonLook turns on the input of
  // these two objects.
  HoldHint("get_seastar", kAltarWin);
  HoldHint("get_goldenfinger", kAltarWin);
}

// --- uses -----------------------------------------------------------------------------------------

void RmInsidemansion::RegisterUses() {
  // The functions passed here set the finished look at once, while the matching drops further down
  // play the way to it. The two must end alike: use_candles shows candles 5, 6 and 8 here, and its
  // drop fades in the same three.
  UsePlaceSteps("use_familycrest", "inv_familycrest", "obj_studydoor_use_familycrest", [this] {
    DeleteIfPresent(kStudyDoorGate);
    Show(kStudyExit);
    SetAlpha("spr_insidemansion_studydoor_open", 1);
    if (auto* p = module<Port>(module_name::kPort)) p->GrmEventLightOn("grm_insidemansion_study_focus");
  });
  UsePlaceSteps("use_candles", "inv_candles", "obj_lvl4altar_use_candles", [this] {
    // Input goes on only while the puzzle is open. AltarWonLook turns it off after the win, so the
    // two looks agree in whichever order they are applied.
    if (Exists(kCandles) && !Done(kAltarWin)) SetInput(kCandles, true);
    for (int i : {5, 6, 8}) SetAlpha(Candle(i), 1);
    SetAlpha("spr_insidemansion_lvl4altar_candles", 1);
  });
  UsePlaceSteps("use_vintagestatuette", "inv_vintagestatuette", "obj_lvl4stand_use_vintagestatuette", [this] {
    DeleteIfPresent("spr_insidemansion_lvl4stand_light_1");
    if (Exists("anm_lvl4stand_box_2")) {
      SetInput("anm_lvl4stand_box_2", true);
      SetFrame("anm_lvl4stand_box_2", 400);
    }
    SetFrame("anm_lvl4stand_figurines", 400, "func_statue_use");
    for (const char* o : {"spr_insidemansion_lvl4stand_box_2", "spr_insidemansion_lvl4stand_figurine",
                          "spr_insidemansion_lvl4stand_light_2"})
      SetAlpha(o, 1);
  });
  UsePlaceSteps("use_vintagehandle", "inv_vintagehandle", "obj_lvl4stand_use_vintagehandle", [this] {
    if (Exists("anm_lvl4stand_box_1")) {
      SetInput("anm_lvl4stand_box_1", true);
      SetFrame("anm_lvl4stand_box_1", 400, "func_handle_use");
    }
    SetAlpha("spr_insidemansion_lvl4stand_box_1", 1);
  });
  UsePlaceSteps("use_spear", "inv_spear", "obj_insidemansion_use_spear", [this] {
    if (Exists("anm_insidemansion_picture")) {
      SetInput("anm_insidemansion_picture", true);
      SetFrame("anm_insidemansion_picture", 400, "func_az_beam");
    }
  });
  // Swaps the first three characters of the zoom's name for "obj_" and appends the event. The
  // result has to match the place name given to UsePlaceSteps, such as obj_lvl4altar_use_candles.
  auto place = [](const char* zoom, const std::string& event) {
    return "obj_" + std::string(zoom).substr(3) + "_" + event;
  };
  // Builds a drop with two places: the gate, which leads to the zoom, and the spot inside the
  // zoom, which runs the action. The item comes from the event by cutting its first four
  // characters, so use_peg takes inv_peg; an event without the "use_" prefix would name a wrong
  // item.
  auto drop = [this, place](const char* zoom, const char* gate, bool free, const std::string& event,
                            std::function<void()> action) {
    return Drop{.function = event,
                .item = "inv_" + event.substr(4),
                .places = {{.target = gate, .zoom = zoom, .free_frame = free},
                           {.target = place(zoom, event), .action = std::move(action), .event = event,
                            .in_zoom = zoom, .gate = gate}}};
  };
  // Makes an action for a use that is one sound and one animation. Without a sound of its own it
  // takes the event's, so use_spear plays aud_use_spear. The names are kept as bare pointers until
  // the drop happens, so pass string literals or constants that live as long as the program.
  auto plain = [this](const std::string& event, const char* anim, const char* func, const char* sound = nullptr) {
    return [this, event, anim, func, sound] {
      Use({.event = event, .sound = Sfx(sound ? sound : "aud_" + event), .anim = anim, .func = func});
    };
  };
  // The cobblestone is not among these drops: RegisterCobblestone gives it a single drop for all
  // its places, and that one calls HoleUse too.
  Drops({
      drop(kStudyDoor, kStudyDoorGate, false, "use_familycrest",
           [this] {
             Use({.event = "use_familycrest",
                  .sound = Sfx("aud_use_familycrest"),
                  .play =
                      [this](Sequence& s) {
                        // The bronze finger comes along first, because this use ends by closing
                        // the zoom and its final look deletes the gate that leads back in.
                        s.Then([this] {
                          TakeAlong("get_bronzefinger");
                        });
                        s.Frames("anm_studydoor_door", "func_door_opn", 0);
                      },
                  .then = [this] { common().CloseSubRoom(); }});
           }),
      drop(kHole, kHoleGate, false, "use_peg", [this] { HoleUse("use_peg"); }),
      drop(kHole, kHoleGate, false, "use_bedsheetrope", [this] { HoleUse("use_bedsheetrope"); }),
      drop(kAltar, kAltarGate, true, "use_firesymbol", [this] { SymbolUse("use_firesymbol", "func_fireamulet"); }),
      drop(kAltar, kAltarGate, true, "use_watersymbol", [this] { SymbolUse("use_watersymbol", "func_whateramulet"); }),
      drop(kAltar, kAltarGate, true, "use_candles",
           [this] {
             Use({.event = "use_candles",
                  .sound = Sfx("aud_use_candles"),
                  .play = [this](Sequence& s) {
                    // Candles 5 and 6 are faded by plain calls inside a step and candle 8 by the
                    // sequence itself, all with the same ramp from 0 to 1 in 0.3 seconds. The
                    // saved board is not touched, so no candle counts as burning yet.
                    s.Then([this] {
                      FadeAlpha(Candle(5), 0, 1, 0.3);
                      FadeAlpha(Candle(6), 0, 1, 0.3);
                    });
                    s.Animate(Candle(8), engine::Prop::Alpha, {{0, 0}, {0.3, 1}});
                  }});
           }),
      drop(kStand, kStandGate, true, "use_vintagestatuette",
           [this] {
             Use({.event = "use_vintagestatuette",
                  .sound = Sfx("aud_use_vintagestatuette"),
                  .play = [](Sequence& s) {
                    s.Frames("anm_lvl4stand_figurines", "func_statue_use", 0);
                    s.Frames("anm_lvl4stand_box_2", "", 0);
                  }});
           }),
      drop(kStand, kStandGate, true, "use_vintagehandle", plain("use_vintagehandle", "anm_lvl4stand_box_1", "func_handle_use")),
      Drop{.function = "use_spear",
           .item = "inv_spear",
           .places = {{.target = "obj_insidemansion_use_spear",
                       .action = plain("use_spear", "anm_insidemansion_picture", "func_az_beam"),
                       .event = "use_spear"}}},
  });
}

// --- the hole in the floor ------------------------------------------------------------------------

void RmInsidemansion::RegisterHole() {
  for (const std::string e : kHoleParts) {
    // The cobblestone stays in the bar after this use: it has more to come.
    const std::string item = e == "use_cobblestone1" ? "" : "inv_" + e.substr(4);
    // All three parts share HoleLook as their end, and it works from the done marks alone, so it
    // need not know which part came last.
    UsePlaceSteps({.event = e, .item = item, .places = {"obj_holeinfloor_" + e}, .end = [this] { HoleLook(); }});
  }
  // The way down waits for all three, in whatever order they come.
  HoldHintUntil({"get_pickaxe"}, {kHoleParts[0], kHoleParts[1], kHoleParts[2]});
}

// The look of the hole's set from which of the three are done, whatever their order.
void RmInsidemansion::HoleLook() {
  // The order of the tests matters: the complete hole returns early, then stone with peg, then
  // either one alone. The rope is handled last and separately, since it may lie loose beside any
  // of the incomplete states.
  const bool stone = Done("use_cobblestone1"), peg = Done("use_peg"), rope = Done("use_bedsheetrope");
  if (stone && peg && rope) {
    for (const char* o : {kHoleGate, "spr_insidemansion_holeinfloor_cobblestone", "spr_insidemansion_holeinfloor_bedsheetsrope",
                          "spr_insidemansion_holeinfloor_peg_1", "spr_insidemansion_holeinfloor_peg_2"})
      DeleteIfPresent(o);
    // The way down is shown only while the pickaxe is still to be fetched; once that is done the
    // finished hole stays without it.
    if (!Done("get_pickaxe")) Show(kBasementGate);
    SetAlpha("spr_insidemansion_holeinfloor_pegwithrope", 1);
    return;
  }
  // Stone and peg together are drawn by the peg's animation and the second peg sprite, so the
  // sprites of the loose stone and of the first peg must go, or they would show as well.
  if (stone && peg) {
    for (const char* o : {"spr_holeinfloor_cobblestone", "spr_holeinfloor_cobblestone_sh",
                          "spr_insidemansion_holeinfloor_cobblestone", "spr_insidemansion_holeinfloor_peg_1"})
      DeleteIfPresent(o);
    SetFrame(kPeg, 0, "func_pin_clk");
    SetAlpha("spr_insidemansion_holeinfloor_peg_2", 1);
  } else if (stone) {
    for (const char* o : {"spr_holeinfloor_cobblestone", "spr_holeinfloor_cobblestone_sh",
                          "spr_insidemansion_holeinfloor_cobblestone"})
      SetAlpha(o, 1);
  } else if (peg) {
    SetFrame(kPeg, 400, "func_pin");
    SetAlpha("spr_insidemansion_holeinfloor_peg_1", 1);
  }
  // Reached only while the stone or the peg is missing, so the rope is drawn lying loose. Once all
  // three are in, the branch above has deleted its room sprite and shown the peg with the rope
  // instead.
  if (rope)
    for (const char* o : {"spr_holeinfloor_bedsheetrope", "spr_holeinfloor_bedsheetrope_sh",
                          "spr_insidemansion_holeinfloor_bedsheetsrope"})
      SetAlpha(o, 1);
}

// One of the three into the hole; its chain depends on which of the other two lie there.
void RmInsidemansion::HoleUse(const std::string& event) {
  // Read before this use is played, so the two marks that matter below are those of the other
  // parts.
  const bool stone = Done("use_cobblestone1"), peg = Done("use_peg"), rope = Done("use_bedsheetrope");
  // For a rope that was put in earlier and lies loose: its sprites fade out while the peg's
  // animation ties it on. It is added only once both stone and peg are in.
  auto rope_step = [this](Sequence& s) {
    s.Then([this] {
      FadeAlpha("spr_holeinfloor_bedsheetrope", 1, 0, 0.2);
      FadeAlpha("spr_holeinfloor_bedsheetrope_sh", 1, 0, 0.2);
    });
    s.Sound(Sfx("aud_use_bedsheetrope"));
    s.Frames(kPeg, "func_tied_use", 0);
  };
  auto stone_fade = [this](Sequence& s) {
    s.Then([this] { FadeAlpha("spr_holeinfloor_cobblestone_sh", 0, 1, 0.3); });
    s.Animate("spr_holeinfloor_cobblestone", engine::Prop::Alpha, {{0, 0}, {0.3, 1}});
  };
  // The stone is the exception because it stays in the bar for later uses, just as RegisterHole
  // gives it an empty item.
  UseSteps use{.event = event, .fire_inv = event != "use_cobblestone1"};
  if (event == "use_cobblestone1") {
    // The flags and both helper steps are captured by value, as they are locals of this call and
    // the function is handed on to Use.
    use.play = [this, peg, rope, rope_step, stone_fade](Sequence& s) {
      // With the peg in place the stone is never drawn lying loose: the peg's own animation shows
      // it, and a waiting rope is tied on straight after.
      if (peg) {
        s.Sound(Sfx("aud_use_cobblestone1"));
        s.Frames(kPeg, "func_stone_use", 0);
        if (rope) rope_step(s);
        return;
      }
      s.Then([this] {
        TakeAlong("get_metallicingot");
      });
      s.Sound(Sfx("aud_zz_holeinfloor_cobblestone_put"));
      stone_fade(s);
    };
  } else if (event == "use_peg") {
    use.sound = Sfx("aud_use_peg");
    // With stone and rope already in, the peg plays func_pin, func_stone_use and func_tied_use in
    // a row. Bringing the peg before the stone runs the same three in the same order, only split
    // over two uses, so every order ends in the same picture.
    use.play = [this, stone, rope, rope_step](Sequence& s) {
      s.Frames(kPeg, "func_pin", 0);
      if (!stone) return;
      s.Sound(Sfx("aud_use_cobblestone1"));
      s.Then([this] {
        FadeAlpha("spr_holeinfloor_cobblestone", 1, 0, 0.2);
        FadeAlpha("spr_holeinfloor_cobblestone_sh", 1, 0, 0.2);
      });
      s.Frames(kPeg, "func_stone_use", 0);
      if (rope) rope_step(s);
    };
  } else {
    // The rope's case, which also catches any event name other than the two above. It is tied at
    // once only if both others are in; otherwise it fades in as a loose rope for rope_step to pick
    // up later.
    use.play = [this, stone, peg](Sequence& s) {
      if (stone && peg) {
        s.Sound(Sfx("aud_use_bedsheetrope"));
        s.Frames(kPeg, "func_tied_use", 0);
        return;
      }
      s.Sound(Sfx("aud_zz_holeinfloor_bedsheetrope_put"));
      s.Then([this] { FadeAlpha("spr_holeinfloor_bedsheetrope_sh", 0, 1, 0.3); });
      s.Animate("spr_holeinfloor_bedsheetrope", engine::Prop::Alpha, {{0, 0}, {0.3, 1}});
    };
  }
  // Goes on to the basement after the last part. The loop tests all three, this one included, so
  // the event has to be marked done before this runs; until then the first missing part ends it.
  use.then = [this] {
    for (const char* e : kHoleParts)
      if (!Done(e)) return;
    // The complete hole loses its gate: an ingot still lying there comes along.
    TakeAlong("get_metallicingot");
    // The zoom is closed before the room changes, and only if one is open.
    if (!cmn().current_zz.empty()) common().CloseSubRoom();
    cmn().GotoRoom(kBasement);
  };
  Use(use);
}

// --- the altar's double door ----------------------------------------------------------------------

void RmInsidemansion::RegisterAltarDoor() {
  for (const char* e : {"use_firesymbol", "use_watersymbol"})
    UsePlaceSteps(e, "inv_" + std::string(e).substr(4), "obj_lvl4altar_" + std::string(e), [this] { AltarDoorLook(); });
}

// Sets the door from the two done marks, whichever symbol came first. With one symbol the still
// sprite stands in for the animation, which is hidden; with both, the symbols are deleted and the
// opened door takes input.
void RmInsidemansion::AltarDoorLook() {
  const bool fire = Done("use_firesymbol"), water = Done("use_watersymbol");
  if (fire && water) {
    for (const char* o : {"anm_lvl4altar_use_symbols", "spr_lvl4altar_firesymbol", "spr_lvl4altar_watersymbol"})
      DeleteIfPresent(o);
    if (Exists("anm_lvl4altar_firewaterdoor")) {
      SetInput("anm_lvl4altar_firewaterdoor", true);
      SetFrame("anm_lvl4altar_firewaterdoor", 400, "func_open_doors");
    }
    SetAlpha("spr_insidemansion_lvl4altar_opened", 1);
    return;
  }
  SetAlpha("anm_lvl4altar_use_symbols", 0);
  if (fire) SetAlpha("spr_lvl4altar_firesymbol", 1);
  if (water) SetAlpha("spr_lvl4altar_watersymbol", 1);
}

// Plays one symbol into the door. Whether it is the second is judged by the other symbol's mark,
// so the door opens in either order: water after fire finds use_firesymbol done and adds the
// opening.
void RmInsidemansion::SymbolUse(const std::string& event, const std::string& func) {
  const bool second = Done(event == "use_firesymbol" ? "use_watersymbol" : "use_firesymbol");
  Use({.event = event,
       .sound = Sfx("aud_use_firesymbol"),
       .play = [this, func, second](Sequence& s) {
         // The animation has to be made visible first, because AltarDoorLook leaves it at alpha 0
         // after a single symbol.
         s.Then([this] { SetAlpha("anm_lvl4altar_use_symbols", 1); });
         s.Frames("anm_lvl4altar_use_symbols", func, 0);
         if (!second) return;
         s.Sound(Sfx("aud_zz_lvl4altar_open_cell"));
         // The symbols' animation is hidden before the door's frames start, so it doesn't stay
         // drawn over the opening door.
         s.Then([this] { SetAlpha("anm_lvl4altar_use_symbols", 0); });
         s.Frames("anm_lvl4altar_firewaterdoor", "func_open_doors", 0);
       }});
}

// --- touches --------------------------------------------------------------------------------------

void RmInsidemansion::RegisterTouches() {
  // Each touch names the place of a use in the same spot and the animation to play. They start
  // from the current frame because the uses and looks leave these animations at different points:
  // HoleLook, for one, puts the peg at 0 or at 400 depending on the stone.
  Touches({{.function = "touch_holeinfloor_peg", .sound = Sfx("aud_xx_zz_holeinfloor_peg"),
            .bbt = "obj_holeinfloor_use_bedsheetrope", .anim = kPeg, .from_current_frame = true},
           {.function = "touch_studydoor_door", .sound = Sfx("aud_xx_zz_studydoor_door"),
            .bbt = "obj_studydoor_use_familycrest", .anim = "anm_studydoor_door", .from_current_frame = true},
           {.function = "touch_lvl4altar_firewaterdoor", .sound = Sfx("aud_xx_zz_lvl4altar_firewaterdoor"),
            .bbt = "obj_lvl4altar_use_firesymbol", .anim = "anm_lvl4altar_firewaterdoor", .from_current_frame = true},
           {.function = "touch_lvl4altar_candles", .sound = Sfx("aud_xx_zz_lvl4altar_candles"),
            .bbt = "obj_lvl4altar_use_candles", .anim = kSecretDoor, .from_current_frame = true},
           {.function = "touch_lvl4stand_figurines", .sound = Sfx("aud_xx_zz_lvl4stand_figurines"),
            .bbt = "obj_lvl4stand_use_vintagestatuette", .anim = "anm_lvl4stand_figurines", .from_current_frame = true},
           {.function = "touch_lvl4stand_case", .sound = Sfx("aud_xx_zz_lvl4stand_case"),
            .bbt = "obj_lvl4stand_use_vintagehandle", .anim = "anm_lvl4stand_box_1", .from_current_frame = true},
           {.function = "touch_picture", .sound = Sfx("aud_xx_rm_insidemansion_picture"),
            .bbt = "obj_insidemansion_use_spear", .anim = "anm_insidemansion_picture", .from_current_frame = true}});
}

}  // namespace game
