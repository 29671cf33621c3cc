#include "engine/timers.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/services.hpp"

namespace timers_test {
namespace {

class TimersTest : public ::testing::Test {
 protected:
  engine::Engine eng;
  engine::Timers& timers = eng.timers();

  // A count-down timer of `seconds` whose ends are counted.
  void make(const std::string& name, double seconds) {
    ASSERT_TRUE(timers.create(name, engine::Scene::kLevelLayer));
    timers.set_duration(name, seconds);
    timers.set_on_end(name, [this] { ++ends; });
  }

  int ends = 0;
};

TEST_F(TimersTest, CreateMakesTimerObjectAndRefusesOtherKinds) {
  EXPECT_TRUE(timers.create("t", engine::Scene::kLevelLayer));
  EXPECT_EQ(eng.scene().get_prop("t", "kind"), "timer");
  EXPECT_EQ(eng.scene().parent_of("t"), engine::Scene::kLevelLayer);
  EXPECT_TRUE(timers.create("t", engine::Scene::kLevelLayer));  // exists: kept as it is

  eng.scene().create("picture", engine::Kind::Picture);
  const int warnings = eng.log().warnings();
  EXPECT_FALSE(timers.create("picture", engine::Scene::kLevelLayer));
  timers.start("picture");
  EXPECT_FALSE(timers.playing("picture"));
  EXPECT_EQ(eng.log().warnings(), warnings + 3);
}

TEST_F(TimersTest, CountsDownAndEndsOnce) {
  make("t", 2);
  EXPECT_DOUBLE_EQ(timers.duration("t"), 2);
  EXPECT_FALSE(timers.playing("t"));
  timers.start("t");
  EXPECT_TRUE(timers.playing("t"));
  EXPECT_DOUBLE_EQ(timers.time("t"), 2);
  eng.advance(0.5);
  EXPECT_NEAR(timers.time("t"), 1.5, 1e-9);
  EXPECT_EQ(timers.running(), 1u);
  eng.advance(1.4);
  EXPECT_EQ(ends, 0);
  eng.advance(0.1);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(timers.playing("t"));
  EXPECT_DOUBLE_EQ(timers.time("t"), 0);
  EXPECT_EQ(timers.running(), 0u);
  eng.advance(5);
  EXPECT_EQ(ends, 1);
}

TEST_F(TimersTest, StopKeepsTimeWithoutEndAndStartBeginsAgain) {
  make("t", 1);
  timers.start("t");
  eng.advance(0.25);
  timers.stop("t");
  EXPECT_FALSE(timers.playing("t"));
  eng.advance(2);
  EXPECT_EQ(ends, 0);
  EXPECT_NEAR(timers.time("t"), 0.75, 1e-9);
  // Start again from the full duration, also while it plays.
  timers.start("t");
  eng.advance(0.5);
  timers.start("t");
  EXPECT_DOUBLE_EQ(timers.time("t"), 1);
  eng.advance(0.9);
  EXPECT_EQ(ends, 0);
  eng.advance(0.1);
  EXPECT_EQ(ends, 1);
}

TEST_F(TimersTest, RestartFromOwnEndCallback) {
  ASSERT_TRUE(timers.create("t", engine::Scene::kLevelLayer));
  timers.set_duration("t", 0.5);
  std::vector<double> at;
  timers.set_on_end("t", [&] {
    at.push_back(eng.clock().now());
    if (at.size() < 3) timers.start("t");
  });
  timers.start("t");
  eng.advance(5);
  ASSERT_EQ(at.size(), 3u);
  EXPECT_NEAR(at[0], 0.5, 1e-6);
  EXPECT_NEAR(at[1], 1.0, 1e-6);
  EXPECT_NEAR(at[2], 1.5, 1e-6);
  EXPECT_FALSE(timers.playing("t"));
}

TEST_F(TimersTest, CountUpIsAStopwatch) {
  make("watch", 1);
  timers.set_count_up("watch", true);
  EXPECT_TRUE(timers.count_up("watch"));
  timers.start("watch");
  EXPECT_DOUBLE_EQ(timers.time("watch"), 0);
  eng.advance(3);  // well past its duration
  EXPECT_NEAR(timers.time("watch"), 3, 1e-9);
  EXPECT_TRUE(timers.playing("watch"));
  EXPECT_EQ(ends, 0);
  timers.stop("watch");
  eng.advance(1);
  EXPECT_NEAR(timers.time("watch"), 3, 1e-9);
  timers.start("watch");
  EXPECT_DOUBLE_EQ(timers.time("watch"), 0);
  eng.advance(0.5);
  EXPECT_NEAR(timers.time("watch"), 0.5, 1e-9);
}

// A playing timer takes a new duration or direction at once, and the pause holds the level's
// timers while the others go on.
TEST_F(TimersTest, ChangesWhilePlayingAndThePauseTakeEffectAtOnce) {
  std::map<std::string, int> ended;
  const auto timer = [&](const std::string& name, const std::string& parent) {
    ASSERT_TRUE(timers.create(name, parent));
    timers.set_duration(name, 1);
    timers.set_on_end(name, [&ended, name] { ++ended[name]; });
    timers.start(name);
  };
  for (const char* name : {"shorter", "longer", "turned"}) timer(name, engine::Scene::kLevelLayer);
  eng.advance(0.5);
  timers.set_duration("shorter", 0.6);
  timers.set_duration("longer", 2);
  timers.set_count_up("turned", true);
  eng.advance(0.2);
  EXPECT_EQ(ended, (std::map<std::string, int>{{"shorter", 1}}));
  eng.advance(1.0);
  EXPECT_EQ(ended.count("longer"), 0u);
  EXPECT_NEAR(timers.time("turned"), 1.7, 1e-9);  // counting up past its duration
  eng.advance(0.35);
  EXPECT_EQ(ended["longer"], 1);
  timers.set_count_up("turned", false);  // long past its duration: it ends at the next step
  EXPECT_DOUBLE_EQ(timers.time("turned"), 0);
  eng.step();
  EXPECT_EQ(ended["turned"], 1);

  timer("held", engine::Scene::kLevelLayer);
  timer("free", engine::Scene::kInterfaceLayer);
  eng.advance(0.5);
  eng.display().set_level_paused(true);
  eng.advance(1);
  EXPECT_EQ(ended["free"], 1);
  EXPECT_EQ(ended.count("held"), 0u);
  EXPECT_NEAR(timers.time("held"), 0.5, 1e-9);
  eng.display().set_level_paused(false);
  eng.advance(0.55);
  EXPECT_EQ(ended["held"], 1);
}

// Timers that end in one step end in the order they joined the playing ones: a timer stopped for
// a step joins again behind the others, one stopped and started within a step keeps its place,
// and so does one its own end callback starts again.
TEST_F(TimersTest, EndsOfOneStepRunInTheOrderTheTimersJoined) {
  std::string order;
  for (const char* name : {"a", "b", "c"}) {
    ASSERT_TRUE(timers.create(name, engine::Scene::kLevelLayer));
    timers.set_duration(name, 0.5);
    timers.set_on_end(name, [&order, name] { order += name; });
    timers.start(name);
  }
  eng.step();
  timers.stop("a");  // out for a step
  eng.step();
  timers.start("a");
  timers.stop("b");  // out and back within the step
  timers.start("b");
  timers.start("c");
  timers.set_on_end("c", [&] {
    order += "c";
    timers.start("c");
  });
  eng.advance(0.5);
  EXPECT_EQ(order, "bca");
  order.clear();
  timers.start("a");
  timers.start("b");
  eng.advance(0.5);
  EXPECT_EQ(order, "cab");  // c started itself again at its end, a step before the others
}

// What a timer shows at every step is a running total of its steps (each step that does not hold
// it adds the step length, and it ends on the first whose total reaches its duration within the
// drift), also at durations a hair around a step's total, over a change of the step length, over
// a hold and past the steps the engine keeps summed.
TEST_F(TimersTest, TimeAndEndAreThoseOfARunningTotalOfItsSteps) {
  struct Case {
    double step;
    double seconds;  // the duration before the nudge
    double nudge;    // added to the duration
    int change_at;   // the step length doubles after this many steps (0: never)
    int hold_from, hold_steps;
  };
  const double drift = engine::Clock::kDrift;
  const Case cases[] = {
      {1 / 60.0, 0, 0, 0, 0, 0},          {1 / 60.0, 0.001, 0, 0, 0, 0},
      {1 / 60.0, 0.03, 0, 0, 0, 0},       {1 / 60.0, 0.5, drift, 0, 0, 0},
      {1 / 60.0, 0.5, drift + 1e-15, 0, 0, 0}, {1 / 60.0, 0.5, drift - 1e-15, 0, 0, 0},
      {1 / 59.94, 10 / 3.0, 0, 0, 0, 0},  {0.1, 2.3, drift, 7, 0, 0},
      {1 / 60.0, 3, 0, 0, 40, 25},        {1 / 60.0, 1150, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    engine::Engine e;
    engine::Timers& ts = e.timers();
    e.clock().set_step(c.step);
    ASSERT_TRUE(ts.create("t", engine::Scene::kLevelLayer));
    const double duration = c.seconds + c.nudge;
    ts.set_duration("t", duration);
    int ended_at = -1, n = 0;
    ts.set_on_end("t", [&] { ended_at = n; });
    ts.start("t");
    double total = 0, dt = c.step;
    int expected_end = -1;
    for (n = 1; expected_end < 0; ++n) {
      SCOPED_TRACE(testing::Message() << "step " << c.step << ", " << duration << " s, at step " << n);
      if (n == c.change_at + 1 && c.change_at > 0) e.clock().set_step(dt = 2 * c.step);
      const bool held = n > c.hold_from && n <= c.hold_from + c.hold_steps;
      e.display().set_level_paused(held);
      e.step();
      if (!held) total += dt;
      if (total >= duration - drift) expected_end = n;
      ASSERT_EQ(ts.playing("t"), expected_end < 0);
      ASSERT_EQ(ts.time("t"), expected_end < 0 ? std::max(0.0, duration - total) : 0.0);
    }
    EXPECT_EQ(ended_at, expected_end);
  }
}

// The ends of a step run in order, so a timer started again by the end of one before it in the
// order takes that step, one after it waits for the next; either shows its old time until its turn.
TEST_F(TimersTest, ATimerStartedByAnEarlierEndInTheStepTakesThatStep) {
  make("first", 0.5);
  make("second", 0.5);
  make("third", 1);
  double third_seen = -1;
  timers.set_on_end("second", [&] {
    third_seen = timers.time("third");
    timers.start("first");  // before it in the order: waits
    timers.start("third");  // after it: takes this step
  });
  timers.start("first");
  timers.start("second");
  timers.start("third");
  eng.advance(0.5);
  const double dt = eng.clock().step();
  double third = 0;  // its time before the step
  for (int i = 0; i < 29; ++i) third += dt;
  EXPECT_EQ(third_seen, 1 - third);
  EXPECT_DOUBLE_EQ(timers.time("first"), 0.5);
  EXPECT_EQ(timers.time("third"), 1 - dt);
  EXPECT_EQ(ends, 1);  // first's own
}

TEST_F(TimersTest, ZeroDurationEndsAtNextStep) {
  make("t", 0);
  timers.start("t");
  EXPECT_EQ(ends, 0);
  eng.step();
  EXPECT_EQ(ends, 1);
}

TEST_F(TimersTest, DeletingTimerDropsItWithoutEnd) {
  make("a", 1);
  make("b", 1);
  timers.start("a");
  timers.start("b");
  eng.advance(0.5);
  eng.scene().remove("a");
  EXPECT_EQ(timers.running(), 1u);
  // A new timer of the same name (on the freed id) starts fresh.
  ASSERT_TRUE(timers.create("a", engine::Scene::kLevelLayer));
  EXPECT_FALSE(timers.playing("a"));
  EXPECT_DOUBLE_EQ(timers.duration("a"), 0);
  eng.advance(1);
  EXPECT_EQ(ends, 1);  // only b
}

TEST_F(TimersTest, EndCallbackMayDeleteTimersAndStartNewOnes) {
  make("a", 0.5);
  make("b", 0.5);
  timers.set_on_end("a", [&] {
    ++ends;
    eng.scene().remove("a");
    eng.scene().remove("b");  // ends in the same step: must not run any more
    make("c", 0.5);
    timers.start("c");
  });
  timers.start("a");
  timers.start("b");
  eng.advance(0.5);
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(timers.playing("c"));
  eng.advance(0.5);
  EXPECT_EQ(ends, 2);
  EXPECT_EQ(timers.running(), 0u);
}

TEST_F(TimersTest, LayoutTimerObjectsWorkDirectly) {
  eng.scene().create("from_layout", engine::Kind::Timer);
  timers.set_duration("from_layout", 0.25);
  timers.set_on_end("from_layout", [&] { ++ends; });
  timers.start("from_layout");
  eng.advance(0.25);
  EXPECT_EQ(ends, 1);
}

TEST_F(TimersTest, ClearDropsEveryTimer) {
  make("a", 1);
  timers.start("a");
  timers.clear();
  EXPECT_EQ(timers.running(), 0u);
  eng.advance(2);
  EXPECT_EQ(ends, 0);
  EXPECT_FALSE(timers.playing("a"));  // the object remains; its state is gone
}

TEST_F(TimersTest, BadInputWarnsAndKeepsState) {
  make("t", 2);
  const int warnings = eng.log().warnings();
  for (double bad : {-1.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()})
    timers.set_duration("t", bad);
  EXPECT_DOUBLE_EQ(timers.duration("t"), 2);
  EXPECT_EQ(eng.log().warnings(), warnings + 3);

  const int missing = eng.log().missing_object_warnings();
  timers.start("nobody");
  timers.stop("nobody");
  timers.set_duration("nobody", 1);
  EXPECT_FALSE(timers.playing("nobody"));
  EXPECT_DOUBLE_EQ(timers.time("nobody"), 0);
  EXPECT_EQ(eng.log().missing_object_warnings(), missing + 5);
}

// The kept-name forms act on the timer that has the name now, and warn as the others do.
TEST_F(TimersTest, KeptNamesActOnTheTimerThatHasTheNameNow) {
  const engine::ObjectRef ref("t");
  const int missing = eng.log().missing_object_warnings();
  timers.start(ref);
  timers.set_duration(ref, 1);
  EXPECT_DOUBLE_EQ(timers.time(ref), 0);
  EXPECT_EQ(eng.log().missing_object_warnings(), missing + 3);

  make("t", 1);
  timers.set_duration(ref, 0.5);
  timers.start(ref);
  EXPECT_DOUBLE_EQ(timers.time(ref), 0.5);
  eng.advance(0.5);
  EXPECT_EQ(ends, 1);

  eng.scene().remove("t");  // a new timer of that name, in the old one's slot
  make("t", 2);
  timers.start(ref);
  EXPECT_TRUE(timers.playing("t"));
  EXPECT_DOUBLE_EQ(timers.time(ref), 2);
}

}  // namespace
}  // namespace timers_test
