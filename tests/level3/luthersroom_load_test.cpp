// Luther's room after a chapter load looks as live play left it, with the bookcase half solved.
#include <gtest/gtest.h>

#include "level3/luthersroom_fixture.hpp"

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
