// Full-screen videos and cut-scenes: the video object and the dialog, Skip's delay, what an
// end or a skip stops and restarts, the stripes, one video at a time, and the cut-scene's
// subtitles on their timer.
#include <gtest/gtest.h>

#include "engine/layout.hpp"
#include "game/core/common.hpp"
#include "harness/presentation_fixture.hpp"

namespace videos_test {
namespace {

using engine::Channel;
using engine::Json;
using game::CommonImpl;

// Every video here is shown on this one object, so the tests tell which video is on by reading its
// picture property.
constexpr const char* kVideo = game::Videos::kVideoObject;
constexpr const char* kVid = "assets/levels/level1/rm_test/vid_test";
constexpr const char* kVid2 = "assets/levels/level1/rm_test/vid_test2";
constexpr const char* kMus = "assets/levels/level1/audio/mus/aud_vid_test_mus";
constexpr const char* kVoc = "assets/levels/level1/audio/voc/aud_vid_test_voc";
constexpr double kLength = 8;

struct Videos : presentationtest::World {
  Videos() {
    // The length sits in the object's own data, not under a video's path, so kVid and kVid2 both
    // last 8 s.
    scene().get(scene().find(kVideo))->data["video_length"] = kLength;
    // The video's sounds outlast it.
    E().sound().set_length(kMus, 30);
    E().sound().set_length(kVoc, 30);
  }
  void play(std::optional<std::string> mus = std::nullopt, std::optional<std::string> voc = std::nullopt) {
    impl().videos().PlayFullscreenVideo(kVid, [this] { ++done; }, mus, voc);
  }
  // True only if the current music is one of the five numbered tracks and the soundtrack channel
  // really plays it. A video's own music as current gives false, and which of the five was chosen
  // does not matter.
  bool background_music() {
    for (int n = 1; n <= 5; ++n)
      if (impl().sound().GetCurrentMusic() == game::Sound::BackgroundTrack(n)) return plays(Channel::Soundtrack, impl().sound().GetCurrentMusic());
    return false;
  }
  // A count, not a flag, so that a callback run twice (by a skip and then by the natural end, say)
  // shows up as 2.
  int done = 0;
};

struct CutScenes : presentationtest::World {
  // A layout's animation object gives the cut-scene its length.
  void layout_object(const std::string& name, double seconds) {
    const Json obj = {{"name", name}, {"kind", "frame_animation"}, {"frames", {{"DoAnim", seconds}}}};
    // A failed ASSERT returns from the function it stands in, which is why this helper has to be
    // void.
    ASSERT_TRUE(E().layouts().load_value({{"objects", {obj}}}, engine::Scene::kInterfaceLayer, "test cut-scene"));
  }
  int done = 0;
};

// --- full-screen videos ---------------------------------------------------------------------------

TEST_F(Videos, AVideoPlaysFullScreenInTheDialogAndHandsBackAtItsEnd) {
  impl().sound().PlayBackgroundMusic();
  const std::string before = impl().sound().GetCurrentMusic();
  // Put up first so that the empty text checked after play() shows it was taken down.
  ui().video().BBTShow("bbt_street_first");
  play();
  EXPECT_TRUE(impl().videos().VideoInProgress());
  EXPECT_EQ(bbt(), "") << "the black-bar text is hidden";
  const Json expected = {{"picture", kVid}, {"x", 512},   {"y", 384},        {"z", -1000},      {"input", true},
                         {"active", true},  {"alpha", 1}, {"scale_x", 2.68}, {"scale_y", 2.68}};
  for (const auto& [p, v] : expected.items()) EXPECT_EQ(scene().get_prop(kVideo, p), v) << p;
  EXPECT_EQ(scene().parent_of(kVideo), game::IntDialogVideo::kObject) << "held below the dialog's own objects";
  EXPECT_TRUE(E().video().playing(kVideo));
  EXPECT_EQ(ui().video().GetDialogVideoActive(), kVideo);
  // The dialog's catcher takes the clicks on the video and beside it, black bars included.
  for (const engine::Point p : {engine::Point{100, 700}, engine::Point{1150, 440}, engine::Point{-380, 50}})
    EXPECT_EQ(scene().hit(p), scene().find(game::IntDialogVideo::kInputCatcher)) << p.x << " " << p.y;
  EXPECT_EQ(video_input_block(), 1);
  EXPECT_TRUE(plays(Channel::Soundtrack, before)) << "a video without music leaves the music on";

  // The two steps straddle the 8 s end: at 7.9 s nothing has been called, at 8.1 s the callback
  // has run while the dialog is still fading. Half a second later, at 8.6 s, everything is handed
  // back.
  h->advance(kLength - 0.1);
  EXPECT_EQ(done, 0);
  h->advance(0.2);
  EXPECT_EQ(done, 1) << "the callback does not wait for the fade";
  EXPECT_TRUE(impl().videos().VideoInProgress());
  EXPECT_EQ(ui().video().GetDialogVideoActive(), kVideo) << "held while the dialog fades out";
  EXPECT_TRUE(background_music());
  EXPECT_NE(impl().sound().GetCurrentMusic(), before) << "a new track";
  h->advance(0.5);
  EXPECT_FALSE(impl().videos().VideoInProgress());
  EXPECT_EQ(ui().video().GetDialogVideoActive(), "");
  EXPECT_EQ(scene().parent_of(kVideo), engine::Scene::kInterfaceLayer) << "given back to its place";
  EXPECT_DOUBLE_EQ(prop(kVideo, "z"), 1000);
  EXPECT_FALSE(E().video().playing(kVideo));
  EXPECT_FALSE(flag(kVideo, "input")) << "at rest the video object takes no clicks";
  EXPECT_NE(scene().hit({100, 700}), scene().find(kVideo));
  // Runs far past the end so that a timer left over from the video would show as a second
  // callback.
  h->advance(20);
  EXPECT_EQ(done, 1);
}

TEST_F(Videos, SkipTakesClicksFourPointFourSecondsInAndStopsTheVideosSound) {
  play(kMus, kVoc);
  EXPECT_TRUE(plays(Channel::Stream, kMus));
  EXPECT_TRUE(plays(Channel::Voice, kVoc));
  // The steps end at 4.3 s and 4.45 s, either side of the 4.4 s at which Skip starts to take
  // clicks. The refused click must leave the video running and its callback uncalled.
  h->advance(4.3);
  EXPECT_FALSE(ui().video().DialogVideoSkip());
  EXPECT_EQ(done, 0);
  h->advance(0.15);
  EXPECT_TRUE(ui().video().DialogVideoSkip());
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(plays(Channel::Effects, "assets/levels/common/audio/aud_menu_clk"));
  // Both sounds are 30 s long and only 4.45 s have gone by, so silence here can only come from the
  // skip.
  EXPECT_FALSE(plays(Channel::Stream, kMus));
  EXPECT_FALSE(plays(Channel::Voice, kVoc));
  EXPECT_TRUE(background_music());
  EXPECT_FALSE(ui().video().DialogVideoSkip()) << "the dialog no longer hosts it";
  // Passes the moment at which the video would have ended by itself; that end must not call back
  // again after the skip.
  h->advance(kLength);
  EXPECT_EQ(done, 1);
}

TEST_F(Videos, AfterTheChapterIntroNoBackgroundMusicStartsAndItsOwnEndStopsNothing) {
  // The only call here with an eighth argument. With it the video's end leaves its music and voice
  // running, and they still have about 22 of their 30 s to go.
  impl().videos().PlayFullscreenVideo(kVid, [this] { ++done; }, kMus, kVoc, 1, 3.5, false, true);
  h->advance(kLength + 0.1);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(impl().sound().GetCurrentMusic(), kMus);
  EXPECT_TRUE(plays(Channel::Stream, kMus));
  EXPECT_TRUE(plays(Channel::Voice, kVoc));
  // The current music is the video's own, which plays on the stream channel, so the soundtrack
  // channel has to be looked at separately to see that no background track began.
  EXPECT_TRUE(playing(Channel::Soundtrack).empty());
}

TEST_F(Videos, ASkipInTheLastHalfSecondCallsBackOnce) {
  play();
  // The skip comes at 7.7 s, so the natural end at 8 s falls inside the fade the skip has started.
  // The two must not both call back.
  h->advance(kLength - 0.3);
  ASSERT_TRUE(ui().video().DialogVideoSkip());
  h->advance(1);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(impl().videos().VideoInProgress());
}

TEST_F(Videos, ItemDropsAreRefusedDuringTheVideoAndItsFade) {
  add_room("rm_shed", {}, Json::array({{{"name", "obj_shed_door"}, {"x", 400}, {"y", 300}, {"input_rect", {-40, -40, 80, 80}}}}));
  enter("rm_shed");
  scene().create("inv_key", engine::Kind::Picture, engine::Scene::kInterfaceLayer);
  scene().set_many({{"inv_key", {{"x", 400}, {"y", 300}, {"input_rect", {-20, -20, 40, 40}}}}});
  // The key lies on the door's centre and never moves, and this drop is accepted. The refusals
  // that follow can therefore only come from the video, not from the place or the pair of items.
  ASSERT_TRUE(impl().flags().ApplyObj("inv_key", "obj_shed_door"));
  play();
  EXPECT_FALSE(impl().flags().ApplyObj("inv_key", "obj_shed_door"));
  h->advance(kLength + 0.3);
  ASSERT_EQ(done, 1);
  EXPECT_FALSE(impl().flags().ApplyObj("inv_key", "obj_shed_door")) << "during the fade-out";
  h->advance(0.3);
  EXPECT_TRUE(impl().flags().ApplyObj("inv_key", "obj_shed_door"));
}

TEST_F(Videos, TheStripesSlideInUnlessAVideoHasNone) {
  for (const char* s : {game::Videos::kStripeTop, game::Videos::kStripeBot})
    ASSERT_TRUE(scene().exists(s)) << "the video dialog's layout holds " << s;
  // The run with stripes goes first on purpose: it leaves them moved in, so the second run also
  // shows that a new video puts them back at -416 and 417.
  for (const bool no_stripes : {false, true}) {
    impl().videos().PlayFullscreenVideo(kVid, [this] { ++done; }, std::nullopt, std::nullopt, 1, 3.5, no_stripes);
    EXPECT_DOUBLE_EQ(prop(game::Videos::kStripeTop, "y"), -416);
    EXPECT_DOUBLE_EQ(prop(game::Videos::kStripeBot, "y"), 417);
    h->advance(0.5);
    if (!no_stripes) {
      // The way from -416 to -352 is 64 units, so -384 is the middle. Being past it after 0.5 s of
      // a slide of about a second means the fast part came first.
      EXPECT_GT(prop(game::Videos::kStripeTop, "y"), -384) << "decelerating";
    }
    h->advance(0.55);
    EXPECT_DOUBLE_EQ(prop(game::Videos::kStripeTop, "y"), no_stripes ? -416 : -352);
    EXPECT_DOUBLE_EQ(prop(game::Videos::kStripeBot, "y"), no_stripes ? 417 : 353);
    for (const char* s : {game::Videos::kStripeTop, game::Videos::kStripeBot})
      EXPECT_DOUBLE_EQ(prop(s, "alpha"), no_stripes ? 0 : 0.6) << s;
    // Brings the run to 9.05 s, past the end and the fade, so the next video of the loop is not
    // refused as a second one.
    h->advance(kLength);
  }
  EXPECT_EQ(done, 2);
}

TEST_F(Videos, OneVideoAtATimeButItsCallbackMayStartTheNext) {
  int second = 0;
  // The same call is refused while kVid plays, yet accepted from kVid's callback, although the
  // dialog is still fading then. The lambdas hold second by reference, so it has to outlive both
  // videos.
  impl().videos().PlayFullscreenVideo(kVid, [&] { impl().videos().PlayFullscreenVideo(kVid2, [&] { ++second; }); });
  impl().videos().PlayFullscreenVideo(kVid2);
  EXPECT_TRUE(h->log_has("PlayFullscreenVideo: " + std::string(kVid2) + " is refused while " + kVid + " plays"));
  EXPECT_EQ(scene().get_prop(kVideo, "picture"), kVid);

  h->advance(kLength + 0.1);  // the first ends; the second starts during its fade
  EXPECT_EQ(scene().get_prop(kVideo, "picture"), kVid2);
  // Longer than the first video's fade, which would have taken the shared object's alpha down by
  // now if it were still acting on it.
  h->advance(1);
  EXPECT_TRUE(impl().videos().VideoInProgress());
  EXPECT_DOUBLE_EQ(prop(kVideo, "alpha"), 1) << "the first one's fade does not reach the second";
  EXPECT_TRUE(E().video().playing(kVideo));
  EXPECT_TRUE(scene().shown(scene().find(kVideo))) << "back in its place when the dialog has closed";
  // Its dialog show came during the dialog's fade-out and was ignored: no skip button.
  h->advance(3.5);
  // The second video began at 8 s and the clock is at 12.6 s, so it is 4.6 s in. That is past the
  // 4.4 s delay, so the refusal is not a matter of waiting.
  EXPECT_FALSE(ui().video().DialogVideoSkip());
  h->advance(kLength);
  EXPECT_EQ(second, 1) << "it ends by itself";
}

TEST_F(Videos, ATextCallCallbackRunsThroughTheRegistry) {
  recorder("rm_talk", {"after_video"});
  // The text contains a bracket followed by a quote, which would end a plain raw string early;
  // hence the delimiter named call.
  E().run_text_call(R"call(common_impl.PlayFullscreenVideo("assets/levels/level1/rm_test/vid_test", "rm_talk.after_video(2)"))call");
  h->advance(kLength + 0.1);
  EXPECT_EQ(recorded["rm_talk"], std::vector<std::string>{"after_video[2]"});
  // Lets the fade finish, otherwise VideoInProgress would still be true below because of this
  // video and not the bad call.
  h->advance(1);

  EXPECT_THROW(E().run_text_call(R"(common_impl.PlayFullscreenVideo("x", "os.execute(1) .."))"), std::invalid_argument);
  EXPECT_FALSE(impl().videos().VideoInProgress()) << "a callback that does not parse plays nothing";
  // Shows that the failed call left nothing behind that would refuse the next video.
  cmn().videos().PlayFullscreenVideo(kVid2, [this] { ++done; });
  EXPECT_EQ(scene().get_prop(kVideo, "picture"), kVid2);
}

// --- cut-scenes -----------------------------------------------------------------------------------

TEST_F(CutScenes, SubtitlesShowFromTheirTimesAndTheLastStaysToTheEnd) {
  // Has to be loaded before PlayCutScene, which looks for the object named cs_ plus the
  // cut-scene's name and otherwise makes one of its own with a 1 s frame.
  layout_object("cs_story", 12);
  impl().videos().PlayCutScene("story", "assets/levels/level1/cs/anm_story", {2, 5, 9}, [this] { ++done; });
  EXPECT_EQ(ui().video().GetDialogVideoActive(), "cs_story");
  EXPECT_EQ(video_input_block(), 1);
  EXPECT_EQ(scene().get_prop("cs_story", "input_rect"), Json({{"x", 0}, {"y", 0}, {"w", 1366}, {"h", 768}}));
  // The frame is 1366 wide, and -171 + 1366 / 2 = 512, so it is centred on the same x as a
  // full-screen video.
  EXPECT_DOUBLE_EQ(prop("cs_story", "x"), -171);
  EXPECT_EQ(scene().parent_of(game::Videos::kCutSceneTimer), "cmn_timers");

  const std::pair<double, const char*> steps[] = {{1.9, ""},          {2.05, "s_cs_story_1"}, {4.95, "s_cs_story_1"},
                                                  {5.05, "s_cs_story_2"}, {9.05, "s_cs_story_3"}, {11.9, "s_cs_story_3"}};
  double now = 0;
  for (const auto& [at, line] : steps) {
    // The table holds times from the start, while advance takes a difference: the second row moves
    // on by 2.05 - 1.9 = 0.15 s.
    h->advance(at - now);
    now = at;
    EXPECT_EQ(subtitle(), line) << at;
  }
  EXPECT_EQ(done, 0);
  h->advance(0.15);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(subtitle(), "");
  EXPECT_EQ(ui().video().GetDialogVideoActive(), "cs_story") << "held while the dialog fades out";
  EXPECT_TRUE(scene().exists("cs_story")) << "fading out";
  EXPECT_TRUE(impl().videos().cs_sub_timers().empty());
  // Now at 12.5 s: the animation object is already deleted while the timer object is still
  // attached, so the two go at different moments.
  h->advance(0.45);
  EXPECT_FALSE(scene().exists("cs_story"));
  EXPECT_EQ(scene().parent_of(game::Videos::kCutSceneTimer), "cmn_timers");
  h->advance(0.2);
  EXPECT_EQ(scene().parent_of(game::Videos::kCutSceneTimer), "") << "detached 0.7 s after the end";
  EXPECT_EQ(ui().video().GetDialogVideoActive(), "");
}

TEST_F(CutScenes, ASkippedCutSceneShowsNoFurtherSubtitleAndStopsItsMusic) {
  layout_object("cs_story", 12);
  impl().videos().PlayCutScene("story", "assets/levels/level1/cs/anm_story", {2, 5, 9}, [this] { ++done; }, kMus);
  EXPECT_TRUE(plays(Channel::Stream, kMus));
  // Past the skip delay of 4.4 s and between the subtitles at 2 s and 5 s, so the first line is up
  // and two are still to come.
  h->advance(4.5);
  ASSERT_TRUE(ui().video().DialogVideoSkip());
  EXPECT_EQ(done, 1);
  EXPECT_EQ(subtitle(), "");
  EXPECT_FALSE(plays(Channel::Stream, kMus));
  EXPECT_TRUE(plays(Channel::Soundtrack, impl().sound().GetCurrentMusic())) << "the background music is back";
  h->advance(10);
  EXPECT_EQ(subtitle(), "");
  // The log also catches a line that was shown and cleared again between two looks at subtitle().
  EXPECT_FALSE(h->log_has("subtitle: s_cs_story_2"));
  EXPECT_EQ(done, 1);
}

TEST_F(CutScenes, WithoutTimesOrWithBadTimesNoSubtitleShows) {
  // No times at all, times that decrease, and a negative time. The cut-scene itself still plays
  // and calls back in each case. Since 5, 2 and 3 never come due within its one second, the log
  // line is what shows a list being rejected.
  const std::vector<std::vector<double>> cases = {{}, {5, 2}, {-1, 3}};
  for (const auto& times : cases) {
    // Made for the cut-scene when no layout holds it (frame length 1 s), deleted after it.
    impl().videos().PlayCutScene("quick", "assets/levels/level1/cs/anm_quick", times, [this] { ++done; });
    EXPECT_EQ(scene().parent_of("cs_quick"), game::IntDialogVideo::kObject);
    h->advance(1.1);
    h->advance(0.6);  // past the dialog's fade-out, which ignores a new show
    EXPECT_FALSE(scene().exists("cs_quick"));
  }
  EXPECT_EQ(done, 3);
  EXPECT_FALSE(h->log_has("subtitle: s_cs_quick"));
  EXPECT_TRUE(h->log_has("PlayCutScene: the subtitle times of quick must be seconds that do not decrease"));

  // The space makes the name invalid, and the call is turned down before an object is created for
  // it.
  impl().videos().PlayCutScene("a b", "assets/levels/level1/cs/anm_quick");
  EXPECT_FALSE(scene().exists("cs_a b"));
  EXPECT_TRUE(h->log_has("PlayCutScene: 'a b' is not a cut-scene name"));
}

}  // namespace
}  // namespace videos_test
