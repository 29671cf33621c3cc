// The fountain scene replayed from the extras room under "secret": each run starts from the start
// look (every word, further click area and shadow back, the water down, the doors and locks shut,
// the items behind them, a fresh record), its win marks only the replay's record and shows the
// result window, and the bonus chapter's records stay as they were.
#include <string>
#include <vector>

#include "engine/profiles.hpp"
#include "game/content/chapter4/ho_insidefountain/ho_insidefountain.hpp"
#include "game/widgets/int_dialog_secretroom.hpp"
#include "menu/extras_fixture.hpp"

namespace insidefountain_replay_test {
namespace {

using engine::Json;
using game::HoInsidefountain;

constexpr int kPage = 12;

// The helpers here assert inside void functions, so a failed ASSERT ends only the helper and the
// test body carries on until it checks for itself.
struct FountainReplay : extrastest::ExtrasRoom {
  Json& record() { return h->vy_global()["progress"]["secret"]["win_insidefountain"]; }
  bool exists(const std::string& o) { return scene().exists(o); }
  // The existence check comes first, so a word already taken out of the scene reads as not
  // clickable and the property is asked only of an object that is there.
  bool input(const std::string& o) { return exists(o) && scene().get_prop(o, "input") == true; }
  void find(const std::string& t) {
    ASSERT_TRUE(h->click(HoInsidefountain::Sprite(t))) << t;
    h->advance(2);
  }
  void use(int lock) {
    ASSERT_TRUE(h->drag(HoInsidefountain::ItemSprite(lock), HoInsidefountain::UsePlace(lock)));
    h->advance(2);
  }
};

TEST_F(FountainReplay, EachRunStartsFromTheStartLookAndEndsInTheResultWindow) {
  Enter([](Json& vy) {
    vy["gamemode"] = 1;
    vy["playedhops"]["win_insidefountain"] = 1;
    // The story's record is seeded as finished, with stage 3, both state flags and both rows at 1,
    // so a replay that read it would fail the start checks below.
    vy["progress"]["ext"]["win_insidefountain"] = {{"done", 1}, {"start", 1}, {"stage", {{"current", 3}, {"last", 2}}},
                                                  {"state", {1, 1}}, {"complete", Json::parse("[[1,1,1],[1,1,1]]")}};
  });
  // A copy rather than a reference, taken before the first run, so that later writes to the live
  // record can't change what it is compared with.
  const Json story_before = h->vy_global()["progress"]["ext"];
  // The second run begins after the first has left a won record and opened doors, which is what
  // puts the reset to the test.
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    play_from_its_page("ho", kPage);
    ASSERT_EQ(room(), HoInsidefountain::kName);
    ASSERT_EQ(h->vy_global()["currentprogress"], "secret");
    EXPECT_EQ(record()["stage"], Json({{"current", 1}, {"last", 2}}));
    EXPECT_EQ(record()["state"], Json({0, 0}));
    EXPECT_EQ(record()["complete"], Json::parse("[[0,0,0],[0,0,0]]"));
    // The key's word joins the list for the look check only; the finding loop further down passes
    // over it, because the key is clicked in stage 2.
    std::vector<std::string> words(HoInsidefountain::kTasks.begin(), HoInsidefountain::kTasks.end());
    words.push_back(HoInsidefountain::kKeyTask);
    for (const std::string& t : words) {
      EXPECT_TRUE(exists(HoInsidefountain::Sprite(t))) << t;
      for (const std::string& o : HoInsidefountain::FurtherObjects(t)) EXPECT_TRUE(exists(o)) << o;
      if (HoInsidefountain::HasShadow(t)) {
        EXPECT_TRUE(exists(HoInsidefountain::Shadow(t))) << t;
      }
    }
    EXPECT_EQ(scene().get_prop(HoInsidefountain::kWater, "frame"), 0);
    for (const char* door : {"anm_insidefountain_door_1", "anm_insidefountain_door_2", "anm_insidefountain_door_3",
                             "anm_insidefountain_door_4"})
      EXPECT_EQ(scene().get_prop(door, "frame"), 0) << door;
    for (int lock = 0; lock < 2; ++lock) {
      EXPECT_EQ(scene().get_prop(HoInsidefountain::ItemSprite(lock), "alpha"), 1);
      EXPECT_EQ(scene().parent_of(HoInsidefountain::ItemSprite(lock)), HoInsidefountain::ItemHolder(lock));
    }
    EXPECT_EQ(scene().parent_of(HoInsidefountain::kDoors), HoInsidefountain::kPanelLook);
    EXPECT_TRUE(prop("int_button_hint", "visible"));

    // These three words complete the first door row and the next three the second. The extra wait
    // after each row lets its door finish opening before the next find or drop.
    for (const char* t : {"tassel", "globe", "tin"}) find(t);
    h->advance(3);
    for (const char* t : {"seal", "maraca", "shell"}) find(t);
    h->advance(3);
    use(0);
    use(1);
    // Finds can make other words clickable, so the list is gone through again, up to six times.
    // The limit keeps a stuck scene from looping forever, and the stage assertion below then
    // reports it.
    for (int i = 0; i < 6 && record()["stage"]["current"] == 1; ++i)
      for (const std::string& t : words)
        if (t != HoInsidefountain::kKeyTask && input(HoInsidefountain::Sprite(t))) find(t);
    h->advance(3);
    ASSERT_EQ(record()["stage"]["current"], 2);
    ASSERT_TRUE(h->click(HoInsidefountain::kKey));
    h->advance(2.5);
    // Stops here if a helper failed fatally earlier in the run.
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(room(), HoInsidefountain::kName) << "a won replay stays in the scene";
    EXPECT_EQ(record()["done"], 1);
    leave_by_the_result_window("win_insidefountain", HoInsidefountain::kGate);
  }
  EXPECT_EQ(h->vy_global()["progress"]["ext"], story_before) << "the story's records are untouched";
}

}  // namespace
}  // namespace insidefountain_replay_test
