// The mansion door and the fountain: the card on the door, the unusual key into the door lock;
// the cauldron, the tile lifted with the spatula, the gem and the seal part under it, and the
// valve that opens the way into the fountain scene.
#include "engine/engine.hpp"
#include "game/kit/zoom_pickups.hpp"
#include "game/services/input_lock.hpp"
#include "game/content/chapter4/rm_outsidemansion/rm_outsidemansion.hpp"
#include "game/core/common.hpp"
#include "game/core/subroom.hpp"

namespace game {

namespace {
// Each of these objects is driven both by a drop's animation and by the step that sets its
// finished picture.
constexpr const char* kTile = "anm_fountain_tile";
constexpr const char* kPipe = "anm_fountain_pipe";
constexpr const char* kWater = "anm_fountain_water";

// A pick-up inside a zoom whose inventory item is named apart from its picture ("card3" into
// "inv_card").
PickUp In(const char* zoom, const std::string& it, const std::string& item, std::vector<std::string> more = {}) {
  // The shared helper builds the pick-up from the picture's name, and then the item alone is
  // replaced. The event keeps the picture's name, so "card3" is still found as "get_card3" while
  // it goes into "inv_card".
  PickUp p = ZoomPickUp(zoom, it, std::move(more));
  p.item = item;
  return p;
}
}  // namespace

// --- the mansion door -----------------------------------------------------------------------------

void RmOutsidemansion::RegisterDoor() {
  std::vector<PickUp> pickups = {In(kDoor, "card3", "inv_card", {"spr_outsidemansion_mansiondoor_card"})};
  // Counts towards the same set of four cards as the bench's card4.
  PickUpOf(pickups, "get_card3").on_arrive = [this] { cmn().input_lock().GetMultyObject("card", 4); };
  CloseZoomWithLastTake(pickups);
  PickUps(std::move(pickups));

  UsePlaceSteps("use_unusualkey", "inv_unusualkey", "obj_mansiondoor_use_unusualkey", [this] {
    // The key in place makes the gate to the door lock visible and clickable, so the lock can be
    // entered again later without the key.
    Set(kLockGate, {{"input", true}, {"alpha", 1.0}});
  });
  Drops({{.function = "use_unusualkey",
          .item = "inv_unusualkey",
          .places = {{.target = kDoorGate, .zoom = kDoor},
                     {.target = "obj_mansiondoor_use_unusualkey",
                      .action =
                          [this] {
                            Use({.event = "use_unusualkey",
                                 .sound = Sfx("aud_use_unusualkey"),
                                 .anim = "anm_mansiondoor_key",
                                 .then =
                                     [this] {
                                       // The door's zoom is closed before the room changes, so it
                                       // does not stay open over the lock. With no zoom open, the
                                       // change follows at once.
                                       if (!cmn().current_zz.empty()) common().CloseSubRoom();
                                       cmn().GotoRoom(kDoorLock);
                                     }});
                          },
                      .event = "use_unusualkey",
                      .in_zoom = kDoor}}}});
}

// --- the fountain ---------------------------------------------------------------------------------

void RmOutsidemansion::RegisterFountain() {
  // The extra picture is the cauldron as seen in the room, which has to go with the one in the
  // zoom.
  std::vector<PickUp> pickups = {In(kFountain, "cauldron", "inv_cauldron", {"spr_outsidemansion_fountain_cauldron"}),
                                 In(kFountain, "gem", "inv_gem"), In(kFountain, "sealpart2", "inv_sealpart")};
  PickUpOf(pickups, "get_sealpart2").on_arrive = [this] {
    auto& lock = cmn().input_lock();
    // Three is the size of the set, though this piece is number 2. The part is counted before the
    // check, so whichever part is taken last lights the album's star.
    lock.GetMultyObject("sealpart", 3);
    if (lock.CheckMultiObject("sealpart", 3)) SetAlpha("inv_familyalbum_star_light", 1);
  };
  // No entry is exempted here, unlike the gear on the bench and the crest in the fire pit, so the
  // fountain's zoom follows the common rule for the last take.
  CloseZoomWithLastTake(pickups);
  PickUps(std::move(pickups));
  // The gem and the seal part lie under the tile the spatula lifts.
  HoldHint("get_gem", "use_spatula");
  HoldHint("get_sealpart2", "use_spatula");

  UsePlaceSteps("use_spatula", "inv_spatula", "obj_fountain_use_spatula", [this] {
    Delete("spr_outsidemansion_fountain_tile");
    // The tile is set to the same "func_pipe_clk1" that the drop plays. The gem and the seal part
    // start taking input here, since they lie under it.
    SetFrame(kTile, 400, "func_pipe_clk1");
    SetInput("obj_fountain_gem", true);
    SetInput("obj_fountain_sealpart2", true);
  });
  UsePlaceSteps("use_lvl4valve", "inv_lvl4valve", "obj_fountain_use_lvl4valve", [this] {
    // The gate to the fountain scene is made active, clickable and visible in one go; from here on
    // the scene can be entered from the room.
    Set(kSceneGate, {{"active", true}, {"input", true}, {"alpha", 1.0}});
    for (const char* o : {"spr_outsidemansion_fountain_valve", "spr_outsidemansion_fountain_water",
                          "spr_outsidemansion_fountain_items"})
      SetAlpha(o, 1);
    // The zoom's own water stays hidden after the valve is used. The drop hides it too, before the
    // pipe moves, so the played and the set picture agree.
    SetAlpha(kWater, 0);
    SetFrame(kPipe, 400, "func_valve_use");
  });
  auto drop = [this](const std::string& event, UseSteps use) {
    // The steps are taken by value and copied into the action, because the drop happens long after
    // this function has returned and its arguments are gone.
    return Drop{.function = event,
                .item = "inv_" + event.substr(4),
                .places = {{.target = kFountainGate, .zoom = kFountain},
                           {.target = "obj_fountain_" + event,
                            .action = [this, use] { Use(use); },
                            .event = event,
                            .in_zoom = kFountain}}};
  };
  Drops({drop("use_spatula",
              {.event = "use_spatula",
               .sound = Sfx("aud_use_spatula"),
               .play =
                   [this](Sequence& s) {
                     // The cauldron on the tile is taken first, with its own take.
                     s.Then([this] {
                       // The take runs as a step ahead of the tile's frames, so the cauldron is
                       // picked up before the tile under it begins to lift.
                       PickUpAlong("get_cauldron");
                     });
                     s.Frames(kTile, "func_pipe_clk1", 0);
                   }}),
         drop("use_lvl4valve", {.event = "use_lvl4valve",
                                .sound = Sfx("aud_use_lvl4valve"),
                                .play =
                                    [this](Sequence& s) {
                                      s.Then([this] { SetAlpha(kWater, 0); });
                                      s.Frames(kPipe, "func_valve_use", 0);
                                    },
                                .then =
                                    [this] {
                                      // Closing the zoom brings the player back to the room, where
                                      // the scene's gate is now open. Nothing is closed if no zoom
                                      // is up.
                                      if (!cmn().current_zz.empty()) common().CloseSubRoom();
                                    }})});
}

}  // namespace game
