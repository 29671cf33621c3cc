// The process pool that runs a search's cases, each in a child process, and the verdicts and files
// every search shares.
#include "app/sweep_case.hpp"

#include "engine/engine.hpp"
#include "engine/input.hpp"
#include "engine/services.hpp"
#include "game/cheater/cheater.hpp"
#include "game/core/module_names.hpp"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <thread>

namespace sweep::pool {

namespace fs = std::filesystem;

namespace {

// Keeps a failing case's script under <out>/failed/ and returns its line for the result.
std::string keep_failure(const Options& opts, const std::string& search, const Case& c, const std::string& why) {
  // The reason goes in as a "#" line ahead of the script, so the kept file can still be run as a
  // script.
  const std::string path = opts.out + "/failed/" + search + "-" + c.name + ".txt";
  write_file(path, "# " + search + ": " + why + "\n" + c.script);
  return c.name + ": " + why + " (" + path + ")";
}

}  // namespace

// Trailing line ends are dropped first, so "a\nb\n" gives "b" and not an empty string; empty text
// gives an empty string.
std::string last_line(const std::string& text) {
  std::string t = text;
  while (!t.empty() && (t.back() == '\n' || t.back() == '\r')) t.pop_back();
  const auto nl = t.rfind('\n');
  return nl == std::string::npos ? t : t.substr(nl + 1);
}

// Runs one case in this (child) process and ends it.
[[noreturn]] void run_child(const Case& c, const Options& opts) {
  ::setpgid(0, 0);
  // A case with its own child function sets up its own folder and files, and its return value
  // becomes the exit status. _Exit skips the static destructors and exit handlers inherited from
  // the parent.
  if (c.child) std::_Exit(c.child(c));
  const std::string data = c.dir + "/data";
  std::error_code ec;
  fs::remove_all(data, ec);
  fs::create_directories(data);
  if (!c.prepared.empty()) fs::copy(c.prepared, data, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
  // The copied lock file is free: the folder's lock is an flock, not the file.
  const std::string script = c.dir + (c.tail.empty() ? "/case.txt" : "/tail.txt");
  std::ofstream out(c.dir + "/out.txt"), err(c.dir + "/err.txt");
  std::istringstream in;
  const int rc = app::run_game({"game", "--script", script, "--data-dir", data, "--log", c.dir + "/debug.log"}, in, out, err,
                               opts.extra_modules);
  // _Exit runs no destructors, so without these flushes the parent could read cut-off output
  // files.
  out.flush();
  err.flush();
  std::_Exit(rc);
}

// Three fixed decimals, so 0.5 gives "0.500". The monkey search compares script lines with text
// built here, so both sides need the same format.
std::string num(double t) {
  char b[32];
  std::snprintf(b, sizeof b, "%.3f", t);
  return b;
}

// A file that cannot be opened reads as an empty string; callers use that to mean there was
// nothing to report.
std::string read_file(const std::string& path) {
  std::ifstream f(path);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// Replaces what the file held. The temporary stream closes at the end of the statement, so the
// text is on its way to the file before any later fork.
void write_file(const std::string& path, const std::string& text) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path) << text;
}

// Runs the cases, at most `opts.jobs` at once, each in a child process, and judges each as it
// ends; prints a progress line every few seconds.
void run_cases(std::vector<Case>& cases, const Options& opts, const std::string& search, std::ostream& progress,
               const Verdict& verdict) {
  struct Running {
    std::size_t index;
    Clock::time_point start;
  };
  std::map<pid_t, Running> running;
  // A case counts as done when its process is reaped or could not be started; the loop below ends
  // when that covers the whole list.
  std::size_t next = 0, done = 0;
  int failed_so_far = 0;
  auto last_note = Clock::now();
  const auto start = Clock::now();
  auto note = [&] {
    progress << "  " << search << ": " << done << " of " << cases.size() << " cases, " << failed_so_far << " failed, "
             << num(std::chrono::duration<double>(Clock::now() - start).count()) << " s\n"
             << std::flush;
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    Case& c = cases[i];
    c.dir = opts.out + "/" + search + "/" + c.name;
    // A case with a child function writes its own case.txt while it runs; it is read back once the
    // process ends.
    if (!c.child) write_file(c.dir + "/case.txt", c.script);
    if (!c.tail.empty()) write_file(c.dir + "/tail.txt", c.tail);
  }
  progress.flush();
  while (done < cases.size()) {
    // Needs opts.jobs to be at least 1, or nothing starts and the loop makes no progress.
    while (next < cases.size() && static_cast<int>(running.size()) < opts.jobs) {
      // Text still buffered at the fork would be copied into the child and could be printed twice.
      std::cout.flush();
      std::cerr.flush();
      const pid_t pid = ::fork();
      if (pid == 0) run_child(cases[next], opts);
      if (pid < 0) {
        // The failure is recorded here without the verdict, since no process will be reaped for
        // this case; counting it as done lets the loop end.
        cases[next].rc = -1;
        cases[next].err = "fork failed";
        cases[next].why = "the case's process could not be started";
        ++failed_so_far;
        ++done;
      } else {
        running[pid] = {next, Clock::now()};
      }
      ++next;
    }
    int status = 0;
    // WNOHANG returns at once when no child has ended, which leaves the loop free to check time
    // limits and print progress.
    const pid_t pid = ::waitpid(-1, &status, WNOHANG);
    if (pid > 0 && running.count(pid)) {
      Case& c = cases[running[pid].index];
      running.erase(pid);
      ::kill(-pid, SIGKILL);  // a stray run of its own (a killed run's child) goes with it
      // Death by a signal is folded into the status the way shells do it: SIGKILL, 9, gives 137.
      c.rc = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      c.out = read_file(c.dir + "/out.txt");
      c.err = read_file(c.dir + "/err.txt");
      c.log = read_file(c.dir + "/debug.log");
      if (c.child) c.script = read_file(c.dir + "/case.txt");
      std::error_code ec;
      // The data folder is gone before the verdict runs, so whatever a verdict needs from it must
      // be saved elsewhere by the child, as the monkey search does with not_judged.txt.
      fs::remove_all(c.dir + "/data", ec);
      c.why = verdict(c);
      // The prefix marks a verdict that is neither pass nor failure. The text after it is kept as
      // the reason, and why is emptied so that the case is not counted as failed.
      if (c.why.rfind(kNotJudged, 0) == 0) {
        c.unjudged = c.why.substr(std::string(kNotJudged).size());
        c.why.clear();
      }
      if (!c.why.empty()) ++failed_so_far;
      // A full sweep runs tens of thousands of cases: only a failure keeps its log on the disk, and
      // only a search that reads them later keeps them in memory.
      if (c.why.empty()) fs::remove(c.dir + "/debug.log", ec);
      // Swapping with an empty string frees the memory, which clear() need not do. The verdict has
      // already read the log by now.
      if (!c.keep_log) std::string().swap(c.log);
      ++done;
      // Goes straight back to fill the free slot and reap further ended children, without the
      // sleep below.
      continue;
    }
    // A case over the limit is flagged and its process group killed once. It stays in the map
    // until waitpid reaps it, and the verdict then sees the flag.
    for (auto& [p, r] : running)
      if (std::chrono::duration<double>(Clock::now() - r.start).count() > opts.case_wall_limit && !cases[r.index].timed_out) {
        cases[r.index].timed_out = true;
        ::kill(-p, SIGKILL);
      }
    if (std::chrono::duration<double>(Clock::now() - last_note).count() > 5) {
      last_note = Clock::now();
      note();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  note();
}

std::string case_failure(const Case& c) {
  // The order matters: a timed-out case was killed and also has a nonzero status, so the more
  // telling reasons are tested first. Even with status 0, a case meant to reach the end fails if
  // its log lacks kGameDone.
  if (c.timed_out) return "no end within the wall-time limit (a stall)";
  if (c.log.find("ОСТАНОВКА АВТОБОТА") != std::string::npos) return "the bot stalled: " + last_line(c.err);
  if (c.rc != 0) return "status " + std::to_string(c.rc) + ": " + last_line(c.err);
  if (c.to_the_end && c.log.find(kGameDone) == std::string::npos) return "the bot did not end the game";
  return {};
}

// The cases' verdicts given as they ended, in the result and the failures' scripts.
Result summarize(const std::string& search, std::vector<Case>& cases, const Options& opts, Clock::time_point start) {
  // Relies on the verdicts run_cases has left in the cases; passed, failed and not judged add up
  // to the number of cases.
  Result r;
  r.search = search;
  r.cases = static_cast<int>(cases.size());
  for (const Case& c : cases) {
    const std::string& why = c.why;
    if (!c.unjudged.empty()) {
      ++r.not_judged;
      r.unjudged.push_back(c.name + ": " + c.unjudged);
    } else if (why.empty()) {
      ++r.passed;
    } else {
      ++r.failed;
      r.failures.push_back(keep_failure(opts, search, c, why));
    }
  }
  // Counted from the caller's start, so work after the pool, such as the monkey search's
  // shrinking, is included.
  r.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  return r;
}

bool reaches(engine::Engine& e, engine::ObjectId id) {
  const engine::Scene& scene = e.scene();
  if (id == engine::kNoObject || !scene.get(id)->input_rect || !scene.takes_input(id)) return false;
  const auto at = e.input().aim(id);
  if (!at) return false;
  // Walks up from the object hit at the aim point, so a hit on a descendant counts as reaching id,
  // while an unrelated object covering that point makes the answer false.
  for (engine::ObjectId h = scene.hit(*at); h != engine::kNoObject; h = scene.get(h)->parent)
    if (h == id) return true;
  return false;
}

std::vector<std::string> bar_items(engine::Engine& e) {
  std::vector<std::string> items;
  try {
    // Entries that are not strings are skipped, and an exception from the call leaves the list as
    // it is, so callers see an empty bar instead of an error.
    if (auto v = e.modules().call("interface", "InventoryItems"); v && v->is_array())
      for (const engine::Json& i : *v)
        if (i.is_string()) items.push_back(i.get<std::string>());
  } catch (const std::exception&) {
  }
  return items;
}

std::string unjudgeable(const std::string& data) {
  std::error_code ec;
  // With the error code given, a missing profiles folder yields no entries and the result is
  // empty, meaning the run can be judged.
  for (const auto& entry : fs::directory_iterator(data + "/profiles", ec)) {
    const engine::Json saved = engine::parse_json(read_file(entry.path().string()));
    const engine::Json* vy = saved.is_object() && saved.contains("vy_global") ? &saved["vy_global"] : nullptr;
    if (!vy || !vy->is_object()) continue;
    const engine::Json mode_field = vy->value("gamemode", engine::Json());
    const int mode = mode_field.is_number_integer() ? mode_field.get<int>() : 0;
    const engine::Json custom = vy->value("custom_gamemode", engine::Json::object());
    const engine::Json hint = custom.is_object() ? custom.value("use_hint", engine::Json(true)) : engine::Json(true);
    // Hints count as off when use_hint is false or the number 0, and this matters in mode 3 alone.
    // A missing use_hint defaults to true.
    const bool custom_off = mode == 3 && ((hint.is_boolean() && !hint.get<bool>()) || (hint.is_number() && hint.get<double>() == 0));
    if (mode == 2) return "the player chose the hardcore mode, which shows no hints: the bot plays by the hint button";
    if (custom_off) return "the player switched the hints off in the custom mode: the bot plays by the hint button";
  }
  return {};
}

bool bot_plays(engine::Engine& e) {
  const auto* panel = e.modules().get<game::Cheater>(game::module_name::kCheater);
  return panel && panel->BotPlays();
}

// The bot's button is a toggle: pressing it while the bot already plays would switch it off, so
// another script text is returned then.
std::string bot_back(engine::Engine& e) { return bot_plays(e) ? kBotPlaysAgain : kStopBot; }

}  // namespace sweep::pool
