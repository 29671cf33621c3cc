// The test bot's runs (`game --autoplay 1`: cheater mode, the bot's configuration, saves written
// behind the step as the executable writes them), each round in a new process on a fresh data
// folder, as the executable starts:
// - chapter 1: from the engine's construction to chapter 1's hand-over (the start of chapter 2,
//   where the bot would play on);
// - the whole game: from the engine's construction to the bot's end of the game (its quit), the
//   four chapter switches and the menus between them included; also with the data folder's disk
//   busy (another process writing and syncing a large file beside the folder all along).
// The timed figure is the whole run's CPU in that process. The Steps variants also read every
// engine step's CPU time on the game's thread and its wall time (two clock reads a step) and
// report them as counters (median, 99th percentile and maximum, in milliseconds), with the number
// of steps over one 16.7 ms frame and the longest wall time of a step while a level switch was
// under way (its request and its start's stages).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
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

enum class Until { Chapter2, GameEnd };

double wall_ms() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// One run in the calling process: its CPU, 1 when it got where it should, the longest wall time
// of a switch's step, then (with `timed_steps`) each step's CPU and wall time in ms, in pairs.
std::vector<double> one_run(const fs::path& dir, Until until, bool timed_steps) {
  auto parsed = app::parse_options({"game", "--autoplay", "1", "--data-dir", dir.string()});
  parsed.options->engine.write_behind = true;
  std::vector<double> out = {0, 0, 0};
  const double cpu0 = bench::process_cpu_s();
  {
    engine::Engine e(parsed.options->engine);
    game::register_modules(e);
    e.boot();
    // The level is looked at only when a start has been made: the check runs at every step.
    int starts_seen = -1;
    bool next_chapter = false;
    const auto playing = [&] {
      if (until == Until::Chapter2 && e.starts() != starts_seen) {
        starts_seen = e.starts();
        next_chapter = e.current_start().level == "level2";
      }
      return !e.quit_requested() && !next_chapter && e.clock().now() < kGameTimeLimit;
    };
    while (!timed_steps && playing()) e.step();
    double switch_wall = 0;
    while (timed_steps && playing()) {
      const int starts = e.starts();
      const bool switching = e.restart_pending() || e.restart_waiting();
      const double t0 = bench::thread_cpu_ms(), w0 = wall_ms();
      e.step();
      const double cpu = bench::thread_cpu_ms() - t0, wall = wall_ms() - w0;
      out.push_back(cpu);
      out.push_back(wall);
      if (switching || e.starts() != starts || e.restart_waiting()) switch_wall = std::max(switch_wall, wall);
      if (wall > kFrameMs)
        std::fprintf(stderr, "step over a frame: %.1f ms wall (%.1f ms CPU) at %.3f s of game time\n", wall, cpu,
                     e.clock().now());
    }
    out[2] = switch_wall;
    out[1] = until == Until::Chapter2 ? (next_chapter ? 1 : 0) : (e.quit_requested() ? 1 : 0);
    e.close();
  }
  out[0] = bench::process_cpu_s() - cpu0;
  return out;
}

// Another process that keeps the disk busy: it rewrites a 256 MiB file beside the data folder in
// 1 MiB writes, syncing every 16 MiB, until it is stopped.
struct DiskWriter {
  pid_t pid = -1;
  fs::path file;

  explicit DiskWriter(const fs::path& beside) : file(beside.string() + "-busy") {
    pid = ::fork();
    if (pid != 0) return;
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlives the benchmark
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) ::_exit(1);
    std::vector<char> block(1 << 20);
    std::mt19937 random(1);
    for (char& c : block) c = static_cast<char>(random());
    for (unsigned pass = 0;; ++pass) {
      for (int mib = 0; mib < 256; ++mib) {
        block[0] = static_cast<char>(pass);  // new content every pass
        if (::pwrite(fd, block.data(), block.size(), static_cast<off_t>(mib) << 20) < 0) ::_exit(1);
        if (mib % 16 == 15) ::fdatasync(fd);
      }
    }
  }
  ~DiskWriter() {
    if (pid > 0) {
      ::kill(pid, SIGKILL);
      int status = 0;
      while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
    }
    std::error_code ec;
    fs::remove(file, ec);
  }
};

void bot_run(benchmark::State& state, Until until, bool timed_steps, bool disk_busy = false) {
  const fs::path dir =
      fs::temp_directory_path() / ("bench_bot_run-" + std::to_string(std::random_device{}()));
  std::vector<double> cpu_steps, wall_steps;  // every step's of all rounds, in ms
  double run_cpu = 0, switch_wall = 0;
  bool reached = true;
  for (auto _ : state) {
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    std::optional<DiskWriter> writer;
    if (disk_busy) {
      state.PauseTiming();
      writer.emplace(dir);
      ::usleep(200 * 1000);  // the writer under way before the run starts
      state.ResumeTiming();
    }
    const auto run = bench::in_fresh_process([&] { return one_run(dir, until, timed_steps); });
    writer.reset();
    if (!run || run->size() < 3) {
      state.SkipWithError("the bot run's process failed");
      break;
    }
    state.SetIterationTime(run->at(0));
    run_cpu += run->at(0);
    reached = reached && run->at(1) == 1;
    switch_wall = std::max(switch_wall, run->at(2));
    for (std::size_t i = 3; i + 1 < run->size(); i += 2) {
      cpu_steps.push_back(run->at(i));
      wall_steps.push_back(run->at(i + 1));
    }
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
  if (!reached) state.SkipWithError(until == Until::Chapter2 ? "the bot run did not reach chapter 2" : "the bot did not end the game");
  state.counters["run_cpu_s"] = run_cpu / static_cast<double>(state.iterations());
  if (cpu_steps.empty()) return;
  const auto at = [](std::vector<double>& v, double q) {
    const auto k = static_cast<std::size_t>(q * static_cast<double>(v.size() - 1));
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(k), v.end());
    return v[k];
  };
  const auto over_frame = [](const std::vector<double>& v) {
    return static_cast<double>(std::count_if(v.begin(), v.end(), [](double s) { return s > kFrameMs; }));
  };
  state.counters["steps"] = static_cast<double>(cpu_steps.size()) / static_cast<double>(state.iterations());
  state.counters["step_med_ms"] = at(cpu_steps, 0.5);
  state.counters["step_p99_ms"] = at(cpu_steps, 0.99);
  state.counters["step_max_ms"] = *std::max_element(cpu_steps.begin(), cpu_steps.end());
  state.counters["steps_over_frame"] = over_frame(cpu_steps);
  state.counters["wall_med_ms"] = at(wall_steps, 0.5);
  state.counters["wall_p99_ms"] = at(wall_steps, 0.99);
  state.counters["wall_max_ms"] = *std::max_element(wall_steps.begin(), wall_steps.end());
  state.counters["wall_over_frame"] = over_frame(wall_steps);
  state.counters["switch_wall_max_ms"] = switch_wall;
}

void BM_Chapter1BotRun(benchmark::State& state) { bot_run(state, Until::Chapter2, false); }
BENCHMARK(BM_Chapter1BotRun)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_Chapter1BotRunSteps(benchmark::State& state) { bot_run(state, Until::Chapter2, true); }
BENCHMARK(BM_Chapter1BotRunSteps)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_GameBotRun(benchmark::State& state) { bot_run(state, Until::GameEnd, false); }
BENCHMARK(BM_GameBotRun)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_GameBotRunSteps(benchmark::State& state) { bot_run(state, Until::GameEnd, true); }
BENCHMARK(BM_GameBotRunSteps)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_GameBotRunStepsDiskBusy(benchmark::State& state) { bot_run(state, Until::GameEnd, true, true); }
BENCHMARK(BM_GameBotRunStepsDiskBusy)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace
