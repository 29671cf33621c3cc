/*
 * Exposes the back press by name and offers a list search that counts from 1.
 */
#include "game/levels/common/back_button.hpp"

#include <algorithm>

#include "game/levels/common/common_impl.hpp"

namespace game {

BackButton::BackButton(CommonImpl& owner) : ServiceComponent(owner) {
  expose("AndroidBackPressed", &BackButton::AndroidBackPressed);
}

void BackButton::AndroidBackPressed() { eng().log().debug("AndroidBackPressed: not available yet"); }

int BackButton::FindIndexAndroid(const std::vector<std::string>& list, const std::string& text) {
  const auto it = std::find(list.begin(), list.end(), text);
  // Adding 1 keeps 0 free for an absent text: in {"a", "b"}, "b" gives 2 and "c" gives 0.
  return it == list.end() ? 0 : static_cast<int>(it - list.begin()) + 1;
}

}  // namespace game
