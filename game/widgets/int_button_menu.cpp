/*
 * Implements two buttons that differ only in their names, messages and one extra report. The plain
 * behaviour stores its short name and message, and the plain look stores its button and focus
 * objects, so the menu and guide classes mostly just pass constants to these bases. A release
 * travels from the scene handler to the look's Click, then by module name to the behaviour's
 * MouseDown, which puts the message on the bus.
 */
#include "game/widgets/int_button_menu.hpp"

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

IntButtonPlain::IntButtonPlain(Runtime& rt, std::string name, std::string short_name, std::string message)
    : Widget(std::move(name), rt), short_name_(std::move(short_name)), message_(std::move(message)) {
  // The call goes through the virtual MouseDown, so on the guide button it reaches the override
  // and its usage event.
  expose("MouseDown", [this](const engine::Args&) {
    MouseDown();
    return engine::Json();
  });
}

void IntButtonPlain::InitWidget(double z) {
  LoadLook();
  AttachRoot(z);
  Subscribe(engine::msg::ScreenSizeChanged, [this](const engine::Json&) {
    if (auto* ui = module<Interface>(module_name::kInterface)) ui->WideScreenUpdate(short_name_);
    return engine::Json();
  });
}

void IntButtonPlain::MouseDown() { eng().bus().send(message_, engine::Json::object()); }

IntButtonMenu::IntButtonMenu(Runtime& rt) : IntButtonPlain(rt, kObject, "button_menu", msg::Event_ButtonMenu_Click) {}

IntButtonGuide::IntButtonGuide(Runtime& rt)
    : IntButtonPlain(rt, kObject, "button_guide", msg::Event_ButtonGuide_Click) {}

void IntButtonGuide::MouseDown() {
  if (eng().phone().in_devices()) eng().phone().usage_event(kUsageGuide);
  // The base call sends the click message; without it the guide would report its use on phones but
  // never announce the click.
  IntButtonPlain::MouseDown();
}

// --- the looks --------------------------------------------------------------------------------------

IntButtonPlainImpl::IntButtonPlainImpl(Runtime& rt, std::string name, std::string button, std::string focus)
    : WidgetLook(std::move(name), rt), button_(std::move(button)), focus_(std::move(focus)) {
  expose("MouseEnterAnim", &IntButtonPlainImpl::MouseEnterAnim);
  expose("MouseLeaveAnim", &IntButtonPlainImpl::MouseLeaveAnim);
  // Accepts the wide-screen call and does nothing, so these looks keep their place when the screen
  // size changes.
  expose("WideScreenUpdate", [](const engine::Args&) { return engine::Json(); });
}

void IntButtonPlainImpl::Init() {
  direction = 0;
  auto& scene = eng().scene();
  if (!scene.exists(button_)) {
    scene.log().missing_object("interface button", button_);
    // With no button object, none of the three handlers is bound.
    return;
  }
  scene.set_handler(button_, engine::on::Up, engine::Handler{"", [this](const engine::InputEvent&) { Click(); }});
  scene.set_handler(button_, engine::on::Enter, engine::Handler{"", [this](const engine::InputEvent&) { MouseEnterAnim(); }});
  scene.set_handler(button_, engine::on::Leave, engine::Handler{"", [this](const engine::InputEvent&) { MouseLeaveAnim(); }});
}

void IntButtonPlainImpl::Click() {
  // The message goes out before the sound, the reverse of the lock button, because this sound does
  // not depend on a setting the click may change.
  eng().modules().call(behaviour_name(), "MouseDown");
  cmn().PlayAudio("snd", kClickSound);
}

void IntButtonPlainImpl::MouseEnterAnim() {
  // Enter and leave work as a pair: the hand cursor set here stays until MouseLeaveAnim puts the
  // default back.
  eng().cursors().set(CURSOR_HAND);
  FadeFocus(eng(), {focus_}, true, kHoverTime, "interface button hover");
}

void IntButtonPlainImpl::MouseLeaveAnim() {
  eng().cursors().set(CURSOR_DEFAULT);
  FadeFocus(eng(), {focus_}, false, kHoverTime, "interface button hover");
}

IntButtonMenuImpl::IntButtonMenuImpl(Runtime& rt) : IntButtonPlainImpl(rt, kObject, kButton, kFocus) {}
IntButtonGuideImpl::IntButtonGuideImpl(Runtime& rt) : IntButtonPlainImpl(rt, kObject, kButton, kFocus) {}

}  // namespace game
