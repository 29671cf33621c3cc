// The highway's scenario script, played line by line through the command interpreter.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/log.hpp"
#include "level1/highway_fixture.hpp"

namespace {

TEST(HighwayScript, PlaysTheHighwayToTheTownGates) {
  highway::Game g;
  g.start();
  std::ifstream in(TEST_FIXTURES_DIR "/../level1/highway_scenario.txt");
  ASSERT_TRUE(in) << "the scenario script is missing";
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    // Counted before blank and # lines are skipped, so the number in a failure message is the
    // line's real place in the script file.
    ++n;
    if (line.empty() || line[0] == '#') continue;
    const app::Outcome o = g.h->run(line);
    // The first command that fails ends the test, as later lines play on from the state it should
    // have left.
    ASSERT_TRUE(o.ok()) << "line " << n << ": " << line << ": " << o.message;
  }
  EXPECT_EQ(g.room(), "rm_neartowngates");
  EXPECT_EQ(g.E().log().missing_object_warnings(), 0);
}

}  // namespace
