#pragma once
// A small chapter made from a table, for tests and benchmarks of the chapter load: a level
// module that fills the chapter tables and calls the chapter load, and room modules that
// subscribe handlers to events and record every lifecycle call with the clock time. A plan that
// lists "mg_fxlock" gets the chapter's mini-game (fixture_minigame.hpp) in its place.
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "game/kit/chapter_module.hpp"
#include "game/services/collectables.hpp"
#include "game/core/common.hpp"
#include "game/widgets/interface.hpp"
#include "harness/fixture_ho_scene.hpp"
#include "harness/fixture_minigame.hpp"

namespace fixture {

struct Binding {
  std::string event;  // the id the handler is subscribed under
  std::string room;   // its place ("instant" for any)
};

struct ChapterPlan {
  std::string level = "level1";
  std::string prg_type = "std";
  std::string start_room = "rm_fxa";
  // The level start registers the game's chapter widget set first, as the chapters do.
  bool widgets = false;
  // Adds the hidden-object scene ho_fxshelf (fixture_ho_scene.hpp), its win event and action;
  // its panels come with the chapter's widget set, which it implies.
  bool ho_scene = false;
  std::vector<std::string> rooms = {"rm_fxa", "rm_fxb"};
  std::vector<std::string> events = {"beg_fx", "get_fxcoin", "use_fxcoin", "opn_fxbox", "clk_fxdoor"};
  // Which module subscribes which handler: room module -> bindings.
  std::map<std::string, std::vector<Binding>> subscriptions = {
      {"rm_fxa", {{"beg_fx", "instant"}, {"get_fxcoin", "rm_fxa"}, {"opn_fxbox", "rm_fxa"}}},
      {"rm_fxb", {{"use_fxcoin", "rm_fxb"}, {"clk_fxdoor", "rm_fxb"}}},
  };

  // A chapter like the first one for its tutorials: the opening question, tutor_1 to tutor_18
  // and tutor_22 with the events their follow-ups test, and the town-gates room rm_fxgates
  // (figurines 1 and 5, the morph 1, the blockers of tutor_12) to start in.
  static ChapterPlan tutorials() {
    ChapterPlan s;
    s.rooms = {"rm_fxgates", "rm_fxa"};
    s.start_room = "rm_fxgates";
    s.events = {"tutor_enable", "clk_onhighwayfirst", "clk_readnotebook", "get_newbelt"};
    for (int i = 1; i <= 18; ++i) s.events.push_back("tutor_" + std::to_string(i));
    s.events.push_back("tutor_22");
    s.subscriptions.clear();
    return s;
  }

  // A generated chapter: `rooms` rooms and `events` events, each event's handler bound to the
  // room at its index modulo the room count.
  static ChapterPlan generated(int rooms, int events) {
    ChapterPlan s;
    s.rooms.clear();
    s.events.clear();
    s.subscriptions.clear();
    char name[32];
    for (int r = 0; r < rooms; ++r) {
      std::snprintf(name, sizeof name, "rm_gen%02d", r);
      s.rooms.emplace_back(name);
    }
    for (int e = 0; e < events; ++e) {
      std::snprintf(name, sizeof name, "clk_gen%03d", e);
      const std::string& room = s.rooms[static_cast<std::size_t>(e % rooms)];
      s.events.emplace_back(name);
      s.subscriptions[room].push_back({name, room});
    }
    s.start_room = s.rooms.front();
    return s;
  }
};

// What ran, in order: "rm_fxa.Open@1.000", "handler:get_fxcoin@0.000".
struct Journal {
  std::vector<std::string> calls;
  void add(engine::Engine& e, const std::string& what) {
    char t[32];
    std::snprintf(t, sizeof t, "@%.3f", e.clock().now());
    calls.push_back(what + t);
  }
  bool has(const std::string& prefix) const {
    for (const auto& c : calls)
      if (c.rfind(prefix, 0) == 0) return true;
    return false;
  }
  int count(const std::string& prefix) const {
    int n = 0;
    for (const auto& c : calls)
      if (c.rfind(prefix, 0) == 0) ++n;
    return n;
  }
};

class FixtureRoom : public game::GameModule {
 public:
  FixtureRoom(const std::string& name, game::Runtime& rt, std::shared_ptr<const ChapterPlan> plan,
              std::shared_ptr<Journal> journal)
      : GameModule(name, rt), plan_(std::move(plan)), journal_(std::move(journal)) {
    auto& scene = eng().scene();
    // The room's scene object rests on the rooms hub until it is entered.
    if (!scene.exists(name)) scene.create(name, engine::Kind::Plain, scene.exists("room_hub") ? "room_hub" : "");
    for (const char* op : {"Load", "PreOpen", "Open", "PreClose", "Close"})
      expose(op, [this, op](const engine::Args&) {
        journal_->add(eng(), this->name() + "." + op);
        return engine::Json();
      });
  }
  void Init() override {
    journal_->add(eng(), name() + ".Init");
    auto it = plan_->subscriptions.find(name());
    if (it == plan_->subscriptions.end()) return;
    for (const Binding& b : it->second) {
      const std::string event = b.event;
      cmn().AddSubscriber(event, [this, event] { journal_->add(eng(), "handler:" + event); }, b.room);
    }
  }

 private:
  std::shared_ptr<const ChapterPlan> plan_;
  std::shared_ptr<Journal> journal_;
};

// The chapter start is the game's own; the plan gives its modules and tables, and the fixture
// loads no bonus, inventory, end or credits modules.
class FixtureChapter : public game::ChapterModule {
 public:
  FixtureChapter(game::Runtime& rt, std::shared_ptr<const ChapterPlan> plan, std::shared_ptr<Journal> journal)
      : ChapterModule(rt, Desc(*plan)), plan_(std::move(plan)), journal_(std::move(journal)) {}
  void Start(const engine::Json& param) override {
    journal_->add(eng(), plan_->level + ".Start");
    ChapterModule::Start(param);
  }

 protected:
  game::ChapterTables Tables() override {
    game::ChapterTables t;
    t.room_names = plan_->rooms;
    t.progress_names = plan_->events;
    if (plan_->ho_scene) {
      t.room_names.push_back(FixtureHoScene::kName);
      t.progress_names.insert(t.progress_names.end(), {FixtureHoScene::kWin, "opn_fxshelfbox"});
    }
    return t;
  }

 private:
  static game::ChapterDesc Desc(const ChapterPlan& plan) {
    game::ChapterDesc s;
    s.level = plan.level;
    s.prg_type = plan.prg_type;
    s.start_room = plan.start_room;
    s.widgets = plan.widgets || plan.ho_scene;
    return s;
  }

  std::shared_ptr<const ChapterPlan> plan_;
  std::shared_ptr<Journal> journal_;
};

// Registers the chapter's level and room modules; they are built when the level starts.
inline std::shared_ptr<Journal> install(engine::Engine& engine, ChapterPlan plan) {
  auto shared = std::make_shared<const ChapterPlan>(std::move(plan));
  auto journal = std::make_shared<Journal>();
  auto runtime = [&engine]() -> game::Runtime& { return engine.modules().get<game::Common>("common")->runtime(); };
  const std::string level = shared->level;
  engine.modules().add_factory("assets/levels/" + level + "/mod_" + level,
                               [=] { return std::make_unique<FixtureChapter>(runtime(), shared, journal); });
  for (const std::string& room : shared->rooms) {
    std::function<std::unique_ptr<engine::Module>()> make = [=] {
      return std::make_unique<FixtureRoom>(room, runtime(), shared, journal);
    };
    if (room == FixtureMiniGame::kRoom)
      make = [=, &engine] {
        return std::make_unique<FixtureMiniGame>(runtime(), [&engine, journal](const std::string& what) { journal->add(engine, what); });
      };
    engine.modules().add_factory(game::Common::LevelModulePath(level, room), make);
  }
  if (shared->ho_scene)
    engine.modules().add_factory(game::Common::LevelModulePath(level, FixtureHoScene::kName),
                                 [=, &engine] {
                                   return std::make_unique<FixtureHoScene>(
                                       runtime(), [journal, &engine](const std::string& what) { journal->add(engine, what); });
                                 });
  return journal;
}

}  // namespace fixture
