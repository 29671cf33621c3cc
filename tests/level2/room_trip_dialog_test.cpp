// A character dialog after every way the player's room changes: an exit and back, the map's
// travel, each bonus room of the map and back, a hint's teleport, a chapter load, a replay and
// back. The medium's dialog in the living room then ends as it does with no such trip: its closing
// plays, its black-bar text shows and nothing of it is dropped as if the player had left.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/content/chapter2/mg_dolls/mg_dolls.hpp"
#include "game/content/chapter2/rm_livingroom/rm_livingroom.hpp"
#include "game/services/int_dialog_hint.hpp"
#include "game/widgets/int_blackbartext.hpp"
#include "level2/chapter2_fixture.hpp"

namespace room_trip_dialog_test {
namespace {

using game::RmLivingroom;

constexpr const char* kNearhouse = "rm_nearhouse";
constexpr const char* kMedium = "obj_livingroom_clk_livingroomfirst";

struct Trip : level2test::Chapter2 {
  void through(const std::string& object, double wait = 1.5) {
    ASSERT_TRUE(click(object)) << object;
    advance(wait);
  }
  void map_to(const std::string& button) {
    through("obj_int_button_map");
    through(button);
  }
  // From the living room into a bonus room by the map's button, and back by its exit.
  void bonus_room(const std::string& button, const std::string& room, const std::string& exit) {
    map_to(button);
    ASSERT_EQ(room_on_screen(), room);
    through(exit);
  }
};

struct Case {
  const char* name;
  std::function<void(Trip&)> trip;  // starts and ends in the living room
};

TEST_F(Trip, ADialogAfterEveryWayTheRoomChangesEndsAsWithNoTrip) {
  const Case cases[] = {
      {"a chapter load", [](Trip&) {}},
      {"an exit and back",
       [](Trip& t) {
         t.through("grm_livingroom_nearhouse");
         t.through("grm_nearhouse_livingroom");
       }},
      {"the map's travel",
       [](Trip& t) {
         t.through("grm_livingroom_nearhouse");
         t.map_to("spr_int_map_" + std::string(RmLivingroom::kName));
       }},
      {"the achievements room and back",
       [](Trip& t) { t.bonus_room("obj_int_map_btn_achievements", "rm_achievements", "obj_achievements_exit"); }},
      {"the collectables room and back",
       [](Trip& t) { t.bonus_room("obj_int_map_btn_collectables", "rm_collectable", "obj_collectable_exit"); }},
      {"the picture puzzle and back",
       [](Trip& t) { t.bonus_room("obj_int_map_btn_puzzle", "rm_collectable2", "obj_collectable2_exit"); }},
      {"the secret room and back",
       [](Trip& t) { t.bonus_room("obj_int_map_btn_secretroom", "rm_secretroom", "obj_secretroom_exit"); }},
      {"a teleport",
       [](Trip& t) {
         t.through("grm_livingroom_nearhouse");
         t.through("obj_int_button_hint_button");
         t.through(game::IntDialogHint::kTeleport, 2.5);
       }},
      {"a replay and back",
       [](Trip& t) {
         t.h->vy_global()["playedgames"]["win_dolls"] = 1;  // the game's page is open in the extras room
         t.to_extras();
         t.enter_replay("mg", "dolls", game::MgDolls::kName);
         t.leave_replay_by(game::MgDolls::kExitGate);
         t.enter_chapter();
         t.advance(0.5);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    h = std::make_unique<harness::Harness>();
    continue_in(Upto("clk_livingroomfirst"), RmLivingroom::kName);
    ASSERT_EQ(room_on_screen(), RmLivingroom::kName);
    c.trip(*this);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(room_on_screen(), RmLivingroom::kName);

    ASSERT_TRUE(click(kMedium));
    advance(34);
    const auto* bar = E().modules().get<game::IntBlackBarText>(game::IntBlackBarText::kObject);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->text(), "bbt_livingroom_after_dialog") << "the dialog's black-bar text";
    EXPECT_EQ(current_dialog(), RmLivingroom::kMedium) << "she holds out the list";
    EXPECT_FALSE(h->log_has("which the player has left")) << "nothing of the dialog is dropped";
  }
}

}  // namespace
}  // namespace room_trip_dialog_test
