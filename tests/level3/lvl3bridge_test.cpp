// The bridge: the chapter's first entry with the intro, Karen's dialog and the lighter, the
// treachery on the way to the graveyard, the seal's use into the vision, the entries after it,
// the birds, and a chapter load after each step.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "engine/timers.hpp"
#include "chapter/chapter_tables_checks.hpp"
#include "game/widgets/widget_ids.hpp"
#include "lvl3bridge_fixture.hpp"

namespace lvl3bridge_test {
namespace {

using namespace lvl3bridgetest;

constexpr const char* kSeal = "inv_lvl3sealofpast";
constexpr const char* kSealPlace = RmLvl3bridge::kSealPlace;

TEST_F(Bridge, EveryEventTheBridgeNamesIsInTheQuestOrderWithItsPrerequisitesFirst) {
  start(DoneBefore("clk_lvl3bridgefirst"));
  chaptertest::ExpectEveryNamedEventListed(*this);
}

TEST_F(Bridge, TheFirstEntryHidesTheWidgetsAndGivesTheItemsAndTaskOnlyAfterTheIntro) {
  h->add_fresh_profile();
  enter_chapter();
  EXPECT_TRUE(video());
  EXPECT_TRUE(done("beg_level3"));
  EXPECT_FALSE(has(kSeal)) << "the items come with the video's end";
  EXPECT_EQ(h->get("/global_task_first"), 0);
  const char* widgets[] = {game::widget::InterfaceWidget_Inventory, game::widget::InterfaceWidget_BtnHint,
                           game::widget::InterfaceWidget_BtnMap};
  for (const char* w : widgets) EXPECT_FALSE(takes_input(ui().WidgetName(w))) << w;
  play_video();
  for (const char* w : widgets) EXPECT_TRUE(takes_input(ui().WidgetName(w))) << w;
  for (const char* item : game::Level3::kStartItems) EXPECT_TRUE(has(item)) << item;
  EXPECT_EQ(h->get("/global_task_first"), 21);
  EXPECT_EQ(tables().map_rooms.at(RmLvl3bridge::kName).open, 1);
  EXPECT_TRUE(room().birds_state());
  EXPECT_FALSE(locked());
}

TEST_F(Bridge, TheDialogTheLighterTheTreacheryAndTheSealLeadIntoTheVision) {
  start(DoneBefore("clk_lvl3bridgefirst"));
  // Before the way is open the seal is a wrong use and stays in hand.
  ASSERT_TRUE(drag(kSeal, kSealPlace));
  advance(1);
  EXPECT_TRUE(has(kSeal));
  EXPECT_FALSE(done("use_lvl3sealofpast"));

  ASSERT_TRUE(click("obj_lvl3bridge_clk_lvl3bridgefirst_2"));
  advance(0.7);
  EXPECT_TRUE(done("clk_lvl3bridgefirst"));
  EXPECT_EQ(current_dialog(), RmLvl3bridge::kDialog);
  EXPECT_EQ(room().dlg_lipsync(), "vid_lvl3bridge_dialog_karen3_lipsync1");
  hear_dialog();
  EXPECT_EQ(current_dialog(), RmLvl3bridge::kDialog) << "Karen holds the lighter out";
  EXPECT_FALSE(locked());
  ASSERT_TRUE(click("spr_lvl3bridge_lvl3lighter"));
  advance(1);
  EXPECT_TRUE(has("inv_lvl3lighter"));
  EXPECT_EQ(current_dialog(), "");
  EXPECT_FALSE(exists(RmLvl3bridge::kDialog));

  ASSERT_TRUE(click(RmLvl3bridge::kWay));
  advance(0.2);
  EXPECT_TRUE(done("clk_lvl3bridgesecond"));
  play_video();
  EXPECT_EQ(alpha("anm_lvl3bridge_trap"), 1);
  EXPECT_TRUE(takes_input(kSealPlace));
  EXPECT_FALSE(takes_input(RmLvl3bridge::kWay));
  advance(2);

  ASSERT_TRUE(drag(kSeal, kSealPlace));
  advance(0.2);
  EXPECT_FALSE(has(kSeal));
  EXPECT_EQ(h->get("/global_task_first"), 22);
  advance(3);
  EXPECT_TRUE(done("use_lvl3sealofpast"));
  play_video();
  advance(1.5);
  EXPECT_EQ(room_on_screen(), RmLvl3bridge::kVision);
  EXPECT_FALSE(done("win_inthepast"));
}

TEST_F(Bridge, SkipDeletesThePhrasesLipSyncAndStillHandsOverTheLighter) {
  const struct {
    double at;
    const char* video;  // playing when skipped; empty: none
  } cases[] = {{0.5, "vid_lvl3bridge_dialog_karen3_lipsync1"}, {7, ""}, {16, "vid_lvl3bridge_dialog_karen3_lipsync2"},
               {26, "vid_lvl3bridge_dialog_karen3_lipsync3"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.at);
    h = std::make_unique<harness::Harness>();
    start(DoneBefore("clk_lvl3bridgefirst"));
    ASSERT_TRUE(click("obj_lvl3bridge_clk_lvl3bridgefirst_2"));
    advance(0.6 + c.at);
    EXPECT_EQ(room().dlg_lipsync(), c.video);
    E().modules().call(RmLvl3bridge::kName, "skip_dlg_karen3");
    advance(0.1);
    EXPECT_TRUE(locked()) << "the skip locks the screen for the hand-over";
    if (*c.video) {
      EXPECT_FALSE(exists(c.video));
    }
    EXPECT_EQ(room().dlg_lipsync(), "");
    advance(2.5);
    EXPECT_FALSE(locked());
    EXPECT_EQ(alpha("anm_lvl3bridge_dialog_karen3_body_2"), 1);
    ASSERT_TRUE(click("spr_lvl3bridge_lvl3lighter"));
    advance(1);
    EXPECT_TRUE(has("inv_lvl3lighter"));
  }
}

// A game stored with the lighter still held out: the dialog's mark comes back, so the seal is
// refused even once its place is open, until the lighter is taken.
TEST_F(Bridge, ALoadWithTheLighterHeldOutRefusesTheSealUntilItIsTaken) {
  start(Upto("get_lvl3lighter", {{"clk_lvl3bridgesecond", kDone}}));
  EXPECT_EQ(current_dialog(), RmLvl3bridge::kDialog);
  ASSERT_TRUE(drag(kSeal, kSealPlace));
  advance(1);
  EXPECT_TRUE(has(kSeal));
  EXPECT_FALSE(done("use_lvl3sealofpast"));
  ASSERT_TRUE(click("spr_lvl3bridge_lvl3lighter"));
  advance(1);
  ASSERT_TRUE(drag(kSeal, kSealPlace));
  advance(0.2);
  EXPECT_FALSE(has(kSeal));
}

// Entering again with the seal used and the vision not won leads into the vision, not past it.
TEST_F(Bridge, AnEntryWithTheVisionPendingReplaysTheTimeVideoIntoTheVision) {
  for (int entry = 0; entry < 2; ++entry) {
    SCOPED_TRACE(entry);
    h = std::make_unique<harness::Harness>();
    start(DoneBefore("win_inthepast"), entry == 0 ? RmLvl3bridge::kName : RmLvl3bridge::kGraveyard);
    if (entry == 1) enter(RmLvl3bridge::kName);
    EXPECT_FALSE(has(kSeal));
    play_video();
    advance(1.5);
    EXPECT_EQ(room_on_screen(), RmLvl3bridge::kVision);
    EXPECT_FALSE(done("win_inthepast"));
  }
}

TEST_F(Bridge, TheBirdsLoopRunsOnceWithWholeSecondDelaysFromEightToSixteen) {
  start(DoneBefore("clk_lvl3bridgefirst"));
  std::set<double> delays;
  for (int flight = 0; flight < 12; ++flight) {
    const double d = E().timers().duration(RmLvl3bridge::kBirdTimer);
    EXPECT_EQ(d, static_cast<int>(d));
    EXPECT_GE(d, RmLvl3bridge::kBirdMin);
    EXPECT_LE(d, RmLvl3bridge::kBirdMax);
    delays.insert(d);
    if (flight == 3) {
      // Entries after the first start no second loop: the timer runs on where it was.
      const double left = E().timers().time(RmLvl3bridge::kBirdTimer);
      enter(RmLvl3bridge::kGraveyard);
      enter(RmLvl3bridge::kName);
      EXPECT_LT(E().timers().time(RmLvl3bridge::kBirdTimer), left + 0.01);
    }
    advance(E().timers().time(RmLvl3bridge::kBirdTimer) + 3.2);
  }
  EXPECT_GT(delays.size(), 1u) << "the delay is drawn anew each time";
}

// Each step played live from a save before it, then the chapter loaded: the bridge looks the same.
TEST_F(Bridge, AChapterLoadAfterEachStepEqualsLivePlay) {
  const struct {
    const char* upto;
    std::function<void(Bridge&)> play;
  } steps[] = {
      {"clk_lvl3bridgefirst", [](Bridge& b) {
         ASSERT_TRUE(b.click("obj_lvl3bridge_clk_lvl3bridgefirst_2"));
         b.hear_dialog();
       }},
      {"get_lvl3lighter", [](Bridge& b) {
         ASSERT_TRUE(b.click("spr_lvl3bridge_lvl3lighter"));
         b.advance(1);
       }},
      {"clk_lvl3bridgesecond", [](Bridge& b) {
         ASSERT_TRUE(b.click(RmLvl3bridge::kWay));
         b.advance(0.2);
         b.play_video();
         b.advance(3);
       }},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.upto);
    h = std::make_unique<harness::Harness>();
    start(DoneBefore(s.upto));
    s.play(*this);
    const RoomLook live = bridge_look();
    reload();
    ExpectSameLook(live, bridge_look());
  }
}

}  // namespace
}  // namespace lvl3bridge_test
