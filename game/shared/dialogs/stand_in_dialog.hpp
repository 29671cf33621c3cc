#pragma once
// A dialog whose behaviour is not built yet: its window opens, its opening is only logged, and
// any of its buttons closes it, so the player is never left in front of it.
#include <string>

namespace game {

class Common;

void AddStandInDialog(Common& common, const std::string& name, bool has_close = true);

}  // namespace game
