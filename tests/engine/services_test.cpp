// Strings, configuration, cursors, display, the phone bridge and the developer services.
#include "engine/keys.hpp"
#include "engine/services.hpp"

#include <gtest/gtest.h>

#include <limits>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/input.hpp"

namespace services_test {
namespace {

namespace fs = std::filesystem;
using engine::Engine;
using engine::EngineOptions;
using engine::Json;
using engine::Point;

// A throw-away asset root with the files a test writes into it.
struct AssetRoot {
  // Two random numbers in the directory name keep roots apart when several tests run at the same
  // time. The assets folder is made at once, so a root exists even for a test that writes nothing
  // into it.
  AssetRoot() {
    std::random_device rd;
    dir = fs::temp_directory_path() / ("services-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(dir / "assets");
  }
  // The error_code overload reports a failed removal through ec instead of throwing, because an
  // exception that leaves a destructor ends the whole test program.
  ~AssetRoot() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  // The parent folders come first, since an ofstream does not create them. The stream is a
  // temporary, so the text is flushed and the file closed before the method returns and an engine
  // can read it.
  void write(const std::string& rel, const std::string& text) const {
    fs::create_directories((dir / rel).parent_path());
    std::ofstream(dir / rel) << text;
  }
  // The root must outlive an engine built from these options, because tables are read when a test
  // asks for them and not all at construction. Declaring the root before the engine gives that
  // order.
  EngineOptions options() const {
    EngineOptions o;
    o.asset_root = dir.string();
    return o;
  }
  fs::path dir;
};

// Records every delivery of one message.
struct Recorder {
  // The handler captures this, so a Recorder must stay at the address where it was built while the
  // engine can still deliver messages; a copy or a move would leave the handler writing into the
  // old object.
  Recorder(Engine& e, const char* id) {
    e.bus().subscribe(id, [this](const Json& p) {
      got.push_back(p);
      return Json();
    });
  }
  // Payloads in order of delivery. Tests compare the whole list, so an extra, missing or reordered
  // message fails as well as a wrong payload.
  std::vector<Json> got;
};

// --- strings ----------------------------------------------------------------------------------

TEST(Strings, TablesAnswerTextsAndAMissingIdAnswersTheId) {
  AssetRoot root;
  root.write("assets/strings.json", R"({"str_a": "Alpha", "str_b": "Beta", "str_num": 5})");
  root.write("assets/strings_qe.json", R"({"str_b": "Beta two"})");
  // The text breaks off inside a string, so the file does not parse. Its "lost" must not reach
  // str_a, which the loop over the bad tables checks.
  root.write("assets/broken.json", R"({"str_a": "lost)");
  Engine E(root.options());
  auto& S = E.strings();

  // Warnings are compared with a count taken just before the call under test, so earlier ones do
  // not matter.
  int warnings = E.log().warnings();
  ASSERT_TRUE(S.load_table("assets/strings"));
  EXPECT_EQ(E.log().warnings(), warnings + 1);  // the entry that is not a text
  // The number 5 is skipped rather than turned into the text "5", while the rest of its table
  // still loads.
  EXPECT_FALSE(S.has("str_num"));
  // Both tables hold str_b and just the first holds str_a, so one text is replaced and the other
  // has to survive the second load.
  ASSERT_TRUE(S.load_table("assets/strings_qe"));
  EXPECT_EQ(S.get("str_a"), "Alpha");
  EXPECT_EQ(S.get("str_b"), "Beta two");  // later tables override
  EXPECT_EQ(S.get("str_unknown"), "str_unknown");
  EXPECT_FALSE(S.has("str_unknown"));

  // Missing, damaged and escaping tables are warnings; what was loaded stays.
  for (const char* bad : {"assets/missing", "assets/broken", "../assets/strings"}) {
    SCOPED_TRACE(bad);
    warnings = E.log().warnings();
    EXPECT_FALSE(S.load_table(bad));
    EXPECT_EQ(E.log().warnings(), warnings + 1);
    EXPECT_EQ(S.get("str_a"), "Alpha");
  }
  // The list keeps load order and leaves out the three names whose load failed.
  EXPECT_EQ(S.tables(), (std::vector<std::string>{"assets/strings", "assets/strings_qe"}));
}

// A table is read once per run: loading it again restores its texts (also over later tables
// and set texts) from memory, even when the file changed, and warns again about what it skips.
TEST(Strings, TablesAreReadOncePerRun) {
  AssetRoot root;
  root.write("assets/strings.json", R"({"str_a": "Alpha", "str_num": 5})");
  root.write("assets/strings_qe.json", R"({"str_a": "Alpha two"})");
  Engine E(root.options());
  auto& S = E.strings();
  ASSERT_TRUE(S.load_table("assets/strings"));
  ASSERT_TRUE(S.load_table("assets/strings_qe"));
  // This id is in neither table. It shows that a reload writes over the ids its table holds and
  // does not reset the others.
  S.set("str_new", "set");
  // If the reload below went back to the disk, str_a would answer "changed" instead of "Alpha".
  root.write("assets/strings.json", R"({"str_a": "changed"})");
  const int warnings = E.log().warnings();
  ASSERT_TRUE(S.load_table("assets/strings"));
  EXPECT_EQ(E.log().warnings(), warnings + 1);
  EXPECT_EQ(S.get("str_a"), "Alpha");
  EXPECT_EQ(S.get("str_new"), "set");
  // The reload neither adds a second entry nor moves the table behind assets/strings_qe.
  EXPECT_EQ(S.tables(), (std::vector<std::string>{"assets/strings", "assets/strings_qe"}));
}

TEST(Strings, ShippedTablesHoldTheIdsTheCoreUses) {
  Engine E;
  ASSERT_TRUE(E.strings().load_table("assets/strings"));
  ASSERT_TRUE(E.strings().load_table("assets/strings_qe"));
  for (const char* id : {"window_title_qe", "str_hardcore_hint", "str_hardcore_notready", "bbt_wrongapply"}) {
    EXPECT_TRUE(E.strings().has(id)) << id;
    // A missing id answers itself, so a text equal to its id could not be told from a missing one
    // on screen. The shipped text therefore has to differ from the id.
    EXPECT_NE(E.strings().get(id), id);
  }
  // This is the total since construction, so the shipped tables must load without a single skipped
  // entry.
  EXPECT_EQ(E.log().warnings(), 0);
}

// --- configuration ----------------------------------------------------------------------------

TEST(Config, ShippedDefaults) {
  Engine E;
  auto& C = E.config();
  C.load_defaults();
  EXPECT_EQ(E.log().warnings(), 0);
  EXPECT_EQ(C.project_version(), "1.0.0");
  EXPECT_EQ(C.engine_version(), "1.0");
  EXPECT_EQ(C.inventory_size(), 7);
  EXPECT_GT(C.hint_time("casual"), 0);
  EXPECT_GT(C.hint_time("adv"), 0);
  EXPECT_GT(C.skip_time("casual"), 0);
  EXPECT_GT(C.skip_time("adv"), 0);
  // These keys have no value after the shipped file is loaded, and get answers null for them. They
  // take a value through a run-time assignment, as the next test does.
  for (const char* key : {"autobot.auto_start_lvl", "autobot.speed", "autobot.save_scr"})
    EXPECT_TRUE(C.get(key).is_null()) << key;
}

// The key is what stands before the first equals sign, with the spaces around it removed; all that
// follows is the value. So " spaced = x" gives the key "spaced" and the value " x" with its space,
// and "eq=a=b" gives "a=b". A value that parses as JSON takes that type, and one that does not,
// such as 2.0.0-beta, stays a text.
TEST(Config, AssignmentsParseJsonOrKeepTextAndOverrideTheFile) {
  struct Case {
    const char* assignment;
    const char* key;
    Json value;
    // What text() answers: a JSON string comes without its quotes, and numbers and booleans come
    // as they were written. An empty value is an empty text, not null.
    const char* text;
  };
  const Case cases[] = {
      {"autobot.speed=2", "autobot.speed", 2, "2"},
      {"autobot.auto_start_lvl=\"1\"", "autobot.auto_start_lvl", "1", "1"},
      {"project_version=2.0.0-beta", "project_version", "2.0.0-beta", "2.0.0-beta"},
      {"flag=true", "flag", true, "true"},
      {"ratio=1.5", "ratio", 1.5, "1.5"},
      {" spaced = x", "spaced", " x", " x"},
      {"empty=", "empty", "", ""},
      {"eq=a=b", "eq", "a=b", "a=b"},
  };
  Engine E;
  auto& C = E.config();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.assignment);
    ASSERT_TRUE(C.set_from_text(c.assignment));
    EXPECT_EQ(C.get(c.key), c.value);
    EXPECT_EQ(C.text(c.key), c.text);
  }
  C.load_defaults();  // run-time values stay on top of the file
  EXPECT_EQ(C.project_version(), "2.0.0-beta");
  EXPECT_EQ(C.number("autobot.speed", 0), 2);
  EXPECT_EQ(C.number("autobot.auto_start_lvl", 0), 1);  // a text that is a number
  // No assignment touched this key, so the run-time values hide just the keys they name.
  EXPECT_EQ(C.inventory_size(), 7);

  const int warnings = E.log().warnings();
  EXPECT_EQ(C.number("project_version", -1), -1);  // not a number: the fallback, with a warning
  EXPECT_EQ(E.log().warnings(), warnings + 1);
}

TEST(Config, MalformedAssignmentsAreRefused) {
  Engine E;
  // One input has no equals sign, one is empty, and two have no key; the spaces in "  =5" are
  // trimmed away before the key is judged.
  for (const char* bad : {"novalue", "", "=5", "  =5"}) {
    SCOPED_TRACE(bad);
    const int warnings = E.log().warnings();
    EXPECT_FALSE(E.config().set_from_text(bad));
    EXPECT_EQ(E.log().warnings(), warnings + 1);
  }
  EXPECT_FALSE(E.config().set("", 1));
  // A refused assignment leaves no entry behind, not even a key without a value.
  EXPECT_TRUE(E.config().get("novalue").is_null());
}

TEST(Config, MissingOrDamagedFileWarnsAndFallsBack) {
  // The empty string stands for no file at all. The second content is valid JSON but not an
  // object, and the third breaks off before its value.
  for (const char* content : {"", "[1, 2]", "{\"inventory_size\": "}) {
    SCOPED_TRACE(content);
    AssetRoot root;
    if (*content) root.write("assets/config.json", content);
    Engine E(root.options());
    E.config().load_defaults();
    // Each kind of damage costs one warning in all, not one for each setting that falls back.
    EXPECT_EQ(E.log().warnings(), 1);
    EXPECT_EQ(E.config().hint_time("casual"), engine::Config::kDefaultRecharge);
    EXPECT_EQ(E.config().inventory_size(), 7);
    EXPECT_EQ(E.config().project_version(), "");
  }
}

// --- cursors ----------------------------------------------------------------------------------

TEST(Cursors, NumberedInLoadOrderPerStart) {
  Engine E;
  auto& K = E.cursors();
  // load answers the number that set() takes and that indexes loaded(); numbering starts at 0.
  EXPECT_EQ(K.load("assets/cursors/a", 2), 0);
  EXPECT_EQ(K.load("assets/cursors/b", 4), 1);
  EXPECT_EQ(K.load("assets/cursors/c", 10), 2);
  EXPECT_TRUE(K.set(2));
  EXPECT_EQ(K.current(), 2);
  EXPECT_EQ(K.loaded()[1].picture, "assets/cursors/b");
  EXPECT_EQ(K.loaded()[1].system_cursor, 4);

  // With three cursors loaded the valid numbers are 0 to 2, so these are the nearest values
  // outside on both sides. A refused number keeps the current cursor.
  for (int bad : {3, -1}) {
    const int warnings = E.log().warnings();
    EXPECT_FALSE(K.set(bad));
    EXPECT_EQ(E.log().warnings(), warnings + 1);
    EXPECT_EQ(K.current(), 2);
  }
  // Clearing also restarts the numbering: 0 is refused while the list is empty, and the next
  // cursor loaded gets 0 again.
  K.clear();
  EXPECT_EQ(K.count(), 0);
  EXPECT_FALSE(K.set(0));
  EXPECT_EQ(K.load("assets/cursors/z", 2), 0);
}

// --- display ----------------------------------------------------------------------------------

TEST(Display, SizesFollowTheScreen) {
  // In each row the scale is the screen height over 768, the app size is the screen divided by
  // that scale, and the interface is 1024 x 768 times it. For 2732 x 1536 the scale is 1536 / 768
  // = 2, the app size 1366 x 768 and the interface 2048 x 1536.
  struct Case {
    int w, h;
    double scale;
    Point app, ui;
    // Whether wide-screen mode is on right after construction, before anything has set it.
    bool wide;
  };
  const Case cases[] = {
      {1024, 768, 1, {1024, 768}, {1024, 768}, false},
      {1366, 768, 1, {1366, 768}, {1024, 768}, true},
      {2048, 1536, 2, {1024, 768}, {2048, 1536}, false},
      {2732, 1536, 2, {1366, 768}, {2048, 1536}, true},
      {800, 600, 800.0 / 1024, {1024, 768}, {800, 600}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    EngineOptions o;
    o.screen_w = c.w;
    o.screen_h = c.h;
    Engine E(o);
    auto& D = E.display();
    EXPECT_EQ(D.screen_size(), (Point{double(c.w), double(c.h)}));
    EXPECT_DOUBLE_EQ(D.interface_scale(), c.scale);
    EXPECT_EQ(D.app_size(), c.app);
    EXPECT_EQ(D.interface_size(), c.ui);
    EXPECT_EQ(D.wide_screen(), c.wide);
    if (c.wide) {  // leaving wide-screen mode draws the 4:3 field
      ASSERT_TRUE(D.set_wide_screen(false));
      EXPECT_EQ(D.app_size(), (Point{1024, 768}));
    }
  }
}

TEST(Display, ModeTogglesAnswerAndSendTheMessage) {
  struct Case {
    const char* name;
    // Whether the platform accepts the change to full screen and to wide screen.
    bool full_ok, wide_ok;
    bool full;  // toggle full screen (else wide screen)
    // The payload carries both modes as they stand after the attempt, whichever of them was
    // toggled.
    Json message;
  };
  const Case cases[] = {
      {"full set", true, true, true, {{"fullscreen", true}, {"widescreen", false}}},
      {"wide set", true, true, false, {{"fullscreen", false}, {"widescreen", true}}},
      {"full refused", false, true, true, {{"fullscreen", false}, {"widescreen", false}}},
      {"wide refused", true, false, false, {{"fullscreen", false}, {"widescreen", false}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Engine E;
    Recorder toggled(E, engine::msg::ScreenModeToggled);
    auto& D = E.display();
    D.set_mode_support(c.full_ok, c.wide_ok);
    const bool ok = c.full ? D.set_full_screen(true) : D.set_wide_screen(true);
    EXPECT_EQ(ok, c.full ? c.full_ok : c.wide_ok);
    EXPECT_EQ(c.full ? D.full_screen() : D.wide_screen(), ok);  // a refused change leaves the mode
    // One message goes out for each attempt, refused ones included, so a listener such as a check
    // box can return to the real state.
    ASSERT_EQ(toggled.got.size(), 1u);
    EXPECT_EQ(toggled.got[0], c.message);
  }
}

TEST(Display, ScreenSizeGammaAndQuit) {
  Engine E;
  Recorder resized(E, engine::msg::ScreenSizeChanged);
  auto& D = E.display();
  ASSERT_TRUE(D.set_screen_size(1366, 768));
  EXPECT_EQ(resized.got, (std::vector<Json>{{{"w", 1366}, {"h", 768}}}));
  // A width of zero is refused as a whole: the old size stays and no second message is sent.
  EXPECT_FALSE(D.set_screen_size(0, 768));
  EXPECT_EQ(D.screen_size(), (Point{1366, 768}));
  EXPECT_EQ(resized.got.size(), 1u);

  // A value out of range is clamped to 0.5 to 1.5 and still counts as accepted.
  EXPECT_TRUE(D.set_gamma(2));
  EXPECT_DOUBLE_EQ(D.gamma(), 1.5);
  EXPECT_TRUE(D.set_gamma(0.1));
  EXPECT_DOUBLE_EQ(D.gamma(), 0.5);
  // NaN compares false with both bounds, so clamping could not bring it into range. It is refused
  // and the last value stays.
  EXPECT_FALSE(D.set_gamma(std::nan("")));
  EXPECT_DOUBLE_EQ(D.gamma(), 0.5);
  EXPECT_DOUBLE_EQ(D.frame_rate(), 60);

  EXPECT_FALSE(E.quit_requested());
  // Quitting sets a request on the engine and does not end the process, so the test can go on and
  // read it.
  D.quit();
  EXPECT_TRUE(E.quit_requested());
}

// --- phone bridge -----------------------------------------------------------------------------

TEST(Phone, AnswersAsADesktopOffPhones) {
  struct Case {
    const char* platform;
    bool phone;
    const char* device;
  };
  for (const Case& c : {Case{"pc", false, "desktop"}, Case{"mac", false, "desktop"}, Case{"ios", true, "iPhone"},
                        Case{"android", true, "Android"}}) {
    SCOPED_TRACE(c.platform);
    EngineOptions o;
    o.platform = c.platform;
    Engine E(o);
    auto& P = E.phone();
    EXPECT_EQ(E.display().platform(), c.platform);
    EXPECT_EQ(P.in_devices(), c.phone);
    EXPECT_EQ(P.device(), c.device);
    // No device has been named yet, so neither the tablet nor the iPhone X answer may be true,
    // whatever the platform.
    EXPECT_FALSE(P.is_tablet());
    EXPECT_FALSE(P.is_iphone_x());
    EXPECT_EQ(P.language(), "en");
    EXPECT_EQ(P.expansion_state(), "ready");
    EXPECT_TRUE(P.may_start());
    P.set_device("iPhone X");
    // The same device name counts as an iPhone X on ios alone, whereas an iPad name below makes a
    // tablet on all four platforms.
    EXPECT_EQ(P.is_iphone_x(), std::string(c.platform) == "ios");
    P.set_device("iPad Pro");
    EXPECT_TRUE(P.is_tablet());
  }
}

TEST(Phone, RecordsUsageLinksRequestsAndPersonalData) {
  EngineOptions o;
  o.platform = "android";
  Engine E(o);
  auto& P = E.phone();
  EXPECT_TRUE(P.usage_event(2));
  EXPECT_TRUE(P.usage_event(12, Json::array({"vid_intro", "yes"})));
  EXPECT_TRUE(P.usage_event(5, "PLAYER"));  // a single value becomes a list
  // Event number 0 is refused and not recorded, which is why four calls leave three events.
  EXPECT_FALSE(P.usage_event(0));
  ASSERT_EQ(P.usage_events().size(), 3u);
  EXPECT_EQ(P.usage_events()[1], (std::pair<int, Json>{12, Json::array({"vid_intro", "yes"})}));
  EXPECT_EQ(P.usage_events()[2].second, Json::array({"PLAYER"}));

  P.set_consent(true);
  EXPECT_NE(P.personal_data().find("usage events: 3"), std::string::npos);
  // Deleting the data empties the recorded events too, and the report text then counts 0.
  P.delete_personal_data();
  EXPECT_NE(P.personal_data().find("usage events: 0"), std::string::npos);

  EXPECT_TRUE(P.open_link("terms"));
  EXPECT_TRUE(P.open_link("privacy"));
  // Links are asked for by name. Anything else, such as a file address, is refused and does not
  // enter the list of links.
  EXPECT_FALSE(P.open_link("file:///etc/passwd"));
  EXPECT_EQ(P.links(), (std::vector<std::string>{"terms", "privacy"}));

  EXPECT_FALSE(P.performance_warning());
  P.request_rating();
  P.show_performance_warning();
  EXPECT_TRUE(P.performance_warning());
  P.set_expansion_state("download");
  EXPECT_EQ(P.expansion_state(), "download");
  EXPECT_FALSE(E.quit_requested());
  // Leaving the app goes through the same quit request on the engine that Display::quit uses.
  P.exit_app();
  EXPECT_TRUE(E.quit_requested());
  // Requests are kept in call order. The change of the expansion state is not one of them.
  EXPECT_EQ(P.requests(), (std::vector<std::string>{"rate", "performance_warning", "exit"}));
}

// --- developer services -----------------------------------------------------------------------

TEST(Developer, ModesAndTestSpeed) {
  EngineOptions o;
  o.cheater = true;
  Engine E(o);
  auto& D = E.dev();
  EXPECT_TRUE(D.cheater());
  EXPECT_FALSE(D.editor());

  // Outside test mode the speed is accepted and kept but does not reach the clock. Switching test
  // mode on applies it, and switching it off returns the clock to 1.
  ASSERT_TRUE(D.set_test_speed(4));
  EXPECT_DOUBLE_EQ(E.clock().speed(), 1);  // only in test mode
  D.set_test_mode(true);
  EXPECT_DOUBLE_EQ(E.clock().speed(), 4);
  // At speed 4, two seconds of game time take 2 / 4 = 0.5 seconds of real time.
  EXPECT_DOUBLE_EQ(E.clock().wall_seconds(2), 0.5);
  // Zero is the lowest speed allowed, so even -0.0001 is refused, as are values that are not
  // finite. A refused speed leaves 4 in force.
  for (double bad : {-3.0, -0.0001, std::nan(""), std::numeric_limits<double>::infinity()})
    EXPECT_FALSE(D.set_test_speed(bad)) << bad;
  EXPECT_DOUBLE_EQ(E.clock().speed(), 4);
  D.set_test_mode(false);
  EXPECT_DOUBLE_EQ(E.clock().speed(), 1);
}

TEST(Developer, TestSpeedZeroRunsAsFastAsPossible) {
  Engine E;
  auto& D = E.dev();
  D.set_test_mode(true);
  ASSERT_TRUE(D.set_test_speed(0));  // the test bot's default
  EXPECT_DOUBLE_EQ(D.test_speed(), 0);
  // Zero is a mode of its own and not a divisor: the clock is unpaced, and ten seconds of game
  // time cost no waiting at all.
  EXPECT_TRUE(E.clock().unpaced());
  EXPECT_DOUBLE_EQ(E.clock().wall_seconds(10), 0);
  // Virtual time still moves in whole steps.
  E.advance(1);
  // The tolerance is there because the time is a sum of many small steps in floating point.
  EXPECT_NEAR(E.clock().now(), 1, 1e-9);
  D.set_test_mode(false);
  EXPECT_FALSE(E.clock().unpaced());
  EXPECT_DOUBLE_EQ(E.clock().wall_seconds(2), 2);
}

TEST(Developer, SyntheticInputArrivesAsThePlayersWould) {
  Engine E;
  Recorder keys(E, engine::msg::CheatKey);
  Recorder typed(E, engine::msg::TextInput);
  auto& scene = E.scene();
  scene.create("obj_button", engine::Kind::Plain, engine::Scene::kLevelLayer);
  scene.set_prop("obj_button", "x", 100);
  scene.set_prop("obj_button", "y", 100);
  // The rectangle is relative to the object's position, so a click at (100, 100) hits it and one
  // at (500, 500) misses.
  scene.set_prop("obj_button", "input_rect", Json::array({-20, -20, 40, 40}));
  int downs = 0;
  scene.set_handler("obj_button", engine::on::Down, engine::Handler{"", [&](const engine::InputEvent&) { ++downs; }});

  E.dev().synthetic_click({100, 100});
  E.dev().synthetic_click({500, 500});
  EXPECT_EQ(downs, 1);

  E.dev().synthetic_key(112);
  E.dev().synthetic_text("cheater");
  EXPECT_EQ(keys.got, (std::vector<Json>{{{"code", 112}, {"alt", false}, {"ctrl", false}, {"shift", false}}}));
  // The word arrives as one message, not as one for each letter.
  EXPECT_EQ(typed.got, (std::vector<Json>{{{"text", "cheater"}}}));
}

TEST(Developer, KeysCarryTheirModifiersAndAltF1IsTheCheatPanelsOwnMessage) {
  Engine E;
  Recorder keys(E, engine::msg::CheatKey);
  Recorder panel(E, engine::msg::CheatPanel);
  engine::key_press(E, 81, {.ctrl = true});
  // This press goes to the panel message instead of the key message, so four presses leave three
  // entries in keys.
  engine::key_press(E, engine::kKeyF1, {.alt = true});
  EXPECT_EQ(panel.got.size(), 1u);
  // Alt+F1 with another key held, and Alt with another key, are developer keys.
  engine::key_press(E, engine::kKeyF1, {.alt = true, .ctrl = true});
  engine::key_press(E, 113, {.alt = true});
  EXPECT_EQ(panel.got.size(), 1u);
  EXPECT_EQ(keys.got, (std::vector<Json>{{{"code", 81}, {"alt", false}, {"ctrl", true}, {"shift", false}},
                                         {{"code", 112}, {"alt", true}, {"ctrl", true}, {"shift", false}},
                                         {{"code", 113}, {"alt", true}, {"ctrl", false}, {"shift", false}}}));
}

TEST(Developer, ScreenshotWritesTheFileAndReportsIt) {
  AssetRoot dir;
  Engine E;
  Recorder saved(E, engine::msg::ScreenshotSaved);
  const std::string file = (dir.dir / "shot.png").string();
  ASSERT_TRUE(E.dev().screenshot(file));
  EXPECT_TRUE(fs::is_regular_file(file));
  // The file is on disk when screenshot returns, but the message waits in a queue until the engine
  // moves on.
  EXPECT_TRUE(saved.got.empty());  // reported at the next step
  E.step();
  EXPECT_EQ(saved.got, (std::vector<Json>{{{"file", file}}}));

  const int warnings = E.log().warnings();
  // Missing parent folders are not created for a file the caller names. Each failure costs one
  // warning and queues no message.
  EXPECT_FALSE(E.dev().screenshot((dir.dir / "no" / "such" / "dir.png").string()));
  EXPECT_FALSE(E.dev().screenshot(""));
  EXPECT_EQ(E.log().warnings(), warnings + 2);
  E.step();
  EXPECT_EQ(saved.got.size(), 1u);
}

// The engine names the picture in the data directory's screenshot folder and writes the
// caller's report beside it; numbers go on above what the folder holds.
TEST(Developer, ScreenshotWithReportNamesTheFileAndWritesTheReportBesideIt) {
  AssetRoot dir;
  EngineOptions o = dir.options();
  o.data_dir = (dir.dir / "data").string();
  fs::create_directories(o.data_dir);
  const fs::path folder = fs::path(o.data_dir) / engine::Developer::kScreenshotFolder;
  fs::create_directories(folder);
  // The highest number in the folder counts whatever the extension and the padding, so this text
  // file makes the next number 41 + 1 = 42. The 7 is lower, and notes_0099 does not count because
  // its name starts differently.
  std::ofstream(folder / "screenshot_0041.txt") << "earlier run";
  std::ofstream(folder / "screenshot_7.png") << "earlier run";
  std::ofstream(folder / "notes_0099.png") << "not ours";
  Engine E(o);
  Recorder saved(E, engine::msg::ScreenshotSaved);

  const std::string first = E.dev().screenshot_with_report("mark 1: the door\n");
  const std::string second = E.dev().screenshot_with_report("");
  EXPECT_EQ(first, (folder / "screenshot_0042.png").string());
  EXPECT_EQ(second, (folder / "screenshot_0043.png").string());
  EXPECT_TRUE(fs::is_regular_file(first));
  std::ifstream in(folder / "screenshot_0042.txt");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "mark 1: the door\n");
  // An empty report still gets its file, so each picture has a partner of the same number.
  EXPECT_EQ(fs::file_size(folder / "screenshot_0043.txt"), 0u);

  EXPECT_TRUE(saved.got.empty());
  E.step();
  EXPECT_EQ(saved.got, (std::vector<Json>{{{"file", first}, {"report", (folder / "screenshot_0042.txt").string()}},
                                          {{"file", second}, {"report", (folder / "screenshot_0043.txt").string()}}}));

  // A folder the engine makes itself is the owner's only, and numbering starts at 1.
  o.data_dir = (dir.dir / "fresh").string();
  // Just the data directory is made here. The screenshot folder is left to the engine, whose
  // choice of permissions is checked below.
  fs::create_directories(o.data_dir);
  Engine fresh(o);
  const fs::path made = fs::path(o.data_dir) / engine::Developer::kScreenshotFolder;
  EXPECT_EQ(fresh.dev().screenshot_with_report("r"), (made / "screenshot_0001.png").string());
  EXPECT_EQ(fs::status(made).permissions() & fs::perms::all, fs::perms::owner_all);
}

TEST(Developer, ScreenshotWithReportThatCannotBeWrittenLeavesNoReport) {
  AssetRoot dir;
  // A data directory that is a file: no folder, no picture, no report.
  std::ofstream(dir.dir / "plain") << "x";
  EngineOptions o = dir.options();
  o.data_dir = (dir.dir / "plain").string();
  Engine E(o);
  Recorder saved(E, engine::msg::ScreenshotSaved);
  const int warnings = E.log().warnings();
  // The empty string is the sign of failure, since a success answers the path of the picture.
  EXPECT_EQ(E.dev().screenshot_with_report("r"), "");
  EXPECT_EQ(E.log().warnings(), warnings + 1);
  E.step();
  EXPECT_TRUE(saved.got.empty());
}

// The report of a picture reaches its receivers before any pointer event or step that comes
// after it; a key press does not bring it forward.
TEST(Developer, ScreenshotReportArrivesBeforeTheClickThatFollowsIt) {
  AssetRoot dir;
  Engine E(dir.options());
  auto& scene = E.scene();
  scene.create("obj_button", engine::Kind::Plain, engine::Scene::kLevelLayer);
  scene.set_prop("obj_button", "input_rect", Json::array({-20, -20, 40, 40}));
  // All three handlers write into one list, so it shows how their messages are ordered against
  // each other.
  std::vector<std::string> order;
  E.bus().subscribe(engine::msg::ScreenshotSaved, [&](const Json&) {
    order.push_back("report");
    return Json();
  });
  E.bus().subscribe(engine::msg::CheatKey, [&](const Json&) {
    order.push_back("key");
    return Json();
  });
  scene.set_handler("obj_button", engine::on::Down,
                    engine::Handler{"", [&](const engine::InputEvent&) { order.push_back("down"); }});
  const std::string file = (dir.dir / "shot.png").string();
  // The plus sign turns each lambda into a plain function pointer. Without it the three would have
  // different types and could not share one braced list.
  for (auto input : {+[](Engine& e) { e.dev().synthetic_click({0, 0}); },
                     +[](Engine& e) { e.dev().synthetic_move({0, 0}); },
                     +[](Engine& e) { e.input().release({0, 0}); }}) {
    order.clear();
    ASSERT_TRUE(E.dev().screenshot(file));
    // The key comes after the picture but is delivered at once, while the report still waits. That
    // puts "key" before "report" in each round.
    E.dev().synthetic_key(123);
    input(E);
    // The click can add a "down" after the report, so the length is a lower bound and just the
    // first two entries are compared.
    ASSERT_GE(order.size(), 2u);
    EXPECT_EQ(order[0], "key");
    EXPECT_EQ(order[1], "report");
  }
  order.clear();
  ASSERT_TRUE(E.dev().screenshot(file));
  E.step();
  EXPECT_EQ(order, std::vector<std::string>{"report"});
  // Nothing is left in the queue, so the same picture cannot be reported again at a later step.
  EXPECT_EQ(E.dev().pending_screenshot_reports(), 0u);
}

}  // namespace
}  // namespace services_test
