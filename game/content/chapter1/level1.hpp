#pragma once
// The start of chapter 1, `level1`: the shared chapter start with the chapter's modules and tables.
#include "game/kit/chapter_module.hpp"

namespace game {

class Level1 : public ChapterModule {
 public:
  static constexpr const char* kPath = "assets/levels/level1/mod_level1";
  static constexpr const char* kName = "level1";
  static constexpr const char* kStartRoom = "rm_onhighway";
  static constexpr const char* kInventoryPath = "assets/levels/level1/mod_inventory1";
  static constexpr const char* kInventory = "inventory1";

  explicit Level1(Runtime& rt);
  // The chapter's tables (level1_tables.cpp).
  static ChapterTables ChapterTables1();

 protected:
  ChapterTables Tables() override { return ChapterTables1(); }
};

}  // namespace game
