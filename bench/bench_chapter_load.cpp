// Chapter loads, from the start call to the start room's Open, with the profile load, the
// replay and the save at the first room's entry included:
// - a generated chapter of 250 events and 20 rooms without layouts (200 of the events done);
// - chapters with real layouts and the chapter widgets: `rooms` room modules of `objects`
//   layout objects each and `events` events (25 x 400 with 300 events is a real chapter's size;
//   60 x 1,000 a large one). Warm: each timed round is a full level start after an untimed
//   first one. Cold: each timed round is the first level start of a new process, layouts unread
//   (the figure is that process's CPU for the start);
// - chapter 1's own first load from a save, in a new process booted into the menu: the whole
//   load's CPU as one call;
// - each chapter's first load from an early and a late save as the executable makes it behind
//   the loading screen, with the longest step.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/options.hpp"
#include "engine/engine.hpp"
#include "engine/profiles.hpp"
#include "game/register.hpp"
#include "game/core/common.hpp"
#include "harness/fixture_chapter.hpp"
#include "fresh_process.hpp"

namespace {

namespace fs = std::filesystem;

fs::path temp_dir(const char* what) {
  return fs::temp_directory_path() / (std::string(what) + "-" + std::to_string(std::random_device{}()));
}

// A room layout of the usual shape: the room on the rooms hub, its objects in a few groups.
void write_room_layout(const fs::path& file, const std::string& room, int objects) {
  fs::create_directories(file.parent_path());
  std::ofstream out(file);
  out << "{\"objects\": [{\"name\": \"" << room << "\", \"parent\": \"room_hub\", \"children\": [\n";
  for (int i = 0; i < objects; ++i) {
    const std::string name = room + "_o" + std::to_string(i);
    if (i) out << ",\n";
    switch (i % 4) {
      case 0:
        out << R"({"name": ")" << name << R"(", "kind": "picture", "x": )" << i % 1024 << R"(, "y": )" << i % 768
            << R"(, "z": )" << i % 7 << R"(, "picture": "assets/levels/level1/)" << room << "/" << name
            << R"(", "size": {"w": 64, "h": 48}})";
        break;
      case 1:
        out << R"({"name": ")" << name << R"(", "x": )" << i % 1024 << R"(, "y": )" << i % 768
            << R"(, "input_rect": [-20, -20, 40, 40], "handlers": {"down": ")" << room << ".Click('" << name
            << "')\"}}";
        break;
      case 2:
        out << R"({"name": ")" << name << R"(", "kind": "frame_animation", "x": 10, "y": 20, "alpha": 0.5,)"
            << R"( "visible": false, "frames": {"idle": 1.5, "use": 0.8}})";
        break;
      default:
        out << R"({"name": ")" << name << R"(", "kind": "text", "text": "str_)" << name
            << R"(", "font_size": 20, "wrap_w": 300, "scale_x": 1.2, "scale_y": 1.2, "active": false})";
    }
  }
  out << "\n]}]}\n";
}

// A generated chapter on disk, with the player's profile saved; `fresh` makes an engine on it.
struct Chapter {
  fs::path dir;
  fixture::ChapterPlan plan;
  std::unique_ptr<engine::Engine> e;
  std::shared_ptr<fixture::Journal> journal;

  static engine::EngineOptions options(const fs::path& dir) {
    engine::EngineOptions o;
    o.data_dir = (dir / "data").string();
    o.extra_asset_roots.push_back((dir / "assets_root").string());
    return o;
  }

  Chapter(int rooms, int events, int objects, bool widgets)
      : dir(temp_dir("bench_chapter_load")), plan(fixture::ChapterPlan::generated(rooms, events)) {
    plan.widgets = widgets;
    if (objects > 0)
      for (const std::string& room : plan.rooms)
        write_room_layout(dir / "assets_root" / (game::Common::LevelModulePath(plan.level, room) + ".json"), room,
                          objects);
    fresh();
    auto& profiles = e->profiles();
    profiles.add("Player");
    profiles.set_current("Player");
    e->modules().get<game::Common>("common")->ProfileInit();
    const int done = events * 4 / 5;
    for (int i = 0; i < done; ++i)
      profiles.vy_global()["progress"]["std"][plan.events[static_cast<std::size_t>(i)]] = {{"done", 1}, {"start", 1}};
    profiles.save();
    // The saved data as the chapter starts from it; each cold round starts from this copy.
    fs::copy(dir / "data", dir / "data_start", fs::copy_options::recursive);
  }
  ~Chapter() {
    e.reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  // A new engine booted on the chapter's files: nothing read or compiled yet but the boot's own.
  void fresh() {
    e.reset();
    e = std::make_unique<engine::Engine>(options(dir));
    game::register_modules(*e);
    journal = fixture::install(*e, plan);
    e->boot();
  }
  void restore_data() {
    fs::remove_all(dir / "data");
    fs::copy(dir / "data_start", dir / "data", fs::copy_options::recursive);
  }

  void round() {
    const std::string open_call = plan.start_room + ".Open";
    journal->calls.clear();
    e->request_restart(plan.level);
    while (!journal->has(open_call)) e->step();
  }
  // Leaves the chapter's saved room as it was for the next round.
  void forget_room() { e->profiles().vy_global()["progress"]["std"]["common"].erase("currentroom"); }

  void counters(benchmark::State& state) {
    state.counters["replayed_handlers"] = static_cast<double>(journal->count("handler:"));
    state.counters["objects"] = static_cast<double>(e->scene().size());
  }

  // Warm: one untimed round first reads the layouts from disk, the timed rounds build from memory.
  void run(benchmark::State& state) {
    round();
    forget_room();
    for (auto _ : state) {
      round();
      state.PauseTiming();
      forget_room();
      state.ResumeTiming();
    }
    counters(state);
  }

  // Cold: each round is the first chapter start of a new engine in a new process, which reads
  // and compiles the chapter's layouts; the round's time is that process's CPU for the start.
  void run_cold(benchmark::State& state) {
    e.reset();
    for (auto _ : state) {
      restore_data();
      const auto cpu = bench::in_fresh_process([this] {
        fresh();
        const double cpu0 = bench::process_cpu_s();
        round();
        return std::vector<double>{bench::process_cpu_s() - cpu0, static_cast<double>(e->scene().size())};
      });
      if (!cpu) {
        state.SkipWithError("the cold round's process failed");
        break;
      }
      state.SetIterationTime(cpu->at(0));
      state.counters["objects"] = cpu->at(1);
    }
  }
};

void BM_ChapterLoad250Events(benchmark::State& state) { Chapter(20, 250, 0, false).run(state); }
BENCHMARK(BM_ChapterLoad250Events)->Unit(benchmark::kMillisecond);

// Arguments: rooms, objects per room, events.
void BM_ChapterLoadLayouts(benchmark::State& state) {
  Chapter(static_cast<int>(state.range(0)), static_cast<int>(state.range(2)), static_cast<int>(state.range(1)), true)
      .run(state);
}
BENCHMARK(BM_ChapterLoadLayouts)->Args({25, 400, 300})->Args({60, 1000, 300})->Unit(benchmark::kMillisecond);

void BM_ChapterLoadLayoutsCold(benchmark::State& state) {
  Chapter(static_cast<int>(state.range(0)), static_cast<int>(state.range(2)), static_cast<int>(state.range(1)), true)
      .run_cold(state);
}
BENCHMARK(BM_ChapterLoadLayoutsCold)
    ->Args({25, 400, 300})
    ->Args({60, 1000, 300})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

// Chapter 1 itself from a save in the street: a new process with the game's assets, booted into
// the menu as the game starts, then the level switch to chapter 1 (its layouts read and compiled,
// the profile loaded, the events replayed, the street entered).
const fs::path kStreetSave = fs::path(BENCH_FIXTURES_DIR) / "level1_saves" / "street";

// A data folder holding the street's save, emptied and filled afresh.
fs::path street_data(const fs::path& dir) {
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directories(dir);
  fs::copy(kStreetSave, dir, fs::copy_options::recursive);
  return dir;
}

bool in_street(engine::Engine& e) {
  return e.current_start().level == "level1" &&
         e.profiles().vy_global()["progress"]["std"]["common"].value("currentroom", "") == "rm_street";
}

// The whole load as one call, the engine's options otherwise at their defaults.
void BM_Chapter1ColdLoad(benchmark::State& state) {
  const fs::path dir = temp_dir("bench_chapter1_load");
  for (auto _ : state) {
    street_data(dir);
    const auto cpu = bench::in_fresh_process([&dir] {
      engine::EngineOptions o;
      o.data_dir = dir.string();
      engine::Engine e(o);
      game::register_modules(e);
      e.boot();
      const double cpu0 = bench::process_cpu_s();
      if (!e.request_restart("level1")) return std::vector<double>{};
      e.step();
      const double cpu = bench::process_cpu_s() - cpu0;
      if (!in_street(e)) return std::vector<double>{};
      return std::vector<double>{cpu, static_cast<double>(e.scene().size())};
    });
    if (!cpu) {
      state.SkipWithError("chapter 1 did not start in the street");
      break;
    }
    state.SetIterationTime(cpu->at(0));
    state.counters["objects"] = cpu->at(1);
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
}
BENCHMARK(BM_Chapter1ColdLoad)->Unit(benchmark::kMillisecond)->UseManualTime();

// Each chapter's switch from an early and a late save with the executable's options, asked for
// in a new process booted into the menu, between steps: the time is the process's CPU from the
// request to the first step played in the chapter. Counters: the switch's wall time, the most CPU
// one step (or the request) took on the game's thread (the maximum over all rounds and the median
// of the rounds' longest), the longest step's wall time and the steps the switch took.
struct Save {
  const char* level;
  const char* folder;  // under tests/fixtures/<level>_saves
};
constexpr Save kSaves[] = {
    {"level1", "neartowngates"}, {"level1", "bridge"},     {"level2", "ruins"},  {"level2", "livingroom_stones"},
    {"level3", "lvl3bridge"},    {"level3", "collection"}, {"level4", "onfarm"}, {"level4", "outsideluthershouse"},
};

double wall_ms() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void BM_ChapterColdLoadSteps(benchmark::State& state) {
  const Save& save = kSaves[state.range(0)];
  state.SetLabel(std::string(save.level) + "/" + save.folder);
  const fs::path seed = fs::path(BENCH_FIXTURES_DIR) / (std::string(save.level) + "_saves") / save.folder;
  const fs::path dir = temp_dir("bench_chapter_steps");
  std::vector<double> longest_cpu, longest_wall;  // each round's
  double switch_wall = 0, steps = 0;
  for (auto _ : state) {
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    fs::copy(seed, dir, fs::copy_options::recursive);
    const auto figures = bench::in_fresh_process([&dir, &save] {
      auto parsed = app::parse_options({"game", "--data-dir", dir.string()});
      parsed.options->engine.write_behind = true;  // as the executable runs
      engine::Engine e(parsed.options->engine);
      game::register_modules(e);
      e.boot();
      const auto loaded = [&] {
        return !e.restart_pending() && !e.restart_waiting() && e.current_start().level == save.level;
      };
      const double cpu0 = bench::process_cpu_s();
      const double wall0 = wall_ms();
      double t0 = bench::thread_cpu_ms(), w0 = wall0;
      if (!e.request_restart(save.level)) return std::vector<double>{};
      double cpu = bench::thread_cpu_ms() - t0, wall = wall_ms() - w0;
      int steps = 0;
      // Until the chapter has started, then its first step.
      for (bool last = false; steps < 200 && !last; ++steps) {
        last = loaded();
        t0 = bench::thread_cpu_ms();
        w0 = wall_ms();
        e.step();
        cpu = std::max(cpu, bench::thread_cpu_ms() - t0);
        wall = std::max(wall, wall_ms() - w0);
      }
      const double total = bench::process_cpu_s() - cpu0;
      const double total_wall = wall_ms() - wall0;
      if (!loaded() || e.quit_requested()) return std::vector<double>{};
      return std::vector<double>{total, cpu, wall, total_wall, static_cast<double>(steps)};
    });
    if (!figures) {
      state.SkipWithError("the chapter did not start from its save");
      break;
    }
    state.SetIterationTime(figures->at(0));
    longest_cpu.push_back(figures->at(1));
    longest_wall.push_back(figures->at(2));
    switch_wall += figures->at(3);
    steps = figures->at(4);
  }
  if (longest_cpu.empty()) return;
  const auto median = [](std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
  };
  state.counters["longest_step_ms"] = *std::max_element(longest_cpu.begin(), longest_cpu.end());
  state.counters["longest_step_med_ms"] = median(longest_cpu);
  state.counters["longest_step_wall_ms"] = *std::max_element(longest_wall.begin(), longest_wall.end());
  state.counters["switch_wall_ms"] = switch_wall / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
  state.counters["steps"] = steps;
  std::error_code ec;
  fs::remove_all(dir, ec);
}
BENCHMARK(BM_ChapterColdLoadSteps)
    ->DenseRange(0, static_cast<int>(std::size(kSaves)) - 1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

}  // namespace
