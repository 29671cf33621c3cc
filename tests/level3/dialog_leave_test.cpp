// Character dialogs a player walks out of: an exit clicked during the phrases ends the dialog as
// its Skip does, so nothing of it follows him (line, lip-sync, a dead interface, its room's
// sounds and videos however long he stays away) and its end is there when he comes back; a zoom
// opened meanwhile ends it the same way; a flavour touch during the phrases leaves the dialog as
// it is.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "chapter/room_left_checks.hpp"
#include "engine/media.hpp"
#include "game/content/chapter3/rm_atluthershouse/rm_atluthershouse.hpp"
#include "game/content/chapter3/rm_atsheriffhouse/rm_atsheriffhouse.hpp"
#include "game/content/chapter3/rm_insidehouse/rm_insidehouse.hpp"
#include "game/content/chapter3/rm_lvl3bridge/rm_lvl3bridge.hpp"
#include "game/widgets/int_blackbartext.hpp"
#include "game/widgets/widget_ids.hpp"
#include "level3/chapter3_fixture.hpp"

namespace dialog_leave_test {
namespace {

using game::RmAtluthershouse;
using game::RmAtsheriffhouse;
using game::RmInsidehouse;
using game::RmLvl3bridge;

struct Walk : level3test::Chapter3 {
  void start(const std::string& before, const std::string& room) {
    continue_in(Upto(before), room);
    ASSERT_EQ(room_on_screen(), room);
  }
  bool bar_shown() {
    auto* bar = E().modules().get<game::IntBlackBarText>("int_blackbartext");
    return bar && bar->shown();
  }
  // The widgets a dialog switches off take clicks again.
  void expect_interface_works() {
    for (const char* w : {game::widget::InterfaceWidget_BtnHint, game::widget::InterfaceWidget_BtnMap,
                          game::widget::InterfaceWidget_BtnMenu, game::widget::InterfaceWidget_Inventory})
      EXPECT_TRUE(takes_input(ui().WidgetName(w))) << w;
    EXPECT_FALSE(locked());
  }
};

struct Case {
  const char* name;
  const char* room;
  const char* before;           // the save holds every event before this one done
  std::function<void(Walk&)> begin;  // brings the dialog to its phrases
  const char* layout;
  std::vector<std::string> lipsyncs;
  const char* exit;  // the room's exit and where it leads
  const char* to;
  const char* back;  // the way back
  std::function<void(Walk&)> ended;  // what its end has left in the room
};

std::vector<std::string> Lipsyncs(const std::string& prefix, int from, int to) {
  std::vector<std::string> out;
  for (int n = from; n <= to; ++n) out.push_back(prefix + std::to_string(n));
  return out;
}

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"Oliver's second dialog in the house", RmInsidehouse::kName, "clk_drinkwhiskey",
       [](Walk& w) {
         ASSERT_TRUE(w.click("obj_insidehouse_clk_drinkwhiskey"));
         w.advance(3);
       },
       RmInsidehouse::kDialog, Lipsyncs("vid_insidehouse_dialog_oliver2_lipsync", 2, 6), "grm_insidehouse_atsheriffhouse",
       RmAtsheriffhouse::kName, "grm_atsheriffhouse_insidehouse",
       [](Walk& w) {
         EXPECT_TRUE(w.done("clk_drinkwhiskey"));
         EXPECT_TRUE(w.takes_input(RmInsidehouse::kPhoto)) << "Oliver holds the photo out";
         EXPECT_TRUE(w.takes_input(RmInsidehouse::kPliers));
       }},
      {"Oliver's first dialog in the yard", RmAtsheriffhouse::kName, RmAtsheriffhouse::kDialogEvent, [](Walk&) {},
       RmAtsheriffhouse::kDialog, Lipsyncs("vid_atsheriffhouse_dialog_oliver1_lipsync", 1, 2), "grm_atsheriffhouse_graveyard",
       "rm_graveyard", "grm_graveyard_atsheriffhouse",
       [](Walk& w) {
         EXPECT_FALSE(w.exists(RmAtsheriffhouse::kDialog)) << "Oliver has come down into the yard";
         EXPECT_EQ(w.alpha("anm_atsheriffhouse_oliver"), 1);
       }},
      {"the sheriff's and Karen's dialog in Luther's yard", RmAtluthershouse::kName, "opn_atluthershouseafterho",
       [](Walk&) {}, RmAtluthershouse::kDialog, {"vid_atluthershouse_dialog_sheriffandkaren2_lipsync1"},
       "grm_atluthershouse_atsheriffhouse", RmAtsheriffhouse::kName, "grm_atsheriffhouse_atluthershouse",
       [](Walk& w) {
         EXPECT_FALSE(w.exists(RmAtluthershouse::kDialog));
         EXPECT_TRUE(w.takes_input(RmAtluthershouse::kBurntdoorGate)) << "its end shows the burnt door";
       }},
  };
  return cases;
}

TEST_F(Walk, AnExitDuringTheDialogEndsItAsItsSkipDoesAndNothingOfItFollows) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    h = std::make_unique<harness::Harness>();
    start(c.before, c.room);
    c.begin(*this);
    ASSERT_EQ(current_dialog(), c.layout) << "the phrases run";
    ASSERT_FALSE(takes_input(ui().WidgetName(game::widget::InterfaceWidget_BtnHint)));
    const std::size_t lines = E().log().lines().size();

    ASSERT_TRUE(click(c.exit));
    advance(3);
    ASSERT_EQ(room_on_screen(), c.to);
    for (const std::string& v : c.lipsyncs) EXPECT_FALSE(E().video().playing(v)) << v;
    EXPECT_FALSE(bar_shown()) << "no line of the dialog in the next room";
    EXPECT_NE(current_dialog(), c.layout) << "drops work in the next room";
    expect_interface_works();
    // Nothing of the dialog goes on later either.
    advance(60);
    EXPECT_FALSE(bar_shown());
    const auto& log = E().log().lines();
    for (std::size_t i = lines; i < log.size(); ++i) {
      const bool dialog_text = log[i].find("bbt: ") != std::string::npos &&
                               (log[i].find("dlg_") != std::string::npos || log[i].find("after_dialog") != std::string::npos);
      EXPECT_FALSE(dialog_text) << log[i];
    }
    expect_interface_works();

    ASSERT_TRUE(click(c.back));
    advance(3);
    ASSERT_EQ(room_on_screen(), c.room);
    c.ended(*this);
    expect_interface_works();
  }
}

// However long he stays in the room he went to, nothing of the dialog's end follows him there: no
// video, text, sound, ambience or music of the room he left.
TEST_F(Walk, NothingOfTheDialogsRoomFollowsThePlayerWhileHeStaysAway) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    h = std::make_unique<harness::Harness>();
    start(c.before, c.room);
    c.begin(*this);
    ASSERT_EQ(current_dialog(), c.layout) << "the phrases run";
    chaptertest::LeaveAndExpectNothingOfTheRoomFollows(*this, c.room, c.exit, c.to);
    expect_interface_works();
  }
}

// A zoom opened during the phrases ends the dialog too; the player is still in its room, where its
// end shows as after a Skip.
TEST_F(Walk, AZoomOpenedDuringTheDialogEndsItAndItsEndShowsInTheRoom) {
  start("clk_drinkwhiskey", RmInsidehouse::kName);
  ASSERT_TRUE(click("obj_insidehouse_clk_drinkwhiskey"));
  advance(3);
  ASSERT_EQ(current_dialog(), RmInsidehouse::kDialog);
  open(RmInsidehouse::kDrawerchestGate, RmInsidehouse::kDrawerchest);
  advance(3);
  for (const std::string& v : Lipsyncs("vid_insidehouse_dialog_oliver2_lipsync", 2, 6)) EXPECT_FALSE(E().video().playing(v)) << v;
  expect_interface_works();
  EXPECT_TRUE(done("clk_drinkwhiskey"));
  EXPECT_TRUE(h->log_has("bbt_insidehouse_after_dialog"));
  EXPECT_EQ(current_dialog(), RmInsidehouse::kDialog) << "Oliver holds the photo and the pliers out";
  close_zoom();
  EXPECT_TRUE(takes_input(RmInsidehouse::kPhoto));
  EXPECT_TRUE(takes_input(RmInsidehouse::kPliers));
}

// A flavour touch during the phrases neither takes the line's place nor gives the interface back.
TEST_F(Walk, AFlavourTouchDuringTheDialogLeavesItsLineAndItsLock) {
  start("clk_lvl3bridgefirst", RmLvl3bridge::kName);
  ASSERT_TRUE(click("obj_lvl3bridge_clk_lvl3bridgefirst_2"));
  advance(0.7);
  ASSERT_EQ(current_dialog(), RmLvl3bridge::kDialog);
  auto* bar = E().modules().get<game::IntBlackBarText>("int_blackbartext");
  ASSERT_NE(bar, nullptr);
  const std::string line = bar->text();
  ASSERT_TRUE(bar_shown());
  ASSERT_TRUE(click("anm_lvl3bridge_symbol"));
  advance(2);
  EXPECT_EQ(bar->text(), line);
  EXPECT_FALSE(takes_input(ui().WidgetName(game::widget::InterfaceWidget_BtnHint))) << "the dialog keeps the interface";
  EXPECT_EQ(current_dialog(), RmLvl3bridge::kDialog);
}

}  // namespace
}  // namespace dialog_leave_test
