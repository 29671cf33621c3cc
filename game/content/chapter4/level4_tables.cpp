// The bonus chapter's tables. The event list is the quest order: a chapter load replays the
// handlers of done events in this order, so each event stands after every event whose effects
// its handlers rely on.
#include "game/content/chapter4/level4.hpp"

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
      "opn_lvl4bridge", "get_sapphireeye", "get_woodenfigurine2", "get_dustpan", "get_handkerchief",
      "clk_opencardoor", "get_metallicflower", "use_metallicflower", "use_sapphireeye",
      // the town ruins: the second figurine, the heart and the card part
      "use_woodenfigurine2", "get_card2", "get_stoneheart",
      // the bridge: the heart frees the ruby eye, the skeleton's two eyes the flint
      "use_stoneheart", "get_rubyeye", "use_rubyeye", "get_flint",
      // the bottle
      "use_handkerchief", "use_flint2", "get_bottlebomb",
      // the bridge: the bomb opens the way to the mansion
      "use_bottlebomb",
      // outside the mansion: the fountain and the door
      "opn_outsidemansion", "get_card3", "get_card4", "get_spatula", "get_familyalbum", "get_brokeneyepiece",
      "get_vintagestatuette", "get_cauldron", "get_cobblestone", "use_dustpan", "get_lvl4valve", "use_spatula",
      "get_gem", "get_sealpart2", "use_lvl4valve", "use_flint1", "win_insidefountain", "use_unusualkey",
      "win_lvl4ondoor",
      // the bridge: the card box's search and the casket
      "use_card", "win_oldcar", "get_sealpart1", "get_paintbrush", "use_gem", "get_firesymbol",
      // outside the mansion: the paint brush and the suitcase's buttons
      "use_paintbrush", "clk_pressbutton1", "clk_pressbutton2", "clk_pressbutton",
      // inside the mansion
      "opn_insidemansion", "get_bedsheets", "get_bronzefinger", "get_codefragment", "get_crestmold",
      "get_driedhead1", "get_lvl4thread", "get_metallicingot", "get_oldpapers", "get_picture1",
      "get_sealpart3", "get_silverfinger", "use_vintagestatuette",
      "use_firesymbol", "use_cobblestone1",
      // the bed sheets
      "clk_tieintorope", "get_bedsheetrope",
      // the family album
      "use_sealpart", "clk_turnpages1", "clk_turnpages2", "clk_turnpages3", "get_diskwithpicture",
      // outside the mansion: the disk, the papers and the mould
      "use_diskwithpicture", "get_smallkey", "get_smallgear", "use_oldpapers", "use_flintpapers", "use_cauldron",
      "use_metallicingot", "use_crestmold", "get_familycrest",
      // inside the mansion: the study door
      "use_familycrest",
      // the study: the collection, the safe and the pictures
      "opn_study", "get_spear", "use_picture1", "use_codefragment", "win_safe", "get_peg", "get_picture2",
      "get_coloredglass1", "use_smallkey", "get_core", "use_picture2", "win_inpictures",
      // inside the mansion: the hole in the floor and the basement
      "use_peg", "use_bedsheetrope", "win_basement", "get_pickaxe",
      // the bridge: the pickaxe and the way to Luther's house
      "use_pickaxe", "clk_lvl4bridgemove",
      // inside the mansion: the altar's candles free the golden finger and the sea star
      "use_candles", "use_spear", "win_lvl4altar", "get_goldenfinger", "get_seastar",
      // the study: the fingers open the globe, the core its drawer
      "use_bronzefinger", "use_goldenfinger", "use_silverfinger", "use_fingers", "get_watersymbol",
      "get_vintagehandle", "get_coloredglass2", "use_core", "get_photowithsecret", "get_largegear",
      // inside the mansion: the altar's door and the handle
      "use_vintagehandle", "use_watersymbol",
      // outside Luther's house: the yard and the well's shell
      "opn_outsideluthershouse", "get_coloredglass3", "get_seashell",
      // outside the mansion: the stash
      "use_seastar", "use_seashell", "get_coloredglass4",
      // the broken eyepiece
      "use_coloredglass", "use_lvl4thread", "use_photowithsecret", "win_brokeneyepiece", "get_stashphoto",
      "get_unusualeyepiece",
      // the study: the stash
      "use_stashphoto", "clk_openstash", "use_smallgear", "use_largegear", "get_crowbar", "get_ghosttrap",
      // outside Luther's house: the well, once the crowbar and the ghost trap are out of the stash, and the fence
      "use_crowbar", "get_driedhead2", "get_woodenplanks", "use_ghosttrap", "win_well", "get_fireproofliquid",
      "use_driedhead1", "use_driedhead2", "get_wreath",
      // outside the mansion: the mermaid's wreath
      "use_wreath",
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
