// The engine settings: read from the settings file at boot and applied (clamped to their
// ranges), written back from the live values, and defaults for a damaged file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/media.hpp"
#include "engine/profiles.hpp"
#include "engine/services.hpp"

namespace settings_test {
namespace {

namespace fs = std::filesystem;
using engine::Channel;
using engine::Json;

// One snapshot of the values the settings file controls. The expected values below are written by
// position, so a change in the order of these fields has to be made in live() and in each list as
// well.
struct Live {
  double gamma, sfx, env, mus, voc;
  bool full, wide, system_cursor, perf;
};

struct Settings : ::testing::Test {
  // The process id and the test name keep directories apart when tests run in parallel. A
  // directory left by an earlier process with the same id is removed first, so no old settings
  // leak in.
  Settings() {
    dir_ = fs::temp_directory_path() / ("settings_test-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  ~Settings() override { fs::remove_all(dir_); }

  // A fresh engine on the data directory, booted (there is no game: its start only warns).
  engine::Engine& boot() {
    engine::EngineOptions o;
    o.data_dir = dir_.string();
    o.loading_module.clear();
    e_ = std::make_unique<engine::Engine>(o);
    e_->boot();
    return *e_;
  }
  // Counts just the log lines with the settings prefix, because booting without a game adds
  // warnings of its own.
  int settings_warnings() {
    int n = 0;
    for (const auto& line : e_->log().lines()) n += line.find("settings: '") != std::string::npos ? 1 : 0;
    return n;
  }
  // Replaces the whole file. The temporary stream closes at the end of the statement, so a boot
  // that follows reads the full text.
  void store(const std::string& text) { std::ofstream(dir_ / "settings.json") << text; }
  Live live() {
    auto& s = e_->sound();
    return {e_->display().gamma(), s.channel_volume(Channel::Effects), s.channel_volume(Channel::Ambience),
            s.channel_volume(Channel::Soundtrack), s.channel_volume(Channel::Voice), e_->display().full_screen(),
            e_->display().wide_screen(), e_->cursors().system_cursor_option(), e_->display().performance_mode()};
  }
  // Compares field by field, so a failure names the setting that differs.
  void expect(const Live& want) {
    const Live got = live();
    EXPECT_DOUBLE_EQ(got.gamma, want.gamma);
    EXPECT_DOUBLE_EQ(got.sfx, want.sfx);
    EXPECT_DOUBLE_EQ(got.env, want.env);
    EXPECT_DOUBLE_EQ(got.mus, want.mus);
    EXPECT_DOUBLE_EQ(got.voc, want.voc);
    EXPECT_EQ(got.full, want.full);
    EXPECT_EQ(got.wide, want.wide);
    EXPECT_EQ(got.system_cursor, want.system_cursor);
    EXPECT_EQ(got.perf, want.perf);
  }

  fs::path dir_;
  std::unique_ptr<engine::Engine> e_;
};

// The defaults of a 1024 x 768 screen.
constexpr Live kDefaults{1, 1, 1, 1, 1, false, false, false, false};

TEST_F(Settings, StoredValuesAreAppliedAtBootAndClampedToTheirRanges) {
  struct Case {
    const char* what;
    const char* file;
    Live want;
    // True when at least one warning is expected. A clamped value and a value of the wrong kind
    // both warn, but an unknown key and an absent one do not.
    bool warns;
  };
  // Gamma is held to 0.5 to 1.5 and volumes to 0 to 1, so a gamma of 7 becomes 1.5 and a volume of
  // -1 becomes 0. A wrong kind keeps the default of that setting alone: with volumes given as a
  // list, the gamma of 1.25 still applies. The number 1 does not pass for true.
  const std::vector<Case> cases{
      {"in range",
       R"({"gamma": 0.75, "volumes": {"sfx": 0.1, "env": 0.2, "soundtrack": 0.3, "voice": 0.4},
           "fullscreen": true, "widescreen": true, "system_cursor": true, "performance_mode": true})",
       {0.75, 0.1, 0.2, 0.3, 0.4, true, true, true, true}, false},
      {"above the ranges", R"({"gamma": 7, "volumes": {"sfx": 1.5, "env": 100, "soundtrack": 2, "voice": 1e300}})",
       {1.5, 1, 1, 1, 1, false, false, false, false}, true},
      {"below the ranges", R"({"gamma": -3, "volumes": {"sfx": -1, "env": 0, "soundtrack": -0.5, "voice": -1e300}})",
       {0.5, 0, 0, 0, 0, false, false, false, false}, true},
      {"wrong kinds", R"({"gamma": "bright", "volumes": {"sfx": "loud", "voice": null}, "fullscreen": 1,
           "system_cursor": "yes", "performance_mode": [true]})",
       kDefaults, true},
      {"volumes not a record", R"({"volumes": [0, 0, 0, 0], "gamma": 1.25})", {1.25, 1, 1, 1, 1, false, false, false, false}, true},
      {"some keys only", R"({"volumes": {"voice": 0.5}, "unknown": 3})", {1, 1, 1, 1, 0.5, false, false, false, false}, false},
      {"empty", "{}", kDefaults, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    store(c.file);
    boot();
    expect(c.want);
    EXPECT_EQ(settings_warnings() > 0, c.warns);
  }
}

TEST_F(Settings, ADamagedOrMissingFileGivesTheDefaultsAndIsKeptAside) {
  // The first text breaks off; the other two are valid JSON but not objects.
  for (const char* damaged : {"{\"gamma\": 0.6, ", "[0.6]", "\"gamma\""}) {
    SCOPED_TRACE(damaged);
    // Emptying the directory makes each round start its numbering at 1 again, and a copy kept in
    // an earlier round cannot satisfy the check.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    store(damaged);
    boot();
    expect(kDefaults);
    EXPECT_TRUE(fs::exists(dir_ / "settings.json.damaged-1"));
  }
  // With no file at all the defaults apply as well.
  fs::remove_all(dir_);
  boot();
  expect(kDefaults);
}

// Saved on request and when the application closes.
TEST_F(Settings, TheLiveValuesAreSavedAndComeBackAtTheNextBoot) {
  for (const bool by_close : {false, true}) {
    SCOPED_TRACE(by_close ? "close" : "save_settings");
    // Starts each round from a file without known settings, so values saved in the first round
    // cannot make the second one pass.
    store(R"({"keep": "me"})");
    auto& e = boot();
    e.display().set_gamma(1.4);
    e.sound().set_channel_volume(Channel::Effects, 0.25);
    e.sound().set_channel_volume(Channel::Voice, 0);
    e.display().set_full_screen(true);
    e.cursors().set_system_cursor_option(true);
    e.display().set_performance_mode(true);
    if (by_close) {
      e.close();
    } else {
      ASSERT_TRUE(e.save_settings());
    }
    EXPECT_EQ(e.profiles().settings()["keep"], "me") << "keys the engine does not know stay";

    // This destroys the engine that e refers to, so e must not be used from here on.
    boot();
    // The two volumes that were not touched come back as 1, and wide-screen mode as off.
    expect({1.4, 0.25, 1, 1, 0, true, false, true, true});
    // What the engine writes must pass its own checks when read back, without a clamp or a wrong
    // kind.
    EXPECT_EQ(settings_warnings(), 0);
  }
}

TEST_F(Settings, TheStoredScreenModeReplacesTheOneTheScreenSuggests) {
  // Wide-screen mode starts on for a screen wider than 4:3; the stored mode asks it off.
  store(R"({"widescreen": false})");
  // The engine is built here and not through boot(), because the screen size has to be set and the
  // mode read before booting.
  engine::EngineOptions o;
  o.data_dir = dir_.string();
  o.loading_module.clear();
  o.screen_w = 1366;
  o.screen_h = 768;
  e_ = std::make_unique<engine::Engine>(o);
  EXPECT_TRUE(e_->display().wide_screen());
  e_->boot();
  EXPECT_FALSE(e_->display().wide_screen());
}

}  // namespace
}  // namespace settings_test
