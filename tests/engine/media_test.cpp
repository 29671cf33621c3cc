// Sound channels, lengths, loops, fades, pause and volumes; videos with layout lengths, pause,
// stop, skip and end; particle effects playing and stopped.
#include "engine/media.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/layout.hpp"

namespace media_test {
namespace {

using engine::Channel;
using engine::Engine;
using engine::Json;

// Members are built in order of declaration, so E must stay first: the references below are taken
// from it. Each test gets a fresh engine, with no sounds, lengths or volumes left from another.
struct MediaTest : ::testing::Test {
  Engine E;
  engine::Sound& sound = E.sound();
  engine::Video& video = E.video();
};

// --- sound ------------------------------------------------------------------------------------

TEST_F(MediaTest, EachChannelHoldsOnlyItsOwnSounds) {
  const std::vector<Channel> all{Channel::Effects, Channel::Ambience, Channel::Soundtrack, Channel::Voice, Channel::Stream};
  // Looping keeps all five going, and a path built from the channel's name lets the loop below
  // tell whose sound it got. The Effects channel is named "sfx", hence "snd_sfx" at the end.
  for (Channel c : all) sound.play(c, std::string("snd_") + engine::channel_name(c), true);
  ASSERT_EQ(sound.playing().size(), all.size());
  for (Channel c : all) {
    auto on = sound.playing(c);
    ASSERT_EQ(on.size(), 1u) << engine::channel_name(c);
    EXPECT_EQ(on[0].path, std::string("snd_") + engine::channel_name(c));
    EXPECT_EQ(engine::channel_from_name(engine::channel_name(c)), c);
  }
  EXPECT_FALSE(engine::channel_from_name("music").has_value());

  sound.stop_channel(Channel::Ambience);
  EXPECT_TRUE(sound.playing(Channel::Ambience).empty());
  EXPECT_EQ(sound.playing().size(), all.size() - 1);
  EXPECT_TRUE(sound.is_playing("snd_sfx"));
}

struct LengthCase {
  const char* name;
  Channel channel;
  double configured;  // 0: the channel's default
  double expected;
};

// Checks just before and just after the end: an effect of length 1 is looked at after 0.95 s and
// again after 1.05 s. A further full length then shows that the end is not called a second time.
TEST_F(MediaTest, SoundEndsAfterItsLengthAndCallsItsEndOnce) {
  const LengthCase cases[] = {
      {"effect", Channel::Effects, 0, 1},   {"ambience", Channel::Ambience, 0, 1},
      {"voice", Channel::Voice, 0, 3},      {"soundtrack", Channel::Soundtrack, 0, 150},
      {"stream", Channel::Stream, 0, 1},    {"configured", Channel::Voice, 2.5, 2.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sound.clear();
    const std::string path = std::string("assets/audio/") + c.name;
    // Zero in the table stands for the channel's default and must not reach set_length, which
    // refuses it with a warning.
    if (c.configured > 0) {
      ASSERT_TRUE(sound.set_length(path, c.configured));
    }
    EXPECT_DOUBLE_EQ(sound.length(path, c.channel), c.expected);
    int ended = 0;
    const auto id = sound.play(c.channel, path);
    ASSERT_NE(id, 0u);
    ASSERT_TRUE(sound.on_end(id, [&] { ++ended; }));
    E.advance(c.expected - 0.05);
    EXPECT_TRUE(sound.is_playing(path));
    EXPECT_EQ(ended, 0);
    E.advance(0.1);
    EXPECT_FALSE(sound.is_playing(path));
    EXPECT_EQ(ended, 1);
    E.advance(c.expected);
    EXPECT_EQ(ended, 1);
  }
}

TEST_F(MediaTest, LoopingSoundNeverEnds) {
  int ended = 0;
  const auto id = sound.play(Channel::Ambience, "env_wind", true);
  sound.on_end(id, [&] { ++ended; });
  // With the default ambience length of 1 s, 10.5 s is ten full turns and a half, so the position
  // is near 0.5 and not 10.5.
  E.advance(10.5);
  auto s = sound.find(id);
  ASSERT_TRUE(s.has_value());
  EXPECT_LT(s->position, s->length);
  EXPECT_NEAR(s->position, 0.5, 0.02);
  EXPECT_EQ(ended, 0);
}

// A length that is a whole number of steps ends on that step, although the steps' sum lands a
// hair below it; a looping one of that length goes on from the start at the next.
TEST_F(MediaTest, ALengthOfWholeStepsEndsOrWrapsOnItsLastStep) {
  struct Case {
    double length;
    int steps;  // of 1/60 s
  };
  for (const Case c : {Case{0.5, 30}, Case{1, 60}, Case{0.1, 6}, Case{2.5, 150}}) {
    SCOPED_TRACE(c.length);
    sound.clear();
    ASSERT_TRUE(sound.set_length("assets/audio/once", c.length));
    ASSERT_TRUE(sound.set_length("assets/audio/loop", c.length));
    sound.play(Channel::Effects, "assets/audio/once");
    const auto loop = sound.play(Channel::Ambience, "assets/audio/loop", true);
    // One step short of the end: for 0.5 s that is 29 steps, a position of about 0.483, which is
    // above the bound of 0.5 - 0.025 = 0.475 checked below.
    for (int i = 1; i < c.steps; ++i) E.step();
    EXPECT_TRUE(sound.is_playing("assets/audio/once"));
    EXPECT_GT(sound.find(loop)->position, c.length - 1.5 / 60);
    E.step();
    EXPECT_FALSE(sound.is_playing("assets/audio/once"));
    // One step past the length. Whether the loop stood at 0 or a hair below its length after the
    // step before, this one brings it to 1/60.
    E.step();
    EXPECT_NEAR(sound.find(loop)->position, 1.0 / 60, 1e-9);
  }
}

// A looping position turns as the remainder of its length, and 0 within the drift of the start,
// to the last bit, also when a step passes more than one length.
double turned_by_remainder(double position, double length) {
  // For a length of 0.004 a step of 1/60 s passes four whole lengths and leaves about 0.00067. A
  // position still a hair below the length comes back from fmod unchanged; the next step carries
  // it over.
  position = std::fmod(position, length);
  return position < engine::Clock::kDrift ? 0 : position;
}

TEST_F(MediaTest, ALoopingSoundTurnsAsTheRemainderOfItsLength) {
  // The last three lengths are no longer than one step of 1/60 s, so the sound turns on each step
  // or nearly so, and 0.004 and 0.011 pass at least one whole length every time.
  for (const double length : {1.0, 0.1, 0.7, 1.0 / 60, 0.004, 0.011}) {
    SCOPED_TRACE(length);
    sound.clear();
    ASSERT_TRUE(sound.set_length("assets/audio/loop", length));
    const auto id = sound.play(Channel::Ambience, "assets/audio/loop", true);
    double expected = 0;
    for (int i = 0; i < 200; ++i) {
      E.step();
      // The expected position is summed step by step, as the doubles round differently when a time
      // is multiplied out. This is what allows the exact comparison below in place of a tolerance.
      expected += E.clock().step();
      if (expected >= length - engine::Clock::kDrift) expected = turned_by_remainder(expected, length);
      ASSERT_EQ(sound.find(id)->position, expected) << "step " << i;
    }
  }
}

TEST_F(MediaTest, FadesMoveTheVolumeLinearlyAndAStopWithFadeRemovesAtItsEnd) {
  int ended = 0;
  // Looping, to volume 0.8 with a fade of 2 s: it starts at 0, is at 0.4 after one second and at
  // 0.8 after two, and the third second shows that it stays at its target.
  const auto id = sound.play(Channel::Soundtrack, "mus", true, 0.8, 2);
  sound.on_end(id, [&] { ++ended; });
  EXPECT_DOUBLE_EQ(sound.find(id)->volume, 0);
  E.advance(1);
  EXPECT_NEAR(sound.find(id)->volume, 0.4, 0.01);
  E.advance(1);
  EXPECT_NEAR(sound.find(id)->volume, 0.8, 1e-9);
  E.advance(1);
  EXPECT_NEAR(sound.find(id)->volume, 0.8, 1e-9);

  // The fade out also takes 2 s, and until it is over the sound can still be found, marked as
  // stopping. The extra 0.05 s below carries it past the end of the fade, where the id stops being
  // valid.
  ASSERT_TRUE(sound.stop(id, 2));
  EXPECT_TRUE(sound.find(id)->stopping);
  E.advance(1);
  EXPECT_NEAR(sound.find(id)->volume, 0.4, 0.01);
  E.advance(1.05);
  EXPECT_FALSE(sound.find(id).has_value());
  EXPECT_EQ(ended, 0);  // a stop is not an end
  EXPECT_FALSE(sound.stop(id));
}

TEST_F(MediaTest, PauseHoldsPositionAndFadeAndPauseAllResumesOnlyWhatItPaused) {
  // The fade in lasts 1 s and is held halfway. The 5 s pause is longer than the default voice
  // length of 3 s, so a position that ran on would have ended the sound.
  const auto mine = sound.play(Channel::Voice, "voc", false, 1, 1);
  const auto other = sound.play(Channel::Effects, "sfx", true);
  E.advance(0.5);
  ASSERT_TRUE(sound.pause(mine, true));
  const auto held = *sound.find(mine);
  E.advance(5);
  EXPECT_NEAR(sound.find(mine)->position, held.position, 1e-12);
  EXPECT_NEAR(sound.find(mine)->volume, held.volume, 1e-12);

  sound.pause_all(true);
  EXPECT_TRUE(sound.find(other)->paused);
  sound.pause_all(false);
  EXPECT_FALSE(sound.find(other)->paused);
  EXPECT_TRUE(sound.find(mine)->paused);  // paused by itself, not by pause_all

  sound.pause(mine, false);
  // The half second left completes both: 0.5 s before the pause and 0.5 s after it give a full
  // fade and a position of 1.0, with the 5 s between counting for neither.
  E.advance(0.5);
  EXPECT_NEAR(sound.find(mine)->volume, 1, 1e-9);
  EXPECT_NEAR(sound.find(mine)->position, 1.0, 0.02);

  // A paused sound stopped with a fade goes at once: its fade would never run.
  sound.pause(other, true);
  sound.stop(other, 2);
  EXPECT_FALSE(sound.find(other).has_value());
}

TEST_F(MediaTest, StopByPathAndStopAll) {
  // The same path on two channels: stop_path looks across channels and returns how many sounds it
  // stopped, so 2 here and 0 when asked again.
  sound.play(Channel::Effects, "a", true);
  sound.play(Channel::Voice, "a", true);
  sound.play(Channel::Effects, "b", true);
  EXPECT_EQ(sound.stop_path("a"), 2);
  EXPECT_EQ(sound.stop_path("a"), 0);
  EXPECT_TRUE(sound.is_playing("b"));
  // With a fade, stop_all leaves the sounds playing until the fade has run: "b" is still there
  // right after the call and gone after 0.6 s.
  sound.stop_all(0.5);
  EXPECT_TRUE(sound.is_playing("b"));
  E.advance(0.6);
  EXPECT_TRUE(sound.playing().empty());
}

TEST_F(MediaTest, ChannelVolumesAreClampedAndTheStreamSharesTheEffectsVolume) {
  EXPECT_TRUE(sound.set_channel_volume(Channel::Voice, 1.7));
  EXPECT_DOUBLE_EQ(sound.channel_volume(Channel::Voice), 1);
  EXPECT_TRUE(sound.set_channel_volume(Channel::Ambience, -2));
  EXPECT_DOUBLE_EQ(sound.channel_volume(Channel::Ambience), 0);
  EXPECT_TRUE(sound.set_channel_volume(Channel::Effects, 0.25));
  EXPECT_DOUBLE_EQ(sound.channel_volume(Channel::Stream), 0.25);

  const int warnings = E.log().warnings();
  // Not a number compares false with both bounds, so clamping could not bring it into range. It is
  // refused with one warning and the volume stays at 1.
  EXPECT_FALSE(sound.set_channel_volume(Channel::Soundtrack, std::nan("")));
  EXPECT_DOUBLE_EQ(sound.channel_volume(Channel::Soundtrack), 1);
  EXPECT_EQ(E.log().warnings(), warnings + 1);
}

TEST_F(MediaTest, EndCallbacksRunInStartOrderInsideTheCallbackBoundary) {
  std::vector<std::string> order;
  // All three have the default length of 1 s and end in the same step. The handler of b throws
  // between the other two, so c in the order shows that the error was logged without cutting off
  // the ends after it.
  const auto a = sound.play(Channel::Effects, "a");
  const auto b = sound.play(Channel::Effects, "b");
  const auto c = sound.play(Channel::Effects, "c");
  sound.on_end(a, [&] {
    order.push_back("a");
    sound.play(Channel::Effects, "from_a");  // playing from an end callback is fine
  });
  sound.on_end(b, [&]() { throw std::runtime_error("broken handler"); });
  sound.on_end(c, [&] { order.push_back("c"); });
  E.advance(1.05);
  EXPECT_EQ(order, (std::vector<std::string>{"a", "c"}));
  EXPECT_TRUE(E.log().contains("broken handler"));
  EXPECT_TRUE(sound.is_playing("from_a"));
}

TEST_F(MediaTest, BadSoundRequestsAreRefused) {
  // The three warnings are for the empty path and the two lengths that are not positive. The
  // unknown ids further down are checked for their false result alone.
  const int warnings = E.log().warnings();
  EXPECT_EQ(sound.play(Channel::Effects, ""), 0u);
  EXPECT_FALSE(sound.set_length("x", 0));
  EXPECT_FALSE(sound.set_length("x", -1));
  EXPECT_EQ(E.log().warnings(), warnings + 3);
  EXPECT_TRUE(sound.playing().empty());
  EXPECT_FALSE(sound.pause(12345, true));
  EXPECT_FALSE(sound.on_end(12345, [] {}));
}

// --- video ------------------------------------------------------------------------------------

struct VideoTest : MediaTest {
  // Three objects for the three cases: no length given, one longer than most waits here, and a
  // short one. A failed ASSERT in SetUp keeps the test body from running on an incomplete scene.
  void SetUp() override {
    const Json layout = {{"objects",
                          {{{"name", "vid_plain"}, {"kind", "video"}},
                           {{"name", "vid_long"}, {"kind", "video"}, {"video_length", 12}},
                           {{"name", "vid_short"}, {"kind", "video"}, {"video_length", 0.5}}}}};
    ASSERT_TRUE(E.layouts().load_value(layout, engine::Scene::kLevelLayer, "test"));
  }
};

TEST_F(VideoTest, LengthComesFromTheLayout) {
  EXPECT_DOUBLE_EQ(video.length("vid_plain"), engine::Video::kDefaultLength);
  EXPECT_DOUBLE_EQ(video.length("vid_long"), 12);
  EXPECT_DOUBLE_EQ(video.length("vid_short"), 0.5);

  // Data set at run time that is not a length falls back with a warning.
  E.scene().get(E.scene().find("vid_plain"))->data["video_length"] = "long";
  // Read after the data was changed, so the one warning counted below comes from asking for the
  // length and not from setting it.
  const int warnings = E.log().warnings();
  EXPECT_DOUBLE_EQ(video.length("vid_plain"), engine::Video::kDefaultLength);
  EXPECT_EQ(E.log().warnings(), warnings + 1);
}

TEST_F(VideoTest, EndAndSkipCallTheEndOnceAndStopDoesNot) {
  int long_end = 0, plain_end = 0, short_end = 0;
  // All three run at once and each leaves in its own way: vid_short by reaching its end at 0.5 s,
  // vid_long by a skip, vid_plain by a stop.
  ASSERT_TRUE(video.play("vid_long", false, [&] { ++long_end; }));
  ASSERT_TRUE(video.play("vid_plain", false, [&] { ++plain_end; }));
  ASSERT_TRUE(video.play("vid_short", false, [&] { ++short_end; }));
  E.advance(0.45);
  EXPECT_TRUE(video.playing("vid_short"));
  E.advance(0.1);
  EXPECT_FALSE(video.playing("vid_short"));
  EXPECT_EQ(short_end, 1);

  // A skip calls the end within the call itself, with no step in between. The second skip finds
  // nothing playing and returns false without calling it again.
  ASSERT_TRUE(video.skip("vid_long"));
  EXPECT_EQ(long_end, 1);
  EXPECT_FALSE(video.playing("vid_long"));
  EXPECT_FALSE(video.skip("vid_long"));

  ASSERT_TRUE(video.stop("vid_plain"));
  E.advance(10);
  EXPECT_EQ(plain_end, 0);
  EXPECT_EQ(long_end, 1);
  EXPECT_EQ(short_end, 1);
  EXPECT_TRUE(video.active().empty());
}

TEST_F(VideoTest, ALoopingVideoTurnsAsTheRemainderOfItsLength) {
  for (const double length : {0.5, 0.3, 0.01, 0.004}) {
    SCOPED_TRACE(length);
    E.scene().get(E.scene().find("vid_short"))->data["video_length"] = length;
    // From the second round on, the video is still looping from the round before. Playing it again
    // starts it from 0, which is why the expected position also starts from 0 each time.
    ASSERT_TRUE(video.play("vid_short", true));
    double expected = 0;
    for (int i = 0; i < 100; ++i) {
      E.step();
      expected += E.clock().step();
      if (expected >= length - engine::Clock::kDrift) expected = turned_by_remainder(expected, length);
      ASSERT_EQ(video.position("vid_short"), expected) << "step " << i;
    }
  }
}

TEST_F(VideoTest, PauseHoldsThePosition) {
  int ended = 0;
  video.play("vid_plain", false, [&] { ++ended; });
  E.advance(2);
  ASSERT_TRUE(video.pause("vid_plain", true));
  const double at = video.position("vid_plain");
  EXPECT_NEAR(at, 2, 0.02);
  E.advance(10);
  EXPECT_TRUE(video.playing("vid_plain"));
  EXPECT_TRUE(video.paused("vid_plain"));
  EXPECT_DOUBLE_EQ(video.position("vid_plain"), at);
  EXPECT_EQ(ended, 0);
  video.pause("vid_plain", false);
  // 2 s before the pause and 3.05 s after it make 5.05 s of play, enough for the default length;
  // the 10 s spent paused add nothing.
  E.advance(3.05);
  EXPECT_EQ(ended, 1);
}

TEST_F(VideoTest, LoopingVideoWrapsAndReplayDropsTheOldEnd) {
  int first = 0, second = 0;
  video.play("vid_short", true, [&] { ++first; });
  // Two turns of 0.5 s and 0.2 s of a third. A loop passing its length is not an end, so the
  // callback stays uncalled.
  E.advance(1.2);
  EXPECT_TRUE(video.playing("vid_short"));
  EXPECT_LT(video.position("vid_short"), 0.5);
  EXPECT_EQ(first, 0);
  // A second play of the same object replaces the first: position back to 0, looping off, and the
  // new callback in place of the old one.
  video.play("vid_short", false, [&] { ++second; });
  EXPECT_DOUBLE_EQ(video.position("vid_short"), 0);
  E.advance(0.55);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(VideoTest, MissingObjectAndDeletedObject) {
  const int missing = E.log().missing_object_warnings();
  EXPECT_FALSE(video.play("vid_nowhere"));
  EXPECT_EQ(E.log().missing_object_warnings(), missing + 1);

  int ended = 0;
  video.play("vid_long", false, [&] { ++ended; });
  // Deleting the object ends its playback silently. The 13 s below are past its 12 s length, so a
  // playback that had outlived its object would have called the end.
  E.scene().remove("vid_long");
  EXPECT_FALSE(video.playing("vid_long"));
  E.advance(13);
  EXPECT_EQ(ended, 0);
}

TEST_F(VideoTest, SubtitlesOfAPlayingVideoGoOnTheBus) {
  std::vector<Json> got;
  E.bus().subscribe(engine::msg::VideoSubtitle, [&](const Json& p) {
    got.push_back(p);
    return Json();
  });
  video.play("vid_long");
  video.subtitle("vid_long", "s_vid_intro_1");
  // The message has arrived by the time subtitle() returns; no step is needed. It carries the text
  // key as given.
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0], (Json{{"video", "vid_long"}, {"text", "s_vid_intro_1"}}));
  video.subtitle("vid_plain", "s_x");  // not playing
  EXPECT_EQ(got.size(), 1u);
}

// The base class is built first, so E exists when fx is bound. The effects are made directly in
// the scene, without a layout.
struct ParticlesTest : MediaTest {
  engine::Particles& fx = E.particles();
  void SetUp() override {
    E.scene().create("fx_a", engine::Kind::Particles);
    E.scene().create("fx_b", engine::Kind::Particles);
  }
};

TEST_F(ParticlesTest, ANewEffectIsStoppedUntilPlayed) {
  EXPECT_FALSE(fx.playing("fx_a"));
  EXPECT_TRUE(fx.play("fx_b"));
  EXPECT_TRUE(fx.play("fx_a"));
  // active() lists effects in the order they were started, so fx_b comes before fx_a, and a
  // repeated play neither moves it to the back nor lists it twice.
  EXPECT_TRUE(fx.play("fx_b"));  // already playing: keeps its place
  EXPECT_EQ(fx.active(), (std::vector<std::string>{"fx_b", "fx_a"}));
  EXPECT_TRUE(fx.stop("fx_b"));
  EXPECT_FALSE(fx.stop("fx_b"));
  EXPECT_FALSE(fx.playing("fx_b"));
  EXPECT_EQ(fx.active(), (std::vector<std::string>{"fx_a"}));
}

TEST_F(ParticlesTest, DeletingAnEffectForgetsItsState) {
  fx.play("fx_a");
  E.scene().remove("fx_a");
  EXPECT_TRUE(fx.active().empty());
  // State must not be carried over by name: if the deletion had left fx_a marked as playing, the
  // new object would begin as playing without having been started.
  E.scene().create("fx_a", engine::Kind::Particles);  // the same name again: a new effect
  EXPECT_FALSE(fx.playing("fx_a"));
}

TEST_F(ParticlesTest, PlayIsRefusedForWhatIsNoEffect) {
  E.scene().create("spr_picture", engine::Kind::Picture);
  // Two different refusals, an object of another kind and a name with no object, give two warnings
  // between them and leave nothing in the active list.
  const int warnings = E.log().warnings();
  EXPECT_FALSE(fx.play("spr_picture"));
  EXPECT_FALSE(fx.play("fx_none"));
  EXPECT_EQ(E.log().warnings(), warnings + 2);
  EXPECT_TRUE(fx.active().empty());
}

}  // namespace
}  // namespace media_test
