#pragma once
// The phone back button: one press closes or leaves whatever is on top.
#include <string>
#include <vector>

#include "game/levels/common/service_component.hpp"

namespace game {

class BackButton : public ServiceComponent {
 public:
  explicit BackButton(CommonImpl& owner);

  void AndroidBackPressed();
  // The position of text in the list, from 1; 0 when absent.
  static int FindIndexAndroid(const std::vector<std::string>& list, const std::string& text);
};

}  // namespace game
