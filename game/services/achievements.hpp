#pragma once
// Achievements: counting up the saved achievements, holding their notices back while a scene
// plays its win, and the time and no-skip / no-hint rules that judge how a hidden-object scene or
// a mini-game was won. All times are read from timers on the engine's clock.
//
// The visit timer "tmr_common_achiev" counts down 600 s from a timed scene's first entry; the
// saved list `start_room` of vy_global holds one record {scene, entries} per timed scene entered
// and not yet won, so a scene entered again (also after a restart of the game) earns no time
// achievement. The find stopwatch "tmr_<h>_object_achiev" of a hidden-object scene measures the
// time between finds; the intervals of the visit are `stopwatch`.
#include <functional>
#include <string>
#include <vector>

#include "engine/value.hpp"
#include "game/services/service_component.hpp"

namespace game {

class Achievements : public ServiceComponent {
 public:
  static constexpr const char* kVisitTimer = "tmr_common_achiev";
  static constexpr double kVisitTime = 600;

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

  // The rules a win runs (names without prefix): a puzzle won with `skip` 0 joins `noskipgames`
  // once and counts the no-skip achievements up; a hidden-object scene won without `is_hint`
  // joins `nohintho` once and counts the no-hint achievements up.
  void NoSkipRule(const std::string& puzzle);
  void NoHintRule(const std::string& scene);
  // What a hidden-object scene's HoComplete does for the achievements outside "secret": notices
  // held, the visit ended, the no-hint rule, and "win_<h>" unlocked for replay (`playedhops`).
  void HoSceneWon(const std::string& scene);

  // Run-time state, reset at every level start.
  int pause_achiev = 0;
  std::vector<std::string> paused_achiev_tab;
  // The run-time record: the seconds between consecutive finds in the current visit of a
  // hidden-object scene. Emptied at every level start and profile creation, never saved.
  std::vector<double> stopwatch;
  // Level start: no pause, nothing queued, the run-time record emptied.
  void AchievInit();
  void ClearRunRecord() { stopwatch.clear(); }

  // The saved count of an achievement (0 when it has no record).
  int Count(const std::string& id);

 private:
  // The saved record {count, seen, target} of a known achievement, rebuilt (logged) when it is
  // missing or damaged; null for an id the game does not know.
  engine::Json* AchievRecord(const std::string& id);
  void CompleteOnce(const std::string& id);
  void ShowAchiev(const std::string& id);
  // Saved lists and counters, put back to their start state (logged) when damaged.
  engine::Json& StartRooms();
  engine::Json& WinSet(const char* key);
  int HoCount();
  void SetHoCount(int n);
  // A saved win record under the progress type in play, or null.
  engine::Json* Record(const std::string& event);
  // The room on screen "ho_<h>" gives "tmr_<h>_object_achiev"; "" elsewhere.
  std::string StopwatchName();
};

}  // namespace game
