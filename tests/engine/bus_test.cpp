// The message bus inside the engine: every handler runs at the callback boundary.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/engine.hpp"

namespace {

struct Entry : engine::Module {
  explicit Entry(int& started) : Module("common") {
    expose("Start", [&started](const engine::Args&) {
      ++started;
      return engine::Json();
    });
  }
};

}  // namespace

TEST(Bus, AFailingHandlerIsReportedAndTheOthersStillRun) {
  engine::Engine e;
  int later = 0;
  e.bus().subscribe("ping", [](const engine::Json&) -> engine::Json { throw std::runtime_error("broken handler"); });
  e.bus().subscribe("ping", [&](const engine::Json&) {
    ++later;
    return engine::Json();
  });
  e.bus().send("ping");
  EXPECT_EQ(later, 1);
  EXPECT_TRUE(e.log().contains("broken handler"));
}

TEST(Bus, AFailingScriptErrorHandlerDoesNotLoop) {
  engine::Engine e;
  int reports = 0;
  e.bus().subscribe(engine::msg::ScriptError, [&](const engine::Json&) -> engine::Json {
    ++reports;
    throw std::runtime_error("the reporter fails too");
  });
  e.guard([] { throw std::runtime_error("first"); });
  EXPECT_EQ(reports, 1);
  EXPECT_TRUE(e.log().contains("the reporter fails too"));
}

TEST(Bus, ARestartAskedForInsideAHandlerWaitsUntilTheHandlerHasReturned) {
  engine::EngineOptions opts;
  opts.data_dir = (std::filesystem::temp_directory_path() / "bus_test_restart").string();
  engine::Engine e(opts);
  int started = 0;
  e.modules().add_factory("assets/shared/mod_common", [&] { return std::make_unique<Entry>(started); });
  e.boot();
  ASSERT_EQ(started, 1);
  bool after_request_still_in_old_start = false;
  e.bus().subscribe("switch", [&](const engine::Json&) {
    EXPECT_TRUE(e.request_restart("menu", "game"));
    after_request_still_in_old_start = e.starts() == 1;
    return engine::Json();
  });
  e.bus().send("switch");
  EXPECT_TRUE(after_request_still_in_old_start);
  EXPECT_EQ(e.starts(), 2);
  EXPECT_EQ(started, 2);
  std::filesystem::remove_all(opts.data_dir);
}
