#pragma once
// Chapter 1 outside the police station: a stored profile with the town done up to the police
// station's address, continued into rm_nearpolicedepartment; helpers to play the room by clicks
// and drags.
#include <map>
#include <string>
#include <vector>

#include "chapter1_fixture.hpp"
#include "engine/media.hpp"
#include "game/services/common_impl.hpp"
#include "game/services/dialog_buttons.hpp"
#include "game/services/input_lock.hpp"
#include "game/services/progress_flags.hpp"
#include "game/content/chapter1/level1.hpp"
#include "game/content/chapter1/rm_nearpolicedepartment/rm_nearpolicedepartment.hpp"
#include "game/widgets/interface.hpp"
#include "game/core/subroom.hpp"

namespace nearpolice {

using chaptertest::kDone;
inline constexpr const char* kCarGate = game::RmNearpolicedepartment::kCarGate;
inline constexpr const char* kBarrierGate = game::RmNearpolicedepartment::kBarrierGate;
inline constexpr const char* kFlagstaffGate = game::RmNearpolicedepartment::kFlagstaffGate;
inline constexpr const char* kFirstClick = "obj_nearpolicedepartment_clk_nearpolicedepartmentfirst_2";

struct NearPolice : level1test::Chapter1 {
  // The events before the room's in the quest order, and `more`.
  std::map<std::string, engine::Json> before_room(const std::vector<std::string>& more = {}) {
    auto events = DoneBefore("opn_nearpolicedepartment");
    for (const auto& ev : more) events[ev] = kDone;
    return events;
  }
  // A profile (advanced mode: no tutorials) stored in the room with those events done.
  void enter(const std::vector<std::string>& more = {}) {
    h->add_fresh_profile();
    h->vy_global()["gamemode"] = 1;
    store_events(before_room(more), "rm_nearpolicedepartment");
    enter_chapter();
  }
  // The room entered after its first click: the dialog is over.
  void enter_after_dialog(std::vector<std::string> more = {}) {
    more.insert(more.begin(), {"opn_nearpolicedepartment", "clk_nearpolicedepartmentfirst"});
    enter(more);
  }
  // The chapter started again from what is saved now.
  void reload() {
    ASSERT_TRUE(E().profiles().save());
    enter_chapter();
  }

  game::RmNearpolicedepartment& room() {
    return *E().modules().get<game::RmNearpolicedepartment>("rm_nearpolicedepartment");
  }
  void give(const std::string& item) {
    ui().inventory().InventoryItemAdd(item);
    h->advance(1.2);
  }

  // The car zoom opened, its first opening's animation over.
  void open_car() {
    open(kCarGate, "zz_policecar");
    advance(1.5);
  }
  // The first click and the sheriff's dialog, heard out by Continue (0) or skipped during phrase
  // n, up to the end of the villain's appearance.
  void dialog(int skip_at = 0) {
    ASSERT_TRUE(click(kFirstClick));
    advance(1.2);
    for (int n = 1; n <= 5; ++n) {
      if (n == skip_at) {
        ASSERT_TRUE(click("spr_character_dialog_skip"));
        break;
      }
      ASSERT_TRUE(click("obj_character_dialog_continue"));
      advance(0.3);
    }
    advance(6);
  }
};

}  // namespace nearpolice
