// Two bot runs of chapter 1 with the same seed take the same steps: their clicks and drags, in
// the debug log, are equal line for line.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "harness/autoplay_run.hpp"

namespace autoplay_repeat_test {
namespace {

// The bot's clicks and drags of one run of chapter 1 with the given seed.
std::vector<std::string> BotSteps(const std::string& seed) {
  const harness::AutoplayRun run = harness::RunAutoplay(1, {"--config", "random_seed=" + seed});
  // The run goes on into chapter 3, to its first stand-in.
  EXPECT_TRUE(run.logged("hint: comet to spr_bigtree_bell for get_bell")) << run.err;
  EXPECT_TRUE(run.logged("random: seed " + seed)) << "the run took its seed from the configuration";
  std::vector<std::string> steps;
  std::istringstream lines(run.log);
  for (std::string line; std::getline(lines, line);)
    if (line.find("autobot: click ") != std::string::npos || line.find("autobot: drag ") != std::string::npos)
      steps.push_back(line);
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
}  // namespace autoplay_repeat_test
