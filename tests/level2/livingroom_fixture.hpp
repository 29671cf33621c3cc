#pragma once
// The living room continued from a save: every event of the chapter's order before a given one
// done (with changes on top), the living room as the saved room, and the items that rooms still
// stood in for would have handed over given into the hand.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "game/levels/level2/rm_livingroom/rm_livingroom.hpp"
#include "level2/chapter2_fixture.hpp"

namespace livingroomtest {

using game::RmLivingroom;

using chaptertest::kDone;
using chaptertest::kUndone;

struct Livingroom : level2test::Chapter2 {
  using Events = std::map<std::string, engine::Json>;
  // A fresh profile (advanced mode: no tutorials) with the events done, continued in `room`.
  void start(const Events& events, const std::string& room = RmLivingroom::kName) {
    h->add_fresh_profile();
    h->vy_global()["gamemode"] = 1;
    store_events(events, room);
    enter_chapter();
    advance(0.5);
  }
  void give(const std::string& item) {
    if (!has(item)) ui().inventory().InventoryItemAdd(item);
    advance(0.5);
  }
  void enter(const std::string& room) {
    common().GotoRoom(room);
    advance(1.2);
  }
  // Saves as a room switch would, leaves for the main menu and continues the chapter.
  void reload() {
    ASSERT_TRUE(E().profiles().save());
    ASSERT_TRUE(h->start_level("menu", "game"));
    h->advance(1.2);
    enter_chapter();
    advance(0.5);
  }
  // Drops the item on the use place of the open zoom and waits for the action.
  void use(const std::string& item, const std::string& place, double wait = 3) {
    give(item);
    // The bar is scrolled to the item as a player would.
    ui().inventory().InventoryShowObject(item);
    advance(1);
    ASSERT_TRUE(drag(item, place)) << item << " on " << place;
    advance(wait);
  }

  // What a player sees of the room and its zooms, the inventory, the room's map record and the
  // global task. A chapter load must give the same.
  struct Look {
    Objects objects;
    std::vector<std::string> items;
    std::vector<int> map_room;
    engine::Json task;
  };
  Look look() {
    Look l;
    for (const char* root : {RmLivingroom::kName, RmLivingroom::kMedium, RmLivingroom::kDrawersZoom,
                             RmLivingroom::kCageZoom, RmLivingroom::kTableZoom, RmLivingroom::kCoatZoom})
      collect(root, l.objects);
    l.items = ui().inventory().InventoryItems();
    std::sort(l.items.begin(), l.items.end());
    const auto& r = tables().map_rooms.at(RmLivingroom::kName);
    l.map_room = {r.open, r.tasks_done, r.open_tasks, r.blocked};
    l.task = h->get("/global_task_first");
    return l;
  }
  void expect_load_equals_live() {
    const Look live = look();
    reload();
    const Look loaded = look();
    EXPECT_EQ(loaded.items, live.items);
    EXPECT_EQ(loaded.map_room, live.map_room);
    EXPECT_EQ(loaded.task, live.task);
    ExpectSameObjects(live.objects, loaded.objects);
  }

  // The event the hint button points at in the room on screen, and the object it lands on: the
  // gate of the record's zoom while that is not open, else the record's own place.
  std::string hint_event() {
    const auto at = ctx().cmn.hint_search().FindCurrentHintPlace(room_on_screen());
    return at ? *at : "";
  }
  std::string hint_target() {
    const auto& hints = tables().hint;
    const auto r = hints.find(hint_event());
    if (r == hints.end()) return "";
    if (!r->second.zz.empty() && zoom() != r->second.zz) return r->second.zz_gate;
    return r->second.type == "get" ? r->second.get_obj : r->second.use_place;
  }

  RmLivingroom& room() { return *E().modules().get<RmLivingroom>(RmLivingroom::kName); }
  engine::Json state() { return h->get("/progress/std/win_spirittable/state"); }
  void click_stone(int stone) {
    const game::Looks board = room().StoneBoard();
    ASSERT_TRUE(click(RmLivingroom::Stone(stone, board[static_cast<std::size_t>(stone - 1)])));
    advance(0.5);
  }

 private:
  void collect(const std::string& name, Objects& out) {
    // An exit's highlight blinks on its own.
    if (!exists(name) || name.ends_with("_focus")) return;
    // A zoom's own frame is placed by its opening, and the morph object cycles on its own.
    if (name.rfind("zz_", 0) == 0 || name.rfind("spr_bonus_", 0) == 0) {
      for (const std::string& child : E().scene().children(name)) collect(child, out);
      return;
    }
    std::vector<engine::Json> props;
    for (const char* p : {"alpha", "input", "active", "visible", "x", "y"}) props.push_back(prop(name, p));
    out[name] = std::move(props);
    for (const std::string& child : E().scene().children(name)) collect(child, out);
  }
};

}  // namespace livingroomtest
