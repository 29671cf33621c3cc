#pragma once
// Chapter 1 continued in the street: a stored profile with every event before the street's first
// entry done (the highway and the town gates), the street as its saved room, and the items the
// other rooms hand over put into the inventory as a chapter load's replay gives them.
#include <map>
#include <string>
#include <vector>

#include "chapter1_fixture.hpp"
#include "engine/layout.hpp"
#include "engine/media.hpp"
#include "game/services/common_impl.hpp"
#include "game/services/input_lock.hpp"
#include "game/services/progress_flags.hpp"
#include "game/content/chapter1/level1.hpp"
#include "game/content/chapter1/rm_street/rm_street.hpp"
#include "game/content/chapter1/rm_street/street_names.hpp"
#include "game/widgets/interface.hpp"
#include "game/core/room.hpp"
#include "game/core/saved_state.hpp"
#include "game/core/subroom.hpp"

namespace streettest {

using chaptertest::kDone;

struct Street : level1test::Chapter1 {
  // Everything before the street's first entry, in the chapter's quest order.
  static std::map<std::string, engine::Json> BeforeTheStreet() { return DoneBefore("opn_street"); }
  // The street after its first entry and Karen's dialog: the zoom gates work.
  static std::map<std::string, engine::Json> AfterTheDialog(std::map<std::string, engine::Json> more = {}) {
    more["opn_street"] = kDone;
    more["clk_streetfirst"] = kDone;
    return more;
  }

  // A fresh profile (advanced mode: no tutorials) with the events done, continued in `room`.
  void start(const std::map<std::string, engine::Json>& events = {}, const std::vector<std::string>& items = {},
             const std::string& room = "rm_street") {
    h->add_fresh_profile();
    h->vy_global()["gamemode"] = 1;
    auto all = BeforeTheStreet();
    for (const auto& [ev, rec] : events) all[ev] = rec;
    store_events(all, room);
    enter_chapter();
    give(items);
  }
  // The items another room's take would have handed over (once each). An item that no loaded
  // layout defines yet (its giving room is a stand-in) is made as that room's layout would make
  // it, its drop bound to the street's use.
  void give(const std::vector<std::string>& items) {
    for (const std::string& i : items) {
      if (!exists(i)) {
        const engine::Json icon = {{"name", i}, {"kind", "picture"}, {"input_rect", {-30, -30, 60, 60}},
                                   {"handlers", {{"drop", "rm_street.use_" + i.substr(4) + "()"}}}};
        ASSERT_TRUE(E().layouts().load_value({{"objects", {icon}}}, "", "test item " + i));
      }
      if (!has(i)) ui().inventory().InventoryItemAdd(i);
    }
    advance(0.1);
  }
  // Saves as a room switch would, leaves for the main menu and continues the chapter.
  void reload() {
    ASSERT_TRUE(E().profiles().save());
    ASSERT_TRUE(h->start_level("menu", "game"));
    h->advance(1.2);
    enter_chapter();
  }

  game::RmStreet& street() { return *E().modules().get<game::RmStreet>("rm_street"); }
  std::string hint_place() {
    const auto at = ctx().cmn.hint_search().FindCurrentHintPlace(room_on_screen());
    return at ? *at : "";
  }
  // Runs the clock until the object takes input (at most `most` seconds).
  bool wait_for_input(const std::string& o, double most = 3) {
    for (double t = 0; t < most; t += 1.0 / 60) {
      if (takes_input(o)) return true;
      advance(1.0 / 60);
    }
    return false;
  }

  // Opens a zoom by its gate and waits for the zoom-in.
  void open(const std::string& zoom_name) {
    ASSERT_TRUE(click("gzz_street_" + zoom_name));
    advance(0.8);
    ASSERT_EQ(zoom(), "zz_" + zoom_name);
  }
  // Closes the open zoom as its frame's click does and waits for the zoom-out.
  void close() {
    common().CloseSubRoom();
    advance(0.8);
  }
};

}  // namespace streettest
