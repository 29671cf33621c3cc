/*
 * Runs the animator inside a real engine: a test starts tracks on scene objects, steps the clock
 * and reads the numbers back from the scene. The tests pin down when a value is written, when a
 * track ends and when its end callback runs, also if that callback stops, replaces or deletes
 * things. Frame animations are covered as tracks over the Frame number, with length and count
 * taken from the object's layout data. The last part compares pairs of equal tracks, one read or
 * left alone and one skipped, overwritten or paused, and mostly demands equality to the last bit.
 * Times are sums of clock steps, 1/60 s unless a test sets another length.
 */
#include "engine/animation.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/services.hpp"

namespace animation_test {
namespace {

using engine::AnimId;
using engine::Key;
using engine::kNoAnim;
using engine::Prop;

class AnimationTest : public ::testing::Test {
 protected:
  // Has to stay the first member: the two references below are bound to parts of it, and members
  // are initialised in the order of declaration.
  engine::Engine eng;
  engine::Scene& scene = eng.scene();
  engine::Animator& anim = eng.anim();

  // Objects land on the level layer unless told otherwise. That matters for the pause tests, where
  // the level layer is held and the interface layer runs on.
  engine::ObjectId make(const std::string& name, const std::string& parent = engine::Scene::kLevelLayer) {
    return scene.create(name, engine::Kind::Plain, parent);
  }
  double get(const std::string& name, Prop p) { return scene.num(scene.find(name), p); }
  void set(const std::string& name, Prop p, double v) { scene.set_num(scene.find(name), p, v); }
};

// ---- easing curves ----

struct EaseCase {
  // Curves by number: 0 is linear, 1 accelerates as t squared, 2 decelerates as 1 - (1 - t)
  // squared, and 3 joins the two at the middle.
  int easing;
  double t;
  double expected;
};

class EaseTest : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseTest, Value) {
  const EaseCase c = GetParam();
  EXPECT_NEAR(engine::ease(c.easing, c.t), c.expected, 1e-12);
}

// Worked values for curve 3: at 0.25 it gives 2 * 0.25 * 0.25 = 0.125, and at 0.75 it gives 1 - 2
// * 0.25 * 0.25 = 0.875.
INSTANTIATE_TEST_SUITE_P(Curves, EaseTest,
                         ::testing::Values(EaseCase{0, 0, 0}, EaseCase{0, 0.5, 0.5}, EaseCase{0, 1, 1},
                                           EaseCase{1, 0, 0}, EaseCase{1, 0.5, 0.25}, EaseCase{1, 1, 1},
                                           EaseCase{2, 0, 0}, EaseCase{2, 0.5, 0.75}, EaseCase{2, 1, 1},
                                           EaseCase{3, 0, 0}, EaseCase{3, 0.5, 0.5}, EaseCase{3, 1, 1},
                                           // "both" accelerates then decelerates around the middle
                                           EaseCase{3, 0.25, 0.125}, EaseCase{3, 0.75, 0.875},
                                           // out of range is clamped
                                           EaseCase{1, -1, 0}, EaseCase{2, 2, 1}));

// ---- multi-key tracks ----

struct TrackCase {
  double time;
  double value;
};

class TrackTest : public AnimationTest, public ::testing::WithParamInterface<TrackCase> {};

// 0 -> 10 linear over [0,1], -> 30 accelerating over [1,2], -> 20 decelerating over [2,3]:
// each key's easing shapes the segment that ends at it.
TEST_P(TrackTest, ValueBetweenKeys) {
  make("obj");
  // A key is time, value and an optional easing. The first key's easing would have no segment to
  // shape.
  anim.animate("obj", Prop::X, {{0, 0}, {1, 10, 0}, {2, 30, 1}, {3, 20, 2}});
  eng.advance(GetParam().time);
  EXPECT_NEAR(get("obj", Prop::X), GetParam().value, 1e-6);
}

// At 1.5 s the accelerating segment is at 0.25 of the way, 10 + 20 * 0.25 = 15. At 2.5 s the
// decelerating one is at 0.75, 30 - 10 * 0.75 = 22.5. At 5 s, past the last key, its value 20
// holds.
INSTANTIATE_TEST_SUITE_P(Keys, TrackTest,
                         ::testing::Values(TrackCase{0.5, 5}, TrackCase{1.0, 10}, TrackCase{1.5, 15},
                                           TrackCase{2.0, 30}, TrackCase{2.5, 22.5}, TrackCase{3.0, 20},
                                           TrackCase{5.0, 20}));

TEST_F(AnimationTest, TracksStartAtTheirFirstKeysValueWhereverTheObjectWas) {
  make("a");
  make("b");
  set("a", Prop::Alpha, 0.7);
  set("b", Prop::X, 100);
  // Alpha was 0.7. The track does not blend from there but jumps to its first key's 0.
  anim.animate("a", Prop::Alpha, {{0, 0}, {1, 1}});
  // A first key after 0: the track holds that key's value until then, not the current x.
  anim.animate("b", Prop::X, {{1, 200}, {2, 400}});
  EXPECT_DOUBLE_EQ(get("a", Prop::Alpha), 0);  // before any step
  EXPECT_DOUBLE_EQ(get("b", Prop::X), 200);
  eng.advance(0.5);
  EXPECT_NEAR(get("a", Prop::Alpha), 0.5, 1e-9);
  EXPECT_NEAR(get("b", Prop::X), 200, 1e-9);
  eng.advance(1);
  // 1.5 s in all, halfway between the keys at 1 s and 2 s, so 200 + 200 * 0.5 = 300.
  EXPECT_NEAR(get("b", Prop::X), 300, 1e-9);
}

TEST_F(AnimationTest, EndCallbackRunsOnceAfterTheLastValue) {
  make("obj");
  int ends = 0;
  double seen = -1;
  // The callback reads y itself, which proves that the last value is in the scene before the
  // callback runs, not just after the step.
  const AnimId id = anim.animate("obj", Prop::Y, {{0, 0}, {0.5, 40}}, false, [&] {
    ++ends;
    seen = get("obj", Prop::Y);
  });
  EXPECT_TRUE(anim.running(id));
  EXPECT_TRUE(anim.busy("obj"));
  eng.advance(0.4);
  EXPECT_EQ(ends, 0);
  eng.advance(0.1);
  EXPECT_EQ(ends, 1);
  EXPECT_DOUBLE_EQ(seen, 40);
  EXPECT_FALSE(anim.running(id));
  EXPECT_FALSE(anim.busy("obj"));
  eng.advance(2);
  EXPECT_EQ(ends, 1);
  // A finished track is taken out, which is also why its id no longer counts as running.
  EXPECT_EQ(anim.count(), 0u);
}

TEST_F(AnimationTest, LoopWrapsNeverEndsAndIsNotBusy) {
  make("obj");
  int ends = 0;
  const AnimId id = anim.animate("obj", Prop::Angle, {{0, 0}, {1, 4}}, true, [&] { ++ends; });
  // 3.25 s in a loop of 1 s is a quarter into the fourth round: 4 * 0.25 = 1.
  eng.advance(3.25);
  EXPECT_NEAR(get("obj", Prop::Angle), 1, 1e-6);
  EXPECT_TRUE(anim.running(id));
  // Code that waits for an object to stop being busy would wait forever if loops counted, so only
  // tracks that can end do.
  EXPECT_FALSE(anim.busy("obj"));
  // A non-looping animation of another property makes it busy; the loop still does not.
  anim.animate("obj", Prop::Alpha, {{1, 0}});
  EXPECT_TRUE(anim.busy("obj"));
  eng.advance(1);
  EXPECT_FALSE(anim.busy("obj"));
  eng.advance(10);
  EXPECT_EQ(ends, 0);
  EXPECT_TRUE(anim.running(id));
}

// There is at most one track for each object and property. Starting another drops the old one
// without its end callback, and tracks of other properties go on.
TEST_F(AnimationTest, NewAnimationOfSamePropertyReplacesWithoutOldEnd) {
  make("obj");
  int old_end = 0, new_end = 0, other_end = 0;
  const AnimId first = anim.animate("obj", Prop::X, {{0, 0}, {1, 100}}, false, [&] { ++old_end; });
  anim.animate("obj", Prop::Y, {{1, 50}}, false, [&] { ++other_end; });
  eng.advance(0.5);
  const AnimId second = anim.animate("obj", Prop::X, {{0, 50}, {1, 0}}, false, [&] { ++new_end; });
  EXPECT_FALSE(anim.running(first));
  EXPECT_EQ(anim.count(), 2u);  // y is untouched
  eng.advance(0.5);
  // Half a second into the new track from 50 to 0 over 1 s. The old track would stand at 100 by
  // now, so both running at once would show.
  EXPECT_NEAR(get("obj", Prop::X), 25, 1e-6);  // from 50 towards 0
  eng.advance(1);
  EXPECT_EQ(old_end, 0);
  EXPECT_EQ(new_end, 1);
  EXPECT_EQ(other_end, 1);
  EXPECT_FALSE(anim.running(second));
}

// Covers the three ways to stop: by id, by property and by whole object. The end callback belongs
// to reaching the last key only.
TEST_F(AnimationTest, StopsNeverCallEnd) {
  make("obj");
  int ends = 0;
  auto count = [&] { ++ends; };
  const AnimId x = anim.animate("obj", Prop::X, {{0, 0}, {1, 100}}, false, count);
  anim.animate("obj", Prop::Y, {{1, 100}}, false, count);
  anim.animate("obj", Prop::Alpha, {{1, 0}}, false, count);
  eng.advance(0.5);
  // The first stop finds the track; the second gets false because the id is gone.
  EXPECT_TRUE(anim.stop(x));
  EXPECT_FALSE(anim.stop(x));
  anim.stop_prop("obj", Prop::Y);
  EXPECT_EQ(anim.count(), 1u);
  anim.stop_object("obj");
  EXPECT_EQ(anim.count(), 0u);
  // Halfway from 0 to 100 when stopped. Stopping neither jumps to the last key nor goes back to
  // the first.
  EXPECT_NEAR(get("obj", Prop::X), 50, 1e-6);  // left where it was
  eng.advance(2);
  EXPECT_EQ(ends, 0);
  EXPECT_NEAR(get("obj", Prop::X), 50, 1e-6);
}

TEST_F(AnimationTest, DeletingObjectMidAnimationDropsItSilently) {
  make("parent");
  make("child", "parent");
  make("other");
  int ends = 0;
  anim.animate("child", Prop::X, {{1, 100}}, false, [&] { ++ends; });
  anim.animate("parent", Prop::Y, {{1, 100}}, true, [&] { ++ends; });
  anim.animate("other", Prop::X, {{1, 100}});
  eng.advance(0.5);
  // Removing the parent takes its child along, so both their tracks must go, the looping one
  // included. The track of "other" is the one left.
  scene.remove("parent");
  EXPECT_EQ(anim.count(), 1u);
  // New objects take the freed ids: the old animations must not reach them.
  make("fresh");
  make("fresh2", "fresh");
  eng.advance(1);
  EXPECT_EQ(ends, 0);
  EXPECT_DOUBLE_EQ(get("fresh", Prop::Y), 0);
  EXPECT_DOUBLE_EQ(get("fresh2", Prop::X), 0);
  EXPECT_DOUBLE_EQ(get("other", Prop::X), 100);
}

TEST_F(AnimationTest, EndCallbackMayChainDeleteOrClear) {
  make("a");
  make("b");
  make("c");
  std::vector<std::string> calls;
  // a chains a second animation of the same property from its own end.
  anim.animate("a", Prop::X, {{0.5, 10}}, false, [&] {
    calls.push_back("a");
    anim.animate("a", Prop::X, {{0, 10}, {0.5, 20}}, false, [&] { calls.push_back("a2"); });
  });
  // b deletes itself from its end callback.
  anim.animate("b", Prop::X, {{0.5, 10}}, false, [&] {
    calls.push_back("b");
    scene.remove("b");
  });
  eng.advance(0.5);
  // Both ends fall in the same step and run in the order the tracks were started. b deleting
  // itself inside its own callback must not upset that round.
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
  EXPECT_FALSE(scene.exists("b"));
  EXPECT_DOUBLE_EQ(get("a", Prop::X), 10);  // the chained track starts with the next step
  eng.advance(0.5);
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a2"}));
  EXPECT_DOUBLE_EQ(get("a", Prop::X), 20);

  // A clear from an end callback (a level restart) ends the update: later ends never run and
  // what the new start animates begins with the next step.
  calls.clear();
  anim.animate("a", Prop::Y, {{0.5, 1}}, false, [&] {
    calls.push_back("clear");
    anim.clear();
    anim.animate("c", Prop::X, {{0, 0}, {1, 60}});
  });
  // Due in the same step as a's y track but started after it, so its end would come second. The
  // clear in a's callback has to cancel it even though it is already due.
  anim.animate("c", Prop::Y, {{0.5, 1}}, false, [&] { calls.push_back("c"); });
  eng.advance(0.5);
  EXPECT_EQ(calls, std::vector<std::string>{"clear"});
  EXPECT_EQ(anim.count(), 1u);
  EXPECT_DOUBLE_EQ(get("c", Prop::X), 0);
  eng.step();
  // 60 units in 1 s at 1/60 s a step is 1 unit for a single step. A value of 2 would mean the new
  // track had also been moved in the step that started it.
  EXPECT_NEAR(get("c", Prop::X), 1, 1e-9);
}

TEST_F(AnimationTest, EndsOfOneStepRunInStartOrderAfterStopsReshuffleTheRest) {
  std::vector<std::string> calls;
  std::vector<AnimId> ids;
  // o0 to o4 end at 1 s and o5 at 0.5 s. Stopping o1 and the early end of o5 take two tracks out
  // of the set before the shared step, where start order must still hold.
  for (int i = 0; i < 6; ++i) {
    const std::string name = "o" + std::to_string(i);
    make(name);
    // ids is captured by reference because o0's callback uses ids[3], which is not yet in the list
    // when that callback is made.
    ids.push_back(anim.animate(name, Prop::X, {{0, 0}, {i == 5 ? 0.5 : 1.0, 1}}, false, [this, &calls, &ids, name] {
      calls.push_back(name);
      if (name != "o0") return;
      // Tracks due in the same step that this end stops or replaces never call their own.
      anim.stop(ids[3]);
      anim.animate("o4", Prop::X, {{0, 0}, {1, 2}});
    }));
  }
  anim.stop(ids[1]);
  eng.advance(0.5);
  ASSERT_EQ(calls, std::vector<std::string>{"o5"});
  eng.advance(0.5);
  // In the shared step o0 runs first and stops o3 and replaces o4, so of the tracks that were due
  // only o2 still calls its end.
  EXPECT_EQ(calls, (std::vector<std::string>{"o5", "o0", "o2"}));
  // o3 reads 1 although o0's callback stopped it: the values of the step are written before the
  // first end callback runs.
  EXPECT_DOUBLE_EQ(get("o3", Prop::X), 1) << "a stopped track keeps the value it wrote";
  // What remains is the new track on o4, which has a whole second to go.
  EXPECT_EQ(anim.count(), 1u);
}

TEST_F(AnimationTest, ThrowingEndCallbackDoesNotStopOthers) {
  make("a");
  make("b");
  int b_end = 0;
  // The exception must stay inside the animator. If it got out of the step, b's end would be lost
  // and the final count would not reach 0.
  anim.animate("a", Prop::X, {{0.5, 1}}, false, [] { throw std::runtime_error("boom"); });
  anim.animate("b", Prop::X, {{0.5, 1}}, false, [&] { ++b_end; });
  eng.advance(1);
  EXPECT_EQ(b_end, 1);
  EXPECT_EQ(anim.count(), 0u);
}

TEST_F(AnimationTest, ZAnimationReordersSiblings) {
  make("back");
  make("front");
  set("front", Prop::Z, 1);
  // A single key at 1 s holds its value from the start, so z is 2 and "back" passes "front", which
  // has 1. Children are listed by rising z, so the topmost one is last.
  anim.animate("back", Prop::Z, {{1, 2}});
  eng.advance(1);
  const auto kids = scene.children(engine::Scene::kLevelLayer);
  ASSERT_EQ(kids.size(), 2u);
  EXPECT_EQ(kids.back(), "back");
}

// ---- frame animations ----

struct FrameCase {
  // One object's layout data and what playing func should make of it: length is the expected
  // seconds, and warns tells whether the data is bad enough to be logged.
  const char* data;  // the object's layout data
  const char* func;
  double length;
  bool warns;
};

class FrameTest : public AnimationTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(FrameTest, LengthComesFromLayoutData) {
  const FrameCase c = GetParam();
  make("fx");
  scene.get(scene.find("fx"))->data = engine::Json::parse(c.data);
  const int warnings = eng.log().warnings();
  int ends = 0;
  const AnimId id = anim.play_frames("fx", c.func, false, [&] { ++ends; });
  ASSERT_NE(id, kNoAnim);
  EXPECT_EQ(eng.log().warnings() - warnings, c.warns ? 1 : 0);
  // Playing a function also records its name on the object; a later play without a name relies on
  // that.
  EXPECT_EQ(scene.get_prop("fx", "frame_func"), c.func);
  eng.advance(c.length / 2);
  // Without a frame count, Frame runs from 0 to 1 over the length, so half the length gives 0.5.
  EXPECT_NEAR(get("fx", Prop::Frame), 0.5, 1e-6);
  EXPECT_EQ(ends, 0);
  eng.advance(c.length / 2);
  EXPECT_EQ(ends, 1);
  EXPECT_DOUBLE_EQ(get("fx", Prop::Frame), 1);
}

// A function that is not listed, or no frames at all, quietly gets 1 s. A length that is there but
// unusable, such as text or -2, also gets 1 s but logs a warning.
INSTANTIATE_TEST_SUITE_P(Lengths, FrameTest,
                         ::testing::Values(FrameCase{R"({"frames": {"walk": 2.5, "idle": 0.5}})", "walk", 2.5, false},
                                           FrameCase{R"({"frames": {"walk": 2.5, "idle": 0.5}})", "idle", 0.5, false},
                                           FrameCase{R"({"frames": {"walk": 2.5}})", "jump", 1.0, false},
                                           FrameCase{R"({})", "walk", 1.0, false},
                                           FrameCase{R"({"frames": {"walk": "long"}})", "walk", 1.0, true},
                                           FrameCase{R"({"frames": {"walk": -2}})", "walk", 1.0, true}));

TEST_F(AnimationTest, LoopingFramesWrapAndReplaceFrameTrack) {
  make("fx");
  scene.get(scene.find("fx"))->data = engine::Json::parse(R"({"frames": {"spin": 2}})");
  int ends = 0;
  anim.play_frames("fx", "spin", false, [&] { ++ends; });
  // Both plays drive the same Frame number, so the loop replaces the first play and the first end
  // callback is dropped.
  const AnimId loop = anim.play_frames("fx", "spin", true, [&] { ++ends; });
  eng.advance(5);
  // 5 s in a loop of 2 s is two and a half rounds, hence 0.5.
  EXPECT_NEAR(get("fx", Prop::Frame), 0.5, 1e-6);
  EXPECT_TRUE(anim.running(loop));
  EXPECT_EQ(ends, 0);
  EXPECT_FALSE(anim.busy("fx"));
}

// A play without a name plays the function the object has now; with none set nothing plays.
TEST_F(AnimationTest, AnUnnamedPlayTakesTheCurrentFunction) {
  make("fx");
  scene.get(scene.find("fx"))->data = engine::Json::parse(R"({"frames": {"spin": 2}})");
  // No function has been set yet, so the empty name has nothing to fall back on: no track is
  // started and one warning is logged.
  int warnings = eng.log().warnings();
  EXPECT_EQ(anim.play_frames("fx", ""), kNoAnim);
  EXPECT_EQ(eng.log().warnings(), warnings + 1);
  scene.set_prop("fx", "frame_func", "spin");
  warnings = eng.log().warnings();
  int ends = 0;
  ASSERT_NE(anim.play_frames("fx", "", false, [&] { ++ends; }), kNoAnim);
  EXPECT_EQ(eng.log().warnings(), warnings);
  eng.advance(1);
  EXPECT_NEAR(get("fx", Prop::Frame), 0.5, 1e-6) << "the 2 s of spin";
  eng.advance(1);
  EXPECT_EQ(ends, 1);
}

// ---- frames by number ----

class FrameNumberTest : public AnimationTest {
 protected:
  // 25 frames in 1 s: one frame every 0.04 s.
  void SetUp() override {
    make("fold");
    scene.get(scene.find("fold"))->data = engine::Json::parse(R"({"frames": {"fold": {"length": 1, "count": 25}}})");
  }
};

TEST_F(FrameNumberTest, FramesRunAtTheirRateFromAStartFrameAndEndOnTheLast) {
  // length is counted from the start frame: from frame 15 there are 10 of 25 frames left, 10 *
  // 0.04 = 0.4 s, and after 0.2 s five of them have passed, so 20 shows.
  struct Case {
    const char* what;
    double start;
    double run;      // seconds after the start
    int shown;       // the frame shown then
    double length;   // seconds until the end callback
  };
  const std::vector<Case> cases = {
      {"from the first frame", 0, 0.4, 10, 1.0},
      {"from frame 15", 15, 0.2, 20, 0.4},
      {"from the last frame", 24, 0, 24, 0.04},
      {"a start past the end plays nothing", 400, 0, 24, 0},
      {"a negative start plays from 0", -3, 0.4, 10, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int ends = 0;
    ASSERT_NE(anim.play_frames("fold", "fold", false, [&] { ++ends; }, c.start), kNoAnim);
    // The start frame shows before any step has run. 400 is brought down to 24 and -3 up to 0.
    EXPECT_EQ(anim.shown_frame("fold"), std::clamp(static_cast<int>(c.start), 0, 24));
    eng.advance(c.run);
    EXPECT_EQ(anim.shown_frame("fold"), c.shown);
    // One extra step, because a length such as 0.04 s falls between two steps of 1/60 s and the
    // end comes on the step after it.
    eng.advance(c.length - c.run + 1.0 / 60);
    EXPECT_EQ(ends, 1);
    // The end rests on the frame count; what shows is the last frame.
    EXPECT_DOUBLE_EQ(get("fold", Prop::Frame), 25);
    EXPECT_EQ(anim.shown_frame("fold"), 24);
  }
}

TEST_F(FrameNumberTest, SettingAFrameStopsThePlayAndAFramePastTheEndShowsTheLast) {
  int ends = 0;
  anim.play_frames("fold", "fold", false, [&] { ++ends; });
  eng.advance(0.2);
  ASSERT_TRUE(anim.set_frame("fold", 400));
  // Frame keeps the number as given, and only shown_frame limits it to the last frame. Code that
  // needs a valid index must ask for the latter.
  EXPECT_DOUBLE_EQ(get("fold", Prop::Frame), 400);
  EXPECT_EQ(anim.shown_frame("fold"), 24);
  eng.advance(1);
  // The play would have ended within this second. Setting a frame has stopped it, and a stopped
  // track does not call its end.
  EXPECT_EQ(ends, 0);
  EXPECT_DOUBLE_EQ(get("fold", Prop::Frame), 400);
  ASSERT_TRUE(anim.set_frame("fold", 7));
  EXPECT_EQ(anim.shown_frame("fold"), 7);
  // Refused: the frame stays.
  const int warnings = eng.log().warnings();
  // Negative and NaN frames are refused and not clamped, unlike a negative start frame in
  // play_frames, which becomes 0.
  EXPECT_FALSE(anim.set_frame("fold", -1));
  EXPECT_FALSE(anim.set_frame("fold", std::numeric_limits<double>::quiet_NaN()));
  EXPECT_EQ(eng.log().warnings(), warnings + 2);
  EXPECT_EQ(anim.shown_frame("fold"), 7);
  const int missing = eng.log().missing_object_warnings();
  EXPECT_FALSE(anim.set_frame("nobody", 3));
  EXPECT_EQ(eng.log().missing_object_warnings(), missing + 1);
}

TEST_F(FrameNumberTest, CountsComeFromTheLayoutDataAndDefaultToOne) {
  // Four shapes of data: length and count, a bare number that is only a length, a count alone with
  // the length falling to 1 s, and a count of 0, which is replaced by 1 with a warning.
  scene.get(scene.find("fold"))->data = engine::Json::parse(
      R"({"frames": {"fold": {"length": 2, "count": 25}, "plain": 3, "short": {"count": 4}, "bad": {"count": 0}}})");
  EXPECT_EQ(anim.frame_count("fold", "fold"), 25);
  EXPECT_DOUBLE_EQ(anim.frame_length("fold", "fold"), 2);
  EXPECT_EQ(anim.frame_count("fold", "plain"), 1);
  EXPECT_DOUBLE_EQ(anim.frame_length("fold", "plain"), 3);
  EXPECT_EQ(anim.frame_count("fold", "short"), 4);
  EXPECT_DOUBLE_EQ(anim.frame_length("fold", "short"), 1);
  const int warnings = eng.log().warnings();
  EXPECT_EQ(anim.frame_count("fold", "bad"), 1);
  EXPECT_EQ(eng.log().warnings(), warnings + 1);
  // Without a count the frame runs 0 to 1 and frame 0 shows throughout.
  anim.play_frames("fold", "plain");
  eng.advance(1.5);
  // 1.5 s of the 3 s given as a bare number.
  EXPECT_NEAR(get("fold", Prop::Frame), 0.5, 1e-6);
  EXPECT_EQ(anim.shown_frame("fold"), 0);
}

TEST_F(FrameNumberTest, ALoopWrapsToItsStartFrame) {
  anim.play_frames("fold", "fold", true, {}, 20);
  eng.advance(0.2 + 1.0 / 60);  // frames 20 to 25 take 0.2 s, then round again
  // One step past the wrap is about 0.4 of a frame, so the loop is back on its start frame 20, not
  // on 0.
  EXPECT_EQ(anim.shown_frame("fold"), 20);
  eng.advance(0.08);
  // 0.08 s more is two frames at 0.04 s each.
  EXPECT_EQ(anim.shown_frame("fold"), 22);
}

// ---- bad input ----

struct BadCase {
  // keys and loop are what the refused call passes; what names the case in the failure messages.
  const char* what;
  const char* object;
  std::vector<Key> keys;
  bool loop;
};

class BadAnimationTest : public AnimationTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadAnimationTest, RefusedWithWarningAndRunningTrackKept) {
  const BadCase& c = GetParam();
  make("obj");
  int ends = 0;
  // A good track on the same property, halfway when the bad call comes. If the call dropped the
  // old track before checking its input, the value or the end callback would show it.
  const AnimId running = anim.animate("obj", Prop::X, {{0, 0}, {1, 100}}, false, [&] { ++ends; });
  eng.advance(0.5);
  const int warnings = eng.log().warnings();
  EXPECT_EQ(anim.animate(c.object, Prop::X, c.keys, c.loop), kNoAnim) << c.what;
  EXPECT_EQ(eng.log().warnings(), warnings + 1) << c.what;
  EXPECT_TRUE(anim.running(running)) << c.what;
  EXPECT_NEAR(get("obj", Prop::X), 50, 1e-6) << c.what;
  eng.advance(0.5);
  EXPECT_EQ(ends, 1) << c.what;
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Easings outside 0 to 3 are refused. A length of 0 is refused only for a loop, which would have
// no round to wrap; a single run of length 0 is allowed and is tested further down.
INSTANTIATE_TEST_SUITE_P(Inputs, BadAnimationTest,
                         ::testing::Values(BadCase{"missing object", "nobody", {{1, 1}}, false},
                                           BadCase{"no keys", "obj", {}, false},
                                           BadCase{"decreasing times", "obj", {{1, 1}, {0.5, 2}}, false},
                                           BadCase{"negative time", "obj", {{-1, 1}}, false},
                                           BadCase{"NaN time", "obj", {{kNaN, 1}}, false},
                                           BadCase{"infinite time", "obj", {{kInf, 1}}, false},
                                           BadCase{"NaN value", "obj", {{1, kNaN}}, false},
                                           BadCase{"easing 4", "obj", {{1, 1, 4}}, false},
                                           BadCase{"easing -1", "obj", {{1, 1, -1}}, false},
                                           BadCase{"loop of length 0", "obj", {{0, 1}}, true}));

TEST_F(AnimationTest, OperationsOnMissingObjectsWarn) {
  const int missing = eng.log().missing_object_warnings();
  EXPECT_EQ(anim.play_frames("nobody", "walk"), kNoAnim);
  anim.stop_object("nobody");
  anim.stop_prop("nobody", Prop::X);
  EXPECT_FALSE(anim.busy("nobody"));
  // One warning from each of the four calls. Even the plain question busy() reports an unknown
  // name, and all of them go on without failing.
  EXPECT_EQ(eng.log().missing_object_warnings(), missing + 4);
  make("obj");
  EXPECT_EQ(anim.play_frames("obj", ""), kNoAnim);
}

// ---- values between reads ----

// Two objects animated alike: one is looked at after every step, the other only at the end, by
// every way the scene answers its numbers. Both must answer the same, to the last bit.
struct ReadCase {
  // One way to read a number out of the scene. The plain function pointer works because none of
  // the lambdas below captures anything.
  const char* name;
  double (*read)(engine::Scene& scene, const std::string& holder);
};

class UnreadStepsTest : public AnimationTest, public ::testing::WithParamInterface<ReadCase> {
 protected:
  // A holder with a child that takes presses; its x loops with easing, its angle runs once.
  void animated(const std::string& holder, const std::string& parent) {
    make(holder, parent);
    const std::string child = holder + "_spot";
    make(child, holder);
    scene.get(scene.find(child))->input_rect = engine::Rect{0, 0, 10, 10};
    // A loop of 1.3 s with two kinds of segment, so wrapping and easing both enter the value.
    anim.animate(holder, Prop::X, {{0, 0}, {0.7, 300, engine::kEaseInOut}, {1.3, 100}}, true);
    // 40 s is far longer than the test runs, so this track is still under way at the comparison.
    anim.animate(holder, Prop::Angle, {{0, 0}, {40, 2}});
    // The first key is at 0.25 s, so each round begins with a stretch that holds 1.
    anim.animate(child, Prop::ScaleX, {{0.25, 1}, {3, 2.5, engine::kEaseIn}}, true);
  }
};

TEST_P(UnreadStepsTest, AnswerTheValueOfEveryStep) {
  animated("seen", engine::Scene::kLevelLayer);
  // Apart while the steps run, so that presses tell the two apart.
  make("apart");
  set("apart", Prop::Y, 400);
  animated("unseen", "apart");
  double last = 0;
  // 437 steps are about 7.28 s: five full rounds of the 1.3 s loop and two of the 3 s loop,
  // stopping inside a round of both.
  for (int i = 0; i < 437; ++i) {
    eng.step();
    last = GetParam().read(scene, "seen");
  }
  set("apart", Prop::Y, 0);
  // Compared exactly and not nearly: if skipped steps were caught up by other arithmetic than
  // single steps, the last bits could differ.
  EXPECT_EQ(GetParam().read(scene, "unseen"), last);
}

INSTANTIATE_TEST_SUITE_P(
    ReadPaths, UnreadStepsTest,
    ::testing::Values(
        ReadCase{"num", [](engine::Scene& s, const std::string& h) { return s.num(s.find(h), Prop::X); }},
        ReadCase{"prop", [](engine::Scene& s, const std::string& h) { return s.get_prop(h, "angle").get<double>(); }},
        ReadCase{"object", [](engine::Scene& s, const std::string& h) { return s.get(s.find(h + "_spot"))->num[3]; }},
        ReadCase{"position", [](engine::Scene& s, const std::string& h) { return s.field_position(h + "_spot").x; }},
        ReadCase{"angle", [](engine::Scene& s, const std::string& h) { return s.field_angle(h + "_spot"); }},
        ReadCase{"scale", [](engine::Scene& s, const std::string& h) { return s.field_scale(h + "_spot").x; }},
        ReadCase{"snapshot", [](engine::Scene& s, const std::string& h) { return s.snapshot(h)->object.num[0]; }},
        ReadCase{"all", [](engine::Scene& s, const std::string& h) { return (*s.get_all(h))["x"].get<double>(); }},
        // Presses on a grid about where the seen child lies (both lie there at the end): how many
        // land on the child depends on every number of its chain.
        ReadCase{"presses", [](engine::Scene& s, const std::string& h) {
          // The grid is laid around the seen child for both readings, so the same points are
          // pressed each time and only the object looked for changes. The points run from -3 to
          // 21.75 in steps of 0.75 along both axes.
          const engine::Point at = s.field_position("seen_spot");
          const engine::ObjectId spot = s.find(h + "_spot");
          double hits = 0;
          for (int i = -4; i < 30; ++i)
            for (int j = -4; j < 30; ++j) hits += s.hit({at.x + i * 0.75, at.y + j * 0.75}) == spot;
          return hits;
        }}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// The twin runs the same track without being written to, so it tells what obj should read after
// its next step.
TEST_F(AnimationTest, AValueWrittenOverAnAnimationHoldsUntilItsNextStep) {
  make("obj");
  make("twin");
  anim.animate("obj", Prop::X, {{0, 0}, {2, 100}}, true);
  anim.animate("twin", Prop::X, {{0, 0}, {2, 100}}, true);
  eng.advance(0.5);
  set("obj", Prop::X, -7);
  EXPECT_EQ(get("obj", Prop::X), -7);
  eng.step();
  // The step works from the track's own time and not from the value it finds, so the -7 leaves no
  // trace.
  EXPECT_EQ(get("obj", Prop::X), get("twin", Prop::X));
  // A restored snapshot is such a write too.
  const auto snap = scene.snapshot("obj");
  eng.advance(0.25);
  // Puts back the x of a quarter second earlier. The track itself is not rewound: the next step
  // agrees with the twin again.
  scene.restore(*snap);
  EXPECT_EQ(get("obj", Prop::X), snap->object.num[0]);
  eng.step();
  EXPECT_EQ(get("obj", Prop::X), get("twin", Prop::X));
}

// An animation ends on the first step whose summed length reaches its last key (within the
// drift), however long it runs and whatever the step length.
struct EndCase {
  double length;
  double step;
};

class EndStepTest : public AnimationTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndStepTest, IsTheFirstStepThatReachesTheLastKey) {
  const EndCase c = GetParam();
  // Set before the track starts, so that the whole run uses one step length.
  eng.clock().set_step(c.step);
  make("obj");
  int ended_at = -1, steps = 0;
  anim.animate("obj", Prop::Y, {{0, 0}, {c.length, 50}}, false, [&] { ended_at = steps; });
  int expected = 0;
  // Adds up steps just as the clock does, with kDrift as tolerance: eleven times 0.1 sums to
  // slightly less than 1.1 and would otherwise need a twelfth step. The first condition makes at
  // least one step, since a track of length 0 ends on the next step and not inside animate.
  for (double sum = 0; expected == 0 || sum < c.length - engine::Clock::kDrift;) {
    sum += c.step;
    ++expected;
  }
  // steps is raised before the step runs, so the callback records the number of the step it is in.
  // The limit of five more keeps a track that fails to end from looping forever.
  while (ended_at < 0 && steps < expected + 5) {
    ++steps;
    eng.step();
  }
  EXPECT_EQ(ended_at, expected);
  EXPECT_EQ(get("obj", Prop::Y), 50);
}

// From a track of length 0 to 9000 steps for 150 s, with step lengths like 0.1 and 0.3 whose sums
// miss the round number slightly.
INSTANTIATE_TEST_SUITE_P(Lengths, EndStepTest,
                         ::testing::Values(EndCase{0, 1.0 / 60}, EndCase{1.0 / 60, 1.0 / 60}, EndCase{0.5, 1.0 / 60},
                                           EndCase{1.1, 0.1}, EndCase{2, 1.0 / 60}, EndCase{7.77, 1.0 / 30},
                                           EndCase{150, 1.0 / 60}, EndCase{3, 0.3}));

TEST_F(AnimationTest, AStepLengthChangedMidwayEndsAtTheSumOfBoth) {
  make("obj");
  int ends = 0;
  anim.animate("obj", Prop::X, {{0, 0}, {3, 30}}, false, [&] { ++ends; });
  for (int i = 0; i < 60; ++i) eng.step();  // 1 s
  eng.clock().set_step(0.5);
  eng.step();
  eng.step();
  eng.step();  // 2.5 s
  // 1 s from the short steps and 1.5 s from three long ones, at 10 units a second. Multiplying the
  // number of steps by the present step length would give a quite different time.
  EXPECT_NEAR(get("obj", Prop::X), 25, 1e-9);
  EXPECT_EQ(ends, 0);
  eng.step();
  EXPECT_EQ(ends, 1);
}

// A number and a depth (written at every step) alike: a held animation neither moves nor ends
// while the level is paused, and goes on from where it was.
class PausedLevelTest : public AnimationTest, public ::testing::WithParamInterface<Prop> {};

TEST_P(PausedLevelTest, HoldsItsAnimationsAndTheRestRunOn) {
  const Prop p = GetParam();
  make("held");
  // The interface layer is not held by the level pause, so this loop shows that only the level's
  // tracks stop.
  make("free", engine::Scene::kInterfaceLayer);
  int ends = 0;
  anim.animate("held", p, {{0, 0}, {2, 20}}, false, [&] { ++ends; });
  anim.animate("free", p, {{0, 0}, {2, 20}}, true);
  eng.advance(0.5);
  eng.display().set_level_paused(true);
  eng.advance(1);
  // Both move 10 units a second. held has had 0.5 s and stays at 5; free has had 1.5 s and stands
  // at 15.
  EXPECT_NEAR(get("held", p), 5, 1e-9);
  EXPECT_NEAR(get("free", p), 15, 1e-9);
  eng.display().set_level_paused(false);
  eng.advance(1.4);
  EXPECT_EQ(ends, 0);
  // 0.5 s before the pause and 1.4 s after it make 1.9 s, just short of the 2 s end, so the paused
  // second was not counted.
  EXPECT_NEAR(get("held", p), 19, 1e-9);
  eng.advance(0.1);
  EXPECT_EQ(ends, 1);
  // 3 s in a loop of 2 s is 1 s into the second round, so 10.
  EXPECT_NEAR(get("free", p), 10, 1e-9);
}

// Serves both tests of this fixture, including the one defined after it. The X and Z cases are
// named after their property.
INSTANTIATE_TEST_SUITE_P(Props, PausedLevelTest, ::testing::Values(Prop::X, Prop::Z),
                         [](const ::testing::TestParamInfo<Prop>& info) { return std::string(engine::prop_name(info.param)); });

// A track held for some steps goes on as one started that many steps later: every value and its
// end are the same to the last bit, whether it is read at every step or not, before the hold, in
// it or after it.
TEST_P(PausedLevelTest, AHeldTrackGoesOnAsOneStartedThatMuchLater) {
  const Prop p = GetParam();
  make("held");
  // On the interface layer, out of reach of the pause that holds the other track.
  make("later", engine::Scene::kInterfaceLayer);
  std::vector<int> ends;
  int n = 0;
  const std::vector<engine::Key> keys{{0, 0}, {0.9, 70, engine::kEaseInOut}, {2.5, -30}};
  anim.animate("held", p, keys, false, [&] { ends.push_back(n); });
  for (n = 1; n <= 200; ++n) {
    // Starts after 10 steps have run, and the pause below covers steps 41 to 50, also 10 steps.
    // From step 51 on both tracks have therefore had equally many steps.
    if (n == 11) anim.animate("later", p, keys, false, [&] { ends.push_back(-n); });
    eng.display().set_level_paused(n > 40 && n <= 50);
    eng.step();
    // Nothing is read before or during the hold, and every seventh step after it is left out, so
    // catching up over unread steps is tested too.
    if (n > 50 && n % 7 != 0) {
      ASSERT_EQ(get("held", p), get("later", p)) << "step " << n;
    }
  }
  // 2.5 s are 150 steps, and the 10 held or waited ones make 160. Both ends fall in that step, in
  // start order; the minus sign marks the later track.
  EXPECT_EQ(ends, (std::vector<int>{160, -160}));
}

}  // namespace
}  // namespace animation_test
