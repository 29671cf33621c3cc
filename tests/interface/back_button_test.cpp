// The phone back button's routing through the window stack: the top window closes through its
// dialog's own close when it has one; without windows, in a chapter, the topmost overlay closes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/services.hpp"
#include "game/services/common_impl.hpp"
#include "game/core/common.hpp"
#include "game/widgets/int_complex_inv.hpp"
#include "game/widgets/int_window.hpp"
#include "game/widgets/interface.hpp"
#include "game/widgets/widget_ids.hpp"
#include "game/widgets/widget_protocol.hpp"
#include "harness/harness.hpp"

namespace back_button_test {
namespace {

using game::IntWindow;

// Records the operations called on it; answers `active` to its queries.
class Recorder : public game::GameModule {
 public:
  Recorder(game::Runtime& rt, std::string name, std::vector<std::string>* calls, bool active)
      : GameModule(std::move(name), rt) {
    for (const char* op : {"Hide", "Close", "Exit"})
      expose(op, [this, op, calls](const engine::Args&) {
        calls->push_back(this->name() + "." + op);
        return engine::Json();
      });
    for (const char* q : {"isActive", "GetTutorialActive"})
      expose(q, [this, q, calls, active](const engine::Args&) {
        if (active) calls->push_back(this->name() + "." + q);
        return engine::Json(active);
      });
  }
};

struct BackButton : ::testing::Test {
  BackButton() {
    for (const char* w : {"wnd_dialog_options", "wnd_dialog_profiles", "wnd_int_strategy_guide_image"}) {
      if (!scene().exists(w)) scene().create(w, engine::Kind::Plain, "");
      scene().get(scene().find(w))->input_rect = engine::Rect{-50, -50, 100, 100};
    }
  }
  engine::Engine& E() { return h.engine(); }
  engine::Scene& scene() { return E().scene(); }
  game::Common& common() { return *E().modules().get<game::Common>("common"); }
  game::CommonImpl& impl() { return *E().modules().get<game::CommonImpl>("common_impl"); }
  game::Interface& ui() { return *E().modules().get<game::Interface>("interface"); }
  IntWindow& stack() { return *E().modules().get<IntWindow>("int_window"); }
  void recorder(const std::string& name, bool active = false) {
    game::Runtime* r = &common().runtime();
    auto* c = &calls;
    E().modules().add_factory("test/" + name, [r, name, c, active] { return std::make_unique<Recorder>(*r, name, c, active); });
    E().modules().load("test/" + name);
  }
  void in_chapter() { common().runtime().ctx->game->room_names = {"rm_street", "rm_secretroom"}; }

  harness::Harness h;
  std::vector<std::string> calls;
};

TEST_F(BackButton, TheTopWindowClosesThroughItsDialogOrDirectlyAndTheLastOneUnpauses) {
  std::vector<std::string> closed;
  common().dialog["options"].Close = [&](std::optional<std::string>) {
    closed.push_back("options");
    ui().windows().WindowHide("wnd_dialog_options");
  };
  ui().windows().WindowShow("", "", "wnd_dialog_profiles");
  ui().windows().WindowShow("", "", "wnd_dialog_options");
  h.advance(0.4);
  E().display().set_level_paused(true);

  EXPECT_EQ(stack().GetIntShown(), true);
  EXPECT_EQ(closed, std::vector<std::string>{"options"});
  EXPECT_TRUE(E().display().level_paused()) << "a window is still open";
  // The profile list has no close of its own: it is hidden directly.
  EXPECT_EQ(stack().GetIntShown(), true);
  EXPECT_TRUE(stack().stack().empty());
  EXPECT_FALSE(E().display().level_paused());

  // In the menu, with no window open, the back button is the menu's own business.
  EXPECT_EQ(stack().GetIntShown(), std::nullopt);
}

TEST_F(BackButton, InAChapterTheTopmostOverlayClosesFirst) {
  in_chapter();
  recorder("int_strategy_guide", true);
  recorder("int_map");
  recorder("int_tutorial", true);
  impl().is_in_map = 1;
  // The hint button stores the event's name in the teleport flag.
  impl().hint_effects().show_hint["dialog"] = "get_lamp";
  EXPECT_EQ(stack().GetIntShown(), true);
  EXPECT_EQ(calls, (std::vector<std::string>{"int_strategy_guide.isActive", "int_strategy_guide.Hide"}));

  // Next the map (the guide now answers closed), then the hint dialog, then the tutorial.
  recorder("int_strategy_guide", false);
  calls.clear();
  EXPECT_EQ(stack().GetIntShown(), true);
  EXPECT_EQ(calls, std::vector<std::string>{"int_map.Close"});
  impl().is_in_map = 0;
  int hint_hides = 0;
  E().bus().subscribe(game::widget::Command_DialogHint_Hide, [&](const engine::Json&) {
    ++hint_hides;
    return engine::Json();
  });
  EXPECT_EQ(stack().GetIntShown(), true);
  EXPECT_EQ(hint_hides, 1);
  impl().hint_effects().show_hint["dialog"] = false;
  calls.clear();
  EXPECT_EQ(stack().GetIntShown(), true);
  EXPECT_EQ(calls, std::vector<std::string>{"int_tutorial.GetTutorialActive"});

  recorder("int_tutorial", false);
  EXPECT_EQ(stack().GetIntShown(), false);
}

TEST_F(BackButton, ABonusRoomEnteredFromTheMapIsLeftByItsOwnExit) {
  in_chapter();
  recorder("rm_secretroom");
  recorder("int_map");
  common().runtime().ctx->cmn.is_inmenunow = false;
  scene().create("rm_secretroom", engine::Kind::Plain, engine::Scene::kLevelLayer);
  // Entered as the map enters it: not recorded; the routing goes by the room on screen.
  common().GotoRoom("rm_secretroom", 1, true);
  h.advance(1.5);
  impl().go_acievements = true;
  EXPECT_EQ(stack().GetIntShown(), true);
  EXPECT_EQ(calls, std::vector<std::string>{"rm_secretroom.Exit"});
}

TEST_F(BackButton, AnOpenCloseUpOfACompositeItemIsHidden) {
  in_chapter();
  ASSERT_TRUE(ui().CustomWidgetAdd(game::widget::InterfaceWidget_ComplexInv, game::IntComplexInv::kPath,
                                   game::IntComplexInv::kObject));
  scene().create("inv_complex_box", engine::Kind::Plain, "");
  ui().inventory().ComplexInvShow("inv_complex_box");
  h.advance(0.6);
  ASSERT_EQ(ui().inventory().GetCurrentComplexInv(), "inv_complex_box");
  EXPECT_EQ(stack().GetIntShown(), true);
  h.advance(0.6);
  EXPECT_EQ(ui().inventory().GetCurrentComplexInv(), "");
}

}  // namespace
}  // namespace back_button_test
