// The forklift: the start look, presses with their turns, steps and pushes, the dead-cell blink and
// reset, Reset, Skip, the win by play and what it changes in the square, the hover glows, saved
// boards checked on load, re-entry and chapter loads, and the replay under "secret".
#include <gtest/gtest.h>

#include <numbers>

#include "chapter/hover_fades.hpp"
#include "engine/media.hpp"
#include "engine/services.hpp"
#include "engine/timers.hpp"
#include "game/services/minigame_frame.hpp"
#include "game/content/menu/rm_extra/rm_extra.hpp"
#include "game/core/common.hpp"
#include "game/widgets/int_dialog_secretroom.hpp"
#include "game/core/saved_state.hpp"
#include "level2/forkliftcontrol_fixture.hpp"

namespace forkliftcontrol_test {
namespace {

using forklifttest::BoardWith;
using forklifttest::Forklift;
using game::ForkliftBoard;
using game::MgForkliftcontrol;
using game::YardCell;
using M = MgForkliftcontrol;

constexpr double kPi = std::numbers::pi;
constexpr int kUp = ForkliftBoard::kUp, kRight = ForkliftBoard::kRight, kDown = ForkliftBoard::kDown,
              kLeft = ForkliftBoard::kLeft;
constexpr std::array<bool, 4> kAllOpen{true, true, true, true};

bool RunOp(Forklift& t, game::MiniGameFrame::PuzzleOp op) { return t.services().minigame().RunPuzzleOp(op); }

// The win's second of waiting with the buttons down, then the win marked and the way back into the
// square, changed; a skipped win leaves out the no-skip entry, and both unlock the replay.
void ExpectWonIntoTheSquare(Forklift& t, bool skipped) {
  EXPECT_FALSE(t.takes_input(M::kButtons));
  EXPECT_FALSE(t.done("win_forkliftcontrol"));
  EXPECT_TRUE(t.locked());
  t.advance(1);
  EXPECT_TRUE(t.done("win_forkliftcontrol"));
  t.advance(1.5);
  EXPECT_EQ(t.room_on_screen(), M::kHostRoom);
  t.expect_square_changed(true);
  EXPECT_EQ(t.h->get("/noskipgames/win_forkliftcontrol"), skipped ? engine::Json() : engine::Json(1));
  EXPECT_EQ(t.h->get("/playedgames/win_forkliftcontrol"), 1);
  EXPECT_FALSE(t.locked());
}

TEST_F(Forklift, TheFirstEntryShowsTheStartYardWithEveryWayOpen) {
  start();
  ASSERT_EQ(room_on_screen(), M::kName);
  EXPECT_EQ(record()["start"], 1);
  EXPECT_EQ(record()["skip"], 0);
  EXPECT_EQ(record()["state"], ForkliftBoard::Start().Write());
  EXPECT_EQ(board().facing(), kRight);
  EXPECT_NEAR(num(M::kForklift, "angle"), 0, 1e-12);
  expect_lights(kAllOpen);
  expect_drawn();
  EXPECT_TRUE(takes_input(M::kButtons));
  EXPECT_FALSE(locked());
  EXPECT_TRUE(sound_plays("assets/levels/level2/audio/env/aud_mg_forkliftcontrol_env"));
  EXPECT_TRUE(sound_plays("assets/levels/common/audio/aud_ho_mg_scare_mus"));
  EXPECT_EQ(common().GetPrevRoom(), std::optional<std::string>(M::kHostRoom));
  // The hint leads to the game's gate in the square until the win.
  const game::HintRecord& hint = tables().hint.at("win_forkliftcontrol");
  EXPECT_EQ(hint.type, "win");
  EXPECT_EQ(hint.room, M::kHostRoom);
  EXPECT_EQ(hint.zz, M::kName);
  EXPECT_EQ(hint.zz_gate, M::kHostGate);
  // The drawn obstacles stand on the yard's obstacle cells, one on each.
  for (int r = 1; r <= ForkliftBoard::kRows; ++r)
    for (int c = 1; c <= ForkliftBoard::kCols; ++c) {
      const std::string o = "spr_forkliftcontrol_obstacle_" + std::to_string(r) + "_" + std::to_string(c);
      const bool obstacle = ForkliftBoard::Start().At({r, c}) == ForkliftBoard::kObstacle;
      ASSERT_EQ(exists(o), obstacle) << o;
      if (!obstacle) continue;
      EXPECT_EQ(E().scene().field_position(o).x, M::CellCentre({r, c}).x) << o;
      EXPECT_EQ(E().scene().field_position(o).y, M::CellCentre({r, c}).y) << o;
    }
}

TEST_F(Forklift, APressTurnsTheForkliftThenStepsAndTheLightsFollow) {
  start();
  // Down from facing right: a turn of 0.2 s, a slide of 0.3 s, the lights, the lock off.
  ASSERT_TRUE(click(M::Button(kDown)));
  EXPECT_TRUE(locked());
  EXPECT_EQ(board().facing(), kDown);
  EXPECT_EQ(board().Forklift(), (YardCell{5, 3})) << "the step waits for the turn";
  // Nothing else moves while the press runs: the lock covers the buttons, and a call is refused.
  EXPECT_FALSE(h->run("click " + M::Button(kLeft)).ok());
  game().PressButton(kLeft);
  game().Reset();
  EXPECT_TRUE(h->log_has("mg_forkliftcontrol.PressButton: a move is under way"));
  EXPECT_TRUE(h->log_has("mg_forkliftcontrol.Reset: a move is under way"));
  EXPECT_EQ(board().facing(), kDown);
  advance(0.21);
  EXPECT_EQ(board().Forklift(), (YardCell{6, 3}));
  advance(0.15);
  const double y = num(M::kForklift, "y");
  EXPECT_GT(y, M::CellCentre({5, 3}).y);
  EXPECT_LT(y, M::CellCentre({6, 3}).y);
  advance(0.3);
  EXPECT_FALSE(locked());
  expect_drawn();
  // An obstacle below: down is dark and takes no clicks.
  expect_lights({true, true, false, true});
  game().PressButton(kDown);
  EXPECT_TRUE(h->log_has("mg_forkliftcontrol.PressButton: direction 3 is blocked"));
  EXPECT_EQ(board().Forklift(), (YardCell{6, 3}));
  EXPECT_FALSE(locked());
  // The same way twice: the second press steps at once, without a turn.
  press(kLeft);
  ASSERT_TRUE(click(M::Button(kLeft)));
  EXPECT_EQ(board().Forklift(), (YardCell{6, 1}));
  advance(0.5);
  EXPECT_FALSE(locked());
  // The board's edge on the left.
  expect_lights({true, true, true, false});
  expect_drawn();
}

TEST_F(Forklift, TheForkliftTurnsTheShorterWay) {
  struct Case {
    int facing, dir;
    double from, to;
  };
  const Case cases[] = {
      {kDown, kRight, -kPi / 2, 0},   {kRight, kDown, 0, -kPi / 2},       {kRight, kLeft, 0, kPi},
      {kUp, kDown, kPi / 2, 3 * kPi / 2}, {kLeft, kUp, kPi, kPi / 2},     {kUp, kRight, kPi / 2, 0},
      {kLeft, kDown, kPi, 3 * kPi / 2},
  };
  start();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "facing " << c.facing << ", pressed " << c.dir);
    h->vy_global()["progress"]["std"]["win_forkliftcontrol"]["state"] = BoardWith({5, 3}, {3, 3}, {2, 7}, c.facing).Write();
    reload();
    ASSERT_EQ(room_on_screen(), M::kName);
    ASSERT_TRUE(click(M::Button(c.dir)));
    advance(0.1);
    EXPECT_NEAR(num(M::kForklift, "angle"), (c.from + c.to) / 2, 0.06);
    advance(0.09);
    EXPECT_NEAR(num(M::kForklift, "angle"), c.to, 0.06);
    advance(0.6);
    EXPECT_FALSE(locked());
  }
  EXPECT_EQ(M::ShorterTurn(3 * kPi / 2, 0), (std::array<double, 2>{-kPi / 2, 0}));
  EXPECT_EQ(M::ShorterTurn(0, kPi), (std::array<double, 2>{0, kPi}));
}

TEST_F(Forklift, AGreenBoxPushedOntoADeadCellBlinksAndTheYardResets) {
  start();
  press_all({kLeft, kUp, kUp});
  EXPECT_EQ(board().Forklift(), (YardCell{3, 2}));
  ASSERT_TRUE(click(M::Button(kRight)));
  advance(0.55);
  // The push is stored; the box blinks under the lock.
  EXPECT_EQ(board().Box(1), (YardCell{3, 4}));
  EXPECT_TRUE(locked());
  advance(0.2);
  EXPECT_LT(num(M::BoxPicture(1), "alpha"), 0.2);
  advance(0.2);
  EXPECT_GT(num(M::BoxPicture(1), "alpha"), 0.8);
  advance(0.6);
  // The blink is over: the forklift and the green box fade out, the blue one stays.
  EXPECT_TRUE(locked());
  advance(0.15);
  EXPECT_GT(num(M::kForklift, "alpha"), 0.2);
  EXPECT_LT(num(M::kForklift, "alpha"), 0.8);
  EXPECT_EQ(num(M::BoxPicture(2), "alpha"), 1);
  advance(0.2);
  // Back on the start cells, facing right, fading in.
  EXPECT_EQ(record()["state"], ForkliftBoard::Start().Write());
  EXPECT_EQ(record()["skip"], 0);
  EXPECT_LT(num(M::kForklift, "alpha"), 0.8);
  EXPECT_TRUE(locked());
  advance(0.3);
  EXPECT_FALSE(locked());
  expect_drawn();
  expect_lights(kAllOpen);
}

TEST_F(Forklift, TwoBoxesInARowMoveTogetherOrBlockTheWay) {
  // Up from row 6 with the boxes on rows 5 and 4: both move, one box sound.
  start(Forklift::Unwon(BoardWith({6, 2}, {5, 2}, {4, 2}, kUp)));
  ASSERT_TRUE(click(M::Button(kUp)));
  auto box_sounds = [this] {
    int n = 0;
    for (const auto& s : E().sound().playing())
      if (s.path.find("aud_mg_forkliftcontrol_object_") != std::string::npos) ++n;
    return n;
  };
  EXPECT_EQ(box_sounds(), 1);
  EXPECT_EQ(board().Box(1), (YardCell{4, 2}));
  EXPECT_EQ(board().Box(2), (YardCell{3, 2}));
  EXPECT_EQ(board().Forklift(), (YardCell{5, 2}));
  advance(0.5);
  EXPECT_FALSE(locked());
  expect_drawn();
  // A plain step plays no box sound.
  advance(2);
  press(kDown);
  EXPECT_EQ(box_sounds(), 0);
  // Two boxes against the obstacle on row 4, column 5: right is dark.
  h->vy_global()["progress"]["std"]["win_forkliftcontrol"]["state"] = BoardWith({4, 2}, {4, 3}, {4, 4}).Write();
  reload();
  expect_lights({true, false, true, true});
  expect_drawn();
}

TEST_F(Forklift, ResetTakesBackOnlyWhatMoved) {
  start();
  // The start yard facing right: nothing to do, the input is free at once.
  ASSERT_TRUE(RunOp(*this, game::MiniGameFrame::PuzzleOp::Reset));
  EXPECT_FALSE(locked());
  EXPECT_TRUE(h->log_has("mg_forkliftcontrol.Reset: the yard stands as it starts"));
  // The start cells facing up: a turn to the right in 0.3 s, nothing fades.
  h->vy_global()["progress"]["std"]["win_forkliftcontrol"]["state"] = BoardWith({5, 3}, {3, 3}, {2, 7}, kUp).Write();
  reload();
  ASSERT_TRUE(RunOp(*this, game::MiniGameFrame::PuzzleOp::Reset));
  EXPECT_TRUE(locked());
  EXPECT_EQ(board().facing(), kRight);
  advance(0.15);
  EXPECT_NEAR(num(M::kForklift, "angle"), kPi / 4, 0.03);
  for (const std::string& o : {std::string(M::kForklift), M::BoxPicture(1), M::BoxPicture(2)})
    EXPECT_EQ(num(o, "alpha"), 1) << o;
  advance(0.17);
  EXPECT_FALSE(locked());
  expect_drawn();
  // Moved pieces fade out, come back on their start cells and fade in; the dark lights come up.
  press_all({kDown, kLeft, kLeft});
  ASSERT_EQ(num(M::Light(kLeft), "alpha"), 0);
  ASSERT_TRUE(RunOp(*this, game::MiniGameFrame::PuzzleOp::Reset));
  advance(0.16);
  EXPECT_EQ(num(M::Light(kLeft), "alpha"), 1);
  EXPECT_LT(num(M::kForklift, "alpha"), 0.8);
  EXPECT_EQ(num(M::BoxPicture(1), "alpha"), 1);
  advance(0.2);
  EXPECT_EQ(record()["state"], ForkliftBoard::Start().Write());
  EXPECT_TRUE(locked());
  advance(0.3);
  EXPECT_FALSE(locked());
  expect_drawn();
}

TEST_F(Forklift, SkipFromTheStartWinsWithoutTheNoSkipEntryAndUnlocksTheReplay) {
  start();
  lay_out_the_square();
  ASSERT_TRUE(RunOp(*this, game::MiniGameFrame::PuzzleOp::Skip));
  EXPECT_EQ(record()["skip"], 1);
  EXPECT_TRUE(locked());
  advance(0.15);
  for (const std::string& o : {std::string(M::kForklift), M::BoxPicture(1), M::BoxPicture(2)})
    EXPECT_LT(num(o, "alpha"), 0.8) << o;
  advance(0.2);
  EXPECT_EQ(record()["state"], ForkliftBoard::Solved().Write());
  advance(0.3);
  ExpectWonIntoTheSquare(*this, true);
}

TEST_F(Forklift, SkipWithTheForkliftOnItsSolvedCellOnlyTurnsIt) {
  start(Forklift::Unwon(BoardWith({5, 8}, {3, 3}, {2, 7}, kUp)));
  ASSERT_TRUE(RunOp(*this, game::MiniGameFrame::PuzzleOp::Skip));
  advance(0.15);
  EXPECT_NEAR(num(M::kForklift, "angle"), kPi / 4, 0.03);
  EXPECT_EQ(num(M::kForklift, "alpha"), 1);
  EXPECT_LT(num(M::BoxPicture(1), "alpha"), 0.8);
  EXPECT_LT(num(M::BoxPicture(2), "alpha"), 0.8);
  advance(2.5);
  EXPECT_TRUE(done("win_forkliftcontrol"));
  EXPECT_EQ(record()["skip"], 1);
}

TEST_F(Forklift, TheShortestRunOfPressesWinsAndChangesTheSquare) {
  start();
  lay_out_the_square();
  const std::vector<int> run = forklifttest::ShortestWin();
  ASSERT_EQ(run.size(), 77u);
  for (std::size_t i = 0; i + 1 < run.size(); ++i) press(run[i]);
  EXPECT_FALSE(done("win_forkliftcontrol"));
  ASSERT_TRUE(click(M::Button(run.back())));
  advance(0.6);
  EXPECT_TRUE(board().Won());
  ExpectWonIntoTheSquare(*this, false);
}

TEST_F(Forklift, TheHoverGlowFadesForwardFromWhereverItStands) {
  start();
  chaptertest::ExpectHoverFades(*this, M::Focus(kLeft), [this](bool in) {
    game().FocusButton(kLeft, in);
    EXPECT_EQ(E().cursors().current(), in ? game::CURSOR_HAND : game::CURSOR_DEFAULT);
  });
}

TEST_F(Forklift, ASavedBoardThatIsNoYardStartsOverWithOneLogLine) {
  start();
  press(kDown);
  const std::string line = "win_forkliftcontrol: the saved state cannot be used";
  const engine::Json bad[] = {
      "yard",
      engine::Json::array(),
      {ForkliftBoard::Start().Write()[0]},
      {ForkliftBoard::Start().Write()[0], 9},
      [] {
        engine::Json v = ForkliftBoard::Start().Write();
        v[0][0][7] = 0;  // an obstacle gone
        return v;
      }(),
      [] {
        engine::Json v = ForkliftBoard::Start().Write();
        v[0][7][10] = 2;  // a second green box
        return v;
      }(),
  };
  for (const engine::Json& state : bad) {
    SCOPED_TRACE(state.dump().substr(0, 60));
    h->vy_global()["progress"]["std"]["win_forkliftcontrol"]["state"] = state;
    const long before = log_count(line);
    reload();
    ASSERT_EQ(room_on_screen(), M::kName);
    EXPECT_EQ(log_count(line), before + 1);
    EXPECT_EQ(record()["state"], ForkliftBoard::Start().Write());
    expect_drawn();
    EXPECT_FALSE(locked());
  }
}

TEST_F(Forklift, AnEntryFinishesWhatASaveInTheMiddleOfAStepLeft) {
  // A box stored on a dead cell: the blink and the reset play at the entry.
  start(Forklift::Unwon(BoardWith({3, 3}, {3, 4}, {2, 7})));
  EXPECT_TRUE(locked());
  advance(1.8);
  EXPECT_FALSE(locked());
  EXPECT_EQ(record()["state"], ForkliftBoard::Start().Write());
  expect_drawn();
  // Both boxes stored on their goals with the win undone: the entry wins.
  h->vy_global()["progress"]["std"]["win_forkliftcontrol"]["state"] = BoardWith({5, 8}, {5, 9}, {5, 10}).Write();
  reload();
  advance(1.2);
  EXPECT_TRUE(done("win_forkliftcontrol"));
  EXPECT_EQ(h->get("/noskipgames/win_forkliftcontrol"), 1);
  advance(1.5);
  EXPECT_EQ(room_on_screen(), M::kHostRoom);
}

// What the scene shows of the game: each piece's place, angle and alpha, each light and button.
engine::Json Look(Forklift& t) {
  engine::Json look = engine::Json::object();
  for (const std::string& o : {std::string(M::kForklift), M::BoxPicture(1), M::BoxPicture(2)})
    for (const char* p : {"x", "y", "angle", "alpha"}) look[o][p] = t.prop(o, p);
  for (int dir = 1; dir <= 4; ++dir) {
    look[M::Light(dir)] = t.prop(M::Light(dir), "alpha");
    look[M::Button(dir)] = t.takes_input(M::Button(dir));
  }
  look["buttons"] = t.takes_input(M::kButtons);
  look["locked"] = t.locked();
  return look;
}

TEST_F(Forklift, LeavingAndComingBackOrAChapterLoadShowsTheYardAsPlayed) {
  start();
  press_all({kDown, kLeft, kLeft, kUp});
  const engine::Json played = record()["state"];
  const engine::Json live = Look(*this);
  ASSERT_EQ(board().facing(), kUp);
  ASSERT_TRUE(click(M::kExitGate));
  advance(1.5);
  ASSERT_EQ(room_on_screen(), M::kHostRoom);
  // The skip recharge left to run is kept for the next visit.
  const engine::Json share = record()["skiptimer"];
  ASSERT_TRUE(share.is_number());
  common().GotoRoom(M::kName);
  advance(1.5);
  ASSERT_EQ(room_on_screen(), M::kName);
  EXPECT_EQ(record()["state"], played);
  EXPECT_EQ(record()["skiptimer"], share);
  EXPECT_EQ(Look(*this), live);
  reload();
  ASSERT_EQ(room_on_screen(), M::kName);
  EXPECT_EQ(record()["state"], played);
  EXPECT_EQ(Look(*this), live);
  expect_drawn();
  EXPECT_FALSE(done("win_forkliftcontrol"));
}

TEST_F(Forklift, AChapterLoadChangesTheSquareOnlyOnceTheGameIsWon) {
  for (const bool won : {false, true}) {
    SCOPED_TRACE(won ? "won" : "started");
    start(won ? forklifttest::kDone : Forklift::Unwon(ForkliftBoard::Start()), "rm_reception");
    lay_out_the_square();
    common().GotoRoom(M::kHostRoom);
    advance(1.5);
    ASSERT_EQ(room_on_screen(), M::kHostRoom);
    expect_square_changed(won);
    if (!won) {
      common().GotoRoom(M::kName);
      advance(1.5);
      EXPECT_TRUE(takes_input(M::kButtons));
      expect_lights(kAllOpen);
    }
    h = std::make_unique<harness::Harness>();
  }
}

TEST_F(Forklift, AReplayFromTheExtrasRoomStartsFreshAndEndsInTheResultWindow) {
  start();
  ASSERT_TRUE(RunOp(*this, game::MiniGameFrame::PuzzleOp::Skip));
  advance(4);
  ASSERT_TRUE(done("win_forkliftcontrol"));
  advance(10);
  const engine::Json story = record(), played = h->get("/playedgames"), noskip = h->get("/noskipgames");
  to_extras();
  auto enter_replay = [this] { Forklift::enter_replay("mg", "forkliftcontrol", M::kName); };
  auto expect_start_look = [this] {
    EXPECT_EQ(record("secret")["state"], ForkliftBoard::Start().Write());
    EXPECT_EQ(record("secret")["start"], 1);
    EXPECT_EQ(record("secret")["skip"], 0);
    expect_drawn();
    expect_lights(kAllOpen);
    EXPECT_TRUE(takes_input(M::kButtons));
    EXPECT_TRUE(takes_input(M::kExitGate));
    EXPECT_FALSE(locked());
  };
  enter_replay();
  expect_start_look();
  EXPECT_FALSE(exists("int_button_skip") && takes_input("int_button_skip"));
  const engine::Handler* enter = E().scene().handler(E().scene().find(M::kExitGate), "enter");
  ASSERT_NE(enter, nullptr);
  EXPECT_EQ(enter->call.rfind("rm_extra.GateMouseEnter('forkliftcontrol_neararchive'", 0), 0u) << enter->call;
  // Play, a Reset, and the shortest run to the win.
  press_all({kDown, kLeft});
  ASSERT_TRUE(RunOp(*this, game::MiniGameFrame::PuzzleOp::Reset));
  advance(0.7);
  EXPECT_EQ(record("secret")["state"], ForkliftBoard::Start().Write());
  for (int dir : forklifttest::ShortestWin()) press(dir);
  advance(1.5);
  EXPECT_EQ(record("secret")["done"], 1);
  EXPECT_EQ(room_on_screen(), M::kName);
  EXPECT_TRUE(prop(game::IntDialogSecretroom::kObject, "visible") == true);
  EXPECT_FALSE(takes_input(M::kExitGate));
  EXPECT_FALSE(E().timers().playing(game::RmExtra::kChallengeTimer));
  EXPECT_EQ(record(), story);
  EXPECT_EQ(h->get("/playedgames"), played);
  EXPECT_EQ(h->get("/noskipgames"), noskip);
  EXPECT_TRUE(h->vy_global()["replay_time"].contains("win_forkliftcontrol"));
  // The next replay begins afresh.
  leave_replay();
  enter_replay();
  expect_start_look();
}

}  // namespace
}  // namespace forkliftcontrol_test
