// The video dialog: when its skip button shows and takes presses, shows ignored during the
// fade-out, the held object given back, the clicks below swallowed or not, the inventory bar's
// input given back as it was, subtitles, the phone's keep-awake and usage events, wide screens,
// and the facades without the widgets.
#include <gtest/gtest.h>

#include <memory>

#include "engine/input.hpp"
#include "engine/media.hpp"
#include "engine/services.hpp"
#include "game/core/common.hpp"
#include "game/widgets/int_dialog_video.hpp"
#include "game/widgets/interface.hpp"
#include "game/widgets/widget_ids.hpp"
#include "harness/rooms_fixture.hpp"

namespace video_dialog_test {
namespace {

using engine::Json;
using game::IntDialogVideo;
using game::IntDialogVideoImpl;
namespace W = game::widget;

constexpr const char* kVid = "vid_test";
constexpr const char* kVid2 = "vid_test2";
constexpr const char* kOverlay = "int_dialog_video";

// Fixture whose tests drive the dialog through the interface's video() facade and read the result
// back from scene properties. Time passes only through h->advance(), so the checks sit just before
// and just after the moments when a fade or delay ends.
struct VideoDialog : roomstest::World {
  VideoDialog() { setup(); }
  // Kept apart from the constructor because the tests that call boot() with other options have to
  // add the widget and both videos again afterwards.
  void setup() {
    EXPECT_TRUE(ui().WidgetAdd(W::InterfaceWidget_DialogVideo, 300));
    for (const char* v : {kVid, kVid2}) {
      scene().create(v, engine::Kind::Video, engine::Scene::kLevelLayer);
      // The z of 7 is a marker: a held video is moved to kHeldZ, so reading 7 again later proves
      // that the old place was restored.
      scene().set_many({{v, {{"x", 512}, {"y", 384}, {"z", 7}}}});
      // The rectangle is relative to the object, so around (512, 384) it covers 0..1024 by 0..768,
      // and a press anywhere on the field can land on the video.
      scene().set_prop(v, "input_rect", {-512, -384, 1024, 768});
    }
  }
  game::Interface& ui() { return *E().modules().get<game::Interface>("interface"); }
  IntDialogVideo& dialog() { return *E().modules().get<IntDialogVideo>(IntDialogVideo::kObject); }
  // The callback only counts, so skips tells how many presses got through to the caller. It is not
  // reset by a new show.
  void show(const std::string& v = kVid, int block = 0, double delay = 0) {
    ui().video().DialogVideoShow(v, block, [this] { ++skips; }, delay);
  }
  bool skip_visible() { return flag(IntDialogVideo::kSkip, "visible"); }
  // Asks the scene rather than reading the button's own flag, so a button that is visible inside a
  // hidden dialog still counts as not live.
  bool skip_live() { return scene().takes_input(scene().find(IntDialogVideo::kSkip)); }
  std::string active() { return ui().video().GetDialogVideoActive(); }
  int skips = 0;
};

TEST_F(VideoDialog, TheSkipButtonShowsAndTakesPressesAtItsTimes) {
  // Times are seconds since the show, not gaps; the loop below advances by the difference from the
  // previous sample.
  struct Sample {
    double at;
    bool visible, live;
  };
  struct Case {
    double delay;
    std::vector<Sample> samples;
  };
  // Each pair of samples brackets a change. Without a delay the button is visible at once and goes
  // live between 0.55 and 0.65. With 3.5 it appears between 4.05 and 4.15, which fits 0.6 of
  // fade-in plus the delay, and goes live about 0.3 later.
  const Case cases[] = {
      {0, {{0, true, false}, {0.55, true, false}, {0.65, true, true}}},
      {3.5, {{0.65, false, false}, {4.05, false, false}, {4.15, true, false}, {4.35, true, false}, {4.45, true, true}}},
  };
  for (const Case& c : cases) {
    show(kVid, 0, c.delay);
    double now = 0;
    for (const Sample& s : c.samples) {
      h->advance(s.at - now);
      now = s.at;
      EXPECT_EQ(skip_visible(), s.visible) << c.delay << " at " << s.at;
      EXPECT_EQ(skip_live(), s.live) << c.delay << " at " << s.at;
      // This is a real press at every sample, not a query. Only the last sample of each case is
      // live, which is why the count below must be exactly 1.
      EXPECT_EQ(ui().video().DialogVideoSkip(), s.live) << c.delay << " at " << s.at;
    }
    EXPECT_DOUBLE_EQ(prop(IntDialogVideo::kSkip, "alpha"), 1);
    EXPECT_EQ(skips, 1) << "only the live press ran the callback";
    // The player's own click reaches the callback too, with the click sound.
    ASSERT_TRUE(h->click(IntDialogVideo::kSkip));
    EXPECT_EQ(skips, 2);
    EXPECT_EQ(E().sound().playing(engine::Channel::Effects).back().path, IntDialogVideoImpl::kClickSound);
    EXPECT_TRUE(dialog().skip_clicked());
    EXPECT_EQ(active(), kVid) << "the dialog does not hide itself";
    ui().video().DialogVideoHide();
    EXPECT_FALSE(skip_live()) << "no press once the hide has begun";
    // The fade-out has to end before the next case, or its show would be ignored.
    h->advance(1);
    skips = 0;
  }
}

TEST_F(VideoDialog, AShowDuringTheFadeOutIsIgnoredAndTheObjectGoesBackToItsPlace) {
  // The gaps bracket the end of the fade-out at about 0.6: at 0.55 the first video is still held,
  // at 0.65 it is free.
  const std::pair<double, bool> cases[] = {{0.1, false}, {0.55, false}, {0.65, true}, {0.8, true}};
  for (const auto& [gap, accepted] : cases) {
    show(kVid);
    EXPECT_EQ(scene().parent_of(kVid), IntDialogVideo::kObject);
    EXPECT_DOUBLE_EQ(prop(kVid, "z"), IntDialogVideo::kHeldZ);
    h->advance(1);
    ui().video().DialogVideoHide();
    h->advance(gap);
    show(kVid2);
    EXPECT_EQ(active(), accepted ? kVid2 : kVid) << gap;
    EXPECT_EQ(scene().parent_of(kVid2), accepted ? IntDialogVideo::kObject : engine::Scene::kLevelLayer) << gap;
    // In the refused cases this second also lets the first video's fade-out finish, so the
    // give-back can be checked the same way for all gaps.
    h->advance(1);
    EXPECT_EQ(scene().parent_of(kVid), engine::Scene::kLevelLayer) << "given back, not deleted";
    EXPECT_DOUBLE_EQ(prop(kVid, "z"), 7);
    // After a refused show nothing is held any more, so here the hide must also be harmless on an
    // idle dialog.
    ui().video().DialogVideoHide();
    h->advance(1);
    EXPECT_EQ(active(), "") << gap;
    EXPECT_EQ(scene().parent_of(kVid2), engine::Scene::kLevelLayer);
  }
  EXPECT_TRUE(h->log_has("int_dialog_video: Show of 'vid_test2' ignored while 'vid_test' is held"));
}

TEST_F(VideoDialog, TheFadeOutRunsFromFullAlphaAlsoDuringTheFadeIn) {
  show(kVid);
  h->advance(0.3);
  // Proves that the fade-in is still under way; otherwise the jump to 1 at the hide would show
  // nothing.
  ASSERT_LT(prop(kOverlay, "alpha"), 0.8);
  ui().video().DialogVideoHide();
  EXPECT_DOUBLE_EQ(prop(kOverlay, "alpha"), 1);
  h->advance(0.3);
  EXPECT_GT(prop(kOverlay, "alpha"), 0.2);
  EXPECT_LT(prop(kOverlay, "alpha"), 0.8);
  // 0.3 + 0.35 = 0.65, just past the end of a full-length fade-out counted from the hide.
  h->advance(0.35);
  EXPECT_DOUBLE_EQ(prop(kOverlay, "alpha"), 0);
  EXPECT_EQ(active(), "");
}

TEST_F(VideoDialog, WhileUpItCoversTheSceneAndSwallowsClicksOnlyWithTheInputBlock) {
  for (const int block : {0, 1}) {
    ui().AddIntToList("int_window");  // an overlay below it
    show(kVid, block);
    EXPECT_EQ(ui().overlays().back(), kOverlay);
    for (const char* p : {"active", "visible", "input"}) EXPECT_TRUE(flag(kOverlay, p)) << p;
    // The flags are already on while the alpha is still 0: the dialog covers the scene from the
    // moment of the show, not from the end of the fade-in.
    EXPECT_DOUBLE_EQ(prop(kOverlay, "alpha"), 0);
    h->advance(0.3);
    EXPECT_GT(prop(kOverlay, "alpha"), 0.2);
    EXPECT_LT(prop(kOverlay, "alpha"), 0.8);
    h->advance(0.35);
    EXPECT_DOUBLE_EQ(prop(kOverlay, "alpha"), 1);
    // The point lies inside the video's own input area. Without the block the video itself gets
    // the press; with it the catcher lies on top and takes it.
    const engine::ObjectId hit = scene().hit({300, 300});
    EXPECT_EQ(hit, scene().find(block ? IntDialogVideo::kInputCatcher : kVid)) << block;

    ui().AddIntToList("int_popup");  // opened above it meanwhile
    ui().video().DialogVideoHide();
    // The entry leaves the list as the hide begins, while the flags checked below go off only
    // after the fade-out. It sits between two others here, so removing the last entry would be
    // wrong.
    EXPECT_EQ(ui().overlays(), (std::vector<std::string>{"int_window", "int_popup"})) << "only its own entry goes";
    h->advance(0.65);
    for (const char* p : {"active", "visible", "input"}) EXPECT_FALSE(flag(kOverlay, p)) << p;
    EXPECT_EQ(active(), "");
    // Both passes share one interface, so the list is emptied for the next one.
    ui().RemoveIntFromList("int_popup");
    ui().RemoveIntFromList("int_window");
  }
}

TEST_F(VideoDialog, TheInventorysInputEndsAsItWasBeforeTheVideo) {
  ASSERT_TRUE(ui().WidgetAdd(W::InterfaceWidget_Inventory, 3));
  const std::string bar = ui().WidgetName(W::InterfaceWidget_Inventory);
  struct Case {
    const char* label;
    bool before;
    int shows;          // a second show while the first is held is ignored by the dialog
    bool on_meanwhile;  // the panel that held it off goes during the video
    bool after;
  };
  // In the double show, an ignored second call must not record the bar's state again: by then it
  // is off, and the hide would leave it off. In the last case the state was off before, but the
  // later switch to on has to win.
  const Case cases[] = {{"on before", true, 1, false, true},
                        {"held off by a hidden-object panel", false, 1, false, false},
                        {"on before, shown twice", true, 2, false, true},
                        {"the panel goes during the video", false, 1, true, true}};
  for (const Case& c : cases) {
    ui().WidgetSetInput(W::InterfaceWidget_Inventory, c.before);
    for (int i = 0; i < c.shows; ++i) show(i ? kVid2 : kVid);
    EXPECT_FALSE(flag(bar, "input")) << c.label;
    h->advance(1);
    if (c.on_meanwhile) ui().WidgetSetInput(W::InterfaceWidget_Inventory, true);
    ui().video().DialogVideoHide();
    // Checked right at the hide and again after the fade-out, so neither moment may change the
    // outcome.
    EXPECT_EQ(flag(bar, "input"), c.after) << c.label;
    h->advance(1);
    EXPECT_EQ(flag(bar, "input"), c.after) << c.label;
  }
  // A hide without a show leaves the bar alone.
  ui().WidgetSetInput(W::InterfaceWidget_Inventory, false);
  ui().video().DialogVideoHide();
  EXPECT_FALSE(flag(bar, "input"));
}

TEST_F(VideoDialog, AHideBeforeTheDelayRunsOutOnlyPreparesTheButtonAndTheNextShowResetsIt) {
  show(kVid, 0, 3.5);
  h->advance(2);
  ui().video().DialogVideoHide();
  // 2 + 2.5 = 4.5 seconds after the show, past the point where a delayed button would be visible
  // and live. The pending delay is not cancelled by the hide, but the hidden parent keeps the
  // button from taking input.
  h->advance(2.5);  // the delay runs out after the dialog has gone
  EXPECT_TRUE(skip_visible());
  EXPECT_FALSE(skip_live()) << "the dialog is hidden";
  EXPECT_FALSE(flag(kOverlay, "active"));
  show(kVid, 0, 3.5);
  EXPECT_FALSE(skip_visible());
  h->advance(1);
  EXPECT_FALSE(ui().video().DialogVideoSkip());
  // 1 + 3.5 = 4.5 seconds after the second show, so the full delay is counted afresh.
  h->advance(3.5);
  EXPECT_TRUE(ui().video().DialogVideoSkip());
}

TEST_F(VideoDialog, ASecondHideDoesNotStartTheFadeAgain) {
  show(kVid);
  h->advance(1);
  ui().video().DialogVideoHide();
  h->advance(0.3);
  const double a = prop(kOverlay, "alpha");
  ui().video().DialogVideoHide();
  EXPECT_DOUBLE_EQ(prop(kOverlay, "alpha"), a);
  // 0.3 + 0.32 = 0.62 since the first hide. A fade begun again by the second one would still be
  // running and the video still held.
  h->advance(0.32);
  EXPECT_EQ(active(), "");
}

TEST_F(VideoDialog, TheSkipPressWithNothingHeldOnlyMarksTheSkip) {
  // Calls the dialog directly, past the facade, whose own press is refused when nothing is held.
  dialog().SkipClick();
  EXPECT_TRUE(dialog().skip_clicked());
  EXPECT_EQ(skips, 0);
  EXPECT_FALSE(ui().video().DialogVideoSkip());
  // A show without a callback: the press runs nothing.
  ui().video().DialogVideoShow(kVid, 0, {}, 0);
  h->advance(0.7);
  EXPECT_TRUE(ui().video().DialogVideoSkip());
  // An accepted press without a callback still leaves the video held; ending it stays the caller's
  // job.
  EXPECT_EQ(active(), kVid);
}

TEST_F(VideoDialog, BadShowsAreRefusedAndLeaveTheDialogIdle) {
  show("vid_missing");
  EXPECT_EQ(active(), "");
  EXPECT_FALSE(flag(kOverlay, "active"));
  EXPECT_TRUE(h->log_has("int_dialog_video: there is no object 'vid_missing' to show"));
  show(kVid, 0, -2);  // not a time: the button shows at once
  EXPECT_TRUE(skip_visible());
  h->advance(0.65);
  EXPECT_TRUE(skip_live());
}

TEST_F(VideoDialog, TheSkipAreaIsBuiltFromItsTextLeftOfTheAnchor) {
  show(kVid);
  const engine::Point t = ui().TextDrawnSize(IntDialogVideo::kSkipText);
  ASSERT_GT(t.x, 0);
  // The area reaches 10 past the anchor on the right. For a text of 60 x 20, w is 70 and hh is 30,
  // giving x -70, y -15, width 80 and height 30: from -70 to 10 across, centred in height.
  const double w = t.x + 10, hh = t.y + 10;
  EXPECT_EQ(scene().get_prop(IntDialogVideo::kSkip, "input_rect"), Json({{"x", -w}, {"y", -hh / 2}, {"w", w + 10}, {"h", hh}}));
}

TEST_F(VideoDialog, TheSkipHighlightFadesInAndOutWithTheShareLeft) {
  show(kVid);
  h->advance(0.7);
  const engine::Point at = scene().field_position(IntDialogVideo::kSkip);
  // 5 left of the anchor is inside the area, and by 0.7 the button is live, so the pointer counts
  // as over it.
  E().input().move({at.x - 5, at.y});
  EXPECT_EQ(E().cursors().current(), game::CURSOR_HAND);
  h->advance(0.15);
  const double a = prop(IntDialogVideoImpl::kSkipFocus, "alpha");
  EXPECT_GT(a, 0.5) << "decelerating";
  EXPECT_DOUBLE_EQ(prop(IntDialogVideoImpl::kSkipTextFocus, "alpha"), a);
  E().input().move({100, 100});
  EXPECT_EQ(E().cursors().current(), game::CURSOR_DEFAULT);
  // The way back takes only the share of 0.3 that the alpha had gained: from 0.75 it needs 0.225,
  // and 0.02 is added as margin.
  h->advance(a * 0.3 + 0.02);
  EXPECT_DOUBLE_EQ(prop(IntDialogVideoImpl::kSkipFocus, "alpha"), 0);
  EXPECT_DOUBLE_EQ(prop(IntDialogVideoImpl::kSkipTextFocus, "alpha"), 0);
}

TEST_F(VideoDialog, SubtitlesFadeWithTheShareLeftAndNeedNoVideo) {
  const std::string group = IntDialogVideo::kSubtitle;
  ui().video().DialogVideoSubtitleShow("s_cs_story_1");
  EXPECT_EQ(dialog().subtitle(), "s_cs_story_1");
  h->advance(0.32);
  EXPECT_DOUBLE_EQ(prop(group, "alpha"), 1);
  ui().video().DialogVideoSubtitleHide();
  EXPECT_EQ(dialog().subtitle(), "");
  h->advance(0.15);
  const double a = prop(group, "alpha");
  ASSERT_GT(a, 0);
  // The next line: the text changes at once and fades in from where the alpha stands.
  ui().video().DialogVideoSubtitleHide();
  ui().video().DialogVideoSubtitleShow("s_cs_story_2");
  EXPECT_EQ(scene().get_prop(IntDialogVideo::kSubtitleText, "text"), "s_cs_story_2");
  EXPECT_DOUBLE_EQ(prop(group, "alpha"), a);
  // Only the missing share is faded in: from an alpha of 0.4 that is 0.6 * 0.3 = 0.18 seconds,
  // plus the margin.
  h->advance((1 - a) * 0.3 + 0.02);
  EXPECT_DOUBLE_EQ(prop(group, "alpha"), 1);

  // The engine's subtitle message: a text shows it, an empty one takes it down.
  E().bus().send(engine::msg::VideoSubtitle, {{"video", kVid}, {"text", "s_vid_test_1"}});
  EXPECT_EQ(dialog().subtitle(), "s_vid_test_1");
  E().bus().send(engine::msg::VideoSubtitle, {{"video", kVid}, {"text", ""}});
  EXPECT_EQ(dialog().subtitle(), "");
  h->advance(0.35);
  EXPECT_DOUBLE_EQ(prop(group, "alpha"), 0);
  // An empty id is refused with a log line when passed directly, unlike the empty text of the
  // message above, which means hide.
  dialog().ShowSubtitle("", {{"show", 1}});
  EXPECT_EQ(dialog().subtitle(), "");
  EXPECT_TRUE(h->log_has("has no text id"));
}

TEST(VideoDialogLayout, AFadeTheEngineCannotRunEndsItsStepAtOnce) {
  harness::Harness h;  // the menu registers the video dialog
  auto& E = h.engine();
  auto* dialog = E.modules().get<IntDialogVideo>(IntDialogVideo::kObject);
  ASSERT_NE(dialog, nullptr);
  E.scene().remove(IntDialogVideo::kSubtitle);  // a layout without the subtitle line
  h.expect_missing_objects(2);                   // its text and its fade
  E.modules().get<game::Interface>("interface")->video().DialogVideoSubtitleShow("s_cs_story_1");
  // A step waiting for the end of a fade that cannot start would stay in the list for good.
  EXPECT_EQ(dialog->steps().size(), 0u) << "no step waits for an animation that never runs";
}

TEST_F(VideoDialog, TheSkipButtonFollowsTheRightEdgeOfAWideScreen) {
  // The button moves by half of the extra width: (1366 - 1024) / 2 = 171, and 465 + 171 = 636.
  for (const auto& [width, x] : {std::pair{1024, 465.0}, std::pair{1366, 636.0}}) {
    harness::HarnessOptions o;
    o.screen_w = width;
    boot(o);
    setup();
    EXPECT_DOUBLE_EQ(prop(IntDialogVideo::kSkip, "x"), x) << width;
  }
  // The engine is still the 1366 wide one from the last pass, so this resize has to bring the
  // button back without a new show.
  ASSERT_TRUE(E().display().set_screen_size(1024, 768));
  EXPECT_DOUBLE_EQ(prop(IntDialogVideo::kSkip, "x"), 465) << "placed again when the screen changes";
}

TEST_F(VideoDialog, OnAPhoneTheVideoKeepsTheDeviceAwakeAndIsReported) {
  harness::HarnessOptions o;
  o.platform = "ios";
  boot(o);
  setup();
  // The skipped pass comes first on purpose: the second one reports "no" only if the new show has
  // cleared the mark left by the press.
  for (const bool skipped : {true, false}) {
    show(kVid);
    EXPECT_TRUE(E().phone().keep_awake());
    EXPECT_EQ(E().phone().usage_events().back(), (std::pair<int, Json>{11, Json::array({kVid})}));
    h->advance(0.7);
    if (skipped) {
      ASSERT_TRUE(ui().video().DialogVideoSkip());
    }
    ui().video().DialogVideoHide();
    EXPECT_TRUE(E().phone().keep_awake()) << "until the fade-out ends";
    h->advance(0.65);
    EXPECT_FALSE(E().phone().keep_awake());
    // The closing event carries the video and whether it was skipped, and is read after the
    // fade-out has ended.
    EXPECT_EQ(E().phone().usage_events().back(), (std::pair<int, Json>{12, Json::array({kVid, skipped ? "yes" : "no"})}));
  }
}

TEST_F(VideoDialog, OnADesktopNothingIsReported) {
  show(kVid);
  h->advance(1);
  ui().video().DialogVideoHide();
  h->advance(1);
  EXPECT_TRUE(E().phone().usage_events().empty());
  EXPECT_FALSE(E().phone().keep_awake());
}

// --- without the widgets --------------------------------------------------------------------------

struct NoWidgets : roomstest::World {
  game::Interface& ui() { return *E().modules().get<game::Interface>("interface"); }
};

// Here the interface exists but the dialog and the narration bar were not added, so each facade
// call has to get by without its widget. The video staying on the level layer shows that the call
// to show it did not take it over.
TEST_F(NoWidgets, TheFacadesDoNothingAndQueriesAnswerTheirDefaults) {
  scene().create(kVid, engine::Kind::Video, engine::Scene::kLevelLayer);
  int skips = 0;
  ui().video().DialogVideoShow(kVid, 1, [&] { ++skips; }, 0);
  EXPECT_EQ(ui().video().GetDialogVideoActive(), "");
  EXPECT_FALSE(ui().video().DialogVideoSkip());
  ui().video().DialogVideoSubtitleShow("s_cs_story_1");
  ui().video().DialogVideoSubtitleHide();
  ui().video().DialogVideoHide();
  ui().video().BBTShow("bbt_look");
  ui().video().BBTHide();
  EXPECT_EQ(scene().parent_of(kVid), engine::Scene::kLevelLayer);
  EXPECT_EQ(skips, 0);
  EXPECT_TRUE(h->log_has("video dialog: not loaded"));
  EXPECT_TRUE(h->log_has("bbt: the narration bar is not loaded"));
}

}  // namespace
}  // namespace video_dialog_test
