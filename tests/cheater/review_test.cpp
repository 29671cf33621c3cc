// Review mode of the cheat panel: the frozen level under the review field, marks with notes,
// their drags and sizes, the links, and the screenshot whose report ends the review.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <numbers>
#include <string>

#include "engine/animation.hpp"
#include "engine/input.hpp"
#include "engine/services.hpp"
#include "engine/text_input.hpp"
#include "game/cheater/cheater.hpp"
#include "game/core/common.hpp"
#include "harness/harness.hpp"

namespace review_test {
namespace {

namespace fs = std::filesystem;
using engine::Json;
using engine::Point;
using game::CheaterReview;

// Each test gets its own harness in cheater mode and drives the review through the published
// console names and synthetic input, then reads the result back from the scene. The panel and its
// review are looked up again at each use, so a test stays valid after a level switch has built a
// new panel.
class Review : public ::testing::Test {
 protected:
  void SetUp() override {
    harness::HarnessOptions o;
    o.cheater = true;
    h = std::make_unique<harness::Harness>(o);
    // The baseline is taken after the game has started, so warnings logged during start-up do not
    // count against a test.
    warnings = E().log().warnings();
  }
  // A test that provokes a warning on purpose must raise the stored count by the same number, or
  // it fails here.
  void TearDown() override { EXPECT_EQ(E().log().warnings(), warnings) << "warnings were logged"; }

  engine::Engine& E() { return h->engine(); }
  engine::Scene& scene() { return E().scene(); }
  CheaterReview& review() { return E().modules().get<game::Cheater>("cheater")->review(); }
  // The review key as the panel's hot key reaches it: the published name.
  void key() { E().run_text_call("cheater.ReviewMode()"); }
  // The report of a screenshot arrives during a step, so the tests read the state between key and
  // step as "pending" and after it as "released".
  void step() { E().step(); }
  double num(const std::string& o, const char* p) { return scene().get_prop(o, p).get<double>(); }
  Point at(const std::string& o) { return {num(o, "x"), num(o, "y")}; }
  // A mark with its note typed and ended.
  void mark(Point p, const std::string& text) {
    // The click opens the note with its input focused, so the text goes there, and the newline
    // ends it. With an empty text only the newline is sent, which ends an empty note.
    E().dev().synthetic_click(p);
    E().dev().synthetic_text(text + "\n");
  }
  fs::path shots() { return fs::path(h->data_dir()) / engine::Developer::kScreenshotFolder; }
  std::size_t shot_count() {
    // With the error code passed in, a folder that does not exist yet, or a plain file in its
    // place, gives a count of 0 instead of an exception.
    std::error_code ec;
    std::size_t n = 0;
    for (fs::directory_iterator it(shots(), ec), end; !ec && it != end; it.increment(ec))
      n += it->path().extension() == ".png";
    return n;
  }

  std::unique_ptr<harness::Harness> h;
  int warnings = 0;
};

TEST_F(Review, TheKeyFreezesTheLevelUnderTheFieldAndTheReportReleasesIt) {
  // The object lives in the level layer and carries a ten-second animation. The three seconds
  // advanced below are well short of its end, so an unmoved x means the level is held and not that
  // the animation has finished.
  scene().create("obj_level_thing", engine::Kind::Plain, engine::Scene::kLevelLayer);
  E().anim().animate("obj_level_thing", engine::Prop::X, {{0, 0}, {10, 100}});
  step();
  const double x_before = num("obj_level_thing", "x");

  key();
  EXPECT_TRUE(review().reviewmode_enabled());
  EXPECT_FALSE(scene().get_prop(engine::Scene::kLevelLayer, "active").get<bool>());
  ASSERT_TRUE(scene().exists(CheaterReview::kField));
  // The field hangs from the root and not from the level layer, which has just been made inactive.
  EXPECT_EQ(scene().parent_of(CheaterReview::kField), engine::Scene::kRoot);
  EXPECT_GT(num(CheaterReview::kField, "z"), num("cheater", "z"));  // above the panel too
  EXPECT_EQ(scene().parent_of(CheaterReview::kLabel), CheaterReview::kField);
  EXPECT_DOUBLE_EQ(num(CheaterReview::kLabel, "alpha"), 0.5);
  // The label pulses with a period of three seconds: 0.5 at the start, 1 after 1.5 s, and 0.5
  // again after 3 s.
  h->advance(1.5);
  EXPECT_NEAR(num(CheaterReview::kLabel, "alpha"), 1.0, 0.01);
  h->advance(1.5);
  EXPECT_NEAR(num(CheaterReview::kLabel, "alpha"), 0.5, 0.01);
  EXPECT_DOUBLE_EQ(num("obj_level_thing", "x"), x_before);  // the level holds
  // A press on the field places a mark, not a click into the level.
  EXPECT_EQ(scene().hit({100, 700}), scene().find(CheaterReview::kField));

  key();  // the screenshot; the field stays until its report
  EXPECT_EQ(shot_count(), 1u);
  EXPECT_TRUE(review().screenshot_pending());
  EXPECT_TRUE(review().reviewmode_enabled());
  key();  // a third press before the report is ignored
  EXPECT_EQ(shot_count(), 1u);
  EXPECT_TRUE(scene().exists(CheaterReview::kField));

  step();
  EXPECT_FALSE(review().reviewmode_enabled());
  EXPECT_FALSE(review().screenshot_pending());
  // The field is removed, but the label is only detached from it. It stays in the scene without a
  // parent until the next review hangs it under a new field.
  EXPECT_FALSE(scene().exists(CheaterReview::kField));
  EXPECT_TRUE(scene().exists(CheaterReview::kLabel));
  EXPECT_FALSE(scene().attached(CheaterReview::kLabel));
  EXPECT_TRUE(scene().get_prop(engine::Scene::kLevelLayer, "active").get<bool>());
  EXPECT_FALSE(E().display().level_paused());
  // The level is released during the previous step, so one more is taken before the animation is
  // expected to have moved on.
  step();
  EXPECT_GT(num("obj_level_thing", "x"), x_before);
  EXPECT_EQ(review().last_screenshot(), (shots() / "screenshot_0001.png").string());

  // The next press opens a fresh field; the label pulses from 0.5 again.
  key();
  EXPECT_TRUE(scene().exists(CheaterReview::kField));
  // The label must be the only child, so nothing from the earlier review may come back with the
  // new field.
  EXPECT_TRUE(scene().children(CheaterReview::kField) == std::vector<std::string>{CheaterReview::kLabel});
  EXPECT_DOUBLE_EQ(num(CheaterReview::kLabel, "alpha"), 0.5);
}

// The review has to put back the pause state it found, not simply clear it. The first key press
// opens the field, the second takes the screenshot, and the step brings the report.
TEST_F(Review, ALevelPausedBeforeStaysPausedAfterTheReview) {
  E().display().set_level_paused(true);
  key();
  key();
  step();
  EXPECT_FALSE(review().reviewmode_enabled());
  EXPECT_TRUE(E().display().level_paused());
}

TEST_F(Review, APressPlacesAMarkWithANoteOnTheSideTowardsTheMiddle) {
  struct Case {
    Point press;
    double note_x;
  };
  key();
  int n = 0;
  // The note's centre lies 186 units beside the mark: to the right for a press at x up to 512, to
  // the left beyond it. So 512 gives 512 + 186 = 698, while 513 gives 513 - 186 = 327. The presses
  // are far enough apart in y to miss the marks and backs already placed.
  for (const Case c : {Case{{512, 300}, 698}, Case{{513, 500}, 327}, Case{{100, 650}, 286}, Case{{900, 60}, 714}}) {
    E().dev().synthetic_click(c.press);
    ++n;
    EXPECT_EQ(review().review_mark_count(), n);
    EXPECT_TRUE(review().review_text_editing());
    const std::string mark = CheaterReview::MarkName(n), back = CheaterReview::BackName(n);
    const std::string input = CheaterReview::InputName(n);
    EXPECT_EQ(at(mark), c.press) << n;
    EXPECT_EQ(at(back), (Point{c.note_x, c.press.y})) << n;
    EXPECT_EQ(at(input), (Point{c.note_x, c.press.y})) << n;
    EXPECT_TRUE(scene().exists(CheaterReview::LinkName(n)));
    // The new input must hold the focus, because the text sent further down goes to the focused
    // field.
    EXPECT_EQ(E().text_fields().focused(), input);
    for (const auto& o : {mark, back, input, CheaterReview::LinkName(n), CheaterReview::TimerName(n)})
      EXPECT_EQ(scene().parent_of(o), CheaterReview::kField) << o;
    // The mark blinks between red and white while the note is typed.
    EXPECT_DOUBLE_EQ(num(mark, "g"), 0);
    // Red stays at 1 throughout; green and blue rise together from 0 to 1 in 0.3 s, which turns
    // the mark from red to white.
    h->advance(0.3);
    EXPECT_NEAR(num(mark, "g"), 1, 0.02);
    EXPECT_NEAR(num(mark, "b"), 1, 0.02);
    EXPECT_DOUBLE_EQ(num(mark, "r"), 1);
    // A press on the field while the note is typed places nothing.
    E().dev().synthetic_click({50, 700});
    // The point 50, 700 is clear of the marks and backs of all four cases, so it is the open note
    // that holds the press back.
    EXPECT_EQ(review().review_mark_count(), n);
    // The note has to be ended before the next case, since its press would otherwise be ignored
    // too.
    E().dev().synthetic_text("x\n");
    EXPECT_FALSE(review().review_text_editing());
  }
}

TEST_F(Review, TheBackGrowsWithTheNoteAndEnterLeavesTheFinishedNote) {
  key();
  E().dev().synthetic_click({300, 200});
  const std::string back = CheaterReview::BackName(1);
  // The back's height is read only after a step, because it follows the text as frames run and not
  // at the moment of typing.
  step();
  // A line is 24 units high and the back 64 at scale 1, so one line gives 0.375 and three lines
  // give 1.125. An empty note still counts as one line.
  EXPECT_DOUBLE_EQ(num(back, "scale_y"), 24.0 / 64);  // the caret's line
  E().dev().synthetic_text("the door is cut off at its top edge and the handle is missing");
  step();
  EXPECT_DOUBLE_EQ(num(back, "scale_y"), 3 * 24.0 / 64);  // three lines at the template's wrap
  E().dev().synthetic_text("\n");
  EXPECT_FALSE(review().review_text_editing());
  // Ending the note swaps the editable input for a plain text object at the same place and removes
  // the timer with it.
  EXPECT_FALSE(scene().exists(CheaterReview::InputName(1)));
  EXPECT_FALSE(scene().exists(CheaterReview::TimerName(1)));
  const std::string note = CheaterReview::NoteName(1);
  ASSERT_TRUE(scene().exists(note));
  EXPECT_EQ(scene().get_prop(note, "kind"), "text");
  EXPECT_EQ(scene().get_prop(note, "text"), "the door is cut off at its top edge and the handle is missing");
  // The finished text takes no input itself, so a press on it reaches the back beneath, which is
  // the part that can be dragged.
  EXPECT_FALSE(scene().get_prop(note, "input").get<bool>());
  EXPECT_EQ(at(note), (Point{486, 200}));
  EXPECT_EQ(scene().parent_of(note), CheaterReview::kField);
  const std::string mark = CheaterReview::MarkName(1);
  EXPECT_TRUE(scene().get_prop(mark, "input").get<bool>());
  EXPECT_TRUE(scene().get_prop(back, "input").get<bool>());
  // The mark turns red within 0.3 s and stays red.
  h->advance(0.3);
  EXPECT_NEAR(num(mark, "g"), 0, 1e-9);
  h->advance(2);
  EXPECT_NEAR(num(mark, "g"), 0, 1e-9);
  EXPECT_NEAR(num(mark, "b"), 0, 1e-9);
  const double height = num(back, "scale_y");
  // With the timer gone, the height reached at the end of typing is final.
  h->advance(1);
  EXPECT_DOUBLE_EQ(num(back, "scale_y"), height);  // no longer follows
}

TEST_F(Review, AnEmptyNoteLeavesNoTraceAndItsNumberIsNotUsedAgain) {
  key();
  mark({300, 200}, "");
  for (const auto& o : {CheaterReview::MarkName(1), CheaterReview::BackName(1), CheaterReview::LinkName(1),
                        CheaterReview::InputName(1), CheaterReview::NoteName(1), CheaterReview::TimerName(1)})
    EXPECT_FALSE(scene().exists(o)) << o;
  EXPECT_EQ(scene().children(CheaterReview::kField), std::vector<std::string>{CheaterReview::kLabel});
  // The discarded mark used up number 1, so this one is number 2 although it is the only mark on
  // the field.
  mark({300, 200}, "two");
  EXPECT_TRUE(scene().exists(CheaterReview::NoteName(2)));
  // Enter in the console while no note is typed changes nothing.
  const auto children = scene().children(CheaterReview::kField);
  E().run_text_call("cheater.ReviewTextEditingDone()");
  EXPECT_EQ(scene().children(CheaterReview::kField), children);
  // The count is the last number given out, not the number of marks on screen: it is 2 here with
  // one mark left.
  EXPECT_EQ(review().review_mark_count(), 2);
  // Numbers go on from one review to the next.
  key();
  step();
  key();
  mark({300, 200}, "three");
  EXPECT_TRUE(scene().exists(CheaterReview::MarkName(3)));
}

TEST_F(Review, TheKeyWhileANoteIsTypedKeepsTheNoteInTheScreenshotReport) {
  key();
  mark({300, 200}, "first");
  // No newline follows the text, so the second note is still open when the key is pressed.
  E().dev().synthetic_click({700, 500});
  E().dev().synthetic_text("typed");
  Json report;
  // The handler keeps a copy of the message, from which the path of the report file is read after
  // the step.
  E().bus().subscribe(engine::msg::ScreenshotSaved, [&](const Json& p) {
    report = p;
    return Json();
  });
  // The key first ends the open note as Enter would and then takes the screenshot, so the typed
  // text is already a finished note when the report is written.
  key();
  EXPECT_FALSE(review().review_text_editing());
  EXPECT_TRUE(scene().exists(CheaterReview::NoteName(2)));
  step();
  ASSERT_TRUE(report.contains("report"));
  EXPECT_EQ(report["file"], review().last_screenshot());
  std::ifstream in(report["report"].get<std::string>());
  const std::string text(std::istreambuf_iterator<char>(in), {});
  const std::string room = E().modules().get<game::Cheater>("cheater")->room_label();
  // The report starts with the room and then has one line per mark in number order, with the
  // mark's position and its text.
  EXPECT_EQ(text, "room: " + room + "\nmark 1 at 300, 200: first\nmark 2 at 700, 500: typed\n");
}

TEST_F(Review, MarksAndBacksAreDraggedAndTheDraggedMarkIsResized) {
  key();
  mark({300, 200}, "note");
  auto& cursors = E().cursors();
  // The size keys do nothing while no mark is dragged.
  E().run_text_call("cheater.ReviewMarkUp()");
  EXPECT_DOUBLE_EQ(num(CheaterReview::MarkName(1), "scale_x"), 1);

  E().dev().synthetic_press({300, 200});
  E().dev().synthetic_move({320, 400});
  // Marks are numbered from 1, so the 0 used when nothing is dragged cannot be taken for a mark.
  EXPECT_EQ(review().review_mark_dragged().value_or(0), 1);
  EXPECT_EQ(cursors.current(), game::CURSOR_NULL);
  EXPECT_EQ(at(CheaterReview::MarkName(1)), (Point{320, 400}));
  E().run_text_call("cheater.ReviewMarkUp()");
  EXPECT_DOUBLE_EQ(num(CheaterReview::MarkName(1), "scale_x"), 1.1);
  EXPECT_DOUBLE_EQ(num(CheaterReview::MarkName(1), "scale_y"), 1.1);
  // Each key press changes both scales by 0.1. Eleven steps down from 1.1 end at 0, and the next
  // one goes on to -0.1. The comparisons are approximate because 0.1 is not exact in binary.
  for (int i = 0; i < 11; ++i) E().run_text_call("cheater.ReviewMarkDown()");
  EXPECT_NEAR(num(CheaterReview::MarkName(1), "scale_x"), 0, 1e-9);
  E().run_text_call("cheater.ReviewMarkDown()");
  EXPECT_NEAR(num(CheaterReview::MarkName(1), "scale_y"), -0.1, 1e-9);  // no lower limit
  // One step brings the scale back to 0 and ten more to 1, so the mark has its normal half height
  // of 32 again when the link is checked below.
  E().run_text_call("cheater.ReviewMarkUp()");
  for (int i = 0; i < 10; ++i) E().run_text_call("cheater.ReviewMarkUp()");
  E().dev().synthetic_move({300, 400});  // the link follows at the next move
  E().dev().synthetic_release({300, 400});
  EXPECT_FALSE(review().review_mark_dragged());
  EXPECT_EQ(cursors.current(), game::CURSOR_DEFAULT);
  EXPECT_EQ(at(CheaterReview::MarkName(1)), (Point{300, 400}));

  // The back takes its note along; the mark's size keys do nothing for it.
  E().dev().synthetic_press({486, 200});
  // The back was pressed at its centre, 300 + 186 = 486, which is also where the note lies.
  E().dev().synthetic_move({300, 100});
  EXPECT_EQ(cursors.current(), game::CURSOR_NULL);
  // A dragged back is not reported as a dragged mark, and that value decides whether the size keys
  // act.
  EXPECT_FALSE(review().review_mark_dragged());
  E().dev().synthetic_release({300, 100});
  EXPECT_EQ(cursors.current(), game::CURSOR_DEFAULT);
  EXPECT_EQ(at(CheaterReview::BackName(1)), (Point{300, 100}));
  EXPECT_EQ(at(CheaterReview::NoteName(1)), (Point{300, 100}));
  // The back now lies straight above the mark: the link joins the back's lower edge.
  const Json pts = scene().get(scene().find(CheaterReview::LinkName(1)))->data["grid_points"];
  // The link runs straight up here, so its band widens in x only and the y values are the bare
  // edges. The mark's upper edge is at 400 - 32 = 368; the back's lower edge is 100 plus half its
  // scaled height.
  EXPECT_NEAR(pts[0][1].get<double>(), 400 - 32, 1e-6);
  EXPECT_NEAR(pts[1][1].get<double>(), 100 + 32 * num(CheaterReview::BackName(1), "scale_y"), 1e-6);
}

TEST_F(Review, TheLinkJoinsTheFacingEdgesWithABandEighteenUnitsWide) {
  key();
  mark({400, 400}, "n");
  const std::string m = CheaterReview::MarkName(1), b = CheaterReview::BackName(1);
  // The scales make every half size different, so a mixed-up edge shows: the mark reaches 64
  // sideways and 48 up and down, the back 150 sideways and 16 up and down.
  scene().set_many({{m, {{"scale_x", 2}, {"scale_y", 1.5}}}, {b, {{"scale_y", 0.5}}}});
  struct Case {
    const char* side;
    Point back;
    Point mark_end, back_end;
  };
  // Each end is a centre plus or minus a half size. For "right" the mark ends at 400 + 64 = 464
  // and the back at 700 - 150 = 550. With equal centres the link is laid out as for a back on the
  // right, so the back's end is 400 - 150 = 250.
  const Case cases[] = {
      {"right", {700, 400}, {464, 400}, {550, 400}},
      {"same centre", {400, 400}, {464, 400}, {250, 400}},
      {"above", {400, 100}, {400, 352}, {400, 116}},
      {"below", {400, 700}, {400, 448}, {400, 684}},
      {"left", {100, 400}, {336, 400}, {250, 400}},
      {"left, a little above", {100, 390}, {336, 400}, {250, 390}},
  };
  for (const Case& c : cases) {
    scene().set_many({{b, {{"x", c.back.x}, {"y", c.back.y}}}});
    // Setting positions directly does not go through a drag, so the link has to be told to follow.
    E().run_text_call("cheater.ReviewLinkUpdatePos(1)");
    const Json p = scene().get(scene().find(CheaterReview::LinkName(1)))->data["grid_points"];
    ASSERT_EQ(p.size(), 4u) << c.side;
    auto pt = [&](int i) { return Point{p[i][0].get<double>(), p[i][1].get<double>()}; };
    const double a = std::atan2(c.back_end.y - c.mark_end.y, c.back_end.x - c.mark_end.x);
    // The offset is 9 units at a right angle to the link. For "right" the angle is 0 and the
    // offset is 0, -9, so the mark's corners are 464, 391 and 464, 409. The case slightly above
    // has a tilted link and checks that the offset tilts with it.
    const Point off{9 * std::cos(a - std::numbers::pi / 2), 9 * std::sin(a - std::numbers::pi / 2)};
    // Points 0 and 2 are the two corners at the mark, 1 and 3 those at the back; 0 and 1 lie on
    // the same side of the link.
    EXPECT_NEAR(pt(0).x, c.mark_end.x + off.x, 1e-6) << c.side;
    EXPECT_NEAR(pt(0).y, c.mark_end.y + off.y, 1e-6) << c.side;
    EXPECT_NEAR(pt(2).x, c.mark_end.x - off.x, 1e-6) << c.side;
    EXPECT_NEAR(pt(2).y, c.mark_end.y - off.y, 1e-6) << c.side;
    EXPECT_NEAR(pt(1).x, c.back_end.x + off.x, 1e-6) << c.side;
    EXPECT_NEAR(pt(1).y, c.back_end.y + off.y, 1e-6) << c.side;
    EXPECT_NEAR(pt(3).x, c.back_end.x - off.x, 1e-6) << c.side;
    EXPECT_NEAR(std::hypot(pt(0).x - pt(2).x, pt(0).y - pt(2).y), 18, 1e-6) << c.side;
  }
}

TEST_F(Review, AScreenshotThatCannotBeSavedKeepsTheMarksAndTheKeyTriesAgain) {
  // A plain file at the folder's path keeps the screenshot from being written.
  std::ofstream(shots()) << "a file where the folder should be";
  key();
  mark({300, 200}, "kept");
  const int before = E().log().warnings();
  key();
  EXPECT_EQ(E().log().warnings(), before + 1);
  // This warning is expected, so the baseline checked at the end of the test moves up with it.
  warnings += 1;
  step();
  EXPECT_TRUE(review().reviewmode_enabled());
  // A failed shot must not stay pending, since the key is ignored while one is.
  EXPECT_FALSE(review().screenshot_pending());
  EXPECT_TRUE(scene().exists(CheaterReview::NoteName(1)));
  // Once the file is gone the folder can be made, and the same review goes on to its normal end.
  fs::remove(shots());
  key();
  step();
  EXPECT_FALSE(review().reviewmode_enabled());
  EXPECT_EQ(shot_count(), 1u);
}

TEST_F(Review, ALevelSwitchDuringReviewLeavesNothingOfItBehind) {
  key();
  mark({300, 200}, "note");
  key();  // the report never comes before the switch
  ASSERT_TRUE(E().request_restart("menu", "game"));
  // The switch is carried out during this step, while the screenshot is still pending.
  step();
  EXPECT_FALSE(scene().exists(CheaterReview::kField));
  // The layer and the pause state outlive the old panel, so both must be released although its
  // review never reached its normal end.
  EXPECT_TRUE(scene().get_prop(engine::Scene::kLevelLayer, "active").get<bool>());
  EXPECT_FALSE(E().display().level_paused());
  // The new panel starts afresh and its review works.
  EXPECT_FALSE(review().reviewmode_enabled());
  // Numbering runs on between reviews of one panel but starts over with a new one, so the next
  // mark is number 1 again.
  EXPECT_EQ(review().review_mark_count(), 0);
  step();
  key();
  mark({300, 200}, "again");
  EXPECT_TRUE(scene().exists(CheaterReview::NoteName(1)));
  key();
  step();
  EXPECT_FALSE(review().reviewmode_enabled());
}

}  // namespace
}  // namespace review_test
