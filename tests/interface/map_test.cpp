// The map of rooms: room states and marks, travel, the level pause, closing, and the
// collectables counted per room. The map button: its hover reversal and the map tutorial.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/input.hpp"
#include "engine/media.hpp"
#include "engine/profiles.hpp"
#include "engine/services.hpp"
#include "engine/timers.hpp"
#include "game/services/int_button_map_impl.hpp"
#include "game/services/int_map_impl.hpp"
#include "game/services/interface_impl.hpp"
#include "game/services/collectables.hpp"
#include "game/services/common_impl.hpp"
#include "game/services/texts.hpp"
#include "game/core/common.hpp"
#include "game/widgets/int_map.hpp"
#include "game/widgets/int_tutorial.hpp"
#include "game/core/room.hpp"
#include "harness/chapter_harness.hpp"
#include "harness/fixture_chapter.hpp"
#include "harness/harness.hpp"

namespace map_test {
namespace {

using game::MapRoomRecord;

// A started chapter with three rooms, a scene and a fresh profile. The room records are written by
// hand, so the tests know each count from the start.
struct Map : ::testing::Test {
  void SetUp() override {
    fixture::ChapterPlan plan;
    plan.rooms = {"rm_onhighway", "rm_street", "rm_courtyard"};
    plan.start_room = "rm_onhighway";
    plan.subscriptions.clear();
    plan.ho_scene = true;
    plan.events = {"clk_readnotebook", "get_newbelt", "tutor_3"};
    plan.widgets = true;
    h = std::make_unique<harness::Harness>(fixture::chapter_options(plan));
    h->add_fresh_profile();
    h->start_level("level1");
    h->advance(1.2);
    auto& g = *E().modules().get<game::Common>("common")->runtime().ctx->game;
    // A record holds, in order: open, tasks done, open tasks, blocked, collectables. The street
    // thus starts closed with two tasks and two collectables.
    g.map_rooms = {{"rm_onhighway", {1, 0, 99, 0, 0}}, {"rm_street", {0, 0, 2, 0, 2}}, {"rm_courtyard", {0, 0, 1, 0, 0}}};
    // The map's rooms are created after the records have been replaced, so that they are built for
    // these three rooms. Only the start room is opened here; a test opens the others it needs.
    look().CreateRooms("level1");
    look().OpenRoom("rm_onhighway");
  }
  engine::Engine& E() { return h->engine(); }
  engine::Scene& scene() { return E().scene(); }
  game::IntMap& map() { return *E().modules().get<game::IntMap>("int_map"); }
  game::IntMapImpl& look() { return *E().modules().get<game::IntMapImpl>("int_map_impl"); }
  game::CommonImpl& impl() { return *E().modules().get<game::CommonImpl>("common_impl"); }
  // Returns the live records, not a copy: what a test writes here is what the map reads. Indexing
  // with an unknown room would add an empty record.
  std::map<std::string, MapRoomRecord, std::less<>>& rooms() {
    return E().modules().get<game::Common>("common")->runtime().ctx->game->map_rooms;
  }
  std::string room() { return E().modules().get<game::Room>("room")->GetCurrent(); }
  double num(const std::string& o, engine::Prop p) { return scene().num(scene().find(o), p); }
  // Shows the map and lets its opening motion pass, so that a test meets it in its settled state.
  void open() {
    map().Show();
    h->advance(0.4);
  }
  // A press and release on a room of the map.
  void release(const std::string& r) {
    const std::string pic = "spr_int_map_" + r;
    // Calls the picture's release handler directly. No press comes first and no hit test is made,
    // so the press timer plays no part in tests that use this.
    scene().handler(scene().find(pic), engine::on::Up)->fn(engine::InputEvent{"up", pic, {}, ""});
  }

  std::unique_ptr<harness::Harness> h;
};

TEST_F(Map, RoomsShowTheirStateAndTheMarksFollowTheGameMode) {
  struct Case {
    const char* what;
    // The street's record, replaced as a whole in each round, so nothing carries over from the
    // case before.
    MapRoomRecord rec;
    int gamemode;
    std::string task_picture;  // empty: the state icon is transparent
    double colour;
    bool collect_mark;
  };
  const std::string p = "assets/interface/resources/map/";
  // The blocked icon shows in mode 2 as well, while the check and the collectables mark appear
  // here only in mode 0. A room that was never opened has no collectables mark, though two are
  // left in it.
  const std::vector<Case> cases = {
      {"never opened", {0, 0, 2, 0, 2}, 0, p + "unknown", 1, false},
      {"blocked, greyed", {1, 0, 2, 1, 0}, 2, p + "blocked", 0.5, false},
      {"tasks done in casual mode", {1, 1, 0, 0, 0}, 0, p + "check", 1, false},
      {"tasks done in hardcore mode", {1, 1, 0, 0, 0}, 2, "", 1, false},
      {"collectables left, none found", {1, 1, 0, 0, 2}, 0, p + "check", 1, true},
      {"collectables left, marks off", {1, 1, 0, 0, 2}, 1, "", 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Record and mode are changed while the map is closed; opening it must bring the pictures up
    // to date.
    rooms()["rm_street"] = c.rec;
    h->vy_global()["gamemode"] = c.gamemode;
    open();
    const std::string task = "spr_int_map_rm_street_task";
    EXPECT_EQ(num(task, engine::Prop::Alpha), c.task_picture.empty() ? 0 : 1);
    if (!c.task_picture.empty()) {
      EXPECT_EQ(scene().get_prop(task, "picture"), c.task_picture);
    }
    // The room picture is checked only for open rooms. A blocked one is drawn at half colour, 0.5.
    if (c.rec.open) {
      EXPECT_EQ(num("spr_int_map_rm_street_unlock", engine::Prop::R), c.colour);
    }
    EXPECT_EQ(num("spr_int_map_rm_street_collect", engine::Prop::Alpha), c.collect_mark ? 1 : 0);
    map().Close();
    h->advance(0.4);
  }
}

TEST_F(Map, TheRecordOperationsKeepTheirRules) {
  // The courtyard starts with one open task, so this call takes the count from 1 to 0 and marks
  // the room as done.
  look().DecreaseRoomTasks("rm_courtyard");
  EXPECT_EQ(rooms()["rm_courtyard"].tasks_done, 1);
  look().DecreaseRoomTasks("rm_courtyard");  // below 0: stays done
  EXPECT_EQ(rooms()["rm_courtyard"].open_tasks, -1);
  EXPECT_EQ(rooms()["rm_courtyard"].tasks_done, 1);
  // Five of 99 tasks leave 94, so the room must not count as done.
  for (int i = 0; i < 5; ++i) look().DecreaseRoomTasks("rm_onhighway");
  EXPECT_EQ(rooms()["rm_onhighway"].tasks_done, 0);  // 99 never reaches 0 here
  look().OpenRoom("rm_street");
  look().BlockRoom("rm_street");
  EXPECT_EQ(rooms()["rm_street"].blocked, 1);
  // Opening a blocked room lifts the block and leaves it open; there is no separate call for that
  // here.
  look().OpenRoom("rm_street");
  EXPECT_EQ(rooms()["rm_street"].blocked, 0);
  EXPECT_EQ(rooms()["rm_street"].open, 1);
}

TEST_F(Map, OneClickTravelsAndGreyedOrBlockedRoomsRefuse) {
  look().OpenRoom("rm_street");
  look().OpenRoom("rm_courtyard");
  // Blocked after it was opened, so the refusal comes from the block and not from a room that was
  // never open.
  look().BlockRoom("rm_courtyard");
  struct Case {
    const char* click;
    bool closes;
    std::string room_after;
  };
  // The order matters because the room carries over between rounds. Travelling to the street comes
  // last, as the two cases before it expect to be on the highway.
  const std::vector<Case> cases = {
      {"rm_courtyard", false, "rm_onhighway"},  // blocked
      {"rm_onhighway", true, "rm_onhighway"},   // the current room: no switch
      {"rm_street", true, "rm_street"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.click);
    open();
    ASSERT_TRUE(E().display().level_paused());
    release(c.click);
    // Long enough for the map to close and, in the last case, for the room switch to finish.
    h->advance(1.5);
    EXPECT_EQ(map().open(), !c.closes);
    EXPECT_EQ(room(), c.room_after);
    // A refused click leaves the map open, so it is closed by hand; the next round must start from
    // a closed map.
    if (map().open()) {
      map().Close();
      h->advance(0.4);
    }
    // However the map was closed, by a click or by hand, the level must run again afterwards.
    EXPECT_FALSE(E().display().level_paused());
  }
}

// The press timer runs from a press on a room to its release, wherever that release lands.
TEST_F(Map, AReleaseOnARoomThatRefusesEndsThePress) {
  look().OpenRoom("rm_street");
  look().OpenRoom("rm_courtyard");
  look().BlockRoom("rm_courtyard");  // opened first: its press handler stays
  struct Case {
    const char* pressed;
    const char* released;
  };
  // The second case presses one room and releases on another. The release then arrives at a room
  // that never saw the press, yet the timer and the highlight of the pressed room must still end.
  const Case cases[] = {{"rm_courtyard", "rm_courtyard"}, {"rm_street", "rm_courtyard"}};
  // With both rooms open and blocked, no release in this test can lead to travel.
  look().BlockRoom("rm_street");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pressed) + " released on " + c.released);
    open();
    // Takes the middle of the room's picture in field coordinates, so press and release go through
    // the engine's real input and its hit test, unlike `release` above.
    const auto centre = [&](const char* r) {
      const engine::Rect b = scene().field_bounds(scene().find(std::string("spr_int_map_") + r));
      return engine::Point{b.x + b.w / 2, b.y + b.h / 2};
    };
    E().input().press(centre(c.pressed));
    ASSERT_TRUE(E().timers().playing(game::IntMapImpl::kPressTimer));
    h->advance(0.5);
    // Holding for half a second brings up the highlight of the pressed room. Without this check,
    // the zero after the release could pass for a highlight that never appeared.
    EXPECT_GT(num(std::string("spr_int_map_") + c.pressed + "_focus", engine::Prop::Alpha), 0);
    E().input().release(centre(c.released));
    // Checked before any time passes: the release itself stops the timer, while the highlight is
    // given half a second to fade.
    EXPECT_FALSE(E().timers().playing(game::IntMapImpl::kPressTimer));
    h->advance(0.5);
    EXPECT_DOUBLE_EQ(num(std::string("spr_int_map_") + c.pressed + "_focus", engine::Prop::Alpha), 0);
    EXPECT_TRUE(map().open()) << "a refusing room keeps the map open";
    map().Close();
    h->advance(0.4);
  }
}

TEST_F(Map, FromInsideASceneTheHostRoomClosesTheMapAndAnotherRoomTravels) {
  look().OpenRoom("rm_street");
  // The scene belongs to the highway. The map therefore marks the highway as the player's place,
  // although the current room is the scene.
  E().modules().get<game::Common>("common")->GotoRoom("ho_fxshelf");
  h->advance(1.2);
  ASSERT_EQ(room(), "ho_fxshelf");
  open();
  EXPECT_EQ(scene().parent_of("spr_int_map_here"), "obj_int_map_rm_onhighway");
  // Clicking the host room counts as clicking the current one: the map closes and the player stays
  // in the scene.
  release("rm_onhighway");
  h->advance(1.2);
  EXPECT_FALSE(map().open());
  EXPECT_EQ(room(), "ho_fxshelf");
  open();
  release("rm_street");
  h->advance(1.2);
  EXPECT_EQ(room(), "rm_street");
}

TEST_F(Map, ClosingAMapThatIsNotOpenChangesNothing) {
  E().display().set_level_paused(true);  // held by someone else, the options dialog say
  // The map is hidden and does not own the pause, so Close must leave the pause in place and the
  // state unchanged.
  map().Close();
  h->advance(0.4);
  EXPECT_TRUE(E().display().level_paused());
  EXPECT_EQ(map().state(), game::IntMap::State::Hidden);
  // Leaving for a bonus room closes the map through the room switch and once more itself.
  E().display().set_level_paused(false);
  open();
  look().GotoAchievements();
  h->advance(0.2);
  // By now the map has begun to leave and someone else pauses the level. If a later second close
  // acted again, it would release this pause during the following second.
  E().display().set_level_paused(true);
  h->advance(1.0);
  EXPECT_TRUE(E().display().level_paused());
}

TEST_F(Map, TheCollectablesMarkClearsWhenTheRoomsFigurinesAreFound) {
  look().OpenRoom("rm_street");
  for (const char* f : {"spr_col_figurine_3", "spr_col_figurine_4"}) scene().create(f, engine::Kind::Picture, "rm_street");
  // Figurine 3 is entered as already found, so the chapter start counts it for the street and the
  // room begins at 1 of 2.
  h->vy_global()["collectable"] = engine::Json::array({engine::Json{{"num", 3}, {"first_appearance", true}}});
  impl().collectables().RemoveCollectable();  // as the chapter start
  EXPECT_EQ(h->vy_global()["collect_found"]["rm_street"], 1);
  open();
  // One of the two collectables in the street's record is found, so the mark still shows.
  EXPECT_EQ(num("spr_int_map_rm_street_collect", engine::Prop::Alpha), 1);
  map().Close();
  h->advance(0.4);
  // The second find makes it 2 of 2. The time that follows lets the pickup finish before the map
  // is opened again.
  impl().collectables().GetCollectable(4);
  h->advance(1.5);
  open();
  EXPECT_EQ(num("spr_int_map_rm_street_collect", engine::Prop::Alpha), 0);
}

TEST_F(Map, TheCollectablesMarkCountsTheRoomsEyesAndMorphsToo) {
  look().OpenRoom("rm_street");
  // The record's total must match the three objects created below, since the mark clears when the
  // found count reaches it.
  rooms()["rm_street"].collectables = 3;
  for (const char* o : {"spr_col_figurine_3", "spr_col_eye_2", "obj_bonus_2"}) scene().create(o, engine::Kind::Picture, "rm_street");
  // Morph 2 was taken in an earlier run: the chapter start counts it, then takes it away.
  h->vy_global()["bonus"][1] = 1;
  auto* glue = E().modules().get<game::InterfaceImpl>("interface_impl");
  impl().collectables().RemoveCollectable();
  // Takes the morph out of the scene and must still credit it to the street: the count of 1 below
  // comes from this object, which the player can no longer pick up.
  E().guard([&] { glue->RemoveFlowersTotal(); });
  EXPECT_FALSE(scene().exists("obj_bonus_2"));
  EXPECT_EQ(h->vy_global()["collect_found"]["rm_street"], 1);
  impl().collectables().GetCollectable(3);
  h->advance(1.5);
  EXPECT_EQ(h->vy_global()["collect_found"]["rm_street"], 2);
  open();
  // At 2 of 3 the mark stays. Counting figurines alone, or leaving out the earlier morph, would
  // give a different number here.
  EXPECT_EQ(num("spr_int_map_rm_street_collect", engine::Prop::Alpha), 1);
  map().Close();
  h->advance(0.4);
  // Brings the count from 2 to 3, equal to the record's total, so the mark is gone at the next
  // opening.
  E().guard([&] { glue->GetBonus(2, 1, 2); });
  h->advance(1.5);
  EXPECT_EQ(h->vy_global()["collect_found"]["rm_street"], 3);
  open();
  EXPECT_EQ(num("spr_int_map_rm_street_collect", engine::Prop::Alpha), 0);
}

// The offer needs the notebook read, the belt not yet taken and the player staying in the chapter.
// Each of the last three cases breaks just one of these conditions.
TEST_F(Map, ClosingOnTheHighwayOffersTheBeltTutorialOnlyBetweenNotebookAndBelt) {
  struct Case {
    const char* what;
    int notebook, belt;
    bool leaving_for_bonus_room;
    bool shown;
  };
  const std::vector<Case> cases = {
      {"after the notebook", 1, 0, false, true},
      {"before the notebook", 0, 0, false, false},
      {"the belt already taken", 1, 1, false, false},
      {"leaving for a bonus room", 1, 0, true, false},
  };
  // Returns a reference into the saved progress, so assigning to the result sets the event. The
  // return type is spelled out because a plain `auto` would return a copy.
  auto done = [this](const char* ev) -> engine::Json& { return h->vy_global()["progress"]["std"][ev]["done"]; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    done("clk_readnotebook") = c.notebook;
    done("get_newbelt") = c.belt;
    // Cleared in each round, so a tutorial shown earlier does not influence the next case.
    done("tutor_3") = 0;
    open();
    // The flag is raised only around the closing and lowered again afterwards, so the later rounds
    // are not taken for a departure.
    impl().go_acievements = c.leaving_for_bonus_room;
    look().CloseLd();
    h->advance(0.4);
    impl().go_acievements = false;
    auto* box = E().modules().get<game::IntTutorial>(game::IntTutorial::kObject);
    ASSERT_EQ(box->IsActive(), c.shown);
    if (!c.shown) continue;
    EXPECT_EQ(impl().texts().tutorial.current, "tutor_3");
    EXPECT_EQ(box->arrow_count(), 1);
    // Lets the box finish appearing before it is hidden, then gives it a second to go, so the next
    // round does not find it still active.
    h->advance(0.5);
    box->Hide();
    h->advance(1.0);
  }
}

// The map button in a chapter whose first map tutorial can be offered.
struct MapButton : ::testing::Test {
  using Look = game::IntButtonMapImpl;
  void SetUp() override {
    fixture::ChapterPlan plan;
    plan.rooms = {"rm_onhighway", "rm_street"};
    plan.start_room = "rm_onhighway";
    plan.events = {"tutor_10", "opn_maptutor", "tutor_16"};
    plan.subscriptions.clear();
    plan.widgets = true;
    h = std::make_unique<harness::Harness>(fixture::chapter_options(plan));
    h->add_fresh_profile();
    h->start_level("level1");
    h->advance(1.2);
    look().MapSetActive(std::nullopt);
  }
  engine::Engine& E() { return h->engine(); }
  engine::Scene& scene() { return E().scene(); }
  Look& look() { return *E().modules().get<Look>(Look::kObject); }
  game::CommonImpl& impl() { return *E().modules().get<game::CommonImpl>("common_impl"); }
  game::IntMap& map() { return *E().modules().get<game::IntMap>("int_map"); }
  // A sound playing and not fading out; `now`: started at this instant.
  bool sounding(const char* path, bool now = false) {
    // The start time is compared exactly with the clock. That works only while no time has been
    // advanced since the sound began, so `now` is for checks made right after the call.
    for (const auto& s : E().sound().playing())
      if (s.path == path && !s.stopping && (!now || s.started == E().clock().now())) return true;
    return false;
  }
  // A reference to the event's saved state: tests both set and read it through this.
  engine::Json& event(const char* ev) { return h->vy_global()["progress"]["std"][ev]["done"]; }
  std::unique_ptr<harness::Harness> h;
};

// The second animation starts at the last frame minus the frame the first one reached. The numbers
// fit 25 frames a second: 0.72 s reaches frame 18 and 25 - 18 = 7, while 0.2 s reaches frame 5 and
// 25 - 5 = 20.
TEST_F(MapButton, AHoverReversedMidwayGoesBackFromTheMirroredFrame) {
  struct Case {
    const char* what;
    bool enter_first;     // true: unfold, then leave; false: fold, then enter
    double run;           // seconds the first animation runs (<0: no first animation)
    int start;            // frame the second animation starts from
    // Starting at frame 7 most of the motion is still to come and its sound plays; starting at
    // frame 20 only a short rest is left and it stays silent.
    bool second_sound;    // the second animation's sound plays
  };
  const std::vector<Case> cases = {
      {"leave with nothing running: the whole fold", true, -1, 0, true},
      {"leave after most of the unfold", true, 0.72, 7, true},
      {"leave early in the unfold", true, 0.2, 20, false},
      {"enter after most of the fold", false, 0.72, 7, true},
      {"enter early in the fold", false, 0.2, 20, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Puts the button in its idle state by hand, and the wait lets earlier sounds and motions end,
    // so a round does not reverse something left by the one before.
    look().STATE = 0;
    h->advance(1.5);  // whatever ran before has ended
    ASSERT_EQ(look().STATE, 0);
    if (c.run >= 0) {
      if (c.enter_first) look().MouseEnterAnim();
      else look().MouseLeaveAnim();
      h->advance(c.run);
    }
    // Entering unfolds and leaving folds, so the names of both animations and of both sounds
    // follow from which motion comes first.
    const char* second = c.enter_first ? Look::kFold : Look::kUnfold;
    const char* first = c.enter_first ? Look::kUnfold : Look::kFold;
    const char* first_sound = c.enter_first ? Look::kUnfoldSound : Look::kFoldSound;
    const char* second_sound = c.enter_first ? Look::kFoldSound : Look::kUnfoldSound;
    if (c.enter_first) look().MouseLeaveAnim();
    else look().MouseEnterAnim();
    // State 1 is unfolding, 2 is folding and 0 is idle. It must name the new motion at once,
    // without waiting for the old one to end.
    EXPECT_EQ(look().STATE, c.enter_first ? 2 : 1);
    EXPECT_EQ(look().frame_of(second), c.start);
    // The running animation hangs under the button and the other is taken off it, so the two are
    // never drawn there together.
    EXPECT_EQ(scene().parent_of(second), Look::kButton);
    EXPECT_NE(scene().parent_of(first), Look::kButton);
    EXPECT_EQ(sounding(second_sound, true), c.second_sound);
    EXPECT_FALSE(sounding(first_sound));  // a reversed motion fades its sound out
    h->advance(1.1);
    EXPECT_EQ(look().STATE, 0);
    EXPECT_EQ(look().frame_of(second), Look::kFrames - 1);  // ended on its last frame
  }
}

// The click must find tutor_10 done, opn_maptutor not done and the first chapter in the progress.
// The mode then decides whether the tutorial is shown or merely recorded.
TEST_F(MapButton, TheFirstClickAfterTutorTenOffersTheMapTutorialOnce) {
  struct Case {
    const char* what;
    const char* chapter;
    int tutor_10;
    int opened_before;
    int gamemode;
    bool shown;
    bool marked;  // opn_maptutor done after the click
  };
  const std::vector<Case> cases = {
      {"offered", "level1", 1, 0, 0, true, true},
      {"before tutor_10", "level1", 0, 0, 0, false, false},
      {"already offered", "level1", 1, 1, 0, false, true},
      {"another chapter", "level2", 1, 0, 0, false, false},
      {"tutorials off: marked, not shown", "level1", 1, 0, 2, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Only the chapter in the saved progress changes; the running level stays level1. The
    // condition is therefore read from the progress.
    h->vy_global()["progress"]["std"]["common"]["chapter"] = c.chapter;
    h->vy_global()["gamemode"] = c.gamemode;
    event("tutor_10") = c.tutor_10;
    event("opn_maptutor") = c.opened_before;
    event("tutor_16") = 0;
    // The current tutorial's name stays from the round before, so without clearing it a case that
    // shows nothing would still find tutor_16.
    impl().texts().tutorial.current.clear();
    ASSERT_TRUE(h->click(Look::kButton));
    EXPECT_TRUE(look().in_map);
    EXPECT_EQ(impl().texts().tutorial.current == "tutor_16", c.shown);
    EXPECT_EQ(event("opn_maptutor") == 1, c.marked);
    // Marked but not shown has two causes. With tutorials off, the click also records tutor_16 as
    // done; when the offer was made earlier, the click changes nothing and tutor_16 stays 0.
    if (c.marked && !c.shown) {
      EXPECT_EQ(event("tutor_16") == 1, c.gamemode != 0);
    }
    h->advance(0.4);
    EXPECT_TRUE(map().open());
    // The pointer is moved off the button by hand, since the click left it hovering, and then the
    // map is closed through its look.
    look().MouseLeaveAnim();
    E().modules().call("int_map_impl", "CloseLd");
    h->advance(0.4);
    // Set by the click and cleared when the map closes, so it spans the whole visit to the map.
    EXPECT_FALSE(look().in_map);
    auto* box = E().modules().get<game::IntTutorial>(game::IntTutorial::kObject);
    // The box is checked after the map has closed: a tutorial chosen at the click must still be
    // there then.
    ASSERT_EQ(box->IsActive(), c.shown);
    if (c.shown) {
      box->Hide();
      h->advance(1.0);
    }
  }
}

}  // namespace
}  // namespace map_test
