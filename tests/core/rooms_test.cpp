// Room switching: the bookkeeping of GotoRoom, the switch through black with its timeline, the
// save at the black point, later requests taking over, and the start room.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/services/port.hpp"
#include "harness/hook_recorder.hpp"
#include "harness/rooms_fixture.hpp"

namespace rooms_test {
namespace {

using roomstest::World;
using Calls = std::vector<std::string>;

constexpr const char* kBlack = "spr_room_black_screen";
// Read in two ways below: h->get sees the live profile, stored sees what was last saved. Between a
// request and the black point the two differ.
constexpr const char* kSavedRoom = "/progress/std/common/currentroom";

struct Rooms : World {
  Rooms() {
    add_room("rm_a");
    add_room("rm_b");
    add_room("rm_c");
  }
  // A handler bound to a place, queued as a fired event would leave it.
  void queue_handler(const std::string& event, const std::string& place) {
    // The event name is captured by value because the handler runs later, when the queue is walked
    // for its place, after this function has returned.
    common().AddSubscriber(event, [this, event] { journal->add(E(), "handler:" + event); }, place);
    common().AddSubscribersToQueue(event);
  }
  // A name that is not in the layer gives the number of children, one past the last valid index.
  std::size_t index_in_level(const std::string& name) {
    const auto kids = scene().children(engine::Scene::kLevelLayer);
    return static_cast<std::size_t>(std::find(kids.begin(), kids.end(), name) - kids.begin());
  }
};

// A module that takes part in `stub` calls by name: records what it is called with.
class Recorder : public game::GameModule {
 public:
  // The operation keeps a reference to the caller's vector, so that vector must outlive every call
  // made to the module.
  Recorder(const std::string& name, game::Runtime& rt, const std::string& op, std::vector<engine::Args>& seen)
      : GameModule(name, rt) {
    expose(op, [&seen](const engine::Args& a) {
      seen.push_back(a);
      return engine::Json();
    });
  }
};

TEST_F(Rooms, ASwitchFadesToBlackThenOpensTheNewRoomOnTime) {
  chapter();
  enter("rm_a");
  // Entering rm_a took one second and left its own calls in the journal. Clearing them leaves only
  // the switch, whose times therefore start at 1.000.
  journal->calls.clear();
  queue_handler("use_key", "rm_b");
  // The probe looks at the state at the very moment of a call, which checks after the step could
  // not see. Its expectations run only if the call comes, so the full call list further down is
  // needed as well.
  journal->probe = [this](const std::string& what) {
    if (what == "handler:use_key") {
      // The walk runs before anything of the switch, with the old room still on screen.
      EXPECT_EQ(screen(), "rm_a");
      EXPECT_EQ(common().GetCurrentRoom(), "rm_b");
    }
    if (what == "rm_a.Close") {
      EXPECT_EQ(screen(), "rm_a");
    }
    if (what == "rm_b.PreOpen") {
      EXPECT_EQ(screen(), "rm_b");
      EXPECT_EQ(stored(kSavedRoom), "rm_b") << "the profiles are saved at the black point, before PreOpen";
    }
  };

  common().GotoRoom("rm_b");
  EXPECT_EQ(common().GetCurrentRoom(), "rm_b");
  EXPECT_EQ(common().GetPrevRoom(), "rm_a");
  EXPECT_EQ(h->get(kSavedRoom), "rm_b");
  // The request changes the live profile at once, but the save waits for the black point, so the
  // stored room is still the old one.
  EXPECT_EQ(stored(kSavedRoom), "rm_a");
  EXPECT_TRUE(look().change_inprogress);
  // The old room loses input and activity at the request, half a second before it leaves the
  // screen, so it cannot be played during the fade.
  EXPECT_FALSE(flag("rm_a", "input"));
  EXPECT_FALSE(flag("rm_a", "active"));

  // A step is 1/60 s: 15 steps are 0.25 s, half of the 0.5 s fade, hence an alpha near 0.5.
  steps(15);  // 1.25 s
  EXPECT_NEAR(prop(kBlack, "alpha"), 0.5, 0.02);
  EXPECT_GT(index_in_level(kBlack), index_in_level("rm_a")) << "the black screen draws above the room";
  for (const auto& [p, v] : {std::pair{"x", 512.0}, std::pair{"y", 384.0}, std::pair{"scale_x", 21.3438}, std::pair{"scale_y", 12.0}})
    EXPECT_DOUBLE_EQ(prop(kBlack, p), v) << "the black screen covers the field: " << p;
  EXPECT_TRUE(flag(kBlack, "visible"));
  EXPECT_TRUE(flag(kBlack, "active"));
  // 15 + 14 = 29 steps, one short of the 30 that make the fade to black.
  steps(14);  // just before the black point
  EXPECT_EQ(screen(), "rm_a");
  steps(1);  // 1.5 s: the black point
  EXPECT_EQ(screen(), "rm_b");
  EXPECT_EQ(scene().parent_of("rm_a"), "room_hub");
  // The active flag cleared at the request is set again once the room is back in the hub, so a
  // later visit does not start from a switched-off scene.
  EXPECT_TRUE(flag("rm_a", "active"));
  EXPECT_EQ(scene().parent_of("rm_b"), "level");
  EXPECT_TRUE(flag("rm_b", "visible"));
  // The new room is already shown under the black screen, but it stays inactive and without input
  // until its Open call.
  EXPECT_FALSE(flag("rm_b", "active"));
  EXPECT_FALSE(flag("rm_b", "input"));
  EXPECT_EQ(prop(kBlack, "alpha"), 1);
  // 29 of the 30 steps of the fade from black: the switch still counts as running until the last
  // one.
  steps(29);
  EXPECT_TRUE(look().change_inprogress);
  EXPECT_FALSE(flag("rm_b", "input"));
  steps(1);  // 2.0 s

  // The request is at 1.0 s, black half a second later and the end another half second on. At
  // equal times the order matters: the walk comes before PreClose, and the old room closes before
  // the new one prepares.
  EXPECT_EQ(calls(), (Calls{"handler:use_key@1.000", "rm_a.PreClose@1.000", "rm_a.Close@1.500", "rm_b.PreOpen@1.500",
                            "rm_b.Open@2.000"}));
  EXPECT_TRUE(flag("rm_b", "input"));
  EXPECT_TRUE(flag("rm_b", "active"));
  EXPECT_FALSE(look().change_inprogress);
  EXPECT_EQ(scene().parent_of(kBlack), "room_hub");
  EXPECT_FALSE(flag(kBlack, "visible"));
  EXPECT_FALSE(flag(kBlack, "active"));
  EXPECT_EQ(prop(kBlack, "alpha"), 0);
}

TEST_F(Rooms, TheFirstRoomOfALevelHasNoFadeToBlackAndIsSavedAtOnce) {
  chapter();
  common().GotoRoom("rm_a");
  // With no room to fade out, the black point falls inside the GotoRoom call itself: PreOpen has
  // run and the save is done before a single step.
  EXPECT_EQ(calls(), (Calls{"rm_a.PreOpen@0.000"}));
  EXPECT_EQ(screen(), "rm_a");
  EXPECT_EQ(stored(kSavedRoom), "rm_a");
  EXPECT_EQ(common().GetPrevRoom(), "") << "no room was on screen";
  // The black screen starts fully opaque and only fades away.
  EXPECT_EQ(prop(kBlack, "alpha"), 1);
  steps(15);
  EXPECT_FALSE(look().change_inprogress) << "only a fade to black sets it";
  EXPECT_NEAR(prop(kBlack, "alpha"), 0.5, 0.02);
  steps(15);
  EXPECT_EQ(calls(), (Calls{"rm_a.PreOpen@0.000", "rm_a.Open@0.500"}));
  EXPECT_TRUE(flag("rm_a", "input"));
}

TEST_F(Rooms, ALaterRequestTakesOverTheRunningSwitch) {
  struct Case {
    const char* when;
    int steps_before;
    const char* previous;  // the room on screen at the later request
    Calls calls;
  };
  // A new request restarts the fade from its own time. After 15 steps it comes at 1.25, so rm_a
  // closes at 1.75 and rm_b gets no call. After 45 steps it comes at 1.75, when rm_b is on screen
  // but not yet open, so rm_b gets PreClose and Close without ever getting Open.
  const Case cases[] = {
      {"before the black point", 15, "rm_a",
       {"rm_a.PreClose@1.000", "rm_a.PreClose@1.250", "rm_a.Close@1.750", "rm_c.PreOpen@1.750", "rm_c.Open@2.250"}},
      {"after the black point", 45, "rm_b",
       {"rm_a.PreClose@1.000", "rm_a.Close@1.500", "rm_b.PreOpen@1.500", "rm_b.PreClose@1.750", "rm_b.Close@2.250",
        "rm_c.PreOpen@2.250", "rm_c.Open@2.750"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    // Each case needs a fresh world so that its clock starts at zero again; the rooms added by the
    // fixture's constructor have to be added anew.
    boot();
    add_room("rm_a");
    add_room("rm_b");
    add_room("rm_c");
    chapter();
    enter("rm_a");
    journal->calls.clear();
    // Bound to rm_b, this handler runs at the first request, so it is expected in both cases, even
    // where rm_b never reaches the screen.
    common().AddSubscriber("opn_b", [this] { journal->add(E(), "handler:opn_b"); }, "rm_b");
    common().AddSubscribersToQueue("opn_b");

    common().GotoRoom("rm_b");
    steps(c.steps_before);
    common().GotoRoom("rm_c");
    EXPECT_TRUE(look().change_inprogress);
    EXPECT_EQ(common().GetCurrentRoom(), "rm_c");
    // The previous room is the one on screen, not the one last requested: in the first case rm_b
    // was already recorded as current, yet rm_a is the answer.
    EXPECT_EQ(common().GetPrevRoom(), c.previous);
    h->advance(2.0);

    Calls expected{"handler:opn_b@1.000"};
    expected.insert(expected.end(), c.calls.begin(), c.calls.end());
    EXPECT_EQ(calls(), expected);
    EXPECT_EQ(screen(), "rm_c");
    EXPECT_EQ(stored(kSavedRoom), "rm_c");
    EXPECT_EQ(scene().parent_of("rm_b"), "room_hub");
    EXPECT_TRUE(flag("rm_c", "input"));
    EXPECT_FALSE(look().change_inprogress);
    EXPECT_EQ(scene().parent_of(kBlack), "room_hub");
  }
}

TEST_F(Rooms, ASwitchThatDoesNotRecordKeepsTheRecordedRoomAndStillSaves) {
  add_room("rm_credits");
  chapter();
  enter("rm_a");
  queue_handler("see_credits", "rm_credits");
  // The recorded room does not change here, so it cannot show whether a save happened. The marker
  // can: it reaches the stored profile only with a save.
  E().profiles().vy_global()["marker"] = 1;

  // The third argument, true, makes the switch unrecorded. The current and previous rooms keep the
  // values from entering rm_a, where the previous one was empty.
  cmn().GotoRoom("rm_credits", std::nullopt, true);
  EXPECT_EQ(common().GetCurrentRoom(), "rm_a");
  EXPECT_EQ(common().GetPrevRoom(), "");
  EXPECT_EQ(h->get(kSavedRoom), "rm_a");
  steps(29);
  EXPECT_EQ(screen(), "rm_a");
  EXPECT_TRUE(stored("/marker").is_null());
  steps(1);
  EXPECT_EQ(screen(), "rm_credits");
  EXPECT_EQ(stored("/marker"), 1) << "saved at the black point";
  EXPECT_EQ(stored(kSavedRoom), "rm_a");
  h->advance(1.0);
  EXPECT_EQ(std::count_if(calls().begin(), calls().end(), [](const std::string& c) { return c.rfind("handler:", 0) == 0; }), 0);
  // An unrecorded switch does not walk the queue, so the handler bound to rm_credits still waits
  // although that room was entered.
  EXPECT_EQ(cmn().event_queue.size(), 1u);
}

TEST_F(Rooms, TheMenuLevelNeitherRecordsNorWalksNorSaves) {
  make_profile();
  cmn().is_inmenunow = true;
  queue_handler("beg_menu", "instant");
  queue_handler("opn_a", "rm_a");
  E().profiles().vy_global()["marker"] = 1;

  enter("rm_a");
  enter("rm_b");
  // In the menu both names stay unset, unlike the empty text a first recorded room leaves as its
  // previous one.
  EXPECT_FALSE(common().GetCurrentRoom());
  EXPECT_FALSE(common().GetPrevRoom());
  EXPECT_EQ(cmn().event_queue.size(), 2u);
  EXPECT_TRUE(h->get(kSavedRoom).is_null());
  EXPECT_TRUE(stored("/marker").is_null());
  // Only the bookkeeping is skipped: the lifecycle calls and their times are those of an ordinary
  // switch.
  EXPECT_EQ(calls(), (Calls{"rm_a.PreOpen@0.000", "rm_a.Open@0.500", "rm_a.PreClose@1.000", "rm_a.Close@1.500",
                            "rm_b.PreOpen@1.500", "rm_b.Open@2.000"}));
}

TEST_F(Rooms, GoingToTheRoomOnScreenIsAFullSwitch) {
  chapter();
  enter("rm_a");
  journal->calls.clear();
  common().GotoRoom("rm_a");
  h->advance(1.0);
  // The one scene is closed and put away before it is prepared again. In the reverse order the
  // room would end up in the hub instead of on the level.
  EXPECT_EQ(calls(), (Calls{"rm_a.PreClose@1.000", "rm_a.Close@1.500", "rm_a.PreOpen@1.500", "rm_a.Open@2.000"}));
  EXPECT_EQ(scene().parent_of("rm_a"), "level");
  EXPECT_TRUE(flag("rm_a", "input"));
  EXPECT_TRUE(flag("rm_a", "active"));
  EXPECT_EQ(common().GetPrevRoom(), "rm_a");
}

TEST_F(Rooms, ScenesWithoutModuleOrOperationSkipThoseCalls) {
  add_room("rm_plain", {});
  add_room("rm_half", {"Open"});
  chapter();
  enter("rm_plain");
  enter("rm_half");
  enter("rm_plain");
  // Three switches yield one call, since only rm_half has an operation. It is entered at 1.0 s and
  // opens a full second later, so missing calls do not shorten the timeline.
  EXPECT_EQ(calls(), (Calls{"rm_half.Open@2.000"}));
  EXPECT_TRUE(flag("rm_plain", "input"));
  EXPECT_EQ(scene().parent_of("rm_half"), "room_hub");
}

TEST_F(Rooms, AFailingLifecycleCallIsReportedAndTheSwitchGoesOn) {
  struct Failing : game::GameModule {
    explicit Failing(game::Runtime& rt) : GameModule("rm_broken", rt) {
      expose("Close", [](const engine::Args&) -> engine::Json { throw std::runtime_error("the lid is stuck"); });
    }
  };
  // The empty list adds the scene without operations, leaving the name rm_broken to the failing
  // module loaded below.
  add_room("rm_broken", {});
  game::Runtime* rt = &common().runtime();
  E().modules().add_factory("test/rooms/broken", [rt] { return std::make_unique<Failing>(*rt); });
  E().modules().load("test/rooms/broken");
  chapter();
  enter("rm_broken");
  // Leaving rm_broken triggers the throwing Close at the black point. The checks after it cover
  // what still has to follow: the old scene put away, the new room open and the black screen gone.
  enter("rm_a");
  EXPECT_TRUE(h->log_has("the lid is stuck"));
  EXPECT_TRUE(flag("rm_a", "input"));
  EXPECT_EQ(scene().parent_of("rm_broken"), "room_hub");
  EXPECT_FALSE(flag(kBlack, "visible"));
}

TEST_F(Rooms, ASwitchToAMissingSceneIsRefusedWithNothingChanged) {
  chapter();
  enter("rm_a");
  journal->calls.clear();
  // An "instant" handler would run on a walk of the queue, so finding it still queued shows that
  // the refusal comes before the walk.
  queue_handler("beg_x", "instant");
  const int warnings = E().log().warnings();
  common().GotoRoom("rm_nowhere");
  common().GotoRoom("");
  room().Switch("rm_nowhere");
  // One warning for each call: the unknown name, the empty name, and the direct Switch, which
  // refuses by itself without GotoRoom in front of it.
  EXPECT_EQ(E().log().warnings(), warnings + 3);
  EXPECT_TRUE(h->log_has("rm_nowhere"));
  EXPECT_EQ(common().GetCurrentRoom(), "rm_a");
  EXPECT_EQ(h->get(kSavedRoom), "rm_a");
  EXPECT_EQ(cmn().event_queue.size(), 1u);
  EXPECT_FALSE(look().change_inprogress);
  EXPECT_TRUE(flag("rm_a", "input"));
  EXPECT_TRUE(calls().empty());
}

TEST_F(Rooms, TheStartRoomIsTheSavedRoomWhenItIsAScene) {
  struct Case {
    const char* what;
    engine::Json saved;
    const char* entered;
    const char* log;  // a line the case writes, or ""
  };
  const engine::Json with_room = {{"currentprogress", "std"}, {"progress", {{"std", {{"common", {{"currentroom", "rm_b"}}}}}}}};
  const engine::Json without_room = {{"currentprogress", "std"}, {"progress", {{"std", {{"common", engine::Json::object()}}}}}};
  const engine::Json gone_room = {{"currentprogress", "std"}, {"progress", {{"std", {{"common", {{"currentroom", "rm_gone"}}}}}}}};
  const engine::Json no_record = {{"currentprogress", "std"}};
  const Case cases[] = {
      {"saved room", with_room, "rm_b", ""},
      {"nothing saved", without_room, "rm_a", ""},
      {"saved room without a scene", gone_room, "rm_a", "the saved room 'rm_gone' is not a scene"},
      {"no progress record", no_record, "rm_a", "holds no progress record 'std'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    boot();
    add_room("rm_a");
    add_room("rm_b");
    chapter();
    // Replaces the whole live profile after the chapter is set up, so nothing the setup wrote can
    // decide the start room.
    E().profiles().vy_global() = c.saved;
    common().GotoStartRoom("rm_a");
    // Half a second is enough: the first room of a level has no fade to black.
    h->advance(0.5);
    EXPECT_EQ(screen(), c.entered);
    if (*c.log) {
      EXPECT_TRUE(h->log_has(c.log));
    }
    if (c.saved.contains("progress")) {
      // Where a progress record exists, the room really entered is written to it: the missing
      // scene's name rm_gone is replaced by rm_a.
      EXPECT_EQ(h->get(kSavedRoom), c.entered);
    } else {
      EXPECT_TRUE(h->get("/progress").is_null()) << "no record is made up";
    }
  }
}

TEST_F(Rooms, TheTouchFixesAndTheGameServicesHookRunOnEverySwitch) {
  std::vector<engine::Args> popup_hides;
  game::Runtime* rt = &common().runtime();
  E().modules().add_factory("test/int_popup", [rt, &popup_hides] {
    return std::make_unique<Recorder>("int_popup", *rt, "Hide", popup_hides);
  });
  E().modules().load("test/int_popup");
  const auto hooks = harness::RecordHooks(*rt);
  // A reference to the list for this hook, so calls recorded later show up in it.
  const auto& hook = (*hooks)["GotoRoom"];
  auto* port = E().modules().get<game::Port>("port");
  ASSERT_NE(port, nullptr);
  chapter();
  port->active_popup = true;
  // Drops earlier messages, so a zoom reset found below must come from this switch.
  E().bus().clear_sent();

  common().GotoRoom("rm_a", 1, false);
  EXPECT_FALSE(port->active_popup);
  EXPECT_EQ(popup_hides.size(), 1u);
  ASSERT_EQ(hook.size(), 1u);
  // The hook gets the arguments as they were given; an omitted second one arrives as null in the
  // later call.
  EXPECT_EQ(hook[0], (engine::Args{"rm_a", 1, false}));
  const auto& sent = E().bus().sent();
  EXPECT_TRUE(std::any_of(sent.begin(), sent.end(), [](const auto& m) { return m.first == engine::msg::HoZoomReset; }));

  h->advance(1.0);
  common().GotoRoom("rm_b", std::nullopt, true);
  // The first switch cleared active_popup, so the second one has nothing to hide and the count
  // stays at one.
  EXPECT_EQ(popup_hides.size(), 1u) << "no tap popup was up";
  ASSERT_EQ(hook.size(), 2u);
  EXPECT_EQ(hook[1], (engine::Args{"rm_b", nullptr, true}));
}

TEST_F(Rooms, TheRoomOperationsAreReachableAsTextCalls) {
  chapter();
  E().run_text_call("common.GotoRoom('rm_a')");
  h->advance(0.5);
  EXPECT_EQ(E().run_text_call("room.GetCurrent()"), "rm_a");
  EXPECT_EQ(E().run_text_call("common.GetCurrentRoom()"), "rm_a");
  E().run_text_call("common.GotoRoom('rm_b', 0, true)");
  h->advance(1.0);
  // The two modules answer differently after an unrecorded switch: room names the scene on screen,
  // common the recorded room, still rm_a.
  EXPECT_EQ(E().run_text_call("room.GetCurrentRoom()"), "rm_b");
  EXPECT_EQ(E().run_text_call("common.GetCurrentRoom()"), "rm_a");
  EXPECT_EQ(E().run_text_call("common.IsInSubRoom()"), false);
  // A wrong argument is an error at the callback boundary, not a switch.
  E().guard([&] { E().run_text_call("common.GotoRoom(5)"); });
  // The guard catches the error and logs it, so the test goes on and can check that rm_b is still
  // on screen.
  EXPECT_TRUE(h->log_has("GotoRoom: the room must be a text"));
  EXPECT_EQ(screen(), "rm_b");
}

}  // namespace
}  // namespace rooms_test
