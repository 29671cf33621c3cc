// The test bot in the ruins: continued on the road near the town, the hint leads it through the
// scene's gate, it finds every item by the item panel's hints, drags the axe and clicks the
// toaster, the case and the raven when nothing else can be found, and finds the gas mask; the
// unattended run of chapter 2 plays the road, the ruins, the shooting game, the square, the
// reception, the archive and its newspapers, the medium's dialog and the whole house to the
// hand-over and on through chapter 3's bridge, the vision, the graveyard and the forest walk into
// the sheriff's yard and house, Luther's yard, the release scene and the traps into Luther's room, a
// stand-in, where the run ends.
#include <gtest/gtest.h>

#include <string>

#include "harness/stand_ins.hpp"
#include "game/cheater/cheater_bot.hpp"
#include "harness/autoplay_run.hpp"
#include "level3/chapter3_bot_steps.hpp"
#include "ruins_fixture.hpp"

namespace ruins_bot_test {
namespace {

using game::HoRuins;

struct RuinsBot : ruinstest::Ruins {
  static harness::HarnessOptions Options() {
    harness::HarnessOptions opts;
    opts.cheater = true;
    opts.config = {"autobot.auto_start_lvl=\"2\""};
    return opts;
  }
  RuinsBot() : ruinstest::Ruins(Options()) {}
  int logged(const std::string& text) {
    int n = 0;
    for (const std::string& line : E().log().lines()) n += line.find(text) != std::string::npos;
    return n;
  }
};

TEST_F(RuinsBot, TheBotPlaysTheRuinsByTheirHints) {
  h->add_fresh_profile("cheater");
  store_events(DoneBefore("use_holvl2axe"), HoRuins::kExitRoom);
  ASSERT_TRUE(h->start_level("level2", engine::Json()));
  h->advance(0.05);
  for (int i = 0; i < 600 && !E().quit_requested() && !(done("win_ruins") && room_on_screen() == HoRuins::kExitRoom); ++i)
    h->advance(1);
  EXPECT_TRUE(done("win_ruins"));
  for (const HoRuins::Action& a : HoRuins::kActions) EXPECT_TRUE(done(a.event)) << a.event;
  EXPECT_EQ(record()["is_hint"], 1);
  EXPECT_EQ(h->get("/playedhops/win_ruins"), 1);
  // Twelve items, the axe's hint before its drag, three clicks and the gas mask: each at a hint's
  // comet.
  EXPECT_EQ(logged("autobot: click fx_hint_place_ho_ruins"), 17);
  EXPECT_EQ(logged("autobot: drag spr_ruins_axe"), 1);
  EXPECT_FALSE(h->log_has("bbt_wrongapply"));
  EXPECT_FALSE(h->log_has(game::CheaterBot::kStallNotice));
  EXPECT_FALSE(h->log_has(std::string(game::PlaceholderModule::kBotRunEnd) + HoRuins::kName));
  EXPECT_TRUE(has(HoRuins::kReward));
}

TEST(Autoplay2, TheRunPlaysChapterTwoAndOnToTheBonusChaptersEnd) {
  const harness::AutoplayRun run = harness::RunAutoplay(2);
  run.expect_steps_in_order(level3test::WithChapter3Steps({"bbt: bbt_neartown_open", "autobot: click fx_hint_place_ho_ruins",
                             "autobot: drag spr_ruins_axe", "bbt: bbt_neartown_after_ho", "autobot: drag inv_gasmask",
                             "autobot: drag inv_lvl2gun", "autobot: click obj_int_button_skip_button",
                             "bbt: bbt_neartown_after_vid_escape", "hint: comet to obj_neartown_clk_lookatdiary",
                             "bbt: bbt_neartown_in_car_voc", "video dialog: vid_fullscreen_video",
                             "bbt: bbt_neararchive_open", "hint: comet to spr_drinkingfountain_matches",
                             "bbt: bbt_neararchive_after_vid_blownaway", "autobot: drag inv_longrope",
                             "hint: comet to spr_forklift_cutters", "autobot: drag inv_cutters",
                             "hint: comet to obj_memorial_wicks_get", "autobot: drag inv_cutters",
                             "hint: comet to obj_complex_burntgun_blankammo", "autobot: click spr_int_dialog_hint",
                             // the reception, the cracker and the lady's run, the hiding
                             "bbt: bbt_dlg_ladyworker_phrase_1", "hint: comet to spr_reception_lollipop",
                             "autobot: drag inv_lollipop", "autobot: drag inv_improvisedcracker",
                             "autobot: drag inv_matches", "bbt: bbt_neararchive_road_clear",
                             "hint: comet to obj_reception_clk_hidinginwardrobe",
                             "hint: comet to spr_bucket_miniho_item_7 for win_bucket",
                             "hint: comet to obj_archivedoor_code_4 for win_archivedoor",
                             // the archive, the newspapers and the alarm
                             "bbt: bbt_archive_open", "hint: comet to spr_memorial_photowithnumber",
                             "autobot: drag inv_photowithnumber", "autobot: drag inv_hands", "autobot: drag inv_slides",
                             "hint: comet to obj_oldnewspapers_clk_print", "bbt: bbt_archive_alarm_voc",
                             // the medium's dialog in the square and the way to the house
                             "bbt: bbt_dlg_medium1_phrase_1", "bbt: bbt_dlg_medium1_phrase_3",
                             "bbt: bbt_neararchive_after_dialog",
                             "hint: comet to grm_neararchive_nearhouse for clk_neararchivegotohouse",
                             "video dialog: vid_fullscreen_video",
                             // the yard, the pond and the living room
                             "bbt: bbt_nearhouse_medium_voc", "bbt: bbt_nearhouse_after_vid_stolekey",
                             "autobot: drag inv_improvisednet", "hint: comet to spr_inwater_housekey",
                             "autobot: drag inv_housekey", "bbt: bbt_livingroom_open", "bbt: bbt_dlg_medium2_phrase_1",
                             "bbt: bbt_livingroom_after_dialog", "bbt: bbt_livingroom_coast_clear",
                             // the kitchen's cupboard and the dolls, the keypad and the greenhouse, the herbs
                             "bbt: bbt_kitchen_open", "autobot: drag inv_russiandollset",
                             "hint: comet to spr_dolls_musicboxcylinder for get_musicboxcylinder",
                             "autobot: drag inv_doorcode",
                             "hint: comet to obj_greenhousedoor_minigame_button_2 for win_greenhousedoor",
                             "autobot: click fx_hint_place_ho_greenhouse", "autobot: drag inv_collectedherbs", "autobot: drag spr_kitchentable_herbs_2",
                             "autobot: drag spr_kitchentable_herbs_3", "autobot: drag spr_kitchentable_herbs_1",
                             "bbt: bbt_livingroom_ritual_ready", "autobot: drag inv_herbalbrew",
                             // the stones, the spirit and the end of the chapter
                             "hint: comet to spr_spirittable_stone_2_1 for win_spirittable", "bbt: bbt_dlg_troy_phrase_1",
                             "bbt: bbt_kitchen_medium_voc", "autobot: drag inv_padlock", "bbt: bbt_dlg_medium3_phrase_1",
                             "bbt: bbt_kitchen_after_dialog",
                             // chapter 3 to its first stand-in, Luther's room
                             "bbt: bbt_lvl3bridge_open", "bbt: bbt_lvl3bridge_after_dialog",
                             "bbt: bbt_lvl3bridge_after_vid_treachery", "autobot: drag inv_lvl3sealofpast",
                             "autobot: click obj_int_button_skip_button"}));
  EXPECT_FALSE(run.logged("bbt_wrongapply"));
  EXPECT_FALSE(run.logged("for opn_neararchivedlg")) << "the house gate's hint waits for the dialog";
  EXPECT_EQ(run.rc, 0) << run.err;
  EXPECT_EQ(run.saved_at("/progress/std/win_ruins/done"), 1);
  EXPECT_EQ(run.saved_at("/progress/std/get_blankammo/done"), 1);
  for (const char* ev : {"win_forkliftcontrol", "clk_hidinginwardrobe", "win_bucket", "win_archivedoor",
                         "win_oldnewspapers", "opn_archiveaftermg", "opn_neararchivedlg", "clk_neararchivegotohouse"})
    EXPECT_EQ(run.saved_at("/progress/std/" + std::string(ev) + "/done"), 1) << ev;
  for (const char* ev : {"win_greenhousedoor", "win_inwater", "win_greenhouse", "win_dolls", "win_kitchentable",
                         "win_spirittable", "opn_livingroomdlg", "get_herbalbrew", "get_sealofpast"})
    EXPECT_EQ(run.saved_at("/progress/std/" + std::string(ev) + "/done"), 1) << ev;
  // The hand-over: the profile continues in chapter 3, whose bridge and vision are played into
  // the graveyard.
  EXPECT_EQ(run.saved_at("/progress/std/common/chapter"), "level3");
  EXPECT_EQ(run.saved_at("/progress/std/common/currentroom"), "rm_luthersroom");
  EXPECT_EQ(run.saved_at("/progress/std/common/gamewin"), true);
  EXPECT_EQ(run.saved_at("/global_gamewin"), true);
  EXPECT_EQ(run.saved_at("/progress/std/win_inthepast/done"), 1);
  EXPECT_EQ(run.saved_at("/progress/std/beg_level3/done"), 1);
  EXPECT_EQ(run.saved_at("/progress/std/get_lvl3lighter/done"), 1);
  EXPECT_EQ(run.saved_at("/progress/std/use_lvl3sealofpast/done"), 1);
  // The run ends after the bonus chapter, whose last global task is 50.
  EXPECT_EQ(run.saved_at("/global_task_first"), 50);
  EXPECT_EQ(run.saved_at("/progress/ext/common/gamewin"), true);
}

}  // namespace
}  // namespace ruins_bot_test
