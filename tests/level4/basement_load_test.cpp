// The basement walk loaded mid-stage: the stage drawn from its list looks as live play left it,
// a solved stage shows its ways again, and the puzzle goes on from there to its ways.
#include <gtest/gtest.h>

#include <functional>

#include "level4/basement_fixture.hpp"

namespace basement_load_test {
namespace {

using basementtest::Basement;
using basementtest::M;

struct MidStage {
  const char* what;
  int stage;
  std::function<void(Basement&)> play;  // from the stage's start to the middle, live
  std::vector<int> list;                // what it leaves
};

std::vector<MidStage> Cases() {
  return {
      {"the shield turned", 1, [](Basement& t) { t.solve(1); }, {1}},
      {"two circles lit", 2, [](Basement& t) { t.tap(M::Circle(1)); t.tap(M::Circle(3)); }, {1, 1, 0, 0}},
      {"the circles solved", 2, [](Basement& t) { t.solve(2); }, {1, 1, 1, 1}},
      {"the lever set", 3, [](Basement& t) { t.solve(3); }, {1}},
      {"one item right", 4, [](Basement& t) { t.tap(M::Item(1)); t.tap(M::Item(3), 2); }, {1, 3, 4, 2}},
      {"one place swept", 5, [](Basement& t) { ASSERT_TRUE(t.drag(M::kBroom, M::SweepPlace(2))); t.advance(1.5); }, {0, 1, 1, 1, 1}},
      {"both swept, one arrow right", 5,
       [](Basement& t) {
         for (int i : {1, 2}) {
           ASSERT_TRUE(t.drag(M::kBroom, M::SweepPlace(i)));
           t.advance(1.5);
         }
         t.turn_arrow(2, Basement::TurnBetween(1, 0));
       },
       {1, 1, 1, 0, 1}},
  };
}

TEST_F(Basement, AChapterLoadMidStageLooksAsLivePlayLeftItAndPlaysOn) {
  for (const MidStage& c : Cases()) {
    SCOPED_TRACE(c.what);
    h = std::make_unique<harness::Harness>();
    start_at(c.stage, M::StartList(c.stage));
    c.play(*this);
    advance(2);
    ASSERT_EQ(list(), c.list);
    const RoomLook live = look_of(M::kHostRoom, {M::Stage(c.stage)});
    const bool solved = c.list == M::WinRow(c.stage);
    EXPECT_EQ(ways_open(c.stage), solved);
    restart_with_saved(saved_in(M::kName));
    E().profiles().vy_global()["gamemode"] = 1;
    enter_chapter();
    advance(2);
    ASSERT_EQ(room_on_screen(), M::kName);
    ASSERT_EQ(state(), Basement::State(c.stage, c.list));
    ExpectSameLook(live, look_of(M::kHostRoom, {M::Stage(c.stage)}));
    EXPECT_FALSE(locked());
    if (!solved) solve(c.stage);
    EXPECT_EQ(list(), M::WinRow(c.stage));
    EXPECT_TRUE(ways_open(c.stage));
  }
}

}  // namespace
}  // namespace basement_load_test
