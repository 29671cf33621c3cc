// The sheriff's and Karen's dialog on the first return from the won release scene: left alone
// it ends after its phrase with the after-dialog text; skipped it ends at once without it; both
// show the burnt-door gate and the global task, and it never runs twice.
#include <gtest/gtest.h>

#include "level3/atluthershouse_fixture.hpp"

namespace atluthershouse_dialog_test {
namespace {

using namespace atluthershousetest;

struct LutherDialog : LutherYard {
  static constexpr const char* kLipsync = "vid_atluthershouse_dialog_sheriffandkaren2_lipsync1";
  static constexpr const char* kVoice = "assets/levels/level3/audio/voc/aud_3lvl_sheriff_3_voc";
  void expect_over(bool after_text) {
    EXPECT_FALSE(exists(RmAtluthershouse::kDialog));
    EXPECT_FALSE(exists(kLipsync));
    EXPECT_TRUE(takes_input(RmAtluthershouse::kBurntdoorGate));
    EXPECT_EQ(current_dialog(), "");
    EXPECT_FALSE(locked());
    EXPECT_EQ(h->log_has("bbt_atluthershouse_after_dialog"), after_text);
  }
};

TEST_F(LutherDialog, LeftAloneItEndsAfterItsPhraseAndShowsTheBurntDoor) {
  start_before("opn_atluthershouseafterho");
  EXPECT_TRUE(done("opn_atluthershouseafterho")) << "marked as it starts";
  EXPECT_FALSE(locked()) << "the dialog runs with the lock released";
  EXPECT_TRUE(h->log_has("bbt_dlg_sheriffandkaren2_phrase_1"));
  EXPECT_TRUE(E().video().playing(kLipsync));
  EXPECT_TRUE(playing(kVoice) || sound_plays(kVoice));
  EXPECT_NE(current_dialog(), "");
  EXPECT_FALSE(takes_input(RmAtluthershouse::kBurntdoorGate));
  advance(7.5);
  expect_over(true);
}

TEST_F(LutherDialog, SkippedItEndsAtOnceWithoutTheAfterText) {
  start_before("opn_atluthershouseafterho");
  advance(1);
  E().run_text_call("rm_atluthershouse.skip_dlg_sheriffandkaren2()");
  EXPECT_TRUE(locked());
  advance(1);
  expect_over(false);
}

TEST_F(LutherDialog, ItRunsOnceAndALoadAfterItShowsTheDoor) {
  start_before("opn_atluthershouseafterho");
  advance(7.5);
  enter("rm_graveyard");
  enter(RmAtluthershouse::kName);
  EXPECT_FALSE(h->log_has("bbt_dlg_sheriffandkaren2_phrase_1") && E().video().playing(kLipsync));
  EXPECT_FALSE(exists(RmAtluthershouse::kDialog));
  EXPECT_FALSE(locked());

  // A game closed during the dialog comes back without it.
  restart_before("opn_scarecrowfirst", {{"opn_atluthershouseafterho", kDone}, {"win_release", kDone}});
  EXPECT_FALSE(exists(RmAtluthershouse::kDialog));
  EXPECT_TRUE(takes_input(RmAtluthershouse::kBurntdoorGate));
  EXPECT_FALSE(locked());
}

}  // namespace
}  // namespace atluthershouse_dialog_test
