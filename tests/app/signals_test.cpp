// The executable in a child process meets signals and limits: a termination signal ends the game
// through its quit path (the save a quit leaves) and then by that signal, also while the game is
// blocked writing to an output nobody reads; a write into a pipe whose reader has gone, or past
// the file size limit, is an error the game goes on from.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "game_run.hpp"
#include "harness/files.hpp"
#include "harness/harness.hpp"

namespace signals_test {
namespace {

namespace fs = std::filesystem;

using app_test::Child;
using app_test::TempDir;

// Chapter 1 on a new profile, played for its opening: the opening's event is then done in memory
// only, and the quit's save is what writes it (a kill leaves it undone on disk).
const std::vector<std::string> kProfile = {"--profile", "Ann", "--start", "level1"};
constexpr const char* kPlay = "wait 1.5\nwait 20\n";
constexpr const char* kOpening = "/vy_global/progress/std/beg_level1/done";

std::vector<std::string> game_args(const fs::path& data, std::vector<std::string> more) {
  more.insert(more.begin(), {harness::game_executable(), "--data-dir", data.string()});
  return more;
}

// The files that differ between two folders' contents, by name.
using Files = std::map<std::string, std::string>;

std::vector<std::string> differing(const Files& a, const Files& b) {
  std::vector<std::string> out;
  for (const auto& [name, text] : a)
    if (auto it = b.find(name); it == b.end() || it->second != text) out.push_back(name);
  for (const auto& [name, text] : b)
    if (!a.count(name)) out.push_back(name);
  return out;
}

// The play ended by `quit` at the terminal.
std::map<std::string, std::string> quit_save(const fs::path& data) {
  Child c = Child::start(game_args(data, kProfile));
  c.send(std::string(kPlay) + "quit\n");
  EXPECT_EQ(c.wait(), 0);
  return app_test::stored_files(data);
}

enum class Way {
  TerminalSignal,   // the signal while terminal play waits for the next command
  ScriptSignal,     // the signal while a script's long waits run
  OutputGone,       // terminal output into a pipe whose reader has gone
  LogGone,          // the debug log into a FIFO whose reader has gone
  FileSizeLimit,    // the file size limit below the profile's size
  OutputBlocked,    // the signal while terminal output waits on a full pipe nobody reads
  LogBlocked,       // the signal while the debug log waits on a full FIFO nobody reads
  TerminalBlocked,  // Ctrl-C on a terminal whose output nobody reads (its output kept at Ctrl-C)
};

// Writes into a non-blocking descriptor until it takes no more, also after a pause (a terminal
// moves what it holds on to its other side's buffer a little later).
void fill(int fd) {
  const std::string block(4096, 'x');
  for (int idle = 0; idle < 5;) {
    bool took = false;
    for (std::size_t size : {block.size(), std::size_t{1}})
      while (::write(fd, block.data(), size) > 0) took = true;
    ASSERT_EQ(errno, EAGAIN);
    idle = took ? 0 : idle + 1;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

// Reads what a non-blocking descriptor holds, up to `text` when one is given (then for at most
// `seconds`).
std::string drain(int fd, const std::string& text = "", double seconds = 20) {
  std::string got;
  char buf[4096];
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (true) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n > 0) {
      got.append(buf, static_cast<std::size_t>(n));
      continue;
    }
    if (text.empty() || got.find(text) != std::string::npos || std::chrono::steady_clock::now() > end) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return got;
}

// Whether the process's main thread sits in a write (its system call as /proc shows it) within
// `seconds`: the game is then blocked on its output.
bool blocked_in_write(pid_t pid, double seconds = 20) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  int seen = 0;
  while (std::chrono::steady_clock::now() < end) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/syscall");
    long call = -1;
    in >> call;
    // Three looks 50 ms apart: a write that passes is not one that waits.
    seen = call == SYS_write || call == SYS_writev ? seen + 1 : 0;
    if (seen == 3) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

struct Case {
  const char* name;
  Way way;
  int signal = 0;
};

// What the case's run left: how the process ended and its data folder.
struct Ended {
  int status = 0;
  std::string err;
  double seconds = 0;  // from the signal to the end, for a blocked case
};

// The signal, then the wait for the end, timed.
void signal_and_wait(Child& g, int signal, Ended& e) {
  const auto sent = std::chrono::steady_clock::now();
  ::kill(g.pid, signal);
  e.status = g.wait_status(30);
  e.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - sent).count();
}

Ended play(const Case& c, const TempDir& d, const fs::path& data) {
  Ended e;
  switch (c.way) {
    case Way::TerminalSignal: {
      Child g = Child::start(game_args(data, kProfile));
      g.send(std::string(kPlay) + "mark\n");
      e.err = Child::read_until(g.err, "unknown command 'mark'");  // read and run: the game waits for input
      ::kill(g.pid, c.signal);
      e.status = g.wait_status(30);
      break;
    }
    case Way::ScriptSignal: {
      const fs::path shot = d.path / "shot.png";
      std::string script = "#! --profile Ann --start level1\n" + std::string(kPlay);
      script += "screenshot " + shot.string() + "\n";
      for (int i = 0; i < 2000; ++i) script += "wait 86400\n";  // minutes of wall time
      Child g = Child::start(game_args(data, {"--script", d.file("long.txt", script)}));
      const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
      while (!fs::exists(shot) && std::chrono::steady_clock::now() < give_up)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      EXPECT_TRUE(fs::exists(shot)) << "the script never reached its waits";
      ::kill(g.pid, c.signal);
      e.status = g.wait_status(30);
      break;
    }
    case Way::OutputGone: {
      Child g = Child::start(game_args(data, kProfile));
      Child::read_until(g.out, "Terminal play");
      ::close(g.out);
      g.out = -1;
      g.send(std::string(kPlay) + "look\nquit\n");
      e.status = g.wait_status(30);
      break;
    }
    case Way::LogGone: {
      const fs::path fifo = d.path / "log";
      EXPECT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
      const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
      std::vector<std::string> args = kProfile;
      args.insert(args.end(), {"--log", fifo.string()});
      Child g = Child::start(game_args(data, args));
      Child::read_until(g.out, "Terminal play");  // the start has written its lines
      ::close(reader);
      g.send(std::string(kPlay) + "quit\n");
      e.err = Child::read_until(g.err, "", 30);
      e.status = g.wait_status(30);
      break;
    }
    case Way::FileSizeLimit: {
      Child g = Child::start(game_args(data, kProfile), [] {
        const rlimit limit{2048, 2048};  // the profile list and the settings fit, the profile does not
        ::setrlimit(RLIMIT_FSIZE, &limit);
      });
      g.send(std::string(kPlay) + "quit\n");
      e.status = g.wait_status(30);
      break;
    }
    case Way::OutputBlocked: {
      // Standard output is a FIFO this process holds both ends of: it reads the play's output,
      // then fills the FIFO and reads no more.
      const fs::path fifo = d.path / "out";
      EXPECT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
      const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
      const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      Child g = Child::start(game_args(data, kProfile), [&fifo] {
        const int out = ::open(fifo.c_str(), O_WRONLY);
        ::dup2(out, STDOUT_FILENO);
        ::close(out);
      });
      g.send(std::string(kPlay) + "mark\n");
      e.err = Child::read_until(g.err, "unknown command 'mark'");
      drain(reader);
      fill(writer);
      g.send("look\n");
      EXPECT_TRUE(blocked_in_write(g.pid)) << "the game never waited on its output";
      signal_and_wait(g, c.signal, e);
      ::close(reader);
      ::close(writer);
      break;
    }
    case Way::LogBlocked: {
      // The debug log's FIFO is full before the game starts, and nobody reads it: the start's
      // first line waits.
      const fs::path fifo = d.path / "log";
      EXPECT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
      const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
      const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      fill(writer);
      std::vector<std::string> args = kProfile;
      args.insert(args.end(), {"--log", fifo.string()});
      Child g = Child::start(game_args(data, args));
      EXPECT_TRUE(blocked_in_write(g.pid)) << "the game never waited on its log";
      signal_and_wait(g, c.signal, e);
      ::close(reader);
      ::close(writer);
      break;
    }
    case Way::TerminalBlocked: {
      // The game's terminal is a pseudo-terminal whose other side this process holds: it types
      // the play and reads its output, then fills the output and reads no more. The terminal
      // keeps its output at Ctrl-C (NOFLSH), as one whose reader hangs does.
      const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
      EXPECT_GE(master, 0);
      EXPECT_EQ(::grantpt(master), 0);
      EXPECT_EQ(::unlockpt(master), 0);
      const std::string name = ::ptsname(master);
      const int side = ::open(name.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
      termios t{};
      EXPECT_EQ(::tcgetattr(side, &t), 0);
      t.c_lflag |= NOFLSH;
      t.c_lflag &= ~static_cast<tcflag_t>(ECHO);
      EXPECT_EQ(::tcsetattr(side, TCSANOW, &t), 0);
      ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
      Child g = Child::start(game_args(data, kProfile), [&name] {
        ::setsid();  // a session of its own, whose controlling terminal the open below makes
        const int tty = ::open(name.c_str(), O_RDWR);
        for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) ::dup2(tty, fd);
        ::close(tty);
      });
      auto type = [master](const std::string& text) {
        EXPECT_EQ(::write(master, text.data(), text.size()), static_cast<ssize_t>(text.size()));
      };
      drain(master, "Terminal play");
      type(std::string(kPlay) + "mark\n");
      e.err = drain(master, "unknown command 'mark'");
      fill(side);
      type("look\n");
      EXPECT_TRUE(blocked_in_write(g.pid)) << "the game never waited on its terminal";
      const auto sent = std::chrono::steady_clock::now();
      type("\x03");  // Ctrl-C: the terminal sends SIGINT to the game
      e.status = g.wait_status(30);
      e.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - sent).count();
      ::close(side);
      ::close(master);
      break;
    }
  }
  return e;
}

TEST(Signals, TheGameEndsThroughItsQuitPathOrGoesOnFromAFailedWrite) {
  std::signal(SIGPIPE, SIG_IGN);  // this process writes to children that may have ended
  TempDir d;
  const auto quit = quit_save(d.path / "quit");
  ASSERT_FALSE(quit.empty());
  {  // the premise: the quit's save holds what only the quit writes
    const auto list = nlohmann::json::parse(quit.at("profiles.json"), nullptr, false);
    ASSERT_TRUE(list.is_object() && list.contains("profiles")) << quit.at("profiles.json");
    const auto profile =
        nlohmann::json::parse(quit.at("profiles/" + list["profiles"][0].value("file", "")), nullptr, false);
    ASSERT_EQ(profile.value(nlohmann::json::json_pointer(kOpening), 0), 1);
  }

  const Case cases[] = {
      {"SIGTERM at the terminal", Way::TerminalSignal, SIGTERM},
      {"SIGINT at the terminal", Way::TerminalSignal, SIGINT},
      {"SIGHUP at the terminal", Way::TerminalSignal, SIGHUP},
      {"SIGTERM in a script's waits", Way::ScriptSignal, SIGTERM},
      {"SIGINT in a script's waits", Way::ScriptSignal, SIGINT},
      {"terminal output into a closed pipe", Way::OutputGone},
      {"the debug log into a closed pipe", Way::LogGone},
      {"a file size limit", Way::FileSizeLimit},
      {"SIGTERM with terminal output blocked", Way::OutputBlocked, SIGTERM},
      {"SIGINT with terminal output blocked", Way::OutputBlocked, SIGINT},
      {"SIGHUP with terminal output blocked", Way::OutputBlocked, SIGHUP},
      {"SIGTERM with the debug log blocked", Way::LogBlocked, SIGTERM},
      {"Ctrl-C on a terminal nobody reads", Way::TerminalBlocked, SIGINT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir run;
    const fs::path data = run.path / "data";
    const Ended e = play(c, run, data);
    const auto left = app_test::stored_files(data);
    if (c.signal) {
      // Ended by the signal, as its default action would, once the quit's saves have landed.
      EXPECT_TRUE(WIFSIGNALED(e.status) && WTERMSIG(e.status) == c.signal) << Child::ending(e.status);
    } else {
      EXPECT_TRUE(WIFEXITED(e.status) && WEXITSTATUS(e.status) == 0) << Child::ending(e.status);
    }
    if (c.way == Way::OutputBlocked || c.way == Way::LogBlocked || c.way == Way::TerminalBlocked) {
      // Within a second of the signal, with room for a machine under load.
      EXPECT_LT(e.seconds, 3) << "the game went on waiting on its blocked output";
    }
    if (c.way == Way::LogBlocked) {
      // Blocked at the start's first line: the quit path ran (the list names the profile), and
      // what lies on disk is whole.
      ASSERT_TRUE(left.count("profiles.json")) << "nothing stored";
      EXPECT_NE(left.at("profiles.json").find("\"Ann\""), std::string::npos);
      for (const auto& [name, text] : left) {
        EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
        EXPECT_FALSE(nlohmann::json::parse(text, nullptr, false).is_discarded()) << name;
      }
    } else if (c.way == Way::FileSizeLimit) {
      // The save that does not fit fails; what lies on disk is whole, and no temporary file stays.
      for (const auto& [name, text] : left) {
        EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
        EXPECT_FALSE(nlohmann::json::parse(text, nullptr, false).is_discarded()) << name;
      }
    } else {
      EXPECT_EQ(differing(left, quit), std::vector<std::string>{});
    }
    if (c.way == Way::LogGone) {
      EXPECT_NE(e.err.find("cannot be written"), std::string::npos) << e.err;
    }
  }
}

}  // namespace
}  // namespace signals_test
