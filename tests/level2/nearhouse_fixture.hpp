#pragma once
// The yard of the house continued from a save: every event of the chapter's order before a given
// one done (plus a few records on top), the yard as the saved room, with the items that the
// stand-in rooms would have handed over put into the bar.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "game/content/chapter2/rm_nearhouse/rm_nearhouse.hpp"
#include "game/core/hint_record.hpp"
#include "level2/chapter2_fixture.hpp"

namespace nearhousetest {

using game::RmNearhouse;
using chaptertest::kDone;
using chaptertest::kUndone;
using chaptertest::kVideo;

struct Nearhouse : level2test::Chapter2 {
  using Events = std::map<std::string, engine::Json>;

  void start(const std::string& event, Events more = {}, const std::vector<std::string>& items = {}) {
    h->add_fresh_profile();
    h->vy_global()["gamemode"] = 1;
    store_events(Upto(event, std::move(more)), RmNearhouse::kName);
    enter_chapter();
    for (const auto& i : items) ui().inventory().InventoryItemAdd(i);
    advance(1);
    dismiss_text();
  }
  RmNearhouse& room() { return *E().modules().get<RmNearhouse>(RmNearhouse::kName); }
  // Drops an item on a place and lets its steps run.
  void use(const std::string& item, const std::string& place, double wait = 2) {
    ASSERT_TRUE(has(item)) << item;
    ASSERT_TRUE(drag(item, place)) << item << " on " << place;
    advance(wait);
  }
  void open_keypad() { open(RmNearhouse::kGreenhouseDoorGate, RmNearhouse::kGreenhouseDoor); }
  // Clicks the keys in turn, each given the time of its comparison (a wrong key's blink included).
  void type(const std::vector<int>& keys) {
    for (int k : keys) {
      ASSERT_TRUE(click(RmNearhouse::Key(k))) << "key " << k;
      advance(0.7);
    }
  }
  std::string slot_text(int k) {
    const auto t = prop(RmNearhouse::Slot(k), "text");
    return t.is_string() ? t.get<std::string>() : "";
  }
  std::string keypad_hint() { return tables().hint.at("win_greenhousedoor").use_place; }

  // What a player sees of the yard and its zooms, with the bar, the map record and the task.
  RoomLook look() {
    Objects objects;
    for (const char* root :
         {RmNearhouse::kName, RmNearhouse::kGreenhouseDoor, RmNearhouse::kHouseDoor, RmNearhouse::kPond})
      collect(root, objects);
    return room_look(RmNearhouse::kName, std::move(objects));
  }
  engine::Json saved_now() { return saved_in(RmNearhouse::kName); }
  // The save loaded in a fresh game gives the live look; `handed`: what stand-ins give live.
  void expect_load_equals(const engine::Json& vy, const RoomLook& live, const std::vector<std::string>& handed = {}) {
    restart_with_saved(vy);
    enter_chapter();
    for (const auto& i : handed)
      if (!has(i)) ui().inventory().InventoryItemAdd(i);
    advance(2);
    dismiss_text();
    EXPECT_FALSE(locked());
    ExpectSameLook(live, look());
  }

 private:
  // A zoom's own transform is its frame's; the exit highlights, the keys' hover glows and the
  // morph follow the cursor or their own clocks.
  void collect(const std::string& name, Objects& out) {
    if (!exists(name) || name.find("_int_") != std::string::npos || name.ends_with("_focus") ||
        name.ends_with("_select") || name.starts_with("spr_bonus_"))
      return;
    const bool own = !name.starts_with("zz_");
    std::vector<engine::Json> props;
    for (const char* p : {"alpha", "input", "active", "visible", "frame", "frame_func", "text", "parent"})
      props.push_back(own ? prop(name, p) : engine::Json());
    out[name] = std::move(props);
    for (const std::string& child : E().scene().children(name)) collect(child, out);
  }
};

}  // namespace nearhousetest
