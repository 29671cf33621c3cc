// Scripted drags on the highway take the player's paths only: the input lock, the tutorial box
// and what a press can lift decide, as they do for the pointer.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input.hpp"
#include "game/widgets/int_frame_subroom.hpp"
#include "game/core/subroom.hpp"
#include "highway_fixture.hpp"

namespace scripted_input_test {
namespace {

using highway::Game;

constexpr const char* kOk = "obj_int_tutorial_buttons_left";  // "yes" on the first box

bool BoxShown(Game& g) { return g.prop("int_tutorial", "visible") == true; }

bool HasBelt(Game& g) {
  for (const auto& i : g.ui().inventory().InventoryItems())
    if (i == "inv_newbelt") return true;
  return false;
}

void Answer(Game& g, const char* button = kOk) {
  auto& scene = g.E().scene();
  for (int i = 0; i < 120 && !scene.takes_input(scene.find(button)); ++i) g.advance(1.0 / 60);
  ASSERT_TRUE(g.click(button));
  g.advance(0.4);
}

// From the start to the belt in hand, tutorials wanted (gamemode 0) or none (gamemode 1).
void ToBeltInHand(Game& g, int gamemode) {
  g.start();
  g.advance(10.8);
  if (gamemode == 0) Answer(g);  // tutorials: yes
  while (BoxShown(g)) Answer(g);
  ASSERT_TRUE(g.click("obj_onhighway_clk_onhighwayfirst"));
  g.advance(5.2);
  while (BoxShown(g)) Answer(g);
  ASSERT_TRUE(g.click("spr_onhighway_journal"));
  g.advance(0.4);
  for (int n = 1; n < 4; ++n) {
    ASSERT_TRUE(g.click("obj_onhighway_note_" + std::to_string(n)));
    g.advance(0.4);
  }
  ASSERT_TRUE(g.click("obj_onhighway_note_hint"));
  g.advance(2);
  while (BoxShown(g)) Answer(g);
  ASSERT_TRUE(g.click("spr_onhighway_newbelt"));
  g.advance(1.5);
  ASSERT_TRUE(HasBelt(g));
}

TEST(ScriptedInput, DragsGoWhereThePlayersPointerGoes) {
  struct Case {
    const char* name;
    int gamemode;
    std::function<void(Game&)> before;  // from the belt in hand
    const char* object;
    const char* target;
    const char* refusal;  // "" when the drag is made
    std::function<void(Game&)> check;
  };
  const auto open_hood = [](Game& g) {
    ASSERT_TRUE(g.click("gzz_onhighway_hood"));
    g.advance(1.1);  // the zoom-in, and in the tutorial modes the belt's permission
  };
  const std::vector<Case> cases = {
      {"under the input lock: refused, the belt stays in hand", 1,
       [&](Game& g) {
         open_hood(g);
         ASSERT_TRUE(g.click("obj_hood_clk_removetornbelt"));
         ASSERT_TRUE(g.locked());
       },
       "inv_newbelt", "obj_hood_use_newbelt", "is covered by 'obj_int_top_lock'",
       [](Game& g) {
         EXPECT_TRUE(HasBelt(g));
         g.advance(0.5);
         EXPECT_FALSE(g.done("use_newbelt"));
       }},
      {"a click area: nothing lifts it, it stays in its place", 1, open_hood, "obj_hood_clk_removetornbelt",
       "anm_hood_battery", "lifts nothing",
       [](Game& g) { EXPECT_FALSE(g.done("clk_removetornbelt")) << "the release was elsewhere"; }},
      {"a closed zoom's place: it takes no input", 1, nullptr, "obj_hood_clk_removetornbelt", "gzz_onhighway_hood",
       "takes no input", nullptr},
      {"under tutor_4: only the belt passes the box, a click area of the zoom is covered", 0, open_hood,
       "obj_hood_clk_removetornbelt", "obj_hood_use_newbelt", "is covered by 'obj_int_tutorial_input",
       [](Game& g) { EXPECT_TRUE(BoxShown(g)); }},
      {"tutor_4 answered by the belt's drop on its place, as its text asks", 0, open_hood, "inv_newbelt",
       "obj_hood_use_newbelt", "",
       [](Game& g) {
         EXPECT_TRUE(g.done("tutor_4"));
         EXPECT_FALSE(HasBelt(g));
         g.advance(0.35 + 1.6);
         EXPECT_TRUE(g.done("clk_removetornbelt"));
         EXPECT_TRUE(g.done("use_newbelt"));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Game g(c.gamemode);
    ToBeltInHand(g, c.gamemode);
    if (c.before) c.before(g);
    if (c.gamemode == 0) {
      ASSERT_EQ(g.services().texts().tutorial.current, "tutor_4");
    }
    const auto x = g.prop(c.object, "x");
    const app::Outcome o = g.h->run(std::string("drag ") + c.object + " " + c.target);
    if (*c.refusal) {
      EXPECT_EQ(o.status, app::Outcome::Status::Error);
      EXPECT_NE(o.message.find(c.refusal), std::string::npos) << o.message;
      EXPECT_EQ(g.prop(c.object, "x"), x) << "a refused drag moves nothing";
      EXPECT_FALSE(g.E().input().dragging());
    } else {
      EXPECT_TRUE(o.ok()) << o.message;
    }
    if (c.check) c.check(g);
  }
}

// A drop let go over an interface button is the drop's alone: the item flies back and the button
// under the pointer does not act (the options stay shut, the bar keeps its auto-hide, the zoom
// stays open); a press and release on the button still clicks it.
TEST(ScriptedInput, ADropLetGoOverAButtonClicksNoButton) {
  struct Case {
    const char* button;
    std::function<bool(Game&)> acted;
  };
  const bool autohide = [] {
    Game g(1);
    g.start();
    g.advance(1);
    return g.ui().inventory().InventoryAutoHideGet();
  }();
  const std::vector<Case> cases = {
      {"obj_int_button_menu", [](Game& g) { return g.E().display().level_paused(); }},
      {"obj_int_button_lock", [autohide](Game& g) { return g.ui().inventory().InventoryAutoHideGet() != autohide; }},
      {game::IntFrameSubroom::kCloseButton, [](Game& g) { return g.E().modules().get<game::Subroom>("subroom")->current() != "zz_hood"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    Game g(1);
    ToBeltInHand(g, 1);
    ASSERT_TRUE(g.click("gzz_onhighway_hood"));
    g.advance(1.1);
    ASSERT_TRUE(g.drag("inv_newbelt", c.button));
    g.advance(1);
    EXPECT_FALSE(c.acted(g)) << "the drop clicked the button";
    EXPECT_TRUE(HasBelt(g)) << "the belt flies back";
    EXPECT_FALSE(g.done("use_newbelt"));
    g.advance(3);
    // The wrong use's text is clicked away first.
    if (g.E().scene().takes_input(g.E().scene().find("obj_int_blackbartext_transpanent"))) {
      ASSERT_TRUE(g.click("obj_int_blackbartext_transpanent"));
      g.advance(1);
    }
    ASSERT_TRUE(g.click(c.button));
    g.advance(1);
    EXPECT_TRUE(c.acted(g)) << "a click on it acts";
  }
}

}  // namespace
}  // namespace scripted_input_test
