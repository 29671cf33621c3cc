// Chapter 1's start on the real game: the widget set with its z-orders, the modules it loads,
// the help buttons kept quiet while it loads, a start with a parameter and a continued start.
#include "chapter1_fixture.hpp"
#include "game/kit/chapter_module.hpp"
#include "harness/stand_ins.hpp"
#include "engine/media.hpp"
#include "engine/services.hpp"
#include "engine/transporter.hpp"
#include "game/services/hint_search.hpp"
#include "game/content/chapter2/level2.hpp"
#include "game/widgets/charge_button_look.hpp"
#include "game/widgets/interface.hpp"
#include "game/core/saved_state.hpp"

namespace start_test {
namespace {

using level1test::Chapter1;

double z_of(engine::Engine& e, const std::string& object) {
  const engine::ObjectId id = e.scene().find(object);
  return id == engine::kNoObject ? -1 : e.scene().num(id, engine::Prop::Z);
}

struct Start : Chapter1 {
  void SetUp() override { h->add_fresh_profile(); }
};

TEST_F(Start, TheWidgetsGetTheirZOrdersAndTheStartLoadsTheChaptersModules) {
  enter_chapter();
  const struct {
    const char* widget;
    double z;
  } cases[] = {
      {"int_dialog", 19},          {"int_strategy_guide", 32}, {"int_window", 664},
      {"int_complex_inv", 0},      {"int_panel_notification", 0}, {"int_button_lock", 0},
      {"int_pause", 1800},         {"int_blackbartext", 1500},
  };
  for (const auto& c : cases) EXPECT_EQ(z_of(E(), c.widget), c.z) << c.widget;
  auto* ui = E().modules().get<game::Interface>("interface");
  ASSERT_NE(ui, nullptr);
  EXPECT_EQ(ui->registry().count(), 32);
  EXPECT_EQ(E().dev().hint_video(), "vid_int_button_hint_static");
  for (const char* module : {"rm_achievements", "rm_collectable", "rm_collectable2", "rm_secretroom", "inventory1",
                             "rm_endroom", "rm_credits", "rm_onhighway", "mg_casefiles"})
    EXPECT_NE(E().modules().find(module), nullptr) << module;
  // The highway's notebook activates the map button; the start leaves it as the layout has it.
  const engine::Object* map_button = E().scene().get(E().scene().find("int_button_map"));
  ASSERT_NE(map_button, nullptr);
  EXPECT_EQ(h->get("/progress/std/common/gamestart"), true);
  EXPECT_TRUE(tables().play_hint_aud);
  EXPECT_EQ(E().modules().call("level1", "in_progress"), engine::Json(true));
}

// The bonus rooms are initialised after the global task panel and before the replay result
// window, which the chapter's widget set registers 27th and 28th.
TEST(StartOrder, TheBonusRoomsAreInitialisedBetweenTheGlobalTaskAndTheReplayWindow) {
  auto registered = std::make_shared<std::vector<std::string>>();
  harness::HarnessOptions opts;
  opts.before_boot = [registered](engine::Engine& e) {
    struct Probe : game::GameModule {
      Probe(game::Runtime& rt, std::shared_ptr<std::vector<std::string>> seen)
          : GameModule("rm_achievements", rt), seen_(std::move(seen)) {}
      void Init() override { *seen_ = module<game::Interface>("interface")->registry().registered(); }
      std::shared_ptr<std::vector<std::string>> seen_;
    };
    e.modules().add_factory(game::ChapterDesc::kAchievementsPath, [&e, registered] {
      return std::make_unique<Probe>(e.modules().get<game::Common>("common")->runtime(), registered);
    });
  };
  harness::Harness h(opts);
  h.add_fresh_profile();
  ASSERT_TRUE(h.start_level("level1", engine::Json()));
  ASSERT_FALSE(registered->empty());
  EXPECT_EQ(registered->back(), "int_global_task");
  EXPECT_EQ(std::count(registered->begin(), registered->end(), "int_dialog_secretroom"), 0);
}

// A notice that leads to the achievements room enters it, and its exit comes back.
TEST_F(Start, ANoticeThatLeadsToTheAchievementsRoomEntersItAndItsExitComesBack) {
  enter_chapter();
  const std::string room = room_on_screen();
  ASSERT_FALSE(room.empty());
  ASSERT_NE(E().modules().find("rm_achievements"), nullptr);
  E().modules().call("int_achiev", "GotoAchievements");
  h->advance(1.2);
  EXPECT_EQ(room_on_screen(), "rm_achievements");
  E().modules().call("rm_achievements", "Exit");
  h->advance(1.2);
  EXPECT_EQ(room_on_screen(), room);
}

// A fresh profile's hint button is ready at once: its ready sound waits for the end of the start.
TEST_F(Start, TheHelpButtonsPlayNoReadySoundWhileTheChapterLoads) {
  auto plays = [this] {
    int n = 0;
    for (const auto& s : E().sound().playing()) n += s.path == game::ChargeButtonLook::kReadySound;
    return n;
  };
  ASSERT_TRUE(h->start_level("level1", engine::Json()));
  EXPECT_EQ(E().current_start().level, "level1");
  EXPECT_EQ(plays(), 0);
  h->advance(1.2);
  EXPECT_EQ(plays(), 0);
  // Once started, the same reload does play it.
  E().modules().get<game::Interface>("interface")->buttons().ButtonHintReload(0);
  EXPECT_EQ(plays(), 1);
}

TEST_F(Start, AStartWithAParameterResetsEveryEventAndBeginsOnTheHighway) {
  enter_chapter();
  const std::vector<std::string> events = tables().progress_names;
  std::map<std::string, engine::Json> done;
  for (const auto& ev : events) done[ev] = {{"done", 1}, {"start", 1}};
  // A started chapter back at the menu, as the chapter jumps find it.
  ASSERT_TRUE(h->start_level("menu", "game"));
  h->advance(1.2);
  store_events(done, "rm_street");
  enter_chapter(1);
  EXPECT_EQ(room_on_screen(), "rm_onhighway");
  EXPECT_EQ(h->get("/progress/std/common/currentroom"), "rm_onhighway");
  // Only the highway's first entry has marked its own start event since.
  for (const auto& ev : events)
    if (ev != "beg_level1") {
      EXPECT_EQ(h->get("/progress/std/" + ev + "/done"), 0) << ev;
    }
}

// A chapter load puts every item taken so far into the bar at once: nothing flies, and no flight
// loses its target to a later use replayed by the same load.
TEST_F(Start, AChapterLoadPlacesTheItemsWithoutFlights) {
  h->vy_global()["gamemode"] = 1;
  store_events(DoneBefore("use_hatchet"), "rm_bridge");
  ASSERT_TRUE(h->start_level("level1"));
  EXPECT_EQ(E().transporter().count(), 0u);
  const std::vector<std::string> items = ui().inventory().InventoryItems();
  EXPECT_TRUE(has("inv_hatchet"));
  EXPECT_TRUE(has("inv_ldmonogram"));
  EXPECT_FALSE(has("inv_newbelt")) << "taken and used";
  h->advance(2);
  EXPECT_EQ(room_on_screen(), "rm_bridge");
  EXPECT_FALSE(h->log_has("deleted during the flight"));
  EXPECT_EQ(ui().inventory().InventoryItems(), items);
}

struct CheaterStart : Chapter1 {
  CheaterStart() : Chapter1(harness::HarnessOptions{.cheater = true}) {}
  void SetUp() override { h->add_fresh_profile(); }
};

// The developer key F2 jumps from chapter 1 into chapter 2's start room, saved as the room in play.
TEST_F(CheaterStart, TheChapterTwoKeyLandsInChapterTwosStartRoom) {
  enter_chapter();
  const game::CheatSlot* slot = common().CheaterKey(2);
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(slot->startroom, std::optional<std::string>(game::Level2::kStartRoom));
  ASSERT_TRUE(h->run("key 113").ok());
  h->advance(1.5);
  EXPECT_EQ(E().current_start().level, "level2");
  EXPECT_EQ(room_on_screen(), game::Level2::kStartRoom);
  EXPECT_EQ(h->get("/progress/std/common/currentroom"), game::Level2::kStartRoom);
  EXPECT_EQ(h->get("/progress/std/common/chapter"), "level2");
}

// The hint of a use whose item is put together from numbered parts waits for the last part.
TEST_F(Start, AMultiPartUseIsHintedOnlyWithAllItsParts) {
  const struct {
    const char* use;
    int parts;
  } cases[] = {{"use_tile", 5}, {"use_coin", 3}, {"use_nails", 2}, {"use_spinner", 2}};
  // The uses are asked in a room of no events of its own: the police station made a stand-in.
  game::Runtime* rt = &common().runtime();
  E().modules().add_factory(game::Common::LevelModulePath("level1", "rm_policedepartment"), [rt] {
    return std::make_unique<game::PlaceholderModule>(*rt, "rm_policedepartment", game::PlaceholderModule::Kind::Room);
  });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.use);
    const std::string name = std::string(c.use).substr(4);
    std::map<std::string, engine::Json> parts;
    for (int i = 1; i < c.parts; ++i) parts["get_" + name + std::to_string(i)] = {{"done", 1}, {"start", 0}};
    parts["get_" + name + std::to_string(c.parts)] = {{"done", 0}, {"start", 0}};
    // The fight on the bridge is won: its hint would lead back into it first.
    parts["win_fight"] = {{"done", 1}, {"start", 1}};
    store_events(parts, "rm_policedepartment");
    enter_chapter();
    ASSERT_EQ(room_on_screen(), "rm_policedepartment");
    // The room is a stand-in: the use's record as a room would register it.
    tables().hint[c.use] = {"use", "rm_policedepartment", "", "", "", "obj_policedepartment_use_" + name, "inv_" + name};
    auto& search = ctx().cmn.hint_search();
    EXPECT_EQ(search.FindCurrentHintPlace("rm_policedepartment"), std::nullopt) << "one part missing";
    game::SavedState(E()).set_event("std", "get_" + name + std::to_string(c.parts), {{"done", 1}, {"start", 0}});
    EXPECT_EQ(search.FindCurrentHintPlace("rm_policedepartment"), std::optional<std::string>(c.use)) << "all parts taken";
    // The next case starts from the menu again.
    ASSERT_TRUE(h->start_level("menu", "game"));
    h->advance(1.2);
  }
}

}  // namespace
}  // namespace start_test
