// Progress-event subscribers and the shared event queue.
#include <gtest/gtest.h>

#include "game/core/common.hpp"
#include "harness/harness.hpp"

namespace events_test {
namespace {

// Stands in for the room module so a test can say which room is on screen.
class TestRoom : public game::GameModule {
 public:
  // One static name is shared by every TestRoom and outlives each fixture, so a test can set the
  // current room without holding the module.
  static inline std::string here;
  explicit TestRoom(game::Runtime& rt) : GameModule("room", rt) {
    // The name is read when the function is called, not when it is exposed, so a later assignment
    // to `here` shows in the next answer.
    expose("GetCurrentRoom", [](const engine::Args&) { return engine::Json(here); });
  }
};

// The harness member is built before the constructor body runs, so the engine already exists when
// the body registers and loads the room module. Tests then go through the small helpers, and `ran`
// collects handler names in the order they ran.
struct Events : ::testing::Test {
  Events() {
    // Without this reset, a room entered by an earlier test in the same process would still count
    // as current.
    TestRoom::here = "";
    game::Runtime* runtime = &c().runtime();
    h.engine().modules().add_factory("test/room", [runtime] { return std::make_unique<TestRoom>(*runtime); });
    h.engine().modules().load("test/room");
  }
  // Looked up by name on each use instead of being kept, so a test that restarts the engine
  // reaches the module registered at that moment. The module must be loaded, because the result is
  // dereferenced at once.
  game::Common& c() { return *h.engine().modules().get<game::Common>("common"); }
  game::Cmn& cmn() { return c().runtime().ctx->cmn; }
  // A handler that records its name.
  std::function<void()> rec(const std::string& name) {
    // The name is captured by value because the argument is often a temporary. `this` is captured
    // too, so the handler may only run while the fixture lives.
    return [this, name] { ran.push_back(name); };
  }
  // Enters a room the way a recording room switch does: walk the queue for it, then show it.
  void enter(const std::string& room) {
    // The walk comes before the assignment, so a handler it runs still sees the previous room as
    // the current one.
    c().CallRoomEventHandlers(room);
    TestRoom::here = room;
  }
  std::size_t queued() { return cmn().event_queue.size(); }

  harness::Harness h;
  std::vector<std::string> ran;
};

TEST_F(Events, InstantAndCurrentRoomHandlersRunAtOnceInRegistrationOrder) {
  enter("rm_street");
  c().AddSubscriber("get_pin", rec("room"), "rm_street");
  c().AddSubscriber("get_pin", rec("instant"));
  c().AddSubscriber("get_pin", rec("room2"), "rm_street");
  // Firing queues all three entries and then walks them once. Instant handlers get no head start:
  // "instant" runs second because it was subscribed second.
  c().CallEventHandler("get_pin");
  EXPECT_EQ(ran, (std::vector<std::string>{"room", "instant", "room2"}));
  EXPECT_EQ(queued(), 0u);
}

TEST_F(Events, RoomHandlersWaitForTheirRoom) {
  enter("rm_street");
  c().AddSubscriber("use_coin", rec("courtyard"), "rm_courtyard");
  c().AddSubscriber("use_coin", rec("instant"));
  c().CallEventHandler("use_coin");
  EXPECT_EQ(ran, (std::vector<std::string>{"instant"}));
  enter("rm_gates");
  // The walk for rm_gates finds nothing: the instant entry has been used up and the other one is
  // for rm_courtyard.
  EXPECT_EQ(ran.size(), 1u);
  enter("rm_courtyard");
  EXPECT_EQ(ran, (std::vector<std::string>{"instant", "courtyard"}));
  enter("rm_courtyard");
  // The entry left the queue when it ran, so entering the room again without a new firing runs
  // nothing.
  EXPECT_EQ(ran.size(), 2u);
}

TEST_F(Events, BeforeTheFirstRoomOnlyInstantHandlersRun) {
  c().AddSubscriber("beg_chapter", rec("street"), "rm_street");
  c().AddSubscriber("beg_chapter", rec("instant"));
  c().CallEventHandler("beg_chapter");
  EXPECT_EQ(ran, (std::vector<std::string>{"instant"}));
  EXPECT_EQ(queued(), 1u);
}

TEST_F(Events, AnExplicitPlaceRunsThatPlaceAndLeavesTheRoomsHandlersQueued) {
  enter("rm_street");
  c().AddSubscriber("use_key", rec("street"), "rm_street");
  c().AddSubscriber("use_key", rec("complex"), "inv_complex_townmap");
  c().AddSubscriber("use_key", rec("instant"));
  // The given place takes the part of the current room in this walk. Of three queued entries,
  // "complex" and "instant" run, and the rm_street one stays although that room is on screen.
  c().CallEventHandler("use_key", "inv_complex_townmap");
  EXPECT_EQ(ran, (std::vector<std::string>{"complex", "instant"}));
  EXPECT_EQ(queued(), 1u);
  c().CallEventHandler("nothing_subscribed");  // still walks the current room
  EXPECT_EQ(ran.back(), "street");
  EXPECT_EQ(queued(), 0u);
}

TEST_F(Events, TwoRoomsEachRunTheirHandlerOnce) {
  c().AddSubscriber("clk_door", rec("a"), "rm_a");
  c().AddSubscriber("clk_door", rec("b"), "rm_b");
  c().CallEventHandler("clk_door");
  enter("rm_a");
  enter("rm_b");
  enter("rm_a");
  // The second visit to rm_a adds nothing, since one firing queues one entry per subscription and
  // rm_a's was used on the first visit.
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
}

TEST_F(Events, ANestedFiringRunsInsideTheHandlerBeforeTheOuterWalkGoesOn) {
  enter("rm_street");
  c().AddSubscriber("first", [this] {
    ran.push_back("first-begin");
    // The running entry has already left the queue, so it holds only "first-after" when this
    // firing appends "second". The nested walk runs both, and the outer walk finds nothing left.
    c().CallEventHandler("second");
    ran.push_back("first-end");
  }, "rm_street");
  c().AddSubscriber("first", rec("first-after"), "rm_street");
  c().AddSubscriber("second", rec("second"), "rm_street");
  c().CallEventHandler("first");
  // The nested walk runs every entry of the place then queued: the rest of "first" too.
  EXPECT_EQ(ran, (std::vector<std::string>{"first-begin", "first-after", "second", "first-end"}));
  EXPECT_EQ(queued(), 0u);
}

TEST_F(Events, ANestedWalkForAnotherPlaceDoesNotMakeTheOuterWalkSkipEntries) {
  enter("rm_street");
  // Queue: [complex(waiting), street-1, street-2]; street-1 opens the composite item, whose walk
  // removes the entry in front of the outer walk's position.
  c().AddSubscriber("waiting", rec("complex"), "inv_complex_map");
  // Queues the entry without walking, which puts it in front of the two entries that "go" adds
  // later.
  c().AddSubscribersToQueue("waiting");
  c().AddSubscriber("go", [this] {
    ran.push_back("street-1");
    // With street-1 taken out, the queue is [complex, street-2] and the outer walk stands at index
    // 1. Removing complex moves street-2 to index 0, so a walk that merely kept its index would
    // miss it.
    c().CallRoomEventHandlers("inv_complex_map");
  }, "rm_street");
  c().AddSubscriber("go", rec("street-2"), "rm_street");
  c().CallEventHandler("go");
  EXPECT_EQ(ran, (std::vector<std::string>{"street-1", "complex", "street-2"}));
  EXPECT_EQ(queued(), 0u);
}

// A walk cut after every n handlers and walked again until done runs what one whole walk runs,
// in its order: handlers that queue more events, nested walks, entries of other rooms left (six
// handlers the walk runs itself, two the nested walk runs).
TEST_F(Events, AWalkCutIntoSlicesRunsTheHandlersOfOneWholeWalkInItsOrder) {
  // Builds the same subscriptions and queue each time and returns the names run and the number of
  // cuts. A slice of 0 stands for one uncut walk, the reference for the others.
  const auto play = [this](std::size_t slice) {
    // The plays share one fixture, so leftover subscriptions and the waiting rm_far entry would
    // otherwise add up from play to play.
    cmn().subscribers.clear();
    cmn().event_queue.clear();
    ran.clear();
    for (int i = 0; i < 4; ++i) c().AddSubscriber("done_" + std::to_string(i), rec("street-" + std::to_string(i)), "rm_street");
    c().AddSubscriber("done_1", rec("far"), "rm_far");
    c().AddSubscriber("done_2", [this] {
      ran.push_back("queues-more");
      // This entry lands behind those of done_3, so the nested walk started there is the one that
      // runs it, just before "nested".
      c().AddSubscribersToQueue("later");
    });
    c().AddSubscriber("done_3", [this] {
      ran.push_back("nested-begin");
      c().CallEventHandler("nested");
      ran.push_back("nested-end");
    }, "rm_street");
    c().AddSubscriber("later", rec("later"), "rm_street");
    c().AddSubscriber("nested", rec("nested"));
    for (int i = 0; i < 4; ++i) c().AddSubscribersToQueue("done_" + std::to_string(i));
    int cuts = 0;
    if (slice == 0) c().CallRoomEventHandlers("rm_street");
    else
      while (c().CallRoomEventHandlersUpTo("rm_street", slice)) ++cuts;
    EXPECT_EQ(queued(), 1u);  // rm_far's entry waits
    return std::make_pair(ran, cuts);
  };
  // The nested CallEventHandler names no place and so walks the current room, which has to be
  // rm_street for "later" to run inside it.
  TestRoom::here = "rm_street";
  const std::vector<std::string> whole = play(0).first;
  // The nine names are street-0, street-1, street-2, queues-more, street-3, nested-begin, later,
  // nested and nested-end.
  ASSERT_EQ(whole.size(), 9u);
  for (const std::size_t slice : {1u, 2u, 3u, 100u}) {
    SCOPED_TRACE(slice);
    const auto [sliced, cuts] = play(slice);
    EXPECT_EQ(sliced, whole);
    // Six handlers divided by the slice, rounded up, gives the number of walks, and the last walk
    // is not a cut: slices of 1, 2 and 3 give 5, 2 and 1 cuts.
    EXPECT_EQ(cuts, slice == 100 ? 0 : static_cast<int>((6 + slice - 1) / slice) - 1);
  }
}

TEST_F(Events, AThrowingHandlerLeavesTheRestOfTheQueueForTheNextWalk) {
  enter("rm_street");
  c().AddSubscriber("boom", [] { throw std::runtime_error("handler failed"); }, "rm_street");
  c().AddSubscriber("boom", rec("after"), "rm_street");
  // The guard turns the exception into log lines, so the test goes on and can look at what the
  // walk left behind.
  h.engine().guard([this] { c().CallEventHandler("boom"); }, "click");
  EXPECT_TRUE(h.engine().log().contains("Handle_Script_Error"));
  EXPECT_TRUE(h.engine().log().contains("handler failed"));
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(queued(), 1u);  // the failing entry is gone, the next one waits
  // Nothing subscribes to this event, so the call queues nothing and serves only to walk the
  // current room again.
  c().CallEventHandler("unrelated");
  EXPECT_EQ(ran, (std::vector<std::string>{"after"}));
  EXPECT_TRUE(h.engine().log().contains("Handle_Script_Error"));
}

TEST_F(Events, DuplicatesAreNeitherMergedNorExpired) {
  c().AddSubscriber("get_coin", rec("h"), "rm_far");
  c().AddSubscriber("get_coin", rec("h"), "rm_far");
  c().CallEventHandler("get_coin");
  c().CallEventHandler("get_coin");
  // Two identical subscriptions times two firings make four separate entries, and all four run on
  // entering the room.
  EXPECT_EQ(queued(), 4u);
  enter("rm_far");
  EXPECT_EQ(ran.size(), 4u);
}

TEST_F(Events, ASubscriptionWithoutHandlerIsRemovedLikeAnyOther) {
  // The entry is taken off the queue without its empty handler being called, which would throw
  // std::bad_function_call.
  c().AddSubscriber("empty", nullptr);
  c().CallEventHandler("empty");
  EXPECT_EQ(queued(), 0u);
}

TEST_F(Events, TheHubAliasesReachTheSameQueue) {
  // The local name hides the fixture's method, hence the explicit `this->` in its own initializer.
  auto& cmn = this->cmn();
  enter("rm_street");
  cmn.AddSubscriber("get_pin", rec("alias"), std::string("rm_street"));
  cmn.AddSubscribersToQueue("get_pin");
  EXPECT_EQ(queued(), 1u);
  cmn.ExecuteQueue("rm_street");
  cmn.CallEventHandler("get_pin");
  // ExecuteQueue runs the entry queued by hand, then the firing queues and runs a new one: a
  // subscription survives its handler's run.
  EXPECT_EQ(ran, (std::vector<std::string>{"alias", "alias"}));
  EXPECT_TRUE(cmn.IsSubscribersIncluded());
}

TEST_F(Events, ALevelSwitchEmptiesTheQueue) {
  c().AddSubscriber("get_pin", rec("never"), "rm_street");
  c().CallEventHandler("get_pin");
  ASSERT_EQ(queued(), 1u);
  ASSERT_TRUE(h.engine().request_restart("menu", "game"));
  EXPECT_EQ(queued(), 0u);
  EXPECT_TRUE(cmn().subscribers.empty());
  // Entering the walk directly shows that neither a queued entry nor a subscription from before
  // the switch can still run.
  c().CallRoomEventHandlers("rm_street");
  EXPECT_TRUE(ran.empty());
}

}  // namespace
}  // namespace events_test
