// Deeply nested JSON at every door it comes in by: script commands, message payloads, the
// profile, settings and layout files. Past 256 levels it is refused with a clear error, and
// nothing the game does afterwards (copy, compare, save) can recurse without bound.
#include <gtest/gtest.h>
#include <unistd.h>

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
