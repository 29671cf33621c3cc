// Chapter 2's start on the real game: a continued start, a fresh start from chapter 1's
// hand-over (parameter 2), the modules and tables it brings up, and the developers' profile.
#include "chapter2_fixture.hpp"
#include "engine/services.hpp"
#include "game/core/saved_state.hpp"

namespace start_test {
namespace {

using level2test::Chapter2;

struct Start : Chapter2 {
  void SetUp() override { h->add_fresh_profile(); }
};

TEST_F(Start, AContinuedStartLoadsTheChaptersModulesAndEntersItsStartRoom) {
  enter_chapter();
  EXPECT_EQ(E().current_start().level, "level2");
  EXPECT_EQ(room_on_screen(), "rm_neartown");
  for (const std::string& module : tables().room_names) EXPECT_NE(E().modules().find(module), nullptr) << module;
  for (const char* module : {"rm_achievements", "rm_collectable", "rm_collectable2", "rm_secretroom", "inventory2",
                             "rm_endroom", "rm_credits"})
    EXPECT_NE(E().modules().find(module), nullptr) << module;
  EXPECT_EQ(E().modules().call("level2", "in_progress"), engine::Json(true));
  EXPECT_EQ(h->get("/progress/std/common/gamestart"), true);
  EXPECT_TRUE(tables().play_hint_aud);
  EXPECT_EQ(services().is_in_map, 0);
  // The chapter brings the map button up.
  EXPECT_EQ(prop("int_button_map", "visible"), true);
  EXPECT_EQ(prop("int_button_map", "input"), true);
  EXPECT_EQ(h->get("/progress/std/common/chapter"), "level2");
}

// Chapter 1's end hands over with the slot number 2 as text: every event of the chapter starts
// undone and the saved room is left, whatever the profile held.
TEST_F(Start, AStartWithTheSlotNumberResetsTheChapter) {
  std::map<std::string, engine::Json> all = DoneBefore("opn_livingroomdlg");
  store_events(all, "rm_archive");
  enter_chapter("2");
  EXPECT_EQ(room_on_screen(), "rm_neartown");
  game::SavedState saved(E());
  // The start room's first entry marks the chapter's beginning again; nothing after it is done.
  for (const std::string ev : {"win_ruins", "opn_archive", "get_gear3", "opn_kitchen"}) {
    const engine::Json* rec = saved.event("std", ev);
    ASSERT_NE(rec, nullptr) << ev;
    EXPECT_EQ((*rec)["done"], 0) << ev;
  }
  EXPECT_NE(h->get("/progress/std/common/currentroom"), "rm_archive");
}

// The developers' profile: only in cheater mode; created with a new profile's defaults, and an
// existing one is made current with its own state.
TEST_F(Start, TheDevelopersTestProfileIsRefusedOutsideCheaterMode) {
  enter_chapter();
  E().modules().call("level2", "Test");
  EXPECT_FALSE(E().profiles().exists("CHEATER"));
  EXPECT_EQ(E().profiles().current(), "Tester");
  EXPECT_TRUE(h->log_has("level2.Test: a developer function, only in cheater mode"));
}

struct CheaterStart : Chapter2 {
  CheaterStart() : Chapter2(harness::HarnessOptions{.cheater = true}) {}
  void SetUp() override { h->add_fresh_profile(); }
};

TEST_F(CheaterStart, TheDevelopersTestProfileIsCreatedWithTheDefaultsOrTakenAsItIs) {
  enter_chapter();
  E().modules().call("level2", "Test");
  ASSERT_TRUE(E().profiles().exists("CHEATER"));
  EXPECT_EQ(E().profiles().current(), "CHEATER");
  EXPECT_EQ(h->get("/currentprogress"), "std");
  EXPECT_EQ(h->get("/gamemode"), 0);
  EXPECT_TRUE(h->get("/progress/ext/common").is_object()) << "every progress type gets its fresh record";

  // Back to the tester, then the test profile again: its own state stays.
  h->vy_global()["gamemode"] = 1;
  ASSERT_TRUE(E().profiles().save());
  E().guard([&] { common().ProfileSet("Tester"); });
  E().modules().call("level2", "Test");
  EXPECT_EQ(E().profiles().current(), "CHEATER");
  EXPECT_EQ(h->get("/gamemode"), 1);
}

}  // namespace
}  // namespace start_test
