// Two bot runs of chapter 1 with the same seed take the same steps: their clicks and drags, in
// the debug log, are equal line for line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/runner.hpp"

namespace {

namespace fs = std::filesystem;

// The bot's clicks and drags of one run of chapter 1 with the given seed.
std::vector<std::string> BotSteps(const std::string& seed) {
  std::string dir = (fs::temp_directory_path() / "autoplay-repeat-XXXXXX").string();
  if (!mkdtemp(dir.data())) return {};
  const std::string log = dir + "/debug.log";
  std::istringstream in;
  std::ostringstream out, err;
  const int rc = app::run_game({"game", "--autoplay", "1", "--config", "random_seed=" + seed, "--data-dir", dir, "--log", log},
                               in, out, err);
  EXPECT_EQ(rc, 0) << err.str();
  std::vector<std::string> steps;
  bool seeded = false;
  std::ifstream f(log);
  for (std::string line; std::getline(f, line);) {
    if (line.find("autobot: click ") != std::string::npos || line.find("autobot: drag ") != std::string::npos)
      steps.push_back(line);
    seeded = seeded || line.find("random: seed " + seed) != std::string::npos;
  }
  EXPECT_TRUE(seeded) << "the run took its seed from the configuration";
  std::error_code ec;
  fs::remove_all(dir, ec);
  return steps;
}

TEST(Autoplay1, TwoRunsWithOneSeedTakeTheSameSteps) {
  const std::vector<std::string> first = BotSteps("31");
  const std::vector<std::string> second = BotSteps("31");
  EXPECT_GT(first.size(), 100u);
  ASSERT_EQ(first.size(), second.size());
  for (std::size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "step " << i;
}

}  // namespace
