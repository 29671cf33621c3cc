// The belongings replayed from the extras room under "secret": each run starts from the start
// look (main screen, every picture and shadow back, the pencil case shut with its event undone,
// the toothbrush marked), its win marks only the replay's record and shows the result window, and
// the bonus chapter's records stay as they were.
#include <string>

#include "engine/profiles.hpp"
#include "game/content/chapter4/ho_belongings/ho_belongings.hpp"
#include "game/widgets/int_dialog_secretroom.hpp"
#include "menu/extras_fixture.hpp"

namespace belongings_replay_test {
namespace {

using engine::Json;
using game::HoBelongings;

constexpr int kPage = 11;

struct BelongingsReplay : extrastest::ExtrasRoom {
  // The replay's record under "secret"; the bonus chapter keeps its own under "ext".
  Json& record() { return h->vy_global()["progress"]["secret"]["win_belongings"]; }
  HoBelongings& ho() { return *E().modules().get<HoBelongings>(HoBelongings::kName); }
  bool exists(const std::string& o) { return scene().exists(o); }
  void find(const std::string& w, double wait = 1.2) {
    ASSERT_TRUE(h->click(HoBelongings::Area(w))) << w;
    h->advance(wait);
  }
};

TEST_F(BelongingsReplay, EachRunStartsFromTheStartLookAndEndsInTheResultWindow) {
  Enter([](Json& vy) {
    vy["gamemode"] = 1;
    vy["playedhops"]["win_belongings"] = 1;
    // The story's record is won, with the note (screen 2) left open and the pencil case event
    // done. A replay that read it would miss the start look checked below.
    vy["progress"]["ext"]["win_belongings"] = {{"done", 1}, {"start", 1}, {"stage", {{"current", 2}, {"last", 1}}}};
    vy["progress"]["ext"]["clk_holvl4pencilcase"] = {{"done", 1}, {"start", 1}};
  });
  const Json story_before = h->vy_global()["progress"]["ext"];
  // The second run meets the "secret" record that the first one left won, so it shows that each
  // entry resets it.
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    play_from_its_page("ho", kPage);
    ASSERT_EQ(room(), HoBelongings::kName);
    ASSERT_EQ(h->vy_global()["currentprogress"], "secret");
    EXPECT_EQ(ho().current_screen(), HoBelongings::kMainScreen);
    EXPECT_EQ(record()["stage"], Json({{"current", 1}, {"last", 1}}));
    // The first list is the note's two words, the second the main screen's. Ten of its thirteen
    // entries are used; the last three stay 0 even in a won scene.
    EXPECT_EQ(record()["state"], Json::parse("[[0,0],[0,0,0,0,0,0,0,0,0,0,0,0,0]]"));
    EXPECT_EQ(record()["unmark"]["toothbrush"], Json({{"done", 0}, {"start", 0}}));
    EXPECT_EQ(h->vy_global()["progress"]["secret"]["clk_holvl4pencilcase"]["done"], 0);
    for (const char* w : HoBelongings::kTasks) EXPECT_TRUE(exists(HoBelongings::Sprite(w))) << w;
    for (const char* w : {"tape", "compass", "axe"}) EXPECT_TRUE(exists(HoBelongings::Shadow(w))) << w;
    EXPECT_TRUE(exists(HoBelongings::kPencilCaseArea));
    // Frame 400 is where the opened case comes to rest.
    EXPECT_NE(scene().get_prop(HoBelongings::kPencilCaseAnim, "frame"), 400);
    EXPECT_FALSE(scene().get_prop(HoBelongings::Area("toothbrush"), "input") == true);
    EXPECT_TRUE(prop("int_button_hint", "visible"));
    // In a replay the gate has to lead back to the extras room and not to the town ruins.
    const engine::Handler* up = scene().handler(scene().find(HoBelongings::kGate), "up");
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(up->call, "rm_extra.GoToSecretroom()");

    // The order matters: these nine words lie free, the last find on the note closes it, and only
    // then can the case be clicked, which in turn frees the toothbrush.
    for (const char* w : {"tape", "compass", "lamp", "binoculars", "hat", "axe", "thermos", "mittens", "rainbow"}) find(w);
    ASSERT_TRUE(h->click(HoBelongings::kSmallNote));
    h->advance(0.5);
    find("moon");
    find("leaf");
    ASSERT_TRUE(h->click(HoBelongings::kPencilCaseArea));
    h->advance(1.5);
    EXPECT_EQ(h->vy_global()["progress"]["secret"]["clk_holvl4pencilcase"]["done"], 1);
    // The last word wins the scene, so the wait also covers the coming of the result window.
    find("toothbrush", 2.5);
    // A failed ASSERT inside find returns from find alone, so the test has to stop itself here.
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(room(), HoBelongings::kName) << "a won replay stays in the scene";
    EXPECT_EQ(record()["done"], 1);
    leave_by_the_result_window("win_belongings", HoBelongings::kGate);
  }
  EXPECT_EQ(h->vy_global()["progress"]["ext"], story_before) << "the story's records are untouched";
}

}  // namespace
}  // namespace belongings_replay_test
