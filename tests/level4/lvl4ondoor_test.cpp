// The mansion door lock: the keyholes linked to their keys, the key parts' travel, the profiles
// that fit, the turn codes by quarter turns, the win back outside the mansion, Reset and Skip.
#include <gtest/gtest.h>

#include "chapter/hover_fades.hpp"
#include "level4/lvl4ondoor_fixture.hpp"

namespace lvl4ondoor_test {
namespace {

using lvl4ondoortest::DoorLock;
using lvl4ondoortest::M;
using lvl4ondoortest::Op;

TEST_F(DoorLock, AKeyholeLinksOnlyToItsOwnKey) {
  start();
  ASSERT_EQ(state(), M::StartBoard());
  EXPECT_FALSE(takes_input(M::Key1(1))) << "no key takes a click before a keyhole is chosen";
  // A wrong key drops the selection and links nothing; the next key click does nothing.
  click_path(1, 1);
  EXPECT_EQ(game().selected(), 1);
  EXPECT_EQ(alpha(M::KeyholeMark(1)), 1);
  click_path(2, 2);
  EXPECT_EQ(game().selected(), 0);
  EXPECT_EQ(alpha(M::KeyholeMark(1)), 0);
  EXPECT_EQ(state(), M::StartBoard());
  EXPECT_FALSE(takes_input(M::Key1(1)));
  // The selected keyhole clicked again drops the selection; another moves it.
  click_path(1, 2);
  click_path(1, 2);
  EXPECT_EQ(game().selected(), 0);
  click_path(1, 2);
  click_path(1, 3);
  EXPECT_EQ(game().selected(), 3);
  EXPECT_EQ(alpha(M::KeyholeMark(2)), 0);
  click_path(2, 5);
  EXPECT_EQ(state(), engine::Json::array({1, engine::Json::array({0, 0, 1})}));
  EXPECT_EQ(alpha(M::Line(3)), 1);
  // A linked keyhole and its key take no clicks.
  EXPECT_FALSE(takes_input(M::Keyhole1(3)));
  click_path(1, 1);
  EXPECT_FALSE(takes_input(M::Key1(5)));
  EXPECT_TRUE(takes_input(M::Key1(1)));
  click_path(2, 1);
  click_path(1, 2);
  click_path(2, 3);
  advance(0.5);
  EXPECT_EQ(state(), M::Stage2Start());
  EXPECT_NEAR(alpha(M::kGlow), M::kGlowOn, 1e-9);
  EXPECT_FALSE(takes_input(M::Stage(1)));
  EXPECT_TRUE(takes_input(M::Stage(2)));
  EXPECT_FALSE(locked());
}

TEST_F(DoorLock, AKeyPartTravelsUpAndDownAndTheFloatingKeyFollows) {
  start({{"win_lvl4ondoor", DoorLock::Unwon(M::Stage2Start())}});
  // From depth 2 with the direction +1: 3, 2, 1, 0, 1.
  const std::vector<int> travel{3, 2, 1, 0, 1};
  for (int want : travel) {
    click_part(1);
    EXPECT_EQ(game().Depth(1), want);
    EXPECT_NEAR(num(M::Valve(1), "angle"), M::ValveAngle(want), 1e-9);
  }
  EXPECT_EQ(state()[2], engine::Json::array({1, 2, 2, 2}));
  EXPECT_TRUE(game().anim_key());
  E().dev().synthetic_move({100.7, 200.2});
  advance(0.1);
  EXPECT_EQ(num(M::kKeyFly, "x"), 100);
  EXPECT_EQ(num(M::kKeyFly, "y"), 200);
  EXPECT_GT(alpha(M::kKeyFly), 0.5);
  E().dev().synthetic_move({700, 200});
  advance(0.1);
  EXPECT_EQ(num(M::kKeyFly, "x"), M::kRest.x);
  EXPECT_EQ(num(M::kKeyFly, "y"), M::kRest.y);
}

TEST_F(DoorLock, TheFollowRectangleHoldsItsBounds) {
  struct Case {
    engine::Point cursor, want;
  };
  const std::vector<Case> cases{{{-76, 28}, {-76, 28}},   {{494, 594}, {494, 594}}, {{494.9, 594.9}, {494, 594}},
                                {{-76.5, 300}, M::kRest}, {{495, 300}, M::kRest},   {{300, 27.9}, M::kRest},
                                {{300, 595}, M::kRest}};
  for (const Case& c : cases) {
    const engine::Point got = M::FollowPoint(c.cursor);
    EXPECT_EQ(got.x, c.want.x) << c.cursor.x << "," << c.cursor.y;
    EXPECT_EQ(got.y, c.want.y) << c.cursor.x << "," << c.cursor.y;
  }
}

TEST_F(DoorLock, OnlyTheKeyholesProfileInsertsTheKey) {
  start({{"win_lvl4ondoor", DoorLock::Unwon(M::Stage2Start())}});
  set_profile(1);
  EXPECT_EQ(state()[2], engine::Json::array({2, 1, 0, 1}));
  for (int wrong : {2, 3}) {
    insert(wrong);
    EXPECT_EQ(game().Inserted(), 0) << wrong;
  }
  insert(1);
  EXPECT_EQ(game().Inserted(), 1);
  EXPECT_EQ(state()[3], 1);
  EXPECT_EQ(num(M::kKey, "x"), 233);
  EXPECT_NEAR(num(M::kKey, "angle"), -0.75, 1e-9);
  EXPECT_EQ(alpha(M::kKey), 1);
  EXPECT_EQ(alpha(M::kHand), 0);
  for (int i = 1; i <= M::kKeyholes; ++i) EXPECT_FALSE(takes_input(M::Keyhole2(i))) << i;
  EXPECT_FALSE(takes_input(M::kHand));
}

TEST_F(DoorLock, ATurnWithNoKeyInsertedDoesNothing) {
  start({{"win_lvl4ondoor", DoorLock::Unwon(M::Stage2Start())}});
  const engine::Json before = state();
  game().TurnKey(1);
  advance(1);
  EXPECT_EQ(state(), before);
  EXPECT_FALSE(locked());
  EXPECT_TRUE(h->log_has("mg_lvl4ondoor.TurnKey: no key is inserted, the turn is ignored"));
}

// Quarter turns on a keyhole: the counter, the turns of the part in work and the key's angle.
TEST_F(DoorLock, TheKeyTurnsByQuarterTurnsIntoItsCode) {
  struct Turn {
    int dir, counter, turns;  // after the turn: the counter and the turns of the part then in work
  };
  struct Case {
    int keyhole;
    std::vector<Turn> turns;
  };
  const std::vector<Case> cases{
      // Keyhole 1: -1 (light 1), -1, then a wrong +1 costs part 2 only, then -1 x 3, +1 x 2.
      {1, {{-1, 2, 0}, {-1, 2, -1}, {1, 2, 0}, {-1, 2, -1}, {-1, 2, -2}, {-1, 3, 0}, {1, 3, 1}, {1, 4, 0}}},
      // Keyhole 2: +1, +1, then four in the minus direction run on into part 3.
      {2, {{1, 1, 1}, {1, 2, 0}, {-1, 2, -1}, {-1, 2, -2}, {-1, 3, 0}, {-1, 4, 0}}},
      // Keyhole 3: -1, -1, the third completes part 2, then +1.
      {3, {{-1, 1, -1}, {-1, 2, 0}, {-1, 3, 0}, {1, 4, 0}}},
  };
  for (const Case& c : cases) {
    start({{"win_lvl4ondoor", DoorLock::Unwon(M::Stage2Start())}});
    set_profile(c.keyhole);
    insert(c.keyhole);
    ASSERT_EQ(game().Inserted(), c.keyhole);
    for (std::size_t n = 0; n < c.turns.size(); ++n) {
      const Turn& t = c.turns[n];
      turn(t.dir);
      EXPECT_EQ(game().Counter(c.keyhole), t.counter) << c.keyhole << " turn " << n;
      if (t.counter < M::kOpen) {
        EXPECT_EQ(game().Turns(c.keyhole, t.counter), t.turns) << c.keyhole << " turn " << n;
        EXPECT_NEAR(num(M::kKeyPicture, "angle"), game().KeyAngle(c.keyhole), 1e-9) << c.keyhole << " turn " << n;
        for (int j = 1; j <= M::kCodeParts; ++j)
          EXPECT_EQ(alpha(M::Light(c.keyhole, j)), j < t.counter ? 1 : 0) << c.keyhole << " light " << j;
      }
    }
    // The column is open, the key back in the hand, the open keyhole takes no clicks.
    EXPECT_EQ(num(M::Column(c.keyhole), "x"), M::kColumnOpen);
    EXPECT_EQ(game().Inserted(), 0);
    EXPECT_TRUE(takes_input(M::kHand));
    EXPECT_FALSE(takes_input(M::Keyhole2(c.keyhole)));
    EXPECT_TRUE(game().anim_key());
    EXPECT_FALSE(locked());
  }
}

TEST_F(DoorLock, ThreeOpenColumnsWinAndOpenTheMansionDoor) {
  start();
  link_all();
  for (int i = 1; i <= M::kKeyholes; ++i) open_keyhole(i);
  // The win began 1.05 s after the last turn's click (the turn, the light, the column, the hand's
  // fade); the hand leaves in 1 s, the game ends 0.5 s later.
  EXPECT_TRUE(locked());
  EXPECT_FALSE(game().anim_key());
  advance(0.9);
  EXPECT_FALSE(done("win_lvl4ondoor"));
  advance(0.3);
  EXPECT_TRUE(done("win_lvl4ondoor"));
  EXPECT_EQ(record()["skip"], 0);
  EXPECT_EQ(h->get("/noskipgames")["win_lvl4ondoor"], 1);
  advance(1.5);
  EXPECT_EQ(room_on_screen(), M::kHostRoom);
  EXPECT_FALSE(locked());
}

TEST_F(DoorLock, SkipFromEitherStageEndsWonWithSkip) {
  struct Case {
    const char* what;
    engine::Json board;
  };
  const std::vector<Case> cases{
      {"stage 1, one link", engine::Json::array({1, engine::Json::array({0, 1, 0})})},
      {"stage 2, column 1 open, key in keyhole 2",
       DoorLock::Board2({{-1, -3, 2}, {2, -1, 0}, {0, 0, 0}}, {4, 2, 1}, {1, 0, 2, 0}, 2)},
  };
  for (const Case& c : cases) {
    start({{"win_lvl4ondoor", DoorLock::Unwon(c.board)}});
    ASSERT_TRUE(run(Op::Skip)) << c.what;
    EXPECT_EQ(record()["skip"], 1) << c.what;
    EXPECT_EQ(state()[1], M::SolvedBoard()[1]) << c.what;
    advance(1.2);
    for (int i = 1; i <= M::kKeyholes; ++i) {
      EXPECT_EQ(num(M::Column(i), "x"), M::kColumnOpen) << c.what << " column " << i;
      for (int j = 1; j <= M::kCodeParts; ++j) EXPECT_EQ(alpha(M::Light(i, j)), 1) << c.what << " light " << i << j;
    }
    advance(2.5);
    EXPECT_TRUE(done("win_lvl4ondoor")) << c.what;
    EXPECT_FALSE(h->get("/noskipgames").contains("win_lvl4ondoor")) << c.what;
    EXPECT_EQ(room_on_screen(), M::kHostRoom) << c.what;
  }
}

TEST_F(DoorLock, ResetGivesTheStartOfTheStageInPlay) {
  // Stage 1: the links go, `skip` 0.
  start({{"win_lvl4ondoor", DoorLock::Unwon(engine::Json::array({1, engine::Json::array({1, 1, 0})}))}});
  click_path(1, 3);
  ASSERT_TRUE(run(Op::Reset));
  advance(0.8);
  EXPECT_EQ(state(), M::StartBoard());
  EXPECT_EQ(game().selected(), 0);
  for (int i = 1; i <= M::kKeyholes; ++i) {
    EXPECT_EQ(alpha(M::Line(i)), 0) << i;
    EXPECT_TRUE(takes_input(M::Keyhole1(i))) << i;
  }
  EXPECT_FALSE(locked());
  // Stage 2: one column open, a key half-turned in another: the stage-2 start, the links stay.
  start({{"win_lvl4ondoor",
          DoorLock::Unwon(DoorLock::Board2({{-1, -3, 2}, {2, -1, 0}, {0, 0, 0}}, {4, 2, 1}, {1, 0, 2, 0}, 2))}});
  EXPECT_EQ(alpha(M::kKey), 1);
  ASSERT_TRUE(run(Op::Reset));
  advance(1.2);
  EXPECT_EQ(state(), M::Stage2Start());
  EXPECT_EQ(num(M::Column(1), "x"), 0);
  for (int i = 1; i <= M::kKeyholes; ++i) {
    EXPECT_EQ(alpha(M::Line(i)), 1);
    EXPECT_TRUE(takes_input(M::Keyhole2(i))) << i;
    for (int j = 1; j <= M::kCodeParts; ++j) EXPECT_EQ(alpha(M::Light(i, j)), 0) << i << j;
  }
  EXPECT_EQ(alpha(M::kHand), 1);
  EXPECT_FALSE(takes_input(M::kKey));
  EXPECT_FALSE(locked());
}

TEST_F(DoorLock, TheHoverGlowsFadeByTheWayLeft) {
  start();
  chaptertest::ExpectHoverFades(*this, M::KeyholeFocus(2), [this](bool in) { game().FocusKeyhole(1, 2, in ? 1 : 0); });
  chaptertest::ExpectHoverFades(*this, M::KeyFocus(4), [this](bool in) { game().FocusKeyhole(2, 4, in ? 1 : 0); });
  chaptertest::ExpectHoverFades(*this, M::ButtonFocus(1), [this](bool in) { game().FocusKeyButton(1, in ? 1 : 0); });
}

// A saved board the game cannot draw is the start board again, with one log line.
TEST_F(DoorLock, ADamagedBoardIsTheStartAgain) {
  const std::vector<engine::Json> bad{
      engine::Json::array({3, engine::Json::array({0, 0, 0})}),
      engine::Json::array({1, engine::Json::array({0, 2, 0})}),
      engine::Json::array({1}),
      "a board",
      DoorLock::Board2({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, {1, 1, 5}, {2, 2, 2, 2}, 0),
      DoorLock::Board2({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, {1, 1, 1}, {2, 2, 4, 2}, 0),
      DoorLock::Board2({{1, 0, 0}, {0, 0, 0}, {0, 0, 0}}, {1, 1, 1}, {2, 2, 2, 2}, 0),
      DoorLock::Board2({{-1, -3, 2}, {0, 0, 0}, {0, 0, 0}}, {4, 1, 1}, {2, 1, 0, 1}, 1),
      DoorLock::Board2({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, {1, 1, 1}, {2, 2, 2, 2}, 2),
  };
  for (const engine::Json& board : bad) {
    start({{"win_lvl4ondoor", DoorLock::Unwon(board)}});
    EXPECT_EQ(game().StageNow(), 1) << board.dump();
    EXPECT_TRUE(takes_input(M::Stage(1))) << board.dump();
    EXPECT_FALSE(locked()) << board.dump();
  }
}

}  // namespace
}  // namespace lvl4ondoor_test
