/*
 * Wires up the room's first-entry event and its groups of puzzles, and decides what happens on
 * each entry. PreOpen prepares sound, lock and zoom gates, and Open then either replays the lady's
 * run or handles a first visit. Both test the same pair of events, so the lock taken in PreOpen is
 * followed by LadyRuns in Open.
 */
#include "game/levels/level2/rm_neararchive/rm_neararchive.hpp"

#include "engine/engine.hpp"
#include "game/interface/int_map_impl.hpp"
#include "game/interface/interface_impl.hpp"
#include "game/levels/common/collectables.hpp"
#include "game/levels/common/texts.hpp"
#include "game/shared/common.hpp"
#include "game/shared/module_names.hpp"

namespace game {

RmNeararchive::RmNeararchive(Runtime& rt)
    : RoomModule(kName, rt, "opn_neararchive"),
      note_(rt, {.pages = {"spr_memorial_note_1", "obj_memorial_note_2"},
                 .turn_sound = kSounds.Sfx("aud_zz_memorial_photo_2"),
                 .turned_text = "memorial_found_clue",
                 .event = "get_photowithnumber",
                 .hints = {"spr_memorial_note_1", "spr_memorial_photowithnumber"},
                 .closed_hint = "spr_memorial_note_small"}) {}

// --- registration ---------------------------------------------------------------------------------

void RmNeararchive::Register() {
  scroll_is_open_ = false;
  Handlers("opn_neararchive", {{"",
                                [this] {
                                  // Without a map module only the map changes are skipped; the
                                  // task is still set.
                                  if (auto* map = module<IntMapImpl>(IntMapImpl::kObject)) {
                                    map->OpenRoom(kName);
                                    map->BlockRoom("rm_neartown");
                                  }
                                  GlobalTask(13);
                                },
                                Under::Event, kInstant}});
  RegisterForklift();
  RegisterScaffolds();
  RegisterMemorial();
  RegisterUndercar();
  RegisterFountain();
  RegisterCracker();
  RegisterGateCloses();
}

// --- lifecycle ------------------------------------------------------------------------------------

void RmNeararchive::PreOpen() {
  Ambience(kAmbience);
  Tint(1);
  // A load taken during the lady's run plays it again, locked from the entry on.
  if (Done("use_matches1") && !Done("opn_neararchivecracker")) cmn().Lock(1);
  BindZoomGates({{kForkliftGate, "neararchive_forklift", kForklift}, {kUndercarGate, "neararchive_undercar", kUndercar}});
  // While the blockade stands, its gates are not bound here and Blockade() runs in their place.
  if (Blockaded()) Blockade();
  else BindZoomGates(BlockadeGates());
  auto& bonus = cmn().collectables();
  if (bonus.IsMorphAvailible(kMorph)) bonus.AnimMorphObject(kMorph);
}

void RmNeararchive::Open() {
  // Returns before the first-entry steps, so a replayed run and the opening text do not mix.
  if (Done("use_matches1") && !Done("opn_neararchivecracker")) return LadyRuns();
  if (!FirstEntry()) return;
  // The event is marked before it is fired; firing it leads to the handler from Register, which
  // updates the map and the task before the texts below are shown.
  MarkDone("opn_neararchive");
  Fire("opn_neararchive");
  cmn().texts().ShowBbt("neararchive_open");
  if (auto* impl = module<InterfaceImpl>(module_name::kInterfaceImpl)) impl->ShowGlobalTask("");
}

void RmNeararchive::Sparkle(const std::string& gfx) { Set(gfx, {{"active", true}, {"visible", true}}); }

}  // namespace game
