// The hint place search over a generated chapter of N events in 20 rooms (N at 250, 2,500 and
// 25,000, to show how it grows), worst case: every
// event is a use whose item comes from a later, undone event, so nothing is possible until the
// last event; each use has a multi-use and a blocked-use row and the exceptions table is full of
// unmet rows, so every table is scanned. Reported: one search of the room that holds the last
// event, and the map's sweep over all 20 rooms.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/profiles.hpp"
#include "game/services/common_impl.hpp"
#include "game/register.hpp"
#include "game/core/common.hpp"

namespace {

constexpr int kRooms = 20;

std::string Name(const char* pattern, int n) {
  char buf[32];
  std::snprintf(buf, sizeof buf, pattern, n);
  return buf;
}

struct HintChapter {
  explicit HintChapter(int n) : events(n), dir(std::filesystem::temp_directory_path() / ("bench_hint_search-" + std::to_string(std::random_device{}()))) {
    engine::EngineOptions opts;
    opts.data_dir = dir.string();
    e = std::make_unique<engine::Engine>(opts);
    game::register_modules(*e);
    e->boot();
    auto& profiles = e->profiles();
    profiles.add("Player");
    profiles.set_current("Player");
    auto* core = e->modules().get<game::Common>("common");
    core->ProfileInit();
    game::Context& ctx = *core->runtime().ctx;
    ctx.prg.current = "std";
    impl = e->modules().get<game::CommonImpl>("common_impl");

    game::Game& g = *ctx.game;
    g = game::Game{};
    auto& progress = profiles.vy_global()["progress"]["std"];
    for (int i = 0; i < n; ++i) {
      const std::string event = Name("use_gen%05d", i);
      const std::string room = Name("rm_gen%02d", i % kRooms);
      g.progress_names.push_back(event);
      g.hint[event] = {"use", room, "", "", "", Name("obj_gen%05d_place", i), Name("inv_gen%05d", i)};
      progress[event] = {{"done", i == 0 ? 1 : 0}, {"start", 0}};
      g.map_rooms[room] = {1, 0, 1, 0, 0};
    }
    // Each use waits for the next event; the last one only for the first, which is done.
    for (int i = 1; i < n; ++i) {
      const std::string next = i + 1 < n ? Name("use_gen%05d", i + 1) : Name("use_gen%05d", 0);
      g.progress_multyuse.push_back({Name("use_gen%05d", i), next});
      g.progress_blockeduse.push_back({Name("use_gen%05d", i), Name("use_gen%05d", 0)});
    }
    g.progress_exeptions.emplace();
    for (int i = 0; i < kRooms; ++i)
      g.progress_exeptions->push_back({Name("use_gen%05d", n - 2 - i), Name("use_gen%05d", n - 1)});
    last_room = Name("rm_gen%02d", (n - 1) % kRooms);
    for (int i = 0; i < kRooms; ++i) rooms.push_back(Name("rm_gen%02d", i));
  }
  ~HintChapter() {
    e.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  int events;
  std::filesystem::path dir;
  std::unique_ptr<engine::Engine> e;
  game::CommonImpl* impl = nullptr;
  std::string last_room;
  std::vector<std::string> rooms;
};

void BM_HintSearchWorstCase(benchmark::State& state) {
  HintChapter c(static_cast<int>(state.range(0)));
  const std::string expected = Name("use_gen%05d", c.events - 1);
  if (c.impl->hint_search().FindCurrentHintPlace(c.last_room) != expected) {
    state.SkipWithError("the generated chapter does not give its last event");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(c.impl->hint_search().FindCurrentHintPlace(c.last_room));
  // Time of one iteration divided by one 60 Hz frame (16.7 ms).
  state.counters["share_of_frame"] =
      benchmark::Counter(0.0167, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_HintSearchWorstCase)->Arg(250)->Arg(2500)->Arg(25000)->Unit(benchmark::kMicrosecond);

void BM_HintSearchMapSweep(benchmark::State& state) {
  HintChapter c(static_cast<int>(state.range(0)));
  for (auto _ : state)
    for (const std::string& room : c.rooms) benchmark::DoNotOptimize(c.impl->hint_search().FindCurrentHintPlace(room));
  // Time of one iteration divided by one 60 Hz frame (16.7 ms).
  state.counters["share_of_frame"] =
      benchmark::Counter(0.0167, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_HintSearchMapSweep)->Arg(250)->Arg(2500)->Arg(25000)->Unit(benchmark::kMicrosecond);

}  // namespace
