// The dining room after a chapter load looks as live play left it, after each kind of step in
// each zoom.
#include <functional>

#include <gtest/gtest.h>

#include "level4/diningroom_fixture.hpp"

namespace diningroom_load_test {
namespace {

using namespace diningroomtest;

// Plays a step of the dining room live, notes the room's look, restarts from the saved record and
// compares the look the chapter load gives. Each row of the table names the event to start before
// and a function that plays the step; the loop builds a new harness for it, so no progress carries
// over between rows. The look has to be taken before the restart, which replaces the game it was
// read from.
struct Load : Room {
  void expect_load_shows_the_same() {
    // Both looks are of the room without a zoom; an empty name from zoom() means none is open, so
    // there is nothing to close.
    if (!zoom().empty()) close_zoom();
    advance(1);
    const RoomLook live = room_look();
    restart_with_saved(saved_in(RmDiningroom::kName));
    enter_chapter();
    advance(0.5);
    // ASSERT_EQ returns from this helper only: a load into another room skips the comparison, and
    // the loop goes on with the next row.
    ASSERT_EQ(room_on_screen(), RmDiningroom::kName);
    ExpectSameLook(live, room_look());
  }
  void in(const char* gate, const char* zz, const char* item, const char* place, double wait = 4) {
    open(gate, zz);
    use(item, place, wait);
  }
};

TEST_F(Load, AChapterLoadAfterEachStepEqualsLivePlay) {
  using G = RmDiningroom;
  const struct {
    const char* upto;
    Events more;
    std::function<void(Load&)> play;
  } steps[] = {
      {"use_badge", {}, [](Load& l) { l.in(G::kArmchairGate, G::kArmchair, "inv_badge", "obj_armchair_use_badge"); }},
      {"win_armchair", {}, [](Load& l) {
         l.open(G::kArmchairGate, G::kArmchair);
         // Stops after items 2 and 4, while the next row goes through find_all from the same
         // start, so the load is tried on both saved states.
         for (int i : {2, 4}) {
           ASSERT_TRUE(l.click(G::Item(i)));
           l.advance(1);
         }
       }},
      {"win_armchair", {}, [](Load& l) {
         l.open(G::kArmchairGate, G::kArmchair);
         l.find_all(0.8);
         l.advance(3);
       }},
      {"get_banana", {}, [](Load& l) {
         l.open(G::kArmchairGate, G::kArmchair);
         ASSERT_TRUE(l.click("spr_armchair_banana"));
         l.advance(2);
       }},
      {"use_lewislocket", {}, [](Load& l) {
         l.in(G::kArmchairGate, G::kArmchair, "inv_lewislocket", "obj_armchair_use_lewislocket");
       }},
      {"use_gregslocket", {}, [](Load& l) {
         l.in(G::kArmchairGate, G::kArmchair, "inv_gregslocket", "obj_armchair_use_gregslocket");
       }},
      {"clk_removedomelight", {}, [](Load& l) {
         l.open(G::kFloorlampGate, G::kFloorlamp);
         ASSERT_TRUE(l.click("obj_floorlamp_clk_removedomelight"));
         l.advance(2);
       }},
      {"use_banana", {}, [](Load& l) {
         l.in(G::kFloorlampGate, G::kFloorlamp, "inv_banana", "obj_floorlamp_use_banana");
       }},
      {"clk_turnonfloorlamp", {}, [](Load& l) {
         l.open(G::kFloorlampGate, G::kFloorlamp);
         ASSERT_TRUE(l.click("obj_floorlamp_clk_turnonfloorlamp"));
         l.advance(3);
       }},
      {"use_shipfigurine", {}, [](Load& l) {
         l.in(G::kShelvesGate, G::kShelves, "inv_shipfigurine", "obj_shelves_use_shipfigurine");
       }},
      {"use_redmotorcycle", {}, [](Load& l) {
         l.in(G::kShelvesGate, G::kShelves, "inv_redmotorcycle", "obj_shelves_use_redmotorcycle");
       }},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.upto);
    h = std::make_unique<harness::Harness>();
    start_before(s.upto, s.more);
    s.play(*this);
    expect_load_shows_the_same();
  }
}

}  // namespace
}  // namespace diningroom_load_test
