#pragma once
// Chapter 3's inventory module in a small chapter over the chapter's own event list, with the
// bridge as a fixture room. The graveyard and the bridge, which hand over the composites and
// their parts, are stood in for: the fixture gives them as their pick-up handlers will, and the
// lighter's drop on the lantern runs through RunPart, as the graveyard's drop of the lighter will.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chapter/complex_window.hpp"
#include "game/kit/chapter_sounds.hpp"
#include "game/content/chapter3/inventory3/inventory3.hpp"
#include "game/content/chapter3/level3.hpp"

namespace inventory3_test {

inline constexpr game::ChapterSounds kSfx{3};
inline constexpr const char* kRoom = game::Level3::kStartRoom;

inline const std::vector<complextest::Giver> kGivers = {
    {"get_tie", "inv_tie", true},
    {"get_bentbranch", "inv_bentbranch", false, nullptr, "inv_tie_star_light"},
    {"get_oldlantern", "inv_oldlantern", true},
    {"get_lens", "inv_lens", false, nullptr, "inv_oldlantern_star_light"},
    {"get_kerosene", "inv_kerosene", false, nullptr, "inv_oldlantern_star_light"},
    {"get_lvl3lighter", "inv_lvl3lighter", false},
    {"use_flaregun", "inv_emptyflaregun", true},
    {"get_flare", "inv_flare", false, nullptr, "inv_emptyflaregun_star_light"},
    {"get_brokenpump", "inv_brokenpump", true},
    {"get_pumppedal", "inv_pumppedal", false, nullptr, "inv_brokenpump_star_light"},
    {"get_snowball", "inv_snowball", true},
    {"get_lvl3pin", "inv_lvl3pin", false, nullptr, "inv_snowball_star_light"},
    {"get_vialwithdarkliquid", "inv_vialwithdarkliquid", true},
    {"get_corkscrew", "inv_corkscrew", false, nullptr, "inv_vialwithdarkliquid_star_light"}};

struct Composites : complextest::ComplexWindow {
  void boot() {
    Boot({.level = game::Level3::kName,
          .inventory_path = game::Inventory3::kPath,
          .rooms = {kRoom},
          .events = game::Level3::ChapterTables3().progress_names,
          .givers = kGivers},
         Sounds());
  }

  game::Inventory3& inv() { return *E().modules().get<game::Inventory3>(game::Inventory3::kName); }
  bool playing(const std::string& sfx) { return E().sound().is_playing(kSfx.Sfx(sfx)); }
  void lighter(double then = 5) {
    ASSERT_TRUE(inv().RunPart(game::Inventory3::kLighterStep));
    h->advance(then);
  }

  static std::vector<std::string> Sounds() {
    std::vector<std::string> s = {game::ChapterInventory::kTakeSound};
    for (const char* n : {"aud_clk_untie", "aud_use_bentbranch", "aud_inv_bentbranch_make", "aud_xx_inv_tie",
                          "aud_clk_openlantern", "aud_clk_brokenlens", "aud_use_lens", "aud_use_kerosene",
                          "aud_use_lvl3lighter2", "aud_inv_close_light", "aud_xx_inv_oldlantern_cover",
                          "aud_xx_inv_oldlantern_wick", "aud_xx_inv_oldlantern_kerosenecap", "aud_use_flare",
                          "aud_clk_removeoldspring", "aud_use_pumppedal", "aud_use_spring", "aud_use_lvl3pin",
                          "aud_use_corkscrew", "aud_xx_inv_emptyflaregun", "aud_xx_inv_brokenpump",
                          "aud_xx_inv_snowball", "aud_xx_inv_vialwithdarkliquid"})
      s.push_back(kSfx.Sfx(n));
    return s;
  }
};

}  // namespace inventory3_test
