// The walk through the forest replayed from the extras room under "secret": the first run plays
// the opening, a later one starts on scene 1 with its panel; every run starts from the start look
// with the tool uses undone, its ending shows the result window and stays in the scene, and the
// story's records stay as they were.
#include <string>

#include "engine/profiles.hpp"
#include "game/content/chapter3/ho_throughforest/ho_throughforest.hpp"
#include "game/widgets/int_dialog_secretroom.hpp"
#include "level3/throughforest_fixture.hpp"
#include "menu/extras_fixture.hpp"

namespace throughforest_replay_test {
namespace {

using engine::Json;
using game::HoThroughforest;

constexpr int kPage = 8;

struct ForestReplay : extrastest::ExtrasRoom {
  Json& record() { return h->vy_global()["progress"]["secret"]["win_throughforest"]; }
  int stage() { return record()["stage"].value("current", 0); }
  bool done_secret(const std::string& ev) { return h->vy_global()["progress"]["secret"][ev].value("done", 0) == 1; }
  void play_all() {
    for (int n = 1; n <= HoThroughforest::kLastStage && !HasFatalFailure(); ++n) {
      SCOPED_TRACE(n);
      ASSERT_EQ(stage(), n);
      throughforesttest::PlayStage(*h, n);
    }
  }
};

TEST_F(ForestReplay, EachRunStartsFromTheStartLookAndEndsInTheResultWindow) {
  Enter([](Json& vy) {
    vy["gamemode"] = 1;
    vy["playedhops"]["win_throughforest"] = 1;
    vy["progress"]["std"]["win_throughforest"] = {{"done", 1}, {"start", 1}};
  });
  const Json story_before = h->vy_global()["progress"]["std"];
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    play_from_its_page("ho", kPage);
    ASSERT_EQ(room(), HoThroughforest::kName);
    ASSERT_EQ(h->vy_global()["currentprogress"], "secret");
    EXPECT_EQ(record()["stage"], Json({{"current", 1}, {"last", 8}}));
    EXPECT_EQ(record()["unmark"]["branch"], Json({{"done", 0}, {"start", 0}}));
    for (const char* ev : {HoThroughforest::kPrunerUse, HoThroughforest::kAxeUse}) EXPECT_FALSE(done_secret(ev)) << ev;
    for (const char* o : {HoThroughforest::kPruner, HoThroughforest::kPrunerPlace, HoThroughforest::kAxe,
                          HoThroughforest::kAxePlace, "spr_throughforest_axe_sh", "obj_throughforest_rope",
                          "spr_throughforest_rope_shadow", "obj_throughforest_way2"})
      EXPECT_TRUE(scene().exists(o)) << o << " is back";
    EXPECT_EQ(alpha(HoThroughforest::ScenePicture(1)), 1);
    EXPECT_EQ(alpha(HoThroughforest::ScenePicture(4)), 0);
    EXPECT_EQ(scene().get_prop(HoThroughforest::ScenePicture(4), "x"), 512);
    EXPECT_EQ(scene().get_prop(HoThroughforest::kLeftPlane, "x"), 0);
    const engine::Handler* up = scene().handler(scene().find(HoThroughforest::kGate), "up");
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(up->call, "rm_extra.GoToSecretroom()");
    const engine::Handler* way2 = scene().handler(scene().find("obj_throughforest_way2"), "up");
    ASSERT_NE(way2, nullptr);
    EXPECT_EQ(way2->call, "ho_throughforest.clk_wayfirst('way2')");
    // The first run plays the opening; a later one starts at once.
    if (run == 1) h->advance(2);

    play_all();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(room(), HoThroughforest::kName) << "a won replay stays in the scene";
    EXPECT_TRUE(done_secret("win_throughforest"));
    leave_by_the_result_window("win_throughforest", HoThroughforest::kGate);
  }
  EXPECT_EQ(h->vy_global()["progress"]["std"], story_before) << "the story's records are untouched";
}

}  // namespace
}  // namespace throughforest_replay_test
