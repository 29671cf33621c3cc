#pragma once
// A stand-in for a module that is not built yet, under its real name and path: an empty Init
// and Load, and for a room a scene object on the rooms hub with a plain backdrop. Entering it
// writes one debug-log line naming it; a test-bot run ends there (the bot has nothing to play
// in it), naming the last event done. A stand-in for a scene or mini-game may carry the hint
// record of its win event, so the hint (and the bot) still lead to its door.
#include <memory>
#include <optional>
#include <string>

#include "game/levels/chapter/chapter_module.hpp"
#include "game/shared/hint_record.hpp"
#include "game/shared/runtime.hpp"

namespace engine {
class Engine;
}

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

// A chapter that is not built yet: its level, progress type and start room.
struct StandInChapter {
  const char* level;
  const char* prg_type;
  const char* start_room;
};

// The stand-in start of such a chapter: the shared chapter start with its start room alone
// (itself a stand-in), so that the previous chapter's end can hand over to it and a profile
// continued in the chapter comes up in its start room.
class PlaceholderChapter : public ChapterModule {
 public:
  PlaceholderChapter(Runtime& rt, const StandInChapter& chapter);
  static ChapterTables StandInTables(const std::string& start_room);
  // Registers the chapter's start and the stand-in of its start room, unless real ones are there.
  static void Register(engine::Engine& engine, const std::shared_ptr<Runtime>& rt, const StandInChapter& chapter);

 protected:
  ChapterTables Tables() override { return StandInTables(desc().start_room); }
};

}  // namespace game
