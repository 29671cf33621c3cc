/*
 * Sets up the farm yard and its item chains, and decides on each entry between the chapter's
 * opening and the ordinary look. Register connects pick-ups, uses, hints and zooms through shared
 * event names: a drop starts a live sequence, and the event's end step then sets the lasting look,
 * frees further items or shows an exit. The end steps also run when a chapter load replays
 * finished events, so they check that objects exist and that items are not already taken. PreOpen
 * prepares the yard and Open starts the intro, both guided by FirstEntry.
 */
#include "game/content/chapter4/rm_onfarm/rm_onfarm.hpp"

#include <map>

#include "engine/engine.hpp"
#include "game/services/int_map_impl.hpp"
#include "game/kit/zoom_pickups.hpp"
#include "game/services/collectables.hpp"
#include "game/services/input_lock.hpp"
#include "game/services/port.hpp"
#include "game/core/common.hpp"
#include "game/core/module_names.hpp"

namespace game {

RmOnfarm::RmOnfarm(Runtime& rt) : RoomModule(kName, rt, kBeginEvent) {}

void RmOnfarm::Register() {
  // Cleared with each registration and set by SetClouds, so the clouds are scheduled once per
  // chapter load, however often the yard is entered.
  anim_progress_ = false;
  RegisterBegin();
  RegisterPickUps();
  RegisterUses();
  RegisterAmulets();
  RegisterCloseups();
  RegisterTouches();
  // After the steps above: a gate goes once the last thing inside its zoom is done.
  Closeups({{.zoom = kGazebo},
            {.zoom = kHouseDoor, .free_frame = true},
            {.zoom = kMailbox, .free_frame = true},
            {.zoom = kBarnDoor}});
}

// An item freed from what held it: its picture takes input and its sparkle shows, unless a
// chapter load replays this after the item's take.
void RmOnfarm::BringOut(const std::string& get, const std::string& sprite, const std::string& sparkle) {
  // Without this check a replayed end step would light the sparkle of an item the player already
  // holds.
  if (Done(get)) return;
  if (Exists(sprite)) SetInput(sprite, true);
  // An empty sparkle name means the item has none; the mailbox's handsaw and bulb are brought out
  // that way.
  if (!sparkle.empty() && Exists(sparkle)) Set(sparkle, {{"active", true}, {"visible", true}});
}

// Makes an exit visible and clickable, then turns on its light on the port. The light's name is
// derived from the exit: "grm_onfarm_bigbarn" gives "grm_onfarm_bigbarn_focus". A missing exit is
// logged and gets no light, and a missing port module leaves the exit usable without one.
void RmOnfarm::ShowExit(const std::string& exit) {
  if (!Exists(exit)) return eng().log().debug("rm_onfarm: no exit " + exit);
  Set(exit, {{"alpha", 1}, {"input", true}, {"active", true}, {"visible", true}});
  if (auto* port = module<Port>(module_name::kPort)) port->GrmEventLightOn(exit + "_focus");
}

// --- the chapter's beginning ------------------------------------------------------------------------

void RmOnfarm::RegisterBegin() {
  // OpeningPreOpen fires this event while the yard is still dark, so the map and global task 40
  // are ready before the intro video starts.
  Handlers(kBeginEvent, {{"",
                          [this] {
                            if (auto* map = module<IntMapImpl>(IntMapImpl::kObject)) map->OpenRoom(kName);
                            GlobalTask(kFirstGlobalTask);
                          },
                          Under::Event, kInstant}});
}

// --- pick-ups -------------------------------------------------------------------------------------

void RmOnfarm::RegisterPickUps() {
  // Each entry ties one event to its inventory item, its picture in the zoom and the other objects
  // that go with it. Some of the removed objects are the yard's own small copies: taking the
  // handsaw also removes "spr_onfarm_mailbox_handsaw", which the knife's use on the mailbox made
  // visible. A new pick-up with a copy in the yard must list it here, or the copy stays behind.
  std::vector<PickUp> pickups = {
      {.event = "get_amulethorse1",
       .item = "inv_amulethorse1",
       .object = "spr_gazebo_amulethorse1",
       .zoom = kGazebo,
       .removes = {"gfx_gazebo_amulethorse1", "spr_gazebo_amulethorse1_sh"}},
      {.event = "get_amuletdrinkingbowl",
       .item = "inv_amuletdrinkingbowl",
       .object = "spr_gazebo_amuletdrinkingbowl",
       .zoom = kGazebo,
       .removes = {"gfx_gazebo_amuletdrinkingbowl", "spr_gazebo_amuletdrinkingbowl_sh"}},
      {.event = "get_farmkey",
       .item = "inv_farmkey",
       .object = "spr_gazebo_farmkey",
       .zoom = kGazebo,
       .removes = {"gfx_gazebo_farmkey", "spr_gazebo_farmkey_sh"}},
      {.event = "get_bluemotorcycle",
       .item = "inv_bluemotorcycle",
       .object = "spr_gazebo_bluemotorcycle",
       .zoom = kGazebo,
       .removes = {"gfx_gazebo_bluemotorcycle", "spr_gazebo_bluemotorcycle_sh_over"}},
      {.event = "get_firecracker",
       .item = "inv_firecracker",
       .object = "spr_gazebo_firecracker",
       .zoom = kGazebo,
       .removes = {"gfx_gazebo_firecracker", "spr_gazebo_firecracker_sh"}},
      {.event = "get_badge1",
       .item = "inv_badge",
       .object = "spr_lvl4housedoor_badge1",
       .zoom = kHouseDoor,
       .removes = {"gfx_lvl4housedoor_badge1", "spr_lvl4housedoor_badge1_sh"}},
      {.event = "get_mailflag",
       .item = "inv_mailflag",
       .object = "spr_lvl4housedoor_mailflag",
       .zoom = kHouseDoor,
       .removes = {"gfx_lvl4housedoor_mailflag", "obj_lvl4housedoor_mailflag"}},
      {.event = "get_lvl4knife",
       .item = "inv_lvl4knife",
       .object = "spr_barndoor_lvl4knife",
       .zoom = kBarnDoor,
       .removes = {"gfx_barndoor_lvl4knife", "spr_barndoor_lvl4knife_over"}},
      {.event = "get_handsaw",
       .item = "inv_handsaw",
       .object = "spr_mailbox_handsaw",
       .zoom = kMailbox,
       .removes = {"gfx_mailbox_handsaw", "spr_onfarm_mailbox_handsaw"}},
      {.event = "get_adhesivetape",
       .item = "inv_adhesivetape",
       .object = "spr_mailbox_adhesivetape",
       .zoom = kMailbox,
       .removes = {"gfx_mailbox_adhesivetape", "spr_mailbox_adhesivetape_sh", "spr_onfarm_mailbox_tape"}},
      {.event = "get_bulb",
       .item = "inv_bulb",
       .object = "spr_mailbox_bulb",
       .zoom = kMailbox,
       .removes = {"gfx_mailbox_bulb", "spr_onfarm_mailbox_lamp"}},
      {.event = "get_shipfigurine",
       .item = "inv_shipfigurine",
       .object = "spr_mailbox_shipfigurine",
       .zoom = kMailbox,
       .removes = {"gfx_mailbox_shipfigurine", "spr_mailbox_shipfigurine_sh", "spr_onfarm_mailbox_ship"}}};
  // A take closes its zoom only once nothing is left to do in it (the gate goes with it).
  CloseZoomWithLastTake(pickups);
  // Returns a reference into the vector, so the changes below have to be made before the vector is
  // moved into PickUps.
  auto at = [&pickups](const std::string& event) -> PickUp& { return PickUpOf(pickups, event); };
  // The badge is one part of a set of three, which is why its item is "inv_badge", without the
  // part number its event carries.
  at("get_badge1").on_arrive = [this] { cmn().input_lock().GetMultyObject("badge", 3); };
  // Taking the ship figurine counts one of the yard's tasks as finished on the map, if the map
  // module is there.
  at("get_shipfigurine").on_inv = [this] {
    if (auto* map = module<IntMapImpl>(IntMapImpl::kObject)) map->DecreaseRoomTasks(kName);
  };
  PickUps(std::move(pickups));

  // What lies under the pot, behind the gnome, in the box, behind the door and on the stand
  // waits for the step that brings it out.
  for (const char* get : {"get_amuletdrinkingbowl", "get_farmkey"}) HoldHint(get, "clk_brokenpot2");
  // The gnome's use brings out both of these items, so neither is hinted before it. Each held hint
  // here must name the same step that calls BringOut for the item or makes its object take input.
  for (const char* get : {"get_bluemotorcycle", "get_firecracker"}) HoldHint(get, "use_gnomefigurine");
  for (const char* get : {"get_handsaw", "get_bulb"}) HoldHint(get, "use_lvl4knife2");
  // The flag's object starts taking input in the farm key's end step, so the hint waits for that
  // use.
  HoldHint("get_mailflag", "use_farmkey");
  HoldHint("get_shipfigurine", "use_lvl4screwdriver");
}

// --- uses -----------------------------------------------------------------------------------------

void RmOnfarm::RegisterUses() {
  // Turns input on for an object that may be gone: a load can replay the step that frees an object
  // after a later step has removed it.
  auto reach = [this](const std::string& o) {
    if (Exists(o)) SetInput(o, true);
  };

  // The knife leaves the bar at the second of its two uses, whichever comes first.
  auto knife = [this](const std::string& event, const std::string& place, const std::string& other,
                      std::function<void()> end) {
    // Each knife use names the other as its partner, so both calls must keep pointing at each
    // other. If the pot is cut first, the knife stays for the mailbox, and the other way round.
    UsePlaceSteps(
        {.event = event, .item = "inv_lvl4knife", .places = {place}, .end = std::move(end), .spent_with = other});
  };
  // Swaps the whole pot in the yard for the broken one and opens the first of the two clicks on
  // it. The frame set here belongs to the same function the live use plays, so a replay ends with
  // the same picture.
  knife("use_lvl4knife1", "obj_gazebo_use_lvl4knife1", "use_lvl4knife2", [this, reach] {
    Delete("spr_onfarm_gazebo_flowerpot");
    SetFrame("anm_gazebo_flowerpot", 400, "func_knife_use");
    reach("obj_gazebo_clk_brokenpot1");
    SetAlpha("spr_onfarm_gazebo_brokenpot", 1);
  });
  // The live use plays two functions, the knife and then the opening box; only the second matters
  // for the lasting look. The yard shows the open box with the handsaw and lamp in it, and their
  // pictures in the zoom take input unless already taken.
  knife("use_lvl4knife2", "obj_mailbox_use_lvl4knife2", "use_lvl4knife1", [this, reach] {
    Delete("spr_onfarm_mailbox_box_closed");
    reach("anm_mailbox_box");
    SetFrame("anm_mailbox_box", 400, "func_box_open");
    for (const char* o : {"spr_onfarm_mailbox_box_open", "spr_onfarm_mailbox_handsaw", "spr_onfarm_mailbox_lamp"})
      SetAlpha(o, 1);
    BringOut("get_handsaw", "spr_mailbox_handsaw", "");
    BringOut("get_bulb", "spr_mailbox_bulb", "");
  });
  // One use frees two items, the firecracker and the motorcycle, and each is checked separately,
  // so a load after taking just one of them brings out the other.
  UsePlaceSteps("use_gnomefigurine", "inv_gnomefigurine", "obj_gazebo_use_gnomefigurine", [this, reach] {
    reach("anm_gazebo_gnome");
    SetFrame("anm_gazebo_gnome", 400, "func_gnome_use");
    BringOut("get_firecracker", "spr_gazebo_firecracker", "gfx_gazebo_firecracker");
    BringOut("get_bluemotorcycle", "spr_gazebo_bluemotorcycle", "gfx_gazebo_bluemotorcycle");
    SetAlpha("spr_onfarm_gazebo_gnome_1", 1);
  });
  // The door is now half open: the flag and the saw's place become reachable, which is what the
  // held hints for both wait for. Played live, this step runs after the video and not at the key's
  // turn, because UseFarmKey fires it from the video's callback.
  UsePlaceSteps("use_farmkey", "inv_farmkey", "obj_lvl4housedoor_use_farmkey", [this, reach] {
    Delete({"anm_lvl4housedoor_key", "spr_onfarm_lvl4housedoor_door_closed"});
    SetFrame("anm_lvl4housedoor_door", 0, "func_door_clk");
    for (const char* o : {"obj_lvl4housedoor_mailflag", "obj_lvl4housedoor_use_handsaw"}) reach(o);
    SetAlpha("spr_onfarm_lvl4housedoor_door_halfopen", 1);
  });
  // Completes the door: the half-open picture from the key's use goes, the hand on the door is
  // hidden, and the way to the dining room shows.
  UsePlaceSteps("use_handsaw", "inv_handsaw", "obj_lvl4housedoor_use_handsaw", [this] {
    Delete("spr_onfarm_lvl4housedoor_door_halfopen");
    SetAlpha("anm_lvl4housedoor_doorhand", 0);
    SetFrame("anm_lvl4housedoor_door", 400, "func_door_open");
    ShowExit("grm_onfarm_diningroom");
  });
  // The flag opens the cover and makes the knife's place reachable, so the order in the mailbox is
  // flag, then knife. The drop table states the same order through the knife's `needs`.
  UsePlaceSteps("use_mailflag", "inv_mailflag", "obj_mailbox_use_mailflag", [this, reach] {
    Delete("spr_onfarm_mailbox_cover_closed");
    SetFrame("anm_mailbox_box", 0, "func_shnur_clk");
    reach("obj_mailbox_use_lvl4knife2");
    SetFrame("anm_mailbox_flag", 300);
    for (const char* o : {"spr_onfarm_mailbox_flag", "spr_onfarm_mailbox_box_closed", "spr_onfarm_mailbox_cover_open"})
      SetAlpha(o, 1);
  });
  // Independent of the flag and the knife: the screwdriver frees the ship figurine on its stand,
  // so the mailbox can be worked on in either order.
  UsePlaceSteps("use_lvl4screwdriver", "inv_lvl4screwdriver", "obj_mailbox_use_lvl4screwdriver", [this, reach] {
    Delete("spr_onfarm_mailbox_stand_1");
    reach("anm_mailbox_ship");
    SetFrame("anm_mailbox_ship", 400, "func_screwdriver_use");
    BringOut("get_shipfigurine", "spr_mailbox_shipfigurine", "gfx_mailbox_shipfigurine");
    SetAlpha("spr_onfarm_mailbox_stand_2", 1);
  });
  // The end step only shows the exit; the video, the dark tint and the move to the town ruins
  // belong to UseLocalMap, so a load does not repeat them.
  UsePlaceSteps("use_localmap", "inv_localmap", "obj_onfarm_use_localmap", [this] { ShowExit("grm_onfarm_townruins"); });

  auto use = [this](const std::string& event, std::string anim, std::string func, std::string sound,
                    const std::string& zoom = "") {
    // The strings are copied into the returned action, because it runs long after the arguments of
    // this call are gone.
    return [this, event, anim, func, sound, zoom] {
      Use({.event = event, .sound = Sfx(sound), .anim = anim, .func = func, .then = [this, zoom] {
             // An empty zoom name leaves the zoom open after the use; the plain uses below rely on
             // that default.
             if (!zoom.empty()) CloseZoomIfDone(zoom);
           }});
    };
  };
  // A drop on a zoom's gate leads into the zoom and does not spend the item; the use itself
  // belongs to the place entries.
  auto gate = [](const char* gate, const char* zoom, bool free_frame) {
    return DropPlace{.target = gate, .zoom = zoom, .free_frame = free_frame};
  };
  // Describes a place inside a zoom, together with the gate that leads there. `needs` lists events
  // that must come first and is empty by default.
  auto place = [](const char* target, const char* event, const char* zoom, const char* gate,
                  std::function<void()> action, std::vector<std::string> needs = {}) {
    return DropPlace{.target = target, .needs = std::move(needs), .action = std::move(action), .event = event,
                     .in_zoom = zoom, .gate = gate};
  };

  // The knife is the one item here with two zooms, so it has two pairs of gate and place under a
  // single function. The other items list one gate and one place, and the local map has its place
  // directly in the yard, without a gate. Each place's event must match a UsePlaceSteps call
  // above, since those steps supply the look that remains.
  Drops({{.function = "use_lvl4knife",
          .item = "inv_lvl4knife",
          .places = {gate(kGazeboGate, kGazebo, false),
                     place("obj_gazebo_use_lvl4knife1", "use_lvl4knife1", kGazebo, kGazeboGate,
                           use("use_lvl4knife1", "anm_gazebo_flowerpot", "func_knife_use", "aud_use_lvl4knife1")),
                     gate(kMailboxGate, kMailbox, true),
                     place("obj_mailbox_use_lvl4knife2", "use_lvl4knife2", kMailbox, kMailboxGate,
                           [this] {
                             // The two functions play one after the other on the same object: the
                             // knife cuts first, then the box opens.
                             Use({.event = "use_lvl4knife2", .sound = Sfx("aud_use_lvl4knife2"), .play = [](Sequence& s) {
                                    s.Frames("anm_mailbox_box", "func_knife_use", 0).Frames("anm_mailbox_box", "func_box_open", 0);
                                  }});
                           },
                           {"use_mailflag"})}},
         {.function = "use_gnomefigurine",
          .item = "inv_gnomefigurine",
          .places = {gate(kGazeboGate, kGazebo, false),
                     place("obj_gazebo_use_gnomefigurine", "use_gnomefigurine", kGazebo, kGazeboGate,
                           use("use_gnomefigurine", "anm_gazebo_gnome", "func_gnome_use", "aud_use_gnomefigurine"))}},
         {.function = "use_farmkey",
          .item = "inv_farmkey",
          .places = {gate(kHouseDoorGate, kHouseDoor, true),
                     place("obj_lvl4housedoor_use_farmkey", "use_farmkey", kHouseDoor, kHouseDoorGate,
                           [this] { UseFarmKey(); })}},
         {.function = "use_handsaw",
          .item = "inv_handsaw",
          .places = {gate(kHouseDoorGate, kHouseDoor, true),
                     place("obj_lvl4housedoor_use_handsaw", "use_handsaw", kHouseDoor, kHouseDoorGate,
                           [this] {
                             Use({.event = "use_handsaw",
                                  .sound = Sfx("aud_use_handsaw"),
                                  .play =
                                      [this](Sequence& s) {
                                        // The hand on the door is hidden between the two
                                        // animations, after the sawing and before the door swings
                                        // open; otherwise it would hang in the air beside the
                                        // moving door.
                                        s.Frames("anm_lvl4housedoor_door", "func_handsaw_use", 0)
                                            .Then([this] { SetAlpha("anm_lvl4housedoor_doorhand", 0); })
                                            .Frames("anm_lvl4housedoor_door", "func_door_open", 0);
                                      },
                                  .then = [this] { CloseZoomIfDone(kHouseDoor); }});
                           },
                           {"use_farmkey"})}},
         {.function = "use_mailflag",
          .item = "inv_mailflag",
          .places = {gate(kMailboxGate, kMailbox, true),
                     place("obj_mailbox_use_mailflag", "use_mailflag", kMailbox, kMailboxGate,
                           [this] {
                             Use({.event = "use_mailflag", .sound = Sfx("aud_use_mailflag"), .play = [this](Sequence& s) {
                                    s.Then([this] {
                                       // Started directly and not as a step of the sequence, so
                                       // the flag moves while the box's own animation plays in the
                                       // next step.
                                       if (Exists("anm_mailbox_flag")) eng().anim().play_frames("anm_mailbox_flag", "", false);
                                     }).Frames("anm_mailbox_box", "func_flag_use_opn_box", 0);
                                  }});
                           })}},
         {.function = "use_lvl4screwdriver",
          .item = "inv_lvl4screwdriver",
          .places = {gate(kMailboxGate, kMailbox, true),
                     place("obj_mailbox_use_lvl4screwdriver", "use_lvl4screwdriver", kMailbox, kMailboxGate,
                           use("use_lvl4screwdriver", "anm_mailbox_ship", "func_screwdriver_use",
                               "aud_use_lvl4screwdriver"))}},
         {.function = "use_localmap",
          .item = "inv_localmap",
          .places = {{.target = "obj_onfarm_use_localmap", .action = [this] { UseLocalMap(); }, .event = "use_localmap"}}}});

  // The knife's box waits for the flag, the saw for the key.
  HoldHint("use_lvl4knife2", "use_mailflag");
  // These two holds mirror the `needs` of the drop places above, so the hint does not point to a
  // place that would still refuse the item.
  HoldHint("use_handsaw", "use_farmkey");

  // The rooms behind the exits: the hint leads to each exit once it shows.
  Hint("opn_diningroom", {.type = "click", .use_place = "grm_onfarm_diningroom"});
  HoldHint("opn_diningroom", "use_handsaw");
  Hint("opn_bigbarn", {.type = "click", .use_place = "grm_onfarm_bigbarn"});
  // The amulets can be used in any order, so this hint waits for the whole list and not for one
  // last event.
  HoldHintUntil({"opn_bigbarn"}, Amulets());
  Hint("opn_townruins", {.type = "click", .use_place = "grm_onfarm_townruins"});
  HoldHint("opn_townruins", "use_localmap");
}

// --- lifecycle ------------------------------------------------------------------------------------

void RmOnfarm::PreOpen() {
  // OpeningPreOpen fires the opening event but leaves marking it to opn_onfarm, so FirstEntry
  // still holds when Open asks. Marking it here would skip the intro video.
  if (FirstEntry()) {
    OpeningPreOpen();
  } else {
    Ambience(kAmbience);
    // The dark laid on the yard before the switch to the town ruins is lifted.
    if (Done("use_localmap")) Tint(1);
    // The opening entry takes the other branch and schedules no clouds, so the flag stays false
    // and the next entry can still start them.
    if (!anim_progress_) SetClouds();
  }
  // Outside the branch, so the morphing object is animated on the first entry as well, provided it
  // is still available.
  auto& bonus = cmn().collectables();
  if (bonus.IsMorphAvailible(kMorph)) bonus.AnimMorphObject(kMorph);
}

void RmOnfarm::Open() {
  if (FirstEntry()) opn_onfarm();
}

}  // namespace game
