/*
 * Keeps the open windows as a stack above one black back, where only the top window takes input
 * and those below are shaded. Show and Hide change the stack at once and start named steps whose
 * animations run on after them; each animation's end comes back through EventAnimEnd with the
 * step's id. Because the stack may have changed by then, EventAnimEnd checks it again before it
 * gives a window input or detaches it.
 */
#include "game/widgets/int_window.hpp"

#include <algorithm>

#include "engine/animation.hpp"
#include "game/core/common.hpp"
#include "game/widgets/interface.hpp"
#include "game/core/module_names.hpp"

namespace game {

namespace {
// These ids begin like the steps of windows, "show_" and "hide_", so a window must not be named
// "blackback".
constexpr const char* kShowBack = "show_blackback";
constexpr const char* kHideBack = "hide_blackback";
bool starts_with(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }
}  // namespace

IntWindow::IntWindow(Runtime& rt) : GameModule(kObject, rt) {
  expose("Init", [this](const engine::Args& args) {
    InitWidget(!args.empty() && args[0].is_number() ? args[0].get<double>() : 0.0);
    return engine::Json();
  });
  expose("Destroy", &IntWindow::Destroy);
  expose("EventAnimEnd", &IntWindow::EventAnimEnd);
  // Without a name (the interface's HideInt) the top window closes.
  expose("Hide", [this](const engine::Args& args) {
    if (!args.empty() && args[0].is_string() && !args[0].get<std::string>().empty()) Hide(args[0].get<std::string>());
    else if (!stack_.empty()) Hide(stack_.back());
    else eng().log().debug("int_window: Hide with no window shown");
    return engine::Json();
  });
  expose("GetIntShown", [this](const engine::Args&) {
    const auto answer = GetIntShown();
    return answer ? engine::Json(*answer) : engine::Json();
  });
}

// Used when the module is started without a depth of its own.
void IntWindow::Init() { InitWidget(WidgetRegistry::kWindowZ); }

// Forgets all open windows, their start points and running steps, so an animation end from before
// finds no step to finish.
void IntWindow::InitWidget(double z) {
  stack_.clear();
  home_.clear();
  steps_.Clear();
  auto& scene = eng().scene();
  if (!scene.exists(kObject)) scene.create(kObject, engine::Kind::Plain, Interface::kOriginHub);
  if (!scene.exists(kHub)) scene.create(kHub, engine::Kind::Plain, kObject);
  else scene.attach(kHub, kObject);
  // The hub lies above the black back.
  scene.set_z(scene.find(kHub), 1);
  scene.set_z(scene.find(kObject), z);
  scene.attach(kObject, Interface::kOriginHub);
  // The back catches presses over the whole screen, whatever its shape: the black bars and the
  // edges of a wide screen lie beside the 1024 x 768 field, and nothing there may take a press
  // while a window is open.
  if (const engine::ObjectId back = scene.find(kBlackBack); back != engine::kNoObject) {
    const engine::Rect cover = Common::ScreenCover(scene.field_position(kBlackBack));
    scene.set_prop(kBlackBack, "input_rect", {cover.x, cover.y, cover.w, cover.h});
  } else {
    eng().log().debug(std::string("int_window: no ") + kBlackBack + " to cover the screen with");
  }
}

// The point a window was last shown from, to which Hide shrinks it back; none if it was never
// shown since InitWidget.
std::optional<engine::Point> IntWindow::home(const std::string& window) const {
  const auto it = home_.find(window);
  if (it == home_.end()) return std::nullopt;
  return it->second;
}

// Captures the engine, the module's name and the id instead of this module, so the callback does
// not depend on the object that made it.
std::function<void()> IntWindow::Ender(const std::string& id) {
  engine::Engine& e = eng();
  const std::string n = name();
  return [&e, n, id] { EndWidgetStep(e, n, id); };
}

// Three channels move together, but only the red one carries the callback, so the step ends once.
void IntWindow::Tint(const std::string& window, double from, double to, const std::string& id) {
  auto& anim = eng().anim();
  const std::vector<engine::Key> keys{{0, from}, {kAnimTime, to}};
  anim.animate(window, engine::Prop::R, keys, false, Ender(id));
  anim.animate(window, engine::Prop::G, keys);
  anim.animate(window, engine::Prop::B, keys);
}

// Showing a window that is already in the stack neither moves it to the top nor restarts its
// animation; only the request's func runs. If the window object does not exist, func does not run
// either.
void IntWindow::Show(const ShowRequest& r) {
  auto& E = eng();
  auto& scene = E.scene();
  // The module is loaded first because the window object looked for below may come with it.
  if (!r.module_name.empty() && !E.modules().find(r.module_name)) {
    if (engine::Module* m = E.load_module(r.module_path)) m->Init();
    else E.log().warning("int_window: the module '" + r.module_name + "' cannot be loaded from '" + r.module_path + "'");
  }
  if (!scene.exists(r.window)) {
    E.log().warning("int_window: no window object '" + r.window + "' to show");
    return;
  }
  if (std::find(stack_.begin(), stack_.end(), r.window) == stack_.end()) {
    // One overlay entry per window really shown, so every hide removes exactly one.
    if (auto* ui = module<Interface>(module_name::kInterface)) ui->AddIntToList(kObject);
    // Input stays off until the show step ends and EventAnimEnd finds the window still on top.
    scene.set_prop(r.window, "input", false);
    scene.attach(r.window, kHub);
    stack_.push_back(r.window);
    auto& anim = E.anim();
    // A window hidden while shaded comes back at full colour: it is the top now.
    for (const engine::Prop p : {engine::Prop::R, engine::Prop::G, engine::Prop::B}) {
      anim.stop_prop(r.window, p);
      scene.set_num(scene.find(r.window), p, 1);
    }
    // Ending the old tint steps here makes a late end of them find nothing, so it cannot switch
    // input on while the window is still opening.
    steps_.End("shade_" + r.window);
    steps_.End("bright_" + r.window);
    // The first window brings up the black back. Each later one shades only the window directly
    // below it, as those further down were shaded when they were covered.
    if (stack_.size() == 1) {
      scene.set_prop(kBlackBack, "active", true);
      scene.set_prop(kBlackBack, "visible", true);
      scene.set_prop(kBlackBack, "input", true);
      Start(kShowBack, engine::Json::object());
      anim.animate(kBlackBack, engine::Prop::Alpha, {{0, 0}, {kAnimTime, kBackAlpha}}, false, Ender(kShowBack));
    } else {
      const std::string& below = stack_[stack_.size() - 2];
      scene.set_prop(below, "input", false);
      const std::string id = "shade_" + below;
      Start(id, engine::Json::object());
      Tint(below, 1, kShade, id);
    }
    home_[r.window] = r.beg;
    const std::string id = "show_" + r.window;
    Start(id, engine::Json(r.window));
    // Of the five animations, only X reports the end of the step.
    anim.animate(r.window, engine::Prop::X, {{0, r.beg.x}, {kAnimTime, r.end.x}}, false, Ender(id));
    anim.animate(r.window, engine::Prop::Y, {{0, r.beg.y}, {kAnimTime, r.end.y}});
    anim.animate(r.window, engine::Prop::ScaleX, {{0, 0}, {kAnimTime, 1}});
    anim.animate(r.window, engine::Prop::ScaleY, {{0, 0}, {kAnimTime, 1}});
    // The window stays invisible for the first half of the time, while it is still small, and
    // fades in during the second half.
    anim.animate(r.window, engine::Prop::Alpha,
                 {{0, 0}, {kAnimTime / 2, 0}, {kAnimTime, 1, engine::kEaseOut}});
  }
  if (r.func) r.func();
}

void IntWindow::Hide(const std::string& window) {
  auto& E = eng();
  const auto it = std::find(stack_.begin(), stack_.end(), window);
  if (it == stack_.end()) {
    E.log().debug("int_window: Hide of '" + window + "', which is not shown");
    return;
  }
  if (auto* ui = module<Interface>(module_name::kInterface)) ui->RemoveIntFromList(kObject);
  auto& scene = E.scene();
  auto& anim = E.anim();
  // Worked out before the erase below, which makes the iterator invalid.
  const bool was_top = std::next(it) == stack_.end();
  scene.set_prop(window, "input", false);
  stack_.erase(it);
  // The last window takes the black back with it. The back goes on catching presses until its fade
  // ends, as its input is switched off only in EventAnimEnd.
  if (stack_.empty()) {
    Start(kHideBack, engine::Json::object());
    anim.animate(kBlackBack, engine::Prop::Alpha, {{0, kBackAlpha}, {kAnimTime, 0}}, false, Ender(kHideBack));
  } else if (was_top) {
    // The new top brightens; the windows below it stay shaded. A lower window leaving changes
    // neither the top nor the shade of the others.
    const std::string& top = stack_.back();
    const std::string id = "bright_" + top;
    Start(id, engine::Json(top));
    Tint(top, kShade, 1, id);
  }
  const auto obj = scene.find(window);
  // Starts from where the window is now, so one hidden halfway through its opening does not jump
  // to its end position first.
  const engine::Point from{scene.num(obj, engine::Prop::X), scene.num(obj, engine::Prop::Y)};
  const engine::Point to = home(window).value_or(engine::Point{512, 384});
  const std::string id = "hide_" + window;
  Start(id, engine::Json(window));
  anim.animate(window, engine::Prop::X, {{0, from.x}, {kAnimTime, to.x}}, false, Ender(id));
  anim.animate(window, engine::Prop::Y, {{0, from.y}, {kAnimTime, to.y}});
  anim.animate(window, engine::Prop::ScaleX, {{0, 1}, {kAnimTime, 0}});
  anim.animate(window, engine::Prop::ScaleY, {{0, 1}, {kAnimTime, 0}});
  // Fades out by the middle of the time and stays at 0 while the window goes on shrinking.
  anim.animate(window, engine::Prop::Alpha, {{0, 1}, {kAnimTime / 2, 0, engine::kEaseIn}, {kAnimTime, 0}});
}

void IntWindow::EventAnimEnd(const std::string& id) {
  // Gives the parameters of a step that is still running and closes it; an unknown or already
  // ended id is ignored.
  const auto params = steps_.End(id);
  if (!params) return;
  auto& scene = eng().scene();
  if (id == kHideBack) {
    scene.set_prop(kBlackBack, "active", false);
    scene.set_prop(kBlackBack, "visible", false);
    scene.set_prop(kBlackBack, "input", false);
    return;
  }
  // Shade steps and the black back's show step carry an object instead of a window name, and need
  // nothing done at their end.
  if (!params->is_string()) return;
  const std::string window = params->get<std::string>();
  if ((starts_with(id, "show_") || starts_with(id, "bright_")) && id != kShowBack) {
    // Only the top window takes input; one covered meanwhile stays shaded and off.
    if (!stack_.empty() && stack_.back() == window) scene.set_prop(window, "input", true);
  } else if (starts_with(id, "hide_")) {
    // A window shown again during its fade-out is back in the stack and must stay attached to the
    // hub.
    if (std::find(stack_.begin(), stack_.end(), window) == stack_.end()) scene.detach(window);
  }
}

}  // namespace game
