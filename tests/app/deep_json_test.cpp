// Deeply nested JSON at every door it comes in by: script commands, message payloads, the
// profile, settings and layout files. Past 256 levels it is refused with a clear error, and
// nothing the game does afterwards (copy, compare, save) can recurse without bound.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "app/session.hpp"
#include "engine/engine.hpp"
#include "engine/layout.hpp"
#include "engine/profiles.hpp"
#include "engine/services.hpp"
#include "harness/files.hpp"

namespace deep_json_test {
namespace {

namespace fs = std::filesystem;
using engine::Json;

// Objects nested `depth` deep: {"d": {"d": ... {} ...}}.
std::string nest(std::size_t depth) {
  std::string out;
  out.reserve(depth * 6 + 2);
  for (std::size_t i = 1; i < depth; ++i) out += "{\"d\":";
  out += "{}";
  out.append(depth - 1, '}');
  return out;
}

using harness::write;

class DeepJson : public ::testing::Test {
 public:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ = fs::temp_directory_path() / ("deep_json_test-" + std::to_string(::getpid()) + "-" + info->name());
    fs::remove_all(root_);
    fs::create_directories(root_ / "assets");
    engine::EngineOptions opts;
    opts.asset_root = (root_ / "assets").string();
    engine_ = std::make_unique<engine::Engine>(opts);
    engine_->profiles().open(data().string());
    session_ = std::make_unique<app::Session>(*engine_);
  }
  void TearDown() override {
    session_.reset();
    engine_.reset();
    fs::remove_all(root_);
  }
  fs::path data() const { return root_ / "data"; }
  engine::Engine& E() { return *engine_; }

  fs::path root_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<app::Session> session_;
};

// Each door takes a value nested `depth` deep in total, answers whether it was taken, and leaves
// `why` with the error it gave when it was not.
struct Door {
  const char* name;
  const char* says;  // what the refusal says
  std::function<bool(DeepJson&, std::size_t depth, std::string& why)> feed;
};

TEST_F(DeepJson, EveryDoorTakes256LevelsAndRefusesDeeperWithAClearError) {
  auto& self = *this;
  const Door doors[] = {
      {"script message", "the JSON value is nested deeper than 256 levels",
       [](DeepJson& t, std::size_t depth, std::string& why) {
         int received = 0;
         t.E().bus().subscribe("test.deep", [&](const Json&) {
           ++received;
           return Json();
         });
         const app::Outcome o = t.session_->run("message test.deep " + nest(depth));
         why = o.message;
         return o.status == app::Outcome::Status::Ok && received == 1;
       }},
      {"script expect", "the JSON value is nested deeper than 256 levels",
       [](DeepJson& t, std::size_t depth, std::string& why) {
         t.E().profiles().vy_global()["deep"] = engine::parse_json(nest(std::min<std::size_t>(depth, 256)));
         const app::Outcome o = t.session_->run("expect /deep " + nest(depth));
         why = o.message;
         return o.status == app::Outcome::Status::Ok;
       }},
      {"profile file", "of 'Anna' is damaged",
       [](DeepJson& t, std::size_t depth, std::string& why) {
         auto& p = t.E().profiles();
         EXPECT_TRUE(p.add("Anna"));
         EXPECT_TRUE(p.set_current("Anna"));
         const fs::path file = p.file_of("Anna");
         write(file, "{\"name\": \"Anna\", \"vy_global\": " + nest(depth - 1) + "}");
         const bool loaded = p.load_current();
         // Saving afterwards must work either way: a refused file is set aside, not written back.
         p.adopt_for_current();
         EXPECT_TRUE(p.save());
         EXPECT_EQ(fs::exists(file.string() + ".damaged-1"), !loaded);
         why = p.problems().empty() ? "" : p.problems().back();
         return loaded;
       }},
      {"settings file", "settings.json' is damaged",
       [](DeepJson& t, std::size_t depth, std::string& why) {
         write(t.data() / "settings.json", nest(depth));
         auto& p = t.E().profiles();
         p.open(t.data().string());
         const bool taken = p.settings() != Json::object();
         EXPECT_TRUE(p.save_settings());
         EXPECT_EQ(fs::exists(t.data() / "settings.json.damaged-1"), !taken);
         why = p.problems().empty() ? "" : p.problems().back();
         return taken;
       }},
      {"layout file", "layout 'deep.json' is damaged: nested deeper than 256 levels",
       [](DeepJson& t, std::size_t depth, std::string& why) {
         write(t.root_ / "assets" / "deep.json", "{\"objects\": [{\"name\": \"obj_deep\", \"data\": " + nest(depth - 3) + "}]}");
         const bool loaded = t.E().layouts().load("deep.json", "");
         why = t.E().log().lines().empty() ? "" : t.E().log().lines().back();
         return loaded && t.E().scene().exists("obj_deep");
       }},
  };
  struct Case {
    std::size_t depth;
    bool taken;
  };
  for (const Door& door : doors) {
    for (const Case c : {Case{256, true}, Case{257, false}, Case{100000, false}}) {
      TearDown();
      SetUp();
      std::string why;
      EXPECT_EQ(door.feed(self, c.depth, why), c.taken) << door.name << " at depth " << c.depth << ": " << why;
      if (!c.taken) {
        EXPECT_NE(why.find(door.says), std::string::npos) << door.name << ": " << why;
      }
    }
  }
}

TEST_F(DeepJson, AValueTheGameBuiltTooDeepIsNamedNotWrittenOut) {
  Json deep = Json::array();
  Json* cur = &deep;
  for (int i = 0; i < 100000; ++i) cur = &cur->emplace_back(Json::array());
  E().profiles().vy_global()["deep"] = std::move(deep);
  const app::Outcome failed = session_->run("expect /deep [[1]]");
  EXPECT_EQ(failed.status, app::Outcome::Status::Failed);
  EXPECT_EQ(failed.message, "expected [[1]], found (a value nested deeper than 256 levels)");
  EXPECT_EQ(session_->run("get /deep").output, "(a value nested deeper than 256 levels)\n");
}

// `set` counts a value's levels from its place in the saved state, whose file holds it one
// level down: what the file could not hold is refused with a clear error and changes nothing,
// and what it takes loads back at the next start.
TEST_F(DeepJson, ASetCountsTheLevelsOfTheWholeSavedState) {
  auto& p = E().profiles();
  ASSERT_TRUE(p.add("Anna"));
  ASSERT_TRUE(p.set_current("Anna"));
  p.adopt_for_current();
  ASSERT_TRUE(p.save());
  std::string down = "/a";  // the innermost object of a value nest(254) set at /a
  for (int i = 0; i < 253; ++i) down += "/d";
  struct Case {
    std::string pointer;
    std::string value;
    bool taken;
  };
  const Case cases[] = {
      {"/a", nest(254), true},           // 255 levels: the deepest state a file holds
      {"/a", nest(255), false},
      {"/a", nest(100000), false},       // refused as text already
      {down, "{}", true},                // a container at level 255
      {down + "/x", "1", true},          // a plain value inside it
      {down + "/x", "{}", false},        // one level more
      {down, "[[]]", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pointer.substr(0, 12) + " (" + std::to_string(std::count(c.pointer.begin(), c.pointer.end(), '/')) +
                 " steps) " + c.value.substr(0, 12));
    if (c.pointer != "/a") {
      ASSERT_TRUE(session_->run("set /a " + nest(254)).ok());
    }
    const Json memory = p.vy_global();
    const std::string file = harness::read(p.file_of("Anna"));
    const app::Outcome o = session_->run("set " + c.pointer + " " + c.value);
    if (!c.taken) {
      EXPECT_EQ(o.status, app::Outcome::Status::Error);
      EXPECT_NE(o.message.find(c.value.size() > 100000 ? "nested deeper than 256 levels" : "nested deeper than 255 levels"),
                std::string::npos) << o.message.substr(0, 300);
      EXPECT_EQ(p.vy_global(), memory) << "nothing changed in memory";
      EXPECT_EQ(harness::read(p.file_of("Anna")), file) << "nor on the disk";
      continue;
    }
    ASSERT_TRUE(o.ok()) << o.message;
    const Json set = p.vy_global();
    p.open(data().string());  // the next start
    ASSERT_TRUE(p.set_current("Anna"));
    ASSERT_TRUE(p.load_current()) << (p.problems().empty() ? "" : p.problems().back());
    EXPECT_EQ(p.vy_global(), set);
  }
}

// A save never writes a file its load would refuse: a state the game built too deep is named,
// the stored file stays, and the state in memory is kept for a later save.
TEST_F(DeepJson, ASaveOfAStateTooDeepKeepsTheStoredFile) {
  auto& p = E().profiles();
  ASSERT_TRUE(p.add("Anna"));
  ASSERT_TRUE(p.set_current("Anna"));
  p.vy_global() = {{"n", 1}};
  p.adopt_for_current();
  ASSERT_TRUE(p.save());
  const std::string file = harness::read(p.file_of("Anna"));
  for (const std::size_t depth : {std::size_t{255}, std::size_t{100000}}) {
    SCOPED_TRACE(depth);
    Json deep = Json::array();
    Json* cur = &deep;
    for (std::size_t i = 1; i < depth; ++i) cur = &cur->emplace_back(Json::array());
    p.vy_global()["deep"] = std::move(deep);  // 1 + depth levels
    EXPECT_FALSE(p.save());
    ASSERT_FALSE(p.problems().empty());
    EXPECT_NE(p.problems().back().find("the saved state of 'Anna' is nested deeper than 255 levels"), std::string::npos)
        << p.problems().back();
    EXPECT_EQ(harness::read(p.file_of("Anna")), file);
    EXPECT_TRUE(p.vy_global().contains("deep")) << "memory kept";
    EXPECT_EQ(p.vy_global()["n"], 1);
  }
  p.vy_global().erase("deep");
  p.vy_global()["n"] = 2;
  ASSERT_TRUE(p.save());
  p.open(data().string());
  ASSERT_TRUE(p.set_current("Anna"));
  ASSERT_TRUE(p.load_current());
  EXPECT_EQ(p.vy_global(), (Json{{"n", 2}}));
}

TEST_F(DeepJson, AConfigurationValueTooDeepIsKeptAsText) {
  ASSERT_TRUE(E().config().set_from_text("deep=" + nest(257)));
  EXPECT_EQ(E().config().get("deep"), Json(nest(257)));
  ASSERT_TRUE(E().config().set_from_text("shallow=" + nest(256)));
  EXPECT_TRUE(E().config().get("shallow").is_object());
}

TEST_F(DeepJson, ARefusedCommandDoesNotRepeatItsHugeText) {
  const app::Outcome o = session_->run("message test.deep " + nest(100000));
  EXPECT_EQ(o.status, app::Outcome::Status::Error);
  EXPECT_LT(o.message.size(), 200u) << o.message.substr(0, 200);
  // Invalid JSON still names the text and how to write it.
  EXPECT_NE(session_->run("message test.deep {bad").message.find("bad JSON value '{bad'"), std::string::npos);
}

}  // namespace
}  // namespace deep_json_test
