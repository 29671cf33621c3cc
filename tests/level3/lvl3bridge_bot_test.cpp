// The unattended run of chapter 3: the bridge's intro, Karen's dialog and the lighter, the
// treachery and the seal, into the vision, which is stood in for; there the run ends cleanly.
#include <gtest/gtest.h>

#include <string>

#include "game/levels/chapter/placeholder_room.hpp"
#include "game/shared/cheater/cheater_bot.hpp"
#include "harness/autoplay_run.hpp"

namespace {

TEST(Autoplay3, TheRunPlaysTheBridgeIntoTheVision) {
  const harness::AutoplayRun run = harness::RunAutoplay(3);
  run.expect_steps_in_order({"bbt: bbt_lvl3bridge_open", "bbt: bbt_dlg_karen3_phrase_1",
                             "bbt: bbt_lvl3bridge_after_dialog", "hint: comet to spr_lvl3bridge_lvl3lighter",
                             "bbt: bbt_lvl3bridge_after_vid_treachery", "autobot: drag inv_lvl3sealofpast",
                             "bbt: bbt_lvl3bridge_after_vid_time",
                             std::string(game::PlaceholderModule::kBotRunEnd) +
                                 "mg_inthepast after the event use_lvl3sealofpast"});
  EXPECT_FALSE(run.logged(game::CheaterBot::kStallNotice));
  EXPECT_FALSE(run.logged("bbt_wrongapply"));
  EXPECT_EQ(run.rc, 0) << run.err;
  for (const char* ev : {"beg_level3", "clk_lvl3bridgefirst", "get_lvl3lighter", "clk_lvl3bridgesecond",
                         "use_lvl3sealofpast"})
    EXPECT_EQ(run.saved_at("/progress/std/" + std::string(ev) + "/done"), 1) << ev;
  EXPECT_EQ(run.saved_at("/progress/std/win_inthepast/done"), 0);
  EXPECT_EQ(run.saved_at("/progress/std/common/currentroom"), "mg_inthepast");
}

}  // namespace
