/*
 * Exposes two dialog operations by name when the component is constructed; each writes one debug
 * line to the engine log and changes no setting or scene object.
 */
#include "game/levels/common/custom_gamemode.hpp"

#include "game/levels/common/common_impl.hpp"

namespace game {

CustomGameMode::CustomGameMode(CommonImpl& owner) : ServiceComponent(owner) {
  expose("DialogCustomOpen", &CustomGameMode::DialogCustomOpen);
  expose("DialogCustomUpdate", &CustomGameMode::DialogCustomUpdate);
}

void CustomGameMode::DialogCustomOpen() { eng().log().debug("dialog custom: not available yet"); }

void CustomGameMode::DialogCustomUpdate() { eng().log().debug("DialogCustomUpdate: not available yet"); }

}  // namespace game
