#pragma once
// The steps of the test bot's run through the bonus chapter, from the farm's opening to the
// ending on the bridge and the main menu; the runs from chapters 1 to 3 append them to their own.
#include <string>
#include <vector>

namespace level4test {

// The line the bot writes once the whole game is played and the main menu is back.
inline constexpr const char* kBotGameWon = "АВТОБОТ: игра пройдена";

inline std::vector<std::string> WithChapter4Steps(std::vector<std::string> before) {
  const std::vector<std::string> chapter4 = {
      // the farm yard
      "bbt: bbt_onfarm_open", "hint: comet to gzz_onfarm_gazebo", "hint: comet to spr_gazebo_amulethorse1 for get_amulethorse1",
      "bbt: bbt_barndoor_greg_voc", "bbt: bbt_barndoor_open", "hint: comet to spr_barndoor_lvl4knife for get_lvl4knife",
      "autobot: drag inv_amulethorse1", "autobot: drag inv_lvl4knife",
      "hint: comet to obj_gazebo_clk_brokenpot2 for clk_brokenpot2", "hint: comet to spr_gazebo_farmkey for get_farmkey",
      "autobot: drag inv_amuletdrinkingbowl", "autobot: drag inv_farmkey", "bbt: bbt_onfarm_vid_obsessedlewis_after",
      "autobot: drag inv_mailflag", "hint: comet to obj_mailbox_use_lvl4knife2 for use_lvl4knife2",
      "hint: comet to spr_mailbox_bulb for get_bulb", "autobot: drag inv_handsaw",
      // the dining room's battle, the big barn, the town ruins
      "hint: comet to grm_onfarm_diningroom for opn_diningroom", "bbt: bbt_diningroom_open",
      "autobot: click obj_int_button_skip_button", "bbt: bbt_diningroom_after_mg",
      "hint: comet to grm_onfarm_bigbarn for opn_bigbarn", "bbt: bbt_bigbarn_open", "bbt: bbt_dlg_greg1_phrase_1",
      "hint: comet to spr_armchair_miniho_item_1 for win_armchair",
      "hint: comet to obj_shelves_use_redmotorcycle for use_redmotorcycle", "bbt: bbt_dlg_greg2_phrase_1",
      "bbt: bbt_townruins_open", "hint: comet to spr_shelves_gregslocket for get_gregslocket",
      "hint: comet to obj_complex_gameconsole_get for get_golemcontrol",
      "hint: comet to spr_golem_minigame_button_1 for win_golem",
      // the bridge and the grounds before the mansion with the fountain scene and the door lock
      "hint: comet to grm_townruins_lvl4bridge for opn_lvl4bridge", "bbt: bbt_lvl4bridge_open",
      "autobot: drag inv_sapphireeye", "autobot: drag inv_woodenfigurine2", "autobot: drag inv_stoneheart",
      "autobot: drag inv_rubyeye", "autobot: drag inv_handkerchief", "autobot: drag inv_flint",
      "autobot: drag inv_bottlebomb", "bbt: bbt_outsidemansion_open", "autobot: drag inv_spatula",
      "autobot: drag inv_dustpan", "autobot: drag inv_lvl4valve", "hint: comet to gho_outsidemansion_insidefountain",
      "hint: comet to spr_insidefountain_", "autobot: drag spr_insidefountain_", "hint: comet to spr_insidefountain_unusualkey",
      "autobot: drag inv_unusualkey", "autobot: click obj_int_button_skip_button",
      "hint: comet to spr_oldcar_miniho_item_8 for win_oldcar",
      // the mansion's hall, the study with the ghost, the safe and the pictures
      "bbt: bbt_insidemansion_open", "autobot: drag inv_familycrest", "bbt: bbt_dlg_ghost1_phrase_1", "bbt: bbt_study_open",
      "hint: comet to spr_safe_button_5 for win_safe", "autobot: drag inv_picture2", "autobot: drag spr_inpictures_pair_",
      "autobot: drag inv_candles", "hint: comet to spr_lvl4altar_candle_12 for win_lvl4altar", "autobot: drag inv_pickaxe",
      "bbt: bbt_dlg_ghost2_phrase_1",
      // Luther's house, the well and the debris, the pocket watch and the last cobblestone
      "autobot: drag inv_watersymbol", "bbt: bbt_outsideluthershouse_open",
      "hint: comet to spr_complex_brokeneyepiece_lens_2_1 for win_brokeneyepiece",
      "hint: comet to spr_well_symbol_10 for win_well", "autobot: drag inv_unusualeyepiece",
      "hint: comet to spr_insidedebris_", "autobot: drag inv_pocketwatch", "bbt: bbt_dlg_ghost3_phrase_1",
      "hint: comet to obj_lvl4bridge_use_cobblestone3 for use_cobblestone3", "autobot: drag inv_cobblestone",
      "video dialog: vid_fullscreen_video", "menu level started: main menu", kBotGameWon};
  before.insert(before.end(), chapter4.begin(), chapter4.end());
  return before;
}

}  // namespace level4test
