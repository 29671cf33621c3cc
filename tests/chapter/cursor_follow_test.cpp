// The cursor follow: the object placed at its target at the start, then moved after the cursor
// on its timer's loop until it stops; a missing object or timer never spins or fails.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "engine/input.hpp"
#include "engine/timers.hpp"
#include "game/kit/cursor_follow.hpp"
#include "harness/harness.hpp"

namespace cursor_follow_test {
namespace {

using game::CursorFollow;
using game::CursorFollowDesc;

struct Follow : ::testing::Test {
  Follow() : h(harness::HarnessOptions{.game = false}) {
    E().scene().create("layer");
    E().scene().create("loop", engine::Kind::Timer);
  }
  engine::Engine& E() { return h.engine(); }
  double x() { return E().scene().get_prop("layer", "x").get<double>(); }
  CursorFollowDesc Desc() {
    return {.object = "layer", .timer = "loop", .x = [](engine::Point c) { return std::floor((512 - c.x) / 683 * 200); }};
  }
  harness::Harness h;
};

TEST_F(Follow, TheObjectStartsAtItsTargetAndFollowsTheCursorUntilStopped) {
  E().input().move({0, 300});
  CursorFollow f(E(), "test", Desc());
  f.Start();
  EXPECT_EQ(x(), 149) << "the left edge, at once";
  EXPECT_TRUE(f.running());
  E().input().move({1024, 300});
  h.advance(0.05);
  EXPECT_GT(x(), -150);
  EXPECT_LT(x(), 149) << "on its way";
  h.advance(1);
  EXPECT_NEAR(x(), -150, 0.01) << "the right edge reached";
  E().input().move({512, 300});
  h.advance(1);
  EXPECT_NEAR(x(), 0, 0.01);
  f.Stop();
  EXPECT_FALSE(f.running());
  EXPECT_FALSE(E().timers().playing("loop"));
  E().input().move({0, 300});
  h.advance(1);
  EXPECT_NEAR(x(), 0, 0.01) << "stopped: the cursor no longer moves it";
}

TEST_F(Follow, AMissingObjectKeepsTheLoopAndAMissingTimerEndsIt) {
  CursorFollowDesc no_object = Desc();
  no_object.object = "gone";
  CursorFollow a(E(), "test", no_object);
  a.Start();
  h.advance(0.1);
  EXPECT_TRUE(a.running());
  EXPECT_TRUE(E().timers().playing("loop"));
  a.Stop();

  CursorFollowDesc no_timer = Desc();
  no_timer.timer = "gone";
  CursorFollow b(E(), "test", no_timer);
  b.Start();
  EXPECT_FALSE(b.running()) << "no loop without its timer";
  CursorFollowDesc not_a_timer = Desc();
  not_a_timer.timer = "layer";
  CursorFollow c(E(), "test", not_a_timer);
  c.Start();
  EXPECT_FALSE(c.running()) << "an object that is no timer gives no loop";
}

// The loop re-arms its timer as it finds it after the step's rules ran: a timer made anew under
// the name carries the loop on, one taken away or replaced by another kind of object ends it.
TEST_F(Follow, TheLoopFollowsItsTimerAsTheStepFindsItAfterTheRules) {
  struct Case {
    const char* what;
    void (*change)(engine::Scene&);
    bool runs;
  };
  const Case cases[] = {
      {"the same timer", [](engine::Scene&) {}, true},
      {"a timer made anew",
       [](engine::Scene& s) {
         s.remove("loop");
         s.create("loop", engine::Kind::Timer);
       },
       true},
      {"the timer taken away", [](engine::Scene& s) { s.remove("loop"); }, false},
      {"a picture in its place",
       [](engine::Scene& s) {
         s.remove("loop");
         s.create("loop", engine::Kind::Picture);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto timer = [this] {
      const engine::Object* o = E().scene().get(E().scene().find("loop"));
      return o && o->kind == engine::Kind::Timer;
    };
    if (!timer()) {
      if (E().scene().exists("loop")) E().scene().remove("loop");
      E().scene().create("loop", engine::Kind::Timer);
    }
    int ticks = 0;
    bool change = false;
    void (*what)(engine::Scene&) = c.change;
    CursorFollowDesc d = Desc();
    d.tick = [&](engine::Point) {
      ++ticks;
      if (std::exchange(change, false)) what(E().scene());
      return true;
    };
    CursorFollow f(E(), "test", d);
    f.Start();
    h.advance(0.05);
    change = true;
    h.advance(1.0 / 60);
    const int at_change = ticks;
    h.advance(0.1);
    EXPECT_EQ(f.running(), c.runs);
    EXPECT_EQ(ticks > at_change, c.runs) << "steps after the change";
    EXPECT_EQ(timer() && E().timers().playing("loop"), c.runs);
    f.Stop();
  }
}

// A loop started again takes its timer back from an end callback that other code set on it
// while the loop stood, and keeps it over many steps.
TEST_F(Follow, AStartAgainTakesTheTimerBackFromAnotherEndCallback) {
  E().input().move({0, 300});
  CursorFollow f(E(), "test", Desc());
  f.Start();
  h.advance(0.2);
  f.Stop();
  int other = 0;
  E().timers().set_on_end("loop", [&other] { ++other; });
  f.Start();
  E().input().move({1024, 300});
  h.advance(1);
  EXPECT_EQ(other, 0) << "the loop's own end runs";
  EXPECT_TRUE(E().timers().playing("loop"));
  EXPECT_NEAR(x(), -150, 0.01) << "followed to the right edge";
  f.Stop();
}

TEST(FollowDesc, ADescWithoutItsPartsIsRefused) {
  harness::Harness h(harness::HarnessOptions{.game = false});
  auto rule = [](engine::Point) { return 0.0; };
  EXPECT_THROW(CursorFollow(h.engine(), "t", {.object = "", .timer = "t", .x = rule}), std::invalid_argument);
  EXPECT_THROW(CursorFollow(h.engine(), "t", {.object = "o", .timer = "", .x = rule}), std::invalid_argument);
  EXPECT_THROW(CursorFollow(h.engine(), "t", {.object = "o", .timer = "t"}), std::invalid_argument);
  EXPECT_THROW(CursorFollow(h.engine(), "t", {.object = "o", .timer = "t", .x = rule, .period = 0}), std::invalid_argument);
}

// A tick runs first at each step: it may hold the move (the object stays) and end the loop; with
// no move time the object is placed at once.
TEST_F(Follow, ATickHoldsTheMoveOrEndsTheLoopAndAZeroMovePlacesAtOnce) {
  bool stop = false;
  int ticks = 0;
  CursorFollow* self = nullptr;
  CursorFollowDesc d{.object = "layer", .timer = "loop", .x = [](engine::Point c) { return std::floor(c.x); }, .move = 0,
                     .tick = [&](engine::Point c) {
                       ++ticks;
                       if (stop) self->Stop();
                       return c.x >= 100;
                     }};
  E().scene().set_prop("layer", "x", 7);
  E().input().move({50, 300});
  CursorFollow f(E(), "test", d);
  self = &f;
  f.Start();
  EXPECT_EQ(x(), 7) << "held from the first step: not placed";
  E().input().move({300.7, 300});
  h.advance(0.05);
  EXPECT_EQ(x(), 300) << "placed at once";
  E().input().move({60, 300});
  h.advance(0.05);
  EXPECT_EQ(x(), 300) << "held where it stood";
  stop = true;
  E().input().move({500, 300});
  const int before = ticks;
  h.advance(0.05);
  EXPECT_EQ(ticks, before + 1) << "one last tick, then no more";
  EXPECT_FALSE(f.running());
  EXPECT_EQ(x(), 300);
}

// With no move time each step places the object where both rules put it, read before either
// number changes (a rule may read the object itself), as setting both properties by name does.
TEST_F(Follow, AZeroMovePlacesBothNumbersFromRulesReadBeforeEitherChanges) {
  auto& scene = E().scene();
  CursorFollowDesc d{.object = "layer",
                     .timer = "loop",
                     .x = [](engine::Point c) { return c.x + 0.25; },
                     .y = [this](engine::Point c) { return c.y + E().scene().num(E().scene().find("layer"), engine::Prop::X); },
                     .move = 0};
  struct Case {
    engine::Point cursor;
    double x, y;  // after one step
  };
  scene.set_prop("layer", "x", 5);
  E().input().move({40, 300});
  CursorFollow f(E(), "test", d);
  f.Start();
  EXPECT_EQ(scene.get_prop("layer", "x"), 40.25);
  EXPECT_EQ(scene.get_prop("layer", "y"), 340.25) << "the start places x, then y, then steps";
  // Each y reads the x from before its step.
  const Case steps[] = {{{100, 200}, 100.25, 240.25}, {{100, 200}, 100.25, 300.25}, {{-3.5, 0}, -3.25, 100.25}};
  for (const Case& c : steps) {
    E().input().move(c.cursor);
    h.advance(1.0 / 60);
    EXPECT_EQ(scene.get_prop("layer", "x"), c.x);
    EXPECT_EQ(scene.get_prop("layer", "y"), c.y);
  }
  // An object made anew under the same name is the one that follows.
  scene.remove("layer");
  scene.create("layer");
  E().input().move({10, 20});
  h.advance(1.0 / 60);
  EXPECT_EQ(scene.get_prop("layer", "x"), 10.25);
  EXPECT_EQ(scene.get_prop("layer", "y"), 20) << "the new object's x was 0";
  f.Stop();
}

}  // namespace
}  // namespace cursor_follow_test
