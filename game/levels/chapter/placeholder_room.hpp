#pragma once
// A stand-in for a module that is not built yet, under its real name and path: an empty Init
// and Load, and for a room a scene object on the rooms hub with a plain backdrop. Entering it
// writes one debug-log line naming it; a test-bot run ends there (the bot has nothing to play
// in it), naming the last event done.
#include <string>

#include "game/shared/runtime.hpp"

namespace game {

class PlaceholderModule : public GameModule {
 public:
  enum class Kind { Room, Plain };
  PlaceholderModule(Runtime& rt, std::string name, Kind kind);

  static std::string BackdropOf(const std::string& room) { return room + "_placeholder_backdrop"; }
  static constexpr const char* kBotRunEnd = "autobot: the run ends in the placeholder room ";

 private:
  void Open();
};

}  // namespace game
