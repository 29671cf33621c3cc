/*
 * Ties a facade to its Interface, which supplies the engine and publishes the functions the facade
 * exposes.
 */
#include "game/widgets/interface_facade.hpp"

#include "game/widgets/interface.hpp"

namespace game {

InterfaceFacade::InterfaceFacade(Interface& ui)
    : ModulePart(ui.eng(), [&ui](const std::string& op, engine::Module::Fn fn) { ui.Publish(op, std::move(fn)); }), ui_(ui) {}

engine::Engine& InterfaceFacade::eng() { return ui_.eng(); }

}  // namespace game
