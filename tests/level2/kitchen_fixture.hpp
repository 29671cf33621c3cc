#pragma once
// The kitchen continued from a save: every event of the chapter's order before a given one done,
// the kitchen as the saved room, items put into the bar as the rooms before would have left them.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/input.hpp"
#include "engine/media.hpp"
#include "game/content/chapter2/rm_kitchen/rm_kitchen.hpp"
#include "game/core/saved_state.hpp"
#include "level2/chapter2_fixture.hpp"

namespace kitchentest {

using game::RmKitchen;

using chaptertest::kDone;
using chaptertest::kUndone;
using chaptertest::kVideo;
inline constexpr double kZoom = 0.8;

struct Kitchen : level2test::Chapter2 {
  using Events = std::map<std::string, engine::Json>;

  // A fresh profile (advanced mode: no tutorials) with the events done, continued in `room`,
  // with `items` in the bar.
  void start(const Events& events, const std::vector<std::string>& items = {},
             const std::string& room = RmKitchen::kName) {
    h->add_fresh_profile();
    h->vy_global()["gamemode"] = 1;
    store_events(events, room);
    enter_chapter();
    for (const auto& i : items) give(i);
  }
  void give(const std::string& item) {
    if (!has(item)) ui().inventory().InventoryItemAdd(item);
  }
  // Saves as a room switch would, leaves for the main menu and continues the chapter.
  void reload() {
    ASSERT_TRUE(E().profiles().save());
    ASSERT_TRUE(h->start_level("menu", "game"));
    h->advance(1.2);
    enter_chapter();
  }
  RmKitchen& kitchen() { return *E().modules().get<RmKitchen>(RmKitchen::kName); }
  engine::Json* record(const std::string& event) {
    game::SavedState saved(E());
    return saved.event(saved.currentprogress(), event);
  }
  std::string hint_place(const std::string& event) {
    const auto& hints = tables().hint;
    const auto r = hints.find(event);
    if (r == hints.end()) return "";
    return r->second.type == "get" ? r->second.get_obj : r->second.use_place;
  }
  engine::Point centre(const std::string& o) {
    const engine::Rect r = E().scene().field_bounds(E().scene().find(o));
    return {r.x + r.w / 2, r.y + r.h / 2};
  }
  // A herb pressed on the table and released with the cursor at `to` (field coordinates), as the
  // player's pointer does; false when the press lifted nothing.
  bool drag_herb_to(int n, engine::Point to) {
    const std::string herb = RmKitchen::Herb(n);
    if (!takes_input(herb)) return false;
    const engine::Point from = centre(herb);
    auto& in = E().input();
    in.press(from);
    in.move({from.x + 4, from.y + 4});
    const bool lifted = in.dragging();
    for (int i = 1; i <= 8; ++i) in.move({from.x + (to.x - from.x) * i / 8, from.y + (to.y - from.y) * i / 8});
    in.release(to);
    return lifted;
  }
  // The field point at an offset from the zoom's end point.
  static engine::Point At(double dx, double dy) { return {RmKitchen::kEndX + dx, RmKitchen::kEndY + dy}; }
  static engine::Point Inside() { return At(-136, -150); }

  // What a player sees of the kitchen and its zooms, with the inventory. A chapter load must give
  // the same as live play.
  struct Look {
    std::map<std::string, std::vector<engine::Json>> objects;
    std::vector<std::string> items;
    bool operator==(const Look&) const = default;
  };
  Look look() {
    Look l;
    collect(RmKitchen::kName, l.objects);
    for (const char* zz : {RmKitchen::kCupboard, RmKitchen::kStove, RmKitchen::kTable})
      if (exists(zz))
        for (const std::string& child : E().scene().children(zz)) collect(child, l.objects);
    l.items = ui().inventory().InventoryItems();
    std::sort(l.items.begin(), l.items.end());
    return l;
  }

 private:
  void collect(const std::string& name, std::map<std::string, std::vector<engine::Json>>& out) {
    // A gate's hover glow, the morph's blink and the zoom's own frame are not the room's look.
    if (name.ends_with("_focus") || name.starts_with("spr_bonus_") || name.find("_int_frame_subroom") != std::string::npos)
      return;
    std::vector<engine::Json> props;
    for (const char* p : {"alpha", "input", "active", "visible", "frame", "frame_func"}) props.push_back(prop(name, p));
    // A looping animation's frame (a cycle, an idle) runs on its own clock.
    if (props[5].is_string() &&
        (props[5].get<std::string>().ends_with("_cycle") || props[5].get<std::string>().ends_with("_idle")))
      props[4] = nullptr;
    out[name] = std::move(props);
    for (const std::string& child : E().scene().children(name)) collect(child, out);
  }
};

}  // namespace kitchentest
