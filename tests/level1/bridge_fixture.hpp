#pragma once
// The bridge continued from a save: every event before the bridge's first entry done (the town,
// the police station and the car), the bridge as the saved room, further events and items as
// each test needs them.
#include <map>
#include <string>
#include <vector>

#include "game/services/interface_impl.hpp"
#include "game/services/dialog_buttons.hpp"
#include "game/content/chapter1/rm_bridge/rm_bridge.hpp"
#include "level1/street_fixture.hpp"

namespace bridgetest {

using game::RmBridge;
using streettest::kDone;

struct Bridge : streettest::Street {
  using Events = std::map<std::string, engine::Json>;
  // Every event of the quest order before `event`, plus `more`.
  static Events Upto(const std::string& event, Events more = {}) {
    Events all = DoneBefore(event);
    for (auto& [ev, rec] : more) all[ev] = rec;
    return all;
  }
  // After the fight, with `more` done.
  static Events AfterTheFight(Events more = {}) { return Upto("get_wallplug", std::move(more)); }
  // With Karen's dialog over and the photo taken.
  static Events AfterThePhoto(Events more = {}) { return Upto("use_tile", std::move(more)); }

  void start_bridge(const Events& events, const std::vector<std::string>& items = {},
                    const std::string& room = "rm_bridge") {
    start(events, items, room);
  }
  void fresh() { h = std::make_unique<harness::Harness>(); }

  RmBridge& bridge() { return *E().modules().get<RmBridge>("rm_bridge"); }
  engine::Json win_record() { return h->get("/progress/std/win_onbridge"); }
  bool video() { return E().video().playing("vid_fullscreen_video"); }
  bool interface_input() { return prop(game::Interface::kOriginHub, "input") == true; }
  // Opens a zoom by its gate on the bridge and waits for the zoom-in.
  void open_zoom(const std::string& name) {
    ASSERT_TRUE(click("gzz_bridge_" + name));
    advance(0.8);
    ASSERT_EQ(zoom(), "zz_" + name);
  }
  static std::string Item(int n) { return "spr_onbridge_miniho_item_" + std::to_string(n); }
};

}  // namespace bridgetest
