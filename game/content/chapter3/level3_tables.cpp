// Chapter 3's tables. The event list is the quest order: a chapter load replays the handlers of
// done events in this order, so each event stands after every event whose effects its handlers
// rely on.
#include "game/content/chapter3/level3.hpp"

namespace game {

namespace {

std::vector<std::string> QuestOrder() {
  return {
      // the bridge and the vision of the past
      "beg_level3", "clk_lvl3bridgefirst", "get_lvl3lighter", "clk_lvl3bridgesecond", "use_lvl3sealofpast",
      "opn_inthepast", "win_inthepast",
      // the graveyard, its composite items and the walk through the forest
      "opn_graveyard", "use_lvl3lighter1", "clk_breakingplanks1", "clk_breakingplanks2", "clk_breakingplanks3",
      "clk_handgrab", "get_flaregun", "get_bell", "get_kerosene", "get_tie", "get_sharpstone", "use_sharpstone",
      "get_bentbranch", "get_woodenpart1", "clk_untie", "use_bentbranch", "get_tiewithhook", "use_tiewithhook",
      "get_oldlantern", "clk_openlantern", "get_strawdol2", "use_strawdoll1", "use_strawdol2", "win_bigtree",
      "get_lens", "get_woodenpart2", "clk_brokenlens", "use_lens", "use_kerosene", "use_lvl3lighter2", "get_lantern",
      "use_lantern", "use_flaregun", "opn_throughforest", "use_holvl3pruner", "use_holvl3axe", "win_throughforest",
      // the sheriff's yard
      "opn_atsheriffhouse", "get_letters", "get_lettere", "get_hearthtile1", "get_woodenpart3", "use_letters",
      "use_lettere", "get_owlfigurine", "use_owlfigurine", "use_bell", "get_woodenpart4", "get_barnkey",
      "use_barnkey", "get_woodenpart5", "use_woodenpart", "win_treehouse", "opn_atsheriffhousedlg",
      "use_lvl3whiskeybottle",
      // inside the sheriff's house, the carousel and the barn
      "opn_insidehouse", "get_chopsticks", "get_paint", "get_snowball", "use_oddcrystal", "use_paint",
      "get_hearthtile2", "get_amuletmotorcycle", "use_amuletmotorcycle", "get_brokenpump", "get_flare",
      "get_hearthtile3", "use_chopsticks", "get_lvl3pin", "use_lvl3pin", "get_horse", "get_spring", "use_hearthtile",
      "get_paperhint", "get_pumppedal", "use_horse", "use_paperhint", "win_carousel", "get_baseballglove",
      "get_baseballball", "use_baseballglove", "get_poker", "use_poker", "get_glasses", "get_pruners", "use_glasses",
      "clk_drinkwhiskey", "get_pliers", "get_familyphoto", "clk_removeoldspring", "use_pumppedal", "use_spring",
      "get_functioningpump", "use_pruners1", "get_tire", "use_pliers", "use_functioningpump", "use_tire",
      "use_plierspumptire",
      // Luther's yard, the release and the traps
      "opn_atluthershouse", "use_flare", "get_loadedflaregun", "use_loadedflaregun", "opn_scarecrowfirst",
      "get_feathers", "use_familyphoto", "win_motorcycle", "get_sphere1", "get_oldtotem", "use_pruners2",
      "get_lvl3skull", "get_vialwithdarkliquid", "use_oldtotem", "use_lvl3skull", "use_feathers",
      "get_protectiveamulet", "use_protectiveamulet", "win_release", "opn_atluthershouseafterho", "get_corkscrew",
      "use_corkscrew", "get_poison", "use_poison", "get_chain", "get_hourglass", "use_chain", "get_magnet",
      "use_magnet", "get_lutherhousekey", "use_lutherhousekey", "win_traps",
      // Luther's room
      "opn_luthersroom", "clk_removetentcloth", "get_emptygascan", "get_signet", "get_sphere2", "clk_bookcasejaw",
      "use_baseballball", "get_workpiece", "use_signet", "get_scarecrowheart", "get_hose", "use_hose",
      "use_emptygascan", "get_canwithgas", "use_scarecrowheart", "get_sphere3", "use_sphere", "use_hourglass",
      "get_sketches", "use_workpiece", "use_sketches", "win_worktop", "get_figurineset", "use_figurineset",
      "win_bookcase",
      // the collection
      "use_lvl3hohammer", "use_lvl3hoglove", "use_lvl3hohorn", "use_lvl3hokey", "use_lvl3hofile", "use_lvl3hoboot",
      "use_lvl3hopaper", "use_lvl3hoamulet", "use_lvl3hochain", "use_lvl3hoshovel", "use_lvl3hoskull",
      "use_lvl3howing", "win_collection",
      // the end of the story
      "opn_luthersroomafterho", "use_realhook", "use_canwithgas", "use_lvl3lighter3",
      // the achievement notices' tutorial
      "tutor_25",
  };
}

// Items whose use no get_ event of the same name hands over: the starting items, the lighter's
// three uses, the pruners' two, and the finds of the scenes.
std::vector<HintRow> MultiUses() {
  std::vector<HintRow> rows = {
      {"use_lvl3whiskeybottle", "beg_level3"}, {"use_oddcrystal", "beg_level3"},
      {"use_strawdoll1", "beg_level3"},        {"use_lvl3sealofpast", "beg_level3"},
      {"use_pruners1", "get_pruners"},         {"use_pruners2", "get_pruners"},
      {"use_lvl3lighter1", "get_lvl3lighter"}, {"use_lvl3lighter2", "get_lvl3lighter"},
      {"use_lvl3lighter3", "get_lvl3lighter"}, {"use_holvl3pruner", "use_flaregun"},
      {"use_holvl3axe", "use_flaregun"},       {"use_realhook", "win_collection"},
  };
  // the collection's finds come out of the bookcase
  for (const char* find : {"hammer", "glove", "horn", "key", "file", "boot", "paper", "amulet", "chain", "shovel",
                           "skull", "wing"})
    rows.push_back({std::string("use_lvl3ho") + find, "win_bookcase"});
  return rows;
}

// Events the hint holds back until another is done (only the first row of an event counts).
std::vector<HintRow> BlockedUses() {
  return {
      // the seal's place shows after the treachery
      {"use_lvl3sealofpast", "clk_lvl3bridgesecond"},
      {"get_corkscrew", "win_release"},
      {"use_flaregun", "use_lantern"},
      {"use_lvl3whiskeybottle", "opn_atsheriffhousedlg"},
      // the barn opens with its key
      {"use_pliers", "use_barnkey"},
      {"use_functioningpump", "use_barnkey"},
      {"use_tire", "use_barnkey"},
      {"use_amuletmotorcycle", "win_treehouse"},
      {"use_signet", "win_treehouse"},
      {"use_loadedflaregun", "use_plierspumptire"},
      {"use_chain", "use_poker"},
      {"use_scarecrowheart", "use_poison"},
      {"use_familyphoto", "use_loadedflaregun"},
      {"use_canwithgas", "clk_removetentcloth"},
      {"use_realhook", "clk_removetentcloth"},
      {"use_lvl3lighter3", "use_canwithgas"},
      {"clk_drinkwhiskey", "use_glasses"},
  };
}

}  // namespace

ChapterTables Level3::ChapterTables3() {
  ChapterTables t;
  t.room_names = {"rm_lvl3bridge",  "rm_graveyard", "rm_atsheriffhouse", "rm_insidehouse",   "rm_atluthershouse",
                  "rm_luthersroom", "mg_inthepast", "mg_carousel",       "mg_traps",         "ho_throughforest",
                  "ho_release",     "ho_collection"};
  t.dlg_witems_names = std::vector<std::string>{"obj_lvl3bridge_dialog_karen3", "obj_insidehouse_dialog_oliver2",
                                                "obj_graveyard_dialog_sheriffandkaren1"};
  // {open, tasks done, open tasks (99: never done), blocked, collectables}
  t.map_rooms = {
      {"rm_lvl3bridge", {1, 0, 99, 0, 2}},     {"rm_graveyard", {0, 0, 2, 0, 3}},
      {"rm_atsheriffhouse", {0, 0, 2, 0, 2}},  {"rm_insidehouse", {0, 0, 1, 0, 3}},
      {"rm_atluthershouse", {0, 0, 4, 0, 2}},  {"rm_luthersroom", {0, 0, 99, 0, 3}},
  };
  t.progress_multyuse = MultiUses();
  t.progress_multyobj = {{"use_hearthtile", 3}, {"use_sphere", 3}, {"use_woodenpart", 5}};
  t.progress_blockeduse = BlockedUses();
  t.progress_names = QuestOrder();
  return t;
}

}  // namespace game
