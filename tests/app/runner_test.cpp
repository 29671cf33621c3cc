// The command line of `game`: option validation, exit codes and script runs.
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/options.hpp"
#include "app/runner.hpp"
#include "game_run.hpp"
#include "harness/harness.hpp"

namespace runner_test {
namespace {

namespace fs = std::filesystem;

using app_test::GameRun;
using app_test::game;

using app_test::Child;
using app_test::TempDir;

// Runs each bad command line through the whole program rather than the parser alone, so the exit
// code, the empty standard output and the error text are checked as a caller of the executable
// would see them.
TEST(Options, BadOptionsExitTwoWithOneLine) {
  // Each entry breaks one rule. A screen size needs two numbers with a plain x between them, and
  // both 0 and 99999 fall outside its range. A start needs a known level, and nothing or an
  // arbitrary word after the colon is refused. A config value needs a key before its equals sign.
  // The script and autoplay options exclude each other.
  const std::vector<std::vector<std::string>> cases = {
      {"--screen", "10x"},        {"--screen", "x768"},        {"--screen", "0x768"},
      {"--screen", "1024*768"},   {"--screen", "99999x768"},   {"--platform", "foo"},
      {"--start", "level9"},      {"--start", "level1:"},      {"--start", "level1:abc"},
      {"--config", "novalue"},    {"--config", "=1"},          {"--autoplay", "9"},
      {"--autoplay", "two"},      {"--bogus"},                 {"stray"},
      {"--script", "a", "--autoplay", "1"},                    {"--profile", ""},
      {"--data-dir", ""},
  };
  for (const auto& args : cases) {
    // Names the failing case by its first two words at most, so the entry with both a script and
    // autoplay shows up as "--script a".
    SCOPED_TRACE(args.front() + (args.size() > 1 ? " " + args[1] : ""));
    const GameRun r = game(args);
    EXPECT_EQ(r.rc, 2);
    EXPECT_EQ(r.out, "");
    // This has to stop the test on empty text. Without it the next check would pass for no message
    // at all, because find gives npos and size() - 1 wraps round to the same value.
    ASSERT_FALSE(r.err.empty());
    // The first newline being the last character proves both that the message is ended and that it
    // is a single line.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
  }
}

TEST(Options, HelpListsOptionsCommandsAndHowTimePasses) {
  const GameRun r = game({"--help"});
  EXPECT_EQ(r.rc, 0);
  for (const char* word : {"--script", "--autoplay", "--data-dir", "--config", "--platform", "--screen", "--cheater",
                           "--editor", "--profile", "--start", "--log", "expect-object", "screenshot",
                           "Time passes only through 'wait'"})
    EXPECT_NE(r.out.find(word), std::string::npos) << word;
}

// Calls the parser directly, so nothing is started and no folder is touched. The first element
// stands for the program name, as in argv.
TEST(Options, ValuesReachTheEngineOptions) {
  const auto p = app::parse_options({"game", "--platform", "android", "--screen", "800x600", "--config", "a=1",
                                     "--config", "b=x y", "--cheater", "--editor", "--start", "level2:3",
                                     "--data-dir", "/tmp/d", "--profile", "Ann", "--log", "l.txt"});
  // A refused command line leaves options empty and its reason in text, so the test must end here
  // before the result is dereferenced.
  ASSERT_TRUE(p.options) << p.text;
  const auto& e = p.options->engine;
  EXPECT_EQ(e.platform, "android");
  EXPECT_EQ(e.screen_w, 800);
  EXPECT_EQ(e.screen_h, 600);
  // A repeated option adds to the list in the order given, and everything after the first equals
  // sign is kept, spaces included.
  EXPECT_EQ(e.config_overrides, (std::vector<std::string>{"a=1", "b=x y"}));
  EXPECT_TRUE(e.cheater);
  EXPECT_TRUE(e.editor);
  EXPECT_EQ(e.data_dir, "/tmp/d");
  ASSERT_TRUE(p.options->start);
  EXPECT_EQ(p.options->start->level, "level2");
  EXPECT_EQ(p.options->start->param, 3);
  EXPECT_EQ(p.options->profile, "Ann");
  EXPECT_EQ(p.options->log_file, "l.txt");
  EXPECT_FALSE(p.options->script);
  // The executable's level switches run their starts' stages in steps behind the loading screen.
  EXPECT_TRUE(e.start_in_steps);

  const auto bot = app::parse_options({"game", "--autoplay", "2"});
  ASSERT_TRUE(bot.options);
  EXPECT_TRUE(bot.options->engine.cheater);
  // Autoplay has no field of its own here: it becomes a config override placed last, with the
  // quotes as part of the value, and it switches cheater mode on.
  EXPECT_EQ(bot.options->engine.config_overrides.back(), "autobot.auto_start_lvl=\"2\"");

  // The parameter is a JSON value whose type follows the text: 3 in "level2:3" is a number, "game"
  // is a string, and a start without a colon has null.
  EXPECT_EQ(app::parse_start("level1:game")->param, "game");
  EXPECT_TRUE(app::parse_start("menu")->param.is_null());
}

// Sets HOME and XDG_DATA_HOME for one scope (nullptr: unset).
struct ScopedHome {
  // Both old values are saved before either variable is changed. They are copied into strings
  // because the pointer getenv returns may not outlive a later setenv.
  ScopedHome(const char* home, const char* xdg) {
    for (const char* name : {"HOME", "XDG_DATA_HOME"}) {
      const char* v = std::getenv(name);
      saved.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
    }
    set("HOME", home);
    set("XDG_DATA_HOME", xdg);
  }
  // Restores an unset variable as unset, not as empty. The environment belongs to the whole
  // process, so a later test would otherwise inherit the folder of this one.
  ~ScopedHome() {
    for (const auto& [name, v] : saved) set(name.c_str(), v ? v->c_str() : nullptr);
  }
  // The last argument of setenv replaces an existing value. An empty string is still set as a
  // value here, and only nullptr removes the variable.
  static void set(const char* name, const char* v) {
    if (v) ::setenv(name, v, 1);
    else ::unsetenv(name);
  }
  // The name with its earlier value, where nullopt means the variable did not exist.
  std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

TEST(Options, TheDataFolderIsTheUsersOwnOrNamed) {
  struct Case {
    // In both fields nullptr leaves the variable unset while "" sets it to nothing. The cases
    // expect the same folder for either.
    const char* home;
    const char* xdg;
    std::optional<std::string> dir;  // empty: refused
  };
  // An absolute XDG_DATA_HOME wins and gets "/adventure" appended. Otherwise HOME is used with
  // "/.local/share/adventure". With "rel/data" and no HOME neither rule applies, so the parser
  // refuses.
  const std::vector<Case> cases = {
      {"/home/ann", nullptr, "/home/ann/.local/share/adventure"},
      {"/home/ann", "/data/ann", "/data/ann/adventure"},
      {"/home/ann", "rel/data", "/home/ann/.local/share/adventure"},  // a relative one is ignored
      {"/home/ann", "", "/home/ann/.local/share/adventure"},
      {nullptr, "/data/ann", "/data/ann/adventure"},
      {nullptr, nullptr, std::nullopt},
      {"", "", std::nullopt},
      {nullptr, "rel/data", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.home ? c.home : "(unset)") + " " + (c.xdg ? c.xdg : "(unset)"));
    // Lives for one pass of the loop, so each case starts from the real environment again.
    ScopedHome env(c.home, c.xdg);
    const auto p = app::parse_options({"game"});
    if (c.dir) {
      ASSERT_TRUE(p.options) << p.text;
      EXPECT_EQ(p.options->engine.data_dir, *c.dir);
    } else {
      EXPECT_FALSE(p.options);
      EXPECT_EQ(p.exit_code, 2);
      EXPECT_NE(p.text.find("no data folder"), std::string::npos) << p.text;
      // Naming the folder still works, and help needs none.
      const auto named = app::parse_options({"game", "--data-dir", "/tmp/d"});
      ASSERT_TRUE(named.options);
      EXPECT_EQ(named.options->engine.data_dir, "/tmp/d");
      EXPECT_EQ(app::parse_options({"game", "--help"}).exit_code, 0);
    }
  }
  // The loop's own settings are gone by now, so both variables are cleared again for a run of the
  // whole program without a named folder. The quit on its input would end a game that did start.
  ScopedHome env(nullptr, nullptr);
  const GameRun r = game({}, "quit\n");
  EXPECT_EQ(r.rc, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("no data folder"), std::string::npos) << r.err;
}

TEST(Scripts, AScriptThatCannotBeReadExitsTwo) {
  TempDir d;
  fs::create_directories(d.path / "folder");
  // A device that never ends, a pipe, and a file too large for a script are refused unread.
  ASSERT_EQ(::mkfifo((d.path / "pipe").c_str(), 0600), 0);
  { std::ofstream(d.path / "huge.txt") << "look\n"; }
  // Grows the small file to 65 MiB, which is 68157440 bytes and just over the limit of 64 MiB,
  // without the test writing that much data itself.
  fs::resize_file(d.path / "huge.txt", std::uintmax_t{65} << 20);
  struct Case {
    fs::path script;
    const char* why;
  };
  // The empty reasons check only that the script is named as unreadable. The other two must also
  // say why. The pipe has no writer, so a game that opened it for plain reading would block
  // instead of failing.
  std::vector<Case> cases = {{d.path / "none.txt", ""},
                             {d.path / "folder", ""},
                             {d.path / "huge.txt", ": larger than 64 MiB"},
                             {d.path / "pipe", ": not a regular file"}};
  if (fs::exists("/dev/zero")) cases.push_back({"/dev/zero", ": not a regular file"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script.string());
    const GameRun r = game({"--data-dir", d.path.string(), "--script", c.script.string()});
    EXPECT_EQ(r.rc, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("cannot read the script '" + c.script.string() + "'" + c.why), std::string::npos) << r.err;
  }
}

TEST(Scripts, AFailedLineExitsOneNamingTheLine) {
  TempDir d;
  // The failing line is the third only if the comment line is counted, so the number in the
  // message matches what an editor shows.
  const std::string script = d.file("s.txt", "# a scenario\nwait 0.1\nexpect /no/such/field 1\nquit\n");
  const GameRun r = game({"--data-dir", d.path.string(), "--script", script});
  EXPECT_EQ(r.rc, 1);
  EXPECT_NE(r.err.find(script + ":3: expect /no/such/field 1: expected 1, found nothing"), std::string::npos)
      << r.err;

  // The unknown command comes second, after a valid one, so the reported number must be 2. It
  // fails a script with status 1, unlike a bad option, which gives 2.
  const std::string bad = d.file("bad.txt", "wait 0\nfrobnicate 3\n");
  const GameRun b = game({"--data-dir", d.path.string(), "--script", bad});
  EXPECT_EQ(b.rc, 1);
  EXPECT_NE(b.err.find(bad + ":2: frobnicate 3: unknown command 'frobnicate'"), std::string::npos) << b.err;
}

TEST(Scripts, ProfileAndStartApplyBeforeTheCommands) {
  TempDir d;
  const std::string script = d.file("s.txt", "look\n");
  // The look command prints the current level, so seeing menu:game in the output shows that the
  // start was applied before the first script line ran.
  const GameRun r = game({"--data-dir", d.path.string(), "--profile", "Ann", "--start", "menu:game", "--script", script});
  EXPECT_NE(r.out.find("level: menu:game\n"), std::string::npos) << r.out << r.err;
  std::ifstream list(d.path / "profiles.json");
  // With exceptions turned off, a missing or broken file yields a discarded value, which the next
  // check reports as a plain failure.
  const auto stored = nlohmann::json::parse(list, nullptr, false);
  ASSERT_TRUE(stored.is_object());
  EXPECT_EQ(stored.value("current", nlohmann::json()), "Ann") << stored.dump();
}

TEST(Scripts, AnUnwritableLogFileExitsTwo) {
  TempDir d;
  const GameRun r = game({"--data-dir", d.path.string(), "--log", (d.path / "no" / "dir" / "log.txt").string(),
                      "--script", d.file("s.txt", "quit\n")});
  EXPECT_EQ(r.rc, 2);
  EXPECT_NE(r.err.find("cannot write the log file"), std::string::npos) << r.err;
}

TEST(Terminal, ReadsCommandsUntilTheEndOfInput) {
  TempDir d;
  // Typed commands differ from a script: the unknown command and the failed expectation are both
  // reported, reading goes on, and the end of input without a quit still exits with 0.
  const GameRun r = game({"--data-dir", d.path.string()}, "dance\nexpect /x 1\nwait 0.5\n");
  EXPECT_EQ(r.rc, 0);
  EXPECT_NE(r.out.find("Terminal play"), std::string::npos);
  EXPECT_NE(r.out.find("room: "), std::string::npos);
  EXPECT_NE(r.err.find("error: unknown command 'dance'"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("expectation failed: expected 1, found nothing"), std::string::npos) << r.err;
}

// Gives the names in the order the list stores them. A missing or unreadable list gives an empty
// vector, so a caller comparing against expected names fails without an exception.
std::vector<std::string> profile_names(const fs::path& dir) {
  std::ifstream in(dir / "profiles.json");
  const auto doc = nlohmann::json::parse(in, nullptr, false);
  std::vector<std::string> names;
  if (doc.is_object() && doc.contains("profiles"))
    for (const auto& p : doc["profiles"]) names.push_back(p.value("name", ""));
  return names;
}

TEST(TwoCopies, TheSecondCopyOnOneDataFolderRefusesAndNothingIsLost) {
  TempDir d;
  const std::string dir = d.path.string();
  const std::string quit = d.file("quit.txt", "quit\n");
  Child first = Child::start({harness::game_executable(), "--data-dir", dir, "--profile", "Ann"});
  // Waiting for the banner makes sure the first copy is up and playing before a rival is started.
  // Otherwise the two would race for the folder and either could be refused.
  const std::string banner = Child::read_until(first.out, "Terminal play");
  ASSERT_NE(banner.find("Terminal play"), std::string::npos) << banner;

  // While the first copy plays: a second executable, and a second run in this process.
  Child second = Child::start({harness::game_executable(), "--data-dir", dir, "--profile", "Bob", "--script", quit});
  const std::string second_err = Child::read_until(second.err, "");
  EXPECT_EQ(second.wait(), 2);
  EXPECT_NE(second_err.find("another copy of the game is using the data folder '" + dir + "'"), std::string::npos)
      << second_err;
  const GameRun inside = game({"--data-dir", dir, "--profile", "Carl", "--script", quit});
  EXPECT_EQ(inside.rc, 2);
  EXPECT_NE(inside.err.find("another copy of the game"), std::string::npos) << inside.err;

  first.send("wait 1\nquit\n");
  EXPECT_EQ(first.wait(), 0);
  // Only Ann is listed, so the refused runs for Bob and Carl added no profile before they gave up.
  EXPECT_EQ(profile_names(d.path), std::vector<std::string>{"Ann"});

  // Once the first has ended the folder is free; every profile made is there, nothing set aside.
  Child third = Child::start({harness::game_executable(), "--data-dir", dir, "--profile", "Bob", "--script", quit});
  EXPECT_EQ(third.wait(), 0);
  EXPECT_EQ(profile_names(d.path), (std::vector<std::string>{"Ann", "Bob"}));
  for (const auto& f : fs::recursive_directory_iterator(d.path)) {
    const std::string name = f.path().filename().string();
    EXPECT_EQ(name.find(".damaged-"), std::string::npos) << name;
    EXPECT_EQ(name.find(".unlisted-"), std::string::npos) << name;
    // These three marks in a file name would betray a save that was set aside or a temporary file
    // left behind, at any depth of the folder.
    EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
  }
}

// The lock does not depend on its file: with the lock file removed while the first copy plays, a
// second copy on the folder still refuses, and the first one's save is all the folder holds.
TEST(TwoCopies, TheLockHoldsWhenItsFileIsRemoved) {
  TempDir d;
  const std::string dir = d.path.string();
  const std::string quit = d.file("quit.txt", "quit\n");
  Child first = Child::start({harness::game_executable(), "--data-dir", dir, "--profile", "Ann"});
  const std::string banner = Child::read_until(first.out, "Terminal play");
  ASSERT_NE(banner.find("Terminal play"), std::string::npos) << banner;
  // remove returns true only if the file was there, so this also proves that the first copy really
  // had a file of this name.
  ASSERT_TRUE(fs::remove(d.path / "lock"));
  Child second = Child::start({harness::game_executable(), "--data-dir", dir, "--profile", "Bob", "--script", quit});
  const std::string second_err = Child::read_until(second.err, "");
  EXPECT_EQ(second.wait(), 2);
  EXPECT_NE(second_err.find("another copy of the game is using the data folder '" + dir + "'"), std::string::npos)
      << second_err;
  first.send("wait 1\nquit\n");
  EXPECT_EQ(first.wait(), 0);
  EXPECT_EQ(profile_names(d.path), std::vector<std::string>{"Ann"});
}

// Every rename of a temporary file over a stored file is followed by a sync of its folder, seen
// through the system calls the executable makes.
TEST(Storage, EveryRenameIsFollowedByASyncOfItsFolder) {
  if (std::system("command -v strace >/dev/null 2>&1") != 0) GTEST_SKIP() << "strace is not installed";
  TempDir d;
  const std::string dir = (d.path / "data").string();
  const std::string trace = (d.path / "trace.txt").string();
  const std::string quit = d.file("quit.txt", "quit\n");
  // Only calls that open, rename or sync are traced, and all three forms of rename are listed
  // because the C library may use any of them. The trace goes to its own file, outside the data
  // folder.
  const std::string cmd = "strace -qq -o '" + trace + "' -e trace=openat,rename,renameat,renameat2,fsync " +
                          harness::game_executable() + " --data-dir '" + dir + "' --profile Ann --script '" + quit +
                          "' >/dev/null 2>&1";
  // strace passes on the exit status of the program it runs, so the checks below apply only after
  // a game that ended with 0.
  if (std::system(cmd.c_str()) != 0 || !fs::exists(trace)) GTEST_SKIP() << "strace cannot trace here";
  std::ifstream in(trace);
  // One system call per line: name(arguments) = result; paths in double quotes.
  auto quoted = [](const std::string& line) {
    std::vector<std::string> out;
    for (std::size_t b = line.find('"'); b != std::string::npos; b = line.find('"', b + 1)) {
      const std::size_t e = line.find('"', b + 1);
      if (e == std::string::npos) break;
      out.push_back(line.substr(b + 1, e - b - 1));
      b = e;
    }
    return out;
  };
  // Takes the word after the last "= ", so "= 7" gives "7" and "= -1 ENOENT (...)" gives "-1".
  // With no space after the number the length comes out huge and substr stops at the end of the
  // line. A line without a result gives an empty string.
  auto result = [](const std::string& line) {
    const std::size_t eq = line.rfind("= ");
    return eq == std::string::npos ? std::string() : line.substr(eq + 2, line.find(' ', eq + 2) - eq - 2);
  };
  int renames = 0;
  std::optional<std::string> waiting;  // the folder whose sync is due
  std::string folder_fd;
  for (std::string line; std::getline(in, line);) {
    const std::vector<std::string> paths = quoted(line);
    // Counts only renames that succeeded and whose source is a temporary file, whichever of the
    // rename calls was used.
    if (line.rfind("rename", 0) == 0 && result(line) == "0" && paths.size() >= 2 &&
        paths.front().find(".tmp-") != std::string::npos) {
      // One sync can be due at a time, so a second rename before it is a failure even within the
      // same folder.
      EXPECT_FALSE(waiting) << "two renames without a folder sync: " << line;
      ++renames;
      waiting = fs::path(paths.back()).parent_path().string();
      // Descriptor numbers are reused, so one remembered from an earlier sync must not satisfy
      // this rename.
      folder_fd.clear();
    } else if (waiting && line.rfind("openat", 0) == 0 && line.find("O_DIRECTORY") != std::string::npos &&
               !paths.empty() && paths.front() == *waiting) {
      // After a rename into /d, opening /d as a directory with result 7 stores "7", and only a
      // later fsync(7) that returns 0 settles the debt. A sync of the file itself or one made
      // before the rename does not count.
      folder_fd = result(line);
    } else if (waiting && !folder_fd.empty() && line.rfind("fsync(" + folder_fd + ")", 0) == 0 && result(line) == "0") {
      waiting.reset();
    }
  }
  // Without this an empty trace, or one with no matching rename, would pass.
  EXPECT_GE(renames, 1);
  // The folder is read for the message only when the check fails, which is exactly when the
  // optional holds one.
  EXPECT_FALSE(waiting) << "no sync of " << *waiting;
}

// The exit status of a bot run says how it ended: 0 and the game's quit once the whole game is
// played, 1 and the stop reported when the bot stalled. Chapter 3's run plays through the sheriff's
// yard first.
TEST(Autoplay, AChapterThreeRunsExitStatusSaysHowItEnded) {
  TempDir dir;
  const std::string log = (dir.path / "bot.log").string();
  const GameRun r = game({"--autoplay", "3", "--data-dir", dir.path.string(), "--log", log});
  std::ifstream in(log);
  const std::string text(std::istreambuf_iterator<char>(in), {});
  EXPECT_NE(text.find("autobot: drag inv_woodenpart"), std::string::npos) << text;
  // Either ending is accepted, since the test is about the status agreeing with the log. The stall
  // line in the log decides which set of checks applies.
  const bool stalled = text.find("ОСТАНОВКА АВТОБОТА") != std::string::npos;
  if (stalled) {
    EXPECT_EQ(r.rc, 1);
    EXPECT_NE(r.err.find("autoplay: the test bot stalled"), std::string::npos) << r.err;
  } else {
    EXPECT_EQ(r.rc, 0) << r.err;
    EXPECT_NE(text.find("АВТОБОТ: игра пройдена"), std::string::npos) << text;
    EXPECT_NE(r.out.find("autoplay: the game quit after"), std::string::npos) << r.out;
  }
}

}  // namespace
}  // namespace runner_test
