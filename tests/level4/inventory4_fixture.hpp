#pragma once
// Chapter 4's inventory module in a small chapter over the chapter's own event list, with the
// farm yard as a fixture room. The rooms that hand over the composites and their parts are stood
// in for: the fixture gives them as their pick-up handlers will (the star lights included), and
// the flint's and the cobblestone's steps run through RunPart, as their owning rooms' drops will.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chapter/complex_window.hpp"
#include "game/kit/chapter_sounds.hpp"
#include "game/content/chapter4/inventory4/inventory4.hpp"
#include "game/content/chapter4/level4.hpp"

namespace inventory4_test {

inline constexpr game::ChapterSounds kSfx{4};
inline constexpr const char* kRoom = game::Level4::kStartRoom;

inline const std::vector<complextest::Giver> kGivers = {
    {"get_lvl4bottle", "inv_lvl4bottle", true},
    {"get_handkerchief", "inv_handkerchief", false, nullptr, "inv_lvl4bottle_star_light"},
    {"get_flint", "inv_flint", false, nullptr, "inv_lvl4bottle_star_light"},
    {"get_brokenfigurine", "inv_brokenfigurine", true},
    {"get_lvl4glue", "inv_lvl4glue", false, nullptr, "inv_brokenfigurine_star_light"},
    {"get_figurinepart", "inv_figurinepart", false, nullptr, "inv_brokenfigurine_star_light"},
    {"get_childgun", "inv_childgun", true, nullptr, "inv_childgun_star_light"},
    {"get_ammo", "inv_ammo", false, nullptr, "inv_childgun_star_light"},
    {"get_familyalbum", "inv_familyalbum", true},
    {"get_bedsheets", "inv_bedsheets", true, nullptr, "inv_bedsheets_star_light"},
    {"get_woodenplanks", "inv_woodenplanks", true},
    {"get_cobblestone", "inv_cobblestone", false, nullptr, "inv_woodenplanks_star_light"},
    {"get_fireproofliquid", "inv_fireproofliquid", false, nullptr, "inv_woodenplanks_star_light"}};

// The seal's three parts share one icon, redrawn on each; the album's light comes with the third.
inline void SealParts(game::GameModule& level) {
  for (int i = 1; i <= 3; ++i)
    level.cmn().AddSubscriber("get_sealpart" + std::to_string(i), [&level] {
      auto* ui = level.module<game::Interface>("interface");
      ui->inventory().InventoryItemAdd("inv_sealpart", "");
      level.cmn().input_lock().GetMultyObject("sealpart", 3);
      if (level.cmn().input_lock().CheckMultiObject("sealpart", 3))
        level.eng().scene().set_prop("inv_familyalbum_star_light", "alpha", 1);
    }, "instant");
}

struct Composites : complextest::ComplexWindow {
  void boot() {
    Boot({.level = game::Level4::kName,
          .inventory_path = game::Inventory4::kPath,
          .rooms = {kRoom},
          .events = game::Level4::ChapterTables4().progress_names,
          .givers = kGivers,
          .more = SealParts,
          .progress = "ext"},
         Sounds());
  }

  game::Inventory4& inv() { return *E().modules().get<game::Inventory4>(game::Inventory4::kName); }
  void call(const std::string& op, const engine::Args& args = {}, double then = 5) {
    E().modules().call(game::Inventory4::kName, op, args);
    h->advance(then);
  }
  bool playing(const std::string& sfx) { return E().sound().is_playing(kSfx.Sfx(sfx)); }
  void run(const std::string& step, double then = 5) {
    ASSERT_TRUE(inv().RunPart(step)) << step;
    h->advance(then);
  }
  // A step of a table: "get_x" a room's pick-up, "run:<step>" an owning room's drop, "open:<x>"
  // the icon's click, "item>place" a drop, else a click on the object.
  void act(const std::string& step) {
    if (step.rfind("get_", 0) == 0) return take(step);
    if (step.rfind("run:", 0) == 0) return run(step.substr(4));
    if (step.rfind("open:", 0) == 0) return open_window(step.substr(5));
    if (const auto cut = step.find('>'); cut != std::string::npos) return drop(step.substr(0, cut), step.substr(cut + 1));
    click(step);
  }
  void act(const std::vector<std::string>& steps) {
    for (const std::string& s : steps) {
      SCOPED_TRACE(s);
      act(s);
    }
  }

  static std::vector<std::string> Sounds() {
    std::vector<std::string> s = {game::ChapterInventory::kTakeSound};
    for (const char* n :
         {"aud_use_handkerchief", "aud_use_flint2", "aud_inv_lvl4bottle_fire", "aud_xx_inv_lvl4bottle",
          "aud_use_lvl4glue", "aud_use_figurinepart", "aud_inv_brokenfigurine_glue", "aud_xx_inv_brokenfigurine",
          "aud_clk_opengun", "aud_use_ammo", "aud_use_sealpart", "aud_clk_turnpages", "aud_xx_inv_familyalbum",
          "aud_clk_tieintorope", "aud_use_cobblestone2", "aud_use_fireproofliquid", "aud_inv_woods_put_stuff",
          "aud_xx_inv_woodenplanks"})
      s.push_back(kSfx.Sfx(n));
    return s;
  }
};

}  // namespace inventory4_test
