// A chapter load after each step of the bridge, played live, shows the bridge, its dialogs and
// zooms, the bar, the map record and the task just as live play left them; so does a re-entry.
#include <gtest/gtest.h>

#include <functional>

#include "lvl4bridge_fixture.hpp"

namespace lvl4bridge_load_test {
namespace {

using namespace bridgetest;

// One thing a player does, driven through the fixture it is handed. The table outlives every
// fixture, so a step takes the Bridge as an argument and must capture none.
struct Step {
  const char* name;
  std::function<void(Bridge&)> play;
};

// Steps build on each other within a stretch: each runs in the game the earlier ones left, so
// reordering them breaks later ones. The sapphire eye taken in the second step, for example, is
// used in the fourth.
struct Stretch {
  const char* from;  // the save stops before this event
  std::vector<Step> steps;
};

// A new stretch starts where the next item comes from outside the bridge's own steps: the save
// supplies the heart, the bomb, the card or the pickaxe.
const std::vector<Stretch>& Stretches() {
  static const std::vector<Stretch> stretches = {
      {"opn_lvl4bridge",
       {{"first entry", [](Bridge& f) { f.play_video(); }},
        {"sapphire eye", [](Bridge& f) {
           f.monster();
           f.take("spr_monster_sapphireeye");
           f.close_zoom();
         }},
        {"debris takes", [](Bridge& f) {
           f.debris();
           f.take("spr_debris_woodenfigurine2");
           f.take("spr_debris_dustpan");
           f.close_zoom();
         }},
        {"car door and flower", [](Bridge& f) {
           f.oldcar();
           f.take("spr_oldcar_handkerchief");
           ASSERT_TRUE(f.click("obj_oldcar_clk_opencardoor"));
           // The flower cannot be taken until the door has finished opening.
           f.advance(4);
           f.take("spr_oldcar_metallicflower");
           // The eye has to follow the door, because before it the same use is refused as a wrong
           // one.
           f.use("inv_sapphireeye", "obj_oldcar_use_sapphireeye");
           f.close_zoom();
         }},
        {"flower in the casket", [](Bridge& f) {
           f.debris();
           f.use("inv_metallicflower", "obj_debris_use_metallicflower");
           f.close_zoom();
         }}}},
      {"use_stoneheart",
       {{"heart", [](Bridge& f) {
           f.debris();
           f.use("inv_stoneheart", "obj_debris_use_stoneheart");
           f.take("spr_debris_rubyeye");
           f.close_zoom();
         }},
        {"ruby eye and flint", [](Bridge& f) {
           f.oldcar();
           // This is the second eye, so the wait covers the skeleton's animation, which has to end
           // before the flint can be taken.
           f.use("inv_rubyeye", "obj_oldcar_use_rubyeye", 5);
           f.take("spr_oldcar_flint1");
           f.close_zoom();
         }}}},
      {"use_bottlebomb",
       {{"bomb", [](Bridge& f) {
           f.monster();
           // No close_zoom here: the bomb closes the monster zoom itself, as the pickaxe does with
           // the debris.
           f.use("inv_bottlebomb", "obj_monster_use_bottlebomb", 4);
         }}}},
      {"use_card",
       {{"card", [](Bridge& f) {
           f.oldcar();
           f.use("inv_card", "obj_oldcar_use_card", 4);
           f.close_zoom();
         }},
        {"three words", [](Bridge& f) {
           f.oldcar();
           // Found out of order and left unfinished, so the load has to restore which items are
           // found and not just how many. The next step finds the remaining five of the eight.
           for (int n : {5, 2, 7}) f.find(n);
           f.close_zoom();
         }},
        {"the other five", [](Bridge& f) {
           f.oldcar();
           for (int n : {1, 3, 4, 6, 8}) f.find(n);
           f.advance(3);
           f.close_zoom();
         }},
        {"seal part and brush", [](Bridge& f) {
           f.oldcar();
           f.take("spr_oldcar_sealpart1");
           // The brush can be the car's last event and close the zoom by itself, so closing is
           // left to the test's loop.
           f.take("spr_oldcar_paintbrush");
         }},
        {"gem and fire symbol", [](Bridge& f) {
           f.debris();
           f.use("inv_gem", "obj_debris_use_gem", 5);
           f.take("spr_debris_firesymbol");
           f.close_zoom();
         }}}},
      {"use_pickaxe",
       {{"pickaxe", [](Bridge& f) {
           f.debris();
           f.use("inv_pickaxe", "obj_debris_use_pickaxe", 4);
         }},
        {"ghost", [](Bridge& f) {
           ASSERT_TRUE(f.click(RmLvl4bridge::kToLuther));
           // 3 s until the ghost speaks, then 0.5 + 8 + 0.6 + 1 = 10.1 s for his dialog, 13.1 s in
           // all.
           f.advance(3 + kGhostSeconds);
         }}}},
  };
  return stretches;
}

TEST_F(Bridge, AChapterLoadAfterEachStepShowsWhatLivePlayLeft) {
  for (const Stretch& stretch : Stretches()) {
    // Each round replays the stretch from its save in a new harness, since the restart and
    // re-entry below end the live game. Five steps thus take 1 + 2 + 3 + 4 + 5 = 15 plays.
    for (std::size_t upto = 0; upto < stretch.steps.size(); ++upto) {
      SCOPED_TRACE(stretch.steps[upto].name);
      h = std::make_unique<harness::Harness>();
      start_before(stretch.from);
      for (std::size_t i = 0; i <= upto; ++i) {
        stretch.steps[i].play(*this);
        // A failed ASSERT inside a step returns only from that step's lambda, so the test has to
        // stop itself here.
        if (HasFatalFailure()) return;
      }
      dismiss_text();
      // Some steps end with their zoom open and others with it already closed; the look is taken
      // with none open.
      if (!zoom().empty()) close_zoom();
      ASSERT_FALSE(locked());
      const RoomLook live = bridge_look();
      restart_with_saved(saved_in(RmLvl4bridge::kName));
      enter_chapter();
      advance(0.5);
      ExpectSameLook(live, bridge_look());
      EXPECT_FALSE(locked());
      // Out to the town ruins and back: the same bridge again.
      enter("rm_townruins");
      enter(RmLvl4bridge::kName);
      // Compared with the live look again, not with the loaded one, so a fault in the load cannot
      // hide one in the re-entry.
      ExpectSameLook(live, bridge_look());
    }
  }
}

}  // namespace
}  // namespace lvl4bridge_load_test
