// The message bus inside the engine: every handler runs at the callback boundary.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/engine.hpp"

namespace bus_test {
namespace {

struct Entry : engine::Module {
  explicit Entry(int& started) : Module("common") {
    expose("Start", [&started](const engine::Args&) {
      ++started;
      return engine::Json();
    });
  }
};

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
  opts.data_dir = (std::filesystem::temp_directory_path() / ("bus_test_restart-" + std::to_string(::getpid()))).string();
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

// A switch takes the known levels with no parameter, "game" or a whole number (also as text).
TEST(Bus, ASwitchTakesOnlyKnownLevelsAndWholeNumberOrGameParameters) {
  struct Case {
    const char* level;
    engine::Json param;
    bool taken;
  };
  const Case cases[] = {
      {"level2", engine::Json(), true},  {"menu", "game", true},        {"level1", 3, true},
      {"level4", "12", true},            {"level3", "-7", true},        {"level1", "0", true},
      {"level1", "", false},             {"level1", "-", false},        {"level1", "1a", false},
      {"level1", "+1", false},           {"level1", "games", false},    {"level1", " 1", false},
      {"level1", "--1", false},          {"level1", true, false},       {"level1", engine::Json::array(), false},
      {"level5", engine::Json(), false}, {"", "game", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(engine::Engine::restart_accepted(c.level, c.param), c.taken) << c.level << " " << c.param.dump();
}

// A level loads until its Start has returned: the start itself is told so, the level after it not.
TEST(Bus, ALevelIsLoadingWhileItsStartRuns) {
  engine::EngineOptions opts;
  opts.data_dir = (std::filesystem::temp_directory_path() / ("bus_test_loading-" + std::to_string(::getpid()))).string();
  engine::Engine e(opts);
  std::vector<bool> answers;
  struct AskingEntry : engine::Module {
    AskingEntry(engine::Engine& e, std::vector<bool>& answers) : Module("common") {
      expose("Start", [&e, &answers](const engine::Args&) {
        answers.push_back(e.bus().request(engine::msg::IsLevelLoading) == true);
        return engine::Json();
      });
    }
  };
  e.modules().add_factory("assets/shared/mod_common", [&] { return std::make_unique<AskingEntry>(e, answers); });
  e.boot();
  EXPECT_EQ(e.bus().request(engine::msg::IsLevelLoading), false);
  ASSERT_TRUE(e.request_restart("level1"));
  EXPECT_EQ(answers, (std::vector<bool>{true, true}));
  EXPECT_EQ(e.bus().request(engine::msg::IsLevelLoading), false);
  std::filesystem::remove_all(opts.data_dir);
}

// Each message reaches its own subscribers only, in subscription order, however the
// subscriptions of several messages interleave, and follows them as they come and go, also
// while a delivery is under way.
TEST(Bus, DeliversEachMessageToItsOwnSubscribersInOrderAsTheyComeAndGo) {
  engine::Bus bus;
  std::vector<std::string> calls;
  std::map<std::string, engine::SubscriptionId> subs;
  auto add = [&](const std::string& msg, const std::string& name, engine::Lifetime life, engine::Json reply = {}) {
    subs[name] = bus.subscribe(msg, [&calls, name, reply](const engine::Json&) {
      calls.push_back(name);
      return reply;
    }, life);
  };
  add("a", "a1", engine::Lifetime::Level);
  add("b", "b1", engine::Lifetime::Run);
  add("a", "a2", engine::Lifetime::Engine, 2);
  add("b", "b2", engine::Lifetime::Level);
  add("a", "a3", engine::Lifetime::Run, 3);
  // The first handler of "c" drops the second and adds a third: neither runs in this delivery.
  subs["c1"] = bus.subscribe("c", [&](const engine::Json&) {
    calls.push_back("c1");
    bus.unsubscribe(subs["c2"]);
    add("c", "c3", engine::Lifetime::Level);
    return engine::Json();
  });
  add("c", "c2", engine::Lifetime::Level);

  struct Step {
    std::function<void()> change;
    std::string msg;
    std::vector<std::string> called;
    engine::Json reply;
    std::size_t count;  // subscribers of msg afterwards
  };
  const std::vector<Step> steps{
      {{}, "a", {"a1", "a2", "a3"}, 2, 3},
      {{}, "b", {"b1", "b2"}, nullptr, 2},
      {{}, "none", {}, nullptr, 0},
      {[&] { bus.unsubscribe(subs["a2"]); }, "a", {"a1", "a3"}, 3, 2},
      {[&] { add("a", "a4", engine::Lifetime::Level, 4); }, "a", {"a1", "a3", "a4"}, 3, 3},
      {{}, "c", {"c1"}, nullptr, 2},
      {{}, "c", {"c1", "c3"}, nullptr, 3},  // each delivery of c adds another c3, called from the next
      {[&] { bus.drop_level_subscriptions(); }, "a", {"a3"}, 3, 1},
      {{}, "b", {"b1"}, nullptr, 1},
      {{}, "c", {}, nullptr, 0},
      {[&] { bus.unsubscribe(subs["a3"]); }, "a", {}, nullptr, 0},
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(i);
    const Step& s = steps[i];
    if (s.change) s.change();
    calls.clear();
    EXPECT_EQ(bus.request(s.msg), s.reply);
    EXPECT_EQ(calls, s.called);
    EXPECT_EQ(bus.subscribers(s.msg), s.count);
  }
}

TEST(Bus, KeepsABoundedRecentHistoryAndNeverCopiesADeepPayload) {
  engine::Engine e;
  const std::size_t n = engine::Bus::kKeptMessages + 100;
  for (std::size_t i = 0; i < n; ++i) e.bus().send("tick", {{"i", i}});
  const auto& sent = e.bus().sent();
  ASSERT_EQ(sent.size(), engine::Bus::kKeptMessages);
  EXPECT_EQ(sent.front().second["i"], 100);
  EXPECT_EQ(sent.back().second["i"], n - 1);

  // A payload far too deep to copy: the handler gets it, the history only a note.
  engine::Json deep = engine::Json::array();
  engine::Json* cur = &deep;
  for (int i = 0; i < 200000; ++i) {
    cur->push_back(engine::Json::array());
    cur = &cur->back();
  }
  bool received = false;
  e.bus().subscribe("deep", [&](const engine::Json& p) {
    received = &p == &deep;
    return engine::Json();
  });
  e.bus().send("deep", deep);
  EXPECT_TRUE(received);
  EXPECT_EQ(e.bus().sent().back(), (std::pair<std::string, engine::Json>{"deep", engine::Bus::kDeepPayload}));
  e.bus().send("shallow", {{"a", {{"b", 1}}}});
  EXPECT_EQ(e.bus().sent().back().second, (engine::Json{{"a", {{"b", 1}}}}));
}

// Once the history is full each new message takes the oldest one's place: what is kept is
// exactly what was sent, whatever the shapes of the message it replaces and of its own.
TEST(Bus, AFullHistoryKeepsExactlyTheMessagesSentWhateverTheyReplace) {
  engine::Bus bus;
  const std::vector<engine::Json> payloads{
      {{"a", 1}, {"b", 2}, {"c", 3}},
      engine::Json::object(),
      {{"b", {{"x", 1}}}},
      engine::Json::array({1, {{"a", 2}}}),
      {{"a", 1}},
      "text",
      {{"z", nullptr}, {"a", engine::Json::array()}},
      7,
      nullptr,
      {{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}},
  };
  std::vector<std::pair<std::string, engine::Json>> want;
  for (std::size_t i = 0; i < engine::Bus::kKeptMessages * 2 + 3; ++i) {
    std::pair<std::string, engine::Json> m{"message number " + std::to_string(i), payloads[i % payloads.size()]};
    bus.send(m.first, m.second);
    want.push_back(std::move(m));
  }
  const auto& sent = bus.sent();
  ASSERT_EQ(sent.size(), engine::Bus::kKeptMessages);
  for (std::size_t i = 0; i < sent.size(); ++i) EXPECT_EQ(sent[i], want[want.size() - sent.size() + i]) << i;
}

TEST(Log, KeepsTheRecentLinesAndCountsAll) {
  engine::Log log;
  const std::size_t n = engine::Log::kKeptLines + 5;
  for (std::size_t i = 0; i < n; ++i) log.debug("line " + std::to_string(i));
  EXPECT_EQ(log.lines().size(), engine::Log::kKeptLines);
  EXPECT_EQ(log.written(), n);
  EXPECT_EQ(log.lines().front(), "line 5");
  EXPECT_FALSE(log.contains("line 0"));
  EXPECT_TRUE(log.contains("line " + std::to_string(n - 1)));
  log.clear();
  EXPECT_EQ(log.written(), 0u);
  EXPECT_TRUE(log.lines().empty());
}

}  // namespace
}  // namespace bus_test
