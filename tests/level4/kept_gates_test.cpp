// Close-ups kept for what they still hold under a later gate or exit that overlaps them: a press
// at the kept gate's centre opens its close-up, and the later one takes presses where it does
// not overlap.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "chapter4_fixture.hpp"
#include "game/cheater/cheater.hpp"
#include "game/cheater/cheater_bot.hpp"
#include "game/services/hint_effects.hpp"
#include "game/content/chapter4/rm_outsidemansion/rm_outsidemansion.hpp"
#include "game/content/chapter4/rm_study/rm_study.hpp"

namespace kept_gates_test {
namespace {

using game::RmOutsidemansion;
using game::RmStudy;

struct KeptGates : level4test::Chapter4 {
  engine::Point centre(const std::string& o) {
    const engine::Rect b = E().scene().field_bounds(E().scene().find(o));
    return {b.x + b.w / 2, b.y + b.h / 2};
  }
};

TEST_F(KeptGates, APressAtAKeptGatesCentreOpensItsCloseUpOverTheLaterGate) {
  struct Case {
    const char* room;
    const char* kept;
    const char* zoom;
    const char* later;
    std::function<void()> start;
    // Where only the later gate lies, and the room a press there leads to; none when it lies
    // wholly inside the kept gate.
    std::optional<engine::Point> later_at;
    const char* later_room = "";
  };
  const std::vector<Case> cases = {
      // The card's third part left on the door once the door lock is won: the way into the hall.
      {RmOutsidemansion::kName, RmOutsidemansion::kDoorGate, RmOutsidemansion::kDoor, RmOutsidemansion::kMansionExit,
       [this] {
         continue_in(Upto("use_card", {{"get_card3", chaptertest::kUndone}}), RmOutsidemansion::kName);
         dismiss_text();
       },
       engine::Point{512, 140}, "rm_insidemansion"},
      // The spear left in the collection once both pictures are in: the pictures scene's gate.
      {RmStudy::kName, RmStudy::kCollectionGate, RmStudy::kCollection, RmStudy::kSceneGate,
       [this] {
         continue_in(DoneBefore("get_spear"), RmStudy::kName);
         open(RmStudy::kCollectionGate, RmStudy::kCollection);
         use("inv_picture1", "obj_lvl4collection_use_picture1");
         use("inv_picture2", "obj_lvl4collection_use_picture2");
         close_zoom();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kept);
    h = std::make_unique<harness::Harness>();
    c.start();
    ASSERT_EQ(room_on_screen(), c.room);
    ASSERT_TRUE(takes_input(c.kept));
    ASSERT_TRUE(takes_input(c.later));
    press_at(centre(c.kept));
    advance(0.8);
    EXPECT_EQ(room_on_screen(), c.room);
    EXPECT_EQ(zoom(), c.zoom);
    if (!c.later_at) continue;
    close_zoom();
    press_at(*c.later_at);
    advance(1.5);
    EXPECT_EQ(room_on_screen(), c.later_room);
  }
}

// The test bot's check of the places on screen presses a kept gate's centre too, not only where
// the comet lands: with the door's gate back under the hall's exit (only its strip uncovered) the
// notice names the gate at its centre; as the room orders it, none.
TEST_F(KeptGates, TheBotsPlaceCheckPressesAKeptGateAtItsCentre) {
  struct Case {
    bool under_exit;
    bool notice;
  };
  for (const Case c : {Case{false, false}, Case{true, true}}) {
    SCOPED_TRACE(c.under_exit);
    harness::HarnessOptions opts;
    opts.cheater = true;
    h = std::make_unique<harness::Harness>(opts);
    continue_in(Upto("use_card", {{"get_card3", chaptertest::kUndone}}), RmOutsidemansion::kName);
    dismiss_text();
    ASSERT_TRUE(takes_input(RmOutsidemansion::kDoorGate));
    ASSERT_TRUE(takes_input(RmOutsidemansion::kMansionExit));
    auto& sc = E().scene();
    if (c.under_exit) sc.set_z(sc.find(RmOutsidemansion::kDoorGate), 10);
    auto* bot = E().modules().get<game::Cheater>("cheater");
    ASSERT_NE(bot, nullptr);
    bot->autobot_is_start = true;
    services().hint_effects().HintShowPlace(RmOutsidemansion::kDoorGate, "get_card3");
    ASSERT_TRUE(bot->autobot_reach_others);
    std::exchange(bot->autobot_reach_others, {})();
    bot->autobot_is_start = false;
    EXPECT_EQ(h->log_has(std::string(game::CheaterBot::kUnreachableNotice) + ": " + RmOutsidemansion::kDoorGate + " at (512, 230)"),
              c.notice);
  }
}

}  // namespace
}  // namespace kept_gates_test
