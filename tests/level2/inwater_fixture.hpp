#pragma once
// The pond's hidden-object scene played by clicks: five stages of the net, three finds each in
// the first four and the house key in the fifth. `Inwater` is chapter 2 continued in the scene
// (the yard with its gate is a stand-in here), every event before the intro done.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/services/interface_impl.hpp"
#include "game/content/chapter2/ho_inwater/ho_inwater.hpp"
#include "harness/harness.hpp"
#include "level2/chapter2_fixture.hpp"

namespace inwatertest {

using game::HoInwater;

inline constexpr double kIntro = 1.6;  // the first net's intro runs 1.5 s
inline constexpr double kFind = 1.5;   // a find's flight to the panel
inline constexpr double kTurn = 4;     // the panel's end, the next net's intro and the list's cross-fade

// The task names of stage n, in the panel's order.
inline std::vector<std::string> tasks_of(int n) {
  std::vector<std::string> out;
  for (const HoInwater::Task& t : HoInwater::kStageList[n - 1].tasks) out.push_back(t.name);
  return out;
}

inline bool takes_input(harness::Harness& h, const std::string& o) {
  return h.engine().scene().exists(o) && h.engine().scene().takes_input(h.engine().scene().find(o));
}

// Clicks a task's object and lets its flight end.
inline void find(harness::Harness& h, const std::string& task) {
  ASSERT_TRUE(takes_input(h, HoInwater::Sprite(task))) << task;
  ASSERT_TRUE(h.click(HoInwater::Sprite(task))) << task;
  h.advance(kFind);
}

// Every find of stage n, and the turn to the next stage (or the win dialog).
inline void play_stage(harness::Harness& h, int n) {
  for (const std::string& task : tasks_of(n)) find(h, task);
  h.advance(kTurn);
}

struct Inwater : level2test::Chapter2 {
  using Chapter2::Chapter2;
  // A profile (advanced mode: no tutorials) stored in the pond, every event before the intro done;
  // `more` adds or replaces records.
  void start(std::map<std::string, engine::Json> more = {}, const std::string& room = HoInwater::kName) {
    h->add_fresh_profile();
    h->vy_global()["gamemode"] = 1;
    auto all = DoneBefore(HoInwater::kIntroEvent);
    for (auto& [ev, rec] : more) all[ev] = rec;
    store_events(all, room);
    enter_chapter();
  }
  // Out through the scene's exit gate to the yard, and back in as the yard's gate leads.
  void leave() {
    ASSERT_TRUE(click(HoInwater::kGate));
    advance(1.5);
    ASSERT_EQ(room_on_screen(), HoInwater::kExitRoom);
  }
  void come_back() {
    common().GotoRoom(HoInwater::kName);
    advance(1.5);
    ASSERT_EQ(room_on_screen(), HoInwater::kName);
  }
  void reload() {
    ASSERT_TRUE(E().profiles().save());
    ASSERT_TRUE(h->start_level("menu", "game"));
    advance(1.2);
    enter_chapter();
  }
  engine::Json& record(const std::string& type = "std") { return h->vy_global()["progress"][type]["win_inwater"]; }
  int stage() { return record()["stage"].value("current", 0); }
  int task_countdown() { return E().modules().get<game::InterfaceImpl>("interface_impl")->panels().taskpanel_countdown; }
  std::string frame_func(const std::string& o) {
    const engine::Json f = prop(o, "frame_func");
    return f.is_string() ? f.get<std::string>() : "";
  }
  // Net n shows and takes input and the others are hidden without input.
  void expect_net(int current) {
    for (int n = 1; n <= HoInwater::kStages; ++n) {
      SCOPED_TRACE(n);
      EXPECT_EQ(alpha(HoInwater::Net(n)), n == current ? 1 : 0);
      EXPECT_EQ(prop(HoInwater::Net(n), "input"), n == current);
    }
  }
  void close_win_dialog() {
    ASSERT_TRUE(click("obj_int_dialog_ho_get"));
    advance(1.5);
  }
  // The scene's objects with their look, for a load compared with live play.
  using Look = std::map<std::string, std::vector<engine::Json>>;
  Look look() {
    Look out;
    collect(HoInwater::kName, out);
    return out;
  }

 private:
  // The timers the find stopwatch makes while playing are no part of the look.
  void collect(const std::string& name, Look& out) {
    if (name.rfind("tmr_", 0) == 0) return;
    std::vector<engine::Json> props;
    for (const char* p : {"alpha", "input", "visible", "x", "y", "frame_func", "parent"}) props.push_back(prop(name, p));
    out[name] = std::move(props);
    for (const std::string& child : E().scene().children(name)) collect(child, out);
  }
};

}  // namespace inwatertest
