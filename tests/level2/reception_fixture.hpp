#pragma once
// The reception continued from a save: every event of the chapter's order before a given one
// done, the reception as the saved room, and the items the other rooms would have handed over
// by then given into the hand.
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/input.hpp"
#include "game/content/chapter2/rm_reception/rm_reception.hpp"
#include "level2/chapter2_fixture.hpp"

namespace receptiontest {

using game::RmReception;

using chaptertest::kDone;
using chaptertest::kUndone;

struct Reception : level2test::Chapter2 {
  using Events = std::map<std::string, engine::Json>;
  static Events Upto(const std::string& event, Events more = {}) {
    Events all = DoneBefore(event);
    for (auto& [ev, rec] : more) all[ev] = rec;
    return all;
  }
  // The events done, continued in `room` (give, enter and reload are the chapter fixture's).
  void start(const Events& events, const std::string& room = RmReception::kName) { continue_in(events, room); }

  // What a player sees of the room and its zooms: the properties the room's steps change, the
  // inventory, the room's map record and the global task. A chapter load must give the same.
  struct Look {
    Objects objects;
    std::vector<std::string> items;
    std::vector<int> map_room;
    engine::Json task;
    bool operator==(const Look&) const = default;
  };
  Look look() {
    Look l;
    for (const char* root : {RmReception::kName, RmReception::kDeskZoom, RmReception::kWardrobeZoom,
                             RmReception::kBucketZoom, RmReception::kDoorZoom})
      collect(root, l.objects);
    l.items = ui().inventory().InventoryItems();
    std::sort(l.items.begin(), l.items.end());
    const auto& r = tables().map_rooms.at(RmReception::kName);
    l.map_room = {r.open, r.tasks_done, r.open_tasks, r.blocked};
    l.task = h->get("/global_task_first");
    return l;
  }

  RmReception& room() { return *E().modules().get<RmReception>(RmReception::kName); }
  engine::Json state(const std::string& win) { return h->get("/progress/std/" + win + "/state"); }
  double num(const std::string& o, const char* p) { return exists(o) ? prop(o, p).get<double>() : -1e9; }
  // Opens the zoom behind the gate and waits for its opening.
  void open_zoom(const std::string& gate, const std::string& zz) { open(gate, zz); }

 private:
  void collect(const std::string& name, std::map<std::string, std::vector<engine::Json>>& out) {
    if (!exists(name)) return;
    // A gate's exit highlight blinks on its own clock.
    if (name.ends_with("_focus")) return;
    // A zoom's own frame is placed by its opening, and the morph object cycles on its own.
    if (name.rfind("zz_", 0) == 0 || name.rfind("spr_bonus_", 0) == 0) {
      for (const std::string& child : E().scene().children(name)) collect(child, out);
      return;
    }
    std::vector<engine::Json> props;
    for (const char* p : {"alpha", "input", "active", "visible", "x", "y", "scale_x", "scale_y"}) props.push_back(prop(name, p));
    out[name] = std::move(props);
    for (const std::string& child : E().scene().children(name)) collect(child, out);
  }
};

}  // namespace receptiontest
