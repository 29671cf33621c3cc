// The graveyard's rescue: the first entry, the three planks in order, Andy's video and the hand
// grab, the sheriff's and Karen's dialog (Continue, its timers and Skip) that ends with the flare
// gun held out, the flavour clicks, the wind, and a chapter load after each step.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

#include "engine/media.hpp"
#include "engine/timers.hpp"
#include "level3/graveyard_fixture.hpp"

namespace graveyard_rescue_test {
namespace {

using namespace graveyardtest;

constexpr const char* kPlanks = RmGraveyard::kPlanks;
constexpr const char* kHandGrab = RmGraveyard::kHandGrab;
using chaptertest::kContinue;
constexpr const char* kKaren1 = "anm_graveyard_dialog_sheriffandkaren1_karen_1";
constexpr const char* kKaren2 = "anm_graveyard_dialog_sheriffandkaren1_karen_2";
constexpr const char* kSheriff2 = "anm_graveyard_dialog_sheriffandkaren1_sheriff_2";
constexpr const char* kKarenHead = "anm_graveyard_dialog_sheriffandkaren1_karen_head";
constexpr const char* kSheriffHead = "anm_graveyard_dialog_sheriffandkaren1_sheriff_head";
constexpr const char* kHintButton = "obj_int_button_hint_button";
constexpr const char* kKarenHands = "assets/levels/level3/audio/sfx/aud_rm_graveyard_karen_hands";

std::string Lipsync(int n) { return "vid_graveyard_dialog_sheriffandkaren1_lipsync" + std::to_string(n); }

struct Rescue : Graveyard {
  RmGraveyard& room() { return *E().modules().get<RmGraveyard>(RmGraveyard::kName); }
  // One push on the planks' click object and its animation to the end.
  void push() {
    ASSERT_TRUE(click(kPlanks));
    advance(1.5);
  }
  // The hand grab, its video and the dialog's fade-in: the first phrase runs.
  void grab_hand() {
    ASSERT_TRUE(click(kHandGrab));
    advance(0.1);
    play_video();
    advance(0.6);
  }
  void skip() { E().modules().call(RmGraveyard::kName, "skip_dlg_sheriffandkaren1"); }
  // The sheriff holds the flare gun out, the dialog over.
  void expect_flare_gun_held_out() {
    EXPECT_FALSE(locked());
    EXPECT_TRUE(takes_input(RmGraveyard::kFlareGun));
    EXPECT_EQ(current_dialog(), RmGraveyard::kDialog) << "no drop goes through until the flare gun is taken";
    EXPECT_TRUE(h->log_has("bbt_graveyard_after_dialog"));
    EXPECT_FALSE(exists("obj_graveyard_grave"));
    EXPECT_FALSE(exists(kKaren1));
    EXPECT_EQ(alpha(kKaren2), 1);
    EXPECT_EQ(alpha(kSheriff2), 1);
    EXPECT_EQ(room().dlg_lipsync(), "");
    for (int n = 1; n <= 3; ++n) EXPECT_FALSE(exists(Lipsync(n)));
  }
  RoomLook rescue_look() { return look_of(RmGraveyard::kName, {RmGraveyard::kName, RmGraveyard::kDialog}); }
};

TEST_F(Rescue, TheFirstEntryMovesTheMapOnAndSetsTheGlobalTaskOnce) {
  start_before("opn_graveyard");
  EXPECT_TRUE(done("opn_graveyard"));
  EXPECT_EQ(h->get("/global_task_first"), RmGraveyard::kGlobalTask);
  EXPECT_TRUE(h->log_has("bbt_graveyard_open"));
  EXPECT_EQ(tables().map_rooms.at("rm_lvl3bridge").blocked, 1);
  EXPECT_EQ(tables().map_rooms.at(RmGraveyard::kName).open, 1);
  reload();
  EXPECT_EQ(tables().map_rooms.at("rm_lvl3bridge").blocked, 1);
  EXPECT_EQ(tables().map_rooms.at(RmGraveyard::kName).open, 1);
  EXPECT_EQ(h->get("/global_task_first"), RmGraveyard::kGlobalTask);
}

TEST_F(Rescue, TheGraveStaysShutUntilTheLighterHasLitIt) {
  start_before("use_lvl3lighter1");
  EXPECT_FALSE(takes_input(kPlanks));
  E().run_text_call("rm_graveyard.clk_breakingplanks(1)");
  advance(1.5);
  EXPECT_FALSE(done("clk_breakingplanks1"));
  EXPECT_FALSE(locked());
}

TEST_F(Rescue, ThePlanksGoInOrderAndTheThirdBringsAndyAndTheHand) {
  start_before("clk_breakingplanks1");
  ASSERT_TRUE(takes_input(kPlanks));
  EXPECT_FALSE(takes_input(kHandGrab));
  // The hint lands on the first board, under the planks' one click object.
  EXPECT_EQ(hint_event(), "clk_breakingplanks1");
  EXPECT_EQ(hint_target(), "obj_graveyard_clk_breakingplanks1");
  // A later plank, or a number past the three, pushes nothing.
  for (const char* call : {"rm_graveyard.clk_breakingplanks(3)", "rm_graveyard.clk_breakingplanks(4)"}) {
    E().run_text_call(call);
    advance(1.5);
  }
  EXPECT_FALSE(done("clk_breakingplanks1"));
  EXPECT_FALSE(done("clk_breakingplanks3"));
  for (int num = 1; num <= 2; ++num) {
    SCOPED_TRACE(num);
    const std::string hand = "anm_graveyard_grave_hand_" + std::to_string(num);
    if (num == 1) {
      // The press where the hint lands (the board, under the planks' click object) pushes it.
      const auto at = hint_point();
      ASSERT_TRUE(at);
      press_at(*at);
    } else {
      ASSERT_TRUE(click(kPlanks));
    }
    advance(0.1);
    EXPECT_TRUE(locked()) << "one push at a time";
    EXPECT_EQ(alpha(hand), 1);
    EXPECT_EQ(alpha("anm_graveyard_grave_board_" + std::to_string(num)), 1);
    advance(1.4);
    EXPECT_FALSE(locked());
    EXPECT_TRUE(done("clk_breakingplanks" + std::to_string(num)));
    EXPECT_FALSE(exists(hand));
    EXPECT_TRUE(takes_input(kPlanks));
  }
  ASSERT_TRUE(click(kPlanks));
  advance(1.2);
  EXPECT_TRUE(done("clk_breakingplanks3")) << "marked before Andy's video";
  play_video();
  EXPECT_FALSE(exists(kPlanks));
  EXPECT_FALSE(exists("obj_graveyard_grave_cuffin"));
  EXPECT_EQ(alpha("anm_graveyard_grave_andy"), 1);
  EXPECT_TRUE(takes_input(kHandGrab));
  EXPECT_EQ(hint_event(), "clk_handgrab");
  EXPECT_TRUE(h->log_has("bbt_graveyard_after_breaking"));
  EXPECT_TRUE(playing(RmGraveyard::kAmbience) || sound_plays(RmGraveyard::kAmbience));
  EXPECT_EQ(prop("obj_graveyard_grave_back", "scale_x"), 1);
}

TEST_F(Rescue, TheHandGrabAndContinueRunTheDialogToTheFlareGun) {
  start_before("clk_handgrab");
  ASSERT_TRUE(click(kHandGrab));
  advance(0.1);
  EXPECT_TRUE(done("clk_handgrab")) << "marked before the pulled-out video";
  EXPECT_FALSE(exists(kHandGrab));
  play_video();
  EXPECT_FALSE(exists("obj_graveyard_grave"));
  advance(0.6);
  // Phrase 1, Karen's: the interface is dead and no item can be used.
  EXPECT_FALSE(locked());
  EXPECT_EQ(current_dialog(), RmGraveyard::kDialog);
  EXPECT_EQ(alpha(RmGraveyard::kDialog), 1);
  EXPECT_EQ(room().dlg_lipsync(), Lipsync(1));
  EXPECT_EQ(alpha(kKarenHead), 0);
  EXPECT_FALSE(room().karen_flag());
  EXPECT_FALSE(takes_input(kHintButton)) << "the interface is off during the dialog";
  ASSERT_TRUE(click(kContinue));
  advance(0.1);
  // Phrase 2, the sheriff's: Karen cries under the lock, so Continue and Skip wait.
  EXPECT_TRUE(room().karen_flag());
  EXPECT_TRUE(locked());
  EXPECT_TRUE(sound_plays(kKarenHands));
  EXPECT_EQ(room().dlg_lipsync(), Lipsync(2));
  EXPECT_FALSE(exists(Lipsync(1)));
  EXPECT_EQ(alpha(kKarenHead), 1);
  EXPECT_EQ(alpha(kSheriffHead), 0);
  skip();
  advance(2.1);
  EXPECT_EQ(room().dlg_lipsync(), Lipsync(2)) << "no skip while Karen cries";
  EXPECT_FALSE(locked());
  EXPECT_FALSE(exists(kKaren1));
  EXPECT_EQ(alpha(kKaren2), 1);
  ASSERT_TRUE(click(kContinue));
  advance(0.1);
  EXPECT_EQ(room().dlg_lipsync(), Lipsync(3));
  ASSERT_TRUE(click(kContinue));
  advance(0.1);
  EXPECT_EQ(room().dlg_lipsync(), "");
  EXPECT_FALSE(takes_input(RmGraveyard::kFlareGun)) << "the sheriff's hand-over plays first";
  advance(1.6);
  expect_flare_gun_held_out();
  EXPECT_TRUE(takes_input(kHintButton));
  EXPECT_EQ(alpha(kSheriffHead), 1);
}

TEST_F(Rescue, LeftToItsTimersTheDialogEndsAfterItsThreePhrasesAndTheHandOver) {
  start_before("clk_handgrab");
  grab_hand();
  // The seconds until the phrase's lip-sync video plays.
  auto until = [this](int n) {
    double t = 0;
    for (; room().dlg_lipsync() != Lipsync(n) && t < 30; t += 0.05) advance(0.05);
    return t;
  };
  until(2);
  EXPECT_NEAR(until(3), 11.8, 0.1);
  advance(8 - 0.3);
  EXPECT_EQ(room().dlg_lipsync(), Lipsync(3));
  advance(0.3 + 1.6);
  expect_flare_gun_held_out();
}

TEST_F(Rescue, SkipEndsWithTheHandOverAndKarenCriesFirstWhenSkippedBeforeHerPhrase) {
  const struct {
    double at;      // seconds into the dialog
    int lipsync;    // the phrase's video playing when skipped
    bool cries;     // Karen's crying still to come
  } cases[] = {{0.5, 1, true}, {9.8 + 2.5, 2, false}, {9.8 + 11.8 + 1, 3, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.at);
    h = std::make_unique<harness::Harness>();
    start_before("clk_handgrab");
    grab_hand();
    advance(c.at);
    ASSERT_EQ(room().dlg_lipsync(), Lipsync(c.lipsync));
    ASSERT_FALSE(locked());
    skip();
    advance(0.1);
    EXPECT_TRUE(locked()) << "the skip locks the screen for the hand-over";
    EXPECT_FALSE(exists(Lipsync(c.lipsync)));
    EXPECT_EQ(room().dlg_lipsync(), "");
    EXPECT_EQ(alpha(kKarenHead), 1);
    EXPECT_EQ(alpha(kSheriffHead), 1);
    EXPECT_EQ(sound_plays(kKarenHands), c.cries);
    EXPECT_EQ(exists(kKaren1), c.cries);
    advance(c.cries ? 2 + 1.6 : 1.6);
    expect_flare_gun_held_out();
    EXPECT_FALSE(room().karen_flag() && c.cries);
  }
}

// Each step played live from a save before it, then the chapter loaded: the graveyard looks the same.
TEST_F(Rescue, AChapterLoadAfterEachStepEqualsLivePlay) {
  const struct {
    const char* upto;
    std::function<void(Rescue&)> play;
  } steps[] = {
      {"clk_breakingplanks1", [](Rescue& r) { r.push(); }},
      {"clk_breakingplanks2", [](Rescue& r) { r.push(); }},
      {"clk_breakingplanks3", [](Rescue& r) {
         r.push();
         r.play_video();
       }},
      {"clk_handgrab", [](Rescue& r) {
         r.grab_hand();
         r.advance(9.8 + 11.8 + 8 + 2);
       }},
      {"clk_handgrab", [](Rescue& r) {
         r.grab_hand();
         r.skip();
         r.advance(4);
       }},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.upto);
    h = std::make_unique<harness::Harness>();
    start_before(s.upto);
    s.play(*this);
    const RoomLook live = rescue_look();
    reload();
    ExpectSameLook(live, rescue_look());
    EXPECT_EQ(current_dialog(), done("clk_handgrab") ? RmGraveyard::kDialog : "");
  }
}

TEST_F(Rescue, TheWindLoopsOnceWithWholeSecondDelaysFromFourToEightDrawnFromTheSeed) {
  auto delays = [this] {
    std::vector<double> seen;
    start_before("clk_breakingplanks1");
    EXPECT_TRUE(room().anim_progress());
    for (int gust = 0; gust < 10; ++gust) {
      const double d = E().timers().duration(RmGraveyard::kWindTimer);
      EXPECT_EQ(d, static_cast<int>(d));
      EXPECT_GE(d, RmGraveyard::kWindMin);
      EXPECT_LE(d, RmGraveyard::kWindMax);
      seen.push_back(d);
      if (gust == 3) {
        // Entries after the first start no second loop: the timer runs on where it was.
        const double left = E().timers().time(RmGraveyard::kWindTimer);
        enter("rm_lvl3bridge");
        enter(RmGraveyard::kName);
        EXPECT_LT(E().timers().time(RmGraveyard::kWindTimer), left + 0.01);
      }
      // The gust's animation (2.5 s) plays before the next delay is drawn.
      advance(E().timers().time(RmGraveyard::kWindTimer) + 1);
      EXPECT_TRUE(E().anim().busy(RmGraveyard::kWind));
      advance(2);
    }
    return seen;
  };
  const std::vector<double> first = delays();
  EXPECT_GT(std::set<double>(first.begin(), first.end()).size(), 1u) << "the delay is drawn anew each time";
  h = std::make_unique<harness::Harness>();
  EXPECT_EQ(delays(), first) << "the same seed gives the same wind";
}

TEST_F(Rescue, EachFlavourClickPlaysUnderTheLockWithItsSoundAndText) {
  level3test::ExpectZoomTouches(*this, "get_bell", {
      {RmGraveyard::kTroysgraveGate, RmGraveyard::kTroysgrave, "obj_troysgrave_touch_vane", "aud_xx_zz_troysgrave_vane",
       "bbt_obj_troysgrave_use_letters"},
      {RmGraveyard::kPrecipiceGate, RmGraveyard::kPrecipice, "obj_precipice_touch_branches",
       "aud_xx_zz_precipice_branches", "bbt_obj_precipice_use_pruners2"},
      {RmGraveyard::kAltarGate, RmGraveyard::kAltar, "obj_altar_touch_crystals", "aud_xx_zz_altar_crystals",
       "bbt_obj_altar_use_oddcrystal"},
      {RmGraveyard::kAltarGate, RmGraveyard::kAltar, "obj_altar_touch_bowl", "aud_xx_zz_altar_bowl",
       "bbt_obj_altar_use_oddcrystal"},
      {RmGraveyard::kBigtreeGate, RmGraveyard::kBigtree, "obj_bigtree_touch_hook", "aud_xx_zz_bigtree_hook",
       "bbt_obj_bigtree_use_sharpstone"},
      {RmGraveyard::kBigtreeGate, RmGraveyard::kBigtree, "obj_bigtree_touch_dolls", "aud_xx_zz_bigtree_dolls",
       "bbt_obj_bigtree_use_strawdoll"},
  }, 3.2);
  // The mushrooms in the room: the second has a sound of its own.
  for (int num = 1; num <= 3; ++num) {
    SCOPED_TRACE(num);
    h = std::make_unique<harness::Harness>();
    start_before("get_bell");
    const std::string mushroom = "anm_graveyard_mushroom_" + std::to_string(num);
    ASSERT_TRUE(click(mushroom));
    advance(0.1);
    EXPECT_TRUE(locked());
    EXPECT_TRUE(E().anim().busy(mushroom));
    EXPECT_TRUE(sound_plays(num == 2 ? "assets/levels/level3/audio/sfx/aud_xx_rm_graveyard_mushrooms"
                                     : "assets/levels/level3/audio/sfx/aud_xx_rm_graveyard_mushrooms_2"));
    advance(1.2);
    EXPECT_FALSE(locked());
  }
  // A call without its number is refused with one line and plays nothing.
  E().run_text_call("rm_graveyard.touch_graveyard_mushroom()");
  advance(0.1);
  EXPECT_FALSE(locked());
}

}  // namespace
}  // namespace graveyard_rescue_test
