// Chapter loads, from the start call to the start room's Open, with the profile load, the
// replay and the save at the first room's entry included:
// - a generated chapter of 250 events and 20 rooms without layouts (200 of the events done);
// - chapters with real layouts and the chapter widgets: `rooms` room modules of `objects`
//   layout objects each and `events` events (25 x 400 with 300 events is a real chapter's size;
//   60 x 1,000 a large one). Warm: each timed round is a full level start after an untimed
//   first one. Cold: each timed round is the first level start of a new engine, layouts unread;
// - chapter 1's own first load from a save, in a new engine booted into the menu.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "engine/engine.hpp"
#include "engine/layout.hpp"
#include "engine/profiles.hpp"
#include "game/register.hpp"
#include "game/shared/common.hpp"
#include "harness/fixture_chapter.hpp"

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

  // Cold: each round is the first chapter start of a new engine, which reads and compiles the
  // chapter's layouts.
  void run_cold(benchmark::State& state) {
    for (auto _ : state) {
      state.PauseTiming();
      restore_data();
      fresh();
      state.ResumeTiming();
      round();
    }
    counters(state);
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
BENCHMARK(BM_ChapterLoadLayoutsCold)->Args({25, 400, 300})->Args({60, 1000, 300})->Unit(benchmark::kMillisecond);

// Chapter 1 itself from a save in the street: a new engine with the game's assets, booted into
// the menu as the game starts, then the level switch to chapter 1 (its layouts read and compiled,
// the profile loaded, the events replayed, the street entered).
void BM_Chapter1ColdLoad(benchmark::State& state) {
  const fs::path seed = fs::path(BENCH_FIXTURES_DIR) / "level1_saves" / "street";
  const fs::path dir = temp_dir("bench_chapter1_load");
  std::unique_ptr<engine::Engine> e;
  for (auto _ : state) {
    state.PauseTiming();
    e.reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    fs::copy(seed, dir, fs::copy_options::recursive);
    engine::EngineOptions o;
    o.data_dir = dir.string();
    e = std::make_unique<engine::Engine>(o);
    game::register_modules(*e);
    e->boot();
    state.ResumeTiming();
    if (!e->request_restart("level1")) {
      state.SkipWithError("the engine refused level1");
      break;
    }
    e->step();
  }
  if (e) {
    state.counters["objects"] = static_cast<double>(e->scene().size());
    state.counters["layouts"] = static_cast<double>(e->layouts().cached());
    if (e->profiles().vy_global()["progress"]["std"]["common"].value("currentroom", "") != "rm_street")
      state.SkipWithError("chapter 1 did not start in the street");
  }
  e.reset();
  std::error_code ec;
  fs::remove_all(dir, ec);
}
BENCHMARK(BM_Chapter1ColdLoad)->Unit(benchmark::kMillisecond);

}  // namespace
