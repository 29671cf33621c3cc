// The unattended run of the bonus chapter from the farm's opening to its ending on the bridge: the
// farm yard, the dining room's battle, the big barn and Greg, the town ruins and the golem
// console, the bridge, the grounds before the mansion with the fountain scene and the door lock,
// the mansion's hall with the altar and the basement, the study with the ghost, the safe and the
// pictures, Luther's house with the well and the debris, and the last cobblestone's outro, the
// credits and the main menu.
#include <gtest/gtest.h>

#include <string>

#include "harness/stand_ins.hpp"
#include "harness/autoplay_run.hpp"
#include "level4/chapter4_bot_steps.hpp"

namespace chapter4_bot_test {
namespace {

TEST(Autoplay4, TheRunPlaysTheBonusChapterToItsEnd) {
  const harness::AutoplayRun run = harness::RunAutoplay(4);
  run.expect_steps_in_order(level4test::WithChapter4Steps({}));
  EXPECT_FALSE(run.logged("bbt_wrongapply"));
  EXPECT_FALSE(run.logged(game::PlaceholderModule::kBotRunEnd));
  EXPECT_EQ(run.rc, 0) << run.err;
  for (const char* ev : {"beg_level4", "opn_barndoor", "get_lvl4knife", "use_lvl4knife1", "clk_brokenpot2", "get_badge1",
                         "use_farmkey", "use_mailflag", "use_lvl4knife2", "use_handsaw", "win_battle", "win_armchair",
                         "win_shelves", "opn_bigbarndlg", "get_localmap", "opn_townruins", "win_gameconsole", "win_golem",
                         "opn_lvl4bridge", "use_bottlebomb", "opn_outsidemansion", "use_lvl4valve", "use_flint1",
                         "win_insidefountain", "win_lvl4ondoor", "win_oldcar", "win_safe", "win_inpictures", "win_lvl4altar",
                         "win_basement", "win_well", "win_brokeneyepiece", "win_insidedebris", "use_pocketwatch",
                         "use_cobblestone3"})
    EXPECT_EQ(run.saved_at("/progress/ext/" + std::string(ev) + "/done"), 1) << ev;
  // The ending: the bonus chapter won, its saved room the bridge, the game back in the main menu.
  EXPECT_EQ(run.saved_at("/progress/ext/common/gamewin"), true);
  EXPECT_EQ(run.saved_at("/progress/ext/common/currentroom"), "rm_lvl4bridge");
}

}  // namespace
}  // namespace chapter4_bot_test
