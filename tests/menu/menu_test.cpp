// The menu level's start-up: cold start or return from a chapter, the widgets it registers, the
// secret room, the replayable events' list and the relations table, and the "secret" records
// that the first opening of the main menu makes for a new player.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "engine/profiles.hpp"
#include "engine/services.hpp"
#include "game/content/menu/menu.hpp"
#include "game/core/common.hpp"
#include "game/widgets/interface.hpp"
#include "game/widgets/widget_ids.hpp"
#include "game/core/room.hpp"
#include "harness/harness.hpp"
#include "menu/intro_steps.hpp"

namespace menu_test {
namespace {

engine::Json& game_relations(harness::Harness& h) {
  return h.engine().modules().get<game::Common>("common")->runtime().ctx->game->relations;
}
const std::vector<std::string>& replay_events(harness::Harness& h) {
  return h.engine().modules().get<game::Common>("common")->runtime().ctx->game->progress_names;
}
std::string room(harness::Harness& h) { return h.engine().modules().get<game::Room>("room")->GetCurrent(); }

TEST(MenuStart, AColdStartGoesThroughTheIntroAndAReturnStraightToTheMainMenu) {
  struct Case {
    bool cold;
    const char* first_room;
    bool banner;
  };
  for (const Case& c : {Case{true, "rm_intro", true}, Case{false, "rm_menu", false}}) {
    SCOPED_TRACE(c.first_room);
    harness::HarnessOptions o;
    o.cheater = o.editor = true;  // the start checks write their trace lines
    harness::Harness h(o);
    h.add_fresh_profile("Tester");
    if (!c.cold) {
      ASSERT_TRUE(h.start_level("menu", "game"));
    }
    h.advance(1.1);
    EXPECT_EQ(room(h), c.first_room);
    // The banner of the cold start; a return writes none after its own start.
    EXPECT_EQ(h.log_has("Project < The Lantern Street Mystery > version: 1.0.0"), true);
    if (!c.cold) {
      h.clear_log();
      ASSERT_TRUE(h.start_level("menu", "game"));
      h.advance(1.1);
      EXPECT_FALSE(h.log_has("Project <")) << "no banner on a return";
      EXPECT_FALSE(h.log_has("Проверка аудиоустройства")) << "no first-run check on a return";
      continue;
    }
    EXPECT_FALSE(h.log_has("Проверка аудиоустройства")) << "the checks wait for the main menu";
    menutest::ThroughTheIntro(h);
    EXPECT_EQ(room(h), "rm_menu");
    EXPECT_TRUE(h.log_has("Проверка аудиоустройства"));
  }
}

TEST(MenuStart, TheMenuLevelKeepsTheHintButtonHiddenAndTheDialogAtItsZOrder) {
  harness::Harness h;
  auto& E = h.engine();
  auto* ui = E.modules().get<game::Interface>("interface");
  ASSERT_NE(ui, nullptr);
  const std::string dialog = ui->WidgetName(game::widget::InterfaceWidget_Dialog);
  ASSERT_FALSE(dialog.empty());
  EXPECT_EQ(E.scene().get_prop(dialog, "z"), 14) << "thirteen registrations precede it";
  const std::string hint = ui->WidgetName(game::widget::InterfaceWidget_BtnHint);
  ASSERT_TRUE(E.scene().exists(hint));
  EXPECT_EQ(E.scene().get_prop(hint, "visible"), false);
  EXPECT_EQ(E.scene().get_prop(hint, "input"), false);
  ASSERT_TRUE(E.scene().exists("int_button_hint_impl"));
  EXPECT_EQ(E.scene().get_prop("int_button_hint_impl", "y"), 720);
  EXPECT_EQ(E.dev().hint_video(), "vid_int_button_hint_static");
}

TEST(MenuStart, TheTablesHoldTheReplayableEventsAndARelationPerRoom) {
  harness::Harness h;
  const auto& events = replay_events(h);
  EXPECT_EQ(events, game::Menu::kReplayEvents);
  EXPECT_EQ(events.size(), 57u);
  EXPECT_EQ(std::set<std::string>(events.begin(), events.end()).size(), events.size()) << "no id twice";
  EXPECT_EQ(events.front(), "win_story");
  EXPECT_EQ(events.back(), "win_basement");
  // Every room of the list has its module (a stand-in where the room is not built yet), and
  // its empty record in the relations.
  for (const std::string& r : game::Menu::kRooms) {
    EXPECT_NE(h.engine().modules().find(r), nullptr) << r;
    EXPECT_EQ(game_relations(h).value(r, engine::Json()), engine::Json::object()) << r;
  }
  EXPECT_NE(h.engine().modules().find("rm_secretroom"), nullptr);
  EXPECT_EQ(h.engine().modules().call("rm_secretroom", "InSecretroom"), false);
}

// A new player on a fresh data directory: the first opening of the main menu asks for a profile;
// the profile created there holds the replayable events' records, stored, and opening the main
// menu again adds none and keeps what a replay wrote.
TEST(MenuStart, ANewPlayersProfileHoldsTheSecretRecordsFromTheFirstOpening) {
  harness::Harness h;
  auto& E = h.engine();
  h.advance(1.1);
  menutest::ThroughTheIntro(h);
  ASSERT_EQ(room(h), "rm_menu");
  ASSERT_EQ(E.profiles().current(), engine::Profiles::kNoProfiles);
  ASSERT_TRUE(h.run("type \"Mia\"").ok());
  ASSERT_TRUE(h.run("enter").ok());
  h.advance(0.5);
  ASSERT_EQ(E.profiles().current(), "Mia");

  auto secret_ids = [](const engine::Json& secret) {
    std::set<std::string> ids;
    for (const auto& [id, rec] : secret.items())
      if (id != "common") ids.insert(id);
    return ids;
  };
  const std::set<std::string> all(game::Menu::kReplayEvents.begin(), game::Menu::kReplayEvents.end());
  EXPECT_EQ(secret_ids(h.get("/progress/secret")), all) << "in memory";
  std::ifstream in(E.profiles().file_of("Mia"));
  const engine::Json file = engine::Json::parse(in, nullptr, false);
  ASSERT_TRUE(file.is_object());
  EXPECT_EQ(secret_ids(file["vy_global"]["progress"]["secret"]), all) << "stored";
  EXPECT_EQ(file["vy_global"]["progress"]["secret"]["win_story"], (engine::Json{{"done", 0}, {"start", 0}}));

  h.vy_global()["progress"]["secret"]["win_fight"] = {{"done", 1}, {"start", 1}, {"found", 2}};
  E.modules().get<game::Common>("common")->GotoRoom("rm_credits");
  h.advance(1.1);
  E.modules().get<game::Common>("common")->GotoRoom("rm_menu");
  h.advance(1.1);
  EXPECT_EQ(secret_ids(h.get("/progress/secret")), all);
  EXPECT_EQ(h.get("/progress/secret/win_fight"), (engine::Json{{"done", 1}, {"start", 1}, {"found", 2}}));
}

}  // namespace
}  // namespace menu_test
