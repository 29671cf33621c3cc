#pragma once
// The start of chapter 2, `level2`: the shared chapter start with the chapter's modules and tables.
#include "game/kit/chapter_module.hpp"

namespace game {

class Level2 : public ChapterModule {
 public:
  static constexpr const char* kPath = "assets/levels/level2/mod_level2";
  static constexpr const char* kName = "level2";
  static constexpr const char* kStartRoom = "rm_neartown";
  static constexpr const char* kInventoryPath = "assets/levels/level2/mod_inventory2";
  static constexpr const char* kInventory = "inventory2";

  explicit Level2(Runtime& rt);
  // The chapter's tables (level2_tables.cpp).
  static ChapterTables ChapterTables2();

 protected:
  ChapterTables Tables() override { return ChapterTables2(); }
  // The map button comes up with the chapter.
  void AfterStart() override;
};

}  // namespace game
