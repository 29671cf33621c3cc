// The bonus chapter's tables. The event list is the quest order: a chapter load replays the
// handlers of done events in this order, so each event stands after every event whose effects
// its handlers rely on.
#include "game/levels/level4/level4.hpp"

namespace game {

namespace {

std::vector<std::string> QuestOrder() {
  return {
      // the farm yard: the gazebo, the barn door, the house door and the mailbox
      "beg_level4", "get_amulethorse1", "opn_barndoor", "get_lvl4knife", "use_lvl4knife1", "clk_brokenpot1",
      "clk_brokenpot2", "get_amuletdrinkingbowl", "get_farmkey", "use_amulethorse1", "use_amuletdrinkingbowl",
      "get_badge1", "use_farmkey", "get_mailflag", "use_mailflag", "use_lvl4knife2", "get_handsaw",
      "get_adhesivetape", "get_bulb", "use_handsaw",
      // the dining room: the battle, the shelves and the floor lamp
      "opn_diningroom", "opn_battle", "win_battle", "get_amulethorse2",
      "clk_removedomelight", "get_badge2", "use_adhesivetape",
      // the farm yard: the barn door opens
      "use_amulethorse2",
      // the big barn: Greg and the second floor
      "opn_bigbarn", "clk_bigbarnfirst", "get_childgun", "get_badge3", "get_clamp", "get_woodenfigurine1",
      // the dining room: the armchair and the floor lamp
      "use_badge", "win_armchair", "get_brokenfigurine", "get_gameconsole", "get_banana", "use_banana", "use_bulb",
      "use_tapebulb", "clk_turnonfloorlamp", "get_lvl4glue", "get_lvl4corkscrew",
      // the big barn: the barrel and the stall door
      "clk_dropinwater", "use_lvl4corkscrew", "get_redmotorcycle", "get_lvl4rope", "clk_openstalldoor",
      "get_figurinepart",
      // the broken figurine
      "use_lvl4glue", "use_figurinepart", "get_gnomefigurine",
      // the farm yard: the gnome frees the firecracker and the blue motorcycle
      "use_gnomefigurine", "get_bluemotorcycle", "get_firecracker",
      // the dining room: the shelves' puzzle and its finds
      "use_bluemotorcycle", "use_redmotorcycle", "win_shelves", "get_gameconsolebutton", "get_lever",
      // the big barn: the lift, the horse and Greg's release
      "use_lever", "get_hay", "use_hay", "use_clamp", "use_lvl4rope", "clk_castrope", "clk_tierope",
      "use_firecracker", "opn_bigbarndlg", "get_localmap",
      // the farm yard: the gnome and the way to the town ruins
      "use_localmap",
      // the town ruins
      "opn_townruins", "get_lewislocket", "get_lvl4screwdriver", "get_antenna", "get_ammo",
      // the child gun
      "clk_opengun", "use_ammo", "get_loadedgun",
      // the town ruins: the shots and the belongings
      "use_loadedgun", "clk_shoot1", "clk_shoot2", "clk_holvl4pencilcase", "win_belongings", "use_axe",
      "use_woodenfigurine1",
      // the farm yard: the mailbox's screws
      "use_lvl4screwdriver", "get_shipfigurine", "use_shipfigurine",
      // the dining room: the casket the ship figurine opens, Greg's locket
      "get_lvl4bottle", "get_gregslocket", "use_gregslocket",
      // the dining room: Lewis's locket
      "use_lewislocket", "get_toggleswitch", "get_card1",
      // the big barn: the radio and the batteries
      "use_toggleswitch", "use_antenna", "use_switchantenna", "clk_setradio", "get_batteries",
      // the game console
      "clk_openconsolecover", "use_batteries", "use_gameconsolebutton", "win_gameconsole", "get_golemcontrol",
      // the town ruins: the golem
      "use_golemcontrol", "win_golem",
      // the bridge
      "opn_lvl4bridge", "get_woodenfigurine2", "get_handkerchief", "get_flint", "get_dustpan", "get_paintbrush",
      "get_metallicflower", "use_metallicflower", "get_sealpart1", "get_rubyeye", "get_sapphireeye",
      "get_firesymbol",
      // the town ruins: the second figurine, the heart and the card part
      "use_woodenfigurine2", "get_card2", "get_stoneheart",
      // the bridge: the heart and the way on
      "use_stoneheart", "clk_lvl4bridgemove",
      // outside the mansion: the fountain and the door
      "opn_outsidemansion", "get_card3", "get_card4", "get_coloredglass4", "get_sealpart2", "get_familyalbum",
      "get_brokeneyepiece", "get_gem", "get_spatula", "get_lvl4valve", "get_smallgear", "get_cobblestone",
      "get_familycrest", "get_vintagestatuette", "get_cauldron", "get_smallkey", "use_dustpan", "use_paintbrush",
      "use_spatula", "use_lvl4valve", "use_flint1", "clk_pressbutton1", "clk_pressbutton2", "clk_pressbutton",
      "win_insidefountain", "use_unusualkey", "win_lvl4ondoor",
      // the bottle
      "use_handkerchief", "use_flint2", "get_bottlebomb",
      // the bridge: the old car and the bomb
      "clk_opencardoor", "use_card", "use_rubyeye", "use_sapphireeye", "win_oldcar", "use_gem", "use_bottlebomb",
      // inside the mansion
      "opn_insidemansion", "get_bedsheets", "get_bronzefinger", "get_codefragment", "get_crestmold",
      "get_driedhead1", "get_goldenfinger", "get_lvl4thread", "get_metallicingot", "get_oldpapers", "get_picture1",
      "get_sealpart3", "get_seastar", "get_silverfinger", "use_familycrest", "use_vintagestatuette",
      "use_firesymbol", "use_cobblestone1",
      // the bed sheets
      "clk_tieintorope", "get_bedsheetrope",
      // inside the mansion: the basement
      "use_bedsheetrope", "get_pickaxe", "win_basement",
      // the family album
      "use_sealpart", "clk_turnpages1", "clk_turnpages2", "clk_turnpages3", "get_diskwithpicture",
      // outside the mansion: the disk, the papers and the mould
      "use_diskwithpicture", "use_oldpapers", "use_flintpapers", "use_cauldron", "use_metallicingot",
      "use_crestmold", "use_seastar",
      // the bridge: the pickaxe
      "use_pickaxe",
      // the study
      "opn_study", "get_coloredglass1", "get_coloredglass2", "get_core", "get_crowbar", "get_ghosttrap",
      "get_largegear", "get_peg", "get_photowithsecret", "get_picture2", "get_spear", "get_vintagehandle",
      "get_watersymbol", "use_picture1", "use_picture2", "use_smallgear", "use_largegear", "use_codefragment",
      "use_smallkey", "use_bronzefinger", "use_goldenfinger", "use_silverfinger", "use_fingers", "use_core",
      "win_safe", "win_inpictures",
      // inside the mansion: the altar
      "use_candles", "use_peg", "use_spear", "use_vintagehandle", "use_watersymbol", "win_lvl4altar",
      // outside Luther's house
      "opn_outsideluthershouse", "get_seashell", "use_crowbar", "get_driedhead2", "get_woodenplanks",
      "use_ghosttrap", "win_well", "get_fireproofliquid", "get_coloredglass3", "use_driedhead1", "use_driedhead2",
      "get_wreath",
      // the broken eyepiece
      "use_coloredglass", "use_lvl4thread", "use_photowithsecret", "win_brokeneyepiece", "get_stashphoto",
      "get_unusualeyepiece",
      // the study: the stash
      "use_stashphoto", "clk_openstash",
      // outside the mansion: the shell and the wreath
      "use_seashell", "use_wreath",
      // the wooden planks
      "use_cobblestone2", "use_fireproofliquid", "get_improvisedbridge",
      // outside Luther's house: the bridge over and the debris
      "use_improvisedbridge", "use_unusualeyepiece", "win_insidedebris",
      // the bridge: the end of the chapter
      "use_pocketwatch", "use_cobblestone3",
      // the achievement notices' tutorial
      "tutor_28",
  };
}

// Items whose use no get_ event of the same name hands over: the scenes' rewards, the knife's,
// the flint's and the cobblestone's numbered uses, and the pencil case's click after the shot.
std::vector<HintRow> MultiUses() {
  return {
      {"use_axe", "win_belongings"},         {"use_unusualkey", "win_insidefountain"},
      {"use_candles", "win_inpictures"},     {"use_pocketwatch", "win_insidedebris"},
      {"use_lvl4knife1", "get_lvl4knife"},   {"use_lvl4knife2", "get_lvl4knife"},
      {"use_flint1", "get_flint"},           {"use_flint2", "get_flint"},
      {"use_cobblestone1", "get_cobblestone"}, {"use_cobblestone2", "get_cobblestone"},
      {"use_cobblestone3", "get_cobblestone"}, {"clk_holvl4pencilcase", "clk_shoot2"},
  };
}

// Events the hint holds back until another is done (only the first row of an event counts):
// places that test another event before they take their item.
std::vector<HintRow> BlockedUses() {
  return {
      {"use_handsaw", "use_farmkey"},
      {"use_lvl4knife2", "use_mailflag"},
      {"use_hay", "clk_openstalldoor"},
      {"use_clamp", "use_hay"},
      {"use_lvl4rope", "use_clamp"},
      {"use_firecracker", "clk_tierope"},
      {"use_lvl4corkscrew", "clk_dropinwater"},
      {"use_lewislocket", "use_badge"},
      {"use_gregslocket", "use_badge"},
      {"use_banana", "clk_removedomelight"},
      {"use_bulb", "use_banana"},
      {"use_woodenfigurine1", "use_axe"},
      {"use_woodenfigurine2", "use_axe"},
      {"use_card", "clk_opencardoor"},
      {"use_rubyeye", "clk_opencardoor"},
      {"use_sapphireeye", "clk_opencardoor"},
      {"use_cobblestone3", "use_pocketwatch"},
      {"use_diskwithpicture", "clk_pressbutton"},
      {"use_cauldron", "use_flintpapers"},
      {"use_metallicingot", "use_flintpapers"},
      {"use_crestmold", "use_flintpapers"},
      {"use_smallkey", "use_codefragment"},
      {"use_core", "use_fingers"},
      {"use_ghosttrap", "use_crowbar"},
      {"use_unusualeyepiece", "use_improvisedbridge"},
  };
}

}  // namespace

ChapterTables Level4::ChapterTables4() {
  ChapterTables t;
  t.room_names = {"rm_onfarm",         "rm_diningroom",     "rm_bigbarn",      "rm_townruins",
                  "rm_lvl4bridge",     "rm_outsidemansion", "rm_insidemansion", "rm_study",
                  "rm_outsideluthershouse", "mg_battle",    "mg_lvl4ondoor",   "mg_basement",
                  "ho_belongings",     "ho_insidefountain", "ho_inpictures",   "ho_insidedebris"};
  t.dlg_witems_names = std::vector<std::string>{"obj_bigbarn_dialog_greg1", "obj_bigbarn_dialog_greg2"};
  // {open, tasks done, open tasks (99: never done), blocked, collectables}
  t.map_rooms = {
      {"rm_onfarm", {1, 0, 1, 0, 2}},         {"rm_diningroom", {0, 0, 4, 0, 2}},
      {"rm_bigbarn", {0, 0, 1, 0, 3}},        {"rm_townruins", {0, 0, 2, 0, 3}},
      {"rm_lvl4bridge", {0, 0, 99, 0, 2}},    {"rm_outsidemansion", {0, 0, 1, 0, 2}},
      {"rm_insidemansion", {0, 0, 4, 0, 2}},  {"rm_study", {0, 0, 1, 0, 3}},
      {"rm_outsideluthershouse", {0, 0, 1, 0, 2}},
  };
  t.progress_multyuse = MultiUses();
  t.progress_multyobj = {{"use_badge", 3}, {"use_card", 4}, {"use_coloredglass", 4}, {"use_sealpart", 3}};
  t.progress_blockeduse = BlockedUses();
  t.progress_names = QuestOrder();
  return t;
}

}  // namespace game
