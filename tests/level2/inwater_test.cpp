// The pond's hidden-object scene on the real chapter 2: the intro of the first entry, five stages
// of the net with their lists, the house key and the win back to the yard; refused finds, re-entry
// without the intro, and a chapter load in the middle of a stage that gives the look of live play.
#include <string>
#include <vector>

#include "inwater_fixture.hpp"

namespace inwater_test {
namespace {

using engine::Json;
using game::HoInwater;
using inwatertest::Inwater;
using inwatertest::kFind;
using inwatertest::kIntro;
using inwatertest::kTurn;
using inwatertest::tasks_of;

using chaptertest::kDone;

TEST_F(Inwater, TheFirstEntryPlaysTheIntroThenEveryStageToTheHouseKey) {
  start();
  ASSERT_EQ(room_on_screen(), HoInwater::kName);
  EXPECT_EQ(record()["start"], 1);
  EXPECT_EQ(record()["stage"], Json({{"current", 1}, {"last", 5}}));
  EXPECT_TRUE(done(HoInwater::kIntroEvent));
  // The intro: the scene locked, no list yet, the first net drawn into the water.
  EXPECT_TRUE(locked());
  EXPECT_EQ(task_countdown(), 0);
  EXPECT_EQ(frame_func(HoInwater::Net(1)), "func_scene1");
  for (const std::string& task : tasks_of(1)) EXPECT_FALSE(takes_input(HoInwater::Sprite(task))) << task;
  advance(kIntro);
  EXPECT_FALSE(locked());
  EXPECT_EQ(task_countdown(), 3);
  EXPECT_EQ(frame_func(HoInwater::Net(1)), HoInwater::Loop(1));
  expect_net(1);

  for (int n = 1; n <= HoInwater::kStages; ++n) {
    SCOPED_TRACE(n);
    ASSERT_EQ(stage(), n);
    expect_net(n);
    if (n > 1) {
      EXPECT_EQ(frame_func(HoInwater::Net(n)), HoInwater::Loop(n));
    }
    for (const std::string& task : tasks_of(n)) EXPECT_TRUE(takes_input(HoInwater::Sprite(task))) << task;
    if (n < HoInwater::kStages) {
      for (const std::string& later : tasks_of(n + 1))
        EXPECT_FALSE(takes_input(HoInwater::Sprite(later))) << later << " waits for its stage";
    }
    for (const std::string& task : tasks_of(n)) {
      inwatertest::find(*h, task);
      EXPECT_FALSE(exists(HoInwater::Sprite(task))) << task;
      EXPECT_FALSE(exists(HoInwater::Shadow(task))) << task;
    }
    if (n == HoInwater::kStages) break;
    // The last find turns the stage: the next net comes in with its intro under the lock.
    advance(0.6);
    EXPECT_TRUE(locked());
    EXPECT_EQ(frame_func(HoInwater::Net(n + 1)), HoInwater::kStageList[n].intro);
    EXPECT_EQ(alpha(HoInwater::Net(n)), 0);
    advance(kTurn - 0.6);
    EXPECT_FALSE(locked());
    EXPECT_EQ(task_countdown(), static_cast<int>(tasks_of(n + 1).size()));
  }
  advance(kTurn);
  EXPECT_EQ(stage(), 6);
  EXPECT_EQ(record()["done"], 1);
  EXPECT_EQ(h->vy_global()["playedhops"]["win_inwater"], 1);
  EXPECT_EQ(h->vy_global()["nohintho"]["win_inwater"], 1);
  EXPECT_EQ(h->get("/progress/std/common/currentroom"), HoInwater::kExitRoom);
  EXPECT_FALSE(has(HoInwater::kReward)) << "the key comes with the win dialog's click";
  close_win_dialog();
  EXPECT_EQ(room_on_screen(), HoInwater::kExitRoom);
  EXPECT_TRUE(has(HoInwater::kReward));
  reload();
  EXPECT_EQ(room_on_screen(), HoInwater::kExitRoom);
  EXPECT_TRUE(has(HoInwater::kReward)) << "a chapter load hands the key over again";
}

// A later entry shows the list at once: no intro, no lock.
TEST_F(Inwater, ANextEntryShowsTheListAtOnceWithoutTheIntro) {
  start();
  advance(kIntro);
  inwatertest::find(*h, "thread");
  leave();
  come_back();
  EXPECT_FALSE(locked());
  EXPECT_EQ(task_countdown(), 2);
  EXPECT_EQ(frame_func(HoInwater::Net(1)), HoInwater::Loop(1));
  EXPECT_TRUE(takes_input(HoInwater::Sprite("ring")));
  EXPECT_FALSE(exists(HoInwater::Sprite("thread")));
}

// Only a task of the stage on screen is found, and only once; anything else changes nothing.
TEST_F(Inwater, FindsOutsideTheStageOnScreenAreRefused) {
  start();
  advance(kIntro);
  inwatertest::find(*h, "thread");
  const Json found = record()["found"];
  struct Case {
    const char* task;
    const char* log;
  };
  for (const Case& c : {Case{"candy", "'candy' cannot be found now"}, Case{"housekey", "'housekey' cannot be found now"},
                        Case{"thread", "'thread' cannot be found now"}, Case{"boot", "'boot' is no task of the scene"}}) {
    SCOPED_TRACE(c.task);
    E().modules().call(HoInwater::kName, "ItemFound", {c.task});
    EXPECT_TRUE(h->log_has(std::string("ho_inwater.ItemFound: ") + c.log));
    EXPECT_EQ(record()["found"], found);
    EXPECT_EQ(task_countdown(), 2);
  }
  // A click on a later stage's object under the net does not reach it.
  EXPECT_TRUE(exists(HoInwater::Sprite("candy")));
  EXPECT_FALSE(takes_input(HoInwater::Sprite("candy")));
}

// A damaged stage in the saved record starts the net afresh in stage 1, with one log line.
TEST_F(Inwater, ADamagedSavedStageStartsFromTheFirstStage) {
  for (const Json& stage : {Json("three"), Json({{"current", "three"}, {"last", 5}}), Json({{"current", 0}, {"last", 5}}),
                            Json({{"current", 8}, {"last", 5}}), Json({{"current", 2.5}, {"last", 5}})}) {
    SCOPED_TRACE(stage.dump());
    h = std::make_unique<harness::Harness>();
    start({{HoInwater::kIntroEvent, kDone},
           {"win_inwater", {{"done", 0}, {"start", 1}, {"stage", stage}, {"found", Json::array()}, {"unmark", Json::object()}}}});
    ASSERT_EQ(room_on_screen(), HoInwater::kName);
    EXPECT_EQ(record()["stage"], Json({{"current", 1}, {"last", 5}}));
    expect_net(1);
    EXPECT_EQ(task_countdown(), 3);
    EXPECT_TRUE(takes_input(HoInwater::Sprite("thread")));
    EXPECT_TRUE(h->log_has("win_inwater: the saved stage"));
  }
}

// The flower lies without a shadow: its find takes the flower alone.
TEST_F(Inwater, TheFlowerHasNoShadowAndItsFindTakesNothingElse) {
  Json rec = {{"done", 0}, {"start", 1}, {"stage", {{"current", 3}, {"last", 5}}}, {"found", Json::array()},
              {"unmark", Json::object()}};
  for (int n = 1; n <= 2; ++n)
    for (const std::string& t : tasks_of(n)) rec["found"].push_back({{"task", t}, {"object", HoInwater::Sprite(t)}});
  start({{HoInwater::kIntroEvent, kDone}, {"win_inwater", rec}});
  EXPECT_FALSE(exists(HoInwater::Shadow("flower")));
  const auto before = look();
  ASSERT_TRUE(click(HoInwater::Sprite("flower")));
  advance(kFind);
  auto after = look();
  for (const auto& [name, props] : before)
    if (name != HoInwater::Sprite("flower")) {
      EXPECT_TRUE(after.count(name)) << name << " is still there";
    }
  EXPECT_FALSE(after.count(HoInwater::Sprite("flower")));
  EXPECT_EQ(task_countdown(), 2);
}

// Leaving in stage 3 after one find and loading the game gives what live play left: the third
// net playing, the earlier nets hidden, the found things and their shadows gone, the panel
// counting the find; and no intro.
TEST_F(Inwater, AChapterLoadInTheThirdStageEqualsLivePlay) {
  start();
  advance(kIntro);
  inwatertest::play_stage(*h, 1);
  inwatertest::play_stage(*h, 2);
  inwatertest::find(*h, "coulomb");
  ASSERT_EQ(stage(), 3);
  const auto live = look();
  leave();
  Json vy = h->vy_global();
  vy["progress"]["std"]["common"]["currentroom"] = HoInwater::kName;
  restart_with_saved(vy);
  enter_chapter();
  ASSERT_EQ(room_on_screen(), HoInwater::kName);
  EXPECT_FALSE(locked()) << "no intro after the first entry";
  EXPECT_EQ(task_countdown(), 2);
  expect_net(3);
  EXPECT_EQ(frame_func(HoInwater::Net(3)), HoInwater::Loop(3));
  for (const char* gone : {"spr_inwater_coulomb", "spr_inwater_coulomb_shadow", "spr_inwater_thread", "spr_inwater_hook_shadow"})
    EXPECT_FALSE(exists(gone)) << gone;
  ExpectSameObjects(live, look());
}

}  // namespace
}  // namespace inwater_test
