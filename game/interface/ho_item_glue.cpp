/*
 * Answers the item-panel calls of HoPanelGlue with one debug line each, leaving arguments and
 * state untouched.
 */
#include "engine/services.hpp"
#include "game/interface/ho_panel_glue.hpp"
#include "game/interface/interface_impl.hpp"

namespace game {

// Placeholders until the item side of the glue is built.
void HoPanelGlue::ItemPanelItemAdd(engine::Json&, const std::string&, int, const std::string&) {
  // The list taken by reference is not changed, so the text call published in the HoPanelGlue
  // constructor answers with the array it was given, or with an empty array when its first
  // argument was not one.
  eng().log().debug("ItemPanelItemAdd: the glue is not built yet");
}
void HoPanelGlue::ItemPanelShow(const engine::Json&) { eng().log().debug("ItemPanelShow: the glue is not built yet"); }
void HoPanelGlue::ItemPanelHide() { eng().log().debug("ItemPanelHide: the glue is not built yet"); }
void HoPanelGlue::ItemPanelItemComplete(const std::string&, const std::string&, const std::string&) {
  eng().log().debug("ItemPanelItemComplete: the glue is not built yet");
}
void HoPanelGlue::ItemPanelItemEnableToUse(const std::string&) { eng().log().debug("ItemPanelItemEnableToUse: the glue is not built yet"); }
// The countdown and the try_complete flag have no effect here, whether passed or defaulted.
void HoPanelGlue::ItemPanelItemRemove(const std::string&, int, bool) { eng().log().debug("ItemPanelItemRemove: the glue is not built yet"); }
void HoPanelGlue::ItemPanelSetNewItem(const engine::Json&) { eng().log().debug("ItemPanelSetNewItem: the glue is not built yet"); }
void HoPanelGlue::ItemPanelHoHintShow() { eng().log().debug("ItemPanelHoHintShow: the glue is not built yet"); }

}  // namespace game
