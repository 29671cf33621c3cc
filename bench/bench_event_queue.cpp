// The event-queue walk: a queue of N entries, half of them for the room entered and half for
// another room, walked once for the room. Each iteration refills the queue (a copy, linear) and
// walks it; N at 250, 2,500 and 25,000 shows how the walk grows.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "game/register.hpp"
#include "game/core/common.hpp"

namespace {

struct QueueWorld {
  QueueWorld() : dir(std::filesystem::temp_directory_path() / ("bench_event_queue-" + std::to_string(std::random_device{}()))) {
    engine::EngineOptions opts;
    opts.data_dir = dir.string();
    e = std::make_unique<engine::Engine>(opts);
    game::register_modules(*e);
    e->boot();
    core = e->modules().get<game::Common>("common");
  }
  ~QueueWorld() {
    e.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  std::filesystem::path dir;
  std::unique_ptr<engine::Engine> e;
  game::Common* core = nullptr;
};

void BM_EventQueueWalk(benchmark::State& state) {
  QueueWorld w;
  const auto n = static_cast<std::size_t>(state.range(0));
  std::size_t calls = 0;
  std::vector<game::SubscriberRef> full;
  full.reserve(n);
  for (std::size_t i = 0; i < n; ++i)
    full.push_back(std::make_shared<const game::Subscriber>(
        game::Subscriber{i % 2 ? "rm_far" : "rm_here", [&calls] { ++calls; }}));
  game::Cmn& cmn = w.core->runtime().ctx->cmn;
  for (auto _ : state) {
    cmn.event_queue = full;
    w.core->CallRoomEventHandlers("rm_here");
    benchmark::DoNotOptimize(cmn.event_queue.data());
  }
  if (cmn.event_queue.size() != n / 2) state.SkipWithError("the walk left the wrong entries");
  state.counters["entries"] = static_cast<double>(n);
  state.counters["per_entry"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EventQueueWalk)->Arg(250)->Arg(2500)->Arg(25000)->Unit(benchmark::kMicrosecond);

}  // namespace
