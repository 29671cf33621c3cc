/*
 * Registers the yard's pick-ups, uses and entry handlers, and chooses the sound, the input lock
 * and the scenes for each visit. Progress is kept as named events: Done reads them, and a finished
 * event decides which ambience plays, which hint is held back and which half of a two-part puzzle
 * comes next. A use has two halves that share its event name: UsePlaceSteps gives the state it
 * leaves behind, and Drops with Use gives the targets and the animation leading there. PreOpen
 * runs its sound and lock decisions before Open, and both test the same condition for the dialog
 * after the release scene.
 */
#include "game/content/chapter3/rm_atluthershouse/rm_atluthershouse.hpp"

#include <map>

#include "engine/engine.hpp"
#include "game/services/int_map_impl.hpp"
#include "game/kit/zoom_pickups.hpp"
#include "game/services/collectables.hpp"
#include "game/services/input_lock.hpp"
#include "game/services/sound.hpp"
#include "game/services/texts.hpp"
#include "game/services/videos.hpp"
#include "game/core/common.hpp"
#include "game/core/module_names.hpp"

namespace game {

namespace {
// The rooms the first entry blocks on the map and the shot opens again.
constexpr const char* kOtherRooms[] = {"rm_graveyard", "rm_atsheriffhouse", "rm_insidehouse"};
// UseAmulet shows, plays and hides this object, and the end state of use_protectiveamulet then
// deletes it, so both have to name the same one.
constexpr const char* kAmulet = "anm_atluthershouse_amulet_use";
}  // namespace

// The event name given here is the one that RegisterEntries hooks and Open runs, so a rename has
// to reach all three.
RmAtluthershouse::RmAtluthershouse(Runtime& rt) : RoomModule(kName, rt, "opn_atluthershouse") {}

void RmAtluthershouse::Register() {
  // PreOpen sets this flag when it starts the clouds' timer; clearing it here lets the timer start
  // once after each registration.
  anim_progress_ = false;
  RegisterLock();
  RegisterScarecrow();
  RegisterPickUps();
  RegisterUses();
  RegisterEntries();
  RegisterDialog();
  RegisterTouches();
  // After the steps above: a gate goes once the last thing inside its zoom is done.
  Closeups({{.zoom = kScarecrow}, {.zoom = kMotorcycle, .free_frame = true}, {.zoom = kBurntdoor}});
}

// Takes one task of this room off the map's count. Four takes call it: the hourglass, both spheres
// and the filled can. Without a map module it does nothing.
void RmAtluthershouse::LowerMapTask() {
  if (auto* map = module<IntMapImpl>(IntMapImpl::kObject)) map->DecreaseRoomTasks(kName);
}

// Runs a pick-up event of this room by name, as if the player had taken the item. The Done test
// makes it a no-op for an item already taken, so a use can call it without knowing what the player
// did before. The call's result is dropped.
void RmAtluthershouse::TakeNow(const std::string& event) {
  if (!Done(event)) (void)eng().modules().call(kName, event);
}

// --- pick-ups -------------------------------------------------------------------------------------

void RmAtluthershouse::RegisterPickUps() {
  // Both sphere takes fill the same item, inv_sphere, so the event name and not the item tells
  // which one was taken. Each .removes list names the further objects that go with the item, in
  // the zoom and, where there is one, its picture in the yard view.
  std::vector<PickUp> pickups = {
      {.event = "get_feathers",
       .item = "inv_feathers",
       .object = "spr_scarecrow_feathers",
       .zoom = kScarecrow,
       .removes = {"gfx_scarecrow_feathers", "spr_scarecrow_feathers_sh", "spr_atluthershouse_scarecrow_feathers"}},
      {.event = "get_chain",
       .item = "inv_chain",
       .object = "spr_scarecrow_chain",
       .zoom = kScarecrow,
       .removes = {"gfx_scarecrow_chain", "spr_scarecrow_chain_sh", "spr_atluthershouse_scarecrow_chain"}},
      {.event = "get_hourglass",
       .item = "inv_hourglass",
       .object = "spr_scarecrow_hourglass",
       .zoom = kScarecrow,
       .removes = {"gfx_scarecrow_hourglass", "spr_scarecrow_hourglass_sh", "spr_atluthershouse_scarecrow_hourglass"}},
      {.event = "get_sphere3",
       .item = "inv_sphere",
       .object = "spr_scarecrow_sphere3",
       .zoom = kScarecrow,
       .removes = {"gfx_scarecrow_sphere3", "spr_atluthershouse_scarecrow_greensphere"}},
      {.event = "get_oldtotem",
       .item = "inv_oldtotem",
       .object = "spr_motorcycle_oldtotem",
       .zoom = kMotorcycle,
       .removes = {"gfx_motorcycle_oldtotem", "spr_motorcycle_oldtotem_sh", "spr_atluthershouse_motorcycle_idol"}},
      {.event = "get_sphere1",
       .item = "inv_sphere",
       .object = "spr_motorcycle_sphere1",
       .zoom = kMotorcycle,
       .removes = {"gfx_motorcycle_sphere1", "spr_atluthershouse_motorcycle_sphere"}},
      {.event = "get_lutherhousekey",
       .item = "inv_lutherhousekey",
       .object = "spr_motorcycle_lutherhousekey",
       .zoom = kMotorcycle,
       .removes = {"gfx_motorcycle_lutherhousekey", "anm_motorcycle_key"}},
      {.event = "get_canwithgas",
       .item = "inv_canwithgas",
       .object = "spr_motorcycle_canwithgas",
       .zoom = kMotorcycle,
       .removes = {"gfx_motorcycle_canwithgas", "spr_atluthershouse_motorcycle_canister"}},
      {.event = "get_corkscrew",
       .item = "inv_corkscrew",
       .object = "spr_burntdoor_corkscrew",
       .zoom = kBurntdoor,
       .removes = {"gfx_burntdoor_corkscrew", "spr_burntdoor_corkscrew_sh"}}};
  // A take closes its zoom only once nothing is left to do in it (the gate goes with it).
  CloseZoomWithLastTake(pickups);
  // Hands out a reference into the vector, so the edits below change the entries in place. They
  // have to come before the vector is moved into PickUps.
  auto at = [&pickups](const std::string& event) -> PickUp& { return PickUpOf(pickups, event); };
  // These four takes are the ones that count as tasks on the map. The handlers capture only this,
  // because the same call serves each of them.
  for (const char* counted : {"get_hourglass", "get_sphere3", "get_sphere1", "get_canwithgas"})
    at(counted).on_inv = [this] { LowerMapTask(); };
  // Both takes report under the one name "sphere", matching the single item they share.
  for (const char* sphere : {"get_sphere3", "get_sphere1"})
    at(sphere).on_arrive = [this] { cmn().input_lock().GetMultyObject("sphere", 3); };
  // The vial's star lights while the vial is in the bar (it goes once its poison is out).
  at("get_corkscrew").on_inv = [this] {
    if (Exists("inv_vialwithdarkliquid_star_light")) SetAlpha("inv_vialwithdarkliquid_star_light", 1);
  };
  // The list is given away here; at() must not be used after this line.
  PickUps(std::move(pickups));

  // The scarecrow's gate shows with the shot; what lies behind the liana, in the bag, on the
  // key's hook and in the filled can waits for them.
  HoldHint("get_feathers", "use_loadedflaregun");
  // The end state of use_poison is also what turns on input for obj_scarecrow_chain and
  // obj_scarecrow_hourglass, so the hint and the click are freed by the same event.
  for (const char* get : {"get_chain", "get_hourglass"}) HoldHint(get, "use_poison");
  HoldHint("get_sphere3", "use_scarecrowheart");
  for (const char* get : {"get_oldtotem", "get_sphere1"}) HoldHint(get, "win_motorcycle");
  HoldHint("get_lutherhousekey", "use_magnet");
  // Both events are needed because the hose and the empty can are handled in either order, and
  // GasLook shows the filled can only after the second.
  HoldHintUntil({"get_canwithgas"}, {"use_hose", "use_emptygascan"});
}

// --- uses -----------------------------------------------------------------------------------------

// The filled can, as the second of the hose and the empty can leaves it.
void RmAtluthershouse::GasLook() {
  // The hose goes from the zoom and from the yard view. The animation in gas_use may have deleted
  // anm_motorcycle_hose already, so a missing object has to be accepted here.
  for (const char* o : {"anm_motorcycle_hose", "spr_atluthershouse_motorcycle_hose"})
    DeleteIfPresent(o);
  if (Exists("anm_motorcycle_can")) {
    // This is the clip that gas_use plays last, so the still picture carries on from where the
    // animation stopped.
    SetFrame("anm_motorcycle_can", 400, "func_canwithgas_use_2");
    SetInput("anm_motorcycle_can", true);
  }
  // get_canwithgas removes this object, hence the test: after the take there is nothing left to
  // light.
  if (Exists("gfx_motorcycle_canwithgas")) Set("gfx_motorcycle_canwithgas", {{"active", true}, {"visible", true}});
}

// Works in two passes. The UsePlaceSteps calls tie each event to its item, its place and its end
// state; the Drops at the end tell where the item may be dropped and what plays. The object names
// in the two passes have to agree, and part of them is built from the event name in in_zoom.
void RmAtluthershouse::RegisterUses() {
  // Brings an object up completely: visible, active, opaque and taking input. A missing object is
  // skipped, which matters for gates, since Closeups removes a zoom's gate when the zoom is
  // finished.
  auto enable = [this](const std::string& o) {
    if (Exists(o)) Set(o, {{"alpha", 1}, {"input", true}, {"active", true}, {"visible", true}});
  };
  auto input_on = [this](const std::string& o) {
    if (Exists(o)) SetInput(o, true);
  };

  // The shot: the other rooms open again, the zoom gates and the amulet's place come up.
  UsePlaceSteps(
      {.event = "use_loadedflaregun",
       .item = "inv_loadedflaregun",
       .places = {"obj_atluthershouse_use_loadedflaregun"},
       .end =
           [this, enable, input_on] {
             DeleteIfPresent("obj_atluthershouse_woods");
             for (const char* o : {"obj_atluthershouse_use_protectiveamulet", "spr_col_eye_18", "obj_bonus_18"})
               input_on(o);
             enable(kScarecrowGate);
             enable(kMotorcycleGate);
           },
       .inv =
           [this] {
             // The loop below undoes the BlockRoom calls of opn_atluthershouse over the same
             // kOtherRooms list, so a room added to that list is both blocked on arrival and
             // opened by the shot.
             cmn().collectables().ChangeRoomMiniback(kName, 2);
             GlobalTask(28);
             if (auto* map = module<IntMapImpl>(IntMapImpl::kObject))
               for (const char* room : kOtherRooms) map->OpenRoom(room);
           }});

  UsePlaceSteps("use_protectiveamulet", "inv_protectiveamulet", "obj_atluthershouse_use_protectiveamulet",
                [this, enable] {
                  DeleteIfPresent(kAmulet);
                  // This also sets the gate's alpha to 1. When HoEffectModes is off, UseAmulet
                  // activates the gate without fading it in, and this step is what brings it to
                  // full alpha.
                  enable(kReleaseGate);
                  if (Exists("anm_atluthershouse_ho_cycle")) SetAlpha("anm_atluthershouse_ho_cycle", 1);
                });

  // Both of the photo's places go; the bag's lock takes input and its code shows.
  UsePlaceSteps({.event = "use_familyphoto",
                 .item = "inv_familyphoto",
                 .places = {"obj_motorcycle_use_familyphoto", "obj_motorcycle_use_familyphoto_2"},
                 .end = [this] {
                   SetInput(kBagGame, true);
                   SetAlpha(kBagHint, 1);
                   SetAlpha("spr_atluthershouse_motorcycle_code", 1);
                 }});
  UsePlaceSteps("use_magnet", "inv_magnet", "obj_motorcycle_use_magnet", [this] {
    // The key may be gone already, because get_lutherhousekey removes anm_motorcycle_key and the
    // magnet's own use takes the key as its last step.
    if (!Exists("anm_motorcycle_key")) return;
    SetFrame("anm_motorcycle_key", 400, "func_magnet_use");
    SetInput("anm_motorcycle_key", true);
  });
  UsePlaceSteps("use_hose", "inv_hose", "obj_motorcycle_use_hose", [this, input_on] {
    // With the can already in place the hose is the second part, and the filled look replaces the
    // steps below. Otherwise the hose rests at its frame and the can's place starts to take input.
    if (Done("use_emptygascan")) return GasLook();
    Set("anm_motorcycle_hose", {{"z", 3}});
    SetFrame("anm_motorcycle_hose", 300);
    input_on("obj_motorcycle_use_emptygascan");
    SetAlpha("spr_atluthershouse_motorcycle_hose", 1);
  });
  UsePlaceSteps("use_emptygascan", "inv_emptygascan", "obj_motorcycle_use_emptygascan", [this] {
    // Needed whichever part came first, so it stands before the test for the hose. The picture is
    // missing once the filled can has been taken.
    if (Exists("spr_atluthershouse_motorcycle_canister")) SetAlpha("spr_atluthershouse_motorcycle_canister", 1);
    if (Done("use_hose")) return GasLook();
    Set("anm_motorcycle_can", {{"z", 3}});
    SetFrame("anm_motorcycle_can", 300);
  });
  UsePlaceSteps("use_poison", "inv_poison", "obj_scarecrow_use_poison", [this] {
    Delete({"spr_atluthershouse_scarecrow_liana_1", "anm_atluthershouse_scarecrow_liana_1"});
    // One animation object shows the scarecrow in its successive states, and the event that ends
    // last decides the frame. The poison leaves func_heart_xx and the heart later sets
    // func_use_heart, an order kept by the heart's drop, which needs use_poison.
    SetFrame(kScarecrowAnim, 0, "func_heart_xx");
    // What the liana covered takes input from here on: the heart's place, the hourglass and the
    // chain. An item already taken is passed over.
    for (const char* o : {"obj_scarecrow_use_scarecrowheart", "obj_scarecrow_hourglass", "obj_scarecrow_chain"})
      if (Exists(o)) SetInput(o, true);
    SetAlpha("spr_atluthershouse_scarecrow_liana_2", 1);
  });
  UsePlaceSteps("use_scarecrowheart", "inv_scarecrowheart", "obj_scarecrow_use_scarecrowheart", [this] {
    Delete({"spr_atluthershouse_scarecrow_hand_1", "spr_atluthershouse_scarecrow_face"});
    SetFrame(kScarecrowAnim, 400, "func_use_heart");
    // The sphere's hint waits for this same event, so hint and input come together.
    if (Exists("obj_scarecrow_sphere3")) SetInput("obj_scarecrow_sphere3", true);
    for (const char* o : {"spr_atluthershouse_scarecrow_heart", "spr_atluthershouse_scarecrow_hand_2",
                          "spr_atluthershouse_scarecrow_greensphere"})
      SetAlpha(o, 1);
  });
  UsePlaceSteps({.event = "use_lutherhousekey",
                 .item = "inv_lutherhousekey",
                 .places = {"obj_burntdoor_use_lutherhousekey"},
                 .end =
                     [this, enable] {
                       Delete({"spr_atluthershouse_back2", "spr_atluthershouse_burntdoor_closed"});
                       // UseHouseKey goes on to the traps by itself; this gate leaves a way to
                       // them in the yard.
                       enable(kTrapsGate);
                       SetAlpha("obj_atluthershouse_house_2", 1);
                       SetAlpha("spr_atluthershouse_burntdoor_open", 1);
                     },
                 .inv = [this] { cmn().collectables().ChangeRoomMiniback(kName, 3); }});

  // The drops: each zoom's items open their zoom from its gate, then act on their place.
  auto in_zoom = [this](const std::string& event, const char* gate, const char* zoom, bool free_frame,
                        std::vector<std::string> gate_needs, std::vector<std::string> place_needs,
                        std::function<void()> action) {
    // Cuts the four characters of "use_" off the event: "use_magnet" gives "inv_magnet". Events
    // passed in have to start with that prefix.
    const std::string item = "inv_" + event.substr(4);
    // Cuts "zz_" off the zoom and adds the event: "zz_motorcycle" with "use_magnet" gives
    // "obj_motorcycle_use_magnet", the place that UsePlaceSteps named above.
    const std::string place = "obj_" + std::string(zoom).substr(3) + "_" + event;
    // The order of the two places matters: index 0 is the gate in the yard, which only opens the
    // zoom, and index 1 is the place in the zoom, which carries the action and the event. The
    // photo's code below relies on index 1.
    return Drop{.function = event,
                .item = item,
                .places = {{.target = gate, .zoom = zoom, .free_frame = free_frame, .needs = std::move(gate_needs)},
                           {.target = place,
                            .needs = std::move(place_needs),
                            .action = std::move(action),
                            .event = event,
                            .in_zoom = zoom,
                            .gate = gate}}};
  };
  // Builds the action for a use with one sound and one clip. It captures copies, because the
  // action runs long after RegisterUses has returned and its locals are gone.
  auto use = [this](const std::string& event, std::string anim, std::string func, std::function<void()> then = {}) {
    return [this, event, anim, func, then] {
      Use({.event = event, .sound = Sfx("aud_" + event), .anim = anim, .func = func, .then = then});
    };
  };
  // The second of the hose and the empty can fills the can before its own end.
  auto gas_use = [this](const std::string& event, const std::string& anim, const std::string& other) {
    // Serves both parts, with other naming the partner's event. If the hose comes first,
    // Done("use_emptygascan") is false and only the hose's own clip plays. If the can follows,
    // Done("use_hose") is true, so its clip is followed by the gas sound, the removal of the hose
    // and the two filling clips.
    return [this, event, anim, other] {
      Use({.event = event, .sound = Sfx("aud_" + event), .play = [this, anim, other](Sequence& s) {
             s.Frames(anim, "", 0);
             if (!Done(other)) return;
             s.Sound(Sfx("aud_zz_motorcycle_get_gas"))
                 .Then([this] {
                   DeleteIfPresent("anm_motorcycle_hose");
                 })
                 .Frames("anm_motorcycle_can", "func_canwithgas_use", 0)
                 .Frames("anm_motorcycle_can", "func_canwithgas_use_2", 0);
           }});
    };
  };

  // The only zoom drop here whose gate has a need of its own: the motorcycle's gate takes the
  // photo once the flare gun has been fired.
  Drop photo = in_zoom("use_familyphoto", kMotorcycleGate, kMotorcycle, true, {"use_loadedflaregun"}, {}, [this] {
    Use({.event = "use_familyphoto", .sound = Sfx("aud_use_familyphoto"), .play = [](Sequence& s) {
           s.Animate(kBagHint, engine::Prop::Alpha, {{0, 0}, {0.3, 1}});
         }});
  });
  // The photo's second place lies over the bag, its first beside it: either takes the drop.
  photo.places[1].target = "obj_motorcycle_use_familyphoto_2";
  // Copies the in-zoom place with its action, so a drop on either target runs use_familyphoto. The
  // copy's event name is cleared, which leaves the event tied to a single place.
  DropPlace beside = photo.places[1];
  beside.target = "obj_motorcycle_use_familyphoto";
  beside.event.clear();
  photo.places.push_back(beside);

  // The flare gun and the amulet are dropped straight onto the yard and have one place each; the
  // others go through a zoom. The magnet takes the key after its animation, and of the zoom drops
  // only the heart has a need on its inner place.
  Drops({{.function = "use_loadedflaregun",
          .item = "inv_loadedflaregun",
          .places = {{.target = "obj_atluthershouse_use_loadedflaregun",
                      .action = [this] { ShootFlareGun(); },
                      .event = "use_loadedflaregun"}}},
         {.function = "use_protectiveamulet",
          .item = "inv_protectiveamulet",
          .places = {{.target = "obj_atluthershouse_use_protectiveamulet",
                      .action = [this] { UseAmulet(); },
                      .event = "use_protectiveamulet"}}},
         std::move(photo),
         in_zoom("use_magnet", kMotorcycleGate, kMotorcycle, true, {}, {},
                 use("use_magnet", "anm_motorcycle_key", "func_magnet_use", [this] { TakeNow("get_lutherhousekey"); })),
         in_zoom("use_hose", kMotorcycleGate, kMotorcycle, true, {}, {},
                 gas_use("use_hose", "anm_motorcycle_hose", "use_emptygascan")),
         in_zoom("use_emptygascan", kMotorcycleGate, kMotorcycle, true, {}, {},
                 gas_use("use_emptygascan", "anm_motorcycle_can", "use_hose")),
         in_zoom("use_poison", kScarecrowGate, kScarecrow, false, {}, {},
                 use("use_poison", kScarecrowAnim, "func_use_poison")),
         in_zoom("use_scarecrowheart", kScarecrowGate, kScarecrow, false, {}, {"use_poison"},
                 [this] {
                   // An hourglass still hanging on the scarecrow is taken before the heart's
                   // animation starts, so it cannot be left behind. If it was taken earlier, the
                   // step does nothing.
                   Use({.event = "use_scarecrowheart",
                        .sound = Sfx("aud_use_scarecrowheart"),
                        .play = [this](Sequence& s) {
                          s.Then([this] { TakeNow("get_hourglass"); }).Frames(kScarecrowAnim, "func_use_heart", 0);
                        }});
                 }),
         in_zoom("use_lutherhousekey", kBurntdoorGate, kBurntdoor, false, {}, {}, [this] { UseHouseKey(); })});
}

// The shot's video holds the screen; the room's scare follows it.
void RmAtluthershouse::ShootFlareGun() {
  Use({.event = "use_loadedflaregun",
       .then =
           [this] {
             // These steps also change the ambience from the arrival's to kAmbience. PreOpen picks
             // kAmbience by the same event on later visits.
             cmn().texts().ShowBbt("atluthershouse_open2");
             ShowGlobalTask();
             cmn().sound().PlayAudio("env", kAmbience);
             cmn().PlayAudio("mus", kScareMusic, 0, false, kScareSeconds);
           },
       .video = kShatteredVideo,
       .video_music = kShatteredMusic});
}

// The amulet's animation, the release gate (faded in where the scenes' effects are on), then
// the scene itself.
void RmAtluthershouse::UseAmulet() {
  // Read once as the use begins and captured by value, so the whole sequence works with one
  // setting.
  const bool fade = HoEffectModes();
  Use({.event = "use_protectiveamulet",
       .sound = Sfx("aud_use_protectiveamulet"),
       .play =
           [this, fade](Sequence& s) {
             // The amulet has to be opaque before its clip, or the clip would play unseen.
             s.Then([this] { SetAlpha(kAmulet, 1); }).Frames(kAmulet, "", 0);
             s.Then([this] {
               // The gate is made active ahead of its fade, and the amulet goes in this same step,
               // so the one replaces the other at once.
               Set(kReleaseGate, {{"active", true}});
               SetAlpha("anm_atluthershouse_ho_cycle", 1);
               if (Exists("anm_atluthershouse_ho_cycle"))
                 eng().anim().play_frames("anm_atluthershouse_ho_cycle", "", true);
               SetAlpha(kAmulet, 0);
             });
             // With effects on, the gate's alpha runs from 0 to 1 in 0.5 seconds. With effects off
             // the step is left out and the event's end state sets the alpha.
             if (fade) s.Animate(kReleaseGate, engine::Prop::Alpha, {{0, 0}, {0.5, 1}});
           },
       .room = kRelease});
}

// The corkscrew comes along if it still lies there; the door opens, the zoom closes, the video of
// the restored house plays and the traps begin.
void RmAtluthershouse::UseHouseKey() {
  // The corkscrew is taken first because this use closes the zoom it lies in.
  Use({.event = "use_lutherhousekey",
       .sound = Sfx("aud_use_lutherhousekey"),
       .play =
           [this](Sequence& s) {
             s.Then([this] { TakeNow("get_corkscrew"); }).Frames("anm_burntdoor_door", "func_key_use", 0);
           },
       .video = kRestoredVideo,
       .video_music = kRestoredMusic,
       .closes_zoom = true,
       .room = kTraps});
}

// --- entries --------------------------------------------------------------------------------------

void RmAtluthershouse::RegisterEntries() {
  Handlers("opn_atluthershouse",
           {{"",
             [this] {
               // The room's own entry is opened after the others are blocked. The shot later opens
               // the same three again.
               if (auto* map = module<IntMapImpl>(IntMapImpl::kObject)) {
                 for (const char* room : kOtherRooms) map->BlockRoom(room);
                 map->OpenRoom(kName);
               }
               cmn().collectables().ChangeRoomMiniback("rm_insidehouse", 2);
             },
             Under::Event, kInstant},
            // The sheriff's yard, tinted dark as the party set off, is lit again.
            {"",
             [this] {
               if (Exists("rm_atsheriffhouse")) Set("rm_atsheriffhouse", {{"r", 1}, {"g", 1}, {"b", 1}});
             },
             Under::Event, "rm_atsheriffhouse"},
            // Oliver is no longer in the house.
            {"",
             [this] {
               DeleteIfPresent("obj_insidehouse_oliver");
             },
             Under::Event, "rm_insidehouse"}});
  Handlers("opn_atluthershouseafterho", {{"", [this] {
                                            DeleteIfPresent(kDialog);
                                            // The gate is gone once everything behind it is done,
                                            // so it is only brought up while it exists.
                                            if (Exists(kBurntdoorGate))
                                              Set(kBurntdoorGate, {{"alpha", 1}, {"input", true}, {"active", true},
                                                                   {"visible", true}});
                                          },
                                          Under::Event}});
  // The scarecrow's idle after its first burning, and its face in the room view.
  Handlers("opn_scarecrowfirst", {{"", [this] {
                                     if (Exists(kScarecrowAnim)) eng().anim().play_frames(kScarecrowAnim, "func_cycle", true);
                                     SetAlpha("spr_atluthershouse_scarecrow_face", 1);
                                   },
                                   Under::Event}});
}

// --- lifecycle ------------------------------------------------------------------------------------

void RmAtluthershouse::Load() {
  // The lock's record: the start state when it has none; a damaged one is logged and replaced.
  if (lock_ && lock_->Ensure()) eng().log().debug("rm_atluthershouse: the bag's lock starts with no button pressed");
}

void RmAtluthershouse::PreOpen() {
  // There are three cases. Before the shot the arrival's ambience plays. After the shot and until
  // win_release, kAmbience is set and the hands' ambience is then started as "env". After
  // win_release kAmbience plays alone.
  if (Done("use_loadedflaregun")) {
    Ambience(kAmbience);
    if (!Done("win_release")) cmn().sound().PlayAudio("env", kHandsAmbience);
  } else {
    Ambience(kArrivalAmbience);
  }
  // The dialog after the release scene holds the input until it begins.
  if (Done("win_release") && !Done("opn_atluthershouseafterho")) cmn().Lock(1);
  if (Done("opn_scarecrowfirst") && Exists(kSmoke)) eng().anim().play_frames(kSmoke, "", true);
  if (!anim_progress_) {
    anim_progress_ = true;
    // The clouds begin kCloudsSeconds, 30 seconds, after the room is first opened. The object is
    // looked up when the timer fires and not when it is set, since it may be gone by then.
    After(kCloudsTimer, kCloudsSeconds, [this] {
      if (Exists(kClouds)) eng().anim().play_frames(kClouds, "", true);
    });
  }
  auto& bonus = cmn().collectables();
  if (bonus.IsMorphAvailible(kMorph)) bonus.AnimMorphObject(kMorph);
}

void RmAtluthershouse::Open() {
  // The opening is told not to unlock, so the lock that PreOpen took for the dialog still holds
  // when the steps below run.
  RunOpening({.event = "opn_atluthershouse", .task_panel = false, .unlock = false});
  // The same condition as in PreOpen, and the two have to stay alike: a lock taken there without
  // the dialog here would leave the input held. Marking the event done makes this a single
  // occasion, so a later visit skips it.
  if (Done("win_release") && !Done("opn_atluthershouseafterho")) {
    MarkDone("opn_atluthershouseafterho");
    cmn().PlayAudio("mus", kBellsMusic, 0, false, kBellsSeconds);
    if (sheriffandkaren2_) sheriffandkaren2_->Open();
  }
}

}  // namespace game
