/*
 * The constructor passes the panel on to its CheaterPart base.
 */
#include "game/shared/cheater/cheater_lists.hpp"

namespace game {

CheaterLists::CheaterLists(Cheater& panel) : CheaterPart(panel) {}

void CheaterLists::Init() {}

}  // namespace game
