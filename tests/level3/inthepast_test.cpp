// The vision of the past in the story: the parts open by their own gestures, the fires fly to the
// stage's figure, a complete stage waits for one click, and the end of stage 2 leads to the graveyard.
#include <gtest/gtest.h>

#include "level3/inthepast_fixture.hpp"

namespace inthepast_test {
namespace {

using inthepasttest::M;
using inthepasttest::Op;
using inthepasttest::Vision;

TEST_F(Vision, TheFirstEntryMarksTheOpeningAndPlaysItsSoundOnce) {
  const std::string first = "assets/levels/level3/audio/sfx/aud_mg_inthepast_first_appear";
  // The sound gets its length before the vision starts, so that sound_plays has a sound that is
  // still running to find after the entry.
  E().sound().set_length(first, 30);
  start();
  EXPECT_EQ(room_on_screen(), M::kName);
  EXPECT_TRUE(done("opn_inthepast"));
  EXPECT_TRUE(sound_plays(first));
  EXPECT_EQ(state(), M::StartBoard());
  EXPECT_EQ(record()["start"], 1);
  EXPECT_FALSE(locked());
  enter(M::kHostRoom);
  // The first playing is stopped by hand before the return. If it were still running, sound_plays
  // would be true on the second entry even though nothing had started the sound again.
  E().sound().stop_path(first);
  enter(M::kName);
  EXPECT_FALSE(sound_plays(first));
}

TEST_F(Vision, AFireCannotBeTakenBeforeItsPartOpensNorTwice) {
  start();
  // The click areas and closed parts lie over the fires, or the fires take no input.
  for (int n = 1; n <= M::kCount; ++n)
    EXPECT_NE(E().scene().hit(at(M::Fire(1, n))), E().scene().find(M::Fire(1, n))) << n;
  // FindFire is called directly, past the click areas, while part 1 is still closed. The counter
  // must stay at 0, which shows that the game itself refuses the fire and does not rely on the
  // input being covered.
  game().FindFire(1);
  advance(1);
  EXPECT_EQ(game().firecounter(), 0);
  open_part(1);
  find(1);
  // A board is the stage, then the list of parts, then the list of fires, so [2][0] is the first
  // fire.
  EXPECT_EQ(state()[2][0], 1);
  EXPECT_FALSE(takes_input(M::Fire(1, 1)));
  // A second direct call for a fire already found must not count it again: the counter stays at 1.
  game().FindFire(1);
  advance(1);
  EXPECT_EQ(game().firecounter(), 1);
  EXPECT_EQ(prop(M::kVillain1, "frame_func"), "func_skarrow1");
}

// The limit is strict and has a direction: -60 does not move the chain, 50 lets it fall back to
// the top, and 55 opens the part.
TEST_F(Vision, TheChainOpensPartTwoOnlyPastFiftyDown) {
  start();
  pull(M::kChain, -60);  // upwards: the chain stays
  advance(0.5);
  EXPECT_EQ(num(M::kChain, "y"), M::kChainTop);
  EXPECT_FALSE(game().PartOpen(2));
  pull(M::kChain, 50);  // not more than 50: back up
  advance(0.5);
  EXPECT_EQ(num(M::kChain, "y"), M::kChainTop);
  EXPECT_FALSE(game().PartOpen(2));
  EXPECT_FALSE(locked());
  pull(M::kChain, 55);
  // The part counts as open right after the pull, before the second in which the chain and the
  // part reach their final places.
  EXPECT_TRUE(game().PartOpen(2));
  advance(1);
  EXPECT_EQ(num(M::kChain, "y"), M::kChainBottom);
  EXPECT_EQ(num(M::Part(1, 2), "y"), M::ShiftOpen(2).y);
  EXPECT_TRUE(takes_input(M::Fire(1, 2)));
  EXPECT_FALSE(takes_input(M::kChain));
  EXPECT_FALSE(locked());
  EXPECT_FALSE(E().input().dragging());
}

// Slider 1 is pulled down and slider 2 up, so their cases mirror each other in sign. A pull of
// exactly 20 returns to the start and one of 25 opens the part.
TEST_F(Vision, EachSliderFollowsOnlyItsOwnDirectionAndOpensPastTwenty) {
  struct Case {
    int slider;
    double wrong, short_pull, full;
  };
  for (const Case c : {Case{1, -40, 20, 25}, Case{2, 40, -20, -25}}) {
    SCOPED_TRACE(c.slider);
    start();
    const int part = M::SliderPart(1, c.slider);
    const std::string s = M::Slider(1, c.slider);
    pull(s, c.wrong);
    advance(0.3);
    // A pull the wrong way leaves the slider at its start, so the short pull that follows is
    // measured from there too.
    EXPECT_EQ(num(s, "y"), M::SliderStart(1, c.slider).y);
    pull(s, c.short_pull);
    advance(0.3);
    EXPECT_EQ(num(s, "y"), M::SliderStart(1, c.slider).y);
    EXPECT_FALSE(game().PartOpen(part));
    pull(s, c.full);
    EXPECT_TRUE(game().PartOpen(part));
    EXPECT_TRUE(sound_plays("assets/levels/level3/audio/sfx/aud_mg_inthepast_1_stage_move_arrow"));
    advance(2);
    EXPECT_EQ(num(s, "y"), M::SliderFinal(1, c.slider).y);
    EXPECT_EQ(frame(M::PartAnim(1, part)), 401);
    EXPECT_FALSE(takes_input(s));
    EXPECT_FALSE(takes_input(M::PartClick(1, part)));
    EXPECT_FALSE(locked());
    // A slider's part does not open by a click of its own.
    game().ClickAnimPart(part, std::nullopt);
    EXPECT_FALSE(locked());
  }
}

TEST_F(Vision, TheHandAndTheTurnOverPartOfStageTwoOpenTheirFires) {
  // The vision starts from a saved, unwon record that is already at stage 2 with nothing open or
  // found, so stage 1 need not be played here.
  start({{"win_inthepast", Vision::Unwon(Vision::Board(2, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}))}});
  EXPECT_FALSE(takes_input(M::Fire(2, 4)));
  open_part(4);
  EXPECT_EQ(prop(M::kVillain2, "frame_func"), "func_skarrow_anm");
  EXPECT_EQ(alpha(M::Fire(2, 4)), 1);
  EXPECT_TRUE(takes_input(M::Fire(2, 4)));
  EXPECT_FALSE(takes_input(M::kHand));
  // Opening part 4 must not free the fire of part 5, which still waits for its own click.
  EXPECT_FALSE(takes_input(M::Fire(2, 5)));
  ASSERT_TRUE(click(M::Part(2, 5)));
  // The turn is checked at three moments after the click. At 0.1 the part is tilting to a negative
  // angle, at 0.3 it has been swapped for the turned one and counts as open, and at 0.6 the turned
  // one rests at angle 0.
  advance(0.1);
  EXPECT_LT(num(M::Part(2, 5), "angle"), 0);
  advance(0.2);
  EXPECT_TRUE(game().PartOpen(5));
  EXPECT_EQ(alpha(M::kTurned), 1);
  EXPECT_EQ(alpha(M::Part(2, 5)), 0);
  EXPECT_TRUE(takes_input(M::Fire(2, 5)));
  advance(0.3);
  EXPECT_EQ(num(M::kTurned, "angle"), 0);
  EXPECT_FALSE(locked());
  find(5);
  // Fire 5 is the first one found here, so the night shows its first step, 0.17. The level follows
  // the number of fires found and not the number of the fire.
  EXPECT_DOUBLE_EQ(alpha("spr_inthepast_stage_2_back_night"), 0.17);
  EXPECT_EQ(prop(M::kKarenParts, "frame_func"), "func_parts_karen_1_anm");
}

TEST_F(Vision, BothStagesPlayedThroughEndInTheGraveyardWithTheNoSkipEntry) {
  start();
  auto info = [this] { return common().runtime().ctx->cmn.buttons().InfoTextId(); };
  EXPECT_EQ(info(), "info_inthepast");
  play_stage();
  // Finding the last fire does not change the stage by itself. The game holds on stage 1 until the
  // click area is clicked.
  EXPECT_TRUE(game().WaitingForClick());
  EXPECT_EQ(num(M::kFigures, "y"), 200);
  EXPECT_EQ(prop(M::kVillain1, "frame_func"), "func_skarrow7");
  // The click area covers the screen above the widgets; the hint leads to it.
  EXPECT_EQ(E().scene().parent_of(M::kClickArea), game::Interface::kTopHub);
  EXPECT_EQ(tables().hint.at("win_inthepast").use_place, M::kClickArea);
  // A hit at the place of a fire now returns the click area, so nothing under it can be clicked
  // during the wait.
  EXPECT_EQ(E().scene().hit(at(M::Fire(1, 1))), E().scene().find(M::kClickArea));
  ASSERT_TRUE(click(M::kClickArea));
  advance(2);
  EXPECT_EQ(game().Stage(), 2);
  EXPECT_EQ(state(), Vision::Board(2, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}));
  EXPECT_FALSE(takes_input(M::Group(1)));
  EXPECT_TRUE(takes_input(M::Group(2)));
  // With the passage to stage 2 over, the click area is back under the room. Left on the top hub,
  // it would cover the fires and parts of the new stage.
  EXPECT_EQ(E().scene().parent_of(M::kClickArea), M::kName);
  EXPECT_EQ(info(), "info_inthepast");
  for (int n = 1; n <= M::kCount; ++n) {
    open_part(n);
    find(n);
    EXPECT_DOUBLE_EQ(alpha("spr_inthepast_stage_2_back_night"), M::NightLevel(n)) << n;
  }
  EXPECT_EQ(alpha("spr_inthepast_stage_2_back_night"), 1);
  // Six fires alone do not win the game. The ending must first play out, and the win is marked
  // only after the click that follows it.
  EXPECT_FALSE(done("win_inthepast"));
  advance(4.5);
  EXPECT_EQ(alpha(M::kCloud), 1);
  EXPECT_FALSE(locked());
  ASSERT_TRUE(click(M::kClickArea));
  advance(3);
  EXPECT_TRUE(done("win_inthepast"));
  // This entry is written because no skip was used. The skip test below expects it to be null
  // while the playedgames entry is still 1.
  EXPECT_EQ(h->get("/noskipgames/win_inthepast"), 1);
  EXPECT_EQ(h->get("/playedgames/win_inthepast"), 1);
  EXPECT_EQ(room_on_screen(), M::kNextRoom);
  EXPECT_EQ(h->get("/progress/std/common/currentroom"), M::kNextRoom);
  // The click area can hang on the top hub and not in the room, so leaving the room is no proof
  // that it is gone. One left behind would lie over the next room.
  EXPECT_FALSE(exists(M::kClickArea));
}

TEST_F(Vision, ResetPutsTheStageBackAndKeepsTheStage) {
  struct Case {
    const char* what;
    engine::Json board;
    bool figure_fades;
  };
  for (const Case& c : {Case{"stage 1, parts open, no fire", Vision::Board(1, {1, 1, 0, 0, 1, 0}, {0, 0, 0, 0, 0, 0}), false},
                        Case{"stage 2, fires found", Vision::Board(2, {1, 0, 1, 1, 1, 1}, {1, 0, 0, 1, 1, 0}), true}}) {
    SCOPED_TRACE(c.what);
    // The second argument fills the record's skip value, which is read again after the reset to
    // show that only the board is cleared.
    start({{"win_inthepast", Vision::Unwon(c.board, 1)}});
    const int s = c.board[0].get<int>();
    ASSERT_TRUE(run(Op::Reset));
    EXPECT_TRUE(locked());
    advance(0.15);
    const std::string figure = s == 1 ? M::kVillain1 : M::kKarenParts;
    // At 0.15 the reset is still under way. The figure fades only when fires had been found, so
    // with no fire on the board it must stay fully visible.
    if (c.figure_fades) EXPECT_LT(alpha(figure), 1);
    else EXPECT_EQ(alpha(figure), 1);
    advance(1.2);
    EXPECT_EQ(state(), Vision::Board(s, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(record()["skip"], 1);
    EXPECT_EQ(game().firecounter(), 0);
    EXPECT_FALSE(locked());
    EXPECT_EQ(alpha(figure), 1);
    for (int k = 1; k <= 2; ++k) {
      EXPECT_EQ(num(M::Slider(s, k), "y"), M::SliderStart(s, k).y) << k;
      EXPECT_TRUE(takes_input(M::Slider(s, k))) << k;
    }
    if (s == 1) {
      EXPECT_EQ(num(M::Part(1, 1), "y"), M::ShiftClosed(1).y);
      EXPECT_EQ(num(M::kChain, "y"), M::kChainTop);
      EXPECT_TRUE(takes_input(M::kChain));
    } else {
      EXPECT_EQ(alpha("spr_inthepast_stage_2_back_night"), 0);
      EXPECT_TRUE(takes_input(M::kHand));
      EXPECT_FALSE(takes_input(M::Fire(2, 4)));
      EXPECT_TRUE(takes_input(M::Part(2, 5)));
    }
    // The stage plays again from its start.
    open_part(1);
    find(1);
  }
}

TEST_F(Vision, ResetWithNothingOpenFreesTheInputAtOnce) {
  start();
  ASSERT_TRUE(run(Op::Reset));
  // No time passes between the reset and this check, so a lock that waited for even a short
  // animation would be seen.
  EXPECT_FALSE(locked());
  EXPECT_EQ(state(), M::StartBoard());
}

TEST_F(Vision, SkipFromStageOneFinishesBothStagesAndWaitsForTheFinalClick) {
  start({{"win_inthepast", Vision::Unwon(Vision::Board(1, {1, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0}))}});
  ASSERT_TRUE(run(Op::Skip));
  // The skip is recorded at once, before its animations have run.
  EXPECT_EQ(record()["skip"], 1);
  advance(3);
  // The skip takes time to finish the fires of stage 1. After 3 seconds the stage is still 1,
  // after 8 it is 2, and after 16 the whole second board is full. No click is needed between the
  // stages, only at the end.
  EXPECT_EQ(game().Stage(), 1);
  advance(5);
  EXPECT_EQ(game().Stage(), 2);
  EXPECT_FALSE(takes_input(M::Group(1)));
  advance(8);
  EXPECT_EQ(state(), Vision::Board(2, {1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1}));
  EXPECT_EQ(game().firecounter(), 6);
  EXPECT_EQ(alpha("spr_inthepast_stage_2_back_night"), 1);
  EXPECT_FALSE(done("win_inthepast"));
  EXPECT_FALSE(locked());
  ASSERT_TRUE(click(M::kClickArea));
  advance(3);
  EXPECT_TRUE(done("win_inthepast"));
  EXPECT_TRUE(h->get("/noskipgames/win_inthepast").is_null());
  EXPECT_EQ(h->get("/playedgames/win_inthepast"), 1);
  EXPECT_EQ(room_on_screen(), M::kNextRoom);
}

}  // namespace
}  // namespace inthepast_test
