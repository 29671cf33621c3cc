// The unattended run of the bonus chapter: the farm's opening, the barn door's knife and first
// amulets, the gazebo's pot, the house door's key and its video, the mailbox's flag and box, the
// hand saw, and the way into the dining room, a stand-in, where the run ends.
#include <gtest/gtest.h>

#include <string>

#include "game/levels/chapter/placeholder_room.hpp"
#include "harness/autoplay_run.hpp"

namespace {

TEST(Autoplay4, TheRunPlaysTheFarmYardToTheFirstStandIn) {
  const harness::AutoplayRun run = harness::RunAutoplay(4);
  run.expect_steps_in_order(
      {"bbt: bbt_onfarm_open", "hint: comet to gzz_onfarm_gazebo", "hint: comet to spr_gazebo_amulethorse1 for get_amulethorse1",
       "bbt: bbt_barndoor_greg_voc", "bbt: bbt_barndoor_open", "hint: comet to spr_barndoor_lvl4knife for get_lvl4knife",
       "autobot: drag inv_amulethorse1", "autobot: drag inv_lvl4knife",
       "hint: comet to obj_gazebo_clk_brokenpot2 for clk_brokenpot2", "hint: comet to spr_gazebo_farmkey for get_farmkey",
       "autobot: drag inv_amuletdrinkingbowl", "autobot: drag inv_farmkey", "bbt: bbt_onfarm_vid_obsessedlewis_after",
       "autobot: drag inv_mailflag", "hint: comet to obj_mailbox_use_lvl4knife2 for use_lvl4knife2",
       "hint: comet to spr_mailbox_bulb for get_bulb", "autobot: drag inv_handsaw",
       "hint: comet to grm_onfarm_diningroom for opn_diningroom",
       std::string(game::PlaceholderModule::kBotRunEnd) + "rm_diningroom after the event use_handsaw"});
  EXPECT_FALSE(run.logged("bbt_wrongapply"));
  EXPECT_EQ(run.rc, 0) << run.err;
  for (const char* ev : {"beg_level4", "opn_barndoor", "get_lvl4knife", "use_lvl4knife1", "clk_brokenpot2", "get_badge1",
                         "use_farmkey", "use_mailflag", "use_lvl4knife2", "use_handsaw"})
    EXPECT_EQ(run.saved_at("/progress/ext/" + std::string(ev) + "/done"), 1) << ev;
  EXPECT_EQ(run.saved_at("/progress/ext/common/currentroom"), "rm_diningroom");
}

}  // namespace
