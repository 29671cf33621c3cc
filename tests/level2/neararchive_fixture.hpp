#pragma once
// The square before the archive continued from a save: every event of the chapter's order
// before a given one done, the square as the saved room.
#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/media.hpp"
#include "game/content/chapter2/rm_neararchive/rm_neararchive.hpp"
#include "level2/chapter2_fixture.hpp"

namespace neararchivetest {

using game::RmNeararchive;

using chaptertest::kDone;
using chaptertest::kUndone;
using chaptertest::kVideo;
inline constexpr double kZoom = 0.8;

struct Neararchive : level2test::Chapter2 {
  using Events = std::map<std::string, engine::Json>;

  // A fresh profile (advanced mode: no tutorials) with the events done, continued in `room`.
  void start(const Events& events, const std::string& room = RmNeararchive::kName) {
    h->add_fresh_profile();
    h->vy_global()["gamemode"] = 1;
    store_events(events, room);
    start_saved();
  }
  // Continues the chapter from the stored profile.
  void start_saved() { enter_chapter(); }
  // Saves as a room switch would, leaves for the main menu and continues the chapter.
  void reload() {
    ASSERT_TRUE(E().profiles().save());
    ASSERT_TRUE(h->start_level("menu", "game"));
    h->advance(1.2);
    enter_chapter();
  }
  void open_zoom(const std::string& gate, const std::string& zz) { open(gate, zz); }

  bool video() { return E().video().playing("vid_fullscreen_video"); }
  RmNeararchive& room() { return *E().modules().get<RmNeararchive>(RmNeararchive::kName); }
  // The event the hint points at inside the open composite item's close-up ("" none).
  std::string closeup_hint() {
    const auto at = ctx().cmn.hint_search().FindCurrentHintPlace(ui().inventory().GetCurrentComplexInv());
    return at ? *at : "";
  }
  long events_done() {
    const auto& names = tables().progress_names;
    return std::count_if(names.begin(), names.end(), [this](const std::string& e) { return done(e); });
  }

  // What a player sees of the square and its zooms, with the inventory, the square's map
  // record and the ambiences. A chapter load must give the same as live play.
  struct Look {
    std::map<std::string, std::vector<engine::Json>> objects;
    std::vector<std::string> items;
    std::vector<int> map_room;
    engine::Json task;
    bool operator==(const Look&) const = default;
  };
  Look look() {
    Look l;
    // The zooms' own frames belong to the zoom's transition, not to what lies in them.
    collect(RmNeararchive::kName, l.objects);
    for (const char* zz : {RmNeararchive::kForklift, RmNeararchive::kMemorial, RmNeararchive::kUndercar,
                           RmNeararchive::kFountain, RmNeararchive::kScaffolds})
      if (exists(zz))
        for (const std::string& child : E().scene().children(zz)) collect(child, l.objects);
    l.items = ui().inventory().InventoryItems();
    const auto& r = tables().map_rooms.at(RmNeararchive::kName);
    l.map_room = {r.open, r.tasks_done, r.open_tasks, r.blocked, r.collectables};
    l.task = h->get("/global_task_first");
    return l;
  }

  // Saves taken in live play, each with the look it left, and their chapter loads compared with it.
  struct Snapshot {
    std::string after;
    engine::Json vy;
    Look live;
  };
  // Takes a save after `after` (done, no lock, any zoom closed) to be continued in the square.
  void snapshot(std::vector<Snapshot>& saves, const std::string& after) {
    ASSERT_TRUE(done(after)) << after;
    ASSERT_FALSE(locked()) << after;
    if (!zoom().empty()) close_zoom();
    engine::Json vy = h->vy_global();
    vy["progress"]["std"]["common"]["currentroom"] = RmNeararchive::kName;
    saves.push_back({after, vy, look()});
  }
  // Continues each save in a new start; `also` checks what the look leaves out.
  void expect_loads_equal_live(const std::vector<Snapshot>& saves, double settle, const std::function<void()>& also = {}) {
    for (const Snapshot& s : saves) {
      SCOPED_TRACE("saved after " + s.after);
      restart_with_saved(s.vy);
      start_saved();
      advance(settle);
      EXPECT_FALSE(video());
      EXPECT_FALSE(locked());
      if (also) also();
      const Look loaded = look();
      EXPECT_EQ(loaded.items, s.live.items);
      EXPECT_EQ(loaded.map_room, s.live.map_room);
      EXPECT_EQ(loaded.task, s.live.task);
      ExpectSameObjects(s.live.objects, loaded.objects);
    }
  }

 private:
  void collect(const std::string& name, std::map<std::string, std::vector<engine::Json>>& out) {
    // A gate's hover glow, the morph's blink and the falling leaves run on their own clocks.
    if (name.ends_with("_focus") || name.starts_with("spr_bonus_") || name.find("_p_leaves_") != std::string::npos)
      return;
    std::vector<engine::Json> props;
    for (const char* p : {"alpha", "input", "active", "visible", "frame", "frame_func"}) props.push_back(prop(name, p));
    out[name] = std::move(props);
    for (const std::string& child : E().scene().children(name)) collect(child, out);
  }
};

}  // namespace neararchivetest
