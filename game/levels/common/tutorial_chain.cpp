/*
 * Publishes Tutorial_Click on the table of `common_impl` when constructed; a call writes the
 * button id to the debug log.
 */
#include "game/levels/common/tutorial_chain.hpp"

#include "game/levels/common/common_impl.hpp"

namespace game {

TutorialChain::TutorialChain(CommonImpl& owner) : ServiceComponent(owner) {
  expose("Tutorial_Click", &TutorialChain::Tutorial_Click);
}

void TutorialChain::Tutorial_Click(const std::string& button_id) {
  eng().log().debug("Tutorial_Click " + button_id + ": not available yet");
}

}  // namespace game
