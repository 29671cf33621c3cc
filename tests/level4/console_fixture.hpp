#pragma once
// Chapter 4's game console and broken eyepiece in a small chapter over the chapter's own event
// list: the rooms that hand over the composites and their parts are stood in for by their
// pick-ups, given as the rooms' handlers give them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chapter/complex_window.hpp"
#include "game/kit/chapter_sounds.hpp"
#include "game/content/chapter4/inventory4/inventory4.hpp"
#include "game/content/chapter4/level4.hpp"

namespace console_test {

inline constexpr game::ChapterSounds kSfx{4};

inline const std::vector<complextest::Giver> kGivers = {
    {"get_gameconsole", "inv_gameconsole", true, nullptr, "inv_gameconsole_star_light"},
    {"get_batteries", "inv_batteries", false, nullptr, "inv_gameconsole_star_light"},
    {"get_gameconsolebutton", "inv_gameconsolebutton", false, nullptr, "inv_gameconsole_star_light"},
    {"get_brokeneyepiece", "inv_brokeneyepiece", true},
    {"get_coloredglass1", "inv_coloredglass", false},
    {"get_coloredglass2", "inv_coloredglass", false},
    {"get_coloredglass3", "inv_coloredglass", false},
    {"get_coloredglass4", "inv_coloredglass", false, nullptr, "inv_brokeneyepiece_star_light"},
    {"get_lvl4thread", "inv_lvl4thread", false, nullptr, "inv_brokeneyepiece_star_light"},
    {"get_photowithsecret", "inv_photowithsecret", false, nullptr, "inv_brokeneyepiece_star_light"}};

struct Composites4 : complextest::ComplexWindow {
  void boot() {
    Boot({.level = game::Level4::kName,
          .inventory_path = game::Inventory4::kPath,
          .rooms = {game::Level4::kStartRoom},
          .events = game::Level4::ChapterTables4().progress_names,
          .givers = kGivers,
          .progress = "ext"},
         // Advanced mode: no tutorials over the close-ups.
         Sounds(), {}, {{"gamemode", 1}});
  }

  game::Inventory4& inv() { return *E().modules().get<game::Inventory4>(game::Inventory4::kName); }
  int count(const std::string& item) { return bar().GetCount(item); }
  bool exists(const std::string& o) { return scene().exists(o); }
  bool takes(const std::string& o) { return exists(o) && flag(o, "input"); }
  bool playing(const std::string& sfx) { return E().sound().is_playing(kSfx.Sfx(sfx)); }
  double star(const std::string& x) {
    const std::string o = "inv_" + x + "_star_light";
    return exists(o) ? num(o, "alpha") : -1;
  }
  engine::Json record(const std::string& win) { return h->get("/progress/ext/" + win); }
  engine::Json& saved_record(const std::string& win) { return h->vy_global()["progress"]["ext"][win]; }
  void click(const std::string& o, double then = 5) {
    ASSERT_TRUE(h->click(o)) << o;
    h->advance(then);
  }
  void call(const std::string& op, const engine::Args& args = {}, double then = 5) {
    E().modules().call(game::Inventory4::kName, op, args);
    h->advance(then);
  }
  // Opens the close-up as a click on its icon does (the item's own opener).
  void open(const std::string& x) {
    call("opn_" + x, {}, 0.6);
    ASSERT_EQ(shown(), "inv_complex_" + x);
  }
  // A chapter load, the sounds given their lengths again.
  void reload() { restart(); }

  static std::vector<std::string> Sounds() {
    std::vector<std::string> s = {game::ChapterInventory::kTakeSound};
    for (const char* n : {"aud_clk_openconsolecover", "aud_use_batteries", "aud_use_gameconsolebutton",
                          "aud_mmg_golem_take", "aud_mmg_golem_drop", "aud_mmg_golem_1", "aud_mmg_golem_2",
                          "aud_mmg_golem_3", "aud_mmg_golem_4", "aud_mmg_golem_5", "aud_mmg_golem_6", "aud_mmg_golem_7",
                          "aud_mmg_golem_win", "aud_use_coloredglass", "aud_use_lvl4thread", "aud_use_photowithsecret",
                          "aud_mmg_glass_in", "aud_mmg_glass_out", "aud_mmg_glass_win",
                          "aud_xx_inv_brokeneyepiece_lenses", "aud_xx_inv_brokeneyepiece_sidepiece"})
      s.push_back(kSfx.Sfx(n));
    return s;
  }
};

}  // namespace console_test
