#pragma once
// Stand-ins the tests put in place of a real module, under its name and path, to play a part of
// the game alone: an empty Init and Load, and for a room a scene object on the rooms hub with a
// plain backdrop. Entering it writes one debug-log line naming it; a test-bot run ends there (the
// bot has nothing to play in it), naming the last event done. A stand-in chapter is a chapter
// start with its start room alone, so that a chapter's end can hand over to it.
#include <memory>
#include <string>

#include "game/kit/chapter_module.hpp"
#include "game/core/runtime.hpp"

namespace engine {
class Engine;
}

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

// A chapter stood in for: its level, progress type and start room.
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

 protected:
  ChapterTables Tables() override { return StandInTables(desc().start_room); }
};

}  // namespace game
