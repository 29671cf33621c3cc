// A chapter load after each step of the study, played live after its first entry, shows the
// study, its zooms, the bar, the map record and the task just as live play left them.
#include <gtest/gtest.h>

#include <functional>

#include "study_fixture.hpp"

namespace study_load_test {
namespace {

using namespace studytest;

// One stretch of live play. The name labels a failure; play gets the fixture as an argument, so
// the same step can run on each new harness.
struct Step {
  const char* name;
  std::function<void(Study&)> play;
};

// The order matters: a step relies on the items and the zoom left by those before it. "safe
// emptied" goes on in the safe opened by the lock step, and the core it takes is used on the globe
// three steps later.
const std::vector<Step>& Steps() {
  static const std::vector<Step> steps = {
      {"spear and first picture", [](Study& f) {
         f.collection();
         f.take("spr_lvl4collection_spear");
         f.use("inv_picture1", "obj_lvl4collection_use_picture1");
         f.close_zoom();
       }},
      {"code fragment and lock", [](Study& f) {
         f.safe();
         f.use("inv_codefragment", "obj_safe_use_codefragment");
         for (int n = 1; n <= 5; ++n) f.press(n);
         // The win sequence has to finish before the next step can take items from the safe.
         f.advance(4);
       }},
      {"safe emptied", [](Study& f) {
         f.take("spr_safe_picture2");
         f.take("spr_safe_coloredglass1");
         f.use("inv_smallkey", "obj_safe_use_smallkey");
         f.take("spr_safe_core");
       }},
      {"second picture", [](Study& f) {
         f.collection();
         f.use("inv_picture2", "obj_lvl4collection_use_picture2");
       }},
      {"two fingers", [](Study& f) {
         f.globe();
         f.use("inv_silverfinger", "obj_globe_use_silverfinger");
         f.use("inv_bronzefinger", "obj_globe_use_bronzefinger");
         f.close_zoom();
       }},
      {"third finger and core", [](Study& f) {
         f.globe();
         f.use("inv_goldenfinger", "obj_globe_use_goldenfinger", 5);
         f.take("spr_globe_watersymbol");
         f.take("spr_globe_vintagehandle");
         f.use("inv_core", "obj_globe_use_core");
       }},
      {"globe emptied", [](Study& f) {
         f.take("spr_globe_largegear");
         f.take("spr_globe_photowithsecret");
       }},
  };
  return steps;
}

TEST_F(Study, AChapterLoadAfterEachStepShowsWhatLivePlayLeft) {
  const auto& steps = Steps();
  // Each round replays the study from the start, because the load at its end replaces the live
  // game. With upto at 2, steps 0, 1 and 2 are played and then compared once.
  for (std::size_t upto = 0; upto < steps.size(); ++upto) {
    SCOPED_TRACE(steps[upto].name);
    h = std::make_unique<harness::Harness>();
    start_before("get_spear");
    for (std::size_t i = 0; i <= upto; ++i) {
      steps[i].play(*this);
      // A failed ASSERT inside a step leaves only the function it stands in, so the test has to
      // stop itself here.
      if (HasFatalFailure()) return;
    }
    // Some steps end inside a zoom and others in the room. Both are brought to the plain room,
    // with no text open, so that the two looks are comparable.
    if (!zoom().empty()) close_zoom();
    dismiss_text();
    ASSERT_EQ(zoom(), "");
    ASSERT_FALSE(locked());
    const RoomLook live = study_look();
    restart_with_saved(saved_in(RmStudy::kName));
    enter_chapter();
    advance(0.5);
    ExpectSameLook(live, study_look());
    EXPECT_FALSE(locked());
  }
}

}  // namespace
}  // namespace study_load_test
