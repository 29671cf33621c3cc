// The case files: the board sorted by drags, the map's pairs, the win with the evidence bag and
// the medallion's take, Reset, Skip, re-entry and chapter loads, and the replay under "secret".
#include <gtest/gtest.h>

#include "game/services/minigame_frame.hpp"
#include "game/core/saved_state.hpp"
#include "level1/casefiles_fixture.hpp"

namespace casefiles_test {
namespace {

using casefilestest::Card;
using casefilestest::Casefiles;
using casefilestest::kStartNotes;
using casefilestest::kStartPhotos;
using game::MgCasefiles;

const std::vector<int> kSorted{1, 2, 3, 4, 5, 6, 7};

TEST_F(Casefiles, PlayedToItsWinByDragsAndClicksThenTheMedallionIsTaken) {
  start_game();
  ASSERT_EQ(room_on_screen(), "mg_casefiles");
  EXPECT_EQ(record()["start"], 1);
  EXPECT_EQ(record()["stage"], 1);
  EXPECT_EQ(photos(), kStartPhotos);
  EXPECT_EQ(notes(), kStartNotes);
  expect_drawn();
  // The start layout earns neither sign.
  EXPECT_EQ(alpha(MgCasefiles::kVictimsSign), 0);
  EXPECT_EQ(alpha(MgCasefiles::kSuspectsSign), 0);

  // Photo 1 (slot 3) onto photo 7 (slot 1): the record changes at once, the dragged photo's slot
  // empty until the displaced one lands there.
  ASSERT_TRUE(drag(photo(1), photo(7)));
  EXPECT_TRUE(locked());
  EXPECT_EQ(record()["state"][1][0][2], 0);
  advance(0.12);
  EXPECT_EQ(record()["state"][1][0][0], 1);
  EXPECT_EQ(record()["state"][1][0][2], 0);
  advance(0.25);
  EXPECT_EQ(record()["state"][1][0][2], 7);
  EXPECT_FALSE(locked());
  expect_drawn();

  sort_by_drags(Card::Photo);
  EXPECT_EQ(photos(), kSorted);
  advance(0.2);
  EXPECT_EQ(alpha(MgCasefiles::kVictimsSign), 1);
  EXPECT_EQ(alpha(MgCasefiles::kSuspectsSign), 1);
  EXPECT_EQ(game().Stage(), 1);
  sort_by_drags(Card::Note);
  EXPECT_EQ(notes(), kSorted);
  EXPECT_TRUE(locked());
  advance(6);
  EXPECT_FALSE(locked());
  EXPECT_EQ(record()["stage"], 2);
  EXPECT_EQ(record()["state"][0], 2);
  EXPECT_FALSE(takes_input(MgCasefiles::kBoard));
  EXPECT_TRUE(takes_input(MgCasefiles::Tile(1)));
  EXPECT_EQ(prop(MgCasefiles::kNotebook, "x"), -171);
  EXPECT_EQ(prop(MgCasefiles::kClue, "text"), "str_casefiles_map_text_1");

  for (int n = 1; n <= MgCasefiles::kPairs; ++n) {
    SCOPED_TRACE(n);
    connect_pair(n);
    EXPECT_EQ(record()["state"][2], n + 1);
    EXPECT_EQ(alpha(MgCasefiles::Path(n)), 1);
    EXPECT_FALSE(takes_input(MgCasefiles::Tile(2 * n)));
    if (n < MgCasefiles::kPairs) {
      EXPECT_FALSE(locked());
      EXPECT_EQ(prop(MgCasefiles::kClue, "text"), MgCasefiles::ClueText(n + 1));
    }
  }
  EXPECT_FALSE(done("win_casefiles"));
  advance(2.5);
  ASSERT_TRUE(done("win_casefiles"));
  EXPECT_FALSE(locked());
  // The game stays on screen with the bag open.
  EXPECT_EQ(room_on_screen(), "mg_casefiles");
  EXPECT_EQ(alpha(MgCasefiles::Pin(9)), 1);
  EXPECT_GE(prop(MgCasefiles::kBag, "frame").get<double>(), 23);
  EXPECT_TRUE(takes_input(MgCasefiles::kMedallion));
  EXPECT_FALSE(takes_input(MgCasefiles::Tile(17)));
  EXPECT_EQ(h->get("/playedgames/win_casefiles"), 1);
  EXPECT_EQ(h->get("/noskipgames/win_casefiles"), 1);
  EXPECT_EQ(hint_place(), "get_karensmedallion");

  ASSERT_TRUE(click(MgCasefiles::kMedallion));
  EXPECT_TRUE(done("get_karensmedallion"));
  EXPECT_TRUE(has("inv_karensmedallion"));
  EXPECT_EQ(h->get("/global_task_first"), 9);
  EXPECT_EQ(map_room("rm_investigationroom").blocked, 1);
  EXPECT_EQ(map_room("rm_policedepartment").blocked, 1);
  EXPECT_FALSE(exists("spr_casefiles_karensmedallion_sh"));
  EXPECT_FALSE(exists("gfx_casefiles_karensmedallion"));
  advance(2);
  EXPECT_EQ(room_on_screen(), "rm_investigationroom");
}

// Drops by the module's own drag start and drop, at a point; the card's start slot is given.
TEST_F(Casefiles, DropsLandOnTheFirstSlotWhoseBoxHoldsThePointOrFlyBack) {
  struct Case {
    const char* what;
    Card card;
    int n;           // the card dragged
    engine::Point at;
    int lands;       // the slot it ends in
    double flight;   // how long it flies
  };
  const engine::Point p2 = casefilestest::Casefiles::point(Card::Photo, 2);
  const Case cases[] = {
      {"onto its own slot", Card::Photo, 3, {p2.x + 20, p2.y - 20}, 2, 0.1},
      {"between the slots", Card::Photo, 3, {512, 384}, 2, 0.3},
      {"off the board", Card::Photo, 3, {1010, 760}, 2, 0.3},
      {"exactly 75 across from slot 1", Card::Photo, 3, {128 + 75, 199}, 2, 0.3},
      {"just inside slot 1", Card::Photo, 3, {128 + 74.9, 199 + 99.9}, 1, 0.1},
      {"where the note boxes of slots 1 and 2 overlap", Card::Note, 7, {240, 260}, 1, 0.1},
      {"exactly 65 below a note point", Card::Note, 7, {352, 308 + 65}, 2, 0.3},
  };
  start_game();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game().Reset();
    advance(1);
    ASSERT_EQ(photos(), kStartPhotos);
    ASSERT_EQ(notes(), kStartNotes);
    game().StartDrag(c.card, c.n, false);
    game().Drop(c.card, c.n, c.at);
    EXPECT_TRUE(locked());
    advance(c.flight - 0.04);
    EXPECT_TRUE(locked());
    advance(0.3);
    EXPECT_FALSE(locked());
    const std::vector<int> slots = game().Slots(c.card);
    EXPECT_EQ(slots[static_cast<std::size_t>(c.lands - 1)], c.n);
    EXPECT_EQ(std::count(slots.begin(), slots.end(), 0), 0);
    expect_drawn();
  }
}

TEST_F(Casefiles, SignsFollowTheSidesAndOnlyMatchingNotesSolveTheBoard) {
  struct Case {
    const char* what;
    std::vector<int> photos, notes;
    bool victims, suspects, solves;
  };
  const Case cases[] = {
      {"victims in any order, notes wrong", {4, 3, 2, 1, 7, 6, 5}, {1, 2, 3, 4, 5, 6, 7}, true, true, false},
      {"a swap across the sides", {1, 2, 3, 5, 4, 6, 7}, {1, 2, 3, 5, 4, 6, 7}, false, false, false},
      {"a suspect among the victims", {5, 2, 3, 4, 1, 6, 7}, {5, 2, 3, 4, 1, 6, 7}, false, false, false},
      {"every note under its photo", {2, 1, 4, 3, 6, 5, 7}, {2, 1, 4, 3, 6, 5, 7}, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    start_game({{"win_casefiles", saved(1, c.photos, c.notes, 1)}});
    EXPECT_EQ(game().BoardSolved(), c.solves);
    // Both sides right: the signs show at once on entry.
    EXPECT_EQ(alpha(MgCasefiles::kVictimsSign), c.victims && c.suspects ? 1 : 0);
    if (!c.solves) {
      // A photo landing (here back on its own slot) brings a single complete side's sign back.
      game().StartDrag(Card::Photo, c.photos[0], false);
      game().Drop(Card::Photo, c.photos[0], point(Card::Photo, 1));
      advance(0.5);
      EXPECT_EQ(alpha(MgCasefiles::kVictimsSign), c.victims ? 1 : 0);
      EXPECT_EQ(alpha(MgCasefiles::kSuspectsSign), c.suspects ? 1 : 0);
      EXPECT_EQ(game().Stage(), 1);
    } else {
      // A board saved solved plays the stage change again on opening.
      EXPECT_TRUE(locked());
      advance(6);
      EXPECT_EQ(game().Stage(), 2);
      EXPECT_FALSE(locked());
    }
  }
}

TEST_F(Casefiles, TheHintNoteOpensFromTheNotebookAndClosesByItsClickOrOnLeaving) {
  start_game();
  ASSERT_TRUE(click(MgCasefiles::kHintButton));
  EXPECT_TRUE(locked());
  advance(0.4);
  EXPECT_FALSE(locked());
  EXPECT_TRUE(game().note_open());
  EXPECT_EQ(alpha(MgCasefiles::kHintNote), 1);
  ASSERT_TRUE(click(MgCasefiles::kHintNote));
  advance(0.4);
  EXPECT_FALSE(game().note_open());
  EXPECT_FALSE(takes_input(MgCasefiles::kHintNote));
  EXPECT_EQ(alpha(MgCasefiles::kHintNote), 0);
  // Left open, it is closed when the game is left.
  ASSERT_TRUE(click(MgCasefiles::kHintButton));
  advance(0.4);
  ASSERT_TRUE(click(MgCasefiles::kExit));
  advance(1.5);
  EXPECT_FALSE(game().note_open());
  EXPECT_EQ(alpha(MgCasefiles::kHintNote), 0);
}

TEST_F(Casefiles, TilesConnectOnlyTheCurrentPairInOrder) {
  start_game({{"win_casefiles", saved(2, kSorted, kSorted, 1)}});
  struct Case {
    const char* what;
    std::vector<int> clicks;
    int selected;
    int pair;
  };
  const Case cases[] = {
      {"a tile of a later pair", {3}, 0, 1},
      {"tile 17", {17}, 0, 1},
      {"tile 18", {18}, 0, 1},
      {"a wrong click after a right one", {2, 18}, 2, 1},
      {"the selected tile again", {1, 1}, 0, 1},
      {"the pair in either order", {2, 1}, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int t : c.clicks) {
      ASSERT_TRUE(click(MgCasefiles::Tile(t)));
      advance(0.35);
    }
    advance(1.6);
    EXPECT_FALSE(locked());
    EXPECT_EQ(game().selected(), c.selected);
    EXPECT_EQ(game().Pair(), c.pair);
    EXPECT_EQ(record()["state"][2], c.pair);
    if (c.selected) {
      EXPECT_EQ(alpha(MgCasefiles::Tile(c.selected) + "_select"), 1);
      ASSERT_TRUE(click(MgCasefiles::Tile(c.selected)));
      advance(0.3);
    }
    for (int t : c.clicks) EXPECT_EQ(alpha(MgCasefiles::Tile(t) + "_wrong"), 0);
  }
  // All pairs connected: a tile click does nothing.
  start_game({{"win_casefiles", saved(2, kSorted, kSorted, 9, 1)}});
  game().ClickTile(17);
  EXPECT_FALSE(locked());
  EXPECT_TRUE(h->log_has("mg_casefiles.ClickTile: no pair to connect now"));
}

TEST_F(Casefiles, ResetTakesTheCurrentStageBackToItsStart) {
  start_game();
  // Nothing to undo: the lock goes at once.
  game().Reset();
  EXPECT_FALSE(locked());
  ASSERT_TRUE(drag(photo(1), photo(7)));
  advance(0.35);
  ASSERT_TRUE(drag(note(7), note(6)));
  advance(0.35);
  ASSERT_NE(photos(), kStartPhotos);
  ASSERT_TRUE(services().minigame().RunPuzzleOp(game::MiniGameFrame::PuzzleOp::Reset));
  EXPECT_TRUE(locked());
  advance(0.35);
  EXPECT_EQ(photos(), kStartPhotos);
  EXPECT_EQ(notes(), kStartNotes);
  advance(0.3);
  EXPECT_FALSE(locked());
  expect_drawn();
  EXPECT_EQ(alpha(photo(1)), 1);
  EXPECT_EQ(record()["stage"], 1);

  // The map: before the first connection nothing changes, a selected tile stays selected.
  start_game({{"win_casefiles", saved(2, kSorted, kSorted, 1)}});
  ASSERT_TRUE(click(MgCasefiles::Tile(1)));
  advance(0.3);
  game().Reset();
  EXPECT_FALSE(locked());
  EXPECT_EQ(game().selected(), 1);
  // With pairs connected it goes back to pair 1 and clue 1, the board kept solved.
  start_game({{"win_casefiles", saved(2, kSorted, kSorted, 4)}});
  ASSERT_TRUE(click(MgCasefiles::Tile(7)));
  advance(0.3);
  game().Reset();
  EXPECT_TRUE(locked());
  advance(1);
  EXPECT_FALSE(locked());
  EXPECT_EQ(record()["state"][2], 1);
  EXPECT_EQ(game().selected(), 0);
  EXPECT_EQ(game().Stage(), 2);
  EXPECT_EQ(photos(), kSorted);
  for (int n = 1; n <= 3; ++n) {
    EXPECT_EQ(alpha(MgCasefiles::Path(n)), 0);
    EXPECT_TRUE(takes_input(MgCasefiles::Tile(2 * n)));
  }
  EXPECT_EQ(prop(MgCasefiles::kClue, "text"), MgCasefiles::ClueText(1));
  EXPECT_EQ(alpha(MgCasefiles::kClue), 1);
}

TEST_F(Casefiles, SkipPutsRightOnlyWhatIsWrongAndWinsWithoutTheNoSkipEntry) {
  // Photos 2 and 6 sit on their own sides; only the misplaced photos and unmatched notes move.
  const std::vector<int> half{5, 2, 7, 3, 1, 6, 4};
  const std::vector<int> half_notes{1, 2, 3, 4, 5, 7, 6};
  start_game({{"win_casefiles", saved(1, half, half_notes, 1)}});
  h->vy_global().erase("playedgames");
  ASSERT_TRUE(services().minigame().RunPuzzleOp(game::MiniGameFrame::PuzzleOp::Skip));
  EXPECT_EQ(record()["skip"], 1);
  EXPECT_TRUE(locked());
  advance(0.4);
  // Photos 5, 7, 1 and 4 were taken out in that order: slot 1 gets the first victim among them,
  // slot 3 the next; photo 3 keeps slot 4.
  EXPECT_EQ(photos(), (std::vector<int>{1, 2, 4, 3, 5, 6, 7}));
  EXPECT_EQ(notes(), photos());
  EXPECT_EQ(alpha(MgCasefiles::kVictimsSign), 1);
  advance(12);
  EXPECT_TRUE(done("win_casefiles"));
  EXPECT_FALSE(locked());
  EXPECT_EQ(record()["state"][2], 9);
  for (int n = 1; n <= 9; ++n) EXPECT_EQ(alpha(MgCasefiles::Pin(n)), 1) << n;
  EXPECT_TRUE(h->get("/noskipgames/win_casefiles").is_null());
  EXPECT_EQ(h->get("/playedgames/win_casefiles"), 1);
  EXPECT_TRUE(takes_input(MgCasefiles::kMedallion));
}

TEST_F(Casefiles, LeavingAndComingBackOrAChapterLoadRestoresTheGame) {
  start_game({{"win_casefiles", saved(2, kSorted, kSorted, 1)}});
  connect_pair(1);
  connect_pair(2);
  ASSERT_TRUE(click(MgCasefiles::kExit));
  advance(1.5);
  ASSERT_EQ(room_on_screen(), "rm_investigationroom");
  common().GotoRoom("mg_casefiles");
  advance(1.5);
  ASSERT_EQ(room_on_screen(), "mg_casefiles");
  auto expect_pair_3 = [this] {
    EXPECT_EQ(game().Pair(), 3);
    EXPECT_EQ(alpha(MgCasefiles::Path(2)), 1);
    EXPECT_EQ(alpha(MgCasefiles::Path(3)), 0);
    EXPECT_FALSE(takes_input(MgCasefiles::Tile(4)));
    EXPECT_TRUE(takes_input(MgCasefiles::Tile(5)));
    EXPECT_EQ(prop(MgCasefiles::kClue, "text"), MgCasefiles::ClueText(3));
    EXPECT_FALSE(takes_input(MgCasefiles::kBoard));
    expect_drawn();
  };
  expect_pair_3();
  reload();
  advance(1);
  ASSERT_EQ(room_on_screen(), "mg_casefiles");
  expect_pair_3();
  connect_pair(3);
  EXPECT_EQ(record()["state"][2], 4);
}

TEST_F(Casefiles, AChapterLoadRebuildsTheWinAndTheMedallionsTakeFromTheEvents) {
  // Won, left without the medallion: the bag stands open again and no mini-game buttons show.
  start_game({{"win_casefiles", saved(2, kSorted, kSorted, 9, 1)}});
  EXPECT_TRUE(takes_input(MgCasefiles::kMedallion));
  EXPECT_FALSE(takes_input(MgCasefiles::kBoard));
  EXPECT_FALSE(takes_input(MgCasefiles::Tile(17)));
  EXPECT_FALSE(locked());
  EXPECT_FALSE(takes_input("int_button_skip"));
  EXPECT_EQ(hint_place(), "get_karensmedallion");
  ASSERT_TRUE(click(MgCasefiles::kMedallion));
  advance(2);
  ASSERT_TRUE(done("get_karensmedallion"));
  // Taken: a chapter load replays the take's handlers.
  start_game({{"win_casefiles", saved(2, kSorted, kSorted, 9, 1)}, {"get_karensmedallion", streettest::kDone}},
             "rm_investigationroom");
  EXPECT_TRUE(has("inv_karensmedallion"));
  EXPECT_EQ(h->get("/global_task_first"), 9);
  EXPECT_EQ(map_room("rm_investigationroom").blocked, 1);
  EXPECT_EQ(map_room("rm_policedepartment").blocked, 1);
  // The take is refused once done.
  game().GetKarensMedallion();
  EXPECT_TRUE(h->log_has("mg_casefiles.get_karensmedallion: the bag is not open"));
}

TEST_F(Casefiles, HoversGrowCardsAndTilesAndLightTheHintButtonForTheShareLeft) {
  start_game();
  auto scale = [this](const std::string& o) { return prop(o, "scale_x").get<double>(); };
  game().FocusItem(Card::Note, 3, true);
  advance(0.31);
  EXPECT_NEAR(scale(note(3)), 1.05, 1e-6);
  EXPECT_NEAR(prop(note(3), "scale_y").get<double>(), 1.05, 1e-6);
  // Turned back at 1.05 and again midway: the way back to 1.05 takes only its share of 0.3 s.
  game().FocusItem(Card::Note, 3, false);
  advance(0.1);
  const double mid = scale(note(3));
  EXPECT_GT(mid, 1);
  EXPECT_LT(mid, 1.05);
  game().FocusItem(Card::Note, 3, true);
  advance(0.3 * (1.05 - mid) / 0.05 + 0.02);
  EXPECT_NEAR(scale(note(3)), 1.05, 1e-6);
  game().FocusTile(5, true);
  game().FocusHint(true);
  advance(0.31);
  EXPECT_NEAR(scale(MgCasefiles::Tile(5)), 1.05, 1e-6);
  EXPECT_EQ(alpha(MgCasefiles::kHintFocus), 1);
  game().FocusHint(false);
  game().FocusTile(5, false);
  advance(0.31);
  EXPECT_EQ(alpha(MgCasefiles::kHintFocus), 0);
  EXPECT_NEAR(scale(MgCasefiles::Tile(5)), 1, 1e-6);
}

// The medallion closes the police station and the investigation room for good: the hatchet
// left in the evidence box comes with it, and the box's gate closes once the room is entered.
TEST_F(Casefiles, TheMedallionBringsTheHatchetLeftInTheEvidenceBox) {
  start_game({{"win_casefiles", saved(2, kSorted, kSorted, 9, 1)}, {"get_hatchet", {{"done", 0}, {"start", 0}}}});
  ASSERT_FALSE(done("get_hatchet"));
  ASSERT_TRUE(click(MgCasefiles::kMedallion));
  EXPECT_TRUE(done("get_hatchet"));
  advance(2);
  EXPECT_TRUE(has("inv_hatchet"));
  EXPECT_TRUE(has("inv_karensmedallion"));
  ASSERT_EQ(room_on_screen(), "rm_investigationroom");
  EXPECT_FALSE(exists("spr_boxeswithevidence_hatchet_sh"));
  EXPECT_EQ(prop("gzz_investigationroom_boxeswithevidence", "active"), false);
  // A chapter load keeps it in hand.
  reload();
  advance(1);
  EXPECT_TRUE(has("inv_hatchet"));
}

// The host room and the near-police-department room get their pictures and gates from the
// handlers bound to them, each run when its room is entered.
TEST_F(Casefiles, TheWinAndTheTakeChangeTheirRoomsOnEntry) {
  start_game({{"win_casefiles", saved(2, kSorted, kSorted, 9, 1)}});
  auto picture = [](const char* name, double alpha) {
    return engine::Json{{"name", name}, {"kind", "picture"}, {"alpha", alpha}, {"input_rect", {-10, -10, 20, 20}}};
  };
  const engine::Json objects = engine::Json::array(
      {picture("spr_investigationroom_investigationboard_thread", 1),
       picture("spr_investigationroom_investigationboard_evidence", 0),
       picture("spr_investigationroom_investigationboard_map_2", 0), picture(MgCasefiles::kHostGate, 1),
       picture("grm_nearpolicedepartment_policedepartment", 1)});
  ASSERT_TRUE(E().layouts().load_value({{"objects", objects}}, "", "the rooms' board pictures and gates"));
  ASSERT_TRUE(click(MgCasefiles::kExit));
  advance(1.5);
  ASSERT_EQ(room_on_screen(), "rm_investigationroom");
  EXPECT_FALSE(exists("spr_investigationroom_investigationboard_thread"));
  EXPECT_EQ(alpha("spr_investigationroom_investigationboard_evidence"), 1);
  EXPECT_EQ(alpha("spr_investigationroom_investigationboard_map_2"), 1);
  // The gate stays until the medallion is taken.
  EXPECT_TRUE(exists(MgCasefiles::kHostGate));
  common().GotoRoom("mg_casefiles");
  advance(1.5);
  ASSERT_TRUE(click(MgCasefiles::kMedallion));
  EXPECT_EQ(map_room("rm_investigationroom").open_tasks, 0);
  advance(2);
  ASSERT_EQ(room_on_screen(), "rm_investigationroom");
  EXPECT_FALSE(exists(MgCasefiles::kHostGate));
  EXPECT_FALSE(exists("spr_investigationroom_investigationboard_evidence"));
  EXPECT_TRUE(exists("grm_nearpolicedepartment_policedepartment"));
  common().GotoRoom("rm_nearpolicedepartment");
  advance(1.5);
  EXPECT_FALSE(exists("grm_nearpolicedepartment_policedepartment"));
}

TEST_F(Casefiles, ADamagedBoardStartsOverAndACardSavedInTheAirGoesBackToItsSlot) {
  start_game({{"win_casefiles", saved(1, {1, 1, 2, 3, 4, 5, 6}, kStartNotes, 1)}});
  EXPECT_EQ(photos(), kStartPhotos);
  expect_drawn();
  // A save taken while note 6 was being dragged out of slot 1.
  start_game({{"win_casefiles", saved(1, kStartPhotos, {0, 7, 5, 3, 4, 1, 2}, 1)}});
  EXPECT_EQ(notes(), kStartNotes);
  expect_drawn();
  ASSERT_TRUE(drag(note(6), note(7)));
  advance(0.35);
  EXPECT_EQ(notes()[1], 6);
}

// A replay under "secret", as the extras room starts one.
void StartReplay(Casefiles& t) {
  game::SavedState s(t.E());
  s.set_event("secret", "win_casefiles", {{"done", 0}, {"start", 0}});
  s.set_currentprogress("secret");
  t.services().flags().SetCurrentProgress("secret");
  t.common().GotoRoom("mg_casefiles", std::nullopt, true);
  t.advance(1.5);
}

TEST_F(Casefiles, AReplayLeavesTheStoryAloneStartsFromItsStartLookAndEndsWithoutTheBag) {
  start_game({{"win_casefiles", saved(2, kSorted, kSorted, 5)}});
  // The player leaves the story's game for the extras room.
  ASSERT_TRUE(click(MgCasefiles::kExit));
  advance(1.5);
  const engine::Json story = record();
  const engine::Json played = h->get("/playedgames"), noskip = h->get("/noskipgames");

  StartReplay(*this);
  ASSERT_EQ(room_on_screen(), "mg_casefiles");
  EXPECT_EQ(record("secret")["start"], 1);
  EXPECT_EQ(photos(), kStartPhotos);
  EXPECT_EQ(game().Stage(), 1);
  expect_drawn();
  EXPECT_TRUE(takes_input(MgCasefiles::kBoard));
  EXPECT_FALSE(takes_input(MgCasefiles::Tile(1)));
  EXPECT_EQ(alpha(MgCasefiles::Path(1)), 0);
  EXPECT_FALSE(exists("int_button_skip") && takes_input("int_button_skip"));
  // Played to the map, and left for a second replay.
  to_the_map();
  EXPECT_FALSE(takes_input(MgCasefiles::kHintButton));
  StartReplay(*this);
  // The notebook is back in its place and its hint button works.
  EXPECT_EQ(game().Stage(), 1);
  EXPECT_EQ(prop(MgCasefiles::kNotebook, "x"), 0);
  EXPECT_EQ(prop(MgCasefiles::kNotebook, "y"), 0);
  EXPECT_TRUE(takes_input(MgCasefiles::kHintButton));
  EXPECT_EQ(alpha(MgCasefiles::kClue), 0);
  EXPECT_EQ(alpha(MgCasefiles::kVictimsSign), 0);
  ASSERT_TRUE(click(MgCasefiles::kHintButton));
  advance(0.4);
  EXPECT_TRUE(game().note_open());
  ASSERT_TRUE(click(MgCasefiles::kHintNote));
  advance(0.4);

  to_the_map();
  for (int n = 1; n <= MgCasefiles::kPairs; ++n) connect_pair(n);
  advance(1.5);
  EXPECT_EQ(record("secret")["done"], 1);
  EXPECT_EQ(room_on_screen(), "mg_casefiles");
  EXPECT_FALSE(takes_input(MgCasefiles::kExit));
  EXPECT_FALSE(takes_input(MgCasefiles::kMedallion));
  EXPECT_EQ(prop(MgCasefiles::kBag, "frame"), 0);
  game().GetKarensMedallion();
  EXPECT_FALSE(done("get_karensmedallion"));
  EXPECT_EQ(record(), story);
  EXPECT_EQ(h->get("/playedgames"), played);
  EXPECT_EQ(h->get("/noskipgames"), noskip);
}

// After a chapter load with the story's game won, the game's own win handler waits for the
// game's first entry; a replay is that entry and must still start from its start look.
TEST_F(Casefiles, AReplayAfterAChapterLoadOfTheWonStoryStartsUnwon) {
  start_game({{"win_casefiles", saved(2, kSorted, kSorted, 9, 1)}}, "rm_investigationroom");
  StartReplay(*this);
  ASSERT_EQ(room_on_screen(), "mg_casefiles");
  EXPECT_TRUE(takes_input(MgCasefiles::kBoard));
  EXPECT_FALSE(takes_input(MgCasefiles::kMedallion));
  EXPECT_EQ(prop(MgCasefiles::kBag, "frame"), 0);
  EXPECT_EQ(photos(), kStartPhotos);
}

}  // namespace
}  // namespace casefiles_test
