#pragma once
// A small world for the room-switch and subroom tests: a bare level in place of the menu, room
// scenes on the rooms hub with modules that record every lifecycle call with the clock time,
// and a player profile on disk.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/input.hpp"
#include "engine/layout.hpp"
#include "engine/profiles.hpp"
#include "game/services/room_impl.hpp"
#include "game/core/common.hpp"
#include "game/core/room.hpp"
#include "game/core/subroom.hpp"
#include "harness/harness.hpp"

namespace roomstest {

// What ran, in order, with the time: "rm_a.PreOpen@0.500".
struct Journal {
  std::vector<std::string> calls;
  // Runs after each entry is written, with the entry's text without the time.
  std::function<void(const std::string&)> probe;
  void add(engine::Engine& e, const std::string& what) {
    char t[32];
    std::snprintf(t, sizeof t, "@%.3f", e.clock().now());
    calls.push_back(what + t);
    if (probe) probe(what);
  }
};

// A room module whose lifecycle operations are the given ones.
class TestScene : public game::GameModule {
 public:
  TestScene(const std::string& name, game::Runtime& rt, std::shared_ptr<Journal> journal,
            const std::set<std::string>& ops)
      : GameModule(name, rt), journal_(std::move(journal)) {
    for (const std::string& op : ops)
      expose(op, [this, op](const engine::Args&) {
        journal_->add(eng(), this->name() + "." + op);
        return engine::Json();
      });
  }

 private:
  std::shared_ptr<Journal> journal_;
};

// Stands in for the menu level, so the tests start with no room on screen whatever the menu does.
class BareLevel : public game::GameModule {
 public:
  explicit BareLevel(game::Runtime& rt) : GameModule("menu", rt) {
    expose("Start", [](const engine::Args&) { return engine::Json(); });
  }
};

inline const std::set<std::string> kAllOps{"PreOpen", "Open", "PreClose", "Close"};

struct World : ::testing::Test {
  World() { boot(); }

  void boot(harness::HarnessOptions opts = {}) {
    h.reset();
    journal = std::make_shared<Journal>();
    opts.before_boot = [](engine::Engine& e) {
      e.modules().add_factory("assets/levels/menu/mod_menu", [&e] {
        return std::make_unique<BareLevel>(e.modules().get<game::Common>("common")->runtime());
      });
    };
    h = std::make_unique<harness::Harness>(opts);
  }

  engine::Engine& E() { return h->engine(); }
  game::Common& common() { return *E().modules().get<game::Common>("common"); }
  game::Cmn& cmn() { return common().runtime().ctx->cmn; }
  game::Room& room() { return *E().modules().get<game::Room>("room"); }
  game::RoomImpl& look() { return *E().modules().get<game::RoomImpl>("room_impl"); }
  game::Subroom& subroom() { return *E().modules().get<game::Subroom>("subroom"); }
  engine::Scene& scene() { return E().scene(); }
  std::string screen() { return room().GetCurrent(); }

  // A room scene on the rooms hub with a click spot, and its module offering `ops` (none: no module).
  void add_room(const std::string& name, const std::set<std::string>& ops = kAllOps, const engine::Json& children = {}) {
    engine::Json obj = {{"name", name}, {"children", engine::Json::array()}};
    obj["children"].push_back({{"name", "obj_" + name + "_spot"}, {"x", 100}, {"y", 100}, {"input_rect", {-20, -20, 40, 40}}});
    for (const auto& c : children) obj["children"].push_back(c);
    ASSERT_TRUE(E().layouts().load_value({{"objects", {obj}}}, game::Room::kHub, "test " + name));
    if (ops.empty()) return;
    const std::string path = "test/rooms/" + name;
    game::Runtime* rt = &common().runtime();
    auto j = journal;
    E().modules().add_factory(path, [name, rt, j, ops] { return std::make_unique<TestScene>(name, *rt, j, ops); });
    ASSERT_NE(E().modules().load(path), nullptr);
  }

  // A chapter in play: not the menu level, saving at the black point, with a stored profile.
  void chapter() {
    cmn().is_inmenunow = false;
    room().SetAutosave(true);
    make_profile();
  }
  void make_profile() {
    auto& p = E().profiles();
    ASSERT_TRUE(p.add("Tester"));
    ASSERT_TRUE(p.set_current("Tester"));
    p.vy_global() = {{"currentprogress", "std"}, {"progress", {{"std", {{"common", {{"chapter", "level1"}}}}}}}};
    p.adopt_for_current();
    ASSERT_TRUE(p.save());
  }
  // The stored profile at a JSON pointer into vy_global; null when absent.
  engine::Json stored(const std::string& pointer) {
    std::string file = E().profiles().file_of("Tester");
    if (file.find('/') == std::string::npos) file = E().profiles().data_dir() + "/profiles/" + file;
    std::ifstream in(file);
    const auto doc = engine::Json::parse(in, nullptr, false);
    const auto ptr = engine::Json::json_pointer("/vy_global" + pointer);
    return !doc.is_discarded() && doc.contains(ptr) ? doc[ptr] : engine::Json();
  }
  // Enters a room and lets its switch end.
  void enter(const std::string& name) {
    common().GotoRoom(name);
    h->advance(1.0);
    ASSERT_EQ(screen(), name);
  }
  void steps(int n) {
    for (int i = 0; i < n; ++i) E().step();
  }
  double prop(const std::string& obj, const std::string& p) { return scene().get_prop(obj, p).get<double>(); }
  bool flag(const std::string& obj, const std::string& p) { return scene().get_prop(obj, p).get<bool>(); }
  const std::vector<std::string>& calls() const { return journal->calls; }

  std::unique_ptr<harness::Harness> h;
  std::shared_ptr<Journal> journal;
};

}  // namespace roomstest
