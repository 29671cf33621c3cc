// The rate-and-feedback room: its question, the screenshots' zoom and browse, and the three
// buttons that hand rating and feedback to the phone bridge and go back to the main menu.
#include <gtest/gtest.h>

#include "engine/services.hpp"
#include "game/content/menu/rm_sequel/rm_sequel.hpp"
#include "menu/credits_fixture.hpp"

namespace sequel_test {
namespace {

using game::RmSequel;

// The tests share one pattern: enter() boots a new harness and goes from the main menu to
// rm_sequel, then clicks or direct calls move the screenshots and the expect_ methods compare the
// scene with one of two states, thumbnail or enlarged. Screenshots are numbered from 1;
// screen_curr() is 0 when none is enlarged.
struct Sequel : creditstest::CreditsFixture {
  // Replaces the harness, so a test that loops over cases can call it again and start with nothing
  // enlarged. The options must come in here because the platform is fixed when the harness is
  // built.
  void enter(harness::HarnessOptions opts = {}) {
    h = std::make_unique<harness::Harness>(opts);
    h->add_fresh_profile();
    main_menu();
    call("common", "MenuSneakPeak");
    h->advance(1.1);
    ASSERT_EQ(room(), "rm_sequel");
  }
  RmSequel& sequel() { return *E().modules().get<RmSequel>("rm_sequel"); }
  // A click on a screenshot or an arrow, and the animations and the tap block it starts.
  void click_and_settle(const std::string& object) {
    ASSERT_TRUE(h->click(object));
    // Long enough for the next click to count: the zoom ends at 0.3 s, the arrows are in by 0.4 s,
    // and the enlarging test clicks again after 0.32 + 0.1 + 0.3 = 0.72 s.
    h->advance(1.4);
  }
  // Both scale axes are held to the same value, so a stretched screenshot fails. The small
  // tolerance allows for rounding at the end of an animation.
  void expect_pose(int n, double x, double y, double z, double scale, const std::string& why) {
    const std::string s = RmSequel::ScreenName(n);
    EXPECT_NEAR(num(s, "x"), x, 1e-6) << s << " " << why;
    EXPECT_NEAR(num(s, "y"), y, 1e-6) << s << " " << why;
    EXPECT_NEAR(num(s, "z"), z, 1e-6) << s << " " << why;
    EXPECT_NEAR(num(s, "scale_x"), scale, 1e-6) << s << " " << why;
    EXPECT_NEAR(num(s, "scale_y"), scale, 1e-6) << s << " " << why;
  }
  void expect_thumbnail(int n, const std::string& why) {
    // The table counts from 0 and the screenshots from 1: screenshot 3 reads entry 2. n must be 1
    // to 3.
    const RmSequel::Pose p = RmSequel::kThumbPoses[n - 1];
    expect_pose(n, p.x, p.y, p.z, 0.3, why);
  }
  // All three screenshots enlarge to the same pose, so the circle's x and screen_curr() are what
  // show that the room also counts n as the current one.
  void expect_enlarged(int n, const std::string& why) {
    expect_pose(n, 512, 384, 11, 1, why);
    EXPECT_NEAR(num(RmSequel::kBlack, "alpha"), 0.6, 1e-6) << why;
    // The backdrop has to take input while a screenshot is enlarged, because a click beside the
    // screenshot is what sends it back.
    EXPECT_EQ(E().scene().get_prop(RmSequel::kBlack, "input"), true) << why;
    EXPECT_EQ(E().scene().get_prop(RmSequel::kArrows, "visible"), true) << why;
    EXPECT_NEAR(num(RmSequel::kArrows, "alpha"), 1, 1e-6) << why;
    EXPECT_NEAR(num(RmSequel::kCircles, "alpha"), 1, 1e-6) << why;
    EXPECT_NEAR(num(RmSequel::kCircle, "x"), RmSequel::kCircleX[n - 1], 1e-6) << why;
    EXPECT_EQ(sequel().screen_curr(), n) << why;
  }
};

TEST_F(Sequel, TheQuestionNamesTheGameBetweenQuotes) {
  enter();
  EXPECT_EQ(prop_text(RmSequel::kText, "text"), "Do you like \"The Lantern Street Mystery\"?");
  EXPECT_DOUBLE_EQ(num(RmSequel::kSneakPeak, "alpha"), 0);
}

TEST_F(Sequel, AClickEnlargesAThumbnailAndASecondClickSendsItBack) {
  enter();
  // The three rounds share one visit, so each shrink must restore the room fully or the next
  // thumbnail could not be enlarged.
  for (int n = 1; n <= 3; ++n) {
    const std::string screen = RmSequel::ScreenName(n);
    ASSERT_TRUE(h->click(screen));
    // Just past the 0.3 s zoom, so sliding() must already be false although the arrows may still
    // be coming in.
    h->advance(0.32);
    EXPECT_FALSE(sequel().sliding()) << "a zoom takes 0.3 s";
    h->advance(0.1);  // the arrows come in by 0.4 s
    expect_enlarged(n, "enlarged");
    h->advance(0.3);  // the tap block of the zoom
    click_and_settle(screen);
    expect_thumbnail(n, "shrunk");
    EXPECT_NEAR(num(RmSequel::kBlack, "alpha"), 0, 1e-6);
    EXPECT_EQ(E().scene().get_prop(RmSequel::kBlack, "input"), false);
    EXPECT_EQ(E().scene().get_prop(RmSequel::kArrows, "visible"), false);
    EXPECT_EQ(E().scene().get_prop(RmSequel::kArrows, "input"), false);
    EXPECT_NEAR(num(RmSequel::kCircles, "alpha"), 0, 1e-6);
  }
  // The backdrop around an enlarged screenshot sends the current one back too.
  click_and_settle(RmSequel::ScreenName(2));
  // Beside the enlarged screenshot.
  ASSERT_TRUE(h->run("press 980 40").ok());
  // The press and release are given as a point, not an object name, because the click has to land
  // outside the enlarged screenshot.
  ASSERT_TRUE(h->run("release 980 40").ok());
  h->advance(1.4);
  expect_thumbnail(2, "by the backdrop");
}

// The cases cover both wraps and both plain steps: next from 3 gives 1, prev from 1 gives 3, next
// from 1 gives 2 and prev from 2 gives 1.
TEST_F(Sequel, TheArrowsBrowseWithWrapAndTheNextOneGoesBackToItsThumbnail) {
  const struct {
    int from;
    const char* arrow;
    int to;
  } cases[] = {{3, "obj_sequel_btn_screen_next", 1}, {1, "obj_sequel_btn_screen_prev", 3}, {1, "obj_sequel_btn_screen_next", 2},
               {2, "obj_sequel_btn_screen_prev", 1}};
  for (const auto& c : cases) {
    enter();
    const std::string why = std::to_string(c.from) + " " + c.arrow;
    click_and_settle(RmSequel::ScreenName(c.from));
    click_and_settle(c.arrow);
    expect_enlarged(c.to, why);
    expect_thumbnail(c.from, why + ": the one that left");
    // The click must act on the screenshot browsed to, not on the one first enlarged.
    click_and_settle(RmSequel::ScreenName(c.to));
    expect_thumbnail(c.to, why + ": shrunk after browsing");
  }
}

TEST_F(Sequel, ClicksDuringAnAnimationAndCallsThatNameNothingDoNothing) {
  enter();
  // The handlers are called by name, which allows arguments that no screenshot or arrow stands
  // for, such as 0, 4 or the direction 2.
  call("rm_sequel", "ArrowDown", {1});
  EXPECT_EQ(sequel().screen_curr(), 0) << "no screenshot is enlarged";
  EXPECT_TRUE(E().log().contains("rm_sequel.ArrowDown: no screenshot is enlarged"));
  // A missing argument counts as screenshot 0, which is out of range and is refused with a log
  // line.
  call("rm_sequel", "ScreenDown");
  EXPECT_TRUE(E().log().contains("rm_sequel.ScreenDown: no screenshot 0 (1 to 3)"));
  call("rm_sequel", "ScreenDown", {4});
  EXPECT_TRUE(E().log().contains("rm_sequel.ScreenDown: no screenshot 4 (1 to 3)"));
  expect_thumbnail(1, "untouched");

  call("rm_sequel", "ScreenDown", {1});
  // 0.1 s falls inside the 0.3 s zoom, so the next two calls arrive while it is sliding.
  h->advance(0.1);
  EXPECT_TRUE(sequel().sliding());
  call("rm_sequel", "ScreenDown", {1});  // would shrink it
  call("rm_sequel", "ArrowDown", {1});   // would browse
  h->advance(0.3);
  // Had either call been taken, screenshot 1 would be back at its thumbnail or screen_curr() would
  // be 2.
  expect_enlarged(1, "the zoom went on alone");
  call("rm_sequel", "ArrowDown", {2});
  EXPECT_TRUE(E().log().contains("rm_sequel.ArrowDown: the direction 2 is not 1 or -1"));
  expect_enlarged(1, "a direction that is no arrow");

  call("rm_sequel", "ArrowDown", {1});
  // Still within the browse from 1 to 2. If the second ArrowDown were taken, the browse would go
  // on to 3.
  h->advance(0.5);
  call("rm_sequel", "ArrowDown", {1});
  call("rm_sequel", "ScreenDown");
  h->advance(1.0);
  expect_enlarged(2, "the browse went on alone");
}

TEST_F(Sequel, RateAndFeedbackGoToThePhoneBridgeAndEveryButtonReturnsToTheMainMenu) {
  const struct {
    const char* platform;
    const char* button;
    std::vector<std::string> requests;
  } cases[] = {{"pc", "obj_sequel_btn_rate", {"rate"}},
               {"pc", "obj_sequel_btn_feedback", {"feedback"}},
               {"pc", "obj_sequel_btn_back", {}},
               {"ios", "obj_sequel_btn_rate", {"rate"}},
               {"android", "obj_sequel_btn_feedback", {"feedback"}}};
  for (const auto& c : cases) {
    harness::HarnessOptions opts;
    opts.platform = c.platform;
    enter(opts);
    // The request list keeps growing, so only what follows this count belongs to the button. With
    // one request from the menu, the comparison starts at index 1.
    const std::size_t before = E().phone().requests().size();  // the main menu's own (the iOS warning)
    ASSERT_TRUE(h->click(c.button));
    const auto& all = E().phone().requests();
    EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()), c.requests)
        << c.platform << " " << c.button;
    EXPECT_TRUE(E().sound().is_playing("assets/levels/common/audio/aud_menu_click_play_etc")) << c.button;
    h->advance(1.1);
    EXPECT_EQ(room(), "rm_menu") << c.platform << " " << c.button;
  }
}

TEST_F(Sequel, AScreenshotLeftEnlargedIsStillEnlargedOnTheNextVisit) {
  enter();
  click_and_settle(RmSequel::ScreenName(3));
  call("rm_sequel", "BackDown");
  h->advance(1.1);
  ASSERT_EQ(room(), "rm_menu");
  // Goes back through the menu in the same harness; enter() would build a new one and lose the
  // enlarged state under test.
  call("common", "MenuSneakPeak");
  h->advance(1.1);
  expect_enlarged(3, "next visit");
  // Shrinking still works after the return, so the kept state and the poses on screen agree.
  click_and_settle(RmSequel::ScreenName(3));
  expect_thumbnail(3, "shrunk on the next visit");
}

}  // namespace
}  // namespace sequel_test
