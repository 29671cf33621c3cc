/*
 * Implements buttons that slide in and out at the side of the screen, each split into a behaviour
 * with a four-state cycle and a look that moves and highlights it. Show and Hide set the state and
 * start a step; the look's slide ends the step, and OnStepEnd completes the change only if the
 * state still matches. A click goes the other way, from the look's release handler to the
 * behaviour, which sends its message on the bus. The info button's look adds a blink that uses the
 * same focus picture as the hover fade, so one flag keeps the two apart.
 */
#include "game/widgets/int_button_info.hpp"

#include "engine/animation.hpp"
#include "engine/bus.hpp"
#include "engine/services.hpp"
#include "game/core/common.hpp"
#include "game/core/hubs.hpp"
#include "game/widgets/focus_fade.hpp"
#include "game/widgets/interface.hpp"
#include "game/core/messages.hpp"
#include "game/core/module_names.hpp"

namespace game {

// --- the behaviour ----------------------------------------------------------------------------------

IntButtonSlide::IntButtonSlide(Runtime& rt, std::string name, std::string short_name, std::string message)
    : Widget(std::move(name), rt), short_name_(std::move(short_name)), message_(std::move(message)) {
  expose("Show", &IntButtonSlide::Show);
  expose("Hide", &IntButtonSlide::Hide);
  expose("MouseDown", &IntButtonSlide::MouseDown);
}

void IntButtonSlide::InitWidget(double z) {
  state_ = State::Hidden;
  LoadLook();
  AttachRoot(z);
  Subscribe(engine::msg::ScreenSizeChanged, [this](const engine::Json&) {
    if (auto* ui = module<Interface>(module_name::kInterface)) ui->WideScreenUpdate(short_name_);
    return engine::Json();
  });
}

void IntButtonSlide::Show() {
  eng().scene().set_many({{name(), {{"active", true}, {"visible", true}}}});
  // Set before the step starts, because a look without its object ends the step at once and
  // OnStepEnd must already find this state.
  state_ = State::Showing;
  StartStep(kShowStep, engine::Json(), "ShowAnim");
}

void IntButtonSlide::Hide() {
  // Input goes off before the slide, so the button takes no press on its way out.
  eng().scene().set_prop(name(), "input", false);
  state_ = State::Hiding;
  StartStep(kHideStep, engine::Json(), "HideAnim");
}

void IntButtonSlide::MouseDown() { eng().bus().send(message_, engine::Json::object()); }

void IntButtonSlide::OnStepEnd(const std::string& id, const engine::Json&) {
  auto& scene = eng().scene();
  // The state check drops outdated ends: if Hide came during the show slide, a late end of the
  // show step finds Hiding and does not switch input back on.
  if (id == kShowStep && state_ == State::Showing) {
    scene.set_prop(name(), "input", true);
    state_ = State::Shown;
  } else if (id == kHideStep && state_ == State::Hiding) {
    scene.set_many({{name(), {{"active", false}, {"visible", false}}}});
    state_ = State::Hidden;
  }
}

IntButtonInfo::IntButtonInfo(Runtime& rt) : IntButtonSlide(rt, kObject, "button_info", msg::Event_ButtonInfo_Click) {}

IntButtonReset::IntButtonReset(Runtime& rt)
    : IntButtonSlide(rt, kObject, "button_reset", msg::Event_ButtonReset_Click) {}

// --- the looks --------------------------------------------------------------------------------------

IntButtonSlideImpl::IntButtonSlideImpl(Runtime& rt, std::string name, std::string button, std::string focus,
                                       std::string sound)
    : WidgetLook(std::move(name), rt), button_(std::move(button)), focus_(std::move(focus)), sound_(std::move(sound)) {
  expose("ShowAnim", &IntButtonSlideImpl::ShowAnim);
  expose("HideAnim", &IntButtonSlideImpl::HideAnim);
  expose("MouseEnterAnim", &IntButtonSlideImpl::MouseEnterAnim);
  expose("MouseLeaveAnim", &IntButtonSlideImpl::MouseLeaveAnim);
  expose("LdMouseDown", &IntButtonSlideImpl::LdMouseDown);
  // Answers the call without doing anything; Slide works out the screen offset afresh each time it
  // runs.
  expose("WideScreenUpdate", [](const engine::Args&) { return engine::Json(); });
}

void IntButtonSlideImpl::Init() {
  direction = 1;
  position = kRestX;
  blinking_ = false;
  auto& scene = eng().scene();
  if (!scene.exists(button_)) {
    scene.log().missing_object("help button", button_);
    return;
  }
  // Bound to the release, so the click acts when the button is let go, despite the handler's name.
  scene.set_handler(button_, engine::on::Up, engine::Handler{"", [this](const engine::InputEvent&) { LdMouseDown(); }});
  scene.set_handler(button_, engine::on::Enter, engine::Handler{"", [this](const engine::InputEvent&) { MouseEnterAnim(); }});
  scene.set_handler(button_, engine::on::Leave, engine::Handler{"", [this](const engine::InputEvent&) { MouseLeaveAnim(); }});
}

void IntButtonSlideImpl::Slide(double from, double to, const std::string& id) {
  auto& E = eng();
  if (!E.scene().exists(name())) {
    E.scene().log().missing_object("help button slide", name());
    // The step is ended even though nothing moves; otherwise the behaviour would stay in Showing
    // or Hiding.
    EndStep(id);
    return;
  }
  // Half the width by which the app exceeds the field, added to both ends of the slide: 200 units
  // wider shifts them by 100, and equal widths shift them by 0.
  const double s = 0.5 * (E.display().app_size().x - engine::Display::kFieldW);
  engine::Engine* e = &E;
  const std::string behaviour = behaviour_name();
  E.anim().animate(name(), engine::Prop::X, {{0, from + s}, {kSlideTime, to + s}}, false,
                   [e, behaviour, id] { EndWidgetStep(*e, behaviour, id); });
}

void IntButtonSlideImpl::ShowAnim(const std::string& id) { Slide(kOutX, kRestX, id); }
void IntButtonSlideImpl::HideAnim(const std::string& id) { Slide(kRestX, kOutX, id); }

void IntButtonSlideImpl::MouseEnterAnim() {
  eng().cursors().set(CURSOR_HAND);
  // Skipped during a blink, because FadeFocus would stop the alpha track that the blink runs on
  // the same picture. The cursor changes either way.
  if (!blinking_) FadeFocus(eng(), {focus_}, true, kHoverTime, "help button hover");
}

void IntButtonSlideImpl::MouseLeaveAnim() {
  eng().cursors().set(CURSOR_DEFAULT);
  if (!blinking_) FadeFocus(eng(), {focus_}, false, kHoverTime, "help button hover");
}

void IntButtonSlideImpl::LdMouseDown() {
  cmn().PlayAudio("snd", sound_);
  // The behaviour is reached by name through the module registry, so this class needs no knowledge
  // of which button it serves.
  eng().modules().call(behaviour_name(), "MouseDown");
}

IntButtonInfoImpl::IntButtonInfoImpl(Runtime& rt) : IntButtonSlideImpl(rt, kObject, kButton, kFocus, kClickSound) {
  expose("AnimChangeInfo", &IntButtonInfoImpl::AnimChangeInfo);
}

// Flashes the focus picture twice, with peaks at 0.3 s and 0.9 s, and keeps the button from taking
// input until the blink has ended.
void IntButtonInfoImpl::AnimChangeInfo() {
  auto& E = eng();
  auto& scene = E.scene();
  if (!scene.exists(kButton) || !scene.exists(kFocus)) {
    scene.log().missing_object("info button blink", scene.exists(kButton) ? kFocus : kButton);
    return;
  }
  scene.set_prop(kButton, "input", false);
  blinking_ = true;
  engine::Engine* e = &E;
  // A blink asked for again starts over; the replaced one never ends, the new one does.
  E.anim().animate(kFocus, engine::Prop::Alpha, {{0, 0}, {0.3, 1}, {0.6, 0}, {0.9, 1}, {kBlinkTime, 0}}, false, [e] {
    // The look is fetched again when the blink ends, as it may have been unloaded; the button gets
    // its input back even then, provided it still exists.
    auto* look = e->modules().get<IntButtonInfoImpl>(kObject);
    if (look) look->blinking_ = false;
    if (e->scene().exists(kButton)) e->scene().set_prop(kButton, "input", true);
  });
}

IntButtonResetImpl::IntButtonResetImpl(Runtime& rt) : IntButtonSlideImpl(rt, kObject, kButton, kFocus, kClickSound) {}

}  // namespace game
