#include "game/register.hpp"

#include <memory>

#include "engine/engine.hpp"
#include "game/interface/interface_impl.hpp"
#include "game/levels/common/common_impl.hpp"
#include "game/levels/common/port.hpp"
#include "game/levels/common/room_impl.hpp"
#include "game/levels/common/subroom_impl.hpp"
#include "game/levels/menu/menu.hpp"
#include "game/shared/cheater/cheater.hpp"
#include "game/shared/common.hpp"
#include "game/shared/interface/int_button_hint.hpp"
#include "game/shared/interface/int_button_skip.hpp"
#include "game/shared/interface/int_complex_inv.hpp"
#include "game/shared/interface/int_inventory.hpp"
#include "game/shared/interface/int_effects.hpp"
#include "game/shared/interface/int_window.hpp"
#include "game/shared/interface/pending_widgets.hpp"
#include "game/shared/interface/interface.hpp"
#include "game/shared/room.hpp"
#include "game/shared/subroom.hpp"

namespace game {

namespace {
// Every factory shares the runtime, so it lives as long as the engine's registry.
template <class M> void add(engine::Engine& engine, const std::shared_ptr<Runtime>& rt) {
  engine.modules().add_factory(M::kPath, [rt] { return std::make_unique<M>(*rt); });
}
}  // namespace

void register_modules(engine::Engine& engine) {
  auto rt = std::make_shared<Runtime>(engine);
  add<Common>(engine, rt);
  add<Room>(engine, rt);
  add<Subroom>(engine, rt);
  add<RoomImpl>(engine, rt);
  add<SubroomImpl>(engine, rt);
  add<Interface>(engine, rt);
  add<InterfaceImpl>(engine, rt);
  add<CommonImpl>(engine, rt);
  add<Port>(engine, rt);
  add<IntButtonHint>(engine, rt);
  add<IntButtonSkip>(engine, rt);
  add<IntEffects>(engine, rt);
  add<Cheater>(engine, rt);
  add<Menu>(engine, rt);
  add<IntInventory>(engine, rt);
  add<IntComplexInv>(engine, rt);
  add<IntComplexInvImpl>(engine, rt);
  add<IntWindow>(engine, rt);
  // widgets: text dialog and win dialog
  // widgets: video dialog and black-bar narration
  // widgets: tutorial box and tooltip popup
  // widgets: zoom-in frame
  // widgets: character and story dialogs
  // widgets: pause overlay, loading screen and notification panel
  // widgets: placeholders of widgets built elsewhere
  // Last: a stand-in only fills a path that no module above has taken.
  add_pending_widgets(engine, rt);
}

}  // namespace game
