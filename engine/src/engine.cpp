#include "engine/engine.hpp"

#include <cstdlib>
#include <filesystem>

#include "engine/animation.hpp"
#include "engine/input.hpp"
#include "engine/layout.hpp"
#include "engine/media.hpp"
#include "engine/profiles.hpp"
#include "engine/services.hpp"
#include "engine/text_input.hpp"
#include "engine/timers.hpp"
#include "engine/transporter.hpp"
#include "engine/zoom.hpp"

namespace engine {

namespace {
bool valid_level(const std::string& level) {
  return level == "menu" || level == "level1" || level == "level2" || level == "level3" || level == "level4";
}

// A start parameter is none, "game" or a number (also written as text, as the level switch does).
bool valid_param(const Json& p) {
  if (p.is_null() || p.is_number()) return true;
  if (!p.is_string()) return false;
  const std::string s = p.get<std::string>();
  const std::size_t digits = !s.empty() && s[0] == '-' ? 1 : 0;  // where the digits begin
  return s == "game" || (s.size() > digits && s.find_first_not_of("0123456789", digits) == std::string::npos);
}

// The engine's own calls into game code at a nesting `depth`; a throw is reported as a script error.
void reporting(Bus& bus, int& depth, const char* where, const std::function<void()>& fn) {
  ++depth;
  try {
    fn();
  } catch (const std::exception& e) {
    bus.send(msg::ScriptError, Json{{"error", e.what()}, {"where", where}});
  }
  --depth;
}

// A flag raised for as long as it lives, also when a throw ends its scope.
struct Raised {
  bool& flag;
  explicit Raised(bool& f) : flag(f) { flag = true; }
  ~Raised() { flag = false; }
};

std::string default_data_dir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/adventure";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/adventure";
  return (std::filesystem::temp_directory_path() / "adventure").string();
}
}  // namespace

Engine::Engine(EngineOptions options)
    : options_(std::move(options)), scene_(log_), modules_(log_) {
  run_due_ = [this](const std::function<void()>& fn) { guard(fn, "timer"); };
  switch_waits_ = [this] { return staging_; };
  input_ = std::make_unique<Input>(*this);
  anim_ = std::make_unique<Animator>(*this);
  timers_ = std::make_unique<Timers>(*this);
  transporter_ = std::make_unique<Transporter>(*this);
  sound_ = std::make_unique<Sound>(*this);
  video_ = std::make_unique<Video>(*this);
  particles_ = std::make_unique<Particles>(*this);
  strings_ = std::make_unique<Strings>(*this);
  config_ = std::make_unique<Config>(*this);
  cursors_ = std::make_unique<Cursors>(*this);
  display_ = std::make_unique<Display>(*this);
  phone_ = std::make_unique<Phone>(*this);
  dev_ = std::make_unique<Developer>(*this);
  profiles_ = std::make_unique<Profiles>(*this);
  layouts_ = std::make_unique<Layouts>(*this);
  zoom_ = std::make_unique<Zoom>(*this);
  text_fields_ = std::make_unique<TextFields>(*this);

  bus_.set_runner([this](const std::function<void()>& fn) { guard(fn, "message"); });
  // The engine answers the game's requests itself; these live as long as the engine.
  bus_.subscribe(msg::LoadingScreen, [this](const Json& p) {
    show_loading_screen(p.is_object() && p.value("visible", false));
    return Json();
  }, Lifetime::Engine);
  bus_.subscribe(msg::IsLevelLoading,
                 [this](const Json&) { return Json(in_restart_ || in_start_ || restart_pending()); },
                 Lifetime::Engine);
  bus_.subscribe(msg::PinchZoom, [this](const Json& p) { zoom_->set_enabled(p.is_object() && p.value("on", false)); return Json(); },
                 Lifetime::Engine);
  bus_.subscribe(msg::HoZoomReset, [this](const Json&) { zoom_->reset(); return Json(); }, Lifetime::Engine);
  bus_.subscribe(msg::LevelLoaded, [this](const Json&) { show_loading_screen(false); return Json(); }, Lifetime::Engine);
}

void Engine::show_loading_screen(bool on) {
  loading_screen_ = on;
  scene_.set_prop(Scene::kLoadingLayer, "visible", on);
}

Engine::~Engine() {
  if (profiles_) profiles_->wait_for_writes();  // every save lands before the data folder is let go
}

bool Engine::pinch_zoom() const { return zoom_->enabled(); }

std::string Engine::data_dir() const { return options_.data_dir.empty() ? default_data_dir() : options_.data_dir; }

void Engine::boot() {
  profiles_->open(data_dir());
  apply_settings();
  config_->load_defaults();
  for (const auto& assignment : options_.config_overrides) config_->set_from_text(assignment);  // warns itself
  // Phone-only paths can be tried on a desktop: the expansion-file state comes from the configuration.
  if (const Json state = config_->get("phone.expansion_state"); state.is_string())
    phone_->set_expansion_state(state.get<std::string>());
  guard([this] {
    const std::string& path = options_.loading_module;
    if (path.empty() || !modules_.has_factory(path)) return;
    if (Module* m = load_module(path)) m->Init();
  }, "loading screen");
  guard([this] {
    try {
      start(std::nullopt);
    } catch (...) {
      run_start_stages();  // what the start queued before the throw had run in place
      throw;
    }
    run_start_stages();
  }, "start");
}

Module* Engine::load_module(const std::string& path) {
  if (!modules_.has_factory(path)) {
    log_.warning("no module at '" + path + "'");
    return nullptr;
  }
  layouts_->load_if_present(path + ".json", Scene::kLevelLayer);
  return modules_.load(path);
}

void Engine::start(const std::optional<StartRequest>& request) {
  ++starts_;
  current_start_ = request.value_or(StartRequest{});
  Module* entry = load_module(options_.entry_module);
  if (!entry) {
    log_.warning("the game logic cannot start: no entry module");
    return;
  }
  stage_insert_ = 0;
  Args args;
  if (request) {
    args.push_back(request->level);
    args.push_back(request->param);
  }
  // The level loads until its Start returns: what the start places (a chapter load's items)
  // asks the engine and is put in place without animations.
  const Raised starting(in_start_);
  entry->call("Start", args);
}

void Engine::continue_start(std::function<void()> stage) {
  if (!in_start_) {
    stage();
    return;
  }
  start_stages_.insert(start_stages_.begin() + static_cast<std::ptrdiff_t>(stage_insert_++), std::move(stage));
}

bool Engine::run_start_stages(std::optional<std::chrono::steady_clock::time_point> deadline) {
  bool ran = false;
  // With a deadline, the next stage begins only if one as long as the longest of this start so far
  // (in this step or an earlier one) would end before it.
  while (!start_stages_.empty()) {
    const auto begin = std::chrono::steady_clock::now();
    if (deadline && ran && begin + stage_longest_ > *deadline) return false;
    std::function<void()> stage = std::move(start_stages_.front());
    start_stages_.pop_front();
    stage_insert_ = 0;
    ran = true;
    const bool was_starting = in_start_;
    in_start_ = true;
    reporting(bus_, depth_, "start", stage);
    in_start_ = was_starting;
    if (deadline) stage_longest_ = std::max(stage_longest_, std::chrono::steady_clock::now() - begin);
  }
  return true;
}

void Engine::end_staging(bool in_steps) {
  staging_ = false;
  // As after a start made in place: a restart it asked for is made now, or the screen shows the level.
  if (pending_restart_) perform_restart(in_steps);
  else show_loading_screen(false);
  if (!staging_) finish_asking_step();
}

bool Engine::restart_accepted(const std::string& level, const Json& param) {
  return valid_level(level) && valid_param(param);
}

bool Engine::request_restart(const std::string& level, const Json& param, std::function<void()> before) {
  if (!valid_level(level)) {
    log_.warning("restart refused: unknown level '" + level + "'");
    return false;
  }
  if (!valid_param(param)) {
    log_.warning("restart refused: bad parameter " + param.dump());
    return false;
  }
  // From outside a callback while a start's stages wait for their steps: that start ends first.
  if (depth_ == 0) finish_restart();
  pending_restart_ = StartRequest{level, param, std::move(before)};
  if (depth_ == 0) restart_or_wait();
  return true;
}

void Engine::restart_or_wait() {
  // In steps, a hook's own error report leaves the request to the restart's loop.
  if (!options_.start_in_steps || !performing_) perform_restart(options_.start_in_steps);
}

void Engine::finish_restart() {
  if (!staging_) return;
  run_start_stages();
  end_staging(false);
}

void Engine::finish_asking_step() {
  if (!rest_of_step_) return;  // asked for between steps: the next step is the new level's first
  const Rest rest = *rest_of_step_;
  rest_of_step_.reset();
  run_phases(rest.phase, rest.t, rest.dt);
}

void Engine::perform_restart(bool stage_in_steps) {
  const Raised performing(performing_);
  while (pending_restart_) {
    StartRequest req = std::move(*pending_restart_);
    pending_restart_.reset();
    if (req.before) {
      reporting(bus_, depth_, "restart", req.before);  // a callback too, but it starts no nested restart
      if (pending_restart_) continue;  // the hook asked for another level: that one wins
    }
    tear_down();
    reporting(bus_, depth_, "start", [&] { start(req); });
    if (stage_in_steps && !start_stages_.empty()) {
      staging_ = true;  // the next steps run them, then end_staging goes on from here
      stage_longest_ = {};
      return;
    }
    run_start_stages();
    // The new level has started: the loading screen goes, unless the start asked for another.
    if (!pending_restart_) show_loading_screen(false);
  }
}

void Engine::tear_down() {
  // The hook has saved; the next level's load reads that save from memory while it is written,
  // so the switch never waits for the disk. The next start writes its defaults into memory
  // before its own load.
  profiles_->drop_claim();
  in_restart_ = true;
  input_->reset();
  zoom_->reset();  // the level layer survives the restart: its view goes back first
  zoom_->clear();
  timers_->clear();
  transporter_->clear();
  video_->clear();
  sound_->clear();  // the new level's sound service starts from silence it knows about
  clock_.clear();
  scene_.clear();
  anim_->clear();  // after the scene's, which takes its objects' animations with them unadvanced
  bus_.drop_level_subscriptions();
  modules_.release_replaced();
  cursors_->clear();
  display_->set_level_paused(false);
  in_restart_ = false;
}

void Engine::guard(const std::function<void()>& fn, std::string_view where) {
  if (restart_waiting() && depth_ == 0) return;  // no game code runs while a level switch waits
  ++depth_;
  try {
    fn();
  } catch (const std::exception& e) {
    const Json fields{{"error", e.what()}, {"where", std::string(where)}};
    // An error inside the reporting of an error is only logged: no second report, no loop.
    if (reporting_error_ || bus_.subscribers(msg::ScriptError) == 0) {
      log_.debug("script error: " + fields.dump());
    } else {
      reporting_error_ = true;
      bus_.send(msg::ScriptError, fields);
      reporting_error_ = false;
    }
  } catch (...) {
    log_.debug("script error: unknown exception in " + std::string(where));
  }
  --depth_;
  if (depth_ == 0 && pending_restart_) restart_or_wait();
}

void Engine::step() {
  if (staging_) {  // the stages of a start made in an earlier step
    if (run_start_stages(std::chrono::steady_clock::now() + kStageBudget)) end_staging(true);
    return;
  }
  dev_->deliver_screenshot_reports();
  profiles_->report_writes();
  // The player is told once that progress cannot be saved, when the game can show it.
  if (profiles_->notice_due() && bus_.subscribers(msg::ProgressNotSaved) > 0 &&
      bus_.request(msg::ProgressNotSaved) == Json(true))
    profiles_->told();
  const double dt = clock_.step();
  run_phases(0, clock_.now() + dt, dt);
}

void Engine::run_phases(int from, double t, double dt) {
  // As a switch made at once would, a step whose phase leaves a switch's stages to the steps goes
  // on after them: the callbacks still due (the new level's), then the phases after that one.
  const auto waits = [&](int next) { return staging_ && (rest_of_step_ = Rest{next, t, dt}, true); };
  if (from <= 0 && (clock_.advance_to(t, run_due_, switch_waits_), waits(0))) return;
  if (from <= 1 && (anim_->update(dt), waits(2))) return;
  if (from <= 2 && (timers_->update(dt), waits(3))) return;
  if (from <= 3 && (transporter_->update(dt), waits(4))) return;
  if (from <= 4 && (sound_->update(dt), waits(5))) return;
  if (from <= 5) video_->update(dt);
}

void Engine::advance(double seconds) {
  const Log::Held held(log_);  // the advance's lines reach the log file in one write at its end
  const double end = clock_.now() + seconds - 1e-9;
  while (clock_.now() < end && !closed_) step();
}

Json Engine::run_text_call(std::string_view text) {
  auto call = parse_text_call(text);
  if (!call) {
    log_.warning("ignored a call that is not module.function(literals): " + std::string(text));
    return Json();
  }
  Module* m = modules_.find(call->module);
  if (!m) {
    log_.warning("ignored a call to an unknown module: " + std::string(text));
    return Json();
  }
  const std::shared_ptr<const Module::Fn> fn = m->held(call->function);
  if (!fn) {
    log_.warning("ignored a call to an unknown function: " + std::string(text));
    return Json();
  }
  return (*fn)(call->args);
}

void Engine::close() {
  if (closed_) return;
  finish_restart();  // a switch asked for before the quit is made, as it would have been at once
  guard([this] { bus_.send(msg::ApplicationClose); }, "closing");
  closed_ = true;
  // What the steps queued lands first; the closing saves are then made at once.
  if (!profiles_->end_write_behind()) log_.debug("closing: an earlier write of the profiles failed");
  if (!profiles_->save()) log_.debug("closing: the profiles could not be saved");
  if (!save_settings()) log_.debug("closing: the settings could not be saved");
}

bool Engine::quit_requested() const { return closed_ || display_->quit_requested(); }

}  // namespace engine
