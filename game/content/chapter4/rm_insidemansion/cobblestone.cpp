// The one drop of the cobblestone, wherever it lands in the chapter: its places tested in order
// (the hole's gate, the stone's place in the hole, the planks' close-up, the bridge's place once
// the pocket watch is used); anything else is the wrong-use reaction.
#include "engine/engine.hpp"
#include "game/content/chapter4/inventory4/inventory4.hpp"
#include "game/content/chapter4/rm_insidemansion/rm_insidemansion.hpp"
#include "game/services/texts.hpp"
#include "game/core/common.hpp"

namespace game {

void RmInsidemansion::RegisterCobblestone() {
  Drops({{.function = "use_cobblestone",
          .item = "inv_cobblestone",
          .places = {{.target = kHoleGate, .zoom = kHole},
                     {.target = "obj_holeinfloor_use_cobblestone1",
                      .action = [this] { HoleUse("use_cobblestone1"); },
                      .event = "use_cobblestone1",
                      .in_zoom = kHole},
                     {.target = Inventory4::kCobblestonePlace, .action = [this] { PlanksUse(); }, .closeup = true},
                     {.target = kBridgePlace, .needs = {"use_pocketwatch"}, .action = [this] { EndChapter(); }}}}});
}

void RmInsidemansion::PlanksUse() {
  auto* inventory = module<Inventory4>(Inventory4::kName);
  if (!inventory || !inventory->RunPart(Inventory4::kCobblestoneStep)) {
    eng().log().warning(std::string(kName) + ": the planks cannot take the cobblestone");
    cmn().texts().WrongApply();
  }
}

}  // namespace game
