// The release replayed from the extras room under "secret": every run starts at stage 1 from the
// start look (all figures and silhouettes, the four glows, Karen and the sheriff, the win
// animation hidden), its ending marks only the replay's record and shows the result window, and
// the story's records stay as they were.
#include <string>

#include "game/content/chapter3/ho_release/ho_release.hpp"
#include "game/widgets/int_dialog_secretroom.hpp"
#include "level3/release_fixture.hpp"
#include "menu/extras_fixture.hpp"

namespace release_replay_test {
namespace {

using engine::Json;
using game::HoRelease;

constexpr int kPage = 9;

// The accessors go to the live global state on each call, so a check after a step sees what that
// step wrote under "secret".
struct ReleaseReplay : extrastest::ExtrasRoom {
  Json& record() { return h->vy_global()["progress"]["secret"]["win_release"]; }
  // Gives 0 when the record has no "current", which matches no stage the test expects.
  int stage() { return record()["stage"].value("current", 0); }
  double num(const std::string& o, const char* p) { return scene().get_prop(o, p).get<double>(); }
};

TEST_F(ReleaseReplay, EachRunStartsFromTheStartLookAndEndsInTheResultWindow) {
  Enter([](Json& vy) {
    vy["gamemode"] = 1;
    // The story is seeded as already won, with stage 3, all twelve state flags set and the four
    // glowing figures in state_1. A run that read this record instead of its own would fail the
    // checks for stage 1, zeroed state and lit glows.
    vy["playedhops"]["win_release"] = 1;
    vy["progress"]["std"]["win_release"] = {{"done", 1}, {"start", 1}, {"stage", {{"current", 3}, {"last", 2}}},
                                            {"state", Json({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1})},
                                            {"state_1", Json({4, 5, 10, 11})}};
  });
  // A copy, not a reference, taken after entry so that only changes made by the replays count.
  const Json story_before = h->vy_global()["progress"]["std"];
  // The second run finds the record the first one left, with done 1 and stage past 1, so it shows
  // that starting again resets it.
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    play_from_its_page("ho", kPage);
    ASSERT_EQ(room(), HoRelease::kName);
    ASSERT_EQ(h->vy_global()["currentprogress"], "secret");
    EXPECT_EQ(record()["stage"], Json({{"current", 1}, {"last", 2}}));
    EXPECT_EQ(record()["state"], Json({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(record()["state_1"], Json::array());
    for (int n = 1; n <= HoRelease::kFigures; ++n) {
      EXPECT_TRUE(scene().exists(HoRelease::Figure(n))) << n;
      EXPECT_TRUE(scene().exists(HoRelease::Silhouette(n))) << n;
    }
    for (int n : HoRelease::kGlowing) EXPECT_EQ(alpha(HoRelease::Glow(n)), 1) << n;
    for (const char* name : HoRelease::kTaskNames) {
      EXPECT_TRUE(scene().exists(HoRelease::Object(name))) << name;
      EXPECT_EQ(alpha(HoRelease::Picture(name)), 0) << name;
    }
    EXPECT_EQ(alpha(HoRelease::kKarenSheriff), 1);
    EXPECT_EQ(alpha(HoRelease::kWinAnim), 0);
    EXPECT_EQ(num(HoRelease::kWinAnim, "frame"), 0);
    EXPECT_EQ(alpha(HoRelease::kStage1), 1);
    EXPECT_EQ(alpha(HoRelease::kStage2), 0);
    // Leaving by the gate must lead back to the secret room, not to the story's yard.
    const engine::Handler* up = scene().handler(scene().find(HoRelease::kGate), "up");
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(up->call, "rm_extra.GoToSecretroom()");

    releasetest::PlayFigures(*h);
    ASSERT_EQ(stage(), 2);
    releasetest::PlayObjects(*h);
    // A fatal assertion inside a helper function returns only from that helper, so the test has to
    // stop here itself.
    ASSERT_FALSE(HasFatalFailure());
    h->advance(3);
    EXPECT_EQ(room(), HoRelease::kName) << "a won replay stays in the scene";
    EXPECT_EQ(record()["done"], 1);
    leave_by_the_result_window("win_release", HoRelease::kGate);
  }
  // Compares the whole "std" tree, so a stray write to another event's record fails too.
  EXPECT_EQ(h->vy_global()["progress"]["std"], story_before) << "the story's records are untouched";
}

}  // namespace
}  // namespace release_replay_test
