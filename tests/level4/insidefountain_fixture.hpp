#pragma once
// The bonus chapter continued before the mansion with the valve on the fountain: the fountain
// scene's gate is open. Helpers play the scene by clicks and drags and read its record, the task
// panel's places and the pair hints.
#include <string>
#include <vector>

#include "chapter4_fixture.hpp"
#include "engine/input.hpp"
#include "game/services/interface_impl.hpp"
#include "game/content/chapter4/ho_insidefountain/ho_insidefountain.hpp"
#include "game/widgets/int_taskpanel.hpp"

namespace fountaintest {

using engine::Json;
using game::HoInsidefountain;

// The door rows and the locked columns by the words' names.
inline const std::vector<std::string> kRow1 = {"tassel", "globe", "tin"};
inline const std::vector<std::string> kRow2 = {"seal", "maraca", "shell"};
inline const std::vector<std::string> kBoxringColumn = {"arrow", "mirror", "flower"};
inline const std::vector<std::string> kInkbottleColumn = {"ball", "hat", "shackles"};
inline const std::vector<std::string> kWaiting = {"airplane", "shoe", "scrap", "sun", "heart", "pipe"};

struct Fountain : level4test::Chapter4 {
  void start() { continue_in(Upto("win_insidefountain"), HoInsidefountain::kParent); }
  void enter() {
    Chapter4::enter(HoInsidefountain::kName);
    ASSERT_EQ(room_on_screen(), HoInsidefountain::kName);
    // The task panel takes input once it has slid in.
    h->advance(1.5);
  }
  void leave() {
    wait_notices();
    ASSERT_TRUE(h->click(HoInsidefountain::kGate));
    h->advance(1.5);
  }
  // Leaves, and enters again after a chapter load from the save of the room switch.
  void reload_inside() {
    leave();
    restart_with_saved(saved_in(HoInsidefountain::kParent));
    enter_chapter();
    h->advance(0.5);
    enter();
  }
  Json& record(const std::string& type = "ext") { return h->vy_global()["progress"][type]["win_insidefountain"]; }
  bool input_flag(const std::string& o) { return exists(o) && E().scene().get_prop(o, "input") == true; }
  double num(const std::string& o, const char* p) {
    const Json v = E().scene().get_prop(o, p);
    if (!v.is_number()) ADD_FAILURE() << o << " has no number " << p;
    return v.is_number() ? v.get<double>() : -1e9;
  }
  double place_alpha(int n) { return num(HoInsidefountain::Place(n), "alpha"); }
  std::string parent(const std::string& o) { return E().scene().parent_of(o); }
  game::IntTaskPanel& panel() { return *E().modules().get<game::IntTaskPanel>(game::IntTaskPanel::kObject); }
  // The word on a panel place ("" for none).
  std::string row_task(int n) {
    const auto& rows = panel().task_params;
    const auto it = rows.find(n);
    const std::string id = it == rows.end() ? std::string() : it->second.value("name", std::string());
    const std::string prefix = "tsk_insidefountain_";
    return id.rfind(prefix, 0) == 0 ? id.substr(prefix.size()) : id;
  }
  std::vector<std::string> pairs() {
    std::vector<std::string> out;
    const auto& lists = tables().double_hint;
    if (const auto it = lists.find(HoInsidefountain::kScene); it != lists.end())
      for (const auto& p : it->second) out.push_back(p.piece + ">" + p.partner);
    return out;
  }
  static std::string pair(int lock) { return HoInsidefountain::ItemSprite(lock) + ">" + HoInsidefountain::UsePlace(lock); }
  void find(const std::string& task, double wait = 1.2) {
    wait_notices();
    ASSERT_TRUE(h->click(HoInsidefountain::Sprite(task))) << task;
    h->advance(wait);
  }
  void find_all(const std::vector<std::string>& tasks, double wait = 1.2) {
    for (const std::string& t : tasks) find(t, wait);
  }
  // A door row's three finds and the glass door's opening.
  void open_row(const std::vector<std::string>& row) {
    find_all(row);
    h->advance(3);
    ASSERT_FALSE(locked());
  }
  // The item dragged onto a place; the column's fade-in waited for.
  void drop(int lock, const std::string& target) {
    wait_notices();
    ASSERT_TRUE(h->drag(HoInsidefountain::ItemSprite(lock), target));
    h->advance(2);
  }
  void use(int lock) { drop(lock, HoInsidefountain::UsePlace(lock)); }
  // Stage 1 played through: both rows, both items, every word left.
  void play_stage_one() {
    open_row(kRow2);
    open_row(kRow1);
    use(0);
    use(1);
    find_all(kBoxringColumn);
    find_all(kInkbottleColumn);
    for (int i = 0; i < 8 && record()["stage"]["current"] == 1; ++i) {
      for (const std::string& t : kWaiting)
        if (exists(HoInsidefountain::Sprite(t)) && input_flag(HoInsidefountain::Sprite(t))) find(t);
    }
    h->advance(3);
  }
};

}  // namespace fountaintest
