// The bonus-room frame, through the secret room: what it does to a chapter's widgets and input
// on the way in and out, its ways out (the exit button, the phone back key), the menu level's
// untouched interface and the exit button's focus.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/content/menu/bonus_room_frame.hpp"
#include "menu/secretroom_fixture.hpp"

namespace bonus_frame_test {
namespace {

using game::BonusRoomFrame;
namespace widget = game::widget;

const std::vector<const char*> kHidden = {widget::InterfaceWidget_Inventory, widget::InterfaceWidget_BtnHint,
                                          widget::InterfaceWidget_BtnGuide, widget::InterfaceWidget_BtnMap,
                                          widget::InterfaceWidget_BtnMenu};

struct Frame : secretroom::Game {
  void expect_chapter_widgets(bool on) {
    for (const char* id : kHidden) {
      EXPECT_EQ(widget(id, "input"), on) << id;
      EXPECT_EQ(widget(id, "visible"), on) << id;
    }
    EXPECT_EQ(widget(widget::InterfaceWidget_Achiev, "input"), on);
    EXPECT_EQ(widget(widget::InterfaceWidget_Bonus, "input"), on);
    EXPECT_EQ(prop(BonusRoomFrame::kInventoryLook, "input"), on);
    EXPECT_EQ(prop(BonusRoomFrame::kHintLook, "y"), on ? BonusRoomFrame::kHintLookHome : BonusRoomFrame::kHintLookAway);
  }
};

// The ways in from a chapter and the ways out: each leaves through Exit, whatever
// go_acievements says (the invitation does not set it, so the back key used to skip Exit).
TEST_F(Frame, EveryWayOutOfTheRoomInAChapterBringsTheChapterBack) {
  struct Case {
    const char* name;
    std::function<void(Frame&)> enter;
    std::function<void(Frame&)> leave;
    bool locked;  // the room the player came from still holds the lock (it covers the exit button)
  };
  const std::vector<Case> cases = {
      {"map, exit button", [](Frame& f) { f.from_map(); }, [](Frame& f) { ASSERT_TRUE(f.h->click("obj_secretroom_exit")); f.h->advance(1.2); }, false},
      {"map, back key", [](Frame& f) { f.from_map(); }, [](Frame& f) { f.back_key(); }, true},
      {"invitation, back key", [](Frame& f) { f.from_invitation(); }, [](Frame& f) { f.back_key(); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    h = std::make_unique<harness::Harness>();
    h->add_fresh_profile();
    chapter();
    c.enter(*this);
    ASSERT_EQ(room(), game::RmSecretroom::kName);
    EXPECT_EQ(progress(), "secret");
    EXPECT_EQ(runtime_progress(), "secret");
    EXPECT_TRUE(room_module().in_secretroom);
    expect_chapter_widgets(false);
    if (c.locked) E().guard([&] { common().runtime().ctx->cmn.Lock(1); });
    c.leave(*this);
    EXPECT_EQ(room(), "rm_onhighway");
    EXPECT_EQ(common().GetCurrentRoom(), "rm_onhighway");
    EXPECT_EQ(progress(), "std");
    EXPECT_EQ(runtime_progress(), "std");
    EXPECT_FALSE(room_module().in_secretroom);
    EXPECT_FALSE(services().go_acievements);
    EXPECT_FALSE(locked());
    expect_chapter_widgets(true);
  }
}

TEST_F(Frame, InTheMenuLevelTheInterfaceIsUntouchedAndEveryWayOutLeadsToTheExtrasRoom) {
  for (const bool back_key : {false, true}) {
    SCOPED_TRACE(back_key ? "back key" : "exit button");
    h = std::make_unique<harness::Harness>(harness::HarnessOptions{.platform = "android"});
    h->add_fresh_profile();
    menu_extras();
    std::vector<engine::Json> before;
    for (const char* id : kHidden) before.push_back(widget(id, "visible"));
    from_extras("ext");
    ASSERT_EQ(room(), game::RmSecretroom::kName);
    EXPECT_EQ(progress(), "secret");
    for (std::size_t i = 0; i < kHidden.size(); ++i) EXPECT_EQ(widget(kHidden[i], "visible"), before[i]) << kHidden[i];
    if (back_key) {
      this->back_key();
    } else {
      ASSERT_TRUE(h->click("obj_secretroom_exit"));
      h->advance(1.2);
    }
    EXPECT_EQ(room(), "rm_extra");
    // The type the extras room handed over.
    EXPECT_EQ(progress(), "ext");
    EXPECT_FALSE(room_module().in_secretroom);
  }
}

TEST_F(Frame, TheExitButtonsFocusFadesInAndOutWithTheCursor) {
  chapter();
  from_map();
  const std::string focus = room_module().desc().exit_focus;
  E().guard([&] { room_module().MouseEnterBack(); });
  h->advance(0.15);
  EXPECT_GT(prop(focus, "alpha").get<double>(), 0);
  EXPECT_LT(prop(focus, "alpha").get<double>(), 1);
  h->advance(0.2);
  EXPECT_DOUBLE_EQ(prop(focus, "alpha").get<double>(), 1);
  EXPECT_EQ(E().cursors().current(), game::CURSOR_HAND);
  E().guard([&] { room_module().MouseLeaveBack(); });
  h->advance(0.35);
  EXPECT_DOUBLE_EQ(prop(focus, "alpha").get<double>(), 0);
  EXPECT_EQ(E().cursors().current(), game::CURSOR_DEFAULT);
}

}  // namespace
}  // namespace bonus_frame_test
