// Luther's room after a chapter load looks as live play left it: mid-way through the worktop's
// search, after its win, and with the bookcase half solved.
#include <gtest/gtest.h>

#include "level3/luthersroom_fixture.hpp"

namespace luthersroom_load_test {
namespace {

using namespace luthersroomtest;

struct RoomLoad : Room {
  RoomLook room_look_now() {
    RoomLook l = look_of(RmLuthersroom::kName, {RmLuthersroom::kName, RmLuthersroom::kBarrel,
                                                RmLuthersroom::kWorktop, RmLuthersroom::kBookcase});
    // The zoom frame stays with the zoom it last framed, and a hover lasts only while the pointer does.
    std::erase_if(l.objects, [](const auto& o) {
      return o.first.find("_int_frame_subroom") != std::string::npos || o.first.find("_focus_hover") != std::string::npos;
    });
    return l;
  }
  void expect_load_shows_the_same() {
    close_zoom();
    advance(1);
    const RoomLook live = room_look_now();
    restart_with_saved(saved_in(RmLuthersroom::kName));
    enter_chapter();
    advance(0.5);
    ASSERT_EQ(room_on_screen(), RmLuthersroom::kName);
    ExpectSameLook(live, room_look_now());
  }
};

// The worktop's search played live to a part of stage `to_stage` (0: every stage to the win).
struct WorktopLoad : RoomLoad {
  void play_to(int to_stage, int to_part) {
    start_before("win_worktop");
    open(RmLuthersroom::kWorktopGate, RmLuthersroom::kWorktop);
    for (int stage = 1; stage <= RmLuthersroom::kStages; ++stage)
      for (int j = 1; j <= RmLuthersroom::kParts[stage - 1]; ++j) {
        if (stage == to_stage && j > to_part) return;
        ASSERT_TRUE(click(RmLuthersroom::Part(stage, j)));
        advance(j == RmLuthersroom::kParts[stage - 1] ? 5 : 1.5);
      }
  }
};

TEST_F(WorktopLoad, AChapterLoadMidWayThroughTheSecondStageShowsWhatLivePlayLeft) {
  play_to(2, 2);
  expect_load_shows_the_same();
}

TEST_F(WorktopLoad, AChapterLoadAfterTheSearchIsWonShowsWhatLivePlayLeft) {
  play_to(0, 0);
  ASSERT_TRUE(done("win_worktop"));
  expect_load_shows_the_same();
}

TEST_F(RoomLoad, AChapterLoadWithTheBookcaseHalfSolvedShowsWhatLivePlayLeft) {
  start_before("win_bookcase");
  open(RmLuthersroom::kBookcaseGate, RmLuthersroom::kBookcase);
  choose(3);
  choose(4);
  ASSERT_EQ(board(), (game::Slots{1, 4, 3, 2}));
  advance(1);
  expect_load_shows_the_same();
}

}  // namespace
}  // namespace luthersroom_load_test
