// The timed sequence helper: its steps in order on the clock, Cancel, the level restart, and
// animations that are replaced, stopped, refused or held by the level pause.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/media.hpp"
#include "engine/services.hpp"
#include "game/core/sequence.hpp"
#include "harness/flags_fixture.hpp"

namespace sequence_test {
namespace {

using engine::Prop;
using flagstest::FlagsWorld;
using game::Sequence;

constexpr const char* kDoor = "obj_seq_door";
constexpr const char* kLid = "anm_seq_lid";  // func_open: 4 frames in 0.8 s

struct Sequences : FlagsWorld {
  Sequences() {
    add_room("rm_a", {},
             {{{"name", kDoor}, {"alpha", 1}},
              {{"name", kLid}, {"frames", {{"func_open", {{"length", 0.8}, {"count", 4}}}}}}});
    enter("rm_a");
  }
  game::Runtime& rt() { return common().runtime(); }
  double now() { return E().clock().now(); }
  double alpha() { return scene().num(scene().find(kDoor), Prop::Alpha); }
  // A step that notes when it ran.
  std::function<void()> mark(const std::string& what) {
    return [this, what] { marks.push_back({what, now()}); };
  }
  bool ran(const std::string& what) const {
    for (const auto& m : marks)
      if (m.first == what) return true;
    return false;
  }
  double when(const std::string& what) const {
    for (const auto& m : marks)
      if (m.first == what) return m.second;
    return -1;
  }
  bool playing(const std::string& sound) {
    for (const auto& p : E().sound().playing(engine::Channel::Effects))
      if (p.path == sound) return true;
    return false;
  }
  std::vector<std::pair<std::string, double>> marks;
};

TEST_F(Sequences, StepsRunInOrderOnTheClock) {
  const double t0 = now();
  auto seq = Sequence(rt())
                 .Then(mark("first"))
                 .Lock()
                 .Sound("snd_seq_door")
                 .Animate(kDoor, Prop::Alpha, {{0, 1}, {0.5, 0}})
                 .Then(mark("opened"))
                 .Wait(0.25)
                 .Then(mark("waited"))
                 .Unlock()
                 .Then(mark("last"))
                 .Run();
  // Everything up to the first step that takes time runs at once.
  EXPECT_TRUE(ran("first"));
  EXPECT_TRUE(impl().input_lock().lock_state);
  EXPECT_TRUE(playing("snd_seq_door"));
  EXPECT_TRUE(seq.Running());

  h->advance(0.45);
  EXPECT_FALSE(ran("opened"));
  EXPECT_GT(alpha(), 0);
  h->advance(0.1);
  ASSERT_TRUE(ran("opened"));
  // On the clock step after the animation's last key, with its end value in place.
  EXPECT_NEAR(when("opened") - t0, 0.5, 2 * E().clock().step() + 1e-9);
  EXPECT_EQ(alpha(), 0);
  EXPECT_FALSE(ran("waited"));

  h->advance(0.3);
  ASSERT_TRUE(ran("waited"));
  EXPECT_NEAR(when("waited") - when("opened"), 0.25, E().clock().step() + 1e-9);
  EXPECT_FALSE(impl().input_lock().lock_state);
  EXPECT_TRUE(ran("last"));
  EXPECT_FALSE(seq.Running());
  ASSERT_EQ(marks.size(), 4u);
  EXPECT_EQ(marks[0].first, "first");
  EXPECT_EQ(marks[3].first, "last");
}

TEST_F(Sequences, CancelStopsEveryLaterStepAndReleasesTheLockItHolds) {
  struct Case {
    const char* name;
    double cancel_at;  // seconds after the start
    bool lock_taken;   // the lock is held when cancelled
  };
  // Lock, wait 1 s, Unlock, wait 1 s, mark.
  for (const Case& c : {Case{"during the locked wait", 0.5, true}, Case{"after the unlock", 1.5, false}}) {
    SCOPED_TRACE(c.name);
    marks.clear();
    auto seq = Sequence(rt()).Lock().Wait(1).Unlock().Wait(1).Then(mark("end")).Run();
    h->advance(c.cancel_at);
    EXPECT_EQ(impl().input_lock().lock_state, c.lock_taken);
    // Someone else's lock taken meanwhile stays when the sequence holds none.
    if (!c.lock_taken) hub().Lock(1);
    seq.Cancel();
    EXPECT_FALSE(seq.Running());
    EXPECT_EQ(impl().input_lock().lock_state, !c.lock_taken);
    h->advance(2);
    EXPECT_FALSE(ran("end"));
    hub().Lock(0);
  }
}

TEST_F(Sequences, CancelFromOneOfItsOwnStepsEndsItThere) {
  game::SequenceHandle seq;
  seq = Sequence(rt()).Lock().Wait(0.2).Then([&seq] { seq.Cancel(); }).Then(mark("after")).Run();
  h->advance(0.5);
  EXPECT_FALSE(ran("after"));
  EXPECT_FALSE(impl().input_lock().lock_state);
  EXPECT_FALSE(seq.Running());
}

TEST_F(Sequences, AStepThatThrowsEndsTheSequenceAndReleasesItsLock) {
  auto seq = Sequence(rt())
                 .Lock()
                 .Wait(0.2)
                 .Then([] { throw std::runtime_error("broken step"); })
                 .Then(mark("after"))
                 .Run();
  h->advance(0.5);  // the engine's callback boundary reports the error
  EXPECT_TRUE(E().log().contains("broken step"));
  EXPECT_FALSE(ran("after"));
  EXPECT_FALSE(seq.Running());
  EXPECT_FALSE(impl().input_lock().lock_state);
}

TEST_F(Sequences, ALevelRestartEndsItAndNothingOfItReachesTheNewLevel) {
  auto seq = Sequence(rt()).Lock().Wait(1).Then(mark("late")).Unlock().Run();
  auto asks = Sequence(rt()).Then([this] { E().request_restart("menu", "game"); }).Then(mark("after ask")).Run();
  // A step that asks for the restart is the last that runs.
  EXPECT_FALSE(ran("after ask"));
  h->advance(0.1);  // the restart runs once the callback that asked has returned
  ASSERT_EQ(E().current_start().level, "menu");
  hub().Lock(1);  // the new level's own lock
  seq.Cancel();   // reaches nothing of the new level
  EXPECT_TRUE(impl().input_lock().lock_state);
  h->advance(2);
  EXPECT_FALSE(ran("late"));
  EXPECT_FALSE(seq.Running());
  EXPECT_FALSE(asks.Running());
}

TEST_F(Sequences, AnAnimationReplacedOrStoppedKeepsTheSequenceOnItsTime) {
  struct Case {
    const char* name;
    std::function<void()> meddle;  // at 0.3 s
  };
  const std::vector<Case> cases = {
      {"replaced by a shorter one", [this] { E().anim().animate(kDoor, Prop::Alpha, {{0.2, 0.5}}); }},
      {"replaced by a longer one", [this] { E().anim().animate(kDoor, Prop::Alpha, {{5, 0.5}}); }},
      {"stopped", [this] { E().anim().stop_prop(kDoor, Prop::Alpha); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    marks.clear();
    const double t0 = now();
    Sequence(rt()).Animate(kDoor, Prop::Alpha, {{1, 0}}).Then(mark("next")).Run();
    h->advance(0.3);
    c.meddle();
    h->advance(0.6);
    EXPECT_FALSE(ran("next"));
    h->advance(0.2);
    ASSERT_TRUE(ran("next"));
    EXPECT_NEAR(when("next") - t0, 1, 2 * E().clock().step() + 1e-9);
    E().anim().stop_prop(kDoor, Prop::Alpha);
  }
  // Keys the animator refuses take no time (the refusal is logged).
  marks.clear();
  Sequence(rt()).Animate(kDoor, Prop::Alpha, {{0.5, 0}, {0.2, 1}}).Then(mark("refused")).Run();
  EXPECT_TRUE(ran("refused"));
}

// Frames waits for what is left of the function from its start frame, also when the frames are
// stopped before their end.
TEST_F(Sequences, FramesGoOnAfterWhatIsLeftFromTheStartFrame) {
  struct Case {
    const char* name;
    double start;
    bool stop;  // the frames stopped at 0.1 s
    double next;
  };
  const Case cases[] = {
      {"from the first frame", 0, false, 0.8},
      {"from the third frame", 2, false, 0.4},
      {"from past the last frame", 9, false, 0},
      {"from the first frame, stopped", 0, true, 0.8},
      {"from the third frame, stopped", 2, true, 0.4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    marks.clear();
    const double t0 = now();
    Sequence(rt()).Frames(kLid, "func_open", c.start).Then(mark("next")).Run();
    h->advance(0.1);
    if (c.stop) E().anim().stop_prop(kLid, Prop::Frame);
    h->advance(1);
    ASSERT_TRUE(ran("next"));
    EXPECT_NEAR(when("next") - t0, c.next, 2 * E().clock().step() + 1e-9);
  }
}

TEST_F(Sequences, AnAnimationThatRunsOutLetsItGoOnInTheStepItsEndCallbackRuns) {
  // An end callback of a track of the same length, started at the same time, runs in that step.
  double end_at = -1;
  E().anim().animate(kDoor, Prop::X, {{0, 0}, {0.5, 10}}, false, [&] { end_at = now(); });
  Sequence(rt()).Animate(kDoor, Prop::Alpha, {{0, 1}, {0.5, 0}}).Then(mark("next")).Run();
  h->advance(1);
  ASSERT_GE(end_at, 0);
  ASSERT_TRUE(ran("next"));
  EXPECT_EQ(when("next"), end_at);
}

TEST_F(Sequences, AnAnimationHeldByTheLevelPauseIsWaitedFor) {
  Sequence(rt()).Animate(kDoor, Prop::Alpha, {{0, 1}, {0.5, 0}}).Then(mark("next")).Run();
  h->advance(0.2);
  E().display().set_level_paused(true);
  h->advance(1);
  EXPECT_FALSE(ran("next"));
  E().display().set_level_paused(false);
  h->advance(0.4);
  EXPECT_TRUE(ran("next"));
  EXPECT_EQ(alpha(), 0);
}

TEST_F(Sequences, ARunSequenceCannotRunAgainAndWaitsMustBeTimes) {
  Sequence s(rt());
  s.Then(mark("once"));
  s.Run();
  EXPECT_THROW(s.Run(), std::logic_error);
  EXPECT_THROW(Sequence(rt()).Wait(-1), std::invalid_argument);
  EXPECT_EQ(marks.size(), 1u);
}

}  // namespace
}  // namespace sequence_test
