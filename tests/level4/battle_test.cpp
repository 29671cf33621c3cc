// The battle with the ghost in the story: the first entry's rise under the lock, the head that
// follows the cursor inside its rectangle, the three waves clicked in order (a wrong monster does
// nothing), the ghost's hand sequences with a wrong arrow, the win that opens the farm, Reset and
// Skip, and the saved state checked where it is read.
#include <gtest/gtest.h>

#include "engine/input.hpp"
#include "engine/media.hpp"
#include "level4/battle_fixture.hpp"

namespace battle_test {
namespace {

using battletest::Battle;
using battletest::M;
using battletest::Op;

// The board of a fresh battle: stage 1, wave 1, none of the four marks set. A reset during the
// waves and a saved state that fails its check both have to end here.
const engine::Json kStart = Battle::State(1, 1, {0, 0, 0, 0});

// Call this only after the win's video has run out, because the host room comes on screen at the
// video's end. The "/noskipgames" entry is left to the callers: a played win writes 1 there, a
// skipped one nothing.
void ExpectWonInTheStory(Battle& t) {
  EXPECT_TRUE(t.done("win_battle"));
  EXPECT_EQ(t.room_on_screen(), M::kHostRoom);
  EXPECT_FALSE(t.exists(M::kHostGate));
  EXPECT_FALSE(t.exists(M::kHostGhost));
  EXPECT_TRUE(t.h->log_has("bbt_diningroom_after_mg"));
  EXPECT_EQ(t.h->get("/playedgames/win_battle"), 1);
  EXPECT_EQ(t.tables().map_rooms["rm_onfarm"].open, 1);
  EXPECT_EQ(t.tables().map_rooms["rm_onfarm"].blocked, 0);
  EXPECT_FALSE(t.locked());
}

TEST(BattleTables, TheHeadOfEachStepIsTheArtOfTheMonsterItAsksFor) {
  // The head pictures per step of each wave, as the game's tables give them.
  const int heads[3][4] = {{1, 3, 4, 2}, {8, 7, 5, 6}, {12, 9, 10, 11}};
  // Art numbers run on across the waves, and they are not the monsters' own numbers: wave 1 is
  // cleared by clicking monsters 1, 4, 3, 2 while its heads are 1, 3, 4, 2, so monster 4 goes with
  // art 3.
  for (int w = 1; w <= M::kWaves; ++w)
    for (int k = 1; k <= M::kMonsters; ++k) EXPECT_EQ(M::HeadArt(w, k), heads[w - 1][k - 1]) << w << "/" << k;
  // The length of a sequence sets the number of marks in its state: four for sequence 1, five for
  // sequence 2. Hand 2 comes twice in both, so a mark stands for a position in the sequence and
  // not for an arrow.
  EXPECT_EQ(M::HandsOf(1), (std::vector<int>{2, 3, 4, 2}));
  EXPECT_EQ(M::HandsOf(2), (std::vector<int>{4, 2, 1, 3, 2}));
}

TEST_F(Battle, TheFirstEntryRisesUnderTheLockAndTheHeadFollowsTheCursorInsideItsRectangle) {
  // Continues with "opn_battle" still undone, unlike the default start, so this entry plays the
  // rise and its text.
  start({}, "opn_battle");
  ASSERT_EQ(room_on_screen(), M::kName);
  EXPECT_TRUE(done("opn_battle"));
  EXPECT_EQ(record()["state"], kStart);
  advance(2);
  EXPECT_FALSE(locked());
  EXPECT_TRUE(h->log_has("bbt_diningroom_open"));
  for (int n = 1; n <= M::kMonsters; ++n) EXPECT_EQ(alpha(M::Monster(n)), 1) << n;
  EXPECT_EQ(alpha(M::kRise), 0);
  EXPECT_EQ(head_picture(), M::HeadPicture(1));

  // The head stands on whole units with the fraction dropped: 400.6 gives 400, where rounding
  // would give 401.
  E().input().move({400.6, 300.2});
  advance(0.5);
  EXPECT_EQ(num(M::kHead, "x"), 400);
  EXPECT_EQ(num(M::kHead, "y"), 300);
  EXPECT_EQ(alpha(M::kHead), 1);
  // Into the bottom band: the head fades where it stood; back, it fades in at the cursor.
  for (engine::Point out : {engine::Point{400, 616}, engine::Point{24, 300}, engine::Point{986, 300}, engine::Point{400, 14}}) {
    // Each point leaves the rectangle by one side and changes one coordinate only, so a head that
    // still followed while fading would show up in x or y.
    E().input().move(out);
    advance(0.5);
    EXPECT_EQ(alpha(M::kHead), 0) << out.x << "," << out.y;
    EXPECT_EQ(num(M::kHead, "x"), 400);
    EXPECT_EQ(num(M::kHead, "y"), 300);
    E().input().move({400, 300});
    advance(0.5);
    EXPECT_EQ(alpha(M::kHead), 1);
  }
  // The far corner, one unit short of the 986 and 616 that hid the head above.
  E().input().move({985, 615});
  advance(0.5);
  EXPECT_EQ(num(M::kHead, "x"), 985) << "both ends lie inside";
  EXPECT_EQ(alpha(M::kHead), 1);
}

TEST_F(Battle, TheWavesGoInOrderAWrongMonsterDoesNothingAndTheGhostLeavesAfterTheThird) {
  start();
  const std::vector<std::vector<int>> heads{{1, 3, 4, 2}, {8, 7, 5, 6}, {12, 9, 10, 11}};
  for (int w = 1; w <= M::kWaves; ++w) {
    SCOPED_TRACE(w);
    ASSERT_EQ(state(), Battle::State(1, w, {0, 0, 0, 0}));
    const auto& order = M::WaveOf(w).order;
    for (int k = 1; k <= M::kMonsters; ++k) {
      EXPECT_EQ(head_picture(), M::HeadPicture(heads[static_cast<std::size_t>(w - 1)][static_cast<std::size_t>(k - 1)]));
      // Every other monster still standing: no sound, no lock, no change.
      for (int other = k + 1; other <= M::kMonsters; ++other) {
        const engine::Json before = state();
        // Silences the click sound of the previous right monster, which could otherwise be taken
        // for an answer to the wrong one.
        E().sound().stop_all();
        // The places are numbered through all waves: monster 3 of wave 2 is place 1 * 4 + 3 = 7.
        // The click itself has to land, so it is the order that turns the monster down and not a
        // dead area.
        ASSERT_TRUE(click(M::Place((w - 1) * M::kMonsters + order[static_cast<std::size_t>(other - 1)])));
        EXPECT_FALSE(locked());
        EXPECT_FALSE(sound_plays(M::Sfx("1_stage_click")));
        EXPECT_EQ(state(), before);
        advance(0.1);
      }
      // The short settle catches the sound and the lock while the monster is still leaving; the
      // 1.2 s below let it finish.
      click_monster(order[static_cast<std::size_t>(k - 1)], 0.05);
      EXPECT_TRUE(sound_plays(M::Sfx("1_stage_click")));
      EXPECT_TRUE(locked());
      advance(1.2);
    }
    advance(2.5);
  }
  ASSERT_EQ(state(), Battle::State(2, 1, {0, 0, 0, 0}));
  EXPECT_EQ(record()["stage"], 2);
  EXPECT_EQ(alpha(M::kGhost), 0);
  EXPECT_FALSE(takes_input(M::kStage1));
  EXPECT_TRUE(locked()) << "the first sequence is being shown";
  wait_showing();
  EXPECT_FALSE(locked());
  EXPECT_EQ(alpha(M::Panel(1)), 1);
  EXPECT_EQ(alpha(M::kButtons), 1);
}

TEST_F(Battle, AWrongArrowRepeatsTheSameSequenceAndTheSecondSequenceWinsTheFarm) {
  start({{"win_battle", Battle::Unwon(Battle::State(2, 1, {0, 0, 0, 0}))}});
  // An entry in stage 2 shows the panel and the buttons without a showing.
  EXPECT_FALSE(locked());
  EXPECT_EQ(alpha(M::Panel(1)), 1);
  play_sequence();
  advance(3);
  ASSERT_EQ(state(), Battle::State(2, 2, {0, 0, 0, 0, 0}));
  wait_showing();
  // Sequence 2 is 4, 2, 1, 3, 2, so these two arrows are right and set the first two marks.
  click_arrow(4);
  click_arrow(2);
  ASSERT_EQ(state(), Battle::State(2, 2, {1, 1, 0, 0, 0}));
  click_arrow(4, 0.1);  // hand 1 is next
  EXPECT_TRUE(locked());
  // The hit comes later than the lock: it is looked for 0.7 s after the wrong click, and the
  // cleared marks only after another 2.4 s.
  advance(0.6);
  EXPECT_TRUE(sound_plays(M::Sfx("2_stage_hit")));
  advance(2.4);
  EXPECT_EQ(state(), Battle::State(2, 2, {0, 0, 0, 0, 0})) << "sequence 2 again, not sequence 1";
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(alpha(M::Mark(2, i)), 0) << i;
  wait_showing();
  EXPECT_FALSE(locked());
  play_sequence();
  advance(3);
  EXPECT_TRUE(done("win_battle"));
  EXPECT_TRUE(E().video().playing("vid_fullscreen_video"));
  EXPECT_EQ(tables().map_rooms["rm_onfarm"].open, 1) << "the farm opens at the win, before the video ends";
  EXPECT_EQ(ctx().cmn.achiev().pause_achiev, 1) << "the notices wait for the video's end";
  advance(chaptertest::kVideo + 2);
  EXPECT_EQ(ctx().cmn.achiev().pause_achiev, 0);
  ExpectWonInTheStory(*this);
  EXPECT_EQ(h->get("/noskipgames/win_battle"), 1);
}

// Reset goes back to step 1 of the stage it is used in and never from the arrows to the waves.
// From sequence 2 the list of marks also shrinks from five to four, the length of sequence 1.
TEST_F(Battle, ResetTakesAWaveBackToTheFirstAndASequenceBackToTheFirst) {
  struct Case {
    const char* what;
    engine::Json from, to;
  };
  const std::vector<Case> cases{
      {"wave 1 part-played", Battle::State(1, 1, {1, 1, 0, 0}), kStart},
      {"wave 3", Battle::State(1, 3, {1, 0, 0, 0}), kStart},
      {"sequence 2", Battle::State(2, 2, {1, 1, 1, 0, 0}), Battle::State(2, 1, {0, 0, 0, 0})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new harness for each case, so that no record or lock of the case before reaches this one.
    h = std::make_unique<harness::Harness>();
    start({{"win_battle", Battle::Unwon(c.from)}});
    ASSERT_EQ(state(), c.from);
    ASSERT_TRUE(run(Op::Reset));
    EXPECT_TRUE(locked());
    advance(8);
    EXPECT_EQ(state(), c.to);
    EXPECT_EQ(record()["stage"], c.to[0]);
    EXPECT_EQ(record()["skip"], 0);
    EXPECT_FALSE(locked());
    if (c.to[0] == 1) {
      for (int n = 1; n <= M::kMonsters; ++n) EXPECT_EQ(alpha(M::Monster(n)), 1) << n;
      // Only the first wave's places may be live. Coming from wave 3, the reset has to shut places
      // 9 to 12 as well as open 1 to 4.
      for (int k = 1; k <= 12; ++k) EXPECT_EQ(takes_input(M::Place(k)), k <= 4) << k;
      EXPECT_EQ(head_picture(), M::HeadPicture(1));
    } else {
      for (int i = 1; i <= 5; ++i) EXPECT_EQ(alpha(M::Mark(2, i)), 0) << i;
      EXPECT_EQ(alpha(M::Panel(1)), 1);
    }
  }
}

TEST_F(Battle, SkipFromAnyPointLightsTheFiveMarksAndWinsWithoutTheNoSkipEntry) {
  for (const engine::Json& from : {kStart, Battle::State(1, 2, {1, 1, 0, 0}), Battle::State(2, 1, {1, 0, 0, 0}),
                                   Battle::State(2, 2, {1, 1, 0, 0, 0})}) {
    SCOPED_TRACE(from.dump());
    h = std::make_unique<harness::Harness>();
    start({{"win_battle", Battle::Unwon(from)}});
    ASSERT_TRUE(run(Op::Skip));
    EXPECT_EQ(record()["skip"], 1);
    // Read before any time passes: the full marks must be in the record while the board is still
    // lighting them.
    EXPECT_EQ(state(), Battle::State(2, 2, {1, 1, 1, 1, 1})) << "the solved state is saved at once";
    advance(6);
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(alpha(M::Mark(2, i)), 1) << i;
    EXPECT_TRUE(done("win_battle"));
    advance(chaptertest::kVideo + 2);
    ExpectWonInTheStory(*this);
    EXPECT_TRUE(h->get("/noskipgames/win_battle").is_null());
  }
}

// Each bad state breaks one rule: not a list, a stage above 2, a wave above 3, a sequence above 2,
// a mark set after an unset one, four marks for the five hands of sequence 2, and a mark that is
// neither 0 nor 1.
TEST_F(Battle, ASavedStateIsCheckedWhereItIsReadAndAFullWaveCompletesAtEntry) {
  // States the game cannot draw: the start state and one log line.
  for (const engine::Json& bad : {engine::Json("wave"), Battle::State(3, 1, {0, 0, 0, 0}), Battle::State(1, 4, {0, 0, 0, 0}),
                                  Battle::State(2, 3, {0, 0, 0, 0}), Battle::State(1, 1, {0, 1, 0, 0}),
                                  Battle::State(2, 2, {1, 1, 1, 1}), Battle::State(1, 2, {1, 1, 2, 0})}) {
    SCOPED_TRACE(bad.dump());
    h = std::make_unique<harness::Harness>();
    start({{"win_battle", Battle::Unwon(bad)}});
    EXPECT_EQ(state(), kStart);
    // Unwon copies the stage out of the state, so the case with stage 3 also saved a wrong "stage"
    // that has to be put right.
    EXPECT_EQ(record()["stage"], 1);
    EXPECT_FALSE(locked());
  }
  // A wave whose four marks were saved changes to the next at the entry.
  h = std::make_unique<harness::Harness>();
  // This state is valid, as left by a quit between the last mark and the wave change. It must be
  // carried on to wave 3 and not thrown away, or the wave would have no monster left to click.
  start({{"win_battle", Battle::Unwon(Battle::State(1, 2, {1, 1, 1, 1}))}});
  advance(2);
  EXPECT_EQ(state(), Battle::State(1, 3, {0, 0, 0, 0}));
  EXPECT_EQ(head_picture(), M::HeadPicture(12));
  EXPECT_FALSE(locked());
}

TEST_F(Battle, AChapterLoadMidWaveShowsTheWaveAsLivePlayLeftIt) {
  start();
  click_monster(1);
  click_monster(4);
  ASSERT_EQ(state(), Battle::State(1, 1, {1, 1, 0, 0}));
  reload();
  advance(1.5);
  ASSERT_EQ(room_on_screen(), M::kName);
  EXPECT_EQ(state(), Battle::State(1, 1, {1, 1, 0, 0}));
  // Two marks are set, so the third head of wave 1 (1, 3, 4, 2) is due, the one for monster 3.
  EXPECT_EQ(head_picture(), M::HeadPicture(4));
  for (int n : {2, 3}) EXPECT_TRUE(takes_input(M::Place(n))) << n;
  for (int n : {1, 4}) EXPECT_FALSE(takes_input(M::Place(n))) << n;
  EXPECT_EQ(alpha(M::kRise), 0);
  click_monster(3);
  click_monster(2);
  advance(2.5);
  EXPECT_EQ(state(), Battle::State(1, 2, {0, 0, 0, 0}));
}

// A quit while the win's video plays: the next entry shows the won board without live arrows and
// plays the video again, whose end leads into the dining room with its text.
TEST_F(Battle, AQuitDuringTheWinVideoPlaysTheVideoAgainOverTheWonBoard) {
  // Four of the five marks are set, so the single last arrow wins.
  start({{"win_battle", Battle::Unwon(Battle::State(2, 2, {1, 1, 1, 1, 0}))}});
  click_arrow(M::HandsOf(2).back());
  // Small steps stop soon after the video starts, where one long wait could run past it; the limit
  // of 40 steps (4 s) ends the loop if it never plays.
  for (int i = 0; i < 40 && !E().video().playing("vid_fullscreen_video"); ++i) advance(0.1);
  ASSERT_TRUE(E().video().playing("vid_fullscreen_video"));
  ASSERT_TRUE(done("win_battle"));
  ASSERT_EQ(room_on_screen(), M::kName);

  // A copy, which keeps the record as it was at the quit: the win is done but the battle is still
  // the room on screen.
  const engine::Json saved = h->vy_global();
  restart_with_saved(saved);
  enter_chapter();
  advance(1.5);
  ASSERT_EQ(room_on_screen(), M::kName);
  EXPECT_TRUE(E().video().playing("vid_fullscreen_video")) << "the video plays again";
  for (int n = 1; n <= M::kHands; ++n) EXPECT_FALSE(takes_input(M::Button(n))) << "arrow " << n;
  EXPECT_EQ(alpha(M::kButtons), 0);
  EXPECT_EQ(alpha(M::kStage2), 0);
  // The won board shows the ghost again, although it was hidden all through stage 2.
  EXPECT_EQ(alpha(M::kGhost), 1);
  EXPECT_EQ(ctx().cmn.achiev().pause_achiev, 1) << "the notices wait for the video's end";
  advance(chaptertest::kVideo + 2);
  EXPECT_EQ(ctx().cmn.achiev().pause_achiev, 0);
  ExpectWonInTheStory(*this);
}

}  // namespace
}  // namespace battle_test
