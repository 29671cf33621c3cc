// The test bot's run of chapter 1 (`game --autoplay 1`: cheater mode, the bot's configuration),
// in-process from the engine's construction to chapter 1's hand-over (the start of chapter 2, where
// the bot would play on), on a fresh data folder each round.
// The timed figure is the whole run's CPU; every engine step's CPU time is recorded too and
// reported as counters (median, 99th percentile and maximum, in milliseconds) with the number of
// steps over one 16.7 ms frame.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "app/options.hpp"
#include "engine/engine.hpp"
#include "game/register.hpp"

namespace {

namespace fs = std::filesystem;

double thread_cpu_ms() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

double process_cpu_s() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

constexpr double kFrameMs = 1000.0 / 60.0;
constexpr double kGameTimeLimit = 8 * 3600;
constexpr const char* kNextChapter = "level2";

// `timed_steps` reads the thread's CPU clock around every step (a system call each, so the
// run's CPU is then measured without it).
void bot_run(benchmark::State& state, bool timed_steps) {
  const fs::path dir =
      fs::temp_directory_path() / ("bench_bot_run-" + std::to_string(std::random_device{}()));
  std::vector<double> steps;  // every step's CPU of all rounds, in ms
  std::vector<std::pair<double, double>> slowest;  // the first round's steps over a frame: ms, game time
  double run_cpu = 0;
  bool reached = true;
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    auto parsed = app::parse_options({"game", "--autoplay", "1", "--data-dir", dir.string()});
    state.ResumeTiming();
    const double cpu0 = process_cpu_s();
    {
      engine::Engine e(parsed.options->engine);
      game::register_modules(e);
      e.boot();
      const auto playing = [&e] {
        return !e.quit_requested() && e.current_start().level != kNextChapter && e.clock().now() < kGameTimeLimit;
      };
      while (!timed_steps && playing()) e.step();
      while (timed_steps && playing()) {
        const double t0 = thread_cpu_ms();
        e.step();
        steps.push_back(thread_cpu_ms() - t0);
        if (steps.back() > kFrameMs && round == 0) slowest.emplace_back(steps.back(), e.clock().now());
      }
      reached = reached && e.current_start().level == kNextChapter;
      e.close();
    }
    run_cpu += process_cpu_s() - cpu0;
    ++round;
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
  if (!reached) state.SkipWithError("the bot run did not reach chapter 2");
  state.counters["run_cpu_s"] = run_cpu / static_cast<double>(state.iterations());
  if (steps.empty()) return;
  for (const auto& [ms, at] : slowest) std::fprintf(stderr, "step over a frame: %.1f ms at %.3f s of game time\n", ms, at);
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
BENCHMARK(BM_Chapter1BotRun)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_Chapter1BotRunSteps(benchmark::State& state) { bot_run(state, true); }
BENCHMARK(BM_Chapter1BotRunSteps)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace
