// The stable: the stall door that brings the figurine part, the horse fed, clamped and roped in
// that order, the rope cast and tied off in the room view, the firecracker refused before the
// rope and held back before the tie-off, and the scare that closes the stable for good, frees
// Greg and starts his second dialog; a load between the scare and the dialog plays the escape.
#include <gtest/gtest.h>

#include "bigbarn_fixture.hpp"

namespace bigbarn_stable_test {
namespace {

using namespace bigbarntest;

constexpr const char* kFirecracker = "inv_firecracker";
constexpr const char* kFirecrackerPlace = "obj_stable_use_firecracker";

TEST_F(Barn, TheStallDoorTakesTheFigurinePartFirst) {
  start(DoneBefore("clk_dropinwater"));
  stable();
  ASSERT_TRUE(click("obj_stable_clk_openstalldoor"));
  EXPECT_TRUE(done("get_figurinepart"));
  EXPECT_TRUE(has("inv_figurinepart"));
  EXPECT_EQ(alpha("inv_brokenfigurine_star_light"), 1);
  EXPECT_TRUE(locked());
  advance(1);
  EXPECT_TRUE(done("clk_openstalldoor"));
  EXPECT_FALSE(locked());
  EXPECT_FALSE(exists("obj_stable_door"));
  EXPECT_FALSE(exists("spr_stable_figurinepart"));
  EXPECT_EQ(alpha("spr_bigbarn_stable_door_open"), 1);
  EXPECT_TRUE(takes_input("obj_stable_use_hay"));
}

TEST_F(Barn, TheHorsesUsesComeInOrderAndTheFirecrackerWaitsForTheTieOff) {
  start(DoneBefore("clk_dropinwater"));
  stable();
  // Each item before its prerequisite is a wrong use and stays in hand.
  for (const char* item : {"inv_hay", "inv_clamp", "inv_lvl4rope", kFirecracker}) {
    SCOPED_TRACE(item);
    const std::string place = std::string("obj_stable_use_") + (item + 4);
    use(item, item == kFirecracker ? kFirecrackerPlace : place.c_str(), 1);
    EXPECT_TRUE(has(item));
  }
  ASSERT_TRUE(click("obj_stable_clk_openstalldoor"));
  advance(1.5);
  use("inv_hay", "obj_stable_use_hay");
  EXPECT_TRUE(done("use_hay"));
  use("inv_clamp", "obj_stable_use_clamp");
  EXPECT_TRUE(done("use_clamp"));
  EXPECT_FALSE(exists("obj_bigbarn_stable_clamp"));
  use("inv_lvl4rope", "obj_stable_use_lvl4rope");
  EXPECT_TRUE(done("use_lvl4rope"));

  // Roped but not tied off: the firecracker's own text on the place shown then, and it stays.
  use(kFirecracker, "obj_stable_use_firecracker2", 0.1);
  EXPECT_TRUE(locked());
  EXPECT_TRUE(h->log_has("bbt_stable_firecracker_early"));
  advance(0.5);
  EXPECT_FALSE(locked());
  EXPECT_TRUE(has(kFirecracker));
  EXPECT_FALSE(done("use_firecracker"));

  close_zoom();
  EXPECT_TRUE(takes_input("obj_bigbarn_clk_castrope"));
  ASSERT_TRUE(click("obj_bigbarn_clk_castrope"));
  advance(2);
  EXPECT_TRUE(done("clk_castrope"));
  EXPECT_FALSE(exists("anm_bigbarn_rope_beams"));
  ASSERT_TRUE(click("obj_bigbarn_clk_tierope"));
  advance(2);
  EXPECT_TRUE(done("clk_tierope"));
  EXPECT_TRUE(h->log_has("bbt_bigbarn_after_rope"));
  EXPECT_FALSE(exists("obj_stable_use_firecracker2"));

  // The scare: the stable closes for good, and the lock holds through the escape.
  stable();
  use(kFirecracker, kFirecrackerPlace, 0.1);
  EXPECT_FALSE(has(kFirecracker));
  EXPECT_FALSE(exists("obj_bigbarn_greg_bbt"));
  advance(3.5);
  EXPECT_TRUE(done("use_firecracker"));
  EXPECT_FALSE(exists(RmBigbarn::kStableGate));
  EXPECT_EQ(zoom(), "");
  EXPECT_TRUE(locked());
  EXPECT_FALSE(done(RmBigbarn::kReleaseEvent));
  advance(4.6);
  EXPECT_TRUE(done(RmBigbarn::kReleaseEvent));
  advance(0.6);
  EXPECT_FALSE(locked()) << "the second dialog begins";
  EXPECT_EQ(current_dialog(), RmBigbarn::kDialog2);
  EXPECT_EQ(room().dlg_lipsync(), "vid_bigbarn_dialog_greg2_lipsync1");
}

TEST_F(Barn, ALoadBetweenTheScareAndTheDialogPlaysTheEscapeOnEntry) {
  start(Upto("use_firecracker", done_records({"use_firecracker"})));
  EXPECT_TRUE(locked()) << "the entry locks for the escape";
  EXPECT_FALSE(exists(RmBigbarn::kStableGate));
  advance(4.6 + 0.6);
  EXPECT_TRUE(done(RmBigbarn::kReleaseEvent));
  EXPECT_FALSE(locked());
  EXPECT_TRUE(room().greg2()->running());
}

}  // namespace
}  // namespace bigbarn_stable_test
