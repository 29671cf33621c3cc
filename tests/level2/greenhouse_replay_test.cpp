// The greenhouse replayed from the extras room under "secret": each run starts from the scene's
// start look (a second run undoes the first run's uses and brings its tools back), ends in the
// result window without the herbs and leaves the story's records alone.
#include <string>

#include "engine/profiles.hpp"
#include "game/widgets/int_dialog_secretroom.hpp"
#include "greenhouse_fixture.hpp"
#include "menu/extras_fixture.hpp"

namespace greenhouse_replay_test {
namespace {

using engine::Json;
using game::HoGreenhouse;
using game::IntDialogSecretroom;
using greenhousetest::kPlay;

// Plays the same kPlay list as the story's fixture, but on the extras room's fixture, so its steps
// write to the "secret" progress and record() reads them there.
struct GreenhouseReplay : extrastest::ExtrasRoom {
  Json& record() { return h->vy_global()["progress"]["secret"]["win_greenhouse"]; }
  // An empty name means no close-up is open; step() relies on that to tell whether one has to be
  // closed first.
  std::string zoom() { return common().GetCurrentSubRoom().value_or(""); }
  // An ASSERT here leaves only this function, so the caller has to look at HasFatalFailure() after
  // each step. With the right close-up already open, the step goes straight to its find or use.
  // When the step before completed its close-up, zoom() is empty and only the new gate is clicked.
  void step(int c, const std::string& what) {
    if (zoom() != HoGreenhouse::ZoomOf(c)) {
      if (!zoom().empty()) {
        common().CloseSubRoom();
        h->advance(0.8);
      }
      ASSERT_TRUE(h->click(HoGreenhouse::GateOf(c))) << c;
      h->advance(0.8);
    }
    // The tool's name follows the colon: in "find:puzzle" the colon is at 4, so substr(5) gives
    // "puzzle"; "use:key" gives "key" from 4.
    const std::string tool = what.substr(what.find(':') + 1);
    if (what.rfind("find:", 0) == 0) {
      ASSERT_TRUE(takes_input(HoGreenhouse::Sprite(tool))) << tool;
      ASSERT_TRUE(h->click(HoGreenhouse::Sprite(tool)));
      h->advance(1.5);
    } else {
      const HoGreenhouse::Tool& t = *HoGreenhouse::FindTool(tool);
      ASSERT_TRUE(h->drag(HoGreenhouse::PanelItem(tool), HoGreenhouse::UsePlace(t.used, tool))) << tool;
      h->advance(3);
    }
  }
};

TEST_F(GreenhouseReplay, EachRunStartsFromTheStartLookAndEndsInTheResultWindow) {
  Enter([](Json& vy) {
    vy["gamemode"] = 1;
    vy["playedhops"]["win_greenhouse"] = 1;
    vy["progress"]["std"]["win_greenhouse"] = {{"done", 1}, {"start", 1}};
  });
  // A copy taken before the first run and compared after the second, so a change made by either
  // run shows.
  const Json story_before = h->vy_global()["progress"]["std"];
  // Both runs pass the same checks, but only the second one enters a scene whose tools are used up
  // and whose gates are gone.
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    play_from_its_page("ho", 7);
    ASSERT_EQ(room(), HoGreenhouse::kName);
    ASSERT_EQ(h->vy_global()["currentprogress"], "secret");
    EXPECT_EQ(record()["stage"], Json({{"current", 1}, {"last", 2}}));
    EXPECT_EQ(record()["items_found"], Json({0, 0, 0, 0, 0, 0, 0}));
    for (const char* tool : {"pruners", "seed"}) EXPECT_EQ(record()["unmark"][tool], Json({{"done", 0}, {"start", 0}})) << tool;
    for (const auto& t : HoGreenhouse::kToolList) {
      EXPECT_EQ(h->vy_global()["progress"]["secret"][HoGreenhouse::Event(t.name)].value("done", 0), 0) << t.name;
      EXPECT_TRUE(scene().exists(HoGreenhouse::Sprite(t.name))) << t.name << " is back";
      EXPECT_TRUE(scene().exists(HoGreenhouse::Shadow(t.name))) << t.name;
      EXPECT_TRUE(scene().exists(HoGreenhouse::PanelItem(t.name))) << t.name;
      EXPECT_TRUE(scene().exists(HoGreenhouse::UsePlace(t.used, t.name))) << t.name;
    }
    for (int c = 0; c < HoGreenhouse::kZooms; ++c) EXPECT_TRUE(takes_input(HoGreenhouse::GateOf(c))) << c;
    EXPECT_TRUE(scene().exists("spr_greenhouse_holvl2box_bottle"));
    EXPECT_TRUE(scene().exists(HoGreenhouse::kHerbsShadow));
    EXPECT_EQ(alpha("spr_greenhouse_herb_get_1"), 0);
    EXPECT_EQ(alpha("spr_greenhouse_casket_closed"), 1);
    EXPECT_FALSE(takes_input(HoGreenhouse::kHerbs));
    EXPECT_FALSE(takes_input(HoGreenhouse::Sprite("pruners"))) << "the drawer is shut again";
    // In the story this gate leads to the yard; in a replay its handler has to call the way back
    // to the extras room instead.
    const engine::Handler* up = scene().handler(scene().find(HoGreenhouse::kGate), "up");
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(up->call, "rm_extra.GoToSecretroom()");

    for (const auto& [c, what] : kPlay) {
      SCOPED_TRACE(what);
      step(c, what);
      ASSERT_FALSE(HasFatalFailure());
    }
    ASSERT_EQ(record()["stage"]["current"], 2);
    h->advance(2);
    ASSERT_TRUE(takes_input(HoGreenhouse::kHerbs));
    ASSERT_TRUE(h->click(HoGreenhouse::kHerbs));
    // Waits in half-second steps, at most 10 seconds, and stops as soon as the window shows.
    for (int i = 0; i < 20 && !prop(IntDialogSecretroom::kObject, "visible"); ++i) h->advance(0.5);
    EXPECT_EQ(record()["done"], 1);
    ASSERT_TRUE(prop(IntDialogSecretroom::kObject, "visible")) << "the result window";
    EXPECT_TRUE(h->vy_global()["replay_time"].contains("win_greenhouse"));
    EXPECT_FALSE(takes_input(HoGreenhouse::kGate)) << "the way out is the result window";
    h->advance(0.7);
    ASSERT_TRUE(h->click(IntDialogSecretroom::kButton));
    h->advance(2);
    ASSERT_EQ(room(), "rm_extra");
    EXPECT_EQ(h->vy_global()["currentprogress"], "std");
  }
  // Compared only after both runs, while the "secret" records were filled and reset in between.
  EXPECT_EQ(h->vy_global()["progress"]["std"], story_before) << "the story's records are untouched";
  EXPECT_FALSE(h->log_has("inv_collectedherbs")) << "a replay hands nothing over";
}

}  // namespace
}  // namespace greenhouse_replay_test
