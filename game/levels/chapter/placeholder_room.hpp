#pragma once
// A stand-in for a module that is not built yet, under its real name and path: an empty Init
// and Load, and for a room a scene object on the rooms hub with a plain backdrop. Entering it
// writes one debug-log line naming it; a test-bot run ends there (the bot has nothing to play
// in it), naming the last event done. A stand-in for a scene or mini-game may carry the hint
// record of its win event, so the hint (and the bot) still lead to its door.
#include <optional>
#include <string>

#include "game/shared/hint_record.hpp"

#include "game/shared/runtime.hpp"

namespace game {

class PlaceholderModule : public GameModule {
 public:
  enum class Kind { Room, Plain };
  struct WinHint {
    std::string event;
    HintRecord record;
  };
  PlaceholderModule(Runtime& rt, std::string name, Kind kind, std::optional<WinHint> win_hint = std::nullopt);

  // Writes the win event's hint record into the chapter's tables.
  void Init() override;

  static std::string BackdropOf(const std::string& room) { return room + "_placeholder_backdrop"; }
  static constexpr const char* kBotRunEnd = "autobot: the run ends in the placeholder room ";

 private:
  void Open();
  std::optional<WinHint> win_hint_;
};

}  // namespace game
