// Every place of the bridge's quest is reachable when its turn comes: from a save taken just
// before each of the room's events in the chapter's order, the hint names that event, leads
// through its zoom's gate to a place that takes input, and the player's action there does it.
#include <gtest/gtest.h>

#include <algorithm>

#include "lvl4bridge_fixture.hpp"

namespace lvl4bridge_reach_test {
namespace {

using namespace bridgetest;

// The zooms' events, as the room's tables name them, and the way to Luther's house. The pocket
// watch's place is shown by the study's first entry (another room's handler) and the last
// cobblestone's drop is the mansion hall's: their tests stand in lvl4bridge_ghost_test.cpp.
std::vector<std::string> Places(RmLvl4bridge& room) {
  std::vector<std::string> out;
  for (const char* zoom : {RmLvl4bridge::kMonster, RmLvl4bridge::kDebris, RmLvl4bridge::kOldcar})
    for (const std::string& e : room.ZoomEvents(zoom)) out.push_back(e);
  out.push_back("clk_lvl4bridgemove");
  return out;
}

TEST_F(Bridge, EveryPlaceOfTheQuestTakesInputWhenItsTurnComes) {
  const std::vector<std::string> order = game::Level4::ChapterTables4().progress_names;
  const auto at = [&order](const std::string& e) { return std::find(order.begin(), order.end(), e) - order.begin(); };
  start({});
  std::vector<std::string> events = Places(room());
  std::sort(events.begin(), events.end(), [&at](const std::string& a, const std::string& b) { return at(a) < at(b); });
  for (const std::string& event : events) {
    SCOPED_TRACE(event);
    ASSERT_LT(at(event), static_cast<long>(order.size())) << "not in the quest order";
    h = std::make_unique<harness::Harness>();
    start_before(event);
    dismiss_text();
    ASSERT_EQ(hint_event(), event);
    const auto& record = tables().hint.at(event);
    if (!record.zz.empty()) {
      ASSERT_EQ(hint_target(), record.zz_gate);
      ASSERT_TRUE(takes_input(record.zz_gate));
      open(record.zz_gate, record.zz);
    }
    const std::string target = hint_target();
    ASSERT_TRUE(takes_input(target)) << target;
    if (record.kind() == game::HintRecord::Kind::Use) {
      use(record.inv_obj, target, 5);
    } else if (event == "win_oldcar") {
      for (int n = 1; n <= RmLvl4bridge::kSearchItems; ++n) find(n);
      advance(3);
    } else {
      ASSERT_TRUE(click(target));
      advance(4 + (event == "clk_lvl4bridgemove" ? kGhostSeconds : 0));
    }
    EXPECT_TRUE(done(event));
  }
}

}  // namespace
}  // namespace lvl4bridge_reach_test
