// The street played by clicks and drags from a stored save: the first entry and its quarrel video,
// Karen's first dialog that turns the zoom gates on, the wrought door with its symbols and the
// mailbox, the fire escape, the police department's address, the entry after the cheese figurine
// and chapter loads along the way.
#include <gtest/gtest.h>

#include "engine/animation.hpp"
#include "engine/timers.hpp"
#include "game/levels/common/dialog_buttons.hpp"
#include "level1/street_fixture.hpp"

namespace {

using streettest::kDone;
using streettest::Street;

constexpr const char* kContinue = "obj_character_dialog_continue";
constexpr const char* kSkip = "spr_character_dialog_skip";

TEST_F(Street, FirstEntryStaysBlackUnderTheQuarrelVideoThenOpensTheStreet) {
  start();
  ASSERT_EQ(room_on_screen(), "rm_street");
  EXPECT_TRUE(done("opn_street")) << "marked as the video starts";
  EXPECT_TRUE(E().video().playing("vid_fullscreen_video"));
  EXPECT_EQ(prop("rm_street", "r"), 0);
  EXPECT_FALSE(street().bird_progress());
  EXPECT_FALSE(playing(game::RmStreet::kAmbience));
  advance(21);
  EXPECT_EQ(prop("rm_street", "r"), 1);
  EXPECT_TRUE(h->log_has("bbt_street_open"));
  EXPECT_TRUE(playing(game::RmStreet::kAmbience));
  EXPECT_TRUE(street().bird_progress());
  EXPECT_EQ(h->get("/rooms_minibacks/rm_neartowngates"), 2);
  EXPECT_FALSE(locked());
}

TEST_F(Street, ASavedStreetAfterTheQuarrelPlaysNoVideoAndStartsTheBirdsOncePerLoad) {
  start({{"opn_street", kDone}});
  EXPECT_FALSE(E().video().playing("vid_fullscreen_video"));
  EXPECT_EQ(prop("rm_street", "r"), 1);
  EXPECT_TRUE(playing(game::RmStreet::kAmbience));
  EXPECT_TRUE(street().bird_progress());
  auto& timers = E().timers();
  const double delay = timers.duration(game::RmStreet::kBirdTimer);
  EXPECT_GE(delay, game::RmStreet::kBirdMin);
  EXPECT_LE(delay, game::RmStreet::kBirdMax);
  EXPECT_EQ(delay, static_cast<int>(delay)) << "whole seconds";
  const double left = timers.time(game::RmStreet::kBirdTimer);
  // Entering again does not start a second loop: the delay runs on.
  common().GotoRoom("rm_neartowngates");
  advance(1.2);
  common().GotoRoom("rm_street");
  advance(1.2);
  EXPECT_NEAR(timers.time(game::RmStreet::kBirdTimer), left - 2.4, 0.1);
  // At its end the birds fly and the loop starts again with a new delay.
  advance(left - 2.4 + 0.1);
  EXPECT_TRUE(E().anim().busy("anm_street_birds1"));
  advance(1.6);
  EXPECT_TRUE(timers.playing(game::RmStreet::kBirdTimer));
}

// Until the first click the zoom gates take no input; a click anywhere on the street, a gate
// too, starts Karen's dialog.
TEST_F(Street, TheFirstClickStartsKarensDialogAndItsEndTurnsTheZoomGatesOn) {
  start({{"opn_street", kDone}});
  for (const char* z : {"wroughtdoor", "fireescapeladder", "shopwindow", "phonebooth"})
    EXPECT_FALSE(takes_input(std::string("gzz_street_") + z)) << z;
  h->run("press 520 380");
  h->run("release 520 380");
  EXPECT_TRUE(done("clk_streetfirst"));
  EXPECT_EQ(zoom(), "");
  EXPECT_EQ(h->get("/global_task_first"), 3);
  EXPECT_TRUE(locked()) << "locked while the dialog fades in";
  EXPECT_FALSE(exists("obj_street_clk_streetfirst"));
  EXPECT_FALSE(exists("obj_street_clk_streetfirst_2"));
  ASSERT_TRUE(wait_for_input(kContinue));
  EXPECT_FALSE(locked());
  EXPECT_EQ(services().dialog_buttons().current_dialog, "obj_street_dialog_karen1");
  EXPECT_EQ(street().lipsync(), "vid_street_dialog_karen1_lipsync1");
  // Continue moves phrases 1 to 3 on at once.
  for (int n = 2; n <= 4; ++n) {
    ASSERT_TRUE(click(kContinue));
    advance(0.1);
    EXPECT_TRUE(h->log_has("bbt_dlg_karen1_phrase_" + std::to_string(n)));
  }
  // Phrase 4 holds for its 3 s: neither Continue nor Skip answers.
  EXPECT_TRUE(locked());
  EXPECT_FALSE(h->run(std::string("click ") + kContinue).ok());
  E().modules().call("rm_street", "skip_dlg_karen1");
  advance(0.1);
  EXPECT_FALSE(h->log_has("bbt_dlg_karen1_phrase_5"));
  EXPECT_TRUE(exists("obj_street_dialog_karen1"));
  advance(3);
  EXPECT_TRUE(h->log_has("bbt_dlg_karen1_phrase_5"));
  EXPECT_FALSE(locked());
  EXPECT_EQ(street().lipsync(), "vid_street_dialog_karen1_lipsync3");
  ASSERT_TRUE(click(kContinue));
  advance(0.6 + 2.1);
  EXPECT_FALSE(exists("obj_street_karen"));
  EXPECT_FALSE(exists("obj_street_dialog_karen1"));
  EXPECT_FALSE(exists("vid_street_dialog_karen1_lipsync3"));
  EXPECT_TRUE(h->log_has("bbt_street_after_dialog"));
  EXPECT_EQ(services().dialog_buttons().current_dialog, "");
  EXPECT_FALSE(locked());
  for (const char* z : {"wroughtdoor", "fireescapeladder", "shopwindow", "phonebooth"}) {
    SCOPED_TRACE(z);
    open(z);
    close();
  }
}

TEST_F(Street, SkipInTheFirstPhraseEndsTheDialogLikeItsLastPhrase) {
  start({{"opn_street", kDone}});
  ASSERT_TRUE(click("obj_street_clk_streetfirst_2"));
  ASSERT_TRUE(wait_for_input(kSkip));
  ASSERT_TRUE(click(kSkip));
  EXPECT_FALSE(exists("vid_street_dialog_karen1_lipsync1"));
  EXPECT_TRUE(locked());
  advance(0.6 + 2.1);
  EXPECT_FALSE(locked());
  EXPECT_TRUE(h->log_has("bbt_street_after_dialog"));
  EXPECT_FALSE(exists("obj_street_karen"));
  open("phonebooth");
}

}  // namespace
