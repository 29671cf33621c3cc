// The zoom-in frame's click message: the core closes the open subroom, then runs the game
// services' hook, then tells the cheat panel that no subroom is open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/messages.hpp"
#include "harness/rooms_fixture.hpp"

namespace frame_click_test {
namespace {

struct FrameClick : roomstest::World {
  FrameClick() {
    add_room("rm_a", {}, {{{"name", "zz_box"}, {"visible", false}, {"input_rect", {-100, -75, 200, 150}}}});
    chapter();
    enter("rm_a");
    // The hook and the cheat panel's notice, each noting whether a subroom still counts as open.
    E().modules().find("common_impl")->replace("FrameSubroom_Click", [this](const engine::Args&) {
      seen.push_back(std::string("hook, open: ") + (common().IsInSubRoom() ? "yes" : "no"));
      return engine::Json();
    });
    E().modules().find("interface")->replace("CheaterUpdateSubroom", [this](const engine::Args& a) {
      seen.push_back("cheat panel: '" + a.at(0).get<std::string>() + "'");
      return engine::Json();
    });
  }
  std::vector<std::string> seen;
};

TEST_F(FrameClick, TheSubroomClosesBeforeTheHookAndTheCheatPanelHearsLast) {
  common().GotoSubRoom("zz_box");
  h->advance(0.5);
  seen.clear();
  E().bus().send(game::msg::Event_FrameSubroom_Click, engine::Json::object());
  EXPECT_EQ(seen, (std::vector<std::string>{"hook, open: no", "cheat panel: ''"}));
  EXPECT_TRUE(subroom().shown()) << "zooming out";
  h->advance(0.5);
  EXPECT_FALSE(subroom().shown());
  EXPECT_TRUE(flag("rm_a", "input"));
}

TEST_F(FrameClick, WithNoSubroomOpenTheClickOnlyPassesThrough) {
  E().bus().send(game::msg::Event_FrameSubroom_Click, engine::Json::object());
  EXPECT_EQ(seen, (std::vector<std::string>{"hook, open: no", "cheat panel: ''"}));
  EXPECT_FALSE(subroom().shown());
  EXPECT_TRUE(flag("rm_a", "input"));
}

}  // namespace
}  // namespace frame_click_test
