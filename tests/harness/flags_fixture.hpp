#pragma once
// A small world for the tests of the progress flags, composite items, the drop guard and the
// input lock: the rooms world with the game services at hand, progress records written straight
// into the saved state, the inventory bar and the composite-item window loaded on demand, and
// stand-in modules that answer by name.
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/profiles.hpp"
#include "game/services/interface_impl.hpp"
#include "game/services/common_impl.hpp"
#include "game/widgets/int_complex_inv.hpp"
#include "game/widgets/int_inventory.hpp"
#include "game/widgets/interface.hpp"
#include "harness/rooms_fixture.hpp"

namespace flagstest {

// A module under any name whose operations answer fixed values (or run a function) and record
// their calls as "op[args]".
class StandIn : public game::GameModule {
 public:
  using Op = std::function<engine::Json(const engine::Args&)>;
  StandIn(const std::string& name, game::Runtime& rt, std::map<std::string, Op> ops, std::vector<std::string>& calls)
      : GameModule(name, rt) {
    for (auto& [op, fn] : ops)
      expose(op, [&calls, op = op, fn = fn](const engine::Args& a) {
        calls.push_back(op + engine::Json(a).dump());
        return fn ? fn(a) : engine::Json();
      });
  }
};

struct FlagsWorld : roomstest::World {
  engine::Json& vy() { return E().profiles().vy_global(); }
  game::CommonImpl& impl() { return *E().modules().get<game::CommonImpl>("common_impl"); }
  game::Interface& ui() { return *E().modules().get<game::Interface>("interface"); }
  game::Cmn& hub() { return cmn(); }
  std::string& progress_in_play() { return common().runtime().ctx->prg.current; }

  // Writes event records under a progress type and puts that type in play.
  void records(const std::map<std::string, engine::Json>& events, const std::string& type = "std") {
    if (!vy().is_object()) vy() = engine::Json::object();
    for (const auto& [ev, rec] : events) vy()["progress"][type][ev] = rec;
    vy()["currentprogress"] = type;
    impl().flags().SetCurrentProgress(type);
  }
  engine::Json record(const std::string& ev, const std::string& type = "std") {
    const auto ptr = engine::Json::json_pointer("/progress/" + type + "/" + ev);
    return vy().contains(ptr) ? vy()[ptr] : engine::Json();
  }

  game::IntComplexInv& window() {
    if (!E().modules().find(game::IntComplexInv::kObject)) E().load_module(game::IntComplexInv::kPath)->call("Init", {0});
    return *E().modules().get<game::IntComplexInv>(game::IntComplexInv::kObject);
  }
  game::IntInventory& bar() {
    if (!E().modules().find(game::IntInventory::kObject)) E().load_module(game::IntInventory::kPath)->call("Init", {3});
    return *E().modules().get<game::IntInventory>(game::IntInventory::kObject);
  }
  // A close-up "inv_complex_<x>", detached until the window adopts it, with a drop place per
  // ingredient: "obj_complex_<x>_use_<item>" 100 px right of its centre.
  void closeup(const std::string& x, const std::vector<std::string>& ingredients = {}) {
    engine::Json obj = {{"name", "inv_complex_" + x}, {"children", engine::Json::array()}};
    for (const auto& item : ingredients)
      obj["children"].push_back(
          {{"name", "obj_complex_" + x + "_use_" + item}, {"x", 100}, {"y", 0}, {"input_rect", {-30, -30, 60, 60}}});
    ASSERT_TRUE(E().layouts().load_value({{"objects", {obj}}}, "", "test close-up " + x));
  }
  // An object under the widget layer at a field position, as a dragged item would be.
  void item_at(const std::string& name, engine::Point at) {
    if (!scene().exists(name)) scene().create(name, engine::Kind::Picture, engine::Scene::kInterfaceLayer);
    scene().set_many({{name, {{"x", at.x}, {"y", at.y}, {"input_rect", {-20, -20, 40, 40}}}}});
  }
  // Opens a close-up and lets its fade end.
  void open_closeup(const std::string& x) {
    window().Show("inv_complex_" + x);
    h->advance(0.6);
    ASSERT_EQ(ui().inventory().GetCurrentComplexInv(), "inv_complex_" + x);
  }

  // Loads a stand-in module under `name`.
  void stand_in(const std::string& name, std::map<std::string, StandIn::Op> ops = {}) {
    const std::string path = "test/stand_in/" + name;
    game::Runtime* rt = &common().runtime();
    auto* seen = &stand_in_calls;
    E().modules().add_factory(path, [name, rt, ops, seen] { return std::make_unique<StandIn>(name, *rt, ops, *seen); });
    ASSERT_NE(E().modules().load(path), nullptr);
  }
  bool called(const std::string& call) const {
    return std::find(stand_in_calls.begin(), stand_in_calls.end(), call) != stand_in_calls.end();
  }

  bool top_lock() { return flag(game::InterfaceImpl::kTopLock, "input"); }
  bool interface_input() { return flag(game::Interface::kOriginHub, "input"); }

  std::vector<std::string> stand_in_calls;
};

}  // namespace flagstest
