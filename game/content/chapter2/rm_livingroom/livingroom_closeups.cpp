// The living room's zooms: the chest of drawers, the parrot's cage, the spirit table and the coat
// stand, and the gates that close once nothing is left inside them.
#include "engine/engine.hpp"
#include "game/services/input_lock.hpp"
#include "game/services/port.hpp"
#include "game/services/texts.hpp"
#include "game/content/chapter2/rm_livingroom/rm_livingroom.hpp"
#include "game/core/common.hpp"
#include "game/core/module_names.hpp"
#include "game/core/subroom.hpp"

namespace game {

namespace {
// The drawer and the music box share this object: func_casket1_xx gives its look after the
// pull-out and func_casket1_openbox opens the box, so a change of its frames touches both steps.
constexpr const char* kDrawer = "anm_chestofdrawers_drawer";
constexpr const char* kMusicUse = "anm_chestofdrawers_music_use";
constexpr const char* kBirdBox = "anm_chestofdrawers_box";
constexpr const char* kCageBox = "anm_cage_box";
constexpr const char* kFood = "anm_cage_parrotfood";
constexpr const char* kParrot = "anm_livingroom_parrot_2";
constexpr const char* kParrotEats = "anm_livingroom_parrot_cage_eat";
// The parrot's flight plays on this object, and its presence is also the mark that the flight is
// still to come: the use_parrotfood_end2 step deletes it, and the cage's Close hook tests for it.
constexpr const char* kDoor = "anm_livingroom_kitchen_door";
constexpr const char* kChains = "anm_livingroom_chains_1";
constexpr const char* kTableStones = "anm_spirittable_stones";
constexpr const char* kBrew = "anm_spirittable_herbalbrew";
constexpr const char* kNoteSmall = "obj_spirittable_note_small";
constexpr const char* kPocket = "anm_coatstand_pocket";
constexpr const char* kBag = "anm_coatstand_bag";
// The three uses that turn the table into the ritual. The hint's hold, RitualCheck and the table's
// opening hooks all read this one list, so they cannot disagree about when the stones are ready.
constexpr const char* kTableUses[] = {"use_ingredientlist", "use_herbalbrew", "use_lvl2mysteriousphoto"};

// A pick-up lying in a zoom: its picture spr_<z>_<x>, with the shadow, the sparkle and the room's
// copies that go with it.
PickUp InZoom(const char* zoom, const char* gate, const std::string& x, std::vector<std::string> room_copies = {},
              bool shadow = true) {
  // Cuts the three characters of the "zz_" prefix, so "zz_chestofdrawers" becomes
  // "chestofdrawers". A name shorter than three characters would make substr throw.
  const std::string z = std::string(zoom).substr(3);
  // With x = "solvent" in the chest of drawers this gives the event get_solvent, the item
  // inv_solvent and the picture spr_chestofdrawers_solvent. Where several pieces share one
  // inventory item, the caller overwrites .item afterwards, as gear1 and bird2 do.
  PickUp p{.event = "get_" + x, .item = "inv_" + x, .object = "spr_" + z + "_" + x, .zoom = zoom, .gate = gate};
  p.removes = {"gfx_" + z + "_" + x};
  if (shadow) p.removes.push_back(p.object + "_sh");
  for (auto& o : room_copies) p.removes.push_back(std::move(o));
  return p;
}

// A use place in a zoom, behind the zoom's gate (which opens the zoom once the first dialog is over).
std::vector<DropPlace> Places(const char* zoom, const char* gate, const std::string& item, std::vector<std::string> needs,
                              std::function<void()> action) {
  // The place's name is built here from the zoom and the item: "gear" in the cage gives
  // obj_cage_use_gear and the event use_gear. The UsePlaceSteps calls spell the same names out by
  // hand, so a renamed item must be changed in both.
  const std::string z = std::string(zoom).substr(3);
  // Two places take each item. The first is the gate in the room and waits only for the opening
  // dialog; the second is the spot inside the zoom, and it alone has the caller's needs and runs
  // the action.
  return {{.target = gate, .zoom = zoom, .needs = {"clk_livingroomfirst"}},
          {.target = "obj_" + z + "_use_" + item, .needs = std::move(needs), .action = std::move(action),
           .event = "use_" + item, .in_zoom = zoom, .gate = gate}};
}
}  // namespace

// --- the chest of drawers -------------------------------------------------------------------------

void RmLivingroom::RegisterDrawers() {
  const char* zoom = kDrawersZoom;
  const char* gate = kDrawersGate;
  // The order counts, because the code below picks entries by index: 1 is the door code, 3 the
  // figurine's leg, 4 the crystal. A new pick-up belongs at the end, or the indexes must move with
  // it.
  std::vector<PickUp> pickups{InZoom(zoom, gate, "solvent", {"spr_livingroom_chestofdrawers_bottle"}),
                              InZoom(zoom, gate, "doorcode"), InZoom(zoom, gate, "parrotfood"),
                              InZoom(zoom, gate, "figurineleg"), InZoom(zoom, gate, "strangecrystal")};
  // The door code and the crystal lie together: the code brings the crystal along and closes the zoom.
  for (const int k : {1, 4}) {
    // Copied into a string of its own because the hook runs long after this method, when the
    // vector has been moved into PickUps; a reference to the entry would dangle.
    const std::string picture = pickups[static_cast<std::size_t>(k)].object;
    pickups[static_cast<std::size_t>(k)].on_take = [this, picture] {
      // The angle is read at the moment of the take, not at registration, so it is whatever the
      // scene gives for the picture just then.
      if (Exists(picture)) Set(picture, {{"angle", eng().scene().field_angle(picture)}});
    };
  }
  pickups[1].brings = {"get_strangecrystal"};
  pickups[1].closes_zoom = true;
  // The leg here and the hand in the cage light the same star on the unfinished figurine. Both set
  // alpha to 1, so it doesn't matter which is found first.
  pickups[3].on_inv = [this] { SetAlpha("inv_unfinishedfigurine_star_light", 1); };
  PickUps(std::move(pickups));

  // Pulling the drawer spends no inventory item, so the _inv step is switched off and the work
  // hangs on _beg and _end.
  Clicks({{.event = "clk_pulloutdrawer", .place = "obj_chestofdrawers_clk_pulloutdrawer", .zoom = zoom,
           .use = UseSteps{.sound = Sfx("aud_clk_pulloutdrawer"), .anim = kDrawer, .fire_inv = false}}});
  // The click place goes at the beginning, not the end, so a second click cannot hit it while the
  // drawer is still moving.
  Handlers("clk_pulloutdrawer", {{"_beg", [this] { Delete("obj_chestofdrawers_clk_pulloutdrawer"); }},
                                 {"_end", [this] {
                                    SetFrame(kDrawer, 0, "func_casket1_xx");
                                    Show(kBirdBox);
                                    Show("obj_chestofdrawers_insidedrawer");
                                    // The room's own picture of the chest follows, so that it
                                    // shows the open drawer once the zoom is closed. The Done test
                                    // in the loop below matters when this step runs again on a
                                    // saved game: all three uses need the drawer pulled out first,
                                    // so on the first run none can be done.
                                    SetAlpha("spr_livingroom_chestofdrawers_open", 1);
                                    // The drawer's three places take their items from now on.
                                    for (const char* use : {"musicboxcylinder", "balletdancer", "bird"})
                                      if (!Done(std::string("use_") + use)) Show(std::string("obj_chestofdrawers_use_") + use);
                                  }}});

  // The cylinder and the dancer may come in either order; each passes the other's event so that
  // MusicBoxPart can tell whether it is the second. The bird also needs both of its halves, since
  // one half already puts inv_bird in the inventory.
  Drops({{.function = "use_musicboxcylinder", .item = "inv_musicboxcylinder",
          .places = Places(zoom, gate, "musicboxcylinder", {"clk_pulloutdrawer"}, [this] {
            MusicBoxPart("use_musicboxcylinder", "func_drum_use", "use_balletdancer");
          })},
         {.function = "use_balletdancer", .item = "inv_balletdancer",
          .places = Places(zoom, gate, "balletdancer", {"clk_pulloutdrawer"}, [this] {
            MusicBoxPart("use_balletdancer", "func_ballerina_use", "use_musicboxcylinder");
          })},
         {.function = "use_bird", .item = "inv_bird",
          .places = Places(zoom, gate, "bird", {"clk_pulloutdrawer", "get_bird1", "get_bird2"}, [this] {
            Use({.event = "use_bird", .sound = Sfx("aud_use_bird"), .anim = kBirdBox, .func = "func_birds_use"});
          })}});
  // Each part tests only the other one, so the first leaves the box shut and the second opens it,
  // whatever the order. If both steps run with both uses done, MusicBoxOpen runs twice with the
  // same result.
  UsePlaceSteps("use_musicboxcylinder", "inv_musicboxcylinder", "obj_chestofdrawers_use_musicboxcylinder", [this] {
    // When the cylinder is the second part, MusicBoxPart has already deleted these three before
    // the lid opens; as the first part they stay until this step.
    Delete({"obj_chestofdrawers_cylinder", "obj_chestofdrawers_cylinder_sh", "obj_chestofdrawers_lever"});
    if (Done("use_balletdancer")) MusicBoxOpen();
  });
  UsePlaceSteps("use_balletdancer", "inv_balletdancer", "obj_chestofdrawers_use_balletdancer", [this] {
    Delete("obj_chestofdrawers_ballerina");
    if (Done("use_musicboxcylinder")) MusicBoxOpen();
  });
  UsePlaceSteps("use_bird", "inv_bird", "obj_chestofdrawers_use_bird", [this] {
    SetFrame(kBirdBox, 400, "func_birds_use");
    SetInput(kBirdBox, true);
    // The leg shows only after the bird is in, and the test keeps a leg already taken from coming
    // back when the step is repeated.
    if (!Done("get_figurineleg")) Show("spr_chestofdrawers_figurineleg");
  });
  // The door code and the crystal wait in the music box: the hint holds them until both parts are in.
  for (const auto& [part, other] : {std::pair{"use_musicboxcylinder", "use_balletdancer"},
                                    std::pair{"use_balletdancer", "use_musicboxcylinder"}})
    Handlers(part, {{"_inv",
                     [this, other] {
                       // With the cylinder in first, both hints are held on use_balletdancer; with
                       // the dancer first, on use_musicboxcylinder. The name is captured by value
                       // because the pair lives only as long as the loop, while the literal it
                       // points to stays.
                       HoldHint("get_doorcode", other);
                       HoldHint("get_strangecrystal", other);
                     },
                     Under::Both, kInstant}});

  // No function is named for either touch: it goes on from the current frame, so what it plays
  // depends on where the last step left the object.
  Touches({{.function = "touch_chestofdrawers_musicbox", .sound = Sfx("aud_xx_zz_chestofdrawers_musicbox"),
            .bbt = "obj_chestofdrawers_use_balletdancer", .anim = kDrawer, .from_current_frame = true},
           {.function = "touch_chestofdrawers_box", .sound = Sfx("aud_xx_zz_chestofdrawers_box"),
            .bbt = "obj_chestofdrawers_use_bird", .anim = kBirdBox, .from_current_frame = true}});
}

// The cylinder or the dancer goes into the music box; the second of them opens it.
void RmLivingroom::MusicBoxPart(const std::string& event, const std::string& func, const std::string& other) {
  const bool cylinder = event == "use_musicboxcylinder";
  // Read at the drop and carried into the sequence by value, so the sequence's length is settled
  // before anything plays.
  const bool second = Done(other);
  Use({.event = event, .sound = Sfx("aud_" + event), .play = [this, func, cylinder, second](Sequence& s) {
         // The lever is attached to the drawer's animation for the cylinder only, as the dancer
         // has no part in it. The overlay is then made visible for the length of func.
         s.Then([this, cylinder] {
            if (cylinder && Exists("obj_chestofdrawers_lever") && Exists(kDrawer)) Attach("obj_chestofdrawers_lever", kDrawer);
            SetAlpha(kMusicUse, 1);
          })
             .Frames(kMusicUse, func)
             .Then([this] { Set(kMusicUse, {{"alpha", 0}, {"frame", 0}}); });
         // The first part ends here. Take the cylinder first and the dancer second: the cylinder's
         // step has already removed its pictures, so only the dancer's is left to delete before
         // the lid opens.
         if (!second) return;
         s.Sound(Sfx("aud_zz_chestofdrawers_music_box"))
             .Then([this, cylinder] {
               if (cylinder) Delete({"obj_chestofdrawers_cylinder", "obj_chestofdrawers_cylinder_sh", "obj_chestofdrawers_lever"});
               else Delete("obj_chestofdrawers_ballerina");
             })
             .Frames(kDrawer, "func_casket1_openbox");
       }});
}

// The end state of the open box, with no playing, so it fits both the end of the sequence and a
// repeated step. It sets fixed values and asks Done before it shows an item.
void RmLivingroom::MusicBoxOpen() {
  SetFrame(kDrawer, 400, "func_casket1_openbox");
  SetInput(kDrawer, true);
  for (const char* x : {"doorcode", "strangecrystal"})
    if (!Done(std::string("get_") + x)) {
      Show(std::string("spr_chestofdrawers_") + x);
      // Kept inside the same test as the picture, because taking the item removes this object too
      // (see InZoom). It needs both visible and active set.
      Set(std::string("gfx_chestofdrawers_") + x, {{"visible", true}, {"active", true}});
    }
}

// --- the cage -------------------------------------------------------------------------------------

void RmLivingroom::RegisterCage() {
  const char* zoom = kCageZoom;
  const char* gate = kCageGate;
  // Entry 0 is the amulet and entry 2 the hand; the hooks below rely on these positions.
  std::vector<PickUp> pickups{InZoom(zoom, gate, "lotusamulet"), InZoom(zoom, gate, "pearl"),
                              InZoom(zoom, gate, "figurinehand")};
  pickups[0].on_end = [this] {
    if (Exists("obj_livingroom_cage_lotus") && Exists(kChains)) Attach("obj_livingroom_cage_lotus", kChains);
  };
  pickups[2].on_inv = [this] { SetAlpha("inv_unfinishedfigurine_star_light", 1); };
  PickUps(std::move(pickups));

  // The gear needs all three pick-ups, because each of them shows as the same inv_gear: with two
  // found the item is there but the place refuses it. The parrot's food has no needs beyond the
  // first dialog at the gate.
  Drops({{.function = "use_gear", .item = "inv_gear",
          .places = Places(zoom, gate, "gear", {"get_gear1", "get_gear2", "get_gear3"}, [this] {
            Use({.event = "use_gear", .sound = Sfx("aud_use_gear"), .anim = kCageBox, .func = "func_open_lock"});
          })},
         {.function = "use_parrotfood", .item = "inv_parrotfood",
          .places = Places(zoom, gate, "parrotfood", {}, [this] { FeedParrot(); })}});
  UsePlaceSteps("use_gear", "inv_gear", "obj_cage_use_gear", [this] {
    Delete("obj_livingroom_cage_box_open");
    if (Exists("obj_livingroom_cage_box_closed") && Exists(kChains)) Attach("obj_livingroom_cage_box_closed", kChains);
    SetFrame(kCageBox, 400, "func_open_lock");
    SetInput(kCageBox, true);
    if (!Done("get_figurinehand")) Show("spr_cage_figurinehand");
  });
  UsePlaceSteps("use_parrotfood", "inv_parrotfood", "obj_cage_use_parrotfood", [this] {
    // The place for touching the parrot goes as soon as the food is in; the parrot itself stays
    // until the flight.
    Delete("obj_livingroom_parrot_touch");
    SetAlpha(kFood, 1);
  });
  // The flight's end, also replayed by a load: the way into the kitchen.
  Handlers("use_parrotfood", {{"_end2", [this] {
                                 // This is a step of its own, apart from the feeding's end,
                                 // because the flight starts only when the zoom has closed.
                                 // Deleting kDoor also keeps the Close hook from starting a second
                                 // flight.
                                 Delete({kParrot, kDoor});
                                 Set(kKitchenExit, {{"alpha", 1}, {"visible", true}, {"active", true}, {"input", true}});
                                 SetAlpha(kParrotEats, 1);
                                 // The port module is looked up by name and may not be there, so
                                 // the light is switched on only if it is found.
                                 if (auto* port = module<Port>(module_name::kPort))
                                   port->GrmEventLightOn("grm_livingroom_kitchen_focus");
                               }}});
  Touches({{.function = "touch_cage_box", .sound = Sfx("aud_xx_zz_cage_box"), .bbt = "obj_cage_use_gear", .anim = kCageBox,
            .from_current_frame = true}});
  // The zoom closed after the feeding: the parrot flies to the kitchen door, once.
  Zoom(zoom).Close = [this] {
    // Feeding alone is not enough: after the flight use_parrotfood stays done for good, and only
    // the missing kDoor tells a later close that the parrot has gone.
    if (Done("use_parrotfood") && Exists(kDoor)) ParrotFlies();
  };
}

// Closing the zoom from `then` leads to the cage's Close hook and so to ParrotFlies. The lock is
// kept over that gap, so the player cannot click between the feeding and the flight; ParrotFlies
// releases it at its end.
void RmLivingroom::FeedParrot() {
  Use({.event = "use_parrotfood", .sound = Sfx("aud_use_parrotfood"),
       .play = [](Sequence& s) { s.Animate(kFood, engine::Prop::Alpha, {{0, 0}, {0.3, 1}}).Frames(kFood); },
       .keep_lock = true, .then = [this] { common().CloseSubRoom(); }});
}

void RmLivingroom::ParrotFlies() {
  Seq()
      .Lock()
      .Sound(Sfx("aud_rm_livingroom_parrot_fly_2"))
      .Then([this] {
        // The parrot's frames and the fade are started here and run beside the door's animation;
        // the sequence itself waits for kDoor's frames. The eating parrot stays at alpha 0 for 1.8
        // seconds, then fades in until 2.1.
        if (Exists(kParrot)) eng().anim().play_frames(kParrot, "func_parrot2");
        Animate(kParrotEats, engine::Prop::Alpha, {{0, 0}, {1.8, 0}, {2.1, 1}});
      })
      .Frames(kDoor)
      .Then([this] { Fire("use_parrotfood_end2"); })
      .Unlock()
      .Then([this] {
        // The text comes after the unlock, when the step has already opened the way to the
        // kitchen, so the player can act while reading.
        cmn().texts().ShowBbt("livingroom_coast_clear");
        SetFrame(kParrotEats, 0);
      })
      .Run();
}

// --- the spirit table -----------------------------------------------------------------------------

void RmLivingroom::RegisterTable() {
  const char* zoom = kTableZoom;
  const char* gate = kTableGate;
  std::vector<PickUp> pickups{InZoom(zoom, gate, "gear1", {"spr_livingroom_spirittable_gear_1"})};
  // The event and the picture keep the number, get_gear1 and spr_spirittable_gear1, but the three
  // gears are one inventory item, so the derived inv_gear1 is replaced.
  pickups[0].item = "inv_gear";
  pickups[0].on_inv = [this] { cmn().input_lock().GetMultyObject("gear", 3); };
  PickUps(std::move(pickups));

  // The inventory item is inv_ingredientlist2 while the event and the place say ingredientlist;
  // Places is given the name without the 2, and the item is set apart from it.
  Drops({{.function = "use_ingredientlist", .item = "inv_ingredientlist2",
          .places = Places(zoom, gate, "ingredientlist", {}, [this] {
            Use({.event = "use_ingredientlist", .sound = Sfx("aud_use_ingredientlist"),
                 .anim = "anm_spirittable_ingredientlist"});
          })},
         {.function = "use_herbalbrew", .item = "inv_herbalbrew",
          .places = Places(zoom, gate, "herbalbrew", {}, [this] {
            Use({.event = "use_herbalbrew", .sound = Sfx("aud_use_herbalbrew"),
                 .play = [this](Sequence& s) {
                   // The stones are hidden while the brew's own animation plays and come back
                   // after it, as they are still the plain stones until RitualCheck swaps them.
                   s.Then([this] {
                      SetAlpha(kTableStones, 0);
                      SetAlpha(kBrew, 1);
                    })
                       .Frames(kBrew)
                       .Then([this] { SetAlpha(kTableStones, 1); });
                 },
                 .then = [this] {
                   if (Exists(kBrew)) eng().anim().play_frames(kBrew, "func_glow_potion");
                 }});
          })},
         {.function = "use_lvl2mysteriousphoto", .item = "inv_lvl2mysteriousphoto",
          .places = Places(zoom, gate, "lvl2mysteriousphoto", {}, [this] {
            Use({.event = "use_lvl2mysteriousphoto", .sound = Sfx("aud_use_lvl2mysteriousphoto"),
                 .anim = "anm_spirittable_photo"});
          })}});
  // The list, the brew and the photo can be laid in any order: each step ends with RitualCheck,
  // which does nothing until the third.
  UsePlaceSteps("use_ingredientlist", "inv_ingredientlist2", "obj_spirittable_use_ingredientlist", [this] {
    Show(kNoteSmall);
    SetFrame("anm_spirittable_ingredientlist", 400);
    RitualCheck();
  });
  UsePlaceSteps("use_herbalbrew", "inv_herbalbrew", "obj_spirittable_use_herbalbrew", [this] {
    // Sets only the first frame of the glow. The moving glow is started by the use's `then` and
    // again by the zoom's Open hook.
    SetFrame(kBrew, 0, "func_glow_potion");
    SetAlpha(kBrew, 1);
    SetAlpha("spr_livingroom_spirittable_light", 1);
    RitualCheck();
  });
  UsePlaceSteps("use_lvl2mysteriousphoto", "inv_lvl2mysteriousphoto", "obj_spirittable_use_lvl2mysteriousphoto", [this] {
    SetFrame("anm_spirittable_photo", 400);
    SetAlpha("spr_livingroom_spirittable_photo_1", 1);
    SetAlpha("spr_livingroom_spirittable_photo_2", 1);
    RitualCheck();
  });
  // The stones become the puzzle once all three lie on the table.
  HoldHintUntil({"win_spirittable"}, {std::begin(kTableUses), std::end(kTableUses)});
  // The touch lasts only until the ritual begins, since RitualCheck deletes this object.
  Touches({{.function = "touch_spirittable_stones", .sound = Sfx("aud_xx_zz_spirittable_stones"),
            .bbt = "obj_spirittable_use_herbalbrew", .anim = kTableStones, .from_current_frame = true}});

  // A reference is needed: hooks set on a copy would be lost.
  auto& z = Zoom(zoom);
  // Captured by value in both hooks below, because this local is gone by the time they run; it
  // holds nothing but `this`.
  auto all_laid = [this] {
    for (const char* use : kTableUses)
      if (!Done(use)) return false;
    return true;
  };
  z.PreOpen = [this, all_laid] {
    // Drawn before the zoom is shown, so the stones appear with their saved looks at once.
    if (all_laid() && !Done("win_spirittable")) DrawStones();
  };
  z.Open = [this, all_laid] {
    // A board that already shows 2, 2, 1, 1 without a recorded win is won on opening. Otherwise
    // CheckWin points the hint at the first wrong stone: on the starting board 1, 1, 1, 1 that is
    // stone 1.
    if (all_laid()) CheckWin();
    if (Done("use_herbalbrew") && Exists(kBrew)) eng().anim().play_frames(kBrew, "func_glow_potion");
  };
  z.Close = [this] {
    cmn().texts().HideNote(0);
    // CheckWin closes the zoom itself, so a win arrives here directly, with the input lock still
    // on. The second test keeps the spirit from appearing again once her dialog has been opened.
    if (Done("win_spirittable") && !Done("opn_livingroomdlg")) SpiritAppears();
  };
}

// The third of the list, the brew and the photo turns the table's stones into the ritual.
void RmLivingroom::RitualCheck() {
  // The use whose step calls this must already count as done, or the third one would return here
  // too.
  for (const char* use : kTableUses)
    if (!Done(use)) return;
  // More than a change of picture: ClickStone refuses every click while this object exists, so its
  // deletion is what lets the stones turn.
  Delete(kTableStones);
  Show(kStones);
  if (!Done("win_spirittable")) DrawStones();
}

// --- the coat stand -------------------------------------------------------------------------------

void RmLivingroom::RegisterCoatStand() {
  const char* zoom = kCoatZoom;
  const char* gate = kCoatGate;
  // The hooks below use the positions 1, 2 and 4, the bird, the Russian doll and the nail file.
  // The baster is the one item here without a shadow, hence the false.
  std::vector<PickUp> pickups{InZoom(zoom, gate, "kitchenbaster", {"spr_livingroom_coatstand_baster"}, false),
                              InZoom(zoom, gate, "bird2", {"spr_livingroom_coatstand_bird"}),
                              InZoom(zoom, gate, "russiandoll", {"spr_livingroom_coatstand_russiandoll"}),
                              InZoom(zoom, gate, "strawdoll", {"spr_livingroom_coatstand_strawdoll"}),
                              InZoom(zoom, gate, "nailfile", {"spr_livingroom_coatstand_nailfile"})};
  pickups[1].item = "inv_bird";
  // One of two halves that share inv_bird; the count of 2 matches the get_bird1 and get_bird2 that
  // the bird's place in the chest of drawers asks for.
  pickups[1].on_inv = [this] { cmn().input_lock().GetMultyObject("bird", 2); };
  pickups[2].composite = true;
  // The nail file and the straw doll lie together: the file brings the doll along and closes the zoom.
  pickups[4].on_inv = [this] { SetAlpha("inv_russiandoll_star_light", 1); };
  pickups[4].brings = {"get_strawdoll"};
  pickups[4].closes_zoom = true;
  PickUps(std::move(pickups));

  // The pocket takes the amulet first, then the pearl, while the bag is independent of both. The
  // pearl's order is kept twice: by the need here and by its place, which is shown only in the
  // amulet's step.
  Drops({{.function = "use_lotusamulet", .item = "inv_lotusamulet",
          .places = Places(zoom, gate, "lotusamulet", {}, [this] {
            Use({.event = "use_lotusamulet", .sound = Sfx("aud_use_lotusamulet"), .anim = kPocket,
                 .func = "func_use_lotusamulet"});
          })},
         {.function = "use_pearl", .item = "inv_pearl",
          .places = Places(zoom, gate, "pearl", {"use_lotusamulet"}, [this] {
            Use({.event = "use_pearl", .sound = Sfx("aud_use_pearl"), .anim = kPocket, .func = "func_use_pearl"});
          })},
         {.function = "use_anchovyamulet", .item = "inv_anchovyamulet",
          .places = Places(zoom, gate, "anchovyamulet", {}, [this] {
            Use({.event = "use_anchovyamulet", .sound = Sfx("aud_use_anchovyamulet"), .anim = kBag,
                 .func = "func_use_anchovyamulet"});
          })}});
  UsePlaceSteps("use_lotusamulet", "inv_lotusamulet", "obj_coatstand_use_lotusamulet", [this] {
    SetFrame(kPocket, 0, "func_lotusamulet_xx");
    // The test keeps the pearl's place hidden if the amulet's step is repeated after the pearl has
    // gone in.
    if (!Done("use_pearl")) Show("obj_coatstand_use_pearl");
  });
  UsePlaceSteps("use_pearl", "inv_pearl", "obj_coatstand_use_pearl", [this] {
    // The room's picture of the coat stand changes along with the zoom: the closed pocket is
    // deleted and the open one made visible. The bag below does the same with its own pair.
    Delete("spr_livingroom_coatstand_pocket_closed");
    SetAlpha("spr_livingroom_coatstand_pocket_open", 1);
    SetFrame(kPocket, 400, "func_use_pearl");
    SetInput(kPocket, true);
  });
  UsePlaceSteps("use_anchovyamulet", "inv_anchovyamulet", "obj_coatstand_use_anchovyamulet", [this] {
    Delete("spr_livingroom_coatstand_bag_closed");
    SetAlpha("spr_livingroom_coatstand_bag_open", 1);
    SetFrame(kBag, 400, "func_use_anchovyamulet");
    SetInput(kBag, true);
  });
  Touches({{.function = "touch_coatstand_bag", .sound = Sfx("aud_xx_zz_coatstand_bag"),
            .bbt = "obj_coatstand_use_anchovyamulet", .anim = kBag, .from_current_frame = true}});
}

// The pocket's flavour text: num 1 the amulet's place, num 2 the pearl's, any other none.
void RmLivingroom::TouchPocket(int num) {
  const char* bbt = num == 1 ? "obj_coatstand_use_lotusamulet" : num == 2 ? "obj_coatstand_use_pearl" : "";
  // Played directly instead of being listed in Touches, because the text depends on num, which an
  // entry there would fix at registration.
  PlayTouch({.function = "touch_coatstand_pocket", .sound = Sfx("aud_xx_zz_coatstand_pocket"), .bbt = bbt,
             .anim = kPocket, .from_current_frame = true});
}

// --- the gates ------------------------------------------------------------------------------------

// The chest of drawers, the cage and the coat stand close for good once every event inside them
// is done, its uses included, so nothing still lying there is ever out of reach; the spirit
// table's gate goes with the ritual's win (livingroom_stones.cpp). The gates are bound once the
// medium holds out her list (MediumHoldsTheList).
void RmLivingroom::RegisterCloseups() {
  // An event added inside the chest, the cage or the coat stand also holds that gate open until it
  // is done. The table opts out with closes = false, because the win's own handler deletes its
  // gate.
  Closeups({{.zoom = kDrawersZoom, .bind = GateBinding::Room},
            {.zoom = kCageZoom, .bind = GateBinding::Room},
            {.zoom = kTableZoom, .bind = GateBinding::Room, .closes = false},
            {.zoom = kCoatZoom, .bind = GateBinding::Room}});
}

}  // namespace game
