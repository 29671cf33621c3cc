// Chapter 1's tables. The event list is the quest order: a chapter load replays the handlers of
// done events in this order, so each event stands after every event whose effects its handlers
// rely on (a part is taken before it is used, a composite item before its result).
#include "game/content/chapter1/level1.hpp"

namespace game {

namespace {

std::vector<std::string> QuestOrder() {
  return {
      // the highway
      "beg_level1", "tutor_enable", "tutor_2", "clk_onhighwayfirst", "tutor_1", "clk_readnotebook", "tutor_10",
      "tutor_16", "opn_maptutor", "tutor_3", "get_newbelt", "opn_hood2", "tutor_4", "clk_removetornbelt",
      "use_newbelt", "tutor_17", "clk_startdialogue", "clk_chargerwire", "clk_onplug1", "clk_onplug2",
      "opn_onhighwaydlg", "tutor_11",
      // the town gates: the wall, the diary and its scene, Rick's car, the ladder
      "opn_neartowngates", "tutor_15", "tutor_22", "tutor_14", "opn_wall", "clk_unfoldposter", "get_wroughtsun",
      "get_diary", "tutor_5", "opn_story", "tutor_6", "tutor_7", "win_story", "get_lighter", "get_clawhammer",
      "get_screwdriver", "use_pencil", "clk_sortingoutthings1", "clk_sortingoutthings2", "get_brokenladder",
      "tutor_8", "use_clawhammer1", "get_nails1", "use_clawhammer2", "get_nails2", "get_planks", "tutor_9",
      "use_nails", "use_planks", "use_clawhammer3", "get_ladder", "use_ladder",
      // the street and its door puzzle
      "opn_street", "clk_streetfirst", "get_pin", "get_wroughtmoon", "get_ouroborosring", "get_compartmentcover",
      "opn_phonebooth", "get_wroughtcloud", "clk_openphonebook", "clk_casewithsecret", "get_casewithsecret",
      "use_wroughtsun", "use_wroughtmoon", "use_wroughtcloud", "tutor_13", "tutor_12", "win_ondoor",
      // the courtyard: the granny's first dialog, the shop door, the bicycle's horn
      "clk_courtyardfirst", "opn_courtyard", "get_cheesefigurine", "get_coin1", "get_bronzeeye", "use_screwdriver1",
      "get_bicyclehorn", "use_compartmentcover", "use_ouroborosring", "win_decorationshop", "use_stuffedcat",
      "get_townmap",
      // back at the town gates: the pin, the web, the horn, and last the shield's ruler and compasses
      "opn_neartowngatesafterstreet", "use_pin", "get_deodorant", "use_deodorant", "use_lighter", "clk_opencase",
      "use_bicyclehorn", "get_coin2", "get_mousefigurine", "clk_readnewspaper", "get_ruler", "get_compasses",
      // the courtyard: the flowerbed's installation and the camera
      "use_mousefigurine", "use_cheesefigurine", "get_goldeneye", "get_battery", "use_battery", "get_coin3",
      "get_lightstruckphoto",
      // the street: the incomplete address and the town map
      "opn_streetvid", "use_ruler", "get_incompleteaddress", "use_incompleteaddress", "win_townmap",
      "get_policedepartmentaddress", "use_policedepartmentaddress",
      // outside the police station
      "opn_nearpolicedepartment", "clk_nearpolicedepartmentfirst", "opn_policecar", "get_umbrella", "get_spinner2",
      "get_drawerhandle", "get_hook", "get_tape",
      // the street: the balcony and the shop window
      "use_umbrella", "use_holvl1knife", "use_holvl1amulet", "win_onbalcony", "use_coin", "use_silvereye",
      "use_goldeneye", "use_bronzeeye", "use_lightstruckphoto", "win_shopwindow", "get_bowl", "get_halo",
      // the courtyard: the rope
      "use_bowl", "get_rope", "get_tile1", "use_halo",
      // outside the police station: the rope with the hook
      "use_rope", "get_ropewithhook", "use_ropewithhook",
      // the police station
      "opn_policedepartment", "get_carkeys", "use_drawerhandle", "get_cannedfood", "get_darts", "use_compasses",
      "get_spinner1", "use_spinner", "clk_spinner1", "clk_spinner2", "clk_spinner3", "get_skullamulet",
      "get_sleepingdraught", "use_skullamulet", "win_cell", "get_code", "get_tile3", "use_code", "win_weaponsstand",
      "get_policeknife", "get_gun", "opn_nearpolicedepartmentscare", "use_policeknife", "get_flag", "get_gloves",
      "use_flag", "use_darts", "win_target", "get_whiskeybottle", "get_smallfireextinguisher",
      "use_smallfireextinguisher", "get_tile2",
      // the investigation room
      "opn_investigationroom", "use_gloves", "use_screwdriver2", "use_glovesscrewdriver", "use_tape", "clk_onswitch",
      "get_keycard", "get_button", "get_tile4", "get_redthread",
      // outside the police station: the barrier and the car
      "use_keycard", "use_carkeys", "clk_startcar",
      // the bridge and the fight; Karen in the rusty car's trunk holds out the photo, and no item can
      // be used at the bridge until it is taken
      "opn_bridge", "opn_fight", "win_fight", "get_wallplug", "get_file", "clk_opentrunk", "opn_bridgedlg",
      "get_mysteriousphoto",
      // the investigation room: the file in the fax, the vacuum cleaner and the opener
      "use_file", "clk_unfoldlist", "get_stashscheme", "use_wallplug", "use_screwdriver3", "use_button",
      "use_buttonplugscrewdriver", "clk_insertingintosocket", "clk_onbutton", "use_investigationcleaner",
      "get_opener",
      // the bridge: the sleeping canned food, the tiles and the car trunk
      "use_sleepingdraught", "use_opener", "get_sleepingcannedfood", "clk_openfridge", "use_sleepingcannedfood",
      "get_tile5", "use_tile", "tutor_18", "win_intrunk",
      // the investigation room and the police station: the evidence box, the brooch, the sheriff's notebook
      "use_policebadge", "get_brooch", "get_hatchet", "use_stashscheme", "use_brooch", "get_sheriffnotebook",
      // the investigation room: the case files
      "use_sheriffnotebook", "use_redthread", "win_casefiles", "get_karensmedallion",
      // the courtyard: the monogram
      "use_karensmedallion", "get_kaleidoscope", "get_ldmonogram",
      // the bridge: the end of the chapter
      "use_hatchet", "use_ldmonogram", "win_onbridge",
  };
}

// Events the hint holds back until another is done: the places that take input only after an
// earlier step (only the first row of an event counts).
std::vector<HintRow> BlockedUses() {
  return {
      // the highway: each step gives the next place its input
      {"get_newbelt", "clk_readnotebook"},
      {"use_newbelt", "clk_removetornbelt"},
      {"clk_startdialogue", "use_newbelt"},
      {"clk_chargerwire", "clk_startdialogue"},
      {"clk_onplug1", "clk_chargerwire"},
      {"clk_onplug2", "clk_onplug1"},
      // the town gates
      {"get_nails1", "use_clawhammer1"},
      {"get_nails2", "use_clawhammer2"},
      {"get_planks", "use_clawhammer2"},
      {"clk_sortingoutthings1", "use_pencil"},
      {"clk_sortingoutthings2", "clk_sortingoutthings1"},
      {"get_deodorant", "use_pin"},
      {"get_coin2", "use_bicyclehorn"},
      {"get_mousefigurine", "use_bicyclehorn"},
      {"clk_opencase", "use_lighter"},
      {"get_ruler", "clk_readnewspaper"},
      {"get_compasses", "clk_readnewspaper"},
      // the broken ladder: the hammer's place takes input once the nails and the planks are in
      // (the second of the two rewrites the row to the first: HoldHint)
      {"use_clawhammer3", "use_planks"},
      {"get_ladder", "use_clawhammer3"},
      // the street, its phone booth and its shop window
      {"get_pin", "clk_streetfirst"},
      {"get_wroughtmoon", "clk_streetfirst"},
      {"get_ouroborosring", "clk_streetfirst"},
      {"get_compartmentcover", "clk_streetfirst"},
      {"get_wroughtcloud", "clk_streetfirst"},
      {"clk_openphonebook", "clk_streetfirst"},
      {"clk_casewithsecret", "clk_streetfirst"},
      {"get_casewithsecret", "clk_casewithsecret"},
      {"use_wroughtsun", "clk_streetfirst"},
      {"use_ruler", "clk_openphonebook"},
      {"get_incompleteaddress", "use_ruler"},
      {"use_policedepartmentaddress", "opn_streetvid"},
      // the photo goes in after the three eyes; the silver eye, from the balcony, comes last
      {"use_lightstruckphoto", "use_silvereye"},
      {"win_shopwindow", "use_lightstruckphoto"},
      {"get_bowl", "win_shopwindow"},
      {"get_halo", "win_shopwindow"},
      // the courtyard
      {"get_cheesefigurine", "clk_courtyardfirst"},
      {"get_townmap", "use_stuffedcat"},
      {"get_bicyclehorn", "use_screwdriver1"},
      {"get_coin3", "use_battery"},
      {"get_lightstruckphoto", "use_battery"},
      {"get_goldeneye", "use_cheesefigurine"},
      {"get_battery", "use_cheesefigurine"},
      {"get_rope", "use_bowl"},
      {"get_tile1", "use_bowl"},
      {"get_kaleidoscope", "use_karensmedallion"},
      {"get_ldmonogram", "use_karensmedallion"},
      // the composite items
      {"clk_spinner1", "use_spinner"},
      {"clk_spinner2", "use_spinner"},
      {"clk_spinner3", "use_spinner"},
      {"get_skullamulet", "clk_spinner3"},
      {"win_townmap", "use_incompleteaddress"},
      {"get_policedepartmentaddress", "win_townmap"},
      {"get_ropewithhook", "use_rope"},
      {"get_sleepingcannedfood", "use_opener"},
      // outside the police station and the police station
      {"clk_startcar", "use_carkeys"},
      {"get_flag", "use_policeknife"},
      {"get_cannedfood", "use_drawerhandle"},
      {"get_darts", "use_drawerhandle"},
      {"get_spinner1", "use_compasses"},
      {"win_cell", "use_skullamulet"},
      {"win_weaponsstand", "use_code"},
      {"get_policeknife", "win_weaponsstand"},
      {"get_gun", "win_weaponsstand"},
      {"win_target", "use_darts"},
      {"get_whiskeybottle", "win_target"},
      {"get_smallfireextinguisher", "win_target"},
      {"get_code", "win_cell"},
      {"get_tile3", "win_cell"},
      {"get_sheriffnotebook", "use_brooch"},
      // the investigation room: the switch gives the light, the fax its stash scheme
      {"use_tape", "use_glovesscrewdriver"},
      {"clk_onswitch", "use_tape"},
      {"get_keycard", "clk_onswitch"},
      {"get_button", "clk_onswitch"},
      {"get_tile4", "clk_onswitch"},
      {"get_redthread", "clk_onswitch"},
      {"clk_unfoldlist", "use_file"},
      {"get_stashscheme", "clk_unfoldlist"},
      // the board: the thread's place takes input once the notebook is pinned
      {"use_redthread", "use_sheriffnotebook"},
      // the investigation room's evidence box and the bridge
      {"get_brooch", "use_policebadge"},
      {"get_hatchet", "use_policebadge"},
      {"use_sleepingcannedfood", "clk_openfridge"},
      {"get_tile5", "use_sleepingcannedfood"},
      {"get_mysteriousphoto", "opn_bridgedlg"},
      {"use_ldmonogram", "use_hatchet"},
  };
}

}  // namespace

ChapterTables Level1::ChapterTables1() {
  ChapterTables t;
  t.room_names = {"rm_onhighway",  "rm_neartowngates",  "rm_street",   "rm_courtyard", "rm_nearpolicedepartment",
                  "rm_policedepartment", "rm_investigationroom", "rm_bridge", "ho_story", "ho_decorationshop",
                  "ho_onbalcony",  "ho_intrunk",        "mg_ondoor",   "mg_fight",     "mg_casefiles"};
  t.dlg_witems_names =
      std::vector<std::string>{"obj_courtyard_dialog_granny1", "obj_courtyard_dialog_granny2", "obj_bridge_dialog_karen2"};
  // {open, tasks done, open tasks (99: never done), blocked, collectables}
  t.map_rooms = {
      {"rm_onhighway", {1, 0, 99, 0, 0}},         {"rm_neartowngates", {0, 0, 2, 0, 3}},
      {"rm_street", {0, 0, 2, 0, 3}},             {"rm_courtyard", {0, 0, 1, 0, 3}},
      {"rm_nearpolicedepartment", {0, 0, 1, 0, 2}}, {"rm_policedepartment", {0, 0, 1, 0, 2}},
      {"rm_investigationroom", {0, 0, 1, 0, 2}},  {"rm_bridge", {0, 0, 99, 0, 2}},
  };
  t.progress_multyuse = {
      {"use_clawhammer1", "get_clawhammer"},   {"use_clawhammer2", "get_clawhammer"},
      {"use_clawhammer3", "get_clawhammer"},   {"use_screwdriver1", "get_screwdriver"},
      {"use_screwdriver2", "get_screwdriver"}, {"use_screwdriver3", "get_screwdriver"},
      {"use_pencil", "win_story"},             {"use_silvereye", "win_onbalcony"},
      {"use_stuffedcat", "win_decorationshop"}, {"use_policebadge", "win_intrunk"},
      {"use_holvl1knife", "use_umbrella"},     {"use_holvl1amulet", "use_umbrella"},
      {"use_investigationcleaner", "clk_onbutton"},
  };
  t.progress_multyobj = {{"use_tile", 5}, {"use_coin", 3}, {"use_nails", 2}, {"use_spinner", 2}};
  t.progress_blockeduse = BlockedUses();
  t.progress_names = QuestOrder();
  return t;
}

}  // namespace game
