#include "game/shared/dialogs/profile_dialogs.hpp"

#include "game/shared/common.hpp"
#include "game/shared/dialogs/stand_in_dialog.hpp"

namespace game {

ProfileDialogs::ProfileDialogs(Common& common) : common_(common) {}

void ProfileDialogs::Register() {
  AddStandInDialog(common_, "gdpr");
  AddStandInDialog(common_, "addprofile");
  // The profile dialog has no Close of its own: its OK button closes it.
  AddStandInDialog(common_, "profile", false);
}

}  // namespace game
