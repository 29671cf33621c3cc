/*
 * Holds the engine's smaller services: string tables, configuration values, cursors, the display
 * model, the phone bridge and the developer tools. Each keeps a reference to the Engine and
 * reaches layouts, log, clock, input and message bus through it. Bad input is mostly refused with
 * a warning in the log and a false or fallback result, leaving the earlier state in place. Changes
 * that game code must hear about go out as messages through one guarded helper. Finished
 * screenshots are the exception: they are queued, and sent only when deliver_reports runs.
 */
#include "engine/services.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/engine.hpp"
#include "engine/input.hpp"
#include "engine/keys.hpp"
#include "engine/layout.hpp"
#include "engine/screenshot.hpp"

namespace engine {

namespace {
// Strips spaces and tabs only, so line breaks stay. Text made only of those gives an empty string,
// which callers test for.
std::string trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return "";
  const auto e = s.find_last_not_of(" \t");
  return s.substr(b, e - b + 1);
}

// Engine messages are callbacks into game code: each goes through the callback boundary.
void send_message(Engine& engine, const char* id, Json payload) {
  engine.guard([&] { engine.bus().send(id, payload); }, id);
}
}  // namespace

// --- strings ----------------------------------------------------------------------------------

Strings::Strings(Engine& engine) : engine_(engine) {}

// Parses a table file once and merges its texts into the shared map on every call. Loading a table
// again therefore puts its texts back over those that later tables or set() wrote under the same
// ids.
bool Strings::load_table(const std::string& path) {
  const std::string full = engine_.layouts().resolve(path + ".json");
  if (full.empty()) return false;  // refused, with a warning
  // The cache key is the resolved path, so two spellings that resolve to one file share a single
  // parse. Failures are not cached: the next call reads the file again.
  auto it = files_.find(full);
  if (it == files_.end()) {
    auto doc = engine_.layouts().read_json(path + ".json", "string table");
    if (!doc) return false;
    if (!doc->is_object()) {
      engine_.log().warning("string table '" + path + "' is damaged: expected an object of id -> text");
      return false;
    }
    Table table;
    for (const auto& [id, text] : doc->items()) {
      if (text.is_string()) table.texts.emplace_back(id, text.get<std::string>());
      else table.ignored.push_back(id);
    }
    it = files_.emplace(full, std::move(table)).first;
  }
  // The ignored ids are kept with the cached table so that the warnings come on each load, not
  // just on the one that parsed the file.
  for (const auto& id : it->second.ignored)
    engine_.log().warning("string table '" + path + "': ignored '" + id + "', whose text is not a string");
  for (const auto& [id, text] : it->second.texts) texts_.insert_or_assign(id, text);
  // Each path is listed once, in the order of first loading; a repeated load does not move it.
  if (std::find(tables_.begin(), tables_.end(), path) == tables_.end()) tables_.push_back(path);
  return true;
}

// An unknown id comes back as its own text, so a missing string shows up on screen as its id. Use
// has() to tell the two cases apart.
std::string Strings::get(const std::string& id) const {
  auto it = texts_.find(id);
  return it == texts_.end() ? id : it->second;
}

bool Strings::has(const std::string& id) const { return texts_.find(id) != texts_.end(); }

void Strings::set(const std::string& id, const std::string& text) { texts_[id] = text; }

// --- configuration ----------------------------------------------------------------------------

Config::Config(Engine& engine) : engine_(engine) {}

// The old file values go first, so a missing or damaged file leaves none behind. Values made with
// set() or set_from_text() live in a separate map and survive a reload.
void Config::load_defaults() {
  file_.clear();
  auto doc = engine_.layouts().read_json(kFile, "configuration");
  if (!doc) return;
  if (!doc->is_object()) {
    engine_.log().warning(std::string("configuration '") + kFile + "' is damaged: expected an object of key -> value");
    return;
  }
  for (const auto& [key, value] : doc->items()) file_[key] = value;
}

// Values set at run time win over those from the file, and a key in neither gives null. A null
// that was set explicitly also hides the file's value, and number() and text() then return their
// fallback.
Json Config::get(const std::string& key) const {
  if (auto it = values_.find(key); it != values_.end()) return it->second;
  if (auto it = file_.find(key); it != file_.end()) return it->second;
  return Json();
}

// Accepts a JSON number or text that is a number as a whole: " 1.5 " gives 1.5, while "12px" is
// refused because parsing stops before the end. A missing key gives the fallback silently; an
// unusable value gives it with a warning.
double Config::number(const std::string& key, double fallback) const {
  const Json v = get(key);
  if (v.is_null()) return fallback;
  if (v.is_number()) return v.get<double>();
  if (v.is_string()) {
    const std::string s = trim(v.get<std::string>());
    char* end = nullptr;
    const double d = std::strtod(s.c_str(), &end);
    // The empty check is needed because strtod on empty text stops at its start, which is also its
    // end, and would pass as 0. The finite check refuses "inf", "nan" and overflow such as
    // "1e999".
    if (!s.empty() && end == s.c_str() + s.size() && std::isfinite(d)) return d;
  }
  engine_.log().warning("configuration '" + key + "' is not a number: " + v.dump());
  return fallback;
}

// Values that are not strings come back as their JSON text, so true gives "true" and a list gives
// its bracketed form.
std::string Config::text(const std::string& key, const std::string& fallback) const {
  const Json v = get(key);
  if (v.is_null()) return fallback;
  if (v.is_string()) return v.get<std::string>();
  return v.dump();
}

bool Config::set(const std::string& key, const Json& value) {
  if (key.empty()) {
    engine_.log().warning("configuration: refused a value without a key");
    return false;
  }
  values_[key] = value;
  return true;
}

// Splits at the first '=', so "a=b=c" sets a to "b=c". The key is trimmed but the value is not. A
// value that parses as JSON keeps its type: "x=5" stores a number, "x=five" a string.
bool Config::set_from_text(const std::string& assignment) {
  const auto eq = assignment.find('=');
  // A missing '=' is turned into an empty key, so the check below also keeps eq + 1 from being
  // computed on npos.
  const std::string key = eq == std::string::npos ? "" : trim(assignment.substr(0, eq));
  if (key.empty()) {
    engine_.log().warning("configuration: refused '" + assignment + "', expected KEY=VALUE");
    return false;
  }
  const std::string text = assignment.substr(eq + 1);
  Json value = parse_json(text);  // too deep counts as text, like any non-JSON value
  if (value.is_discarded()) value = text;
  values_[key] = std::move(value);
  return true;
}

// --- cursors ----------------------------------------------------------------------------------

Cursors::Cursors(Engine& engine) : engine_(engine) {}

// The id is the index in load order, starting at 0. Loading the same picture twice gives two ids.
int Cursors::load(const std::string& picture, int system_cursor) {
  loaded_.push_back({picture, system_cursor});
  return count() - 1;
}

bool Cursors::set(int id) {
  if (id < 0 || id >= count()) {
    engine_.log().warning("cursor " + std::to_string(id) + " is not loaded (" + std::to_string(count()) + " loaded)");
    return false;
  }
  current_ = id;
  return true;
}

// Ids handed out earlier are void after this, since the next load starts again at 0.
void Cursors::clear() {
  loaded_.clear();
  current_ = 0;
}

// --- display ----------------------------------------------------------------------------------

Display::Display(Engine& engine)
    : engine_(engine), w_(engine.options().screen_w), h_(engine.options().screen_h) {
  // Both sides must be at least 1 before anything is computed: the scale divides by the field
  // size, and app_size() then divides by the scale.
  if (w_ < 1 || h_ < 1) {
    engine_.log().warning("screen size " + std::to_string(w_) + "x" + std::to_string(h_) + " refused; using 1024x768");
    w_ = 1024;
    h_ = 768;
  }
  // Wide means broader than 4:3, compared by cross-multiplying to stay in whole numbers. 1920x1080
  // gives 5760 > 4320, so wide; 1024x768 gives 3072 on both sides, so not wide. The long long
  // keeps huge sizes from overflowing.
  wide_ = static_cast<long long>(w_) * 3 > static_cast<long long>(h_) * 4;
}

std::string Display::platform() const { return engine_.options().platform; }

Point Display::screen_size() const { return {static_cast<double>(w_), static_cast<double>(h_)}; }

// The smaller ratio wins, so the whole field fits on the screen and any spare room is left along
// one axis.
double Display::interface_scale() const { return std::min(w_ / kFieldW, h_ / kFieldH); }

// Size of the playable area in field units. In wide mode it is the whole screen divided by the
// scale, so one side equals the field's and the other is at least as long.
Point Display::app_size() const {
  if (!wide_) return {kFieldW, kFieldH};
  const double s = interface_scale();
  return {w_ / s, h_ / s};
}

// Centres the area on the field. In wide mode the spare room is split evenly, so the origin is
// zero or negative on the longer axis.
Rect Display::visible_field() const {
  const Point a = app_size();
  return {(kFieldW - a.x) / 2, (kFieldH - a.y) / 2, a.x, a.y};
}

// The whole screen in field units whatever the mode; outside wide mode it can reach past
// visible_field() on both sides of one axis.
Rect Display::screen_field() const {
  const double s = interface_scale();
  return {(kFieldW - w_ / s) / 2, (kFieldH - h_ / s) / 2, w_ / s, h_ / s};
}

Point Display::interface_size() const {
  const double s = interface_scale();
  return {kFieldW * s, kFieldH * s};
}

bool Display::set_screen_size(int w, int h) {
  if (w < 1 || h < 1) {
    engine_.log().warning("screen size " + std::to_string(w) + "x" + std::to_string(h) + " refused");
    return false;
  }
  w_ = w;
  h_ = h;
  send_message(engine_, msg::ScreenSizeChanged, Json{{"w", w}, {"h", h}});
  return true;
}

// The message goes out even when the mode is not supported, and its flag tells whether the switch
// was accepted, not whether the mode is now on. The return value says the same.
bool Display::set_wide_screen(bool on) {
  if (wide_ok_) wide_ = on;
  send_message(engine_, msg::ScreenModeToggled, Json{{"fullscreen", false}, {"widescreen", wide_ok_}});
  return wide_ok_;
}

bool Display::set_full_screen(bool on) {
  if (full_ok_) full_ = on;
  send_message(engine_, msg::ScreenModeToggled, Json{{"fullscreen", full_ok_}, {"widescreen", false}});
  return full_ok_;
}

// Governs later switches only; a mode that is already on stays on.
void Display::set_mode_support(bool full_ok, bool wide_ok) {
  full_ok_ = full_ok;
  wide_ok_ = wide_ok;
}

void Display::release_graphics(const std::string& who) {
  ++releases_;
  engine_.log().debug("display: graphics and the resource cache released for " + (who.empty() ? std::string("?") : who));
}

// Values outside 0.5 to 1.5 are clamped and still count as success: 2.0 becomes 1.5. Not-a-number
// has to be refused first, because clamp would let it through.
bool Display::set_gamma(double g) {
  if (!std::isfinite(g)) {
    engine_.log().warning("gamma: refused a value that is not a number");
    return false;
  }
  gamma_ = std::clamp(g, 0.5, 1.5);
  return true;
}

double Display::frame_rate() const { return 1.0 / engine_.clock().step(); }

// --- phone bridge -----------------------------------------------------------------------------

Phone::Phone(Engine& engine) : engine_(engine) {}

bool Phone::in_devices() const {
  const std::string p = engine_.options().platform;
  return p == "ios" || p == "android";
}

// A device name that has been set wins over the one derived from the platform, and is_tablet() and
// is_iphone_x() build on the result.
std::string Phone::device() const {
  if (!device_.empty()) return device_;
  const std::string p = engine_.options().platform;
  if (p == "ios") return "iPhone";
  if (p == "android") return "Android";
  return "desktop";
}

// rfind with start position 0 is a prefix test, so longer names that begin with "iPad" count too.
bool Phone::is_tablet() const { return device().rfind("iPad", 0) == 0; }

bool Phone::is_iphone_x() const { return engine_.options().platform == "ios" && device() == "iPhone X"; }

bool Phone::usage_event(int number, const Json& args) {
  if (number < 1) {
    engine_.log().warning("usage event " + std::to_string(number) + " refused");
    return false;
  }
  // Arguments are always stored as a list; a single value is wrapped, so 5 becomes [5].
  usage_.emplace_back(number, args.is_array() ? args : Json::array({args}));
  ++usage_kept_;
  return true;
}

std::string Phone::personal_data() const {
  return "device: " + device() + "; language: " + language_ + "; consent: " + (consent_ ? "given" : "not given") +
         "; usage events: " + std::to_string(usage_kept_);
}

void Phone::delete_personal_data() { usage_kept_ = 0; }

bool Phone::open_link(const std::string& what) {
  if (what != "terms" && what != "support" && what != "privacy" && what != "moregames") {
    engine_.log().warning("phone: no page '" + what + "'");
    return false;
  }
  links_.push_back(what);
  return true;
}

bool Phone::performance_warning() const {
  return std::find(requests_.begin(), requests_.end(), "performance_warning") != requests_.end();
}

void Phone::exit_app() {
  requests_.push_back("exit");
  engine_.display().quit();
}

// --- developer services -----------------------------------------------------------------------

Developer::Developer(Engine& engine) : engine_(engine) {}

bool Developer::cheater() const { return engine_.options().cheater; }
bool Developer::editor() const { return engine_.options().editor; }

// Leaving test mode returns the clock to speed 1 but keeps test_speed_ for the next time.
void Developer::set_test_mode(bool on) {
  test_mode_ = on;
  engine_.clock().set_speed(on ? test_speed_ : 1);
}

// Zero is accepted. The speed is remembered at once but reaches the clock only while test mode is
// on.
bool Developer::set_test_speed(double s) {
  if (!std::isfinite(s) || s < 0) {
    engine_.log().warning("test speed " + std::to_string(s) + " refused");
    return false;
  }
  test_speed_ = s;
  if (test_mode_) engine_.clock().set_speed(s);
  return true;
}

void Developer::synthetic_press(Point field) { engine_.input().press(field); }
void Developer::synthetic_release(Point field) { engine_.input().release(field); }
void Developer::synthetic_move(Point field) { engine_.input().move(field); }

void Developer::synthetic_click(Point field) {
  engine_.input().press(field);
  engine_.input().release(field);
}

std::optional<int> key_code(const Json& value) { return to_whole(value, 0, 255); }

// Gives nothing when the payload is not an object, has no "code", or holds a code that key_code()
// refuses, so a caller needs just one check.
std::optional<int> message_key_code(const Json& payload) {
  if (!payload.is_object()) return std::nullopt;
  const auto it = payload.find("code");
  return it == payload.end() ? std::nullopt : key_code(*it);
}

// Sends exactly one message: the cheat panel key is tested first and never arrives as an ordinary
// key.
void key_press(Engine& engine, int code, KeyModifiers mods) {
  if (is_cheat_panel_key(code, mods)) {
    send_message(engine, msg::CheatPanel, Json::object());
    return;
  }
  send_message(engine, msg::CheatKey, Json{{"code", code}, {"alt", mods.alt}, {"ctrl", mods.ctrl}, {"shift", mods.shift}});
}

// Takes the same path as key_press() with its default modifiers, so a synthetic key can open the
// cheat panel as well.
void Developer::synthetic_key(int code) { key_press(engine_, code); }

void Developer::synthetic_text(const std::string& text) { send_message(engine_, msg::TextInput, Json{{"text", text}}); }

namespace {
// Why a picture may not go to `file`: the game's data folder (its folders resolved, `..` and links
// included) keeps its own files there. Directly in the data folder only a new name the game does
// not use is free; its folders (profiles, documents, ...) take nothing. Empty when it may go.
std::string data_folder_refusal(const std::string& data_dir, const std::string& file) {
  namespace fs = std::filesystem;
  if (data_dir.empty()) return "";
  const fs::path target(file);
  const fs::path name = target.filename();
  std::error_code ec;
  // canonical() needs an existing folder and resolves links and "..", which makes the comparison
  // below one of real locations. A bare file name has an empty parent and is taken as the current
  // folder.
  const fs::path folder = fs::canonical(target.parent_path().empty() ? fs::path(".") : target.parent_path(), ec);
  if (ec || name.empty() || name == "." || name == "..") return "";  // no file there: the write says why
  const fs::path data = fs::canonical(data_dir, ec);
  if (ec) return "";
  // With the data folder at /g/data, a target in /g/data/profiles gives "profiles", one in /g/pics
  // gives "../pics", and one directly in the data folder gives ".".
  const fs::path inside = folder.lexically_relative(data);
  if (inside.empty() || *inside.begin() == "..") return "";  // outside the data folder
  if (inside != ".") return "it lies in a folder of the game's data folder '" + data_dir + "'";
  // These names are refused even while no such file exists yet.
  static constexpr const char* kOwn[] = {"lock", "profiles.json", "settings.json", "profiles", "documents",
                                         "screensaver", Developer::kScreenshotFolder};
  struct stat st {};
  const bool own = std::any_of(std::begin(kOwn), std::end(kOwn), [&](const char* n) { return name == n; });
  // lstat looks at the link itself, so a link whose target is missing still counts as an existing
  // file.
  if (own || ::lstat((folder / name).c_str(), &st) == 0)
    return "it would replace a file of the game's data folder '" + data_dir + "'";
  return "";
}
}  // namespace

bool Developer::screenshot(const std::string& file, std::string* error) {
  std::string why = "no file name";
  if (!file.empty()) why = data_folder_refusal(engine_.data_dir(), file);
  // The order matters: rendering starts only once there is a name and no refusal, and it fills in
  // the reason itself if it fails.
  if (file.empty() || !why.empty() || !render_png(engine_.scene(), file, 1024, 768, &why, &engine_.strings())) {
    engine_.log().warning(file.empty() ? "screenshot: " + why : "screenshot: cannot write '" + file + "': " + why);
    if (error) *error = why;
    return false;
  }
  reports_.push_back(Json{{"file", file}});
  return true;
}

namespace {
// The number in "screenshot_<n>.png" or ".txt"; 0 for any other name.
int screenshot_number(const std::string& name) {
  static constexpr std::string_view kPrefix = "screenshot_";
  // The prefix has 11 characters and the extension 4, so a name needs at least 16 to hold a digit.
  if (name.size() <= kPrefix.size() + 4 || name.compare(0, kPrefix.size(), kPrefix) != 0) return 0;
  const std::string ext = name.substr(name.size() - 4);
  if (ext != ".png" && ext != ".txt") return 0;
  const std::string digits = name.substr(kPrefix.size(), name.size() - kPrefix.size() - 4);
  // At most nine digits, so that stoi cannot overflow an int. "screenshot_0041.png" gives 41.
  if (digits.empty() || digits.size() > 9 || !std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c) != 0; })) return 0;
  return std::stoi(digits);
}
}  // namespace

// Writes a picture and a text file under one number and returns the picture's path, or an empty
// string on failure. A report is queued only when both files are complete.
std::string Developer::screenshot_with_report(const std::string& report) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::path(engine_.data_dir()) / kScreenshotFolder;
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    engine_.log().warning("screenshot: cannot make the folder '" + folder.string() + "'");
    return "";
  }
  std::error_code ec;
  // Zero means the folder has not been scanned yet. The scan continues after the highest number
  // found: with 0041 present the next is 42. Later calls just count on.
  if (next_screenshot_ == 0) {
    next_screenshot_ = 1;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
      next_screenshot_ = std::max(next_screenshot_, screenshot_number(it->path().filename().string()) + 1);
  }
  std::string stem;
  do {  // never over a picture or report already there
    std::string n = std::to_string(next_screenshot_++);
    // Pads to four digits, so 42 becomes "0042"; longer numbers stay as they are.
    if (n.size() < 4) n.insert(0, 4 - n.size(), '0');
    stem = (folder / ("screenshot_" + n)).string();
  } while (fs::exists(stem + ".png", ec) || fs::exists(stem + ".txt", ec));
  const std::string picture = stem + ".png", text = stem + ".txt";
  if (std::string why; !render_png(engine_.scene(), picture, 1024, 768, &why, &engine_.strings())) {
    engine_.log().warning("screenshot: cannot write '" + picture + "': " + why);
    return "";
  }
  std::ofstream out(text, std::ios::binary);
  out << report;
  // Closed before the check because buffered text may fail only when it is flushed.
  out.close();
  if (!out) {
    engine_.log().warning("screenshot: cannot write '" + text + "'");
    // Both files go, so that no picture is left without its report.
    fs::remove(picture, ec);
    fs::remove(text, ec);
    return "";
  }
  reports_.push_back(Json{{"file", picture}, {"report", text}});
  return picture;
}

void Developer::deliver_reports() {
  // Taken out first: a receiver that takes another picture has it reported next time.
  std::vector<Json> due;
  due.swap(reports_);
  for (const Json& r : due) send_message(engine_, msg::ScreenshotSaved, r);
}

void Developer::debug_log(const std::string& line) { engine_.log().debug(line); }

}  // namespace engine
