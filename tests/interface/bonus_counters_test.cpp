// The bonus counters in a chapter: the pick-up with its slide, roll and hide, the carry of a
// digit, overlapping rolls, the invitations at 7, 15 and 25 eyes, the achievements of the 28th,
// the pointer holding a panel, the clicks to the bonus rooms, the menu level's dead panels and
// the chapter start's removal of collected objects.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/media.hpp"
#include "engine/profiles.hpp"
#include "engine/services.hpp"
#include "game/services/int_bonus.hpp"
#include "game/services/interface_impl.hpp"
#include "game/services/common_impl.hpp"
#include "game/core/common.hpp"
#include "game/widgets/widget_ids.hpp"
#include "game/core/room.hpp"
#include "harness/chapter_harness.hpp"
#include "harness/fixture_chapter.hpp"
#include "harness/harness.hpp"

namespace bonus_counters_test {
namespace {

using engine::Json;
using game::IntBonus;

struct Bonus : ::testing::Test {
  void boot(bool chapter = true) {
    fixture::ChapterPlan plan;
    plan.widgets = true;
    h = std::make_unique<harness::Harness>(fixture::chapter_options(plan));
    h->add_fresh_profile();
    if (chapter) {
      h->start_level("level1");
      h->advance(1.2);
      ASSERT_EQ(E().current_start().level, "level1");
    }
    ASSERT_NE(w(), nullptr);
    E().sound().set_length(IntBonus::kTickSound, 60);
  }
  engine::Engine& E() { return h->engine(); }
  engine::Scene& scene() { return E().scene(); }
  IntBonus* w() { return E().modules().get<IntBonus>(IntBonus::kObject); }
  game::InterfaceImpl& glue() { return *E().modules().get<game::InterfaceImpl>("interface_impl"); }
  game::CommonImpl& impl() { return *E().modules().get<game::CommonImpl>("common_impl"); }
  game::Common& common() { return *E().modules().get<game::Common>("common"); }
  Json& vy() { return h->vy_global(); }
  // The saved pairs all at `count` for the kind, as after earlier pick-ups.
  void collected(int k, int count) {
    for (const char* f : {"bonus_count", "bonus_count_total", "bonus_count_counter", "bonus_count_current"})
      vy()[f][static_cast<std::size_t>(k - 1)] = count;
  }
  std::string place(int n, int k) {
    const std::string o = (k == 1 ? "obj_bonus_" : "spr_col_eye_") + std::to_string(n);
    if (!scene().exists(o)) scene().create(o, engine::Kind::Picture, "rm_fxa");
    return o;
  }
  void take(int n, int k) {
    place(n, k);
    E().guard([&] { glue().GetBonus(n, 1, k); });
  }
  double x(int k) { return scene().num(scene().find(IntBonus::Panel(k)), engine::Prop::X); }
  int ticks() {
    int n = 0;
    for (const auto& s : E().sound().playing(engine::Channel::Effects)) n += s.path == IntBonus::kTickSound;
    return n;
  }
  std::string& dialog() { return common().dialog["common"].fields["current"].get_ref<std::string&>(); }

  std::unique_ptr<harness::Harness> h;
};

TEST_F(Bonus, APickUpSlidesInRollsOneStepAndSlidesOutTwoSecondsLater) {
  boot();
  collected(2, 6);
  take(4, 2);
  EXPECT_EQ(vy()["bonus_ravens"][3], 1);
  EXPECT_EQ(vy()["bonus_count"][1], 7);
  EXPECT_EQ(vy()["bonus_count_total"][1], 7);
  EXPECT_EQ(w()->Shown(2), 6);  // the count before this pick-up
  h->advance(1.0);
  EXPECT_DOUBLE_EQ(x(2), IntBonus::kInViewX);
  EXPECT_TRUE(scene().exists("spr_col_eye_4"));
  h->advance(0.1 + 1.0 / 60);  // the fade ends: the object goes, the roll begins
  EXPECT_FALSE(scene().exists("spr_col_eye_4"));
  EXPECT_FALSE(scene().exists("fx_spr_col_eye_4"));
  EXPECT_EQ(w()->state[2], 1);
  EXPECT_EQ(ticks(), 1);
  h->advance(0.3);
  EXPECT_EQ(w()->state[2], 0);
  EXPECT_EQ(w()->Shown(2), 7);
  EXPECT_EQ(vy()["bonus_count_counter"][1], 7);
  EXPECT_EQ(vy()["bonus_count_current"][1], 7);
  h->advance(1.9);
  EXPECT_DOUBLE_EQ(x(2), IntBonus::kInViewX);
  h->advance(1.2);
  EXPECT_EQ(w()->show_bonus[2], 0);
  EXPECT_DOUBLE_EQ(x(2), IntBonus::kOutX);
  // The other panel never moved.
  EXPECT_DOUBLE_EQ(x(1), IntBonus::kOutX);
}

TEST_F(Bonus, NineRollsOnToTenAndNinetyNineToAHundredWithATickPerDigit) {
  struct Case {
    int before;
    int ticks;
  };
  for (const Case& c : {Case{9, 2}, Case{99, 3}, Case{41, 1}}) {
    SCOPED_TRACE(c.before);
    boot();
    collected(1, c.before);
    take(3, 1);
    h->advance(1.1 + 1.0 / 60);
    EXPECT_EQ(ticks(), c.ticks);
    h->advance(0.3);
    EXPECT_EQ(w()->Shown(1), c.before + 1);
  }
}

TEST_F(Bonus, AStepOfARollOfNStepsTakesTheNthHarmonicShare) {
  for (auto [n, t] : std::vector<std::pair<int, double>>{{1, 0.3}, {2, 0.225}, {3, 0.55 / 3}, {4, 0.15625}})
    EXPECT_NEAR(IntBonus::StepTime(n), t, 1e-9) << n;
}

TEST_F(Bonus, APickUpWhileTheFirstsRollRunsIsRolledToo) {
  boot();
  collected(1, 0);
  take(1, 1);
  h->advance(1.2);  // the first roll runs
  take(2, 1);
  EXPECT_EQ(vy()["bonus_count"][0], 2);
  h->advance(1.1 + 1.0 / 60);
  // The second pick-up's own step follows the first's.
  h->advance(0.5);
  EXPECT_EQ(w()->Shown(1), 2);
  EXPECT_EQ(w()->state[1], 0);
  EXPECT_EQ(vy()["bonus_count_current"][0], 2);
  EXPECT_EQ(vy()["bonus_count_counter"][0], 2);
}

TEST_F(Bonus, TheSeventhFifteenthAndTwentyFifthEyeInviteOnceEach) {
  boot();
  const std::vector<std::pair<int, bool>> eyes = {{6, false}, {7, true}, {8, false}, {15, true}, {16, false}, {25, true}, {26, false}};
  for (auto [eye, invites] : eyes) {
    SCOPED_TRACE(eye);
    collected(2, eye - 1);
    dialog() = "";
    take(eye, 2);
    EXPECT_EQ(dialog(), invites ? "dlg_open_bonusroom" : "");
    h->advance(1.5);
  }
  EXPECT_EQ(vy()["secretroom"]["prize_unlocked"], Json::array({1, 1, 1, 0}));
  // A progress reset keeps the invitations; the 7th eye of a new run opens nothing.
  common().ProgressReset("std");
  collected(2, 6);
  dialog() = "";
  take(27, 2);
  EXPECT_EQ(dialog(), "");
  // Morphs never invite.
  collected(1, 6);
  take(5, 1);
  EXPECT_EQ(dialog(), "");
}

TEST_F(Bonus, TheTwentyEighthOfAKindCompletesItsAchievementOnce) {
  boot();
  for (auto [k, id] : std::vector<std::pair<int, const char*>>{{1, "collect_200_flowers"}, {2, "collector2"}}) {
    SCOPED_TRACE(id);
    collected(k, 26);
    take(27, k);
    EXPECT_EQ(vy()["achiev"][id]["count"], 0);
    h->advance(1.5);
    take(28, k);
    EXPECT_EQ(vy()["achiev"][id]["count"], 1);
    h->advance(1.5);
    // Counted up once: the next pick-up past 28 leaves it.
    collected(k, 28);
    take(29, k);
    EXPECT_EQ(vy()["achiev"][id]["count"], 1);
    h->advance(1.5);
  }
}

TEST_F(Bonus, ThePointerOnAPanelHoldsItAndLeavingStartsTheTimer) {
  boot();
  take(1, 1);
  h->advance(1.2);
  E().guard([&] { w()->BonusMouseEnter(false, 1); });
  h->advance(3);  // the roll ends under the pointer
  EXPECT_EQ(w()->state[1], 0);
  EXPECT_DOUBLE_EQ(x(1), IntBonus::kInViewX);
  E().guard([&] { w()->BonusMouseLeave(1); });
  h->advance(1.9);
  EXPECT_DOUBLE_EQ(x(1), IntBonus::kInViewX);
  h->advance(1.2);
  EXPECT_DOUBLE_EQ(x(1), IntBonus::kOutX);
  // Panel 2 on the way to a bonus room: leaving it starts no timer.
  E().guard([&] { glue().ShowBonus(2); });
  h->advance(1.1);
  impl().go_acievements = true;
  E().guard([&] { w()->BonusMouseLeave(2); });
  h->advance(3);
  EXPECT_DOUBLE_EQ(x(2), IntBonus::kInViewX);
  // ShowBonus holds it until HideBonus.
  impl().go_acievements = false;
  E().guard([&] { glue().HideBonus(2); });
  h->advance(1.1);
  EXPECT_DOUBLE_EQ(x(2), IntBonus::kOutX);
}

TEST_F(Bonus, ShowBonusShowsTheCountAndKeepsThePanelInView) {
  boot();
  collected(2, 12);
  E().guard([&] { glue().ShowBonus(2); });
  EXPECT_EQ(w()->Shown(2), 12);
  h->advance(5);
  EXPECT_DOUBLE_EQ(x(2), IntBonus::kInViewX);
  EXPECT_EQ(w()->show_bonus[2], 1);
}

TEST_F(Bonus, ACounterClickLeavesForItsBonusRoomWithoutSavingTheRoom) {
  struct Case {
    int k;
    const char* room;
  };
  for (const Case& c : {Case{2, IntBonus::kSecretRoom}, Case{1, IntBonus::kPuzzleRoom}}) {
    SCOPED_TRACE(c.room);
    boot();
    scene().create(c.room, engine::Kind::Plain, "room_hub");
    const Json saved_room = vy()["progress"]["std"]["common"]["currentroom"];
    E().guard([&] { glue().ShowBonus(c.k); });
    h->advance(1.1);
    E().guard([&] { w()->GotoSecretroom(c.k); });
    EXPECT_TRUE(impl().go_acievements);
    EXPECT_FALSE(scene().get_prop(IntBonus::kObject, "input").get<bool>());
    EXPECT_FALSE(scene().get_prop("int_inventory_impl", "input").get<bool>());
    h->advance(1.2);
    EXPECT_EQ(E().modules().get<game::Room>("room")->GetCurrent(), c.room);
    EXPECT_EQ(vy()["progress"]["std"]["common"]["currentroom"], saved_room);
    // Counter 1 slides out on its way; counter 2 stays as it is.
    EXPECT_EQ(w()->show_bonus[c.k], c.k == 2 ? 1 : 0);
  }
}

TEST_F(Bonus, ACounterClickWithoutItsBonusRoomChangesNothing) {
  boot();
  E().guard([&] { w()->GotoSecretroom(2); });
  EXPECT_FALSE(impl().go_acievements);
  EXPECT_TRUE(scene().get_prop(IntBonus::kObject, "input").get<bool>());
  EXPECT_TRUE(h->log_has("rm_secretroom is not loaded"));
}

TEST_F(Bonus, TheMenuLevelsHoversAndClicksDoNothing) {
  boot(false);
  ASSERT_TRUE(E().modules().get<game::Common>("common")->runtime().ctx->cmn.is_inmenunow);
  scene().create(IntBonus::kSecretRoom, engine::Kind::Plain, "room_hub");
  E().guard([&] {
    w()->BonusMouseEnter(false, 2);
    w()->GotoSecretroom(2);
  });
  h->advance(1.2);
  EXPECT_EQ(w()->mouseon[2], 0);
  EXPECT_DOUBLE_EQ(x(2), IntBonus::kOutX);
  EXPECT_FALSE(impl().go_acievements);
}

TEST_F(Bonus, TheChapterStartRemovesTheCollectedObjects) {
  boot();
  vy()["bonus"][2] = 1;        // morph 3
  vy()["bonus_ravens"][4] = 1;  // eye 5
  for (auto [n, k] : std::vector<std::pair<int, int>>{{3, 1}, {4, 1}, {5, 2}, {3, 2}}) place(n, k);
  E().guard([&] { glue().RemoveFlowersTotal(); });
  EXPECT_FALSE(scene().exists("obj_bonus_3"));
  EXPECT_FALSE(scene().exists("spr_col_eye_5"));
  EXPECT_TRUE(scene().exists("obj_bonus_4"));
  EXPECT_TRUE(scene().exists("spr_col_eye_3"));
  // A saved state without the tables passes them over; the first eye makes its table.
  vy().erase("bonus");
  vy().erase("bonus_ravens");
  E().guard([&] { glue().RemoveFlowersTotal(); });
  EXPECT_TRUE(scene().exists("obj_bonus_4"));
  take(3, 2);
  ASSERT_TRUE(vy()["bonus_ravens"].is_array());
  EXPECT_EQ(vy()["bonus_ravens"].size(), 150u);
  EXPECT_EQ(vy()["bonus_ravens"][2], 1);
  EXPECT_FALSE(vy().contains("bonus"));
}

TEST_F(Bonus, BadPickUpsTakeNothing) {
  boot();
  place(2, 2);
  vy()["bonus_ravens"][1] = 1;
  E().guard([&] {
    glue().GetBonus(2, 1, 2);   // taken already
    glue().GetBonus(3, 1, 3);   // no such kind
    glue().GetBonus(0, 1, 2);   // no such object
    glue().GetBonus(2, 0, 1);   // nothing to count
  });
  EXPECT_EQ(vy()["bonus_count"], Json::array({0, 0}));
  EXPECT_TRUE(scene().exists("spr_col_eye_2"));
  EXPECT_EQ(w()->show_bonus[2], 0);
}

}  // namespace
}  // namespace bonus_counters_test
