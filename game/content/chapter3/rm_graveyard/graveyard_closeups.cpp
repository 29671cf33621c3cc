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

void RmGraveyard::RegisterZooms() {
  // Each later opening of Troy's grave plays the smoke of the melted vane again.
  Zoom(kTroysgrave).Open = [this] {
    if (Done("use_letters") && Done("use_lettere")) Seq().Frames("anm_troysgrave_p_smoke").Run();
  };
  RegisterPickUps();
  RegisterUses();
}

void RmGraveyard::LowerMapTask() {
  if (auto* map = module<IntMapImpl>(IntMapImpl::kObject)) map->DecreaseRoomTasks(kName);
}

void RmGraveyard::RegisterPickUps() {
  std::vector<PickUp> pickups = ZoomPickUps({
      {"get_bell", "inv_bell", "spr_bigtree_bell", kBigtree, kBigtreeGate, {"gfx_bigtree_bell", "spr_bigtree_bell_sh"}},
      {"get_bentbranch", "inv_bentbranch", "spr_bigtree_bentbranch", kBigtree, kBigtreeGate,
       {"gfx_bigtree_bentbranch", "spr_graveyard_bigtree_hook"}},
      {"get_woodenpart1", "inv_woodenpart", "spr_bigtree_woodenpart1", kBigtree, kBigtreeGate,
       {"gfx_bigtree_woodenpart1", "spr_graveyard_bigtree_woodenpart1"}},
      {"get_lens", "inv_lens", "spr_bigtree_lens", kBigtree, kBigtreeGate,
       {"gfx_bigtree_lens", "spr_bigtree_lens_sh", "spr_graveyard_bigtree_lens"}},
      {"get_woodenpart2", "inv_woodenpart", "spr_bigtree_woodenpart2", kBigtree, kBigtreeGate,
       {"gfx_bigtree_woodenpart2", "spr_bigtree_woodenpart2_sh", "spr_graveyard_bigtree_woodenpart2"}},
      {"get_kerosene", "inv_kerosene", "spr_precipice_kerosene", kPrecipice, kPrecipiceGate,
       {"gfx_precipice_kerosene", "spr_precipice_kerosene_sh", "spr_graveyard_precipice_kerosene"}},
      {"get_oldlantern", "inv_oldlantern", "spr_precipice_oldlantern", kPrecipice, kPrecipiceGate,
       {"gfx_precipice_oldlantern", "spr_precipice_oldlantern_sh"}},
      {"get_lvl3skull", "inv_lvl3skull", "spr_precipice_lvl3skull", kPrecipice, kPrecipiceGate,
       {"gfx_precipice_lvl3skull", "spr_precipice_lvl3skull_sh"}},
      {"get_vialwithdarkliquid", "inv_vialwithdarkliquid", "spr_precipice_vialwithdarkliquid", kPrecipice,
       kPrecipiceGate,
       {"gfx_precipice_vialwithdarkliquid", "spr_precipice_vialwithdarkliquid_sh", "spr_graveyard_precipice_poison"}},
      {"get_tie", "inv_tie", "obj_troysgrave_tie", kTroysgrave, kTroysgraveGate,
       {"gfx_troysgrave_tie", "spr_graveyard_troysgrave_tie", "spr_graveyard_troysgrave_tie_sh"}},
      {"get_owlfigurine", "inv_owlfigurine", "spr_troysgrave_owlfigurine", kTroysgrave, kTroysgraveGate,
       {"gfx_troysgrave_owlfigurine", "spr_troysgrave_owlfigurine_sh"}},
      {"get_protectiveamulet", "inv_protectiveamulet", "spr_altar_protectiveamulet", kAltar, kAltarGate,
       {"gfx_altar_protectiveamulet", "spr_altar_protectiveamulet_sh"}},
      {"get_sharpstone", "inv_sharpstone", "spr_altar_sharpstone", kAltar, kAltarGate,
       {"gfx_altar_sharpstone", "spr_altar_sharpstone_sh"}},
      {"get_hearthtile2", "inv_hearthtile", "spr_altar_hearthtile2", kAltar, kAltarGate,
       {"gfx_altar_hearthtile2", "spr_altar_hearthtile2_sh"}},
      {"get_amuletmotorcycle", "inv_amuletmotorcycle", "spr_altar_amuletmotorcycle", kAltar, kAltarGate,
       {"gfx_altar_amuletmotorcycle", "spr_altar_amuletmotorcycle_sh"}}});
  // The take that leaves nothing to do in the zoom closes it (the gate goes through GateCloses).
  CloseZoomWithLastTake(pickups);
  auto at = [&pickups](const std::string& event) -> PickUp& { return PickUpOf(pickups, event); };
  at("get_oldlantern").composite = true;
  at("get_vialwithdarkliquid").composite = true;
  at("get_tie").composite = true;
  at("get_bentbranch").on_inv = [this] { SetAlpha("inv_tie_star_light", 1); };
  at("get_lens").on_take = [this] {
    // The lens keeps the look it has on screen once it leaves the zoom.
    if (Exists("spr_bigtree_lens")) Set("spr_bigtree_lens", {{"angle", eng().scene().field_angle("spr_bigtree_lens")}});
  };
  at("get_lens").on_inv = [this] { SetAlpha("inv_oldlantern_star_light", 1); };
  at("get_kerosene").on_inv = [this] { SetAlpha("inv_oldlantern_star_light", 1); };
  at("get_vialwithdarkliquid").on_inv = [this] { LowerMapTask(); };
  at("get_protectiveamulet").on_inv = [this] { LowerMapTask(); };
  for (const char* part : {"get_woodenpart1", "get_woodenpart2"})
    at(part).on_arrive = [this] { cmn().input_lock().GetMultyObject("woodenpart", 5); };
  at("get_hearthtile2").on_arrive = [this] { cmn().input_lock().GetMultyObject("hearthtile", 3); };
  PickUps(std::move(pickups));
}

void RmGraveyard::RegisterGateCloses() {
  GateCloses({{.gate = kBigtreeGate, .events = ZoomEvents(kBigtree)},
              {.gate = kPrecipiceGate, .events = ZoomEvents(kPrecipice)},
              {.gate = kTroysgraveGate, .events = ZoomEvents(kTroysgrave)},
              {.gate = kAltarGate, .events = ZoomEvents(kAltar)}});
}

}  // namespace game
