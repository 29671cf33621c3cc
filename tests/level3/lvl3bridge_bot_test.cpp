// The unattended run of chapter 3: the bridge's intro, Karen's dialog and the lighter, the
// treachery and the seal, into the vision, skipped and ended by its click, and on into the
// graveyard: its rescue, its zooms' uses, the lantern and the flare gun into the forest walk, and
// on into the sheriff's yard and the sheriff's house, where the run stops: the quest waits for
// the tree house's puzzle and Oliver's dialog, not built yet.
#include <gtest/gtest.h>

#include <string>

#include "game/levels/chapter/placeholder_room.hpp"
#include "game/shared/cheater/cheater_bot.hpp"
#include "harness/autoplay_run.hpp"

namespace {

TEST(Autoplay3, TheRunPlaysTheBridgeTheVisionTheGraveyardTheYardAndTheHouse) {
  const harness::AutoplayRun run = harness::RunAutoplay(3);
  run.expect_steps_in_order({"bbt: bbt_lvl3bridge_open", "bbt: bbt_dlg_karen3_phrase_1",
                             "bbt: bbt_lvl3bridge_after_dialog", "hint: comet to spr_lvl3bridge_lvl3lighter",
                             "bbt: bbt_lvl3bridge_after_vid_treachery", "autobot: drag inv_lvl3sealofpast",
                             "bbt: bbt_lvl3bridge_after_vid_time", "autobot: click obj_int_button_skip_button",
                             "bbt: bbt_graveyard_after_breaking", "bbt: bbt_graveyard_after_dialog",
                             "hint: comet to spr_bigtree_bell for get_bell", "autobot: drag inv_flaregun",
                             "hint: comet to gho_graveyard_throughforest", "autobot: drag spr_throughforest_axe",
                             "autobot: drag inv_barnkey",
                             "autobot: drag inv_woodenpart",
                             "autobot: drag inv_horse", "hint: the quest waits on use_lvl3whiskeybottle",
                             game::CheaterBot::kStallNotice});
  EXPECT_FALSE(run.logged("bbt_wrongapply"));
  EXPECT_NE(run.rc, 0) << "the stop in the sheriff's house is reported";
  for (const char* ev : {"beg_level3", "clk_lvl3bridgefirst", "get_lvl3lighter", "clk_lvl3bridgesecond",
                         "use_lvl3sealofpast", "opn_inthepast", "win_inthepast", "get_bell"})
    EXPECT_EQ(run.saved_at("/progress/std/" + std::string(ev) + "/done"), 1) << ev;
  EXPECT_EQ(run.saved_at("/progress/std/win_inthepast/skip"), 1);
  EXPECT_EQ(run.saved_at("/playedgames/win_inthepast"), 1);
  EXPECT_EQ(run.saved_at("/progress/std/common/currentroom"), "rm_insidehouse");
}

}  // namespace
