#pragma once
// A small chapter for the hint search and the hint button: two rooms with a subroom each (one
// of them scrolls), a hidden-object scene, a mini-game, a composite item's close-up and a room
// whose only work waits on an event without a record, with tables that exercise every rule of
// the search. The widgets the hints talk to that do not exist yet are stood in for by
// recorders.
#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "engine/media.hpp"
#include "game/services/common_impl.hpp"
#include "game/widgets/int_button_hint.hpp"
#include "game/widgets/int_complex_inv.hpp"
#include "game/widgets/int_effects.hpp"
#include "game/widgets/interface.hpp"
#include "harness/rooms_fixture.hpp"

namespace hinttest {

using game::HintRecord;

// The quest order. Events without a hint record: beg_hint, opn_attic, clk_nohint.
inline const std::vector<std::string> kQuest = {
    "beg_hint",
    // rm_hall and its subroom zz_desk
    "get_lamp", "use_lamp", "clk_drawer", "win_attic", "get_rope", "use_lighter1", "clk_lockpin", "win_lock",
    // rm_yard and its scrolling subroom zz_wall: a blocked use at the head of the room's work
    "use_flare", "get_flare", "get_lighter", "get_tile1", "get_tile2", "get_tile3", "use_tile", "use_crystal",
    "clk_bell", "get_gem",
    // the composite item's close-up, a room whose work waits on an event without a record
    "clk_boxlid", "get_statue",
    // the in-scene actions of ho_attic
    "opn_attic", "use_attichook", "clk_atticbox", "clk_nohint"};

inline decltype(game::Game::hint) HintRecords() {
  auto get = [](const char* room, const char* obj) { return HintRecord{"get", room, "", "", obj, "", ""}; };
  return {
      {"get_lamp", get("rm_hall", "obj_hall_lamp")},
      {"use_lamp", {"use", "rm_hall", "zz_desk", "gzz_hall_desk", "", "obj_desk_socket", "inv_lamp"}},
      {"clk_drawer", {"click", "rm_hall", "zz_desk", "gzz_hall_desk", "", "obj_desk_drawer", ""}},
      {"win_attic", {"win", "rm_hall", "ho_attic", "gho_hall_attic", "", "", ""}},
      {"get_rope", get("rm_hall", "obj_hall_rope")},
      {"use_lighter1", {"use", "rm_hall", "", "", "", "obj_hall_candle", "inv_lighter"}},
      {"clk_lockpin", {"click", "rm_hall", "mg_lock", "gmg_hall_lock", "", "obj_lock_pin", ""}},
      {"win_lock", {"win", "rm_hall", "mg_lock", "gmg_hall_lock", "", "", ""}},
      {"use_flare", {"use", "rm_yard", "", "", "", "obj_yard_sky", "inv_flare"}},
      {"get_flare", get("rm_yard", "obj_yard_flare")},
      {"get_lighter", get("rm_yard", "obj_yard_lighter")},
      {"get_tile1", get("rm_yard", "obj_yard_tile1")},
      {"get_tile2", get("rm_yard", "obj_yard_tile2")},
      {"get_tile3", get("rm_yard", "obj_yard_tile3")},
      {"use_tile", {"use", "rm_yard", "", "", "", "obj_yard_floor", "inv_tile"}},
      {"use_crystal", {"use", "rm_yard", "", "", "", "obj_yard_altar", "inv_crystal"}},
      {"clk_bell", {"clk", "rm_yard", "", "", "", "obj_yard_bell", ""}},
      {"get_gem", {"get", "rm_yard", "zz_wall", "gzz_yard_wall", "obj_wall_far", "", ""}},
      {"clk_boxlid", {"click", "int_complex_inv", "inv_complex_box", "inv_box", "", "obj_complex_box_lid", ""}},
      {"get_statue", get("rm_tower", "obj_tower_statue")},
      {"use_attichook", {"use", "rm_hall", "ho_attic", "gho_hall_attic", "", "obj_attic_box", "spr_attic_hook"}},
      {"clk_atticbox", {"click", "rm_hall", "ho_attic", "gho_hall_attic", "", "obj_attic_lid", ""}},
  };
}

// The chapter's tables. Every later duplicate row must never be read.
inline void FillTables(game::Game& g) {
  g.progress_names = kQuest;
  g.hint = HintRecords();
  g.progress_multyuse = {{"use_lighter1", "get_lighter"}, {"use_lighter1", "beg_hint"},
                         {"use_tile", "beg_hint"},       {"use_crystal", "beg_hint"},
                         {"use_attichook", "opn_attic"}, {"get_rope", "beg_hint"}};  // the last: not a use
  g.progress_multyobj = {{"use_tile", 3}};
  g.progress_blockeduse = {{"clk_drawer", "use_lamp"}, {"get_rope", "win_lock"}, {"use_flare", "use_lamp"},
                           {"use_flare", "beg_hint"},  {"clk_bell", "win_lock"},  {"get_statue", "opn_missing"}};
  g.progress_exeptions = std::vector<game::HintRow>{{"clk_nohint", "beg_hint"}, {"clk_bell", "get_lamp"},
                                                    {"clk_drawer", "beg_hint"}};
  g.map_rooms = {{"rm_hall", {1, 0, 3, 0, 0}}, {"rm_yard", {1, 0, 2, 0, 0}}, {"rm_tower", {1, 0, 1, 0, 0}}};
}

inline engine::Json Spot(const std::string& name, double x, double y, bool input = true) {
  return {{"name", name}, {"x", x}, {"y", y}, {"input", input}, {"input_rect", {-15, -15, 30, 30}}};
}

// Answers the named operations (and fixed answers) and writes down every call.
class Recorder : public game::GameModule {
 public:
  Recorder(const std::string& name, game::Runtime& rt, std::vector<std::string>& seen,
           const std::map<std::string, engine::Json>& ops)
      : GameModule(name, rt) {
    for (const auto& [op, answer] : ops)
      expose(op, [&seen, name, op = op, answer = answer](const engine::Args& a) {
        std::string line = name + "." + op;
        for (const auto& arg : a) line += " " + arg.dump();
        seen.push_back(line);
        return answer;
      });
  }
};

struct HintWorld : roomstest::World {
  HintWorld() { setup(); }
  explicit HintWorld(const harness::HarnessOptions& opts) {
    boot(opts);
    setup();
  }

  void setup() {
    const engine::Json desk = {{"name", "zz_desk"},
                               {"visible", false},
                               {"input_rect", {-200, -150, 400, 300}},
                               {"children", {Spot("obj_desk_socket", -60, 0), Spot("obj_desk_drawer", 60, 20)}}};
    add_room("rm_hall", {},
             {Spot("obj_hall_lamp", 150, 500), Spot("gzz_hall_desk", 250, 500), Spot("gho_hall_attic", 350, 500),
              Spot("gmg_hall_lock", 450, 500), Spot("obj_hall_rope", 550, 500), Spot("obj_hall_candle", 650, 500),
              desk});
    const engine::Json plane = {
        {"name", "obj_wall_background"},
        {"children",
         {{{"name", "spr_wall_back"}, {"kind", "picture"}, {"size", {{"w", 1024}, {"h", 512}}}},
          Spot("obj_wall_near", 0, 40), Spot("obj_wall_far", 400, 40)}}};
    add_room("rm_yard", {},
             {Spot("obj_yard_sky", 150, 450), Spot("obj_yard_flare", 250, 450), Spot("obj_yard_lighter", 350, 450),
              Spot("obj_yard_floor", 450, 450), Spot("obj_yard_altar", 550, 450), Spot("obj_yard_bell", 650, 450),
              Spot("gzz_yard_wall", 750, 450),
              {{"name", "zz_wall"}, {"visible", false}, {"input_rect", {-256, -256, 512, 512}}, {"children", {plane}}}});
    add_room("rm_tower", {}, {Spot("obj_tower_statue", 300, 400)});
    add_room("mg_lock", {}, {Spot("obj_lock_pin", 300, 420)});
    add_room("ho_attic", {},
             {Spot("obj_attic_box", 120, 380), Spot("obj_attic_lid", 220, 380), Spot("spr_attic_hook", 320, 380),
              Spot("spr_attic_pair1", 420, 380), Spot("spr_attic_pair1_light", 520, 380),
              Spot("spr_attic_pair2", 620, 380), Spot("spr_attic_pair2_light", 720, 380),
              Spot("spr_attic_single", 820, 380)});
    chapter();
    ctx().prg.current = "std";
    h->vy_global()["currentprogress"] = "std";
    game::Game& g = *ctx().game;
    FillTables(g);
    for (const std::string& ev : g.progress_names) h->vy_global()["progress"]["std"][ev] = {{"done", 0}, {"start", 0}};
    h->vy_global()["progress"]["std"]["win_attic"]["state"] = 0;

    // The subroom frame's close button and the bar's items.
    auto& sc = scene();
    sc.create(game::HintButton::kFrameSubroomClose, engine::Kind::Plain, engine::Scene::kInterfaceLayer);
    sc.set_many({{game::HintButton::kFrameSubroomClose, {{"x", 900}, {"y", 80}}}});
    double x = 260;
    for (const char* item : {"inv_lamp", "inv_lighter", "inv_flare", "inv_tile", "inv_crystal", "inv_box"}) {
      sc.create(item, engine::Kind::Picture, engine::Scene::kInterfaceLayer);
      sc.set_many({{item, {{"x", x}, {"y", 710}}}});
      x += 90;
    }
    for (const char* path : {game::IntEffects::kPath, game::IntButtonHint::kPath}) {
      engine::Module* m = E().load_module(path);
      ASSERT_NE(m, nullptr) << path;
      if (m->has("Init")) m->call("Init", {0});  // a widget takes its z
      else m->Init();
    }
    // Stand-ins for the facades and widgets that are not built yet.
    record("interface", {"DialogShow", "InventoryOpen", "ItemPanelHoHintShow"});
    record("interface_impl", {"DialogHintShow"}, true);  // stands in for a dialog that shows
    add_recorder("int_inventory_impl", {{"ShowAnim", engine::Json()}});
    set_item_panel_hidden(true);
    set_scene_actions({"use_attichook", "clk_atticbox"});
  }

  // Replaces (or adds) operations of a loaded module with recorders that answer `answer`.
  void record(const std::string& module, const std::vector<std::string>& ops, const engine::Json& answer = {}) {
    engine::Module* m = E().modules().find(module);
    ASSERT_NE(m, nullptr) << module;
    for (const std::string& op : ops)
      m->replace(op, [this, module, op, answer](const engine::Args& a) {
        std::string line = module + "." + op;
        for (const auto& arg : a) line += " " + arg.dump();
        seen.push_back(line);
        return answer;
      });
  }
  void add_recorder(const std::string& name, const std::map<std::string, engine::Json>& ops) {
    const std::string path = "test/hints/" + name;
    game::Runtime* rt = &common().runtime();
    E().modules().add_factory(path, [this, name, rt, ops] { return std::make_unique<Recorder>(name, *rt, seen, ops); });
    ASSERT_NE(E().modules().load(path), nullptr);
  }
  void set_item_panel_hidden(bool hidden) { add_recorder("int_itempanel", {{"already_hide", hidden}}); }
  void set_scene_actions(const std::vector<std::string>& events) {
    add_recorder("ho_attic", {{"ho_hint_progress_names", events}});
  }

  game::Context& ctx() { return *common().runtime().ctx; }
  game::Game& tables() { return *ctx().game; }
  game::CommonImpl& impl() { return *E().modules().get<game::CommonImpl>("common_impl"); }
  game::IntButtonHint& button() { return *E().modules().get<game::IntButtonHint>("int_button_hint"); }

  void done(std::initializer_list<const char*> events) {
    for (const char* ev : events) h->vy_global()["progress"]["std"][ev]["done"] = 1;
  }
  // Marks done every event before `event` in the quest order.
  void done_before(const std::string& event) {
    for (const std::string& ev : kQuest) {
      if (ev == event) return;
      h->vy_global()["progress"]["std"][ev]["done"] = 1;
    }
  }
  std::string find(const std::string& location) { return impl().hint_search().FindCurrentHintPlace(location).value_or("none"); }

  // The hint button's click as the widget sends it, through the core's routing.
  void click_hint(bool ready = true) {
    seen.clear();
    E().bus().send("Event_ButtonHint_Click", {{"hint_state", ready}});
  }
  // Lets every comet, ring and highlight end.
  void settle() { h->advance(4.0); }

  // The comet of the key lands on the target (its landing circle lies there).
  void expect_comet(const std::string& key, const std::string& target) {
    const std::string holder = "obj_hint_place_" + key;
    ASSERT_TRUE(scene().exists(holder)) << "no comet under " << key << " (for " << target << ")";
    const std::string circle = "fx_hint_place_" + key + "_2";
    ASSERT_TRUE(scene().exists(circle)) << key;
    const engine::Point at = scene().field_position(circle), want = scene().field_position(target);
    EXPECT_NEAR(at.x, want.x, 1e-6) << key << " -> " << target;
    EXPECT_NEAR(at.y, want.y, 1e-6) << key << " -> " << target;
  }
  void expect_no_comet(const std::string& key) {
    EXPECT_FALSE(scene().exists("obj_hint_place_" + key)) << "a comet under " << key;
  }
  // Every comet holder under the effect layer.
  std::vector<std::string> comets() { return scene().children(game::HintEffects::kEffectsLayer); }
  // Share of the hint recharge still to run: 1 right after a full restart, 0 when never started.
  double recharge() { return button().GetTime(); }
  int sounds(const std::string& path) {
    int n = 0;
    for (const auto& s : E().sound().playing(engine::Channel::Effects)) n += s.path == path;
    return n;
  }
  bool called(const std::string& line) const {
    for (const auto& s : seen)
      if (s == line) return true;
    return false;
  }
  int calls_to(const std::string& prefix) const {
    int n = 0;
    for (const auto& s : seen) n += s.rfind(prefix, 0) == 0;
    return n;
  }
  void open_subroom(const std::string& zz) {
    common().GotoSubRoom(zz, engine::Point{512, 350});
    h->advance(0.6);
    ASSERT_EQ(common().GetCurrentSubRoom(), zz);
  }
  // The composite-item window with the close-up of `item` shown (its lid as the one place).
  void open_close_up(const std::string& item) {
    if (!E().modules().find(game::IntComplexInv::kObject)) {
      engine::Module* w = E().load_module(game::IntComplexInv::kPath);
      ASSERT_NE(w, nullptr);
      w->call("Init", {0});
    }
    const std::string close_up = "inv_complex_" + item;
    if (!scene().exists(close_up)) {
      scene().create(close_up, engine::Kind::Plain, "");
      scene().create("obj_complex_" + item + "_lid", engine::Kind::Plain, close_up);
      scene().set_many({{"obj_complex_" + item + "_lid", {{"x", 40}, {"y", -30}}}});
    }
    E().modules().get<game::Interface>("interface")->inventory().ComplexInvShow(close_up);
    h->advance(0.6);
    ASSERT_EQ(E().modules().get<game::Interface>("interface")->inventory().GetCurrentComplexInv(), close_up);
  }

  std::vector<std::string> seen;
};

}  // namespace hinttest
