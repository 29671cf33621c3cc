// Chapter 3's start on the real game: a continued start, a fresh start from chapter 2's
// hand-over (parameter 2), the chapter's beginning with its items and first global task, the
// modules and tables it brings up, and the developers' profile.
#include <algorithm>

#include "chapter3_fixture.hpp"
#include "game/core/saved_state.hpp"

namespace start_test {
namespace {

using chaptertest::kDone;
using level3test::Chapter3;

struct Start : Chapter3 {
  void SetUp() override { h->add_fresh_profile(); }
  int count_of(const std::string& item) {
    const auto items = ui().inventory().InventoryItems();
    return static_cast<int>(std::count(items.begin(), items.end(), item));
  }
  // The beginning's look: the four items once each, global task 21 (or the one a later room's
  // first entry has moved it on to), the bridge open on the map.
  void expect_begun(int task = game::Level3::kFirstGlobalTask) {
    EXPECT_TRUE(done("beg_level3"));
    for (const char* item : game::Level3::kStartItems) EXPECT_EQ(count_of(item), 1) << item;
    EXPECT_EQ(h->get("/global_task_first"), task);
    EXPECT_EQ(tables().map_rooms.at("rm_lvl3bridge").open, 1);
  }
};

TEST_F(Start, AContinuedStartLoadsTheChaptersModulesAndEntersItsStartRoom) {
  enter_chapter();
  EXPECT_EQ(E().current_start().level, "level3");
  EXPECT_EQ(room_on_screen(), "rm_lvl3bridge");
  advance(7);  // the start room's intro video
  for (const std::string& module : tables().room_names) EXPECT_NE(E().modules().find(module), nullptr) << module;
  for (const char* module : {"rm_achievements", "rm_collectable", "rm_collectable2", "rm_secretroom", "inventory3",
                             "rm_endroom", "rm_credits"})
    EXPECT_NE(E().modules().find(module), nullptr) << module;
  EXPECT_EQ(E().modules().call("level3", "in_progress"), engine::Json(true));
  EXPECT_EQ(h->get("/progress/std/common/gamestart"), true);
  EXPECT_TRUE(tables().play_hint_aud);
  EXPECT_EQ(services().is_in_map, 0);
  EXPECT_EQ(prop("int_button_map", "visible"), true);
  EXPECT_EQ(prop("int_button_map", "input"), true);
  EXPECT_EQ(h->get("/progress/std/common/chapter"), "level3");
  // Every event of the quest order has its record.
  game::SavedState saved(E());
  for (const std::string& ev : tables().progress_names) EXPECT_NE(saved.event("std", ev), nullptr) << ev;
  // The start room has begun the chapter at the end of its intro video.
  expect_begun();
}

// Chapter 2's end hands over with the slot number 2 as text: every event of the chapter starts
// undone and the saved room is left, while chapter 2's records stay as they are.
TEST_F(Start, AStartWithTheSlotNumberResetsTheChapterAndBeginsItAgain) {
  std::map<std::string, engine::Json> all = DoneBefore("win_treehouse");
  all["get_sealofpast"] = kDone;
  store_events(all, "rm_graveyard");
  enter_chapter("2");
  EXPECT_EQ(room_on_screen(), "rm_lvl3bridge");
  game::SavedState saved(E());
  for (const std::string ev : {"get_lvl3lighter", "use_lvl3sealofpast", "win_inthepast", "opn_atsheriffhouse"}) {
    const engine::Json* rec = saved.event("std", ev);
    ASSERT_NE(rec, nullptr) << ev;
    EXPECT_EQ((*rec)["done"], 0) << ev;
  }
  EXPECT_EQ((*saved.event("std", "get_sealofpast"))["done"], 1) << "chapter 2's records are left";
  EXPECT_NE(h->get("/progress/std/common/currentroom"), "rm_graveyard");
  // The seal used before is in hand again, after the start room's intro.
  advance(7);
  expect_begun();
}

// A continued game replays the beginning: the items come back once, whatever room is entered,
// and the seal's use keeps its place in the order after them.
TEST_F(Start, AContinuedGameGetsTheStartingItemsBackOnceInAnyRoom) {
  store_events({{"beg_level3", kDone}, {"clk_lvl3bridgefirst", kDone}}, "rm_graveyard");
  enter_chapter();
  EXPECT_EQ(room_on_screen(), "rm_graveyard");
  // The graveyard's first entry makes global task 23 the current one.
  expect_begun(23);
  reload();
  expect_begun(23);
}

TEST_F(Start, TheDevelopersTestProfileIsRefusedOutsideCheaterMode) {
  enter_chapter();
  E().modules().call("level3", "Test");
  EXPECT_FALSE(E().profiles().exists("CHEATER"));
  EXPECT_TRUE(h->log_has("level3.Test: a developer function, only in cheater mode"));
}

}  // namespace
}  // namespace start_test
