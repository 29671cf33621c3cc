// The bot's run of chapter 1 plays the same whether its level switches run their starts' stages in
// the steps after them behind the loading screen (as in the executable) or at once: the same
// debug log line for line and the same files in the data folder. So does each chapter's load
// from a late save, whose start runs in stages over several steps.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/options.hpp"
#include "engine/engine.hpp"
#include "game/register.hpp"
#include "harness/harness.hpp"

namespace autoplay_wait_test {
namespace {

namespace fs = std::filesystem;

struct Played {
  std::vector<std::string> log;
  std::map<std::string, std::string> files;  // the data folder's files by relative path
  int waiting_steps = 0;
  int starts = 0;
};

// The data folder's files by relative path.
std::map<std::string, std::string> FilesOf(const std::string& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    files[fs::relative(entry.path(), dir).string()] = text.str();
  }
  return files;
}

// Takes the log lines written since the last call.
void TakeNewLines(engine::Engine& e, std::size_t& seen, std::vector<std::string>& into) {
  const std::size_t written = e.log().written();
  const auto& lines = e.log().lines();
  for (std::size_t i = lines.size() - std::min<std::size_t>(lines.size(), written - seen); i < lines.size(); ++i)
    into.push_back(lines[i]);
  seen = written;
}

// The executable's options for these arguments (which start in steps), with the starts run in
// steps or at once.
std::optional<engine::EngineOptions> StepOptions(const std::vector<std::string>& args, bool in_steps) {
  const auto parsed = app::parse_options(args);
  EXPECT_TRUE(parsed.options);
  if (!parsed.options) return std::nullopt;
  engine::EngineOptions options = parsed.options->engine;
  EXPECT_TRUE(options.start_in_steps);
  options.start_in_steps = in_steps;
  return options;
}

Played BotRun(bool in_steps) {
  Played run;
  std::string dir = (fs::temp_directory_path() / "autoplay-wait-XXXXXX").string();
  if (!mkdtemp(dir.data())) return run;
  const auto options = StepOptions({"game", "--autoplay", "1", "--data-dir", dir}, in_steps);
  if (!options) return run;
  {
    engine::Engine e(*options);
    game::register_modules(e);
    e.boot();
    std::size_t seen = 0;
    while (!e.quit_requested() && e.clock().now() < 8 * 3600) {
      const double before = e.clock().now();
      const bool waiting = e.restart_waiting();
      e.step();
      if (waiting && e.restart_waiting()) {
        EXPECT_EQ(e.clock().now(), before);
        EXPECT_TRUE(e.loading_screen_visible());
      }
      run.waiting_steps += waiting;
      // The log keeps its recent lines only: take the new ones as they come.
      TakeNewLines(e, seen, run.log);
    }
    EXPECT_TRUE(e.quit_requested());
    e.close();
    run.starts = e.starts();
  }
  run.files = FilesOf(dir);
  std::error_code ec;
  fs::remove_all(dir, ec);
  return run;
}

// A chapter's load from a save in a fresh data folder, from the menu, then a second of play and
// the close.
Played LoadFromSave(const std::string& level, const std::string& save, bool in_steps) {
  Played run;
  std::string dir = (fs::temp_directory_path() / "load-wait-XXXXXX").string();
  if (!mkdtemp(dir.data())) return run;
  fs::copy(harness::fixture(level + "_saves/" + save), dir, fs::copy_options::recursive);
  const auto options = StepOptions({"game", "--data-dir", dir}, in_steps);
  if (!options) return run;
  {
    engine::Engine e(*options);
    game::register_modules(e);
    e.boot();
    std::size_t seen = e.log().written();
    EXPECT_TRUE(e.request_restart(level));
    for (int i = 0; i < 200 && (e.restart_pending() || e.restart_waiting()); ++i) {
      run.waiting_steps += e.restart_waiting();
      e.step();
    }
    EXPECT_EQ(e.current_start().level, level);
    e.advance(1);
    TakeNewLines(e, seen, run.log);
    e.close();
    run.starts = e.starts();
  }
  run.files = FilesOf(dir);
  std::error_code ec;
  fs::remove_all(dir, ec);
  return run;
}

TEST(Autoplay1, PlaysTheSameWhetherItsStartsRunInStepsOrAtOnce) {
  const Played at_once = BotRun(false);
  const Played waiting = BotRun(true);
  EXPECT_EQ(at_once.waiting_steps, 0);
  EXPECT_GE(waiting.waiting_steps, 2);  // into chapter 1 and out of it
  EXPECT_EQ(waiting.starts, at_once.starts);
  EXPECT_GT(at_once.log.size(), 1000u);
  ASSERT_EQ(waiting.log.size(), at_once.log.size());
  for (std::size_t i = 0; i < at_once.log.size(); ++i) ASSERT_EQ(waiting.log[i], at_once.log[i]) << "line " << i;
  EXPECT_EQ(waiting.files, at_once.files);
}

TEST(ChapterLoad, ALateSaveOfEachChapterLoadsTheSameInStagesAsAtOnce) {
  const struct {
    const char* level;
    const char* save;
  } saves[] = {{"level1", "bridge"}, {"level2", "livingroom_stones"}, {"level3", "collection"}, {"level4", "outsideluthershouse"}};
  for (const auto& s : saves) {
    SCOPED_TRACE(std::string(s.level) + "/" + s.save);
    const Played at_once = LoadFromSave(s.level, s.save, false);
    const Played in_stages = LoadFromSave(s.level, s.save, true);
    EXPECT_EQ(at_once.waiting_steps, 0);
    EXPECT_GE(in_stages.waiting_steps, 3);  // the start's stages over several steps
    EXPECT_GT(at_once.log.size(), 10u);
    EXPECT_EQ(in_stages.log, at_once.log);
    EXPECT_EQ(in_stages.files, at_once.files);
  }
}

}  // namespace
}  // namespace autoplay_wait_test
