// Saving a profile whose saved state holds 1,000 progress records, including the atomic write
// (temporary file, fdatasync, rename).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/engine.hpp"
#include "engine/profiles.hpp"

namespace {

namespace fs = std::filesystem;

void BM_SaveProfile1000Records(benchmark::State& state) {
  const fs::path dir = fs::temp_directory_path() / ("bench_profile_save-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  engine::EngineOptions opts;
  opts.data_dir = dir.string();
  engine::Engine eng(opts);
  engine::Profiles& profiles = eng.profiles();
  profiles.open(dir.string());
  profiles.add("Player");
  profiles.set_current("Player");
  profiles.adopt_for_current();

  engine::Json& g = profiles.vy_global();
  g["currentprogress"] = "std";
  engine::Json& records = g["progress"]["std"];
  for (int i = 0; i < 1000; ++i)
    records["evt_room" + std::to_string(i % 40) + "_event" + std::to_string(i)] = {
        {"done", i % 2}, {"start", 1}, {"room", "rm_room" + std::to_string(i % 40)}};
  records["common"] = {{"currentroom", "rm_street"}, {"gamestart", true}, {"gamewin", false}};

  int n = 0;
  for (auto _ : state) {
    records["evt_room0_event0"]["done"] = ++n;  // the state changes between saves
    if (!profiles.save()) {
      state.SkipWithError("save failed");
      break;
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(fs::file_size(profiles.file_of("Player"))));
  fs::remove_all(dir);
}
BENCHMARK(BM_SaveProfile1000Records)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
