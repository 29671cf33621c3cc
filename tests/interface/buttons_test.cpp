// The facades of the help buttons, the guide, the map and the cheat panel, and the hover fade of
// interface buttons.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation.hpp"
#include "engine/services.hpp"
#include "game/core/common.hpp"
#include "game/widgets/int_dialog.hpp"
#include "game/widgets/interface.hpp"
#include "harness/harness.hpp"

namespace buttons_test {
namespace {

// Records every call with its arguments.
class Recorder : public game::GameModule {
 public:
  Recorder(game::Runtime& rt, std::string name, std::vector<std::string>* calls) : GameModule(std::move(name), rt) {
    for (const char* op : {"Show", "Hide", "Step"})
      expose(op, [this, op, calls](const engine::Args& a) {
        calls->push_back(this->name() + "." + op + engine::Json(a).dump());
        return engine::Json();
      });
  }
};

struct Buttons : ::testing::Test {
  engine::Engine& E() { return h.engine(); }
  engine::Scene& scene() { return E().scene(); }
  game::Interface& ui() { return *E().modules().get<game::Interface>("interface"); }
  void recorder(const std::string& name) {
    game::Runtime* r = &E().modules().get<game::Common>("common")->runtime();
    auto* c = &calls;
    E().modules().add_factory("test/" + name, [r, name, c] { return std::make_unique<Recorder>(*r, name, c); });
    E().modules().load("test/" + name);
  }
  double alpha(const std::string& o) { return scene().num(scene().find(o), engine::Prop::Alpha); }

  harness::Harness h;
  std::vector<std::string> calls;
};

TEST_F(Buttons, HelpButtonFacadesForwardAndTheInfoButtonTakesTheTextDialogAlong) {
  for (const char* w : {"int_button_hint", "int_button_skip", "int_button_info", "int_button_reset"}) {
    recorder(w);
    if (!E().scene().exists(w)) E().scene().create(w, engine::Kind::Plain, engine::Scene::kRoot);
  }
  ui().buttons().ButtonHintShow();
  ui().buttons().ButtonSkipHide();
  ui().buttons().ButtonResetShow();
  ui().buttons().ButtonInfoShow();
  ui().buttons().ButtonInfoHide();
  EXPECT_EQ(calls, (std::vector<std::string>{"int_button_hint.Show[]", "int_button_skip.Hide[]", "int_button_reset.Show[]",
                                             "int_button_info.Show[]", "int_button_info.Hide[]"}));
  // A button's module outlives its level: without its root in the scene this level has none.
  E().scene().remove("int_button_skip");
  calls.clear();
  ui().buttons().ButtonSkipShow();
  ui().buttons().ButtonSkipReload(1);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(ui().buttons().ButtonSkipGetTime(), 0);
  // The text dialog closes with the info button, whoever opened it and even with no info button.
  E().modules().retire("int_button_info");
  auto* dialog = E().modules().get<game::IntDialog>("int_dialog");
  ASSERT_NE(dialog, nullptr);  // the menu registers it
  ui().dialogs().DialogShow("str_hardcore_hint");
  h.advance(0.4);
  ASSERT_TRUE(dialog->shown());
  ui().buttons().ButtonInfoHide();
  EXPECT_EQ(dialog->state(), game::IntDialog::State::Hiding);
}

TEST_F(Buttons, TheGuideOpensOnTheAskedPageTheLastPageOrTheContents) {
  recorder("int_strategy_guide");
  ui().buttons().StrategyGuideShow();
  h.vy_global()["strategy_guide_page"] = 7;
  ui().buttons().StrategyGuideShow();
  ui().buttons().StrategyGuideShow(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"int_strategy_guide.Show[-1]", "int_strategy_guide.Show[7]",
                                             "int_strategy_guide.Show[2]"}));
}

TEST_F(Buttons, MapAndCheatPanelAreReachedOnlyWhenLoaded) {
  ui().buttons().CheaterStep();  // no cheat panel outside cheater mode: nothing happens
  recorder("int_map");
  recorder("cheater");
  ui().buttons().MapShow();
  ui().buttons().CheaterStep();
  EXPECT_EQ(calls, (std::vector<std::string>{"int_map.Show[]", "cheater.Step[]"}));
}

TEST_F(Buttons, HoverFadesTakeTheShareOfTheirTimeThatIsLeft) {
  for (const char* o : {"btn_play", "spr_play_focus", "spr_glow"}) scene().create(o, engine::Kind::Picture, engine::Scene::kLevelLayer);
  scene().set_prop("spr_play_focus", "alpha", 0);

  ui().buttons().ButtonMouseEnterAnim("btn_play");
  EXPECT_EQ(E().cursors().current(), game::CURSOR_HAND);
  h.advance(0.15);
  ui().buttons().ButtonMouseLeaveAnim("btn_play");  // interrupted halfway: the leave takes half the time
  EXPECT_EQ(E().cursors().current(), game::CURSOR_DEFAULT);
  const double a = alpha("spr_play_focus");
  EXPECT_GT(a, 0.3);
  EXPECT_LT(a, 0.9);
  h.advance(a * game::ButtonsFacade::MOUSE_OVER_ANIM_TIME + 0.02);
  EXPECT_EQ(alpha("spr_play_focus"), 0);

  // A sprite already lit takes no time; a named focus sprite is used as it is.
  scene().set_prop("spr_glow", "alpha", 1);
  ui().buttons().ButtonMouseEnterAnim("btn_play", "", "spr_glow");
  EXPECT_EQ(alpha("spr_glow"), 1);
  scene().set_prop("spr_glow", "alpha", 0.5);
  ui().buttons().ButtonMouseLeaveAnim("btn_play", "", "spr_glow");
  h.advance(0.1);
  EXPECT_GT(alpha("spr_glow"), 0);
  h.advance(0.06);
  EXPECT_EQ(alpha("spr_glow"), 0) << "from 0.5 the leave takes 0.15 s";
}

}  // namespace
}  // namespace buttons_test
