// The shooting game: the targets' uncover lists and cracks, the decoy's reset, the six real hits
// and the win with the escape video and the burnt gun, Reset and Skip, the swaying slab, the saved
// board read back on entry and at a chapter load, and the replay under "secret".
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input.hpp"
#include "engine/services.hpp"
#include "game/services/minigame_frame.hpp"
#include "game/services/sound.hpp"
#include "game/services/videos.hpp"
#include "game/widgets/int_dialog_secretroom.hpp"
#include "game/widgets/int_inventory.hpp"
#include "game/core/saved_state.hpp"
#include "level2/shot_fixture.hpp"
#include "menu/extras_fixture.hpp"

namespace shot_test {
namespace {

using engine::Json;
using game::MgShot;
using shottest::Shot;
using Targets = std::vector<int>;

// The road's gun leads into the game: its first entry marks the win started and writes the start
// board; its exit leads back to the road, whose gate leads in again.
TEST_F(Shot, TheRoadsGunLeadsIntoTheGameAndItsGateBackIn) {
  h->add_fresh_profile();
  store_events(DoneBefore("use_lvl2gun"), MgShot::kHostRoom);
  enter_chapter();
  advance(1);
  ASSERT_TRUE(drag("inv_lvl2gun", "obj_neartown_use_lvl2gun"));
  advance(3);
  ASSERT_EQ(room_on_screen(), MgShot::kName);
  EXPECT_EQ(record()["start"], 1);
  EXPECT_EQ(record()["done"], 0);
  EXPECT_EQ(state(), shottest::kStartState);
  EXPECT_FALSE(locked());
  expect_start_look();
  shoot(1);
  ASSERT_TRUE(click(MgShot::kExitGate));
  advance(1.5);
  ASSERT_EQ(room_on_screen(), MgShot::kHostRoom);
  ASSERT_TRUE(click(MgShot::kHostGate));
  advance(1.5);
  ASSERT_EQ(room_on_screen(), MgShot::kName);
  EXPECT_EQ(holes(), Targets{1});
}

// Each real target's hit from the start look: what comes up and which cracks show.
TEST_F(Shot, EachRealHitUncoversItsListInOrderAndShowsItsCracks) {
  struct Case {
    const char* what;
    Targets before;   // real targets hit first, in this order
    int target;       // the hit checked
    Targets uncovered;  // targets that fade in, in the order they are made clickable
    Targets up;       // targets up after the hit
    std::vector<int> cracks;
  };
  const Case cases[] = {
      {"1 from the start", {}, 1, {2, 9, 17}, {2, 6, 7, 8, 9, 17}, {1, 2, 3}},
      {"6 from the start", {}, 6, {5}, {1, 5, 7, 8}, {15}},
      {"2 after 1", {1}, 2, {3, 10, 11}, {3, 6, 7, 8, 9, 10, 11, 17}, {1, 2, 3, 4, 5, 6}},
      {"3 after 1, 2: target 2 stays down", {1, 2}, 3, {4, 12, 14}, {4, 6, 7, 8, 9, 10, 11, 12, 14, 17},
       {1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {"5 after 6", {6}, 5, {4, 16, 18}, {1, 4, 7, 8, 16, 18}, {12, 13, 14, 15}},
      {"4 after 6, 5: target 3 comes up, 5 stays down", {6, 5}, 4, {3, 13, 15}, {1, 3, 7, 8, 13, 15, 16, 18},
       {9, 10, 11, 12, 13, 14, 15}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    start_shot();
    for (int k : c.before) shoot(k);
    const int shots = 6 - static_cast<int>(c.before.size());
    ASSERT_FALSE(locked());
    ASSERT_TRUE(click(MgShot::Target(c.target)));
    EXPECT_TRUE(locked());
    EXPECT_FALSE(takes_input(MgShot::Target(c.target)));
    // The shot lands at once: the hole and the bullet fade, the shot plays at its point.
    const engine::Point p = MgShot::ShotPoint(c.target);
    EXPECT_EQ(num(MgShot::kShotAnim, "x"), p.x - MgShot::kShotOffset);
    EXPECT_EQ(num(MgShot::kShotAnim, "y"), p.y);
    advance(0.2);
    EXPECT_GT(num(MgShot::Hole(c.target), "alpha"), 0.5);
    EXPECT_LT(num(MgShot::Bullet(shots), "alpha"), 0.5);
    EXPECT_EQ(state()[0], shots) << "the bullet counts after 0.3 s";
    advance(0.15);
    EXPECT_EQ(state()[0], shots - 1);
    EXPECT_EQ(state()[1][static_cast<std::size_t>(c.target - 1)], 1);
    for (int u : c.uncovered) {
      EXPECT_TRUE(takes_input(MgShot::Target(u))) << u;
      EXPECT_LT(num(MgShot::Target(u), "alpha"), 0.9) << "fading in: " << u;
    }
    EXPECT_TRUE(locked()) << "the win test follows 0.3 s later";
    advance(0.4);
    EXPECT_FALSE(locked());
    EXPECT_EQ(up(), c.up);
    EXPECT_EQ(cracks(), c.cracks);
    for (int k = 1; k <= MgShot::kCracks; ++k) {
      const bool on = std::find(c.cracks.begin(), c.cracks.end(), k) != c.cracks.end();
      EXPECT_EQ(shot().crack_shown(k), on) << "crack " << k;
    }
  }
}

// A crack shared by two holes fades in once: the second hole leaves it as it stands.
TEST_F(Shot, ASharedCrackFadesInOnlyOnce) {
  start_shot();
  shoot(1);
  ASSERT_TRUE(click(MgShot::Target(2)));
  advance(0.32);
  EXPECT_EQ(num(MgShot::Crack(3), "alpha"), 1) << "crack 3 stays shown";
  EXPECT_LT(num(MgShot::Crack(4), "alpha"), 0.5) << "crack 4 fades in";
  // A real target already up is not faded in again: target 3 shows after 2, target 4's hit leaves it.
  advance(0.5);
  shoot(6);
  shoot(5);
  ASSERT_TRUE(click(MgShot::Target(4)));
  advance(0.32);
  EXPECT_EQ(num(MgShot::Target(3), "alpha"), 1);
}

TEST_F(Shot, SixRealHitsWinWithNoBulletToSpareAndPlayTheEscapeVideo) {
  start_shot();
  // The road's hint leads through the game's gate while it is unwon.
  const game::HintRecord& hint = tables().hint["win_shot"];
  EXPECT_EQ(hint.type, "win");
  EXPECT_EQ(hint.room, MgShot::kHostRoom);
  EXPECT_EQ(hint.zz, MgShot::kName);
  EXPECT_EQ(hint.zz_gate, MgShot::kHostGate);
  for (int k : {1, 6, 2, 5, 3}) shoot(k);
  EXPECT_EQ(state(), Json({1, {1, 1, 1, 0, 1, 1}, 0}));
  ASSERT_TRUE(click(MgShot::Target(4)));
  advance(0.65);
  EXPECT_EQ(state(), Json({0, {1, 1, 1, 1, 1, 1}, 0}));
  EXPECT_TRUE(locked());
  EXPECT_FALSE(takes_input(MgShot::kSlab));
  EXPECT_FALSE(done("win_shot"));
  advance(0.35);
  // The uncovered decoys and the overlay are gone.
  for (int n = 1; n <= MgShot::kTargets; ++n) EXPECT_EQ(num(MgShot::Target(n), "alpha"), 0) << n;
  EXPECT_EQ(num(MgShot::kInterface, "alpha"), 0);
  advance(0.7);
  EXPECT_TRUE(done("win_shot"));
  EXPECT_FALSE(locked());
  EXPECT_TRUE(has(MgShot::kBurntGun));
  auto* bar = E().modules().get<game::IntInventory>(game::IntInventory::kObject);
  ASSERT_NE(bar, nullptr);
  EXPECT_FALSE(bar->IsDraggable(MgShot::kBurntGun)) << "a composite item opens its close-up";
  EXPECT_EQ(h->get("/rooms_minibacks/rm_neartown"), 3);
  EXPECT_EQ(h->get("/noskipgames/win_shot"), 1);
  EXPECT_EQ(h->get("/playedgames/win_shot"), 1);
  for (const char* a : {"one_mg_without_skip", "one_mg_less_one_min"}) EXPECT_EQ(h->get(std::string("/achiev/") + a + "/count"), 1) << a;
  EXPECT_TRUE(E().video().playing(game::Videos::kVideoObject));
  EXPECT_TRUE(sound_plays(MgShot::kVideoMusic));
  EXPECT_EQ(room_on_screen(), MgShot::kName);
  advance(7.5);
  EXPECT_EQ(room_on_screen(), MgShot::kHostRoom);
  EXPECT_EQ(prop(MgShot::kName, "r"), 0) << "the scene is left black";
  EXPECT_TRUE(h->log_has("bbt_neartown_after_vid_escape"));
  // The road has lost its gate into the game and got the car.
  EXPECT_FALSE(exists(MgShot::kHostGate));
  EXPECT_EQ(prop(MgShot::kCar, "alpha"), 1);
  EXPECT_TRUE(takes_input(MgShot::kCar));
  EXPECT_TRUE(has(MgShot::kBurntGun));
}

// A decoy hit: the false hole at the decoy's place, its blink, and the whole board reset.
TEST_F(Shot, ADecoyHitShowsTheFalseHoleAtItsPlaceAndResetsTheBoard) {
  struct Case {
    const char* what;
    Targets before;  // real targets hit first
    int decoy;
  };
  const Case cases[] = {
      {"decoy 7, shown at start, as the first shot", {}, 7},
      {"decoy 8 after three real hits", {1, 6, 2}, 8},
      {"decoy 17, uncovered by target 1", {1}, 17},
      {"decoy 12 with five real targets down and one bullet left", {1, 6, 2, 5, 3}, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    start_shot();
    for (int k : c.before) shoot(k);
    const int shots = 6 - static_cast<int>(c.before.size());
    ASSERT_TRUE(up().end() != std::find(up().begin(), up().end(), c.decoy));
    ASSERT_TRUE(click(MgShot::Target(c.decoy)));
    const engine::Point p = MgShot::FalseHolePlace(c.decoy);
    EXPECT_EQ(num(MgShot::Hole(MgShot::kFalseHole), "x"), p.x);
    EXPECT_EQ(num(MgShot::Hole(MgShot::kFalseHole), "y"), p.y);
    advance(0.3);
    EXPECT_EQ(state()[0], shots - 1);
    EXPECT_EQ(state()[2], c.decoy);
    EXPECT_TRUE(playing("assets/levels/level2/audio/sfx/aud_mg_shot_wrong"));
    // The blink, begun with the false shot: out at 0.2 s, back at 0.4 s.
    advance(0.2);
    EXPECT_LT(num(MgShot::Hole(MgShot::kFalseHole), "alpha"), 0.15);
    advance(0.2);
    EXPECT_GT(num(MgShot::Hole(MgShot::kFalseHole), "alpha"), 0.85);
    // The reset: 0.8 s of blink, then 0.6 s with the lock held all through.
    advance(0.95);
    EXPECT_TRUE(locked());
    EXPECT_EQ(state()[2], c.decoy) << "the record keeps the false shot until the reset ends";
    advance(0.1);
    EXPECT_FALSE(locked());
    EXPECT_EQ(record()["state"], shottest::kStartState);
    EXPECT_EQ(record()["skip"], 0);
    expect_start_look();
    // The board plays again from the start.
    shoot(1);
    EXPECT_EQ(up(), (Targets{2, 6, 7, 8, 9, 17}));
  }
}

TEST_F(Shot, ResetBringsTheBoardBackAndBeforeAnyHitChangesNothing) {
  start_shot();
  ASSERT_TRUE(services().minigame().RunPuzzleOp(game::MiniGameFrame::PuzzleOp::Reset));
  EXPECT_FALSE(locked()) << "nothing to reset: the input is free at once";
  expect_start_look();

  shoot(1);
  shoot(2);
  ASSERT_TRUE(services().minigame().RunPuzzleOp(game::MiniGameFrame::PuzzleOp::Reset));
  EXPECT_TRUE(locked());
  advance(0.32);
  // The holes, the cracks, the uncovered targets are out and the bullets back.
  EXPECT_EQ(holes(), Targets{});
  EXPECT_EQ(cracks(), std::vector<int>{});
  EXPECT_EQ(bullets(), (Targets{1, 2, 3, 4, 5, 6}));
  for (int n : {3, 9, 10, 11, 17}) EXPECT_FALSE(takes_input(MgShot::Target(n))) << n;
  // Then target 1, shown at start, comes back.
  EXPECT_TRUE(takes_input(MgShot::Target(1)));
  EXPECT_LT(num(MgShot::Target(1), "alpha"), 0.5);
  advance(0.3);
  EXPECT_FALSE(locked());
  EXPECT_EQ(state(), shottest::kStartState);
  expect_start_look();
}

TEST_F(Shot, SkipPlaysOutTheTargetsLeftInOrderAndWinsWithoutTheNoSkipMark) {
  start_shot();
  shoot(1);
  shoot(6);
  ASSERT_TRUE(services().minigame().RunPuzzleOp(game::MiniGameFrame::PuzzleOp::Skip));
  EXPECT_EQ(record()["skip"], 1);
  EXPECT_TRUE(locked());
  // 2, 3, 4 and 5 in turn, 0.6 s each; no target is uncovered by the skip.
  for (int k : {2, 3, 4, 5}) {
    SCOPED_TRACE(k);
    EXPECT_NEAR(num(MgShot::kShotAnim, "x"), MgShot::ShotPoint(k).x - MgShot::kShotOffset, 1e-9);
    advance(0.32);
    EXPECT_GT(num(MgShot::Hole(k), "alpha"), 0.99);
    advance(0.3);
  }
  for (int n : {10, 11, 12, 13, 14, 15, 16, 18}) EXPECT_FALSE(takes_input(MgShot::Target(n))) << n;
  EXPECT_EQ(cracks().size(), 15u);
  EXPECT_EQ(state(), Json({0, {1, 1, 1, 1, 1, 1}, 0}));
  EXPECT_EQ(bullets(), Targets{});
  advance(1.1);
  EXPECT_TRUE(done("win_shot"));
  EXPECT_TRUE(h->get("/noskipgames/win_shot").is_null());
  EXPECT_EQ(h->get("/playedgames/win_shot"), 1);
  // Neither the win without skip nor the quick win counts.
  for (const char* a : {"one_mg_without_skip", "one_mg_less_one_min"})
    EXPECT_EQ(h->get(std::string("/achiev/") + a + "/count").get<int>(), 0) << a;
  EXPECT_TRUE(has(MgShot::kBurntGun));
}

// The look a stored board draws at a chapter load (before Open's win test), and what Open's win
// test then does with it.
// The game saved in the middle of a Skip: every target played out is stored with its bullet, so
// the player can go on with a bullet for every target still up.
TEST_F(Shot, AGameLeftInTheMiddleOfASkipKeepsABulletForEveryTargetStillUp) {
  start_shot();
  shoot(1);
  shoot(6);
  ASSERT_TRUE(services().minigame().RunPuzzleOp(game::MiniGameFrame::PuzzleOp::Skip));
  advance(0.7);  // targets 2 and 3 played out
  EXPECT_EQ(state(), Json({2, {1, 1, 1, 0, 0, 1}, 0}));
  reload();
  ASSERT_EQ(room_on_screen(), MgShot::kName);
  EXPECT_FALSE(locked());
  EXPECT_EQ(bullets(), (Targets{1, 2}));
  shoot(4);
  shoot(5, 0.6);
  advance(1.1);
  EXPECT_TRUE(done("win_shot"));
  EXPECT_TRUE(h->get("/noskipgames/win_shot").is_null()) << "a skipped game stays skipped";
}

TEST_F(Shot, AChapterLoadDrawsTheStoredBoardAndFinishesWhatItLeftHalfDone) {
  enum class Then { Play, ResetBoard, WinSequence };
  struct Case {
    const char* what;
    Json board;
    Targets up;  // at the entry
    Targets holes;
    std::vector<int> cracks;
    Targets bullets;
    Then then;
  };
  const Case cases[] = {
      {"three hits", {3, {1, 1, 0, 0, 0, 1}, 0}, {3, 5, 7, 8, 9, 10, 11, 17}, {1, 2, 6}, {1, 2, 3, 4, 5, 6, 15}, {1, 2, 3},
       Then::Play},
      {"three hits and a false shot", {2, {1, 1, 0, 0, 0, 1}, 10}, {3, 5, 7, 8, 9, 10, 11, 17}, {1, 2, 6, 7},
       {1, 2, 3, 4, 5, 6, 15}, {1, 2}, Then::ResetBoard},
      {"false shot 13 alone", {5, {0, 0, 0, 0, 0, 0}, 13}, {1, 6, 7, 8}, {7}, {}, {1, 2, 3, 4, 5}, Then::ResetBoard},
      {"all six hit, the win not marked", {0, {1, 1, 1, 1, 1, 1}, 0}, {7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18},
       {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, {}, Then::WinSequence},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    h->add_fresh_profile();
    auto events = DoneBefore("win_shot");
    events["win_shot"] = Unwon(c.board);
    store_events(events, MgShot::kName);
    ASSERT_TRUE(h->start_level(game::Level2::kName));
    advance(0.05);
    ASSERT_EQ(room_on_screen(), MgShot::kName);
    EXPECT_EQ(drawn_up(), c.up);
    EXPECT_EQ(holes(), c.holes);
    EXPECT_EQ(cracks(), c.cracks);
    EXPECT_EQ(bullets(), c.bullets);
    if (c.board[2] != 0) {
      const engine::Point p = MgShot::FalseHolePlace(c.board[2].get<int>());
      EXPECT_EQ(num(MgShot::Hole(MgShot::kFalseHole), "x"), p.x);
      EXPECT_EQ(num(MgShot::Hole(MgShot::kFalseHole), "y"), p.y);
    }
    advance(1.2);
    switch (c.then) {
      case Then::Play:
        EXPECT_FALSE(locked());
        EXPECT_EQ(state(), c.board);
        EXPECT_FALSE(takes_input(MgShot::Target(2)));
        shoot(3);
        EXPECT_EQ(state(), Json({2, {1, 1, 1, 0, 0, 1}, 0}));
        EXPECT_EQ(up(), (Targets{4, 5, 7, 8, 9, 10, 11, 12, 14, 17}));
        break;
      case Then::ResetBoard:
        EXPECT_TRUE(locked()) << "the blink and the reset";
        advance(1.0);
        EXPECT_FALSE(locked());
        EXPECT_EQ(state(), shottest::kStartState);
        expect_start_look();
        break;
      case Then::WinSequence:
        advance(1.2);
        EXPECT_TRUE(done("win_shot"));
        EXPECT_TRUE(has(MgShot::kBurntGun));
        advance(7.5);
        EXPECT_EQ(room_on_screen(), MgShot::kHostRoom);
        break;
    }
  }
}

// A board the game cannot use is replaced by the start state, with one log line.
TEST_F(Shot, ADamagedBoardStartsTheGameOverWithOneLogLine) {
  const Json boards[] = {
      "six",
      Json::array(),
      {7, {0, 0, 0, 0, 0, 0}, 0},         // more bullets than the gun holds
      {-1, {0, 0, 0, 0, 0, 0}, 0},
      {6, {0, 0, 0, 0, 0}, 0},            // five flags
      {6, {0, 0, 2, 0, 0, 0}, 0},         // a flag that is not 0 or 1
      {6, {0, 0, 0, 0, 0, 0}, 4},         // a real target as the false shot
      {6, {0, 0, 0, 0, 0, 0}, 19},
      {6.5, {0, 0, 0, 0, 0, 0}, 0},
      {6, {0, 0, 0, 0, 0, 0}, 0, 1},
  };
  for (const Json& board : boards) {
    SCOPED_TRACE(board.dump());
    fresh();
    start_shot({{"win_shot", Unwon(board, 1)}});
    ASSERT_EQ(room_on_screen(), MgShot::kName);
    EXPECT_EQ(state(), shottest::kStartState);
    EXPECT_EQ(record()["skip"], 0);
    EXPECT_EQ(log_count("win_shot: the saved state cannot be used"), 1);
    EXPECT_FALSE(locked());
    expect_start_look();
  }
}

TEST_F(Shot, LeavingInMidGameAndComingBackDrawsTheBoardFromTheRecord) {
  start_shot();
  shoot(1);
  shoot(2);
  ASSERT_TRUE(click(MgShot::kExitGate));
  advance(1.5);
  ASSERT_EQ(room_on_screen(), MgShot::kHostRoom);
  EXPECT_EQ(state(), Json({4, {1, 1, 0, 0, 0, 0}, 0}));
  EXPECT_FALSE(done("win_shot"));
  common().GotoRoom(MgShot::kName);
  advance(1.5);
  ASSERT_EQ(room_on_screen(), MgShot::kName);
  EXPECT_FALSE(locked());
  EXPECT_EQ(up(), (Targets{3, 6, 7, 8, 9, 10, 11, 17}));
  EXPECT_EQ(holes(), (Targets{1, 2}));
  EXPECT_EQ(cracks(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(bullets(), (Targets{1, 2, 3, 4}));
  // A chapter load draws the same.
  reload();
  ASSERT_EQ(room_on_screen(), MgShot::kName);
  EXPECT_EQ(up(), (Targets{3, 6, 7, 8, 9, 10, 11, 17}));
  EXPECT_EQ(holes(), (Targets{1, 2}));
  EXPECT_EQ(bullets(), (Targets{1, 2, 3, 4}));
}

// A chapter load replays the handlers of a started event too: an unwon game changes nothing.
TEST_F(Shot, AChapterLoadWithTheGameOnlyStartedLeavesTheRoadAndTheInventoryAlone) {
  start_shot({{"win_shot", Unwon({3, {1, 1, 0, 0, 0, 1}, 0})}}, MgShot::kHostRoom);
  ASSERT_EQ(room_on_screen(), MgShot::kHostRoom);
  EXPECT_TRUE(exists(MgShot::kHostGate));
  EXPECT_EQ(prop(MgShot::kCar, "alpha"), 0);
  EXPECT_FALSE(has(MgShot::kBurntGun));
  common().GotoRoom(MgShot::kName);
  advance(1.5);
  EXPECT_TRUE(prop(MgShot::kSlab, "input") == true);
  EXPECT_EQ(up(), (Targets{3, 5, 7, 8, 9, 10, 11, 17}));
}

// A game saved after the win but before the switch back: the scene comes up black, plays the
// escape video at once and returns; the road and the inventory are as the win left them.
TEST_F(Shot, AnEntryAfterTheWinPlaysTheEscapeVideoAndReturnsToTheRoad) {
  start_shot({{"win_shot", {{"done", 1}, {"start", 1}, {"skip", 0}, {"state", {0, {1, 1, 1, 1, 1, 1}, 0}}}}});
  EXPECT_EQ(prop(MgShot::kName, "r"), 0) << "entered black";
  EXPECT_TRUE(E().video().playing(game::Videos::kVideoObject));
  EXPECT_FALSE(prop(MgShot::kSlab, "input") == true);
  EXPECT_TRUE(has(MgShot::kBurntGun));
  advance(7.5);
  ASSERT_EQ(room_on_screen(), MgShot::kHostRoom);
  EXPECT_TRUE(h->log_has("bbt_neartown_after_vid_escape"));
  EXPECT_FALSE(exists(MgShot::kHostGate));
  EXPECT_EQ(prop(MgShot::kCar, "alpha"), 1);
  EXPECT_TRUE(takes_input(MgShot::kCar));
  const auto items = ui().inventory().InventoryItems();
  EXPECT_EQ(std::count(items.begin(), items.end(), MgShot::kBurntGun), 1) << "the gun is in the inventory once";
}

TEST_F(Shot, TheGameStartsTheFightMusicOnlyWhenTheRoadHasNot) {
  // Continued in the game: the road has not played the fight music in this run.
  start_shot();
  EXPECT_TRUE(sound_plays(MgShot::kFightMusic));
  EXPECT_TRUE(sound_plays(MgShot::kAmbience));
  ASSERT_TRUE(click(MgShot::kExitGate));
  advance(1.5);
  ASSERT_EQ(room_on_screen(), MgShot::kHostRoom);
  ASSERT_TRUE(E().modules().get<game::RmNeartown>(MgShot::kHostRoom)->mus_play());
  // The road plays it now; the game leaves it to the road.
  ctx().cmn.sound().StopAllMus();
  advance(3);
  ASSERT_FALSE(sound_plays(MgShot::kFightMusic));
  common().GotoRoom(MgShot::kName);
  advance(1.5);
  ASSERT_EQ(room_on_screen(), MgShot::kName);
  EXPECT_FALSE(sound_plays(MgShot::kFightMusic));
}

// The slab sways around its rest place, 4 s each way; the targets on it are hit where it has them.
TEST_F(Shot, TheSlabSwaysAndItsTargetsAreHitWhereItHasThem) {
  start_shot();
  const double a0 = num(MgShot::kSlab, "angle");
  // Wherever the sway stands now, within 8 s it passes its tilt and comes back level.
  double most = std::abs(a0);
  for (int i = 0; i < 8 * 60; ++i) {
    advance(1.0 / 60);
    most = std::max(most, std::abs(num(MgShot::kSlab, "angle")));
    EXPECT_LE(std::abs(num(MgShot::kSlab, "x") - MgShot::kSlabRest.x), 5 + 1e-9);
    EXPECT_LE(std::abs(num(MgShot::kSlab, "y") - MgShot::kSlabRest.y), 5 + 1e-9);
  }
  EXPECT_NEAR(most, MgShot::kSway, 1e-3);
  // At the tilt, target 6 stands off its rest place; the click finds it there.
  while (std::abs(num(MgShot::kSlab, "angle")) < MgShot::kSway * 0.95) advance(1.0 / 60);
  const engine::Point at = E().scene().field_position(MgShot::Target(6));
  const engine::Point rest{MgShot::ShotPoint(6).x - MgShot::kShotOffset, MgShot::ShotPoint(6).y};
  EXPECT_GT(std::hypot(at.x - rest.x, at.y - rest.y), 2);
  shoot(6);
  EXPECT_EQ(state()[1][5], 1);
}

TEST_F(Shot, AHoveredTargetGrowsToItsHoverScaleFromWhereItStands) {
  start_shot();
  struct Case {
    double from;
    bool in;
    double to;
    double seconds;
  };
  const Case cases[] = {{1, true, 1.1, 0.3}, {1.05, true, 1.1, 0.15}, {1.1, false, 1, 0.3}, {1.02, false, 1, 0.06}};
  const std::string t = MgShot::Target(7);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << (c.in ? " in" : " out"));
    E().scene().set_prop(t, "scale_x", c.from);
    E().scene().set_prop(t, "scale_y", c.from);
    shot().FocusTarget(7, c.in);
    EXPECT_EQ(E().cursors().current(), c.in ? game::CURSOR_HAND : game::CURSOR_DEFAULT);
    advance(c.seconds - 0.03);
    EXPECT_NE(num(t, "scale_x"), c.to);
    advance(0.05);
    EXPECT_NEAR(num(t, "scale_x"), c.to, 1e-9);
    EXPECT_NEAR(num(t, "scale_y"), c.to, 1e-9);
  }
  // The pointer's way in and out, through the layout's bindings.
  const std::string t8 = MgShot::Target(8);
  E().input().move(E().scene().field_position(t8));
  advance(0.35);
  EXPECT_NEAR(num(t8, "scale_x"), 1.1, 1e-9);
  E().input().move({600, 700});
  advance(0.35);
  EXPECT_NEAR(num(t8, "scale_x"), 1, 1e-9);
}

// The replay from the extras room, under "secret": the menu level with the game won in the story,
// the extras room reached from the main menu and the game started from its page.
struct ShotReplay : extrastest::ExtrasRoom {
  void SetUp() override {
    Enter([](Json& vy) {
      vy["playedgames"]["win_shot"] = 1;
      vy["progress"]["std"]["win_shot"] = {{"done", 1}, {"start", 1}, {"skip", 0}, {"state", {0, {1, 1, 1, 1, 1, 1}, 0}}};
    });
  }
  void replay() {
    int page = 0;
    for (std::size_t i = 0; i < game::RmExtra::kMinigameNames.size(); ++i)
      if (std::string(game::RmExtra::kMinigameNames[i].name) == "shot") page = static_cast<int>(i) + 1;
    play_from_its_page("mg", page);
    ASSERT_EQ(room(), MgShot::kName);
  }
  bool input(const std::string& o) { return E().scene().exists(o) && E().scene().takes_input(E().scene().find(o)); }
  double alpha(const std::string& o) { return E().scene().get_prop(o, "alpha").get<double>(); }
  void shoot(int n) {
    ASSERT_TRUE(h->click(MgShot::Target(n))) << n;
    h->advance(0.7);
  }
  void expect_start_look() {
    for (int n = 1; n <= MgShot::kTargets; ++n) {
      EXPECT_EQ(input(MgShot::Target(n)), MgShot::ShownAtStart(n)) << n;
      EXPECT_EQ(alpha(MgShot::Target(n)), MgShot::ShownAtStart(n) ? 1 : 0) << n;
    }
    for (int k = 1; k <= MgShot::kFalseHole; ++k) EXPECT_EQ(alpha(MgShot::Hole(k)), 0) << k;
    for (int c = 1; c <= MgShot::kCracks; ++c) EXPECT_EQ(alpha(MgShot::Crack(c)), 0) << c;
    for (int b = 1; b <= MgShot::kBullets; ++b) EXPECT_EQ(alpha(MgShot::Bullet(b)), 1) << b;
    EXPECT_EQ(alpha(MgShot::kInterface), 1);
    EXPECT_EQ(E().scene().get_prop(MgShot::kName, "r"), 1);
    EXPECT_TRUE(input(MgShot::kExitGate));
  }
};

TEST_F(ShotReplay, AReplayPlaysFromTheStartLookAndEndsInTheResultWindowWithTheStoryUntouched) {
  const Json before = h->vy_global()["progress"]["std"];
  const Json played = h->vy_global()["playedgames"], noskip = h->vy_global().value("noskipgames", Json());
  replay();
  Json& secret = h->vy_global()["progress"]["secret"]["win_shot"];
  EXPECT_EQ(secret["state"], shottest::kStartState);
  EXPECT_EQ(secret["start"], 1);
  expect_start_look();
  EXPECT_TRUE(E().sound().is_playing(MgShot::kFightMusic));
  EXPECT_FALSE(input("int_button_skip")) << "no Skip in a replay";
  // Reset works in a replay.
  shoot(1);
  E().guard([&] { E().modules().call(MgShot::kName, "Reset"); });
  h->advance(0.7);
  expect_start_look();
  for (int k : {1, 6, 2, 5, 3, 4}) shoot(k);
  h->advance(1.2);
  EXPECT_EQ(secret["done"], 1);
  EXPECT_EQ(room(), MgShot::kName);
  EXPECT_TRUE(E().scene().get_prop(game::IntDialogSecretroom::kObject, "visible") == true);
  EXPECT_FALSE(input(MgShot::kExitGate));
  EXPECT_FALSE(E().video().playing(game::Videos::kVideoObject)) << "no escape video";
  EXPECT_EQ(h->vy_global()["progress"]["std"], before);
  EXPECT_EQ(h->vy_global()["playedgames"], played);
  EXPECT_EQ(h->vy_global().value("noskipgames", Json()), noskip);
  // Back in the extras room, the next replay begins from the start look again.
  leave_by_the_result_window("win_shot", MgShot::kExitGate);
  replay();
  expect_start_look();
  EXPECT_EQ(h->vy_global()["progress"]["secret"]["win_shot"]["state"], shottest::kStartState);
}

}  // namespace
}  // namespace shot_test
