#pragma once
// The ruins' hidden-object scene played by clicks and drags, in the story or in a replay: the
// items, the axe onto the flask's lock, the three clicks, the gas mask. `Ruins` is chapter 2
// continued on the road near the town with the scene not yet won.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/services/interface_impl.hpp"
#include "game/content/chapter2/ho_ruins/ho_ruins.hpp"
#include "game/widgets/int_itempanel.hpp"
#include "harness/harness.hpp"
#include "level2/chapter2_fixture.hpp"

namespace ruinstest {

using game::HoRuins;

// The items no action locks, in the panel's order: finding them in turn brings the later ones
// into the panel's window.
inline const std::vector<std::string> kOpenItems = {"boot", "chapelt", "comb", "helmet", "lizard", "pot", "scarf", "toy"};
// The locked items in the order the actions free them (axe, toaster, case, raven).
inline const std::vector<std::string> kLockedItems = {"flask", "diskette", "flashlight", "feather"};

inline bool takes_input(harness::Harness& h, const std::string& o) {
  return h.engine().scene().exists(o) && h.engine().scene().takes_input(h.engine().scene().find(o));
}

// Clicks an item and lets its flight to the panel end.
inline void find(harness::Harness& h, const std::string& item, double wait = 1.5) {
  ASSERT_TRUE(takes_input(h, HoRuins::Sprite(item))) << item;
  ASSERT_TRUE(h.click(HoRuins::Sprite(item))) << item;
  h.advance(wait);
}

// The axe dragged onto its place, and its cut.
inline void use_axe(harness::Harness& h) {
  ASSERT_TRUE(takes_input(h, HoRuins::kAxe));
  ASSERT_TRUE(h.drag(HoRuins::kAxe, HoRuins::kAxePlace));
  h.advance(1.5);
}

// The action of kActions[i] (0: the axe) and its animation.
inline void act(harness::Harness& h, std::size_t i) {
  if (i == 0) return use_axe(h);
  const char* place = HoRuins::kActions[i].place;
  ASSERT_TRUE(takes_input(h, place)) << place;
  ASSERT_TRUE(h.click(place)) << place;
  h.advance(1.5);
}

// Every stage-1 find and action: the panel turns to the gas mask.
inline void play_stage1(harness::Harness& h) {
  for (const std::string& item : kOpenItems) find(h, item);
  for (std::size_t i = 0; i < HoRuins::kActions.size(); ++i) act(h, i);
  for (const std::string& item : kLockedItems) find(h, item);
  h.advance(4);  // the panel's end, the gas mask's animation and the panel change
}

inline void find_gasmask(harness::Harness& h) {
  ASSERT_TRUE(takes_input(h, HoRuins::kGasMask));
  ASSERT_TRUE(h.click(HoRuins::kGasMask));
  h.advance(2.5);
}

struct Ruins : level2test::Chapter2 {
  using Chapter2::Chapter2;
  // A profile (advanced mode: no tutorials) stored on the road near the town, every event before
  // the scene's first action done; `more` adds or replaces records.
  void start(std::map<std::string, engine::Json> more = {}, const std::string& room = HoRuins::kExitRoom) {
    h->add_fresh_profile();
    h->vy_global()["gamemode"] = 1;
    auto all = DoneBefore("use_holvl2axe");
    for (auto& [ev, rec] : more) all[ev] = rec;
    store_events(all, room);
    enter_chapter();
  }
  // In through the near-town room's gate.
  void enter() {
    ASSERT_EQ(room_on_screen(), HoRuins::kExitRoom);
    ASSERT_TRUE(click(HoRuins::kHostGate));
    advance(1.5);
    ASSERT_EQ(room_on_screen(), HoRuins::kName);
  }
  void leave() {
    ASSERT_TRUE(click(HoRuins::kGate));
    advance(1.5);
    ASSERT_EQ(room_on_screen(), HoRuins::kExitRoom);
  }
  void reload() {
    ASSERT_TRUE(E().profiles().save());
    ASSERT_TRUE(h->start_level("menu", "game"));
    advance(1.2);
    enter_chapter();
  }
  game::HoRuins& scene() { return *E().modules().get<game::HoRuins>(HoRuins::kName); }
  engine::Json& record(const std::string& type = "std") { return h->vy_global()["progress"][type]["win_ruins"]; }
  int stage() { return record()["stage"].value("current", 0); }
  bool input_flag(const std::string& o) { return exists(o) && prop(o, "input") == true; }
  // The items the item panel shows, in its order.
  std::vector<std::string> panel_items() {
    std::vector<std::string> out;
    if (const auto* panel = E().modules().get<game::IntItemPanel>(game::IntItemPanel::kObject))
      for (const auto& e : panel->objects()) out.push_back(e.name.substr(std::string("itm_ruins_").size()));
    return out;
  }
  int task_countdown() { return E().modules().get<game::InterfaceImpl>("interface_impl")->panels().taskpanel_countdown; }
  void close_win_dialog() {
    ASSERT_TRUE(click("obj_int_dialog_ho_get"));
    advance(1.5);
  }
};

}  // namespace ruinstest
