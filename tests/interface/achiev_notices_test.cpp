// The achievement notice panels in a chapter: three panels and the queue, the 1 s slides and
// the 4 s hide timer, hover holds, the clicks into the bonus rooms, the twelfth figurine and
// `collector`, the first-notice tutorial and the wide-screen shift.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/media.hpp"
#include "engine/profiles.hpp"
#include "engine/services.hpp"
#include "engine/timers.hpp"
#include "game/services/int_achiev.hpp"
#include "game/services/interface_impl.hpp"
#include "game/services/achievements.hpp"
#include "game/services/collectables.hpp"
#include "game/services/common_impl.hpp"
#include "game/services/input_lock.hpp"
#include "game/services/texts.hpp"
#include "game/services/tutorial_chain.hpp"
#include "game/core/common.hpp"
#include "game/core/room.hpp"
#include "game/core/saved_state.hpp"
#include "harness/chapter_harness.hpp"
#include "harness/fixture_chapter.hpp"
#include "harness/harness.hpp"

namespace achiev_notices_test {
namespace {

using engine::Json;
using game::IntAchiev;

// The fixture boots a chapter with its widgets, raises notices through one glue call, and reads
// the result from two sides: the scene, timers and sounds show what the player gets, while
// busy_panel, stack_name and held() show the panels' own state. boot() has to run before the other
// helpers, because they reach the game through h, which is empty until then. A notice takes a free
// panel or waits in the queue, slides in for 1 s, leaves 4 s after its start and is gone at 5 s.
// Tests move the clock by hand to just before or just after those moments.
struct Notices : ::testing::Test {
  // Advanced mode (no tutorials) unless a test asks for casual.
  void boot(int gamemode = 1, int screen_w = 1024) {
    // The plan needs the two bonus rooms for the click tests, and tutor_11 for the casual-mode
    // tests, where the first achievement notice brings that tutorial.
    fixture::ChapterPlan plan;
    plan.widgets = true;
    plan.rooms = {"rm_fxa", "rm_achievements", "rm_collectable"};
    plan.events.push_back("tutor_11");
    harness::HarnessOptions opts;
    opts.screen_w = screen_w;
    h = fixture::in_chapter(fixture::chapter_options(plan, opts));
    ASSERT_EQ(E().current_start().level, "level1");
    ASSERT_NE(panels(), nullptr);
    vy()["gamemode"] = gamemode;
    // The long length keeps a started sound in the list of playing effects, which is where
    // sounds() counts it, even when the check comes some time after the start.
    for (const char* sound : {IntAchiev::kAppearSound, IntAchiev::kDisappearSound}) E().sound().set_length(sound, 60);
  }
  engine::Engine& E() { return h->engine(); }
  IntAchiev* panels() { return E().modules().get<IntAchiev>(IntAchiev::kObject); }
  game::InterfaceImpl& glue() { return *E().modules().get<game::InterfaceImpl>("interface_impl"); }
  game::CommonImpl& impl() { return *E().modules().get<game::CommonImpl>("common_impl"); }
  Json& vy() { return h->vy_global(); }
  // The i-th achievement of the game, its count brought to its target.
  std::string reached(std::size_t i) {
    // A count equal to the target is what earns a notice; one above it puts up nothing. An index
    // beyond the table throws through at().
    const auto& def = game::SavedState::kAchievements.at(i);
    vy()["achiev"][def.id]["count"] = def.target;
    return def.id;
  }
  // The key is either an achievement id or a figurine name such as qe_col_3; both kinds share the
  // three panels and the queue.
  void show(const std::string& key) { E().guard([&] { glue().ShowAchiev(key); }); }
  // Panels are numbered from 1 here and in the IntAchiev name helpers, while busy_panel is indexed
  // from 0, so panel 1 is busy_panel[0].
  double x(int i) { return E().scene().get_prop(IntAchiev::Panel(i), "x").get<double>(); }
  std::string text(const std::string& obj) { return E().scene().get_prop(obj, "text").get<std::string>(); }
  bool timer_on(int i) { return E().timers().playing(IntAchiev::Timer(i)); }
  int sounds(const char* path) {
    int n = 0;
    for (const auto& s : E().sound().playing(engine::Channel::Effects)) n += s.path == path;
    return n;
  }
  std::unique_ptr<harness::Harness> h;
};

TEST_F(Notices, FourAtOnceTheFourthComesUpOnPanelOneAtFiveSeconds) {
  boot();
  std::vector<std::string> ids;
  for (std::size_t i = 0; i < 4; ++i) ids.push_back(reached(i));
  for (const auto& id : ids) show(id);
  EXPECT_EQ(panels()->busy_panel, (std::array<int, 3>{1, 1, 1}));
  EXPECT_EQ(panels()->stack_name, (std::deque<std::string>{ids[3]}));
  EXPECT_EQ(sounds(IntAchiev::kAppearSound), 3);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(text(IntAchiev::Title(i)), "qe_ach_" + ids[i - 1]);
    EXPECT_EQ(text(IntAchiev::Line(i)), "qe_ach_" + ids[i - 1] + "_text");
    EXPECT_EQ(E().scene().get_prop(IntAchiev::Picture(i), "picture"), "assets/levels/common/achievement/" + ids[i - 1]);
    // The counter is hidden for achievements; it shows on a figurine's notice, as the 12/12 case
    // below checks.
    EXPECT_EQ(E().scene().get_prop(IntAchiev::Counter(i), "alpha"), 0);
  }
  h->advance(1.05);
  EXPECT_DOUBLE_EQ(x(1), IntAchiev::kShownX);
  // The slide-outs start at 4 s and end at 5 s: the waiting notice takes panel 1 then.
  h->advance(3.0);
  // The clock stands at 4.05 s: all three hide timers have run out, and each slide-out has started
  // its own sound.
  EXPECT_EQ(sounds(IntAchiev::kDisappearSound), 3);
  h->advance(0.8);
  // At 4.85 s panel 1 is still sliding out, so it keeps its old title and the fourth notice stays
  // queued.
  EXPECT_EQ(panels()->stack_name.size(), 1u);
  EXPECT_EQ(text(IntAchiev::Title(1)), "qe_ach_" + ids[0]);
  h->advance(0.2);
  // At 5.05 s the slide-outs are over. Panel 1 takes the queued notice, while panels 2 and 3 find
  // the queue empty and are cleared.
  EXPECT_TRUE(panels()->stack_name.empty());
  EXPECT_EQ(text(IntAchiev::Title(1)), "qe_ach_" + ids[3]);
  EXPECT_EQ(panels()->busy_panel, (std::array<int, 3>{1, 0, 0}));
  EXPECT_EQ(text(IntAchiev::Title(2)), "");
  EXPECT_TRUE(timer_on(1));
  h->advance(1.0);
  EXPECT_DOUBLE_EQ(x(1), IntAchiev::kShownX);
  // The fourth notice started at about 5 s, so it leaves at 9 s and is parked at 10 s; the clock
  // now reads 10.15 s.
  h->advance(4.1);
  EXPECT_EQ(panels()->busy_panel, (std::array<int, 3>{0, 0, 0}));
  EXPECT_DOUBLE_EQ(x(1), IntAchiev::kParkedX);
}

TEST_F(Notices, ACountPastItsTargetPutsUpNothing) {
  boot();
  const std::string id = reached(0);
  // One past the target stands for an achievement whose notice is already due no more. Neither
  // this nor an unknown id may take a panel or a place in the queue.
  vy()["achiev"][id]["count"] = vy()["achiev"][id]["target"].get<int>() + 1;
  show(id);
  show("no_such_achievement");
  EXPECT_EQ(panels()->busy_panel, (std::array<int, 3>{0, 0, 0}));
  EXPECT_TRUE(panels()->stack_name.empty());
}

TEST_F(Notices, TheTwelfthFigurineShowsItsNoticeAndCompletesCollector) {
  for (const bool paused : {false, true}) {
    SCOPED_TRACE(paused ? "notices paused" : "notices shown");
    boot();
    // Eleven figurines are written straight into the saved state, so that the single
    // GetCollectable call below is the one that completes the set.
    for (int n = 1; n <= 11; ++n) vy()["collectable"].push_back({{"num", n}, {"first_appearance", false}});
    // Pausing holds back achievement notices but not figurine notices: the twelfth figurine still
    // comes up on panel 1, while collector is kept in paused_achiev_tab until PauseAchiev(0) lets
    // it out.
    if (paused) impl().achievements().PauseAchiev(1);
    E().guard([&] { impl().collectables().GetCollectable(12); });
    // The count is granted at once, even while the notice itself is paused.
    EXPECT_EQ(vy()["achiev"]["collector"]["count"], 1);
    EXPECT_EQ(text(IntAchiev::Title(1)), "qe_col_12");
    EXPECT_EQ(text(IntAchiev::Line(1)), "qe_col_find");
    EXPECT_EQ(text(IntAchiev::Counter(1)), "12/12");
    EXPECT_EQ(E().scene().get_prop(IntAchiev::Counter(1), "alpha"), 1);
    EXPECT_EQ(E().scene().get_prop(IntAchiev::Picture(1), "picture"), "assets/levels/common/collectable/qe_col_12");
    if (paused) {
      EXPECT_EQ(text(IntAchiev::Title(2)), "");
      EXPECT_EQ(impl().achievements().paused_achiev_tab, (std::vector<std::string>{"collector"}));
      E().guard([&] { impl().achievements().PauseAchiev(0); });
    }
    EXPECT_EQ(text(IntAchiev::Title(2)), "qe_ach_collector");
    // Later figurines do not grant it again.
    E().guard([&] { glue().ShowAchiev("qe_col_12"); });
    EXPECT_EQ(vy()["achiev"]["collector"]["count"], 1);
    // Panels 1 and 2 are still busy, so the repeated figurine notice lands on panel 3 and nothing
    // has to queue.
    EXPECT_EQ(text(IntAchiev::Title(3)), "qe_col_12");
    EXPECT_TRUE(panels()->stack_name.empty());
  }
}

TEST_F(Notices, AHoverDuringTheSlideOutBringsThePanelBackUntilThePointerLeaves) {
  boot();
  show(reached(0));
  // The slide-out began at 4 s, so at 4.5 s the panel is about halfway out and still under the
  // pointer position used next.
  h->advance(4.5);
  ASSERT_LT(x(1), IntAchiev::kShownX);
  h->run("move 10 159");
  EXPECT_EQ(panels()->held(), 1);
  EXPECT_FALSE(timer_on(1));
  // Ten seconds is well past a whole notice cycle; the panel can only still be there because the
  // hover stopped its timer.
  h->advance(10);
  EXPECT_DOUBLE_EQ(x(1), IntAchiev::kShownX);
  EXPECT_TRUE(panels()->Busy(1));
  h->run("move 700 700");
  EXPECT_EQ(panels()->held(), 0);
  // Leaving starts a full new 4 s wait: the panel still stands at 3.9 s, and at 5.1 s the wait and
  // the 1 s slide-out are both over.
  h->advance(3.9);
  EXPECT_DOUBLE_EQ(x(1), IntAchiev::kShownX);
  h->advance(1.2);
  EXPECT_FALSE(panels()->Busy(1));
  EXPECT_DOUBLE_EQ(x(1), IntAchiev::kParkedX);
}

TEST_F(Notices, AClickLeavesForTheBonusRoomWithoutSaving) {
  const struct {
    bool collectable;
    const char* room;
  } cases[] = {{false, "rm_achievements"}, {true, "rm_collectable"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.room);
    boot();
    show(c.collectable ? "qe_col_3" : reached(0));
    h->advance(1.1);
    ASSERT_TRUE(h->click(IntAchiev::Panel(1)));
    // The flag is set and input on the panels and the inventory goes off at once, before the room
    // changes, so a second click cannot land during the switch.
    EXPECT_TRUE(impl().go_acievements);
    EXPECT_FALSE(E().scene().get_prop(IntAchiev::kObject, "input").get<bool>());
    EXPECT_FALSE(E().scene().get_prop("int_inventory", "input").get<bool>());
    h->advance(1.2);
    EXPECT_EQ(E().modules().get<game::Room>("room")->GetCurrent(), c.room);
    // The room on screen is the bonus room, but the saved current room stays rm_fxa, so the visit
    // leaves the story position untouched.
    EXPECT_EQ(game::SavedState(E()).currentroom("std"), "rm_fxa");
  }
}

TEST_F(Notices, AClickWithoutTheBonusRoomChangesNothing) {
  fixture::ChapterPlan plan;  // a chapter without its bonus rooms
  plan.widgets = true;
  h = fixture::in_chapter(fixture::chapter_options(plan));
  // The call is made directly, without a notice or a click. With no target room it must leave
  // input on, since no room change would follow to restore it.
  E().guard([&] { panels()->GotoAchievements(); });
  EXPECT_FALSE(impl().go_acievements);
  EXPECT_TRUE(E().scene().get_prop("int_inventory", "input").get<bool>());
  EXPECT_TRUE(h->log_has("there is no room rm_achievements"));
  EXPECT_EQ(E().log().warnings(), 0);
}

TEST_F(Notices, TheFirstAchievementNoticeBringsItsTutorialOnceBesideThePanel) {
  boot(0);
  // The figurine fills panel 1 first, which puts the achievement on panel 2 and shows that the
  // tutorial follows the achievement's panel, not a fixed one.
  show("qe_col_1");
  const std::string id = reached(0);
  show(id);
  EXPECT_EQ(impl().texts().tutorial.current, "tutor_11");
  EXPECT_EQ(vy()["bonus_tutors_shown"]["ach"], 1);
  // Panel 2 shows the achievement and is held under the tutorial.
  EXPECT_EQ(panels()->held(), 2);
  // After 8 s an ordinary notice is long gone, as panel 1 is; panel 2 stays because it is held.
  h->advance(8);
  EXPECT_DOUBLE_EQ(x(2), IntAchiev::kShownX);
  EXPECT_FALSE(panels()->Busy(1));
  // OK releases it: it slides out 4 s later.
  E().guard([&] { impl().tutorial_chain().Tutorial_Click("ok"); });
  EXPECT_EQ(panels()->held(), 0);
  h->advance(5.1);
  EXPECT_FALSE(panels()->Busy(2));
  // Once per profile.
  show(reached(1));
  EXPECT_EQ(panels()->held(), 0);
}

TEST_F(Notices, ADamagedShownRecordIsLoggedAndStartsOverWithTheTutorial) {
  // An array, a string and a number: each parses as valid JSON but is not the record of flags
  // expected here.
  for (const Json& bad : {Json::array({0}), Json("ach"), Json(1)}) {
    SCOPED_TRACE(bad.dump());
    boot(0);
    vy()["bonus_tutors_shown"] = bad;
    show("qe_col_1");
    show(reached(0));
    EXPECT_TRUE(h->log_has("saved state: bonus_tutors_shown " + bad.dump() + " is not valid; a fresh record is used"));
    EXPECT_EQ(impl().texts().tutorial.current, "tutor_11");
    // The fresh record already has ach at 1, because the tutorial it allowed has just been shown;
    // the other two flags start at 0.
    EXPECT_EQ(vy()["bonus_tutors_shown"], (Json{{"bonus", 0}, {"ach", 1}, {"coll", 0}}));
  }
}

TEST_F(Notices, WithEveryPanelOnACollectableTheWaitingNoticeComesUpHeldOnPanelOne) {
  boot(0);
  for (const char* key : {"qe_col_1", "qe_col_2", "qe_col_3"}) show(key);
  // At 1.5 s all three panels have slid in and none of their 4 s timers has run out, so the
  // achievement has to queue.
  h->advance(1.5);
  const std::string id = reached(0);
  show(id);
  EXPECT_EQ(impl().texts().tutorial.current, "tutor_11");
  // Input is locked while the tutorial waits for its panel; the lock goes once the achievement has
  // slid in.
  EXPECT_TRUE(impl().input_lock().lock_state);
  EXPECT_EQ(panels()->held(), 1);
  // Panel 1 is sent out early, at 1.5 s instead of 4 s, and its 1 s slide is over at about 2.5 s.
  h->advance(1.1);
  // Panel 1 has slid out and taken the waiting achievement, without its hide timer.
  EXPECT_EQ(text(IntAchiev::Title(1)), "qe_ach_" + id);
  EXPECT_FALSE(timer_on(1));
  h->advance(1.0);
  EXPECT_FALSE(impl().input_lock().lock_state);
  EXPECT_DOUBLE_EQ(x(1), IntAchiev::kShownX);
  // Six more seconds exceed the usual 4 s wait plus 1 s slide, so the notice is still up only
  // because it is held.
  h->advance(6);
  EXPECT_EQ(text(IntAchiev::Title(1)), "qe_ach_" + id);
}

TEST_F(Notices, TheTutorialWaitsWhenNoNoticeIsShownOrWaiting) {
  boot(0);
  for (const char* key : {"qe_col_1", "qe_col_2", "qe_col_3"}) show(key);
  h->advance(1.5);
  // Counted past its target: no notice, so nothing for the tutorial to stand beside.
  const std::string id = reached(0);
  vy()["achiev"][id]["count"] = vy()["achiev"][id]["target"].get<int>() + 1;
  show(id);
  EXPECT_EQ(impl().texts().tutorial.current, "");
  // The flag stays 0, so the tutorial is not used up and can come with a later notice.
  EXPECT_EQ(vy()["bonus_tutors_shown"]["ach"], 0);
  EXPECT_EQ(panels()->held(), 0);
  EXPECT_EQ(text(IntAchiev::Title(1)), "qe_col_1");
  EXPECT_FALSE(impl().input_lock().lock_state);
  // The next achievement notice brings it.
  h->advance(4);
  // The clock is at 5.5 s, past the figurines' 5 s cycle, so the panels are free for this notice.
  show(reached(1));
  EXPECT_EQ(impl().texts().tutorial.current, "tutor_11");
}

TEST_F(Notices, AWideScreenShiftsThePanelsLeftAndANormalOneBringsThemBack) {
  boot(1, 1366);
  E().guard([&] { E().display().set_wide_screen(false); });
  h->advance(0.1);
  EXPECT_DOUBLE_EQ(E().scene().get_prop(IntAchiev::kObject, "x").get<double>(), 0);
  E().guard([&] { E().display().set_wide_screen(true); });
  h->advance(0.1);
  // The width beyond 1024 is split between both sides: for an app width of 1366 it is 342, and the
  // panels move 171 to the left.
  const double extra = E().display().app_size().x - 1024;
  ASSERT_GT(extra, 0);
  EXPECT_DOUBLE_EQ(E().scene().get_prop(IntAchiev::kObject, "x").get<double>(), -extra / 2);
  E().guard([&] { E().display().set_wide_screen(false); });
  h->advance(0.1);
  EXPECT_DOUBLE_EQ(E().scene().get_prop(IntAchiev::kObject, "x").get<double>(), 0);
}

}  // namespace
}  // namespace achiev_notices_test
