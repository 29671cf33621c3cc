#pragma once
// A stand-in start of chapter 2, `level2`, until the chapter is built: the shared chapter start
// with its start room alone (itself a stand-in), so that the end of chapter 1 can hand over to
// it and a profile continued in chapter 2 comes up in its start room.
#include "game/levels/chapter/chapter_module.hpp"

namespace engine {
class Engine;
}

namespace game {

class Level2 : public ChapterModule {
 public:
  static constexpr const char* kPath = "assets/levels/level2/mod_level2";
  static constexpr const char* kName = "level2";
  static constexpr const char* kStartRoom = "rm_neartown";

  explicit Level2(Runtime& rt);
  static ChapterTables ChapterTables2();

 protected:
  ChapterTables Tables() override { return ChapterTables2(); }
};

// Registers the chapter's start and a stand-in for each of its rooms.
void RegisterLevel2(engine::Engine& engine, const std::shared_ptr<Runtime>& rt);

}  // namespace game
