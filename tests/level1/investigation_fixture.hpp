#pragma once
// Chapter 1 in the investigation room: a stored profile with the quest done up to the room's
// opening, continued in rm_investigationroom; helpers to play the room by clicks and drags.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "chapter1_fixture.hpp"
#include "engine/layout.hpp"
#include "engine/media.hpp"
#include "game/services/common_impl.hpp"
#include "game/services/input_lock.hpp"
#include "game/services/progress_flags.hpp"
#include "game/services/texts.hpp"
#include "game/services/videos.hpp"
#include "game/content/chapter1/rm_investigationroom/rm_investigationroom.hpp"
#include "game/widgets/interface.hpp"
#include "game/core/subroom.hpp"

namespace investigation {

using chaptertest::kDone;
using Room = game::RmInvestigationroom;

struct Investigation : level1test::Chapter1 {
  // A fresh profile (advanced mode) with every event before the room's opening done, and `more`.
  void enter(const std::vector<std::string>& more = {}, const std::vector<std::string>& items = {}) {
    h->add_fresh_profile();
    h->vy_global()["gamemode"] = 1;
    auto events = DoneBefore("opn_investigationroom");
    for (const auto& ev : more) events[ev] = kDone;
    store_events(events, Room::kName);
    enter_chapter();
    // Only the items the case needs, so that each lies in the visible part of the bar.
    for (const std::string& i : ui().inventory().InventoryItems())
      if (std::find(items.begin(), items.end(), i) == items.end()) ui().inventory().InventoryItemRemove(i);
    give(items);
  }
  // The room lit, with the events before the switch done as well.
  void enter_lit(const std::vector<std::string>& more = {}, const std::vector<std::string>& items = {}) {
    std::vector<std::string> all = {"opn_investigationroom", "use_gloves", "use_screwdriver2", "use_glovesscrewdriver",
                                    "use_tape", "clk_onswitch"};
    all.insert(all.end(), more.begin(), more.end());
    enter(all, items);
  }
  void give(const std::vector<std::string>& items) {
    for (const std::string& i : items)
      if (!has(i)) ui().inventory().InventoryItemAdd(i);
    advance(0.1);
  }
  void reload() {
    ASSERT_TRUE(E().profiles().save());
    enter_chapter();
  }


  // A drop, and the clock run past its action.
  void use(const std::string& item, const std::string& place, double wait = 3) {
    ASSERT_TRUE(drag(item, place));
    advance(wait);
  }
  void take(const std::string& object) {
    ASSERT_TRUE(click(object));
    advance(1.2);
  }
};

}  // namespace investigation
