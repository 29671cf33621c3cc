// The pond replayed from the extras room under "secret": each run plays the intro again, starts
// from the scene's start look (the finds of the run before back, shadows included), ends in the
// result window and leaves the story's records alone.
#include <string>

#include "inwater_fixture.hpp"
#include "menu/extras_fixture.hpp"

namespace inwater_replay_test {
namespace {

using engine::Json;
using game::HoInwater;
using inwatertest::tasks_of;

struct InwaterReplay : extrastest::ExtrasRoom {
  Json& record() { return h->vy_global()["progress"]["secret"]["win_inwater"]; }
  bool locked() { return impl().input_lock().lock_state; }
};

TEST_F(InwaterReplay, EachRunPlaysTheIntroFromTheStartLookAndEndsInTheResultWindow) {
  Enter([](Json& vy) {
    vy["gamemode"] = 1;
    vy["playedhops"]["win_inwater"] = 1;
    vy["progress"]["std"]["win_inwater"] = {{"done", 1}, {"start", 1}};
    vy["progress"]["std"]["opn_inwater"] = {{"done", 1}, {"start", 1}};
  });
  const Json story_before = h->vy_global()["progress"]["std"];
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    play_from_its_page("ho", 6);
    ASSERT_EQ(room(), HoInwater::kName);
    ASSERT_EQ(h->vy_global()["currentprogress"], "secret");
    EXPECT_EQ(record()["stage"], Json({{"current", 1}, {"last", 5}}));
    EXPECT_EQ(h->vy_global()["progress"]["secret"]["opn_inwater"]["done"], 1) << "the intro plays again";
    for (int n = 1; n <= HoInwater::kStages; ++n)
      for (const std::string& task : tasks_of(n)) {
        EXPECT_TRUE(scene().exists(HoInwater::Sprite(task))) << task << " is back";
        EXPECT_EQ(scene().exists(HoInwater::Shadow(task)), HoInwater::HasShadow(task)) << task;
      }
    EXPECT_TRUE(scene().exists("obj_inwater_housekey_2"));
    const engine::Handler* up = scene().handler(scene().find(HoInwater::kGate), "up");
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(up->call, "rm_extra.GoToSecretroom()");
    h->advance(inwatertest::kIntro);
    EXPECT_FALSE(locked());

    for (int n = 1; n <= HoInwater::kStages; ++n) inwatertest::play_stage(*h, n);
    leave_by_the_result_window("win_inwater", HoInwater::kGate);
    EXPECT_EQ(record()["done"], 1);
  }
  EXPECT_EQ(h->vy_global()["progress"]["std"], story_before) << "the story's records are untouched";
}

}  // namespace
}  // namespace inwater_replay_test
