// What the app tests share: a temporary folder, one in-process run of the executable's main, and
// the executable in a child process.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "app/runner.hpp"
#include "harness/files.hpp"

namespace app_test {

struct TempDir {
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "app-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  std::string file(const std::string& name, const std::string& content) const {
    const std::string p = (path / name).string();
    std::ofstream(p) << content;
    return p;
  }
  std::filesystem::path path;
};

struct GameRun {
  int rc;
  std::string out, err;
};

// `game ARGS...` with `input` on standard input.
inline GameRun game(std::vector<std::string> args, const std::string& input = "") {
  args.insert(args.begin(), "game");
  std::istringstream in(input);
  std::ostringstream out, err;
  const int rc = app::run_game(args, in, out, err);
  return {rc, out.str(), err.str()};
}

// The executable in a child process, with its standard streams on pipes. It starts as from a
// shell: every signal at its default action and none blocked. `in_child` runs in the child just
// before the program starts (limits, other standard streams).
struct Child {
  pid_t pid = -1;
  int in = -1, out = -1, err = -1;

  static Child start(const std::vector<std::string>& args, const std::function<void()>& in_child = {}) {
    int pin[2], pout[2], perr[2];
    // Close-on-exec: no other child holds this one's pipes open.
    if (::pipe2(pin, O_CLOEXEC) != 0 || ::pipe2(pout, O_CLOEXEC) != 0 || ::pipe2(perr, O_CLOEXEC) != 0)
      throw std::runtime_error("pipe failed");
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    Child c;
    c.pid = ::fork();
    if (c.pid == 0) {
      ::dup2(pin[0], 0);
      ::dup2(pout[1], 1);
      ::dup2(perr[1], 2);
      for (int fd : {pin[0], pin[1], pout[0], pout[1], perr[0], perr[1]}) ::close(fd);
      for (int s = 1; s < NSIG; ++s) std::signal(s, SIG_DFL);
      sigset_t none;
      sigemptyset(&none);
      ::sigprocmask(SIG_SETMASK, &none, nullptr);
      if (in_child) in_child();
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    ::close(pin[0]);
    ::close(pout[1]);
    ::close(perr[1]);
    c.in = pin[1];
    c.out = pout[0];
    c.err = perr[0];
    return c;
  }
  // Reads a stream until `text` appears or it ends; gives up after `seconds`.
  static std::string read_until(int fd, const std::string& text, double seconds = 20) {
    std::string got;
    char buf[4096];
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while ((text.empty() || got.find(text) == std::string::npos) && std::chrono::steady_clock::now() < end) {
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, 100) <= 0) continue;
      const ssize_t n = ::read(fd, buf, sizeof buf);
      if (n <= 0) break;
      got.append(buf, static_cast<std::size_t>(n));
    }
    return got;
  }
  void send(const std::string& text) const { EXPECT_EQ(::write(in, text.data(), text.size()), static_cast<ssize_t>(text.size())); }
  // The exit status (-1 when a signal ended it).
  int wait() {
    const int status = wait_status();
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // The status as waitpid gives it; a child still running after `seconds` is killed (SIGKILL).
  int wait_status(double seconds = 60) {
    if (in >= 0) ::close(in);
    in = -1;
    int status = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (::waitpid(pid, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > end) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    for (int* fd : {&out, &err})
      if (*fd >= 0) ::close(*fd), *fd = -1;
    return status;
  }
  // A status as waitpid gives it, for a message: "exit N" or "signal N".
  static std::string ending(int status) {
    if (WIFEXITED(status)) return "exit " + std::to_string(WEXITSTATUS(status));
    return "signal " + std::to_string(WTERMSIG(status));
  }
};

// What a data folder holds: each file but the lock, by its path in the folder.
inline std::map<std::string, std::string> stored_files(const std::filesystem::path& dir) {
  namespace fs = std::filesystem;
  std::map<std::string, std::string> files;
  if (!fs::exists(dir)) return files;
  for (const auto& e : fs::recursive_directory_iterator(dir))
    if (e.is_regular_file() && e.path().filename() != "lock")
      files[fs::relative(e.path(), dir).string()] = harness::read(e.path());
  return files;
}

}  // namespace app_test
