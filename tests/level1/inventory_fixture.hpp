/*
 * Gives the tests of chapter 1's composite items one fixture that starts the game and reaches into
 * it. boot() passes the event names, the pick-ups and the sound names to the shared window
 * harness; the other helpers act on the engine it started, so boot() comes before them.
 */
#pragma once
// Chapter 1's inventory module in a small chapter: the town gates and the story scene as
// fixture rooms, and a level start that registers the chapter's widgets and loads inventory1
// before the chapter load, as the chapter start does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chapter/complex_window.hpp"
#include "game/content/chapter1/inventory1/inventory1.hpp"
#include "game/content/chapter1/level1_sounds.hpp"
#include "game/core/saved_state.hpp"

namespace inventory1_test {

// The tests also walk this list to collect which events are done, so an event left out here would
// go unnoticed there. Each event that kGivers names is listed too; results such as get_ladder have
// no giver, as they come out of a close-up.
inline const std::vector<std::string> kEvents = {
    "beg_fx",        "tutor_8",        "tutor_9",         "get_brokenladder", "get_nails1",
    "get_nails2",    "get_planks",     "get_clawhammer",  "use_nails",        "use_planks",
    "use_clawhammer3", "get_ladder",   "get_casewithsecret", "get_spinner1",  "get_spinner2",
    "use_spinner",   "clk_spinner1",   "clk_spinner2",    "clk_spinner3",     "get_skullamulet",
    "get_townmap",   "get_incompleteaddress", "use_incompleteaddress", "win_townmap",
    "get_policedepartmentaddress", "get_hook", "get_rope", "use_rope", "get_ropewithhook",
    "get_cannedfood", "get_sleepingdraught", "get_opener", "use_sleepingdraught", "use_opener",
    "get_sleepingcannedfood", "get_diary", "opn_story", "win_story"};

// What the rooms give, as their pick-up handlers do.
inline const std::vector<complextest::Giver> kGivers = {
    {"get_brokenladder", "inv_brokenladder", true}, {"get_nails1", "inv_nails", false, "nails"},
    {"get_nails2", "inv_nails", false, "nails"},    {"get_planks", "inv_planks"},
    {"get_clawhammer", "inv_clawhammer"},           {"get_casewithsecret", "inv_casewithsecret", true},
    {"get_spinner1", "inv_spinner", false, "spinner"}, {"get_spinner2", "inv_spinner", false, "spinner"},
    {"get_townmap", "inv_townmap", true},           {"get_incompleteaddress", "inv_incompleteaddress"},
    {"get_hook", "inv_hook", true},                 {"get_rope", "inv_rope"},
    {"get_cannedfood", "inv_cannedfood", true},     {"get_sleepingdraught", "inv_sleepingdraught"},
    {"get_opener", "inv_opener"},                   {"get_diary", "inv_diary", true}};

// Nothing here boots on its own: a test calls boot(), and one that loops over cases ends each with
// TearDown() before booting again. open() expects the close-up to be shut, because calling
// opn_townmap on an open map closes it and the check on shown() then fails. That check ends only
// open(), not the calling test.
struct ComplexItems : complextest::ComplexWindow {
  // mode: the saved game mode (0 casual, 1 advanced).
  void boot(int mode = 0) {
    harness::HarnessOptions o;
    o.cheater = cheater;
    o.extra_asset_roots = {harness::fixture("chapter")};
    Boot({.level = "level1",
          .inventory_path = game::Inventory1::kPath,
          .rooms = {"rm_neartowngates", "ho_story"},
          .events = kEvents,
          .givers = kGivers},
         kSounds, o, {{"gamemode", mode}});
  }

  // Looked up at each call, so after a second boot() it gives the module of the engine now
  // running.
  game::Inventory1& inv() { return *E().modules().get<game::Inventory1>("inventory1"); }
  bool playing(const std::string& sfx) { return E().sound().is_playing(game::level1::Sfx(sfx)); }
  void open(const std::string& x) {
    if (x == "brokenladder") E().modules().call("inventory1", "open_brokenladder");
    else if (x == "townmap") E().modules().call("inventory1", "opn_townmap");
    else return open_window(x);
    h->advance(0.6);
    ASSERT_EQ(shown(), "inv_complex_" + x);
  }

  // Set it before boot(), which copies it into the harness options; a later change has no effect
  // until the next boot().
  bool cheater = false;  // the developers' cheat mode, with the test bot
  inline static const std::vector<std::string> kSounds = [] {
    std::vector<std::string> s = {game::ChapterInventory::kTakeSound};
    for (const char* n : {"aud_use_nails", "aud_use_planks", "aud_use_clawhammer3", "aud_use_spinner",
                          "aud_use_incompleteaddress", "aud_use_rope", "aud_use_sleepingdraught", "aud_use_opener",
                          "aud_inv_cannedfood_use_pills", "aud_inv_cannedfood_take_pills", "aud_xx_inv_brokenladder",
                          "aud_inv_casewithsecret_open"})
      s.push_back(game::level1::Sfx(n));
    // Built once and shared by the tests: 13 names, kTakeSound as it stands and 12 passed through
    // Sfx(), the same mapping playing() uses.
    return s;
  }();
};

}  // namespace inventory1_test
