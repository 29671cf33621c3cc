#pragma once
// What every bot run through chapter 3 logs in this order, from the graveyard's rescue through
// Luther's room and the barrel to the end of the story, the credits and the main menu, and on into
// the whole bonus chapter; the chapter-1, -2 and -3 runs append it to their own steps.
#include <string>
#include <vector>

#include "level4/chapter4_bot_steps.hpp"

namespace level3test {

inline std::vector<std::string> WithChapter3Steps(std::vector<std::string> before) {
  const std::vector<std::string> chapter3 = {
      "bbt: bbt_graveyard_after_breaking", "bbt: bbt_graveyard_after_dialog",
      "hint: comet to spr_bigtree_bell for get_bell", "autobot: drag inv_flaregun",
      "hint: comet to gho_graveyard_throughforest", "autobot: drag spr_throughforest_axe", "autobot: drag inv_barnkey",
      "autobot: drag inv_woodenpart", "autobot: drag spr_treehouse_item_9", "bbt: bbt_dlg_oliver1_phrase_1",
      "bbt: bbt_atsheriffhousedlg_after_dialog", "autobot: drag inv_lvl3whiskeybottle",
      "hint: comet to grm_atsheriffhouse_insidehouse for opn_insidehouse", "bbt: bbt_insidehouse_after_dialog",
      "autobot: drag inv_tire", "bbt: bbt_atluthershouse_open", "autobot: drag inv_loadedflaregun",
      "bbt: bbt_scarecrow_open", "hint: comet to obj_motorcycle_bag_button_4 for win_motorcycle",
      "autobot: drag inv_protectiveamulet", "bbt: bbt_atluthershouse_after_dialog", "autobot: drag inv_lutherhousekey",
      "bbt: bbt_luthersroom_open", "autobot: drag inv_figurineset", "autobot: drag spr_collection_wing",
      "bbt: bbt_luthersroom_skarrow_after_ho", "autobot: drag inv_realhook", "autobot: drag inv_canwithgas",
      "autobot: drag inv_lvl3lighter", "menu level started: main menu", "autobot go lvl4"};
  before.insert(before.end(), chapter3.begin(), chapter3.end());
  return level4test::WithChapter4Steps(std::move(before));
}

}  // namespace level3test
