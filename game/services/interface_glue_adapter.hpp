#pragma once
// The interface glue's side of the core's InterfaceGlue (game/core/game_services.hpp): an
// adapter that finds `interface_impl` at every call and forwards to it.
#include "game/core/runtime.hpp"

namespace game {

// Registers the adapter in the running start's Context, where none is registered yet; the
// interface glue calls it when it loads.
void RegisterInterfaceGlue(Runtime& rt);

}  // namespace game
