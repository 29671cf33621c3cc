/*
 * Holds a pause value and a list of held-back entries, and answers completion, check and timing
 * calls with a debug line naming the call and its argument.
 */
#include "game/levels/common/achievements.hpp"

#include "engine/services.hpp"

namespace game {

// Placeholder bodies: the achievement rules are being built; until then each call is logged.
Achievements::Achievements(CommonImpl& owner) : ServiceComponent(owner) {}

void Achievements::AchievInit() {
  pause_achiev = 0;
  paused_achiev_tab.clear();
}
// Calls do not add up: after two calls with 1, a single 0 brings the value back to 0.
void Achievements::PauseAchiev(int n) { pause_achiev = n; }
void Achievements::CompleteAchiev(const std::string& id) { eng().log().debug("CompleteAchiev: " + id + " (not built yet)"); }
void Achievements::CheckAchiev(const std::string& kind) { eng().log().debug("CheckAchiev: " + kind + " (not built yet)"); }
void Achievements::StartTimePassing(const std::string& scene) { eng().log().debug("StartTimePassing: " + scene + " (not built yet)"); }
void Achievements::EndTimePassing(const std::string& scene) { eng().log().debug("EndTimePassing: " + scene + " (not built yet)"); }
void Achievements::StopwatchHoStart() {}
void Achievements::StopwatchHoEnd() {}
void Achievements::StopwatchHoClose() {}

}  // namespace game
