// The graveyard's zooms and the items lying in them. A zoom closes behind the take that leaves
// nothing in it to do, and its gate goes with it.
#include <map>

#include "engine/engine.hpp"
#include "game/services/int_map_impl.hpp"
#include "game/services/input_lock.hpp"
#include "game/kit/zoom_pickups.hpp"
#include "game/content/chapter3/rm_graveyard/rm_graveyard.hpp"
#include "game/core/common.hpp"
#include "game/core/subroom.hpp"

namespace game {

// Sets up what happens inside the zooms: the smoke, the takes and the uses. The list of the zooms
// themselves is a separate step, RegisterCloseups, which is not called from here.
void RmGraveyard::RegisterZooms() {
  // Each later opening of Troy's grave plays the smoke of the melted vane again.
  Zoom(kTroysgrave).Open = [this] {
    // Both events must be done; with only one of them the zoom opens without the smoke. Open is
    // assigned, so another assignment for this zoom would replace this handler.
    if (Done("use_letters") && Done("use_lettere")) Seq().Frames("anm_troysgrave_p_smoke").Run();
  };
  RegisterPickUps();
  RegisterUses();
}

void RmGraveyard::LowerMapTask() {
  // Without the map module the call does nothing.
  if (auto* map = module<IntMapImpl>(IntMapImpl::kObject)) map->DecreaseRoomTasks(kName);
}

// Builds the takes in three steps: a plain table, then the changes that only some entries need,
// then the handover to PickUps. Events are the keys, since items repeat: get_woodenpart1 and
// get_woodenpart2 both give inv_woodenpart.
void RmGraveyard::RegisterPickUps() {
  // The names in `removes` are written out because they do not all follow the item's name: the
  // bent branch takes spr_graveyard_bigtree_hook with it, and the vial takes
  // spr_graveyard_precipice_poison. The lens and the second wooden part are the two items that
  // Bigtree::WonLook shows once the tree is open.
  std::vector<PickUp> pickups = {
      {.event = "get_bell",
       .item = "inv_bell",
       .object = "spr_bigtree_bell",
       .zoom = kBigtree,
       .removes = {"gfx_bigtree_bell", "spr_bigtree_bell_sh"}},
      {.event = "get_bentbranch",
       .item = "inv_bentbranch",
       .object = "spr_bigtree_bentbranch",
       .zoom = kBigtree,
       .removes = {"gfx_bigtree_bentbranch", "spr_graveyard_bigtree_hook"}},
      {.event = "get_woodenpart1",
       .item = "inv_woodenpart",
       .object = "spr_bigtree_woodenpart1",
       .zoom = kBigtree,
       .removes = {"gfx_bigtree_woodenpart1", "spr_graveyard_bigtree_woodenpart1"}},
      {.event = "get_lens",
       .item = "inv_lens",
       .object = "spr_bigtree_lens",
       .zoom = kBigtree,
       .removes = {"gfx_bigtree_lens", "spr_bigtree_lens_sh", "spr_graveyard_bigtree_lens"}},
      {.event = "get_woodenpart2",
       .item = "inv_woodenpart",
       .object = "spr_bigtree_woodenpart2",
       .zoom = kBigtree,
       .removes = {"gfx_bigtree_woodenpart2", "spr_bigtree_woodenpart2_sh", "spr_graveyard_bigtree_woodenpart2"}},
      {.event = "get_kerosene",
       .item = "inv_kerosene",
       .object = "spr_precipice_kerosene",
       .zoom = kPrecipice,
       .removes = {"gfx_precipice_kerosene", "spr_precipice_kerosene_sh", "spr_graveyard_precipice_kerosene"}},
      {.event = "get_oldlantern",
       .item = "inv_oldlantern",
       .object = "spr_precipice_oldlantern",
       .zoom = kPrecipice,
       .removes = {"gfx_precipice_oldlantern", "spr_precipice_oldlantern_sh"}},
      {.event = "get_lvl3skull",
       .item = "inv_lvl3skull",
       .object = "spr_precipice_lvl3skull",
       .zoom = kPrecipice,
       .removes = {"gfx_precipice_lvl3skull", "spr_precipice_lvl3skull_sh"}},
      {.event = "get_vialwithdarkliquid",
       .item = "inv_vialwithdarkliquid",
       .object = "spr_precipice_vialwithdarkliquid",
       .zoom = kPrecipice,
       .removes = {"gfx_precipice_vialwithdarkliquid", "spr_precipice_vialwithdarkliquid_sh",
                   "spr_graveyard_precipice_poison"}},
      {.event = "get_tie",
       .item = "inv_tie",
       .object = "obj_troysgrave_tie",
       .zoom = kTroysgrave,
       .removes = {"gfx_troysgrave_tie", "spr_graveyard_troysgrave_tie", "spr_graveyard_troysgrave_tie_sh"}},
      {.event = "get_owlfigurine",
       .item = "inv_owlfigurine",
       .object = "spr_troysgrave_owlfigurine",
       .zoom = kTroysgrave,
       .removes = {"gfx_troysgrave_owlfigurine", "spr_troysgrave_owlfigurine_sh"}},
      {.event = "get_protectiveamulet",
       .item = "inv_protectiveamulet",
       .object = "spr_altar_protectiveamulet",
       .zoom = kAltar,
       .removes = {"gfx_altar_protectiveamulet", "spr_altar_protectiveamulet_sh"}},
      {.event = "get_sharpstone",
       .item = "inv_sharpstone",
       .object = "spr_altar_sharpstone",
       .zoom = kAltar,
       .removes = {"gfx_altar_sharpstone", "spr_altar_sharpstone_sh"}},
      {.event = "get_hearthtile2",
       .item = "inv_hearthtile",
       .object = "spr_altar_hearthtile2",
       .zoom = kAltar,
       .removes = {"gfx_altar_hearthtile2", "spr_altar_hearthtile2_sh"}},
      {.event = "get_amuletmotorcycle",
       .item = "inv_amuletmotorcycle",
       .object = "spr_altar_amuletmotorcycle",
       .zoom = kAltar,
       .removes = {"gfx_altar_amuletmotorcycle", "spr_altar_amuletmotorcycle_sh"}}};
  // The take that leaves nothing to do in the zoom closes it (the gate goes through GateCloses).
  CloseZoomWithLastTake(pickups);
  // Returns a reference into `pickups`, so each assignment below changes the list itself. It holds
  // the local list by reference and is of use only until the list is moved away; the stored
  // handlers therefore capture just `this`.
  auto at = [&pickups](const std::string& event) -> PickUp& { return PickUpOf(pickups, event); };
  at("get_oldlantern").composite = true;
  at("get_vialwithdarkliquid").composite = true;
  at("get_tie").composite = true;
  // The star belongs to another item than the one taken: the branch lights the tie's star, and the
  // lens and the kerosene light the old lantern's.
  at("get_bentbranch").on_inv = [this] { SetAlpha("inv_tie_star_light", 1); };
  at("get_lens").on_take = [this] {
    // The lens keeps the look it has on screen once it leaves the zoom.
    if (Exists("spr_bigtree_lens")) Set("spr_bigtree_lens", {{"angle", eng().scene().field_angle("spr_bigtree_lens")}});
  };
  // The lens and the kerosene set the same star to the same alpha, so they can be taken in either
  // order and the second take changes nothing on it.
  at("get_lens").on_inv = [this] { SetAlpha("inv_oldlantern_star_light", 1); };
  at("get_kerosene").on_inv = [this] { SetAlpha("inv_oldlantern_star_light", 1); };
  // In this list only the vial and the protective amulet lower the room's task count on the map.
  // An item added to the list leaves the count alone unless it gets such a handler too.
  at("get_vialwithdarkliquid").on_inv = [this] { LowerMapTask(); };
  at("get_protectiveamulet").on_inv = [this] { LowerMapTask(); };
  // Both wooden parts pass the same name and number, as they give the same inventory item; a
  // change to one call has to reach both, which the loop ensures.
  for (const char* part : {"get_woodenpart1", "get_woodenpart2"})
    at(part).on_arrive = [this] { cmn().input_lock().GetMultyObject("woodenpart", 5); };
  at("get_hearthtile2").on_arrive = [this] { cmn().input_lock().GetMultyObject("hearthtile", 3); };
  // The list is moved out here, so every change to an entry has to come before this line.
  PickUps(std::move(pickups));
}

void RmGraveyard::RegisterCloseups() {
  // Names each zoom that the takes above use; a take placed in a further zoom would need its entry
  // here as well. The altar alone sets free_frame.
  Closeups({{.zoom = kBigtree}, {.zoom = kPrecipice}, {.zoom = kTroysgrave}, {.zoom = kAltar, .free_frame = true}});
}

}  // namespace game
