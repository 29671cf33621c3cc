// Facades of the tooltip popup.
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
  eng().modules().call(kPopup, "Show", args);
}

void Interface::PopupHide() { eng().modules().call(kPopup, "Hide"); }

}  // namespace game
