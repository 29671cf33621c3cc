// The traps in the story: the whole solution played move by move, the lit places, the action test,
// and the zooms that close with their sequences and loops.
#include <gtest/gtest.h>

#include "level3/traps_fixture.hpp"

namespace traps_test {
namespace {

using trapstest::M;
using trapstest::Traps;

// The moves form one chain, so each check rests on what the earlier moves left. A first click on a
// figure selects it, and opens the trap at its place only when it can go nowhere; a second click
// opens that trap. A move or a closed zoom keeps the selection, so some place() calls need no
// person() before them.
TEST_F(Traps, TheWholeSolutionWinsMoveByMove) {
  start();
  EXPECT_EQ(state(), M::StartBoard());
  EXPECT_FALSE(locked());
  // Stage 1. Nobody can go anywhere: the first click opens trap 1 for Rick.
  person(1);
  ASSERT_EQ(game().current_zz(), 1);
  action(3);
  EXPECT_EQ(game().TrapValue(1), 0);
  EXPECT_FALSE(zoom_shown(1));
  EXPECT_EQ(game().lights(), (std::vector<int>{4}));
  person(2);
  place(4);
  person(2);
  ASSERT_EQ(game().current_zz(), 4);
  action(1);
  EXPECT_EQ(game().PlaceOf(2), 2) << "through the vent onto place 2";
  EXPECT_EQ(game().lights(), (std::vector<int>{1, 4})) << "place 4 lit again for her";
  person(2);
  ASSERT_EQ(game().current_zz(), 2);
  // The wait is 7 instead of the default 5 because two zooms play one after the other; a shorter
  // one could end inside the second.
  action(2, 7);  // trap 4's zoom opens by itself and closes
  EXPECT_EQ(game().current_zz(), 0);
  EXPECT_FALSE(locked());
  // Vectors compare in order, and the list is not sorted: the newly opened 3, 5 and 7 follow 1 and
  // 4.
  EXPECT_EQ(game().lights(), (std::vector<int>{1, 4, 3, 5, 7}));
  EXPECT_EQ(alpha(M::Marker(1, 7, 2)), 1);
  person(3);
  place(3);
  person(3);
  action(3);
  // The value names the step that is due, so 1 becomes 2 here; character 2 takes the second step
  // below and gets item 1.
  EXPECT_EQ(game().TrapValue(3), 2);
  EXPECT_EQ(game().current_zz(), 3) << "the zoom stays open";
  close();
  place(7);
  person(2);
  place(3);
  person(2);
  action(1);
  EXPECT_EQ(game().Item(), 1);
  EXPECT_EQ(prop(M::kCarried, "picture"), "assets/levels/level3/mg_traps/inv_rick_key");
  person(3);
  place(5);
  person(3);
  ASSERT_EQ(game().current_zz(), 5);
  action(2);
  EXPECT_EQ(game().TrapValue(5), 0);
  EXPECT_EQ(game().current_zz(), 0);
  person(1);
  place(6);
  person(1);
  EXPECT_TRUE(takes_input(M::Button(1))) << "Rick carries the key";
  action(1);
  EXPECT_EQ(game().TrapValue(6), 2);
  EXPECT_EQ(game().Item(), 0);
  EXPECT_FALSE(takes_input(M::Button(1)));
  close();
  // Rick steps off place 6 so that character 2 can finish trap 6 from there; the stage then ends
  // with the places at {4, 6, 5}.
  place(4);
  person(2);
  place(6);
  person(2);
  action(3, 4);
  // Stage 2: everyone on its place 1.
  ASSERT_EQ(game().Stage(), 2);
  EXPECT_EQ(state()[3], (engine::Json::array({1, 1, 1})));
  EXPECT_TRUE(takes_input(M::StageBoard(2)));
  EXPECT_FALSE(takes_input(M::StageBoard(1)));
  EXPECT_FALSE(locked());
  person(3);
  ASSERT_EQ(game().current_zz(), 7);
  action(1);
  EXPECT_EQ(game().TrapValue(7), 2);
  EXPECT_EQ(alpha("spr_traps_stage_2_trap_7_2"), 1);
  // Trap 7 at step 2 already lets a figure pass to places 2 and 4. Its second step needs the
  // bucket from trap 8, so Rick goes to place 2 and back.
  EXPECT_EQ(game().lights(), (std::vector<int>{2, 4}));
  person(1);
  place(2);
  person(1);
  ASSERT_EQ(game().current_zz(), 8);
  action(2);
  EXPECT_EQ(game().Item(), 2);
  place(1);
  person(1);
  ASSERT_EQ(game().current_zz(), 7);
  action(1);
  EXPECT_EQ(game().TrapValue(7), 0);
  // One item leads to the next: trap 8 gives 2, trap 7 turns it into 3, trap 10 into 4 and trap 9
  // into 5.
  EXPECT_EQ(game().Item(), 3);
  place(4);
  person(1);
  action(1);
  EXPECT_EQ(game().Item(), 4);
  EXPECT_EQ(alpha("anm_traps_stage_2_trap_10"), 0);
  person(3);
  place(3);
  person(3);
  action(3);
  EXPECT_EQ(game().TrapValue(9), 2);
  close();
  place(2);
  person(1);
  place(3);
  person(1);
  action(1);
  EXPECT_EQ(game().Item(), 5);
  person(2);
  place(5);
  person(2);
  action(1);
  EXPECT_EQ(alpha("spr_traps_stage_2_trap_11_2"), 1);
  // All three figures can stand on place 6 together. Trap 12 needs a step from each of them, in
  // the order 3, 2, 1.
  place(6);
  person(3);
  place(6);
  person(1);
  place(6);
  person(3);
  person(3);
  ASSERT_EQ(game().current_zz(), 12);
  action(3);
  EXPECT_EQ(game().TrapValue(12), 2);
  close();
  person(2);
  person(2);
  action(2);
  EXPECT_EQ(game().TrapValue(12), 3);
  close();
  person(1);
  person(1);
  // Clicked directly, since action() would wait 5 and run past the moment to check: after 1.5 the
  // win is not yet recorded, after 4 it is.
  ASSERT_TRUE(click(M::Button(1)));
  advance(1.5);
  EXPECT_FALSE(done("win_traps"));
  advance(2.5);
  EXPECT_TRUE(done("win_traps"));
  advance(2);
  EXPECT_EQ(room_on_screen(), M::kNextRoom);
  EXPECT_EQ(h->get("/noskipgames")["win_traps"], 1);
  EXPECT_EQ(h->get("/playedgames")["win_traps"], 1);
  EXPECT_EQ(record()["skip"], 0);
}

TEST_F(Traps, OnlyLitPlacesTakeAMoveAndOnlyKarenGoesToPlaceTwo) {
  // Trap 1 and trap 4 disarmed: place 2 is open, kept for Karen.
  start({{"win_traps", Unwon(Board({0, 1, 1, 0, 1, 1}, {1, 1, 1, 1, 1, 1}, 1, {1, 1, 1}, 0))}});
  person(1);
  EXPECT_EQ(game().current_zz(), 0) << "Rick can go to place 4: the click only selects";
  EXPECT_EQ(game().lights(), (std::vector<int>{4}));
  EXPECT_FALSE(takes_input(M::Area(1, 2)));
  // A call for a place the lit list does not hold is refused, whatever the layout lets through.
  game().ChoosePlace(2, std::nullopt);
  game().ChoosePlace(3, std::nullopt);
  game().ChoosePlace(1, 1);
  advance(1);
  EXPECT_EQ(game().PlaceOf(1), 1);
  EXPECT_FALSE(locked());
  person(2);
  // From the same place 1 on the same board character 2 gets place 2 as well, so the limit lies in
  // the character and not in the traps.
  EXPECT_EQ(game().lights(), (std::vector<int>{2, 4}));
  place(2);
  // A one-slot place someone stands on is not lit; the start place lights at the mover's slot.
  person(3);
  EXPECT_EQ(game().lights(), (std::vector<int>{4}));
  person(2);
  EXPECT_EQ(game().lights(), (std::vector<int>{1, 4}));
  EXPECT_EQ(alpha(M::Marker(1, 1, 2)), 1);
  EXPECT_EQ(alpha(M::Marker(1, 1, 1)), 0);
}

TEST_F(Traps, AWrongActionLeavesTheTrapAsItIs) {
  struct Case {
    int who, button;
  };
  start();
  // Character 2 can go nowhere from the start board, so this click opens trap 1 for her. Its
  // single step is Rick's with action 3, so each of her three buttons has to fail.
  person(2);
  ASSERT_EQ(game().current_zz(), 1);
  const engine::Json before = state();
  for (const Case c : {Case{2, 1}, Case{2, 2}, Case{2, 3}}) {
    action(c.button, 2);
    EXPECT_EQ(state(), before) << c.who << "/" << c.button;
    EXPECT_EQ(game().current_zz(), 1);
    EXPECT_FALSE(locked());
  }
  // Rick's key where the bucket is needed: trap 7's second step.
  start({{"win_traps", Unwon(Board({0, 0, 0, 0, 0, 0}, {2, 1, 1, 1, 1, 1}, 2, {1, 1, 1}, 1))}});
  person(1);
  person(1);
  ASSERT_EQ(game().current_zz(), 7);
  action(1, 1);
  // This step needs item 2. With item 1 the trap keeps its value and the item is not used up.
  EXPECT_EQ(game().TrapValue(7), 2);
  EXPECT_EQ(game().Item(), 1);
  EXPECT_FALSE(locked());
}

// Every step from a board where its character stands ready: leaving the game mid-sequence closes
// the zoom, ends the sequence and gives the lock back; the step is in the record.
TEST_F(Traps, EveryStepEndsWhenItsZoomClosesMidSequence) {
  struct Case {
    int trap, value;
    engine::Json board;
  };
  // Each row holds a trap, its due step and a board where that step can be taken: the acting
  // character stands at the trap and the step number equals the trap's entry (traps 1 to 6 in the
  // first list, 7 to 12 in the second). For {7, 2} trap 8 is already 0 and the item is 2, since
  // trap 8 hands out the bucket.
  const std::vector<Case> cases = {
      {1, 1, Board({1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1}, 1, {1, 1, 1}, 0)},
      {2, 1, Board({0, 1, 1, 0, 1, 1}, {1, 1, 1, 1, 1, 1}, 1, {1, 2, 1}, 0)},
      {3, 1, Board({0, 0, 1, 0, 1, 1}, {1, 1, 1, 1, 1, 1}, 1, {1, 1, 3}, 0)},
      {3, 2, Board({0, 0, 2, 0, 1, 1}, {1, 1, 1, 1, 1, 1}, 1, {1, 3, 7}, 0)},
      {4, 1, Board({0, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1}, 1, {1, 4, 1}, 0)},
      {5, 1, Board({0, 0, 0, 0, 1, 1}, {1, 1, 1, 1, 1, 1}, 1, {1, 2, 5}, 1)},
      {6, 1, Board({0, 0, 0, 0, 0, 1}, {1, 1, 1, 1, 1, 1}, 1, {6, 2, 5}, 1)},
      {6, 2, Board({0, 0, 0, 0, 0, 2}, {1, 1, 1, 1, 1, 1}, 1, {4, 6, 5}, 0)},
      {7, 1, Board({0, 0, 0, 0, 0, 0}, {1, 1, 1, 1, 1, 1}, 2, {1, 1, 1}, 0)},
      {7, 2, Board({0, 0, 0, 0, 0, 0}, {2, 0, 1, 1, 1, 1}, 2, {1, 1, 2}, 2)},
      {8, 1, Board({0, 0, 0, 0, 0, 0}, {2, 1, 1, 1, 1, 1}, 2, {2, 1, 1}, 0)},
      {9, 1, Board({0, 0, 0, 0, 0, 0}, {0, 0, 1, 0, 1, 1}, 2, {4, 1, 3}, 4)},
      {9, 2, Board({0, 0, 0, 0, 0, 0}, {0, 0, 2, 0, 1, 1}, 2, {3, 1, 2}, 4)},
      {10, 1, Board({0, 0, 0, 0, 0, 0}, {0, 0, 1, 1, 1, 1}, 2, {4, 1, 1}, 3)},
      {11, 1, Board({0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 1, 1}, 2, {3, 5, 1}, 5)},
      {12, 1, Board({0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 1}, 2, {6, 6, 6}, 5)},
      {12, 2, Board({0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 2}, 2, {6, 6, 6}, 5)},
      {12, 3, Board({0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 3}, 2, {6, 6, 6}, 5)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("trap " + std::to_string(c.trap) + " step " + std::to_string(c.value));
    start({{"win_traps", Unwon(c.board)}});
    const M::StepDef step = M::Steps(c.trap)[static_cast<std::size_t>(c.value - 1)];
    person(step.character);
    // Where the character can go nowhere, the first click has already opened the zoom; the second
    // is for boards where it only selected.
    if (game().current_zz() == 0) person(step.character);
    ASSERT_EQ(game().current_zz(), c.trap);
    ASSERT_TRUE(click(M::Button(step.action)));
    // 0.2 falls inside the sequence, so the value read next shows that the step is recorded at the
    // click, not at the sequence's end.
    advance(0.2);
    // The last step leads to 0, an earlier one to the next value: trap 12 has three steps, so 1
    // gives 2, 2 gives 3 and 3 gives 0.
    const int after = c.value == static_cast<int>(M::Steps(c.trap).size()) ? 0 : c.value + 1;
    EXPECT_EQ(game().TrapValue(c.trap), after);
    enter(M::kHostRoom);
    EXPECT_FALSE(locked());
    EXPECT_EQ(game().current_zz(), 0);
    EXPECT_FALSE(zoom_shown(c.trap));
    // As long as action() waits by default, so that a leftover of the cut sequence would have time
    // to take the lock or change the room.
    advance(5);
    EXPECT_FALSE(locked());
    EXPECT_EQ(room_on_screen(), M::kHostRoom);
    if (c.trap == 12 && c.value == 3) {
      // The last trap disarmed: the entry's win test completes the game.
      enter(M::kName);
      advance(3);
      EXPECT_TRUE(done("win_traps"));
      continue;
    }
    enter(M::kName);
    // This step finishes stage 1, so the entry goes on to stage 2 and the checks at the end of the
    // loop do not fit it.
    if (c.trap == 6 && c.value == 2) {
      advance(2);
      EXPECT_FALSE(locked());
      EXPECT_EQ(game().Stage(), 2) << "a stage left complete changes at the entry";
      continue;
    }
    EXPECT_FALSE(locked());
    EXPECT_EQ(alpha(M::kBlack), 0);
    EXPECT_EQ(game().TrapValue(c.trap), after);
  }
}

TEST_F(Traps, TrapFivesLoopEndsWhenItsZoomClosesAndTheBatonWaitsForThePass) {
  start({{"win_traps", Unwon(Board({0, 0, 0, 0, 1, 1}, {1, 1, 1, 1, 1, 1}, 1, {1, 2, 5}, 1))}});
  person(3);
  person(3);
  ASSERT_EQ(game().current_zz(), 5);
  advance(2.5);
  EXPECT_TRUE(E().anim().busy("anm_traps5_trap")) << "the loop plays pass after pass";
  close();
  advance(0.2);
  EXPECT_FALSE(E().anim().busy("anm_traps5_trap"));
  advance(3);
  EXPECT_FALSE(E().anim().busy("anm_traps5_trap"));
  EXPECT_FALSE(locked());
  // Opened again, the step is taken at once and shown when the pass ends.
  person(3);
  ASSERT_EQ(game().current_zz(), 5);
  ASSERT_TRUE(click(M::Button(2)));
  EXPECT_EQ(game().TrapValue(5), 0);
  // The flag stands for a step taken while a pass of the loop still runs: the record is already at
  // 0, func_trap_cycle plays on, and the lock holds meanwhile.
  EXPECT_TRUE(game().trap5_flag());
  EXPECT_TRUE(locked());
  EXPECT_EQ(prop("anm_traps5_trap", "frame_func"), "func_trap_cycle");
  advance(4);
  EXPECT_FALSE(game().trap5_flag());
  EXPECT_EQ(game().current_zz(), 0);
  EXPECT_FALSE(locked());
  EXPECT_EQ(alpha(M::Marker(1, 6)), 1);
}

TEST_F(Traps, SkipClosesAnOpenZoomAndWinsWithoutTheNoSkipMark) {
  start();
  person(1);
  ASSERT_EQ(game().current_zz(), 1);
  // Called with the zoom still open. The skip mark and the finished board must be in the record
  // within 0.1, while the zoom and the win get more time.
  game().Skip();
  advance(0.1);
  EXPECT_EQ(record()["skip"], 1);
  EXPECT_EQ(state(), M::SkippedBoard());
  advance(1);
  EXPECT_FALSE(zoom_shown(1));
  EXPECT_EQ(game().current_zz(), 0);
  advance(3);
  EXPECT_TRUE(done("win_traps"));
  EXPECT_FALSE(h->get("/noskipgames").contains("win_traps"));
  EXPECT_EQ(h->get("/playedgames")["win_traps"], 1);
  advance(2);
  EXPECT_EQ(room_on_screen(), M::kNextRoom);

  // From stage 2 with a character selected: its markers fade with the selection.
  start({{"win_traps", Unwon(Board({0, 0, 0, 0, 0, 0}, {2, 1, 1, 1, 1, 1}, 2, {1, 1, 1}, 0))}});
  person(1);
  ASSERT_EQ(alpha(M::Marker(2, 2)), 1);
  game().Skip();
  advance(0.5);
  EXPECT_EQ(game().current_person(), 0);
  EXPECT_EQ(alpha(M::Marker(2, 2)), 0);
  EXPECT_EQ(alpha(M::Ring(1)), 0);
  advance(3);
  EXPECT_TRUE(done("win_traps"));
}

TEST_F(Traps, ResetInStageTwoReArmsItsTrapsAndKeepsStageOne) {
  start({{"win_traps", Unwon(Board({0, 0, 0, 0, 0, 0}, {0, 0, 1, 1, 1, 1}, 2, {2, 1, 1}, 2))}});
  // Trap 7 is at 0 here and at 2 in the full walk, with the same picture shown: it comes with the
  // first step and stays after the second.
  EXPECT_EQ(alpha("spr_traps_stage_2_trap_7_2"), 1);
  EXPECT_EQ(prop(M::kCarried, "picture"), "assets/levels/level3/mg_traps/inv_bucket");
  person(1);
  game().Reset();
  advance(1.5);
  // Just the second list goes back to 1s; the zeros of stage 1 and the stage number stay, the
  // figures return to place 1 and the item is dropped.
  EXPECT_EQ(state(), (Board({0, 0, 0, 0, 0, 0}, {1, 1, 1, 1, 1, 1}, 2, {1, 1, 1}, 0)));
  EXPECT_EQ(game().current_person(), 0);
  EXPECT_EQ(alpha("spr_traps_stage_2_trap_7_1"), 1);
  EXPECT_EQ(alpha("spr_traps_stage_2_trap_7_2"), 0);
  EXPECT_EQ(prop(M::kCarried, "picture"), "");
  EXPECT_FALSE(locked());
  // With every figure home and no selection, Reset takes no lock.
  game().Reset();
  EXPECT_FALSE(locked());
}

TEST_F(Traps, ADamagedBoardStartsAfreshAndAReEntryRestoresTheBoard) {
  // Each board is wrong in its own way: not a list; stage 3; trap 3 at 4 though it has two steps;
  // Rick on place 2, which is character 2's; two figures on place 3, which has a single slot.
  // Nothing is repaired in part, the whole start board comes back.
  for (const engine::Json& bad : {engine::Json("x"), Board({1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1}, 3, {1, 1, 1}, 0),
                                  Board({1, 1, 4, 1, 1, 1}, {1, 1, 1, 1, 1, 1}, 1, {1, 1, 1}, 0),
                                  Board({1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1}, 1, {2, 1, 1}, 0),
                                  Board({1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1}, 1, {3, 3, 1}, 0)}) {
    SCOPED_TRACE(bad.dump());
    start({{"win_traps", Unwon(bad)}});
    EXPECT_EQ(state(), M::StartBoard());
    EXPECT_FALSE(locked());
  }
  const engine::Json board = Board({0, 0, 0, 0, 0, 0}, {2, 0, 1, 0, 1, 1}, 2, {4, 1, 2}, 4);
  start({{"win_traps", Unwon(board)}});
  enter(M::kHostRoom);
  enter(M::kName);
  // The record alone could match while the room is drawn wrongly, so the checks after it read the
  // drawing too: Rick's x on place 4, the pickaxe for item 4, trap 10 gone because its value is 0.
  EXPECT_EQ(state(), board);
  EXPECT_TRUE(takes_input(M::StageBoard(2)));
  EXPECT_EQ(prop(M::Person(1), "x"), 497);
  EXPECT_EQ(prop(M::kCarried, "picture"), "assets/levels/level3/mg_traps/inv_pickaxe");
  EXPECT_EQ(alpha("anm_traps_stage_2_trap_10"), 0);
  EXPECT_EQ(alpha("spr_traps_stage_2_trap_7_2"), 1);
}

using trapstest::M;
using trapstest::Traps;

TEST_F(Traps, TrapTwoChainsTrapFoursZoomUnderOneLock) {
  start({{"win_traps", Unwon(Board({0, 1, 1, 0, 1, 1}, {1, 1, 1, 1, 1, 1}, 1, {1, 2, 1}, 0))}});
  person(2);
  person(2);
  ASSERT_EQ(game().current_zz(), 2);
  ASSERT_TRUE(click(M::Button(2)));
  bool four_opened = false, released_early = false;
  // Ends once no zoom is open and the lock is free, or after 140 steps of 0.05, which is 7. The
  // lock term keeps it running should the trap number drop to 0 between the two zooms.
  for (int i = 0; i < 140 && game().current_zz() + (locked() ? 1 : 0) != 0; ++i) {
    advance(0.05);
    four_opened = four_opened || game().current_zz() == 4;
    // True when input is free although trap 2 is already recorded as disarmed, a zoom is still
    // open and place 3 is not fully lit, that is, before the chain has ended.
    released_early = released_early || (!locked() && alpha(M::Marker(1, 3)) < 1 && game().TrapValue(2) == 0 &&
                                        game().current_zz() != 0);
  }
  EXPECT_TRUE(four_opened) << "trap 4's zoom opens by itself";
  EXPECT_FALSE(released_early) << "no input while the two zooms play";
  EXPECT_FALSE(locked());
  EXPECT_EQ(alpha(M::Marker(1, 3)), 1);
  EXPECT_EQ(alpha(M::Marker(1, 7, 2)), 1);
  EXPECT_TRUE(takes_input(M::Area(1, 5)));
}

TEST_F(Traps, ASecondClickDeselectsWithoutATrapAndASwitchOpensWhereNobodyCanGo) {
  // Character 3 on place 7, which has no trap.
  start({{"win_traps", Unwon(Board({0, 0, 0, 0, 1, 1}, {1, 1, 1, 1, 1, 1}, 1, {1, 2, 7}, 1))}});
  person(3);
  EXPECT_EQ(game().current_person(), 3);
  person(3);
  EXPECT_EQ(game().current_person(), 0);
  EXPECT_EQ(game().current_zz(), 0);
  EXPECT_EQ(alpha(M::Ring(3)), 0);
  EXPECT_TRUE(game().lights().empty());
  // Stage 2 at its start nobody can go anywhere: the switch to character 3 opens trap 7 for it.
  start({{"win_traps", Unwon(Board({0, 0, 0, 0, 0, 0}, {1, 1, 1, 1, 1, 1}, 2, {1, 1, 1}, 0))}});
  person(1);
  ASSERT_EQ(game().current_zz(), 7);
  close();
  // Rick is still selected after the close. One click moves the selection to character 3 and, as
  // it can go nowhere, opens trap 7 again.
  person(3);
  EXPECT_EQ(game().current_person(), 3);
  EXPECT_EQ(game().current_zz(), 7);
  EXPECT_EQ(alpha(M::Ring(1)), 0);
  EXPECT_EQ(alpha(M::Ring(3)), 1);
  EXPECT_FALSE(locked());
}

}  // namespace
}  // namespace traps_test
