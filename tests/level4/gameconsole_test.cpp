// The game console: its cover, batteries and button in either order, and the golem game on its
// screen: the four stages won by drags and a click, the misses, Reset and Skip of every stage,
// the saved state checked where it is read, and a chapter load mid-game drawing the stage as
// play left it.
#include <functional>

#include "level4/console_fixture.hpp"

namespace console_test {
namespace gameconsole_test {
namespace {

using game::GolemGame;

// Plays the console's golem game through its inventory window: prepare() boots and opens the
// console with both parts in the bag, playable() puts them in, and the stage helpers build on each
// other to reach a given stage by real drags. Progress is checked both in the saved record's state
// and in the pictures on screen, because a load must rebuild the second from the first. The table
// tests boot a game per row and end it with TearDown before the next. Reset and Skip are called on
// the game object itself, not through a button.
constexpr const char* kWin = "win_gameconsole";
constexpr const char* kCoverClick = "obj_complex_gameconsole_clk_openconsolecover";
constexpr const char* kBatteriesPlace = "obj_complex_gameconsole_use_batteries";
constexpr const char* kButtonPlace = "obj_complex_gameconsole_use_gameconsolebutton";
constexpr const char* kNotice = "obj_complex_gameconsole_needbutton";

struct Console : Composites4 {
  GolemGame& golem() { return inv().golem(); }
  // Both parts are taken before the window opens, since the tests drop them from the bag; neither
  // is put in yet, so the golem game stays hidden.
  void prepare() {
    boot();
    take("get_gameconsole");
    take("get_batteries");
    take("get_gameconsolebutton");
    open("gameconsole");
  }
  // The console with both parts in and the game on its first stage.
  void playable() {
    // The batteries go first: dropped on the closed console they open the cover too, so no click
    // on it is needed.
    prepare();
    drop("inv_batteries", kBatteriesPlace);
    drop("inv_gameconsolebutton", kButtonPlace);
  }
  // The saved pair of stage and step flags. The number of flags goes with the stage: one in stage
  // 1, two in stage 2, three in stage 3 and five, one per stone, in stage 4, so [2,[1,0]] is stage
  // 2 with the bird done.
  engine::Json state() { return record(kWin)["state"]; }
  // The wait has to cover the move and what follows it, as the next helper drags or clicks at
  // once. A failed ASSERT returns from piece() only, so a caller such as stage3() still goes on to
  // its next move.
  void piece(const std::string& object, const std::string& place, double then = 5) {
    ASSERT_TRUE(h->drag(object, place)) << object << " on " << place;
    h->advance(then);
  }
  void stage1() { piece(GolemGame::kSaw, GolemGame::kSawPlace); }
  void bird() { piece(GolemGame::kStone2, GolemGame::kStone2Place); }
  // The order matters: the big stone takes no click until the bird step is done, and that click
  // ends the stage.
  void stage2() {
    bird();
    click(GolemGame::kBigStone);
  }
  void seesaw1() { piece(GolemGame::kStone3, GolemGame::kStone3Place1); }
  void seesaw2() { piece(GolemGame::kStone3, GolemGame::kStone3Place2); }
  // The same stone makes both seesaw moves, and its second place is refused before the first; the
  // log, which takes no input at the stage's start, comes last.
  void stage3() {
    seesaw1();
    seesaw2();
    piece(GolemGame::kLog, GolemGame::kLogPlace);
  }
  void stone(int n) { piece(GolemGame::Stone4(n), GolemGame::kStonesPlace); }
  // Counts on a game fresh from playable(), at stage 1: to_stage(3) runs stage1() and stage2(),
  // and to_stage(1) does nothing.
  void to_stage(int stage) {
    if (stage > 1) stage1();
    if (stage > 2) stage2();
    if (stage > 3) stage3();
  }
  // The end that a win by play and a win by Skip share: the game's object is gone and the lock is
  // off, but the control is still to be taken.
  void won_look() {
    EXPECT_TRUE(done(kWin));
    EXPECT_FALSE(exists(GolemGame::kGame));
    EXPECT_DOUBLE_EQ(num(GolemGame::kWinScreen, "scale_y"), 1.02);
    EXPECT_TRUE(takes(GolemGame::kControlArea));
    EXPECT_TRUE(flag(GolemGame::kControlSparkle, "visible"));
    EXPECT_FALSE(locked());
  }
};

TEST_F(Console, OpeningBeforeThePartsWritesTheStartStateAndShowsNoFrame) {
  prepare();
  EXPECT_EQ(state(), engine::Json::array({1, engine::Json::array({0})}));
  EXPECT_EQ(record(kWin)["skip"], 0);
  EXPECT_FALSE(golem().shown);
  EXPECT_DOUBLE_EQ(num(GolemGame::Screen(1), "alpha"), 0);
  // The close button stands apart while the console is open and goes back after it.
  EXPECT_DOUBLE_EQ(num(game::IntComplexInvImpl::kCloseButton, "x"), 380);
  EXPECT_DOUBLE_EQ(num(game::IntComplexInvImpl::kCloseButton, "y"), -330);
  close();
  take("get_brokeneyepiece");
  open_window("brokeneyepiece");
  EXPECT_DOUBLE_EQ(num(game::IntComplexInvImpl::kCloseButton, "x"), 340);
  EXPECT_DOUBLE_EQ(num(game::IntComplexInvImpl::kCloseButton, "y"), -195);
}

TEST_F(Console, ThePartsGoInInEitherOrderAndTheSecondStartsTheGame) {
  struct Case {
    const char* what;
    std::function<void(Console&)> play;
    bool notice_opened;
  };
  const Case cases[] = {
      {"cover, batteries, button",
       [](Console& t) {
         t.click(kCoverClick);
         EXPECT_TRUE(t.done("clk_openconsolecover"));
         EXPECT_TRUE(t.takes(kBatteriesPlace));
         t.drop("inv_batteries", kBatteriesPlace);
         // The notice asks for the button, so it opens when the batteries are in without it; the
         // row that starts with the button expects it to stay at scale 0.
         EXPECT_DOUBLE_EQ(t.num(kNotice, "scale_y"), 1);
         EXPECT_FALSE(t.golem().shown);
         t.drop("inv_gameconsolebutton", kButtonPlace);
       },
       true},
      {"batteries on the closed console, then the button",
       [](Console& t) {
         t.drop("inv_batteries", kBatteriesPlace, 0.2);
         EXPECT_TRUE(t.locked()) << "the cover and the batteries run under one lock";
         t.h->advance(5);
         EXPECT_TRUE(t.done("clk_openconsolecover"));
         EXPECT_FALSE(t.exists(kCoverClick));
         t.drop("inv_gameconsolebutton", kButtonPlace);
       },
       true},
      {"button, then batteries",
       [](Console& t) {
         t.drop("inv_gameconsolebutton", kButtonPlace);
         EXPECT_DOUBLE_EQ(t.num(kNotice, "scale_y"), 0);
         t.drop("inv_batteries", kBatteriesPlace);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    prepare();
    c.play(*this);
    EXPECT_TRUE(done("use_batteries"));
    EXPECT_TRUE(done("use_gameconsolebutton"));
    EXPECT_FALSE(exists(kNotice)) << "the notice goes once both parts are in";
    EXPECT_DOUBLE_EQ(num(GolemGame::Screen(1), "alpha"), 1);
    EXPECT_TRUE(takes(GolemGame::Screen(1)));
    EXPECT_TRUE(golem().shown) << "the frame shows for the game";
    EXPECT_EQ(count("inv_batteries"), 0);
    EXPECT_EQ(count("inv_gameconsolebutton"), 0);
    EXPECT_EQ(star("gameconsole"), 0);
    EXPECT_FALSE(locked());
    // Ends this row's game before the next boot. gtest calls TearDown once more after the test
    // body, so it must bear a second call in a row.
    TearDown();
  }
}

TEST_F(Console, TheFourStagesAreWonAndTheGolemControlTaken) {
  playable();
  stage1();
  EXPECT_EQ(state(), engine::Json::array({2, engine::Json::array({0, 0})}));
  // Passes if the first screen is gone or is there without input; flag() is read only when the
  // object exists.
  EXPECT_FALSE(exists(GolemGame::Screen(1)) && flag(GolemGame::Screen(1), "input"));
  EXPECT_TRUE(takes(GolemGame::Screen(2)));
  EXPECT_FALSE(takes(GolemGame::kBigStone)) << "the big stone waits for the bird";
  bird();
  EXPECT_EQ(state(), engine::Json::array({2, engine::Json::array({1, 0})}));
  EXPECT_TRUE(takes(GolemGame::kBigStone));
  click(GolemGame::kBigStone);
  EXPECT_EQ(state(), engine::Json::array({3, engine::Json::array({0, 0, 0})}));
  seesaw1();
  // The first seesaw move shifts the two platforms by 70 in opposite directions: from 68 to -2 and
  // from -5 to 65, the start values being those the Reset test expects.
  EXPECT_DOUBLE_EQ(num(GolemGame::kPlatform1, "y"), -2);
  EXPECT_DOUBLE_EQ(num(GolemGame::kPlatform2, "y"), 65);
  seesaw2();
  EXPECT_DOUBLE_EQ(num(GolemGame::kStone3, "angle"), 3.14);
  piece(GolemGame::kLog, GolemGame::kLogPlace);
  EXPECT_EQ(state(), engine::Json::array({4, engine::Json::array({0, 0, 0, 0, 0})}));
  EXPECT_EQ(func(GolemGame::kGolemAnim), GolemGame::kStage4Func);
  // The stones go onto the golem in any order; the fifth starts the win.
  for (int n : {3, 1, 5, 2}) stone(n);
  EXPECT_FALSE(done(kWin));
  stone(4);
  won_look();
  EXPECT_FALSE(golem().shown);
  EXPECT_EQ(h->get("/noskipgames/win_gameconsole"), 1);
  click(GolemGame::kControlArea);
  EXPECT_TRUE(done("get_golemcontrol"));
  EXPECT_EQ(count("inv_golemcontrol"), 1);
  EXPECT_EQ(count("inv_gameconsole"), 0);
  EXPECT_EQ(shown(), "");
}

TEST_F(Console, AMissSendsThePieceBackAndChangesNothing) {
  struct Case {
    const char* what;
    int stage;
    const char* piece;
    const char* at;
    bool drop_sound;
  };
  // The third row uses a real place too early: the first seesaw step is not done, so the drop
  // counts as a miss. The stones of stage 4 are expected to make no drop sound.
  const Case cases[] = {
      {"the saw beside its place", 1, GolemGame::kSaw, GolemGame::kSaw, true},
      {"the stone on the big stone", 2, GolemGame::kStone2, GolemGame::kBigStone, true},
      {"the seesaw's second place before the first", 3, GolemGame::kStone3, GolemGame::kStone3Place2, true},
      {"a stone beside the golem", 4, "spr_complex_gameconsole_4_item_2", GolemGame::kSawHolder, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    playable();
    to_stage(c.stage);
    const engine::Json before = state();
    // The parent is compared as well as the state, so a piece left hanging elsewhere in the scene
    // is caught.
    const std::string parent = scene().parent_of(c.piece);
    h->drag(c.piece, c.at);
    h->advance(0.1);
    EXPECT_EQ(bbt(), "bbt_wrongapply");
    EXPECT_EQ(playing("aud_mmg_golem_drop"), c.drop_sound);
    h->advance(2);
    EXPECT_EQ(state(), before);
    EXPECT_EQ(scene().parent_of(c.piece), parent);
    EXPECT_FALSE(locked());
    TearDown();
  }
}

TEST_F(Console, ResetUndoesTheStageOnScreenOnly) {
  struct Case {
    const char* what;
    int stage;
    std::function<void(Console&)> act;
    engine::Json after;
    std::function<void(Console&)> expect;
  };
  // Reset clears the flags and keeps the stage number: with the bird done, [2,[1,0]] becomes
  // [2,[0,0]], not [1,[0]]. The rows that make no move check that a Reset at a stage's start
  // leaves the state as it was.
  const Case cases[] = {
      {"stage 1", 1, [](Console&) {}, engine::Json::array({1, engine::Json::array({0})}),
       [](Console& t) { EXPECT_TRUE(t.takes(GolemGame::kSaw)); }},
      {"stage 2 before the bird", 2, [](Console&) {}, engine::Json::array({2, engine::Json::array({0, 0})}),
       [](Console&) {}},
      {"stage 2 after the bird", 2, [](Console& t) { t.bird(); }, engine::Json::array({2, engine::Json::array({0, 0})}),
       [](Console& t) {
         EXPECT_TRUE(t.takes(GolemGame::kStone2));
         EXPECT_DOUBLE_EQ(t.num(GolemGame::kStone2, "x"), 158);
         // With the bird undone the big stone must stop taking clicks again, or the stage could be
         // ended without it.
         EXPECT_FALSE(t.takes(GolemGame::kBigStone));
         EXPECT_TRUE(t.takes(GolemGame::kStone2Place));
       }},
      {"stage 3 after both seesaw moves", 3,
       [](Console& t) {
         t.seesaw1();
         t.seesaw2();
       },
       engine::Json::array({3, engine::Json::array({0, 0, 0})}),
       [](Console& t) {
         EXPECT_DOUBLE_EQ(t.num(GolemGame::kPlatform1, "y"), 68);
         EXPECT_DOUBLE_EQ(t.num(GolemGame::kPlatform2, "y"), -5);
         EXPECT_DOUBLE_EQ(t.num(GolemGame::kGolem, "x"), -200);
         EXPECT_DOUBLE_EQ(t.num(GolemGame::kStone3, "x"), 205);
         EXPECT_TRUE(t.takes(GolemGame::kStone3Place1));
         EXPECT_FALSE(t.takes(GolemGame::kLog));
       }},
      {"stage 4 with two stones on the golem", 4,
       [](Console& t) {
         t.stone(2);
         t.stone(5);
       },
       engine::Json::array({4, engine::Json::array({0, 0, 0, 0, 0})}),
       [](Console& t) {
         for (int n : {2, 5}) {
           EXPECT_TRUE(t.takes(GolemGame::Stone4(n)));
           EXPECT_DOUBLE_EQ(t.num(GolemGame::GolemStone(n), "alpha"), 0);
         }
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    playable();
    to_stage(c.stage);
    c.act(*this);
    golem().Reset();
    h->advance(2);
    EXPECT_EQ(state(), c.after);
    EXPECT_FALSE(locked());
    c.expect(*this);
    TearDown();
  }
}

TEST_F(Console, SkipFromAnyStageStoresTheFinishedStateAtOnceAndWinsWithoutTheAchievement) {
  for (int stage = 1; stage <= 4; ++stage) {
    SCOPED_TRACE("stage " + std::to_string(stage));
    playable();
    to_stage(stage);
    // Stage 3 is skipped half-way, with the platforms already moved, so Skip is also tried from a
    // state other than a stage's start.
    if (stage == 3) seesaw1();
    golem().Skip();
    // Read before any time passes: the skip mark and the finished state, stage 4 with all five
    // flags, are stored at once whatever the stage, while the lock stays on until the win has
    // played out.
    EXPECT_EQ(record(kWin)["skip"], 1);
    EXPECT_EQ(state(), engine::Json::array({4, engine::Json::array({1, 1, 1, 1, 1})}));
    EXPECT_TRUE(locked());
    h->advance(1);
    EXPECT_TRUE(locked()) << "the lock holds to the win";
    h->advance(20);
    won_look();
    EXPECT_FALSE(h->get("/noskipgames").contains(kWin));
    TearDown();
  }
}

TEST_F(Console, AChapterLoadMidGameDrawsTheStageAsPlayLeftItAndTheGameGoesOnToTheWin) {
  struct Case {
    const char* what;
    std::function<void(Console&)> play;
    std::function<void(Console&)> expect;
  };
  const Case cases[] = {
      {"after the bird", [](Console& t) { t.to_stage(2); t.bird(); },
       [](Console& t) {
         EXPECT_FALSE(t.exists(GolemGame::Screen(1)));
         EXPECT_TRUE(t.takes(GolemGame::kBigStone));
         EXPECT_FALSE(t.takes(GolemGame::kStone2));
       }},
      {"after the seesaw's first move", [](Console& t) { t.to_stage(3); t.seesaw1(); },
       [](Console& t) {
         EXPECT_DOUBLE_EQ(t.num(GolemGame::kPlatform1, "y"), -2);
         EXPECT_DOUBLE_EQ(t.num(GolemGame::kPlatform2, "y"), 65);
         EXPECT_DOUBLE_EQ(t.num(GolemGame::kStone3, "x"), 48);
         EXPECT_DOUBLE_EQ(t.num(GolemGame::kStone3, "y"), 44);
         EXPECT_DOUBLE_EQ(t.num(GolemGame::kGolem, "x"), -22);
         EXPECT_DOUBLE_EQ(t.num(GolemGame::kGolem, "y"), -47);
       }},
      {"after the seesaw's second move", [](Console& t) { t.to_stage(3); t.seesaw1(); t.seesaw2(); },
       [](Console& t) {
         EXPECT_DOUBLE_EQ(t.num(GolemGame::kStone3, "x"), -161);
         EXPECT_DOUBLE_EQ(t.num(GolemGame::kStone3, "angle"), 3.14);
         EXPECT_DOUBLE_EQ(t.num(GolemGame::kGolem, "x"), 49);
         EXPECT_TRUE(t.takes(GolemGame::kLog));
       }},
      {"with three stones on the golem", [](Console& t) { t.to_stage(4); t.stone(1); t.stone(4); t.stone(5); },
       [](Console& t) {
         EXPECT_EQ(t.func(GolemGame::kGolemAnim), GolemGame::kStage4Func);
         EXPECT_DOUBLE_EQ(t.num(GolemGame::GolemStone(4), "alpha"), 1);
         EXPECT_FALSE(t.takes(GolemGame::Stone4(4)));
         EXPECT_TRUE(t.takes(GolemGame::Stone4(2)));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    playable();
    c.play(*this);
    const engine::Json before = state();
    close();
    reload();
    open("gameconsole");
    EXPECT_EQ(state(), before);
    EXPECT_TRUE(golem().shown);
    c.expect(*this);
    // The game goes on from there to its win.
    const int stage = before[0].get<int>();
    // The flags belong to the saved stage. After the first seesaw move they are [1,0,0], so only
    // the second move and the log are played.
    const engine::Json flags = before[1];
    if (stage == 2) click(GolemGame::kBigStone);
    if (stage <= 3) {
      // stage < 3 is tested first: after the bird the flags are stage 2's, and their 1 must not be
      // taken for a seesaw move already made.
      if (stage < 3 || flags[0] == 0) seesaw1();
      if (stage < 3 || flags[1] == 0) seesaw2();
      piece(GolemGame::kLog, GolemGame::kLogPlace);
    }
    // From an earlier stage all five stones are to go. With stones 1, 4 and 5 on, the flags are
    // [1,0,0,1,1], so only 2 and 3 are dragged.
    for (int n = 1; n <= 5; ++n)
      if (stage < 4 || flags[n - 1] == 0) stone(n);
    won_look();
    TearDown();
  }
}

TEST_F(Console, AWonGameIsShownWonAfterAChapterLoad) {
  playable();
  golem().Skip();
  h->advance(20);
  close();
  EXPECT_TRUE(done("get_golemcontrol")) << "the close hook hands the control over";
  EXPECT_EQ(count("inv_golemcontrol"), 1);
  // The control was handed over at the close, so the load must neither give a second one nor bring
  // the console back.
  reload();
  EXPECT_EQ(count("inv_golemcontrol"), 1);
  EXPECT_EQ(count("inv_gameconsole"), 0);
}

TEST_F(Console, ADamagedSavedStateIsTheStartStateWithOneLogLine) {
  // In turn: not a list at all, a stage outside 1 to 4, too few flags for stage 2, and a flag that
  // is neither 0 nor 1.
  const engine::Json damaged[] = {"junk", engine::Json::array({5, engine::Json::array({0})}),
                                  engine::Json::array({2, engine::Json::array({1})}),
                                  engine::Json::array({3, engine::Json::array({0, 2, 0})})};
  for (const engine::Json& bad : damaged) {
    SCOPED_TRACE(bad.dump());
    playable();
    close();
    // Planted between the close and the load, so that the opening after the load is what meets the
    // damaged state.
    saved_record(kWin)["state"] = bad;
    reload();
    open("gameconsole");
    EXPECT_EQ(state(), engine::Json::array({1, engine::Json::array({0})}));
    EXPECT_TRUE(h->log_has("win_gameconsole: the saved state cannot be used"));
    EXPECT_TRUE(takes(GolemGame::kSaw));
    EXPECT_FALSE(locked());
    // The start state put in its place must be playable as well: winning stage 1 moves it on to 2.
    stage1();
    EXPECT_EQ(state()[0], 2);
    TearDown();
  }
}

TEST_F(Console, ClosingMidGameHidesTheFrameAndKeepsTheState) {
  playable();
  stage1();
  close();
  EXPECT_FALSE(golem().shown);
  EXPECT_EQ(state()[0], 2);
  open("gameconsole");
  EXPECT_TRUE(golem().shown);
  EXPECT_TRUE(takes(GolemGame::Screen(2)));
}

TEST_F(Console, AChapterLoadWithOnePartInDrawsTheConsoleAsPlayLeftIt) {
  struct Case {
    const char* what;
    const char* event;
    const char* item;
    const char* place;
    std::function<void(Console&)> expect;
  };
  const Case cases[] = {
      {"the batteries in", "use_batteries", "inv_batteries", kBatteriesPlace,
       [](Console& t) {
         EXPECT_FALSE(t.exists("anm_complex_gameconsole_cover"));
         EXPECT_DOUBLE_EQ(t.num(kNotice, "scale_y"), 1);
         EXPECT_EQ(t.star("gameconsole"), 1) << "the button is still to go in";
       }},
      {"the button in", "use_gameconsolebutton", "inv_gameconsolebutton", kButtonPlace,
       [](Console& t) {
         EXPECT_DOUBLE_EQ(t.num(kNotice, "scale_y"), 0);
         EXPECT_TRUE(t.exists(kCoverClick));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // One part goes in without the other, so the game has not started, and the frame and first
    // screen stay hidden after the load as well.
    prepare();
    drop(c.item, c.place);
    close();
    reload();
    EXPECT_EQ(count(c.item), 0);
    open("gameconsole");
    EXPECT_TRUE(done(c.event));
    EXPECT_FALSE(exists(c.place));
    EXPECT_FALSE(golem().shown);
    EXPECT_DOUBLE_EQ(num(GolemGame::Screen(1), "alpha"), 0);
    c.expect(*this);
    TearDown();
  }
}

TEST_F(Console, ACallWithABadArgumentIsOneLogLineAndNoMove) {
  playable();
  to_stage(4);
  const engine::Json before = state();
  // Stones are numbered 1 to 5: 9 is out of range, "two" is not a number, and the last call has no
  // argument at all.
  call("complex_gameconsole_FindStone", {9}, 1);
  call("complex_gameconsole_FindStone", {"two"}, 1);
  call("complex_gameconsole_StartDrag", {}, 1);
  EXPECT_TRUE(h->log_has("complex_gameconsole_FindStone: "));
  EXPECT_TRUE(h->log_has("complex_gameconsole_StartDrag: "));
  EXPECT_EQ(state(), before);
  EXPECT_FALSE(locked());
  // A proper drag still works afterwards; stone 1 sets the flag at index 0.
  stone(1);
  EXPECT_EQ(state()[1][0], 1);
}

}  // namespace
}  // namespace gameconsole_test
}  // namespace console_test
