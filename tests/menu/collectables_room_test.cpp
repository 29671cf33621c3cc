// The collectables room: the twelve slots drawn from the saved figurines, the first appearance,
// the hovers and the villain's idles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/timers.hpp"
#include "game/services/int_popup_achievements.hpp"
#include "menu/bonusrooms_fixture.hpp"

namespace collectables_room_test {
namespace {

using bonusrooms::BonusRooms;
using game::RmCollectable;
using engine::Json;

// Builds the saved "collectable" list in the order given: {{9, false}} becomes [{"num": 9,
// "first_appearance": false}]. The number is a Json value rather than an int so that a test can
// also store a wrong type, such as the string "4".
Json Found(const std::vector<std::pair<Json, bool>>& list) {
  Json out = Json::array();
  for (const auto& [num, first] : list) out.push_back(Json{{"num", num}, {"first_appearance", first}});
  return out;
}

struct Collectables : BonusRooms {
  // The list has to be in the stored game before the chapter starts, so it goes in through the
  // seed callback. On return 1.5 s have passed since the entry.
  void open(const Json& found) {
    start_in_courtyard([&](Json& vy) { vy["collectable"] = found; });
    // Long enough to be counted once the switch into the room is over.
    E().sound().set_length(RmCollectable::kAppears, 10);
    enter_room("rm_collectable");
    ASSERT_EQ(room_on_screen(), "rm_collectable");
  }
  // Takes 3 s of game time, 1.5 s for the way out and 1.5 s for the way back in. The villain test
  // subtracts exactly that from the pause still to run.
  void reopen() {
    ASSERT_TRUE(E().modules().call("rm_collectable", "Exit"));
    h->advance(1.5);
    enter_room("rm_collectable");
  }
  std::vector<game::IntPopupAchievements::Entry> popup() {
    return E().modules().get<game::IntPopupAchievements>(game::IntPopupAchievements::kObject)->event_tmr_end;
  }
  // Counts a slot as shown at full alpha, so a half-faded figurine is left out. The result is in
  // slot order, which is why expected lists are sorted whatever the saved order.
  std::vector<int> shown() {
    std::vector<int> out;
    for (int n = 1; n <= 12; ++n)
      if (alpha(RmCollectable::Figurine(n)) == 1) out.push_back(n);
    return out;
  }
};

TEST_F(Collectables, NothingFoundLeavesEverySlotEmptyAndSilent) {
  open(Json::array());
  EXPECT_EQ(shown(), std::vector<int>{});
  for (int n = 1; n <= 12; ++n) EXPECT_FALSE(E().particles().playing(RmCollectable::Effect(n))) << n;
  EXPECT_EQ(effects(RmCollectable::kAppears), 0);
  // The second argument is 1 for the cursor entering a slot and 0 for leaving it. An empty slot
  // still gives its title, but with an empty text.
  ASSERT_TRUE(E().modules().call("rm_collectable", "AreaEnter", {4, 1}));
  ASSERT_EQ(popup().size(), 1u);
  EXPECT_EQ(popup()[0].str_1, "qe_col_4");
  EXPECT_EQ(popup()[0].str_2, "");
  EXPECT_EQ(E().cursors().current(), game::CURSOR_QUESTION);
}

TEST_F(Collectables, SlotNShowsFigurineNWhateverTheOrderFound) {
  open(Found({{9, false}, {2, false}, {12, false}}));
  EXPECT_EQ(shown(), (std::vector<int>{2, 9, 12}));
  EXPECT_EQ(collectables().rm_collectable_state[9], 1);
  EXPECT_EQ(collectables().rm_collectable_state[3], 0);
  const int before = E().anim().shown_frame(RmCollectable::Figurine(9));
  h->advance(0.5);
  EXPECT_NE(E().anim().shown_frame(RmCollectable::Figurine(9)), before);
}

TEST_F(Collectables, FigurinesNewSinceTheLastVisitAppearOnceWithOneSound) {
  open(Found({{3, true}, {7, false}, {11, true}}));
  EXPECT_TRUE(E().particles().playing(RmCollectable::Effect(3)));
  EXPECT_TRUE(E().particles().playing(RmCollectable::Effect(11)));
  EXPECT_FALSE(E().particles().playing(RmCollectable::Effect(7)));
  EXPECT_EQ(effects(RmCollectable::kAppears), 1);
  for (const Json& rec : h->vy_global()["collectable"]) EXPECT_EQ(rec["first_appearance"], false);
  // The effects are stopped by hand so that one still running from the first visit cannot pass for
  // a new appearance after the reopening. The 10 s that follow outlast the sound, whose length
  // open() set to 10.
  for (int n : {3, 11}) E().particles().stop(RmCollectable::Effect(n));
  h->advance(10);
  reopen();
  EXPECT_FALSE(E().particles().playing(RmCollectable::Effect(3)));
  EXPECT_EQ(effects(RmCollectable::kAppears), 0);
}

TEST_F(Collectables, HoverGivesAFoundFigurinesTextAndLightsOnlyEmptySlots) {
  open(Found({{5, false}}));
  ASSERT_TRUE(E().modules().call("rm_collectable", "AreaEnter", {5, 1}));
  EXPECT_EQ(popup()[0].str_1, "qe_col_5");
  EXPECT_EQ(popup()[0].str_2, "qe_col_5_text");
  ASSERT_TRUE(E().modules().call("rm_collectable", "AreaEnter", {6, 1}));
  h->advance(1.3);
  // Slot 5 was entered first and never left, so its zero glow comes from holding a figurine and
  // not from a fade-out.
  EXPECT_EQ(alpha(RmCollectable::Glow(5)), 0);
  EXPECT_NEAR(alpha(RmCollectable::Glow(6)), 0.8, 1e-9);
  ASSERT_TRUE(E().modules().call("rm_collectable", "AreaEnter", {6, 0}));
  EXPECT_EQ(E().cursors().current(), game::CURSOR_DEFAULT);
  h->advance(1.3);
  EXPECT_EQ(alpha(RmCollectable::Glow(6)), 0);
}

TEST_F(Collectables, SavedNumbersOutsideOneToTwelveNameNoSlot) {
  // 0, 13 and -2 fall outside the range, while "4" would be in range but is a string. Slot 8 comes
  // after them to show that a bad record does not end the reading of the list.
  Json list = Found({{0, true}, {13, true}, {"4", true}, {-2, false}, {8, true}});
  list.push_back("not a record");
  open(list);
  EXPECT_EQ(shown(), std::vector<int>{8});
  EXPECT_TRUE(E().particles().playing(RmCollectable::Effect(8)));
  EXPECT_TRUE(h->log_has("is not a figurine 1 to 12; skipped"));
  // The damaged entries stay as they were in the list.
  EXPECT_EQ(h->vy_global()["collectable"].size(), 6u);
  // Index 1 is the record for 13. A skipped record keeps its first_appearance flag, unlike a shown
  // one, whose flag is cleared.
  EXPECT_EQ(h->vy_global()["collectable"][1]["first_appearance"], true);
}

TEST_F(Collectables, TheVillainPausesSixToFifteenSecondsBetweenIdlesFromTheFirstOpening) {
  open(Json::array());
  // No game time passes between the reseed and the reading of the duration, so the pause checked
  // is the one drawn at the opening. The seed governs later draws.
  collectables().random().Reseed(7);
  ASSERT_TRUE(collectables().idle_started());
  const double pause = E().timers().duration(RmCollectable::kVillainTimer);
  EXPECT_GE(pause, 6);
  EXPECT_LE(pause, 15);
  EXPECT_TRUE(E().timers().playing(RmCollectable::kVillainTimer));
  // A second opening does not start a second cycle: the pause under way goes on.
  h->advance(2);
  const double left = E().timers().time(RmCollectable::kVillainTimer);
  reopen();
  EXPECT_NEAR(E().timers().time(RmCollectable::kVillainTimer), left - 3, 0.05);
  // The pause ends in an idle, one of the two, and the idle's end starts the next pause.
  h->advance(left - 3 + 0.1);
  // While an idle plays the pause timer is stopped. The timer runs again once the idle is over,
  // which the 3.1 s below allow for.
  const std::string func = prop(RmCollectable::kVillain, "frame_func").get<std::string>();
  EXPECT_TRUE(func == "func_skarrow" || func == "func_skarrow_2") << func;
  EXPECT_FALSE(E().timers().playing(RmCollectable::kVillainTimer));
  h->advance(3.1);
  EXPECT_TRUE(E().timers().playing(RmCollectable::kVillainTimer));
}

}  // namespace
}  // namespace collectables_room_test
