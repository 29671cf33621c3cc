// The replaceable debug-log output: a module's own output in place of the engine's, and back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/services.hpp"

namespace log_test {
namespace {

// The function from output() keeps a pointer to this object, so a Capture must stay where it is
// while its output is installed; the tests here restore the engine's own output before theirs goes
// away. Each line is copied into a string because the view is not guaranteed to outlive the call.
struct Capture {
  std::vector<std::string> lines;
  engine::Log::DebugOutput output() {
    return [this](std::string_view line) { lines.emplace_back(line); };
  }
};

TEST(LogOutput, AReplacementTakesTheLinesUntilTheEnginesOwnIsPutBack) {
  engine::Engine e;
  Capture c;
  const auto id = e.log().set_debug_output(c.output());
  ASSERT_NE(id, 0u);
  EXPECT_TRUE(e.log().debug_output_replaced());
  e.log().debug("to the capture");
  e.dev().debug_log("through the developer services");
  EXPECT_EQ(c.lines, (std::vector<std::string>{"to the capture", "through the developer services"}));
  // contains() looks in the engine's own lines: a replacement takes the line away from them and is
  // not given a second copy.
  EXPECT_FALSE(e.log().contains("to the capture"));
  // Warnings stay the engine's own.
  e.log().warning("a warning");
  EXPECT_EQ(c.lines.size(), 2u);
  EXPECT_TRUE(e.log().contains("WARNING: a warning"));

  EXPECT_TRUE(e.log().restore_debug_output(id));
  EXPECT_FALSE(e.log().debug_output_replaced());
  e.log().debug("to the engine again");
  EXPECT_EQ(c.lines.size(), 2u);
  EXPECT_TRUE(e.log().contains("to the engine again"));
}

TEST(LogOutput, OnlyTheInstalledOutputCanPutTheEnginesBack) {
  engine::Engine e;
  Capture first, second;
  // Two outputs in a row get different ids, which is how a late restore by the replaced one can be
  // told from one by the output now in place.
  const auto a = e.log().set_debug_output(first.output());
  const auto b = e.log().set_debug_output(second.output());
  EXPECT_NE(a, b);
  // The first one was replaced: its restore changes nothing.
  EXPECT_FALSE(e.log().restore_debug_output(a));
  e.log().debug("line");
  EXPECT_TRUE(first.lines.empty());
  EXPECT_EQ(second.lines.size(), 1u);
  // 0 is what a refused installation returns, so restoring with it must fail even while a real
  // replacement is in place. An id also works once: b is spent after its first restore.
  EXPECT_FALSE(e.log().restore_debug_output(0));
  EXPECT_TRUE(e.log().restore_debug_output(b));
  EXPECT_FALSE(e.log().restore_debug_output(b));
  // An empty function installs nothing.
  EXPECT_EQ(e.log().set_debug_output({}), 0u);
  EXPECT_FALSE(e.log().debug_output_replaced());
}

TEST(LogOutput, AReplacementThatLogsOrPassesLinesOnReachesTheEnginesOwn) {
  engine::Engine e;
  std::vector<std::string> seen;
  // For "one", the nested debug() goes past this function to the engine's own log as "echo: one",
  // then engine_debug() writes "one" there directly. That order is why "one" is the last line
  // below.
  e.log().set_debug_output([&](std::string_view line) {
    seen.emplace_back(line);
    e.log().debug("echo: " + std::string(line));  // would recurse without the guard
    e.log().engine_debug(line);
  });
  e.log().debug("one");
  EXPECT_EQ(seen, (std::vector<std::string>{"one"}));
  EXPECT_TRUE(e.log().contains("echo: one"));
  EXPECT_EQ(e.log().lines().back(), "one");
  // The guard is lifted after each line.
  e.log().debug("two");
  EXPECT_EQ(seen.size(), 2u);
}

TEST(LogOutput, AReplacementMayRestoreTheEnginesOwnWhileItRuns) {
  engine::Engine e;
  // Declared before the function that captures it by reference: the function reads the id when a
  // line arrives, by which time the assignment below has filled it in.
  engine::Log::OutputId id = 0;
  int calls = 0;
  id = e.log().set_debug_output([&](std::string_view) {
    ++calls;
    e.log().restore_debug_output(id);
  });
  e.log().debug("first");
  e.log().debug("second");
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(e.log().contains("second"));
}

}  // namespace
}  // namespace log_test
