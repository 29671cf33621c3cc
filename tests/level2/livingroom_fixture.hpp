#pragma once
// The living room continued from a save: every event of the chapter's order before a given one
// done (with changes on top), the living room as the saved room, and the items that rooms still
// stood in for would have handed over given into the hand.
#include <map>
#include <string>
#include <vector>

#include "game/content/chapter2/rm_livingroom/rm_livingroom.hpp"
#include "level2/chapter2_fixture.hpp"

namespace livingroomtest {

using game::RmLivingroom;

using chaptertest::kDone;
using chaptertest::kUndone;

struct Livingroom : level2test::Chapter2 {
  using Events = std::map<std::string, engine::Json>;
  void start(const Events& events, const std::string& room = RmLivingroom::kName) { continue_in(events, room); }
  // Drops the item on the use place of the open zoom and waits for the action.
  void use(const std::string& item, const std::string& place, double wait = 3) {
    give(item);
    // The bar is scrolled to the item as a player would.
    ui().inventory().InventoryShowObject(item);
    advance(1);
    ASSERT_TRUE(drag(item, place)) << item << " on " << place;
    advance(wait);
  }

  // The room, its medium and its zooms: a chapter load from a save taken now gives the same look.
  RoomLook look() {
    return look_of(RmLivingroom::kName, {RmLivingroom::kName, RmLivingroom::kMedium, RmLivingroom::kDrawersZoom,
                                         RmLivingroom::kCageZoom, RmLivingroom::kTableZoom, RmLivingroom::kCoatZoom});
  }
  void expect_load_equals_live() {
    const RoomLook live = look();
    reload();
    ExpectSameLook(live, look());
  }

  RmLivingroom& room() { return *E().modules().get<RmLivingroom>(RmLivingroom::kName); }
  engine::Json state() { return h->get("/progress/std/win_spirittable/state"); }
  void click_stone(int stone) {
    const game::Looks board = room().StoneBoard();
    ASSERT_TRUE(click(RmLivingroom::Stone(stone, board[static_cast<std::size_t>(stone - 1)])));
    advance(0.5);
  }
};

}  // namespace livingroomtest
