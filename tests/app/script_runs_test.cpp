// Scripts run by `game --script` as by the scenario runner: their option lines, their restarts,
// the debug-log file, the error lines of bad commands and quoted file names.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/runner.hpp"
#include "game_run.hpp"
#include "engine/engine.hpp"
#include "harness/files.hpp"
#include "harness/harness.hpp"

namespace script_runs_test {
namespace {

namespace fs = std::filesystem;

using app_test::GameRun;
using app_test::game;

using app_test::TempDir;

using harness::read;

// A data folder seeded from a fixture folder, as a scenario's "#< " line does.
void seed(const fs::path& data, const std::string& fixture) {
  fs::create_directories(data);
  fs::copy(harness::fixture(fixture), data, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

TEST(ScriptOptions, OptionLinesApplyAsOnTheCommandLine) {
  TempDir d;
  const std::string script = d.file("s.txt",
                                    "#! --platform android --profile 'Ann Lee' --start menu:game\n"
                                    "#! --config \"phone.note=a b\"\n"
                                    "look\n"
                                    "expect /currentprogress \"std\"\n");
  const GameRun r = game({"--data-dir", d.path.string(), "--script", script});
  EXPECT_EQ(r.rc, 0) << r.err;
  EXPECT_NE(r.out.find("level: menu:game\n"), std::string::npos) << r.out;
  const auto list = nlohmann::json::parse(read(d.path / "profiles.json"), nullptr, false);
  EXPECT_EQ(list.value("current", nlohmann::json()), "Ann Lee") << list.dump();

  // Bad option lines are bad options.
  for (const char* header : {"#! --platform toaster\n", "#! --profile 'open\n", "#! --script other.txt\n"}) {
    SCOPED_TRACE(header);
    const GameRun b = game({"--data-dir", d.path.string(), "--script", d.file("b.txt", std::string(header) + "look\n")});
    EXPECT_EQ(b.rc, 2);
    EXPECT_EQ(b.out, "");
    EXPECT_EQ(b.err.find('\n'), b.err.size() - 1) << b.err;
  }
}

TEST(ScriptOptions, ARestartRunsTheGameAgainOnTheSameDataFolder) {
  TempDir d;
  const std::string script = d.file("s.txt",
                                    "#! --profile Ann --start menu:game\n"
                                    "message test.nobody\n"
                                    "expect /gamemode 0\n"
                                    "quit\n"
                                    "#@ restart\n"
                                    "look\n"
                                    "expect /gamemode 7\n");
  const GameRun r = game({"--data-dir", d.path.string(), "--script", script});
  EXPECT_EQ(r.rc, 1);
  // Two starts (the second one's look), and the second run's line numbered as in the file.
  EXPECT_NE(r.out.find("level: menu:game\n"), std::string::npos) << r.out;
  EXPECT_NE(r.err.find(script + ":7: expect /gamemode 7: expected 7, found 0"), std::string::npos) << r.err;

  // A failed run before a restart ends the script: the later runs never start.
  const std::string early = d.file("e.txt", "expect /gamemode 9\n#@ restart\nlook\n");
  const GameRun e = game({"--data-dir", d.path.string(), "--profile", "Ann", "--script", early});
  EXPECT_EQ(e.rc, 1);
  EXPECT_NE(e.err.find(early + ":1: expect /gamemode 9"), std::string::npos) << e.err;
  EXPECT_EQ(e.out.find("level:"), std::string::npos) << e.out;
}

// The scenario runner calls the game with the script alone: a scenario with option lines and a
// restart runs the same by hand.
TEST(ScriptOptions, AScenarioRunsTheSameByHand) {
  TempDir d;
  seed(d.path, "level1_saves/bonusrooms");
  const std::string scenario =
      (fs::path(harness::fixtures_dir()).parent_path() / "scenarios" / "menu" / "bonus_rooms.txt").string();
  const GameRun r = game({"--data-dir", d.path.string(), "--script", scenario});
  EXPECT_EQ(r.rc, 0) << r.err;
}

TEST(LogFile, ALogThatCannotBeOpenedOrWrittenIsAnError) {
  TempDir d;
  const std::string quit = d.file("quit.txt", "quit\n");
  fs::create_directories(d.path / "a_folder");
  ASSERT_EQ(::mkfifo((d.path / "fifo").c_str(), 0600), 0);
  std::vector<std::string> paths = {(d.path / "no" / "dir" / "log.txt").string(), (d.path / "a_folder").string(),
                                    (d.path / "fifo").string()};
  if (fs::exists("/dev/full")) paths.push_back("/dev/full");  // opens, takes no byte
  for (const std::string& log : paths) {
    SCOPED_TRACE(log);
    const GameRun r = game({"--data-dir", (d.path / "data").string(), "--log", log, "--script", quit});
    EXPECT_EQ(r.rc, 2);
    EXPECT_NE(r.err.find("cannot write the log file '" + log + "'"), std::string::npos) << r.err;
  }
  // A writable one takes the log.
  const fs::path good = d.path / "log.txt";
  EXPECT_EQ(game({"--data-dir", (d.path / "data").string(), "--log", good.string(), "--script", quit}).rc, 0);
  EXPECT_FALSE(read(good).empty());
}

// A line that cannot be written, alone or within an advance of the clock (its lines are written
// at its end), ends the mirror with one warning.
TEST(LogFile, AWriteThatFailsLaterEndsTheFileWithAWarning) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "this system has no /dev/full";
  for (const bool in_advance : {false, true}) {
    SCOPED_TRACE(in_advance ? "in an advance" : "alone");
    engine::Engine e;
    ASSERT_TRUE(e.log().open_file("/dev/full"));
    EXPECT_TRUE(e.log().file_error().empty());
    const int before = e.log().warnings();
    if (in_advance) {
      e.clock().after(0.1, [&e] { e.log().debug("a line the file cannot take"); });
      e.advance(1);
    } else {
      e.log().debug("a line the file cannot take");
    }
    EXPECT_FALSE(e.log().file_error().empty());
    EXPECT_TRUE(e.log().contains("the debug log file '/dev/full' cannot be written"));
    EXPECT_EQ(e.log().warnings(), before + 1);
    // The mirror is off: no warning for every further line.
    e.log().debug("another");
    EXPECT_EQ(e.log().warnings(), before + 1);
    EXPECT_TRUE(e.log().contains("another"));
  }
}

// The lines of an advance of the clock reach the file in one write at its end; a line outside
// one is written at once.
TEST(LogFile, TheLinesOfAnAdvanceReachTheFileAtItsEnd) {
  TempDir d;
  const fs::path file = d.path / "log.txt";
  engine::Engine e;
  ASSERT_TRUE(e.log().open_file(file.string()));
  std::string during;
  e.clock().after(0.1, [&] {
    e.log().debug("in the advance");
    during = read(file);
  });
  e.advance(1);
  EXPECT_EQ(during.find("in the advance"), std::string::npos) << during;
  EXPECT_NE(read(file).find("in the advance\n"), std::string::npos);
  e.log().debug("alone");
  EXPECT_NE(read(file).find("alone\n"), std::string::npos);
}

// A bad line is echoed cut short, whatever its length; its line number and start stay.
TEST(ScriptErrors, ABadLineIsEchoedCutShort) {
  TempDir d;
  const std::string huge(200000, 'x');
  struct Case {
    std::string line;
    std::string start;  // what the error line shows
  };
  const std::vector<Case> cases = {
      {"click " + huge, ":1: click xxxx"},
      {huge, ":1: xxxx"},
      {"expect /a \"" + huge + "\"", ":1: expect /a \"xxxx"},
      {"type \"" + std::string(100000, '\xc3') + "\"", ":1: type \""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line.substr(0, 20));
    const std::string script = d.file("s.txt", c.line + "\n");
    const GameRun r = game({"--data-dir", d.path.string(), "--script", script});
    EXPECT_EQ(r.rc, 1);
    EXPECT_LT(r.err.size(), 2000u);
    EXPECT_NE(r.err.find(script + c.start), std::string::npos) << r.err.substr(0, 300);
    EXPECT_NE(r.err.find("more bytes)"), std::string::npos) << r.err.substr(0, 300);
  }
}

TEST(ScriptErrors, AQuotedScreenshotNameLosesItsQuotes) {
  TempDir d;
  const std::string shot = (d.path / "a b.png").string();
  const std::string script = d.file("s.txt", "screenshot " + nlohmann::json(shot).dump() + "\n" +
                                                 "screenshot \"unclosed\n");
  const GameRun r = game({"--data-dir", (d.path / "data").string(), "--script", script});
  EXPECT_TRUE(fs::is_regular_file(shot)) << r.out << r.err;
  EXPECT_FALSE(fs::exists(d.path / ("\"" + fs::path(shot).filename().string() + "\"")));
  // A quote that is not one JSON string is a bad command, not a file name.
  EXPECT_EQ(r.rc, 1);
  EXPECT_NE(r.err.find(":2: screenshot \"unclosed: screenshot:"), std::string::npos) << r.err;
}

// A screenshot never writes through or replaces what is not a regular file at its path.
TEST(ScriptErrors, AScreenshotOverALinkOrAPipeIsRefused) {
  TempDir d;
  const fs::path kept = d.path / "kept.txt";
  std::ofstream(kept) << "kept";
  fs::create_symlink(kept, d.path / "link.png");
  ASSERT_EQ(::mkfifo((d.path / "pipe.png").c_str(), 0600), 0);
  for (const char* name : {"link.png", "pipe.png"}) {
    SCOPED_TRACE(name);
    const std::string target = (d.path / name).string();
    const std::string script = d.file("s.txt", "screenshot " + target + "\n");
    const GameRun r = game({"--data-dir", (d.path / "data").string(), "--script", script});
    EXPECT_EQ(r.rc, 1);
    EXPECT_NE(r.err.find(":1: screenshot " + target + ": screenshot: cannot write '" + target +
                         "': it exists and is not a regular file"),
              std::string::npos)
        << r.err;
  }
  EXPECT_TRUE(fs::is_symlink(d.path / "link.png"));
  EXPECT_EQ(read(kept), "kept");
  EXPECT_TRUE(fs::is_fifo(d.path / "pipe.png"));
}

// The developer keys act only in cheater mode, and only on whole key codes: Space finishes a
// hidden-object scene (task panel, item panel) or a secret-room challenge only then.
TEST(DeveloperKeys, SpaceFinishesAScenesOnlyInCheaterModeAndOnlyAsTheWholeCode) {
  struct Door {
    const char* what;
    const char* save;
    std::string enter;  // script lines from the start to the scene
    const char* record;
  };
  const std::vector<Door> doors = {
      {"task panel", "level1_saves/story",
       "wait 1.5\nclick inv_diary\nwait 1.5\nexpect-room ho_story\n", "/progress/std/win_story/done"},
      {"item panel", "level1_saves/intrunk", "wait 1.5\nexpect-room ho_intrunk\n", "/progress/std/win_intrunk/done"},
      {"secret-room challenge", "level1_saves/secretroom",
       "wait 1.5\nclick obj_int_button_map\nwait 1\nclick obj_int_map_btn_secretroom\nwait 4.2\n"
       "click obj_secretroom_portal_1_go\nwait 2.2\nexpect-room ho_secretho1\n",
       "/progress/secret/win_secretho1/done"},
  };
  struct Key {
    const char* what;
    bool cheater;
    const char* line;
    bool finishes;
  };
  const std::vector<Key> keys = {
      {"Space without cheater mode", false, "key 32", false},
      {"a code with a fraction", true, "message engine.cheat_key {\"code\": 32.9}", false},
      {"Space in cheater mode", true, "key 32", true},
  };
  for (const Door& door : doors) {
    for (const Key& key : keys) {
      SCOPED_TRACE(std::string(door.what) + ", " + key.what);
      TempDir d;
      const fs::path data = d.path / "data";
      seed(data, door.save);
      const std::string script =
          d.file("s.txt", door.enter + key.line + "\nwait 0.5\nexpect " + door.record + " " +
                              (key.finishes ? "1" : "0") + "\n");
      std::vector<std::string> args = {"--data-dir", data.string(), "--profile", "Tester", "--start", "level1",
                                       "--script", script};
      if (key.cheater) args.push_back("--cheater");
      const GameRun r = game(args);
      EXPECT_EQ(r.rc, 0) << r.err;
    }
  }
}

// The executable writes behind the step: a quit right after the chapter start's saves, by the
// quit command or by the end of the script, finds them all on the disk, and no temporary file.
TEST(Storage, AQuitRightAfterASaveLeavesItOnTheDisk) {
  for (const std::string end : {"quit\n", ""}) {
    SCOPED_TRACE(end.empty() ? "end of script" : "quit");
    TempDir d;
    const fs::path data = d.path / "data";
    const std::string script = d.file("s.txt", "#! --profile Ann --start level1\nwait 1.5\n" + end);
    const GameRun r = game({"--data-dir", data.string(), "--script", script});
    ASSERT_EQ(r.rc, 0) << r.err;
    const auto list = nlohmann::json::parse(read(data / "profiles.json"), nullptr, false);
    ASSERT_TRUE(list.is_object()) << read(data / "profiles.json");
    EXPECT_EQ(list.value("current", nlohmann::json()), "Ann");
    ASSERT_EQ(list["profiles"].size(), 1u) << list.dump();
    const auto file = nlohmann::json::parse(read(data / "profiles" / list["profiles"][0].value("file", "")), nullptr, false);
    ASSERT_TRUE(file.is_object());
    EXPECT_EQ(file.value("name", ""), "Ann");
    const auto common = file["vy_global"]["progress"]["std"]["common"];
    EXPECT_EQ(common.value("chapter", ""), "level1") << common.dump();
    EXPECT_TRUE(common.contains("currentroom")) << common.dump();
    for (const auto& e : fs::recursive_directory_iterator(data))
      EXPECT_EQ(e.path().string().find(".tmp-"), std::string::npos) << e.path();
  }
}

// The sweep's script lines: `set` changes the saved state on disk, a kill (SIGKILL, in a child
// process) ends a run without the quit's saves and the next run goes on with what was saved, a
// wait ends with the game or once a level has started, and the saved state can be checked after
// the game has quit.
TEST(ScriptRuns, SetKillAndWaitsForTheSweep) {
  TempDir d;
  const fs::path data = d.path / "data";
  const std::string script = d.file("s.txt",
                                    "#! --profile Ann --start menu:game\n"
                                    "set /gamemode 3\n"
                                    "set /sweep_mark {\"a\": [1]}\n"
                                    "#@ kill\n"
                                    "expect /gamemode 3\n"
                                    "expect /sweep_mark/a/0 1\n"
                                    "wait 100 level1\n"
                                    "message test.nobody\n"
                                    "quit\n");
  GameRun r = game({"--data-dir", data.string(), "--script", script});
  EXPECT_EQ(r.rc, 0) << r.err;

  // A pointer whose parent is not there is refused, and a wait names a level only as its second word.
  const std::string bad = d.file("b.txt", "#! --profile Ann\nset /no/such 1\n");
  r = game({"--data-dir", data.string(), "--script", bad});
  EXPECT_EQ(r.rc, 1);
  EXPECT_NE(r.err.find("set: nothing at /no in the saved state"), std::string::npos) << r.err;
  r = game({"--data-dir", data.string(), "--script", d.file("w.txt", "wait 1 level1 now\n")});
  EXPECT_EQ(r.rc, 1);
  EXPECT_NE(r.err.find("usage: wait SECONDS [LEVEL]"), std::string::npos) << r.err;

  // A run that fails before its kill ends the script with its own status.
  r = game({"--data-dir", data.string(), "--script", d.file("f.txt", "expect /gamemode 9\n#@ kill\nlook\n")});
  EXPECT_EQ(r.rc, 1);
  EXPECT_NE(r.err.find("expect /gamemode 9"), std::string::npos) << r.err;
}

// A script is read a line at a time as it runs: however many lines it has, the game holds no more
// of it. Two runs alike but for a few megabytes of comment lines before their end take the same
// memory at their peak, read from the game's process while its output, which nobody reads yet,
// holds it at the end.
TEST(ScriptRuns, ALongScriptTakesNoMoreMemoryThanAShortOne) {
#if defined(__SANITIZE_ADDRESS__)
  // The sanitizer's allocator keeps freed blocks in quarantine: its peak grows with what was read.
  GTEST_SKIP() << "a peak under the address sanitizer measures its quarantine, not the game";
#endif
  TempDir d;
  auto script = [&](const std::string& name, std::size_t padding) {
    std::string text = "#! --profile Ann --start menu:game\n";
    for (std::size_t i = 0; i < padding; ++i) text += "# a comment line as long as a command of a long script\n";
    for (int i = 0; i < 600; ++i) text += "look\n";  // more output than a pipe holds
    return d.file(name, text + "quit\n");
  };
  const std::string shorter = script("short.txt", 0), longer = script("long.txt", 100000);  // 5.6 MB of lines
  auto peak_kib = [&](const std::string& path) {
    const fs::path data = d.path / (fs::path(path).stem().string() + "_data");
    app_test::Child c = app_test::Child::start({harness::game_executable(), "--data-dir", data.string(), "--script", path});
    const int capacity = ::fcntl(c.out, F_GETPIPE_SZ);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (int queued = 0; queued < capacity && std::chrono::steady_clock::now() < end;) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      ::ioctl(c.out, FIONREAD, &queued);
    }
    // Its writes wait on the full pipe: every line before the output is read, and its peak stands.
    std::ifstream status("/proc/" + std::to_string(c.pid) + "/status");
    long kib = -1;
    for (std::string line; std::getline(status, line);)
      if (line.rfind("VmHWM:", 0) == 0) kib = std::stol(line.substr(6));
    const std::string out = app_test::Child::read_until(c.out, "", 60);
    EXPECT_EQ(c.wait(), 0);
    EXPECT_NE(out.find("level: menu:game"), std::string::npos);
    return kib;
  };
  const long peak_short = peak_kib(shorter), peak_long = peak_kib(longer);
  ASSERT_GT(peak_short, 0);
  EXPECT_LT(peak_long - peak_short, 2048) << "peak " << peak_short << " KiB for the short script, " << peak_long
                                          << " KiB for the long one";
}

// "#@ disk full" makes every file write fail until "#@ disk free" (or the script's end).
TEST(ScriptRuns, WritesFailFromADiskFullLineToADiskFreeLine) {
  struct Case {
    const char* lines;
    int rc;
    bool written;
  };
  for (const Case& c : {Case{"#@ disk full\nscreenshot a.png\n", 1, false},
                        Case{"#@ disk full\nwait 1\n#@ disk free\nscreenshot a.png\n", 0, true},
                        Case{"#@ disk free\nscreenshot a.png\n", 0, true}}) {
    SCOPED_TRACE(c.lines);
    TempDir d;
    const fs::path shot = d.path / "a.png";
    const std::string script = d.file("s.txt", "#! --start menu:game\n" + std::string(c.lines));
    const std::string cwd = fs::current_path().string();
    fs::current_path(d.path);
    const GameRun r = game({"--data-dir", (d.path / "data").string(), "--script", script});
    fs::current_path(cwd);
    EXPECT_EQ(r.rc, c.rc) << r.err;
    EXPECT_EQ(fs::exists(shot) && fs::file_size(shot) > 0, c.written);
    // Past the script's end the process writes again.
    std::ofstream after(d.path / "after.txt");
    after << "written";
    after.close();
    EXPECT_TRUE(after.good());
    EXPECT_EQ(read(d.path / "after.txt"), "written");
  }
}

// "#@ config KEY=VALUE" sets a configuration value from its line on; a line without an
// assignment stops the script there with its line named, instead of being read as a comment.
TEST(ScriptRuns, AConfigLineSetsAValueOrStopsTheScript) {
  struct Case {
    const char* line;
    int rc;
  };
  for (const Case& c : {Case{"#@ config autobot.speed=2", 0}, Case{"  #@ config some.key=\"text\"  ", 0}, Case{"#@ config", 1},
                        Case{"#@ config autobot.speed", 1}, Case{"#@ config =2", 1}}) {
    SCOPED_TRACE(c.line);
    TempDir d;
    const std::string script = d.file("s.txt", "#! --start menu:game\n" + std::string(c.line) + "\nwait 1\n");
    const GameRun r = game({"--data-dir", (d.path / "data").string(), "--script", script});
    EXPECT_EQ(r.rc, c.rc) << r.err;
    if (c.rc != 0) {
      EXPECT_NE(r.err.find("s.txt:2: "), std::string::npos) << r.err;
      EXPECT_NE(r.err.find("KEY=VALUE"), std::string::npos) << r.err;
    }
  }
}

TEST(ScriptRuns, AWaitEndsWhenTheGameQuitsAndTheSavedStateCanStillBeChecked) {
  TempDir d;
  // The bot plays the whole game; the wait ends with its end and the checks read what it saved.
  const std::string script = d.file("s.txt",
                                    "#! --cheater --config autobot.auto_start_lvl=\"1\"\n"
                                    "wait 20000\n"
                                    "expect /progress/std/common/gamewin true\n"
                                    "get /progress/ext/common/gamewin\n");
  const GameRun r = game({"--data-dir", (d.path / "data").string(), "--script", script});
  EXPECT_EQ(r.rc, 0) << r.err;
  EXPECT_EQ(r.out, "true\n");
  // Anything but a check after the quit still fails the script.
  const GameRun late = game({"--data-dir", (d.path / "data").string(), "--script",
                             d.file("l.txt", "#! --cheater --config autobot.auto_start_lvl=\"1\"\nwait 200\nlook\n")});
  EXPECT_EQ(late.rc, 1);
  EXPECT_NE(late.err.find("the game quit before the end of the script"), std::string::npos) << late.err;
}

}  // namespace
}  // namespace script_runs_test
