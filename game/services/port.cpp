/*
 * Gives scenes their touch behaviour, through calls made directly or by exposed name. Timed work
 * goes through OneShot, which makes a separate timer object for each call, so several can run side
 * by side. The tap blocker is one shared switch without a count, while the popup has one fixed
 * timer that every show sets up again. The hover folding rewrites an object's handlers in place,
 * and the video rescale changes scales in place, so both act on objects that are already in the
 * scene.
 */
#include "game/services/port.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "engine/services.hpp"
#include "engine/timers.hpp"
#include "game/widgets/interface.hpp"
#include "game/core/module_names.hpp"

namespace game {

namespace {
constexpr int kNameMin = 10;
constexpr int kNameMax = 9000;

// The shortest decimal text of a number ("1" for 1.0, "1.01" for 1.01).
std::string shortest(double v) {
  // The shortest form of a double needs at most 24 characters, so 32 are enough.
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : std::string();
}

// Runs a handler as the input system would.
void run_handler(engine::Engine& E, const engine::Handler& h, const engine::InputEvent& ev) {
  // A handler may hold both a function and a text call; then both run, the function first.
  if (h.fn) h.fn(ev);
  if (!h.call.empty()) E.run_text_call(h.call);
}
}  // namespace

Port::Port(Runtime& rt) : GameModule(module_name::kPort, rt) {
  expose("isPortable", &Port::isPortable);
  expose("inDevices", &Port::inDevices);
  expose("isTablet", &Port::isTablet);
  expose("ios_lang", &Port::ios_lang);
  expose("TapDown", [this](const engine::Args& a) {
    TapDown(engine::detail::arg_as<std::optional<double>>(a, 0));
    return engine::Json();
  });
  // A caller by name can give only the seconds. The function stays empty, so this form blocks and
  // then just lifts the blocker.
  expose("TapDownTimer", [this](const engine::Args& a) {
    TapDownTimer(engine::detail::arg_as<std::optional<double>>(a, 0));
    return engine::Json();
  });
  expose("TapDownEnd", &Port::TapDownEnd);
  expose("TapDownLocker", &Port::TapDownLocker);
  expose("VideoResizeInRoom", &Port::VideoResizeInRoom);
  expose("InventoryPopupInit", &Port::InventoryPopupInit);
  expose("InventoryPopupItem", &Port::InventoryPopupItem);
  expose("ShowPopUp", &Port::ShowPopUp);
  expose("ShowPopUpHO", &Port::ShowPopUpHO);
  expose("LogEvent", &Port::LogEvent);
  expose("DebugEndTimer", &Port::DebugEndTimer);
  ExposeExits();
}

// --- platform tests ---------------------------------------------------------------------------

int Port::inDevices() { return eng().phone().in_devices() ? 1 : 0; }

int Port::isTablet() { return eng().phone().is_tablet() ? 1 : 0; }

std::string Port::ios_lang() {
  const std::string platform = eng().display().platform();
  std::string lang = "en";
  if (platform == "ios" || platform == "android") lang = eng().phone().language();
  // A phone set to a language outside lang_array gets "en"; "de" passes through.
  if (std::find(lang_array.begin(), lang_array.end(), lang) == lang_array.end()) lang = "en";
  if (platform == "pc") lang = "en";
  return lang;
}

// --- tap blocker and call timers ----------------------------------------------------------------

std::string Port::FreshTimerName(const std::string& prefix) {
  auto& scene = eng().scene();
  for (int tries = 0; tries < kNameMax; ++tries) {
    std::string name = prefix + std::to_string(random().Int(kNameMin, kNameMax));
    if (!scene.exists(name)) return name;
  }
  // When the random draws keep hitting taken names, a sweep from the low end finds any that is
  // left. The throw is reached only when all 8991 names are in use.
  for (int k = kNameMin; k <= kNameMax; ++k) {
    std::string name = prefix + std::to_string(k);
    if (!scene.exists(name)) return name;
  }
  throw std::runtime_error("no free timer name for " + prefix);
}

double Port::TapSeconds(std::optional<double> seconds, const char* operation) {
  if (!seconds) return kDefaultTapTime;
  // Zero is accepted; a negative, infinite or NaN time throws.
  if (!std::isfinite(*seconds) || *seconds < 0)
    throw std::invalid_argument(std::string(operation) + ": " + std::to_string(*seconds) + " is not a time");
  return *seconds;
}

void Port::OneShot(const std::string& prefix, double seconds, std::function<void()> at_end) {
  auto& timers = eng().timers();
  const std::string name = FreshTimerName(prefix);
  timers.create(name, engine::Scene::kLevelLayer);
  timers.set_duration(name, seconds);
  engine::Engine* E = &eng();
  timers.set_on_end(name, [E, name, at_end = std::move(at_end)] {
    // Deleted even when the call fails.
    struct Remove {
      engine::Engine* E;
      const std::string& name;
      ~Remove() { E->scene().remove(name); }
    } remove{E, name};
    if (at_end) at_end();
  });
  timers.start(name);
}

void Port::TapDown(std::optional<double> seconds) {
  // The time is checked before the blocker goes up, so a bad value throws without leaving the
  // screen blocked.
  const double t = TapSeconds(seconds, "TapDown");
  TapDownLocker(1);
  OneShot("port_tap_down_", t, [this] { TapDownEnd(); });
}

void Port::TapDownTimer(std::optional<double> seconds, std::function<void()> fn) {
  const double t = TapSeconds(seconds, "TapDownTimer");
  TapDownLocker(1);
  OneShot("port_tap_down_timer_", t, [this, fn = std::move(fn)] {
    // Lifted before fn runs, so fn can raise the blocker again without this call undoing it.
    TapDownEnd();
    if (fn) fn();
  });
}

void Port::callFuncTimer(std::optional<double> seconds, std::function<void()> fn) {
  if (!fn) throw std::invalid_argument("callFuncTimer needs a function");
  OneShot("port_call_func_timer_", TapSeconds(seconds, "callFuncTimer"), std::move(fn));
}

void Port::TapDownEnd() { TapDownLocker(0); }

void Port::TapDownLocker(int on) {
  if (eng().scene().exists(kTapBlocker)) eng().scene().set_prop(kTapBlocker, "input", on == 1);
  else eng().log().missing_object("tap blocker", kTapBlocker);
}

bool Port::tap_blocked() {
  // A missing blocker counts as not blocking.
  return eng().scene().exists(kTapBlocker) && eng().scene().get_prop(kTapBlocker, "input").get<bool>();
}

// --- video resize ---------------------------------------------------------------------------------

void Port::VideoResizeInRoom(const std::string& name) {
  // Drops a three-character prefix such as "rm_". A name of three characters or fewer gives an
  // empty key.
  const std::string key = name.size() > 3 ? name.substr(3) : std::string();
  auto row = std::find_if(list_video_resize.begin(), list_video_resize.end(),
                          [&](const VideoResizeRow& r) { return r.room == key; });
  if (row == list_video_resize.end()) return;
  auto& scene = eng().scene();
  for (const VideoResize& v : row->videos) {
    const engine::ObjectId id = scene.find(v.video);
    if (id == engine::kNoObject) continue;
    const double sx = scene.num(id, engine::Prop::ScaleX);
    // Only the first three characters are compared: 1.01 gives "1.0" and matches the listed
    // "1.01". After doubling, 2.02 gives "2.0", so a second call leaves the video alone. A scale
    // of exactly 1 reads "1" and does not match.
    if (shortest(sx).substr(0, 3) != v.base_scale.substr(0, 3)) continue;
    scene.set_num(id, engine::Prop::ScaleX, sx * 2);
    scene.set_num(id, engine::Prop::ScaleY, scene.num(id, engine::Prop::ScaleY) * 2);
  }
}

// --- tap popups -----------------------------------------------------------------------------------

void Port::InventoryPopupInit(const std::string& container) {
  auto& scene = eng().scene();
  if (!scene.exists(container)) {
    eng().log().missing_object("InventoryPopupInit", container);
    return;
  }
  for (const std::string& child : scene.children(container)) InventoryPopupItem(child);
}

void Port::InventoryPopupItem(const std::string& object) {
  auto& scene = eng().scene();
  const engine::ObjectId id = scene.find(object);
  if (id == engine::kNoObject) {
    eng().log().missing_object("InventoryPopupItem", object);
    return;
  }
  const engine::Handler* enter = scene.handler(id, engine::on::Enter);
  const engine::Handler* down = scene.handler(id, engine::on::Down);
  // Copied before the slots are emptied below, because the folded handler still needs both
  // actions.
  engine::Handler hover = enter ? *enter : engine::Handler{};
  engine::Handler tap = down ? *down : engine::Handler{};
  scene.set_handler(object, engine::on::Enter, {});
  scene.set_handler(object, engine::on::Leave, {});
  if (!hover && !tap) {
    scene.set_handler(object, engine::on::Down, {});
    return;
  }
  engine::Engine* E = &eng();
  engine::Handler folded;
  // The hover action runs first, as it would with a mouse. Folding the same object again finds no
  // hover and wraps only the tap, so neither action runs twice.
  folded.fn = [E, hover, tap](const engine::InputEvent& ev) {
    if (hover) run_handler(*E, hover, ev);
    if (tap) run_handler(*E, tap, ev);
  };
  scene.set_handler(object, engine::on::Down, std::move(folded));
}

void Port::ShowPopUp() {
  active_popup = true;
  auto& timers = eng().timers();
  // The timer normally comes from the layout and is created here only when absent. Shown at 0 s
  // and again at 1.5 s, the popup hides at 3.5 s.
  if (!eng().scene().exists(kPopupTimer)) timers.create(kPopupTimer, engine::Scene::kLevelLayer);
  timers.set_duration(kPopupTimer, kPopupLife);
  timers.set_on_end(kPopupTimer, [this] {
    active_popup = false;
    // The interface is looked up when the timer ends, since it may no longer be loaded by then.
    if (Interface* ui = module<Interface>(module_name::kInterface)) ui->tutorial().PopupHide();
  });
  timers.start(kPopupTimer);
}

void Port::ShowPopUpHO(const std::string& text) {
  // Without an interface no text appears, but the flag and the timer still run their course.
  if (Interface* ui = module<Interface>(module_name::kInterface)) ui->tutorial().PopupShow(text);
  ShowPopUp();
}

void Port::LogEvent(int number, engine::Json args) {
  if (!inDevices()) return;
  // Null arguments are sent as an empty array.
  eng().phone().usage_event(number, args.is_null() ? engine::Json::array() : args);
}

void Port::DebugEndTimer() { eng().log().debug("DebugEndTimer"); }

}  // namespace game
