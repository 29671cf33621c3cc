// The dining room's pick-ups, the floor lamp's and the shelves' uses, and the flavour touches.
#include "engine/animation.hpp"
#include "engine/engine.hpp"
#include "game/services/int_map_impl.hpp"
#include "game/kit/zoom_pickups.hpp"
#include "game/services/input_lock.hpp"
#include "game/content/chapter4/rm_diningroom/rm_diningroom.hpp"
#include "game/content/chapter4/rm_diningroom/shelves.hpp"
#include "game/core/common.hpp"

namespace game {

namespace {
constexpr const char* kLamp = "anm_floorlamp_lamp";
constexpr const char* kWire = "anm_floorlamp_wire";
constexpr const char* kLampLayer = "obj_floorlamp_layer_1";
// The layer slides from y -179 to 179, a travel of 358 units. The end steps of clk_turnonfloorlamp
// set the same final y without the slide.
constexpr double kLampLayerUp = -179;
constexpr double kLampLayerDown = 179;
constexpr double kLampLayerMove = 1;
// Shared by the inner and outer shelf layers, so both fades finish together.
constexpr double kLayersFade = 0.5;
}  // namespace

// --- pick-ups -------------------------------------------------------------------------------------

void RmDiningroom::RegisterPickUps() {
  auto in = [](const char* zoom, const std::string& it, std::vector<std::string> more = {}) {
    return ZoomPickUp(zoom, it, std::move(more));
  };
  // Counts one room task off on the map, and does nothing when the map module is absent. The
  // bottle, the switch, the card and the console button use it.
  auto task = [this] {
    if (auto* map = module<IntMapImpl>(IntMapImpl::kObject)) map->DecreaseRoomTasks(kName);
  };
  // The list is built with the common settings first; the lines below then change single entries,
  // found by event name.
  std::vector<PickUp> pickups = {in(kArmchair, "brokenfigurine", {"spr_diningroom_armchair_gnome"}),
                                 in(kArmchair, "toggleswitch"),
                                 in(kArmchair, "card1"),
                                 in(kFloorlamp, "badge2"),
                                 in(kFloorlamp, "lvl4glue"),
                                 in(kFloorlamp, "lvl4corkscrew"),
                                 in(kShelves, "amulethorse2", {"spr_diningroom_shelves_amulethorse2"}),
                                 in(kShelves, "gregslocket", {"spr_diningroom_shelves_locket"}),
                                 in(kShelves, "gameconsolebutton"),
                                 in(kShelves, "lever"),
                                 in(kShelves, "lvl4bottle", {"spr_diningroom_shelves_bottle"})};
  PickUpOf(pickups, "get_brokenfigurine").composite = true;
  PickUpOf(pickups, "get_lvl4bottle").composite = true;
  PickUpOf(pickups, "get_lvl4bottle").on_inv = task;
  PickUpOf(pickups, "get_toggleswitch").on_inv = task;
  // The scene object is card1, but the inventory item is the shared inv_card, since the card is
  // gathered in parts. The arrival step reports the part under "card" with a count of 4.
  PickUpOf(pickups, "get_card1").item = "inv_card";
  PickUpOf(pickups, "get_card1").on_inv = task;
  PickUpOf(pickups, "get_card1").on_arrive = [this] { cmn().input_lock().GetMultyObject("card", 4); };
  // Same pattern as the card: the part goes into the shared inv_badge. The name and the count of 3
  // must match the check made when the badge is dropped on the armchair's bag.
  PickUpOf(pickups, "get_badge2").item = "inv_badge";
  PickUpOf(pickups, "get_badge2").on_arrive = [this] { cmn().input_lock().GetMultyObject("badge", 3); };
  PickUpOf(pickups, "get_lvl4glue").on_inv = [this] { SetAlpha("inv_brokenfigurine_star_light", 1); };
  // Does two things at once, lighting the console's star and counting the task, so `task` is
  // called here instead of being set as on_inv directly.
  PickUpOf(pickups, "get_gameconsolebutton").on_inv = [this, task] {
    SetAlpha("inv_gameconsole_star_light", 1);
    task();
  };
  // The last thing done in a zoom closes it, whichever it is.
  CloseZoomWithLastTake(pickups);
  // The list is moved away here, so changes through PickUpOf must come before this line.
  PickUps(std::move(pickups));
  // The figurine takes input only after the bag opens, so its hint waits for win_armchair.
  HoldHint("get_brokenfigurine", "win_armchair");
}

// --- the floor lamp -------------------------------------------------------------------------------

void RmDiningroom::SwitchReady() { Show("obj_floorlamp_clk_turnonfloorlamp"); }

// The lamp is a chain. The dome's removal uncovers the badge part and the banana's place, the
// banana opens the bulb's place, and the bulb together with the tape brings up the switch. The
// tape alone needs nothing before it. The end steps hold the final look of each stage, and the
// animations only lead up to it.
void RmDiningroom::RegisterFloorlamp() {
  // Both clicks turn fire_inv off because no inventory item is spent on them.
  Clicks({{.event = "clk_removedomelight",
           .place = "obj_floorlamp_clk_removedomelight",
           .zoom = kFloorlamp,
           .use = UseSteps{.event = "clk_removedomelight", .sound = Sfx("aud_clk_removedomelight"), .anim = kLamp,
                           .fire_inv = false}},
          {.event = "clk_turnonfloorlamp",
           .place = "obj_floorlamp_clk_turnonfloorlamp",
           .zoom = kFloorlamp,
           .use = UseSteps{.event = "clk_turnonfloorlamp",
                           .sound = Sfx("aud_clk_turnonfloorlamp"),
                           .play =
                               [this](Sequence& s) {
                                 // The loose wire is hidden before the light animation; the `_end`
                                 // steps hide it again for the case where the animation was not
                                 // played.
                                 s.Then([this] { SetAlpha(kWire, 0); })
                                     .Frames(kLamp, "func_light_on", 0)
                                     .Animate(kLampLayer, engine::Prop::Y,
                                              {{0, kLampLayerUp}, {kLampLayerMove, kLampLayerDown}});
                               },
                           .fire_inv = false}}});
  // The click place is deleted at the start, so a second click cannot start the removal again
  // while the first one plays.
  Handlers("clk_removedomelight", {{"_beg", [this] { Delete("obj_floorlamp_clk_removedomelight"); }},
                                   {"_end", [this] {
                                      DeleteIfPresent("spr_diningroom_floorlamp_lampcover");
                                      SetFrame(kLamp, 0, "func_xx_lamp");
                                      // The badge part may already have been taken and the
                                      // banana's place used up, so each is shown only if it still
                                      // exists.
                                      for (const char* o : {"spr_floorlamp_badge2", "obj_floorlamp_use_banana"})
                                        if (Exists(o)) Show(o);
                                    }}});
  Handlers("clk_turnonfloorlamp", {{"_beg", [this] { Delete("obj_floorlamp_clk_turnonfloorlamp"); }},
                                   {"_end", [this] {
                                      SetAlpha(kWire, 0);
                                      if (Exists(kLamp)) {
                                        SetInput(kLamp, true);
                                        SetFrame(kLamp, 400, "func_light_on");
                                      }
                                      if (Exists(kLampLayer)) Set(kLampLayer, {{"y", kLampLayerDown}});
                                      Show("obj_floorlamp_turnedon");
                                      SetAlpha("spr_diningroom_floorlamp_light", 1);
                                    }}});
  UsePlaceSteps("use_banana", "inv_banana", "obj_floorlamp_use_banana", [this] {
    DeleteIfPresent("spr_diningroom_floorlamp_lamp1");
    // The bulb's place takes input from here on, which keeps the order banana, then bulb; the
    // bulb's drop names the same need.
    if (Exists("obj_floorlamp_use_bulb")) SetInput("obj_floorlamp_use_bulb", true);
    SetFrame(kLamp, 400, "func_banana_use");
  });
  UsePlaceSteps("use_bulb", "inv_bulb", "obj_floorlamp_use_bulb", [this] {
    SetFrame(kLamp, 400, "func_new_lamp");
    SetAlpha("spr_diningroom_floorlamp_lamp2", 1);
  });
  UsePlaceSteps("use_adhesivetape", "inv_adhesivetape", "obj_floorlamp_use_adhesivetape", [this] {
    if (Exists(kWire)) SetFrame(kWire, 400, "func_tape_use");
  });
  // Tape and bulb in either order: the switch shows after the second, which marks the pair.
  UsePairs({{.first = "use_bulb", .second = "use_adhesivetape", .next = "clk_turnonfloorlamp",
             .both = [this] { SwitchReady(); }}});
  // Builds the closing step for one half of the pair, given the name of the other half. With the
  // bulb first, its step finds use_adhesivetape not done and marks nothing; the tape's step later
  // finds use_bulb done and marks use_tapebulb. In the other order the roles swap.
  auto pair_done = [this](const char* other) {
    return [this, other] {
      if (Done(other)) MarkDone("use_tapebulb");
    };
  };
  // Builds the two places of a lamp drop from the event name. Dropping the first 4 characters
  // turns use_banana into inv_banana, and the place is obj_floorlamp_use_banana. The steps are
  // copied into the action because it runs long after registration.
  auto drop = [this](const std::string& event, std::vector<std::string> needs, UseSteps use) {
    return Drop{.function = event,
                .item = "inv_" + event.substr(4),
                .places = {{.target = kFloorlampGate, .zoom = kFloorlamp},
                           {.target = "obj_floorlamp_" + event,
                            .needs = std::move(needs),
                            .action = [this, use] { Use(use); },
                            .event = event,
                            .in_zoom = kFloorlamp}}};
  };
  // The needs mirror the chain above: the banana waits for the dome and the bulb for the banana,
  // while the tape's list is empty.
  Drops({drop("use_banana", {"clk_removedomelight"},
              {.event = "use_banana", .sound = Sfx("aud_use_banana"), .anim = kLamp, .func = "func_banana_use"}),
         drop("use_bulb", {"use_banana"},
              {.event = "use_bulb", .sound = Sfx("aud_use_bulb"), .anim = kLamp, .func = "func_new_lamp",
               .then = pair_done("use_adhesivetape")}),
         drop("use_adhesivetape", {},
              {.event = "use_adhesivetape", .sound = Sfx("aud_use_adhesivetape"), .anim = kWire, .func = "func_tape_use",
               .then = pair_done("use_bulb")})});
}

// --- the shelves ----------------------------------------------------------------------------------

void RmDiningroom::RegisterShelves() {
  // Opening the casket makes the bottle and the locket takeable. Either may be gone already when
  // these steps run, so existence is tested first.
  UsePlaceSteps("use_shipfigurine", "inv_shipfigurine", "obj_shelves_use_shipfigurine", [this] {
    DeleteIfPresent("spr_diningroom_shelves_box_cover");
    SetFrame("anm_shelves_casket", 400, "func_opendoor");
    for (const char* o : {"obj_shelves_lvl4bottle", "obj_shelves_gregslocket"})
      if (Exists(o)) SetInput(o, true);
    SetAlpha("spr_diningroom_shelves_box_open", 1);
    SetAlpha("spr_diningroom_shelves_ship", 1);
  });
  for (const auto& [event, other, anim] :
       {std::tuple{"use_bluemotorcycle", "use_redmotorcycle", "anm_shelves_bluemotorcycle"},
        std::tuple{"use_redmotorcycle", "use_bluemotorcycle", "anm_shelves_redmotorcycle"}}) {
    // Here the names are string literals, so `event + 4` steps the pointer past "use_":
    // use_bluemotorcycle gives inv_bluemotorcycle.
    UsePlaceSteps(event, std::string("inv_") + (event + 4), std::string("obj_shelves_") + event,
                  [this, other, anim] {
                    SetAlpha(anim, 1);
                    SetFrame(anim, 400);
                    // With one motorcycle in place the steps end here. With both, the puzzle's
                    // object is shown and the two shelf layers are left hidden, as the fades in
                    // MotorcycleUse leave them.
                    if (!Done(other)) return;
                    Show("obj_shelves_minigame");
                    for (const char* o : {"obj_shelves_inside", "obj_shelves_outside"})
                      if (Exists(o)) Show(o, 0, false);
                  });
  }
  // Takes a ready action instead of use steps, since a motorcycle must look at the other one when
  // it is dropped, not at registration.
  auto drop = [this](const std::string& event, std::function<void()> action) {
    return Drop{.function = event,
                .item = "inv_" + event.substr(4),
                .places = {{.target = kShelvesGate, .zoom = kShelves, .free_frame = true},
                           {.target = "obj_shelves_" + event,
                            .action = std::move(action),
                            .event = event,
                            .in_zoom = kShelves}}};
  };
  Drops({drop("use_shipfigurine",
              [this] {
                Use({.event = "use_shipfigurine", .sound = Sfx("aud_use_shipfigurine"), .anim = "anm_shelves_casket",
                     .func = "func_opendoor"});
              }),
         drop("use_bluemotorcycle",
              [this] { MotorcycleUse("use_bluemotorcycle", "use_redmotorcycle", "anm_shelves_bluemotorcycle"); }),
         drop("use_redmotorcycle",
              [this] { MotorcycleUse("use_redmotorcycle", "use_bluemotorcycle", "anm_shelves_redmotorcycle"); })});
}

// A motorcycle into its place; the second hides the shelves' layers and the cell's puzzle begins.
void RmDiningroom::MotorcycleUse(const std::string& event, const std::string& other, const std::string& anim) {
  // Read once at the drop and copied into both callbacks, so the animation and the closing step
  // agree on whether this is the second motorcycle.
  const bool second = Done(other);
  Use({.event = event,
       .sound = Sfx("aud_use_bluemotorcycle"),
       .play =
           [this, anim, second](Sequence& s) {
             s.Then([this, anim] { SetAlpha(anim, 1); }).Frames(anim);
             if (!second) return;
             // The inner layer's fade is started inside a step and the outer layer's is the step
             // that follows, so both run over the same 0.5.
             s.Then([this] { FadeAlpha("obj_shelves_inside", 1, 0, kLayersFade); })
                 .Animate("obj_shelves_outside", engine::Prop::Alpha, {{0, 1}, {kLayersFade, 0}});
           },
       .then =
           [this, second] {
             // The frame is shown only after the second motorcycle, once the use has played. It
             // needs shelves_ to be set up by then.
             if (!second) return;
             shelves_->ShowFrame();
           }});
}

// --- touches --------------------------------------------------------------------------------------

void RmDiningroom::RegisterTouches() {
  // The bag and box touches both play on the armchair's bag object, and they differ in sound and
  // text. The motorcycles' touch has a single text, the one of the blue motorcycle's place.
  Touches({{.function = "touch_shelves_motorcycles", .sound = Sfx("aud_xx_zz_shelves_motorcycles"),
            .bbt = "obj_shelves_use_bluemotorcycle", .anim = "anm_shelves_motorcycles"},
           {.function = "touch_shelves_casket", .sound = Sfx("aud_xx_zz_shelves_casket"),
            .bbt = "obj_shelves_use_shipfigurine", .anim = "anm_shelves_casket"},
           {.function = "touch_armchair_bag", .sound = Sfx("aud_xx_zz_armchair_bag"), .bbt = "obj_armchair_use_badge",
            .anim = kBag},
           {.function = "touch_armchair_box", .sound = Sfx("aud_xx_zz_armchair_box"),
            .bbt = "obj_armchair_use_lewislocket", .anim = kBag},
           {.function = "touch_floorlamp_wire", .sound = Sfx("aud_xx_zz_floorlamp_wire"),
            .bbt = "obj_floorlamp_use_adhesivetape", .anim = kWire},
           {.function = "touch_floorlamp_bulb", .sound = Sfx("aud_xx_zz_floorlamp_bulb"),
            .bbt = "obj_floorlamp_use_banana", .anim = kLamp}});
}

}  // namespace game
