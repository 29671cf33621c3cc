/*
 * An otherwise empty room whose one exposed operation, Hide, sends the player on through the
 * core's room change.
 */
#include "game/levels/menu/rm_collectable.hpp"

#include "game/shared/common.hpp"
#include "game/shared/module_names.hpp"

namespace game {

RmCollectable::RmCollectable(Runtime& rt) : GameModule(kName, rt) { expose("Hide", &RmCollectable::Hide); }

void RmCollectable::Hide() { common().GotoRoom(common().GetCurrentRoom().value_or(module_name::kRmExtra)); }

}  // namespace game
