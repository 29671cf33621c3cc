// Dialog windows: the one way a standard dialog opens and closes.
#include "engine/services.hpp"
#include "game/shared/common.hpp"

namespace game {

// Placeholder: the window stack is not asked yet; the table's Open runs so callers see the dialog
// fill itself, and the opening is logged.
void Common::DialogWindowShow(const std::string& name, std::optional<std::string> param, bool from_cursor) {
  eng().log().debug("DialogWindowShow: " + name + " " + param.value_or("") + (from_cursor ? " (from cursor)" : ""));
  auto it = dialog.find(name);
  if (it != dialog.end() && it->second.Open) it->second.Open(param.value_or(""), {512, 384});
}

void Common::DialogWindowHide(const std::string& name) { eng().log().debug("DialogWindowHide: " + name); }

void Cmn::DialogWindowShow(const std::string& name, std::optional<std::string> param, bool from_cursor) {
  Common::Of(*rt).DialogWindowShow(name, std::move(param), from_cursor);
}

}  // namespace game
