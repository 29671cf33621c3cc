#pragma once
// Records the hooks the core calls on the game services, with their arguments as a text call
// would pass them, and forwards every call to the services registered before it.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/core/runtime.hpp"

namespace harness {

using HookLog = std::map<std::string, std::vector<engine::Args>>;

// Puts a recorder in front of the running start's game services (they must be registered) and
// answers its log, by hook name. The recorder lives as long as the start.
std::shared_ptr<HookLog> RecordHooks(game::Runtime& rt);

}  // namespace harness
