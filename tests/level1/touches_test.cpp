// Flavour touches that explain a use place (bridge, vacuum cleaner, old fax, evidence boxes, wrought door): each plays
// (lock, text naming the place, animation) while its place waits, and stops once the place is used.
#include <gtest/gtest.h>

#include <string>

#include "engine/animation.hpp"
#include "level1/street_fixture.hpp"

namespace touches_test {
namespace {

using streettest::kDone;

struct Touches : streettest::Street {};

// One row ties a touch function of the room's module to the use that silences it. The room and
// zoom say where the touch is called, and the text must be logged while the use is still to come
// and stay out of the log once it is done.
struct TouchCase {
  const char* function;
  engine::Json argument;  // null: none
  const char* use;        // the use of the place the text names
  const char* text;
  const char* anim;
  const char* room;
  const char* zoom;
};

// The wall plug's touch has two rows because its argument selects the place: 1 goes with
// use_screwdriver3, 2 with use_wallplug, both on the same wire animation.
const TouchCase kTouches[] = {
    {"touch_onbridge_raccoon", nullptr, "use_sleepingcannedfood", "bbt_obj_onbridge_use_sleepingcannedfood",
     "anm_onbridge_raccoon", "rm_bridge", "zz_onbridge"},
    {"touch_onbridge_planks", nullptr, "use_hatchet", "bbt_obj_onbridge_use_hatchet", "anm_onbridge_bag", "rm_bridge",
     "zz_onbridge"},
    {"touch_onbridge_bag", nullptr, "use_ldmonogram", "bbt_obj_onbridge_use_ldmonogram", "anm_onbridge_bag",
     "rm_bridge", "zz_onbridge"},
    {"touch_vaccuumcleaner_wallplug", 1, "use_screwdriver3", "bbt_obj_vaccuumcleaner_use_screwdriver3",
     "anm_vaccuumcleaner_wire", "rm_investigationroom", "zz_vaccuumcleaner"},
    {"touch_vaccuumcleaner_wallplug", 2, "use_wallplug", "bbt_obj_vaccuumcleaner_use_wallplug",
     "anm_vaccuumcleaner_wire", "rm_investigationroom", "zz_vaccuumcleaner"},
    {"touch_vaccuumcleaner_button", nullptr, "use_button", "bbt_obj_vaccuumcleaner_use_button",
     "anm_vaccuumcleaner_button", "rm_investigationroom", "zz_vaccuumcleaner"},
    {"touch_oldfax", nullptr, "use_file", "bbt_obj_oldfax_use_file", "anm_oldfax_fax", "rm_investigationroom",
     "zz_oldfax"},
    {"touch_boxeswithevidence", nullptr, "use_policebadge", "bbt_obj_boxeswithevidence_use_policebadge",
     "anm_boxeswithevidence_box", "rm_investigationroom", "zz_boxeswithevidence"},
    {"touch_wroughtdoor", nullptr, "use_wroughtsun", "bbt_obj_wroughtdoor_use_wroughtsun", "anm_wroughtdoor_door",
     "rm_street", "zz_wroughtdoor"},
};

// Nine rows with two passes each make 18 starts. A failed ASSERT ends the whole test, so the rows
// after it do not run.
TEST_F(Touches, ATouchNamesItsPlaceOnlyUntilThePlaceIsUsed) {
  for (const TouchCase& c : kTouches) {
    for (bool used : {false, true}) {
      SCOPED_TRACE(std::string(c.function) + " " + c.argument.dump() + (used ? ", used" : ", waiting"));
      // A new harness gives each pass its own log; otherwise the text logged by the waiting pass
      // could be found in the used one.
      h = std::make_unique<harness::Harness>();
      auto events = DoneBefore(c.use);
      // The two passes differ only by this event, so a change in the touch's behaviour comes from
      // the use itself.
      if (used) events[c.use] = kDone;
      start(events, {}, c.room);
      ASSERT_EQ(room_on_screen(), c.room);
      common().GotoSubRoom(c.zoom);
      advance(1);
      ASSERT_EQ(zoom(), c.zoom);
      // The look is read before the touch, as the used pass compares against it at the end.
      const engine::Json frame_func = prop(c.anim, "frame_func");
      const double shown = frame(c.anim);
      // The touch through the layout's binding of its area.
      const engine::Args args = c.argument.is_null() ? engine::Args{} : engine::Args{c.argument};
      // The used pass otherwise checks only that nothing happens, so this shows that the call was
      // answered at all.
      ASSERT_TRUE(E().modules().call(c.room, c.function, args).has_value());
      if (!used) {
        // No time passes after the call, so the touch must lock at once; the lock then has 3 s to
        // end.
        EXPECT_TRUE(locked());
        EXPECT_TRUE(h->log_has(c.text));
        advance(3);
        EXPECT_FALSE(locked());
        continue;
      }
      EXPECT_FALSE(locked());
      EXPECT_FALSE(h->log_has(c.text));
      EXPECT_FALSE(E().anim().busy(c.anim));
      // A further second catches a picture that would change late.
      advance(1);
      EXPECT_EQ(frame(c.anim), shown) << "the used place keeps its look";
      EXPECT_EQ(prop(c.anim, "frame_func"), frame_func);
    }
  }
}

}  // namespace
}  // namespace touches_test
