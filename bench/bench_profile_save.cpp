// Saving a profile whose saved state holds 1,000 progress records, including the atomic write
// (temporary file, fdatasync, rename, folder sync); what the same save costs the step that makes
// it, written at once or behind; opening profile lists of growing length.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/engine.hpp"
#include "engine/profiles.hpp"

namespace {

namespace fs = std::filesystem;

// A chapter's worth of progress: 1,000 event records over 40 rooms.
void AddEventRecords(engine::Json& records) {
  for (int i = 0; i < 1000; ++i)
    records["evt_room" + std::to_string(i % 40) + "_event" + std::to_string(i)] = {
        {"done", i % 2}, {"start", 1}, {"room", "rm_room" + std::to_string(i % 40)}};
}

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
  AddEventRecords(records);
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

// The save call as a step makes it (a room switch saves once): 0 writes at once, 1 behind (the
// writer thread's work is waited for outside the timing).
void BM_SaveCallInStep(benchmark::State& state) {
  const bool behind = state.range(0) != 0;
  const fs::path dir = fs::temp_directory_path() / ("bench_profile_step-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  engine::EngineOptions opts;
  opts.data_dir = dir.string();
  opts.write_behind = behind;
  engine::Engine eng(opts);
  engine::Profiles& profiles = eng.profiles();
  profiles.open(dir.string());
  profiles.add("Player");
  profiles.set_current("Player");
  profiles.adopt_for_current();
  engine::Json& records = profiles.vy_global()["progress"]["std"];
  AddEventRecords(records);
  int n = 0;
  for (auto _ : state) {
    records["evt_room0_event0"]["done"] = ++n;
    if (!profiles.save()) {
      state.SkipWithError("save failed");
      break;
    }
    state.PauseTiming();
    if (!profiles.wait_for_writes()) state.SkipWithError("a queued write failed");
    state.ResumeTiming();
  }
  state.SetLabel(behind ? "write-behind" : "at once");
  fs::remove_all(dir);
}
BENCHMARK(BM_SaveCallInStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Reading a list of N profiles (the duplicate check over names and files, and the check that each
// listed file carries its name, included); it grows linearly with N.
void BM_OpenProfileList(benchmark::State& state) {
  const auto n = static_cast<int>(state.range(0));
  const fs::path dir = fs::temp_directory_path() / ("bench_profile_list-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "profiles");
  engine::Json list = {{"profiles", engine::Json::array()}, {"current", "Player000000"}};
  char name[32], file[32];
  for (int i = 0; i < n; ++i) {
    std::snprintf(name, sizeof name, "Player%06d", i);
    std::snprintf(file, sizeof file, "player%06d.json", i);
    list["profiles"].push_back({{"name", name}, {"file", file}});
    // A listed file must be there and carry its name, or the store takes the list as damaged.
    std::ofstream(dir / "profiles" / file) << engine::Json{{"name", name}, {"vy_global", engine::Json::object()}}.dump();
  }
  std::ofstream(dir / "profiles.json") << list.dump(1);
  engine::EngineOptions opts;
  opts.data_dir = dir.string();
  engine::Engine eng(opts);
  for (auto _ : state) {
    eng.profiles().open(dir.string());
    if (eng.profiles().list().size() != static_cast<std::size_t>(n)) {
      state.SkipWithError("the list was not read");
      break;
    }
  }
  state.SetComplexityN(n);
  fs::remove_all(dir);
}
BENCHMARK(BM_OpenProfileList)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
