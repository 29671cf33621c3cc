#pragma once
// The headless engine: one object that owns the clock, the scene and every platform service,
// and runs the game logic's callbacks one at a time.
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/bus.hpp"
#include "engine/clock.hpp"
#include "engine/log.hpp"
#include "engine/module.hpp"
#include "engine/scene.hpp"
#include "engine/value.hpp"

namespace engine {

class Input;
class Animator;
class Timers;
class Transporter;
class Sound;
class Video;
class Particles;
class Strings;
class Config;
class Cursors;
class Display;
class Phone;
class Developer;
class Profiles;
class Layouts;
class Zoom;
class TextFields;

// The folder that holds assets/ in this build (the source tree). Kept out of the headers, so that
// no other object depends on where the tree lies.
std::string default_asset_root();

struct EngineOptions {
  std::string asset_root = default_asset_root();       // the folder that holds assets/
  // Further folders searched before asset_root (test fixtures that add their own chapter data).
  std::vector<std::string> extra_asset_roots;
  std::string data_dir;                                // profiles and settings; empty = user data home
  std::string platform = "pc";                         // pc, mac, ios, android
  int screen_w = 1024;
  int screen_h = 768;
  bool cheater = false;
  bool editor = false;
  // Where the game logic starts: the module at this path and its "Start" operation.
  std::string entry_module = "assets/shared/mod_common";
  // The game's loading widget that the loading screen runs: loaded into the loading layer and
  // given its Init at boot (when a module of that path is registered), kept across restarts.
  std::string loading_module = "assets/shared/interface/int_loading";
  // "KEY=VALUE" configuration overrides, applied over the defaults when booting.
  std::vector<std::string> config_overrides;
  // Profile and settings writes go to a writer thread instead of waiting on the disk in the
  // step (the executable turns it on; off, every save has landed when it returns).
  bool write_behind = false;
  // A level switch asked for in a callback or between steps leaves the stages of its start
  // (Engine::continue_start) to the steps after it, behind the loading screen (the executable
  // turns it on; off, the tests' default, the start runs them all before it ends).
  bool start_in_steps = false;
};

// The keys of the engine settings in the settings file (volumes: channel name -> 0..1).
namespace settings_key {
inline constexpr const char* kGamma = "gamma";
inline constexpr const char* kVolumes = "volumes";
inline constexpr const char* kFullScreen = "fullscreen";
inline constexpr const char* kWideScreen = "widescreen";
inline constexpr const char* kSystemCursor = "system_cursor";
inline constexpr const char* kPerformanceMode = "performance_mode";
}  // namespace settings_key

// A level and its parameter for the deferred restart. The parameter is none, "game" or a number.
struct StartRequest {
  std::string level;
  Json param;
  std::function<void()> before;
};

class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  const EngineOptions& options() const { return options_; }
  // The data directory in use: options().data_dir, or the user's data home when that is empty.
  std::string data_dir() const;

  Log& log() { return log_; }
  Clock& clock() { return clock_; }
  Scene& scene() { return scene_; }
  Bus& bus() { return bus_; }
  ModuleRegistry& modules() { return modules_; }
  Input& input() { return *input_; }
  Animator& anim() { return *anim_; }
  Timers& timers() { return *timers_; }
  Transporter& transporter() { return *transporter_; }
  Sound& sound() { return *sound_; }
  Video& video() { return *video_; }
  Particles& particles() { return *particles_; }
  Strings& strings() { return *strings_; }
  Config& config() { return *config_; }
  Cursors& cursors() { return *cursors_; }
  Display& display() { return *display_; }
  Phone& phone() { return *phone_; }
  Developer& dev() { return *dev_; }
  Profiles& profiles() { return *profiles_; }
  Layouts& layouts() { return *layouts_; }
  Zoom& zoom() { return *zoom_; }
  TextFields& text_fields() { return *text_fields_; }

  // The first start: loads the entry module and calls its Start with no arguments.
  void boot();
  // Asks for the game logic to restart with a level and parameter once the current callback
  // returns. The restart clears the clock, animations, timers, flights and videos, silences every
  // sound, lifts the level pause, drops the level-lifetime bus subscriptions and empties the scene
  // down to its roots (objects hung directly under `root` and the loading layer's content stay,
  // as the cheat panel and the loading widget do), then loads the entry module again and calls
  // its Start with the level and parameter. Only "menu" and "level1" to "level4" are accepted, with a parameter that is
  // none, "game" or a number; anything else is refused with a warning (false).
  // `before` runs once the outermost callback has returned, just before the old level is torn
  // down (the level switch saves the profiles there, after everything its caller wrote).
  bool request_restart(const std::string& level, const Json& param = Json(), std::function<void()> before = {});
  // Whether request_restart would take that level and parameter.
  static bool restart_accepted(const std::string& level, const Json& param);
  bool restart_pending() const { return pending_restart_.has_value(); }
  // The stages of a switch's start wait for the next steps (start_in_steps). Callbacks, input
  // and messages from outside a callback are dropped meanwhile.
  bool restart_waiting() const { return staging_; }
  // Runs at once the stages a switch's start has left to the steps, then what follows them (the
  // command interpreter before a command that acts on the game; closing).
  void finish_restart();

  // Work of a level's start that may run in a later step: queued by the level's Start or by a
  // stage, and run after it, in order; what a stage queues runs before the stages queued earlier,
  // as a nested call would, so a start cut into stages makes the same calls in the same order as
  // one that calls them in place, as long as the code after a queued stage does not rely on it.
  // With start_in_steps, a switch runs the stages in the steps after its start: in each, one at
  // least, and the next only while one as long as the longest the step has run would end within
  // kStageBudget of wall time; those steps run no other game code and leave the clock and the
  // loading screen as they are, and the last one finishes the step that asked for the switch.
  // Otherwise the start runs them all before it ends. Outside a start, the work runs at once.
  static constexpr std::chrono::milliseconds kStageBudget{4};
  void continue_start(std::function<void()> stage);
  int starts() const { return starts_; }
  // The level and parameter of the running start (level empty on the first start).
  const StartRequest& current_start() const { return current_start_; }

  // Advances the virtual clock by `seconds` in fixed steps, running everything that falls due.
  void advance(double seconds);
  // Runs one step.
  void step();

  // The callback boundary: runs fn, turns an exception into the script-error message, and
  // performs a restart asked for inside it once the outermost callback has returned.
  void guard(const std::function<void()>& fn, std::string_view where = "callback");

  // Runs a call written as text through the registry; unknown modules or functions and text
  // that does not parse are logged and ignored. Answers the call's result (null otherwise).
  Json run_text_call(std::string_view text);

  // Loads a module by asset path: first its layout "<path>.json" when there is one (under the
  // level layer unless the layout names another parent), then the module itself. Does not call
  // Init. Null, with a warning, for an unknown path.
  Module* load_module(const std::string& path);

  // The engine settings: apply_settings sets gamma, volumes, screen modes, system cursor and
  // performance mode from the stored settings (boot does it after opening the data directory;
  // values out of range are clamped, values of the wrong kind keep the default with a warning);
  // save_settings writes the live values into the stored settings and saves the file.
  void apply_settings();
  bool save_settings();

  // Closing: sends the application-closing message, then saves the profiles (through the
  // game's save rule) and the settings' live values.
  void close();
  bool closed() const { return closed_; }
  bool quit_requested() const;

  // State the engine keeps for the game's requests. The loading layer is shown while the
  // loading screen is. The pinch-zoom request allows or forbids the zoom of the level's view
  // and the zoom-reset request puts it back (zoom()).
  bool loading_screen_visible() const { return loading_screen_; }
  bool pinch_zoom() const;

 private:
  void start(const std::optional<StartRequest>& request);
  void show_loading_screen(bool on);
  // Runs the requested switches: hook, teardown, start. With stage_in_steps, the stages of the
  // start it makes are left to the next steps.
  void perform_restart(bool stage_in_steps = false);
  // After the stages of a start made in steps: the restart it asked for, or the loading screen goes.
  void end_staging(bool in_steps);
  void tear_down();
  // A switch asked for at the outermost level: made at once, its start's stages left to the
  // steps with start_in_steps.
  void restart_or_wait();
  // Runs the start's stages in order (each a callback of the start, a throw reported as one) until
  // none is left (true) or, with a deadline, one at least and until one as long would end past it.
  bool run_start_stages(std::optional<std::chrono::steady_clock::time_point> deadline = std::nullopt);
  // The rest of the step that asked for a switch whose stages ran in steps, for the new level.
  void finish_asking_step();
  // The work of a step from one of its phases on: the callbacks due up to t, then animations,
  // timers, flights, sounds and videos advanced by dt. A switch whose stages are left to the
  // steps keeps the rest of the step for after them.
  void run_phases(int from, double t, double dt);

  EngineOptions options_;
  Log log_;
  Clock clock_;
  Scene scene_;
  Bus bus_;
  ModuleRegistry modules_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<Animator> anim_;
  std::unique_ptr<Timers> timers_;
  std::unique_ptr<Transporter> transporter_;
  std::unique_ptr<Sound> sound_;
  std::unique_ptr<Video> video_;
  std::unique_ptr<Particles> particles_;
  std::unique_ptr<Strings> strings_;
  std::unique_ptr<Config> config_;
  std::unique_ptr<Cursors> cursors_;
  std::unique_ptr<Display> display_;
  std::unique_ptr<Phone> phone_;
  std::unique_ptr<Developer> dev_;
  std::unique_ptr<Profiles> profiles_;
  std::unique_ptr<Layouts> layouts_;
  std::unique_ptr<Zoom> zoom_;
  std::unique_ptr<TextFields> text_fields_;

  std::optional<StartRequest> pending_restart_;
  struct Rest {
    int phase;
    double t, dt;
  };
  std::optional<Rest> rest_of_step_;  // the step that asked for a switch in steps, from its next phase
  // What every step hands the clock: how a due callback runs, and whether a switch now waits.
  std::function<void(const std::function<void()>&)> run_due_;
  std::function<bool()> switch_waits_;
  std::deque<std::function<void()>> start_stages_;
  std::size_t stage_insert_ = 0;  // where continue_start puts the next stage: after those the running one queued
  bool staging_ = false;          // the steps are running the stages of a start
  std::chrono::steady_clock::duration stage_longest_{};  // the longest stage of that start so far
  bool performing_ = false;  // perform_restart is running: its own loop takes a new request
  StartRequest current_start_;
  int depth_ = 0;  // nesting of guarded callbacks
  int starts_ = 0;
  bool closed_ = false;
  bool loading_screen_ = false;
  bool in_restart_ = false;
  bool in_start_ = false;  // the level's Start is running
  bool reporting_error_ = false;
};

}  // namespace engine
