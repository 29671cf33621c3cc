/*
 * Opens and closes the map overlay as a cycle of four states: Hidden, Showing, Shown, Hiding. Show
 * and Close set the moving state and start a step on the look; OnStepEnd settles the state when
 * that step ends. The click catcher is on during both fades and off at rest, while the look takes
 * input only in Shown.
 */
#include "game/widgets/int_map.hpp"

#include "engine/bus.hpp"
#include "engine/services.hpp"
#include "game/widgets/interface.hpp"
#include "game/core/module_names.hpp"

namespace game {

IntMap::IntMap(Runtime& rt) : Widget(kObject, rt) {
  expose("Show", &IntMap::Show);
  expose("Close", &IntMap::Close);
  expose("IsOpen", [this](const engine::Args&) { return engine::Json(open()); });
}

void IntMap::InitWidget(double z) {
  state_ = State::Hidden;
  auto& scene = eng().scene();
  LoadLook();
  AttachRoot(z);
  if (scene.exists(look_name())) scene.detach(look_name());
  scene.set_many({{kObject, {{"active", false}, {"visible", false}, {"input", false}}}});
  if (scene.exists(kInput)) scene.set_prop(kInput, "input", false);
  Subscribe(engine::msg::ScreenSizeChanged, [this](const engine::Json&) {
    if (auto* ui = module<Interface>(module_name::kInterface)) ui->WideScreenUpdate("map");
    return engine::Json();
  });
}

void IntMap::Show() {
  if (state_ != State::Hidden) {
    eng().log().debug("int_map: Show while the map is not hidden; nothing to do");
    return;
  }
  auto& scene = eng().scene();
  if (!scene.exists(look_name())) {
    scene.log().missing_object("map look", look_name());
    return;
  }
  state_ = State::Showing;
  scene.attach(look_name(), kObject);
  // The root must take input for the catcher under it to work, but the look's input stays off
  // until the show step ends.
  scene.set_many({{kObject, {{"active", true}, {"visible", true}, {"input", true}}},
                  {look_name(), {{"input", false}}}});
  if (scene.exists(kInput)) scene.set_prop(kInput, "input", true);
  StartStep(kShowStep, engine::Json::object(), "ShowAnim");
}

void IntMap::Close() {
  // Showing counts as open, so a close during the fade-in is accepted and moves straight to
  // Hiding.
  if (!open()) {
    eng().log().debug("int_map: Close while the map is not open; nothing to do");
    return;
  }
  state_ = State::Hiding;
  auto& scene = eng().scene();
  if (scene.exists(look_name())) scene.set_prop(look_name(), "input", false);
  if (scene.exists(kInput)) scene.set_prop(kInput, "input", true);
  StartStep(kHideStep, engine::Json::object(), "HideAnim");
}

void IntMap::OnStepEnd(const std::string& id, const engine::Json&) {
  auto& E = eng();
  auto& scene = E.scene();
  if (id == kShowStep) {
    // A late show end must not set Shown here, or the look would take clicks again while it is
    // sliding into hiding.
    if (state_ != State::Showing) return;  // closed during the fade
    state_ = State::Shown;
    if (scene.exists(look_name())) scene.set_prop(look_name(), "input", true);
    if (scene.exists(kInput)) scene.set_prop(kInput, "input", false);
  } else if (id == kHideStep) {
    state_ = State::Hidden;
    scene.set_many({{kObject, {{"active", false}, {"visible", false}, {"input", false}}}});
    if (scene.exists(kInput)) scene.set_prop(kInput, "input", false);
    if (scene.exists(look_name())) scene.detach(look_name());
    if (E.phone().in_devices()) E.display().release_graphics(kObject);
  }
}

}  // namespace game
