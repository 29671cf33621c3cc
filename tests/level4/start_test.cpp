// The bonus chapter's start on the real game: a continued start under "ext", the play choice's
// way in, a fresh start with the developer key's slot number, the beginning with its first
// global task, the story's records left as they are, and the developers' profile.
#include "chapter4_fixture.hpp"
#include "game/core/saved_state.hpp"

namespace start_test {
namespace {

using chaptertest::kDone;
using level4test::Chapter4;

struct Start : Chapter4 {
  void SetUp() override { h->add_fresh_profile(); }
  // The beginning's look: global task 40 and the farm open on the map.
  void expect_begun() {
    EXPECT_TRUE(done("beg_level4"));
    EXPECT_EQ(h->get("/global_task_first"), game::Level4::kFirstGlobalTask);
    EXPECT_EQ(tables().map_rooms.at("rm_onfarm").open, 1);
  }
  // The story's progress as the profile stores it.
  std::string stored_story() { return E().profiles().vy_global()["progress"]["std"].dump(); }
  // A story played into chapter 3, its bonus content open: the play choice offers the bonus chapter.
  void store_story() {
    auto& g = E().profiles().vy_global();
    g["progress"]["std"]["win_inthepast"] = kDone;
    g["progress"]["std"]["get_lvl3lighter"] = {{"done", 0}, {"start", 1}, {"note", "kept"}};
    g["progress"]["std"]["common"]["chapter"] = "level3";
    g["progress"]["std"]["common"]["currentroom"] = "rm_graveyard";
    g["progress"]["std"]["common"]["gamestart"] = true;
    g["currentprogress"] = "std";
    ASSERT_TRUE(E().profiles().save());
  }
};

TEST_F(Start, AContinuedStartLoadsTheChaptersModulesAndEntersItsStartRoomUnderExt) {
  enter_chapter();
  EXPECT_EQ(E().current_start().level, "level4");
  EXPECT_EQ(room_on_screen(), "rm_onfarm");
  for (const std::string& module : tables().room_names) EXPECT_NE(E().modules().find(module), nullptr) << module;
  for (const char* module : {"rm_achievements", "rm_collectable", "rm_collectable2", "rm_secretroom", "inventory4",
                             "rm_endroom", "rm_credits"})
    EXPECT_NE(E().modules().find(module), nullptr) << module;
  EXPECT_EQ(E().modules().call("level4", "in_progress"), engine::Json(true));
  EXPECT_EQ(h->get("/currentprogress"), "ext");
  EXPECT_EQ(h->get("/progress/ext/common/chapter"), "level4");
  EXPECT_EQ(h->get("/progress/ext/common/gamestart"), true);
  EXPECT_TRUE(tables().play_hint_aud);
  EXPECT_EQ(services().is_in_map, 0);
  // The map is there from the first room on, once the farm's opening gives the widgets back.
  for (double t = 0; t < 15 && !prop("int_button_map", "input").get<bool>(); t += 0.5) advance(0.5);
  EXPECT_EQ(prop("int_button_map", "visible"), true);
  EXPECT_EQ(prop("int_button_map", "input"), true);
  // Every event of the quest order has its record under "ext", none under "std".
  game::SavedState saved(E());
  EXPECT_EQ(tables().progress_names.size(), 262u);
  for (const std::string& ev : tables().progress_names) {
    EXPECT_NE(saved.event("ext", ev), nullptr) << ev;
    EXPECT_EQ(saved.event("std", ev), nullptr) << ev;
  }
  expect_begun();
}

// The main menu's play choice with the bonus chapter's card starts it; the story's records,
// stored before, are byte-equal after the chapter has begun and saved.
TEST_F(Start, ThePlayChoiceStartsTheBonusChapterAndLeavesTheStorysRecords) {
  store_story();
  const std::string before = stored_story();
  ASSERT_TRUE(h->start_level("menu", "game"));
  advance(1.2);
  h->vy_global()["global_gamewin"] = true;
  game::SavedState(E()).set_chapter("ext", "level4");
  E().guard([&] { common().dialog["playchoice"].ButtonMouseDown("play", "ext"); });
  advance(4);
  EXPECT_EQ(E().current_start().level, "level4");
  EXPECT_EQ(room_on_screen(), "rm_onfarm");
  EXPECT_EQ(h->get("/currentprogress"), "ext");
  expect_begun();
  ASSERT_TRUE(E().profiles().save());
  EXPECT_EQ(stored_story(), before);
  EXPECT_EQ(h->get("/progress/std/common/chapter"), "level3");
}

// The developer key's slot number: every event of the chapter starts undone and the saved room
// is left, while records outside the list and the story's stay as they are.
TEST_F(Start, AStartWithTheSlotNumberResetsTheChapterAndBeginsItAgain) {
  store_story();
  const std::string story = stored_story();
  auto& g = E().profiles().vy_global();
  for (const char* ev : {"beg_level4", "get_lvl4knife", "win_battle", "opn_townruins"}) g["progress"]["ext"][ev] = kDone;
  g["progress"]["ext"]["win_gameconsole"] = {{"done", 0}, {"start", 1}, {"state", {1, 2, 3}}};
  g["progress"]["ext"]["not_of_the_chapter"] = kDone;
  g["progress"]["ext"]["common"]["chapter"] = "level4";
  g["progress"]["ext"]["common"]["currentroom"] = "rm_townruins";
  ASSERT_TRUE(E().profiles().save());
  enter_chapter(4);
  EXPECT_EQ(room_on_screen(), "rm_onfarm");
  game::SavedState saved(E());
  for (const char* ev : {"get_lvl4knife", "win_battle", "opn_townruins", "win_gameconsole"}) {
    const engine::Json* rec = saved.event("ext", ev);
    ASSERT_NE(rec, nullptr) << ev;
    // A mini-game's record also carries its start board.
    EXPECT_EQ(rec->value("done", -1), 0) << ev;
    EXPECT_EQ(rec->value("start", -1), 0) << ev;
  }
  EXPECT_EQ((*saved.event("ext", "not_of_the_chapter"))["done"], 1) << "records outside the list are left";
  EXPECT_NE(h->get("/progress/ext/common/currentroom"), "rm_townruins");
  expect_begun();
  ASSERT_TRUE(E().profiles().save());
  EXPECT_EQ(stored_story(), story);
}

// A continued game replays the beginning in whatever room is entered.
TEST_F(Start, AContinuedGameBeginsAgainOnceInAnyRoom) {
  store_events({{"beg_level4", kDone}, {"get_lvl4knife", kDone}}, "rm_bigbarn");
  enter_chapter();
  EXPECT_EQ(room_on_screen(), "rm_bigbarn");
  expect_begun();
  reload();
  expect_begun();
}

TEST_F(Start, TheDevelopersTestProfileIsRefusedOutsideCheaterMode) {
  enter_chapter();
  E().modules().call("level4", "Test");
  EXPECT_FALSE(E().profiles().exists("CHEATER"));
  EXPECT_TRUE(h->log_has("level4.Test: a developer function, only in cheater mode"));
}

}  // namespace
}  // namespace start_test
