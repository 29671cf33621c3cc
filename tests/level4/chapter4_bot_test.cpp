// The unattended run of the bonus chapter: the farm's opening, the barn door's knife and first
// amulets, the gazebo's pot, the house door's key and its video, the mailbox's flag and box, the
// hand saw, the dining room's battle, its shelves and armchair, the big barn with Greg's two
// dialogs, the town ruins and the golem console, the bridge with its eyes, the skeleton's flint
// and the bottle bomb, the grounds before the mansion with the fountain and the fire pit, and the
// way into the fountain scene, a stand-in, where the run ends.
#include <gtest/gtest.h>

#include <string>

#include "game/levels/chapter/placeholder_room.hpp"
#include "harness/autoplay_run.hpp"

namespace {

TEST(Autoplay4, TheRunPlaysTheChapterFromTheFarmToTheFirstStandIn) {
  const harness::AutoplayRun run = harness::RunAutoplay(4);
  run.expect_steps_in_order(
      {"bbt: bbt_onfarm_open", "hint: comet to gzz_onfarm_gazebo", "hint: comet to spr_gazebo_amulethorse1 for get_amulethorse1",
       "bbt: bbt_barndoor_greg_voc", "bbt: bbt_barndoor_open", "hint: comet to spr_barndoor_lvl4knife for get_lvl4knife",
       "autobot: drag inv_amulethorse1", "autobot: drag inv_lvl4knife",
       "hint: comet to obj_gazebo_clk_brokenpot2 for clk_brokenpot2", "hint: comet to spr_gazebo_farmkey for get_farmkey",
       "autobot: drag inv_amuletdrinkingbowl", "autobot: drag inv_farmkey", "bbt: bbt_onfarm_vid_obsessedlewis_after",
       "autobot: drag inv_mailflag", "hint: comet to obj_mailbox_use_lvl4knife2 for use_lvl4knife2",
       "hint: comet to spr_mailbox_bulb for get_bulb", "autobot: drag inv_handsaw",
       "hint: comet to grm_onfarm_diningroom for opn_diningroom", "bbt: bbt_diningroom_open",
       "autobot: click obj_int_button_skip_button", "bbt: bbt_diningroom_after_mg",
       "hint: comet to grm_onfarm_bigbarn for opn_bigbarn", "bbt: bbt_bigbarn_open", "bbt: bbt_dlg_greg1_phrase_1",
       "hint: comet to spr_armchair_miniho_item_1 for win_armchair",
       "hint: comet to obj_shelves_use_redmotorcycle for use_redmotorcycle", "bbt: bbt_dlg_greg2_phrase_1",
       "bbt: bbt_townruins_open", "hint: comet to spr_shelves_gregslocket for get_gregslocket",
       "hint: comet to obj_complex_gameconsole_get for get_golemcontrol",
       "hint: comet to spr_golem_minigame_button_1 for win_golem",
       "hint: comet to grm_townruins_lvl4bridge for opn_lvl4bridge", "bbt: bbt_lvl4bridge_open",
       "autobot: drag inv_sapphireeye", "autobot: drag inv_woodenfigurine2", "autobot: drag inv_stoneheart",
       "autobot: drag inv_rubyeye", "autobot: drag inv_handkerchief", "autobot: drag inv_flint",
       "autobot: drag inv_bottlebomb", "bbt: bbt_outsidemansion_open", "autobot: drag inv_spatula",
       "autobot: drag inv_dustpan", "autobot: drag inv_lvl4valve", "hint: comet to gho_outsidemansion_insidefountain",
       std::string(game::PlaceholderModule::kBotRunEnd) + "ho_insidefountain after the event use_flint1"});
  EXPECT_FALSE(run.logged("bbt_wrongapply"));
  EXPECT_EQ(run.rc, 0) << run.err;
  for (const char* ev : {"beg_level4", "opn_barndoor", "get_lvl4knife", "use_lvl4knife1", "clk_brokenpot2", "get_badge1",
                         "use_farmkey", "use_mailflag", "use_lvl4knife2", "use_handsaw", "win_battle", "win_armchair",
                         "win_shelves", "opn_bigbarndlg", "get_localmap", "opn_townruins", "win_gameconsole", "win_golem",
                         "opn_lvl4bridge", "use_bottlebomb", "opn_outsidemansion", "use_lvl4valve", "use_flint1"})
    EXPECT_EQ(run.saved_at("/progress/ext/" + std::string(ev) + "/done"), 1) << ev;
  EXPECT_EQ(run.saved_at("/progress/ext/common/currentroom"), "ho_insidefountain");
}

}  // namespace
