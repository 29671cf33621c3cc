/*
 * Loads the map button's look, attaches its root at the given depth, asks the interface for a
 * wide-screen update when the screen size changes, and turns a MouseDown call into one bus
 * message.
 */
#include "game/widgets/int_button_map.hpp"

#include "engine/bus.hpp"
#include "game/widgets/interface.hpp"
#include "game/core/messages.hpp"
#include "game/core/module_names.hpp"

namespace game {

IntButtonMap::IntButtonMap(Runtime& rt) : Widget(kObject, rt) { expose("MouseDown", &IntButtonMap::MouseDown); }

void IntButtonMap::InitWidget(double z) {
  LoadLook();
  AttachRoot(z);
  Subscribe(engine::msg::ScreenSizeChanged, [this](const engine::Json&) {
    if (auto* ui = module<Interface>(module_name::kInterface)) ui->WideScreenUpdate("button_map");
    return engine::Json();
  });
}

void IntButtonMap::MouseDown() { eng().bus().send(msg::Event_ButtonMap_Click); }

}  // namespace game
