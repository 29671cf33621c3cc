// The achievements room: the wall drawn from the saved achievements, the first view, the hovers;
// and the frame the three bonus rooms share, entered from a chapter and from the menu level.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/services/int_popup_achievements.hpp"
#include "game/core/saved_state.hpp"
#include "menu/bonusrooms_fixture.hpp"

namespace achievements_room_test {
namespace {

using bonusrooms::BonusRooms;
using game::RmAchievements;

// Sets the counts of achievements in the saved state (targets as a fresh profile has them).
void Counts(engine::Json& vy, const std::map<std::string, int>& counts) {
  // The whole record is replaced first, so achievements not named in `counts` go back to zero and
  // an empty map clears everything, the `seen` marks included.
  vy["achiev"] = game::SavedState::fresh_achievements();
  for (const auto& [id, n] : counts) vy["achiev"][id]["count"] = n;
}

// Opens the room on a wall with chosen counts. The counts go in while the chapter is being
// started, since the room draws from the saved state when it is entered.
struct Achievements : BonusRooms {
  void open(const std::map<std::string, int>& counts) {
    start_in_courtyard([&](engine::Json& vy) { Counts(vy, counts); });
    // Gives the sound a known length of 10 seconds before the room can play it; the test of new
    // achievements waits exactly that long for it to end.
    E().sound().set_length(RmAchievements::kAppears, 10);
    enter_room("rm_achievements");
    ASSERT_EQ(room_on_screen(), "rm_achievements");
  }
  // Leaves and enters again in the same run, so the wall is drawn anew over whatever the first
  // opening left on its objects. The wait lets the exit finish first.
  void reopen() {
    ASSERT_TRUE(E().modules().call("rm_achievements", "Exit"));
    h->advance(1.5);
    enter_room("rm_achievements");
  }
  engine::Json& achiev(const std::string& id) { return h->vy_global()["achiev"][id]; }
  // Returns a copy: what the caller holds does not change with the next hover, so `popup` is
  // called again after each one.
  std::vector<game::IntPopupAchievements::Entry> popup() {
    return E().modules().get<game::IntPopupAchievements>(game::IntPopupAchievements::kObject)->event_tmr_end;
  }
};

TEST_F(Achievements, EachGroupShowsItsHighestEarnedTierWithTheStarsUpToIt) {
  // Group 1: the targets of 1, 2 and 3 reached (3 of 5 counts 5 > 3: more than the target is earned).
  // Group 2: nothing. Group 3: only its top. Group 4: its first.
  open({{"one_ho_without_hint", 1}, {"three_ho_without_hint", 3}, {"five_ho_without_hint", 7},
        {"ten_item_ho", 1}, {"one_mg_without_skip", 1}, {"collector", 1}});
  // Each row is one group of slots with the one expected on the wall. The third shows 11 although
  // 9 and 10 are unearned, and only star 11 is lit: a star follows its own achievement, not the
  // tier shown.
  struct Case {
    int shown;
    std::vector<int> hidden, full, empty;
  } cases[] = {{3, {1, 2, 4, 5}, {1, 2, 3}, {4, 5}},
               {6, {7, 8}, {}, {6, 7, 8}},
               {11, {9, 10}, {11}, {9, 10}},
               {14, {15, 16, 17, 18}, {14}, {15, 16, 17, 18}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(alpha(RmAchievements::Slot(c.shown)), 1);
    EXPECT_TRUE(input(RmAchievements::Slot(c.shown)));
    for (int n : c.hidden) {
      EXPECT_EQ(alpha(RmAchievements::Slot(n)), 0) << n;
      // A hidden slot must also be deaf, or it would catch the pointer meant for the slot that is
      // shown in its group.
      EXPECT_FALSE(input(RmAchievements::Slot(n))) << n;
    }
    for (int n : c.full) EXPECT_EQ(alpha(RmAchievements::Star(n)), 1) << n;
    for (int n : c.empty) EXPECT_EQ(alpha(RmAchievements::Star(n)), 0) << n;
  }
  // Singles: the earned picture and the shadow of collector (20) alone.
  EXPECT_EQ(alpha(RmAchievements::Earned(20)), 1);
  EXPECT_EQ(alpha(RmAchievements::Shadow(20)), 1);
  EXPECT_EQ(alpha(RmAchievements::Earned(12)), 0);
  EXPECT_EQ(alpha(RmAchievements::Shadow(12)), 0);
  // The state list is indexed by slot number, like the wall.
  EXPECT_EQ(achievements().state()[20], 1);
  EXPECT_EQ(achievements().state()[4], 0);
}

TEST_F(Achievements, AGroupWithNothingEarnedShowsItsFirstMemberAgainAfterAHigherOne) {
  open({{"one_ho_without_hint", 1}, {"three_ho_without_hint", 3}});
  ASSERT_EQ(alpha(RmAchievements::Slot(2)), 1);
  // Another profile's achievements, nothing earned: the next opening starts from the first tier.
  Counts(h->vy_global(), {});
  reopen();
  EXPECT_EQ(alpha(RmAchievements::Slot(1)), 1);
  // Slot 2 was visible at the first opening, so this fails if the drawing only turns slots on and
  // never off.
  EXPECT_EQ(alpha(RmAchievements::Slot(2)), 0);
  // The first tier is back as a place on the wall only: neither its earned picture nor its star is
  // lit.
  EXPECT_EQ(alpha(RmAchievements::Earned(1)), 0);
  EXPECT_EQ(alpha(RmAchievements::Star(1)), 0);
}

TEST_F(Achievements, NewlyEarnedAchievementsAppearOnceWithOneSound) {
  open({{"one_ho_without_hint", 1}, {"collector", 1}});
  // Opening the room is what marks earned achievements as seen; the unearned one keeps 0, so it
  // can still appear later.
  EXPECT_EQ(achiev("one_ho_without_hint")["seen"], 1);
  EXPECT_EQ(achiev("collector")["seen"], 1);
  EXPECT_EQ(achiev("three_ho_without_hint")["seen"], 0);
  EXPECT_TRUE(E().particles().playing(RmAchievements::Effect(1)));
  EXPECT_TRUE(E().particles().playing(RmAchievements::Effect(20)));
  EXPECT_FALSE(E().particles().playing(RmAchievements::Effect(2)));
  // Two achievements are new, yet the sound is played once for both.
  EXPECT_EQ(effects(RmAchievements::kAppears), 1);
  // Stopped by hand, so that finding it playing after the second opening could only mean it was
  // started again.
  E().particles().stop(RmAchievements::Effect(1));
  // Waits out the 10 seconds set in `open`; a sound still running from the first opening would be
  // counted below.
  h->advance(10);
  reopen();
  EXPECT_FALSE(E().particles().playing(RmAchievements::Effect(1)));
  EXPECT_EQ(effects(RmAchievements::kAppears), 0);
}

TEST_F(Achievements, HoverShowsThePopupAndLightsOnlyAnUnearnedGlow) {
  open({{"collector", 1}});
  // Earned slot 20: the popup, its glow left to the idle cycle.
  ASSERT_TRUE(E().modules().call("rm_achievements", "AreaEnter", {20, 1}));
  ASSERT_EQ(popup().size(), 1u);
  EXPECT_EQ(popup()[0].str_1, "qe_ach_collector");
  EXPECT_EQ(popup()[0].str_2, "qe_ach_collector_text");
  // Unearned slot 12: lit to 0.7 while the pointer stays.
  ASSERT_TRUE(E().modules().call("rm_achievements", "AreaEnter", {12, 1}));
  h->advance(1.3);
  EXPECT_NEAR(alpha(RmAchievements::Glow(12)), 0.7, 1e-9);
  // The second reading, 3 seconds later, separates a held light from the idle pulse, which would
  // have moved on.
  h->advance(3);
  EXPECT_NEAR(alpha(RmAchievements::Glow(12)), 0.7, 1e-9);
  // Left: down to 0, then the idle pulse again.
  ASSERT_TRUE(E().modules().call("rm_achievements", "AreaEnter", {12, 0}));
  h->advance(1.25);
  const double after = alpha(RmAchievements::Glow(12));
  // Right after the fall the glow is near its lowest, so a higher value half a second later shows
  // the pulse has started again.
  h->advance(0.5);
  EXPECT_GT(alpha(RmAchievements::Glow(12)), after);
  // A star's hover area shows the popup of its slot and changes no glow.
  ASSERT_TRUE(E().modules().call("rm_achievements", "StarAreaEnter", {3, 1}));
  EXPECT_EQ(popup()[0].str_1, "qe_ach_five_ho_without_hint");
}

TEST_F(Achievements, IdleGlowsPulseBetweenZeroAndSevenTenths) {
  open({});
  double top = 0;
  // Samples 60 steps of 0.05, 3 seconds in all, and keeps the highest. The small step matters: a
  // coarse one could miss the peak.
  for (int i = 0; i < 60; ++i) {
    h->advance(0.05);
    top = std::max(top, alpha(RmAchievements::Glow(5)));
  }
  EXPECT_NEAR(top, 0.7, 1e-9);
}

TEST_F(Achievements, CounterPanelsShowTheCurrentCountsAndSitForTheScreen) {
  struct Case {
    // On a wide screen both panels move outwards by 171: from 0 to -171 and from 1024 to 1195.
    bool wide;
    double x1, x2;
  } cases[] = {{false, 0, 1024}, {true, -171, 1195}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wide);
    // Each screen shape gets a new harness, so no panel position is carried over.
    h = std::make_unique<harness::Harness>(Options());
    start_in_courtyard([](engine::Json& vy) { vy["bonus_count_current"] = engine::Json::array({5, 9}); });
    // Set before the room is entered, as the panels are placed for the screen on entry.
    E().display().set_wide_screen(c.wide);
    enter_room("rm_achievements");
    EXPECT_EQ(prop(RmAchievements::Panel(1), "x"), c.x1);
    EXPECT_EQ(prop(RmAchievements::Panel(2), "x"), c.x2);
    EXPECT_EQ(prop(RmAchievements::PanelText(1), "text"), "5");
    EXPECT_EQ(prop(RmAchievements::PanelText(2), "text"), "9");
  }
}

TEST_F(Achievements, ASlotOutsideTheWallIsRefusedWithADebugLine) {
  open({});
  // The numbers just below and just above the wall, whose slots run from 1 to 22. The call must
  // come back with a log line and nothing worse.
  for (int n : {0, 23}) E().modules().call("rm_achievements", "AreaEnter", {n, 1});
  EXPECT_TRUE(h->log_has("rm_achievements.AreaEnter: no slot 0"));
  EXPECT_TRUE(h->log_has("rm_achievements.AreaEnter: no slot 23"));
}

// --- the bonus-room frame, for the three rooms ---

struct ThreeRoomsFrame : BonusRooms {
  // The achievements room turns the counters' input off itself; the other two leave it as the
  // entry left it.
  void check_in_room(const std::string& room, bool counters_kept) {
    ASSERT_EQ(room_on_screen(), room);
    // Gives the fades time to end, since the alpha values below are compared exactly.
    h->advance(0.7);
    for (const char* w : bonusrooms::kInputWidgets) {
      // The bonus counters are the one widget that may keep its input, and only for some entries;
      // for every other widget in the list it must be off.
      const bool expect_on = std::string(w) == game::widget::InterfaceWidget_Bonus && counters_kept;
      EXPECT_EQ(input(widget_root(w)), expect_on) << w;
    }
    for (const char* w : bonusrooms::kFadedWidgets) EXPECT_EQ(alpha(widget_root(w)), 0) << w;
    EXPECT_FALSE(input("int_inventory_impl"));
    EXPECT_TRUE(achievements().in_rm_acievements);
    EXPECT_TRUE(services().go_acievements);
  }
  // The mirror of `check_in_room`: what was turned off or faded there has to be on again, and the
  // lock has to be free.
  void check_back_in_chapter() {
    EXPECT_EQ(room_on_screen(), "rm_courtyard");
    h->advance(0.7);
    for (const char* w : bonusrooms::kInputWidgets) EXPECT_TRUE(input(widget_root(w))) << w;
    for (const char* w : bonusrooms::kFadedWidgets) EXPECT_EQ(alpha(widget_root(w)), 1) << w;
    EXPECT_TRUE(input("int_inventory_impl"));
    EXPECT_FALSE(services().input_lock().lock_state);
    EXPECT_FALSE(achievements().in_rm_acievements);
    EXPECT_FALSE(services().go_acievements);
    // Beyond the room on screen, the recorded current room and progress must be the chapter's
    // again, or a later save would point at the bonus room.
    EXPECT_EQ(common().GetCurrentRoom(), "rm_courtyard");
    EXPECT_EQ(h->get("/currentprogress"), "std");
    EXPECT_EQ(h->get("/progress/std/common/currentroom"), "rm_courtyard");
  }
};

// Goes through the ways into the rooms and alternates the two ways out, "Exit" and "Hide", which
// must give the same result.
TEST_F(ThreeRoomsFrame, EachRoomHidesTheChapterAndGivesItBackThroughExitAndHide) {
  struct Case {
    std::string room, enter_module, enter_op;
    engine::Args args;
    std::string leave;
    bool counters_kept;  // the entry leaves the bonus counters' input on
  } cases[] = {
      {"rm_achievements", "int_achiev", "GotoAchievements", {}, "Exit", false},
      {"rm_achievements", "int_map_impl", "GotoAchievements", {}, "Hide", false},
      {"rm_achievements", "common_impl", "Tutorial11_Click", {}, "Exit", false},
      {"rm_collectable", "common_impl", "Tutorial15_Click", {}, "Hide", true},
      {"rm_collectable", "int_achiev", "GotoCollectable", {}, "Exit", true},
      {"rm_collectable", "int_map_impl", "GotoCollectable", {1}, "Hide", false},
      {"rm_collectable2", "int_map_impl", "GotoCollectable", {3}, "Exit", false},
      {"rm_collectable2", "int_bonus", "GotoSecretroom", {1}, "Hide", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.room + " by " + c.enter_module + "." + c.enter_op + ", left by " + c.leave);
    h = std::make_unique<harness::Harness>(Options());
    start_in_courtyard();
    // The room the player leaves may hold the lock (a close-up open): the way back releases it.
    common().cmn().Lock(1);
    // The entry matters as well as the room: `rm_collectable` keeps the counters' input when
    // entered from `int_achiev` but not from `int_map_impl`. The argument of `GotoCollectable`
    // selects the room, 1 for `rm_collectable` and 3 for `rm_collectable2`.
    enter(c.enter_module, c.enter_op, c.args);
    check_in_room(c.room, c.counters_kept);
    ASSERT_TRUE(E().modules().call(c.room, c.leave));
    h->advance(1.5);
    check_back_in_chapter();
  }
}

TEST_F(ThreeRoomsFrame, ThePhoneBackKeyLeavesTheRoomOnScreen) {
  for (const std::string room : {"rm_achievements", "rm_collectable", "rm_collectable2"}) {
    SCOPED_TRACE(room);
    harness::HarnessOptions o = Options();
    // The platform is an option of the harness, so it has to be set before the harness is built.
    o.platform = "android";
    h = std::make_unique<harness::Harness>(o);
    start_in_courtyard();
    enter_room(room);
    ASSERT_EQ(room_on_screen(), room);
    // Demands drag mode off in `rm_collectable2` only; for the other two rooms the condition holds
    // either way. After leaving, drag mode must be on for all three.
    EXPECT_FALSE(E().phone().drag_mode() && room == "rm_collectable2");
    E().bus().send(engine::msg::AndroidBack);
    h->advance(1.5);
    check_back_in_chapter();
    EXPECT_TRUE(E().phone().drag_mode());
  }
}

TEST_F(ThreeRoomsFrame, FromTheExtrasRoomTheInterfaceStaysAndExitLeadsBack) {
  // One start serves all three rooms, so each exit must leave the menu fit for entering the next.
  start_in_menu();
  for (const std::string room : {"rm_achievements", "rm_collectable", "rm_collectable2"}) {
    SCOPED_TRACE(room);
    enter_from_extras(room);
    ASSERT_EQ(room_on_screen(), room);
    EXPECT_TRUE(achievements().in_rm_acievements);
    ASSERT_TRUE(E().modules().call(room, "Exit"));
    h->advance(1.5);
    // The way back leads to the room the player came from, here `rm_extra` and not a chapter room.
    EXPECT_EQ(room_on_screen(), "rm_extra");
    EXPECT_FALSE(services().go_acievements);
  }
}

TEST_F(ThreeRoomsFrame, TheExitButtonsFocusFadesInAndOut) {
  start_in_courtyard();
  for (const auto& [room, focus] : std::vector<std::pair<std::string, std::string>>{
           {"rm_achievements", "spr_achievements_exit_focus"},
           {"rm_collectable", "spr_collectable_exit_focus"},
           {"rm_collectable2", "spr_collectable2_exit_focus"}}) {
    SCOPED_TRACE(room);
    enter_room(room);
    E().modules().call(room, "MouseEnterBack");
    // Half way at 0.15 seconds and complete at 0.35 fits a fade of about 0.3 seconds; the
    // tolerance of 0.06 allows for the frame steps.
    h->advance(0.15);
    EXPECT_NEAR(alpha(focus), 0.5, 0.06);
    h->advance(0.2);
    EXPECT_EQ(alpha(focus), 1);
    E().modules().call(room, "MouseLeaveBack");
    h->advance(0.35);
    EXPECT_EQ(alpha(focus), 0);
    // The next room is entered in the same run, so this one is left and given time to close.
    E().modules().call(room, "Exit");
    h->advance(1.5);
  }
}

}  // namespace
}  // namespace achievements_room_test
