#pragma once
// Strings, configuration, cursors, display, the phone bridge and the developer services.
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/name_hash.hpp"
#include "engine/value.hpp"

namespace engine {

class Engine;

// Messages of the phone bridge's expansion-file downloader (Android) and of synthetic typing.
namespace msg {
inline constexpr const char* DownloadProgress = "engine.download_progress";    // {total, progress, remainingTime, speed}
inline constexpr const char* DownloadCompleted = "engine.download_completed";  // {}
inline constexpr const char* DownloadStateChanged = "engine.download_state";   // {stateCode, state}
inline constexpr const char* TextInput = "engine.text_input";                  // {text}: typed characters
}  // namespace msg

// String tables: "<asset path>.json" under the asset root, one JSON object of id -> text.
// Tables loaded later override earlier texts of the same id. A table file is read once per
// run and kept by its full path (a missing or damaged one is tried again).
class Strings {
 public:
  explicit Strings(Engine& engine);
  // Loads "<asset path>.json"; false (with a warning, nothing changed) when missing or damaged.
  // Entries whose text is not a string are skipped with a warning.
  bool load_table(const std::string& path);
  // The text of an id; a missing id answers the id itself.
  std::string get(const std::string& id) const;
  bool has(const std::string& id) const;
  void set(const std::string& id, const std::string& text);
  std::vector<std::string> tables() const { return tables_; }

 private:
  struct Table {
    std::vector<std::pair<std::string, std::string>> texts;
    std::vector<std::string> ignored;  // ids whose text is not a string
  };
  Engine& engine_;
  // Hashed: every level start applies its tables again, thousands of ids each.
  std::unordered_map<std::string, std::string, NameHash, std::equal_to<>> texts_;
  std::vector<std::string> tables_;
  std::map<std::string, Table, std::less<>> files_;  // by full path
};

// Configuration values by key, from "assets/config.json" (one flat JSON object) with values set
// at run time (--config KEY=VALUE) on top. The keys the engine and the game read:
//   project_version    text    the game's version ("1.0.0")
//   engine_version     text    this engine's version ("1.0")
//   hint_time.<mode>   number  hint recharge in seconds for the mode key "casual" or "adv"
//   skip_time.<mode>   number  skip recharge in seconds, same mode keys
//   inventory_size     number  visible inventory slots (7)
//   autobot.auto_start_lvl, autobot.speed, autobot.save_scr   the test bot's values (unset by default)
class Config {
 public:
  static constexpr const char* kFile = "assets/config.json";
  static constexpr double kDefaultRecharge = 60;  // hint and skip time when none is configured

  explicit Config(Engine& engine);
  // Reads the file values again (a missing or damaged file is a warning); values set at run
  // time stay on top of them.
  void load_defaults();
  Json get(const std::string& key) const;  // null when unset
  // A number, or a text that is a number; the fallback when unset (or, with a warning, not a number).
  double number(const std::string& key, double fallback) const;
  // Texts as they are, numbers and booleans written out (1, 2.5, true); the fallback when unset.
  std::string text(const std::string& key, const std::string& fallback = "") const;
  // False (with a warning) for an empty key.
  bool set(const std::string& key, const Json& value);
  // "KEY=VALUE": VALUE is parsed as JSON when it is JSON, else kept as text. An assignment
  // without '=' or without a key is refused with a warning (false).
  bool set_from_text(const std::string& assignment);

  double hint_time(const std::string& mode) const { return number("hint_time." + mode, kDefaultRecharge); }
  double skip_time(const std::string& mode) const { return number("skip_time." + mode, kDefaultRecharge); }
  int inventory_size() const { return to_int(number("inventory_size", 7)).value_or(7); }
  std::string project_version() const { return text("project_version"); }
  std::string engine_version() const { return text("engine_version"); }

 private:
  Engine& engine_;
  std::map<std::string, Json, std::less<>> file_;    // from the file
  std::map<std::string, Json, std::less<>> values_;  // set at run time, read first
};

class Cursors {
 public:
  explicit Cursors(Engine& engine);
  // Loads a cursor picture with the system cursor that replaces it when the system-cursor
  // option is on; answers its number (cursors of a start are numbered from 0 in load order).
  int load(const std::string& picture, int system_cursor);
  // False (with a warning, current cursor kept) for a number that was not loaded.
  bool set(int id);
  int current() const { return current_; }
  int count() const { return static_cast<int>(loaded_.size()); }
  struct Entry {
    std::string picture;
    int system_cursor;
  };
  const std::vector<Entry>& loaded() const { return loaded_; }
  bool system_cursor_option() const { return system_option_; }
  void set_system_cursor_option(bool on) { system_option_ = on; }
  void clear();  // a new start numbers from 0 again

 private:
  Engine& engine_;
  std::vector<Entry> loaded_;
  int current_ = 0;
  bool system_option_ = false;
};

// Sizes: the screen in pixels (from the engine options); the interface scale s is the smaller of
// screen w / 1024 and screen h / 768; the interface size is the 1024 x 768 field times s; the
// application size is in field units: the screen divided by s in wide-screen mode (1366 x 768
// on a 1366 x 768 screen, 1024 x 768 on 2048 x 1536), the 1024 x 768 field otherwise.
// Wide-screen mode starts on when the screen is wider than 4:3.
class Display {
 public:
  static constexpr double kFieldW = 1024;
  static constexpr double kFieldH = 768;

  explicit Display(Engine& engine);
  std::string platform() const;
  Point screen_size() const;     // {w, h} in pixels
  Point app_size() const;        // the application's drawing size, field units
  Point interface_size() const;  // the widget layer's size in pixels
  // The part of the field the screen shows, in field units: the application size centred on
  // the 1024 x 768 field (wider than the field in wide-screen mode, the field itself behind
  // black bars otherwise).
  Rect visible_field() const;
  // The whole screen in field units, black bars included: where a pointer can press at all.
  Rect screen_field() const;
  double interface_scale() const;
  // Sends msg::ScreenSizeChanged {w, h}; false (with a warning) for a side below 1.
  bool set_screen_size(int w, int h);
  bool wide_screen() const { return wide_; }
  bool full_screen() const { return full_; }
  // Each asks for a mode and answers whether it could be set; either way it sends
  // msg::ScreenModeToggled {fullscreen, widescreen}, where the field of the mode asked for
  // tells whether it was set and the other field is false.
  bool set_wide_screen(bool on);
  bool set_full_screen(bool on);
  // Whether the machine lets each mode change (both do by default).
  void set_mode_support(bool full_ok, bool wide_ok);
  // The machine forces full screen (the menu's first opening tells the player).
  bool full_screen_forced() const { return forced_full_; }
  void set_full_screen_forced(bool on) { forced_full_ = on; }
  double gamma() const { return gamma_; }
  // Clamped to 0.5..1.5; a value that is not a number is refused with a warning.
  bool set_gamma(double g);
  bool performance_mode() const { return performance_; }
  void set_performance_mode(bool on) { performance_ = on; }
  double frame_rate() const;
  // The level's pause: the level layer's animations and timers hold while it is on; every
  // restart of the game logic begins with it off.
  bool level_paused() const { return paused_; }
  void set_level_paused(bool on) { paused_ = on; }
  void quit() { quit_ = true; }
  bool quit_requested() const { return quit_; }
  // Frees the graphics memory of what is not drawn now and empties the resource cache (the
  // guide and the map ask for it when they close). Headless: counted and logged.
  void release_graphics(const std::string& who);
  int graphics_releases() const { return releases_; }
  // Empties the cache of used resources alone (the on-device frame-rate readout asks for it
  // ten times a second, so it writes no log line). Headless: counted.
  void clear_resource_cache() { ++cache_clears_; }
  int resource_cache_clears() const { return cache_clears_; }

 private:
  Engine& engine_;
  int releases_ = 0;
  int cache_clears_ = 0;
  int w_, h_;
  bool wide_ = false, full_ = false, full_ok_ = true, wide_ok_ = true, forced_full_ = false;
  double gamma_ = 1;
  bool performance_ = false, paused_ = false, quit_ = false;
};

// The phone bridge answers as a desktop unless the platform is ios or android.
class Phone {
 public:
  explicit Phone(Engine& engine);
  bool in_devices() const;                  // ios or android
  // Device model: "desktop" on pc and mac, "iPhone" on ios and "Android" on android unless set.
  std::string device() const;
  void set_device(std::string model) { device_ = std::move(model); }
  bool is_tablet() const;                   // an iPad
  bool is_iphone_x() const;                 // ios and the model "iPhone X"
  std::string build_version() const { return build_; }
  std::string language() const { return language_; }
  void set_language(std::string l) { language_ = std::move(l); }
  bool multitouch() const { return multitouch_; }
  void set_multitouch(bool on) { multitouch_ = on; }
  // Drag mode: on lets the phone start drags; puzzles with their own drag rules switch it off.
  bool drag_mode() const { return drag_mode_; }
  void set_drag_mode(bool on) { drag_mode_ = on; }
  bool keep_awake() const { return keep_awake_; }
  void set_keep_awake(bool on) { keep_awake_ = on; }
  // Usage events by number, recorded for tests and the terminal. Arguments that are not a list
  // are wrapped in one; a number below 1 is refused with a warning.
  bool usage_event(int number, const Json& args = Json::array());
  const std::vector<std::pair<int, Json>>& usage_events() const { return usage_; }
  // Personal-data consent.
  bool consent_given() const { return consent_; }
  void set_consent(bool on) { consent_ = on; }
  // What the bridge holds about the player, as a text.
  std::string personal_data() const;
  // Forgets the usage events collected since the last deletion (the consent is the caller's).
  void delete_personal_data();
  // Pages: "terms", "support", "privacy", "moregames"; anything else is refused with a warning.
  bool open_link(const std::string& what);
  const std::vector<std::string>& links() const { return links_; }
  // Rating, feedback, the performance warning and the application exit, in order of asking.
  void request_rating() { requests_.push_back("rate"); }
  void request_feedback() { requests_.push_back("feedback"); }
  void show_performance_warning() { requests_.push_back("performance_warning"); }
  const std::vector<std::string>& requests() const { return requests_; }
  bool performance_warning() const;  // shown at least once
  bool may_start() const { return may_start_; }
  void set_may_start(bool on) { may_start_ = on; }
  // The expansion-file service (Android): "ready", "download" or "error" (any other text is
  // passed on as it is; the game treats it as ready).
  std::string expansion_state() const { return expansion_; }
  void set_expansion_state(std::string s) { expansion_ = std::move(s); }
  // Ends the application (the engine's quit).
  void exit_app();

 private:
  Engine& engine_;
  std::string device_;
  std::string build_ = "1";
  std::string language_ = "en";
  bool multitouch_ = true;
  bool drag_mode_ = true;
  bool keep_awake_ = false;
  std::vector<std::pair<int, Json>> usage_;
  std::size_t usage_kept_ = 0;  // usage events since the last deletion
  bool consent_ = false;
  std::vector<std::string> links_;
  std::vector<std::string> requests_;
  bool may_start_ = true;
  std::string expansion_ = "ready";
};

class Developer {
 public:
  explicit Developer(Engine& engine);
  bool cheater() const;
  bool editor() const;
  // Test mode runs the clock at the test speed; off, at speed 1.
  bool test_mode() const { return test_mode_; }
  void set_test_mode(bool on);
  double test_speed() const { return test_speed_; }
  // 0 is "as fast as the machine allows"; false (with a warning) for a negative or not finite speed.
  bool set_test_speed(double s);
  // Synthetic input, delivered as the player's would be (field coordinates).
  void synthetic_press(Point field);
  void synthetic_release(Point field);
  void synthetic_move(Point field);
  void synthetic_click(Point field);  // press and release
  // A key press with its virtual-key code and no modifier held (keys.hpp: key_press).
  void synthetic_key(int code);
  // Typed characters: msg::TextInput {text}.
  void synthetic_text(const std::string& text);
  // Renders the scene to a PNG now and reports it with msg::ScreenshotSaved {file}; false
  // (with a warning, no report) when the file cannot be written. The report goes out at the
  // start of the next engine step, or before the next pointer event when that comes first,
  // so it always precedes the click that follows the picture (a key press does not bring it
  // forward). Reports go out in the order the pictures were taken. A failed write leaves what
  // stood at the path; the reason goes to `error`. The data folder's own files are refused, at
  // their place with `..` and links resolved: directly in the data folder only a new name the
  // game does not use is taken, and nothing in its folders.
  bool screenshot(const std::string& file, std::string* error = nullptr);
  // The same under a name the engine chooses: "screenshot_<n>.png" in the folder
  // "screenshots" of the data directory (made owner-only), n one above the highest number
  // found there, with `report` written beside it as "screenshot_<n>.txt". The report message
  // is {file, report} with both paths. Answers the picture's path; empty (with a warning,
  // nothing left behind, no report) when either file cannot be written.
  std::string screenshot_with_report(const std::string& report);
  static constexpr const char* kScreenshotFolder = "screenshots";
  // Sends the reports of pictures taken so far (the engine calls it; see screenshot).
  void deliver_screenshot_reports() {
    if (!reports_.empty()) deliver_reports();  // asked at every step
  }
  std::size_t pending_screenshot_reports() const { return reports_.size(); }
  // The debug-log output.
  void debug_log(const std::string& line);
  // The hint button's idle video that every level start registers.
  void register_hint_video(const std::string& object) { hint_video_ = object; }
  const std::string& hint_video() const { return hint_video_; }

 private:
  Engine& engine_;
  bool test_mode_ = false;
  double test_speed_ = 1;
  std::string hint_video_;
  std::vector<Json> reports_;  // screenshot reports not yet sent
  int next_screenshot_ = 0;    // 0: not yet read from the folder
  void deliver_reports();
};

}  // namespace engine
