// The chapter's character dialogs walked out of: an exit clicked during the phrases takes the
// player into the next room, where nothing of the dialog's end follows him however long he stays
// (no video, no text, no sound, ambience or music of the room he left), while what its end records
// is kept, there and back in the room.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "chapter/room_left_checks.hpp"
#include "game/content/chapter4/rm_bigbarn/rm_bigbarn.hpp"
#include "game/content/chapter4/rm_insidemansion/rm_insidemansion.hpp"
#include "game/content/chapter4/rm_lvl4bridge/rm_lvl4bridge.hpp"
#include "game/content/chapter4/rm_study/rm_study.hpp"
#include "game/widgets/widget_ids.hpp"
#include "level4/chapter4_fixture.hpp"

namespace leave_dialog_test {
namespace {

using game::RmBigbarn;
using game::RmLvl4bridge;
using game::RmStudy;

struct Walk : level4test::Chapter4 {
  void expect_interface_works() { chaptertest::ExpectInterfaceWorks(*this); }
};

struct Case {
  const char* name;
  const char* room;
  Walk::Events save;
  std::function<void(Walk&)> begin;  // brings the dialog to its phrases
  const char* layout;
  const char* exit;  // the room's exit and where it leads
  const char* to;
  std::function<void(Walk&)> kept;  // what the dialog's end records, wherever the player is
};

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"the ghost's first dialog in the study", RmStudy::kName, Walk::DoneBefore(RmStudy::kFirstEntry),
       [](Walk& w) { w.advance(1 + 0.5 + 1); }, RmStudy::kDialog, RmStudy::kExit, game::RmInsidemansion::kName,
       [](Walk& w) {
         EXPECT_TRUE(w.done(RmStudy::kFirstEntry));
         EXPECT_EQ(w.tables().map_rooms.at(RmStudy::kName).open, 1) << "the flashback's end opens the study on the map";
         EXPECT_EQ(w.h->get("/global_task_first"), RmStudy::kTask);
       }},
      {"Greg's first dialog in the big barn", RmBigbarn::kName, Walk::DoneBefore(RmBigbarn::kFirstClick),
       [](Walk& w) {
         ASSERT_TRUE(w.click("obj_bigbarn_clk_bigbarnfirst_2"));
         w.advance(0.6 + 1);
       },
       RmBigbarn::kDialog1, RmBigbarn::kExit, "rm_onfarm",
       [](Walk& w) { EXPECT_TRUE(w.done(std::string(RmBigbarn::kFirstClick))); }},
      {"Greg's second dialog in the big barn", RmBigbarn::kName,
       Walk::Upto("use_firecracker", Walk::done_records({"use_firecracker"})), [](Walk& w) { w.advance(4.6 + 0.6 + 1); },
       RmBigbarn::kDialog2, RmBigbarn::kExit, "rm_onfarm", [](Walk& w) { EXPECT_TRUE(w.done(RmBigbarn::kReleaseEvent)); }},
      {"the ghost on the bridge", RmLvl4bridge::kName, Walk::DoneBefore("clk_lvl4bridgemove"),
       [](Walk& w) {
         ASSERT_TRUE(w.click(RmLvl4bridge::kToLuther));
         w.advance(3);
       },
       "obj_lvl4bridge_dialog_ghost2", RmLvl4bridge::kToMansion, "rm_outsidemansion",
       [](Walk& w) { EXPECT_TRUE(w.done("clk_lvl4bridgemove")); }},
  };
  return cases;
}

TEST_F(Walk, NothingOfADialogsEndFollowsThePlayerIntoTheNextRoomAndItsRecordsAreKept) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    h = std::make_unique<harness::Harness>();
    continue_in(c.save, c.room);
    ASSERT_EQ(room_on_screen(), c.room);
    c.begin(*this);
    ASSERT_EQ(current_dialog(), c.layout) << "the phrases run";
    chaptertest::LeaveAndExpectNothingOfTheRoomFollows(*this, c.room, c.exit, c.to);
    expect_interface_works();
    c.kept(*this);

    dismiss_text();
    enter(c.room);
    advance(2);
    ASSERT_EQ(room_on_screen(), c.room);
    EXPECT_FALSE(E().video().playing(game::Videos::kVideoObject));
    c.kept(*this);
  }
}

}  // namespace
}  // namespace leave_dialog_test
