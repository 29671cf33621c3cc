// Chapter load of a generated chapter (250 events, 20 rooms, 200 of the events done), from the
// start call to the start room's Open, with the profile load, the replay and the save at the
// first room's entry included.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "engine/engine.hpp"
#include "engine/profiles.hpp"
#include "game/register.hpp"
#include "game/shared/common.hpp"
#include "harness/fixture_chapter.hpp"

namespace {

void BM_ChapterLoad250Events(benchmark::State& state) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("bench_chapter_load-" + std::to_string(std::random_device{}()));
  engine::EngineOptions opts;
  opts.data_dir = dir.string();
  engine::Engine e(opts);
  game::register_modules(e);
  const auto plan = fixture::ChapterPlan::generated(20, 250);
  auto journal = fixture::install(e, plan);
  e.boot();

  auto& profiles = e.profiles();
  profiles.add("Player");
  profiles.set_current("Player");
  e.modules().get<game::Common>("common")->ProfileInit();
  for (int i = 0; i < 200; ++i) profiles.vy_global()["progress"]["std"][plan.events[static_cast<std::size_t>(i)]] = {{"done", 1}, {"start", 1}};
  profiles.save();

  const std::string open_call = plan.start_room + ".Open";
  for (auto _ : state) {
    journal->calls.clear();
    e.request_restart("level1");
    while (!journal->has(open_call)) e.step();
    state.PauseTiming();
    // Leave the chapter's saved room as it was for the next round.
    profiles.vy_global()["progress"]["std"]["common"].erase("currentroom");
    state.ResumeTiming();
  }
  state.counters["replayed_handlers"] = static_cast<double>(journal->count("handler:"));
  std::error_code ec;
  fs::remove_all(dir, ec);
}
BENCHMARK(BM_ChapterLoad250Events)->Unit(benchmark::kMillisecond);

}  // namespace
