// Facades of the tooltip popup; each does nothing (a debug line) while the popup is not loaded.
#include "game/shared/interface/interface.hpp"

namespace game {

namespace {
constexpr const char* kPopup = "int_popup";
constexpr std::size_t kPopupParams = 5;
}  // namespace

void Interface::PopupShow(const std::string& text, const std::vector<std::string>& params) {
  if (params.size() > kPopupParams)
    eng().log().debug("PopupShow: " + text + " takes at most five parameters; the rest are dropped");
  engine::Args args{text};
  for (std::size_t i = 0; i < kPopupParams; ++i) args.push_back(i < params.size() ? params[i] : std::string());
  if (!eng().modules().call(kPopup, "Show", args)) eng().log().debug("PopupShow: no popup for " + text);
}

void Interface::PopupHide() {
  if (!eng().modules().call(kPopup, "Hide")) eng().log().debug("PopupHide: no popup");
}

}  // namespace game
