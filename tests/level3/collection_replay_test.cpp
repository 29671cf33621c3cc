// The collection replayed from the extras room under "secret": every run starts with the twelve
// objects marked and every tool in place, ends in the result window without the real hook, and
// leaves the story's records as they were.
#include <string>

#include "game/content/chapter3/ho_collection/ho_collection.hpp"
#include "game/widgets/int_dialog_secretroom.hpp"
#include "level3/collection_fixture.hpp"
#include "menu/extras_fixture.hpp"

namespace collection_replay_test {
namespace {

using engine::Json;
using game::HoCollection;

constexpr int kPage = 10;

// Works on the "secret" branch of the progress, where a replay keeps its record; the story's own
// record of the same event lies under "std".
struct CollectionReplay : extrastest::ExtrasRoom {
  Json& record() { return h->vy_global()["progress"]["secret"]["win_collection"]; }
  double num(const std::string& o, const char* p) { return scene().get_prop(o, p).get<double>(); }
};

TEST_F(CollectionReplay, EachRunStartsMarkedWithEveryToolInPlaceAndEndsInTheResultWindow) {
  // The profile has already won the scene in the story, with stage 2 reached, so a replay that
  // wrote to the wrong branch would have a finished record to spoil.
  Enter([](Json& vy) {
    vy["gamemode"] = 1;
    vy["playedhops"]["win_collection"] = 1;
    vy["progress"]["std"]["win_collection"] = {{"done", 1}, {"start", 1}, {"stage", {{"current", 2}, {"last", 1}}}};
  });
  // A copy, not a reference: it must keep the state before the first run for the comparison at the
  // end.
  const Json story_before = h->vy_global()["progress"]["std"];
  // The second run begins on what the first left, done 1 and every object freed, so the same
  // checks then prove that the record is reset.
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    play_from_its_page("ho", kPage);
    ASSERT_EQ(room(), HoCollection::kName);
    ASSERT_EQ(h->vy_global()["currentprogress"], "secret");
    EXPECT_EQ(record()["stage"], Json({{"current", 1}, {"last", 1}}));
    for (const char* task : HoCollection::kTaskNames) {
      EXPECT_EQ(record()["unmark"][task], Json({{"done", 0}, {"start", 0}})) << task;
      ASSERT_TRUE(scene().exists(HoCollection::Sprite(task))) << task;
      EXPECT_FALSE(takes_input(HoCollection::Sprite(task))) << task;
    }
    for (const auto& t : HoCollection::kTools) {
      EXPECT_TRUE(scene().exists(HoCollection::Sprite(t.name))) << t.name;
      EXPECT_TRUE(scene().exists(HoCollection::UsePlace(t))) << t.name;
      // An unused tool shows in one of two ways: its animation stands at frame 0, or, without one,
      // its part is fully transparent.
      if (t.anim) {
        EXPECT_EQ(num(t.anim, "frame"), 0) << t.name;
      } else {
        EXPECT_EQ(alpha(HoCollection::Part(t)), 0) << t.name;
      }
      EXPECT_EQ(h->vy_global()["progress"]["secret"][HoCollection::Event(t)].value("done", 0), 0) << t.name;
    }
    for (const auto& t : HoCollection::kTools) {
      ASSERT_TRUE(h->drag(HoCollection::Sprite(t.name), HoCollection::UsePlace(t))) << t.name;
      h->advance(2.5);
    }
    // Objects take clicks only once freed, so the finds come after all the tools.
    for (const char* task : HoCollection::kTaskNames) {
      ASSERT_TRUE(h->click(HoCollection::Sprite(task))) << task;
      h->advance(1.5);
    }
    // Leaves time for an unwanted room change to happen before the room is checked.
    h->advance(2);
    EXPECT_EQ(room(), HoCollection::kName) << "a won replay stays in the scene";
    EXPECT_EQ(record()["done"], 1);
    leave_by_the_result_window("win_collection", HoCollection::kGate);
    auto* panel = E().modules().get<game::IntGlobalTask>(game::IntGlobalTask::kObject);
    EXPECT_FALSE(panel && panel->gt_shown) << "a replay's exit shows no task";
  }
  EXPECT_EQ(h->vy_global()["progress"]["std"], story_before) << "the story's records are untouched";
}

}  // namespace
}  // namespace collection_replay_test
