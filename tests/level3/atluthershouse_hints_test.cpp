// The yard played by its hints as a player follows them: from several points of the quest each
// hint lands on an object that takes input, and acting on it moves the quest on, until the hint
// leaves the yard.
#include <gtest/gtest.h>

#include "level3/atluthershouse_fixture.hpp"

namespace atluthershouse_hints_test {
namespace {

using namespace atluthershousetest;

struct LutherYardHints : LutherYard {
  // Follows the hints while they stay in the yard; answers the events done on the way.
  std::vector<std::string> follow_hints(int most = 40) {
    std::vector<std::string> done_here;
    for (int step = 0; step < most && room_on_screen() == RmAtluthershouse::kName; ++step) {
      const std::string event = hint_event();
      if (event.empty()) break;
      const auto& r = tables().hint.at(event);
      if (r.room != RmAtluthershouse::kName) break;
      if (!zoom().empty() && zoom() != r.zz) close_zoom();
      const std::string target = hint_target();
      EXPECT_TRUE(takes_input(target)) << event << ": the hint lands on " << target;
      if (!takes_input(target)) break;
      if (r.type == "use") {
        use(r.inv_obj, target, 0.2);
      } else {
        EXPECT_TRUE(click(target)) << event;
      }
      // A video, a burning or a lock's win plays out.
      for (int wait = 0; wait < 16 && (locked() || video()); ++wait) advance(0.5);
      advance(1.5);
      if (done(event)) done_here.push_back(event);
    }
    return done_here;
  }
};

TEST_F(LutherYardHints, TheHintsLeadThroughTheYardFromEachStretchOfTheQuest) {
  struct Case {
    const char* before;
    std::vector<std::string> expected;  // done by following the hints, in this order, before they leave the yard
  };
  const Case cases[] = {
      {"use_loadedflaregun",
       {"use_loadedflaregun", "get_feathers", "use_familyphoto", "win_motorcycle", "get_sphere1", "get_oldtotem"}},
      {"get_corkscrew", {"get_corkscrew"}},
      {"get_chain", {"get_chain", "get_hourglass"}},
      {"use_magnet", {"use_magnet", "use_lutherhousekey"}},
      {"use_hose", {"use_hose", "use_emptygascan", "get_canwithgas", "use_scarecrowheart", "get_sphere3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    restart_before(c.before);
    EXPECT_EQ(follow_hints(), c.expected);
  }
}

}  // namespace
}  // namespace atluthershouse_hints_test
