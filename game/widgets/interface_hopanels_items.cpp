// The item side of the hidden-object panel facades: the shared item countdown, the bar's input
// and the zoom switched with the panel, and the panel's hint and completion test.
#include <string>

#include "engine/services.hpp"
#include "game/core/common.hpp"
#include "game/widgets/int_itempanel.hpp"
#include "game/widgets/interface.hpp"
#include "game/widgets/interface_hopanels.hpp"
#include "game/widgets/widget_ids.hpp"
#include "game/core/module_names.hpp"
#include "game/core/hubs.hpp"
#include "game/core/runtime.hpp"
#include "game/core/room.hpp"
#include "game/core/saved_state.hpp"

namespace game {

namespace {

IntItemPanel* Panel(engine::Engine& E) { return E.modules().get<IntItemPanel>(IntItemPanel::kObject); }

std::string TextOf(const engine::Json& entry, const char* field) {
  if (!entry.is_object()) return "";
  auto it = entry.find(field);
  return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}


}  // namespace

void HoPanelFacade::ItemPanelShow(const engine::Json& items) {
  ui().itempanel = {.countdown = items.is_array() ? static_cast<int>(items.size()) : 0};
  ui().WidgetSetInput(widget::InterfaceWidget_Inventory, false);
  EnableZoom(true);
  IntItemPanel* panel = Panel(eng());
  if (!panel) return eng().log().debug("ItemPanelShow: no item panel in this level");
  panel->Show(items);
  // The entries the panel left out are not counted: the list ends with the ones it shows.
  if (items.is_array() && panel->ho_items.is_array()) ui().itempanel.countdown = static_cast<int>(panel->ho_items.size());
}

void HoPanelFacade::ItemPanelHide() {
  SavedState s(eng());
  if (s.currentprogress() != "secret") ui().WidgetSetInput(widget::InterfaceWidget_Inventory, true);
  EnableZoom(false);
  if (IntItemPanel* panel = Panel(eng())) panel->Hide();
}

void HoPanelFacade::ItemPanelHoHintShow() {
  if (IntItemPanel* panel = Panel(eng())) panel->ShowHoHint();
}

void HoPanelFacade::ItemPanelTryToComplete() {
  if (IntItemPanel* panel = Panel(eng())) panel->TryCompleteHo();
}

void HoPanelFacade::ItemPanelItemAdd(engine::Json& list, const std::string& item) {
  if (!list.is_array()) list = engine::Json::array();
  const std::string scene = Room::SceneOnScreen(eng());
  const std::string panel_item = "itm_" + scene + "_" + item;
  SavedState s(eng());
  const engine::Json* rec = s.event(s.currentprogress(), "win_" + scene);
  // The whole panel name is compared, so "cup" is not taken for a found "cupboard".
  if (rec && rec->is_object())
    if (auto found = rec->find("found"); found != rec->end() && found->is_array())
      for (const engine::Json& f : *found)
        if (TextOf(f, "item") == panel_item) return;
  list.push_back({{"name", panel_item}, {"hint", "obj_" + scene + "_" + item}});
}

void HoPanelFacade::ItemPanelItemRemove(const std::string& item) {
  if (IntItemPanel* panel = Panel(eng())) panel->DeleteObject(item);
  // The list ends once: a removal after its end only takes the item off the panel.
  if (ui().itempanel.countdown <= 0 || ui().itempanel.ended) {
    eng().log().debug("ItemPanelItemRemove: " + item + " comes after the end of its list");
    return;
  }
  if (--ui().itempanel.countdown > 0) return;
  ui().itempanel.ended = true;
  // The list is done: the scene on screen ends as a scene without stages.
  const std::string scene = Room::SceneOnScreen(eng());
  SavedState s(eng());
  const std::string type = s.currentprogress();
  if (engine::Json* rec = s.event(type, "win_" + scene); rec && rec->is_object()) (*rec)["done"] = 1;
  else eng().log().debug("ItemPanelItemRemove: no record win_" + scene + " to mark done");
  const Runtime& rt = ui().runtime();
  const engine::Json rel = rt.ctx && rt.ctx->game ? rt.ctx->game->relations : engine::Json();
  const std::string key = "ho_" + scene;
  const std::string exit = rel.is_object() && rel.contains(key) ? TextOf(rel[key], "exitroom") : "";
  if (!exit.empty() && s.progress(type)) s.set_currentroom(type, exit);
  if (!eng().modules().call(key, "HoComplete"))
    eng().log().debug("ItemPanelItemRemove: the scene " + key + " takes no HoComplete");
}

}  // namespace game
