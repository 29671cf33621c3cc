// The test bot's run of chapter 1 (`game --autoplay 1`: cheater mode, the bot's configuration,
// saves written behind the step as the executable writes them), from the engine's construction to
// chapter 1's hand-over (the start of chapter 2, where the bot would play on), each round in a
// new process on a fresh data folder, as the executable starts.
// The timed figure is the whole run's CPU in that process; every engine step's CPU time on the
// game's thread is recorded too and reported as counters (median, 99th percentile and maximum, in
// milliseconds) with the number of steps over one 16.7 ms frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "app/options.hpp"
#include "engine/engine.hpp"
#include "game/register.hpp"
#include "fresh_process.hpp"

namespace {

namespace fs = std::filesystem;

constexpr double kFrameMs = 1000.0 / 60.0;
constexpr double kGameTimeLimit = 8 * 3600;
constexpr const char* kNextChapter = "level2";

// One run in the calling process: its CPU, 1 when it reached chapter 2, then (with
// `timed_steps`, which reads the thread's CPU clock around every step, a system call each) each
// step's CPU in ms.
std::vector<double> one_run(const fs::path& dir, bool timed_steps) {
  auto parsed = app::parse_options({"game", "--autoplay", "1", "--data-dir", dir.string()});
  parsed.options->engine.write_behind = true;
  std::vector<double> out = {0, 0};
  const double cpu0 = bench::process_cpu_s();
  {
    engine::Engine e(parsed.options->engine);
    game::register_modules(e);
    e.boot();
    // The level is looked at only when a start has been made: the check runs at every step.
    int starts_seen = -1;
    bool next_chapter = false;
    const auto playing = [&] {
      if (e.starts() != starts_seen) {
        starts_seen = e.starts();
        next_chapter = e.current_start().level == kNextChapter;
      }
      return !e.quit_requested() && !next_chapter && e.clock().now() < kGameTimeLimit;
    };
    while (!timed_steps && playing()) e.step();
    while (timed_steps && playing()) {
      const double t0 = bench::thread_cpu_ms();
      e.step();
      out.push_back(bench::thread_cpu_ms() - t0);
      if (out.back() > kFrameMs) std::fprintf(stderr, "step over a frame: %.1f ms at %.3f s of game time\n", out.back(), e.clock().now());
    }
    out[1] = e.current_start().level == kNextChapter ? 1 : 0;
    e.close();
  }
  out[0] = bench::process_cpu_s() - cpu0;
  return out;
}

void bot_run(benchmark::State& state, bool timed_steps) {
  const fs::path dir =
      fs::temp_directory_path() / ("bench_bot_run-" + std::to_string(std::random_device{}()));
  std::vector<double> steps;  // every step's CPU of all rounds, in ms
  double run_cpu = 0;
  bool reached = true;
  for (auto _ : state) {
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    const auto run = bench::in_fresh_process([&] { return one_run(dir, timed_steps); });
    if (!run || run->size() < 2) {
      state.SkipWithError("the bot run's process failed");
      break;
    }
    state.SetIterationTime(run->at(0));
    run_cpu += run->at(0);
    reached = reached && run->at(1) == 1;
    steps.insert(steps.end(), run->begin() + 2, run->end());
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
  if (!reached) state.SkipWithError("the bot run did not reach chapter 2");
  state.counters["run_cpu_s"] = run_cpu / static_cast<double>(state.iterations());
  if (steps.empty()) return;
  const auto at = [&](double q) {
    const auto k = static_cast<std::size_t>(q * static_cast<double>(steps.size() - 1));
    std::nth_element(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(k), steps.end());
    return steps[k];
  };
  state.counters["steps"] = static_cast<double>(steps.size()) / static_cast<double>(state.iterations());
  state.counters["step_med_ms"] = at(0.5);
  state.counters["step_p99_ms"] = at(0.99);
  state.counters["step_max_ms"] = *std::max_element(steps.begin(), steps.end());
  state.counters["steps_over_frame"] =
      static_cast<double>(std::count_if(steps.begin(), steps.end(), [](double s) { return s > kFrameMs; }));
}
void BM_Chapter1BotRun(benchmark::State& state) { bot_run(state, false); }
BENCHMARK(BM_Chapter1BotRun)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_Chapter1BotRunSteps(benchmark::State& state) { bot_run(state, true); }
BENCHMARK(BM_Chapter1BotRunSteps)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
