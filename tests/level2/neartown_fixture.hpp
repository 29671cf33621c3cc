#pragma once
// The road near the town continued from a save: every event of the chapter's order before a
// given one done, the room as the saved room, and what the scenes beside it hand over (the gas
// mask of the ruins, the car of the shooting game) given as their handlers would.
#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/media.hpp"
#include "game/services/interface_impl.hpp"
#include "harness/stand_ins.hpp"
#include "game/content/chapter2/rm_neartown/rm_neartown.hpp"
#include "level2/chapter2_fixture.hpp"

namespace neartowntest {

using game::RmNeartown;

using chaptertest::kDone;
using chaptertest::kUndone;
using chaptertest::kVideo;

struct Neartown : level2test::Chapter2 {
  using Events = std::map<std::string, engine::Json>;

  // A fresh profile (advanced mode: no tutorials) with the events done, continued in `room`.
  void start(const Events& events, const std::string& room = RmNeartown::kName) {
    h->add_fresh_profile();
    h->vy_global()["gamemode"] = 1;
    store_events(events, room);
    enter_chapter();
    stand_ins();
  }
  // What a stand-in of a scene beside the room would have handed over by now.
  void stand_ins() {
    if (done("win_ruins") && !done("use_gasmask") && !has("inv_gasmask") && stand_in("ho_ruins"))
      ui().inventory().InventoryItemAdd("inv_gasmask");
    if (done("win_shot") && stand_in(RmNeartown::kShot)) show_car();
    advance(0.1);
  }
  // The car as the shooting game's win leaves it in the room.
  void show_car() {
    if (exists(RmNeartown::kShotGate)) E().scene().remove(RmNeartown::kShotGate);
    E().scene().set_many({{RmNeartown::kCar, {{"alpha", 1}, {"input", true}}}});
  }
  bool stand_in(const std::string& module) {
    return dynamic_cast<game::PlaceholderModule*>(E().modules().find(module)) != nullptr;
  }
  // Saves as a room switch would, leaves for the main menu and continues the chapter.
  void reload() {
    ASSERT_TRUE(E().profiles().save());
    ASSERT_TRUE(h->start_level("menu", "game"));
    h->advance(1.2);
    enter_chapter();
    stand_ins();
  }

  RmNeartown& room() { return *E().modules().get<RmNeartown>(RmNeartown::kName); }
  bool video() { return E().video().playing("vid_fullscreen_video"); }
  double tint() { return prop(RmNeartown::kName, "r").get<double>(); }
  // What a player sees of the room: every object under it with the properties the room's steps
  // change, the inventory, the room's map record and miniature, the global task and the
  // ambiences. A chapter load must give the same as live play.
  struct Look {
    std::map<std::string, std::vector<engine::Json>> objects;
    std::vector<std::string> items;
    std::vector<int> map_room;
    engine::Json miniback;
    engine::Json task;
    std::vector<std::string> ambiences;
    bool operator==(const Look&) const = default;
  };
  Look look() {
    Look l;
    collect(RmNeartown::kName, l.objects);
    l.items = ui().inventory().InventoryItems();
    const auto& r = tables().map_rooms.at(RmNeartown::kName);
    l.map_room = {r.open, r.tasks_done, r.open_tasks, r.blocked, r.collectables};
    l.miniback = h->get("/rooms_minibacks/rm_neartown");
    l.task = h->get("/global_task_first");
    for (const auto& s : E().sound().playing(engine::Channel::Ambience)) l.ambiences.push_back(s.path);
    std::sort(l.ambiences.begin(), l.ambiences.end());
    return l;
  }

 private:
  void collect(const std::string& name, std::map<std::string, std::vector<engine::Json>>& out) {
    std::vector<engine::Json> props;
    for (const char* p : {"alpha", "input", "active", "visible", "x", "y", "scale_x", "scale_y", "r", "frame", "frame_func"})
      props.push_back(prop(name, p));
    out[name] = std::move(props);
    for (const std::string& child : E().scene().children(name)) collect(child, out);
  }
};

}  // namespace neartowntest
