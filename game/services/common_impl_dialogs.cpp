// The game services' records in the registry of standard dialogs.
#include "game/services/common_impl.hpp"
#include "game/core/common.hpp"
#include "game/core/dialogs/options_dialogs.hpp"

namespace game {

// Fills the dialog registry at level start. The `custom` and `help` records are replaced whole,
// dropping earlier handlers, while `common` only gains an action. The handlers capture this
// object, so they must not run after it is destroyed.
void CommonImpl::AddDialogRecords() {
  Common& c = common();
  c.options_dialogs().slider_width = kSliderWidth;
  c.dialog["custom"] = DialogTable{};
  c.dialog["custom"].Open = [this](const std::string&, engine::Point) { custom_gamemode().DialogCustomOpen(); };
  c.dialog["help"] = DialogTable{};
  c.dialog["help"].Open = [this](const std::string&, engine::Point) { dialog_windows().DialogHelpOpen(); };
  c.dialog["common"].actions["ThxPlaying"] = [this] { dialog_windows().DialogCommonThxPlaying(); };
}

}  // namespace game
