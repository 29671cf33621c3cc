#pragma once
// The shared test harness: an engine with the game in a temporary data directory, driven by
// object names and read through the saved state and the log. Commands go through the same
// interpreter as `game --script`.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/session.hpp"
#include "engine/engine.hpp"

namespace harness {

// The tests' fixture folder, found at run time so that no compiled test names a checkout:
// $TEST_FIXTURES_DIR when set (ctest sets it), else tests/fixtures beside the project's assets.
std::string fixtures_dir();
// A folder or file under the fixture folder ("chapter", "layouts/room.json").
std::string fixture(const std::string& relative);
// The game executable: $GAME_EXECUTABLE when set (ctest sets it), else "game" in the build
// folder that holds the test program's folder.
std::string game_executable();

struct HarnessOptions {
  std::string platform = "pc";
  int screen_w = 1024;
  int screen_h = 768;
  bool cheater = false;
  bool editor = false;
  std::vector<std::string> config;  // "KEY=VALUE" overrides
  std::string asset_root;           // empty: the project's assets
  std::vector<std::string> extra_asset_roots;  // searched first (fixture chapters)
  bool game = true;                 // register the game's modules (false: a bare engine)
  bool write_behind = false;        // saves written by the writer thread, as in the executable
  // Runs after the modules are registered and before the boot (test modules, a profile).
  std::function<void(engine::Engine&)> before_boot;
};

class Harness {
 public:
  explicit Harness(HarnessOptions options = {});
  ~Harness();
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  engine::Engine& engine() { return *engine_; }
  app::Session& session() { return *session_; }
  const std::string& data_dir() const { return data_dir_; }

  void advance(double seconds);
  // Click and drag by object name, as the player's pointer does (a drag: a press on the object,
  // moves and a release over the target); a missing object, one that takes no input or lies
  // covered, or a drag whose press lifts nothing fails the test.
  bool click(const std::string& object);
  bool drag(const std::string& object, const std::string& target);
  // A drag of the object to a field point: a press where a player can press it, moves, and the
  // release at the point.
  bool drag_to(const std::string& object, engine::Point to);
  // Switches to a level as the level switch does and lets one step run.
  bool start_level(const std::string& level, const engine::Json& param = engine::Json());

  // A new player's profile: added, made current, given the core's fresh state and stored.
  void add_fresh_profile(const std::string& name = "Tester");

  engine::Json& vy_global();
  // The saved state at a JSON pointer; null when nothing is there.
  engine::Json get(const std::string& pointer);
  bool log_has(const std::string& text) const;
  // One command line through the interpreter.
  app::Outcome run(const std::string& line);

  // The harness ends by expecting that no operation named a missing object during its life (the
  // log's missing-object warnings since its last clear): every name the game uses lies in a
  // layout. A test that provokes such warnings on purpose gives their number first.
  void expect_missing_objects(int count) { expected_missing_ = count; }
  // The same expectation at once, then a clear of the log: a test that starts afresh within one
  // harness keeps what happened before the clear checked.
  void clear_log();

 private:
  void expect_missing_count();

  std::string data_dir_;
  int expected_missing_ = 0;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<app::Session> session_;
};

}  // namespace harness
