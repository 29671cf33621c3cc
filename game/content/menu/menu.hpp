#pragma once
// The menu level `menu`: registers the menu's widgets (the hint, info and reset buttons, the
// hidden-object panels, the bonus counters and the replay result window serve the replays and
// the secret room's challenges hosted here), sets up the secret room, the list of the events the
// replayable scenes mark and the relations table, starts through the core's menu loader (profile
// repair, the menu rooms, intro or main menu), then writes the project record.
#include <string>
#include <vector>

#include "game/core/runtime.hpp"

namespace game {

class Menu : public GameModule {
 public:
  static constexpr const char* kPath = "assets/levels/menu/mod_menu";
  // The menu rooms, in the order they are set up; the rate-and-feedback screen reads the main
  // menu's fields in its set-up, so it comes after it.
  static const std::vector<std::string> kRooms;
  // The progress events the replayable scenes mark, start or test while they run under the
  // progress type "secret": each needs a record there.
  static const std::vector<std::string> kReplayEvents;
  explicit Menu(Runtime& rt);
  // `param` is absent on a cold start and "game" when a chapter returns to the main menu.
  void Start(engine::Json param);
};

}  // namespace game
