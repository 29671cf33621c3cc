/*
 * Construction only hands the panel to the CheaterPart base.
 */
#include "game/shared/cheater/cheater_console.hpp"

namespace game {

CheaterConsole::CheaterConsole(Cheater& panel) : CheaterPart(panel) {}

void CheaterConsole::Init() {}

}  // namespace game
