/*
 * Forwards engine access and publishing to the owning Interface, whose full type is needed here.
 */
#include "game/shared/interface/interface_facade.hpp"

#include "game/shared/interface/interface.hpp"

namespace game {

engine::Engine& InterfaceFacade::eng() { return ui_.eng(); }

void InterfaceFacade::expose(const std::string& op, engine::Module::Fn fn) { ui_.Publish(op, std::move(fn)); }

}  // namespace game
