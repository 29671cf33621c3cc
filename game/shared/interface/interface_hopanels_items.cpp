/*
 * Holds the item panel functions of HoPanelFacade, which its constructor in interface_hopanels.cpp
 * publishes. Each writes a debug line with its own name and changes nothing else.
 */
#include "engine/services.hpp"
#include "game/shared/interface/interface.hpp"
#include "game/shared/interface/interface_hopanels.hpp"

namespace game {

// Placeholders until the item side of the facade is built.
void HoPanelFacade::ItemPanelShow(const engine::Json&) { eng().log().debug("ItemPanelShow: the facade is not built yet"); }
void HoPanelFacade::ItemPanelHide() { eng().log().debug("ItemPanelHide: the facade is not built yet"); }
void HoPanelFacade::ItemPanelHoHintShow() { eng().log().debug("ItemPanelHoHintShow: the facade is not built yet"); }
void HoPanelFacade::ItemPanelTryToComplete() { eng().log().debug("ItemPanelTryToComplete: the facade is not built yet"); }
// The list is left untouched, so the published wrapper returns the items it was given, or an empty
// array if it was given something else.
void HoPanelFacade::ItemPanelItemAdd(engine::Json&, const std::string&) {
  eng().log().debug("ItemPanelItemAdd: the facade is not built yet");
}
void HoPanelFacade::ItemPanelItemRemove(const std::string&) { eng().log().debug("ItemPanelItemRemove: the facade is not built yet"); }

}  // namespace game
