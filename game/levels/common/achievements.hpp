#pragma once
// Achievements: counting up the saved achievements, holding their notices back while a scene
// plays its win, and the time and no-skip / no-hint rules that judge how a hidden-object scene or
// a mini-game was won.
#include <string>
#include <vector>

#include "game/levels/common/service_component.hpp"

namespace game {

class Achievements : public ServiceComponent {
 public:
  explicit Achievements(CommonImpl& owner);

  // 0: notices show at once; any other value holds them back. 0 shows the queued ones.
  void PauseAchiev(int n);
  // Counts the achievement up and shows or queues its notice.
  void CompleteAchiev(const std::string& id);
  // "mg": the five no-skip achievements; "ho": the five no-hint achievements.
  void CheckAchiev(const std::string& kind);
  // A timed scene ("ho_<h>" or "mg_<m>") is entered / won.
  void StartTimePassing(const std::string& scene);
  void EndTimePassing(const std::string& scene);
  // The find stopwatch of the hidden-object scene on screen.
  void StopwatchHoStart();
  void StopwatchHoEnd();
  void StopwatchHoClose();

  // Run-time state, reset at every level start.
  int pause_achiev = 0;
  std::vector<std::string> paused_achiev_tab;
  // Level start: no pause, nothing queued.
  void AchievInit();
};

}  // namespace game
