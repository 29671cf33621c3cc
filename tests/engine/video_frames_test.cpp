// Video objects shown at a frame without playing: frame counts and lengths from the source
// file or the layout, held frames, swapping the source file, and one object playing several
// videos in turn.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/layout.hpp"
#include "engine/media.hpp"

namespace video_frames_test {
namespace {

using engine::Json;

namespace fs = std::filesystem;

// Gives each test its own temporary asset directory and an engine with six video objects. They
// differ in where the frame count and length can come from: a good file, a damaged one, one
// without fps, the layout alone, or nothing but defaults.
struct VideoFrames : ::testing::Test {
  static engine::EngineOptions options(const fs::path& root) {
    engine::EngineOptions o;
    o.asset_root = root.string();
    return o;
  }
  static fs::path make_root() {
    // The random suffix keeps tests that run at the same time from sharing, and deleting, one
    // directory.
    const fs::path root = fs::temp_directory_path() / ("video_frames-" + std::to_string(std::random_device{}()));
    fs::create_directories(root / "vid");
    // The stream is a temporary, so the file is flushed and closed at the end of the statement,
    // before the engine can read it.
    auto write = [&](const char* file, const char* text) { std::ofstream(root / "vid" / file) << text; };
    write("charge.video.json", R"({"video": {"frames": 3600, "fps": 60}})");
    write("begin.video.json", R"({"video": {"frames": 30, "fps": 30}})");
    write("short.video.json", R"({"video": {"frames": 10, "fps": 10}})");
    // Cut off on purpose: the braces are not closed, so it does not parse. The next file parses
    // but lacks fps.
    write("damaged.video.json", R"({"video": {"frames": 3600)");
    write("no_fps.video.json", R"({"video": {"frames": 12}})");
    return root;
  }

  VideoFrames() : root(make_root()), E(options(root)) {
    const Json layout = {
        {"objects",
         {{{"name", "vid_charge"}, {"kind", "video"}, {"picture", "vid/charge.video.json"}, {"video_length", 2}},
          {{"name", "vid_counted"}, {"kind", "video"}, {"video_frames", 48}, {"video_length", 4}},
          {{"name", "vid_timed"}, {"kind", "video"}, {"video_length", 2}},
          {{"name", "vid_named"}, {"kind", "video"}, {"picture", "vid_intro"}},
          {{"name", "vid_damaged"}, {"kind", "video"}, {"picture", "vid/damaged.video.json"}, {"video_length", 3}},
          {{"name", "vid_no_fps"}, {"kind", "video"}, {"picture", "vid/no_fps.video.json"}, {"video_frames", 7}}}}};
    // EXPECT rather than ASSERT, because a fatal assertion returns from the function and cannot be
    // used in a constructor.
    EXPECT_TRUE(E.layouts().load_value(layout, engine::Scene::kLevelLayer, "test"));
  }
  ~VideoFrames() override {
    std::error_code ec;
    // The error_code overload reports a failure instead of throwing, which would end the program
    // inside a destructor.
    fs::remove_all(root, ec);
  }

  // Declared before E, since members are initialized in this order and the engine's options need
  // the finished directory.
  fs::path root;
  engine::Engine E;
  engine::Video& video = E.video();
};

TEST_F(VideoFrames, FrameCountAndLengthComeFromTheFileElseTheLayout) {
  struct Case {
    const char* video;
    int frames;
    double length;
    bool warned;
  };
  // The charge file gives 3600 / 60 = 60 s. The damaged file falls back to the layout's 3 s, times
  // 30 = 90 frames. Without fps the file's 12 frames are dropped as well, and the layout's 7
  // count.
  const Case cases[] = {
      {"vid_charge", 3600, 60, false},  // the file wins over the layout's length
      {"vid_counted", 48, 4, false},
      {"vid_timed", 60, 2, false},  // the length times 30 frames a second
      {"vid_named", 150, engine::Video::kDefaultLength, false},  // a source without a file
      {"vid_damaged", 90, 3, true},
      {"vid_no_fps", 7, engine::Video::kDefaultLength, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.video);
    // Cleared for each row, so the warning check does not see an earlier row's message.
    E.log().clear();
    EXPECT_EQ(video.frame_count(c.video), c.frames);
    EXPECT_DOUBLE_EQ(video.length(c.video), c.length);
    EXPECT_EQ(E.log().contains("video file"), c.warned);
  }
  // A video plays for the length of its file.
  int ended = 0;
  ASSERT_TRUE(video.play("vid_charge", false, [&] { ++ended; }));
  // 59.9 s at 60 frames a second is frame 3594; the next 0.2 s passes the end at 60 s.
  E.advance(59.9);
  EXPECT_EQ(ended, 0);
  EXPECT_EQ(video.frame("vid_charge"), 3594);
  E.advance(0.2);
  EXPECT_EQ(ended, 1);
}

TEST_F(VideoFrames, ASetFrameIsShownWithoutPlayingAndClampedToTheLastFrame) {
  int ended = 0;
  ASSERT_TRUE(video.play("vid_charge", false, [&] { ++ended; }));
  // Setting a frame stops the playing video without calling its end callback, and 1800.7 loses its
  // fraction.
  ASSERT_TRUE(video.set_frame("vid_charge", 1800.7));
  EXPECT_FALSE(video.playing("vid_charge"));
  EXPECT_EQ(video.frame("vid_charge"), 1800);
  E.advance(61);
  EXPECT_EQ(ended, 0) << "a held video is not playing";
  EXPECT_EQ(video.frame("vid_charge"), 1800);

  // Its whole part, within 0 and the last frame.
  for (const auto& [asked, shown] : {std::pair{3600.0, 3599}, {3599.5, 3599}, {1e12, 3599}, {-4.0, 0}, {-0.5, 0}, {0.99, 0}}) {
    // Frames count from 0, so the last of 3600 is 3599. 1e12 does not fit an int, so it has to be
    // limited before it is converted.
    video.set_frame("vid_charge", asked);
    EXPECT_EQ(video.frame("vid_charge"), shown) << asked;
  }

  // Playing lets the held frame go.
  video.set_frame("vid_charge", 900);
  // Playing starts at frame 0, not at the held 900, and one second later shows frame 60.
  video.play("vid_charge");
  EXPECT_EQ(video.frame("vid_charge"), 0);
  E.advance(1);
  EXPECT_EQ(video.frame("vid_charge"), 60);

  const int missing = E.log().missing_object_warnings();
  EXPECT_FALSE(video.set_frame("vid_nowhere", 1));
  EXPECT_EQ(E.log().missing_object_warnings(), missing + 1);
  // NaN has no whole part and cannot be clamped by comparison, so it is refused.
  EXPECT_FALSE(video.set_frame("vid_charge", std::nan("")));
  EXPECT_EQ(video.frame("vid_nowhere"), 0);

  // A deleted object takes its held frame with it.
  video.set_frame("vid_counted", 20);
  // The layout then creates a new object under the same name, which must not inherit frame 20.
  E.scene().remove("vid_counted");
  E.layouts().load_value({{"objects", {{{"name", "vid_counted"}, {"kind", "video"}}}}}, engine::Scene::kLevelLayer, "again");
  EXPECT_EQ(video.frame("vid_counted"), 0);
}

TEST_F(VideoFrames, AKeptNameClampsToTheSourceItsObjectHasNow) {
  // The picture changes in place (not through set_source), to names of the same length too;
  // the second round finds every file read already.
  const engine::ObjectRef ref("vid_charge");
  struct Case {
    const char* picture;
    int shown;
  };
  for (int round = 0; round < 2; ++round) {
    for (const Case& c : {Case{"vid/charge.video.json", 3000}, Case{"vid/short.video.json", 9},
                          Case{"vid/begin.video.json", 29}, Case{"vid/charge.video.json", 3000}}) {
      SCOPED_TRACE(std::string(c.picture) + " round " + std::to_string(round));
      E.scene().set_prop("vid_charge", "picture", c.picture);
      // The same request for 3000 gives 3000 of 3600 frames, 9 of 10 and 29 of 30, then 3000 again
      // once the long file is back.
      ASSERT_TRUE(video.set_frame(ref, 3000));
      EXPECT_EQ(video.frame("vid_charge"), c.shown);
    }
  }
  // Another object of that name: its own source.
  E.scene().remove("vid_charge");
  E.layouts().load_value({{"objects", {{{"name", "vid_charge"}, {"kind", "video"}, {"picture", "vid/short.video.json"}}}}},
                         engine::Scene::kLevelLayer, "again");
  // The kept name now finds the new object, and its 10 frames set the limit, not the old object's
  // 3600.
  ASSERT_TRUE(video.set_frame(ref, 3000));
  EXPECT_EQ(video.frame("vid_charge"), 9);
}

TEST_F(VideoFrames, TheSourceIsSwappedOnlyForAVideoFile) {
  video.set_frame("vid_charge", 3000);
  // The new file has 30 frames at 30 a second, so the length becomes 1 s and the held frame 3000
  // drops to 29.
  ASSERT_TRUE(video.set_source("vid_charge", "vid/begin.video.json"));
  EXPECT_EQ(E.scene().get_prop("vid_charge", "picture"), "vid/begin.video.json");
  EXPECT_EQ(video.frame_count("vid_charge"), 30);
  EXPECT_DOUBLE_EQ(video.length("vid_charge"), 1);
  EXPECT_EQ(video.frame("vid_charge"), 29) << "the held frame is clamped to the new count";

  struct Refused {
    const char* path;
    const char* why;
  };
  // Paths that leave the asset root, are absolute or are empty are refused as paths, with a
  // different message from a file that is absent or cannot be read as a video.
  const Refused refused[] = {
      {"vid/none.video.json", "is missing"},
      {"../vid/short.video.json", "refused"},
      {"/etc/hostname", "refused"},
      {"", "refused"},
      {"vid/damaged.video.json", "is not a video"},
  };
  for (const Refused& r : refused) {
    SCOPED_TRACE(r.path);
    E.log().clear();
    EXPECT_FALSE(video.set_source("vid_charge", r.path));
    EXPECT_TRUE(E.log().contains(r.why));
    // The warning also names the source that stays, and the picture and frame count must agree
    // with it.
    EXPECT_TRUE(E.log().contains("keeping 'vid/begin.video.json'"));
    EXPECT_EQ(E.scene().get_prop("vid_charge", "picture"), "vid/begin.video.json");
    EXPECT_EQ(video.frame_count("vid_charge"), 30);
  }
  const int missing = E.log().missing_object_warnings();
  EXPECT_FALSE(video.set_source("vid_nowhere", "vid/short.video.json"));
  EXPECT_EQ(E.log().missing_object_warnings(), missing + 1);
}

TEST_F(VideoFrames, OneObjectPlaysTwoVideosInTurnEachWithItsOwnLengthAndEnd) {
  std::vector<std::string> ended;
  // With a path, set_frame swaps the source and holds the frame in one call. This video lasts 10 /
  // 10 = 1 s, so it is halfway when the next one replaces it.
  ASSERT_TRUE(video.set_frame("vid_charge", 0, "vid/short.video.json"));
  ASSERT_TRUE(video.play("vid_charge", false, [&] { ended.push_back("short"); }));
  E.advance(0.5);
  // The next video is set up while the first still plays: the first stops, and its own end
  // never comes, not even after its length.
  ASSERT_TRUE(video.set_frame("vid_charge", 0, "vid/begin.video.json"));
  EXPECT_FALSE(video.playing("vid_charge"));
  EXPECT_EQ(video.frame("vid_charge"), 0);
  EXPECT_EQ(video.frame_count("vid_charge"), 30);
  // Takes the clock to 1.5 s, past the moment the first video would have ended.
  E.advance(1);
  EXPECT_TRUE(ended.empty());

  ASSERT_TRUE(video.play("vid_charge", false, [&] { ended.push_back("begin"); }));
  E.advance(0.5);
  EXPECT_EQ(video.frame("vid_charge"), 15);
  // 1.1 s in all, just past the second video's length of 30 / 30 = 1 s.
  E.advance(0.6);
  EXPECT_EQ(ended, (std::vector<std::string>{"begin"})) << "the second plays for its own 1 s, once";

  // A refused turn changes nothing: the video on the object plays on to its end.
  ASSERT_TRUE(video.play("vid_charge", false, [&] { ended.push_back("again"); }));
  struct Refused {
    const char* path;
    double frame;
    const char* why;
  };
  // The last row has a good file but a bad frame, so both arguments must be checked before the
  // source is swapped or playing stops.
  for (const Refused& r : {Refused{"vid/none.video.json", 0, "is missing"}, Refused{"vid/damaged.video.json", 0, "is not a video"},
                           Refused{"vid/short.video.json", std::nan(""), "is not a number"}}) {
    SCOPED_TRACE(r.path);
    E.log().clear();
    EXPECT_FALSE(video.set_frame("vid_charge", r.frame, r.path));
    EXPECT_TRUE(E.log().contains(r.why));
    EXPECT_TRUE(video.playing("vid_charge"));
    EXPECT_EQ(E.scene().get_prop("vid_charge", "picture"), "vid/begin.video.json");
  }
  // No time passed during the refused calls, so the full 1 s is still to run and its end callback
  // comes once.
  E.advance(1.1);
  EXPECT_EQ(ended, (std::vector<std::string>{"begin", "again"}));
  const int missing = E.log().missing_object_warnings();
  EXPECT_FALSE(video.set_frame("vid_nowhere", 0, "vid/short.video.json"));
  EXPECT_EQ(E.log().missing_object_warnings(), missing + 1);
}

}  // namespace
}  // namespace video_frames_test
