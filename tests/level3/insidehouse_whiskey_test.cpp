// The whiskey scene and the hand-over: the glasses, the pouring and phrase 1, the drink, the
// dialog to its end, by Continue or by Skip, the pliers and the two-sided photo in either order
// with global task 27, the photo's hint, and a room left with the note open.
#include <gtest/gtest.h>

#include <algorithm>

#include "level3/insidehouse_fixture.hpp"

namespace insidehouse_whiskey_test {
namespace {

using namespace insidehousetest;

constexpr const char* kGlassesPlace = "obj_insidehouse_use_glasses";
constexpr const char* kWhiskey = "obj_insidehouse_clk_drinkwhiskey";
using chaptertest::kContinue;
constexpr double kDialogSeconds = 12 + 10.4 + 7.4 + 8.3 + 14.6;

struct HouseWhiskey : House {
  void drink() {
    ASSERT_TRUE(click(kWhiskey));
    advance(3);
    ASSERT_TRUE(done("clk_drinkwhiskey"));
  }
  std::string lipsync(int n) { return "vid_insidehouse_dialog_oliver2_lipsync" + std::to_string(n); }
  // Oliver holds out the photo and the pliers.
  void expect_offered() {
    EXPECT_TRUE(takes_input(RmInsidehouse::kPhoto));
    EXPECT_TRUE(takes_input(RmInsidehouse::kPliers));
    EXPECT_EQ(alpha("spr_insidehouse_familyphoto_sh"), 1);
    EXPECT_EQ(current_dialog(), RmInsidehouse::kDialog);
    EXPECT_FALSE(locked());
  }
  void expect_handed_over() {
    EXPECT_TRUE(has("inv_pliers"));
    EXPECT_TRUE(has("inv_familyphoto"));
    EXPECT_FALSE(exists(RmInsidehouse::kDialog));
    EXPECT_EQ(current_dialog(), "");
    EXPECT_EQ(h->get("/global_task_first"), RmInsidehouse::kPhotoTask);
    EXPECT_FALSE(locked());
  }
  void take_photo_from_note() {
    ASSERT_TRUE(click(RmInsidehouse::kPhoto));
    advance(0.6);
    ASSERT_TRUE(click(RmInsidehouse::kNoteFront));
    advance(0.6);
    ASSERT_TRUE(click(RmInsidehouse::kNoteBack));
    advance(1);
  }
};

TEST_F(HouseWhiskey, TheGlassesTheDrinkAndTheWholeDialogEndWithThePhotoAndThePliersHeldOut) {
  start_before("use_glasses");
  // Anywhere but on Oliver's table the glasses are a wrong use.
  use("inv_glasses", RmInsidehouse::kDrawerchestGate, 1);
  EXPECT_TRUE(has("inv_glasses"));
  EXPECT_FALSE(done("use_glasses"));

  use("inv_glasses", kGlassesPlace, 0.2);
  EXPECT_FALSE(has("inv_glasses"));
  EXPECT_TRUE(locked());
  advance(0.9);
  EXPECT_EQ(current_dialog(), RmInsidehouse::kDialog);
  EXPECT_TRUE(done("use_glasses")) << "marked once the dialog object has faded in";
  EXPECT_TRUE(sound_plays("assets/levels/common/audio/aud_bells_mus"));
  advance(2.5);
  EXPECT_TRUE(E().video().playing(lipsync(1)));
  EXPECT_TRUE(locked());
  advance(4.5);
  EXPECT_FALSE(locked());
  EXPECT_FALSE(exists(lipsync(1)));
  EXPECT_TRUE(takes_input(kWhiskey));
  EXPECT_EQ(hint_target(), kWhiskey);

  ASSERT_TRUE(click(kWhiskey));
  advance(0.2);
  EXPECT_TRUE(locked());
  advance(2.8);
  EXPECT_TRUE(done("clk_drinkwhiskey"));
  EXPECT_FALSE(locked());
  EXPECT_EQ(room().lipsync(), lipsync(2));
  EXPECT_FALSE(exists("anm_insidehouse_dialog_oliver2_body_2"));
  advance(kDialogSeconds + 2.5);
  EXPECT_EQ(room().lipsync(), "");
  for (int n = 2; n <= 6; ++n) EXPECT_FALSE(exists(lipsync(n))) << n;
  expect_offered();
  EXPECT_TRUE(h->log_has("bbt_insidehouse_after_dialog"));
}

// The bells of the pouring take the music's place and hand back to the background after 57 s.
TEST_F(HouseWhiskey, TheBellsHandBackToTheBackgroundMusic) {
  start_before("use_glasses");
  use("inv_glasses", kGlassesPlace, 1.2);
  EXPECT_EQ(ctx().cmn.sound().GetCurrentMusic(), "assets/levels/common/audio/aud_bells_mus");
  advance(RmInsidehouse::kBellsSeconds + 1);
  EXPECT_NE(ctx().cmn.sound().GetCurrentMusic(), "assets/levels/common/audio/aud_bells_mus");
}

TEST_F(HouseWhiskey, SkipInAnyPhraseLeadsToTheSameHandOverAndLaterLipSyncsNeverShow) {
  const double starts[] = {0, 12, 22.4, 29.8, 38.1};
  for (int phrase = 2; phrase <= 6; ++phrase) {
    SCOPED_TRACE(phrase);
    h = std::make_unique<harness::Harness>();
    start_before("clk_drinkwhiskey");
    drink();
    advance(starts[phrase - 2] + 1);
    ASSERT_EQ(room().lipsync(), lipsync(phrase));
    E().modules().call(RmInsidehouse::kName, "skip_dlg_oliver2");
    advance(0.1);
    EXPECT_TRUE(locked()) << "the skip locks the screen for the hand-over";
    EXPECT_FALSE(exists(lipsync(phrase)));
    advance(2);
    expect_offered();
    for (int later = phrase + 1; later <= 6; ++later) EXPECT_FALSE(E().video().playing(lipsync(later))) << later;
    // Once the buttons are gone a second skip does nothing.
    E().modules().call(RmInsidehouse::kName, "skip_dlg_oliver2");
    advance(2);
    expect_offered();
  }
}

TEST_F(HouseWhiskey, ContinueOnTheLastPhraseEndsTheDialogOnce) {
  start_before("clk_drinkwhiskey");
  drink();
  for (int phrase = 2; phrase <= 6; ++phrase) {
    ASSERT_EQ(room().lipsync(), lipsync(phrase));
    ASSERT_TRUE(click(kContinue));
    advance(0.5);
  }
  EXPECT_EQ(room().lipsync(), "");
  advance(2);
  expect_offered();
  // The phrase timer does not end it a second time.
  advance(20);
  const auto& lines = E().log().lines();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("bbt_insidehouse_after_dialog") != std::string::npos; }),
            1);
}

// A player who walks out during the dialog keeps the use of items in the other room; back in
// the house Oliver holds the two out and drops there are refused until both are taken.
TEST_F(HouseWhiskey, LeavingDuringTheDialogLeavesDropsWorkingElsewhere) {
  start_before("clk_drinkwhiskey");
  drink();
  enter("rm_atsheriffhouse");
  advance(kDialogSeconds + 3);
  EXPECT_EQ(current_dialog(), "");
  enter(RmInsidehouse::kName);
  expect_offered();
  take_photo_from_note();
  expect_handed_over();
}

TEST_F(HouseWhiskey, ThePhotoFirstTakesThePliersThenTheNoteHandsThePhotoOver) {
  start_before("get_pliers");
  expect_offered();
  EXPECT_EQ(hint_target(), RmInsidehouse::kPliers);
  ASSERT_TRUE(click(RmInsidehouse::kPhoto));
  advance(0.6);
  EXPECT_TRUE(has("inv_pliers")) << "the pliers come first";
  EXPECT_TRUE(room().note_open());
  EXPECT_EQ(hint_target(), RmInsidehouse::kNoteFront);
  ASSERT_TRUE(click(RmInsidehouse::kNoteFront));
  advance(0.6);
  EXPECT_EQ(hint_target(), RmInsidehouse::kNoteBack);
  EXPECT_TRUE(h->log_has("bbt_obj_insidehouse_dialog_oliver2_note_2"));
  ASSERT_TRUE(click(RmInsidehouse::kNoteBack));
  advance(1);
  expect_handed_over();
  EXPECT_EQ(alpha(RmInsidehouse::kNote), 0);
}

TEST_F(HouseWhiskey, ThePliersFirstAndThePhotoAfterEndTheSameWay) {
  start_before("get_pliers");
  ASSERT_TRUE(click(RmInsidehouse::kPliers));
  advance(1);
  EXPECT_TRUE(has("inv_pliers"));
  EXPECT_TRUE(exists(RmInsidehouse::kDialog)) << "the photo is still held out";
  EXPECT_EQ(current_dialog(), RmInsidehouse::kDialog);
  take_photo_from_note();
  expect_handed_over();
}

// Leaving with the note open shuts it at once; the hint goes back to the photo, whose next click
// opens the note on its front again.
TEST_F(HouseWhiskey, LeavingWithTheNoteOpenShutsItAndTheHintReturnsToThePhoto) {
  start_before("get_pliers", done_records({"get_pliers"}));
  ASSERT_TRUE(click(RmInsidehouse::kPhoto));
  advance(0.6);
  ASSERT_TRUE(click(RmInsidehouse::kNoteFront));
  advance(0.6);
  enter("rm_atsheriffhouse");
  EXPECT_FALSE(room().note_open());
  EXPECT_EQ(alpha(RmInsidehouse::kNote), 0);
  EXPECT_FALSE(takes_input(RmInsidehouse::kNoteBack));
  EXPECT_EQ(current_dialog(), "") << "drops work in other rooms";
  EXPECT_EQ(tables().hint.at("get_familyphoto").get_obj, RmInsidehouse::kPhoto);
  enter(RmInsidehouse::kName);
  EXPECT_EQ(current_dialog(), RmInsidehouse::kDialog);
  take_photo_from_note();
  expect_handed_over();
}

// A load after the dialog, before the hand-over: Oliver holds both out and drops are refused.
TEST_F(HouseWhiskey, ALoadBeforeTheHandOverOffersBothAndRefusesDrops) {
  start_before("get_pliers");
  expect_offered();
  EXPECT_FALSE(exists("obj_insidehouse_clk_drinkwhiskey"));
  // Even a zoom's gate does not take the item.
  use("inv_chain", RmInsidehouse::kDrawerchestGate, 1);
  EXPECT_EQ(zoom(), "");
  EXPECT_TRUE(h->log_has("bbt_wrongapply"));
  open(RmInsidehouse::kDrawerchestGate, RmInsidehouse::kDrawerchest);
  use("inv_chain", "obj_drawerchest_use_chain", 2);
  EXPECT_FALSE(done("use_chain"));
  EXPECT_TRUE(has("inv_chain"));
}

TEST_F(HouseWhiskey, ALoadWithThePliersTakenStillOffersThePhoto) {
  start_before("get_familyphoto");
  EXPECT_TRUE(has("inv_pliers"));
  for (const char* o : {"gfx_insidehouse_pliers", "spr_insidehouse_pliers_sh"}) EXPECT_FALSE(exists(o)) << o;
  EXPECT_TRUE(takes_input(RmInsidehouse::kPhoto));
  take_photo_from_note();
  expect_handed_over();
}

}  // namespace
}  // namespace insidehouse_whiskey_test
