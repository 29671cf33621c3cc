// The unattended run of the whole game: the bot plays from the main menu through chapters 1 to 3
// to the end of the story and on through the bonus chapter to its end.
#include <gtest/gtest.h>

#include <string>

#include "engine/profiles.hpp"
#include "harness/autoplay_run.hpp"
#include "level3/chapter3_bot_steps.hpp"
#include "harness/harness.hpp"
#include "harness/stand_ins.hpp"
#include "game/services/progress_flags.hpp"
#include "game/cheater/cheater_bot.hpp"
#include "game/core/common.hpp"
#include "game/core/runtime.hpp"
#include "game/core/saved_state.hpp"

namespace autoplay_test {
namespace {

// The bot plays the highway, the town gates' close-ups and the diary's hidden-object scene by
// its hints (its two tutorials, its words and the pencil), takes the pencil to Rick's car, builds
// the ladder and goes over the wall into the street, skips the stone ring on the wrought door,
// plays the courtyard into the decoration shop (its items, its pairs dragged by the pair hint and
// the cat), gives the stuffed cat to the granny, plays the town gates' shield and the bicycle,
// skips the town map and takes the police station's address to the street. Outside the police
// station it hears the sheriff out, takes the car's three items, the hook and the tape, carries
// the umbrella to the street's balcony and on through the shop window and the courtyard's rope,
// builds the rope with hook and throws it up at the station, plays the balcony on the way, and in
// the police station the weapons stand, the darts, the cell's search and the stand's code. Back
// outside it opens the police car, lights the investigation room, starts the car to the bridge,
// skips the fight, hears Karen out and takes her photo, sends the raccoon to sleep, plays the car
// trunk and the case files, takes Karen's medallion to the courtyard and ends the chapter with the
// on-bridge search; chapter 2 starts in the road near the town, whose hint leads into the ruins:
// it plays their items, the axe and the clicks and the gas mask, then the fight on the road and
// the shooting game, drives off to the square before the archive and plays the archive district
// and the house to chapter 2's end, whose hand-over starts chapter 3 on its bridge; the bridge's
// seal leads into the vision, which it skips and ends by its click; it plays the graveyard and the
// forest walk, the sheriff's yard and house, the carousel, the set-off into Luther's yard, the
// release scene and the traps, Luther's room with the collection and the barrel: the story ends in
// the credits and the main menu. The bot goes on into the bonus chapter and plays it to its outro
// on the bridge, its credits and the main menu, where the run ends.
TEST(Autoplay1, TheRunPlaysTheWholeGameToTheBonusChaptersEnd) {
  const harness::AutoplayRun run = harness::RunAutoplay(1);
  const std::string& l = run.log;
  EXPECT_NE(l.find("1 autobot go lvl1"), std::string::npos);
  run.expect_steps_in_order(level3test::WithChapter3Steps({"bbt_wall_open", "tutorial: str_tutor_8", "autobot: drag inv_lighter", "tutorial: str_tutor_6",
                           "autobot: click fx_hint_place_ho_story", "autobot: drag inv_pencil", "autobot: drag inv_ladder",
                           "autobot: click fx_hint_place_zz_shopwindow", "autobot: click fx_hint_place_zz_wroughtdoor",
                           "autobot: click fx_hint_place_rm_courtyard", "autobot: click fx_hint_place_zz_flowerbed",
                           "autobot: click fx_hint_place_ho_decorationshop", "autobot: drag spr_decorationshop_pair",
                           "bbt: bbt_obj_decorationshop_note", "autobot: drag inv_stuffedcat", "bbt_dlg_granny2_phrase_1",
                           "autobot: drag inv_policedepartmentaddress", "autobot: click spr_int_dialog_hint",
                           "bbt_dlg_sheriff1_phrase_5", "bbt_nearpolicedepartment_after_dialog",
                           "bbt_policecar_open", "autobot: click fx_hint_place_zz_flagstaff", "autobot: drag inv_umbrella",
                           "autobot: drag inv_rope", "autobot: drag inv_ropewithhook",
                           "autobot: click fx_hint_place_rm_policedepartment", "autobot: click fx_hint_place_zz_weaponsstand",
                           "autobot: drag inv_darts", "autobot: drag inv_code", "autobot: drag inv_policeknife",
                           "autobot: drag inv_carkeys", "autobot: click fx_hint_place_rm_investigationroom",
                           "bbt: bbt_bridge_after_dialog", "autobot: drag inv_sleepingcannedfood",
                           "autobot: click fx_hint_place_ho_intrunk", "autobot: click fx_hint_place_mg_casefiles",
                           "bbt_investigationroom_after_vid_getcaught", "autobot: drag inv_karensmedallion",
                           "autobot: drag inv_hatchet", "autobot: drag inv_ldmonogram",
                           "bbt_neartown_open", "autobot: click fx_hint_place_rm_neartown",
                           "autobot: click fx_hint_place_ho_ruins", "autobot: drag spr_ruins_axe",
                           "bbt: bbt_neartown_after_ho", "autobot: drag inv_gasmask", "autobot: drag inv_lvl2gun",
                           "bbt: bbt_neararchive_open", "autobot: drag inv_longrope",
                           "hint: comet to obj_complex_burntgun_blankammo",
                           "bbt: bbt_dlg_ladyworker_phrase_1", "bbt: bbt_neararchive_road_clear",
                           "bbt: bbt_archive_open", "bbt: bbt_archive_alarm_voc", "bbt: bbt_dlg_medium1_phrase_1",
                           "bbt: bbt_neararchive_after_dialog", "bbt: bbt_nearhouse_medium_voc",
                           "bbt: bbt_livingroom_open", "bbt: bbt_kitchen_open", "autobot: drag spr_kitchentable_herbs_1",
                           "bbt: bbt_dlg_troy_phrase_1", "bbt: bbt_dlg_medium3_phrase_1",
                           "bbt: bbt_lvl3bridge_after_vid_treachery",
                           "autobot: click obj_int_button_skip_button"}));
  const auto wrong = l.find("bbt_wrongapply");
  EXPECT_TRUE(wrong == std::string::npos || wrong > l.find("autobot: drag inv_stuffedcat"))
      << "every pair went onto its own light";
  EXPECT_NE(l.find("autobot: click fx_hint_place_ho_onbalcony"), std::string::npos);
  EXPECT_EQ(run.rc, 0) << run.err;
  // The whole game's save is what a load takes as it stands, with no flag taken for damage.
  EXPECT_EQ(game::SavedState::damage(run.saved), "");
  EXPECT_FALSE(run.logged("is damaged"));
  EXPECT_EQ(run.saved_at("/progress/std/win_onbridge/done"), 1);
  EXPECT_EQ(run.saved_at("/progress/std/common/chapter"), "level3");
  EXPECT_EQ(run.saved_at("/progress/std/win_ruins/done"), 1);
  EXPECT_EQ(run.saved_at("/progress/std/clk_neararchivegotohouse/done"), 1);
  EXPECT_EQ(run.saved_at("/progress/std/get_sealofpast/done"), 1);
  EXPECT_EQ(run.saved_at("/progress/std/common/currentroom"), "rm_luthersroom");
  EXPECT_EQ(run.saved_at("/progress/std/common/gamewin"), true);
  EXPECT_EQ(run.saved_at("/global_gamewin"), true);
  EXPECT_EQ(run.saved_at("/progress/std/win_inthepast/done"), 1);
  // Both stories won in the one profile.
  EXPECT_EQ(run.saved_at("/progress/ext/common/gamewin"), true);
  EXPECT_EQ(run.saved_at("/progress/ext/use_cobblestone3/done"), 1);
  EXPECT_EQ(run.saved_at("/progress/ext/common/currentroom"), "rm_lvl4bridge");
  EXPECT_TRUE(run.logged(level4test::kBotGameWon));
  // Every press at a hint's ring does what the hint asks: it reaches the place or what acts for it.
  const auto unreachable = l.find(game::CheaterBot::kUnreachableNotice);
  EXPECT_EQ(unreachable, std::string::npos) << l.substr(unreachable == std::string::npos ? 0 : unreachable, 160);
}

// A bot run that reaches a stand-in room ends there and names the last event done in the quest
// order; tutorials, which one answer marks all at once, are passed over. Every room of chapter 1
// is built, so the police station is made a stand-in here.
TEST(Autoplay1, TheRunEndNamesTheLastEventDoneInTheQuestOrder) {
  harness::HarnessOptions opts;
  opts.cheater = true;
  opts.config = {"autobot.auto_start_lvl=\"1\""};
  harness::Harness h(opts);
  game::Runtime* rt = &h.engine().modules().get<game::Common>("common")->runtime();
  h.engine().modules().add_factory(game::Common::LevelModulePath("level1", "rm_policedepartment"), [rt] {
    return std::make_unique<game::PlaceholderModule>(*rt, "rm_policedepartment", game::PlaceholderModule::Kind::Room);
  });
  h.add_fresh_profile("cheater");
  auto& g = h.engine().profiles().vy_global();
  for (const char* ev : {"get_pin", "opn_street", "tutor_18", "tutor_1"}) g["progress"]["std"][ev] = {{"done", 1}, {"start", 1}};
  g["progress"]["std"]["common"]["currentroom"] = "rm_policedepartment";
  ASSERT_TRUE(h.engine().profiles().save());
  ASSERT_TRUE(h.start_level("level1", engine::Json()));
  h.advance(0.5);
  EXPECT_TRUE(h.log_has(std::string(game::PlaceholderModule::kBotRunEnd) + "rm_policedepartment after the event get_pin"));
  EXPECT_TRUE(h.engine().quit_requested());
}

// A stand-in chapter has no quest order of its own: its run end names the event marked done last
// in the run, the chapter before's last step. The bonus chapter is stood in for here.
TEST(Autoplay1, TheRunEndInAChapterWithoutAQuestOrderNamesTheLastEventMarkedDone) {
  harness::HarnessOptions opts;
  opts.cheater = true;
  opts.config = {"autobot.auto_start_lvl=\"1\""};
  harness::Harness h(opts);
  h.add_fresh_profile("cheater");
  ASSERT_TRUE(h.start_level("level1", engine::Json()));
  h.advance(0.2);
  game::Common* common = h.engine().modules().get<game::Common>("common");
  const game::StandInChapter stand_in = {"level4", "ext", "rm_onfarm"};
  h.engine().modules().add_factory(game::Common::LevelStartPath(stand_in.level), [common, stand_in] {
    return std::make_unique<game::PlaceholderChapter>(common->runtime(), stand_in);
  });
  h.engine().modules().add_factory(
      game::Common::LevelModulePath(stand_in.level, stand_in.start_room), [common, stand_in] {
        return std::make_unique<game::PlaceholderModule>(common->runtime(), stand_in.start_room,
                                                         game::PlaceholderModule::Kind::Room);
      });
  h.engine().guard([&] { common->runtime().ctx->cmn.flags().SetEventDone("win_onbridge"); });
  h.engine().guard([&] { common->LevelSwitch(stand_in.level); });
  h.advance(1.5);
  EXPECT_TRUE(h.log_has(std::string(game::PlaceholderModule::kBotRunEnd) + stand_in.start_room +
                        " after the event win_onbridge"));
  EXPECT_TRUE(h.engine().quit_requested());
}

}  // namespace
}  // namespace autoplay_test
