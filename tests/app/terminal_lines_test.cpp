// Terminal play reads a command line of at most 64 MiB, as long as a whole script may be: input
// with a longer line (or none, as /dev/zero) ends with a clear error, nothing after it is read or
// run, and the game ends through its quit path with its save.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "game_run.hpp"
#include "harness/files.hpp"
#include "harness/harness.hpp"

namespace terminal_lines_test {
namespace {

namespace fs = std::filesystem;

using app_test::Child;
using app_test::TempDir;

constexpr std::size_t kLine = std::size_t{64} << 20;
constexpr const char* kPlay = "wait 1.5\nwait 20\n";

struct Played {
  int status = 0;
  std::string err;
  std::map<std::string, std::string> saved;
};

// `game --data-dir DATA --profile Ann --start level1` with the file `input` on standard input.
Played play(const fs::path& data, const std::string& input) {
  const std::vector<std::string> args = {harness::game_executable(), "--data-dir", data.string(),
                                         "--profile", "Ann", "--start", "level1"};
  Child g = Child::start(args, [&input] {
    const int fd = ::open(input.c_str(), O_RDONLY);
    if (fd >= 0) ::dup2(fd, 0);
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    // A read that grows without bound stops at this instead of the machine's memory.
    const rlimit memory{rlim_t{2} << 30, rlim_t{2} << 30};
    ::setrlimit(RLIMIT_AS, &memory);
#endif
  });
  Played r;
  r.err = Child::read_until(g.err, "", 60);
  r.status = g.wait_status(60);
  r.saved = app_test::stored_files(data);
  return r;
}

TEST(TerminalLines, ALineLongerThanTheLimitEndsThePlayThroughItsQuitPath) {
  std::signal(SIGPIPE, SIG_IGN);
  TempDir d;
  auto file = [&](const std::string& name, const std::string& before, std::size_t long_line, const std::string& after) {
    const std::string p = (d.path / name).string();
    std::ofstream out(p, std::ios::binary);
    out << before << std::string(long_line, 'x') << after;
    return p;
  };
  struct Case {
    const char* name;
    std::string input;
    std::string quit_input;  // the play a quit ends at the same point
  };
  const Case cases[] = {
      {"no line end at all", "/dev/zero", ""},
      {"a line one byte too long between commands", file("long.txt", kPlay, kLine + 1, "\nafter\nquit\n"), kPlay},
      {"a line one byte too long at the end", file("last.txt", kPlay, kLine + 1, ""), kPlay},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir run;
    const Played r = play(run.path / "data", c.input);
    EXPECT_TRUE(WIFEXITED(r.status) && WEXITSTATUS(r.status) == 1) << Child::ending(r.status) << "\n" << r.err;
    EXPECT_NE(r.err.find("error: a command line longer than 64 MiB; the rest of the input is not read, and the game "
                         "saves and ends"),
              std::string::npos)
        << r.err.substr(0, 2000);
    EXPECT_EQ(r.err.find("unknown command 'after'"), std::string::npos);  // nothing after the line runs
    harness::write(run.path / "quit.txt", c.quit_input + "quit\n");
    const Played quit = play(run.path / "quit", (run.path / "quit.txt").string());
    EXPECT_EQ(quit.status, 0) << quit.err;
    EXPECT_TRUE(r.saved == quit.saved) << "the save differs from a quit's";
  }
}

}  // namespace
}  // namespace terminal_lines_test
