// The unattended run of chapter 3: the bridge's intro, Karen's dialog and the lighter, the
// treachery and the seal, into the vision, skipped and ended by its click, and on into the
// graveyard. There the run stops: the bell is taken, and the bent branch that the hint names next
// stays hidden until the item uses in the graveyard's zooms, not built yet, reveal it.
#include <gtest/gtest.h>

#include <string>

#include "game/shared/cheater/cheater_bot.hpp"
#include "harness/autoplay_run.hpp"

namespace {

TEST(Autoplay3, TheRunPlaysTheBridgeAndTheVisionIntoTheGraveyard) {
  const harness::AutoplayRun run = harness::RunAutoplay(3);
  run.expect_steps_in_order({"bbt: bbt_lvl3bridge_open", "bbt: bbt_dlg_karen3_phrase_1",
                             "bbt: bbt_lvl3bridge_after_dialog", "hint: comet to spr_lvl3bridge_lvl3lighter",
                             "bbt: bbt_lvl3bridge_after_vid_treachery", "autobot: drag inv_lvl3sealofpast",
                             "bbt: bbt_lvl3bridge_after_vid_time", "autobot: click obj_int_button_skip_button",
                             "hint: comet to spr_bigtree_bell for get_bell",
                             "hint: comet to spr_bigtree_bentbranch for get_bentbranch",
                             game::CheaterBot::kStallNotice});
  EXPECT_FALSE(run.logged("bbt_wrongapply"));
  EXPECT_NE(run.rc, 0) << "the stop in the graveyard is reported";
  for (const char* ev : {"beg_level3", "clk_lvl3bridgefirst", "get_lvl3lighter", "clk_lvl3bridgesecond",
                         "use_lvl3sealofpast", "opn_inthepast", "win_inthepast", "get_bell"})
    EXPECT_EQ(run.saved_at("/progress/std/" + std::string(ev) + "/done"), 1) << ev;
  EXPECT_EQ(run.saved_at("/progress/std/win_inthepast/skip"), 1);
  EXPECT_EQ(run.saved_at("/playedgames/win_inthepast"), 1);
  EXPECT_EQ(run.saved_at("/progress/std/common/currentroom"), "rm_graveyard");
}

}  // namespace
