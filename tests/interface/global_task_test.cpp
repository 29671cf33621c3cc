// The global task panel in a chapter: the slide in and out with the 5 s show, shows dropped
// while one runs, the text taken at the show, task 0 without text, the usage event on phones,
// and the placement on a wide screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/media.hpp"
#include "engine/profiles.hpp"
#include "engine/services.hpp"
#include "game/services/interface_impl.hpp"
#include "game/core/common.hpp"
#include "game/widgets/int_global_task.hpp"
#include "harness/chapter_harness.hpp"
#include "harness/fixture_chapter.hpp"
#include "harness/harness.hpp"

namespace global_task_test {
namespace {

using game::IntGlobalTask;

struct GlobalTask : ::testing::Test {
  void boot(const std::string& platform = "pc") {
    fixture::ChapterPlan plan;
    plan.widgets = true;
    harness::HarnessOptions opts;
    opts.platform = platform;
    h = fixture::in_chapter(fixture::chapter_options(plan, opts));
    ASSERT_EQ(E().current_start().level, "level1");
    ASSERT_NE(panel(), nullptr);
    // Long enough to count every start of them over a whole show.
    for (const char* sound : {IntGlobalTask::kAppearSound, IntGlobalTask::kDisappearSound}) E().sound().set_length(sound, 60);
  }
  engine::Engine& E() { return h->engine(); }
  IntGlobalTask* panel() { return E().modules().get<IntGlobalTask>(IntGlobalTask::kObject); }
  game::InterfaceImpl& glue() { return *E().modules().get<game::InterfaceImpl>("interface_impl"); }
  void show() { E().guard([&] { glue().ShowGlobalTask(""); }); }
  double x() { return E().scene().get_prop(IntGlobalTask::kPanel, "x").get<double>(); }
  std::string text() { return E().scene().get_prop(IntGlobalTask::kText, "text").get<std::string>(); }
  int sounds(const char* path) {
    int n = 0;
    for (const auto& s : E().sound().playing(engine::Channel::Effects)) n += s.path == path;
    return n;
  }
  std::unique_ptr<harness::Harness> h;
};

TEST_F(GlobalTask, AShowLastsFiveSecondsAndShowsAskedMeanwhileAreDropped) {
  boot();
  glue().SetCurrentGlobalTask(3);
  show();
  EXPECT_EQ(text(), "str_global_task_3");
  EXPECT_EQ(sounds(IntGlobalTask::kAppearSound), 1);
  h->advance(0.7);
  EXPECT_DOUBLE_EQ(x(), IntGlobalTask::kInViewX);
  // A click on the bar's button 1 s after the show, and a new task while in view: nothing now.
  h->advance(0.3);
  glue().SetCurrentGlobalTask(4);
  show();
  EXPECT_EQ(sounds(IntGlobalTask::kAppearSound), 1);
  EXPECT_EQ(text(), "str_global_task_3");
  // Out 5 s after the first show began; a show during the slide-out is dropped too.
  h->advance(4.1);
  EXPECT_TRUE(panel()->gt_shown);
  EXPECT_EQ(sounds(IntGlobalTask::kDisappearSound), 1);
  show();
  EXPECT_EQ(sounds(IntGlobalTask::kAppearSound), 1);
  h->advance(0.6);
  EXPECT_FALSE(panel()->gt_shown);
  EXPECT_DOUBLE_EQ(x(), 0);
  // After the slide-out the next show comes, with the task now saved.
  show();
  EXPECT_EQ(text(), "str_global_task_4");
  EXPECT_TRUE(panel()->gt_shown);
}

TEST_F(GlobalTask, AnEarlyHideEndsTheShowAndGivesTheBarsButtonItsInput) {
  boot();
  show();
  h->advance(1);
  E().scene().set_prop(IntGlobalTask::kInventoryButton, "input", false);
  E().guard([&] { glue().HideGlobalTask(); });
  h->advance(0.7);
  EXPECT_FALSE(panel()->gt_shown);
  EXPECT_TRUE(E().scene().get_prop(IntGlobalTask::kInventoryButton, "input").get<bool>());
  // The stopped 5 s timer does not cut the next show short.
  show();
  h->advance(4.5);
  EXPECT_DOUBLE_EQ(x(), IntGlobalTask::kInViewX);
}

TEST_F(GlobalTask, TaskZeroShowsAnEmptyPanel) {
  boot();
  glue().SetCurrentGlobalTask(0);
  show();
  EXPECT_EQ(text(), "");
}

TEST_F(GlobalTask, PhonesReportEveryShowThatIsNotDropped) {
  for (const char* platform : {"pc", "ios", "android"}) {
    SCOPED_TRACE(platform);
    boot(platform);
    const auto before = E().phone().usage_events().size();
    show();
    show();
    std::size_t eighteen = 0;
    for (std::size_t i = before; i < E().phone().usage_events().size(); ++i)
      eighteen += E().phone().usage_events()[i].first == IntGlobalTask::kUsageShown;
    EXPECT_EQ(eighteen, std::string(platform) == "pc" ? 0u : 1u);
  }
}

TEST_F(GlobalTask, AWideScreenWhileTheChapterRunsMovesThePanel) {
  boot();
  EXPECT_DOUBLE_EQ(E().scene().get_prop(IntGlobalTask::kObject, "x").get<double>(), IntGlobalTask::kRootX);
  E().guard([&] { E().display().set_wide_screen(true); });
  h->advance(0.1);
  EXPECT_DOUBLE_EQ(E().scene().get_prop(IntGlobalTask::kObject, "x").get<double>(), IntGlobalTask::kWideRootX);
}

}  // namespace
}  // namespace global_task_test
