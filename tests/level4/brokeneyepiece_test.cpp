// The broken eyepiece: its three parts in any order (the glass only with all four pieces), the
// cross-fade into the lens puzzle, the lenses swung in and out with the hint on the next lens to
// change, the win with its two results, and a chapter load mid-puzzle and after the win.
#include <algorithm>
#include <array>
#include <functional>

#include "level4/console_fixture.hpp"

namespace console_test {
namespace brokeneyepiece_test {
namespace {

using game::LensPuzzle;

// Both the event that marks the win and the key of the record that keeps the lenses' "state" and
// the "skip" value.
constexpr const char* kWin = "win_brokeneyepiece";
constexpr const char* kGlassPlace = "obj_complex_brokeneyepiece_use_coloredglass";
constexpr const char* kThreadPlace = "obj_complex_brokeneyepiece_use_lvl4thread";
constexpr const char* kPhotoPlace = "obj_complex_brokeneyepiece_use_photowithsecret";
constexpr const char* kPuzzle = "obj_complex_brokeneyepiece_minigame";

// Brings the eyepiece to a chosen stage and works its lenses by number, 1 to 4. Tests that loop
// call prepare() or playable() again in each round, which boots a new game.
struct Eyepiece : Composites4 {
  LensPuzzle& lens() { return inv().lens(); }
  // Collects everything and opens the eyepiece with no part put in yet. Passing 3 leaves the glass
  // one piece short, which is how the refusal is tested.
  void prepare(int glass_pieces = 4) {
    boot();
    take("get_brokeneyepiece");
    for (int i = 1; i <= glass_pieces; ++i) take("get_coloredglass" + std::to_string(i));
    take("get_lvl4thread");
    take("get_photowithsecret");
    open("brokeneyepiece");
  }
  void glass() { drop("inv_coloredglass", kGlassPlace); }
  void thread() { drop("inv_lvl4thread", kThreadPlace); }
  void photo() { drop("inv_photowithsecret", kPhotoPlace); }
  // Puts all three parts in, which leaves the puzzle on show with the four lenses out.
  void playable() {
    prepare();
    glass();
    thread();
    photo();
  }
  // Four numbers in lens order, 1 for in and 0 for out: lenses 1 and 4 in reads {1, 0, 0, 1}.
  engine::Json state() { return record(kWin)["state"]; }
  // A lens is clicked on a different object depending on where it is: OutLook(i) while out,
  // InArea(i) while in. So in() needs the lens out and out() needs it in. The second of waiting
  // lets the swing finish.
  void in(int i) { click(LensPuzzle::OutLook(i), 1); }
  void out(int i) { click(LensPuzzle::InArea(i), 1); }
  std::string hint() { return lens().HintTarget(); }
};

TEST_F(Eyepiece, OpeningBeforeThePartsWritesTheStartStateAndLeavesTheHintAlone) {
  prepare();
  EXPECT_EQ(state(), engine::Json::array({0, 0, 0, 0}));
  EXPECT_EQ(record(kWin)["skip"], 0);
  // Lens 1 is where the hint stands before the puzzle is in play. With the parts in and all lenses
  // out, the rule for wrong lenses would give lens 3 instead.
  EXPECT_EQ(hint(), LensPuzzle::OutLook(1));
  EXPECT_DOUBLE_EQ(num(kPuzzle, "alpha"), 0);
}

TEST_F(Eyepiece, TheThreePartsGoInInAnyOrderAndTheLastCrossFadesIntoThePuzzle) {
  using Step = void (Eyepiece::*)();
  const std::array<Step, 3> parts = {&Eyepiece::glass, &Eyepiece::thread, &Eyepiece::photo};
  // Has to start sorted, since next_permutation stops after the last ordering; from {0, 1, 2} it
  // visits all six.
  std::array<std::size_t, 3> order = {0, 1, 2};
  do {
    SCOPED_TRACE(::testing::PrintToString(order));
    prepare();
    for (std::size_t k = 0; k < order.size(); ++k) {
      (this->*parts[order[k]])();
      // The eyepiece's own picture stays after the first and second part (k = 0 and 1) and is gone
      // after the third, when the puzzle has taken its place.
      EXPECT_EQ(exists("obj_complex_brokeneyepiece"), k + 1 < order.size());
    }
    EXPECT_TRUE(done("use_coloredglass"));
    EXPECT_TRUE(done("use_lvl4thread"));
    EXPECT_TRUE(done("use_photowithsecret"));
    EXPECT_DOUBLE_EQ(num(kPuzzle, "alpha"), 1);
    EXPECT_TRUE(takes(LensPuzzle::OutLook(1)));
    EXPECT_EQ(count("inv_coloredglass"), 0);
    EXPECT_EQ(count("inv_lvl4thread"), 0);
    EXPECT_EQ(count("inv_photowithsecret"), 0);
    EXPECT_EQ(star("brokeneyepiece"), 0);
    EXPECT_FALSE(locked());
    // Ends the round by hand so the next prepare() can boot again. GoogleTest calls TearDown()
    // once more after the test body, so it has to bear a second call with no boot in between.
    TearDown();
  } while (std::next_permutation(order.begin(), order.end()));
}

TEST_F(Eyepiece, TheGlassWithThreePiecesIsAWrongUse) {
  prepare(3);
  const int held = count("inv_coloredglass");
  h->drag("inv_coloredglass", kGlassPlace);
  // A short wait, while the refusal's text is still up; the longer one after it gives a wrongly
  // accepted drop time to show.
  h->advance(0.1);
  EXPECT_EQ(bbt(), "bbt_wrongapply");
  h->advance(2);
  EXPECT_FALSE(done("use_coloredglass"));
  EXPECT_EQ(count("inv_coloredglass"), held);
  EXPECT_TRUE(exists(kGlassPlace));
}

// Lenses 1, 2 and 3 belong in and lens 4 out. With only lens 1 in, 2 and 3 are both wrong and the
// hint takes 3. With 1, 2 and 4 in, lens 3 is wrong too, but 4 is higher, so the hint asks for it
// to come out. No case here is the winning set.
TEST_F(Eyepiece, TheHintPointsAtTheHighestNumberedWrongLens) {
  struct Case {
    std::vector<int> in;
    std::string target;
  };
  const Case cases[] = {
      {{1}, LensPuzzle::OutLook(3)},        {{4}, LensPuzzle::InArea(4)},
      {{1, 2, 4}, LensPuzzle::InArea(4)},   {{3}, LensPuzzle::OutLook(2)},
      {{2, 3}, LensPuzzle::OutLook(1)},     {{1, 3}, LensPuzzle::OutLook(2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.in));
    playable();
    for (int i : c.in) in(i);
    EXPECT_EQ(hint(), c.target);
    EXPECT_FALSE(done(kWin));
    EXPECT_FALSE(locked());
    TearDown();
  }
}

TEST_F(Eyepiece, GreenBlueAndRedInWithYellowOutWinInAnyOrder) {
  std::array<int, 3> order = {1, 2, 3};
  do {
    playable();
    // Lens 4 goes in and out again first, to show that a detour leaves nothing behind in the
    // state.
    in(4);
    out(4);
    EXPECT_EQ(state(), engine::Json::array({0, 0, 0, 0}));
    in(order[0]);
    in(order[1]);
    // in() would wait a full second and miss the gap between the win being marked and the results
    // taking clicks; 0.31 s lands inside it, and the 0.4 s below goes past its end.
    click(LensPuzzle::OutLook(order[2]), 0.31);
    EXPECT_TRUE(done(kWin)) << "marked at the end of the last lens's swing";
    EXPECT_FALSE(flag(LensPuzzle::kEyepieceArea, "input")) << "its handlers run 0.3 s later";
    EXPECT_TRUE(locked());
    h->advance(0.4);
    EXPECT_TRUE(takes(LensPuzzle::kEyepieceArea));
    EXPECT_TRUE(takes(LensPuzzle::kStashPhoto));
    EXPECT_DOUBLE_EQ(num(LensPuzzle::kMark, "alpha"), 1);
    EXPECT_FALSE(locked());
    EXPECT_EQ(state(), engine::Json::array({1, 1, 1, 0}));
    TearDown();
  } while (std::next_permutation(order.begin(), order.end()));
}

// The lenses still move after the win, and state and hint follow them, but the event once done is
// not taken back when the set stops being the winning one.
TEST_F(Eyepiece, AfterTheWinALensTakenOutChangesTheStateAndTheHintButNotTheWin) {
  playable();
  for (int i : {1, 2, 3}) in(i);
  h->advance(1);
  ASSERT_TRUE(done(kWin));
  out(2);
  EXPECT_EQ(state(), engine::Json::array({1, 0, 1, 0}));
  EXPECT_EQ(hint(), LensPuzzle::OutLook(2));
  EXPECT_TRUE(done(kWin));
}

TEST_F(Eyepiece, TheResultsComeOneByOneOrBothAtTheClose) {
  for (const bool by_close : {false, true}) {
    SCOPED_TRACE(by_close ? "closed at once" : "taken by clicks");
    playable();
    for (int i : {1, 2, 3}) in(i);
    h->advance(1);
    // Closing with both results untouched must hand both over, or they would be lost along with
    // the eyepiece.
    if (by_close) {
      close();
      EXPECT_TRUE(done("get_stashphoto"));
      EXPECT_TRUE(done("get_unusualeyepiece"));
    } else {
      click(LensPuzzle::kStashPhoto, 1);
      // After one of the two results the eyepiece stays open and in the inventory; the second take
      // closes it and uses it up.
      EXPECT_EQ(shown(), "inv_complex_brokeneyepiece");
      EXPECT_EQ(count("inv_brokeneyepiece"), 1);
      click(LensPuzzle::kEyepieceArea, 1);
      EXPECT_EQ(shown(), "");
    }
    EXPECT_EQ(count("inv_stashphoto"), 1);
    EXPECT_EQ(count("inv_unusualeyepiece"), 1);
    EXPECT_EQ(count("inv_brokeneyepiece"), 0);
    TearDown();
  }
}

TEST_F(Eyepiece, AChapterLoadMidPuzzleDrawsTheLensesAndTheHintAndThePuzzleIsWonFromThere) {
  playable();
  in(1);
  // Lens 4 is a wrong one, so the puzzle is saved unsolved and the hint after the load has
  // something to point at.
  in(4);
  close();
  reload();
  open("brokeneyepiece");
  EXPECT_EQ(state(), engine::Json::array({1, 0, 0, 1}));
  EXPECT_DOUBLE_EQ(num(kPuzzle, "alpha"), 1) << "the parts' looks are replayed at the opening";
  EXPECT_FALSE(exists("obj_complex_brokeneyepiece"));
  EXPECT_FALSE(takes(LensPuzzle::OutLook(1)));
  EXPECT_TRUE(takes(LensPuzzle::InArea(1)));
  EXPECT_DOUBLE_EQ(num(LensPuzzle::Tint(4), "alpha"), 0.6);
  EXPECT_DOUBLE_EQ(num(LensPuzzle::Holder(4), "angle"), LensPuzzle::Angle(4));
  EXPECT_EQ(hint(), LensPuzzle::InArea(4));
  // From {1, 0, 0, 1}, taking 4 out and putting 2 and 3 in gives the winning {1, 1, 1, 0}.
  out(4);
  in(2);
  in(3);
  h->advance(1);
  EXPECT_TRUE(done(kWin));
  EXPECT_TRUE(takes(LensPuzzle::kStashPhoto));
}

TEST_F(Eyepiece, AWonPuzzleIsShownWonAfterAChapterLoad) {
  playable();
  for (int i : {1, 2, 3}) in(i);
  h->advance(1);
  // Mixes the two ways of collecting: the photo by a click, the other result by the close. The
  // load must then neither bring the eyepiece back nor hand a result over twice.
  click(LensPuzzle::kStashPhoto, 1);
  close();
  EXPECT_TRUE(done("get_unusualeyepiece"));
  reload();
  EXPECT_EQ(count("inv_stashphoto"), 1);
  EXPECT_EQ(count("inv_unusualeyepiece"), 1);
  EXPECT_EQ(count("inv_brokeneyepiece"), 0);
}

TEST_F(Eyepiece, ADamagedSavedStateIsAllLensesOutWithOneLogLine) {
  // Three kinds of damage: not an array, a lens value other than 0 or 1, and three lenses instead
  // of four.
  for (const engine::Json& bad : {engine::Json("junk"), engine::Json::array({1, 0, 2, 0}), engine::Json::array({1, 1, 1})}) {
    SCOPED_TRACE(bad.dump());
    playable();
    close();
    // Written after the close and before the reload, so that the load reads the damaged value.
    saved_record(kWin)["state"] = bad;
    reload();
    open("brokeneyepiece");
    EXPECT_EQ(state(), engine::Json::array({0, 0, 0, 0}));
    EXPECT_TRUE(h->log_has("win_brokeneyepiece: the saved state cannot be used"));
    EXPECT_TRUE(takes(LensPuzzle::OutLook(1)));
    // The parts are still in, so the hint follows the rule for wrong lenses: with all four out, 3
    // is the highest that belongs in.
    EXPECT_EQ(hint(), LensPuzzle::OutLook(3));
    TearDown();
  }
}

// The glass is the part left out. After the load the two used places must be gone and their looks
// drawn, while the puzzle stays hidden until the glass completes the set, just as in unbroken
// play.
TEST_F(Eyepiece, AChapterLoadWithTwoPartsInDrawsTheEyepieceAsPlayLeftIt) {
  prepare();
  thread();
  photo();
  close();
  reload();
  EXPECT_EQ(count("inv_lvl4thread"), 0);
  EXPECT_EQ(count("inv_photowithsecret"), 0);
  open("brokeneyepiece");
  EXPECT_FALSE(exists(kThreadPlace));
  EXPECT_FALSE(exists(kPhotoPlace));
  EXPECT_DOUBLE_EQ(num("spr_complex_brokeneyepiece_photo", "alpha"), 1);
  EXPECT_EQ(func("anm_complex_brokeneyepiece_sidepiece"), "func_thread_use");
  EXPECT_TRUE(exists("obj_complex_brokeneyepiece"));
  EXPECT_DOUBLE_EQ(num(kPuzzle, "alpha"), 0);
  glass();
  EXPECT_DOUBLE_EQ(num(kPuzzle, "alpha"), 1);
  EXPECT_FALSE(exists("obj_complex_brokeneyepiece"));
}

}  // namespace
}  // namespace brokeneyepiece_test
}  // namespace console_test
