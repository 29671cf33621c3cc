#pragma once
// What follows the answer to a tutorial box: the tutorial is marked done, its box closes, what
// it changed comes back, and the next tutorial of its chain shows; declining ends the chapter's
// tutorials.
#include <string>

#include "game/levels/common/service_component.hpp"

namespace game {

class TutorialChain : public ServiceComponent {
 public:
  explicit TutorialChain(CommonImpl& owner);

  // button_id: "yes", "no", "some" (the opening question), "ok", "skip", or "empty" (closed by
  // the caller without a button).
  void Tutorial_Click(const std::string& button_id);
};

}  // namespace game
