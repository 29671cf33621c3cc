/*
 * Sets up the interface's scene layers at each level start and gives the core one narrow set of
 * calls into the widgets. Init prepares the registry, the two hubs and the look module in that
 * order. The calls below it keep no state of their own: nearly all pass straight to the facade of
 * their widget family, which finds the widget itself. The window stack query and the bonus room
 * shutdown are the exceptions and reach widgets or scene objects directly.
 */
#include "game/widgets/interface.hpp"
#include "game/core/module_names.hpp"
#include "game/widgets/int_complex_inv.hpp"
#include "game/widgets/int_inventory.hpp"
#include "game/widgets/int_window.hpp"
#include "game/widgets/widget_ids.hpp"

namespace game {

namespace {
constexpr const char* kImplPath = "assets/interface/mod_interface_impl";
}

Interface::Interface(Runtime& rt) : GameModule(module_name::kInterface, rt) {
  ExposeRegistry();
  ExposeLooks();
}

void Interface::Init() {
  registry_.Reset();
  auto& scene = eng().scene();
  // Init can run again while the hubs are still in the scene, so each is created only when absent.
  // The top hub gets its z only on creation; a hub that is already there keeps its own.
  if (!scene.exists(kOriginHub)) scene.create(kOriginHub, engine::Kind::Plain, engine::Scene::kInterfaceLayer);
  if (!scene.exists(kTopHub)) {
    const auto id = scene.create(kTopHub, engine::Kind::Plain, engine::Scene::kInterfaceLayer);
    scene.set_z(id, kTopZ);
  }
  // Every level starts with the layer shown, opaque and taking input, whatever the last level
  // left of it (the credits hide it and leave for the main menu without showing it again).
  scene.set_many({{engine::Scene::kInterfaceLayer, {{"visible", true}, {"alpha", 1}}}, {kOriginHub, {{"input", true}}}});
  // Runs last, so the look module's Init finds both hubs in place and the layer switched on. When
  // the module does not load, the layers stand without it.
  if (engine::Module* impl = eng().load_module(kImplPath)) impl->Init();
}

// --- what the core calls -------------------------------------------------------------------------

const std::vector<std::string>* Interface::WindowStack() {
  // The answer points at the window module's own vector, not at a copy: its contents change as
  // windows open and close. Null means the widget is not mapped, not loaded or of another type,
  // which differs from an empty stack.
  const IntWindow* stack = WidgetAs<IntWindow>(widget::InterfaceWidget_Window);
  return stack ? &stack->stack() : nullptr;
}

void Interface::WindowShow(const std::string& module_path, const std::string& module_name, const std::string& window,
                           std::function<void()> on_open, engine::Point beg, engine::Point end) {
  windows().WindowShow(module_path, module_name, window, std::move(on_open), beg, end);
}

void Interface::WindowHide(const std::string& window) { windows().WindowHide(window); }
bool Interface::InventoryAutoHideGet() { return inventory().InventoryAutoHideGet(); }
void Interface::InventoryAutoHideSet(bool autohide) { inventory().InventoryAutoHideSet(autohide, false); }
void Interface::InventoryAutoHideLoad() { inventory().InventoryAutoHideLoad(); }
void Interface::InventoryAutoHideSave() { inventory().InventoryAutoHideSave(); }

// Only switches things off; nothing here remembers the earlier input states, so turning the
// widgets on again is up to whoever leaves the room.
void Interface::WidgetsOffForBonusRoom() {
  for (const char* w : {widget::InterfaceWidget_Achiev, widget::InterfaceWidget_Bonus, widget::InterfaceWidget_Inventory,
                        widget::InterfaceWidget_BtnHint, widget::InterfaceWidget_BtnGuide, widget::InterfaceWidget_BtnMap,
                        widget::InterfaceWidget_BtnMenu})
    WidgetSetInput(w, false);
  // The bar is addressed by its object name instead of a widget id, hence the direct scene call.
  eng().scene().set_prop(IntInventory::kBar, "input", false);
  if (auto* inv = module<IntComplexInv>(IntComplexInv::kObject)) inv->Hide();
}

double Interface::ButtonHintGetTime() { return buttons().ButtonHintGetTime(); }
double Interface::ButtonSkipGetTime() { return buttons().ButtonSkipGetTime(); }
void Interface::ButtonHintReload(double fraction) { buttons().ButtonHintReload(fraction); }
void Interface::ButtonSkipReload(double fraction) { buttons().ButtonSkipReload(fraction); }
void Interface::StrategyGuideShow() { buttons().StrategyGuideShow(); }
void Interface::TutorialPopupHide() { tutorial().PopupHide(); }
void Interface::ConstructFrameSubroom(double w, double h, bool free) { frame().ConstructFrameSubroom(w, h, engine::Json(), free); }
std::string Interface::DialogVideoActive() { return video().GetDialogVideoActive(); }

}  // namespace game
