// The debris in the dark by Luther's house: the light that follows the cursor and never leaves the
// field, one light loop however often the scene is entered, seven items on the item panel at a time,
// the hook's caption where it lay, the win with the pocket watch and the yard's task on the map, a
// chapter load mid-scene equal to live play, and the replay under "secret" from the extras room.
#include <string>
#include <vector>

#include "chapter4_fixture.hpp"
#include "engine/input.hpp"
#include "game/services/int_map_impl.hpp"
#include "game/content/chapter4/ho_insidedebris/ho_insidedebris.hpp"
#include "menu/extras_fixture.hpp"

namespace insidedebris_test {
namespace {

using engine::Json;
using game::HoInsidedebris;

struct Insidedebris : level4test::Chapter4 {
  void start() {
    continue_in(Upto("win_insidedebris"), HoInsidedebris::kParent);
    enter();
  }
  void enter() {
    Chapter4::enter(HoInsidedebris::kName);
    ASSERT_EQ(room_on_screen(), HoInsidedebris::kName);
  }
  void leave() {
    wait_notices();
    ASSERT_TRUE(click(HoInsidedebris::kGate));
    advance(1.5);
  }
  HoInsidedebris& scene() { return *E().modules().get<HoInsidedebris>(HoInsidedebris::kName); }
  Json& record(const std::string& type = "ext") { return h->vy_global()["progress"][type]["win_insidedebris"]; }
  bool input_flag(const std::string& o) { return exists(o) && E().scene().get_prop(o, "input") == true; }
  double num(const std::string& o, const char* p) {
    const engine::Json v = E().scene().get_prop(o, p);
    if (!v.is_number()) ADD_FAILURE() << o << " has no number " << p;
    return v.is_number() ? v.get<double>() : -1e9;
  }
  engine::Point light() { return {num(HoInsidedebris::kDark, "x"), num(HoInsidedebris::kDark, "y")}; }
  void find(const std::string& item, double wait = 1.2) {
    wait_notices();
    ASSERT_TRUE(click(HoInsidedebris::Sprite(item))) << item;
    advance(wait);
  }
  // Every item in list order: each find brings the next one onto the panel.
  void find_all() {
    for (const auto& i : HoInsidedebris::kItems) find(i.name);
    advance(1.5);
  }
};

TEST_F(Insidedebris, TheLightFollowsTheCursorAndNeverLeavesTheField) {
  start();
  struct Case {
    engine::Point cursor, lit;
  };
  for (const Case& c : std::vector<Case>{{{400, 300}, {400, 300}},
                                         {{100.7, 200.2}, {100, 200}},
                                         {{-20, 300}, {5, 300}},
                                         {{1200, 300}, {1034, 300}},
                                         {{1030, 300}, {1030, 300}},
                                         {{1034.9, 300}, {1034, 300}},
                                         {{1035, 300}, {1034, 300}},
                                         {{400, 10}, {400, 65}},
                                         {{400, 700}, {400, 603}},
                                         {{-5, 900}, {5, 603}},
                                         {{620, 420}, {620, 420}}}) {
    SCOPED_TRACE(std::to_string(c.cursor.x) + ", " + std::to_string(c.cursor.y));
    E().input().move(c.cursor);
    advance(0.05);
    EXPECT_EQ(light().x, c.lit.x);
    EXPECT_EQ(light().y, c.lit.y);
  }
  // Leaving and entering again keeps the one loop on the one timer going.
  for (int i = 0; i < 3; ++i) {
    leave();
    enter();
  }
  EXPECT_TRUE(scene().light_running());
  E().input().move({300, 250});
  advance(0.05);
  EXPECT_EQ(light().x, 300);
  EXPECT_EQ(light().y, 250);
}

TEST_F(Insidedebris, TheSceneIsPlayedToItsWinAndHandsThePocketWatchOver) {
  start();
  EXPECT_EQ(record()["start"], 1);
  EXPECT_EQ(record().contains("state"), false);
  // Seven items on the panel: the rest take no clicks yet.
  for (int n = 0; n < 12; ++n)
    EXPECT_EQ(input_flag(HoInsidedebris::Sprite(HoInsidedebris::kItems[n].name)), n < 7) << HoInsidedebris::kItems[n].name;
  EXPECT_FALSE(E().input().click(HoInsidedebris::Sprite("knife")));
  // A second click area finds its item too.
  wait_notices();
  ASSERT_TRUE(click("obj_insidedebris_teapot_2"));
  advance(1.2);
  EXPECT_FALSE(exists("spr_insidedebris_teapot_shadow"));
  EXPECT_EQ(record()["found"][0], Json({{"item", "itm_insidedebris_teapot"}, {"object", "spr_insidedebris_teapot"}}));
  EXPECT_TRUE(input_flag(HoInsidedebris::Sprite("knife"))) << "the next item comes onto the panel";
  // The hook flies from 171 units right of where it lay, turned as it lay; its caption stays.
  const double hx = num("spr_insidedebris_hook", "x"), angle = num("spr_insidedebris_hook", "angle");
  wait_notices();
  ASSERT_TRUE(click(HoInsidedebris::Sprite("hook")));
  EXPECT_EQ(num("spr_insidedebris_hook", "x"), hx + 171);
  EXPECT_EQ(num("spr_insidedebris_hook", "angle"), angle);
  EXPECT_EQ(num("obj_insidedebris_hook_name", "x"), hx);
  advance(1.2);
  for (const char* i : {"doll", "pot", "figurine", "skull", "hammer", "knife", "clock", "horns", "animalskull", "hat"})
    find(i);
  advance(1.5);
  EXPECT_EQ(record()["done"], 1);
  EXPECT_EQ(h->vy_global()["playedhops"]["win_insidedebris"], 1);
  // The light still follows the cursor behind the win dialog.
  E().input().move({200, 150});
  advance(0.05);
  EXPECT_EQ(light().x, 200);
  const int tasks_before = tables().map_rooms.at(HoInsidedebris::kParent).open_tasks;
  ASSERT_TRUE(click("obj_int_dialog_ho_get"));
  advance(1.5);
  EXPECT_EQ(room_on_screen(), HoInsidedebris::kParent);
  EXPECT_TRUE(has("inv_pocketwatch"));
  const auto& map = tables().map_rooms.at(HoInsidedebris::kParent);
  EXPECT_EQ(map.open_tasks, tasks_before - 1);
  const std::vector<int> live_map = {map.open, map.tasks_done, map.open_tasks};
  // A chapter load keeps the reward and the yard's task done on the map.
  reload();
  EXPECT_TRUE(has("inv_pocketwatch"));
  const auto& loaded = tables().map_rooms.at(HoInsidedebris::kParent);
  EXPECT_EQ((std::vector<int>{loaded.open, loaded.tasks_done, loaded.open_tasks}), live_map);
}

TEST_F(Insidedebris, AChapterLoadMidSceneEqualsLivePlay) {
  start();
  find("teapot");
  find("doll");
  find("pot");
  leave();
  enter();
  EXPECT_FALSE(exists("spr_insidedebris_doll_shadow"));
  auto live = look_of(HoInsidedebris::kParent, {HoInsidedebris::kName});
  // The achievements' timers run on their own.
  std::erase_if(live.objects, [](const auto& o) { return o.first.rfind("tmr_", 0) == 0; });
  live.objects.erase(HoInsidedebris::kDark);  // where the cursor is
  std::vector<bool> inputs;
  for (const auto& i : HoInsidedebris::kItems) inputs.push_back(input_flag(HoInsidedebris::Sprite(i.name)));
  leave();

  restart_with_saved(saved_in(HoInsidedebris::kParent));
  enter_chapter();
  advance(0.5);
  enter();
  auto after = look_of(HoInsidedebris::kParent, {HoInsidedebris::kName});
  std::erase_if(after.objects, [](const auto& o) { return o.first.rfind("tmr_", 0) == 0; });
  after.objects.erase(HoInsidedebris::kDark);
  ExpectSameLook(live, after);
  std::vector<bool> loaded;
  for (const auto& i : HoInsidedebris::kItems) loaded.push_back(input_flag(HoInsidedebris::Sprite(i.name)));
  EXPECT_EQ(loaded, inputs);
  // The panel lists the nine left from the hook on: seven of them take clicks.
  EXPECT_TRUE(input_flag(HoInsidedebris::Sprite("hook")));
  EXPECT_TRUE(input_flag(HoInsidedebris::Sprite("horns")));
  EXPECT_FALSE(input_flag(HoInsidedebris::Sprite("animalskull")));
  for (const char* i : {"hook", "figurine", "skull", "hammer", "knife", "clock", "horns", "animalskull", "hat"}) find(i);
  advance(1.5);
  EXPECT_EQ(record()["done"], 1);
}

// The replay from the extras room's page: every item, shadow and panel picture back, the story's
// records untouched, the result window the way out.
struct InsidedebrisReplay : extrastest::ExtrasRoom {};

TEST_F(InsidedebrisReplay, EachRunStartsFromTheStartLookAndEndsInTheResultWindow) {
  Enter([](Json& vy) {
    vy["gamemode"] = 1;
    vy["playedhops"]["win_insidedebris"] = 1;
    vy["progress"]["ext"]["win_insidedebris"] = {{"done", 1}, {"start", 1}};
  });
  const Json story_before = h->vy_global()["progress"]["ext"];
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    play_from_its_page("ho", 14);
    ASSERT_EQ(room(), HoInsidedebris::kName);
    ASSERT_EQ(h->vy_global()["currentprogress"], "secret");
    for (const auto& i : HoInsidedebris::kItems) {
      EXPECT_TRUE(scene().exists(HoInsidedebris::Sprite(i.name))) << i.name;
      EXPECT_TRUE(scene().exists(HoInsidedebris::Panel(i.name))) << i.name;
      if (i.shadow) {
        EXPECT_TRUE(scene().exists(HoInsidedebris::Shadow(i.name))) << i.name;
      }
    }
    E().input().move({2000, -40});
    h->advance(0.05);
    EXPECT_EQ(scene().get_prop(HoInsidedebris::kDark, "x"), 1034);
    EXPECT_EQ(scene().get_prop(HoInsidedebris::kDark, "y"), 65);
    for (const auto& i : HoInsidedebris::kItems) {
      ASSERT_TRUE(h->click(HoInsidedebris::Sprite(i.name))) << i.name;
      h->advance(1.2);
    }
    h->advance(1.5);
    EXPECT_EQ(h->vy_global()["progress"]["secret"]["win_insidedebris"]["done"], 1);
    leave_by_the_result_window("win_insidedebris", HoInsidedebris::kGate);
  }
  EXPECT_EQ(h->vy_global()["progress"]["ext"], story_before) << "the story's records are untouched";
  EXPECT_FALSE(h->vy_global()["progress"]["ext"].contains("inv_pocketwatch"));
}

}  // namespace
}  // namespace insidedebris_test
