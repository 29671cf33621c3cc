#pragma once
// Chapter 1 in the courtyard: a stored profile with the highway, the town gates and the street
// done, continued into rm_courtyard; helpers to play the room by clicks and drags.
#include <map>
#include <string>
#include <vector>

#include "chapter1_fixture.hpp"
#include "engine/media.hpp"
#include "game/services/common_impl.hpp"
#include "game/services/dialog_buttons.hpp"
#include "game/services/progress_flags.hpp"
#include "game/content/chapter1/level1.hpp"
#include "game/content/chapter1/rm_courtyard/rm_courtyard.hpp"
#include "game/widgets/interface.hpp"
#include "game/core/subroom.hpp"

namespace courtyard {

using chaptertest::kDone;

struct Courtyard : level1test::Chapter1 {
  // The events before the courtyard's in the quest order, and `more`.
  std::map<std::string, engine::Json> before_courtyard(const std::vector<std::string>& more = {}) {
    const auto names = game::Level1::ChapterTables1().progress_names;
    std::map<std::string, engine::Json> events;
    for (const auto& ev : names) {
      if (ev == "clk_courtyardfirst") break;
      events[ev] = kDone;
    }
    for (const auto& ev : more) events[ev] = kDone;
    return events;
  }
  // A profile (advanced mode: no tutorials) stored in the courtyard with those events done.
  void enter(const std::vector<std::string>& more = {}) {
    h->add_fresh_profile();
    h->vy_global()["gamemode"] = 1;
    store_events(before_courtyard(more), "rm_courtyard");
    enter_chapter();
  }
  // The chapter started again from what is saved now.
  void reload() {
    ASSERT_TRUE(E().profiles().save());
    enter_chapter();
  }

  game::RmCourtyard& room() { return *E().modules().get<game::RmCourtyard>("rm_courtyard"); }
  void give(const std::string& item) {
    ui().inventory().InventoryItemAdd(item);
    h->advance(1.2);
  }


  // The first dialog heard out by Continue (0) or skipped during phrase n.
  void first_dialog(int skip_at = 0) {
    ASSERT_TRUE(click("obj_courtyard_clk_courtyardfirst"));
    advance(1.2);
    talk("granny1", skip_at);
  }
  void talk(const std::string&, int skip_at) {
    for (int n = 1; n <= 3; ++n) {
      if (n == skip_at) {
        ASSERT_TRUE(click("spr_character_dialog_skip"));
        break;
      }
      ASSERT_TRUE(click("obj_character_dialog_continue"));
      advance(0.3);
    }
    advance(2.5);
  }
  // From the first click to the figurine in the inventory.
  void figurine_taken(int skip_at = 1) {
    first_dialog(skip_at);
    ASSERT_TRUE(click("spr_courtyard_cheesefigurine"));
    advance(1);
  }
  // The decoration shop won, as its scene hands the cat over.
  void shop_won() {
    services().flags().SetEventDone("win_decorationshop");
    if (exists(game::RmCourtyard::kShopGate)) E().scene().remove(game::RmCourtyard::kShopGate);
    give("inv_stuffedcat");
  }
};

}  // namespace courtyard
