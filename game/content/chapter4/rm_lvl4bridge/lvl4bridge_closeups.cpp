// The bridge's three zooms: the monster and the bomb, the debris with the golem, the casket and
// the rocks, the old car with its door, the skeleton's eyes and the card box. A take closes its
// zoom behind the last thing done inside it, and the gate goes with it (GateCloses), so the
// bomb and the pickaxe close their zoom but never strand what is still inside.
#include "engine/engine.hpp"
#include "game/kit/zoom_pickups.hpp"
#include "game/services/collectables.hpp"
#include "game/services/input_lock.hpp"
#include "game/services/port.hpp"
#include "game/content/chapter4/rm_lvl4bridge/rm_lvl4bridge.hpp"
#include "game/core/common.hpp"
#include "game/core/module_names.hpp"

namespace game {

namespace {
// Wires up what the player can do inside the bridge's zooms: taking items, using items on places,
// opening the car door and touching things. An item use has two halves that must agree: an `_end`
// handler that sets the finished look outright, and a UseSteps sequence that animates towards it.
// The casket and the skeleton each need two items in either order, so their uses ask Done() about
// the partner and the second one finishes the pair. Done() flags are the state shared by these
// handlers, and they also keep a taken item from being shown again. The car door comes before the
// eye and card uses, and the card box hands over to the word search.
constexpr const char* kCasketSlot = "anm_debris_casket_useitem";
constexpr const char* kCasket = "anm_debris_casket";
// One slot animation serves both eyes: each use plays its own function on it ("func_sapphire" or
// "func_ruby"), and it is hidden again afterwards so the second eye can use it.
constexpr const char* kEyeSlot = "anm_oldcar_use_eye";
constexpr const char* kSkeleton = "anm_oldcar_skeleton";
constexpr const char* kLayer4 = "obj_oldcar_layer_4";
constexpr double kSnowFade = 0.5;

}  // namespace

// --- pick-ups -------------------------------------------------------------------------------------

void RmLvl4bridge::RegisterPickUps() {
  // Each take clears its sparkle, its shadows and its picture on the bridge.
  std::vector<PickUp> pickups = {
      {.event = "get_sapphireeye", .item = "inv_sapphireeye", .object = "spr_monster_sapphireeye", .zoom = kMonster,
       .removes = {"gfx_monster_sapphireeye", "spr_monster_sapphireeye_sh", "spr_lvl4bridge_monster_sapphireeye"}},
      {.event = "get_woodenfigurine2", .item = "inv_woodenfigurine2", .object = "spr_debris_woodenfigurine2", .zoom = kDebris,
       .removes = {"gfx_debris_woodenfigurine2", "spr_debris_woodenfigurine2_sh", "spr_lvl4bridge_debris_figurine2"}},
      {.event = "get_rubyeye", .item = "inv_rubyeye", .object = "spr_debris_rubyeye", .zoom = kDebris,
       .removes = {"gfx_debris_rubyeye", "spr_lvl4bridge_debris_ruby"}},
      {.event = "get_dustpan", .item = "inv_dustpan", .object = "spr_debris_dustpan", .zoom = kDebris,
       .removes = {"gfx_debris_dustpan", "spr_debris_dustpan_sh", "spr_debris_dustpan_sh_over", "spr_lvl4bridge_debris_dustpan"}},
      {.event = "get_firesymbol", .item = "inv_firesymbol", .object = "spr_debris_firesymbol", .zoom = kDebris,
       .removes = {"gfx_debris_firesymbol", "spr_debris_firesymbol_sh", "spr_debris_firesymbol_sh_over", "spr_lvl4bridge_debris_firesymbol"}},
      {.event = "get_handkerchief", .item = "inv_handkerchief", .object = "spr_oldcar_handkerchief", .zoom = kOldcar,
       .removes = {"gfx_oldcar_handkerchief", "spr_oldcar_handkerchief_sh", "spr_lvl4bridge_oldcar_handkerchief"}},
      {.event = "get_flint", .item = "inv_flint", .object = "spr_oldcar_flint1", .zoom = kOldcar,
       .removes = {"gfx_oldcar_flint1", "spr_lvl4bridge_oldcar_flint"}},
      {.event = "get_metallicflower", .item = "inv_metallicflower", .object = "spr_oldcar_metallicflower", .zoom = kOldcar,
       .removes = {"gfx_oldcar_metallicflower", "spr_oldcar_metallicflower_sh", "spr_lvl4bridge_oldcar_flower"}},
      {.event = "get_paintbrush", .item = "inv_paintbrush", .object = "spr_oldcar_paintbrush", .zoom = kOldcar,
       .removes = {"gfx_oldcar_paintbrush", "spr_oldcar_paintbrush_sh", "spr_lvl4bridge_oldcar_brush"}},
      {.event = "get_sealpart1", .item = "inv_sealpart", .object = "spr_oldcar_sealpart1", .zoom = kOldcar,
       .removes = {"gfx_oldcar_sealpart1", "spr_lvl4bridge_oldcar_sealpart1"}}};
  // Runs on the local list, which is still complete here; the list is moved away further down.
  CloseZoomWithLastTake(pickups);
  // Returns a reference into the list, so the changes made through it land in the entries
  // themselves. They have to come before the std::move into PickUps.
  auto at = [&pickups](const std::string& event) -> PickUp& { return PickUpOf(pickups, event); };
  const auto bottle_star = [this] { SetAlpha("inv_lvl4bottle_star_light", 1); };
  at("get_handkerchief").on_inv = bottle_star;
  at("get_flint").on_inv = bottle_star;
  // The function name differs from the event. Progress is still kept under "get_flint", which is
  // the name the hints and SkeletonLook ask for.
  at("get_flint").function = "get_flint1";
  // The seal part belongs to a set of three under the key "sealpart". The album's star lights only
  // when the check for all three passes, so the key and the count must stay the same in both
  // calls.
  at("get_sealpart1").on_arrive = [this] { cmn().input_lock().GetMultyObject("sealpart", 3); };
  at("get_sealpart1").on_inv = [this] {
    if (cmn().input_lock().CheckMultiObject("sealpart", 3)) SetAlpha("inv_familyalbum_star_light", 1);
  };
  PickUps(std::move(pickups));
  // What lies hidden until an animation frees it: the hint waits for that use.
  HoldHint("get_rubyeye", "use_stoneheart");
  // The flower gets its input from the car door's `_end`, so a hint before that would point at
  // something that can't be taken.
  HoldHint("get_metallicflower", "clk_opencardoor");
  // The chain in the car box: the card brings in the word search, and winning the search enables
  // the seal part and the brush. Each hint waits for the step before it.
  HoldHint("win_oldcar", "use_card");
  HoldHint("clk_lvl4bridgemove", "use_pickaxe");
  HoldHint("get_sealpart1", "win_oldcar");
  HoldHint("get_paintbrush", "win_oldcar");
  // Waits for both eyes because either can be the last one in, and it is the second that makes the
  // flint takeable. The fire symbol below waits for the flower and the gem for the same reason.
  HoldHintUntil({"get_flint"}, {"use_sapphireeye", "use_rubyeye"});
  HoldHintUntil({"get_firesymbol"}, {"use_metallicflower", "use_gem"});
}

// --- uses -----------------------------------------------------------------------------------------

// The casket with both its items: open, the fire symbol inside takeable.
void RmLvl4bridge::CasketLook() {
  // Clears what either order can have left behind: with the flower in first, its sprites are
  // showing; with the gem first, the gem's are. Both uses' handlers can end up here, so the
  // deletes must accept objects that are already gone.
  for (const char* o : {"spr_debris_gem", "spr_debris_metallicflower", "spr_debris_metallicflower_sh", kCasketSlot,
                        "spr_lvl4bridge_debris_gem", "spr_lvl4bridge_debris_flower", "spr_lvl4bridge_debris_casket_cover"})
    DeleteIfPresent(o);
  // The same function the pair animation plays on the casket, so the look set here and the
  // animated opening must change together.
  SetFrame(kCasket, 400, "func_casket_opn");
  SetInput(kCasket, true);
  // A symbol already taken must not be made visible and clickable again when this look is set
  // later.
  if (!Done("get_firesymbol")) {
    SetAlpha("spr_debris_firesymbol", 1);
    SetInput("spr_debris_firesymbol", true);
    SetAlpha("spr_lvl4bridge_debris_firesymbol", 1);
  }
}

// The skeleton with both eyes: its stone turned, the flint in its hand takeable.
void RmLvl4bridge::SkeletonLook() {
  // The first hand picture goes here and the second is shown below, so the bridge view shows one
  // hand at a time. As with the casket, this may run when some of the objects are already gone.
  for (const char* o : {"spr_oldcar_sapphireeye", "spr_oldcar_sapphireeye_sh", "spr_oldcar_rubyeye",
                        "spr_oldcar_rubyeye_sh", kEyeSlot, "spr_lvl4bridge_oldcar_rubyeye",
                        "spr_lvl4bridge_oldcar_sapphireeye", "spr_lvl4bridge_oldcar_hand_1"})
    DeleteIfPresent(o);
  SetFrame(kSkeleton, 400, "func_stone");
  SetInput(kSkeleton, true);
  SetAlpha("spr_lvl4bridge_oldcar_hand_2", 1);
  // Shows the flint in the zoom and on the bridge, but only while it has not been taken.
  if (!Done("get_flint")) {
    SetAlpha("spr_lvl4bridge_oldcar_flint", 1);
    SetAlpha("spr_oldcar_flint1", 1);
    SetInput("spr_oldcar_flint1", true);
  }
}

// Builds each use in three layers: the step handlers hold the lasting result, the UseSteps hold
// sound and animation, and the Drops say where the item may be let go and under which conditions.
// The event name ties the layers together, so renaming one means renaming it in all three, and in
// the Done() checks and hints too.
void RmLvl4bridge::RegisterUses() {
  // The step handlers: each use's place goes, its item leaves, its `_end` leaves the final look.
  UsePlaceSteps({.event = "use_bottlebomb",
                 .item = "inv_bottlebomb",
                 .places = {"obj_monster_use_bottlebomb"},
                 .end =
                     [this] {
                       DeleteIfPresent("obj_lvl4bridge_monster");
                       Show(kToMansion);
                       // The port module is looked up at the moment of use and may be absent; then
                       // the exit is still shown, just without its light.
                       if (auto* port = module<Port>(module_name::kPort))
                         port->GrmEventLightOn("grm_lvl4bridge_outsidemansion_focus");
                     },
                 .inv = [this] { cmn().collectables().ChangeRoomMiniback(kName, 3); }});
  UsePlaceSteps("use_stoneheart", "inv_stoneheart", "obj_debris_use_stoneheart", [this] {
    // The bridge view has two golem pictures: the first goes here and the second is shown below,
    // to match the turned golem in the zoom.
    DeleteIfPresent("spr_lvl4bridge_debris_golem_1");
    SetFrame("anm_debris_golem", 400, "func_golem_heart_use");
    SetInput("anm_debris_golem", true);
    SetAlpha("spr_lvl4bridge_debris_golem_2", 1);
    // The golem's turn frees the ruby eye it covered.
    if (!Done("get_rubyeye")) {
      SetAlpha("spr_lvl4bridge_debris_ruby", 1);
      SetAlpha("spr_debris_rubyeye", 1);
      SetInput("spr_debris_rubyeye", true);
    }
  });
  UsePlaceSteps("use_metallicflower", "inv_metallicflower", "obj_debris_use_metallicflower", [this] {
    // Picks the first or second half of the pair. Flower first: "use_gem" is not done, so the
    // flower's sprites appear and the slot is hidden. The gem then finds "use_metallicflower" done
    // and goes straight to CasketLook, which deletes the flower's sprites and opens the casket.
    if (Done("use_gem")) return CasketLook();
    for (const char* o : {"spr_debris_metallicflower", "spr_debris_metallicflower_sh", "spr_lvl4bridge_debris_flower"})
      SetAlpha(o, 1);
    // The still sprites now stand in for the slot animation. The slot is hidden rather than
    // deleted because the other item's use shows it again.
    SetAlpha(kCasketSlot, 0);
  });
  UsePlaceSteps("use_gem", "inv_gem", "obj_debris_use_gem", [this] {
    if (Done("use_metallicflower")) return CasketLook();
    for (const char* o : {"spr_debris_gem", "spr_lvl4bridge_debris_gem"}) SetAlpha(o, 1);
    SetAlpha(kCasketSlot, 0);
  });
  UsePlaceSteps("use_pickaxe", "inv_pickaxe", "obj_debris_use_pickaxe", [this] {
    for (const char* o : {"spr_lvl4bridge_debris_stones", "spr_lvl4bridge_debris_stone1_1"})
      DeleteIfPresent(o);
    Show(kToLuther);
    if (auto* port = module<Port>(module_name::kPort)) port->GrmEventLightOn(std::string(kToLuther) + "_focus");
    // The sequence hides the golem as well; repeating it here makes the result hold when the
    // handler runs without the animation. Input is switched off separately from alpha.
    SetAlpha("anm_debris_golem", 0);
    SetInput("anm_debris_golem", false);
    SetAlpha("spr_lvl4bridge_debris_stone2_1", 1);
    SetAlpha("spr_lvl4bridge_debris_pickaxe", 1);
  });
  UsePlaceSteps("use_sapphireeye", "inv_sapphireeye", "obj_oldcar_use_sapphireeye", [this] {
    // Same scheme as the casket: the first eye leaves its sprites and hides the slot, the second
    // goes to SkeletonLook.
    if (Done("use_rubyeye")) return SkeletonLook();
    for (const char* o : {"spr_oldcar_sapphireeye", "spr_oldcar_sapphireeye_sh", "spr_lvl4bridge_oldcar_sapphireeye"})
      SetAlpha(o, 1);
    SetAlpha(kEyeSlot, 0);
  });
  UsePlaceSteps("use_rubyeye", "inv_rubyeye", "obj_oldcar_use_rubyeye", [this] {
    if (Done("use_sapphireeye")) return SkeletonLook();
    for (const char* o : {"spr_oldcar_rubyeye", "spr_oldcar_rubyeye_sh", "spr_lvl4bridge_oldcar_rubyeye"}) SetAlpha(o, 1);
    SetAlpha(kEyeSlot, 0);
  });
  UsePlaceSteps("use_card", "inv_card", "obj_oldcar_use_card", [this] {
    DeleteIfPresent("spr_lvl4bridge_oldcar_box_cover");
    // Once the search is won, the panel and the items must not come back. The box cover is removed
    // before this test because it is gone in both states.
    if (Done("win_oldcar")) return;
    // Puts the panel at the position where the card's slide ends, so the search is ready even if
    // the slide was not played.
    if (Exists(kSearchPanel)) Set(kSearchPanel, {{"x", kPanelIn}, {"input", true}});
    SetFrame(kBox, 400, "func_open_box");
    SetAlpha("spr_lvl4bridge_oldcar_miniho", 1);
    for (int n = 1; n <= kSearchItems; ++n) SetInput("obj_oldcar_miniho_item_" + std::to_string(n), true);
  });

  // A slot use: its item goes into the slot; with the other slot filled, the pair's animation.
  auto slot = [this](const std::string& event, const std::string& other, const std::string& slot_anim,
                     const std::string& func, const std::string& sound, const std::string& pair_sound,
                     const std::string& pair_anim, const std::string& pair_func, std::vector<std::string> shows) {
    // Captures by copy, because the steps run at a drop, long after slot() has returned and its
    // reference parameters are gone.
    return UseSteps{.event = event, .sound = sound, .play = [=, this](Sequence& s) {
                      // The slot has to be made visible first: the partner's `_end` may have set
                      // its alpha to 0.
                      s.Then([this, slot_anim] { SetAlpha(slot_anim, 1); }).Frames(slot_anim, func, 0);
                      // Read while the sequence is being built. For the first item the steps end
                      // here; for the second, the pair's sound and animation are added.
                      if (!Done(other)) return;
                      // Swaps the slot for this item's own sprites before the pair animation
                      // starts. The partner's sprites are already visible from its own `_end`. The
                      // casket passes an empty list, so there only the slot is hidden.
                      s.Sound(pair_sound).Then([this, slot_anim, shows] {
                         SetAlpha(slot_anim, 0);
                         for (const std::string& o : shows) SetAlpha(o, 1);
                       })
                          .Frames(pair_anim, pair_func, 0);
                    }};
  };
  const std::string casket_sound = Sfx("aud_zz_debris_open_casket");
  const std::string skeleton_sound = Sfx("aud_zz_oldcar_skeleton");
  const UseSteps bomb{.event = "use_bottlebomb",
                      .sound = Sfx("aud_use_bottlebomb"),
                      .anim = "anm_monster_tree",
                      .func = "func_use_bottle",
                      .then = [this] { common().CloseSubRoom(); }};
  const UseSteps heart{.event = "use_stoneheart", .sound = Sfx("aud_use_stoneheart"), .anim = "anm_debris_golem",
                       .func = "func_golem_heart_use"};
  const UseSteps pickaxe{.event = "use_pickaxe",
                         .sound = Sfx("aud_use_pickaxe"),
                         .play = [this](Sequence& s) {
                           // The golem goes before the rocks animation starts, and its input goes
                           // with it.
                           s.Then([this] {
                              SetAlpha("anm_debris_golem", 0);
                              SetInput("anm_debris_golem", false);
                            })
                               .Frames("anm_debris_rocks", "func_pick_use", 0);
                         },
                         .then = [this] { common().CloseSubRoom(); }};
  const UseSteps card{.event = "use_card", .sound = Sfx("aud_use_card"), .play = [this](Sequence& s) {
                        // The panel slides in once the box animation is queued; OldcarWon runs the
                        // same slide backwards, from kPanelIn to kPanelOut.
                        s.Frames(kBox, "func_open_box", 0)
                            .Animate(kSearchPanel, engine::Prop::X, {{0, kPanelOut}, {kPanelSlide, kPanelIn}});
                      }};

  // A drop: the zoom's gate opens the zoom, the use place runs the use when its needs hold.
  auto drop = [this](const UseSteps& use, const std::string& item, const std::string& place, const char* zoom,
                     const char* gate, bool free_frame, std::vector<std::string> needs,
                     std::function<bool()> accepts = {}) {
    // Two places per item: index 0 is the gate on the bridge, which opens the zoom, and index 1 is
    // the use place inside it. slot_drop relies on this order.
    return Drop{.function = use.event,
                .item = item,
                .places = {{.target = gate, .zoom = zoom, .free_frame = free_frame},
                           {.target = place,
                            .needs = std::move(needs),
                            .accepts = std::move(accepts),
                            .action = [this, use] { Use(use); },
                            .event = use.event,
                            .in_zoom = zoom,
                            .gate = gate}}};
  };
  // The slot uses build their steps at the drop, when the other slot's state is known.
  auto slot_drop = [this, drop](std::function<UseSteps()> make, const std::string& item, const std::string& place,
                                const char* zoom, const char* gate, std::vector<std::string> needs) {
    // make() is called once here to fill in the event name and the places. The steps from this
    // call are not the ones played, since the action is replaced next.
    Drop d = drop(make(), item, place, zoom, gate, false, std::move(needs));
    // Calls make() again at the drop and runs those fresh steps through the use place's action.
    d.places[1].action = [this, make] { Use(make()); };
    return d;
  };
  // The eyes and the card also need "clk_opencardoor", as their places lie behind the car door.
  // The card has a further condition: the check for four "card" pieces must pass. The bomb is the
  // one drop here that opens its zoom with free_frame.
  Drops({drop(bomb, "inv_bottlebomb", "obj_monster_use_bottlebomb", kMonster, kMonsterGate, true, {}),
         drop(heart, "inv_stoneheart", "obj_debris_use_stoneheart", kDebris, kDebrisGate, false, {}),
         slot_drop([=] { return slot("use_metallicflower", "use_gem", kCasketSlot, "func_casket_flower_use",
                                     Sfx("aud_use_metallicflower"), casket_sound, kCasket, "func_casket_opn", {}); },
                   "inv_metallicflower", "obj_debris_use_metallicflower", kDebris, kDebrisGate, {}),
         slot_drop([=] { return slot("use_gem", "use_metallicflower", kCasketSlot, "func_casket_gem_use",
                                     Sfx("aud_use_gem"), casket_sound, kCasket, "func_casket_opn", {}); },
                   "inv_gem", "obj_debris_use_gem", kDebris, kDebrisGate, {}),
         drop(pickaxe, "inv_pickaxe", "obj_debris_use_pickaxe", kDebris, kDebrisGate, false, {}),
         slot_drop([=] { return slot("use_sapphireeye", "use_rubyeye", kEyeSlot, "func_sapphire", Sfx("aud_use_rubyeye"),
                                     skeleton_sound, kSkeleton, "func_stone",
                                     {"spr_oldcar_sapphireeye", "spr_oldcar_sapphireeye_sh"}); },
                   "inv_sapphireeye", "obj_oldcar_use_sapphireeye", kOldcar, kOldcarGate, {"clk_opencardoor"}),
         slot_drop([=] { return slot("use_rubyeye", "use_sapphireeye", kEyeSlot, "func_ruby", Sfx("aud_use_rubyeye"),
                                     skeleton_sound, kSkeleton, "func_stone",
                                     {"spr_oldcar_rubyeye", "spr_oldcar_rubyeye_sh"}); },
                   "inv_rubyeye", "obj_oldcar_use_rubyeye", kOldcar, kOldcarGate, {"clk_opencardoor"}),
         drop(card, "inv_card", "obj_oldcar_use_card", kOldcar, kOldcarGate, false, {"clk_opencardoor"},
              [this] { return cmn().input_lock().CheckMultiObject("card", 4); })});
}

// --- the car door ---------------------------------------------------------------------------------

void RmLvl4bridge::RegisterCarDoor() {
  // The click place goes at `_beg`, so the door can't be clicked a second time while it is
  // opening.
  Handlers("clk_opencardoor",
           {{"_beg", [this] { Delete("obj_oldcar_clk_opencardoor"); }},
            {"_end", [this] {
               for (const char* o : {"anm_oldcar_door", "anm_oldcar_p_snow", "anm_oldcar_skeleton1",
                                     "spr_lvl4bridge_oldcar_door_closed"})
                 DeleteIfPresent(o);
               // The sequence attaches the flower to this layer too; doing it again here gives the
               // same result when the animation was not played. A flower already taken is left
               // alone.
               if (!Done("get_metallicflower"))
                 for (const char* o : {"spr_oldcar_metallicflower_sh", "spr_oldcar_metallicflower"}) Attach(o, kLayer4);
               // These places take input only once the door is open, in step with the
               // "clk_opencardoor" need on their drops.
               for (const char* o : {kBox, "obj_oldcar_use_sapphireeye", "obj_oldcar_use_rubyeye", "obj_oldcar_use_card"})
                 if (Exists(o)) SetInput(o, true);
               if (!Done("get_metallicflower")) SetInput("spr_oldcar_metallicflower", true);
               Show("obj_oldcar_insidecar");
               SetAlpha("spr_lvl4bridge_oldcar_door_open", 1);
             }}});
  Clicks({{.event = "clk_opencardoor",
           .place = "obj_oldcar_clk_opencardoor",
           .zoom = kOldcar,
           .use = UseSteps{.sound = Sfx("aud_clk_opencardoor"),
                           .play = [this](Sequence& s) {
                             // The snow's fade is started from a step of its own, just before the
                             // door's frames.
                             s.Then([this] { FadeAlpha("anm_oldcar_p_snow", 1, 0, kSnowFade); })
                                 .Frames("anm_oldcar_door")
                                 .Then([this] {
                                   // Moves the skeleton and the flower to the inner layer between
                                   // the door's frames and the skeleton's own. The flower may be
                                   // gone by now, so each object is checked first.
                                   for (const char* o : {"anm_oldcar_skeleton1", "spr_oldcar_metallicflower",
                                                         "spr_oldcar_metallicflower_sh"})
                                     if (Exists(o)) Attach(o, kLayer4);
                                 })
                                 .Frames("anm_oldcar_skeleton1");
                           },
                           .fire_inv = false}}});
}

// --- touches --------------------------------------------------------------------------------------

void RmLvl4bridge::RegisterTouches() {
  // The tree names its touch and idle functions and stops reacting after "use_bottlebomb", whose
  // animation plays on the same object. The other four name no function and play from the current
  // frame, so what they show depends on the frame the use handlers left.
  Touches({{.function = "touch_monster_tree",
            .sound = Sfx("aud_xx_zz_monster_tree"),
            .bbt = "obj_monster_use_bottlebomb",
            .anim = "anm_monster_tree",
            .func = "func_xx",
            .idle = "func_anm_tree",
            .until = "use_bottlebomb"},
           {.function = "touch_debris_casket",
            .sound = Sfx("aud_xx_zz_debris_casket"),
            .bbt = "obj_debris_use_metallicflower",
            .anim = kCasket,
            .from_current_frame = true},
           {.function = "touch_debris_golem",
            .sound = Sfx("aud_xx_zz_debris_golem"),
            .bbt = "obj_debris_use_stoneheart",
            .anim = "anm_debris_golem",
            .from_current_frame = true},
           {.function = "touch_oldcar_box",
            .sound = Sfx("aud_xx_zz_oldcar_box"),
            .bbt = "obj_oldcar_use_card",
            .anim = kBox,
            .from_current_frame = true},
           {.function = "touch_oldcar_skeleton",
            .sound = Sfx("aud_xx_zz_oldcar_skeleton"),
            .bbt = "obj_oldcar_use_rubyeye",
            .anim = kSkeleton,
            .from_current_frame = true}});
}

}  // namespace game
