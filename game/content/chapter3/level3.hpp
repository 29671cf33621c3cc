#pragma once
// The start of chapter 3, `level3`: the shared chapter start with the chapter's modules and tables.
#include <array>

#include "game/kit/chapter_module.hpp"

namespace game {

class Level3 : public ChapterModule {
 public:
  static constexpr const char* kPath = "assets/levels/level3/mod_level3";
  static constexpr const char* kName = "level3";
  static constexpr const char* kStartRoom = "rm_lvl3bridge";
  static constexpr const char* kInventoryPath = "assets/levels/level3/mod_inventory3";
  static constexpr const char* kInventory = "inventory3";
  // The chapter's beginning (the start room's): the items it hands over and the first global task.
  static constexpr const char* kBeginEvent = "beg_level3";
  static constexpr std::array<const char*, 4> kStartItems = {"inv_lvl3whiskeybottle", "inv_oddcrystal",
                                                             "inv_strawdoll1", "inv_lvl3sealofpast"};
  static constexpr int kFirstGlobalTask = 21;

  explicit Level3(Runtime& rt);
  // The chapter's tables (level3_tables.cpp).
  static ChapterTables ChapterTables3();

 protected:
  ChapterTables Tables() override { return ChapterTables3(); }
  // The map button comes up with the chapter.
  void AfterStart() override;
};

}  // namespace game
