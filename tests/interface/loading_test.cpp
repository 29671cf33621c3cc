// The loading screen: the engine loads the loading widget once per run into its loading layer,
// the level switch picks the target chapter's animation before the restart and the chapter
// load picks it again after it, and the widget outlives every restart.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/profiles.hpp"
#include "game/core/common.hpp"
#include "game/widgets/int_loading.hpp"
#include "harness/chapter_harness.hpp"
#include "harness/fixture_chapter.hpp"
#include "harness/harness.hpp"

namespace loading_test {
namespace {

using game::IntLoading;
using game::IntLoadingImpl;
constexpr const char* kAnimation = IntLoadingImpl::kAnimation;

struct Loading : ::testing::Test {
  explicit Loading(std::string level = "level4") {
    fixture::ChapterPlan plan;
    plan.level = std::move(level);
    h = std::make_unique<harness::Harness>(fixture::chapter_options(plan));
  }
  engine::Engine& E() { return h->engine(); }
  engine::Scene& scene() { return E().scene(); }
  game::Common& common() { return *E().modules().get<game::Common>("common"); }
  std::string frame_func() { return scene().get_prop(kAnimation, "frame_func").get<std::string>(); }
  bool layer_visible() { return scene().get_prop(engine::Scene::kLoadingLayer, "visible").get<bool>(); }
  void check(const std::string& level) { E().modules().call(IntLoadingImpl::kObject, "CheckLevel", {level}); }
  void expect_loaded_once() {
    EXPECT_EQ(scene().parent_of(IntLoading::kObject), engine::Scene::kLoadingLayer);
    EXPECT_EQ(scene().parent_of(IntLoadingImpl::kObject), IntLoading::kObject);
    EXPECT_EQ(scene().parent_of(kAnimation), IntLoadingImpl::kObject);
    EXPECT_EQ(E().modules().instances_loaded(IntLoading::kObject), 1u);
    EXPECT_EQ(E().modules().instances_loaded(IntLoadingImpl::kObject), 1u);
  }
  // A profile the chapter load can read.
  void make_profile() {
    auto& p = E().profiles();
    ASSERT_TRUE(p.add("Tester"));
    ASSERT_TRUE(p.set_current("Tester"));
    common().ProfileInit();
    ASSERT_TRUE(p.save());
  }

  std::unique_ptr<harness::Harness> h;
};

TEST_F(Loading, TheEngineLoadsTheWidgetAtBootIntoItsHiddenLoadingLayer) {
  expect_loaded_once();
  EXPECT_FALSE(layer_visible());
  EXPECT_EQ(frame_func(), "func_lvl1");
}

TEST_F(Loading, EachLevelNameSelectsItsAnimation) {
  const struct {
    const char* level;
    const char* func;
  } cases[] = {{"level1", "func_lvl1"}, {"level2", "func_lvl2"}, {"level3", "func_lvl3"}, {"level4", "func_lvl4"},
               {"menu", "func_lvl1"},   {"", "func_lvl1"},       {"level5", "func_lvl1"}, {"Level2", "func_lvl1"}};
  for (const auto& c : cases) {
    check("level3");
    check(c.level);
    EXPECT_EQ(frame_func(), c.func) << "'" << c.level << "'";
  }
}

TEST_F(Loading, SwitchingToTheMenuShowsChapterOnesAnimationAndKeepsTheWidget) {
  check("level3");
  E().guard([&] {
    common().LevelSwitch("menu", "game");
    // Before the restart: the loading screen is up with the target's animation.
    EXPECT_TRUE(layer_visible());
    EXPECT_EQ(frame_func(), "func_lvl1");
  });
  EXPECT_EQ(E().current_start().level, "menu");
  expect_loaded_once();
  EXPECT_EQ(frame_func(), "func_lvl1");
  // Once the new level has started, the loading screen is gone.
  EXPECT_FALSE(layer_visible());
  EXPECT_FALSE(E().loading_screen_visible());
}

TEST_F(Loading, TheBonusChapterIsChosenBeforeTheRestartAndAgainByTheChapterLoad) {
  make_profile();
  E().guard([&] {
    common().LevelSwitch("level4");
    EXPECT_EQ(frame_func(), "func_lvl4");
    // Whatever the screen shows meanwhile, the chapter load selects the animation again.
    scene().set_prop(kAnimation, "frame_func", "func_lvl1");
  });
  ASSERT_EQ(E().current_start().level, "level4");
  h->advance(1.2);
  EXPECT_EQ(E().modules().call("room", "GetCurrentRoom")->get<std::string>(), "rm_fxa");
  EXPECT_EQ(frame_func(), "func_lvl4");
  expect_loaded_once();
}

}  // namespace
}  // namespace loading_test
