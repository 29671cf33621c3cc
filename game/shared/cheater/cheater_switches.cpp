/*
 * Nothing is set up here beyond the base's panel link.
 */
#include "game/shared/cheater/cheater_switches.hpp"

namespace game {

CheaterSwitches::CheaterSwitches(Cheater& panel) : CheaterPart(panel) {}

void CheaterSwitches::Init() {}

}  // namespace game
