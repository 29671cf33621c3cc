// A chapter load in the middle of the town: the town gates and the first part of the street are
// played by clicks and drags, the progress is saved, and the chapter is loaded from that save.
// The replay must rebuild what the live play left: the inventory, the map's rooms, the zoom gates
// and every picture of the room on screen. A room's handlers replay when the room is entered, so
// each room is compared while it is on screen: the street at once, the town gates after the
// walk back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "chapter1_fixture.hpp"
#include "engine/bus.hpp"
#include "engine/profiles.hpp"
#include "engine/scene.hpp"
#include "engine/services.hpp"
#include "game/widgets/interface.hpp"

namespace town_load_test {
namespace {

using chaptertest::kDone;

struct TownLoad : level1test::Chapter1 {
  TownLoad() : Chapter1(Options()) {}
  static harness::HarnessOptions Options() {
    harness::HarnessOptions o;
    o.before_boot = [](engine::Engine& e) { e.phone().set_consent(true); };
    return o;
  }
  void click(const std::string& o, double wait) {
    ASSERT_TRUE(h->click(o)) << o;
    h->advance(wait);
  }
  void drag(const std::string& item, const std::string& target, double wait) {
    ASSERT_TRUE(h->drag(item, target)) << item << " onto " << target;
    h->advance(wait);
  }
  void leave_zoom() {
    E().bus().send("Event_FrameSubroom_Click", engine::Json::object());
    h->advance(0.8);
  }
  bool done(const std::string& event) {
    const auto& rec = E().profiles().vy_global()["progress"]["std"][event];
    return rec.is_object() && rec.value("done", 0) == 1;
  }

  // What a load must give back: per object of the rooms and the map, whether it is there and how
  // it shows and takes input; the inventory's items.
  std::map<std::string, std::string> snapshot(const std::string& room) {
    std::map<std::string, std::string> out;
    auto& scene = E().scene();
    std::function<void(engine::ObjectId)> walk = [&](engine::ObjectId id) {
      const engine::Object* o = scene.get(id);
      if (!o) return;
      // Effects and hover glows come and go with their own clocks; they are not a room's state.
      const bool glow = o->name.size() > 6 && o->name.compare(o->name.size() - 6, 6, "_focus") == 0;
      if (o->kind != engine::Kind::Particles && o->name.rfind("fx_", 0) != 0 && !glow && o->name != room) {
        // A morph's two pictures take turns by a cycle of their own: only their input counts.
        const bool morph = o->name.rfind("spr_bonus_", 0) == 0;
        const double alpha = morph ? 1 : std::round(scene.num(id, engine::Prop::Alpha) * 100) / 100;
        out[o->name] = std::string(o->visible ? "visible" : "hidden") + (o->active ? " active" : " inactive") +
                       (o->input ? " input" : " no-input") + " alpha " + std::to_string(alpha);
      }
      for (engine::ObjectId c : o->children) walk(c);
    };
    for (const std::string& root : {room, std::string("obj_int_map")})
      if (scene.exists(root)) walk(scene.find(root));
    auto items = E().modules().get<game::Interface>("interface")->inventory().InventoryItems();
    std::sort(items.begin(), items.end());
    std::string bag;
    for (const auto& i : items) bag += i + " ";
    out["(inventory)"] = bag;
    return out;
  }
  // Takes the room's snapshot, runs the load, and compares the room's snapshot after it.
  void Compare(const std::string& what, const std::string& room, const std::function<void()>& load);
};

void TownLoad::Compare(const std::string& what, const std::string& room, const std::function<void()>& load) {
  const auto live = snapshot(room);
  ASSERT_GT(live.size(), 10u) << what << ": the room's objects are missing";
  ASSERT_TRUE(E().profiles().save());
  load();
  ASSERT_EQ(room_on_screen(), room);
  const auto loaded = snapshot(room);
  for (const auto& [name, state] : live) {
    const auto it = loaded.find(name);
    if (it == loaded.end()) ADD_FAILURE() << what << ": " << name << " (" << state << ") is gone after the load";
    else EXPECT_EQ(it->second, state) << what << ": " << name;
  }
  for (const auto& [name, state] : loaded)
    if (!live.count(name)) ADD_FAILURE() << what << ": " << name << " (" << state << ") comes back after the load";
}

TEST_F(TownLoad, ALoadAfterTheGatesAndTheStreetsFirstStepsRebuildsBothRooms) {
  h->add_fresh_profile();
  h->vy_global()["gamemode"] = 1;  // advanced: no tutorials in the way
  std::map<std::string, engine::Json> arrived;
  for (const char* e : {"beg_level1", "opn_onhighwaydlg", "opn_neartowngates", "tutor_15", "tutor_22", "tutor_14"})
    arrived[e] = kDone;
  store_events(arrived, "rm_neartowngates");
  enter_chapter();
  h->advance(1);

  // Rick's car, the shield and the wall.
  click("gzz_neartowngates_rickscar", 0.8);
  for (const char* item : {"spr_rickscar_clawhammer", "spr_rickscar_screwdriver", "spr_rickscar_lighter"}) click(item, 1.2);
  leave_zoom();
  click("gzz_neartowngates_shieldwithname", 0.8);
  click("spr_shieldwithname_brokenladder", 1.5);
  drag("inv_clawhammer", "obj_shieldwithname_use_clawhammer1", 2);
  leave_zoom();
  click("gzz_neartowngates_wall", 0.8);
  click("obj_wall_clk_unfoldposter", 1.2);
  click("spr_wall_diary", 1.5);
  drag("inv_clawhammer", "obj_wall_use_clawhammer2", 2);
  click("obj_wall_planks", 1.5);
  leave_zoom();
  // The broken ladder hammered together and set against the wall; over it into the street.
  click("inv_brokenladder", 0.8);
  drag("inv_nails", "obj_complex_brokenladder_use_nails", 1.5);
  drag("inv_planks", "obj_complex_brokenladder_use_planks", 1.5);
  drag("inv_clawhammer", "obj_complex_brokenladder_use_clawhammer3", 2.5);
  click("obj_complex_brokenladder_ladder", 1.5);
  click("gzz_neartowngates_wall", 0.8);
  drag("inv_ladder", "obj_wall_use_ladder", 2.5);
  ASSERT_TRUE(done("use_ladder"));
  click("grm_neartowngates_street", 1.5);
  // The street: the quarrel, Karen's first dialog, the shop window's takes, the cover.
  h->advance(21);
  click("obj_street_clk_streetfirst_2", 1.1);
  for (double wait : {0.2, 0.2, 3.2, 2.8}) click("obj_character_dialog_continue", wait);
  click("gzz_street_shopwindow", 0.8);
  for (const char* item : {"spr_shopwindow_pin", "spr_shopwindow_wroughtmoon", "spr_shopwindow_ouroborosring"})
    click(item, 1.2);
  leave_zoom();
  click("gzz_street_fireescapeladder", 0.8);
  click("spr_fireescapeladder_compartmentcover", 1.2);
  leave_zoom();
  ASSERT_TRUE(done("get_compartmentcover"));
  ASSERT_EQ(room_on_screen(), "rm_street");

  Compare("the street", "rm_street", [this] {
    enter_chapter();
    h->advance(1.5);
  });
  // Back to the gates (its handlers replay on the way in); saved there and loaded again.
  click("grm_street_neartowngates", 2);
  ASSERT_EQ(room_on_screen(), "rm_neartowngates");
  Compare("the town gates", "rm_neartowngates", [this] {
    enter_chapter();
    h->advance(1.5);
  });
}

}  // namespace
}  // namespace town_load_test
