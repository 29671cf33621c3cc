#pragma once
// The car trunk's hidden-object scene on the real chapter, entered from the bridge as a stored
// profile leaves it just before the scene; the player's hands: arrows, knob drags, clicks.
#include <cmath>
#include <map>
#include <string>

#include "chapter1_fixture.hpp"
#include "engine/input.hpp"
#include "game/services/interface_impl.hpp"
#include "game/services/common_impl.hpp"
#include "game/services/progress_flags.hpp"
#include "game/content/chapter1/ho_intrunk/ho_intrunk.hpp"
#include "game/widgets/interface.hpp"

namespace intrunktest {

using game::HoIntrunk;

struct Intrunk : level1test::Chapter1 {
  static std::map<std::string, engine::Json> BeforeTheTrunk() { return DoneBefore("win_intrunk"); }
  // The stored progress just before the scene, in the bridge; `more` replaces records.
  void start(std::map<std::string, engine::Json> more = {}, int gamemode = 1) {
    h->add_fresh_profile();
    h->vy_global()["gamemode"] = gamemode;
    auto all = BeforeTheTrunk();
    for (auto& [ev, rec] : more) all[ev] = rec;
    store_events(all, "rm_bridge");
    enter_chapter();
  }
  // The bridge is a stand-in: the scene is entered as its gate would enter it.
  void enter(double wait = 1.5) {
    ctx().cmn.GotoRoom(HoIntrunk::kName);
    h->advance(wait);
    ASSERT_EQ(room_on_screen(), HoIntrunk::kName);
  }
  void reload() {
    ASSERT_TRUE(E().profiles().save());
    ASSERT_TRUE(h->start_level("menu", "game"));
    h->advance(1.2);
    enter_chapter();
  }
  void leave() {
    ASSERT_TRUE(h->click(HoIntrunk::kGate));
    h->advance(1.5);
    ASSERT_EQ(room_on_screen(), "rm_bridge");
  }
  HoIntrunk& trunk() { return *E().modules().get<HoIntrunk>(HoIntrunk::kName); }
  double num(const std::string& o, const char* prop) {
    const engine::Json v = E().scene().get_prop(o, prop);
    return v.is_number() ? v.get<double>() : NAN;
  }
  engine::Json& record(const std::string& type = "std") { return h->vy_global()["progress"][type]["win_intrunk"]; }
  int stage(const std::string& type = "std") { return record(type)["stage"].value("current", 0); }
  int countdown() { return ui().itempanel.countdown; }
  static int number(const std::string& symbol) {
    for (int n = 1; n <= HoIntrunk::kSymbols; ++n)
      if (symbol == HoIntrunk::kTasks[n - 1].name) return n;
    return 0;
  }
  static const HoIntrunk::Symbol& symbol(const std::string& name) { return HoIntrunk::kTasks[number(name) - 1]; }
  // The middle of the knob's range that brings the symbol into place.
  static int knob_for(const std::string& name) {
    int lo = 0, hi = 0;
    for (int k = HoIntrunk::kKnobMin; k <= HoIntrunk::kKnobMax; ++k)
      if (std::abs(HoIntrunk::StripAtKnob(k) - symbol(name).strip) <= HoIntrunk::kTolerance) {
        if (!lo) lo = k;
        hi = k;
      }
    return (lo + hi) / 2;
  }

  // Turns the cube with its arrows until `side` shows.
  void turn_to(int side) {
    for (int i = 0; i < 4 && trunk().cube_side() != side; ++i) {
      ASSERT_TRUE(h->click("spr_intrunk_arrow_2"));
      h->advance(0.6);
    }
    ASSERT_EQ(trunk().cube_side(), side);
  }
  // Takes the knob where it stands and lets it go at field x `to`, moving through `via` first.
  void slide(double to, double via = NAN) {
    const engine::Point knob = E().scene().field_position(HoIntrunk::kKnob);
    auto& in = E().input();
    in.press(knob);
    ASSERT_TRUE(in.dragging()) << "the knob starts the slider's drag";
    if (!std::isnan(via)) in.move({via, knob.y});
    in.move({to, knob.y + 3});
    in.release({to, knob.y + 3});
    h->advance(0.4);
  }
  // Brings the symbol into place by the controls and clicks it.
  void find(const std::string& name) {
    SCOPED_TRACE(name);
    turn_to(symbol(name).side);
    slide(knob_for(name));
    ASSERT_TRUE(trunk().active(number(name)));
    ASSERT_TRUE(h->click("obj_intrunk_click_" + name));
    h->advance(1.5);
  }
};

}  // namespace intrunktest
