#pragma once
// The greenhouse played by clicks and drags: close-ups opened by their gates, tools found in
// them and dragged from the item panel onto their places. `Greenhouse` is chapter 2 continued
// inside the scene (its way in through the yard is another room's), the scene not yet won.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/content/chapter2/ho_greenhouse/ho_greenhouse.hpp"
#include "game/widgets/int_itempanel.hpp"
#include "harness/harness.hpp"
#include "level2/chapter2_fixture.hpp"

namespace greenhousetest {

using game::HoGreenhouse;

// A play of the whole first stage: {close-up index, step}, a step "find:<tool>" or "use:<tool>".
inline const std::vector<std::pair<int, std::string>> kPlay = {
    {3, "find:puzzle"}, {0, "use:puzzle"}, {0, "find:bottle"}, {0, "find:seed"}, {4, "find:scoop"},
    {3, "use:scoop"},   {3, "use:seed"},   {3, "use:bottle"}, {1, "find:handle"}, {2, "use:handle"},
    {2, "find:key"},    {2, "find:pruners"}, {1, "use:key"},  {4, "use:pruners"},
};

struct Greenhouse : level2test::Chapter2 {
  using Chapter2::Chapter2;
  // A profile (advanced mode: no tutorials) stored in the scene, every event before its first use
  // done; `more` adds or replaces records.
  void start(std::map<std::string, engine::Json> more = {}, const std::string& room = HoGreenhouse::kName) {
    h->add_fresh_profile();
    h->vy_global()["gamemode"] = 1;
    store_events(Upto("use_lvl2hokey", std::move(more)), room);
    enter_chapter();
    ASSERT_EQ(room_on_screen(), room);
  }
  void reload() {
    ASSERT_TRUE(E().profiles().save());
    ASSERT_TRUE(h->start_level("menu", "game"));
    advance(1.2);
    enter_chapter();
  }
  game::HoGreenhouse& scene() { return *E().modules().get<game::HoGreenhouse>(HoGreenhouse::kName); }
  engine::Json& record(const std::string& type = "std") { return h->vy_global()["progress"][type]["win_greenhouse"]; }
  int stage() { return record()["stage"].value("current", 0); }
  const game::HintRecord& hint(const std::string& tool) { return tables().hint.at(HoGreenhouse::Event(tool)); }

  // Opens close-up c by its gate (closing another one first).
  void open_zoom(int c) {
    if (zoom() == HoGreenhouse::ZoomOf(c)) return;
    if (!zoom().empty()) close_zoom();
    ASSERT_TRUE(takes_input(HoGreenhouse::GateOf(c))) << HoGreenhouse::GateOf(c);
    open(HoGreenhouse::GateOf(c), HoGreenhouse::ZoomOf(c));
  }
  // Clicks the tool in its open close-up and lets its flight end.
  void find(const std::string& tool) {
    ASSERT_TRUE(takes_input(HoGreenhouse::Sprite(tool))) << tool;
    ASSERT_TRUE(click(HoGreenhouse::Sprite(tool))) << tool;
    advance(1.5);
  }
  // Drags the tool's panel entry onto its place and waits for the use's end.
  void use(const std::string& tool) {
    const HoGreenhouse::Tool& t = *HoGreenhouse::FindTool(tool);
    ASSERT_TRUE(takes_input(HoGreenhouse::PanelItem(tool))) << tool << " waits on the panel";
    ASSERT_TRUE(drag(HoGreenhouse::PanelItem(tool), HoGreenhouse::UsePlace(t.used, tool))) << tool;
    advance(3);
  }
  void step(int c, const std::string& what) {
    open_zoom(c);
    const std::string tool = what.substr(what.find(':') + 1);
    if (what.rfind("find:", 0) == 0) find(tool);
    else use(tool);
  }
  // The play up to (not including) step n.
  void play_until(std::size_t n) {
    for (std::size_t i = 0; i < n && i < kPlay.size(); ++i) {
      SCOPED_TRACE(kPlay[i].second);
      step(kPlay[i].first, kPlay[i].second);
      if (::testing::Test::HasFatalFailure()) return;
    }
  }
  std::vector<std::string> panel_items() {
    std::vector<std::string> out;
    if (const auto* panel = E().modules().get<game::IntItemPanel>(game::IntItemPanel::kObject))
      for (const auto& e : panel->objects()) out.push_back(e.name.substr(std::string("itm_greenhouse_").size()));
    return out;
  }
  void take_herbs() {
    ASSERT_TRUE(takes_input(HoGreenhouse::kHerbs));
    ASSERT_TRUE(click(HoGreenhouse::kHerbs));
    advance(4);
  }
  void close_win_dialog() {
    ASSERT_TRUE(click("obj_int_dialog_ho_get"));
    advance(1.5);
  }
};

}  // namespace greenhousetest
