#pragma once
// Chapter 2's inventory module in a small chapter over the chapter's own event list, with the
// square before the archive as a fixture room. The rooms that give the composites and their
// parts are not built yet: the fixture gives them as their pick-up handlers will, and the
// cutters' drop on the burnt gun runs through RunPart, as the square's drop of the cutters will.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chapter/complex_window.hpp"
#include "game/kit/chapter_sounds.hpp"
#include "game/content/chapter2/inventory2/inventory2.hpp"
#include "game/content/chapter2/level2.hpp"

namespace inventory2_test {

inline constexpr game::ChapterSounds kSfx{2};
inline constexpr const char* kRoom = "rm_neararchive";

inline const std::vector<complextest::Giver> kGivers = {
    {"win_shot", "inv_burntgun", true},
    {"get_cutters", "inv_cutters", false, nullptr, "inv_burntgun_star_light"},
    {"get_paper", "inv_paper", true},
    {"get_wicks", "inv_wicks", false, nullptr, "inv_paper_star_light"},
    {"get_glue", "inv_glue", false, nullptr, "inv_paper_star_light"},
    {"get_selfiestick", "inv_selfiestick", true},
    {"get_strings", "inv_strings", false, nullptr, "inv_selfiestick_star_light"},
    {"get_dreamcatcher", "inv_dreamcatcher", false, nullptr, "inv_selfiestick_star_light"},
    {"get_unfinishedfigurine", "inv_unfinishedfigurine", true},
    {"get_figurineleg", "inv_figurineleg", false, nullptr, "inv_unfinishedfigurine_star_light"},
    {"get_figurinehand", "inv_figurinehand", false, nullptr, "inv_unfinishedfigurine_star_light"},
    {"get_russiandoll", "inv_russiandoll", true},
    {"get_nailfile", "inv_nailfile", false, nullptr, "inv_russiandoll_star_light"},
    {"get_ingredientlist", "inv_ingredientlist", true}};

struct Composites : complextest::ComplexWindow {
  // saved: top-level fields of the saved state (the game mode and its custom switches).
  void boot(const engine::Json& saved = engine::Json::object()) {
    Boot({.level = game::Level2::kName,
          .inventory_path = game::Inventory2::kPath,
          .rooms = {kRoom},
          .events = game::Level2::ChapterTables2().progress_names,
          .givers = kGivers,
          // The memorial's own use of the cutters: they leave once their other use is done too.
          .more =
              [](game::GameModule& level) {
                level.cmn().AddSubscriber("use_cutters1", [&level] {
                  if (level.cmn().flags().IsEventDone(game::Inventory2::kCuttersStep))
                    level.module<game::Interface>("interface")->inventory().InventoryItemRemove("inv_cutters");
                }, "instant");
              }},
         Sounds(), {}, saved);
  }

  game::Inventory2& inv() { return *E().modules().get<game::Inventory2>(game::Inventory2::kName); }
  bool playing(const std::string& sfx) { return E().sound().is_playing(kSfx.Sfx(sfx)); }
  // The alpha of the icon's glow; -1 once the icon has left with its item.
  double glow(const std::string& x) {
    const std::string o = "inv_" + x + "_star_light";
    return exists(o) ? num(o, "alpha") : -1;
  }
  void open(const std::string& x) { open_window(x); }

  static std::vector<std::string> Sounds() {
    std::vector<std::string> s = {game::ChapterInventory::kTakeSound};
    for (const char* n : {"aud_clk_takeoutmagazine", "aud_clk_takeoutbullets", "aud_use_cutters2", "aud_xx_inv_burntgun",
                          "aud_clk_tearpaper", "aud_use_wicks", "aud_use_glue", "aud_use_blankammo",
                          "aud_inv_paper_make_crackers", "aud_xx_inv_paper", "aud_use_strings", "aud_use_dreamcatcher",
                          "aud_inv_dreamcatcher_make", "aud_xx_inv_selfiestick", "aud_use_figurineleg", "aud_use_figurinehand",
                          "aud_xx_inv_unfinishedfigurine", "aud_use_nailfile", "aud_clk_takeoutrussiandolls",
                          "aud_inv_russiandoll_together", "aud_xx_inv_russiandoll"})
      s.push_back(kSfx.Sfx(n));
    return s;
  }
};

}  // namespace inventory2_test
