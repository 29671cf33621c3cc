// The yard's zooms and the items lying in them, the house door, the treehouse and Oliver's
// whiskey bottle. A zoom closes behind the take that leaves nothing in it to do, and its gate
// goes with it.
#include <map>

#include "engine/engine.hpp"
#include "game/services/int_map_impl.hpp"
#include "game/kit/zoom_pickups.hpp"
#include "game/services/input_lock.hpp"
#include "game/services/port.hpp"
#include "game/content/chapter3/rm_atsheriffhouse/rm_atsheriffhouse.hpp"
#include "game/core/common.hpp"
#include "game/core/module_names.hpp"

namespace game {

// Takes one task of this room off the map's count; the scarecrow heart and the hose call it from
// their takes. Without a map module nothing happens.
void RmAtsheriffhouse::LowerMapTask() {
  if (auto* map = module<IntMapImpl>(IntMapImpl::kObject)) map->DecreaseRoomTasks(kName);
}

// Runs one of this room's own events by name unless it is done already, so calling it for an item
// the player has taken changes nothing.
void RmAtsheriffhouse::TakeNow(const std::string& event) {
  if (!Done(event)) (void)eng().modules().call(kName, event);
}

void RmAtsheriffhouse::RegisterPickUps() {
  // Several events fill one item: the wooden parts share inv_woodenpart and the hearth tiles share
  // inv_hearthtile. The event name is what tells the pieces apart.
  std::vector<PickUp> pickups = {
      {.event = "get_letters", .item = "inv_letters", .object = "spr_treehouse_letters", .zoom = kTreehouse},
      {.event = "get_flare", .item = "inv_flare", .object = "spr_treehouse_flare", .zoom = kTreehouse},
      {.event = "get_brokenpump", .item = "inv_brokenpump", .object = "spr_treehouse_brokenpump", .zoom = kTreehouse},
      {.event = "get_hearthtile3", .item = "inv_hearthtile", .object = "spr_treehouse_hearthtile3", .zoom = kTreehouse},
      {.event = "get_scarecrowheart",
       .item = "inv_scarecrowheart",
       .object = "spr_treehouse_scarecrowheart",
       .zoom = kTreehouse},
      {.event = "get_hose", .item = "inv_hose", .object = "spr_treehouse_hose", .zoom = kTreehouse},
      {.event = "get_lettere",
       .item = "inv_lettere",
       .object = "spr_lvl3housedoor_lettere",
       .zoom = kHouseDoor,
       .removes = {"gfx_lvl3housedoor_lettere", "spr_lvl3housedoor_lettere_sh",
                   "spr_atsheriffhouse_lvl3housedoor_lettere"}},
      {.event = "get_woodenpart4",
       .item = "inv_woodenpart",
       .object = "spr_lvl3housedoor_woodenpart4",
       .zoom = kHouseDoor},
      {.event = "get_barnkey", .item = "inv_barnkey", .object = "spr_lvl3housedoor_barnkey", .zoom = kHouseDoor},
      {.event = "get_woodenpart5", .item = "inv_woodenpart", .object = "spr_barn_woodenpart5", .zoom = kBarn},
      {.event = "get_hearthtile1",
       .item = "inv_hearthtile",
       .object = "spr_barn_hearthtile1",
       .zoom = kBarn,
       .removes = {"gfx_barn_hearthtile1", "spr_barn_hearthtile1_sh", "spr_barn_hearthtile1_over"}},
      {.event = "get_tire",
       .item = "inv_tire",
       .object = "obj_swing_tire",
       .zoom = kSwing,
       .removes = {"gfx_swing_tire"}},
      {.event = "get_woodenpart3", .item = "inv_woodenpart", .object = "spr_swing_woodenpart3", .zoom = kSwing},
      {.event = "get_lvl3pin",
       .item = "inv_lvl3pin",
       .object = "spr_swing_lvl3pin",
       .zoom = kSwing,
       .removes = {"gfx_swing_lvl3pin"}}};
  // Has to run before the edits below, because the tire's last_in_zoom is set by hand afterwards
  // and must keep that value.
  CloseZoomWithLastTake(pickups);
  // Returns a reference into the vector, so each edit lands in the list itself; it is of no use
  // once the list has been moved into PickUps.
  auto at = [&pickups](const std::string& event) -> PickUp& { return PickUpOf(pickups, event); };
  at("get_brokenpump").composite = true;
  at("get_flare").on_inv = [this] { SetAlpha("inv_emptyflaregun_star_light", 1); };
  at("get_lvl3pin").on_inv = [this] { SetAlpha("inv_snowball_star_light", 1); };
  // The heart and the hose are the two items out of the casket, and Luther's yard uses both. Of
  // the takes in this list, only these two lower the map's count.
  at("get_scarecrowheart").on_inv = [this] { LowerMapTask(); };
  at("get_hose").on_inv = [this] { LowerMapTask(); };
  // Five pieces make the set: the use_woodenpart drop needs get_woodenpart1 to get_woodenpart5.
  // This list gives numbers 3, 4 and 5, from the swing, the house door and the barn.
  for (const char* part : {"get_woodenpart3", "get_woodenpart4", "get_woodenpart5"})
    at(part).on_arrive = [this] { cmn().input_lock().GetMultyObject("woodenpart", 5); };
  for (const char* part : {"get_hearthtile1", "get_hearthtile3"})
    at(part).on_arrive = [this] { cmn().input_lock().GetMultyObject("hearthtile", 3); };
  // In the room view the tire now hangs under the swing animation.
  at("get_tire").on_end = [this] {
    // Both objects are tested, since attaching needs the tire as well as the animation it hangs
    // from.
    if (Exists("obj_atsheriffhouse_swing_tire") && Exists("anm_atsheriffhouse_swing"))
      Attach("obj_atsheriffhouse_swing_tire", "anm_atsheriffhouse_swing");
  };
  // Cut loose, the tire closes the swing at once; the gate stays while anything is left there.
  at("get_tire").last_in_zoom = false;
  PickUps(std::move(pickups));
}

// Covers the four zooms that the pick-ups above name, so an item placed in a further zoom needs
// that zoom entered here too.
void RmAtsheriffhouse::RegisterCloseups() {
  Closeups({{.zoom = kHouseDoor}, {.zoom = kTreehouse}, {.zoom = kBarn}, {.zoom = kSwing}});
}

// --- the house door -------------------------------------------------------------------------------

// The small door open: the pictures of the room view and the house in the zoom at their end,
// and what lay behind the door takes input.
void RmAtsheriffhouse::HouseDoorOpenLook() {
  DeleteIfPresent("spr_atsheriffhouse_lvl3housedoor_minidoor_closed");
  SetAlpha("spr_atsheriffhouse_lvl3housedoor_minidoor_open", 1);
  // The same clip that plays when the second figure is set, so the still picture matches the end
  // of the animation.
  SetFrame("anm_lvl3housedoor_house", 400, "func_door_open");
  SetInput("anm_lvl3housedoor_house", true);
  // Either item may have been taken already, and then there is nothing to show.
  for (const char* item : {"spr_lvl3housedoor_woodenpart4", "spr_lvl3housedoor_barnkey"})
    if (Exists(item)) Show(item);
}

// The bell and the owl can be set in either order. Both are built by one loop from a small table,
// and whichever comes second opens the small door, in the animation as well as in the end state.
void RmAtsheriffhouse::RegisterHouseDoor() {
  struct Part {
    const char* event;
    const char* other;
    // Needs at least one entry: the sequence fades the first picture itself and the rest beside
    // it.
    std::vector<std::string> pictures;  // in the zoom
    const char* room_picture;
  };
  // Each row names the other as its partner. With the bell set first, Done("use_owlfigurine") is
  // false and the door stays shut; the owl then finds Done("use_bell") true and opens it.
  const std::vector<Part> parts = {
      {"use_bell", "use_owlfigurine", {"spr_lvl3housedoor_house_bell", "spr_lvl3housedoor_house_bell_ring"},
       "spr_atsheriffhouse_lvl3housedoor_bell"},
      {"use_owlfigurine", "use_bell",
       {"spr_lvl3housedoor_house_owl", "spr_lvl3housedoor_house_owl_wing", "spr_lvl3housedoor_house_owl_sh"},
       "spr_atsheriffhouse_lvl3housedoor_owl"}};
  std::vector<Drop> drops;
  for (const Part& part : parts) {
    // The strings are copied because the handlers below outlive the local table. Cutting four
    // characters turns "use_bell" into "inv_bell", so the events here have to start with "use_".
    const std::string event = part.event, other = part.other, item = "inv_" + event.substr(4);
    const std::string place = "obj_lvl3housedoor_" + event;
    const std::vector<std::string> pictures = part.pictures;
    const std::string room_picture = part.room_picture;
    // The end state without any fading: all pictures at full alpha and, after the second figure,
    // the open door.
    UsePlaceSteps(event, item, place, [this, other, pictures, room_picture] {
      for (const std::string& p : pictures) SetAlpha(p, 1);
      SetAlpha(room_picture, 1);
      if (Done(other)) HouseDoorOpenLook();
    });
    UseSteps use{.event = event,
                 .sound = Sfx("aud_" + event),
                 .play = [this, other, pictures](Sequence& s) {
                   // Starts at index 1, as the first picture is faded by the next step. For the
                   // owl, the wing and the shadow fade here while the figure itself fades there.
                   // Both take kFade, so the pictures come up together.
                   s.Then([this, pictures] {
                     for (std::size_t i = 1; i < pictures.size(); ++i) FadeAlpha(pictures[i], 0, 1, kFade);
                   });
                   s.Animate(pictures.front(), engine::Prop::Alpha, {{0, 0}, {kFade, 1}});
                   // The second of the two opens the small door.
                   if (Done(other))
                     s.Sound(Sfx("aud_zz_lvl3housedoor_open")).Frames("anm_lvl3housedoor_house", "func_door_open");
                 }};
    // A drop on the gate only opens the zoom; the place inside it carries the action and the
    // event.
    drops.push_back({.function = event,
                     .item = item,
                     .places = {{.target = kHouseDoorGate, .zoom = kHouseDoor, .free_frame = true},
                                {.target = place,
                                 .action = [this, use] { Use(use); },
                                 .event = event,
                                 .in_zoom = kHouseDoor}}});
  }
  Drops(std::move(drops));
}

// --- the treehouse --------------------------------------------------------------------------------

void RmAtsheriffhouse::RegisterTreehouse() {
  constexpr const char* kItems = "obj_treehouse_items";
  constexpr const char* kPanel = "obj_treehouse_miniho_interface";
  UsePlaceSteps("use_woodenpart", "inv_woodenpart", "obj_treehouse_use_woodenpart", [this] {
    Show(kItems);
    // A y of 0 is where the panel's slide in the use_woodenpart drop ends, so the end state and
    // the animation agree.
    Set(kPanel, {{"y", 0}, {"input", true}});
  });
  // What lies in the box and the casket takes input once they are open.
  auto opened = [this](const char* anim, const char* func, std::vector<std::string> inside) {
    // Makes the end state for a container: its clip at the end frame, its input on, and whatever
    // is still inside shown. The list is copied, but anim and func are kept as bare pointers, so
    // they have to be string literals or otherwise outlive the handler.
    return [this, anim, func, inside] {
      SetFrame(anim, 400, func);
      SetInput(anim, true);
      for (const std::string& o : inside)
        if (Exists(o)) Show(o);
    };
  };
  UsePlaceSteps("use_amuletmotorcycle", "inv_amuletmotorcycle", "obj_treehouse_use_amuletmotorcycle",
                opened("anm_treehouse_box", "func_open_box",
                       {"spr_treehouse_brokenpump", "spr_treehouse_flare", "spr_treehouse_hearthtile3"}));
  UsePlaceSteps("use_signet", "inv_signet", "obj_treehouse_use_signet",
                opened("anm_treehouse_casket", "func_open_casket", {"spr_treehouse_scarecrowheart", "spr_treehouse_hose"}));
  // Their hints wait for the box and the casket to open.
  for (const char* get : {"get_brokenpump", "get_flare", "get_hearthtile3"}) HoldHint(get, "use_amuletmotorcycle");
  // The two hint lists repeat what the box and the casket hold above. An item moved from one to
  // the other has to be moved in both places.
  for (const char* get : {"get_scarecrowheart", "get_hose"}) HoldHint(get, "use_signet");

  // Fills in the event and the sound, so callers give only the animation. "use_signet" leads to
  // "inv_signet", "aud_use_signet" and "obj_treehouse_use_signet". The needs are put on the inner
  // place alone, so the gate opens the zoom for the item even before they are met.
  auto drop = [this](const std::string& event, bool free_frame, std::vector<std::string> needs, UseSteps use) {
    use.event = event;
    use.sound = Sfx("aud_" + event);
    return Drop{.function = event,
                .item = "inv_" + event.substr(4),
                .places = {{.target = kTreehouseGate, .zoom = kTreehouse, .free_frame = free_frame},
                           {.target = "obj_treehouse_" + event,
                            .needs = std::move(needs),
                            .action = [this, use] { Use(use); },
                            .event = event,
                            .in_zoom = kTreehouse}}};
  };
  // The order of the treehouse follows from the needs: all five wooden parts come first, the
  // signet's casket needs the parts to be set, and the box needs win_treehouse.
  Drops({drop("use_woodenpart", true,
              {"get_woodenpart1", "get_woodenpart2", "get_woodenpart3", "get_woodenpart4", "get_woodenpart5"},
              {.play =
                   [](Sequence& s) {
                     // The items fade in first, then the panel slides from y 70 to 0 in 0.6
                     // seconds.
                     s.Animate(kItems, engine::Prop::Alpha, {{0, 0}, {kFade, 1}})
                         .Animate(kPanel, engine::Prop::Y, {{0, 70}, {0.6, 0}});
                   }}),
         drop("use_amuletmotorcycle", false, {"win_treehouse"}, {.anim = "anm_treehouse_box", .func = "func_open_box"}),
         drop("use_signet", false, {"use_woodenpart"}, {.anim = "anm_treehouse_casket", .func = "func_open_casket"})});
}

// --- the whiskey bottle ---------------------------------------------------------------------------

void RmAtsheriffhouse::RegisterWhiskey() {
  constexpr const char* kPlace = "obj_atsheriffhouse_use_lvl3whiskeybottle2";
  constexpr const char* kWalk = "anm_atsheriffhouse_oliver_walk";
  constexpr const char* kOliver = "anm_atsheriffhouse_oliver";
  constexpr const char* kOliver2 = "anm_atsheriffhouse_oliver_2";
  // The lasting result: kOliver2 at its end frame and the way inside fully up, with alpha, input,
  // active and visible all set. The light on the exit is asked for only when the port module is
  // there.
  UsePlaceSteps("use_lvl3whiskeybottle", "inv_lvl3whiskeybottle", kPlace, [this] {
    DeleteIfPresent("obj_atsheriffhouse_oliver");
    SetFrame(kOliver2, 400);
    Set(kInsideExit, {{"alpha", 1}, {"input", true}, {"active", true}, {"visible", true}});
    if (auto* port = module<Port>(module_name::kPort)) port->GrmEventLightOn("grm_atsheriffhouse_insidehouse_focus");
  });
  // Three animations stand in for one another: kOliver gives way to kWalk, and kWalk to kOliver2.
  const UseSteps use{.event = "use_lvl3whiskeybottle",
                     .sound = Sfx("aud_use_lvl3whiskeybottle"),
                     .play = [this](Sequence& s) {
                       s.Then([this] {
                          // The next figure is shown before the last one is hidden, so there is no
                          // moment without either; the later step keeps the same order.
                          SetAlpha(kWalk, 1);
                          SetAlpha(kOliver, 0);
                        })
                           .Frames(kWalk)
                           .Then([this] {
                             SetAlpha(kOliver2, 1);
                             SetAlpha(kWalk, 0);
                           })
                           .Frames(kOliver2);
                     }};
  // The bottle is dropped straight onto the yard, so one place without a zoom is enough. The
  // action holds its own copy of use, because the local one ends with this method.
  Drops({{.function = "use_lvl3whiskeybottle",
          .item = "inv_lvl3whiskeybottle",
          .places = {{.target = kPlace, .action = [this, use] { Use(use); }, .event = "use_lvl3whiskeybottle"}}}});
}

}  // namespace game
