// The item side of the hidden-object panel glue: builds an item list, shows and hides the item
// panel with the bar's task-header strip, hands each find to the panel's flight, and reveals the
// item that moves into the last visible place when a found one leaves.
#include <algorithm>
#include <string>

#include "engine/scene.hpp"
#include "engine/services.hpp"
#include "game/services/ho_panel_glue.hpp"
#include "game/services/interface_impl.hpp"
#include "game/services/hint_button.hpp"
#include "game/services/common_impl.hpp"
#include "game/services/ho_scene.hpp"
#include "game/core/common.hpp"
#include "game/core/exposed_args.hpp"
#include "game/widgets/int_inventory.hpp"
#include "game/widgets/int_itempanel.hpp"
#include "game/widgets/interface.hpp"
#include "game/core/module_names.hpp"
#include "game/core/room.hpp"
#include "game/core/saved_state.hpp"

namespace game {

namespace {

// A missing field, a value that is no string and an entry that is no object all read as "", which
// SetInput skips without a log line.
std::string TextOf(const engine::Json& entry, const char* field) {
  if (!entry.is_object()) return "";
  auto it = entry.find(field);
  return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Both 1 and true count as set, since a record may hold either; 2, "1" or a missing field do not.
bool IsOne(const engine::Json& entry, const char* field) {
  if (!entry.is_object()) return false;
  auto it = entry.find(field);
  return it != entry.end() && ((it->is_number() && it->get<double>() == 1) || (it->is_boolean() && it->get<bool>()));
}

}  // namespace

// Entries may come without a scene object, so an empty name is passed over quietly, while a name
// the scene does not know is logged.
static void SetInput(engine::Engine& E, const std::string& object, bool on) {
  if (object.empty()) return;
  if (E.scene().exists(object)) E.scene().set_prop(object, "input", on);
  else E.log().debug("item panel glue: no scene object " + object + " to switch");
}

// Called once per item, in panel order, because the length of the list at each call decides
// whether the item starts findable. An item the record already holds as found is not added, so the
// ones after it move up a place.
void HoPanelGlue::ItemPanelItemAdd(engine::Json& list, const std::string& item, int marked, const std::string& object) {
  if (!list.is_array()) list = engine::Json::array();
  const std::string scene = Room::SceneOnScreen(eng());
  const std::string panel_item = "itm_" + scene + "_" + item;
  SavedState s(eng());
  const engine::Json* rec = s.event(s.currentprogress(), "win_" + scene);
  if (rec && rec->is_object()) {
    // Finds are stored under the full panel name, as in "itm_attic_key" for the item "key" of the
    // scene "attic", while the unmark table below uses the short name "key" alone.
    if (auto found = rec->find("found"); found != rec->end() && found->is_array())
      for (const engine::Json& f : *found)
        if (TextOf(f, "item") == panel_item) return;
    // A mark the player has already lifted stays lifted when the list is built again: the entry
    // goes in with marked 0 and its object can be findable at once.
    if (marked == 1)
      if (auto unmark = rec->find("unmark"); unmark != rec->end() && unmark->is_object() && unmark->contains(item) &&
                                             IsOne((*unmark)[item], "done"))
        marked = 0;
  }
  // The entry is added before the window is checked, so the size below counts it. With 3 visible
  // places the third item gives 3 > 3, false, and is findable; the fourth gives 4 > 3 and waits.
  list.push_back({{"name", panel_item}, {"marked", marked}, {"hint", object}});
  const ItemPanelScene* fields = module<ItemPanelScene>("ho_" + scene);
  const bool beyond_window = static_cast<int>(list.size()) > VisibleItems();
  const bool on = !beyond_window && marked != 1 && !(fields && fields->no_item_input());
  SetInput(eng(), object, on);
}

int HoPanelGlue::VisibleItems() {
  const IntItemPanel* panel = module<IntItemPanel>(IntItemPanel::kObject);
  return panel ? panel->visible_count() : kVisibleItems;
}

void HoPanelGlue::ItemPanelShow(const engine::Json& items) {
  if (auto* ui = module<Interface>(module_name::kInterface)) ui->hopanels().ItemPanelShow(items);
  else eng().log().debug("ItemPanelShow: no interface to show the item panel");
  // Must follow the show, as it reads from the panel which entries were left out and which remain.
  RevealWindowAfterLeftOut();
  if (auto* bar = module<IntInventory>(IntInventory::kObject)) bar->ShowForTaskHeader();
}

void HoPanelGlue::ItemPanelHide() {
  if (auto* ui = module<Interface>(module_name::kInterface)) ui->hopanels().ItemPanelHide();
  else eng().log().debug("ItemPanelHide: no interface to hide the item panel");
  if (auto* bar = module<IntInventory>(IntInventory::kObject)) bar->HideForTaskHeader();
}

void HoPanelGlue::ItemPanelItemComplete(const std::string& scene, const std::string& object, const std::string& item) {
  auto* ui = module<Interface>(module_name::kInterface);
  // Taken by value before the list can end, so the flight and the fallback below work with the
  // count of this find even if ending the list changes the interface's state. Nothing here lowers
  // the count.
  const int countdown = ui ? ui->itempanel.countdown : 0;
  // Without the interface nothing counts the list, so nothing can end it either.
  if (!ui) eng().log().debug("ItemPanelItemComplete: no interface keeps the item countdown of " + scene);
  else if (countdown == 0 && !ui->itempanel.ended) {
    // The list ends once, at the find that brought its count to 0.
    ui->itempanel.ended = true;
    // The ended flag is already set, so a find reported while the scene completes cannot end the
    // list again. The rule about panel doors belongs to task lists, hence false.
    ListEnded(scene, false);
  } else if (countdown == 0) {
    eng().log().debug("ItemPanelItemComplete: the find of " + object + " comes after the end of its list");
  }
  const HoScene* fields = module<HoScene>("ho_" + scene);
  const bool use_items = fields && fields->use_ho_items();
  if (!eng().modules().call(IntItemPanelImpl::kObject, "HoItemContourFindAnim", {object, item, countdown, use_items})) {
    // No look to fly the find: the panel takes it at once, so the list never waits for it.
    eng().log().debug("ItemPanelItemComplete: no item panel look flies " + object);
    // An item to be used stays in the panel's list and becomes usable there; an ordinary one
    // leaves the list and may let a waiting item in.
    if (use_items) ItemPanelItemEnableToUse(item);
    else ItemPanelItemRemove(item, countdown);
  }
}

// Entries the panel left out move the ones after them into the window: those become findable
// by the rule the list was built with.
void HoPanelGlue::RevealWindowAfterLeftOut() {
  // ItemPanelItemAdd judged the places before the panel dropped entries. With 3 visible places and
  // A, B, C, D added, D was fourth and got no input; if the panel leaves out B, D is third and is
  // switched on here. Entries are only switched on, never off, and marked ones are skipped.
  const IntItemPanel* panel = module<IntItemPanel>(IntItemPanel::kObject);
  if (!panel || panel->left_out().empty() || !panel->ho_items.is_array()) return;
  const ItemPanelScene* fields = module<ItemPanelScene>("ho_" + Room::SceneOnScreen(eng()));
  if (fields && fields->no_item_input()) return;
  const int visible = VisibleItems();
  for (int i = 0; i < visible && i < static_cast<int>(panel->ho_items.size()); ++i) {
    const engine::Json& entry = panel->ho_items[static_cast<std::size_t>(i)];
    if (!IsOne(entry, "marked")) SetInput(eng(), TextOf(entry, "hint"), true);
  }
}

// Swaps the outline for the usable picture. Both names come from the name part of the item, with
// "_1" for the silhouette and "_2" for the picture, while the input is switched on the item
// itself. Each step stands alone, so a missing sprite does not stop the others.
void HoPanelGlue::ItemPanelItemEnableToUse(const std::string& item) {
  auto& scene = eng().scene();
  const std::string def = Common::NamePartOf(item);
  const std::string silhouette = "spr_" + def + "_1", usable = "spr_" + def + "_2";
  if (scene.exists(silhouette)) scene.remove(silhouette);
  else eng().log().debug("ItemPanelItemEnableToUse: no silhouette " + silhouette);
  SetInput(eng(), item, true);
  if (scene.exists(usable)) scene.set_prop(usable, "alpha", 1);
  else eng().log().debug("ItemPanelItemEnableToUse: no usable picture " + usable);
}

// The countdown is the number of items left when this find was made, not when its flight lands.
// Several finds can be in the air at once, so it may differ from the length of the list by now.
void HoPanelGlue::ItemPanelItemRemove(const std::string& item, int countdown, bool try_complete) {
  IntItemPanel* panel = module<IntItemPanel>(IntItemPanel::kObject);
  if (panel) panel->DeleteObject(item);
  else eng().log().debug("ItemPanelItemRemove: no item panel holds " + item);

  // While items still wait beyond the window, the one that just moved into its last place
  // becomes findable.
  const int visible = VisibleItems();
  // Stays null without a panel, which skips the reveal below but still lets the completion check
  // run.
  const engine::Json list = panel ? panel->ho_items : engine::Json();
  if (countdown >= visible && list.is_array()) {
    // The difference between list and countdown allows for finds landing out of order. Take 3
    // places and A to F, with A found at countdown 5 and B at 4. If B lands first, 3 + 5 - 4 = 4
    // picks E from A, C, D, E, F; then A gives 3 + 4 - 5 = 2, which picks D from C, D, E, F.
    // Landing in order picks D, then E, each at position 3.
    const int position = visible + static_cast<int>(list.size()) - countdown;  // 1-based
    if (position >= 1 && position <= static_cast<int>(list.size())) {
      const engine::Json& entry = list[static_cast<std::size_t>(position - 1)];
      const std::string scene = Room::SceneOnScreen(eng());
      const ItemPanelScene* fields = module<ItemPanelScene>("ho_" + scene);
      // The same conditions as in ItemPanelItemAdd: a marked item waits for its mark to be lifted,
      // and a scene with no_item_input gets no input from the panel.
      if (!IsOne(entry, "marked") && !(fields && fields->no_item_input())) SetInput(eng(), TextOf(entry, "hint"), true);
    }
  }

  // The player may have left the scene while the find was flying.
  if (try_complete && Common::PrefixOf(Room::OnScreen(eng())) == "ho") {
    if (auto* ui = module<Interface>(module_name::kInterface)) ui->hopanels().ItemPanelTryToComplete();
  }
}

void HoPanelGlue::ItemPanelSetNewItem(const engine::Json& items) {
  cmn().Lock(1, LockOptions{.room = true});
  auto* ui = module<Interface>(module_name::kInterface);
  // Replaces the whole state, so the ended flag of the former list does not carry over and the new
  // list can end in its turn.
  if (ui) ui->itempanel = {.countdown = items.is_array() ? static_cast<int>(items.size()) : 0};
  if (auto* panel = module<IntItemPanel>(IntItemPanel::kObject)) {
    panel->Show(items, true);
    // The panel may leave entries out, so the count is corrected to what it really holds;
    // otherwise it would wait for finds that cannot come.
    if (ui && items.is_array() && panel->ho_items.is_array()) ui->itempanel.countdown = static_cast<int>(panel->ho_items.size());
    RevealWindowAfterLeftOut();
    return;
  }
  // Nothing swaps in to release the lock.
  eng().log().debug("ItemPanelSetNewItem: no item panel for the new list");
  cmn().Lock(0);
}

// The panel's own hint needs at least one listed object that takes input now. When every entry is
// marked, absent from the scene or switched off, the hint goes to the scene's other actions
// instead.
void HoPanelGlue::ItemPanelHoHintShow() {
  IntItemPanel* panel = module<IntItemPanel>(IntItemPanel::kObject);
  if (!panel || panel->already_hide) return;
  bool findable = false;
  auto& scene = eng().scene();
  if (panel->ho_items.is_array())
    for (const engine::Json& entry : panel->ho_items) {
      const engine::Object* o = scene.get(scene.find(TextOf(entry, "hint")));
      if (o && o->input) findable = true;
    }
  if (findable) panel->ShowHoHint();
  else if (CommonImpl* services = module<CommonImpl>(module_name::kCommonImpl)) services->hint_button().HoHint_NoObjects();
  else eng().log().debug("ItemPanelHoHintShow: no game services to hint the scene's own actions");
}

}  // namespace game
