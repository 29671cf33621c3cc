// The unattended run of chapter 3: the bridge's intro, Karen's dialog and the lighter, the
// treachery and the seal, into the vision, skipped and ended by its click, and on into the
// graveyard: its rescue, its zooms' uses, the lantern and the flare gun into the forest walk, and
// on into the sheriff's yard: the treehouse, Oliver's dialog and the whiskey, whose hint leads into
// the sheriff's house; from there through the barn's set-off into Luther's yard: the shot, the
// scarecrow, the motorcycle lock, the release scene and the second dialog, the house key into the
// traps, whose win leads into Luther's room, its collection and the barrel, the end of the story;
// then the whole bonus chapter to its end.
#include <gtest/gtest.h>

#include <string>

#include "harness/autoplay_run.hpp"
#include "level3/chapter3_bot_steps.hpp"

namespace lvl3bridge_bot_test {
namespace {

TEST(Autoplay3, TheRunPlaysChapterThreeAndTheBonusChapterToTheirEnds) {
  const harness::AutoplayRun run = harness::RunAutoplay(3);
  run.expect_steps_in_order(level3test::WithChapter3Steps({"bbt: bbt_lvl3bridge_open", "bbt: bbt_dlg_karen3_phrase_1",
                             "bbt: bbt_lvl3bridge_after_dialog", "hint: comet to spr_lvl3bridge_lvl3lighter",
                             "bbt: bbt_lvl3bridge_after_vid_treachery", "autobot: drag inv_lvl3sealofpast",
                             "bbt: bbt_lvl3bridge_after_vid_time", "autobot: click obj_int_button_skip_button"}));
  EXPECT_FALSE(run.logged("bbt_wrongapply"));
  EXPECT_EQ(run.rc, 0) << run.err;
  for (const char* ev : {"beg_level3", "clk_lvl3bridgefirst", "get_lvl3lighter", "clk_lvl3bridgesecond",
                         "use_lvl3sealofpast", "opn_inthepast", "win_inthepast", "get_bell", "win_treehouse",
                         "opn_atsheriffhousedlg", "use_lvl3whiskeybottle"})
    EXPECT_EQ(run.saved_at("/progress/std/" + std::string(ev) + "/done"), 1) << ev;
  EXPECT_EQ(run.saved_at("/progress/std/win_inthepast/skip"), 1);
  EXPECT_EQ(run.saved_at("/playedgames/win_inthepast"), 1);
  EXPECT_EQ(run.saved_at("/progress/std/common/currentroom"), "rm_luthersroom");
  EXPECT_EQ(run.saved_at("/progress/std/common/gamewin"), true);
  EXPECT_EQ(run.saved_at("/global_gamewin"), true);
  EXPECT_EQ(run.saved_at("/progress/ext/common/gamewin"), true);
}

}  // namespace
}  // namespace lvl3bridge_bot_test
