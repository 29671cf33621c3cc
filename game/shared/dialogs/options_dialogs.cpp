/*
 * Puts the options and screen-mode dialogs into the shared dialog table and handles the three link
 * buttons. The table is keyed by dialog name, so registering again replaces the earlier entries.
 * The object keeps only a reference to its Common, which therefore has to outlive it.
 */
#include "game/shared/dialogs/options_dialogs.hpp"

#include "engine/services.hpp"
#include "game/shared/common.hpp"
#include "game/shared/dialogs/stand_in_dialog.hpp"

namespace game {

OptionsDialogs::OptionsDialogs(Common& common) : common_(common) {}

void OptionsDialogs::Register() {
  AddStandInDialog(common_, "options");
  AddStandInDialog(common_, "togglescreen");
}

void OptionsDialogs::Open(const std::string& sender) {
  common_.eng().log().debug("dialog options: refilling for '" + sender + "' is not available yet");
}

void OptionsDialogs::CheckSet(const std::vector<std::string>&) {}

void OptionsDialogs::TermsDown() {
  common_.button_click_sound();
  common_.eng().phone().open_link("terms");
}

void OptionsDialogs::SupportDown() {
  common_.button_click_sound();
  common_.eng().phone().open_link("support");
}

void OptionsDialogs::PolicyDown() {
  common_.button_click_sound();
  common_.eng().phone().open_link("privacy");
}

}  // namespace game
