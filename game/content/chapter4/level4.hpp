#pragma once
// The start of the bonus chapter, `level4`: the shared chapter start under the progress type
// "ext" with the chapter's modules and tables.
#include "game/kit/chapter_module.hpp"

namespace game {

class Level4 : public ChapterModule {
 public:
  static constexpr const char* kPath = "assets/levels/level4/mod_level4";
  static constexpr const char* kName = "level4";
  static constexpr const char* kPrgType = "ext";
  static constexpr const char* kStartRoom = "rm_onfarm";
  static constexpr const char* kInventoryPath = "assets/levels/level4/mod_inventory4";
  static constexpr const char* kInventory = "inventory4";
  // The chapter's beginning (the start room's): the farm open on the map and the first global task.
  static constexpr const char* kBeginEvent = "beg_level4";
  static constexpr int kFirstGlobalTask = 40;

  explicit Level4(Runtime& rt);
  // The chapter's tables (level4_tables.cpp).
  static ChapterTables ChapterTables4();

 protected:
  ChapterTables Tables() override { return ChapterTables4(); }
  // The map button comes up with the chapter.
  void AfterStart() override;
};

}  // namespace game
