// The command line of `game`: option validation, exit codes and script runs.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/options.hpp"
#include "app/runner.hpp"

namespace {

namespace fs = std::filesystem;

struct TempDir {
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "app-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  std::string file(const std::string& name, const std::string& content) const {
    const std::string p = (path / name).string();
    std::ofstream(p) << content;
    return p;
  }
  fs::path path;
};

struct GameRun {
  int rc;
  std::string out, err;
};

GameRun game(std::vector<std::string> args, const std::string& input = "") {
  args.insert(args.begin(), "game");
  std::istringstream in(input);
  std::ostringstream out, err;
  const int rc = app::run_game(args, in, out, err);
  return {rc, out.str(), err.str()};
}

TEST(Options, BadOptionsExitTwoWithOneLine) {
  const std::vector<std::vector<std::string>> cases = {
      {"--screen", "10x"},        {"--screen", "x768"},        {"--screen", "0x768"},
      {"--screen", "1024*768"},   {"--screen", "99999x768"},   {"--platform", "foo"},
      {"--start", "level9"},      {"--start", "level1:"},      {"--start", "level1:abc"},
      {"--config", "novalue"},    {"--config", "=1"},          {"--autoplay", "9"},
      {"--autoplay", "two"},      {"--bogus"},                 {"stray"},
      {"--script", "a", "--autoplay", "1"},                    {"--profile", ""},
  };
  for (const auto& args : cases) {
    SCOPED_TRACE(args.front() + (args.size() > 1 ? " " + args[1] : ""));
    const GameRun r = game(args);
    EXPECT_EQ(r.rc, 2);
    EXPECT_EQ(r.out, "");
    ASSERT_FALSE(r.err.empty());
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

TEST(Options, ValuesReachTheEngineOptions) {
  const auto p = app::parse_options({"game", "--platform", "android", "--screen", "800x600", "--config", "a=1",
                                     "--config", "b=x y", "--cheater", "--editor", "--start", "level2:3",
                                     "--data-dir", "/tmp/d", "--profile", "Ann", "--log", "l.txt"});
  ASSERT_TRUE(p.options) << p.text;
  const auto& e = p.options->engine;
  EXPECT_EQ(e.platform, "android");
  EXPECT_EQ(e.screen_w, 800);
  EXPECT_EQ(e.screen_h, 600);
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

  const auto bot = app::parse_options({"game", "--autoplay", "2"});
  ASSERT_TRUE(bot.options);
  EXPECT_TRUE(bot.options->engine.cheater);
  EXPECT_EQ(bot.options->engine.config_overrides.back(), "autobot.auto_start_lvl=\"2\"");

  EXPECT_EQ(app::parse_start("level1:game")->param, "game");
  EXPECT_TRUE(app::parse_start("menu")->param.is_null());
}

TEST(Scripts, MissingScriptFileExitsTwo) {
  TempDir d;
  const GameRun r = game({"--data-dir", d.path.string(), "--script", (d.path / "none.txt").string()});
  EXPECT_EQ(r.rc, 2);
  EXPECT_NE(r.err.find("cannot read the script"), std::string::npos) << r.err;
}

TEST(Scripts, AFailedLineExitsOneNamingTheLine) {
  TempDir d;
  const std::string script = d.file("s.txt", "# a scenario\nwait 0.1\nexpect /no/such/field 1\nquit\n");
  const GameRun r = game({"--data-dir", d.path.string(), "--script", script});
  EXPECT_EQ(r.rc, 1);
  EXPECT_NE(r.err.find(script + ":3: expect /no/such/field 1: expected 1, found nothing"), std::string::npos)
      << r.err;

  const std::string bad = d.file("bad.txt", "wait 0\nfrobnicate 3\n");
  const GameRun b = game({"--data-dir", d.path.string(), "--script", bad});
  EXPECT_EQ(b.rc, 1);
  EXPECT_NE(b.err.find(bad + ":2: frobnicate 3: unknown command 'frobnicate'"), std::string::npos) << b.err;
}

TEST(Scripts, ProfileAndStartApplyBeforeTheCommands) {
  TempDir d;
  const std::string script = d.file("s.txt", "look\n");
  const GameRun r = game({"--data-dir", d.path.string(), "--profile", "Ann", "--start", "menu:game", "--script", script});
  EXPECT_NE(r.out.find("level: menu:game\n"), std::string::npos) << r.out << r.err;
  std::ifstream list(d.path / "profiles.json");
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
  const GameRun r = game({"--data-dir", d.path.string()}, "dance\nexpect /x 1\nwait 0.5\n");
  EXPECT_EQ(r.rc, 0);
  EXPECT_NE(r.out.find("Terminal play"), std::string::npos);
  EXPECT_NE(r.out.find("room: "), std::string::npos);
  EXPECT_NE(r.err.find("error: unknown command 'dance'"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("expectation failed: expected 1, found nothing"), std::string::npos) << r.err;
}

}  // namespace
