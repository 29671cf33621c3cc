// The bot's run of chapter 1 plays the same whether its level switches run their starts' stages in
// the steps after them behind the loading screen (as in the executable) or at once: the same
// debug log line for line and the same files in the data folder.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/options.hpp"
#include "engine/engine.hpp"
#include "game/register.hpp"

namespace autoplay_wait_test {
namespace {

namespace fs = std::filesystem;

struct Played {
  std::vector<std::string> log;
  std::map<std::string, std::string> files;  // the data folder's files by relative path
  int waiting_steps = 0;
  int starts = 0;
};

Played BotRun(bool in_steps) {
  Played run;
  std::string dir = (fs::temp_directory_path() / "autoplay-wait-XXXXXX").string();
  if (!mkdtemp(dir.data())) return run;
  const auto parsed = app::parse_options({"game", "--autoplay", "1", "--data-dir", dir});
  EXPECT_TRUE(parsed.options);
  if (!parsed.options) return run;
  engine::EngineOptions options = parsed.options->engine;
  EXPECT_TRUE(options.start_in_steps);
  options.start_in_steps = in_steps;
  {
    engine::Engine e(options);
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
      const std::size_t written = e.log().written();
      const auto& lines = e.log().lines();
      for (std::size_t i = lines.size() - std::min<std::size_t>(lines.size(), written - seen); i < lines.size(); ++i)
        run.log.push_back(lines[i]);
      seen = written;
    }
    EXPECT_TRUE(e.quit_requested());
    e.close();
    run.starts = e.starts();
  }
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    run.files[fs::relative(entry.path(), dir).string()] = text.str();
  }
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

}  // namespace
}  // namespace autoplay_wait_test
