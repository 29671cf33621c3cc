// The release in the story: the figures on the item panel with the glows of the four glowing
// ones, the transition under the room lock, the objects on the task panel, and the ending that
// holds the room lock until it has asked for the switch back into the yard.
#include <cmath>
#include <string>

#include "engine/input.hpp"
#include "release_fixture.hpp"

namespace release_test {
namespace {

using engine::Json;
using game::HoRelease;
using releasetest::Release;

TEST_F(Release, TheFiguresThenTheObjectsAreFoundAndTheEndingGoesBackToTheYard) {
  start();
  EXPECT_EQ(record()["start"], 1);
  EXPECT_EQ(record()["stage"], Json({{"current", 1}, {"last", 2}}));
  EXPECT_EQ(record()["state"], Json({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(record()["state_1"], Json::array());
  EXPECT_TRUE(sound_plays("assets/levels/level3/audio/env/aud_ho_release_env"));
  EXPECT_EQ(alpha(HoRelease::kStage1), 1);
  EXPECT_EQ(alpha(HoRelease::kStage2), 0);
  for (int n : HoRelease::kGlowing) EXPECT_EQ(alpha(HoRelease::Glow(n)), 1) << n;
  // The panel offers the first seven figures.
  EXPECT_EQ(offered(), std::vector<int>({1, 2, 3, 4, 5, 6, 7}));

  figure(5);
  EXPECT_EQ(record()["state_1"], Json({5}));
  EXPECT_EQ(alpha(HoRelease::Glow(5)), 0);
  EXPECT_EQ(alpha(HoRelease::Glow(4)), 1);
  EXPECT_FALSE(exists(HoRelease::Figure(5))) << "the figure has flown to its silhouette";
  EXPECT_EQ(record()["found"][0], Json({{"item", "itm_release_figure5"}, {"object", "spr_release_figure5"}}));
  EXPECT_EQ(offered(), std::vector<int>({1, 2, 3, 4, 6, 7, 8})) << "the next figure comes onto the panel";
  figure(4);
  EXPECT_EQ(record()["state_1"], Json({5, 4}));

  play_figures();
  ASSERT_EQ(stage(), 2);
  EXPECT_FALSE(locked());
  EXPECT_EQ(record()["state_1"], Json({5, 4, 10, 11}));
  EXPECT_EQ(alpha(HoRelease::kStage1), 0);
  EXPECT_EQ(alpha(HoRelease::kStage2), 1);
  EXPECT_EQ(alpha(HoRelease::kChange), 0);
  EXPECT_EQ(prop(HoRelease::kChange, "frame_func"), "");
  for (const char* name : HoRelease::kTaskNames) EXPECT_TRUE(takes_input(HoRelease::Object(name))) << name;

  object("lotus");
  EXPECT_EQ(record()["state"][4], 1);
  EXPECT_EQ(alpha(HoRelease::Picture("lotus")), 1);
  EXPECT_FALSE(takes_input(HoRelease::Picture("lotus")));
  EXPECT_TRUE(takes_input(HoRelease::Picture("bird")));
  EXPECT_EQ(alpha(HoRelease::Picture("bird")), 0);

  // The last object: the ending keeps the room lock from the win to the switch.
  for (const char* name : HoRelease::kTaskNames)
    if (std::string(name) != "lotus") tap(HoRelease::Object(name), std::string(name) == "feather" ? 0.05 : 1.5);
  for (int i = 0; i < 60 && !done("win_release"); ++i) advance(0.05);
  ASSERT_TRUE(done("win_release"));
  EXPECT_EQ(record()["state"], Json({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
  bool animated = false;
  for (int i = 0; i < 80 && room_on_screen() == HoRelease::kName; ++i) {
    if (alpha(HoRelease::kWinAnim) == 1 && !animated) {
      animated = true;
      EXPECT_TRUE(locked()) << "the room lock holds during the win animation";
    }
    // The room lock, then the switch itself, keep the way out from taking a click.
    EXPECT_FALSE(E().input().click(HoRelease::kGate)) << "the way out takes no click during the ending";
    advance(0.05);
  }
  EXPECT_TRUE(animated);
  advance(2);
  EXPECT_EQ(room_on_screen(), HoRelease::kExitRoom);
  EXPECT_EQ(stage(), 3);
  EXPECT_EQ(h->vy_global()["playedhops"]["win_release"], 1);
  EXPECT_EQ(h->vy_global()["nohintho"]["win_release"], 1);
  EXPECT_EQ(h->get("/global_task_first"), HoRelease::kGlobalTask);
}

TEST_F(Release, TheTransitionPlaysOnceUnderTheLockBeforeTheObjectsTakeInput) {
  start();
  for (int i = 0; i < 11; ++i) figure(offered().front());
  ASSERT_EQ(offered().size(), 1u);
  tap(HoRelease::Figure(offered().front()), 0.05);
  bool saw_lock = false;
  for (int i = 0; i < 100 && stage() == 1; ++i) advance(0.05);
  ASSERT_EQ(stage(), 2);
  for (int i = 0; i < 40 && alpha(HoRelease::kChange) < 1; ++i) advance(0.05);
  ASSERT_EQ(alpha(HoRelease::kChange), 1);
  EXPECT_TRUE(sound_plays("assets/levels/level3/audio/sfx/aud_ho_release_magic"));
  while (alpha(HoRelease::kChange) == 1) {
    saw_lock = saw_lock || locked();
    EXPECT_TRUE(locked());
    EXPECT_FALSE(takes_input(HoRelease::kStage2));
    EXPECT_FALSE(E().input().click(HoRelease::Object("bird")));
    advance(0.05);
  }
  EXPECT_TRUE(saw_lock);
  EXPECT_FALSE(locked());
  EXPECT_TRUE(takes_input(HoRelease::Object("bird")));
  EXPECT_EQ(record()["found"].size(), 12u) << "no object was found under the lock";
}

TEST_F(Release, RefusedFindsChangeNothing) {
  start();
  const Json before = record();
  for (const char* call : {"ho_release.FigureFind(0)", "ho_release.FigureFind(13)", "ho_release.FigureFind(9)",
                           "ho_release.ItemFound('bird')", "ho_release.ItemFound('nothing')"}) {
    SCOPED_TRACE(call);
    E().run_text_call(call);
    advance(0.5);
    EXPECT_EQ(record(), before);
    EXPECT_FALSE(locked());
  }
  // A figure found twice counts once.
  E().run_text_call("ho_release.FigureFind(4)");
  E().run_text_call("ho_release.FigureFind(4)");
  advance(1.5);
  EXPECT_EQ(record()["found"].size(), 1u);
  EXPECT_EQ(record()["state_1"], Json({4}));
}

// The developer's skip ends the scene from its first stage: the ending and the yard.
TEST_F(Release, TheDevelopersSkipEndsTheSceneFromAnyStage) {
  start();
  figure(1);
  E().modules().call("common_impl", "DialogHo_Show", {Json(true)});
  EXPECT_TRUE(locked());
  EXPECT_EQ(alpha(HoRelease::kStage1), 0);
  for (const char* name : HoRelease::kTaskNames) EXPECT_LE(alpha(HoRelease::Picture(name)), 0) << name;
  // A second start while the ending runs changes nothing of it.
  advance(1);
  const double at = frame(HoRelease::kWinAnim);
  EXPECT_GT(at, 0);
  E().run_text_call("ho_release.win()");
  advance(0.1);
  EXPECT_GT(frame(HoRelease::kWinAnim), at);
  advance(3);
  EXPECT_EQ(room_on_screen(), HoRelease::kExitRoom);
  EXPECT_TRUE(done("win_release"));
}

// The yard's hint reaches the scene only once the amulet's use, which opens its gate, is done.
TEST_F(Release, TheYardsHintWaitsForTheAmuletsUse) {
  continue_in(DoneBefore("use_protectiveamulet"), HoRelease::kExitRoom);
  ASSERT_EQ(room_on_screen(), HoRelease::kExitRoom);
  EXPECT_NE(hint_event(), "win_release");
  h = std::make_unique<harness::Harness>();
  continue_in(DoneBefore("win_release"), HoRelease::kExitRoom);
  EXPECT_EQ(hint_event(), "win_release");
  EXPECT_EQ(hint_target(), HoRelease::kHostGate);
}

// The hint button inside the scene shows a figure the panel offers, later an object left.
TEST_F(Release, TheHintInTheSceneShowsWhatIsLeftToFind) {
  const auto ring_on = [this](const std::string& target) {
    const std::string ring = "fx_hint_place_ho_release_2";
    if (!exists(ring) || !exists(target)) return false;
    const engine::Point a = E().scene().field_position(ring), b = E().scene().field_position(target);
    return std::abs(a.x - b.x) < 0.5 && std::abs(a.y - b.y) < 0.5;
  };
  start();
  figure(1);
  E().modules().call("common_impl", "ButtonHint_Click", {true});
  bool on_figure = false;
  for (int n : offered()) on_figure = on_figure || ring_on(HoRelease::Figure(n));
  EXPECT_TRUE(on_figure);
  EXPECT_EQ(record()["is_hint"], 1);
  advance(4);
  play_figures();
  ASSERT_EQ(stage(), 2);
  object("bird");
  advance(30);
  E().modules().call("common_impl", "ButtonHint_Click", {true});
  bool on_object = false;
  for (const char* name : HoRelease::kTaskNames)
    if (std::string(name) != "bird") on_object = on_object || ring_on(HoRelease::Object(name));
  EXPECT_TRUE(on_object);
}

}  // namespace
}  // namespace release_test
