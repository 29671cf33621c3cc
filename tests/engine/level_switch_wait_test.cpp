// Level switches whose starts run their stages (Engine::continue_start) in the steps after them
// behind the loading screen (EngineOptions::start_in_steps): the switch plays as one made at once
// with its stages in place; nothing from outside runs meanwhile; closing or a new request first
// finishes the stages.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/animation.hpp"
#include "engine/engine.hpp"
#include "engine/input.hpp"
#include "engine/layout.hpp"
#include "engine/media.hpp"
#include "engine/timers.hpp"

namespace level_switch_wait_test {
namespace {

using engine::Engine;
using engine::Json;

namespace fs = std::filesystem;

constexpr const char* kBootLayout = R"json({"objects": [
  {"name": "btn_old", "input_rect": [0, 0, 100, 100], "handlers": {"down": "common.pressed()"}},
  {"name": "obj_old_a"}, {"name": "obj_old_b"}, {"name": "tmr_old_a", "kind": "timer"},
  {"name": "tmr_old_b", "kind": "timer"}, {"name": "vid_old", "kind": "video", "video_length": 0.1}]})json";
constexpr const char* kLevel1Room = R"({"objects": [{"name": "rm_one", "children": [{"name": "obj_one"}]}]})";
constexpr const char* kLevel1Hall = R"({"objects": [{"name": "rm_hall"}]})";
constexpr const char* kLevel2Room = R"({"objects": [{"name": "rm_two"}]})";

// A temporary asset root with a boot layout and the levels' layouts, and an engine whose entry
// module traces what runs, with the game time.
struct World {
  // What level1's Start queues as stages, after its own work.
  using Stages = std::function<void(World&)>;

  explicit World(bool wait, const std::string& level1_room = kLevel1Room, Stages level1_stages = {})
      : stages(std::move(level1_stages)) {
    fs::create_directories(root / "assets/levels/level1/more");
    fs::create_directories(root / "assets/levels/level2");
    write("assets/boot.json", kBootLayout);
    if (!level1_room.empty()) write("assets/levels/level1/room.json", level1_room);
    write("assets/levels/level1/more/hall.json", kLevel1Hall);
    write("assets/levels/level2/room.json", kLevel2Room);
    engine::EngineOptions o;
    o.asset_root = root.string();
    o.data_dir = (root / "data").string();
    o.start_in_steps = wait;
    E = std::make_unique<Engine>(o);
    E->modules().add_factory("assets/shared/mod_common", [this] { return std::make_unique<Entry>(*this); });
    E->boot();
  }
  ~World() {
    E.reset();
    std::error_code ec;
    fs::remove_all(root, ec);
  }

  void write(const std::string& file, const std::string& text) { std::ofstream(root / file, std::ios::binary) << text; }
  // What ran, in the step of play it ran in (a step that waits is none) and at its game time.
  void note(const std::string& what) {
    trace.push_back(std::to_string(played) + " " + std::to_string(E->clock().now()) + " " + what);
  }
  void step() {
    played += !E->restart_waiting();
    E->step();
  }
  // What a level switch of the game does: the loading screen, then the request.
  void switch_to(const std::string& level, const Json& param = Json(), const std::string& hook = "hook") {
    note("switch to " + level);
    E->bus().send(engine::msg::LoadingScreen, {{"visible", true}});
    E->request_restart(level, param, [this, hook] { note(hook); });
  }
  // Steps until the switch has been made, its stages too; the steps of the stages hold the clock
  // and the loading screen.
  int steps_until_switched() {
    int waited = 0;
    for (int i = 0; i < 100 && (E->starts() < 2 || E->restart_waiting()); ++i) {
      const bool was_waiting = E->restart_waiting();
      const double before = E->clock().now();
      step();
      waited += was_waiting;
      if (was_waiting && E->restart_waiting()) {
        EXPECT_EQ(E->clock().now(), before);
        EXPECT_TRUE(E->loading_screen_visible());
      }
    }
    return waited;
  }

  struct Entry : engine::Module {
    explicit Entry(World& w) : Module("common") {
      expose("pressed", [&w](const engine::Args&) {
        w.note("old button pressed");
        w.switch_to("level2");
        return Json();
      });
      expose("Start", [&w](const engine::Args& a) {
        Engine& E = *w.E;
        if (a.empty()) {
          E.layouts().load("assets/boot.json", engine::Scene::kLevelLayer);
          E.bus().subscribe("poke", [&w](const Json&) {
            w.note("old level poked");
            return Json();
          });
          E.bus().subscribe(engine::msg::ApplicationClose, [&w](const Json&) {
            w.note("old level closing");
            return Json();
          });
          return Json();
        }
        const std::string level = a[0].get<std::string>();
        w.note("start " + level + " " + a[1].dump());
        E.layouts().load("assets/levels/" + level + "/room.json", engine::Scene::kLevelLayer);
        if (level == "level1" && w.stages) w.stages(w);
        else if (level == "level1") E.layouts().load("assets/levels/level1/more/hall.json", engine::Scene::kLevelLayer);
        E.bus().subscribe(engine::msg::ApplicationClose, [&w](const Json&) {
          w.note("new level closing");
          return Json();
        });
        // What the new level does in its first step.
        E.clock().after(0, [&w] { w.note("new level: due at once"); });
        E.anim().animate("obj_one", engine::Prop::Alpha, {{0, 0}, {0.05, 1}}, false, [&w] { w.note("new level: animation end"); });
        E.timers().create("tmr_new", engine::Scene::kLevelLayer);
        E.timers().set_duration("tmr_new", 0.05);
        E.timers().set_on_end("tmr_new", [&w] { w.note("new level: timer end"); });
        E.timers().start("tmr_new");
        return Json();
      });
    }
  };

  fs::path root = fs::temp_directory_path() /
                  ("level_switch_wait-" + std::to_string(std::random_device{}()) + std::to_string(std::random_device{}()));
  Stages stages;
  std::unique_ptr<Engine> E;
  std::vector<std::string> trace;
  int played = 0;
};

// Where in a step the old level asks for the switch; each also has something of the old level
// due right after it in the same phase, which a switch made at once drops.
enum class From { Scheduled, AnimationEnd, TimerEnd, VideoEnd };

void ask_from(World& w, From from) {
  Engine& E = *w.E;
  auto ask = [&w] { w.switch_to("level1"); };
  auto late = [&w] { w.note("old level: after the request"); };
  switch (from) {
    case From::Scheduled:
      E.clock().after(0.1, ask);
      E.clock().after(0.1, late);
      break;
    case From::AnimationEnd:
      E.anim().animate("obj_old_a", engine::Prop::Alpha, {{0, 0}, {0.1, 1}}, false, ask);
      E.anim().animate("obj_old_b", engine::Prop::Alpha, {{0, 0}, {0.1, 1}}, false, late);
      break;
    case From::TimerEnd:
      for (const char* name : {"tmr_old_a", "tmr_old_b"}) {
        E.timers().create(name, engine::Scene::kLevelLayer);
        E.timers().set_duration(name, 0.1);
        E.timers().start(name);
      }
      E.timers().set_on_end("tmr_old_a", ask);
      E.timers().set_on_end("tmr_old_b", late);
      break;
    case From::VideoEnd:  // the last phase of a step
      E.video().play("vid_old", false, ask);
      break;
  }
}

// Stages of level1's start: the first queues one of its own, which takes longer than a step's
// budget for stages, and the second loads the hall; `then` runs in the second, before the hall.
World::Stages StagesThat(std::function<void(World&)> then = {}) {
  return [then](World& w) {
    w.E->continue_start([&w] {
      w.note("stage a");
      w.E->continue_start([&w] {
        w.note("stage a.1");
        std::this_thread::sleep_for(Engine::kStageBudget + std::chrono::milliseconds(2));
      });
    });
    w.E->continue_start([&w, then] {
      w.note("stage b");
      if (then) then(w);
      w.E->layouts().load("assets/levels/level1/more/hall.json", engine::Scene::kLevelLayer);
    });
    w.note("start queued its stages");
  };
}

std::vector<std::string> WhatRan(const std::vector<std::string>& trace) {
  std::vector<std::string> out;
  for (const std::string& line : trace) out.push_back(line.substr(line.find(' ', line.find(' ') + 1) + 1));
  return out;
}

// Asked for anywhere in a step, the switch whose start runs in steps plays as the one made at
// once: the same callbacks at the same game times, its stages in the order of calls made in place
// (what a stage queues first), the rest of the asking step run for the new level after the last
// stage. The steps of the stages hold the clock behind the loading screen.
TEST(LevelSwitchWait, PlaysAsASwitchMadeAtOnceFromEveryPhaseOfAStep) {
  for (const From from : {From::Scheduled, From::AnimationEnd, From::TimerEnd, From::VideoEnd}) {
    SCOPED_TRACE(static_cast<int>(from));
    World at_once(false, kLevel1Room, StagesThat()), waiting(true, kLevel1Room, StagesThat());
    int waited[2];
    World* worlds[2] = {&at_once, &waiting};
    for (int i = 0; i < 2; ++i) {
      World& w = *worlds[i];
      ask_from(w, from);
      waited[i] = w.steps_until_switched();
      for (int s = 0; s < 10; ++s) w.step();
      EXPECT_EQ(w.E->starts(), 2);
      EXPECT_FALSE(w.E->restart_waiting());
      EXPECT_FALSE(w.E->loading_screen_visible());
      EXPECT_TRUE(w.E->scene().exists("rm_hall"));
      EXPECT_FALSE(w.E->scene().exists("btn_old"));
    }
    EXPECT_EQ(waiting.trace, at_once.trace);
    EXPECT_GE(at_once.trace.size(), 10u);  // switch, hook, start, four stages and the new level's three callbacks
    EXPECT_EQ(waited[0], 0);
    EXPECT_GE(waited[1], 2);  // stage a.1 takes more than one step's budget
    const std::vector<std::string> ran = WhatRan(at_once.trace);
    const auto start = std::find(ran.begin(), ran.end(), "start level1 null");
    ASSERT_NE(start, ran.end());
    EXPECT_EQ(std::vector<std::string>(start + 1, start + 5),
              (std::vector<std::string>{"start queued its stages", "stage a", "stage a.1", "stage b"}));
  }
}

// While the stages of the switch's start wait for their steps, no input and no message reaches
// anything; then the switch asked for is made, not one the old level's button would have asked for.
TEST(LevelSwitchWait, InputAndMessagesWhileItWaitsReachNothing) {
  World control(true);  // before any request, the button and the message reach the old level
  control.E->bus().send("poke");
  control.E->input().press({50, 50});
  ASSERT_EQ(control.trace.size(), 5u);  // poked, pressed, the switch, its hook and the start
  EXPECT_NE(control.trace[0].find("old level poked"), std::string::npos);
  EXPECT_NE(control.trace[1].find("old button pressed"), std::string::npos);

  World w(true, kLevel1Room, StagesThat());
  ask_from(w, From::Scheduled);
  for (int i = 0; i < 100 && !w.E->restart_waiting(); ++i) w.E->step();
  ASSERT_TRUE(w.E->restart_waiting());
  w.E->input().press({50, 50});
  w.E->input().release({50, 50});
  w.E->bus().send("poke");
  w.E->guard([&w] { w.note("a callback from outside"); });
  w.steps_until_switched();
  EXPECT_EQ(w.E->current_start().level, "level1");
  for (const std::string& line : w.trace) {
    EXPECT_EQ(line.find("old button pressed"), std::string::npos) << line;
    EXPECT_EQ(line.find("poked"), std::string::npos) << line;
    EXPECT_EQ(line.find("from outside"), std::string::npos) << line;
  }
  // The new level takes input again.
  w.E->bus().send("poke");
  w.E->step();
  EXPECT_EQ(w.E->current_start().level, "level1");
}

// A step of a switch in steps begins no stage that, as long as the longest the start has run so
// far (in this step or an earlier one), would end past the step's budget: two stages of more than
// half the budget each run in steps of their own, and after a long stage a later step of short
// ones begins no long one once past the room the long one left.
TEST(LevelSwitchWait, AStepBeginsNoStageThatWouldRunPastItsBudget) {
  struct Case {
    std::vector<double> shares;                    // each stage's length, in budgets
    std::vector<std::pair<int, int>> apart;        // stages that must run in different steps
  } cases[] = {
      {{0.625, 0.625}, {{0, 1}}},
      {{0.6, 0.15, 0.15, 0.15, 0.15, 0.6}, {{0, 1}, {1, 5}}},  // four short ones and a long one: past it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shares.size());
    int step = 0;
    std::vector<int> ran_in;
    const auto stages = [&step, &ran_in, &c](World& w) {
      for (const double share : c.shares)
        w.E->continue_start([&step, &ran_in, share] {
          ran_in.push_back(step);
          std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(Engine::kStageBudget) * share);
        });
    };
    World w(true, kLevel1Room, stages);
    w.switch_to("level1");
    ASSERT_TRUE(w.E->restart_waiting());
    for (; step < 20 && w.E->restart_waiting(); ++step) w.E->step();
    EXPECT_FALSE(w.E->restart_waiting());
    ASSERT_EQ(ran_in.size(), c.shares.size());
    for (const auto& [a, b] : c.apart) EXPECT_NE(ran_in[a], ran_in[b]) << a << " and " << b;
  }
}

// A restart asked for in a stage comes after the stages left, as after a start that asks for
// one in place; a stage that throws is reported and the next ones run.
TEST(LevelSwitchWait, AStageThatAsksForARestartOrThrowsLeavesTheOtherStagesToRun) {
  const auto ask = StagesThat([](World& w) { w.switch_to("level2", Json(), "level1's hook"); });
  const auto throws = [](World& w) {
    w.E->bus().subscribe(engine::msg::ScriptError, [&w](const Json& p) {
      w.note("error " + p.value("error", std::string()));
      return Json();
    });
    w.E->continue_start([] { throw std::runtime_error("broken stage"); });
    w.E->continue_start([&w] { w.note("stage after the throw"); });
  };
  for (const bool wait : {false, true}) {
    SCOPED_TRACE(wait);
    World w(wait, kLevel1Room, ask);
    w.switch_to("level1");
    for (int s = 0; s < 200 && (w.E->starts() < 3 || w.E->restart_waiting()); ++s) w.step();
    EXPECT_EQ(w.E->current_start().level, "level2");
    const std::vector<std::string> ran = WhatRan(w.trace);
    const auto b = std::find(ran.begin(), ran.end(), "stage b");
    ASSERT_NE(b, ran.end());
    EXPECT_EQ(std::vector<std::string>(b, ran.end()),
              (std::vector<std::string>{"stage b", "switch to level2", "level1's hook", "start level2 null"}));

    World t(wait, kLevel1Room, throws);
    t.switch_to("level1");
    for (int s = 0; s < 200 && (t.E->starts() < 2 || t.E->restart_waiting()); ++s) t.step();
    const std::vector<std::string> lines = WhatRan(t.trace);
    ASSERT_GE(lines.size(), 2u);
    const auto err = std::find(lines.begin(), lines.end(), "error broken stage");
    ASSERT_NE(err, lines.end());
    ASSERT_NE(err + 1, lines.end());
    EXPECT_EQ(*(err + 1), "stage after the throw");
  }
}

// While the stages wait for their steps, callbacks from outside reach nothing; closing, or a
// request from outside a callback, runs the stages left first, so the level that closes or is
// left has started whole.
TEST(LevelSwitchWait, WhileItsStagesWaitOutsideCallbacksReachNothingAndClosingFinishesThem) {
  for (const bool close : {true, false}) {
    SCOPED_TRACE(close);
    World w(true, kLevel1Room, StagesThat());
    w.switch_to("level1");
    for (int s = 0; s < 100 && w.E->starts() < 2; ++s) w.step();
    ASSERT_TRUE(w.E->restart_waiting());  // the stages wait for the next steps
    w.E->guard([&w] { w.note("a callback from outside"); });
    if (close) w.E->close();
    else w.switch_to("level2");
    const std::vector<std::string> ran = WhatRan(w.trace);
    EXPECT_EQ(std::find(ran.begin(), ran.end(), "a callback from outside"), ran.end());
    const auto b = std::find(ran.begin(), ran.end(), "stage b");
    ASSERT_NE(b, ran.end());
    ASSERT_NE(b + 1, ran.end());
    EXPECT_EQ(*(b + 1), close ? "new level closing" : "hook");  // the request's own hook, after the stages
  }
}

}  // namespace
}  // namespace level_switch_wait_test
