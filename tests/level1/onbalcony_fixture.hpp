#pragma once
// Chapter 1 continued in the street with the umbrella used on the fire escape: the balcony's
// gate is open. Helpers play the balcony by clicks and drags and read its record and panel rows.
#include <map>
#include <string>
#include <vector>

#include "chapter1_fixture.hpp"
#include "engine/input.hpp"
#include "game/services/interface_impl.hpp"
#include "game/services/common_impl.hpp"
#include "game/services/progress_flags.hpp"
#include "game/content/chapter1/ho_onbalcony/ho_onbalcony.hpp"
#include "game/widgets/interface.hpp"

namespace onbalconytest {

using game::HoOnbalcony;

struct Onbalcony : level1test::Chapter1 {
  using level1test::Chapter1::Chapter1;
  // Everything before the balcony's first tool use, in the chapter's quest order.
  static std::map<std::string, engine::Json> BeforeTheBalcony() { return DoneBefore("use_holvl1knife"); }

  void start(std::map<std::string, engine::Json> more = {}) {
    h->add_fresh_profile();
    h->vy_global()["gamemode"] = 1;
    auto all = BeforeTheBalcony();
    for (auto& [ev, rec] : more) all[ev] = rec;
    store_events(all, "rm_street");
    enter_chapter();
  }
  void enter() {
    ASSERT_EQ(room_on_screen(), "rm_street");
    ASSERT_TRUE(h->click(HoOnbalcony::kHostGate));
    h->advance(1.5);
    ASSERT_EQ(room_on_screen(), HoOnbalcony::kName);
  }
  void leave() {
    ASSERT_TRUE(h->click(HoOnbalcony::kGate));
    h->advance(1.5);
  }
  void reload() {
    ASSERT_TRUE(E().profiles().save());
    ASSERT_TRUE(h->start_level("menu", "game"));
    h->advance(1.2);
    enter_chapter();
  }
  HoOnbalcony& scene() { return *E().modules().get<HoOnbalcony>(HoOnbalcony::kName); }
  bool input_flag(const std::string& o) { return exists(o) && E().scene().get_prop(o, "input") == true; }
  double num(const std::string& o, const char* prop) { return E().scene().get_prop(o, prop).get<double>(); }
  std::string parent(const std::string& o) { return E().scene().parent_of(o); }
  engine::Json& record(const std::string& type = "std") { return h->vy_global()["progress"][type]["win_onbalcony"]; }
  int countdown() { return E().modules().get<game::InterfaceImpl>("interface_impl")->panels().taskpanel_countdown; }
  // The colour of a task row, as its text's first three parameters hold it.
  engine::Json row_colour(int row) {
    const engine::Json p = E().scene().get_prop("txt_int_taskpanel_task_" + std::to_string(row), "text_params");
    return engine::Json::array({p[0], p[1], p[2]});
  }
  static engine::Json white() { return {1, 1, 1}; }
  static engine::Json blue() { return {0.517647, 0.835294, 0.960784}; }

  // Clicks an item's click area and lets its flight end.
  void find(const std::string& item, double wait = 1.2) {
    ASSERT_TRUE(h->click(HoOnbalcony::Area(item))) << item;
    h->advance(wait);
  }
  void open_note(int n) {
    ASSERT_TRUE(h->click(HoOnbalcony::SmallNote(n))) << n;
    h->advance(0.5);
    ASSERT_EQ(scene().current_screen(), n);
  }
  void use_tool(const std::string& tool) {
    ASSERT_TRUE(h->drag(HoOnbalcony::Sprite(tool), std::string("obj_onbalcony_use_") + tool)) << tool;
    h->advance(2);
  }
  // Every task that no tool locks: the balcony's nine finds and the three notes' items.
  void find_unlocked() {
    for (const char* i : {"shoe", "watch", "lock", "feather", "collar", "corkscrew", "battery1", "battery2", "battery3",
                          "battery4", "battery5"})
      find(i);
    for (auto [n, item] : std::vector<std::pair<int, const char*>>{{1, "trebleclef"}, {2, "bird"}, {3, "ladder"}}) {
      open_note(n);
      find(item);
    }
  }
};

}  // namespace onbalconytest
