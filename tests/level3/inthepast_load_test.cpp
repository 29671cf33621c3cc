// The vision's saved board: a damaged one is the start board again (one log line), a resumed one
// draws the found fires and the figures as live play left them, and a chapter load equals live play.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/widgets/interface.hpp"

#include "level3/inthepast_fixture.hpp"

namespace inthepast_load_test {
namespace {

using inthepasttest::M;
using inthepasttest::Vision;

TEST_F(Vision, ADamagedBoardIsTheStartBoardAgainWithOneLogLine) {
  const engine::Json six = {0, 0, 0, 0, 0, 0};
  for (const engine::Json& bad : {engine::Json("stage 2"), engine::Json::array({3, six, six}),
                                  engine::Json::array({1, six}), engine::Json::array({1, {0, 0, 0}, six}),
                                  engine::Json::array({2, {0, 2, 0, 0, 0, 0}, six}),
                                  engine::Json::array({1, six, {1, 0, 0, 0, 0, 0}}),  // a fire under a closed part
                                  engine::Json::array({"1", six, six})}) {
    SCOPED_TRACE(bad.dump());
    start({{"win_inthepast", Vision::Unwon(bad, 1)}});
    EXPECT_EQ(state(), M::StartBoard());
    EXPECT_EQ(record()["skip"], 0);
    const auto& lines = E().log().lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("win_inthepast: the saved state cannot be used") != std::string::npos; }),
              1);
    EXPECT_EQ(game().Stage(), 1);
    EXPECT_FALSE(locked());
    open_part(1);
  }
}

TEST_F(Vision, AResumedStageCountsItsFoundFiresAndDrawsTheFigures) {
  start({{"win_inthepast", Vision::Unwon(Vision::Board(1, {1, 1, 1, 0, 0, 0}, {1, 0, 1, 0, 0, 0}))}});
  EXPECT_EQ(game().firecounter(), 2);
  EXPECT_EQ(prop(M::kVillain1, "frame_func"), "func_skarrow2");
  EXPECT_EQ(alpha(M::Fire(1, 1)), 0);
  EXPECT_TRUE(takes_input(M::Fire(1, 2)));
  EXPECT_EQ(num(M::kChain, "y"), M::kChainBottom);
  find(2);
  EXPECT_EQ(prop(M::kVillain1, "frame_func"), "func_skarrow3");

  start({{"win_inthepast", Vision::Unwon(Vision::Board(2, {1, 1, 0, 0, 0, 0}, {1, 1, 0, 0, 0, 0}))}});
  EXPECT_EQ(game().firecounter(), 2);
  EXPECT_DOUBLE_EQ(alpha("spr_inthepast_stage_2_back_night"), 0.34);
  EXPECT_EQ(prop(M::kKarenParts, "frame_func"), "func_parts_karen_2_anm");
  EXPECT_FALSE(takes_input(M::Group(1)));
  EXPECT_TRUE(takes_input(M::Slider(2, 1)));
  EXPECT_FALSE(takes_input(M::Slider(2, 2)));
}

TEST_F(Vision, AStageLeftCompletePlaysItsEndAgainOnEntry) {
  start({{"win_inthepast", Vision::Unwon(Vision::Board(1, {1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1}))}});
  EXPECT_EQ(num(M::kFigures, "y"), 200);
  EXPECT_EQ(prop(M::kVillain1, "frame_func"), "func_skarrow7");
  EXPECT_FALSE(locked());
  // Left while it waits (the map's way out), the click area goes back into the game's scene, and
  // the bridge leads into the game again, where the stage's end waits for the click once more.
  enter(M::kHostRoom);
  EXPECT_EQ(E().scene().parent_of(M::kClickArea), M::kName);
  EXPECT_FALSE(takes_input(M::kClickArea));
  for (int i = 0; i < 30 && room_on_screen() != M::kName; ++i) advance(1);
  advance(2);
  ASSERT_EQ(room_on_screen(), M::kName);
  EXPECT_EQ(E().scene().parent_of(M::kClickArea), game::Interface::kTopHub);
  ASSERT_TRUE(click(M::kClickArea));
  advance(2);
  EXPECT_EQ(game().Stage(), 2);

  start({{"win_inthepast", Vision::Unwon(Vision::Board(2, {1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1}))}});
  advance(4);
  EXPECT_FALSE(locked());
  EXPECT_FALSE(done("win_inthepast"));
  ASSERT_TRUE(click(M::kClickArea));
  advance(3);
  EXPECT_TRUE(done("win_inthepast"));
  EXPECT_EQ(room_on_screen(), M::kNextRoom);
}

TEST_F(Vision, AChapterLoadDrawsWhatLivePlayLeft) {
  start();
  for (int n : {1, 2, 5, 6}) open_part(n);
  find(2);
  find(6);
  const RoomLook stage1 = look_of(M::kHostRoom, {M::kName});
  reload();
  advance(1);
  ExpectSameLook(stage1, look_of(M::kHostRoom, {M::kName}));

  // Stage 2: the stage-1 group is hidden; what shows is the stage-2 group and the frame.
  for (int n = 1; n <= M::kCount; ++n) {
    if (!game().PartOpen(n)) open_part(n);
    if (!game().FireFound(n)) find(n);
  }
  advance(4.5);
  ASSERT_TRUE(click(M::kClickArea));
  advance(2);
  for (int n : {2, 4, 5}) open_part(n);
  find(4);
  find(5);
  const std::vector<std::string> roots{M::Group(2), M::kClickArea, M::kSceneChange, M::kBlack, M::kExitGate};
  const RoomLook stage2 = look_of(M::kHostRoom, roots);
  reload();
  advance(1);
  ExpectSameLook(stage2, look_of(M::kHostRoom, roots));
}

}  // namespace
}  // namespace inthepast_load_test
