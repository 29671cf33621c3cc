// Outside Luther's house after a chapter load looks as live play left it, after each kind of step
// in the fence, the well and the room.
#include <functional>

#include <gtest/gtest.h>

#include "level4/outsideluthershouse_fixture.hpp"

namespace outsideluthershouse_load_test {
namespace {

using namespace outsideluthershousetest;

// Plays a step of the room live, records how the room, the fence and the well look, then restarts
// from that game's own save and demands the same look after the chapter load. A table of starting
// points and plays drives the first test, with a new harness per row so that no row inherits
// progress. The second test asks the room itself whether the hands have started.
struct LutherLoad : Room {
  void expect_load_shows_the_same() {
    // A step may end inside a zoom or back in the room, so closing one that is still open gives
    // the live look the same footing in every row.
    if (!zoom().empty()) close_zoom();
    advance(1);
    // Has to be taken before the restart, because room_look() reads whatever game is running at
    // that moment.
    const RoomLook live = room_look();
    restart_with_saved(saved_in(Luther::kName));
    enter_chapter();
    advance(0.5);
    ASSERT_EQ(room_on_screen(), Luther::kName);
    ExpectSameLook(live, room_look());
  }
};

TEST_F(LutherLoad, AChapterLoadAfterEachStepEqualsLivePlay) {
  const struct {
    const char* upto;
    Events more;
    std::function<void(LutherLoad&)> play;
  } steps[] = {
      {"opn_outsideluthershouse", {}, [](LutherLoad& l) { l.advance(1); }},
      {"use_crowbar", {}, [](LutherLoad& l) {
         l.open_well();
         l.use("inv_crowbar", "obj_well_use_crowbar", 2.5);
       }},
      {"get_driedhead2", {}, [](LutherLoad& l) {
         l.open_well();
         ASSERT_TRUE(l.click("obj_well_woodenplanks"));
         l.advance(3);
       }},
      {"use_ghosttrap", {}, [](LutherLoad& l) {
         l.open_well();
         l.use("inv_ghosttrap", "obj_well_use_ghosttrap", 3.5);
       }},
      {"win_well", puzzle(engine::Json::array({0, 0, 0, 0, 0})), [](LutherLoad& l) {
         l.open_well();
         l.pick(2, 0.5);
         l.pick(6, 2.5);
         l.pick(4, 0.5);
         l.pick(1, 2);
       }},
      {"win_well", puzzle(engine::Json::array({1, 1, 1, 1, 0})), [](LutherLoad& l) {
         // Four of the five state entries are already 1, so this row begins one entry short of a
         // full state, unlike the row above, which begins with none.
         l.open_well();
         l.pick(5, 0.5);
         l.pick(10, 5);
       }},
      {"use_driedhead2", {}, [](LutherLoad& l) {
         l.open_fence();
         l.use("inv_driedhead2", "obj_fence_use_driedhead2", 5);
       }},
      {"use_driedhead1", {}, [](LutherLoad& l) {
         l.open_fence();
         // Head 2 goes in while head 1 is still undone, which leaves the fence with a single head;
         // the row above covers the second head instead.
         l.use("inv_driedhead2", "obj_fence_use_driedhead2", 1.5);
       }},
      {"use_improvisedbridge", {}, [](LutherLoad& l) {
         l.use("inv_improvisedbridge", "obj_outsideluthershouse_use_improvisedbridge", 1.5);
       }},
      {"use_unusualeyepiece", {}, [](LutherLoad& l) {
         l.use("inv_unusualeyepiece", "obj_outsideluthershouse_use_unusualeyepiece", 2.5);
       }},
  };
  int i = 0;
  for (const auto& s : steps) {
    // The index tells the two win_well rows apart when one fails.
    SCOPED_TRACE(std::string(s.upto) + " #" + std::to_string(i++));
    h = std::make_unique<harness::Harness>();
    start_before(s.upto, s.more);
    s.play(*this);
    expect_load_shows_the_same();
  }
}

// A load after the planks starts the hands once, at the well's first opening.
TEST_F(LutherLoad, TheHandsMoveAgainAtTheFirstOpeningAfterALoad) {
  start_before("use_ghosttrap");
  // Without this check, a load that started the hands at once would pass as well.
  EXPECT_FALSE(room().hands_started());
  open_well();
  EXPECT_TRUE(room().hands_started());
}

}  // namespace
}  // namespace outsideluthershouse_load_test
