// The achievement popup: the 0.35 s delay, the lines and the frame measured from their texts,
// the place beside the cursor within the screen, and the show and hide steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/services.hpp"
#include "game/services/int_popup_achievements.hpp"
#include "game/services/interface_impl.hpp"
#include "game/core/common.hpp"
#include "harness/chapter_harness.hpp"
#include "harness/fixture_chapter.hpp"
#include "harness/harness.hpp"

namespace achiev_popup_test {
namespace {

using engine::Json;
using game::IntPopupAchievements;

// The fixture boots a chapter with its widgets and drives the popup through the glue's show and
// hide calls. A show waits 0.35 s, builds its rows under a hub, sizes the frame from the drawn
// texts and then pops in; a hide cancels a waiting show, or takes a shown popup down and removes
// the hub. A hide that comes during the pop-in waits for it to end. The tests advance the clock to
// either side of these steps and read the scene objects back.
struct AchievPopup : ::testing::Test {
  AchievPopup() {
    fixture::ChapterPlan plan;
    plan.widgets = true;
    h = fixture::in_chapter(fixture::chapter_options(plan));
  }
  engine::Engine& E() { return h->engine(); }
  IntPopupAchievements& popup() { return *E().modules().get<IntPopupAchievements>(IntPopupAchievements::kObject); }
  game::InterfaceImpl& glue() { return *E().modules().get<game::InterfaceImpl>("interface_impl"); }
  // Fields ending in 1 belong to the title and those ending in 2 to the description. The
  // description's red of 0.5 differs from the title's 1, so a test can tell that the right colour
  // reached the right text.
  static Json line(const std::string& title, const std::string& text) {
    return {{"str_1", title}, {"str_2", text}, {"color_r_1", 1}, {"color_g_1", 1}, {"color_b_1", 1},
            {"color_r_2", 0.5}, {"color_g_2", 1}, {"color_b_2", 1}};
  }
  void show(const Json& lines) { E().guard([&] { glue().PopupAchievementShow(lines); }); }
  void hide() { E().guard([&] { glue().PopupAchievementHide(); }); }
  bool up() { return E().scene().get_prop(IntPopupAchievements::kObject, "visible").get<bool>(); }
  double num(const std::string& obj, const char* prop) { return E().scene().get_prop(obj, prop).get<double>(); }
  std::unique_ptr<harness::Harness> h;
};

TEST_F(AchievPopup, APointerThatLeavesWithinTheDelayBringsNothingUp) {
  h->run("move 500 500");
  show(Json::array({line("qe_ach_a", "qe_ach_a_text")}));
  // 0.3 s is just short of the 0.35 s delay, so the hide meets a show that has not started.
  h->advance(0.3);
  hide();
  h->advance(1);
  EXPECT_FALSE(up());
  // The hub is absent as well as the popup invisible: no rows are built before the delay is over.
  EXPECT_FALSE(E().scene().exists(IntPopupAchievements::kHub));
}

TEST_F(AchievPopup, TheFrameFitsTheLinesAndAnEmptyDescriptionTakesNoRoom) {
  h->run("move 500 500");
  show(Json::array({line("qe_ach_first", "qe_ach_first_text"), line("qe_col_2", "")}));
  h->advance(0.3);
  EXPECT_FALSE(up());
  // At 0.6 s both the delay and the pop-in are over, so the alpha is at its full 1.
  h->advance(0.3);
  ASSERT_TRUE(up());
  EXPECT_DOUBLE_EQ(num(IntPopupAchievements::kObject, "alpha"), 1);
  EXPECT_EQ(E().scene().get_prop(IntPopupAchievements::Header(1), "text"), "qe_ach_first");
  EXPECT_EQ(E().scene().get_prop(IntPopupAchievements::Description(1), "text"), "qe_ach_first_text");
  EXPECT_DOUBLE_EQ(num(IntPopupAchievements::Description(1), "r"), 0.5);
  EXPECT_EQ(E().scene().get_prop(IntPopupAchievements::Description(2), "text"), "");

  // The sizes read back from the text objects.
  auto& ui = *E().modules().get<game::Interface>("interface");
  // The expected sizes come from the drawn texts, so the checks hold whatever the font measures.
  const engine::Point t1 = ui.TextDrawnSize(IntPopupAchievements::Header(1));
  const engine::Point d1 = ui.TextDrawnSize(IntPopupAchievements::Description(1));
  const engine::Point t2 = ui.TextDrawnSize(IntPopupAchievements::Header(2));
  // The gap between rows is not a constant of the test; it is the distance between the two
  // template objects in the layout.
  const double spacing = num(IntPopupAchievements::kLineTemplate, "y") - num(IntPopupAchievements::kTitleTemplate, "y");
  // The first row counts a gap, its title and its description; the second counts a gap and its
  // title only, since its description is empty.
  const double H = spacing + t1.y + d1.y + spacing + t2.y;
  const double W = std::max({t1.x, d1.x, t2.x});
  EXPECT_DOUBLE_EQ(num(IntPopupAchievements::kHub, "y"), -H / 2 + 15);
  EXPECT_DOUBLE_EQ(num(IntPopupAchievements::Header(2), "y"), num(IntPopupAchievements::kTitleTemplate, "y") +
                                                                   spacing + t1.y + d1.y + 5);
  const engine::Object* frame = E().scene().get(E().scene().find(IntPopupAchievements::kFrame));
  ASSERT_NE(frame, nullptr);
  const Json points = frame->data.value("grid_points", Json());
  ASSERT_TRUE(points.is_array());
  // Points 0 and 15 are opposite corners of the frame's grid. The size is the content plus 60
  // across and 30 down, rounded down to an even number: a content width of 201 gives 261, and so
  // 260.
  EXPECT_DOUBLE_EQ(points[15][0].get<double>() - points[0][0].get<double>(), std::floor((W + 60) / 2) * 2);
  EXPECT_DOUBLE_EQ(points[15][1].get<double>() - points[0][1].get<double>(), std::floor((H + 30) / 2) * 2);
  // Above the cursor.
  EXPECT_DOUBLE_EQ(num(IntPopupAchievements::kObject, "y"), 500 - (H + 30) / 2 - 25);

  // A shorter list shown next keeps no row of the longer one.
  show(Json::array({line("qe_ach_first", "")}));
  h->advance(0.6);
  EXPECT_FALSE(E().scene().exists(IntPopupAchievements::Header(2)));
}

TEST_F(AchievPopup, ThePlaceKeepsThePopupInsideTheScreen) {
  // Place works with the popup's centre, so these sizes count as halves of 100 and 50, plus a
  // margin of 25. A cursor at y 400 gives 400 - 50 - 25 = 325. At y 80 the same sum gives 5, with
  // the top edge at -45, so the popup goes below the cursor, to 155. On a screen 1366 wide the
  // bounds are -171 and 1195, because 342 extra units are split between both sides.
  const double w = 200, h = 100;
  const struct {
    const char* what;
    engine::Point cursor;
    double app_w;
    engine::Point expected;
  } cases[] = {
      {"above the cursor", {500, 400}, 1024, {500, 400 - 50 - 25}},
      {"near the left bound", {60, 400}, 1024, {100 + 25, 325}},
      {"near the right bound", {1000, 400}, 1024, {1024 - 100 - 25, 325}},
      {"wide screen, left bound 171 px outside", {-120, 400}, 1366, {-171 + 100 + 25, 325}},
      {"wide screen, right bound 171 px outside", {1150, 400}, 1366, {1195 - 100 - 25, 325}},
      {"top band near the left: below and right", {150, 80}, 1024, {150 + 100 + 57, 80 + 50 + 25}},
      {"top band elsewhere: below and left", {600, 80}, 1024, {600 - 100 - 25, 80 + 50 + 25}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const engine::Point p = IntPopupAchievements::Place(c.cursor, w, h, c.app_w);
    EXPECT_DOUBLE_EQ(p.x, c.expected.x);
    EXPECT_DOUBLE_EQ(p.y, c.expected.y);
  }
}

TEST_F(AchievPopup, TwoHidesInARowRunTheHideOnce) {
  h->run("move 500 500");
  show(Json::array({line("qe_ach_a", "qe_ach_a_text")}));
  h->advance(0.7);
  hide();
  h->advance(0.1);
  hide();
  // This is 0.22 s after the first hide but only 0.12 s after the second, so the end has to be
  // timed from the first one.
  h->advance(0.12);
  EXPECT_FALSE(up());
  EXPECT_FALSE(E().scene().exists(IntPopupAchievements::kHub));
}

TEST_F(AchievPopup, AHideAskedForDuringAShowHidesAtItsEnd) {
  for (const bool after_hide : {false, true}) {
    SCOPED_TRACE(after_hide ? "a show that follows a hide" : "the first show");
    h->run("move 500 500");
    if (after_hide) {
      show(Json::array({line("qe_ach_a", "")}));
      h->advance(0.6);
      hide();
      h->advance(0.05);  // the hide is under way when the next show comes
      show(Json::array({line("qe_ach_b", "")}));
      // 0.36 s is just past the delay, which puts the next hide at the very start of the pop-in.
      h->advance(0.36);
    } else {
      show(Json::array({line("qe_ach_b", "")}));
      h->advance(0.36);
    }
    ASSERT_TRUE(popup().showing());
    hide();
    h->advance(0.1);
    EXPECT_TRUE(popup().showing()) << "the show runs to its end";
    // By now 0.45 s have passed since the hide was asked for, enough for the show to finish and
    // the remembered hide to run after it.
    h->advance(0.35);
    EXPECT_FALSE(up());
    EXPECT_FALSE(popup().showing());
    // The next request shows again.
    show(Json::array({line("qe_ach_c", "")}));
    h->advance(0.6);
    EXPECT_TRUE(up());
    hide();
    // The popup has to be down again before the next pass, which starts from an empty screen.
    h->advance(0.3);
  }
}

// The pointer leaves one slot for the next: the first popup goes and the next one comes up,
// also when the move comes while the first popup is still popping in.
TEST_F(AchievPopup, ThePointerMovingOnShowsTheNextSlotsPopup) {
  // At 0.4 s the first popup has just begun to pop in, while at 0.7 s it stands complete, so the
  // hide is met in different states.
  for (const double moved_after : {0.4, 0.5, 0.7}) {
    SCOPED_TRACE(moved_after);
    h->run("move 500 500");
    show(Json::array({line("qe_ach_a", "")}));
    h->advance(moved_after);
    hide();
    h->run("move 600 500");
    show(Json::array({line("qe_ach_b", "")}));
    // The wait has to cover whatever is left of the first popup, its hide, and then the second
    // one's own delay and pop-in.
    h->advance(0.8);
    ASSERT_TRUE(up());
    EXPECT_EQ(E().scene().get_prop(IntPopupAchievements::Header(1), "text"), "qe_ach_b");
    EXPECT_DOUBLE_EQ(num(IntPopupAchievements::kObject, "alpha"), 1);
    hide();
    h->advance(0.5);
    EXPECT_FALSE(up());
  }
}

TEST_F(AchievPopup, ABadListIsRefusedAndTheShownPopupStays) {
  show(Json::array({line("qe_ach_a", "")}));
  h->advance(0.6);
  // A bare string, a list holding a number, and a row whose title is a number. Each must be
  // refused before the shown popup is touched, so its title stays and it is not hidden.
  for (const Json& bad : {Json("qe_ach_a"), Json::array({1}), Json::array({{{"str_1", 3}}})}) {
    SCOPED_TRACE(bad.dump());
    E().guard([&] { glue().PopupAchievementShow(bad); });
    h->advance(0.5);
    EXPECT_TRUE(up());
    EXPECT_EQ(E().scene().get_prop(IntPopupAchievements::Header(1), "text"), "qe_ach_a");
  }
}

}  // namespace
}  // namespace achiev_popup_test
