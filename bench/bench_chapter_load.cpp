// Chapter loads, from the start call to the start room's Open, with the profile load, the
// replay and the save at the first room's entry included:
// - a generated chapter of 250 events and 20 rooms without layouts (200 of the events done);
// - chapters with real layouts and the chapter widgets: `rooms` room modules of `objects`
//   layout objects each and `events` events (25 x 400 with 300 events is a real chapter's size;
//   60 x 1,000 a large one). Each timed round is a full level start after an untimed first one.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "engine/engine.hpp"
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

struct Chapter {
  fs::path dir;
  engine::Engine e;
  fixture::ChapterPlan plan;
  std::shared_ptr<fixture::Journal> journal;

  static engine::EngineOptions options(const fs::path& dir) {
    engine::EngineOptions o;
    o.data_dir = (dir / "data").string();
    o.extra_asset_roots.push_back((dir / "assets_root").string());
    return o;
  }

  Chapter(int rooms, int events, int objects, bool widgets)
      : dir(temp_dir("bench_chapter_load")), e(options(dir)), plan(fixture::ChapterPlan::generated(rooms, events)) {
    plan.widgets = widgets;
    if (objects > 0)
      for (const std::string& room : plan.rooms)
        write_room_layout(dir / "assets_root" / (game::Common::LevelModulePath(plan.level, room) + ".json"), room,
                          objects);
    game::register_modules(e);
    journal = fixture::install(e, plan);
    e.boot();
    auto& profiles = e.profiles();
    profiles.add("Player");
    profiles.set_current("Player");
    e.modules().get<game::Common>("common")->ProfileInit();
    const int done = events * 4 / 5;
    for (int i = 0; i < done; ++i)
      profiles.vy_global()["progress"]["std"][plan.events[static_cast<std::size_t>(i)]] = {{"done", 1}, {"start", 1}};
    profiles.save();
  }
  ~Chapter() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  void run(benchmark::State& state) {
    const std::string open_call = plan.start_room + ".Open";
    auto& profiles = e.profiles();
    auto round = [&] {
      journal->calls.clear();
      e.request_restart(plan.level);
      while (!journal->has(open_call)) e.step();
    };
    // Leave the chapter's saved room as it was for the next round.
    auto forget_room = [&] { profiles.vy_global()["progress"]["std"]["common"].erase("currentroom"); };
    // One untimed round first: it reads the layouts from disk, the timed rounds build from memory.
    round();
    forget_room();
    for (auto _ : state) {
      round();
      state.PauseTiming();
      forget_room();
      state.ResumeTiming();
    }
    state.counters["replayed_handlers"] = static_cast<double>(journal->count("handler:"));
    state.counters["objects"] = static_cast<double>(e.scene().size());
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

}  // namespace
