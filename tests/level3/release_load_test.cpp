// The release entered again and continued after a chapter load: the look equals what live play
// left, the panel lists only what is left, a won or completed scene only plays its ending again,
// and a damaged record is rebuilt from its finds.
#include <string>

#include "engine/input.hpp"
#include "game/services/interface_impl.hpp"
#include "release_fixture.hpp"

namespace release_load_test {
namespace {

using engine::Json;
using game::HoRelease;
using releasetest::Release;

TEST_F(Release, LeavingAndComingBackKeepsOnlyTheGlowsOfTheFiguresLeft) {
  start();
  figure(4);
  figure(2);
  leave();
  enter(HoRelease::kName);
  ASSERT_EQ(room_on_screen(), HoRelease::kName);
  EXPECT_EQ(alpha(HoRelease::Glow(4)), 0);
  // Figures 10 and 11 glow although the panel does not offer them yet: a glow goes by the figure
  // being unfound, not by its being listed.
  for (int n : {5, 10, 11}) EXPECT_EQ(alpha(HoRelease::Glow(n)), 1) << n;
  // With 2 and 4 found ten figures are left, and the panel takes the lowest seven, so 10, 11 and
  // 12 have to wait.
  EXPECT_EQ(offered(), std::vector<int>({1, 3, 5, 6, 7, 8, 9})) << "the first seven of the figures left";
  EXPECT_FALSE(locked());
  // The two finds from before the exit must still be in the record, so this one makes three.
  figure(9);
  EXPECT_EQ(record()["found"].size(), 3u);
}

TEST_F(Release, AChapterLoadInEitherStageLooksAsLivePlayLeftIt) {
  for (int stage_at : {1, 2}) {
    SCOPED_TRACE(stage_at);
    h = std::make_unique<harness::Harness>();
    start();
    figure(4);
    figure(1);
    if (stage_at == 2) {
      // Works with figures 1 and 4 already found, since it asks the panel what it offers before
      // each tap; it also waits out the change to stage 2, so the objects can be tapped next.
      play_figures();
      object("paw");
      object("crown");
    }
    ASSERT_EQ(stage(), stage_at);
    const RoomLook live = look_of(HoRelease::kExitRoom, {HoRelease::kStage1, HoRelease::kStage2});
    restart_with_saved(saved_in(HoRelease::kName));
    enter_chapter();
    advance(1);
    ASSERT_EQ(room_on_screen(), HoRelease::kName);
    EXPECT_EQ(stage(), stage_at);
    EXPECT_FALSE(locked());
    ExpectSameLook(live, look_of(HoRelease::kExitRoom, {HoRelease::kStage1, HoRelease::kStage2}));
    if (stage_at == 1) {
      EXPECT_FALSE(exists(HoRelease::Figure(4)));
      EXPECT_FALSE(exists(HoRelease::Silhouette(4)));
      EXPECT_EQ(alpha(HoRelease::Glow(4)), 0);
    } else {
      EXPECT_FALSE(exists(HoRelease::Object("paw")));
      EXPECT_EQ(alpha(HoRelease::Picture("paw")), 1);
      EXPECT_FALSE(takes_input(HoRelease::Picture("paw")));
      EXPECT_TRUE(takes_input(HoRelease::Object("bird")));
      // Twelve objects less paw and crown.
      EXPECT_EQ(E().modules().get<game::InterfaceImpl>("interface_impl")->panels().taskpanel_countdown, 10)
          << "the panel lists only the objects left";
    }
  }
}

// The first record is done but lists no finds; the second has done 0, with everything found and
// the stage at 3, past the last one, 2. Both must lead to the ending, which also has to set the
// second one's done flag.
TEST_F(Release, AWonOrCompletedSceneOnlyPlaysItsEndingAgain) {
  for (const Json& rec : {Json({{"done", 1}, {"start", 1}, {"stage", {{"current", 3}, {"last", 2}}}}),
                          Release::Record(3, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
                                          {"bird", "fish", "dragon", "crown", "lotus", "seahorse", "butterfly",
                                           "pumpkin", "scissors", "sun", "paw", "feather"})}) {
    SCOPED_TRACE(rec.dump());
    h = std::make_unique<harness::Harness>();
    h->add_fresh_profile();
    h->vy_global()["gamemode"] = 1;
    store_events(Upto("win_release", {{"win_release", rec}}), HoRelease::kName);
    ASSERT_TRUE(h->start_level("level3"));
    bool unlocked = false, panel = false;
    // At most 100 steps of 0.05 s, so five seconds; steps this short let even a brief opening for
    // input show up.
    for (int i = 0; i < 100 && room_on_screen() != HoRelease::kExitRoom; ++i) {
      advance(0.05);
      // The room lock, then the switch itself, keep the way out from taking a click.
      if (room_on_screen() == HoRelease::kName && E().input().click(HoRelease::kGate)) unlocked = true;
      // Any offered figure would mean stage 1 is in play again, a clickable bird stage 2.
      if (!offered().empty() || takes_input(HoRelease::Object("bird"))) panel = true;
    }
    EXPECT_FALSE(unlocked) << "the entry takes no input before it goes back";
    EXPECT_FALSE(panel) << "nothing is to be found again";
    EXPECT_EQ(room_on_screen(), HoRelease::kExitRoom);
    EXPECT_TRUE(done("win_release"));
    EXPECT_EQ(h->get("/global_task_first"), HoRelease::kGlobalTask);
  }
}

TEST_F(Release, ADamagedRecordIsCheckedWhereItIsRead) {
  struct Case {
    Json state, glows;
  };
  // The state comes as text, as a short array and at full length with a 7 in it; the glows come
  // with a repeated 4 and the non-glowing 7, as text, and as an array holding text.
  for (const Case& c : {Case{Json("broken"), Json({4, 4, 7})}, Case{Json::array({1, 2}), Json("x")},
                        Case{Json::array({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7}), Json::array({Json("4")})}}) {
    SCOPED_TRACE(c.state.dump() + " " + c.glows.dump());
    h = std::make_unique<harness::Harness>();
    Json rec = Release::Record(2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {"fish"});
    rec["state"] = c.state;
    rec["state_1"] = c.glows;
    start({{"win_release", rec}});
    advance(0.5);
    EXPECT_EQ(stage(), 2);
    EXPECT_FALSE(locked());
    // Fish is second in task order, hence the 1 at index 1.
    EXPECT_EQ(record()["state"], Json({0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})) << "rebuilt from the finds";
    EXPECT_EQ(record()["state_1"], Json({4, 5, 10, 11}));
    EXPECT_EQ(alpha(HoRelease::Picture("fish")), 1);
    EXPECT_TRUE(takes_input(HoRelease::Object("bird")));
    object("bird");
    // Bird is first in that order, so a new find must land at index 0 of the rebuilt array.
    EXPECT_EQ(record()["state"][0], 1);
  }
}

}  // namespace
}  // namespace release_load_test
