#pragma once
// The game layer's side of the core's interfaces (game/core/game_services.hpp): adapters that
// find `common_impl`, `port`, `room_impl` and `subroom_impl` at every call and forward to them.
#include "game/core/runtime.hpp"

namespace game {

// Registers the adapters in the running start's Context, where none is registered yet; the game
// services call it when they load.
void RegisterGameServices(Runtime& rt);

}  // namespace game
