/*
 * Puts the play-choice and game-mode dialogs into the shared dialog table, each with a Close, and
 * keeps a reference to a Common that must outlive it.
 */
#include "game/shared/dialogs/play_dialogs.hpp"

#include "game/shared/common.hpp"
#include "game/shared/dialogs/stand_in_dialog.hpp"

namespace game {

PlayDialogs::PlayDialogs(Common& common) : common_(common) {}

void PlayDialogs::Register() {
  AddStandInDialog(common_, "playchoice");
  AddStandInDialog(common_, "gamemode");
}

void PlayDialogs::GameModeCheckDown(const std::string& mode) {
  common_.eng().log().debug("dialog gamemode: lighting '" + mode + "' is not available yet");
}

}  // namespace game
