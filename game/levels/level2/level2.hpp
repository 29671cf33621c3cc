#pragma once
// A stand-in start of chapter 2, `level2`, until the chapter is built, so that the end of
// chapter 1 can hand over to it and a profile continued there comes up in its start room.
#include <memory>

#include "game/levels/chapter/placeholder_room.hpp"

namespace game {

class Level2 : public PlaceholderChapter {
 public:
  static constexpr const char* kPath = "assets/levels/level2/mod_level2";
  static constexpr const char* kName = "level2";
  static constexpr const char* kStartRoom = "rm_neartown";
  static constexpr StandInChapter kChapter = {kName, "std", kStartRoom};

  explicit Level2(Runtime& rt) : PlaceholderChapter(rt, kChapter) {}
};

// Registers the chapter's start and a stand-in for its start room.
void RegisterLevel2(engine::Engine& engine, const std::shared_ptr<Runtime>& rt);

}  // namespace game
