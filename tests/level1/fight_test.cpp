// The fight: the first opening, the path drawn with the pointer, the hands, Reset, Skip, the win and
// what it changes outside the game, re-entry and a chapter load, and the replay under "secret".
#include <gtest/gtest.h>

#include "chapter/hover_fades.hpp"
#include "game/services/minigame_frame.hpp"
#include "game/core/saved_state.hpp"
#include "level1/fight_fixture.hpp"

namespace fight_test {
namespace {

using fighttest::Fight;
using game::MgFight;

const engine::Json kStage1 = {1, 1};

void ExpectWonInTheStory(Fight& t) {
  EXPECT_TRUE(t.done("win_fight"));
  EXPECT_EQ(t.room_on_screen(), "rm_bridge");
  EXPECT_FALSE(t.exists(MgFight::kHostGate));
  EXPECT_TRUE(t.h->log_has("bbt_bridge_after_mg"));
  EXPECT_EQ(t.h->get("/skarrow_appeared"), true);
  EXPECT_EQ(t.h->get("/playedgames/win_fight"), 1);
  for (const char* room : fighttest::kTownRooms) {
    const game::MapRoomRecord& r = t.tables().map_rooms[room];
    EXPECT_EQ(r.open, 1) << room;
    EXPECT_EQ(r.blocked, 0) << room;
  }
  EXPECT_FALSE(t.locked());
}

TEST_F(Fight, TheFirstOpeningShowsStageOneThenTheBridgeText) {
  start_fight({});
  ASSERT_EQ(room_on_screen(), "mg_fight");
  EXPECT_TRUE(done("opn_fight"));
  EXPECT_TRUE(locked());
  EXPECT_EQ(record()["start"], 1);
  EXPECT_EQ(state(), kStage1);
  EXPECT_EQ(record()["stage"], 1);
  EXPECT_FALSE(h->log_has("bbt_bridge_open"));
  advance(2.5);
  EXPECT_FALSE(locked());
  EXPECT_TRUE(h->log_has("bbt_bridge_open"));
  for (const char* o : {MgFight::kShield, MgFight::kRickHand, MgFight::kStage1})
    EXPECT_EQ(prop(o, "alpha"), 1) << o;
  EXPECT_EQ(prop(MgFight::kVillain, "frame_func"), "func_skarrow_anm");
  EXPECT_TRUE(takes_input(MgFight::Circle(1)));
  EXPECT_FALSE(takes_input(MgFight::Hand(1)));
}

TEST_F(Fight, PlayedToItsWinByThePathAndTheHands) {
  start_fight();
  block_town_and_give_the_bridge_its_gate();
  ASSERT_FALSE(locked());
  press_path(InOrder());
  // One more move with all 25 in: the game ends the drag itself.
  E().input().move({600, 600});
  EXPECT_FALSE(E().input().dragging());
  EXPECT_TRUE(locked());
  EXPECT_TRUE(playing("assets/levels/level1/audio/sfx/aud_mg_fight_1_step_go"));
  advance(0.31);
  for (int s = 1; s <= MgFight::kSymbols; ++s) EXPECT_EQ(prop(MgFight::Mark(s), "alpha"), 1) << s;
  release();
  ASSERT_TRUE(takes_input("obj_int_button_info"));
  advance(3.2);
  EXPECT_EQ(state(), engine::Json({2, 1}));
  EXPECT_EQ(record()["stage"], 2);
  EXPECT_FALSE(locked());
  // The rules have changed: the info button blinks, without input meanwhile.
  EXPECT_FALSE(takes_input("obj_int_button_info"));
  advance(1.3);
  EXPECT_TRUE(takes_input("obj_int_button_info"));
  EXPECT_FALSE(takes_input(MgFight::Circle(2)));
  EXPECT_TRUE(takes_input(MgFight::Hand(1)));
  expect_fogs({1, 2, 3});

  // The first hand flies to the centre and turns to its angle for the silhouette.
  ASSERT_TRUE(click(MgFight::Hand(6)));
  EXPECT_TRUE(locked());
  advance(0.4);
  EXPECT_FALSE(locked());
  EXPECT_NEAR(at(MgFight::Hand(6)).x, MgFight::kHandCentre.x, 0.01);
  EXPECT_NEAR(num(MgFight::Hand(6), "angle"), 0.27, 1e-9);
  ASSERT_TRUE(click(MgFight::Hand(7)));
  advance(3);
  EXPECT_EQ(state(), engine::Json({2, 2}));
  EXPECT_EQ(prop(MgFight::kPicture, "picture"), MgFight::Silhouette(2));
  expect_fogs({2, 3});
  expect_at_place(6);
  expect_at_place(7);
  EXPECT_FALSE(locked());

  pair(3, 7);
  EXPECT_EQ(state(), engine::Json({2, 3}));
  pair(8, 5, 1.5);
  EXPECT_TRUE(locked());
  EXPECT_FALSE(done("win_fight"));
  advance(4);
  ExpectWonInTheStory(*this);
  EXPECT_EQ(h->get("/noskipgames/win_fight"), 1);
  EXPECT_EQ(record()["skip"], 0);
}

TEST_F(Fight, APathIsCompleteOnlyWithAllItsCirclesAndItsSymbolsInOrder) {
  struct Case {
    const char* what;
    std::vector<int> entered;
    bool release;                  // the player lets go (else the game ends the path)
    std::vector<int> path;         // the path as it stands at the release
    std::vector<int> marks_flash;  // the hand marks that show while the path clears
  };
  std::vector<int> to23{1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23};
  auto with = [](std::vector<int> v, std::vector<int> more) {
    v.insert(v.end(), more.begin(), more.end());
    return v;
  };
  const Case cases[] = {
      {"a symbol out of order joins the path and breaks it", {1, 2, 13}, false, {1, 2, 13}, {1, 5}},
      {"a circle that may not follow stays out", {1, 2, 4}, false, {1, 2}, {1}},
      {"from 14 the jump to 25 is a neighbour out of order", {1, 14, 25}, false, {1, 14, 25}, {1, 10}},
      {"a release with 24 circles", with(to23, {24}), true, with(to23, {24}), {1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {"a release at circle 1", {1}, true, {1}, {1}},
  };
  start_fight();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    press_path(c.entered);
    if (c.release) release();
    EXPECT_FALSE(E().input().dragging());
    EXPECT_EQ(fight().path(), c.path);
    EXPECT_TRUE(locked());
    EXPECT_TRUE(playing("assets/levels/level1/audio/sfx/aud_mg_fight_1_step_wrong"));
    advance(0.2);
    // The red flash on the path's circles only.
    for (int n : c.path)
      EXPECT_NEAR(num(n == 1 ? MgFight::Circle(1) : MgFight::CircleLook(n), "g"), 0, 0.1) << n;
    if (std::find(c.path.begin(), c.path.end(), 4) == c.path.end()) {
      EXPECT_EQ(num(MgFight::CircleLook(4), "g"), 1);
    }
    advance(0.12);
    for (int s : c.marks_flash) EXPECT_GT(num(MgFight::Mark(s), "alpha"), 0.8) << "mark " << s;
    advance(0.35);
    EXPECT_FALSE(locked());
    EXPECT_TRUE(fight().path().empty());
    EXPECT_EQ(state(), kStage1);
    for (int n = 1; n <= MgFight::kCircles; ++n) EXPECT_TRUE(takes_input(MgFight::Circle(n))) << n;
    for (int s = 1; s <= MgFight::kSymbols; ++s) EXPECT_EQ(num(MgFight::Mark(s), "alpha"), 0) << s;
    for (int n = 2; n <= MgFight::kCircles; ++n) EXPECT_EQ(prop(MgFight::CircleLook(n), "frame_func"), "func_circle_blue");
  }
  // The path that ends 23, 25, 24 is complete as well.
  press_path(with(to23, {25, 24}));
  release();
  advance(3.5);
  EXPECT_EQ(state(), engine::Json({2, 1}));
}

TEST_F(Fight, TheHandsPairUpInEitherOrderOnlyForTheirOwnSilhouette) {
  start_fight({{"opn_fight", streettest::kDone}, {"win_fight", {{"done", 0}, {"start", 1}, {"stage", 2}, {"state", {2, 2}}}}});
  // Hands 6 and 7 are the first silhouette's pair, not the second's.
  pair(6, 7, 0.4);
  EXPECT_TRUE(locked());
  EXPECT_TRUE(playing("assets/levels/level1/audio/sfx/aud_mg_fight_2_step_wrong"));
  advance(1.2);
  EXPECT_FALSE(locked());
  EXPECT_EQ(state(), engine::Json({2, 2}));
  expect_fogs({2, 3});
  expect_at_place(6);
  expect_at_place(7);
  EXPECT_EQ(num(MgFight::Hand(7), "alpha"), 1);
  // The chosen hand clicked again flies back; no pair is tested.
  ASSERT_TRUE(click(MgFight::Hand(3)));
  advance(0.4);
  ASSERT_TRUE(click(MgFight::Hand(3)));
  EXPECT_TRUE(playing("assets/levels/level1/audio/sfx/aud_mg_fight_2_step_back"));
  advance(0.4);
  expect_at_place(3);
  EXPECT_EQ(fight().chosen(), (std::array<int, 2>{0, 0}));
  EXPECT_FALSE(locked());
  // 7 then 3 solves the second silhouette.
  pair(7, 3);
  EXPECT_EQ(state(), engine::Json({2, 3}));
}

TEST_F(Fight, TheHoverGlowFadesForwardFromWhereverItStands) {
  start_fight({{"opn_fight", streettest::kDone}, {"win_fight", {{"done", 0}, {"start", 1}, {"stage", 2}, {"state", {2, 1}}}}});
  chaptertest::ExpectHoverFades(*this, MgFight::HandGlow(2), [this](bool in) { fight().FocusHand(2, in); });
}

TEST_F(Fight, ResetBringsStageTwoBackToItsFirstSilhouette) {
  struct Case {
    const char* what;
    engine::Json state;
    int choose;  // a hand chosen before the reset, 0 for none
    bool locks;
    double lock_for;
  };
  const Case cases[] = {
      {"stage 1: nothing", {1, 1}, 0, false, 0},
      {"silhouette 1, no hand: nothing", {2, 1}, 0, false, 0},
      {"silhouette 1, one hand chosen", {2, 1}, 4, true, 0.3},
      {"silhouette 3", {2, 3}, 0, true, 0.6},
      {"silhouette 2 with a hand chosen", {2, 2}, 1, true, 0.6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    h.reset();
    h = std::make_unique<harness::Harness>();
    start_fight({{"opn_fight", streettest::kDone},
                 {"win_fight", {{"done", 0}, {"start", 1}, {"stage", c.state[0]}, {"state", c.state}}}});
    if (c.choose) {
      ASSERT_TRUE(click(MgFight::Hand(c.choose)));
      advance(0.4);
      // The pointer has left the hand: its glow is out. A pair mark shows part-way.
      fight().FocusHand(c.choose, false);
      E().scene().set_prop(MgFight::PairMark(1), "alpha", 0.4);
      advance(0.4);
    }
    ASSERT_TRUE(services().minigame().RunPuzzleOp(game::MiniGameFrame::PuzzleOp::Reset));
    EXPECT_EQ(locked(), c.locks);
    advance(0.05);
    if (c.choose) {
      EXPECT_LT(num(MgFight::HandGlow(c.choose), "alpha"), 0.01);
      EXPECT_LE(num(MgFight::PairMark(1), "alpha"), 0.4);
    }
    advance(c.lock_for);
    EXPECT_FALSE(locked());
    EXPECT_EQ(state(), c.state[0] == 1 ? kStage1 : engine::Json({2, 1}));
    EXPECT_EQ(record()["stage"], c.state[0]);
    if (c.state[0] == 1) continue;
    expect_fogs({1, 2, 3});
    EXPECT_EQ(prop(MgFight::kPicture, "picture"), MgFight::Silhouette(1));
    EXPECT_EQ(num(MgFight::kPicture, "alpha"), 1);
    if (c.choose) expect_at_place(c.choose);
    EXPECT_EQ(fight().chosen(), (std::array<int, 2>{0, 0}));
  }
}

TEST_F(Fight, SkipPlaysOnlyTheThirdSilhouetteWithHandsFiveAndEight) {
  struct Case {
    const char* what;
    engine::Json state;
    int choose;
    double to_pair;  // until hands 5 and 8 stand at the centre
  };
  const Case cases[] = {
      {"from stage 1", {1, 1}, 0, 3.4},
      {"at silhouette 2 with hand 3 chosen", {2, 2}, 3, 1.3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    h.reset();
    h = std::make_unique<harness::Harness>();
    start_fight({{"opn_fight", streettest::kDone},
                 {"win_fight", {{"done", 0}, {"start", 1}, {"stage", c.state[0]}, {"state", c.state}}}});
    block_town_and_give_the_bridge_its_gate();
    if (c.choose) {
      ASSERT_TRUE(click(MgFight::Hand(c.choose)));
      advance(0.4);
    }
    ASSERT_TRUE(services().minigame().RunPuzzleOp(game::MiniGameFrame::PuzzleOp::Skip));
    EXPECT_EQ(record()["skip"], 1);
    EXPECT_TRUE(locked());
    advance(c.to_pair);
    EXPECT_EQ(state(), engine::Json({2, 3}));
    EXPECT_EQ(record()["stage"], 2);
    EXPECT_EQ(prop(MgFight::kPicture, "picture"), MgFight::Silhouette(3));
    // A stage change made by the skip does not blink the info button.
    EXPECT_TRUE(takes_input("obj_int_button_info"));
    EXPECT_EQ(fight().chosen(), (std::array<int, 2>{5, 8}));
    EXPECT_NEAR(at(MgFight::Hand(8)).x, MgFight::kHandCentre.x, 0.01);
    EXPECT_NEAR(num(MgFight::Hand(5), "angle"), -0.2, 1e-9);
    if (c.choose) expect_at_place(c.choose);
    // Only the third fog goes at the pair: after the stage change the first two stay until the win.
    advance(0.35);
    if (c.state[0] == 1) {
      expect_fogs({1, 2});
    } else {
      expect_fogs({});
    }
    EXPECT_TRUE(locked());
    advance(5);
    ExpectWonInTheStory(*this);
    EXPECT_TRUE(h->get("/noskipgames/win_fight").is_null());
  }
}

TEST_F(Fight, LeavingAndComingBackKeepsTheStageTheSilhouetteAndTheChosenHand) {
  start_fight({{"opn_fight", streettest::kDone}, {"win_fight", {{"done", 0}, {"start", 1}, {"stage", 2}, {"state", {2, 2}}}}});
  ASSERT_TRUE(click(MgFight::Hand(4)));
  advance(0.4);
  ASSERT_TRUE(click(MgFight::kExitGate));
  advance(1.5);
  ASSERT_EQ(room_on_screen(), "rm_bridge");
  const engine::Json share = record()["skiptimer"];
  ASSERT_TRUE(share.is_number());
  EXPECT_LT(share.get<double>(), 1);
  // The bridge plays the attack again and leads back into the fight.
  advance(8);
  ASSERT_EQ(room_on_screen(), "mg_fight");
  EXPECT_EQ(state(), engine::Json({2, 2}));
  EXPECT_EQ(record()["skiptimer"], share);
  EXPECT_EQ(fight().chosen(), (std::array<int, 2>{4, 0}));
  EXPECT_NEAR(at(MgFight::Hand(4)).x, MgFight::kHandCentre.x, 0.01);
  expect_fogs({2, 3});
  // The chosen hand is still the first of the pair: a second one makes a (wrong) pair with it.
  ASSERT_TRUE(click(MgFight::Hand(1)));
  advance(1.6);
  expect_at_place(4);
  expect_at_place(1);
}

TEST_F(Fight, AChapterLoadRebuildsTheSceneFromTheRecord) {
  start_fight({{"opn_fight", streettest::kDone}, {"win_fight", {{"done", 0}, {"start", 1}, {"stage", 2}, {"state", {2, 3}}}}});
  ASSERT_TRUE(click(MgFight::Hand(5)));
  advance(0.4);
  reload();
  advance(1);
  ASSERT_EQ(room_on_screen(), "mg_fight");
  EXPECT_EQ(state(), engine::Json({2, 3}));
  expect_fogs({3});
  EXPECT_EQ(prop(MgFight::kPicture, "picture"), MgFight::Silhouette(3));
  EXPECT_EQ(prop(MgFight::kRickHand, "alpha"), 0);
  EXPECT_FALSE(takes_input(MgFight::Circle(1)));
  for (int n = 1; n <= MgFight::kHands; ++n) {
    expect_at_place(n);
    EXPECT_TRUE(takes_input(MgFight::Hand(n))) << n;
  }
  EXPECT_EQ(fight().chosen(), (std::array<int, 2>{0, 0}));
  EXPECT_FALSE(locked());
}

TEST_F(Fight, AChapterLoadInStageOneShowsItWithoutTheOpening) {
  start_fight();
  reload();
  advance(1);
  ASSERT_EQ(room_on_screen(), "mg_fight");
  EXPECT_FALSE(locked());
  for (const char* o : {MgFight::kShield, MgFight::kRickHand, MgFight::kStage1}) EXPECT_EQ(prop(o, "alpha"), 1) << o;
  EXPECT_FALSE(h->log_has("bbt_bridge_open"));
  // A damaged board starts over.
  h->vy_global()["progress"]["std"]["win_fight"]["state"] = {2, 7};
  reload();
  advance(1);
  EXPECT_EQ(state(), kStage1);
}

TEST_F(Fight, AChapterLoadWithTheFightWonRemovesTheBridgesGateAndOpensTheTown) {
  start_fight({{"opn_fight", streettest::kDone}, {"win_fight", streettest::kDone}}, "rm_street");
  for (const char* room : fighttest::kTownRooms) EXPECT_EQ(tables().map_rooms[room].open, 1) << room;
  const engine::Json gate = {{"name", MgFight::kHostGate}, {"parent", MgFight::kHostRoom}};
  ASSERT_TRUE(E().layouts().load_value({{"objects", {gate}}}, "", "the bridge's gate"));
  common().GotoRoom("rm_bridge");
  advance(1.5);
  EXPECT_FALSE(exists(MgFight::kHostGate));
}

TEST_F(Fight, AReplayLeavesTheStoryAloneAndStartsFromItsStartLook) {
  start_fight();
  solve_path();
  pair(6, 7);
  pair(3, 7);
  pair(5, 8, 5);
  ASSERT_TRUE(done("win_fight"));
  // The win's achievement notices are gone by the time the extras room is reached.
  advance(10);
  const engine::Json story = record();
  const engine::Json played = h->get("/playedgames"), noskip = h->get("/noskipgames");
  auto& map = tables().map_rooms;
  // The flag as the menu found it before the story's win: a replay must not set it.
  h->vy_global()["skarrow_appeared"] = false;
  map["rm_street"].blocked = 1;
  game::SavedState s(E());
  auto enter_replay = [&] {
    s.set_event("secret", "win_fight", {{"done", 0}, {"start", 0}});
    s.set_currentprogress("secret");
    services().flags().SetCurrentProgress("secret");
    common().GotoRoom("mg_fight", std::nullopt, true);
    advance(1.5);
    ASSERT_EQ(room_on_screen(), "mg_fight");
  };
  auto expect_start_look = [&] {
    EXPECT_EQ(state("secret"), kStage1);
    EXPECT_EQ(record("secret")["start"], 1);
    EXPECT_EQ(record("secret")["skip"], 0);
    for (const char* o : {MgFight::kShield, MgFight::kRickHand, MgFight::kStage1}) EXPECT_EQ(prop(o, "alpha"), 1) << o;
    EXPECT_EQ(prop(MgFight::kRickHand, "frame_func"), "func_hand_rick_anm");
    EXPECT_EQ(prop(MgFight::kVillain, "frame_func"), "func_skarrow_anm");
    EXPECT_FALSE(takes_input(MgFight::Hand(1)));
    EXPECT_EQ(num(MgFight::kPicture, "alpha"), 0);
    expect_fogs({});
    for (int n = 1; n <= MgFight::kCircles; ++n) EXPECT_TRUE(takes_input(MgFight::Circle(n))) << n;
    for (int n = 1; n <= MgFight::kHands; ++n) {
      expect_at_place(n);
      EXPECT_EQ(num(MgFight::Hand(n), "alpha"), 0);
    }
    EXPECT_FALSE(locked());
    EXPECT_TRUE(takes_input(MgFight::kExitGate));
  };
  enter_replay();
  expect_start_look();
  EXPECT_FALSE(exists("int_button_skip") && takes_input("int_button_skip"));
  // No opening in a replay: neither its text nor its lock.
  EXPECT_FALSE(h->log_has("bbt_bridge_open"));
  solve_path();
  EXPECT_EQ(state("secret"), engine::Json({2, 1}));
  // Reset works in a replay.
  ASSERT_TRUE(click(MgFight::Hand(2)));
  advance(0.4);
  fight().Reset();
  advance(0.5);
  expect_at_place(2);
  pair(6, 7);
  pair(3, 7);
  pair(5, 8, 5);
  EXPECT_EQ(record("secret")["done"], 1);
  EXPECT_EQ(room_on_screen(), "mg_fight");
  EXPECT_FALSE(takes_input(MgFight::kExitGate));
  EXPECT_EQ(record(), story);
  EXPECT_EQ(h->get("/playedgames"), played);
  EXPECT_EQ(h->get("/noskipgames"), noskip);
  EXPECT_EQ(h->get("/skarrow_appeared"), false);
  EXPECT_EQ(map["rm_street"].blocked, 1);
  // The next replay starts from the start look again.
  common().GotoRoom("rm_bridge", std::nullopt, true);
  advance(1.5);
  enter_replay();
  expect_start_look();
}

}  // namespace
}  // namespace fight_test
