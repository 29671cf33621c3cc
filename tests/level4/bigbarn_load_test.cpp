// A chapter load after each step of the barn, played live from its first entry, shows the barn,
// its dialogs and zooms, the bar, the map record and the task just as live play left them.
#include <gtest/gtest.h>

#include <functional>

#include "bigbarn_fixture.hpp"

namespace bigbarn_load_test {
namespace {

using namespace bigbarntest;

// One stretch of live play. The fixture is passed in by reference, so the same static list can
// drive a fresh game in every round of the test. A step picks up where the one before it stopped
// and has to end in the room view with the lock off.
struct Step {
  const char* name;
  std::function<void(Barn&)> play;
};

// The order matters: the hay, clamp and rope used on the horse are picked up in the second floor
// and barrel steps, and the stall door has to be open before the horse takes the hay.
const std::vector<Step>& Steps() {
  static const std::vector<Step> steps = {
      {"first click", [](Barn& f) {
         ASSERT_TRUE(f.click("obj_bigbarn_clk_bigbarnfirst_2"));
         f.advance(kGreg1Seconds);
       }},
      {"gun", [](Barn& f) { f.take("spr_bigbarn_childgun"); }},
      {"stall door", [](Barn& f) {
         f.stable();
         ASSERT_TRUE(f.click("obj_stable_clk_openstalldoor"));
         f.advance(1.5);
         f.close_zoom();
       }},
      {"second floor", [](Barn& f) {
         f.secondfloor();
         for (const char* o : {"spr_secondfloor_badge3", "spr_secondfloor_hay", "spr_secondfloor_clamp"}) f.take(o);
         f.use("inv_lever", "obj_secondfloor_use_lever");
         f.use("inv_antenna", "obj_secondfloor_use_antenna");
         f.use("inv_toggleswitch", "obj_secondfloor_use_toggleswitch");
         ASSERT_TRUE(f.click("obj_secondfloor_clk_setradio"));
         f.advance(7);
         // Taking the batteries closes the second floor by itself, so this step has no
         // close_zoom().
         f.take("spr_secondfloor_batteries");
       }},
      {"barrel", [](Barn& f) {
         f.barrel();
         ASSERT_TRUE(f.click("obj_lvl4barrel_clk_dropinwater"));
         f.advance(2);
         f.use("inv_lvl4corkscrew", "obj_lvl4barrel_use_lvl4corkscrew");
         f.take("spr_lvl4barrel_lvl4rope");
         // The second of the barrel's two takes closes its zoom.
         f.take("spr_lvl4barrel_redmotorcycle");
       }},
      {"horse", [](Barn& f) {
         f.stable();
         f.use("inv_hay", "obj_stable_use_hay");
         f.use("inv_clamp", "obj_stable_use_clamp");
         f.use("inv_lvl4rope", "obj_stable_use_lvl4rope");
         f.close_zoom();
       }},
      {"rope", [](Barn& f) {
         ASSERT_TRUE(f.click("obj_bigbarn_clk_castrope"));
         f.advance(2);
         ASSERT_TRUE(f.click("obj_bigbarn_clk_tierope"));
         f.advance(2);
       }},
      {"scare and second dialog", [](Barn& f) {
         f.stable();
         f.use("inv_firecracker", "obj_stable_use_firecracker", 4);
         // 36 s in all: 5.2 for the escape and the fade-in, 28.2 for the three phrases, and 2.6 to
         // spare for Greg to hold the map out.
         f.advance(5.2 + kGreg2Seconds);
       }},
      {"map", [](Barn& f) { f.take("spr_bigbarn_localmap"); }},
  };
  return steps;
}

TEST_F(Barn, AChapterLoadAfterEachStepShowsWhatLivePlayLeft) {
  const auto& steps = Steps();
  for (std::size_t upto = 0; upto < steps.size(); ++upto) {
    SCOPED_TRACE(steps[upto].name);
    // The round before ended in a loaded game, so live play starts over and repeats steps 0 to
    // upto.
    h = std::make_unique<harness::Harness>();
    start(DoneBefore("opn_bigbarn"));
    for (std::size_t i = 0; i <= upto; ++i) {
      steps[i].play(*this);
      // An ASSERT inside a step's lambda leaves only that lambda; without this check the later
      // steps would run on from a broken state.
      if (HasFatalFailure()) return;
    }
    dismiss_text();
    ASSERT_EQ(zoom(), "");
    ASSERT_FALSE(locked());
    const RoomLook live = barn_look();
    const std::string dialog = current_dialog();
    restart_with_saved(saved_in(RmBigbarn::kName));
    enter_chapter();
    advance(0.5);
    ExpectSameLook(live, barn_look());
    EXPECT_EQ(current_dialog(), dialog) << "an item held out keeps the dialog's mark";
    EXPECT_FALSE(locked());
  }
}

}  // namespace
}  // namespace bigbarn_load_test
