/*
 * Builds an engine over a throwaway data directory, boots it and turns test calls into command
 * lines for one session. Clicks, drags and pointer moves all pass through run, while time steps,
 * level switches and profile changes call the engine directly. Failures are reported as non-fatal
 * gtest expectations, so a test goes on after one and can also read the returned bool. The log is
 * shared state: its missing-object count is compared with the expected number at each clear and
 * once more at destruction.
 */
#include "harness/harness.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>

#include <filesystem>

#include "engine/input.hpp"
#include "engine/log.hpp"
#include "engine/profiles.hpp"
#include "game/register.hpp"
#include "game/core/common.hpp"
#include "game/core/random.hpp"

namespace harness {

namespace {
// An unset variable and one set to nothing both give an empty string, so callers need only test
// empty() before falling back.
std::string from_environment(const char* name) {
  const char* v = std::getenv(name);
  return v && *v ? std::string(v) : std::string();
}
}  // namespace

std::string fixtures_dir() {
  if (std::string dir = from_environment("TEST_FIXTURES_DIR"); !dir.empty()) return dir;
  return (std::filesystem::path(engine::default_asset_root()) / "tests" / "fixtures").string();
}

std::string fixture(const std::string& relative) { return fixtures_dir() + "/" + relative; }

std::string game_executable() {
  if (std::string exe = from_environment("GAME_EXECUTABLE"); !exe.empty()) return exe;
  std::error_code ec;
  // Linux's link to the running program: for /b/tests/t the two parent steps give /b, hence
  // /b/game. If the link can't be read, the bare name is returned.
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return "game";
  return (self.parent_path().parent_path() / "game").string();
}

namespace {
std::string make_temp_dir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "harness-XXXXXX").string();
  // mkdtemp creates the directory and overwrites the six X characters in place, so pattern then
  // holds the real path.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary data directory");
  return pattern;
}
}  // namespace

Harness::Harness(HarnessOptions options) : data_dir_(make_temp_dir()) {
  engine::EngineOptions eo;
  if (!options.asset_root.empty()) eo.asset_root = options.asset_root;
  eo.extra_asset_roots = options.extra_asset_roots;
  eo.data_dir = data_dir_;
  eo.platform = options.platform;
  eo.screen_w = options.screen_w;
  eo.screen_h = options.screen_h;
  eo.cheater = options.cheater;
  eo.editor = options.editor;
  eo.write_behind = options.write_behind;
  eo.config_overrides = options.config;  // without a random_seed of its own a test gets the fixed one
  engine_ = std::make_unique<engine::Engine>(eo);
  // Modules are registered first, then before_boot may add its own, and both must precede boot.
  // The session comes last, on a booted engine.
  if (options.game) game::register_modules(*engine_);
  if (options.before_boot) options.before_boot(*engine_);
  engine_->boot();
  session_ = std::make_unique<app::Session>(*engine_);
}

Harness::~Harness() {
  // The check reads the engine's log, so it runs before anything is torn down. The session refers
  // to the engine and goes first; the directory goes last, and the error_code overload keeps a
  // failed removal from throwing out of the destructor.
  expect_missing_count();
  session_.reset();
  engine_.reset();
  std::error_code ec;
  std::filesystem::remove_all(data_dir_, ec);
}

void Harness::advance(double seconds) { engine_->advance(seconds); }

bool Harness::click(const std::string& object) {
  const app::Outcome o = run("click " + object);
  EXPECT_TRUE(o.ok()) << o.message;
  return o.ok();
}

void Harness::add_fresh_profile(const std::string& name) {
  auto& p = engine_->profiles();
  EXPECT_TRUE(p.add(name));
  EXPECT_TRUE(p.set_current(name));
  engine_->modules().get<game::Common>("common")->ProfileInit();
  EXPECT_TRUE(p.save());
}

bool Harness::drag(const std::string& object, const std::string& target) {
  const app::Outcome o = run("drag " + object + " " + target);
  EXPECT_TRUE(o.ok()) << o.message;
  return o.ok();
}

bool Harness::drag_to(const std::string& object, engine::Point to) {
  const auto from = engine_->input().reach(object, "drag");
  EXPECT_TRUE(from) << object << " cannot be pressed: "
                    << (engine_->log().lines().empty() ? std::string() : engine_->log().lines().back());
  if (!from) return false;
  auto at = [](engine::Point p) { return std::to_string(p.x) + " " + std::to_string(p.y); };
  bool ok = run("press " + at(*from)).ok();
  // Four equal moves: from x 100 to 300 they land on 150, 200, 250 and 300. The first refused
  // command ends the loop and skips the release.
  for (int i = 1; i <= 4 && ok; ++i)
    ok = run("move " + at({from->x + (to.x - from->x) * i / 4, from->y + (to.y - from->y) * i / 4})).ok();
  ok = ok && run("release " + at(to)).ok();
  EXPECT_TRUE(ok) << object;
  return ok;
}

bool Harness::start_level(const std::string& level, const engine::Json& param) {
  const bool accepted = engine_->request_restart(level, param);
  EXPECT_TRUE(accepted) << "restart refused: " << level << " " << param.dump();
  // The step runs even when the request was refused.
  engine_->step();
  return accepted;
}

engine::Json& Harness::vy_global() { return engine_->profiles().vy_global(); }

engine::Json Harness::get(const std::string& pointer) {
  try {
    // at() throws for an absent key or a malformed pointer, and both become null, just like a
    // stored null.
    return vy_global().at(engine::Json::json_pointer(pointer));
  } catch (const engine::Json::exception&) {
    return engine::Json();
  }
}

bool Harness::log_has(const std::string& text) const { return engine_->log().contains(text); }

app::Outcome Harness::run(const std::string& line) { return session_->run(line); }

void Harness::clear_log() {
  // Must precede the clear, which resets the count. The expected number stays set, so it applies
  // again to the next check unless expect_missing_objects changes it.
  expect_missing_count();
  engine_->log().clear();
}

void Harness::expect_missing_count() {
  const engine::Log& log = engine_->log();
  // Fewer warnings than expected fail as well as more.
  if (log.missing_object_warnings() == expected_missing_) return;
  // The first few warnings that are still kept name the objects.
  std::string named;
  int shown = 0;
  for (const std::string& line : log.lines())
    if (line.find(": no object named '") != std::string::npos && shown++ < 10) named += "\n  " + line;
  ADD_FAILURE() << log.missing_object_warnings() << " missing-object warnings, " << expected_missing_
                << " expected:" << named;
}

}  // namespace harness
