// Chapter 2's tables. The event list is the quest order: a chapter load replays the handlers of
// done events in this order, so each event stands after every event whose effects its handlers
// rely on (a part is taken before it is used, a composite item before its result), and every
// event inside a zoom stands before the event that closes the zoom's gate for good.
#include "game/content/chapter2/level2.hpp"

namespace game {

namespace {

std::vector<std::string> QuestOrder() {
  return {
      // near town (global tasks 11 and 12): the ruins, the fight, the car
      "beg_level2", "use_holvl2axe", "clk_holvl2toaster", "clk_holvl2case", "clk_holvl2raven", "win_ruins",
      "opn_neartown", "use_fireextinguisher", "use_gasmask", "use_lvl2gun", "win_shot", "clk_takeoutmagazine",
      "clk_takeoutbullets", "clk_lookatdiary",
      // the square before the archive, first visit (task 13)
      "opn_neararchive", "get_matches", "clk_onpaper", "get_longrope", "get_glue", "use_longrope", "get_forkliftkeys",
      "get_wolfamulet1", "get_cutters", "use_cutters1", "get_wicks", "use_cutters2", "get_blankammo",
      // the reception, first visit (task 14)
      "opn_reception", "get_lollipop",
      // the square: forklift, scaffolds and cracker
      "use_lollipop", "use_forkliftkeys", "use_lvl2kaleidoscope", "use_kaleidoscopekeys", "win_forkliftcontrol",
      "get_torncable", "get_paper", "get_marker", "use_wolfamulet1", "use_wicks", "use_glue", "use_blankammo",
      "clk_tearpaper", "get_improvisedcracker", "get_paperpiece", "use_improvisedcracker", "use_matches1",
      "opn_neararchivecracker",
      // the reception while the lady is away (task 15)
      "use_sleepingpills", "clk_hidinginwardrobe", "get_spoon", "get_codewheel2", "get_brush", "clk_turnoverbucket",
      "win_bucket", "get_codewheel1", "get_wolfamulet2",
      // the square: fountain and scaffolds box (the gear waits in the box for the solvent, below)
      "use_spoon", "get_gum", "get_bookemblem", "use_wolfamulet2", "get_hands",
      // the reception desk
      "use_bookemblem", "get_valve", "get_codewheel3",
      // the square: fountain and memorial
      "use_valve", "use_brush", "get_wetbrush", "use_wetbrush", "use_marker", "use_paperpiece", "get_timescale",
      // the archive door
      "use_timescale", "use_codewheel", "win_archivedoor", "get_padlock",
      // the archive (task 16)
      "opn_archive", "get_idcard", "clk_turnonpc", "use_torncable", "use_gum",
      // the wardrobe and the memorial note
      "use_idcard", "get_medal", "get_selfiestick", "use_medal", "get_photowithnumber",
      // the archive: racks, computer, newspapers and alarm (task 17)
      "use_photowithnumber", "clk_moverack1", "clk_moverack2", "get_slides", "use_slides", "opn_oldnewspapers",
      "win_oldnewspapers", "clk_print", "get_newspaperarticle", "opn_archiveaftermg", "use_hands",
      // the square: the medium's dialog and the way to the house
      "opn_neararchivedlg", "clk_neararchivegotohouse",
      // the yard of the house (task 18)
      "opn_nearhouse", "clk_nearhousefirst", "get_dreamcatcher", "get_boulder", "get_bird1",
      // the reception desk and the improvised net
      "use_boulder", "get_strings", "get_unfinishedfigurine", "use_strings", "use_dreamcatcher", "get_improvisednet",
      // the pond
      "use_improvisednet", "opn_inwater", "win_inwater", "use_housekey",
      // the living room (task 19)
      "opn_livingroom", "clk_livingroomfirst", "get_ingredientlist", "get_gear1", "get_russiandoll", "get_strawdoll",
      "get_nailfile", "get_kitchenbaster", "get_bird2", "get_parrotfood", "get_solvent", "use_parrotfood",
      "get_lotusamulet", "get_pearl", "use_lotusamulet", "use_pearl", "use_nailfile", "clk_takeoutrussiandolls",
      "get_russiandollset",
      // the oil for the racks; the solvent frees the scaffolds box's gear, the last thing in that zoom
      "use_kitchenbaster", "get_oil", "use_solvent", "get_gear2", "use_oil", "use_newspaperarticle", "win_racks",
      "get_gear3", "clk_openbookracks",
      // the kitchen
      "opn_kitchen", "clk_opendoors", "get_cookingpot", "get_hintpiece", "use_russiandollset", "use_hintpiece",
      "win_dolls", "get_ladle", "get_musicboxcylinder",
      // the living room: cage, drawer, figurine and door code
      "use_gear", "get_figurinehand", "clk_pulloutdrawer", "use_bird", "get_figurineleg", "use_figurinehand",
      "use_figurineleg", "get_balletdancer", "use_balletdancer", "use_musicboxcylinder", "get_strangecrystal",
      "get_doorcode",
      // the greenhouse
      "use_doorcode", "win_greenhousedoor", "use_lvl2hokey", "use_lvl2hopruners", "use_lvl2hohandle",
      "use_lvl2hopuzzle", "use_lvl2hoscoop", "use_lvl2hoseed", "use_lvl2hobottle", "win_greenhouse",
      // the herbal brew; the amulet lies at the stove, whose gate the brew's take closes
      "use_collectedherbs", "win_kitchentable", "get_cutherbs", "use_cookingpot", "get_potwithwater", "use_matches2",
      "clk_lightfire", "use_potwithwater", "use_ladle", "use_cutherbs", "get_anchovyamulet", "get_herbalbrew",
      // the living room: spirit table and Troy
      "opn_livingroomsurtains", "use_anchovyamulet", "use_ingredientlist", "use_lvl2mysteriousphoto", "use_herbalbrew",
      "win_spirittable", "opn_livingroomdlg",
      // the kitchen, end of the chapter (task 20)
      "opn_kitchenvoc", "use_padlock", "get_sealofpast",
      // the achievement notices' tutorial
      "tutor_21",
  };
}

// Events the hint holds back until another is done: the places that take input only after an
// earlier step (only the first row of an event counts).
std::vector<HintRow> BlockedUses() {
  return {
      // near town: the fight goes extinguisher, gas mask, gun
      {"use_fireextinguisher", "opn_neartown"},
      {"use_gasmask", "use_fireextinguisher"},
      {"use_lvl2gun", "use_gasmask"},
      // the square
      {"use_cutters2", "clk_takeoutbullets"},
      {"use_forkliftkeys", "use_lollipop"},
      // the archive door's wheels: behind the cracker at first; once the lady has run out of the
      // reception, behind the hiding in the wardrobe (the sixth row, rewritten at run time)
      {"use_codewheel", "opn_neararchivecracker"},
      {"use_wolfamulet1", "use_kaleidoscopekeys"},
      {"use_wolfamulet2", "use_kaleidoscopekeys"},
      {"use_solvent", "use_kaleidoscopekeys"},
      {"get_gear2", "use_solvent"},
      {"get_oil", "use_kitchenbaster"},
      {"use_marker", "use_wetbrush"},
      {"use_paperpiece", "use_wetbrush"},
      {"use_matches1", "use_improvisedcracker"},
      // the house gate shows once the medium has talked, after the archive's alarm
      {"opn_neararchivedlg", "opn_archiveaftermg"},
      {"use_brush", "use_valve"},
      // the reception desk: the strings and the figurine lie in the bottle the boulder breaks
      {"get_strings", "use_boulder"},
      {"get_unfinishedfigurine", "use_boulder"},
      // the archive: the racks' zoom opens with the second rack moved
      {"clk_moverack1", "use_photowithnumber"},
      {"clk_moverack2", "clk_moverack1"},
      {"get_slides", "clk_moverack2"},
      {"use_hands", "clk_moverack2"},
      // the article's place on the racks shows once the oil and the hands are in
      {"use_newspaperarticle", "use_oil"},
      // the clock-hand puzzle starts once the oil, the hands and the article are in
      {"win_racks", "use_newspaperarticle"},
      // the book on the racks opens, and its note gives the gear, once the clock hands are set
      {"clk_openbookracks", "win_racks"},
      {"get_gear3", "win_racks"},
      {"win_oldnewspapers", "use_slides"},
      {"use_torncable", "clk_turnonpc"},
      {"use_slides", "clk_turnonpc"},
      {"use_gum", "use_torncable"},
      // the living room
      {"use_bird", "clk_pulloutdrawer"},
      {"use_balletdancer", "clk_pulloutdrawer"},
      {"use_musicboxcylinder", "clk_pulloutdrawer"},
      {"use_pearl", "use_lotusamulet"},
      // the spirit comes for his dialog once the stones are solved
      {"opn_livingroomdlg", "win_spirittable"},
      // the nesting doll: the dolls come out once the nail file has opened it
      {"clk_takeoutrussiandolls", "use_nailfile"},
      // the fountain fills the kitchen's cooking pot once it stands there
      {"get_potwithwater", "use_cookingpot"},
      // the finds that wait in the bird box, the cage's box and the music box
      {"get_figurineleg", "use_bird"},
      {"get_figurinehand", "use_gear"},
      {"get_strangecrystal", "use_musicboxcylinder"},
      {"get_doorcode", "use_musicboxcylinder"},
      // the kitchen stove
      {"use_potwithwater", "clk_lightfire"},
      {"use_ladle", "use_potwithwater"},
      {"use_cutherbs", "use_potwithwater"},
      {"use_padlock", "opn_kitchenvoc"},
      // the yard: the greenhouse door's keypad is inert until the door code is on the door
      {"win_greenhousedoor", "use_doorcode"},
      {"win_greenhouse", "win_greenhousedoor"},
      // the greenhouse
      {"use_lvl2hoseed", "use_lvl2hoscoop"},
      {"use_lvl2hobottle", "use_lvl2hoseed"},
  };
}

}  // namespace

ChapterTables Level2::ChapterTables2() {
  ChapterTables t;
  t.room_names = {"rm_neartown", "rm_neararchive",  "rm_reception", "rm_archive",        "rm_nearhouse",
                  "rm_livingroom", "rm_kitchen",    "mg_shot",      "mg_forkliftcontrol", "mg_oldnewspapers",
                  "mg_dolls",    "ho_ruins",        "ho_inwater",   "ho_greenhouse"};
  t.dlg_witems_names = std::vector<std::string>{"obj_reception_dialog_ladyworker", "obj_livingroom_dialog_medium2",
                                                "obj_kitchen_dialog_medium3"};
  // {open, tasks done, open tasks (99: never done), blocked, collectables}
  t.map_rooms = {
      {"rm_neartown", {1, 0, 99, 0, 0}},  {"rm_neararchive", {0, 0, 1, 0, 2}}, {"rm_reception", {0, 0, 3, 0, 2}},
      {"rm_archive", {0, 0, 1, 0, 2}},    {"rm_nearhouse", {0, 0, 1, 0, 3}},   {"rm_livingroom", {0, 0, 1, 0, 3}},
      {"rm_kitchen", {0, 0, 99, 0, 3}},
  };
  t.progress_multyuse = {
      {"use_gasmask", "win_ruins"},           {"use_housekey", "win_inwater"},
      {"use_collectedherbs", "win_greenhouse"}, {"use_cutters1", "get_cutters"},
      {"use_cutters2", "get_cutters"},        {"use_matches1", "get_matches"},
      {"use_matches2", "get_matches"},        {"use_fireextinguisher", "beg_level2"},
      {"use_lvl2gun", "beg_level2"},          {"use_sleepingpills", "beg_level2"},
      {"use_lvl2kaleidoscope", "beg_level2"}, {"use_lvl2mysteriousphoto", "beg_level2"},
      {"use_holvl2axe", "beg_level2"},        {"use_lvl2hokey", "win_greenhousedoor"},
      {"use_lvl2hopruners", "win_greenhousedoor"}, {"use_lvl2hohandle", "win_greenhousedoor"},
      {"use_lvl2hopuzzle", "win_greenhousedoor"},  {"use_lvl2hoscoop", "win_greenhousedoor"},
      {"use_lvl2hoseed", "win_greenhousedoor"},    {"use_lvl2hobottle", "win_greenhousedoor"},
      // the list laid on the spirit table is the second one, which the brew's take gives
      {"use_ingredientlist", "get_herbalbrew"},
  };
  t.progress_multyobj = {{"use_gear", 3}, {"use_codewheel", 3}, {"use_bird", 2}};
  t.progress_blockeduse = BlockedUses();
  t.progress_names = QuestOrder();
  return t;
}

}  // namespace game
