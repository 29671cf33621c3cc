#pragma once
// The bonus chapter continued at the town ruins after the second shot at the tree: the belongings'
// gate is open. The scene is entered by a room switch from the ruins; helpers
// play it by clicks and read its record and panel rows.
#include <cmath>
#include <map>
#include <string>

#include "chapter4_fixture.hpp"
#include "engine/input.hpp"
#include "game/services/interface_impl.hpp"
#include "game/content/chapter4/ho_belongings/ho_belongings.hpp"

namespace belongingstest {

using game::HoBelongings;

struct Belongings : level4test::Chapter4 {
  void start(std::map<std::string, engine::Json> more = {}) {
    continue_in(Upto(HoBelongings::kPencilCase, std::move(more)), HoBelongings::kParent);
  }
  void enter() {
    Chapter4::enter(HoBelongings::kName);
    ASSERT_EQ(room_on_screen(), HoBelongings::kName);
  }
  void leave() {
    ASSERT_TRUE(h->click(HoBelongings::kGate));
    h->advance(1.5);
  }
  HoBelongings& scene() { return *E().modules().get<HoBelongings>(HoBelongings::kName); }
  engine::Json& record(const std::string& type = "ext") { return h->vy_global()["progress"][type]["win_belongings"]; }
  bool input_flag(const std::string& o) { return exists(o) && E().scene().get_prop(o, "input") == true; }
  double num(const std::string& o, const char* p) {
    const engine::Json v = E().scene().get_prop(o, p);
    if (!v.is_number()) ADD_FAILURE() << o << " has no number " << p;
    return v.is_number() ? v.get<double>() : -1e9;
  }
  std::string parent(const std::string& o) { return E().scene().parent_of(o); }
  int countdown() { return E().modules().get<game::InterfaceImpl>("interface_impl")->panels().taskpanel_countdown; }
  engine::Json row_colour(int row) {
    const engine::Json p = E().scene().get_prop("txt_int_taskpanel_task_" + std::to_string(row), "text_params");
    return engine::Json::array({p[0], p[1], p[2]});
  }
  // The hint's comet ring stands on the object.
  bool ring_at(const std::string& target) {
    const std::string ring = "fx_hint_place_ho_belongings_2";
    if (!exists(ring) || !exists(target)) return false;
    const engine::Point a = E().scene().field_position(ring), b = E().scene().field_position(target);
    return std::abs(a.x - b.x) < 0.5 && std::abs(a.y - b.y) < 0.5;
  }
  static engine::Json white() { return {1, 1, 1}; }
  static engine::Json blue() { return {0.517647, 0.835294, 0.960784}; }

  void find(const std::string& word, double wait = 1.2) {
    ASSERT_TRUE(h->click(HoBelongings::Area(word))) << word;
    h->advance(wait);
  }
  void open_note() {
    ASSERT_TRUE(h->click(HoBelongings::kSmallNote));
    h->advance(0.5);
    ASSERT_EQ(scene().current_screen(), HoBelongings::kNoteScreen);
  }
  void open_case() {
    ASSERT_TRUE(h->click(HoBelongings::kPencilCaseArea));
    h->advance(1.5);
    ASSERT_TRUE(done(HoBelongings::kPencilCase));
  }
  // The main screen's nine words that no case holds.
  void find_main() {
    for (const char* w : {"tape", "compass", "lamp", "binoculars", "hat", "axe", "thermos", "mittens", "rainbow"}) find(w);
  }
  void find_note() {
    open_note();
    find("moon");
    find("leaf");
  }
};

}  // namespace belongingstest
